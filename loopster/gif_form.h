// The GIF windows No1..No5: borderless windows whose blue background is made transparent by a
// colour key. No1 (TLoopsterForm) also carries the command receiver and the shared state.
#pragma once
#include <windows.h>

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "core/ini_document.h"
#include "core/move_anime_data.h"
#include "core/showed_gif_history.h"
#include "core/wallpaper_identity.h"
#include "core/wp_gif_ani_data.h"
#include "loopster/bevel_label.h"
#include "loopster/gif_view.h"
#include "platform/form.h"
#include "platform/settings_file.h"

namespace loopster {

class GifPopupMenu;

class TGIFForm : public platform::Form {
public:
    // n is the window number 1..5, also the form's tag.
    bool Create(int n);
    int Tag = 0;

    // Plays the GIF in `bytes` (already checked) in place of the picture shown; false when it has no
    // usable frame, and then the picture stays.
    bool ShowGIF(std::vector<std::uint8_t> bytes);
    // Lends the playing picture to the moving-animation stage while the window is hidden for it, so one copy
    // of the file and its frames serves both; the window holds nothing meanwhile.
    GifView LendView() { return std::exchange(view_, GifView{}); }
    // Takes the lent picture back with the window's own colour key, unless the window was given another
    // picture meanwhile.
    void TakeBackView(GifView v);
    int GIFWidth() const { return view_.width(); }
    int GIFHeight() const { return view_.height(); }
    // Window colour and key colour become `c` and the key is on.
    void SetFormColor(COLORREF c);
    // Switches the colour key off (the window colour shows and marks the window's extent) or on again.
    void SetColorKeyOn(bool on);
    COLORREF FormColor() const { return color_; }
    bool ColorKeyOn() const { return keyOn_; }

    // Hint labels (gif_hints.cpp): element 0 is "No" + n, further ones carry LBLHintText broken into lines.
    std::vector<std::unique_ptr<TBevelLabel>> ABevelLabel;
    void HideHintLabels();
    // The pointer came onto the picture: after 500 ms on it the hint shows.
    void Image1MouseEnter();
    // Lays the hint labels out for the window's size.
    void FormResize();

protected:
    virtual const wchar_t* ClassName() const;
    LRESULT onMessage(UINT msg, WPARAM wp, LPARAM lp) override;
    void onShow() override;
    void onPaint(HDC dc, const RECT& client) override;
    void onDpiChanged(UINT oldDpi, UINT newDpi) override;

private:
    void ScheduleNextFrame();
    void FormMouseWheel(WPARAM wp, LPARAM lp);
    void FollowDrag(WPARAM keys);

    // The hint's part of the window's messages; true when the message is handled.
    bool HintMessage(UINT msg, WPARAM wp, LPARAM lp);
    bool CreateHintLabels();
    void LblHintMouseDown(const LabelMouse& m);
    void LblHintMouseMove(const LabelMouse& m);
    bool mouseOnPicture_ = false;

    GifView view_;
    COLORREF color_ = RGB(0, 0, 255);
    bool keyOn_ = true;
    // Screen position of the left-button press that may become a drag; watched until the button is up.
    POINT MouseDownPos{};
    bool watchingDrag_ = false;
};

class TLoopsterForm : public TGIFForm {
public:
    bool CreateMain();

    std::wstring Folda;
    std::wstring DataFolda;
    bool IsStart = true;
    std::array<std::wstring, 6> AniFileName;
    std::array<bool, 6> IsMove{};
    HWND PrintFormHWND = nullptr;

    // State that Inkover's commands set (channel.cpp); arrays are indexed by window number 1..5.
    TGIFForm* ActiveForm = nullptr;
    std::array<bool, 6> IsTopMost{};
    std::array<COLORREF, 6> GIFAniTransparentColor{16711680, 16711680, 16711680,
                                                   16711680, 16711680, 16711680};
    bool IsAllGIFTransparent = false;
    bool IsInkovering = false;
    bool IsPopupMenuOfInkover = false;
    DWORD PopupMenuStartTime = 0;
    std::array<bool, 6> AnimeFormVisibleOnPopupMenuShow{};
    UINT Timer1Interval = 0;  // the pace the timer runs at, 0 while it is off
    std::vector<core::ShowedGIFAniData> ShowedGIFAniData;
    std::wstring DownLoadedGIFFile;

    // Start-up state of the GIF windows (Init, LoadGIFAni), indexed by window number 1..5.
    std::array<bool, 6> IsStartShow{};
    std::array<bool, 6> GIFAniFileExistOnStart{};
    std::array<bool, 6> GIFAniFirstChanged{};
    bool IsWPChange = false;  // the next load comes from a wallpaper set and keeps the window's bounds
    bool WallPaperOnlyOnStart = false;  // only the wallpaper's GIFs show: none is shown at start-up

    // Start-up proper once all forms exist: every GIF window set up from the settings file, then IsStart
    // is cleared.
    void StartUp();
    // Sets up window n from the settings read at start-up (`doc` is null when there is no file).
    void Init(int n, const core::IniDocument* doc);
    // Loads a GIF file into the active window; on failure says so and the window keeps its picture.
    bool LoadGIFAni(const std::wstring& file);
    // Applies a key colour to the active window.
    void SetGIFFormColor(COLORREF c);

    // Colour menu of a GIF window (gif_colors.cpp); they act on ActiveForm.
    void MenuBackGroundTransparentClick();
    void MenuSetTranpsparentColorClick();
    void MenuSetTransparentPointClick();
    void ChangeGIFFormColor(COLORREF c);
    // The screen colour under the mouse pointer.
    COLORREF GetTransparentColor();
    // A left press on window w's picture: ends a waiting colour pick with the colour under the pointer.
    void TakeTransparentPointColor(TGIFForm& w);

    // A colour pick waits for its click since this tick count; 0 = none.
    DWORD GettingTransparentPointColorStartTime = 0;
    bool NoShowChangeGIFFormColorByClickPointMsg = false;
    // Enabled state of the popup menu's "背景を透明にする" and "クリックした点の色に".
    bool MenuBackGroundTransparentEnabled = true;
    bool MenuSetTransparentPointEnabled = true;
    // When the hint labels were shown; 0 = not shown.
    DWORD HintShowTime = 0;
    std::wstring LBLHintText =
        L"クリックしてからマウスホイールを回転するとサイズ変更できます。\r\n"
        L"[X]キーを押しながら回転すれば横サイズ、"
        L"[Y]キーを押しながら回転すれば縦サイズを変更できます。";
    // A hint-label layout is in progress; wheel sizing waits for it.
    bool FormResizing = false;
    // When Loopster's own popup menu last opened; cleared 10 s later.
    DWORD LoopsterPopupMenuStartTime = 0;

    // The shared popup menu (gif_menu.cpp), opened by a right press on window w's picture; file drops on
    // window w (gif_drop.cpp); the GIF behind a copied link (gif_copy_link.cpp).
    std::shared_ptr<GifPopupMenu> PopupMenu1;
    void OpenPopupMenu(TGIFForm& w);
    void DropFileTarget1Drop(TGIFForm& w, HDROP drop);
    void MenuChangeToCopyGIFClick();

    // The moving-animation records of every GIF file, and per window the pattern it uses (0..4) and the
    // tick counts of its last random steps.
    std::vector<core::TMoveAnimeData> MoveAnimeData;
    std::array<int, 6> CurrentMoveAnimeDataNo{};
    std::array<DWORD, 6> RandomTimeX{};
    std::array<DWORD, 6> RandomTimeY{};

    // Wallpaper sets (wp_gif_ani.cpp): what the windows show, tied to wallpapers and applied when the
    // wallpaper changes.
    struct WallPaperSetState {
        std::vector<core::TWPGIFAniData> WPGIFAniData;
        int ShowWPGIFAniDataNo = -1;                       // the set applied last, -1 = none
        bool IsGIFAniChanging = false;                     // a set is being applied
        std::int64_t ShowingWPFSize = 0;                   // size of the wallpaper the check saw last
        DWORD CheckWallPaperTime = 0;                      // tick count of the last check
        std::vector<std::u16string> ReportedMissingFiles;  // gone GIF files already told of
    } WallPaperSets;
    // Applies the set tied to wallpaper `wp`; true when one was found.
    bool ChangeGIFAniByWallPaper(const core::TWallPaperInfo& wp);
    // Fills set s from the windows as they stand and writes it.
    void CaptureWPGIFAniData(int s);
    // Writes [WPGIFAniData] Count and set `only`, or every set when `only` is -1.
    void SaveWPGIFAniData(int only);
    // Tie and untie the current display state and the wallpaper shown.
    void MenuGIFAniConectWallPaperClick();
    void MenuGIFAniNotConectWallPaperClick();
    // Two of the wallpaper options after their check changed, by a click or by a command of Inkover's.
    void ChangeByWallPaperChanged();
    void HideOnNoConectionChanged();
    // Step 1 of the timer: at most every 3 s, the wallpaper's size looked at and its set applied on a change.
    void CheckWallPaper(DWORD now);
    // Whether that check has anything to do: sets exist and the option to follow the wallpaper is on.
    bool FollowsWallPaper() const;

    // The 200 ms timer (loopster_timer.cpp), switched on once start-up has finished. While it has nothing
    // to do it rests at a slower pace; WakeTimer1 brings it back to 200 ms for work that just began.
    void EnableTimer1();
    void DisableTimer1();
    void WakeTimer1();
    void Timer1Timer();

    std::wstring ConfigPath() const { return platform::SettingsFile::InDataFolder(DataFolda).Path(); }

    // Runs one command of Inkover's (the text of the receiver edit).
    void Edit1Change();
    // Sends one notification to Inkover's settings window.
    void SendData(const std::wstring& text);

protected:
    const wchar_t* ClassName() const override { return L"TLoopsterForm"; }
    bool onCloseQuery() override;
    void onClose() override;

private:
    void WriteShutdownSettings();
    static LRESULT CALLBACK Edit1Proc(HWND w, UINT msg, WPARAM wp, LPARAM lp);
    HWND edit1_ = nullptr;
    WNDPROC edit1OldProc_ = nullptr;
};

}  // namespace loopster
