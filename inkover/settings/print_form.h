// TPrintForm: the settings dialog "設定-Inkover" (printing, the start hot key, where memos are saved, and
// the picture lists). Its window also receives Loopster's notifications and files dropped on the stamp page.
#pragma once
#include <windows.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/argb_bitmap.h"
#include "inkover/shell/config.h"
#include "platform/form.h"
#include "platform/printer.h"

namespace platform {
class Control;
class Label;
class PaintBox;
class ThumbnailGrid;
}  // namespace platform
namespace core {
struct ThumbnailLayout;
}

namespace inkover {

class TPrintForm : public platform::Form {
public:
    // The pages, in tab order.
    enum Page : int {
        TabItemPrint = 0,
        TabItemHotKey = 1,
        TabItemSaveFolda = 2,
        TabItemStanp = 3,
        TabItemDeskTopBoard = 4,
        TabItemGIFAni = 5,
    };
    static constexpr int kPageCount = 6;

    TPrintForm();
    ~TPrintForm() override;
    // FormCreate: reads the hot key and counts, builds the pages and makes the hidden first show.
    bool Create(HWND owner);

    bool PrintFormIsStart = false;
    bool FormFirstShowed = false;
    DWORD HotKeyChangeStartTime = 0;

    // Counts read at creation (the stamp and board lists keep them up to date).
    PrintFormSettings Settings;
    void CollectExitSettings(ExitSettings& s) const;

    // ---- Opening the dialog (the menus and the overlay's print commands) ----
    void SetPageEnabled(int page, bool on);
    bool PageEnabled(int page) const;
    void SetActivePage(int page);
    int ActivePage() const;
    // Enables the page, makes it active, disables the listed pages and shows the dialog; modal runs until
    // the dialog is closed, with the other windows of the program disabled meanwhile.
    void ShowPage(int page, bool modal = false, std::initializer_list<int> disabledPages = {});

    // ---- Hot key ----
    int ShortCutMainKeyNo = 0;
    std::uint16_t SubKey = 115;
    std::wstring SubKeyName = L"[F4]";
    // The combination as the user reads it, such as "[Ctrl] + [F4]" (the text of LblHotKey).
    std::wstring HotKeyText() const;

    // ---- Save folder ----
    std::wstring MemoSaveFolda;
    // The [Memo] values, as the icon form hands them over at its creation.
    void ApplyMemoSettings(const IconFormSettings& s);
    int SaveFileExt() const;  // 0 png, 1 jpg, 2 bmp
    double CompressionValue() const;
    int SaveFileNameMode() const;  // 0 date-time, 1 serial number
    // The menu texts of the save folder (shortened to the menu's width in the menu font) and compression.
    std::wstring SaveFolderMenuText() const;
    std::wstring CompressionMenuText() const;
    std::wstring HotKeyMenuText() const;
    // Called whenever one of the three menu texts above changes.
    std::function<void()> OnMenuTextsChanged;

    // ---- Printing ----
    // The overlay's picture for printing: the whole overlay, or the copy-selection's rectangle when isAll is
    // false. Until the overlay hands its own, the overlay's rectangle is read from the screen.
    std::function<core::ArgbBitmap(bool isAll)> SaveToBitmap;
    // Prints the picture on one page of the chosen printer (the default one when none is chosen), scaled to
    // the page with its aspect ratio, and tells the user; false when it could not be printed.
    bool PrintPicture(const core::ArgbBitmap& picture);

    // ---- Desktop boards ----
    // Fills the board list from the board pictures (when the board window first shows).
    void LoadDeskTopBoards();
    // A board-editing session wrote the board numbered count - 1: its thumbnail joins the list and the
    // count is written. False when the picture cannot be read back; the picture is then deleted.
    bool AddDeskTopBoard();
    // Board n's picture was written over: its thumbnail follows.
    void ReloadDeskTopBoard(int n);

    // ---- Shown-GIF list (print_form_gifs.cpp) ----
    // Thumbnails for the whole shown-GIF history, as the icon form has read it at its creation.
    void LoadGIFAniThumbnails();
    // The thumbnail of history entry i, just appended; false (after telling the user) when its file is gone.
    bool AddGIFAniThumbnail(int i);

    // ---- Stamps (print_form_stanp.cpp) ----
    // Files dropped on the stamp page: each picture becomes the next stamp.
    void AddStanpFiles(const std::vector<std::wstring>& files);
    // Registers the stamp just written as number Settings.stanpCount − 1.
    void AddStanp();

protected:
    void onShow() override;
    bool onCloseQuery() override;
    void onClose() override;
    LRESULT onMessage(UINT msg, WPARAM wp, LPARAM lp) override;

private:
    struct Controls;
    std::unique_ptr<Controls> c_;
    platform::Printer Printer_;
    WNDPROC oldWndProc_ = nullptr;
    bool modalRunning_ = false;
    // The release of a key taken by the sub-key capture: kept from the dialog, so that a captured Alt or F10
    // does not open the system menu afterwards.
    WPARAM capturedKeyUp_ = 0;

    void BuildPages();
    void ShowPageControls();
    // A picture button's enabled state, with its caption coloured to match.
    static void SetButtonEnabled(platform::PaintBox& button, bool on);

    // Puts controls on a page (positions designed at 96 dpi in the dialog's client area; page is the area
    // under the tabs).
    struct PageBuilder {
        TPrintForm& form;
        HWND parent;
        RECT page;
        int& id;
        void put(int pageNo, platform::Control& ctl);
        void button(int pageNo, platform::PaintBox& b, const wchar_t* text, int x, int y, int wd, int h);
        void label(int pageNo, platform::Label& l, const std::wstring& text, int x, int y, int wd, int h);
        void grid(int pageNo, platform::ThumbnailGrid& g, int x, int y, int wd, int h,
                  const core::ThumbnailLayout& layout);
    };

    // The picture-list pages, each in a file of its own: stamps (print_form_stanp.cpp), desktop boards
    // (print_form_boards.cpp) and shown GIFs (print_form_gifs.cpp).
    struct StanpPage;
    struct DeskTopBoardPage;
    struct GIFAniPage;
    struct PageDeleter {
        void operator()(StanpPage* p) const;
        void operator()(DeskTopBoardPage* p) const;
        void operator()(GIFAniPage* p) const;
    };
    std::unique_ptr<StanpPage, PageDeleter> stanp_;
    std::unique_ptr<DeskTopBoardPage, PageDeleter> boards_;
    std::unique_ptr<GIFAniPage, PageDeleter> gifs_;
    void BuildStanpPage(PageBuilder& make);
    void EnterStanpPage();
    void LoadStanps();
    bool AddPreviewImage(StanpPage& list, int n);
    void SelectStanp(int n);
    bool WriteNextStanp(const core::ArgbBitmap& picture);
    void BtnChangeStanpClick();
    void BtnAddStanpClick();
    void BtnDelStanpClick();
    void BuildDeskTopBoardPage(PageBuilder& make);
    void EnterDeskTopBoardPage();
    void BuildGIFAniPage(PageBuilder& make);
    void EnterGIFAniPage();

    void FormFirstShow();
    void TabControl1Change();
    void ComboBoxPrinterChange();
    void BtnSetPrinterClick();
    void BtnPrintClick();
    void ComboBoxMainKeyChange();
    void BtnSetSubKeyClick();
    bool FormKeyDown(WPARAM key, LPARAM flags);
    void BtnSetFoldaClick();
    void TrackBarCompressionChange();
    void RadioButtonBmpChange();
    void RefreshHotKeyTexts(bool atCreation);
    void WriteMemoSettings() const;
    HWND OverlayWindow() const;

    static LRESULT CALLBACK SettingsWndProc(HWND w, UINT msg, WPARAM wp, LPARAM lp);
    LRESULT ReceiveDropFiles(HDROP drop);
};

}  // namespace inkover
