/*
 * The memo font dialog, plus the helper that turns a MemoFont into a GDI font. Every user change
 * goes through a handler that updates Current, sets IsFontChanged, calls Refresh and then Publish.
 * Refresh brings each control back in line with Current while syncing_ is set, so the controls'
 * own notifications are ignored. Publish hands Current to OnFontChanged. onShow records the font
 * at opening, and closing without OK restores it and publishes it again. ShowModalAt disables the
 * thread's other visible windows and pumps messages until the dialog hides.
 */
#include "inkover/overlay/set_font_form.h"

#include <commctrl.h>

#include <cmath>
#include <cstdint>

#include "core/palette_rules.h"
#include "core/pen_state.h"
#include "core/tategaki_layout.h"
#include "inkover/overlay/canvas_form.h"
#include "inkover/shell/inkover_app.h"
#include "inkover/shell/main_form.h"
#include "platform/controls.h"
#include "platform/pump.h"

namespace inkover {

using platform::Args;
namespace {

constexpr int kClientWidth = 427;
constexpr int kClientHeight = 276;
// Used twice: as the minimum number of rows the open list shows, and in the list's created height,
// 24 + 20 * 16 = 344.
constexpr int kFontNameRows = 20;
constexpr int kFontNameListWidth = 210;  // the open list is wider than the box, for long family names
// Drawn in the sample box, either as a centred label or through DrawTategakiSample.
constexpr wchar_t kSampleText[] = L"あいう AaBbCc";

// Each enumerator after the first takes the next value, so the ids run from 101 to kIdCancel =
// 115.
enum ControlId {
    kIdFontName = 101,
    kIdFontNameLabel,
    kIdFontSize,
    kIdFontSizeTrack,
    kIdFontSizeLabel,
    kIdGroupStyle,
    kIdBold,
    kIdItalic,
    kIdUnderLine,
    kIdStrikeOut,
    kIdTategaki,
    kIdGroupSample,
    kIdSample,
    kIdOK,
    kIdCancel,
};

// The font list: a drop-down list of the installed families.
class FontNameList : public platform::Control {
public:
    // CBS_DROPDOWNLIST makes the box select-only, so a family can only come from the list. Returns
    // false when the window cannot be created.
    bool create(HWND parent, const platform::ControlArgs& a) {
        if (!createControl(parent, WC_COMBOBOXW, CBS_DROPDOWNLIST | CBS_HASSTRINGS | WS_VSCROLL | WS_TABSTOP,
                           0, a))
            return false;
        ::SendMessageW(hwnd(), CB_SETMINVISIBLE, kFontNameRows, 0);
        return true;
    }
    // CB_RESETCONTENT first, so refilling does not add duplicates. Without CBS_SORT, entry i stays
    // items[i], which ComboBoxFontNameChange relies on when it indexes fontNames_.
    void setItems(const std::vector<std::wstring>& items) {
        ::SendMessageW(hwnd(), CB_RESETCONTENT, 0, 0);
        for (const std::wstring& s : items)
            ::SendMessageW(hwnd(), CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(s.c_str()));
    }
    // CB_GETCURSEL gives CB_ERR (-1) when nothing is selected, so callers must range-check.
    int selected() const { return static_cast<int>(::SendMessageW(hwnd(), CB_GETCURSEL, 0, 0)); }
    // Selecting from the program does not count as the user's change.
    void select(int index) { ::SendMessageW(hwnd(), CB_SETCURSEL, static_cast<WPARAM>(index), 0); }
    std::function<void()> onChange;

protected:
    void onCommand(WORD code) override {
        if (code == CBN_SELCHANGE && onChange) onChange();
    }
};

// The number part of the size control: a typed size applies with Enter or when the box loses the focus,
// not at every key, so that typing "40" does not pass through a size of 4.
class SizeEdit : public platform::Control {
public:
    // Input is limited to 8 characters. subclass() is what routes the box's own key messages to
    // onOwnMessage.
    bool create(HWND parent, const platform::ControlArgs& a) {
        if (!createControl(parent, L"EDIT", ES_AUTOHSCROLL | ES_RIGHT | WS_TABSTOP, WS_EX_CLIENTEDGE, a))
            return false;
        ::SendMessageW(hwnd(), EM_SETLIMITTEXT, 8, 0);
        subclass();
        return true;
    }
    std::function<void()> onCommit;

protected:
    void onCommand(WORD code) override {
        if (code == EN_KILLFOCUS && onCommit) onCommit();
    }
    bool onOwnMessage(UINT msg, WPARAM wp, LPARAM, LRESULT& result) override {
        // Enter commits and then selects the whole text, so the next size typed replaces it.
        if (msg == WM_KEYDOWN && wp == VK_RETURN) {
            if (onCommit) onCommit();
            ::SendMessageW(hwnd(), EM_SETSEL, 0, -1);
            result = 0;
            return true;
        }
        if (msg == WM_CHAR && (wp == L'\r' || wp == L'\n')) {  // no beep for the Enter that was used
            result = 0;
            return true;
        }
        return false;
    }
};

// Composites a straight-ARGB colour over an opaque COLORREF, rounding to nearest. Example: alpha
// 128, top 255, bottom 0 gives (32640 + 127) / 255 = 128.
COLORREF Over(std::uint32_t argb, COLORREF under) {
    const std::uint32_t a = argb >> 24;
    auto mix = [a](std::uint32_t top, std::uint32_t bottom) {
        return static_cast<BYTE>((top * a + bottom * (255u - a) + 127u) / 255u);
    };
    return RGB(mix((argb >> 16) & 0xFFu, GetRValue(under)), mix((argb >> 8) & 0xFFu, GetGValue(under)),
               mix(argb & 0xFFu, GetBValue(under)));
}

// The brush lives only for this fill and is released when `brush` goes out of scope.
void FillSolid(HDC dc, const RECT& r, COLORREF c) {
    platform::UniqueGdiObject brush(::CreateSolidBrush(c));
    ::FillRect(dc, &r, static_cast<HBRUSH>(brush.get()));
}

// The sample as a vertical text frame shows it: the layout's picture turned a quarter clockwise, so that
// its strips read as columns from the right and every character stands upright (the full stop turned
// half round). Centred in the box.
void DrawTategakiSample(HDC dc, const RECT& box, const std::wstring& text) {
    // The line height and every advance come from the font already selected into `dc`, so the
    // caller must select the sample font first.
    TEXTMETRICW tm{};
    ::GetTextMetricsW(dc, &tm);
    const float lineHeight = static_cast<float>(tm.tmHeight);
    const std::u16string line(text.begin(), text.end());
    const core::TategakiPicture picture =
        core::TategakiLayout({line}, lineHeight, [dc](const std::u16string& c) {
            SIZE s{};
            ::GetTextExtentPoint32W(dc, reinterpret_cast<const wchar_t*>(c.data()),
                                    static_cast<int>(c.size()), &s);
            return static_cast<float>(s.cx);
        });
    // Turned, the picture is as wide as it was tall.
    const float shownWidth = picture.height, shownHeight = picture.width;
    // Example: box 165 wide, shownWidth 40, so ox = round(62.5) = 63.
    const float ox = std::round(box.left + (box.right - box.left - shownWidth) / 2);
    const float oy = std::round(box.top + (box.bottom - box.top - shownHeight) / 2);
    // Both transforms draw the text this far above the cell, so the clip keeps only the part of
    // the line box that starts at `crop`.
    const float crop = static_cast<float>(core::kTategakiCrop) * lineHeight;

    // World transforms work only in GM_ADVANCED. The transform and the previous mode are both
    // restored after the loop.
    const int oldMode = ::SetGraphicsMode(dc, GM_ADVANCED);
    ::SetTextAlign(dc, TA_TOP | TA_LEFT);
    for (const core::TategakiGlyph& g : picture.glyphs) {
        // The cell in the picture, turned: the advance across, the cell's 0.86 line heights down.
        const float x = ox + picture.height - g.cell.top - g.cell.height;
        const float y = oy + g.cell.left;
        // Clipping to the turned cell, cut to the box, keeps a glyph's overhang out of
        // neighbouring cells. SaveDC/RestoreDC undo the clip for each glyph.
        RECT clip{static_cast<LONG>(std::lround(x)), static_cast<LONG>(std::lround(y)),
                  static_cast<LONG>(std::lround(x + g.cell.height)),
                  static_cast<LONG>(std::lround(y + g.cell.width))};
        ::IntersectRect(&clip, &clip, &box);
        ::SaveDC(dc);
        ::IntersectClipRect(dc, clip.left, clip.top, clip.right, clip.bottom);
        // An upright glyph is only moved.
        XFORM xf{1, 0, 0, 1, x, y - crop};
        // A glyph with positive rotation is turned half round about the origin. It is anchored at
        // the cell's far corner, so the text drawn at (0, 0) extends left and up into the cell.
        if (g.rotation > 0) xf = XFORM{-1, 0, 0, -1, x + g.cell.height, y + lineHeight - crop};
        ::SetWorldTransform(dc, &xf);
        ::TextOutW(dc, 0, 0, reinterpret_cast<const wchar_t*>(g.text.data()),
                   static_cast<int>(g.text.size()));
        ::RestoreDC(dc, -1);
    }
    ::ModifyWorldTransform(dc, nullptr, MWT_IDENTITY);
    ::SetGraphicsMode(dc, oldMode);
}

// Returning 1 keeps the enumeration going. Every reported face is collected, repeats included;
// FontFamilyList then builds the list from them.
int CALLBACK CollectFaceName(const LOGFONTW* font, const TEXTMETRICW*, DWORD, LPARAM lp) {
    reinterpret_cast<std::vector<std::wstring>*>(lp)->emplace_back(font->lfFaceName);
    return 1;
}

// `disabled` records only the windows this dialog turned off, so only those are turned back on.
struct ModalState {
    HWND dialog;
    std::vector<HWND> disabled;
};

// Windows that were already disabled or hidden are left alone, so they stay as they were after the
// dialog closes.
BOOL CALLBACK DisableForModal(HWND w, LPARAM lp) {
    auto* s = reinterpret_cast<ModalState*>(lp);
    if (w != s->dialog && ::IsWindowVisible(w) && ::IsWindowEnabled(w)) {
        ::EnableWindow(w, FALSE);
        s->disabled.push_back(w);
    }
    return TRUE;
}

}  // namespace

// The negative height asks for the character height rather than the cell height, in logical units.
// lstrcpynW truncates a long family name to fit lfFaceName. The caller owns the returned font.
platform::UniqueGdiObject CreateMemoHFont(const core::MemoFont& font) {
    LOGFONTW lf{};
    lf.lfHeight = -font.size;
    lf.lfWeight = font.bold ? FW_BOLD : FW_NORMAL;
    lf.lfItalic = font.italic;
    lf.lfUnderline = font.underLine;
    lf.lfStrikeOut = font.strikeOut;
    lf.lfCharSet = DEFAULT_CHARSET;
    lf.lfQuality = ANTIALIASED_QUALITY;
    lstrcpynW(lf.lfFaceName, font.family.c_str(), LF_FACESIZE);
    return platform::UniqueGdiObject(::CreateFontIndirectW(&lf));
}

// `font` is sent to every child in CreateControls and returned for WM_GETFONT.
struct TSetFontForm::Controls {
    platform::ControlHost host{platform::kSkyBlue};
    platform::DpiFont font = platform::CreateGuiFont(12);

    platform::Label Label1;
    FontNameList ComboBoxFontName;
    platform::Label Label3;
    SizeEdit ComboTrackBarFontSize;
    platform::TrackBar ComboTrackBarFontSizeTrack;
    platform::GroupBox GroupBoxFontStyle;
    platform::CheckBox CheckBoxBold;
    platform::CheckBox CheckBoxItalic;
    platform::CheckBox CheckBoxUnderLine;
    platform::CheckBox CheckBoxStrikeOut;
    platform::CheckBox CheckBoxTategaki;
    platform::GroupBox GroupBoxFontSample;
    platform::PaintBox RectangleFontSample;  // the sample label, or the vertical sample picture
    platform::Button BtnOK;
    platform::Button BtnCancel;
};

TSetFontForm::TSetFontForm() = default;
TSetFontForm::~TSetFontForm() = default;

// controls_ exists before the window does, so onMessage can dispatch to the host from the first
// message. When createForm fails, no controls are created.
bool TSetFontForm::Create(HWND owner) {
    platform::FormArgs a;
    a.className = L"TSetFontForm";
    a.caption = L"フォントの設定";
    a.style = WS_POPUP | WS_CAPTION | WS_SYSMENU;
    a.clientWidth = kClientWidth;
    a.clientHeight = kClientHeight;
    a.scaled = true;
    a.fill = platform::kSkyBlue;
    a.owner = owner;
    controls_ = std::make_unique<Controls>();
    if (!createForm(a)) return false;
    trackFont(controls_->font);
    CreateControls();
    return true;
}

void TSetFontForm::CreateControls() {
    Controls& c = *controls_;
    const HWND parent = hwnd();
    c.Label1.create(parent, Args(kIdFontNameLabel, L"フォント名:", 12, 16, 66, 16));
    // A drop-down list is created as tall as its open list.
    c.ComboBoxFontName.create(parent, Args(kIdFontName, L"", 80, 12, 142, 24 + kFontNameRows * 16));
    ::SendMessageW(c.ComboBoxFontName.hwnd(), CB_SETDROPPEDWIDTH, static_cast<WPARAM>(scale(kFontNameListWidth)), 0);
    c.ComboBoxFontName.onChange = [this] { ComboBoxFontNameChange(); };

    c.Label3.create(parent, Args(kIdFontSizeLabel, L"サイズ:", 12, 48, 66, 16));
    c.ComboTrackBarFontSize.create(parent, Args(kIdFontSize, L"18", 80, 44, 44, 22));
    c.ComboTrackBarFontSize.onCommit = [this] {
        // A text that does not parse is not applied; Refresh puts the current size back into the
        // box.
        const std::optional<int> size = core::ParseMemoFontSize(controls_->ComboTrackBarFontSize.text());
        if (size)
            FontSizeChange(*size);
        else
            Refresh();  // not a number: the box shows the size again
    };
    // The track bar moves in steps of the size control, so every position is a size it can take.
    constexpr int kSteps = (core::kMemoFontSizeMax - core::kMemoFontSizeMin) / core::kMemoFontSizeStep;
    // Position p stands for kMemoFontSizeMin + p * kMemoFontSizeStep. Refresh inverts this by
    // integer division.
    c.ComboTrackBarFontSizeTrack.create(
        parent, Args(kIdFontSizeTrack, L"", 6, 70, 222, 28), 0, kSteps,
        (core::kMemoFontSizeDefault - core::kMemoFontSizeMin) / core::kMemoFontSizeStep);
    c.ComboTrackBarFontSizeTrack.onChange = [this] {
        FontSizeChange(core::kMemoFontSizeMin +
                       controls_->ComboTrackBarFontSizeTrack.position() * core::kMemoFontSizeStep);
    };

    c.GroupBoxFontStyle.create(parent, Args(kIdGroupStyle, L"スタイル", 12, 102, 210, 76));
    struct Check {
        platform::CheckBox* box;
        int id;
        const wchar_t* text;
        int x, y;
    };
    const Check checks[] = {
        {&c.CheckBoxBold, kIdBold, L"太字", 24, 122},
        {&c.CheckBoxItalic, kIdItalic, L"斜体", 118, 122},
        {&c.CheckBoxUnderLine, kIdUnderLine, L"下線", 24, 148},
        {&c.CheckBoxStrikeOut, kIdStrikeOut, L"打消し線", 118, 148},
    };
    for (const Check& k : checks) {
        k.box->create(parent, Args(k.id, k.text, k.x, k.y, 90, 20));
        k.box->setContainer(&c.GroupBoxFontStyle);
        // Each of the four boxes calls StyleChange, which reads all four at once.
        k.box->onChange = [this] { StyleChange(); };
    }
    c.CheckBoxTategaki.create(parent, Args(kIdTategaki, L"縦書き", 24, 188, 90, 20));
    c.CheckBoxTategaki.onChange = [this] { CheckBoxTategakiChange(); };

    c.GroupBoxFontSample.create(parent, Args(kIdGroupSample, L"サンプル", 234, 6, 181, 262));
    c.RectangleFontSample.create(parent, Args(kIdSample, L"", 242, 24, 165, 236));
    c.RectangleFontSample.onPaint = [this](HDC dc, const RECT& r) { PaintSample(dc, r); };

    c.BtnOK.create(parent, Args(kIdOK, L"OK", 42, 240, 86, 26));
    c.BtnOK.onClick = [this] { BtnOKClick(); };
    c.BtnCancel.create(parent, Args(kIdCancel, L"キャンセル", 136, 240, 86, 26));
    c.BtnCancel.onClick = [this] { BtnCancelClick(); };

    // FALSE skips the redraw at this point.
    for (HWND w = ::GetWindow(parent, GW_CHILD); w; w = ::GetWindow(w, GW_HWNDNEXT))
        ::SendMessageW(w, WM_SETFONT, reinterpret_cast<WPARAM>(c.font.get()), FALSE);
    // Group boxes lie under the controls they frame, or they would hide them.
    c.GroupBoxFontStyle.sendToBack();
    c.GroupBoxFontSample.sendToBack();
}

void TSetFontForm::FillFontNames() {
    std::vector<std::wstring> enumerated;
    platform::WindowDc screen(nullptr);
    LOGFONTW lf{};
    lf.lfCharSet = DEFAULT_CHARSET;
    ::EnumFontFamiliesExW(screen.get(), &lf, &CollectFaceName, reinterpret_cast<LPARAM>(&enumerated), 0);
    fontNames_ = core::FontFamilyList(enumerated);
    controls_->ComboBoxFontName.setItems(fontNames_);
}

// fontNames_ is filled only on the first show. IsFormShowing makes ComboBoxFontNameChange ignore
// changes while the selection is being set. The Old* fields are what onClose restores.
// IsFontChanged is cleared after Refresh, so the dialog opens unchanged.
void TSetFontForm::onShow() {
    IsFormShowing = true;
    okPressed_ = false;
    if (fontNames_.empty()) FillFontNames();
    Controls& c = *controls_;
    // The list shows the input box's family; a family it does not hold leaves the selection as it was.
    const int index = core::FindFontFamily(fontNames_, Current.family);
    if (index >= 0) c.ComboBoxFontName.select(index);
    // When the family is not in the list, this records whatever selection is left, possibly -1.
    OldFontNameIndex = c.ComboBoxFontName.selected();
    OldFont = Current;
    OldFontSize = Current.size;
    OldFontTategaki = Current.tategaki;
    Refresh();
    ::SetForegroundWindow(hwnd());
    IsFontChanged = false;
    IsFormShowing = false;
}

void TSetFontForm::onDpiChanged(UINT, UINT) {
    ::SendMessageW(controls_->ComboBoxFontName.hwnd(), CB_SETDROPPEDWIDTH,
                   static_cast<WPARAM>(scale(kFontNameListWidth)), 0);
}

// Reached by Cancel and by the caption's close. OK clears IsFontChanged first, which keeps the new
// font. Publishing the restored font reverts the input box and a shown frame. The form is only
// hidden, so it can be shown again.
void TSetFontForm::onClose() {
    if (IsFontChanged) {
        // Everything back to what it was when the dialog opened, the input box and a shown text frame too.
        Current = OldFont;
        controls_->ComboBoxFontName.select(OldFontNameIndex);
        Refresh();
        Publish();
    }
    IsFontChanged = false;
    hide();
    RestackAfterClose();
}

LRESULT TSetFontForm::onMessage(UINT msg, WPARAM wp, LPARAM lp) {
    if (controls_) {
        // The host sees each message first; whatever it does not consume falls through to
        // activation handling and the base form.
        if (msg == WM_GETFONT) return reinterpret_cast<LRESULT>(controls_->font.get());
        LRESULT result = 0;
        if (controls_->host.Dispatch(msg, wp, lp, result)) return result;
    }
    if (msg == WM_ACTIVATE && LOWORD(wp) != WA_INACTIVE) FormActivate();
    return Form::onMessage(msg, wp, lp);
}

void TSetFontForm::FormActivate() {
    // Above the overlay, which may be topmost during a session.
    if (TInkoverCanvasForm* canvas = App().InkoverCanvasForm.get(); canvas && canvas->hwnd())
        ::SetWindowPos(canvas->hwnd(), HWND_NOTOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    setTopMost(true);
}

void TSetFontForm::RestackAfterClose() {
    TInkoverMainForm* main = App().InkoverMainForm.get();
    TInkoverCanvasForm* canvas = App().InkoverCanvasForm.get();
    if (!main || !canvas) return;
    // During a session with the overlay shown, the overlay restacks itself. Otherwise the order
    // becomes main form, overlay under it, then the application window under the overlay.
    if (main->IsInkovering && canvas->visible()) {
        canvas->StackAtShow();
        return;
    }
    constexpr UINT kKeep = SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE;
    ::SetWindowPos(main->hwnd(), HWND_TOP, 0, 0, 0, 0, kKeep);
    ::SetWindowPos(canvas->hwnd(), main->hwnd(), 0, 0, 0, 0, kKeep);
    if (main->AppHWND && ::IsWindow(main->AppHWND))
        ::SetWindowPos(main->AppHWND, canvas->hwnd(), 0, 0, 0, 0, kKeep);
}

// The dialog is positioned without being activated, then the thread's other windows are disabled.
// The loop waits when no message is pending and ends when the dialog hides or the pump terminates.
// The result is okPressed_, which only OK sets and onShow resets.
bool TSetFontForm::ShowModalAt(int x, int y) {
    ::SetWindowPos(hwnd(), nullptr, x, y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    ModalState modal{hwnd(), {}};
    ::EnumThreadWindows(::GetCurrentThreadId(), &DisableForModal, reinterpret_cast<LPARAM>(&modal));
    show();
    while (visible() && !platform::MessagePump::Terminated()) {
        if (!platform::MessagePump::HandleMessage()) ::WaitMessage();
    }
    // Windows are re-enabled in reverse order, and any destroyed meanwhile are skipped.
    for (auto it = modal.disabled.rbegin(); it != modal.disabled.rend(); ++it)
        if (::IsWindow(*it)) ::EnableWindow(*it, TRUE);
    return okPressed_;
}

void TSetFontForm::ComboBoxFontNameChange() {
    if (IsFormShowing || syncing_) return;
    const int i = controls_->ComboBoxFontName.selected();
    // This also filters out CB_ERR when nothing is selected.
    if (i < 0 || i >= static_cast<int>(fontNames_.size())) return;
    Current.family = fontNames_[static_cast<size_t>(i)];
    IsFontChanged = true;
    Refresh();
    Publish();
}

void TSetFontForm::FontSizeChange(int size) {
    if (syncing_) return;
    // Clamping first means an out-of-range size equal to the clamped current one counts as no
    // change.
    size = core::ClampMemoFontSize(size);
    // The size box also reports when it merely loses the focus, with the size it already shows.
    if (size == Current.size) {
        Refresh();
        return;
    }
    Current.size = size;
    IsFontChanged = true;
    Refresh();
    Publish();
}

void TSetFontForm::StyleChange() {
    if (syncing_) return;
    const Controls& c = *controls_;
    Current.bold = c.CheckBoxBold.checked();
    Current.italic = c.CheckBoxItalic.checked();
    Current.underLine = c.CheckBoxUnderLine.checked();
    Current.strikeOut = c.CheckBoxStrikeOut.checked();
    IsFontChanged = true;
    Refresh();
    Publish();
}

void TSetFontForm::CheckBoxTategakiChange() {
    if (syncing_) return;
    // Current is rebuilt through core::WithTategaki rather than by setting the flag alone.
    Current = core::WithTategaki(Current, controls_->CheckBoxTategaki.checked());
    IsFontChanged = true;
    Refresh();
    Publish();
}

// Clearing IsFontChanged before close() stops onClose from restoring the old font.
void TSetFontForm::BtnOKClick() {
    okPressed_ = true;
    IsFontChanged = false;
    close();
}

void TSetFontForm::BtnCancelClick() {
    close();
}

void TSetFontForm::Refresh() {
    Controls& c = *controls_;
    // syncing_ makes any notification raised by the setters below return early in the handlers, so
    // Refresh never publishes.
    syncing_ = true;
    const int index = core::FindFontFamily(fontNames_, Current.family);
    if (index >= 0 && index != c.ComboBoxFontName.selected()) c.ComboBoxFontName.select(index);
    const std::wstring sizeText = std::to_wstring(Current.size);
    if (c.ComboTrackBarFontSize.text() != sizeText) c.ComboTrackBarFontSize.setText(sizeText);
    c.ComboTrackBarFontSizeTrack.setPosition((Current.size - core::kMemoFontSizeMin) /
                                             core::kMemoFontSizeStep);
    c.CheckBoxBold.setChecked(Current.bold);
    c.CheckBoxItalic.setChecked(Current.italic);
    c.CheckBoxUnderLine.setChecked(Current.underLine);
    c.CheckBoxStrikeOut.setChecked(Current.strikeOut);
    c.CheckBoxTategaki.setChecked(Current.tategaki);
    // Underline and strike-out are disabled or enabled according to the vertical flag, and their
    // check marks are set from Current either way.
    const bool lines = core::UnderLineAndStrikeOutEnabled(Current.tategaki);
    c.CheckBoxUnderLine.setEnabled(lines);
    c.CheckBoxStrikeOut.setEnabled(lines);
    syncing_ = false;
    c.RectangleFontSample.invalidate();
}

void TSetFontForm::Publish() {
    if (OnFontChanged) OnFontChanged(Current);
}

void TSetFontForm::PaintSample(HDC target, const RECT& r) {
    const int w = r.right - r.left, h = r.bottom - r.top;
    if (w <= 0 || h <= 0) return;
    // Drawn off screen first: a large font would otherwise flicker at every step of the track bar.
    platform::UniqueMemDc dc(::CreateCompatibleDC(target));
    platform::UniqueGdiObject bitmap(::CreateCompatibleBitmap(target, w, h));
    platform::SelectObjectScope useBitmap(dc.get(), bitmap.get());
    const RECT box{0, 0, w, h};

    // The text colour is the pen colour, on the text background colour that goes with it.
    const std::uint32_t pen =
        App().InkoverMainForm ? App().InkoverMainForm->Pen().color : core::PenState{}.color;
    // The text background may be translucent, so it is composited over the dialog's sky blue. The
    // pen colour is then composited over that result.
    const COLORREF back = Over(core::TextBackgroundColor(pen), platform::kSkyBlue);
    FillSolid(dc.get(), box, back);

    // The sample is as large as the text will be on the overlay of a display like this one.
    core::MemoFont shown = Current;
    // scale() makes the sample as large as the text will be on this display; at least 1 keeps the
    // font height non-zero.
    shown.size = std::max(1, scale(Current.size));
    platform::UniqueGdiObject font = CreateMemoHFont(shown);
    platform::SelectObjectScope useFont(dc.get(), font.get());
    ::SetBkMode(dc.get(), TRANSPARENT);
    ::SetTextColor(dc.get(), Over(pen, back));
    if (Current.tategaki) {
        DrawTategakiSample(dc.get(), box, kSampleText);
    } else {
        // The label wraps a sample wider than the box and stands in its middle.
        constexpr UINT kFormat = DT_CENTER | DT_WORDBREAK | DT_NOPREFIX;
        RECT text = box;
        ::DrawTextW(dc.get(), kSampleText, -1, &text, kFormat | DT_CALCRECT);
        // DT_CALCRECT with DT_WORDBREAK keeps the width and returns the wrapped height. Example: h
        // 236 and a text 40 high give a top of 98.
        const int textHeight = text.bottom - text.top;
        text = RECT{0, (h - textHeight) / 2, w, (h - textHeight) / 2 + textHeight};
        ::DrawTextW(dc.get(), kSampleText, -1, &text, kFormat);
    }
    ::BitBlt(target, r.left, r.top, w, h, dc.get(), 0, 0, SRCCOPY);
}

}  // namespace inkover
