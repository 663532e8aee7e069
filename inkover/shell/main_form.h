// TInkoverMainForm: the tool palette, and the owner of the program's start-up, tray icon and shutdown.
#pragma once
#include <windows.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "core/argb_bitmap.h"
#include "core/ctrl_tap.h"
#include "core/geometry.h"
#include "core/pen_state.h"
#include "platform/form.h"
#include "platform/settings_file.h"
#include "platform/handles.h"
#include "platform/tray_icon.h"

namespace inkover {

class TInkoverMainForm : public platform::Form {
public:
    bool Create(HWND owner, HICON icon, HICON iconSmall);

    // Start-up state, read by the other forms.
    std::wstring Folda;      // program folder, trailing separator
    std::wstring DataFolda;  // data folder, no trailing separator
    bool IsStart = true;
    bool EndByMenu = false;
    bool IsVista = false;
    bool IsWin10 = false;
    bool Is64bitOS = false;
    HWND InkoverOwnerHWND = nullptr;
    int MenuBtnWidth = 0;

    // Session state.
    bool IsInkovering = false;
    bool MemoStarting = false;
    HWND AppHWND = nullptr;
    bool HelpShowing = false;
    bool AWIconShow_Hiding = false;

    // Pen state kept across runs (the palette's colour panel, width bar and marker box).
    uint32_t MemoColor = 0xFF4169E1;
    double MemoWidth = 3.0;
    bool IsMarker = false;

    // ---- Memo session (memo_session.cpp) ----
    DWORD GetAppStartTime = 0;
    bool IsHotKeyDowned = false;
    // The start button: ends the running session or starts choosing a target for a new one.
    void BtnStartMemoClick();
    // Lays out a session for the target already in AppHWND.
    void StartMemo();
    // Lays the overlay over the target again (the palette's re-fit label and window notifications).
    void LblShowMemoClick();
    // Starts a session over the desktop window to edit the desktop board.
    void StartDeskTopBoardEditing();
    // "Progman" or "WorkerW" with a "SHELLDLL_DefView" child.
    static bool IsDeskTopWindow(HWND w);
    // The window's bounds on screen: extended frame bounds where the system has them.
    RECT WindowBounds(HWND w) const;
    // The monitor a session works on (its work area when work is true): the target's monitor, or the
    // pointer's for the desktop and for board editing.
    RECT SessionMonitor(bool work) const;
    // The drawing help shown during a session, with the clearing warning where memos get cleared.
    std::wstring GeneralHelpText() const;
    // The hot key as the user reads it, such as "[F4]".
    std::wstring HotKeyText() const;

    // ---- Active-window icon and window notifications (controller/aw_icon.cpp) ----
    // Makes W the window under the icon and places the icon on its title bar.
    void ShowAWIcon(HWND w);
    // The newly active window does not take the icon: it leaves the topmost band (or closes).
    void LowerAWIcon(HWND w);
    void CloseAWIcon();
    RECT ActiveWindow_Rect{};
    RECT ActiveWindow_TitlebarRect{};
    bool IsExistTitlebar = false;
    int ActiveTitlebarBtnCount = 0;
    // Places the icon on AppHWND by the stored rectangles (also after a drag or a menu closed).
    void PlaceAWIcon();

    // ---- Main timer (main_timer.cpp) ----
    void Timer1Timer();
    void EnableTimer1(bool on);
    static bool IsTimer1Tick(UINT msg, WPARAM wp);
    bool IsGettingColor = false;
    DWORD CheckWallPaperTime = 0;
    DWORD InkoveringWithOutDragChangeTime = 0;
    // Ctrl pressed alone, which switches drawing without a held button; a window that receives another key
    // while Ctrl is down tells it here, so the press is a shortcut rather than the switch.
    core::CtrlTap ctrlTap_;
    void KeyPressedWithCtrl() { ctrlTap_.Chord(); }
    DWORD IconFormAndAniFormTopMostTime = 0;
    // The foreground window the timer last looked at, whether it is a 64-bit program's, and whether it
    // was shown (visible and not minimised) then.
    HWND lastForeground_ = nullptr;
    bool lastForeground64_ = false;
    bool lastForegroundShown_ = false;

    platform::TnTrayIcon nTrayIcon1;

    // The hook library's registered message (0 when it could not be registered).
    UINT CBTHookMsg() const { return cbtHookMsg_; }
    // A notification of the hook library, taken from the queue before dispatch.
    void HookNotification(HWND window, LPARAM code);

    // The End command of the menus: shut the program down.
    void MenuEndClick();
    // The help command of the menus ("使い方").
    void MenuHelpClick();
    // Whether the program registered to open the help page is the very program of the target window.
    bool HelpOpensInTarget() const;
    // Tray icon events.
    void nTrayIcon1Click();
    void nTrayIcon1DblClick();

    std::wstring ConfigPath() const { return platform::SettingsFile::InDataFolder(DataFolda).Path(); }

    // ---- Palette (palette.cpp) ----
    TInkoverMainForm();
    ~TInkoverMainForm() override;
    // The current values of every pen control: the overlay reads them when it draws.
    core::PenState Pen() const;
    // The help expander's label.
    void SetHelpText(const std::wstring& text);
    std::wstring HelpText() const;
    // The re-fit label, shown during a session.
    void SetReFitLabelVisible(bool on);
    // The operation group "操作" with the pen controls.
    void SetOperationsEnabled(bool on);
    // The undo and redo buttons follow the overlay's history.
    void UpdateUndoButtons(bool canUndo, bool canRedo);
    // Collapses the help expander; the palette then ends a little below the scroll-amount box.
    void CollapseHelpExpander();
    // The start button's picture (a PNG file); a file that cannot be read leaves the button without one.
    void SetStartButtonImage(const std::wstring& pngPath);
    void SetScrollAmountText(const std::wstring& text);
    void SetScrollAmountEnabled(bool on);
    // A click on the scroll-amount box (the scroll-amount measurement).
    std::function<void()> OnScrollAmountClick;
    void SetColorPickChecked(bool on);
    // Text insertion ends with each placed text unless continuous insertion is ticked.
    void SetMemoTextChecked(bool on);
    // The bucket is one-shot: the overlay unticks it after a fill.
    void SetFillChecked(bool on);
    // Writes the colour panel, with the colour-change effects.
    void SetMemoColor(std::uint32_t argb);
    // The stamp tool: usable with a picture once the stamp library has stamps, "NoStamp" and disabled
    // without. The stamp library keeps it up to date.
    int SelectedStanpImageNo = 0;
    void SetStanpToolEnabled(bool on);
    bool StanpToolEnabled() const;
    // The palette's "スタンプ変更" button, usable with at least two stamps.
    void SetChangeStanpEnabled(bool on);
    bool ChangeStanpEnabled() const;
    // The palette's stamp picture, which the stamp shape draws; an empty picture clears it.
    void SetStanpImage(const core::ArgbBitmap& picture);
    // Outer width of the palette window.
    int PaletteWidth() const;
    // The font button: the font dialog, modal, at the work area's top-left corner.
    void ShowFontDialog();

private:
    struct PaletteControls;
    std::unique_ptr<PaletteControls> palette_;
    void CreatePalette();
    void CreatePaletteMenu();
    void ApplyPenRules();
    void PathChanged(int index);
    void LineStyleChanged();
    void LineWidthChanged();
    void MemoColorChanged();
    void MarkerChanged();
    void MemoTextChanged();
    void ToggleHelpExpander();
    void LayoutHelp();
    void ShowMenuHint(bool on);
    void PopupPaletteMenu();
    void PaintLineSample(HDC dc, const RECT& r) const;
    void PaintStanpImage(HDC dc, const RECT& r) const;
    void BtnChangeStanpClick();
    LRESULT onMessage(UINT msg, WPARAM wp, LPARAM lp) override;
    void onDpiChanged(UINT oldDpi, UINT newDpi) override;
    std::wstring startImagePath_;
    // ---- end of palette ----

public:
protected:
    void onShow() override;
    bool onCloseQuery() override;
    void onClose() override;

private:
    void EndMemo();
    void PlaceTarget();
    // Keeps an edited desktop board; false when its picture could not be written (the session stays).
    bool SaveDeskTopBoard();
    platform::UniqueIcon sessionTrayIcon_;

    void FormCreate();
    void FirstShow();
    void BindHookLibrary();
    void AddTrayIcon();
    void CheckCleanExitMarker();
    void WriteExitSettings();
    void StopHook();
    static LRESULT CALLBACK MainWndProc(HWND w, UINT msg, WPARAM wp, LPARAM lp);

    WNDPROC oldWndProc_ = nullptr;
    UINT taskbarCreatedMsg_ = 0;
    UINT cbtHookMsg_ = 0;
    platform::UniqueModule hookLibrary_;
    bool hookStarted_ = false;
};

}  // namespace inkover
