// The tool palette of TInkoverMainForm: its controls are the pen state the overlay reads.
#include <windows.h>
#include <gdiplus.h>
#include <shellapi.h>

#include <algorithm>
#include <array>
#include <utility>

#include "core/palette_geometry.h"
#include "core/palette_rules.h"
#include "core/thumbnail_grid.h"
#include "inkover/controller/icon_form.h"
#include "inkover/overlay/canvas_form.h"
#include "inkover/overlay/set_font_form.h"
#include "inkover/settings/print_form.h"
#include "inkover/shell/inkover_app.h"
#include "inkover/shell/main_form.h"
#include "inkover/shell/texts.h"
#include "inkover/shell/version_form.h"
#include "platform/color_panel.h"
#include "platform/controls.h"
#include "platform/gdiplus_session.h"
#include "platform/menu.h"
#include "platform/pump.h"
#include "platform/tool_tip.h"

namespace inkover {

using platform::Args;
namespace {

// Caption of BtnStartMemo, whose picture SetStartButtonImage sets right after it is created.
constexpr wchar_t kStartMemo[] = L"メモ書き開始";
constexpr wchar_t kShowMemo[] = L"メモが書けなかったり見えなくなったらここをクリックしてください。";
constexpr wchar_t kMenuHint[] = L"メニューを開きます。";
// The first help text of LblHelp; SetHelpText replaces it during a session.
constexpr wchar_t kStartHelp[] = L"[メモ書き開始]をクリックするか[F4]キーを押せばメモが書けます。";
// Help text shown while text input is checked.
constexpr wchar_t kTextHelp[] = L"画面上をクリックすれば入力枠が表示されます。";
constexpr wchar_t kScrollAmount[] = L"縦スクロール単位移動量: 0";
constexpr wchar_t kHelpFailed[] = L"ヘルプの起動に失敗しました。";
// Text of ImgStanp while the stamp tool is off; PaintStanpImage draws it only when no stamp
// picture is set, and SetStanpToolEnabled(true) clears it.
constexpr wchar_t kNoStamp[] = L"NoStamp";

// Control identifiers, in the order the controls are made.
enum : int {
    // Consecutive from 100: kIdPathFirst is 105, the shapes take 105 to 113 and kIdImgStanp is
    // 114; the line styles take 117 to 119 and kIdLineWidthLabel is 120.
    kIdStart = 100,
    kIdMenuImage,
    kIdShowMemo,
    kIdGroupMemoColor,
    kIdGroupPath,
    kIdPathFirst,  // the nine shape radio buttons follow
    kIdImgStanp = kIdPathFirst + 9,
    kIdChangeStanp,
    kIdLineStyleLabel,
    kIdLineStyleFirst,  // the three line-style radio buttons follow
    kIdLineWidthLabel = kIdLineStyleFirst + 3,
    kIdLineSample,
    kIdLineWidth,
    kIdColorPanel,
    kIdMarker,
    kIdFill,
    kIdKeshigomu,
    kIdKeshigomuImage,
    kIdGetColor,
    kIdRenzokuLine,
    kIdFont,
    kIdMemoText,
    kIdRenzokuText,
    kIdTextBackColor,
    kIdScrollAmount,
    kIdHelpExpander,
    kIdHelp,
    kIdMenuHint,
    kIdUndo,
    kIdRedo,
};

// Layout of the 183-pixel-wide client area, top to bottom.
constexpr int kClientWidth = 183;
// Worked through the constants below: the operation group runs from 70 to 363, the line style row
// sits at 187, the check boxes start at 282, the scroll amount at 365 and the help label at 407.
constexpr int kMargin = 4;
constexpr int kRow = 15;  // a check box or radio button row
// kGroupWidth is 177 and kInnerWidth 165, so inner controls end at 174; the second column starts
// at 93.
constexpr int kGroupLeft = 3, kGroupWidth = kClientWidth - 2 * kGroupLeft;
constexpr int kInnerLeft = 9, kInnerWidth = kClientWidth - 2 * kInnerLeft;
constexpr int kColumn2 = kInnerLeft + 84;

constexpr int kStartTop = 4, kStartHeight = 26;
constexpr int kShowMemoTop = kStartTop + kStartHeight + 1, kShowMemoHeight = 39;  // three lines
constexpr int kGroupTop = kShowMemoTop + kShowMemoHeight;
constexpr int kPathTop = kGroupTop + 14, kPathRowsTop = kPathTop + 16, kStanpRowTop = kPathRowsTop + 4 * kRow;
constexpr int kPathBottom = kStanpRowTop + 24;
constexpr int kLineStyleTop = kPathBottom + 3;
constexpr int kWidthTop = kLineStyleTop + kRow + 2, kSampleHeight = 22;
constexpr int kTrackTop = kWidthTop + kSampleHeight + 1, kTrackHeight = 22;
constexpr int kColorTop = kTrackTop + kTrackHeight + 2, kColorHeight = 28;
constexpr int kChecksTop = kColorTop + kColorHeight + 3;
constexpr int kGroupBottom = kChecksTop + 5 * kRow + 6;
constexpr int kScrollTop = kGroupBottom + 2, kScrollHeight = 18;
constexpr int kExpanderTop = kScrollTop + kScrollHeight + 4, kExpanderHeight = 18;
constexpr int kHelpTop = kExpanderTop + kExpanderHeight + 2;
// The undo and redo buttons sit in the eraser's row, between its picture and the colour pick, as tall as
// the space down to the next row's check box.
constexpr int kHistoryLeft = kInnerLeft + 41, kHistoryWidth = 20, kHistoryHeight = 17;

// A shape's cell in the two-column grid: column 0 is the left column and row 0 the top row; only
// the stamp uses row 4.
struct ShapeRadio {
    const wchar_t* text;
    int column, row;
};
// Free line, line, ellipse, rectangle, single arrow, both arrows, rounded rectangle, balloon, stamp.
constexpr std::array<ShapeRadio, 9> kShapeRadios = {{
    {L"フリー線", 0, 0},
    {L"直線", 1, 0},
    {L"楕円", 0, 1},
    {L"四角形", 1, 1},
    {L"片側矢印", 0, 2},
    {L"両側矢印", 1, 2},
    {L"角丸四角形", 0, 3},
    {L"吹き出し", 1, 3},
    {L"", 0, 4},  // the stamp: its picture ImgStanp stands in for the text
}};
// Index order matches the core::LineStyle values that lineStyle() casts the checked index to.
constexpr std::array<const wchar_t*, 3> kLineStyles = {L"実線", L"破線", L"点線"};

// Drops the alpha byte and moves red into COLORREF's low byte, e.g. 0x80112233 gives RGB(0x11,
// 0x22, 0x33).
COLORREF ToColorref(std::uint32_t argb) {
    return RGB((argb >> 16) & 0xFF, (argb >> 8) & 0xFF, argb & 0xFF);
}

// The brush lives only for this call and is freed when brush goes out of scope.
void FillSolid(HDC dc, const RECT& r, COLORREF c) {
    platform::UniqueGdiObject brush(::CreateSolidBrush(c));
    ::FillRect(dc, &r, static_cast<HBRUSH>(brush.get()));
}

// The executable of the process that owns a window; empty when the process cannot be opened.
std::wstring ProcessImagePath(HWND w) {
    // QueryFullProcessImageNameW sets size to the number of characters written, so the string
    // holds the exact path; a failed OpenProcess or query gives an empty string, which
    // HelpOpensInTarget treats as no match.
    DWORD pid = 0;
    ::GetWindowThreadProcessId(w, &pid);
    platform::UniqueKernelHandle process(::OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION, FALSE, pid));
    if (!process) return {};
    wchar_t path[MAX_PATH] = {};
    DWORD size = MAX_PATH;
    if (!::QueryFullProcessImageNameW(process.get(), 0, path, &size)) return {};
    return std::wstring(path, size);
}

// The menu image: three lines over a small arrow, on a raised face.
void PaintMenuImage(HDC dc, const RECT& r, COLORREF fill, UINT dpi) {
    // Each offset goes through Scale for the dpi: three bars 2 high at 5, 9 and 13, then a
    // downward arrow of four rows from 17 that are 8, 6, 4 and 2 wide.
    const auto s = [dpi](int v) { return platform::Scale(v, dpi); };
    FillSolid(dc, r, fill);
    RECT face = r;
    ::DrawEdge(dc, &face, EDGE_RAISED, BF_RECT | BF_ADJUST);
    FillSolid(dc, face, ::GetSysColor(COLOR_BTNFACE));
    const int cx = (r.left + r.right) / 2;
    for (int i = 0; i < 3; ++i) {
        RECT line{cx - s(6), r.top + s(5 + i * 4), cx + s(6), r.top + s(7 + i * 4)};
        FillSolid(dc, line, RGB(0x30, 0x30, 0x30));
    }
    for (int i = 0; i < 4; ++i) {
        RECT row{cx - s(4 - i), r.top + s(17 + i), cx + s(4 - i), r.top + s(18 + i)};
        FillSolid(dc, row, RGB(0x30, 0x30, 0x30));
    }
}

// The eraser picture of CheckBoxKeshigomu: a slanted white rubber in a blue paper sleeve.
void PaintEraser(HDC dc, const RECT& r, COLORREF fill, bool enabled, UINT dpi) {
    const auto s = [dpi](int v) { return platform::Scale(v, dpi); };
    FillSolid(dc, r, fill);
    // The picture is 20 wide and 10 high in design units and centred vertically; the rubber spans
    // x to x + 10 and the sleeve continues from x + 6 to x + 20.
    const int x = r.left + s(1), y = r.top + (r.bottom - r.top - s(10)) / 2;
    platform::UniqueGdiObject pen(
        ::CreatePen(PS_SOLID, s(1), enabled ? RGB(0x30, 0x30, 0x30) : RGB(0x90, 0x90, 0x90)));
    platform::UniqueGdiObject rubber(
        ::CreateSolidBrush(enabled ? RGB(0xFF, 0xF4, 0xF6) : RGB(0xF0, 0xF0, 0xF0)));
    platform::UniqueGdiObject sleeve(
        ::CreateSolidBrush(enabled ? RGB(0x33, 0x66, 0xCC) : RGB(0xB0, 0xB0, 0xB0)));
    // The pen stays selected for both polygons; the inner scope puts the rubber brush back before
    // the sleeve brush is selected.
    platform::SelectObjectScope usePen(dc, pen.get());
    {
        platform::SelectObjectScope use(dc, rubber.get());
        const POINT body[] = {{x + s(4), y}, {x + s(10), y}, {x + s(6), y + s(9)}, {x, y + s(9)}};
        ::Polygon(dc, body, 4);
    }
    platform::SelectObjectScope use(dc, sleeve.get());
    const POINT band[] = {{x + s(10), y}, {x + s(20), y}, {x + s(16), y + s(9)}, {x + s(6), y + s(9)}};
    ::Polygon(dc, band, 4);
}

// The undo and redo buttons: a hooked arrow on a raised face, pointing left for undo, right for redo.
void PaintHistoryButton(HDC dc, const RECT& r, bool redo, bool enabled, UINT dpi) {
    const auto s = [dpi](int v) { return platform::Scale(v, dpi); };
    RECT face = r;
    ::DrawEdge(dc, &face, EDGE_RAISED, BF_RECT | BF_ADJUST);
    FillSolid(dc, face, ::GetSysColor(COLOR_BTNFACE));
    const COLORREF ink = enabled ? RGB(0x20, 0x50, 0xA0) : RGB(0xA0, 0xA0, 0xA0);
    // Designed in a 20 x 17 box; a redo arrow is the undo arrow mirrored.
    const int w = r.right - r.left, top = r.top + (r.bottom - r.top - s(17)) / 2;
    // Maps a design point into the button; for redo, x is measured from the right edge, so design
    // x 4 lands at w - s(4).
    const auto at = [&](int x, int y) {
        const int px = redo ? w - s(x) : s(x);
        return POINT{r.left + px, top + s(y)};
    };
    platform::UniqueGdiObject pen(::CreatePen(PS_SOLID, s(2), ink));
    platform::UniqueGdiObject brush(::CreateSolidBrush(ink));
    platform::SelectObjectScope usePen(dc, pen.get());
    // The hook is drawn with a pen 2 wide; the arrow head uses a pen 1 wide and a filled brush of
    // the same ink, with its point at design x 4.
    const POINT hook[] = {at(8, 6), at(12, 6), at(14, 7), at(15, 9), at(14, 11), at(12, 12), at(7, 12)};
    ::Polyline(dc, hook, 7);
    platform::UniqueGdiObject thin(::CreatePen(PS_SOLID, 1, ink));
    platform::SelectObjectScope useThin(dc, thin.get());
    platform::SelectObjectScope useBrush(dc, brush.get());
    const POINT head[] = {at(4, 6), at(8, 2), at(8, 10)};
    ::Polygon(dc, head, 3);
}

}  // namespace

// Holds every palette control, the fonts, the popup menu and the stamp picture; CreatePalette
// fills it, and the members below reach it through palette_.
struct TInkoverMainForm::PaletteControls {
    platform::ControlHost host{platform::kSkyBlue};
    platform::DpiFont font;
    platform::DpiFont smallFont;
    platform::DpiFont boldFont;

    platform::Button BtnStartMemo;
    platform::PaintBox ImgMenu;
    platform::Label LblShowMemo;
    platform::GroupBox GroupBoxMemoColor;
    platform::GroupBox GroupBoxPath;
    platform::RadioGroup Path;
    std::array<platform::RadioButton, 9> PathButtons;
    platform::PaintBox ImgStanp;
    platform::Button BtnChangeStanp;
    platform::Label LblLineStyle;
    platform::RadioGroup LineStyle;
    std::array<platform::RadioButton, 3> LineStyleButtons;
    platform::Label LblLineWidth;
    platform::PaintBox LineSample;
    platform::TrackBar TrackBarLineWidth;
    platform::ColorPanel ColorPanelMemo;
    platform::CheckBox CheckBoxMarker;
    platform::CheckBox CheckBoxFill;
    platform::CheckBox CheckBoxKeshigomu;
    platform::PaintBox ImgKeshigomu;
    platform::PaintBox BtnUndo;
    platform::PaintBox BtnRedo;
    platform::ToolTip tips;
    platform::CheckBox CheckBoxGetColor;
    platform::CheckBox CheckBoxRenzokuLine;
    platform::Button BtnFont;
    platform::CheckBox CheckBoxMemoText;
    platform::CheckBox CheckBoxRenzokuText;
    platform::CheckBox CheckBoxTextBackColor;
    platform::Label RectScroolValue;
    platform::PaintBox ExpanderHelp;
    platform::Label LblHelp;
    platform::Label LblMenuHint;

    platform::PopupMenu PopupMenuPalette;
    // Starts open; CollapseHelpExpander closes it when a session starts, and ToggleHelpExpander
    // flips it.
    bool helpExpanded = true;
    core::ArgbBitmap stanpPicture;  // the picture ImgStanp shows

    // Fixed indexes into PathButtons and LineStyleButtons, matching the order of kShapeRadios and
    // kLineStyles.
    platform::RadioButton& RadioButtonMemoFree() { return PathButtons[0]; }
    platform::RadioButton& RadioButtonFukidashi() { return PathButtons[7]; }
    platform::RadioButton& RadioButtonStanp() { return PathButtons[8]; }
    platform::RadioButton& RadioButtonSolidLine() { return LineStyleButtons[0]; }

    // The checked index is cast to core::ShapeKind, so kShapeRadios must keep that enum's order;
    // when nothing is checked, kind 0 is returned.
    core::ShapeKind shape() const {
        const int i = Path.checkedIndex();
        return static_cast<core::ShapeKind>(i < 0 ? 0 : i);
    }
    core::LineStyle lineStyle() const {
        const int i = LineStyle.checkedIndex();
        return static_cast<core::LineStyle>(i < 0 ? 0 : i);
    }
};

TInkoverMainForm::TInkoverMainForm() = default;
TInkoverMainForm::~TInkoverMainForm() = default;

// Creates the controls top to bottom and wires their handlers, then sets fonts and z-order, builds
// the menu, loads the pen settings, applies the pen rules and sizes the help label and the window.
void TInkoverMainForm::CreatePalette() {
    palette_ = std::make_unique<PaletteControls>();
    PaletteControls& p = *palette_;
    const HWND parent = hwnd();
    p.font = platform::CreateGuiFont(12);
    p.smallFont = platform::CreateGuiFont(11);
    p.boldFont = platform::CreateGuiFont(12, true);
    trackFont(p.font);
    trackFont(p.smallFont);
    trackFont(p.boldFont);

    p.BtnStartMemo.create(parent, Args(kIdStart, kStartMemo, kMargin, kStartTop, 146, kStartHeight));
    p.BtnStartMemo.onClick = [this] { BtnStartMemoClick(); };
    SetStartButtonImage(Folda + L"Data\\memoStart.png");
    p.ImgMenu.create(parent, Args(kIdMenuImage, L"", kClientWidth - kMargin - 26, kStartTop + 1, 26, 24));
    p.ImgMenu.onPaint = [this](HDC dc, const RECT& r) { PaintMenuImage(dc, r, platform::kSkyBlue, dpi()); };
    p.ImgMenu.onClick = [this] { PopupPaletteMenu(); };
    p.ImgMenu.onRightDown = [this] { PopupPaletteMenu(); };
    p.ImgMenu.onMouseEnter = [this] { ShowMenuHint(true); };
    p.ImgMenu.onMouseLeave = [this] { ShowMenuHint(false); };

    auto showMemo =
        Args(kIdShowMemo, kShowMemo, kMargin, kShowMemoTop, kClientWidth - 2 * kMargin, kShowMemoHeight);
    // The re-fit label starts hidden; StartMemo shows it through SetReFitLabelVisible.
    showMemo.visible = false;
    p.LblShowMemo.create(parent, showMemo);
    p.LblShowMemo.setTextColor(RGB(0x00, 0x33, 0xCC));
    p.LblShowMemo.onClick = [this] { LblShowMemoClick(); };

    // The operation group and the controls in it.
    p.GroupBoxMemoColor.create(parent, Args(kIdGroupMemoColor, L"操作", kGroupLeft, kGroupTop, kGroupWidth,
                                            kGroupBottom - kGroupTop));
    p.GroupBoxPath.create(parent, Args(kIdGroupPath, L"図形", kInnerLeft - 2, kPathTop, kInnerWidth + 4,
                                       kPathBottom - kPathTop));
    p.GroupBoxPath.setContainer(&p.GroupBoxMemoColor);
    for (size_t i = 0; i < kShapeRadios.size(); ++i) {
        const ShapeRadio& s = kShapeRadios[i];
        // Example: the rectangle (column 1, row 1) lands at x 93, 79 wide, at y 115; the stamp
        // radio has no text, so it is 16 wide, at y 162.
        const int x = s.column == 0 ? kInnerLeft + 4 : kColumn2;
        const int w = s.text[0] ? (s.column == 0 ? kColumn2 - x - 2 : kInnerLeft + kInnerWidth - x - 2) : 16;
        const int y = kPathRowsTop + s.row * kRow + (s.row == 4 ? 2 : 0);
        p.PathButtons[i].create(parent, p.Path,
                                Args(kIdPathFirst + static_cast<int>(i), s.text, x, y, w, kRow));
        p.PathButtons[i].setContainer(&p.GroupBoxPath);
        // i is captured by value, so each button reports its own index; PathChanged then checks
        // whether that button is the checked one.
        p.PathButtons[i].onChange = [this, i] { PathChanged(static_cast<int>(i)); };
    }
    auto stanpImage = Args(kIdImgStanp, kNoStamp, kInnerLeft + 22, kStanpRowTop, 50, 20);
    stanpImage.enabled = false;
    p.ImgStanp.create(parent, stanpImage);
    p.ImgStanp.setContainer(&p.GroupBoxPath);
    p.ImgStanp.onPaint = [this](HDC dc, const RECT& r) { PaintStanpImage(dc, r); };
    // A click on the picture stands for a click on the stamp radio button.
    p.ImgStanp.onClick = [this] { palette_->RadioButtonStanp().setChecked(true); };
    auto changeStanp = Args(kIdChangeStanp, L"スタンプ変更", kInnerLeft + 76, kStanpRowTop, 86, 20);
    changeStanp.enabled = false;
    p.BtnChangeStanp.create(parent, changeStanp);
    p.BtnChangeStanp.setContainer(&p.GroupBoxPath);
    p.BtnChangeStanp.onClick = [this] { BtnChangeStanpClick(); };
    // Without stamps there is nothing to place.
    p.RadioButtonStanp().setEnabled(false);

    // The line style: a row of its own, led by its caption.
    p.LblLineStyle.create(parent, Args(kIdLineStyleLabel, L"線種", kInnerLeft, kLineStyleTop + 1, 30, kRow));
    p.LblLineStyle.setContainer(&p.GroupBoxMemoColor);
    for (size_t i = 0; i < kLineStyles.size(); ++i) {
        // The three style buttons sit at x 39, 84 and 129, each 44 wide.
        const int x = kInnerLeft + 30 + static_cast<int>(i) * 45;
        p.LineStyleButtons[i].create(
            parent, p.LineStyle,
            Args(kIdLineStyleFirst + static_cast<int>(i), kLineStyles[i], x, kLineStyleTop, 44, kRow));
        p.LineStyleButtons[i].setContainer(&p.LblLineStyle);
        p.LineStyleButtons[i].onChange = [this, i] {
            // Only the button now checked goes on to LineStyleChanged, so one change of style is
            // handled once.
            if (palette_->LineStyleButtons[i].checked()) LineStyleChanged();
        };
    }

    p.LblLineWidth.create(parent, Args(kIdLineWidthLabel, L"線の太さ", kInnerLeft, kWidthTop + 5, 52, kRow));
    p.LblLineWidth.setContainer(&p.GroupBoxMemoColor);
    p.LineSample.create(
        parent, Args(kIdLineSample, L"", kInnerLeft + 56, kWidthTop, kInnerWidth - 56, kSampleHeight));
    p.LineSample.setContainer(&p.GroupBoxMemoColor);
    p.LineSample.onPaint = [this](HDC dc, const RECT& r) { PaintLineSample(dc, r); };
    p.TrackBarLineWidth.create(
        parent, Args(kIdLineWidth, L"", kInnerLeft - 3, kTrackTop, kInnerWidth + 6, kTrackHeight), 1, 20, 3);
    p.TrackBarLineWidth.setContainer(&p.GroupBoxMemoColor);
    p.TrackBarLineWidth.onChange = [this] { LineWidthChanged(); };

    p.ColorPanelMemo.create(parent,
                            Args(kIdColorPanel, L"", kInnerLeft, kColorTop, kInnerWidth, kColorHeight));
    p.ColorPanelMemo.setContainer(&p.GroupBoxMemoColor);
    // Only a starting colour: the colour kept across runs replaces it further down.
    p.ColorPanelMemo.setColor(0xFF4169E1);
    p.ColorPanelMemo.pickedColor = [this](std::uint32_t rgb) {
        // A colour picked from the screen is turned by core::PickedColor according to the marker
        // state.
        return core::PickedColor(rgb, palette_->CheckBoxMarker.checked());
    };

    // The check boxes, two to a row where they fit.
    const int r0 = kChecksTop, r1 = r0 + kRow, r2 = r1 + kRow, r3 = r2 + kRow + 2, r4 = r3 + kRow;
    struct Check {
        platform::CheckBox* box;
        int id;
        const wchar_t* text;
        int x, y, w;
    };
    const Check checks[] = {
        {&p.CheckBoxMarker, kIdMarker, L"マーカー", kInnerLeft, r0, 80},
        {&p.CheckBoxFill, kIdFill, L"塗りつぶし", kColumn2, r0, 82},
        {&p.CheckBoxKeshigomu, kIdKeshigomu, L"", kInnerLeft, r1, 16},
        {&p.CheckBoxGetColor, kIdGetColor, L"色取得", kColumn2, r1, 80},
        {&p.CheckBoxRenzokuLine, kIdRenzokuLine, L"直線連続描画", kInnerLeft, r2 + 2, 96},
        {&p.CheckBoxMemoText, kIdMemoText, L"文字挿入", kInnerLeft, r3 + 1, 72},
        {&p.CheckBoxRenzokuText, kIdRenzokuText, L"文字連続挿入", kInnerLeft + 74, r3 + 1, 94},
        {&p.CheckBoxTextBackColor, kIdTextBackColor, L"文字の背景に色を付ける", kInnerLeft, r4 + 1,
         kInnerWidth},
    };
    for (const Check& c : checks) {
        c.box->create(parent, Args(c.id, c.text, c.x, c.y, c.w, kRow));
        c.box->setContainer(&p.GroupBoxMemoColor);
    }
    // The eraser picture beside the check box with the empty caption; clicking it toggles that
    // box.
    p.ImgKeshigomu.create(parent, Args(kIdKeshigomuImage, L"", kInnerLeft + 17, r1, 22, kRow));
    p.ImgKeshigomu.setContainer(&p.GroupBoxMemoColor);
    p.ImgKeshigomu.onPaint = [this](HDC dc, const RECT& r) {
        PaintEraser(dc, r, platform::kSkyBlue, ::IsWindowEnabled(palette_->ImgKeshigomu.hwnd()) != FALSE,
                    dpi());
    };
    p.ImgKeshigomu.onClick = [this] {
        palette_->CheckBoxKeshigomu.setChecked(!palette_->CheckBoxKeshigomu.checked());
    };
    // Undo and redo, enabled only with something to take back or bring again (and while the group is).
    const struct {
        platform::PaintBox* box;
        int id;
        bool redo;
        const wchar_t* tip;
    } history[] = {{&p.BtnUndo, kIdUndo, false, L"元に戻す (Ctrl+Z)"},
                   {&p.BtnRedo, kIdRedo, true, L"やり直し (Ctrl+Y)"}};
    for (const auto& h : history) {
        auto a = Args(h.id, L"", kHistoryLeft + (h.redo ? kHistoryWidth + 1 : 0), r1, kHistoryWidth,
                      kHistoryHeight);
        a.enabled = false;
        h.box->create(parent, a);
        h.box->setContainer(&p.GroupBoxMemoColor);
        // The pointer and flag are copied out because h refers into history, a local array that is
        // gone once CreatePalette returns while the handlers live on.
        platform::PaintBox* box = h.box;
        const bool redo = h.redo;
        box->onPaint = [this, box, redo](HDC dc, const RECT& r) {
            PaintHistoryButton(dc, r, redo, ::IsWindowEnabled(box->hwnd()) != FALSE, dpi());
        };
        // The overlay is made after the palette, so it is looked up at click time, and the click
        // is dropped when it does not exist.
        box->onClick = [redo] {
            TInkoverCanvasForm* canvas = App().InkoverCanvasForm.get();
            if (!canvas) return;
            if (redo) {
                canvas->MenuRedoClick();
            } else {
                canvas->MenuUndoClick();
            }
        };
        p.tips.add(parent, box->hwnd(), h.tip);
    }
    p.BtnFont.create(parent, Args(kIdFont, L"フォント", kInnerLeft + 104, r2, kInnerWidth - 104, 20));
    p.BtnFont.setContainer(&p.GroupBoxMemoColor);
    p.BtnFont.onClick = [this] { ShowFontDialog(); };

    p.CheckBoxMarker.onChange = [this] { MarkerChanged(); };
    p.CheckBoxMemoText.onChange = [this] { MemoTextChanged(); };
    // Checking continuous text also checks text input; unchecking it leaves text input as it is.
    p.CheckBoxRenzokuText.onChange = [this] {
        if (palette_->CheckBoxRenzokuText.checked()) palette_->CheckBoxMemoText.setChecked(true);
    };
    p.CheckBoxTextBackColor.onChange = [this] {
        // While IsStart is set the overlay is not told of pen changes; the other change handlers
        // use the same guard.
        if (!IsStart) App().InkoverCanvasForm->PenChanged(PenChange::TextBackColor);
    };

    auto scroll =
        Args(kIdScrollAmount, kScrollAmount, kMargin, kScrollTop, kClientWidth - 2 * kMargin, kScrollHeight);
    scroll.enabled = false;
    scroll.style = SS_CENTERIMAGE | SS_SUNKEN;
    p.RectScroolValue.create(parent, scroll);
    p.RectScroolValue.setBackColor(RGB(0xF4, 0xFA, 0xFF));
    // OnScrollAmountClick may be empty, and then the click does nothing.
    p.RectScroolValue.onClick = [this] {
        if (OnScrollAmountClick) OnScrollAmountClick();
    };

    p.ExpanderHelp.create(parent, Args(kIdHelpExpander, L"使い方", kMargin, kExpanderTop,
                                       kClientWidth - 2 * kMargin, kExpanderHeight));
    p.ExpanderHelp.onPaint = [this](HDC dc, const RECT& r) {
        FillSolid(dc, r, platform::kSkyBlue);
        const bool open = palette_->helpExpanded;
        const auto s = [this](int v) { return scale(v); };
        // A small triangle: pointing down when open, right when closed.
        const int cy = (r.top + r.bottom) / 2;
        for (int i = 0; i < 5; ++i) {
            // Open: five rows shrinking from 9 wide to 1, pointing down; closed: five columns
            // shrinking from 9 high to 1, pointing right.
            RECT line = open ? RECT{r.left + s(3 + i), cy + s(i - 2), r.left + s(12 - i), cy + s(i - 1)}
                             : RECT{r.left + s(5 + i), cy + s(i - 4), r.left + s(6 + i), cy + s(5 - i)};
            FillSolid(dc, line, RGB(0x20, 0x20, 0x20));
        }
        platform::SelectObjectScope use(dc, palette_->boldFont.get());
        ::SetBkMode(dc, TRANSPARENT);
        ::SetTextColor(dc, RGB(0, 0, 0));
        RECT t{r.left + s(16), r.top, r.right, r.bottom};
        ::DrawTextW(dc, L"使い方", -1, &t, DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
        SIZE extent{};
        ::GetTextExtentPoint32W(dc, L"使い方", 3, &extent);
        // A thin rule fills the rest of the row, starting 22 design units plus the caption's width
        // from the left, 6 past the caption's end.
        RECT rule{r.left + s(22) + extent.cx, cy, r.right - s(2), cy + s(1)};
        FillSolid(dc, rule, RGB(0x4A, 0x8A, 0xB0));
    };
    p.ExpanderHelp.onClick = [this] { ToggleHelpExpander(); };

    p.LblHelp.create(parent,
                     Args(kIdHelp, kStartHelp, kMargin + 4, kHelpTop, kClientWidth - 2 * kMargin - 6, 40));

    auto hint =
        Args(kIdMenuHint, kMenuHint, kClientWidth - kMargin - 128, kStartTop + kStartHeight + 1, 128, 18);
    hint.visible = false;
    hint.style = SS_CENTER | SS_CENTERIMAGE | WS_BORDER;
    p.LblMenuHint.create(parent, hint);
    p.LblMenuHint.setBackColor(RGB(0xFF, 0xFF, 0xE1));

    // Every control was created as a child of the form itself, so this reaches each one, including
    // those framed by the group boxes.
    for (HWND c = ::GetWindow(parent, GW_CHILD); c; c = ::GetWindow(c, GW_HWNDNEXT)) {
        ::SendMessageW(c, WM_SETFONT, reinterpret_cast<WPARAM>(p.font.get()), FALSE);
    }
    // Group boxes lie under the controls they frame, or they would hide them.
    p.GroupBoxPath.sendToBack();
    // GroupBoxMemoColor goes back last, so it also lies under GroupBoxPath.
    p.GroupBoxMemoColor.sendToBack();

    CreatePaletteMenu();

    // The pen's defaults, then the three settings kept across runs: the marker first, since switching it
    // sets a width and an alpha of its own.
    p.RadioButtonMemoFree().setChecked(true);
    p.RadioButtonSolidLine().setChecked(true);
    p.CheckBoxMarker.setChecked(IsMarker);
    p.TrackBarLineWidth.setPosition(core::PenWidthFromSetting(MemoWidth));
    p.ColorPanelMemo.setColor(MemoColor);
    // Connected only after the colour is set, so neither initial setColor call can reach
    // MemoColorChanged.
    p.ColorPanelMemo.onChange = [this] { MemoColorChanged(); };
    // ApplyPenRules sets the width and style controls for the free line chosen above; LayoutHelp
    // then sets the window's height.
    ApplyPenRules();
    LayoutHelp();
}

void TInkoverMainForm::CreatePaletteMenu() {
    platform::PopupMenu& m = palette_->PopupMenuPalette;
    // Copying, saving, mail and clearing act on the whole memo of the running session; printing goes
    // through the settings dialog's print page.
    // The overlay is made after the palette: it is looked up when an item is chosen.
    auto canvas = [] { return App().InkoverCanvasForm.get(); };
    // The items from copy to clear act on the overlay and are added one after another, so onPopup
    // can enable them as one range.
    const size_t copy = m.add(L"コピー", [canvas] {
        canvas()->ForCopyAllSelecting = true;
        canvas()->MenuCopyBothClick();
    });
    m.add(L"名前を付けて画像ファイルで保存", [canvas] {
        canvas()->ForCopyAllSelecting = true;
        canvas()->MenuSavePartToNoSelectedFoldaClick();
    });
    const size_t toFolda = m.add(L"指定フォルダへ画像ファイルで保存", [canvas] {
        canvas()->ForCopyAllSelecting = true;
        canvas()->MenuSavePartToSelectedFoldaClick();
    });
    m.add(L"メールで送信", [canvas] { canvas()->OpenMailApp(); });
    // Printing is done by the settings dialog's print page, shown alone over the whole memo.
    m.add(L"印刷", [canvas] {
        canvas()->ForCopyAllSelecting = true;
        App().PrintForm->ShowPage(TPrintForm::TabItemPrint, true,
                                  {TPrintForm::TabItemHotKey, TPrintForm::TabItemSaveFolda});
    });
    const size_t clear = m.add(L"すべてクリア", [canvas] { canvas()->MenuClearAllClick(); });
    // Each time the menu opens, the items from copy to clear are enabled only during a session,
    // and saving to the chosen folder also needs a save folder set in the settings dialog.
    m.onPopup = [this, &m, copy, toFolda, clear] {
        for (size_t i = copy; i <= clear; ++i) m.item(i).enabled = IsInkovering;
        m.item(toFolda).enabled = IsInkovering && !App().PrintForm->MemoSaveFolda.empty();
    };
    m.addSeparator();
    m.add(L"使い方", [this] { MenuHelpClick(); });
    m.add(L"バージョン情報", [] { App().VersionForm->show(); });
    m.addSeparator();
    m.add(L"Inkoverの終了", [this] { MenuEndClick(); });
}

LRESULT TInkoverMainForm::onMessage(UINT msg, WPARAM wp, LPARAM lp) {
    // wp false means the palette is being hidden.
    if (palette_ && msg == WM_SHOWWINDOW && !wp) {
        // A hint left from the start-up show would greet the user at the next one.
        ShowMenuHint(false);
        palette_->ImgMenu.ForgetHover();
    }
    if (palette_) {
        // The palette font answers WM_GETFONT; other messages go first to the control host and
        // then to Form.
        if (msg == WM_GETFONT) return reinterpret_cast<LRESULT>(palette_->font.get());
        LRESULT result = 0;
        if (palette_->host.Dispatch(msg, wp, lp, result)) return result;
    }
    return Form::onMessage(msg, wp, lp);
}

// ---- pen state ----------------------------------------------------------------------------------------

core::PenState TInkoverMainForm::Pen() const {
    // Without a palette the defaults of core::PenState are returned.
    core::PenState s;
    if (!palette_) return s;
    const PaletteControls& p = *palette_;
    s.shape = p.shape();
    s.lineStyle = p.lineStyle();
    s.width = p.TrackBarLineWidth.position();
    s.color = p.ColorPanelMemo.color();
    s.marker = p.CheckBoxMarker.checked();
    s.fill = p.CheckBoxFill.checked();
    s.renzokuLine = p.CheckBoxRenzokuLine.checked();
    s.memoText = p.CheckBoxMemoText.checked();
    s.renzokuText = p.CheckBoxRenzokuText.checked();
    s.textBackColor = p.CheckBoxTextBackColor.checked();
    s.keshigomu = p.CheckBoxKeshigomu.checked();
    s.getColor = p.CheckBoxGetColor.checked();
    return s;
}

// The enabled state depends only on the shape: the line style caption and the width track bar with
// its caption follow core::EnabledPenControls.
void TInkoverMainForm::ApplyPenRules() {
    PaletteControls& p = *palette_;
    const core::PenControlsEnabled e = core::EnabledPenControls(p.shape());
    p.LblLineStyle.setEnabled(e.lineStyle);
    p.TrackBarLineWidth.setEnabled(e.width);
    p.LblLineWidth.setEnabled(e.width);
}

void TInkoverMainForm::PathChanged(int index) {
    PaletteControls& p = *palette_;
    ApplyPenRules();
    const bool checked = p.PathButtons[static_cast<size_t>(index)].checked();
    // Choosing the free line also chooses the solid line style.
    if (index == 0 && checked) p.RadioButtonSolidLine().setChecked(true);
    // The overlay hears only of the shape newly checked, not of the one unchecked, and nothing
    // while IsStart is set.
    if (checked && !IsStart) App().InkoverCanvasForm->PenChanged(PenChange::Shape);
}

void TInkoverMainForm::LineStyleChanged() {
    palette_->LineSample.invalidate();
    // The sample is always redrawn; whether the overlay redraws its shape is left to
    // core::StyleChangeRedrawsShape.
    if (core::StyleChangeRedrawsShape(IsStart, palette_->shape()))
        App().InkoverCanvasForm->PenChanged(PenChange::LineStyle);
}

void TInkoverMainForm::LineWidthChanged() {
    palette_->LineSample.invalidate();
    if (core::StyleChangeRedrawsShape(IsStart, palette_->shape()))
        App().InkoverCanvasForm->PenChanged(PenChange::Width);
}

void TInkoverMainForm::MemoColorChanged() {
    palette_->LineSample.invalidate();
    if (!IsStart) App().InkoverCanvasForm->PenChanged(PenChange::Color);
}

void TInkoverMainForm::MarkerChanged() {
    PaletteControls& p = *palette_;
    // core::SwitchMarker gives the width and colour for the new marker state, and both are pushed
    // into the controls.
    const core::MarkerSwitch m = core::SwitchMarker(p.ColorPanelMemo.color(), p.CheckBoxMarker.checked());
    p.TrackBarLineWidth.setPosition(static_cast<int>(m.width));
    p.ColorPanelMemo.setColor(m.color);
}

void TInkoverMainForm::MemoTextChanged() {
    // Checking text input only shows its help; unchecking it tells the overlay and brings back the
    // session help.
    if (palette_->CheckBoxMemoText.checked()) {
        SetHelpText(kTextHelp);
    } else {
        if (!IsStart) App().InkoverCanvasForm->PenChanged(PenChange::MemoText);
        SetHelpText(GeneralHelpText());
    }
}

void TInkoverMainForm::PaintLineSample(HDC dc, const RECT& r) const {
    // A white box with the pen's line across its middle, as thick as the pen and in its dash.
    FillSolid(dc, r, RGB(255, 255, 255));
    ::FrameRect(dc, &r, static_cast<HBRUSH>(::GetStockObject(GRAY_BRUSH)));
    // The line is as thick as the scaled pen width and centred: in a 22-high box from 0 with width
    // 3, the top is (0 + 22 - 3) / 2 = 9.
    const int width = scale(palette_->TrackBarLineWidth.position());
    const COLORREF c = ToColorref(core::SampleLineColorOnWhite(palette_->ColorPanelMemo.color()));
    const int left = r.left + scale(4), right = r.right - scale(4);
    const int top = (r.top + r.bottom - width) / 2;
    // core::SampleLineRuns gives the dashes as offsets from the left inset, and each one is filled
    // as a rectangle.
    for (const core::Run& run : core::SampleLineRuns(palette_->lineStyle(), width, right - left)) {
        RECT seg{left + run.start, top, left + run.end, top + width};
        FillSolid(dc, seg, c);
    }
}

// ---- the stamp tool ------------------------------------------------------------------------------------

void TInkoverMainForm::PaintStanpImage(HDC dc, const RECT& r) const {
    const PaletteControls& p = *palette_;
    FillSolid(dc, r, RGB(255, 255, 255));
    ::FrameRect(dc, &r, static_cast<HBRUSH>(::GetStockObject(GRAY_BRUSH)));
    const core::ArgbBitmap& picture = p.stanpPicture;
    // A set picture takes the place of the caption.
    if (picture.width() > 0 && picture.height() > 0) {
        // The stamp fitted inside the box with its proportions kept.
        const int inset = scale(2);
        const core::Rect box{r.left + inset, r.top + inset, r.right - inset, r.bottom - inset};
        // FitInside keeps the picture's proportions; a box too small to hold any pixel draws
        // nothing.
        const core::Rect at = core::FitInside({picture.width(), picture.height()}, box);
        if (at.width() <= 0 || at.height() <= 0) return;
        // The GDI+ bitmap wraps stanpPicture's pixels with a stride of four bytes per pixel and is
        // used only within this call.
        Gdiplus::Bitmap bmp(picture.width(), picture.height(), picture.width() * 4, PixelFormat32bppARGB,
                            reinterpret_cast<BYTE*>(const_cast<std::uint32_t*>(picture.row(0))));
        Gdiplus::Graphics g(dc);
        g.SetInterpolationMode(Gdiplus::InterpolationModeHighQualityBicubic);
        g.SetPixelOffsetMode(Gdiplus::PixelOffsetModeHalf);
        g.DrawImage(&bmp, Gdiplus::Rect(at.left, at.top, at.width(), at.height()));
        return;
    }
    // Without a picture the caption is drawn, kNoStamp while stamps are off, in grey when ImgStanp
    // is disabled.
    const std::wstring text = p.ImgStanp.text();
    platform::SelectObjectScope use(dc, p.smallFont.get());
    ::SetBkMode(dc, TRANSPARENT);
    ::SetTextColor(dc, ::IsWindowEnabled(p.ImgStanp.hwnd()) ? RGB(0, 0, 0) : RGB(0x80, 0x80, 0x80));
    RECT t = r;
    ::DrawTextW(dc, text.c_str(), -1, &t, DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
}

// Switches the stamp radio and its picture together; enabling clears the caption so only a picture
// is shown.
void TInkoverMainForm::SetStanpToolEnabled(bool on) {
    if (!palette_) return;
    PaletteControls& p = *palette_;
    p.RadioButtonStanp().setEnabled(on);
    p.ImgStanp.setEnabled(on);
    p.ImgStanp.setText(on ? L"" : kNoStamp);
    p.ImgStanp.invalidate();
}

bool TInkoverMainForm::StanpToolEnabled() const {
    return palette_ && palette_->RadioButtonStanp().enabled();
}

void TInkoverMainForm::SetChangeStanpEnabled(bool on) {
    if (palette_) palette_->BtnChangeStanp.setEnabled(on);
}

bool TInkoverMainForm::ChangeStanpEnabled() const {
    return palette_ && palette_->BtnChangeStanp.enabled();
}

// The same picture goes to the palette's preview and, when the overlay exists, to the overlay's
// stamp shape.
void TInkoverMainForm::SetStanpImage(const core::ArgbBitmap& picture) {
    if (!palette_) return;
    palette_->stanpPicture = picture;
    palette_->ImgStanp.invalidate();
    // The stamp shape draws the palette's picture.
    if (TInkoverCanvasForm* canvas = App().InkoverCanvasForm.get()) canvas->StanpPicture = picture;
}

// Opens the stamp page of the settings dialog; after ShowPage returns, the stamp radio is checked
// unless a selection on the overlay is showing.
void TInkoverMainForm::BtnChangeStanpClick() {
    TPrintForm* dialog = App().PrintForm.get();
    if (!dialog) return;
    dialog->ShowPage(TPrintForm::TabItemStanp);
    // Choosing a stamp is choosing the stamp tool, unless something on the overlay is being placed.
    const TInkoverCanvasForm* canvas = App().InkoverCanvasForm.get();
    if (canvas && !canvas->SelectionMemoShape.Visible && !canvas->SelectionMemo.Visible &&
        !canvas->SelectionForCopy.Visible)
        palette_->RadioButtonStanp().setChecked(true);
}

// ---- the public operations ----------------------------------------------------------------------------

void TInkoverMainForm::SetHelpText(const std::wstring& text) {
    if (!palette_) return;
    palette_->LblHelp.setText(text);
    LayoutHelp();
}

std::wstring TInkoverMainForm::HelpText() const {
    return palette_ ? palette_->LblHelp.text() : std::wstring();
}

void TInkoverMainForm::LayoutHelp() {
    PaletteControls& p = *palette_;
    // The label is as tall as its text; an open expander ends below it.
    const RECT lbl = p.LblHelp.bounds();
    // The text is measured at the label's scaled width and its height scaled back: a height that
    // unscales to 26 gives a label 28 high, and never less than 14.
    RECT calc{0, 0, scale(lbl.right - lbl.left), 0};
    {
        platform::WindowDc dc(p.LblHelp.hwnd());
        platform::SelectObjectScope use(dc.get(), p.font.get());
        const std::wstring text = p.LblHelp.text();
        ::DrawTextW(dc.get(), text.c_str(), -1, &calc,
                    DT_CALCRECT | DT_WORDBREAK | DT_EDITCONTROL | DT_NOPREFIX);
    }
    const int height = std::max(14, platform::Unscale(calc.bottom, dpi()) + 2);
    p.LblHelp.setBounds(lbl.left, kHelpTop, lbl.right - lbl.left, height);
    p.LblHelp.setVisible(p.helpExpanded);
    p.ExpanderHelp.invalidate();
    const RECT scroll = p.RectScroolValue.bounds();
    // The client height comes from core::PaletteClientHeight, using the open state, the help
    // label's bottom and the scroll box's bottom.
    setClientSize(kClientWidth, core::PaletteClientHeight(p.helpExpanded, kHelpTop + height, scroll.bottom));
}

void TInkoverMainForm::ToggleHelpExpander() {
    palette_->helpExpanded = !palette_->helpExpanded;
    LayoutHelp();
}

void TInkoverMainForm::CollapseHelpExpander() {
    if (!palette_) return;
    palette_->helpExpanded = false;
    LayoutHelp();
}

void TInkoverMainForm::SetReFitLabelVisible(bool on) {
    if (palette_) palette_->LblShowMemo.setVisible(on);
}

void TInkoverMainForm::UpdateUndoButtons(bool canUndo, bool canRedo) {
    if (!palette_) return;
    for (auto [box, on] : {std::pair{&palette_->BtnUndo, canUndo}, std::pair{&palette_->BtnRedo, canRedo}}) {
        // Only buttons whose state changes are enabled or disabled and repainted.
        if (box->enabled() == on) continue;
        box->setEnabled(on);
        box->invalidate();
    }
}

void TInkoverMainForm::SetOperationsEnabled(bool on) {
    if (palette_) palette_->GroupBoxMemoColor.setEnabled(on);
}

void TInkoverMainForm::SetStartButtonImage(const std::wstring& pngPath) {
    if (!palette_) return;
    // The path is kept so onDpiChanged can load the picture again at the new size.
    startImagePath_ = pngPath;
    palette_->BtnStartMemo.setIcon(platform::LoadPictureIcon(pngPath, dpi()));
}

void TInkoverMainForm::onDpiChanged(UINT, UINT) {
    if (!palette_) return;
    // The start picture is drawn again at the new size, and the help text wraps anew.
    if (!startImagePath_.empty()) SetStartButtonImage(startImagePath_);
    LayoutHelp();
}

void TInkoverMainForm::SetScrollAmountText(const std::wstring& text) {
    if (palette_) palette_->RectScroolValue.setText(text);
}

void TInkoverMainForm::SetScrollAmountEnabled(bool on) {
    if (palette_) palette_->RectScroolValue.setEnabled(on);
}

void TInkoverMainForm::SetColorPickChecked(bool on) {
    if (palette_) palette_->CheckBoxGetColor.setChecked(on);
}

void TInkoverMainForm::SetMemoTextChecked(bool on) {
    if (palette_) palette_->CheckBoxMemoText.setChecked(on);
}

void TInkoverMainForm::SetFillChecked(bool on) {
    if (palette_) palette_->CheckBoxFill.setChecked(on);
}

void TInkoverMainForm::SetMemoColor(std::uint32_t argb) {
    if (palette_) palette_->ColorPanelMemo.setColor(argb);
}

// Outer width of the palette window; StartMemo uses it to place the icon form while a board is
// edited.
int TInkoverMainForm::PaletteWidth() const {
    const RECT r = bounds();
    return r.right - r.left;
}

// ---- menu image, menu and font dialog -----------------------------------------------------------------

void TInkoverMainForm::ShowMenuHint(bool on) {
    PaletteControls& p = *palette_;
    if (on) {
        // The hint starts at 31, where LblShowMemo begins, so the label is sent back and the hint
        // brought to the front over it.
        p.LblShowMemo.sendToBack();
        p.LblMenuHint.bringToFront();
        p.LblMenuHint.setVisible(true);
    } else {
        p.LblMenuHint.setVisible(false);
    }
}

void TInkoverMainForm::PopupPaletteMenu() {
    ShowMenuHint(false);
    POINT pt{};
    ::GetCursorPos(&pt);
    palette_->PopupMenuPalette.popup(hwnd(), pt.x, pt.y);
}

// True when the program registered for the help file is the same executable as the target's
// process, compared without regard to case; false when no program is found or the target's process
// cannot be read.
bool TInkoverMainForm::HelpOpensInTarget() const {
    const std::wstring help = Folda + L"Help\\Help.html";
    wchar_t viewer[MAX_PATH] = {};
    if (reinterpret_cast<INT_PTR>(::FindExecutableW(help.c_str(), nullptr, viewer)) <= 32) return false;
    const std::wstring target = ProcessImagePath(AppHWND);
    return !target.empty() && ::lstrcmpiW(viewer, target.c_str()) == 0;
}

void TInkoverMainForm::MenuHelpClick() {
    // HelpShowing stops a second call while the first is still inside its message boxes.
    if (HelpShowing) return;
    HelpShowing = true;
    const std::wstring help = Folda + L"Help\\Help.html";
    TIconForm& iconForm = *App().IconForm;
    if (IsInkovering) {
        // During a session: when another program shows the help, palette and icon form give up
        // topmost and the overlay comes to the top; when the target shows it, the user is told and
        // the target is brought up.
        if (!HelpOpensInTarget()) {
            constexpr UINT kKeep = SWP_NOOWNERZORDER | SWP_NOACTIVATE | SWP_NOMOVE | SWP_NOSIZE;
            if (visible()) ::SetWindowPos(hwnd(), HWND_NOTOPMOST, 0, 0, 0, 0, kKeep);
            if (iconForm.visible()) ::SetWindowPos(iconForm.hwnd(), HWND_NOTOPMOST, 0, 0, 0, 0, kKeep);
            ::SetWindowPos(App().InkoverCanvasForm->hwnd(), HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
        } else {
            ::MessageBoxW(hwnd(), texts::kResumeAfterHelp, texts::kCaption, MB_TOPMOST | MB_ICONINFORMATION);
            ::SetWindowPos(AppHWND, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
        }
    }
    const auto r = reinterpret_cast<INT_PTR>(
        ::ShellExecuteW(hwnd(), L"open", help.c_str(), nullptr, nullptr, SW_SHOWNORMAL));
    // ShellExecuteW reports success with a value above 32; on failure the icon form, if visible,
    // is made topmost again.
    if (r <= 32) {
        ::MessageBoxW(hwnd(), kHelpFailed, texts::kErrorCaption, MB_TOPMOST | MB_ICONERROR);
        if (iconForm.visible()) iconForm.setTopMost(true);
    }
    HelpShowing = false;
}

// Places the font dialog by core::FontDialogPosition in the work area of the palette's monitor,
// then runs it as a modal loop.
void TInkoverMainForm::ShowFontDialog() {
    TSetFontForm& font = *App().SetFontForm;
    // On the monitor the palette is on.
    const RECT work = platform::WorkAreaFor(bounds());
    const core::Point at = core::FontDialogPosition(core::Rect{work.left, work.top, work.right, work.bottom});
    ::SetWindowPos(font.hwnd(), nullptr, at.x, at.y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    // Modal: the palette takes no input until the dialog is closed.
    ::EnableWindow(hwnd(), FALSE);
    font.show();
    ::SetForegroundWindow(font.hwnd());
    // Messages are handled until the dialog is hidden or the pump is terminated; WaitMessage
    // sleeps when HandleMessage reports nothing done.
    while (font.visible() && !platform::MessagePump::Terminated()) {
        if (!platform::MessagePump::HandleMessage()) ::WaitMessage();
    }
    ::EnableWindow(hwnd(), TRUE);
    ::SetWindowPos(App().InkoverCanvasForm->hwnd(), font.hwnd(), 0, 0, 0, 0,
                   SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    ::SetForegroundWindow(hwnd());
    // The dialog covered the overlay; during a session it goes back over the target.
    if (IsInkovering && App().InkoverCanvasForm->visible()) App().InkoverCanvasForm->StackAtShow();
}

}  // namespace inkover
