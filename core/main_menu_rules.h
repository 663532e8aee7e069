// Rules of the icon form's main popup menu that need no window: which items a memo session leaves
// usable, how the drawing help follows the memo-clearing option, and how the notification-area settings
// command is split for the shell.
#pragma once
#include <optional>
#include <string>
#include <string_view>

namespace core {

// What the enabled states depend on when the menu opens.
struct MainMenuState {
    bool isInkovering = false;           // a memo session runs
    bool isDeskTopBoardEditing = false;  // the session edits a desktop board
    bool isDeskTopBoardExist = false;
    bool targetIsDeskTop = false;  // the session's target is a shell desktop window
    bool enableScroollChecked = false;
    bool changeDeskTopBoardByWallPaperChecked = false;
    int deskTopBoardCount = 0;  // boards on the settings dialog's list
};

struct MainMenuEnabled {
    bool createDeskTopBoard = false;  // "デスクトップボードに書く"
    bool deskTopBoard = false;        // the "デスクトップボード" submenu
    bool changeDeskTopBoard = false;  // "デスクトップボード変更/削除"
    bool showDeskTopBoard = false;
    bool changeDeskTopBoardByWallPaper = false;
    bool hideDeskTopBoardOnNoConection = false;
    bool gifAni = false;  // the "アニメーションGIF" submenu
    bool stanp = false;
    bool changeHotKey = false;
    bool saveFolda = false;  // also the compression item
    bool noMoveWindow = false;
    bool setWheelMove = false;
    bool awIconNoShow = false;
    bool showMainForm = false;
    bool startUp = false;
};

MainMenuEnabled MainMenuEnabledStates(const MainMenuState& s);

// The palette's scroll-amount box: usable while wheel scrolling is on and the target can be scrolled.
bool ScrollAmountBoxEnabled(bool enableScroollChecked, bool isDeskTopBoardEditing, bool targetIsDeskTop);

// The warning appended to the session's drawing help while operating the target clears the memo.
inline constexpr std::u16string_view kMemoClearedSuffix = u"(メモはクリアされます)";
// The session's drawing help begins with these characters.
inline constexpr std::u16string_view kDrawingHelpBegin = u"図形はマウス左ボタンを押しながら";

// The help label after "メモ書き時対象ウィンドウを操作してもメモはクリアしない" was toggled to
// `noMemoClear`; nothing (no change) unless the palette is visible, shows the session's drawing help and the
// target is not the desktop. The warning is removed only where it stands and never appended twice.
std::optional<std::u16string> HelpTextAfterNoMemoClear(std::u16string_view help, bool mainFormVisible,
                                                       bool targetIsDeskTop, bool noMemoClear);

// The command that opens the notification-area icon settings, before environment variables are expanded;
// empty on systems older than Vista.
std::u16string TrayIconSettingsCommand(bool isWin10, bool isVistaOrLater);

struct ShellCommand {
    std::u16string program;
    std::u16string parameters;
    bool operator==(const ShellCommand&) const = default;
};
// Splits a command line at its first space into program and parameters (both trimmed); a program with a
// space inside gets double quotes.
ShellCommand SplitShellCommand(std::u16string_view command);

}  // namespace core
