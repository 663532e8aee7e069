/*
 * Builds and runs the borderless box that explains a colour pick. Create makes the window, whose
 * blue frame is carved out of the non-client area, and CreateControls adds the label, check box
 * and OK, which LayOut places from 96-dpi coordinates scaled to the current dpi. ShowMsg resets
 * the check box, centres the box on the pointer's monitor, disables the thread's other windows and
 * runs its own message loop until OK, Enter, Esc or a close request sets modalDone_. Check-box
 * clicks write the no-show setting for MsgSender to configPath_ at once. ShowMsg returns false
 * without showing anything until Create has made the window.
 */
#include "loopster/msg_box_form.h"

#include <algorithm>
#include <vector>

#include "common/config_keys.h"
#include "loopster/vcl_colors.h"
#include "platform/pump.h"
#include "platform/settings_file.h"

namespace loopster {
namespace {

// Ids that kPlaces and WM_COMMAND use to find the controls; the OK uses the system's IDOK so the
// dialog keys Enter and Esc reach it.
constexpr int kIdLblMsg = 101;
constexpr int kIdCheckBoxMsg = 102;

constexpr wchar_t kNoShowText[] = L"次回からこのダイアログを表示しない";

platform::DpiFont TahomaFont(int pixels, bool bold) {
    return platform::DpiFont(L"Tahoma", pixels, bold ? FW_BOLD : FW_NORMAL, DEFAULT_QUALITY);
}

// Where the box's controls go, designed at 96 dpi.
struct ControlPlace {
    int id;
    int x, y, w, h;
};
// Each row is scaled by LayOut; the OK is centred in the client: (308 - 75) / 2 = 116.
constexpr ControlPlace kPlaces[] = {
    {kIdLblMsg, 15, 40, 289, 81},
    {kIdCheckBoxMsg, 15, 128, 285, 20},
    {IDOK, (TMsgBoxForm::kClientWidth - 75) / 2, 160, 75, 25},
};

// The themed check box ignores the text colour its parent asks for; the classic one keeps the maroon.
void UseClassicLook(HWND control) {
    // The function is looked up at run time; if the library or function is missing, the check box
    // keeps its themed look. Empty strings switch theming off for this one control.
    platform::UniqueModule uxtheme(::LoadLibraryW(L"uxtheme.dll"));
    if (!uxtheme) return;
    using SetWindowThemeFn = HRESULT(WINAPI*)(HWND, LPCWSTR, LPCWSTR);
    auto setTheme = reinterpret_cast<SetWindowThemeFn>(
        reinterpret_cast<void*>(::GetProcAddress(static_cast<HMODULE>(uxtheme.get()), "SetWindowTheme")));
    if (setTheme) setTheme(control, L"", L"");
}

// The other windows of the thread that a modal box disables while it is open, enabled again after.
class DisabledTaskWindows {
public:
    // Only windows that are visible and enabled are collected, so the destructor enables only the
    // windows this object disabled.
    explicit DisabledTaskWindows(HWND box) : box_(box) {
        ::EnumThreadWindows(::GetCurrentThreadId(), &Collect, reinterpret_cast<LPARAM>(this));
        for (HWND w : windows_) ::EnableWindow(w, FALSE);
    }
    ~DisabledTaskWindows() {
        for (HWND w : windows_)
            if (::IsWindow(w)) ::EnableWindow(w, TRUE);
    }
    DisabledTaskWindows(const DisabledTaskWindows&) = delete;
    DisabledTaskWindows& operator=(const DisabledTaskWindows&) = delete;

private:
    // Returning TRUE continues the enumeration over all of the thread's top-level windows.
    static BOOL CALLBACK Collect(HWND w, LPARAM self) {
        auto* me = reinterpret_cast<DisabledTaskWindows*>(self);
        if (w != me->box_ && ::IsWindowVisible(w) && ::IsWindowEnabled(w)) me->windows_.push_back(w);
        return TRUE;
    }
    HWND box_;
    std::vector<HWND> windows_;
};

}  // namespace

// Any sender other than FullScreenForm gets the GIF windows' section.
std::u16string_view TMsgBoxForm::NoShowSection(TMsgSender sender) {
    return sender == TMsgSender::FullScreenForm
               ? common::cfg::sec::NoShowChangeFullScreenFormColorByClickPointMsg
               : common::cfg::sec::NoShowChangeGIFFormColorByClickPointMsg;
}

bool TMsgBoxForm::Create(HWND owner) {
    skyBlueBrush_.reset(::CreateSolidBrush(kClSkyBlue));
    textFont_ = TahomaFont(13, false);
    platform::FormArgs a;
    a.className = L"TMsgBoxForm";
    a.caption = L"Inkover";
    a.style = WS_POPUP | WS_CLIPCHILDREN;
    // The outer size: the frame is the non-client area around the 308 x 196 client.
    a.clientWidth = kClientWidth + 2 * kFrameWidth;
    a.clientHeight = kClientHeight + 2 * kFrameWidth;
    a.centred = true;
    a.scaled = true;
    a.fill = kClSkyBlue;
    a.owner = owner;
    if (!createForm(a)) return false;
    trackFont(textFont_);
    CreateControls();
    return true;
}

void TMsgBoxForm::CreateControls() {
    HINSTANCE inst = ::GetModuleHandleW(nullptr);
    // The program's own icon in the title strip; the information icon where there is none.
    LoadTitleIcon();

    bevelLabel1_.Create(hwnd(), false);
    LabelFont title;
    title.Name = L"Tahoma";
    title.Height = 19;
    title.Bold = true;
    title.Color = kClSilver;
    bevelLabel1_.SetFont(title);
    bevelLabel1_.SetTransparent(true);
    bevelLabel1_.SetCaption(L"Inkover");
    bevelLabel1_.SetVisible(true);

    // Controls start with zero size because LayOut places them; each takes textFont_ without a
    // redraw.
    auto control = [&](const wchar_t* cls, const wchar_t* text, DWORD style, int id) {
        HWND c = ::CreateWindowExW(0, cls, text, WS_CHILD | WS_VISIBLE | style, 0, 0, 0, 0, hwnd(),
                                   reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), inst, nullptr);
        ::SendMessageW(c, WM_SETFONT, reinterpret_cast<WPARAM>(textFont_.get()), FALSE);
        return c;
    };
    lblMsg_ = control(L"STATIC", L"", SS_LEFT | SS_NOPREFIX, kIdLblMsg);
    checkBoxMsg_ = control(L"BUTTON", kNoShowText, BS_AUTOCHECKBOX | WS_TABSTOP, kIdCheckBoxMsg);
    UseClassicLook(checkBoxMsg_);
    btnMsgOK_ = control(L"BUTTON", L"OK", BS_DEFPUSHBUTTON | WS_TABSTOP, IDOK);
    LayOut();
}

void TMsgBoxForm::LoadTitleIcon() {
    // Resource 1 is loaded square at the scaled strip height. If that fails, the shared system
    // icon is used and ownIcon_ stays empty, so nothing is released for it.
    ownIcon_.reset(static_cast<HICON>(::LoadImageW(::GetModuleHandleW(nullptr), MAKEINTRESOURCEW(1), IMAGE_ICON,
                                                   scale(kTitleHeight), scale(kTitleHeight), 0)));
    icon_ = ownIcon_ ? ownIcon_.get() : ::LoadIconW(nullptr, IDI_INFORMATION);
}

void TMsgBoxForm::LayOut() {
    for (const ControlPlace& c : kPlaces) {
        ::SetWindowPos(::GetDlgItem(hwnd(), c.id), nullptr, scale(c.x), scale(c.y), scale(c.w), scale(c.h),
                       SWP_NOZORDER | SWP_NOACTIVATE);
    }
    const int titleTextHeight = bevelLabel1_.TextHeight(L"Inkover");
    // Centres the title text in the strip: a 25-pixel strip and 19-pixel text give a top of 3.
    // std::max stops text taller than the strip from going above the client.
    bevelLabel1_.SetBounds(scale(28), std::max(0, (scale(kTitleHeight) - titleTextHeight) / 2), scale(120),
                           titleTextHeight);
}

// Order matters: the label's font is scaled before LayOut measures the title text with it.
void TMsgBoxForm::onDpiChanged(UINT, UINT newDpi) {
    bevelLabel1_.ApplyDpi(newDpi);
    LoadTitleIcon();
    // The frame is part of the non-client area: have it measured again.
    ::SetWindowPos(hwnd(), nullptr, 0, 0, 0, 0,
                   SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);
    LayOut();
}

void TMsgBoxForm::CentreOnScreen() {
    const RECT b = bounds();
    const int w = b.right - b.left, h = b.bottom - b.top;
    // On the monitor the pointer is on, where the user is looking.
    POINT pt{};
    ::GetCursorPos(&pt);
    const RECT m = platform::MonitorAt(pt, true);
    // Example: a monitor from 0 to 1920 and a 318-wide box give a left of (1920 - 318) / 2 = 801.
    setBounds(m.left + (m.right - m.left - w) / 2, m.top + (m.bottom - m.top - h) / 2, w, h);
}

bool TMsgBoxForm::ShowMsg(std::wstring_view text, TMsgSender sender, const std::wstring& configPath) {
    // One box at a time: a second request while it is open is answered as not ticked.
    if (!hwnd() || modalRunning_) return false;
    // Set before any showing, so a ShowMsg reached from the message loop inside RunModal returns
    // false.
    modalRunning_ = true;
    ::SetWindowTextW(lblMsg_, std::wstring(text).c_str());
    CentreOnScreen();
    MsgSender = sender;
    configPath_ = configPath;
    FormShow();
    {
        // The scope ends before the box is hidden, so the other windows are enabled while the box
        // still exists and activation can return to one of them.
        DisabledTaskWindows disabled(hwnd());
        // Above the GIF windows, which may be topmost themselves.
        setTopMost(true);
        show(SW_SHOW);
        ::SetForegroundWindow(hwnd());
        ::SetFocus(btnMsgOK_);
        RunModal();
    }
    setTopMost(false);
    hide();
    modalRunning_ = false;
    // Read after hiding; the control still exists, so its state survives the close.
    return ::SendMessageW(checkBoxMsg_, BM_GETCHECK, 0, 0) == BST_CHECKED;
}

// Ends when OK sets modalDone_ or the pump reports termination; in both cases ShowMsg goes on to
// hide the box and return the check state.
void TMsgBoxForm::RunModal() {
    modalDone_ = false;
    while (!modalDone_ && !platform::MessagePump::Terminated()) {
        MSG msg;
        // The message is only looked at here, so messages not meant for the box stay queued for
        // HandleMessage.
        if (!::PeekMessageW(&msg, nullptr, 0, 0, PM_NOREMOVE)) {
            ::WaitMessage();
            continue;
        }
        // Keys for the box go through the dialog keyboard interface: Tab between the controls, Enter and
        // Esc for OK. Everything else takes the program's usual path.
        const bool keyForBox = msg.message >= WM_KEYFIRST && msg.message <= WM_KEYLAST &&
                               (msg.hwnd == hwnd() || ::IsChild(hwnd(), msg.hwnd));
        // Removes exactly the peeked key message; if that fails, the message takes the usual path.
        if (keyForBox && ::PeekMessageW(&msg, msg.hwnd, msg.message, msg.message, PM_REMOVE)) {
            if (!::IsDialogMessageW(hwnd(), &msg)) {
                ::TranslateMessage(&msg);
                ::DispatchMessageW(&msg);
            }
            continue;
        }
        platform::MessagePump::HandleMessage();
    }
}

// IsFormShowing brackets the reset so that CheckBoxMsgClick does not write the setting for it.
void TMsgBoxForm::FormShow() {
    IsFormShowing = true;
    ::SendMessageW(checkBoxMsg_, BM_SETCHECK, BST_UNCHECKED, 0);
    IsFormShowing = false;
}

void TMsgBoxForm::CheckBoxMsgClick() {
    if (IsFormShowing) return;
    // BS_AUTOCHECKBOX has already toggled the state when BN_CLICKED arrives, so this is the new
    // state.
    const bool checked = ::SendMessageW(checkBoxMsg_, BM_GETCHECK, 0, 0) == BST_CHECKED;
    // Unticking is written too: the file then never suppresses a box the user chose to keep.
    if (!configPath_.empty())
        platform::SettingsFile(configPath_)
            .WriteBool(NoShowSection(MsgSender), common::cfg::key::Value, checked);
}

void TMsgBoxForm::BtnMsgOKClick() {
    modalDone_ = true;
}

// A close request acts like OK but refuses the close; the loop ends and ShowMsg hides the box
// instead.
bool TMsgBoxForm::onCloseQuery() {
    BtnMsgOKClick();
    return false;
}

void TMsgBoxForm::onPaint(HDC dc, const RECT& client) {
    // Title strip across the full client width, scale(25) high; the icon fills its left square and
    // the label starts at 28.
    RECT strip{0, 0, client.right, scale(kTitleHeight)};
    platform::UniqueGdiObject lime(::CreateSolidBrush(kClLime));
    ::FillRect(dc, &strip, static_cast<HBRUSH>(lime.get()));
    if (icon_) ::DrawIconEx(dc, 0, 0, icon_, scale(kTitleHeight), scale(kTitleHeight), 0, nullptr, DI_NORMAL);
}

void TMsgBoxForm::PaintFrame() {
    // The rect is made window-relative and the client is clipped out, so only the ring of
    // kFrameWidth pixels is painted blue.
    HDC dc = ::GetWindowDC(hwnd());
    if (!dc) return;
    RECT outer;
    ::GetWindowRect(hwnd(), &outer);
    ::OffsetRect(&outer, -outer.left, -outer.top);
    RECT inner = outer;
    ::InflateRect(&inner, -scale(kFrameWidth), -scale(kFrameWidth));
    ::ExcludeClipRect(dc, inner.left, inner.top, inner.right, inner.bottom);
    platform::UniqueGdiObject blue(::CreateSolidBrush(kClBlue));
    ::FillRect(dc, &outer, static_cast<HBRUSH>(blue.get()));
    ::ReleaseDC(hwnd(), dc);
}

// The returned brush paints the background of the label and check box; only the check box gets
// maroon text.
LRESULT TMsgBoxForm::ControlColour(HDC dc, HWND control) {
    ::SetTextColor(dc, control == checkBoxMsg_ ? kClMaroon : kClBlack);
    ::SetBkColor(dc, kClSkyBlue);
    ::SetBkMode(dc, TRANSPARENT);
    return reinterpret_cast<LRESULT>(skyBlueBrush_.get());
}

LRESULT TMsgBoxForm::onMessage(UINT msg, WPARAM wp, LPARAM lp) {
    switch (msg) {
        case WM_NCCALCSIZE: {
            // With wp set, rgrc[0] holds the proposed window rect; shrinking it by the frame width
            // on each side makes it the client rect.
            RECT* r = wp ? &reinterpret_cast<NCCALCSIZE_PARAMS*>(lp)->rgrc[0] : reinterpret_cast<RECT*>(lp);
            ::InflateRect(r, -scale(kFrameWidth), -scale(kFrameWidth));
            return 0;
        }
        case WM_NCPAINT:
            PaintFrame();
            return 0;
        // Returning TRUE lets the activation change go ahead while the frame is painted here
        // instead of a default caption.
        case WM_NCACTIVATE:
            PaintFrame();
            return TRUE;
        // Fills the client sky blue first because onPaint draws only the strip and the icon.
        case WM_PRINTCLIENT: {
            RECT r;
            ::GetClientRect(hwnd(), &r);
            ::FillRect(reinterpret_cast<HDC>(wp), &r, static_cast<HBRUSH>(skyBlueBrush_.get()));
            onPaint(reinterpret_cast<HDC>(wp), r);
            return 0;
        }
        case WM_CTLCOLORSTATIC:
        case WM_CTLCOLORBTN:
            return ControlColour(reinterpret_cast<HDC>(wp), reinterpret_cast<HWND>(lp));
        // IsDialogMessage asks for the default button here; answering IDOK makes Enter send IDOK.
        case DM_GETDEFID:
            return MAKELRESULT(IDOK, DC_HASDEFID);
        case WM_COMMAND:
            switch (LOWORD(wp)) {
                case IDOK:
                // Esc arrives as IDCANCEL through IsDialogMessage and closes the box like OK.
                case IDCANCEL:
                    BtnMsgOKClick();
                    return 0;
                case kIdCheckBoxMsg:
                    if (HIWORD(wp) == BN_CLICKED) CheckBoxMsgClick();
                    return 0;
            }
            break;
    }
    return Form::onMessage(msg, wp, lp);
}

}  // namespace loopster
