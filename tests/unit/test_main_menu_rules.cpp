/*
 * Checks the pure rules behind the main menu and the palette. MainMenuEnabledStates maps one
 * MainMenuState to an enabled flag per menu item, and ScrollAmountBoxEnabled decides the palette's
 * box. HelpTextAfterNoMemoClear adds or removes the "memo will be cleared" suffix on the drawing
 * help. TrayIconSettingsCommand picks a shell command, and SplitShellCommand splits such a command
 * into program and parameters.
 */
#include "core/main_menu_rules.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using core::MainMenuEnabled;
using core::MainMenuEnabledStates;
using core::MainMenuState;

// The items that only make sense outside a memo session.
bool AllIdleItems(const MainMenuEnabled& e, bool expected) {
    // True only if all nine idle items equal expected.
    return e.changeHotKey == expected && e.noMoveWindow == expected && e.startUp == expected &&
           e.awIconNoShow == expected && e.createDeskTopBoard == expected && e.stanp == expected &&
           e.deskTopBoard == expected && e.changeDeskTopBoardByWallPaper == expected && e.gifAni == expected;
}

// With a board existing, the wallpaper option checked and three boards, all board items are on
// while idle. Setting isInkovering alone turns the idle and board items off and the main-window
// item on.
TEST(MainMenuEnabled, ASessionDisablesTheIdleItemsAndOffersTheMainWindow) {
    MainMenuState s;
    s.isDeskTopBoardExist = true;
    s.changeDeskTopBoardByWallPaperChecked = true;
    s.deskTopBoardCount = 3;
    const MainMenuEnabled idle = MainMenuEnabledStates(s);
    EXPECT_TRUE(AllIdleItems(idle, true));
    EXPECT_FALSE(idle.showMainForm);
    EXPECT_TRUE(idle.showDeskTopBoard);
    EXPECT_TRUE(idle.changeDeskTopBoard);
    EXPECT_TRUE(idle.hideDeskTopBoardOnNoConection);
    EXPECT_TRUE(idle.saveFolda);

    s.isInkovering = true;
    const MainMenuEnabled busy = MainMenuEnabledStates(s);
    EXPECT_TRUE(AllIdleItems(busy, false));
    EXPECT_TRUE(busy.showMainForm);
    EXPECT_FALSE(busy.showDeskTopBoard);
    EXPECT_FALSE(busy.changeDeskTopBoard);
    EXPECT_FALSE(busy.hideDeskTopBoardOnNoConection);
    EXPECT_TRUE(busy.saveFolda);  // an ordinary session may still change where memos go
}

// Board editing inside a session is the one case shown that closes the save-folder item.
TEST(MainMenuEnabled, SaveFolderIsClosedWhileABoardIsEdited) {
    MainMenuState s;
    s.isInkovering = true;
    s.isDeskTopBoardEditing = true;
    EXPECT_FALSE(MainMenuEnabledStates(s).saveFolda);
}

// With no board marked as existing, the show and hide items stay off even when two boards are
// counted.
TEST(MainMenuEnabled, BoardItemsFollowTheirOwnConditions) {
    MainMenuState s;
    s.deskTopBoardCount = 1;  // only the list's own first entry: nothing to change or delete
    EXPECT_FALSE(MainMenuEnabledStates(s).changeDeskTopBoard);
    s.deskTopBoardCount = 2;
    EXPECT_TRUE(MainMenuEnabledStates(s).changeDeskTopBoard);
    EXPECT_FALSE(MainMenuEnabledStates(s).showDeskTopBoard);  // no board exists
    EXPECT_FALSE(MainMenuEnabledStates(s).hideDeskTopBoardOnNoConection);
}

struct WheelCase {
    bool checked, session, board, desk;
    bool item;  // the main menu's wheel-amount item
    bool box;   // the palette's scroll-amount box, which does not look at whether a session runs
};

TEST(MainMenuEnabled, WheelAmountItemNeedsAScrollableSessionTarget) {
    // The item is on only when the option is checked, a session runs, and neither a board nor the
    // desktop is the target. The box follows the same rule without the session condition, as the
    // third row shows.
    const WheelCase cases[] = {
        // checked session board  desk   item   box
        {true, true, false, false, true, true},    {false, true, false, false, false, false},
        {true, false, false, false, false, true},  {false, false, false, false, false, false},
        {true, true, true, true, false, false},    {true, true, false, true, false, false},
        {true, true, true, false, false, false},   {true, false, true, false, false, false},
        {true, false, false, true, false, false},
    };
    for (const WheelCase& c : cases) {
        MainMenuState s;
        s.enableScroollChecked = c.checked;
        s.isInkovering = c.session;
        s.isDeskTopBoardEditing = c.board;
        s.targetIsDeskTop = c.desk;
        EXPECT_EQ(MainMenuEnabledStates(s).setWheelMove, c.item) << c.checked << c.session << c.board << c.desk;
        EXPECT_EQ(core::ScrollAmountBoxEnabled(c.checked, c.board, c.desk), c.box)
            << c.checked << c.session << c.board << c.desk;
    }
}

const std::u16string kHelp = u"図形はマウス左ボタンを押しながらマウスを動かせば描けます。";
// The warning is appended directly to the help text, with no separator.
const std::u16string kWarned = kHelp + u"(メモはクリアされます)";

TEST(NoMemoClearHelp, CheckingRemovesTheWarningAndUncheckingAddsIt) {
    // Arguments are the current text, palette visible, desktop target, and the new checked state.
    // Checking strips the suffix and unchecking appends it.
    EXPECT_EQ(core::HelpTextAfterNoMemoClear(kWarned, true, false, true), kHelp);
    EXPECT_EQ(core::HelpTextAfterNoMemoClear(kHelp, true, false, false), kWarned);
}

TEST(NoMemoClearHelp, OtherHelpTextsAndDesktopTargetsStayAsTheyAre) {
    // Text entry help, a hidden palette, a desktop target: nothing changes.
    EXPECT_FALSE(core::HelpTextAfterNoMemoClear(u"テキストを入力してください。", true, false, false));
    EXPECT_FALSE(core::HelpTextAfterNoMemoClear(kHelp, false, false, false));
    EXPECT_FALSE(core::HelpTextAfterNoMemoClear(kHelp, true, true, false));
    // Only 15 of the 16 leading characters match.
    EXPECT_FALSE(core::HelpTextAfterNoMemoClear(u"図形はマウス左ボタンを押しなが", true, false, false));
}

TEST(NoMemoClearHelp, NeverCutsTextThatHasNoWarningNorWarnsTwice) {
    // Cutting blindly by the warning's length would eat the help's own last characters.
    EXPECT_FALSE(core::HelpTextAfterNoMemoClear(kHelp, true, false, true));
    // Unchecking when the suffix is already there must not append it a second time.
    EXPECT_FALSE(core::HelpTextAfterNoMemoClear(kWarned, true, false, false));
}

TEST(TrayIconSettings, CommandPerSystem) {
    // A first argument of true gives the settings URI. With it false, the second argument chooses
    // between the control panel command and an empty text.
    EXPECT_EQ(core::TrayIconSettingsCommand(true, true), u"ms-settings:taskbar");
    EXPECT_EQ(core::TrayIconSettingsCommand(false, true),
              u"%SystemRoot%\\system32\\control.exe /name Microsoft.NotificationAreaIcons");
    EXPECT_EQ(core::TrayIconSettingsCommand(false, false), u"");
}

struct SplitCase {
    std::u16string command;
    core::ShellCommand expected;
};

// Outer spaces are trimmed. The program ends at the first space, and the rest, trimmed at both
// ends but with inner spaces kept, becomes the parameters. An empty command gives two empty parts.
TEST(TrayIconSettings, SplitsProgramAndParameters) {
    const SplitCase cases[] = {
        {u"ms-settings:taskbar", {u"ms-settings:taskbar", u""}},
        {u"  ms-settings:taskbar  ", {u"ms-settings:taskbar", u""}},
        {u"C:\\windows\\system32\\control.exe /name Microsoft.NotificationAreaIcons",
         {u"C:\\windows\\system32\\control.exe", u"/name Microsoft.NotificationAreaIcons"}},
        // Only the program is taken off: the same text among the parameters stays.
        {u"tool.exe  TOOL.EXE  /x ", {u"tool.exe", u"TOOL.EXE  /x"}},
        {u"", {u"", u""}},
    };
    for (const SplitCase& c : cases) {
        const core::ShellCommand r = core::SplitShellCommand(c.command);
        // The command is narrowed one char16_t at a time only to label a failing case.
        EXPECT_TRUE(r == c.expected) << std::string(c.command.begin(), c.command.end());
    }
}

}  // namespace
