/*
 * Plain functions behind the main popup menu: enabled flags from the session state, the drawing
 * help's warning suffix, the notification-settings command, and a shell command split into program
 * and parameters. Each takes values and returns a new result, keeping no state between calls.
 */
#include "core/main_menu_rules.h"

#include <algorithm>

namespace core {

MainMenuEnabled MainMenuEnabledStates(const MainMenuState& s) {
    // Most items work only while no memo session runs. Showing the main form works only during
    // one, and the save-folder item depends on board editing alone.
    const bool idle = !s.isInkovering;
    MainMenuEnabled e;
    e.changeHotKey = idle;
    e.noMoveWindow = idle;
    e.startUp = idle;
    e.awIconNoShow = idle;
    e.createDeskTopBoard = idle;
    e.stanp = idle;
    e.deskTopBoard = idle;
    e.changeDeskTopBoardByWallPaper = idle;
    e.gifAni = idle;
    e.showMainForm = s.isInkovering;
    e.showDeskTopBoard = idle && s.isDeskTopBoardExist;
    e.saveFolda = !s.isDeskTopBoardEditing;
    // The same test as ScrollAmountBoxEnabled, with a running session added.
    e.setWheelMove =
        s.enableScroollChecked && s.isInkovering && !s.isDeskTopBoardEditing && !s.targetIsDeskTop;
    e.changeDeskTopBoard = idle && s.deskTopBoardCount > 1;
    e.hideDeskTopBoardOnNoConection = idle && s.changeDeskTopBoardByWallPaperChecked;
    return e;
}

bool ScrollAmountBoxEnabled(bool enableScroollChecked, bool isDeskTopBoardEditing, bool targetIsDeskTop) {
    return enableScroollChecked && !isDeskTopBoardEditing && !targetIsDeskTop;
}

std::optional<std::u16string> HelpTextAfterNoMemoClear(std::u16string_view help, bool mainFormVisible,
                                                       bool targetIsDeskTop, bool noMemoClear) {
    // nullopt means leave the label alone: either one of these conditions holds, or the label is
    // already in the wanted state.
    if (!mainFormVisible || targetIsDeskTop || !help.starts_with(kDrawingHelpBegin)) return std::nullopt;
    const bool hasSuffix = help.ends_with(kMemoClearedSuffix);
    // Turning the option on removes the suffix and turning it off appends it, so two toggles give
    // back the text they started from.
    if (noMemoClear) {
        if (!hasSuffix) return std::nullopt;
        return std::u16string(help.substr(0, help.size() - kMemoClearedSuffix.size()));
    }
    if (hasSuffix) return std::nullopt;
    return std::u16string(help) + std::u16string(kMemoClearedSuffix);
}

std::u16string TrayIconSettingsCommand(bool isWin10, bool isVistaOrLater) {
    // Windows 10 is tested first, so it wins when both flags are set.
    if (isWin10) return u"ms-settings:taskbar";
    if (isVistaOrLater) return u"%SystemRoot%\\system32\\control.exe /name Microsoft.NotificationAreaIcons";
    return {};
}

namespace {

std::u16string_view Trim(std::u16string_view s) {
    auto space = [](char16_t c) { return c == u' ' || c == u'\t' || c == u'\r' || c == u'\n'; };
    while (!s.empty() && space(s.front())) s.remove_prefix(1);
    while (!s.empty() && space(s.back())) s.remove_suffix(1);
    return s;
}

char16_t FoldCase(char16_t c) {
    return c >= u'a' && c <= u'z' ? static_cast<char16_t>(c - u'a' + u'A') : c;
}

// Position of the first occurrence of `what` in `in`, letters compared without case.
size_t FindIgnoringCase(std::u16string_view in, std::u16string_view what) {
    // An empty needle matches at 0, as std::u16string_view::find does.
    if (what.empty()) return 0;
    auto it = std::search(in.begin(), in.end(), what.begin(), what.end(),
                          [](char16_t a, char16_t b) { return FoldCase(a) == FoldCase(b); });
    return it == in.end() ? std::u16string_view::npos : static_cast<size_t>(it - in.begin());
}

}  // namespace

ShellCommand SplitShellCommand(std::u16string_view command) {
    ShellCommand r;
    // A leading space would leave no program at all.
    command = Trim(command);
    const size_t space = command.find(u' ');
    if (space == std::u16string_view::npos) {
        r.program = Trim(command);
    } else {
        r.program = Trim(command.substr(0, space));
        std::u16string rest(command);
        // The command is trimmed and the program is its first word, so the match is at 0. For
        // "control.exe /name X" the rest becomes " /name X", which trims to "/name X".
        if (const size_t at = FindIgnoringCase(rest, r.program); at != std::u16string::npos)
            rest.erase(at, r.program.size());
        r.parameters = Trim(rest);
    }
    if (r.program.find(u' ', 1) != std::u16string::npos && !r.program.starts_with(u'"'))
        r.program = u"\"" + r.program + u"\"";
    return r;
}

}  // namespace core
