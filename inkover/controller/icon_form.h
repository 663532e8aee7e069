// TIconForm: the small round icon on the active window's title bar, the main popup menu, the message
// panel, and the remote control of Loopster.
#pragma once
#include <windows.h>

#include <array>
#include <memory>
#include <string>

#include "core/inkover_notification.h"
#include "inkover/shell/config.h"
#include "platform/form.h"
#include "platform/menu.h"

namespace Gdiplus {
class Bitmap;
}

namespace inkover {

class TIconForm : public platform::Form {
public:
    TIconForm();
    ~TIconForm() override;
    bool Create(HWND owner);

    // Settings read at creation and written back at exit.
    int AWIconFormPosX = 0;
    bool IsDeskTopBoardEditing = false;
    bool IsDeskTopBoardExist = false;
    bool IsIconFormStarting = true;
    IconFormSettings Options;

    // Loopster's windows, found by class name (index 1..5; 0 unused).
    std::array<HWND, 6> AniFormHWND{};
    HWND MoveAniFormHWND = nullptr;
    HWND OperateMoveAniFormHWND = nullptr;

    // Starts Loopster once, during start-up.
    void StartLoopster();
    // Sends one command to Loopster's command receiver; lost when Loopster is not running.
    void SendText(const std::wstring& text);

    // The message panel at the mouse pointer (shutdown and download progress).
    void ShowEndMessage(const std::wstring& text);
    // The main menu opened from the tray icon, placed beside the taskbar.
    void PopupMainMenuByTray();
    // Opens the system's notification-area icon settings.
    void ShowTrayIconSettings();
    // Restores the compact icon (also the "このメニューを閉じる" command).
    void MenuCloseMenuClick();

    void CollectExitSettings(ExitSettings& s) const;

    // A notification text Loopster sent to the settings window.
    void ReceiveLoopsterNotification(const std::u16string& text);
    // Loopster's windows as its notifications report them: files, colours, the show and topmost items.
    core::LoopsterMirror Mirror;
    std::wstring DownLoadedGIFFile;

    // What a memo session changes on the icon: its picture, the help label beside it and the menu's
    // start/stop item.
    void SetIconPicture(const std::wstring& file);
    void SetHelpLabel(const std::wstring& text);
    void SetStartItem(const std::wstring& text, bool enabled);
    // Shows the palette (also outside a session).
    void MenuShowMainFormClick();

    // The icon: a click starts a session on the window under it, the right button opens the main menu, a
    // sideways drag changes the offset from the title bar's anchor.
    bool IconMoving = false;
    POINT MouseDownPoint{};
    void BtnIconClick();

    platform::PopupMenu PopupMenuMainMenu;

protected:
    void onShow() override;
    void onPaint(HDC dc, const RECT& client) override;
    LRESULT onMessage(UINT msg, WPARAM wp, LPARAM lp) override;

private:
    void BuildMainMenu();
    void FindLoopsterWindows();

    std::unique_ptr<Gdiplus::Bitmap> iconPicture_;
    bool endMessageVisible_ = false;
    std::wstring endMessage_;
    std::wstring helpLabel_;
    bool hintVisible_ = false;
    bool pressed_ = false;
    RECT ButtonRect() const;
    void ShowHint(bool on);
    void BtnIconMouseDown(bool right, POINT screen);
    void BtnIconMouseMove(POINT client, POINT screen, bool leftHeld);
    void BtnIconMouseUp(POINT client);
    size_t menuStartInkovering_ = 0;
};

}  // namespace inkover
