// The main popup menu of the icon form: options kept in the settings file, the settings dialog's pages,
// sessions, the start-up shortcut and the end of the program.
#include <windows.h>
#include <shellapi.h>

#include "common/config_keys.h"
#include "core/gif_control_rules.h"
#include "core/gif_menu_rules.h"
#include "core/main_menu_rules.h"
#include "inkover/boards/desktop_board_form.h"
#include "inkover/controller/icon_form.h"
#include "inkover/overlay/canvas_form.h"
#include "inkover/settings/print_form.h"
#include "inkover/shell/inkover_app.h"
#include "inkover/shell/main_form.h"
#include "inkover/shell/texts.h"
#include "inkover/shell/version_form.h"
#include "platform/clipboard_text.h"
#include "platform/dialogs.h"
#include "platform/shell_link.h"
#include "platform/text_convert.h"

namespace inkover {

namespace {

namespace sec = common::cfg::sec;
namespace key = common::cfg::key;
using platform::PopupMenu;

constexpr wchar_t kStartUpRegistered[] = L"「Inkover」をスタートアップに登録しました。";
constexpr wchar_t kStartUpNotRegistered[] = L"「Inkover」をスタートアップに登録できませんでした。";
constexpr wchar_t kStartUpRemoved[] = L"「Inkover」をスタートアップから削除しました。";
constexpr wchar_t kStartUpNotRemoved[] = L"「Inkover」をスタートアップから削除できませんでした。";
// Index 0 is the all-windows item and 1..5 are the window numbers, so AddWindowItems can index
// this table by the same number it passes to the click handler.
constexpr wchar_t kWindowNumbers[6][4] = {L"すべて", L"No1", L"No2", L"No3", L"No4", L"No5"};

TInkoverMainForm& Main() {
    return *App().InkoverMainForm;
}

bool Checked(PopupMenu& m, size_t i) {
    return m.item(i).checked;
}

// Each call reads the settings path from the main form again and rewrites one boolean through
// Config::Update, so an option is saved the moment it is clicked rather than at exit.
void WriteOption(std::u16string_view section, std::u16string_view name, bool value) {
    Config(Main().ConfigPath()).Update([&](core::IniDocument& d) { d.WriteBool(section, name, value); });
}

std::wstring ThisProgram() {
    // Passing nullptr to GetModuleFileNameW gives the path of the running executable. The
    // zero-filled buffer makes sure the result is terminated.
    wchar_t path[MAX_PATH] = {};
    ::GetModuleFileNameW(nullptr, path, MAX_PATH);
    return path;
}

// The board window goes back to the bottom of the z-order whenever it is shown from the menu.
void ShowBoardAtBottom(TDeskTopBoardForm& board) {
    // PlaceInZOrder runs only when the board really became visible after show().
    board.show(SW_SHOWNOACTIVATE);
    if (board.visible())
        board.PlaceInZOrder();
}

// "すべて" and "No1".."No5" (or "No1へ".."No5へ" without the all item), each calling `click` with its number.
void AddWindowItems(PopupMenu& menu, bool withAll, bool toSuffix, void (TIconForm::*click)(int),
                    TIconForm* f) {
    // With withAll the loop adds six items (0 to 5), and item position n is window n. Without it,
    // it adds five items at positions 0 to 4 that still pass 1 to 5 to `click`. For example, the
    // third "…へ" item calls click(3).
    for (int n = withAll ? 0 : 1; n <= 5; ++n) {
        std::wstring text = kWindowNumbers[n];
        if (toSuffix) text += L"へ";
        // The lambda captures the form pointer, the member pointer and n by value, so every item
        // keeps its own number after the loop ends.
        menu.add(text, [f, click, n] { (f->*click)(n); });
    }
}

}  // namespace

// Builds every menu once, at creation. The order is needed: each add returns the item's position,
// which is stored in mm_, and later steps such as RefreshSettingTexts and FindStartUpShortcut
// index items through mm_. They would read the wrong items if they ran before the positions were
// stored.
void TIconForm::BuildMainMenu() {
    TInkoverMainForm& main = Main();
    const Config config(main.ConfigPath());
    const core::IniDocument doc = config.Read();
    // Older settings kept the board's visibility under [DeskTopBoardForm]; the value moves to [DeskTopBoard].
    if (doc.SectionExists(sec::DeskTopBoardForm))
        config.Update([&](core::IniDocument& d) {
            // The value written is the one already loaded into Options, not one read from the old
            // section here.
            d.WriteBool(sec::DeskTopBoard, key::Show, Options.deskTopBoardShow);
        });

    PopupMenu& m = PopupMenuMainMenu;
    // The start/stop item's position is kept separately so SetStartItem can change its text and
    // enabled state during a session.
    menuStartInkovering_ = m.add(L"メモ書き開始", [] { Main().BtnStartMemoClick(); });
    mm_.createDeskTopBoard = m.add(L"デスクトップボードに書く", [this] { MenuCreateDeskTopBoardClick(); });
    m.addSeparator();

    PopupMenu& b = MenuDeskTopBoard;
    mm_.changeDeskTopBoard = b.add(L"デスクトップボード変更/削除", [this] { MenuChangeDeskTopBoardClick(); });
    mm_.showDeskTopBoard = b.add(L"デスクトップボード表示", [this] { MenuShowDeskTopBoardClick(); });
    mm_.changeByWallPaper = b.add(L"壁紙が変わったらデスクトップボードを変更する",
                                  [this] { MenuChangeDeskTopBoardByWallPaperClick(); });
    mm_.hideOnNoConection = b.add(L"壁紙と関連付けられたデスクトップボードのみ表示する",
                                  [this] { MenuHideDeskTopBoardOnNoConection2Click(); });
    // Check marks start from the settings loaded into Options. The popup handler later sets only
    // the enabled states, never these checks.
    b.item(mm_.showDeskTopBoard).checked = Options.deskTopBoardShow;
    b.item(mm_.changeByWallPaper).checked = Options.deskTopBoardChangeByWallPaper;
    b.item(mm_.hideOnNoConection).checked = Options.deskTopBoardHideOnNoConection;
    mm_.deskTopBoard = m.addSubmenu(L"デスクトップボード", &b);

    BuildGIFAniMenu(doc);
    mm_.gifAni = m.addSubmenu(L"アニメーションGIF", &MenuGIFAni);
    m.addSeparator();

    mm_.stanp = m.add(L"スタンプの追加/削除", [this] { MenuStanpClick(); });
    PopupMenu& s = MenuSetting;
    mm_.changeHotKey =
        s.add(L"メモ書き開始ホットキー: " + main.HotKeyText(), [this] { MenuChangeHotKeyClick(); });
    // These texts are placeholders. RefreshSettingTexts below replaces all three with the settings
    // dialog's current texts.
    mm_.setSaveFolda = s.add(L"メモ保存先フォルダ: ", [this] { MenuSetSaveFoldaClick(); });
    mm_.compression = s.add(L"png/jpgで保存するときの圧縮率: ", [this] { MenuCompressionClick(); });
    mm_.noMoveWindow =
        s.add(L"メモ書き開始時対象ウィンドウを移動しない", [this] { MenuNoMoveWindowClick(); });
    mm_.noMemoClear =
        s.add(L"メモ書き時対象ウィンドウを操作してもメモはクリアしない", [this] { MenuNoMemoClearClick(); });
    mm_.enableScrooll = s.add(L"メモ書き時マウスホイール回転で縦スクロールする(一部のアプリでは動作しません)",
                              [this] { MenuEnableScroollClick(); });
    mm_.setWheelMove =
        s.add(L"メモ書き時マウスホイール回転によるスクロール量の設定", [this] { MenuSetWheelMoveClick(); });
    mm_.awIconNoShow =
        s.add(L"アクティブウィンドウにアイコンを表示しない", [this] { MenuAWIconNoShowClick(); });
    s.item(mm_.noMoveWindow).checked = Options.noMoveWindow;
    s.item(mm_.noMemoClear).checked = Options.noMemoClear;
    s.item(mm_.enableScrooll).checked = Options.enableScrooll;
    // The scroll-amount item is usable only while wheel scrolling is on. MenuEnableScroollClick
    // keeps the same rule when the option changes.
    s.item(mm_.setWheelMove).enabled = Options.enableScrooll;
    s.item(mm_.awIconNoShow).checked = Options.awIconNoShow;
    mm_.setting = m.addSubmenu(L"設定", &s);
    RefreshSettingTexts();
    // The settings dialog tells when the hot key, the folder or the compression change.
    App().PrintForm->OnMenuTextsChanged = [this] { RefreshSettingTexts(); };

    mm_.showMainForm = m.add(L"メインウィンドウ表示", [this] {
        // The enabled state and the session are checked again at click time, so a click that
        // arrives while no session runs does nothing.
        if (PopupMenuMainMenu.item(mm_.showMainForm).enabled && Main().IsInkovering) MenuShowMainFormClick();
    });
    m.addSeparator();
    mm_.startUp = m.add(L"スタートアップに登録", [this] { MenuStartUpClick(); });
    // This must follow the add on the line above, because FindStartUpShortcut sets the check of
    // mm_.startUp.
    FindStartUpShortcut();
    m.add(L"タスクトレイアイコンを常に表示", [this] { MenuShowTrayIconAllwaysClick(); });
    m.addSeparator();
    m.add(L"このメニューを閉じる", [this] { MenuCloseMenuClick(); });
    m.addSeparator();
    m.add(L"使い方", [this] { MenuHelpClick(); });
    m.add(L"バージョン情報", [this] { MenuVersionClick(); });
    m.add(L"Inkoverの終了", [] { Main().MenuEndClick(); });
    // Set last, so the popup handler never sees an item whose position is not yet stored.
    m.onPopup = [this] { PopupMenuMainMenuPopup(); };
}

void TIconForm::BuildGIFAniMenu(const core::IniDocument& doc) {
    PopupMenu& g = MenuGIFAni;
    // Only the show, topmost and stop submenus get an all-windows item at position 0. The two "…へ"
    // submenus hold windows 1 to 5 only.
    AddWindowItems(MenuShowGIFAni, true, false, &TIconForm::MenuShowGIFAniClick, this);
    AddWindowItems(MenuGIFAniTopMost, true, false, &TIconForm::MenuGIFAniTopMostClick, this);
    AddWindowItems(MenuStopMoveAnime, true, false, &TIconForm::MenuStopMoveAnimeClick, this);
    AddWindowItems(MenuChangeGIFAni, false, true, &TIconForm::MenuChangeGIFAniClick, this);
    AddWindowItems(MenuShowCopyGIF, false, true, &TIconForm::MenuShowCopyGIFClick, this);
    LoadGIFAniSettings(doc);
    // This relies on the show and topmost submenus already holding their six items in window
    // order, which the AddWindowItems calls above provide.
    ShowGIFAniChecks();
    mm_.gifShow = g.addSubmenu(L"表示", &MenuShowGIFAni);
    mm_.gifTopMost = g.addSubmenu(L"停止しているアニメーションGIFを最前面に表示", &MenuGIFAniTopMost);
    mm_.topMostMoveAnime =
        g.add(L"移動しているアニメーションGIFを最前面に表示", [this] { MenuTopMostMoveAnimeClick(); });
    mm_.stopMoveAnime = g.addSubmenu(L"移動アニメーションの停止", &MenuStopMoveAnime);
    mm_.allTransparent = g.add(L"常に背景を透明にする", [this] { MenuAllGIFTransparentClick(); });
    mm_.changeGIFAni = g.addSubmenu(L"エクスプローラから表示", &MenuChangeGIFAni);
    mm_.showCopyGIF = g.addSubmenu(L"コピーされたリンク先アニメーションGIFを表示", &MenuShowCopyGIF);
    g.add(L"以前に表示したアニメーションGIFを表示/削除", [this] { MenuShowShowedGIFAniClick(); });
    g.addSeparator();
    mm_.gifChangeByWallPaper = g.add(L"壁紙が変わったら関連付けられたアニメーションGIFを表示する",
                                     [this] { MenuChangeGIFAniByWallPaperClick(); });
    mm_.gifHideOnNoConection = g.add(L"壁紙と関連付けられたアニメーションGIFのみ表示する",
                                     [this] { MenuHideGIFAniOnNoConectionClick(); });
    mm_.gifNoTopMostOnConection =
        g.add(L"壁紙と関連付けられたアニメーションGIFを表示するときは常に最前面にしない",
              [this] { MenuNoTopMostOnConectionClick(); });
    g.addSeparator();
    mm_.conectWallPaper =
        g.add(L"現在の表示状態を表示中の壁紙と関連付ける", [this] { MenuGIFAniConectWallPaperClick(); });
    mm_.notConectWallPaper =
        g.add(L"現在の表示状態を表示中の壁紙と関連付けない", [this] { MenuGIFAniNotConectWallPaperClick(); });
    g.addSeparator();
    mm_.panelSosa = g.add(L"移動アニメーション操作パネルを表示", [this] { MenuShowPanelSosaClick(); });

    // This option is read straight from the settings document rather than from Options, and it
    // also decides the transparency item below.
    const bool byWallPaper = doc.ReadBool(sec::GIFAni, key::ChangeByWallPaper, false);
    g.item(mm_.gifChangeByWallPaper).checked = byWallPaper;
    g.item(mm_.gifHideOnNoConection).checked = doc.ReadBool(sec::GIFAni, key::HideOnNoConection, false);
    g.item(mm_.gifNoTopMostOnConection).checked = doc.ReadBool(sec::GIFAni, key::NoTopMostOnConection, false);
    // Wallpaper-linked GIFs bring their own transparency.
    g.item(mm_.allTransparent).checked = Options.isAllGIFTransparent && !byWallPaper;
    // While wallpaper linking is on, the transparency item is both unchecked and disabled,
    // whatever Options.isAllGIFTransparent holds.
    g.item(mm_.allTransparent).enabled = !byWallPaper;
}

void TIconForm::ShowGIFAniChecks() {
    for (int n = 0; n <= 5; ++n) {
        // Item n is window n here, with item 0 as the all-windows item, matching the order
        // AddWindowItems used.
        MenuShowGIFAni.item(n).checked = Options.gifShow[n];
        MenuGIFAniTopMost.item(n).checked = Options.gifTopMost[n];
    }
}

void TIconForm::FollowLoopsterToggle(core::MirrorToggle toggle) {
    size_t item = 0;
    switch (toggle) {
        case core::MirrorToggle::None:
            // No option changed, so neither the menu nor the settings file is touched.
            return;
        case core::MirrorToggle::ChangeGIFAniByWallPaper:
            item = mm_.gifChangeByWallPaper;
            break;
        case core::MirrorToggle::HideGIFAniOnNoConection:
            item = mm_.gifHideOnNoConection;
            break;
        case core::MirrorToggle::NoTopMostOnConection:
            item = mm_.gifNoTopMostOnConection;
            break;
        case core::MirrorToggle::TopMostMoveAnime:
            item = mm_.topMostMoveAnime;
            break;
    }
    platform::MenuItem& toggled = MenuGIFAni.item(item);
    // The item is flipped rather than set, so it follows the other side only if both started in
    // the same state. For example, a checked item becomes unchecked after one notification.
    toggled.checked = !toggled.checked;
    // The one of these options Inkover keeps in the settings file itself.
    if (toggle == core::MirrorToggle::NoTopMostOnConection)
        WriteOption(sec::GIFAni, key::NoTopMostOnConection, toggled.checked);
    // Changing the wallpaper link reapplies its rule on this side too, which may change other GIF
    // items.
    if (toggle == core::MirrorToggle::ChangeGIFAniByWallPaper) ApplyChangeByWallPaperRule();
}

void TIconForm::RefreshSettingTexts() {
    TPrintForm& print = *App().PrintForm;
    // The settings dialog supplies the full item texts, including the current values. This runs at
    // build time and again whenever that dialog reports a change.
    MenuSetting.item(mm_.changeHotKey).text = print.HotKeyMenuText();
    MenuSetting.item(mm_.setSaveFolda).text = print.SaveFolderMenuText();
    MenuSetting.item(mm_.compression).text = print.CompressionMenuText();
}

void TIconForm::FindStartUpShortcut() {
    ALinkFilePath = platform::FindShortcutTo(platform::StartupFolder(), ThisProgram());
    // An empty path means no start-up shortcut points at this executable, so the item starts
    // unchecked.
    PopupMenuMainMenu.item(mm_.startUp).checked = !ALinkFilePath.empty();
}

void TIconForm::PopupMenuMainMenuPopup() {
    TInkoverMainForm& main = Main();
    core::MainMenuState st;
    st.isInkovering = main.IsInkovering;
    st.isDeskTopBoardEditing = IsDeskTopBoardEditing;
    st.isDeskTopBoardExist = IsDeskTopBoardExist;
    st.targetIsDeskTop = TInkoverMainForm::IsDeskTopWindow(main.AppHWND);
    st.enableScroollChecked = Checked(MenuSetting, mm_.enableScrooll);
    st.changeDeskTopBoardByWallPaperChecked = Checked(MenuDeskTopBoard, mm_.changeByWallPaper);
    st.deskTopBoardCount = App().PrintForm->Settings.deskTopBoardCount;
    // The enabled states are computed in one place from a snapshot of the session and board state,
    // then copied onto the items below.
    const core::MainMenuEnabled e = core::MainMenuEnabledStates(st);

    PopupMenu& m = PopupMenuMainMenu;
    m.item(mm_.createDeskTopBoard).enabled = e.createDeskTopBoard;
    m.item(mm_.deskTopBoard).enabled = e.deskTopBoard;
    m.item(mm_.gifAni).enabled = e.gifAni;
    m.item(mm_.stanp).enabled = e.stanp;
    m.item(mm_.showMainForm).enabled = e.showMainForm;
    m.item(mm_.startUp).enabled = e.startUp;
    MenuDeskTopBoard.item(mm_.changeDeskTopBoard).enabled = e.changeDeskTopBoard;
    MenuDeskTopBoard.item(mm_.showDeskTopBoard).enabled = e.showDeskTopBoard;
    MenuDeskTopBoard.item(mm_.changeByWallPaper).enabled = e.changeDeskTopBoardByWallPaper;
    MenuDeskTopBoard.item(mm_.hideOnNoConection).enabled = e.hideDeskTopBoardOnNoConection;
    MenuSetting.item(mm_.changeHotKey).enabled = e.changeHotKey;
    MenuSetting.item(mm_.setSaveFolda).enabled = e.saveFolda;
    // The compression item shares the save-folder state, since both open the same settings page.
    MenuSetting.item(mm_.compression).enabled = e.saveFolda;
    MenuSetting.item(mm_.noMoveWindow).enabled = e.noMoveWindow;
    MenuSetting.item(mm_.setWheelMove).enabled = e.setWheelMove;
    MenuSetting.item(mm_.awIconNoShow).enabled = e.awIconNoShow;
    GIFAniMenuPopup();
    // Sent last, after all item states are set, so the receiver hears of the menu only once it is
    // ready to show.
    SendText(L"PopupMenuShow");
}

void TIconForm::GIFAniMenuPopup() {
    // Loopster's windows not found yet (or found before Loopster came up) are looked up again.
    bool missing = !MoveAniFormHWND || !OperateMoveAniFormHWND;
    for (int n = 1; n <= 5; ++n) missing = missing || !AniFormHWND[n];
    if (missing) FindLoopsterWindows();
    auto visible = [](HWND w) { return w && ::IsWindowVisible(w); };

    PopupMenu& g = MenuGIFAni;
    // The clipboard text and the last downloaded link are compared by the core rules to decide
    // whether the copied-link item is enabled. An identical link leaves it off.
    const std::u16string clip = platform::ToU16(platform::ClipboardText(hwnd()));
    const std::u16string downloaded = platform::ToU16(DownLoadedGIFFile);
    core::GIFAniMenuInput in;
    for (int n = 1; n <= 5; ++n) {
        in.showChecked[n] = Options.gifShow[n];
        in.windowVisible[n] = visible(AniFormHWND[n]);
    }
    in.fullScreenVisible = visible(MoveAniFormHWND);
    in.panelVisible = visible(OperateMoveAniFormHWND);
    in.panelIconic = OperateMoveAniFormHWND && ::IsIconic(OperateMoveAniFormHWND);
    in.changeByWallPaperChecked = Checked(g, mm_.gifChangeByWallPaper);
    in.clipboardText = clip;
    in.downLoadedGIFFile = downloaded;
    const core::GIFAniMenuState st = core::GIFAniMenuStateOf(in);

    g.item(mm_.showCopyGIF).enabled = st.showCopyGIF;
    for (int n = 0; n <= 5; ++n) {
        platform::MenuItem& top = MenuGIFAniTopMost.item(n);
        top.enabled = st.topMostEnabled[n];
        // The state the timer keeps and the exit writes follows the item.
        if (n > 0 && !top.enabled) top.checked = Options.gifTopMost[n] = false;
        MenuStopMoveAnime.item(n).enabled = st.stopMoveAnime[n];
    }
    // The all-windows state is worked out from the five window states after the clearing above,
    // and only then copied to item 0.
    core::RestoreAllItemRule(Options.gifTopMost);
    MenuGIFAniTopMost.item(0).checked = Options.gifTopMost[0];
    // The topmost submenu itself stays enabled even when each of its items is disabled.
    g.item(mm_.gifTopMost).enabled = true;
    g.item(mm_.gifHideOnNoConection).enabled = st.hideOnNoConection;
    g.item(mm_.conectWallPaper).enabled = st.conectWallPaper;
    // Linking and unlinking the current state share one enabled rule.
    g.item(mm_.notConectWallPaper).enabled = st.conectWallPaper;
    g.item(mm_.panelSosa).enabled = st.panelSosaEnabled;
    g.item(mm_.panelSosa).checked = st.panelSosaChecked;
    g.item(mm_.topMostMoveAnime).enabled = st.topMostMoveAnime;
    g.item(mm_.stopMoveAnime).enabled = st.stopMoveAnime[0];
    SetGIFAniItemPictures(st);
}

bool TIconForm::ToggleOption(PopupMenu& menu, size_t item, bool enabledOnly) {
    // While the program is still starting, clicks change nothing and nothing is saved.
    if (Main().IsStart) return false;
    // With enabledOnly, a click on a disabled item is ignored. Without it, the check flips even if
    // the item is greyed.
    if (enabledOnly && !menu.item(item).enabled) return false;
    menu.item(item).checked = !menu.item(item).checked;
    return true;
}

void TIconForm::MenuCreateDeskTopBoardClick() {
    Main().StartDeskTopBoardEditing();
}

void TIconForm::MenuChangeDeskTopBoardClick() {
    App().PrintForm->ShowPage(TPrintForm::TabItemDeskTopBoard);
}

void TIconForm::MenuShowDeskTopBoardClick() {
    // Disabled items still toggle here, because enabledOnly is false.
    if (!ToggleOption(MenuDeskTopBoard, mm_.showDeskTopBoard, false)) return;
    const bool on = Checked(MenuDeskTopBoard, mm_.showDeskTopBoard);
    Options.deskTopBoardShow = on;  // written at exit
    // With no board yet, only the option changes. The board itself is created elsewhere.
    if (!IsDeskTopBoardExist) return;
    TDeskTopBoardForm& board = *App().DeskTopBoardForm;
    if (on) {
        ShowBoardAtBottom(board);
    } else {
        board.close();
    }
}

void TIconForm::MenuChangeDeskTopBoardByWallPaperClick() {
    if (!ToggleOption(MenuDeskTopBoard, mm_.changeByWallPaper, false)) return;
    PopupMenu& b = MenuDeskTopBoard;
    const bool on = Checked(b, mm_.changeByWallPaper);
    Options.deskTopBoardChangeByWallPaper = on;
    b.item(mm_.hideOnNoConection).enabled = on;
    SyncDeskTopBoardFormItems();
    TDeskTopBoardForm& board = *App().DeskTopBoardForm;
    const bool show = Checked(b, mm_.showDeskTopBoard);
    bool wanted = show;
    // The board shows when it is to be shown, unless both wallpaper options are on. In that case
    // it shows only if the current board is linked to the wallpaper: on=true, show=true, hide
    // checked and not linked gives wanted=false, so the board closes. With on=false, wanted simply
    // equals show.
    if (on && show && Checked(b, mm_.hideOnNoConection))
        wanted = CheckWallPaperConection(App().DeskTopBoardForm->Settings.showBoardNo);
    if (wanted) {
        ShowBoardAtBottom(board);
    } else {
        board.close();
    }
    // Saved only after the board has been shown or closed.
    WriteOption(sec::DeskTopBoard, key::ChangeByWallPaper, on);
}

void TIconForm::MenuHideDeskTopBoardOnNoConection2Click() {
    if (!ToggleOption(MenuDeskTopBoard, mm_.hideOnNoConection, false)) return;
    PopupMenu& b = MenuDeskTopBoard;
    const bool on = Checked(b, mm_.hideOnNoConection);
    Options.deskTopBoardHideOnNoConection = on;
    SyncDeskTopBoardFormItems();
    TDeskTopBoardForm& board = *App().DeskTopBoardForm;
    if (on) {
        // Turning the option on closes an unlinked board but leaves a linked one as it is. Turning
        // it off shows the board again only if the show item is checked.
        if (!CheckWallPaperConection(board.Settings.showBoardNo)) board.close();
    } else if (Checked(b, mm_.showDeskTopBoard)) {
        ShowBoardAtBottom(board);
    }
    WriteOption(sec::DeskTopBoard, key::HideOnNoConection, on);
}

void TIconForm::MenuStanpClick() {
    // Checked here too, so the click does nothing at start-up or while the item is off.
    if (Main().IsStart || !PopupMenuMainMenu.item(mm_.stanp).enabled) return;
    App().PrintForm->ShowPage(TPrintForm::TabItemStanp, false, {TPrintForm::TabItemPrint});
}

void TIconForm::MenuChangeHotKeyClick() {
    if (!MenuSetting.item(mm_.changeHotKey).enabled) return;
    App().PrintForm->ShowPage(TPrintForm::TabItemHotKey);
}

void TIconForm::MenuSetSaveFoldaClick() {
    if (!MenuSetting.item(mm_.setSaveFolda).enabled) return;
    // During a session the save-folder page opens with additional tab arguments. Outside a session
    // it opens with the page alone.
    if (Main().IsInkovering) {
        App().PrintForm->ShowPage(TPrintForm::TabItemSaveFolda, false,
                                  {TPrintForm::TabItemPrint, TPrintForm::TabItemStanp});
    } else {
        App().PrintForm->ShowPage(TPrintForm::TabItemSaveFolda);
    }
}

void TIconForm::MenuCompressionClick() {
    // The compression item has no page of its own and follows the save-folder item, including its
    // enabled check.
    MenuSetSaveFoldaClick();
}

void TIconForm::MenuNoMoveWindowClick() {
    if (!ToggleOption(MenuSetting, mm_.noMoveWindow, true)) return;
    Options.noMoveWindow = Checked(MenuSetting, mm_.noMoveWindow);
    // Each of these options has its own section and is stored under the same key name, Value.
    WriteOption(sec::NoMoveWindow, key::Value, Options.noMoveWindow);
}

void TIconForm::MenuNoMemoClearClick() {
    if (!ToggleOption(MenuSetting, mm_.noMemoClear, false)) return;
    TInkoverMainForm& main = Main();
    Options.noMemoClear = Checked(MenuSetting, mm_.noMemoClear);
    // The main form's help text is replaced only when the core rule returns a new text. Otherwise
    // it stays as it is.
    if (auto help = core::HelpTextAfterNoMemoClear(platform::ToU16(main.HelpText()), main.visible(),
                                                   TInkoverMainForm::IsDeskTopWindow(main.AppHWND),
                                                   Options.noMemoClear))
        main.SetHelpText(platform::ToWide(*help));
    WriteOption(sec::NoMemoClear, key::Value, Options.noMemoClear);
}

void TIconForm::MenuEnableScroollClick() {
    if (!ToggleOption(MenuSetting, mm_.enableScrooll, false)) return;
    TInkoverMainForm& main = Main();
    Options.enableScrooll = Checked(MenuSetting, mm_.enableScrooll);
    MenuSetting.item(mm_.setWheelMove).enabled = Options.enableScrooll;
    main.SetScrollAmountEnabled(core::ScrollAmountBoxEnabled(
        Options.enableScrooll, IsDeskTopBoardEditing, TInkoverMainForm::IsDeskTopWindow(main.AppHWND)));
    WriteOption(sec::EnableScrooll, key::Value, Options.enableScrooll);
}

void TIconForm::MenuSetWheelMoveClick() {
    TInkoverCanvasForm* canvas = App().InkoverCanvasForm.get();
    // Measuring needs a canvas and a running session. Otherwise the click does nothing.
    if (!canvas || !Main().IsInkovering) return;
    // 1. The user is told how to measure, and that the memo goes.
    constexpr wchar_t kHowTo[] =
        L"移動量を設定するにはメモ書き対象ウィンドウ上の目印になる任意の点をクリックしてください。\r\n"
        L"その後マウスホイールを回転してウィンドウがスクロールしたら、移動した先ほどクリックした点をクリックしてく"
        L"ださい。\r\n現在書かれているメモはクリアされます。";
    // Cancelling leaves the memo and the scroll amount unchanged.
    if (::MessageBoxW(hwnd(), kHowTo, L"Inkover", MB_OKCANCEL | MB_ICONINFORMATION | MB_TOPMOST) != IDOK) return;
    // 2.-4.
    canvas->StartWheelMeasurement();
}

void TIconForm::MenuAWIconNoShowClick() {
    if (!ToggleOption(MenuSetting, mm_.awIconNoShow, true)) return;
    Options.awIconNoShow = Checked(MenuSetting, mm_.awIconNoShow);
    // Turning the option on hides the icon form at once. Turning it off does not reopen it here.
    if (Options.awIconNoShow) close();
    WriteOption(sec::AWIconNoShow, key::Value, Options.awIconNoShow);
}

void TIconForm::MenuStartUpClick() {
    PopupMenu& m = PopupMenuMainMenu;
    // ToggleOption has already flipped the check, so the branch below reads the new state. A
    // failure sets the check back to its old state.
    if (!ToggleOption(m, mm_.startUp, true)) return;
    constexpr UINT kFlags = MB_ICONINFORMATION | MB_TOPMOST;
    if (Checked(m, mm_.startUp)) {
        const std::wstring exe = ThisProgram();
        const std::wstring folder = platform::StartupFolder();
        std::wstring link = folder;
        // A backslash is added only when missing, so "C:\Start" and "C:\Start\" both give
        // "C:\Start\Inkover.lnk".
        if (!link.empty() && link.back() != L'\\') link += L'\\';
        link += L"Inkover.lnk";
        CreateShortCutOk =
            !folder.empty() && platform::CreateShortcut(link, exe, exe.substr(0, exe.find_last_of(L'\\')));
        if (CreateShortCutOk) {
            ALinkFilePath = link;
            platform::MessageBoxText(hwnd(), kStartUpRegistered, texts::kCaption, kFlags);
        } else {
            m.item(mm_.startUp).checked = false;
            platform::MessageBoxText(hwnd(), kStartUpNotRegistered, texts::kCaption, kFlags);
        }
        return;
    }
    // Removal deletes the shortcut found at creation or the one made by this menu, and on success
    // forgets its path.
    if (platform::DeleteShortcut(ALinkFilePath)) {
        ALinkFilePath.clear();
        platform::MessageBoxText(hwnd(), kStartUpRemoved, texts::kCaption, kFlags);
    } else {
        m.item(mm_.startUp).checked = true;
        platform::MessageBoxText(hwnd(), kStartUpNotRemoved, texts::kCaption, kFlags);
    }
}

void TIconForm::MenuShowTrayIconAllwaysClick() {
    ShowTrayIconSettings();
}

void TIconForm::ShowTrayIconSettings() {
    TInkoverMainForm& main = Main();
    // Which command is used depends on the system flags, and it may be empty.
    std::wstring command = platform::ToWide(core::TrayIconSettingsCommand(main.IsWin10, main.IsVista));
    if (!main.IsWin10 && !command.empty()) {
        wchar_t expanded[MAX_PATH] = {};
        const DWORD n = ::ExpandEnvironmentStringsW(command.c_str(), expanded, MAX_PATH);
        // ExpandEnvironmentStringsW returns the size it needs, including the terminator. Zero, or
        // a size larger than the buffer, leaves an empty command.
        command = n > 0 && n <= MAX_PATH ? expanded : L"";
    }
    // The command is split into program and parameters. Empty parameters are passed as nullptr.
    const core::ShellCommand parts = core::SplitShellCommand(platform::ToU16(command));
    const std::wstring program = platform::ToWide(parts.program);
    const std::wstring parameters = platform::ToWide(parts.parameters);
    const auto r = reinterpret_cast<INT_PTR>(
        ::ShellExecuteW(hwnd(), nullptr, program.c_str(), parameters.empty() ? nullptr : parameters.c_str(),
                        nullptr, SW_SHOW));
    // ShellExecuteW returns a value above 32 on success. Anything else is shown to the user below.
    if (r > 32) return;
    wchar_t* text = nullptr;
    ::FormatMessageW(
        FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr,
        static_cast<DWORD>(r), 0, reinterpret_cast<wchar_t*>(&text), 0, nullptr);
    platform::MessageBoxText(hwnd(), text ? text : L"", L"情報", MB_ICONINFORMATION);
    if (text) ::LocalFree(text);
}

void TIconForm::MenuHelpClick() {
    // The help is not opened a second time while it is already showing.
    if (!Main().HelpShowing) Main().MenuHelpClick();
}

void TIconForm::MenuVersionClick() {
    App().VersionForm->show();
}

}  // namespace inkover
