/*
 * Runs the small layered popup that carries the pen icon over the active window's title bar, with
 * a hint balloon and a message panel, and starts and addresses Loopster. Create builds the form,
 * moves old GIFs, reads the options and builds the menu; the first show starts Loopster and waits
 * up to 2 s for its seven windows, then clears IsIconFormStarting. Mouse messages pass through
 * onMessage to the BtnIcon handlers: a left press arms a click or a sideways drag that shifts
 * AWIconFormPosX, and a right press opens the main menu. Commands reach Loopster as the text of
 * control 1000 in its first window.
 */
#include "inkover/controller/icon_form.h"

#include <gdiplus.h>
#include <shellapi.h>

#include "core/aw_icon_placement.h"
#include "core/tray_menu_placement.h"
#include "inkover/boards/desktop_board_form.h"
#include "inkover/shell/inkover_app.h"
#include "inkover/shell/main_form.h"
#include "inkover/shell/texts.h"
#include "platform/dialogs.h"
#include "platform/dpi.h"
#include "platform/gdiplus_session.h"
#include "platform/paths.h"
#include "platform/pump.h"

namespace inkover {

using platform::MessagePump;

namespace {
// Sizes of the icon form's parts, in form units.
constexpr int kBtnIconSize = 25;
constexpr int kBtnIconRightGap = 2;
constexpr int kRoundRectHelpWidth = 135;
constexpr int kRoundRectHelpHeight = 54;
constexpr int kPanelEndMsgWidth = 209;
constexpr int kPanelEndMsgHeight = 33;
// The compact form is 140 × 79 form units: the button row over room for the hint balloon.
constexpr int kCompactWidth = kRoundRectHelpWidth + 5;
constexpr int kCompactHeight = kBtnIconSize + kRoundRectHelpHeight;
// The form's transparent colour: nothing the icon or the panel draws uses it.
constexpr COLORREF kTransparentKey = RGB(1, 2, 3);
constexpr COLORREF kGold = RGB(0xFF, 0xD7, 0x00);
constexpr COLORREF kDimGrey = RGB(0x69, 0x69, 0x69);
// Upper bound on how long StartLoopster polls for Loopster's windows.
constexpr DWORD kLoopsterWaitMs = 2000;

constexpr const wchar_t* kLoopsterClasses[6] = {nullptr,           L"TLoopsterForm",  L"TLoopsterForm2",
                                                L"TLoopsterForm3", L"TLoopsterForm4", L"TLoopsterForm5"};
}  // namespace

namespace {
// Older versions kept GIFs in the program folder's "HTML" folder: they move to "Data\AniFile". The old
// folder is removed only when every GIF in it has moved, so nothing of the user's is lost.
void MoveOlderGifStore(const std::wstring& folda) {
    const std::wstring html = folda + L"HTML";
    if (!platform::DirectoryExists(html)) return;
    const std::wstring aniFile = folda + L"Data\\AniFile";
    platform::CreateDirectoryTree(aniFile);
    bool allMoved = true;
    WIN32_FIND_DATAW fd;
    HANDLE find = ::FindFirstFileW((html + L"\\*.gif").c_str(), &fd);
    if (find != INVALID_HANDLE_VALUE) {
        do {
            // A folder whose name ends in ".gif" is skipped and does not count against the move.
            if (fd.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) continue;
            const std::wstring from = html + L"\\" + fd.cFileName;
            const std::wstring to = aniFile + L"\\" + fd.cFileName;
            // MOVEFILE_COPY_ALLOWED lets the move cross volumes; without a replace flag, a name
            // already present in AniFile fails, so allMoved stays false and the old folder is
            // kept.
            if (!::MoveFileExW(from.c_str(), to.c_str(), MOVEFILE_COPY_ALLOWED)) allMoved = false;
        } while (::FindNextFileW(find, &fd));
        ::FindClose(find);
    }
    if (!allMoved) return;
    std::wstring from = html;
    from.push_back(L'\0');  // SHFileOperation takes a double-terminated list
    SHFILEOPSTRUCTW op{};
    op.wFunc = FO_DELETE;
    op.pFrom = from.c_str();
    op.fFlags = FOF_NO_UI;
    ::SHFileOperationW(&op);
}
}  // namespace

TIconForm::TIconForm() = default;
TIconForm::~TIconForm() = default;

bool TIconForm::Create(HWND owner) {
    platform::FormArgs a;
    a.className = L"TIconForm";
    a.caption = L"Inkover_Icon";
    a.style = WS_POPUP;
    // WS_EX_TOOLWINDOW keeps the form off the taskbar; the layered style with the colour key set
    // below makes every pixel painted kTransparentKey see-through, so only the icon and panels
    // show.
    a.exStyle = WS_EX_TOOLWINDOW | WS_EX_LAYERED;
    a.clientWidth = kCompactWidth;
    a.clientHeight = kCompactHeight;
    a.scaled = true;
    a.fill = kTransparentKey;
    a.owner = owner;
    if (!createForm(a)) return false;
    ::SetLayeredWindowAttributes(hwnd(), kTransparentKey, 0, LWA_COLORKEY);

    // A missing picture leaves iconPicture_ empty and onPaint then draws no icon.
    iconPicture_ = platform::LoadPicture(App().InkoverMainForm->Folda + L"Data\\Pen4.png");
    MoveOlderGifStore(App().InkoverMainForm->Folda);
    Options = Config(App().InkoverMainForm->ConfigPath()).ReadIfExists(&core::ReadIconFormSettings);
    // A working copy that drags change; CollectExitSettings writes it back into the options at
    // exit.
    AWIconFormPosX = Options.awIconFormPosX;
    helpLabel_ = L"クリックするか" + App().InkoverMainForm->HotKeyText() + L"キーを押せばメモが書けます。";
    BuildMainMenu();
    // A click on the palette's scroll-amount box measures the amount, as the menu command does.
    App().InkoverMainForm->OnScrollAmountClick = [this] {
        if (Options.enableScrooll) MenuSetWheelMoveClick();
    };
    return true;
}

void TIconForm::onShow() {
    // Loopster starts on the first show only, because StartLoopster clears the flag whatever its
    // outcome.
    if (IsIconFormStarting) StartLoopster();
}

void TIconForm::StartLoopster() {
    if (!IsIconFormStarting) return;
    const std::wstring exe = App().InkoverMainForm->Folda + L"Data\\Loopster.exe";
    auto r =
        reinterpret_cast<INT_PTR>(::ShellExecuteW(hwnd(), L"open", exe.c_str(), nullptr, nullptr, SW_SHOW));
    // ShellExecuteW reports success with a value above 32.
    if (r > 32) {
        // Up to 2 s for Loopster's windows, over as soon as every one of them exists.
        const DWORD start = ::timeGetTime();
        // Polls every 20 ms, pumping messages between looks, until all seven windows are found or
        // the time is up.
        for (;;) {
            FindLoopsterWindows();
            if (LoopsterWindowsFound() || platform::TickDiff(::timeGetTime(), start) >= kLoopsterWaitMs)
                break;
            MessagePump::WaitWhilePumping(20);
        }
    } else {
        platform::ShowSimpleMessage(hwnd(), texts::kLoopsterStartFailed);
    }
    // Cleared even after a failed start, so Loopster is not tried again and the menu handlers that
    // check this flag begin to work.
    IsIconFormStarting = false;
}

// True only when all five GIF windows and both move windows have been found; the handles are not
// checked for still being windows.
bool TIconForm::LoopsterWindowsFound() const {
    for (int n = 1; n <= 5; ++n)
        if (!AniFormHWND[n]) return false;
    return MoveAniFormHWND && OperateMoveAniFormHWND;
}

void TIconForm::FindLoopsterWindows() {
    for (int n = 1; n <= 5; ++n) AniFormHWND[n] = ::FindWindowW(kLoopsterClasses[n], nullptr);
    MoveAniFormHWND = ::FindWindowW(L"TLoopsterFullScreenForm", nullptr);
    OperateMoveAniFormHWND = ::FindWindowW(L"TOperateMoveAnimeForm", nullptr);
}

// The text is set by WM_SETTEXT into control 1000 of Loopster's first window, found again by class
// when the cached handle is stale; nothing is sent when Loopster is not running.
void TIconForm::SendText(const std::wstring& text) {
    if (!AniFormHWND[1] || !::IsWindow(AniFormHWND[1]))
        AniFormHWND[1] = ::FindWindowW(L"TLoopsterForm", nullptr);
    if (!AniFormHWND[1]) return;
    if (HWND edit = ::GetDlgItem(AniFormHWND[1], 1000)) {
        ::SendMessageW(edit, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text.c_str()));
    }
}

// Puts the form's top-left at the pointer, sized to the panel's width and the button row plus
// panel height, shows it topmost without activating, and paints at once so the text is up before
// the caller's long work begins.
void TIconForm::ShowEndMessage(const std::wstring& text) {
    POINT p;
    ::GetCursorPos(&p);
    endMessage_ = text;
    endMessageVisible_ = true;
    ::SetWindowPos(hwnd(), HWND_TOPMOST, p.x, p.y, scale(kPanelEndMsgWidth),
                   scale(kBtnIconSize + kPanelEndMsgHeight), SWP_NOACTIVATE | SWP_SHOWWINDOW);
    ::InvalidateRect(hwnd(), nullptr, TRUE);
    ::UpdateWindow(hwnd());
}

void TIconForm::SetIconPicture(const std::wstring& file) {
    // A picture that fails to load leaves the current one in place.
    if (auto picture = platform::LoadPicture(file)) iconPicture_ = std::move(picture);
    ::InvalidateRect(hwnd(), nullptr, TRUE);
}

void TIconForm::SetHelpLabel(const std::wstring& text) {
    helpLabel_ = text;
    ::InvalidateRect(hwnd(), nullptr, TRUE);
}

void TIconForm::SetStartItem(const std::wstring& text, bool enabled) {
    PopupMenuMainMenu.item(menuStartInkovering_).text = text;
    PopupMenuMainMenu.item(menuStartInkovering_).enabled = enabled;
}

void TIconForm::MenuShowMainFormClick() {
    TInkoverMainForm& main = *App().InkoverMainForm;
    main.show();
    ::SetForegroundWindow(main.hwnd());
}

void TIconForm::MenuCloseMenuClick() {
    // Returns to the compact size; then, if the icon is set never to show over windows, the form
    // closes unless a memo is starting or a session runs on the desktop. Otherwise it goes back
    // over a non-desktop target, or closes when there is none and no desktop board is being
    // edited.
    endMessageVisible_ = false;
    setClientSize(kCompactWidth, kCompactHeight);
    ::InvalidateRect(hwnd(), nullptr, TRUE);
    TInkoverMainForm& main = *App().InkoverMainForm;
    const bool onDesktop = TInkoverMainForm::IsDeskTopWindow(main.AppHWND);
    if (Options.awIconNoShow) {
        if (!(main.MemoStarting || (main.IsInkovering && onDesktop))) close();
    } else if (main.AppHWND && !onDesktop) {
        main.PlaceAWIcon();
    } else if (!IsDeskTopBoardEditing) {
        close();
    }
}

void TIconForm::PopupMainMenuByTray() {
    // The shell answers the taskbar question even when it shows no taskbar (its icons then sit in a
    // tray window of their own): only a visible taskbar window has a rectangle worth opening beside.
    std::optional<core::Rect> taskbar;
    HWND bar = ::FindWindowW(L"Shell_TrayWnd", nullptr);
    APPBARDATA abd{};
    abd.cbSize = sizeof(abd);
    if (bar && ::IsWindowVisible(bar) && ::SHAppBarMessage(ABM_GETTASKBARPOS, &abd))
        taskbar = core::Rect{abd.rc.left, abd.rc.top, abd.rc.right, abd.rc.bottom};
    // Primary screen size, which TrayMenuPoint uses together with the taskbar rectangle and the
    // pointer.
    const int w = ::GetSystemMetrics(SM_CXSCREEN);
    const int h = ::GetSystemMetrics(SM_CYSCREEN);
    POINT cursor;
    ::GetCursorPos(&cursor);
    const core::Point at = core::TrayMenuPoint(taskbar, w, h, {cursor.x, cursor.y});
    // The pointer is moved only when the menu point differs from where it already is.
    if (at.x != cursor.x || at.y != cursor.y) {
        // Absolute coordinates over the whole virtual desktop, so that a pointer on another monitor is
        // not pulled onto the primary one.
        const RECT desk = platform::VirtualDesktopRect();
        INPUT move{};
        move.type = INPUT_MOUSE;
        move.mi.dwFlags = MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE | MOUSEEVENTF_VIRTUALDESK;
        // Each axis is given as the offset inside the virtual desktop relative to its width or
        // height, as absolute SendInput coordinates need.
        move.mi.dx = core::AbsoluteMouseCoordinate(at.x - desk.left, desk.right - desk.left);
        move.mi.dy = core::AbsoluteMouseCoordinate(at.y - desk.top, desk.bottom - desk.top);
        ::SendInput(1, &move, sizeof(move));
    }
    MessagePump::ProcessMessages();

    const bool wasVisible = visible();
    const RECT before = bounds();
    ::SetWindowPos(hwnd(), nullptr, at.x - 300, at.y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    show();
    ::SetForegroundWindow(hwnd());
    PopupMenuMainMenu.popup(hwnd(), at.x, at.y);
    MessagePump::ProcessMessages();
    // A form that was already showing goes back to its place; one shown only for the menu is
    // closed again, unless the menu chose to end the program.
    if (wasVisible) {
        ::SetWindowPos(hwnd(), nullptr, before.left, before.top, 0, 0,
                       SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    } else if (!App().InkoverMainForm->EndByMenu) {
        close();
    }
}

void TIconForm::CollectExitSettings(ExitSettings& s) const {
    s.iconForm = Options;
    // The saved position is the working copy, which drags may have changed since the options were
    // read.
    s.iconForm.awIconFormPosX = AWIconFormPosX;
}

void TIconForm::onPaint(HDC dc, const RECT& client) {
    // Layers in order: the message panel under the button row, the hint balloon only while no
    // panel shows, and the icon last at 80% opacity through the colour matrix's alpha of 0.8.
    if (endMessageVisible_) {
        RECT panel{0, scale(kBtnIconSize), client.right, scale(kBtnIconSize + kPanelEndMsgHeight)};
        platform::UniqueGdiObject brush(::CreateSolidBrush(kDimGrey));
        ::FillRect(dc, &panel, static_cast<HBRUSH>(brush.get()));
        platform::UniqueGdiObject font(::CreateFontW(-scale(14), 0, 0, 0, FW_BOLD, 0, 0, 0, DEFAULT_CHARSET,
                                                     0, 0, CLEARTYPE_QUALITY, 0, L"Yu Gothic UI"));
        platform::SelectObjectScope sel(dc, font.get());
        ::SetBkMode(dc, TRANSPARENT);
        ::SetTextColor(dc, kGold);
        ::DrawTextW(dc, endMessage_.c_str(), -1, &panel, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
    }
    if (hintVisible_ && !endMessageVisible_) {
        // The hint balloon below and left of the icon.
        const int left = client.right - scale(kBtnIconRightGap + kBtnIconSize + 110);
        RECT balloon{left, scale(kBtnIconSize), left + scale(kRoundRectHelpWidth),
                     scale(kBtnIconSize + kRoundRectHelpHeight)};
        platform::UniqueGdiObject brush(::CreateSolidBrush(kDimGrey));
        ::FillRect(dc, &balloon, static_cast<HBRUSH>(brush.get()));
        platform::UniqueGdiObject font(::CreateFontW(-scale(12), 0, 0, 0, FW_NORMAL, 0, 0, 0, DEFAULT_CHARSET,
                                                     0, 0, CLEARTYPE_QUALITY, 0, L"MS UI Gothic"));
        platform::SelectObjectScope sel(dc, font.get());
        ::SetBkMode(dc, TRANSPARENT);
        ::SetTextColor(dc, kGold);
        RECT text{balloon.left + scale(3), balloon.top + scale(3), balloon.left + scale(133),
                  balloon.top + scale(55)};
        RECT measure = text;
        ::DrawTextW(dc, helpLabel_.c_str(), -1, &measure, DT_CENTER | DT_WORDBREAK | DT_CALCRECT);
        // The wrapped text is centred vertically in its 52-unit box: text 30 high gets an offset
        // of 11; text taller than the box starts at the top.
        const int offset = ((text.bottom - text.top) - (measure.bottom - measure.top)) / 2;
        text.top += offset > 0 ? offset : 0;
        ::DrawTextW(dc, helpLabel_.c_str(), -1, &text, DT_CENTER | DT_WORDBREAK);
    }
    if (iconPicture_) {
        Gdiplus::Graphics g(dc);
        g.SetInterpolationMode(Gdiplus::InterpolationModeHighQualityBicubic);
        Gdiplus::ColorMatrix cm = {
            {{1, 0, 0, 0, 0}, {0, 1, 0, 0, 0}, {0, 0, 1, 0, 0}, {0, 0, 0, 0.8f, 0}, {0, 0, 0, 0, 1}}};
        Gdiplus::ImageAttributes attr;
        attr.SetColorMatrix(&cm);
        const int x = client.right - scale(kBtnIconRightGap + kBtnIconSize);
        g.DrawImage(iconPicture_.get(), Gdiplus::Rect(x, 0, scale(kBtnIconSize), scale(kBtnIconSize)), 0, 0,
                    static_cast<INT>(iconPicture_->GetWidth()), static_cast<INT>(iconPicture_->GetHeight()),
                    Gdiplus::UnitPixel, &attr);
    }
}

// The 25×25 button at the top right, 2 units in from the right edge, scaled to the form's dpi.
RECT TIconForm::ButtonRect() const {
    RECT c{};
    ::GetClientRect(hwnd(), &c);
    return {c.right - scale(kBtnIconRightGap + kBtnIconSize), 0, c.right - scale(kBtnIconRightGap),
            scale(kBtnIconSize)};
}

void TIconForm::ShowHint(bool on) {
    if (hintVisible_ == on) return;
    hintVisible_ = on;
    ::InvalidateRect(hwnd(), nullptr, TRUE);
}

void TIconForm::BtnIconClick() {
    TInkoverMainForm& main = *App().InkoverMainForm;
    // Ignored during a drag, a running session or a starting memo; IsInkovering is set before
    // StartMemo so a second click is ignored too.
    if (IconMoving || main.IsInkovering || main.MemoStarting) return;
    main.IsInkovering = true;
    main.EnableTimer1(true);
    main.StartMemo();
}

void TIconForm::BtnIconMouseDown(bool right, POINT screen) {
    TInkoverMainForm& main = *App().InkoverMainForm;
    ShowHint(false);
    if (right) {
        // After the menu the main form leaves the topmost band and is put just below the icon, and
        // a visible desktop board takes its place in the z-order again.
        PopupMenuMainMenu.popup(hwnd(), screen.x, screen.y);
        MessagePump::ProcessMessages();
        if (main.visible()) {
            constexpr UINT kFlags = SWP_NOOWNERZORDER | SWP_NOACTIVATE | SWP_NOMOVE | SWP_NOSIZE;
            ::SetWindowPos(main.hwnd(), HWND_NOTOPMOST, 0, 0, 0, 0, kFlags);
            ::SetWindowPos(main.hwnd(), hwnd(), 0, 0, 0, 0, kFlags);
        }
        TDeskTopBoardForm& board = *App().DeskTopBoardForm;
        if (board.visible()) board.PlaceInZOrder();
        return;
    }
    // A left press during a session does nothing; otherwise it arms the button and captures the
    // mouse, so moves and the release arrive even off the button.
    if (main.IsInkovering) return;
    IconMoving = false;
    MouseDownPoint = screen;
    pressed_ = true;
    ::SetCapture(hwnd());
}

void TIconForm::BtnIconMouseMove(POINT client, POINT screen, bool leftHeld) {
    TInkoverMainForm& main = *App().InkoverMainForm;
    const RECT b = ButtonRect();
    // Not armed: the hint follows the pointer's place relative to the button, as
    // core::IconHintVisible decides.
    if (!pressed_ || main.IsInkovering) {
        ShowHint(
            core::IconHintVisible(client.x - b.left, client.y - b.top, b.right - b.left, b.bottom - b.top));
        return;
    }
    // The left button is no longer held although no release was seen, so the press is dropped.
    if (!leftHeld) {
        IconMoving = false;
        pressed_ = false;
        return;
    }
    if (!core::IconDragStarts(screen.x, MouseDownPoint.x)) return;
    // The system moves the window with the pointer until the button comes up; only the sideways
    // distance is kept, as the offset from the title bar's anchor.
    ShowHint(false);
    pressed_ = false;
    ::ReleaseCapture();
    IconMoving = true;
    ::SendMessageW(hwnd(), WM_SYSCOMMAND, 0xF012, 0);
    POINT up;
    ::GetCursorPos(&up);
    // Runs after the system's move loop returns, with the pointer where the drag ended.
    AWIconFormPosX = core::AWIconFormPosXAfterDrag(AWIconFormPosX, MouseDownPoint.x, up.x);
}

void TIconForm::BtnIconMouseUp(POINT client) {
    const bool wasPressed = pressed_;
    pressed_ = false;
    if (::GetCapture() == hwnd()) ::ReleaseCapture();
    const RECT b = ButtonRect();
    // A click needs the press to have been armed, no drag and a release inside the button.
    if (wasPressed && !IconMoving && ::PtInRect(&b, client)) BtnIconClick();
    IconMoving = false;
}

LRESULT TIconForm::onMessage(UINT msg, WPARAM wp, LPARAM lp) {
    // Coordinates are sign-extended through short, so positions left of or above the form stay
    // negative.
    const POINT client{static_cast<short>(LOWORD(lp)), static_cast<short>(HIWORD(lp))};
    POINT screen = client;
    // The wheel message is excluded because its position is already in screen coordinates.
    if (msg >= WM_MOUSEFIRST && msg <= WM_MOUSELAST && msg != WM_MOUSEWHEEL)
        ::ClientToScreen(hwnd(), &screen);
    const RECT b = ButtonRect();
    switch (msg) {
        case WM_LBUTTONDOWN:
        case WM_RBUTTONDOWN:
            if (::PtInRect(&b, client)) BtnIconMouseDown(msg == WM_RBUTTONDOWN, screen);
            return 0;
        case WM_MOUSEMOVE: {
            // Leave tracking is requested again on every move, so WM_MOUSELEAVE always comes to
            // hide the hint.
            TRACKMOUSEEVENT tme{sizeof(tme), TME_LEAVE, hwnd(), 0};
            ::TrackMouseEvent(&tme);
            BtnIconMouseMove(client, screen, (wp & MK_LBUTTON) != 0);
            return 0;
        }
        case WM_LBUTTONUP:
            BtnIconMouseUp(client);
            return 0;
        case WM_MOUSELEAVE:
            ShowHint(false);
            return 0;
        case WM_MOUSEACTIVATE:
            return MA_NOACTIVATE;  // the window under the icon stays the active one
        default:
            break;
    }
    return Form::onMessage(msg, wp, lp);
}

}  // namespace inkover
