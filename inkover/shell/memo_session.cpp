// Starting and ending a memo session: choosing the target, laying out palette, target and overlay, the
// re-fit, and keeping an edited desktop board at the end.
#include <optional>

#include "common/config_keys.h"
#include "core/board_content.h"
#include "core/memo_session_placement.h"
#include "core/target_choice.h"
#include "inkover/boards/desktop_board_form.h"
#include "inkover/controller/icon_form.h"
#include "inkover/overlay/canvas_form.h"
#include "inkover/settings/print_form.h"
#include "inkover/shell/config.h"
#include "inkover/shell/inkover_app.h"
#include "inkover/shell/main_form.h"
#include "inkover/shell/texts.h"
#include "platform/dpi.h"
#include "platform/paths.h"
#include "platform/picture_file.h"
#include "platform/pump.h"
#include "platform/window_bounds.h"

namespace inkover {

using platform::MessagePump;
namespace cfg = common::cfg;

namespace {
// Pumping time on each side of PlaceTarget in StartMemo: the palette's move is handled before the
// target's place is worked out from the palette's bounds, and the target's restore or move is
// handled before the icon and overlay follow it.
constexpr DWORD kPlacementWaitMs = 500;
// Flags for a change of stacking order alone: position, size and activation stay as they are, so a
// call with them only moves a window to just below its insert-after window.
constexpr UINT kSwpKeep = SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE;

// Shown modally before ChooseTargetWindow runs, so watching for the window the user activates
// starts only once this box is closed.
constexpr wchar_t kChooseTarget[] =
    L"このダイアログを閉じてから5秒以内にメモを書くウィンドウをアクティブにしてください。";
constexpr wchar_t kNoTarget[] = L"メモを書くウィンドウを設定できませんでした。";
constexpr wchar_t kDrawingHelp[] =
    L"図形はマウス左ボタンを押しながらマウスを動かせば描けます。\r\n"
    L"または描画開始点にマウスを動かして[Ctrl]キーを押してからマウスを動かせば描けます。"
    L"描画終了点で[Ctrl]キーを押せば描画は終了します。\r\n"
    L"メモ書きウィンドウ上の右クリックメニューからメモの一部のコピー・保存などができます。\r\n"
    L"[無変換]キーを押しながらクリックすればメモ書き対象ウィンドウを操作できます。";
// GeneralHelpText adds this only for a target other than the desktop and only while the
// noMemoClear option is off.
constexpr wchar_t kMemoCleared[] = L"(メモはクリアされます)";
// In SaveDeskTopBoard, IDYES writes the edit as a new board numbered boards.count, IDNO writes
// over the board numbered showBoardNo, and IDCANCEL writes no picture.
constexpr wchar_t kBoardSaveQuestion[] =
    L"編集したデスクトップボードを新規に保存しますか?\r\n[はい]: 新規保存\u3000[いいえ]: "
    L"編集前のデスクトップボードに上書き保存\r\n"
    L"[キャンセル]: 保存しない";
// Shown when IDNO was chosen but the board to be written over exists and loads as no picture; the
// answer is then turned into IDYES.
constexpr wchar_t kBoardUnreadable[] =
    L"編集前のデスクトップボードの画像ファイルを読み込めないため、上書きせずに新しいデスクトップボードとして"
    L"保存します。";
// Shown whenever SaveDeskTopBoard returns false, which makes EndMemo leave the session running
// with the drawing still on the overlay.
constexpr wchar_t kBoardSaveFailed[] =
    L"デスクトップボードを保存できませんでした。\r\n保存先のフォルダに書き込めるか確認してください。\r\n"
    L"書いた内容はそのまま残してあります。";

// The foreground window as the target choice sees it, with messages handled while it waits.
class ForegroundHost : public core::TargetChoiceHost {
public:
    // A 32-bit millisecond count from the multimedia timer; it wraps around after about 49.7 days.
    std::uint32_t Ticks() override { return ::timeGetTime(); }
    // With no foreground window the handle is 0 and the other facts keep the values
    // ForegroundFacts starts with; otherwise owned means the window has an owner window.
    core::ForegroundFacts Foreground() override {
        HWND w = ::GetForegroundWindow();
        core::ForegroundFacts f;
        f.handle = reinterpret_cast<std::uintptr_t>(w);
        if (!w) return f;
        f.owned = ::GetWindow(w, GW_OWNER) != nullptr;
        f.visible = ::IsWindowVisible(w) != FALSE;
        f.minimised = ::IsIconic(w) != FALSE;
        return f;
    }
    // Waits while dispatching messages, so windows keep painting and answering during the choice's
    // pauses.
    void Pause(std::uint32_t ms) override { MessagePump::WaitWhilePumping(ms); }
};

core::Rect ToCore(const RECT& r) {
    return {r.left, r.top, r.right, r.bottom};
}

// EnumWindows callback: at the first top-level window IsDeskTopWindow accepts, it stores the
// handle through the HWND pointer in lp and returns FALSE to stop the enumeration; with no match
// the caller's HWND is left as it was.
BOOL CALLBACK FindDeskTopWindow(HWND w, LPARAM lp) {
    if (TInkoverMainForm::IsDeskTopWindow(w)) {
        *reinterpret_cast<HWND*>(lp) = w;
        return FALSE;
    }
    return TRUE;
}

// A file that is there but gives no picture (damaged, or not a picture at all).
bool IsUnreadablePicture(const std::wstring& path) {
    // The attribute check comes first, so a file that does not exist does not count as unreadable;
    // only an existing file whose load gives width 0 does.
    return ::GetFileAttributesW(path.c_str()) != INVALID_FILE_ATTRIBUTES &&
           platform::LoadArgb(path).width() == 0;
}
}  // namespace

// A window counts only if its class is Progman or WorkerW and it holds a SHELLDLL_DefView child;
// if GetClassNameW fails, the zeroed buffer leaves an empty name, which matches neither class.
bool TInkoverMainForm::IsDeskTopWindow(HWND w) {
    if (!w) return false;
    wchar_t cls[32]{};
    ::GetClassNameW(w, cls, 32);
    if (std::wstring_view(cls) != L"Progman" && std::wstring_view(cls) != L"WorkerW") return false;
    return ::FindWindowExW(w, nullptr, L"SHELLDLL_DefView", nullptr) != nullptr;
}

RECT TInkoverMainForm::WindowBounds(HWND w) const {
    return platform::WindowBoundsOf(w, IsVista);
}

std::wstring TInkoverMainForm::GeneralHelpText() const {
    std::wstring text = kDrawingHelp;
    if (!IsDeskTopWindow(AppHWND) && !App().IconForm->Options.noMemoClear) text += kMemoCleared;
    return text;
}

// One button both starts and ends: with a session running it ends it, and while the choice runs
// MemoStarting makes further clicks return at once.
void TInkoverMainForm::BtnStartMemoClick() {
    if (IsStart || MemoStarting) return;
    if (IsInkovering) {
        EndMemo();
        return;
    }
    TIconForm& icon = *App().IconForm;
    // Both flags are set before the modal box and the choice, so a call that re-enters through the
    // message pumps below stops at the guards above.
    IsInkovering = true;
    MemoStarting = true;
    // The icon form is shown and its messages handled before the message box takes the foreground,
    // so it is painted and can own the box.
    icon.show();
    MessagePump::ProcessMessages();
    ::SetForegroundWindow(icon.hwnd());
    ::MessageBoxW(icon.hwnd(), kChooseTarget, texts::kCaption, MB_TOPMOST | MB_ICONINFORMATION);

    AppHWND = nullptr;
    // Nonzero only while ChooseTargetWindow runs; it holds the time the choice started and is set
    // back to 0 right after it.
    GetAppStartTime = ::timeGetTime();
    ForegroundHost host;
    // ChooseTargetWindow gets the owner window's handle as a number and returns 0 when no window
    // was chosen.
    AppHWND = reinterpret_cast<HWND>(
        core::ChooseTargetWindow(host, reinterpret_cast<std::uintptr_t>(InkoverOwnerHWND)));
    GetAppStartTime = 0;

    // Both outcomes clear MemoStarting and IsHotKeyDowned; only a failed choice also clears
    // IsInkovering, since otherwise StartMemo has begun the session.
    if (AppHWND) {
        StartMemo();
        MemoStarting = false;
        IsHotKeyDowned = false;
    } else {
        ::MessageBoxW(InkoverOwnerHWND, kNoTarget, texts::kCaption, MB_TOPMOST | MB_ICONINFORMATION);
        IsInkovering = false;
        MemoStarting = false;
        IsHotKeyDowned = false;
    }
    // With the awIconNoShow option the icon form is closed again, whether a target was found or
    // not.
    if (icon.Options.awIconNoShow) icon.close();
}

// Uses the target's monitor, or the monitor under the mouse pointer when there is no target, when
// the target is the desktop, or when a board is being edited; work is passed on unchanged to the
// platform helpers.
RECT TInkoverMainForm::SessionMonitor(bool work) const {
    if (AppHWND && !App().IconForm->IsDeskTopBoardEditing && !IsDeskTopWindow(AppHWND)) {
        return platform::MonitorFor(WindowBounds(AppHWND), work);
    }
    POINT pt{};
    ::GetCursorPos(&pt);
    return platform::MonitorAt(pt, work);
}

// Its numbered steps run in order, each relying on the last: the tray or icon form shows the mode,
// the palette is placed and collapsed, the target is placed beside it, and then the overlay, texts
// and z-order follow. Both callers here call it only with AppHWND set.
void TInkoverMainForm::StartMemo() {
    TIconForm& icon = *App().IconForm;
    TInkoverCanvasForm& canvas = *App().InkoverCanvasForm;
    // The work area is read once, before anything moves, and gives the positions of both the icon
    // form and the palette.
    const RECT wa = SessionMonitor(true);
    const core::Rect workArea = ToCore(wa);

    // 2. The tray icon tells that memos are being written; a board edit shows the icon form instead.
    nTrayIcon1.Hide();
    if (icon.IsDeskTopBoardEditing) {
        const core::Point at = core::IconFormPositionForBoardEditing(workArea, PaletteWidth());
        ::SetWindowPos(icon.hwnd(), nullptr, at.x, at.y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
        icon.show();
    } else {
        nTrayIcon1.nHint = L"Inkover\rメモ書き中";
        nTrayIcon1.Show(hwnd());
        // sessionTrayIcon_ owns the icon loaded from Data\Pen6.ico under Folda until EndMemo
        // resets it; reset also frees an icon left from an earlier session.
        sessionTrayIcon_.reset(
            static_cast<HICON>(::LoadImageW(nullptr, (Folda + L"Data\\Pen6.ico").c_str(), IMAGE_ICON, 0, 0,
                                            LR_LOADFROMFILE | LR_DEFAULTSIZE)));
        nTrayIcon1.ReplaceIcon(sessionTrayIcon_.get());
    }

    // 3. The palette at the work area's top-left.
    show();
    // Collapsing the help first brings the palette to its smaller height before PlaceTarget reads
    // its bounds.
    CollapseHelpExpander();
    const core::Point p = core::PaletteStartPosition(workArea);
    ::SetWindowPos(hwnd(), nullptr, p.x, p.y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);

    // 4. Room for the palette beside the target.
    MessagePump::WaitWhilePumping(kPlacementWaitMs);
    PlaceTarget();
    MessagePump::WaitWhilePumping(kPlacementWaitMs);

    // 5. The active-window icon on the target's title bar: during a choice it stayed where it was.
    if (!icon.IsDeskTopBoardEditing && icon.visible()) ShowAWIcon(AppHWND);

    // 6. The overlay over the target.
    canvas.ShowCanvas();

    // 7-8.
    SetHelpText(GeneralHelpText());
    // LblShowMemo starts hidden when the palette is created and appears only once a session
    // starts.
    SetReFitLabelVisible(true);
    SetOperationsEnabled(true);

    // 9-10.
    SetStartButtonImage(Folda +
                        (icon.IsDeskTopBoardEditing ? L"Data\\EditBoardStop.png" : L"Data\\memoStop.png"));
    SetScrollAmountText(L"縦スクロール単位移動量: 0");
    icon.SetIconPicture(Folda + L"Data\\Pen5.png");
    if (icon.IsDeskTopBoardEditing) {
        icon.SetHelpLabel(L"デスクトップボード編集中");
        icon.SetStartItem(L"デスクトップボード編集終了", true);
        SetScrollAmountEnabled(false);
    } else {
        icon.SetHelpLabel(L"メモ書き中");
        icon.SetStartItem(L"メモ書き終了", true);
        // The scroll amount control is enabled only for a target other than the desktop and only
        // with the enableScrooll option on.
        SetScrollAmountEnabled(icon.Options.enableScrooll && !IsDeskTopWindow(AppHWND));
    }

    // 11.
    ::SetForegroundWindow(hwnd());
    // Inserting the target after the overlay puts it directly below the overlay, so the drawing
    // lies over it.
    if (AppHWND) ::SetWindowPos(AppHWND, canvas.hwnd(), 0, 0, 0, 0, kSwpKeep);
    icon.SendText(L"InkoveringStart");
}

// A minimised target is restored and its messages handled first, so WindowBounds and IsZoomed
// describe the window as it is shown; core::PlaceTarget then picks one of three moves from the
// target, the work area and the palette's bounds.
void TInkoverMainForm::PlaceTarget() {
    if (!AppHWND) return;
    if (::IsIconic(AppHWND)) {
        ::ShowWindow(AppHWND, SW_RESTORE);
        MessagePump::ProcessMessages();
    }
    const core::TargetPlacement place =
        core::PlaceTarget(ToCore(WindowBounds(AppHWND)), ToCore(SessionMonitor(true)), ToCore(bounds()),
                          ::IsZoomed(AppHWND) != FALSE, App().IconForm->Options.noMoveWindow);
    // Every case drops the target's topmost state; only Move::Palette moves the palette and only
    // Move::Target moves the target, each to place.to with its size kept.
    switch (place.move) {
        case core::TargetPlacement::Move::None:
            ::SetWindowPos(AppHWND, HWND_NOTOPMOST, 0, 0, 0, 0, kSwpKeep);
            break;
        case core::TargetPlacement::Move::Palette:
            ::SetWindowPos(AppHWND, HWND_NOTOPMOST, 0, 0, 0, 0, kSwpKeep);
            ::SetWindowPos(hwnd(), nullptr, place.to.x, place.to.y, 0, 0,
                           SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
            break;
        case core::TargetPlacement::Move::Target:
            ::ShowWindow(AppHWND, SW_SHOWNORMAL);
            ::SetWindowPos(AppHWND, HWND_NOTOPMOST, place.to.x, place.to.y, 0, 0,
                           SWP_NOSIZE | SWP_NOACTIVATE);
            break;
    }
}

// Fits the overlay to the target's present bounds and stacks palette, overlay and target again.
void TInkoverMainForm::LblShowMemoClick() {
    TInkoverCanvasForm& canvas = *App().InkoverCanvasForm;
    // With no target, or one that was closed, BtnStartMemoClick takes over; during a running
    // session that ends the session.
    if (!AppHWND || !::IsWindow(AppHWND)) {
        BtnStartMemoClick();
        return;
    }
    if (::IsIconic(AppHWND)) {
        ::ShowWindow(AppHWND, SW_RESTORE);
        MessagePump::ProcessMessages();
    }
    const RECT t = WindowBounds(AppHWND);
    // A new size gives a new, empty memo layer: the old memo no longer lies over what it marked.
    canvas.FitTo(t);
    MessagePump::ProcessMessages();
    // The palette, the overlay right below it and the target below the overlay, made so on the screen
    // too: a target restored or activated by the user is shown above the overlay although the window
    // list may still hold the session's order, and a window put where the list already has it stays
    // where the display shows it.
    canvas.StackAtShow();
}

// Like BtnStartMemoClick but with the desktop window as target and no choice; it is refused while
// a session or a choice is under way.
void TInkoverMainForm::StartDeskTopBoardEditing() {
    if (IsInkovering || MemoStarting) return;
    TIconForm& icon = *App().IconForm;
    // Set before StartMemo, which branches on it for the icon form, the monitor, the texts and the
    // start picture.
    icon.IsDeskTopBoardEditing = true;
    AppHWND = nullptr;
    HWND desk = nullptr;
    ::EnumWindows(&FindDeskTopWindow, reinterpret_cast<LPARAM>(&desk));
    AppHWND = desk;
    // When no desktop window is found no session starts, and the edit flag is cleared again.
    if (!AppHWND) {
        icon.IsDeskTopBoardEditing = false;
        return;
    }
    IsInkovering = true;
    StartMemo();
}

// Ends the session in order: the overlay goes to the bottom, an edited board is saved, then the
// board window, overlay, tray, icon form and palette are put back, and the session flags are
// cleared last.
void TInkoverMainForm::EndMemo() {
    TIconForm& icon = *App().IconForm;
    TInkoverCanvasForm& canvas = *App().InkoverCanvasForm;
    TDeskTopBoardForm& board = *App().DeskTopBoardForm;

    // 1.
    SetColorPickChecked(false);
    canvas.IsInkoveringWithoutDrag = false;
    ::SetWindowPos(canvas.hwnd(), HWND_BOTTOM, 0, 0, 0, 0, kSwpKeep);

    // 2. An edited board is kept first; if it cannot be written the session stays, drawing and all.
    if (icon.IsDeskTopBoardEditing && !SaveDeskTopBoard()) {
        canvas.RestackAfterGesture();
        return;
    }

    // 3. The board window goes back to how the menu options want it.
    if (icon.IsDeskTopBoardExist) {
        if (!icon.Options.deskTopBoardShow) {
            board.close();
        } else {
            if (!icon.IsDeskTopBoardEditing)
                board.ShowForWallPaper(icon.Options.deskTopBoardChangeByWallPaper);
            board.PlaceInZOrder();
        }
    }

    // 4.
    MessagePump::ProcessMessages();
    // The memo bitmap is replaced by one of the same size filled with kCanvasBackground, so the
    // next session starts empty.
    canvas.ImgCanvas =
        core::ArgbBitmap(canvas.ImgCanvas.width(), canvas.ImgCanvas.height(), kCanvasBackground);
    canvas.ClearScrollStore();
    canvas.CancelWheelMeasurement();
    canvas.IsMemoExist = false;
    canvas.ForgetHistory();
    canvas.CloseCanvas();

    // 5.
    const std::wstring hotKey = HotKeyText();
    nTrayIcon1.Hide();
    nTrayIcon1.nHint = L"Inkover\rダブルクリックするか" + hotKey + L"キーを押せばメモが書けます。";
    nTrayIcon1.Show(hwnd());
    sessionTrayIcon_.reset();

    // 6.
    icon.SetIconPicture(Folda + L"Data\\Pen4.png");
    icon.SetHelpLabel(L"クリックするか" + hotKey + L"キーを押せばメモが書けます。");
    icon.SetStartItem(L"メモ書き開始", true);

    // 7.
    // A target that is gone takes the icon with it.
    if (icon.Options.awIconNoShow || !AppHWND || !::IsWindow(AppHWND) || IsDeskTopWindow(AppHWND))
        icon.close();

    // 8.
    MessagePump::ProcessMessages();
    // The flags are cleared only after the pump above, so handlers it runs still see the session
    // as running.
    icon.IsDeskTopBoardEditing = false;
    IsInkovering = false;
    hide();
    icon.SendText(L"InkoveringStop");
}

std::wstring TInkoverMainForm::HotKeyText() const {
    return App().PrintForm->HotKeyText();
}

// Returns false only when the picture could not be written or the settings dialog could not take a
// new board; no content and a cancel both return true.
bool TInkoverMainForm::SaveDeskTopBoard() {
    TIconForm& icon = *App().IconForm;
    TInkoverCanvasForm& canvas = *App().InkoverCanvasForm;
    TDeskTopBoardForm& board = *App().DeskTopBoardForm;
    BoardSettings& boards = board.Settings;

    // 1. The drawn content, with a small margin.
    std::optional<core::Rect> content;
    // A canvas marked as drawn on but with no content rectangle loses its mark, so no question is
    // asked.
    if (canvas.IsImageExistOnDeskTopBoard) {
        content = core::DeskTopBoardRect(canvas.ImgCanvas);
        if (!content) canvas.IsImageExistOnDeskTopBoard = false;
    }
    // With no content the board keeps its previous DeskTopBoardRect.
    if (content) board.DeskTopBoardRect = *content;

    // 2-3.
    MessagePump::ProcessMessages();
    // Stays IDCANCEL when nothing was drawn: no picture is written, but IsExist is still written
    // to the settings.
    int answer = IDCANCEL;
    if (canvas.IsImageExistOnDeskTopBoard) {
        answer = ::MessageBoxW(hwnd(), kBoardSaveQuestion, texts::kCaption,
                               MB_TOPMOST | MB_ICONQUESTION | MB_YESNOCANCEL);
    }
    if (answer == IDYES || answer == IDNO) {
        const RECT o = canvas.bounds();
        board.ShowCutOut(canvas.ImgCanvas, board.DeskTopBoardRect, {o.left, o.top});
        MessagePump::ProcessMessages();
        const int previous = boards.showBoardNo;
        const std::wstring folder = DataFolda + L"\\DeskTopBoard";
        platform::CreateDirectoryTree(folder);
        const auto fileOf = [&folder](int n) {
            return folder + L"\\DeskTopBoard" + std::to_wstring(n) + L".png";
        };
        // A board picture that cannot be read may still be recovered: it is never written over, and the
        // edit is kept as a new board instead.
        if (answer == IDNO && boards.count > 0 && IsUnreadablePicture(fileOf(previous))) {
            ::MessageBoxW(hwnd(), kBoardUnreadable, texts::kCaption, MB_TOPMOST | MB_ICONINFORMATION);
            answer = IDYES;
        }
        // count is the number a new board takes; with count 3 and showBoardNo 1, IDYES writes
        // DeskTopBoard3.png and IDNO writes over DeskTopBoard1.png.
        const int number = answer == IDYES ? boards.count : previous;
        const std::wstring file = fileOf(number);
        // A zero-width picture counts as a failed save, and nothing is written.
        if (!board.Picture.width() || !platform::SavePng(board.Picture, file)) {
            ::MessageBoxW(hwnd(), kBoardSaveFailed, texts::kErrorCaption, MB_TOPMOST | MB_ICONERROR);
            return false;
        }
        // After IDYES the new board becomes the shown one; if the settings dialog refuses it,
        // count and the shown number go back to their earlier values before false is returned.
        if (answer == IDYES) {
            ++boards.count;
            boards.showBoardNo = number;
            // The settings dialog's list takes the new board; one it cannot show is not kept.
            if (!App().PrintForm->AddDeskTopBoard()) {
                --boards.count;
                boards.showBoardNo = previous;
                ::MessageBoxW(hwnd(), kBoardSaveFailed, texts::kErrorCaption, MB_TOPMOST | MB_ICONERROR);
                return false;
            }
        } else {
            // After IDNO the settings dialog loads again the board that was written over.
            App().PrintForm->ReloadDeskTopBoard(number);
        }
        board.TakeEditedBoard(answer == IDYES, previous);
    }

    // 4.
    nTrayIcon1.Show(hwnd());

    // 5.
    icon.IsDeskTopBoardExist = boards.count > 0;
    boards.isExist = icon.IsDeskTopBoardExist;
    // The board's place, size and angle are written only when boards exist, content was found and
    // a picture was saved.
    const bool keepPlace = icon.IsDeskTopBoardExist && content && answer != IDCANCEL;
    const RECT b = board.bounds();
    const double angle = board.RotationAngle;
    const int shown = boards.showBoardNo;
    const int count = boards.count;
    // Count and ShowBoardNo are written only after a save, while IsExist is always written.
    Config(ConfigPath()).Update([&](core::IniDocument& doc) {
        doc.WriteBool(cfg::sec::DeskTopBoard, cfg::key::IsExist, boards.isExist);
        if (answer == IDYES || answer == IDNO) {
            doc.WriteInteger(cfg::sec::DeskTopBoard, cfg::key::Count, count);
            doc.WriteInteger(cfg::sec::DeskTopBoard, cfg::key::ShowBoardNo, shown);
        }
        if (keepPlace) {
            // The section is numbered by the shown board, which after IDYES is the new board's
            // number.
            const std::u16string section = cfg::Numbered(cfg::sec::DeskTopBoard, shown);
            doc.WriteInteger(section, cfg::key::Left, b.left);
            doc.WriteInteger(section, cfg::key::Top, b.top);
            doc.WriteInteger(section, cfg::key::Width, b.right - b.left);
            doc.WriteInteger(section, cfg::key::Height, b.bottom - b.top);
            doc.WriteFloat(section, cfg::key::RotationAngle, angle);
        }
    });
    return true;
}

}  // namespace inkover
