// TIconForm: the small round icon on the active window's title bar, the main popup menu, the message
// panel, and the remote control of Loopster.
#pragma once
#include <windows.h>

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "core/gif_control_rules.h"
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

    // ---- Main menu (main_menu.cpp) ----
    platform::PopupMenu MenuDeskTopBoard;
    platform::PopupMenu MenuSetting;
    platform::PopupMenu MenuGIFAni;
    platform::PopupMenu MenuShowGIFAni, MenuGIFAniTopMost, MenuStopMoveAnime, MenuChangeGIFAni,
        MenuShowCopyGIF;
    // The start-up shortcut found at creation or made by the menu; empty when there is none.
    std::wstring ALinkFilePath;
    bool CreateShortCutOk = false;
    // The link of the last copied-link download (the copied-link item stays off for the same link).
    std::wstring DownLoadedGIFFile;

    // Item states before the menu shows, and "PopupMenuShow" to Loopster.
    void PopupMenuMainMenuPopup();
    void MenuCreateDeskTopBoardClick();
    void MenuChangeDeskTopBoardClick();
    void MenuShowDeskTopBoardClick();
    void MenuChangeDeskTopBoardByWallPaperClick();
    void MenuHideDeskTopBoardOnNoConection2Click();
    void MenuStanpClick();
    void MenuChangeHotKeyClick();
    void MenuSetSaveFoldaClick();
    void MenuCompressionClick();
    void MenuNoMoveWindowClick();
    void MenuNoMemoClearClick();
    void MenuEnableScroollClick();
    void MenuSetWheelMoveClick();
    void MenuAWIconNoShowClick();
    void MenuStartUpClick();
    void MenuShowTrayIconAllwaysClick();
    void MenuHelpClick();
    void MenuVersionClick();
    // The "アニメーションGIF" submenu's commands (N: window number, 0 for all).
    void MenuShowGIFAniClick(int n);
    void MenuGIFAniTopMostClick(int n);
    void MenuTopMostMoveAnimeClick();
    void MenuStopMoveAnimeClick(int n);
    void MenuAllGIFTransparentClick();
    void MenuChangeGIFAniClick(int n);
    void MenuShowCopyGIFClick(int n);
    void MenuShowShowedGIFAniClick();
    void MenuChangeGIFAniByWallPaperClick();
    void MenuHideGIFAniOnNoConectionClick();
    void MenuNoTopMostOnConectionClick();
    void MenuGIFAniConectWallPaperClick();
    void MenuGIFAniNotConectWallPaperClick();
    void MenuShowPanelSosaClick();
    // Window N's z-order from its show and topmost items: topmost (below the icon when the icon is on
    // screen) or not topmost; nothing while the window is not to be shown.
    void AniFormTopMost(int n);
    // A file shown in window N joins the shown-GIF history (N = 0: only the history); a known file hands
    // its stored colour to the window.
    void AddShowedGIFAni(const std::wstring& file, int n);
    // ---- The shown-GIF list's commands (gif_control.cpp) ----
    // Whether the file holds a GIF (nothing is said or deleted).
    static bool IsGIFFile(const std::wstring& file);
    // Whether the user picked exactly this name in one of this run's GIF file dialogs.
    bool IsChosenGIFFile(const std::wstring& file) const;
    // Window N shows a listed file with the entry's colour, and its show item is checked.
    void ShowGIFAniFromList(int n, const std::wstring& file, std::uint32_t color);
    // Every window that shows the file is hidden first, as by a click on its show item.
    void HideGIFAniShowing(const std::wstring& file);
    // Removes history entry i, rewrites the history in the settings file and tells Loopster ("Delete").
    void RemoveShowedGIFAni(int i);
    // The desktop-board window's own copies of the wallpaper items follow the main menu's.
    void SyncDeskTopBoardFormItems();
    // Whether desktop board No is linked to the wallpaper now shown.
    bool CheckWallPaperConection(int boardNo);

protected:
    void onShow() override;
    void onPaint(HDC dc, const RECT& client) override;
    LRESULT onMessage(UINT msg, WPARAM wp, LPARAM lp) override;

private:
    void BuildMainMenu();
    void FindLoopsterWindows();
    bool LoopsterWindowsFound() const;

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

    // Main menu (main_menu.cpp): item positions in their menus.
    struct MainMenuItems {
        size_t createDeskTopBoard, deskTopBoard, gifAni, stanp, setting, showMainForm, startUp;
        size_t changeDeskTopBoard, showDeskTopBoard, changeByWallPaper, hideOnNoConection;
        size_t changeHotKey, setSaveFolda, compression, noMoveWindow, noMemoClear, enableScrooll,
            setWheelMove, awIconNoShow;
        size_t gifShow, gifTopMost, topMostMoveAnime, stopMoveAnime, allTransparent, changeGIFAni,
            showCopyGIF, gifChangeByWallPaper, gifHideOnNoConection, gifNoTopMostOnConection, conectWallPaper,
            notConectWallPaper, panelSosa;
    };
    MainMenuItems mm_{};
    void BuildGIFAniMenu(const core::IniDocument& doc);
    void RefreshSettingTexts();
    void GIFAniMenuPopup();
    // The first frames of the windows' GIFs on their submenu items, alive while the menu is open.
    std::array<platform::UniqueGdiObject, 6> gifItemPictures_;
    void SetGIFAniItemPictures(const core::GIFAniMenuState& st);
    // The show and topmost items' check marks drawn from their states in `Options`.
    void ShowGIFAniChecks();
    // An option of the GIF submenu that Loopster changed on its side: the item follows, nothing is sent back.
    void FollowLoopsterToggle(core::MirrorToggle toggle);
    void FindStartUpShortcut();
    // ---- Animated-GIF control (gif_control.cpp) ----
    void LoadGIFAniSettings(const core::IniDocument& doc);
    HWND AniForm(int n);  // window N's handle, looked up again when unknown or gone
    void PlaceAniFormTopMost(int n);
    void SendFileTo(const std::wstring& prefix, const std::wstring& file, int n);
    bool GIFCheck(const std::wstring& file);
    std::wstring GIFFileDialog(int n);
    void ShowGIFAniProcedure(int n);
    std::vector<std::wstring> chosenGIFFiles_;
    void ApplyChangeByWallPaperRule();
    // Writes one option's new check state at once; false while the program is starting or the item is off.
    bool ToggleOption(platform::PopupMenu& menu, size_t item, bool enabledOnly);
};

}  // namespace inkover
