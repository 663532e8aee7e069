// The palette's 200 ms timer: what the window notifications cannot tell (64-bit windows, the hot key,
// the colour pick, Ctrl-key drawing) and keeping the program's windows in their order.
#include <shobjidl.h>
#include <windows.h>

#include <array>
#include <cstddef>
#include <cstdint>

#include "core/ctrl_tap.h"
#include "core/hot_key.h"
#include "core/idle_tick.h"
#include "core/pen_state.h"
#include "inkover/boards/desktop_board_form.h"
#include "inkover/controller/icon_form.h"
#include "inkover/overlay/canvas_form.h"
#include "inkover/overlay/set_font_form.h"
#include "inkover/settings/print_form.h"
#include "inkover/shell/inkover_app.h"
#include "inkover/shell/main_form.h"
#include "platform/pump.h"
#include "platform/screen_capture.h"
#include "platform/system_cursor.h"

namespace inkover {

using platform::MessagePump;
using platform::TickDiff;

namespace {
constexpr UINT_PTR kTimer1 = 0x7101;  // apart from the palette's own timers
constexpr UINT kTimer1Ms = 200;
constexpr DWORD kChoiceTimeoutMs = 5000;
constexpr DWORD kWallPaperCheckMs = 3000;
constexpr DWORD kCtrlGuardMs = 1000;
constexpr DWORD kIdleOrderMs = 1000;
constexpr UINT kKeep = SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE;
constexpr UINT kKeepOwner = kKeep | SWP_NOOWNERZORDER;

bool KeyDown(int vk) {
    return ::GetKeyState(vk) < 0 || ::GetAsyncKeyState(vk) < 0;
}

// Whether a key besides Ctrl (and the mouse buttons) is down now: Shift, Alt and the Windows keys count, as
// they make a shortcut of Ctrl too. Asked only while Ctrl is held.
bool OtherKeyDown() {
    for (int vk = 0x08; vk <= 0xFE; ++vk) {
        if (vk == VK_CONTROL || vk == VK_LCONTROL || vk == VK_RCONTROL) continue;
        if (::GetAsyncKeyState(vk) & 0x8000) return true;
    }
    return false;
}

// The keys of the hot-key combination as one tick sees them: down now, or pressed since the previous tick
// (GetAsyncKeyState's pressed-since-last-query bit), so that a tap shorter than the tick is not lost.
// Every key of the combination is read on every tick, whatever else the tick decides, so that a press
// counts in the tick that follows it and never in a later one. Only the input state itself is read: it
// holds every key this thread's own view would, and presses made in other programs' windows as well.
// (The first read of a tick fetches the whole state; the keys after it come from that copy.)
class HotKeySample {
public:
    void read(std::uint16_t vk) {
        if (vk == 0 || vk >= 256 || count_ == keys_.size()) return;
        for (std::size_t i = 0; i < count_; ++i)
            if (keys_[i] == vk) return;
        keys_[count_] = vk;
        down_[count_] = (::GetAsyncKeyState(vk) & 0x8001) != 0;
        ++count_;
    }
    bool down(std::uint16_t vk) const {
        for (std::size_t i = 0; i < count_; ++i)
            if (keys_[i] == vk) return down_[i];
        return false;
    }

private:
    std::array<std::uint16_t, 3> keys_{};
    std::array<bool, 3> down_{};
    std::size_t count_ = 0;
};

HotKeySample SampleHotKeys(int shortCutMainKeyNo, std::uint16_t subKey) {
    HotKeySample sample;
    sample.read(subKey);
    if (const core::ShortCutMainKeyEntry* e = core::ShortCutMainKey(shortCutMainKeyNo)) {
        sample.read(e->firstKey);
        sample.read(e->secondKey);
    }
    return sample;
}

// A process is 64-bit when it can be opened and is not running under WOW64.
bool Is64bitProcessWindow(HWND w) {
    DWORD pid = 0;
    ::GetWindowThreadProcessId(w, &pid);
    HANDLE process = ::OpenProcess(PROCESS_QUERY_INFORMATION, FALSE, pid);
    if (!process) return false;
    using IsWow64ProcessFn = BOOL(WINAPI*)(HANDLE, PBOOL);
    static auto isWow64 = reinterpret_cast<IsWow64ProcessFn>(
        reinterpret_cast<void*>(::GetProcAddress(::GetModuleHandleW(L"kernel32.dll"), "IsWow64Process")));
    BOOL wow = TRUE;
    const bool known = isWow64 && isWow64(process, &wow);
    ::CloseHandle(process);
    return known && !wow;
}

// The program never shows a taskbar button of its own. The taskbar list is made once (again after a
// failure), not on every tick.
class TaskbarTabs {
public:
    TaskbarTabs() = default;
    TaskbarTabs(const TaskbarTabs&) = delete;
    TaskbarTabs& operator=(const TaskbarTabs&) = delete;
    ~TaskbarTabs() {
        if (list_) list_->Release();
    }

    void Remove(HWND owner) {
        if (!list_) {
            ITaskbarList* list = nullptr;
            if (FAILED(::CoCreateInstance(CLSID_TaskbarList, nullptr, CLSCTX_INPROC_SERVER, IID_ITaskbarList,
                                          reinterpret_cast<void**>(&list))))
                return;
            if (FAILED(list->HrInit())) {
                list->Release();
                return;
            }
            list_ = list;
        }
        list_->DeleteTab(owner);
    }

private:
    ITaskbarList* list_ = nullptr;
};

void RemoveTaskbarTab(HWND owner) {
    // Only a shown window can have a button.
    if (!owner || !::IsWindowVisible(owner)) return;
    static TaskbarTabs tabs;
    tabs.Remove(owner);
}

// Where a window is in the z-order now.
core::ZOrderNow ZOrderOf(HWND w) {
    return {(::GetWindowLongPtrW(w, GWL_EXSTYLE) & WS_EX_TOPMOST) != 0, ::GetWindow(w, GW_HWNDPREV)};
}

// SetWindowPos for the order alone, made only when the window is not already where it is wanted.
void PlaceTopMost(HWND w, UINT flags) {
    if (core::ZOrderRepairNeeded(core::ZOrderWant::TopMost, ZOrderOf(w)))
        ::SetWindowPos(w, HWND_TOPMOST, 0, 0, 0, 0, flags);
}

void PlaceNotTopMost(HWND w, UINT flags) {
    if (core::ZOrderRepairNeeded(core::ZOrderWant::NotTopMost, ZOrderOf(w)))
        ::SetWindowPos(w, HWND_NOTOPMOST, 0, 0, 0, 0, flags);
}

void PlaceBelow(HWND w, HWND above, UINT flags) {
    const bool aboveTopMost = (::GetWindowLongPtrW(above, GWL_EXSTYLE) & WS_EX_TOPMOST) != 0;
    if (core::ZOrderRepairNeeded(core::ZOrderWant::Below, ZOrderOf(w), above, aboveTopMost))
        ::SetWindowPos(w, above, 0, 0, 0, 0, flags);
}
}  // namespace

bool TInkoverMainForm::IsTimer1Tick(UINT msg, WPARAM wp) {
    return msg == WM_TIMER && wp == kTimer1;
}

void TInkoverMainForm::EnableTimer1(bool on) {
    if (on) {
        ::SetTimer(hwnd(), kTimer1, kTimer1Ms, nullptr);
    } else {
        ::KillTimer(hwnd(), kTimer1);
    }
}

void TInkoverMainForm::Timer1Timer() {
    TIconForm& icon = *App().IconForm;
    TInkoverCanvasForm& canvas = *App().InkoverCanvasForm;
    TPrintForm& settings = *App().PrintForm;
    const DWORD now = ::timeGetTime();

    // 1.
    RemoveTaskbarTab(InkoverOwnerHWND);

    // 2. Windows of 64-bit programs are out of the hook's reach.
    if (Is64bitOS) {
        if (IsInkovering) {
            if (AppHWND && Is64bitProcessWindow(AppHWND) && (!::IsWindow(AppHWND) || ::IsIconic(AppHWND))) {
                BtnStartMemoClick();
            } else if (!AppHWND || !::IsWindow(AppHWND)) {
                BtnStartMemoClick();
            }
        } else if (!icon.Options.awIconNoShow) {
            HWND f = ::GetForegroundWindow();
            bool ours = !f || f == hwnd() || f == InkoverOwnerHWND;
            for (int n = 1; n <= 5; ++n) ours = ours || f == icon.AniFormHWND[n];
            if (!ours) {
                // A window is looked at in full once, then again only when something about it changed
                // or when it carries the icon (whose place follows its moves).
                const bool same = f == lastForeground_;
                if (!same) lastForeground64_ = Is64bitProcessWindow(f);
                if (lastForeground64_) {
                    const bool shown = ::IsWindowVisible(f) && !::IsIconic(f);
                    const bool target = f == AppHWND && icon.visible();
                    RECT r{};
                    const bool moved =
                        target && (!::GetWindowRect(f, &r) || !::EqualRect(&r, &ActiveWindow_Rect));
                    if (core::ForegroundNeedsLook(same, shown == lastForegroundShown_, target, moved))
                        ShowAWIcon(f);
                    lastForegroundShown_ = shown;
                }
            }
            lastForeground_ = f;
            if (AppHWND && !::IsWindow(AppHWND)) CloseAWIcon();
        }
    }

    // 3.
    if (GetAppStartTime && TickDiff(now, GetAppStartTime) > kChoiceTimeoutMs) GetAppStartTime = 0;

    // 4.
    const core::HotKeyGate gate{settings.visible(), IsInkovering};
    const std::uint16_t subKey = static_cast<std::uint16_t>(settings.SubKey);
    const HotKeySample keys = SampleHotKeys(settings.ShortCutMainKeyNo, subKey);
    if (core::CheckHotKey(gate, IsHotKeyDowned, settings.ShortCutMainKeyNo, subKey,
                          [&keys](std::uint16_t vk) { return keys.down(vk); })) {
        BtnStartMemoClick();
        return;  // the start procedure has run its own message loop: the rest waits for the next tick
    }

    // 5. Colour pick from the screen.
    if (IsInkovering) {
        const core::PenState pen = Pen();
        const bool leftDown = KeyDown(VK_LBUTTON);
        if (!pen.getColor) {
            if (!leftDown && IsGettingColor) {
                IsGettingColor = false;
                platform::RestoreSystemCursors();
            }
        } else if (leftDown) {
            SetColorPickChecked(false);
            IsGettingColor = true;
            platform::UseSystemCursorFile(Folda + L"Data\\spoit.cur", canvas.ScreenDpi());
            MessagePump::ProcessMessages();
            POINT p;
            ::GetCursorPos(&p);
            const RECT ob = canvas.bounds();
            bool hidden = false;
            if (canvas.visible() && ::PtInRect(&ob, p)) {
                const int x = p.x - ob.left, y = p.y - ob.top;
                if (x < canvas.ImgCanvas.width() && y < canvas.ImgCanvas.height()) {
                    const std::uint32_t v = canvas.ImgCanvas.at(x, y);
                    if (v >= 0x01999999u && v <= 0x02666665u) {
                        // Nothing drawn there: the screen is read without the overlay.
                        canvas.ImgCanvasVisible = false;
                        canvas.PresentAll();
                        hidden = true;
                    }
                }
            }
            const platform::ScreenCapture shot =
                platform::CaptureScreenRect({p.x - 4, p.y - 4, p.x + 4, p.y + 4});
            if (hidden) {
                canvas.ImgCanvasVisible = true;
                canvas.PresentAll();
            }
            if (shot.error == platform::CaptureError::None && shot.picture.width() > 4 &&
                shot.picture.height() > 4) {
                SetMemoColor(core::PickedColor(shot.picture.at(4, 4), pen.marker));
            }
        }
    }

    // 6. Desktop boards follow the wallpaper.
    if (!IsInkovering && TickDiff(now, CheckWallPaperTime) > kWallPaperCheckMs) {
        CheckWallPaperTime = now;
        TDeskTopBoardForm& board = *App().DeskTopBoardForm;
        if (board.Settings.count >= 2 && icon.Options.deskTopBoardChangeByWallPaper &&
            !board.IsDeskTopBoardChanging)
            board.CheckWallPaper();
    }

    // 7.
    if (InkoveringWithOutDragChangeTime && TickDiff(now, InkoveringWithOutDragChangeTime) > kCtrlGuardMs)
        InkoveringWithOutDragChangeTime = 0;

    // 8. Ctrl starts and ends drawing without a held button. A press counts when Ctrl is let go without another
    // key having been pressed with it: Ctrl+Z (undo) or Ctrl+C must not leave the overlay drawing, where the
    // next click or Enter would start a stroke. Not while the text input box is open either: there Ctrl belongs
    // to the box's own keys (Ctrl+V pastes).
    if (IsInkovering) {
        const bool ctrl = KeyDown(VK_CONTROL);
        const bool tap = ctrlTap_.Look(ctrl, (ctrl || ctrlTap_.held()) && OtherKeyDown());
        if (tap && !canvas.ForCopyPartSelecting && !canvas.ForCopyAllSelecting && canvas.visible() &&
            !InkoveringWithOutDragChangeTime && !canvas.RectAtEditMemoTextVisible() && !KeyDown(VK_LBUTTON)) {
            POINT p;
            ::GetCursorPos(&p);
            const RECT ob = canvas.bounds();
            if (::PtInRect(&ob, p)) {
                InkoveringWithOutDragChangeTime = now ? now : 1;
                if (canvas.IsInkoveringWithoutDrag) {
                    canvas.IsInkoveringWithoutDrag = false;
                    canvas.EndMemoDrawing();
                } else {
                    canvas.IsInkoveringWithoutDrag = true;
                    const core::PenState pen = Pen();
                    if (!pen.memoText) {
                        const core::PointF at{static_cast<float>(p.x - ob.left),
                                              static_cast<float>(p.y - ob.top)};
                        canvas.PathStartPoint = at;
                        canvas.OldMousePoint = at;
                        canvas.EndStrokeInk();
                        platform::UseSystemCursorFile(
                            Folda + (pen.keshigomu ? L"Data\\keshigomu.cur" : L"Data\\pen.cur"),
                            canvas.ScreenDpi());
                    }
                }
            }
        }
    } else {
        ctrlTap_ = {};
    }

    // 9. Window order.
    if (settings.visible() || App().SetFontForm->visible()) return;
    if (IsInkovering) {
        HWND fg = ::GetForegroundWindow();
        const bool oursActive =
            fg && (fg == InkoverOwnerHWND || ::GetWindow(fg, GW_OWNER) == InkoverOwnerHWND);
        if (!oursActive) {
            HWND w = visible() ? hwnd() : icon.visible() ? icon.hwnd() : canvas.hwnd();
            PlaceNotTopMost(w, kKeepOwner);
        } else {
            if (visible()) {
                if (icon.visible()) {
                    PlaceBelow(icon.hwnd(), hwnd(), kKeepOwner);
                    PlaceBelow(canvas.hwnd(), icon.hwnd(), kKeepOwner);
                } else {
                    PlaceBelow(canvas.hwnd(), hwnd(), kKeepOwner);
                }
            } else if (!icon.visible()) {
                PlaceTopMost(canvas.hwnd(), kKeep);
            } else if (canvas.visible()) {
                PlaceBelow(canvas.hwnd(), icon.hwnd(), kKeepOwner);
            }
            if (canvas.visible() && AppHWND) PlaceBelow(AppHWND, canvas.hwnd(), kKeep);
        }
        for (int n = 1; n <= 5; ++n) {
            HWND gif = icon.AniFormHWND[n];
            if (gif && ::IsWindowVisible(gif) && AppHWND) PlaceBelow(gif, AppHWND, kKeep);
        }
        if (icon.MoveAniFormHWND && ::IsWindowVisible(icon.MoveAniFormHWND) &&
            ::GetWindow(icon.MoveAniFormHWND, GW_HWNDNEXT) != nullptr)
            ::SetWindowPos(icon.MoveAniFormHWND, HWND_BOTTOM, 0, 0, 0, 0, kKeep);
    } else if (TickDiff(now, IconFormAndAniFormTopMostTime) > kIdleOrderMs) {
        IconFormAndAniFormTopMostTime = now;
        if (icon.visible()) PlaceTopMost(icon.hwnd(), kKeepOwner);
        TDeskTopBoardForm& board = *App().DeskTopBoardForm;
        for (int n = 1; n <= 5; ++n) {
            HWND gif = icon.AniFormHWND[n];
            if (!gif || !::IsWindowVisible(gif)) continue;
            if (!icon.Options.gifTopMost[n]) {
                PlaceNotTopMost(gif, kKeepOwner);
                if (board.visible()) PlaceBelow(board.hwnd(), gif, kKeep);
            } else if (icon.visible()) {
                PlaceBelow(gif, icon.hwnd(), kKeepOwner);
            } else {
                PlaceTopMost(gif, kKeepOwner);
            }
        }
    }
}

}  // namespace inkover
