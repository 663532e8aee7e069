/*
 * Builds and runs the settings dialog: a tab control whose pages cover printing the memo screen,
 * the memo-start hot key, the save folder and file format, and three picture lists. Each page's
 * controls are attached to a hidden container label and recorded per page, so a tab change shows
 * only the active page's controls and disabling a page disables them all. Create reads the config
 * file while PrintFormIsStart is set, which keeps the change handlers from writing back. It then
 * runs a hidden first show that subclasses the window for copy-data notifications and dropped
 * files. Later shows come through ShowPage or posted page commands; they enable pages by whether
 * memo writing is running and may run a modal loop. Save-page changes are written to the config
 * file and the icon form's options at once, and the hot-key values are written when the dialog
 * closes.
 */
#include "inkover/settings/print_form.h"

#include <shellapi.h>

#include <array>
#include <cmath>

#include "common/config_keys.h"
#include "core/hot_key.h"
#include "core/inkover_notification.h"
#include "core/print_scaling.h"
#include "core/save_folder_text.h"
#include "core/sub_key_capture.h"
#include "inkover/controller/icon_form.h"
#include "inkover/overlay/canvas_form.h"
#include "inkover/shell/inkover_app.h"
#include "inkover/shell/main_form.h"
#include "platform/combo_box.h"
#include "platform/controls.h"
#include "platform/folder_browser.h"
#include "platform/pump.h"
#include "platform/screen_capture.h"
#include "platform/tab_control.h"
#include "platform/thumbnail_grid.h"

namespace inkover {

using platform::MessagePump;

namespace {

namespace sec = common::cfg::sec;
namespace key = common::cfg::key;

// Message box caption, print job title and user-facing texts; the two compression prefixes are
// followed by the track bar position.
constexpr wchar_t kCaption[] = L"Inkover";
constexpr wchar_t kPrintTitle[] = L"印刷-Inkover";
constexpr wchar_t kPrintSent[] = L"メモ画面をプリンターポートへ送信しました。";
constexpr wchar_t kPrintFailed[] = L"印刷できませんでした。";
constexpr wchar_t kFolderTitle[] = L"メモ保存先フォルダを指定してください。";
constexpr wchar_t kCompressionPrefix[] = L"圧縮率: ";
constexpr wchar_t kCompressionMenuPrefix[] = L"png/jpgで保存するときの圧縮率: ";

// Tab captions in page order; the index of each entry is the page number used by the page
// constants and the page commands.
constexpr std::array<const wchar_t*, TPrintForm::kPageCount> kTabTexts = {L"印刷",
                                                                          L"ホットキー",
                                                                          L"メモの保存先",
                                                                          L"スタンプ一覧",
                                                                          L"デスクトップボード一覧",
                                                                          L"表示したアニメーションGIF一覧"};

// Colours of the enabled and disabled button captions, of the hot-key label, and of the top and
// bottom of the button gradient.
constexpr COLORREF kFloralWhite = RGB(0xFF, 0xFA, 0xF0);
constexpr COLORREF kDimGrey = RGB(0x69, 0x69, 0x69);
constexpr COLORREF kRoyalBlue = RGB(0x41, 0x69, 0xE1);
constexpr COLORREF kButtonTop = RGB(0x46, 0x82, 0xB4);     // steel blue
constexpr COLORREF kButtonBottom = RGB(0x19, 0x46, 0x7D);  // a darker blue
// Height of the tab strip, passed to the tab control when it is created.
constexpr int kTabHeight = 30;

// Page commands: the dialog opened on a page by a command posted to its window, for an opener that holds
// only the window.
constexpr WORD kCmdOpenPage = 0x7100;       // + page
// Commands in this range also run ShowPage's modal loop; onMessage checks both ranges and accepts
// only commands sent without a control handle.
constexpr WORD kCmdOpenPageModal = 0x7110;  // + page

// Copies UTF-16 code units one for one between the core's u16 strings and Windows wide strings;
// wchar_t is 16 bits on Windows, so nothing is converted.
std::wstring W(std::u16string_view s) {
    return std::wstring(s.begin(), s.end());
}
std::u16string U(std::wstring_view s) {
    return std::u16string(s.begin(), s.end());
}

platform::DpiFont MakeFont(const wchar_t* face, int pixels, int weight) {
    return platform::DpiFont(face, pixels, weight);
}

// The button picture (a rounded blue face, stretched to the button) with its centred caption, floral white
// while enabled and dim grey while disabled.
void PaintImageButton(HWND w, HDC dc, const RECT& r) {
    // GradientFill takes 16-bit channels, so each 8-bit value is shifted up, and 0x46 becomes
    // 0x4600. The first vertex is the top-left corner in steel blue, the second the bottom-right
    // corner in the darker blue.
    TRIVERTEX v[2] = {{r.left, r.top, static_cast<COLOR16>(GetRValue(kButtonTop) << 8),
                       static_cast<COLOR16>(GetGValue(kButtonTop) << 8),
                       static_cast<COLOR16>(GetBValue(kButtonTop) << 8), 0},
                      {r.right, r.bottom, static_cast<COLOR16>(GetRValue(kButtonBottom) << 8),
                       static_cast<COLOR16>(GetGValue(kButtonBottom) << 8),
                       static_cast<COLOR16>(GetBValue(kButtonBottom) << 8), 0}};
    // One rectangle spanning vertices 0 and 1, filled from top to bottom by GRADIENT_FILL_RECT_V.
    GRADIENT_RECT g{0, 1};
    ::GradientFill(dc, v, 2, &g, 1, GRADIENT_FILL_RECT_V);
    // The outline is drawn over the gradient with a hollow brush, so the fill stays visible; the
    // scopes put back the previous pen and brush on return.
    platform::UniqueGdiObject pen(::CreatePen(PS_SOLID, 1, RGB(0x10, 0x30, 0x60)));
    platform::SelectObjectScope selPen(dc, pen.get());
    platform::SelectObjectScope selBrush(dc, ::GetStockObject(NULL_BRUSH));
    // Corner rounding of 6 pixels, scaled to the button window's DPI.
    const int corner = platform::Scale(6, platform::WindowDpi(w));
    ::RoundRect(dc, r.left, r.top, r.right, r.bottom, corner, corner);
    // The 64-character buffer cuts off captions longer than 63 characters.
    wchar_t text[64] = {};
    ::GetWindowTextW(w, text, 64);
    // The button's own font, set by PageBuilder::button; the default GUI font is used when the
    // button has none.
    HFONT font = reinterpret_cast<HFONT>(::SendMessageW(w, WM_GETFONT, 0, 0));
    platform::SelectObjectScope selFont(
        dc, font ? static_cast<HGDIOBJ>(font) : ::GetStockObject(DEFAULT_GUI_FONT));
    ::SetBkMode(dc, TRANSPARENT);
    ::SetTextColor(dc, ::IsWindowEnabled(w) ? kFloralWhite : kDimGrey);
    // DrawTextW takes a non-const rectangle, and r is const, so a copy is passed.
    RECT t = r;
    ::DrawTextW(dc, text, -1, &t, DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
}

// The program's windows a modal dialog disables while it is open.
struct OtherWindows {
    // The dialog itself, which is left out of the collected list.
    HWND self;
    std::vector<HWND> windows;
};

// EnumThreadWindows callback that keeps each window of the thread that is visible and enabled,
// other than the dialog, so that afterwards only the windows the dialog disabled are re-enabled.
// Returning TRUE continues the enumeration.
BOOL CALLBACK CollectOtherWindow(HWND other, LPARAM lp) {
    auto* o = reinterpret_cast<OtherWindows*>(lp);
    if (other != o->self && ::IsWindowVisible(other) && ::IsWindowEnabled(other)) o->windows.push_back(other);
    return TRUE;
}

}  // namespace

// Owns every control of the dialog; host dispatches control messages (see onMessage), and the
// fonts stay alive here for as long as the controls use them.
struct TPrintForm::Controls {
    platform::ControlHost host{platform::kSkyBlue};
    platform::DpiFont font, tabFont, hotKeyFont, buttonFont;
    platform::TabControl TabControl1;
    // One invisible container per page: a disabled page disables everything on it.
    std::array<platform::Label, kPageCount> pageBox;
    // Controls recorded per page by PageBuilder::put; these lists show only the active page's
    // controls and repaint a page when its enabled state changes.
    std::array<std::vector<platform::Control*>, kPageCount> pageControls;

    // Page 0
    platform::Label LblPrinter;
    platform::ComboBox ComboBoxPrinter;
    // PaintBox buttons, drawn by PaintImageButton.
    platform::PaintBox BtnPrint, BtnSetPrinter;
    // Page 1
    platform::Label LblHotKeyHeading, LblHotKey, LblMainKey, LblSubKeyCaption, LblSubKey, LblSubKeyNote;
    platform::ComboBox ComboBoxMainKey;
    platform::PaintBox BtnSetSubKey;
    // Page 2
    platform::Label LblFolda, LblFoldaName, LblCompression, LblSmall, LblLarge, LblCompressionNote;
    platform::PaintBox BtnSetFolda;
    platform::GroupBox GroupFileType, GroupFileName;
    platform::RadioGroup fileType, fileName;
    platform::RadioButton RadioButtonPng, RadioButtonJpg, RadioButtonBmp;
    platform::RadioButton RadioButtonDateTimeMode, RadioButtonNumberMode;
    // Range 0 to 99, starting at 50 (see BuildPages); disabled while bmp is chosen.
    platform::TrackBar TrackBarCompression;
};

TPrintForm::TPrintForm() : c_(std::make_unique<Controls>()) {}

TPrintForm::~TPrintForm() {
    // The window goes before the controls' owner: give the window its own procedure back first.
    if (oldWndProc_ && hwnd())
        ::SetWindowLongPtrW(hwnd(), GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(oldWndProc_));
}

// ---- Creation -----------------------------------------------------------------------------------------

bool TPrintForm::Create(HWND owner) {
    // The main form is dereferenced here, so it must exist before the dialog is created; its data
    // folder and config path are used throughout.
    TInkoverMainForm& main = *App().InkoverMainForm;
    // 1.
    PrintFormIsStart = true;
    ::CreateDirectoryW((main.DataFolda + L"\\Stanp").c_str(), nullptr);
    ::CreateDirectoryW((main.DataFolda + L"\\DeskTopBoard").c_str(), nullptr);

    // Client size 594 x 390, scaled for DPI, centred, and owned by the given window.
    platform::FormArgs a;
    a.className = L"TPrintForm";
    a.caption = L"設定-Inkover";
    a.style = WS_POPUP | WS_CAPTION | WS_SYSMENU;
    a.centred = true;
    a.clientWidth = 594;
    a.clientHeight = 390;
    a.scaled = true;
    a.fill = platform::kSkyBlue;
    a.owner = owner;
    if (!createForm(a)) return false;
    // 2-6.
    BuildPages();

    // 7.
    Config config(main.ConfigPath());
    // With no config file, the controls keep the defaults set in BuildPages and only the hot-key
    // fields are set.
    if (config.Exists()) {
        const core::IniDocument doc = config.Read();
        // Settings keeps the whole record that was read; CollectExitSettings starts from it at
        // exit.
        Settings = core::ReadPrintFormSettings(doc);
        ShortCutMainKeyNo = Settings.mainKey;
        SubKey = static_cast<std::uint16_t>(Settings.subKey);
        SubKeyName = W(Settings.subKeyName);
        // An out-of-range main-key number leaves the combo box with no selection, while
        // ShortCutMainKeyNo keeps the value that was read.
        c_->ComboBoxMainKey.setItemIndex(
            ShortCutMainKeyNo >= 0 && ShortCutMainKeyNo <= core::kMainKeyCount ? ShortCutMainKeyNo : -1);
        c_->LblSubKey.setText(SubKeyName);
        // True: at creation the tray hint is only adjusted, and the tray icon is not shown again
        // (see RefreshHotKeyTexts).
        RefreshHotKeyTexts(true);
        // The [Memo] values belong to the icon form, which hands them over when it is created; until
        // then the page shows what the file holds.
        ApplyMemoSettings(core::ReadIconFormSettings(doc));
    } else {
        ShortCutMainKeyNo = 0;
        // Default sub key: 115 is the Windows virtual-key code of F4, which matches the name on
        // the next line.
        SubKey = 115;
        SubKeyName = L"[F4]";
    }
    // 8.
    LoadStanps();
    // 9.
    MessagePump::ProcessMessages();
    // From here on, the change handlers write the settings back again.
    PrintFormIsStart = false;
    // The first show is the start-up's own and never reaches the screen: the window's procedure and the
    // drop target go in, and the dialog stays hidden.
    FormFirstShow();
    return true;
}

// Creates the tab control, one hidden container per page and then every page's controls, in that
// order, because each control attaches to its page's container when it is created.
void TPrintForm::BuildPages() {
    Controls& c = *c_;
    HWND w = hwnd();
    // The dialog font, a semibold tab font and a large hot-key font are all registered with
    // trackFont; the dialog font is also set on the window and returned for WM_GETFONT in
    // onMessage.
    c.font = platform::CreateGuiFont(13);
    c.tabFont = MakeFont(L"Segoe UI Semibold", 13, FW_SEMIBOLD);
    c.hotKeyFont = MakeFont(L"Verdana", 21, FW_NORMAL);
    c.buttonFont = platform::CreateGuiFont(13, true);
    for (platform::DpiFont* f : {&c.font, &c.tabFont, &c.hotKeyFont, &c.buttonFont}) trackFont(*f);
    ::SendMessageW(w, WM_SETFONT, reinterpret_cast<WPARAM>(c.font.get()), FALSE);

    const auto args = &platform::Args;

    // The tab control (id 100) fills the client area less an 8-pixel margin; page controls take
    // ids from 200 upward.
    c.TabControl1.create(w, args(100, L"", 8, 8, 577, 377), kTabHeight);
    c.TabControl1.setFont(static_cast<HFONT>(c.tabFont.get()));
    c.TabControl1.setTabColors(RGB(0, 0, 0), kDimGrey, platform::kSkyBlue);
    for (const wchar_t* t : kTabTexts) c.TabControl1.addTab(t);
    // 3. Tabs that do not fit side by side share the width equally.
    int sum = 0;
    for (const wchar_t* t : kTabTexts) sum += c.TabControl1.textWidth(t);
    const int width = 577;
    // Example: the tab strip is 577 pixels wide; if the six captions measure more than 572 pixels
    // together, each tab gets 572 / 6 = 95 pixels.
    if (width - 5 < sum) c.TabControl1.setFixedTabWidth((width - 5) / kPageCount);
    c.TabControl1.onChange = [this] { TabControl1Change(); };

    // Page controls are placed 8 pixels inside the tab control's page area.
    const RECT page = c.TabControl1.pageRect();
    const int px = page.left + 8, py = page.top + 8;
    int id = 200;
    // Invisible, zero-sized containers that only carry the enabled state of their page's controls.
    for (int i = 0; i < kPageCount; ++i) {
        platform::ControlArgs box = args(id++, L"", 0, 0, 0, 0);
        box.visible = false;
        c.pageBox[i].create(w, box);
    }
    // The builder creates labels, buttons and grids on the dialog window and records each one in
    // its page's list.
    PageBuilder make{*this, w, page, id};
    auto put = [&](int pageNo, platform::Control& ctl) { make.put(pageNo, ctl); };
    auto button = [&](int pageNo, platform::PaintBox& b, const wchar_t* text, int x, int y, int wd, int h) {
        make.button(pageNo, b, text, x, y, wd, h);
    };
    auto label = [&](int pageNo, platform::Label& l, const std::wstring& text, int x, int y, int wd, int h) {
        make.label(pageNo, l, text, x, y, wd, h);
    };

    // Page 0: printing.
    label(TabItemPrint, c.LblPrinter, L"使用するプリンター", px + 12, py + 14, 300, 18);
    // Starts empty; onShow fills it with the printer names on each show while memo writing is
    // running.
    c.ComboBoxPrinter.create(w, args(id++, L"", px + 12, py + 36, 380, 24));
    c.ComboBoxPrinter.setContainer(&c.pageBox[TabItemPrint]);
    c.ComboBoxPrinter.onChange = [this] { ComboBoxPrinterChange(); };
    put(TabItemPrint, c.ComboBoxPrinter);
    button(TabItemPrint, c.BtnPrint, L"印刷", px + 12, py + 80, 110, 36);
    c.BtnPrint.onClick = [this] { BtnPrintClick(); };
    button(TabItemPrint, c.BtnSetPrinter, L"設定", px + 404, py + 32, 90, 32);
    c.BtnSetPrinter.onClick = [this] { BtnSetPrinterClick(); };

    // Page 1: hot key.
    label(TabItemHotKey, c.LblHotKeyHeading, L"メモ書き開始のホットキー", px + 12, py + 12, 400, 18);
    label(TabItemHotKey, c.LblHotKey, L"[F4]", px + 24, py + 38, 520, 30);
    c.LblHotKey.setFont(static_cast<HFONT>(c.hotKeyFont.get()));
    c.LblHotKey.setTextColor(kRoyalBlue);
    label(TabItemHotKey, c.LblMainKey, L"メインキー:", px + 24, py + 92, 90, 18);
    c.ComboBoxMainKey.create(w, args(id++, L"", px + 118, py + 88, 220, 24), 17);
    c.ComboBoxMainKey.setContainer(&c.pageBox[TabItemHotKey]);
    for (std::u16string_view item : core::MainKeyComboItems()) c.ComboBoxMainKey.addItem(W(item));
    // Index 0 until Create applies the main key that was read.
    c.ComboBoxMainKey.setItemIndex(0);
    c.ComboBoxMainKey.onChange = [this] { ComboBoxMainKeyChange(); };
    put(TabItemHotKey, c.ComboBoxMainKey);
    label(TabItemHotKey, c.LblSubKeyCaption, L"サブキー:", px + 24, py + 134, 90, 18);
    // Shows the sub-key name; Create and FormKeyDown replace it.
    label(TabItemHotKey, c.LblSubKey, L"[F4]", px + 118, py + 134, 200, 18);
    button(TabItemHotKey, c.BtnSetSubKey, L"変更", px + 330, py + 126, 90, 32);
    c.BtnSetSubKey.onClick = [this] { BtnSetSubKeyClick(); };
    label(TabItemHotKey, c.LblSubKeyNote,
          L"サブキーを変更するには[変更]ボタンを押してから５秒以内に設定したいキーを押してください。",
          px + 24, py + 176, 500, 36);

    // Page 2: where memos are saved.
    label(TabItemSaveFolda, c.LblFolda, L"保存先フォルダ:", px + 12, py + 16, 110, 18);
    button(TabItemSaveFolda, c.BtnSetFolda, L"変更", px + 124, py + 8, 80, 32);
    c.BtnSetFolda.onClick = [this] { BtnSetFoldaClick(); };
    label(TabItemSaveFolda, c.LblFoldaName, L"なし", px + 214, py + 16, 330, 18);

    c.GroupFileType.create(w, args(id++, L"保存ファイルの種類", px + 12, py + 52, 532, 150));
    c.GroupFileType.setContainer(&c.pageBox[TabItemSaveFolda]);
    put(TabItemSaveFolda, c.GroupFileType);
    auto radio = [&](int pageNo, platform::RadioGroup& g, platform::RadioButton& r, platform::GroupBox& box,
                     const std::wstring& text, int x, int y, int wd) {
        r.create(w, g, args(id++, text, x, y, wd, 24));
        r.setContainer(&box);
        put(pageNo, r);
    };
    radio(TabItemSaveFolda, c.fileType, c.RadioButtonPng, c.GroupFileType, L"png", px + 28, py + 76, 70);
    radio(TabItemSaveFolda, c.fileType, c.RadioButtonJpg, c.GroupFileType, L"jpg", px + 108, py + 76, 70);
    radio(TabItemSaveFolda, c.fileType, c.RadioButtonBmp, c.GroupFileType, L"bmp", px + 188, py + 76, 70);
    // Png and date-time naming stay selected unless ApplyMemoSettings chooses otherwise.
    c.RadioButtonPng.setChecked(true);
    auto inGroup = [&](platform::Label& l, const std::wstring& text, int x, int y, int wd, int h) {
        l.create(w, args(id++, text, x, y, wd, h));
        l.setContainer(&c.GroupFileType);
        put(TabItemSaveFolda, l);
    };
    // The text matches the track bar's starting position of 50.
    inGroup(c.LblCompression, L"圧縮率: 50", px + 28, py + 104, 200, 18);
    inGroup(c.LblSmall, L"小", px + 28, py + 130, 20, 18);
    c.TrackBarCompression.create(w, args(id++, L"", px + 50, py + 126, 300, 28), 0, 99, 50);
    c.TrackBarCompression.setContainer(&c.GroupFileType);
    put(TabItemSaveFolda, c.TrackBarCompression);
    inGroup(c.LblLarge, L"大", px + 354, py + 130, 20, 18);
    inGroup(c.LblCompressionNote, L"大きくするほどファイルサイズは小さくなりますが、画質は落ちます。",
            px + 28, py + 164, 500, 18);
    // These handlers are attached only after the initial checks and the track bar position have
    // been set.
    c.TrackBarCompression.onChange = [this] { TrackBarCompressionChange(); };
    // Bmp has its own handler, which also turns the compression bar on or off; png and jpg only
    // write the settings.
    c.RadioButtonBmp.onChange = [this] { RadioButtonBmpChange(); };
    c.RadioButtonPng.onChange = [this] { WriteMemoSettings(); };
    c.RadioButtonJpg.onChange = [this] { WriteMemoSettings(); };

    c.GroupFileName.create(w, args(id++, L"保存ファイル名の書式", px + 12, py + 214, 532, 60));
    c.GroupFileName.setContainer(&c.pageBox[TabItemSaveFolda]);
    put(TabItemSaveFolda, c.GroupFileName);
    radio(TabItemSaveFolda, c.fileName, c.RadioButtonDateTimeMode, c.GroupFileName,
          L"日付 \"yyyy_mm_dd_hh_mm_ss\"", px + 28, py + 240, 240);
    radio(TabItemSaveFolda, c.fileName, c.RadioButtonNumberMode, c.GroupFileName, L"連番　\"Memo_XXXX\"",
          px + 288, py + 240, 200);
    c.RadioButtonDateTimeMode.setChecked(true);
    c.RadioButtonDateTimeMode.onChange = [this] { WriteMemoSettings(); };

    // The group boxes lie under the controls in them, and the tab control under everything.
    c.GroupFileType.sendToBack();
    c.GroupFileName.sendToBack();
    c.TabControl1.sendToBack();

    // Pages 3-5: the picture lists.
    BuildStanpPage(make);
    BuildDeskTopBoardPage(make);
    BuildGIFAniPage(make);
    // Sent back again so that it also lies under the controls of the picture pages.
    c.TabControl1.sendToBack();
    // Leaves only the active page's controls visible.
    ShowPageControls();
}

// ---- Building the pages ----------------------------------------------------------------------------------

void TPrintForm::PageBuilder::put(int pageNo, platform::Control& ctl) {
    // Only controls whose window exists are recorded, so a control that failed to create never
    // reaches the show and enable loops.
    if (ctl.hwnd()) form.c_->pageControls[pageNo].push_back(&ctl);
}

void TPrintForm::PageBuilder::button(int pageNo, platform::PaintBox& b, const wchar_t* text, int x, int y,
                                     int wd, int h) {
    Controls& c = *form.c_;
    b.create(parent, platform::Args(id++, text, x, y, wd, h));
    b.setFont(static_cast<HFONT>(c.buttonFont.get()));
    // The lambda keeps a reference to the button, which lives in Controls as long as the dialog
    // does.
    b.onPaint = [&b](HDC dc, const RECT& r) { PaintImageButton(b.hwnd(), dc, r); };
    b.setContainer(&c.pageBox[pageNo]);
    put(pageNo, b);
}

void TPrintForm::PageBuilder::label(int pageNo, platform::Label& l, const std::wstring& text, int x, int y,
                                    int wd, int h) {
    l.create(parent, platform::Args(id++, text, x, y, wd, h));
    l.setContainer(&form.c_->pageBox[pageNo]);
    put(pageNo, l);
}

void TPrintForm::PageBuilder::grid(int pageNo, platform::ThumbnailGrid& g, int x, int y, int wd, int h,
                                   const core::ThumbnailLayout& layout) {
    g.create(parent, platform::Args(id++, L"", x, y, wd, h), layout);
    // Thumbnail grids get the dialog's sky-blue fill.
    g.setFill(platform::kSkyBlue);
    g.setContainer(&form.c_->pageBox[pageNo]);
    put(pageNo, g);
}

void TPrintForm::SetButtonEnabled(platform::PaintBox& button, bool on) {
    // The caption's colour follows the enabled state (floral white or dim grey) when it is repainted.
    button.setEnabled(on);
    // Repaints the button so PaintImageButton takes the caption colour from the new state.
    button.invalidate();
}

// ---- Opening and closing --------------------------------------------------------------------------------

void TPrintForm::SetPageEnabled(int page, bool on) {
    // Out-of-range page numbers are ignored.
    if (page < 0 || page >= kPageCount) return;
    c_->TabControl1.setTabEnabled(page, on);
    // Disabling the container disables every control attached to it.
    c_->pageBox[page].setEnabled(on);
    // Each control is repainted so its look follows the new state.
    for (platform::Control* ctl : c_->pageControls[page]) ctl->invalidate();
}

bool TPrintForm::PageEnabled(int page) const {
    return c_->TabControl1.tabEnabled(page);
}

void TPrintForm::SetActivePage(int page) {
    c_->TabControl1.setActiveIndex(page);
}

int TPrintForm::ActivePage() const {
    return c_->TabControl1.activeIndex();
}

// Enables and selects the requested page, then disables the listed pages, then brings the dialog
// up; when modal is set, it runs a message loop until the dialog is hidden.
void TPrintForm::ShowPage(int page, bool modal, std::initializer_list<int> disabledPages) {
    SetPageEnabled(page, true);
    SetActivePage(page);
    for (int p : disabledPages) SetPageEnabled(p, false);
    // If the dialog is visible and not minimized, onShow runs directly; otherwise show() brings
    // the window up, and SW_SHOWNORMAL also restores it from minimized.
    if (visible() && !::IsIconic(hwnd())) {
        onShow();
    } else {
        show(SW_SHOWNORMAL);
    }
    // A modal request made while a modal loop is already running only shows the page, so modal
    // loops never nest.
    if (!modal || modalRunning_) return;
    // Modal: the program's other windows take no input until the dialog is closed.
    modalRunning_ = true;
    OtherWindows others{hwnd(), {}};
    ::EnumThreadWindows(::GetCurrentThreadId(), &CollectOtherWindow, reinterpret_cast<LPARAM>(&others));
    const std::vector<HWND>& disabled = others.windows;
    // Only the collected windows are disabled, so windows that were already disabled stay that way
    // afterwards.
    for (HWND other : disabled) ::EnableWindow(other, FALSE);
    // Runs until the dialog is hidden (onClose hides it) or the pump is terminated; WaitMessage
    // sleeps while the queue is empty.
    while (visible() && !MessagePump::Terminated()) {
        if (!MessagePump::HandleMessage()) ::WaitMessage();
    }
    // Windows destroyed in the meantime are skipped.
    for (HWND other : disabled)
        if (::IsWindow(other)) ::EnableWindow(other, TRUE);
    modalRunning_ = false;
}

// Replaces the window procedure with SettingsWndProc and keeps the old one, both for chaining and
// for the destructor to restore.
void TPrintForm::FormFirstShow() {
    // Loopster's notifications and dropped files arrive through this procedure for the rest of the run.
    oldWndProc_ = reinterpret_cast<WNDPROC>(
        ::SetWindowLongPtrW(hwnd(), GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&TPrintForm::SettingsWndProc)));
    ::DragAcceptFiles(hwnd(), TRUE);
    // Pending messages are handled before FormFirstShowed is set and the window is hidden.
    MessagePump::ProcessMessages();
    // From now on, onShow performs the full show and onCloseQuery writes the hot-key settings.
    FormFirstShowed = true;
    hide();
}

void TPrintForm::onShow() {
    // A show that comes before the first-show steps have run does those steps instead, and the
    // dialog stays hidden.
    if (!FormFirstShowed) {
        FormFirstShow();
        return;
    }
    TInkoverMainForm& main = *App().InkoverMainForm;
    // 1.
    ::SetWindowPos(hwnd(), HWND_TOPMOST, 0, 0, 0, 0, SWP_NOOWNERZORDER | SWP_NOMOVE | SWP_NOSIZE);
    if (App().IconForm && App().IconForm->visible()) {
        ::SetWindowPos(App().IconForm->hwnd(), HWND_NOTOPMOST, 0, 0, 0, 0,
                       SWP_NOOWNERZORDER | SWP_NOACTIVATE | SWP_NOMOVE | SWP_NOSIZE);
    }
    // 2.
    if (main.IsInkovering) {
        // While memo writing runs, the hot-key page is off and the printer list is rebuilt with no
        // selection; otherwise the print page is off.
        SetPageEnabled(TabItemHotKey, false);
        c_->ComboBoxPrinter.clear();
        for (const std::wstring& name : platform::PrinterNames()) c_->ComboBoxPrinter.addItem(name);
        c_->ComboBoxPrinter.setItemIndex(-1);
    } else {
        SetPageEnabled(TabItemPrint, false);
    }
    // 3.
    SetPageEnabled(TabItemDeskTopBoard, !main.IsInkovering);
    SetPageEnabled(TabItemGIFAni, !main.IsInkovering);
    // 4.
    MessagePump::ProcessMessages();
    // Runs the page-entry steps for the active page, as a tab change would.
    TabControl1Change();
}

// Always allows closing and first selects the hot-key page; no config is written until the first
// show has completed.
bool TPrintForm::onCloseQuery() {
    SetActivePage(TabItemHotKey);
    if (FormFirstShowed) {
        WriteMemoSettings();
        const int mainKey = ShortCutMainKeyNo;
        const int subKey = SubKey;
        const std::u16string subKeyName = U(SubKeyName);
        // Main key, sub-key code and sub-key name are written in one config update, after the
        // save-page values.
        Config(App().InkoverMainForm->ConfigPath()).Update([&](core::IniDocument& doc) {
            doc.WriteInteger(sec::MainKey, key::Key, mainKey);
            doc.WriteInteger(sec::SubKey, key::Key, subKey);
            doc.WriteString(sec::SubKey, key::Name, subKeyName);
        });
    }
    return true;
}

void TPrintForm::onClose() {
    // Ends any sub-key capture, so a waiting BtnSetSubKeyClick loop stops.
    HotKeyChangeStartTime = 0;
    if (OnMenuTextsChanged) OnMenuTextsChanged();
    // Every page is enabled again; the next ShowPage or onShow disables the pages it needs to.
    for (int p = 0; p < kPageCount; ++p) SetPageEnabled(p, true);
    ::SetWindowPos(hwnd(), HWND_NOTOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    // A window minimized by BtnPrintClick is restored before it is hidden, so it is hidden in its
    // normal state.
    if (::IsIconic(hwnd())) ::ShowWindow(hwnd(), SW_RESTORE);
    hide();
}

// Starts from the settings read at creation, then replaces the hot-key fields and the save-page
// values with the current ones.
void TPrintForm::CollectExitSettings(ExitSettings& s) const {
    s.printForm = Settings;
    s.printForm.mainKey = ShortCutMainKeyNo;
    s.printForm.subKey = SubKey;
    s.printForm.subKeyName = U(SubKeyName);
    s.iconForm.saveFolda = U(MemoSaveFolda);
    s.iconForm.saveFileExt = SaveFileExt();
    s.iconForm.compressionValue = CompressionValue();
    s.iconForm.saveFileNameMode = SaveFileNameMode();
}

void TPrintForm::TabControl1Change() {
    ShowPageControls();
    switch (ActivePage()) {
        // Only the picture pages have entry steps.
        case TabItemStanp: EnterStanpPage(); break;
        case TabItemDeskTopBoard: EnterDeskTopBoardPage(); break;
        case TabItemGIFAni: EnterGIFAniPage(); break;
        default: break;
    }
}

// Shows the active page's recorded controls and hides all others.
void TPrintForm::ShowPageControls() {
    const int active = ActivePage();
    for (int p = 0; p < kPageCount; ++p)
        for (platform::Control* ctl : c_->pageControls[p]) ctl->setVisible(p == active);
}

// ---- Window procedure: Loopster's notifications and dropped files ----------------------------------------

LRESULT CALLBACK TPrintForm::SettingsWndProc(HWND w, UINT msg, WPARAM wp, LPARAM lp) {
    // Static procedure that finds the instance through App(); a call for another window, or one
    // made before subclassing, goes to DefWindowProcW.
    TPrintForm* self = App().PrintForm.get();
    if (!self || self->hwnd() != w || !self->oldWndProc_) return ::DefWindowProcW(w, msg, wp, lp);
    const WNDPROC previous = self->oldWndProc_;
    // Dropped files are taken only while the stamp page is active; on other pages the message goes
    // straight to the previous procedure.
    if (msg == WM_DROPFILES && self->ActivePage() == TabItemStanp) {
        // A drop with no files ends here with 0; otherwise the message still goes on to the
        // previous procedure.
        if (self->ReceiveDropFiles(reinterpret_cast<HDROP>(wp)) == 0) return 0;
    } else if (msg == WM_COPYDATA) {
        const auto* data = reinterpret_cast<const COPYDATASTRUCT*>(lp);
        // Copy-data text goes to the icon form when it exists; the message then also goes to the
        // previous procedure.
        if (data && App().IconForm) {
            // Read within the sender's byte count only.
            const std::u16string text =
                core::CopyDataText(data->cbData ? data->lpData : nullptr, data->cbData);
            App().IconForm->ReceiveLoopsterNotification(text);
        }
    }
    return ::CallWindowProcW(previous, w, msg, wp, lp);
}

LRESULT TPrintForm::ReceiveDropFiles(HDROP drop) {
    // Index 0xFFFFFFFF asks for the number of files.
    const UINT count = ::DragQueryFileW(drop, 0xFFFFFFFF, nullptr, 0);
    if (count == 0) {
        ::DragFinish(drop);
        return 0;
    }
    std::vector<std::wstring> files;
    for (UINT i = 0; i < count; ++i) {
        // Room for 260 characters plus the terminator; longer paths are cut, and names reported as
        // empty are skipped.
        wchar_t name[261] = {};
        if (::DragQueryFileW(drop, i, name, 261) > 0) files.emplace_back(name);
    }
    ::DragFinish(drop);
    // The collected names are added to the stamp list.
    AddStanpFiles(files);
    return 1;
}

// ---- Print page ---------------------------------------------------------------------------------------

void TPrintForm::ComboBoxPrinterChange() {
    // Ignored during creation and when no item is selected.
    if (PrintFormIsStart) return;
    const int i = c_->ComboBoxPrinter.itemIndex();
    if (i >= 0) Printer_.Select(c_->ComboBoxPrinter.itemText(i));
}

void TPrintForm::BtnSetPrinterClick() {
    Printer_.ShowProperties(hwnd());
}

// Message boxes of the print step are owned by the canvas window when it exists, and by the dialog
// otherwise.
HWND TPrintForm::OverlayWindow() const {
    TInkoverCanvasForm* canvas = App().InkoverCanvasForm.get();
    return canvas && canvas->hwnd() ? canvas->hwnd() : hwnd();
}

// Minimizes the dialog, hides the copy-selection frame, waits one second while pumping messages,
// takes the picture, prints it and closes the dialog.
void TPrintForm::BtnPrintClick() {
    TInkoverCanvasForm* canvas = App().InkoverCanvasForm.get();
    // 1. Out of the picture's way.
    ::ShowWindow(hwnd(), SW_MINIMIZE);
    // The frame is hidden and the canvas redrawn, so the frame is not part of a captured picture.
    if (canvas && canvas->SelectionForCopy.Visible) {
        canvas->SelectionForCopy.Visible = false;
        canvas->PresentAll();
    }
    // One second, with messages handled, for the screen to redraw before the capture.
    MessagePump::WaitWhilePumping(1000);
    // 2.
    const bool isAll = !(canvas && canvas->ForCopyPartSelecting);
    core::ArgbBitmap picture;
    // A SaveToBitmap callback, when set, supplies the picture; otherwise the canvas's area of the
    // screen is captured.
    if (SaveToBitmap) {
        picture = SaveToBitmap(isAll);
    } else if (canvas && canvas->hwnd()) {
        RECT r = canvas->bounds();
        if (!isAll) {
            // The selection is in canvas client coordinates with fractional edges; each corner is
            // rounded and then converted to screen coordinates. Example: left 10.4 and width 100.6
            // give x from 10 to 111.
            const core::RectF& b = canvas->SelectionForCopy.Bounds;
            POINT tl{static_cast<LONG>(std::lround(b.left)), static_cast<LONG>(std::lround(b.top))};
            POINT br{static_cast<LONG>(std::lround(b.left + b.width)),
                     static_cast<LONG>(std::lround(b.top + b.height))};
            ::ClientToScreen(canvas->hwnd(), &tl);
            ::ClientToScreen(canvas->hwnd(), &br);
            r = {tl.x, tl.y, br.x, br.y};
        }
        picture = platform::CaptureScreenRect(r).picture;
    }
    // 3-5.
    PrintPicture(picture);
    // 6. The selection that was printed is done with.
    MessagePump::ProcessMessages();
    // The part selection is turned off after printing, whether or not the print succeeded.
    if (canvas) canvas->ForCopySelectingChange(false);
    close();
}

// An empty picture, or a printer that cannot be selected, fails without a job being started; every
// path ends with one message box saying sent or failed.
bool TPrintForm::PrintPicture(const core::ArgbBitmap& picture) {
    const HWND owner = OverlayWindow();
    auto tell = [owner](const wchar_t* text) {
        ::MessageBoxW(owner, text, kCaption, MB_ICONINFORMATION | MB_TOPMOST);
    };
    bool ok = picture.width() > 0 && picture.height() > 0 && Printer_.EnsureSelected();
    if (ok) {
        // A job on a DC for the chosen printer, titled with the print title.
        platform::PrintJob job(Printer_.CreateDc(), kPrintTitle);
        ok = job.Started();
        if (ok) {
            const SIZE page = job.PageSize();
            // PrintRect gives the target rectangle on the page from the picture size and the page
            // size.
            ok = job.Draw(picture, core::PrintRect(picture.width(), picture.height(), page.cx, page.cy));
        }
        // The job is ended before the user is told it was sent, so that a refused job is reported as
        // such; a failed one is aborted by the job itself.
        ok = ok && job.End();
    }
    tell(ok ? kPrintSent : kPrintFailed);
    return ok;
}

// ---- Hot-key page ---------------------------------------------------------------------------------------

std::wstring TPrintForm::HotKeyText() const {
    // The combination text is built from the main-key index and the sub-key name.
    return W(core::HotKeyText(ShortCutMainKeyNo, U(SubKeyName)));
}

std::wstring TPrintForm::HotKeyMenuText() const {
    return W(core::HotKeyMenuText(U(HotKeyText())));
}

// Updates the hot-key label and each place where the combination is shown: main form help, tray
// hint, icon form hint and menus.
void TPrintForm::RefreshHotKeyTexts(bool atCreation) {
    const std::wstring combination = HotKeyText();
    c_->LblHotKey.setText(combination);
    // The text is read back from the label, and that text is used everywhere else.
    const std::u16string shown = U(c_->LblHotKey.text());
    TInkoverMainForm& main = *App().InkoverMainForm;
    main.SetHelpText(W(core::HotKeyHelpText(shown)));
    // At creation, the tray hint is only rewritten from its current text; the icon is not shown
    // again and no other form is told.
    if (atCreation) {
        main.nTrayIcon1.nHint = W(core::HotKeyTrayHintAtStart(U(main.nTrayIcon1.nHint), shown));
        return;
    }
    // The tray icon is hidden and shown again around the change of hint.
    main.nTrayIcon1.Hide();
    main.nTrayIcon1.nHint = W(core::HotKeyTrayHint(shown));
    main.nTrayIcon1.Show(main.hwnd());
    if (App().IconForm) App().IconForm->SetHelpLabel(W(core::HotKeyIconHint(shown)));
    if (OnMenuTextsChanged) OnMenuTextsChanged();
}

void TPrintForm::ComboBoxMainKeyChange() {
    // Ignored while the main form is starting; Create refreshes the texts itself.
    if (App().InkoverMainForm->IsStart) return;
    ShortCutMainKeyNo = c_->ComboBoxMainKey.itemIndex();
    RefreshHotKeyTexts(false);
}

void TPrintForm::BtnSetSubKeyClick() {
    // A capture that is already running is not restarted.
    if (HotKeyChangeStartTime != 0) return;
    DWORD start = ::GetTickCount();
    // Example: a tick count that is exactly 0 is stored as 1.
    if (start == 0) start = 1;  // 0 means "not capturing"
    HotKeyChangeStartTime = start;
    // The pressed key comes to the dialog itself, whichever control had the focus.
    ::SetFocus(hwnd());
    MessagePump::ProcessMessages();
    // Waits up to 4999 ms by TickDiff, pumping messages every 10 ms so that WM_KEYDOWN reaches
    // FormKeyDown, which clears HotKeyChangeStartTime once it takes a key; onClose or termination
    // also ends the wait.
    while (HotKeyChangeStartTime != 0 && platform::TickDiff(::GetTickCount(), start) <= 4999 &&
           !MessagePump::Terminated()) {
        MessagePump::ProcessMessages();
        ::Sleep(10);
    }
    // The capture also ends when the time runs out.
    HotKeyChangeStartTime = 0;
}

bool TPrintForm::FormKeyDown(WPARAM wp, LPARAM lp) {
    // Returns false only when no capture is running, so onMessage passes the key on; while
    // capturing, every key is consumed.
    if (HotKeyChangeStartTime == 0) return false;
    auto vk = static_cast<std::uint16_t>(wp);
    // Bit 24 of lParam is the extended-key flag.
    const bool extended = (lp & (1 << 24)) != 0;
    // The right-hand Ctrl and Alt are keys of their own.
    // The right-hand key is told by the extended flag, or by the side the key state reports down.
    auto rightDown = [](int right, int left) {
        return (::GetKeyState(right) & 0x8000) != 0 && (::GetKeyState(left) & 0x8000) == 0;
    };
    if (vk == VK_MENU && (extended || rightDown(VK_RMENU, VK_LMENU))) vk = VK_RMENU;
    if (vk == VK_CONTROL && (extended || rightDown(VK_RCONTROL, VK_LCONTROL))) vk = VK_RCONTROL;
    const HKL layout = ::GetKeyboardLayout(0);
    // Scan code of the key, which may be the side-specific one, in the current layout; it is used
    // for the key name.
    const UINT scan = ::MapVirtualKeyExW(vk, MAPVK_VK_TO_VSC, layout);
    wchar_t name[262] = {};
    // Up to 261 characters of the system's name for the key.
    const int n = ::GetKeyNameTextW(static_cast<LONG>(core::KeyNameRequest(vk, scan)), name, 261);
    const std::u16string systemName = n > 0 ? U(std::wstring_view(name, static_cast<size_t>(n))) : u"";
    char16_t typed = 0;
    // Without a system name, the character the key types in the current keyboard state is used;
    // only a result of exactly one character counts.
    if (systemName.empty()) {
        BYTE state[256] = {};
        ::GetKeyboardState(state);
        wchar_t chars[4] = {};
        if (::ToUnicodeEx(static_cast<UINT>(wp), scan, state, chars, 4, 0, layout) == 1)
            typed = static_cast<char16_t>(chars[0]);
    }
    const std::optional<core::SubKeyChoice> choice = core::ChooseSubKey(vk, systemName, typed);
    if (!choice) return true;  // nothing to show for this key: keep waiting
    // A sub key that clashes with the chosen main key ends the capture with a message, and the
    // icon form, if shown, is made topmost again without being activated.
    if (core::SubKeyClashesWithMainKey(ShortCutMainKeyNo, vk)) {
        HotKeyChangeStartTime = 0;
        ::MessageBoxW(hwnd(), W(core::SubKeyClashMessage(choice->name)).c_str(), kCaption,
                      MB_ICONINFORMATION | MB_TOPMOST);
        if (App().IconForm && App().IconForm->visible()) {
            ::SetWindowPos(App().IconForm->hwnd(), HWND_TOPMOST, 0, 0, 0, 0,
                           SWP_NOACTIVATE | SWP_NOMOVE | SWP_NOSIZE);
        }
        return true;
    }
    // Accepted: the code and name are stored, the label and texts are refreshed, and the capture
    // ends.
    SubKey = choice->subKey;
    SubKeyName = W(choice->subKeyName);
    c_->LblSubKey.setText(SubKeyName);
    RefreshHotKeyTexts(false);
    HotKeyChangeStartTime = 0;
    return true;
}

// ---- Save-folder page -----------------------------------------------------------------------------------

void TPrintForm::ApplyMemoSettings(const IconFormSettings& s) {
    Controls& c = *c_;
    // An empty folder keeps the current folder and label.
    if (!s.saveFolda.empty()) {
        MemoSaveFolda = W(s.saveFolda);
        c.LblFoldaName.setText(MemoSaveFolda);
    }
    // Applied while starting: nothing is written back.
    const bool wasStart = PrintFormIsStart;
    PrintFormIsStart = true;
    // Values outside 0 to 2 leave the file-type buttons as they are; the same holds for name modes
    // outside 0 to 1.
    if (s.saveFileExt == 0) c.RadioButtonPng.setChecked(true);
    if (s.saveFileExt == 1) c.RadioButtonJpg.setChecked(true);
    if (s.saveFileExt == 2) c.RadioButtonBmp.setChecked(true);
    // The compression is rounded to the nearest integer position, e.g. 49.6 gives 50.
    c.TrackBarCompression.setPosition(static_cast<int>(std::lround(s.compressionValue)));
    if (s.saveFileNameMode == 0) c.RadioButtonDateTimeMode.setChecked(true);
    if (s.saveFileNameMode == 1) c.RadioButtonNumberMode.setChecked(true);
    // The previous value is restored, so Create's own start state stays set.
    PrintFormIsStart = wasStart;
    if (OnMenuTextsChanged) OnMenuTextsChanged();
}

// 0 for png, 1 for jpg, 2 for bmp; with none checked the result is 0.
int TPrintForm::SaveFileExt() const {
    if (c_->RadioButtonBmp.checked()) return 2;
    if (c_->RadioButtonJpg.checked()) return 1;
    return 0;
}

double TPrintForm::CompressionValue() const {
    // The integer track bar position, 0 to 99.
    return c_->TrackBarCompression.position();
}

int TPrintForm::SaveFileNameMode() const {
    // 0 for date-time names, 1 otherwise.
    return c_->RadioButtonDateTimeMode.checked() ? 0 : 1;
}

void TPrintForm::WriteMemoSettings() const {
    // Nothing is written during start or before the window exists.
    if (PrintFormIsStart || !hwnd()) return;
    const std::u16string folder = U(MemoSaveFolda);
    const int ext = SaveFileExt();
    const double compression = CompressionValue();
    const int nameMode = SaveFileNameMode();
    // The icon form writes the same values at exit: keep its copy current.
    if (App().IconForm) {
        IconFormSettings& o = App().IconForm->Options;
        o.saveFolda = folder;
        o.saveFileExt = ext;
        o.compressionValue = compression;
        o.saveFileNameMode = nameMode;
    }
    // The same four values are written to the memo section of the config file.
    Config(App().InkoverMainForm->ConfigPath()).Update([&](core::IniDocument& doc) {
        doc.WriteString(sec::Memo, key::SaveFolda, folder);
        doc.WriteInteger(sec::Memo, key::SaveFileExt, ext);
        doc.WriteFloat(sec::Memo, key::CompressionValue, compression);
        doc.WriteInteger(sec::Memo, key::SaveFileNameMode, nameMode);
    });
}

void TPrintForm::BtnSetFoldaClick() {
    std::wstring folder = platform::BrowseForFolder(hwnd(), kFolderTitle);
    while (!folder.empty() && (folder.back() == L'\\' || folder.back() == L'/')) folder.pop_back();
    if (folder.empty()) return;
    MemoSaveFolda = folder;
    c_->LblFoldaName.setText(MemoSaveFolda);
    WriteMemoSettings();
    if (OnMenuTextsChanged) OnMenuTextsChanged();
}

std::wstring TPrintForm::SaveFolderMenuText() const {
    // The text is measured with the system menu font selected into the dialog's DC; the core
    // function gets the folder and a measure of pixel width.
    NONCLIENTMETRICSW m{};
    m.cbSize = sizeof(m);
    ::SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, sizeof(m), &m, 0);
    platform::UniqueGdiObject font(::CreateFontIndirectW(&m.lfMenuFont));
    platform::WindowDc dc(hwnd());
    platform::SelectObjectScope sel(dc.get(), font.get());
    const HDC h = dc.get();
    return W(core::SaveFolderMenuText(U(MemoSaveFolda), [h](std::u16string_view s) {
        const std::wstring t(s.begin(), s.end());
        SIZE size{};
        ::GetTextExtentPoint32W(h, t.c_str(), static_cast<int>(t.size()), &size);
        return static_cast<int>(size.cx);
    }));
}

std::wstring TPrintForm::CompressionMenuText() const {
    // Menu text built from the current compression position.
    return kCompressionMenuPrefix + std::to_wstring(c_->TrackBarCompression.position());
}

void TPrintForm::TrackBarCompressionChange() {
    // The label follows the bar, then the values are written.
    c_->LblCompression.setText(kCompressionPrefix + std::to_wstring(c_->TrackBarCompression.position()));
    WriteMemoSettings();
}

void TPrintForm::RadioButtonBmpChange() {
    // Compression is off while bmp is checked; the menu prefix text ties compression to png and
    // jpg.
    c_->TrackBarCompression.setEnabled(!c_->RadioButtonBmp.checked());
    WriteMemoSettings();
}

// ---- Messages -------------------------------------------------------------------------------------------

LRESULT TPrintForm::onMessage(UINT msg, WPARAM wp, LPARAM lp) {
    switch (msg) {
        case WM_GETFONT:
            // The dialog's font, which BuildPages also set on the window.
            return reinterpret_cast<LRESULT>(c_->font.get());
        case WM_NOTIFY: {
            LRESULT result = 0;
            // Tab control notifications are handled by the tab control, which supplies the result.
            if (lp && c_->TabControl1.HandleNotify(*reinterpret_cast<const NMHDR*>(lp), result))
                return result;
            break;
        }
        case WM_KEYDOWN:
        case WM_SYSKEYDOWN:
            if (FormKeyDown(wp, lp)) {
                // The key taken as the sub key is remembered, so its matching key-up is swallowed
                // too.
                capturedKeyUp_ = wp;
                return 0;
            }
            break;
        case WM_KEYUP:
        case WM_SYSKEYUP:
            // Only the key-up of the captured key is swallowed, and only once.
            if (capturedKeyUp_ != 0 && wp == capturedKeyUp_) {
                capturedKeyUp_ = 0;
                return 0;
            }
            break;
        case WM_COMMAND:
            // Only commands without a control handle, such as posted page commands, open pages.
            if (lp == 0) {
                const WORD cmd = LOWORD(wp);
                // Example: 0x7102 opens page 2 non-modally, and 0x7112 opens it modally.
                if (cmd >= kCmdOpenPage && cmd < kCmdOpenPage + kPageCount) {
                    ShowPage(cmd - kCmdOpenPage);
                    return 0;
                }
                if (cmd >= kCmdOpenPageModal && cmd < kCmdOpenPageModal + kPageCount) {
                    ShowPage(cmd - kCmdOpenPageModal, true);
                    return 0;
                }
            }
            break;
    }
    LRESULT result = 0;
    // All other messages go to the control host first, then to the base form.
    if (c_->host.Dispatch(msg, wp, lp, result)) return result;
    return Form::onMessage(msg, wp, lp);
}

}  // namespace inkover
