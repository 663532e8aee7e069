// The desktop-board page of the settings dialog: the boards as thumbnails two to a row, the wallpapers the
// selected board is tied to, showing another board on the desktop, deleting a board (the later ones
// renumbered) and untying a wallpaper.
#include "common/config_keys.h"
#include "core/board_delete.h"
#include "core/board_list.h"
#include "inkover/boards/desktop_board_form.h"
#include "inkover/controller/icon_form.h"
#include "inkover/settings/print_form.h"
#include "inkover/shell/inkover_app.h"
#include "inkover/shell/main_form.h"
#include "inkover/shell/texts.h"
#include "platform/controls.h"
#include "platform/menu.h"
#include "platform/picture_file.h"
#include "platform/pump.h"
#include "platform/thumbnail_grid.h"
#include "platform/wallpaper_preview.h"

namespace inkover {
namespace {

namespace cfg = common::cfg;
using platform::MessagePump;

// The page's messages, each shown in a topmost box under texts::kCaption: the delete question, the
// two delete failures that DeleteDeskTopBoard can report (a file that could not be renamed, a
// settings file that could not be written) and an untie that could not be saved.
constexpr wchar_t kDeleteQuestion[] = L"選択したデスクトップボードを削除しますか?";
constexpr wchar_t kNotMoved[] =
    L"デスクトップボードの画像ファイルの名前を変更できなかったため、削除できませんでした。\r\n"
    L"デスクトップボードはそのまま残してあります。";
constexpr wchar_t kNotSaved[] =
    L"設定ファイルに書き込めなかったため、デスクトップボードを削除できませんでした。\r\n"
    L"デスクトップボードはそのまま残してあります。";
constexpr wchar_t kUntieNotSaved[] = L"設定ファイルに書き込めなかったため、関連付けを削除できませんでした。";

// Designed sizes of the page's parts.
constexpr int kBoardListWidth = 425, kBoardListHeight = 337;
// The wallpaper list sits against the page's right edge; the two buttons go 8 below its bottom.
constexpr int kWallPaperListWidth = 144, kWallPaperListHeight = 265;
// The hovered wallpaper's name box is placed with its right edge on the wallpaper list's left
// edge, so it reaches over the board list.
constexpr int kNameBoxWidth = 345, kNameBoxHeight = 39;
// Passed to core::WallPaperNameTop with the tab control's designed bottom to keep the name box
// within the page.
constexpr int kNameBoxMargin = 50;
// Background of the name box, whose text is set to white.
constexpr COLORREF kDimGrey = RGB(0x69, 0x69, 0x69);

// Each UTF-16 unit is widened one by one into a wchar_t, so on Windows, where both are 16 bits,
// the text is unchanged; U is the reverse step for the core calls.
std::wstring W(std::u16string_view s) {
    return std::wstring(s.begin(), s.end());
}
std::u16string U(std::wstring_view s) {
    return std::u16string(s.begin(), s.end());
}

// A fresh Config on each call, so every Read or Update works on the settings file as it is at that
// moment.
Config BoardConfig() {
    return Config(App().InkoverMainForm->ConfigPath());
}

// The backslash is added here, while the paths joined to Folda further down are appended without
// one.
std::wstring BoardFolder() {
    return App().InkoverMainForm->DataFolda + L"\\DeskTopBoard";
}

std::wstring BoardFile(int n) {
    return W(core::DeskTopBoardFile(U(BoardFolder()), n));
}

// True only for an existing file; a missing path gives INVALID_FILE_ATTRIBUTES and a folder is
// rejected.
bool FileExists(const std::wstring& path) {
    const DWORD a = ::GetFileAttributesW(path.c_str());
    return a != INVALID_FILE_ATTRIBUTES && !(a & FILE_ATTRIBUTE_DIRECTORY);
}

// The board pictures as they lie in the data folder. A rename never replaces a file already there.
class BoardFolderFiles : public core::BoardFiles {
public:
    bool Exists(const std::u16string& path) const override { return FileExists(W(path)); }
    bool Move(const std::u16string& from, const std::u16string& to) override {
        return ::MoveFileW(W(from).c_str(), W(to).c_str()) != FALSE;
    }
    bool Remove(const std::u16string& path) override { return ::DeleteFileW(W(path).c_str()) != FALSE; }
};

}  // namespace

// The board page's controls and selection; the boards themselves live in the desktop-board form's
// DeskTopBoardData, so Count() is that list's size, not the grid's.
struct TPrintForm::DeskTopBoardPage {
    explicit DeskTopBoardPage(TPrintForm& f) : form(f) {}
    TPrintForm& form;
    // RectDeskTopBoard: the board thumbnails with the selection frames drawn over them.
    platform::ThumbnailGrid ImgDeskTopBoard;
    platform::Label LblWallPaper;
    // VertScrollBoxWallPaper: the selected board's tied wallpapers.
    platform::ThumbnailGrid ImgWallPaper;
    // RectWallPaperFileName with LblWallpaperFileName: the hovered wallpaper's file name.
    platform::Label RectWallPaperFileName;
    platform::PaintBox BtnChangeDeskTopBoard, BtnDelDeskTopBoard;
    platform::PopupMenu PopupMenuWallpaper;
    int SelectedDeskTopBoardNo = 0;
    // Set by a right-click on a wallpaper for the popup menu's handler; -1 once that wallpaper is
    // untied.
    int SelectedWallPaperNo = -1;
    core::ArgbBitmap noFile;  // Data\NoFile.png, read once
    RECT tabControl{};        // designed bounds of the tab control, for placing the name box

    TDeskTopBoardForm& Board() const { return *App().DeskTopBoardForm; }
    int Count() const { return static_cast<int>(Board().DeskTopBoardData.size()); }

    // Loaded on first use; a width of 0 means not yet read, so an unreadable placeholder is tried
    // again on the next call.
    const core::ArgbBitmap& NoFilePicture() {
        if (noFile.width() == 0)
            noFile = platform::LoadArgb(App().InkoverMainForm->Folda + L"Data\\NoFile.png");
        return noFile;
    }

    // A board picture that cannot be read stands in the list as the placeholder.
    core::ArgbBitmap BoardPicture(int n) {
        core::ArgbBitmap picture = platform::LoadArgb(BoardFile(n));
        return picture.width() > 0 ? picture : NoFilePicture();
    }

    // The messages are pumped after each preview so the dialog keeps responding while a long
    // wallpaper list loads.
    core::ArgbBitmap WallPaperPicture(const core::TWallPaperInfo& w) {
        core::ArgbBitmap picture = platform::LoadWallPaperPreview(
            w, App().InkoverMainForm->Folda + L"TranscodedWallpaper.jpg", NoFilePicture());
        MessagePump::ProcessMessages();
        return picture;
    }

    // Showing another board needs at least two boards; deleting needs one. With a count of 1,
    // Change is disabled and Delete enabled.
    void SetButtons() {
        const int count = Count();
        SetButtonEnabled(BtnChangeDeskTopBoard, count > 1);
        SetButtonEnabled(BtnDelDeskTopBoard, count > 0);
    }

    // Out-of-range cells are ignored; every other cell gets a thin black frame and the chosen one
    // a thicker red frame, then the wallpaper list is refilled for it.
    void ImgDeskTopBoardClick(int n) {
        if (n < 0 || n >= ImgDeskTopBoard.count()) return;
        SelectedDeskTopBoardNo = n;
        std::vector<platform::ThumbnailGrid::Frame> frames;
        for (int i = 0; i < ImgDeskTopBoard.count(); ++i) {
            if (i == n) continue;
            frames.push_back({i, RGB(0, 0, 0), 1, 2});
        }
        frames.push_back({n, RGB(255, 0, 0), 2, 2});  // last, so that it is drawn over its neighbours'
        ImgDeskTopBoard.setFrames(std::move(frames));
        SetButtonEnabled(BtnChangeDeskTopBoard, Count() > 1);
        // A valid cell is selected here, so there is always something to delete.
        SetButtonEnabled(BtnDelDeskTopBoard, true);
        ShowWallPapers();
    }

    void ShowWallPapers() {
        const int n = SelectedDeskTopBoardNo;
        // An out-of-range selection, such as 0 with no boards left, gives an empty wallpaper list.
        const std::vector<core::TWallPaperInfo> list = n >= 0 && n < Count()
                                                           ? Board().DeskTopBoardData[n].WallPaperInfo
                                                           : std::vector<core::TWallPaperInfo>{};
        const int count = static_cast<int>(list.size());
        ImgWallPaper.setCount(count);
        for (int k = 0; k < count; ++k) ImgWallPaper.setPicture(k, WallPaperPicture(list[k]));
        RectWallPaperFileName.setVisible(false);
    }

    void WallPaperHover(int k) {
        const int n = SelectedDeskTopBoardNo;
        // A negative k (the pointer off any thumbnail) or an index the selected board no longer
        // has hides the name box.
        if (k < 0 || n < 0 || n >= Count() ||
            k >= static_cast<int>(Board().DeskTopBoardData[n].WallPaperInfo.size())) {
            RectWallPaperFileName.setVisible(false);
            return;
        }
        RectWallPaperFileName.setText(W(Board().DeskTopBoardData[n].WallPaperInfo[k].FileName));
        // Right edge at the thumbnail's left edge, top level with the pointer.
        POINT p{};
        ::GetCursorPos(&p);
        ::ScreenToClient(form.hwnd(), &p);
        const UINT dpi = ImgWallPaper.dpi();
        const RECT list = ImgWallPaper.bounds();
        // The pointer's y is brought back to 96-dpi units before WallPaperNameTop picks the box's
        // top.
        const int top = core::WallPaperNameTop(platform::Unscale(p.y, dpi), kNameBoxHeight, tabControl.bottom,
                                               kNameBoxMargin);
        RectWallPaperFileName.setBounds(list.left - kNameBoxWidth, top, kNameBoxWidth, kNameBoxHeight);
        RectWallPaperFileName.setVisible(true);
        // The box overlaps the board list, so it is raised above it.
        RectWallPaperFileName.bringToFront();
    }

    void WallPaperRightDown(int k) {
        SelectedWallPaperNo = k;
        // The name box is hidden so it does not cover the menu, which opens at the pointer's
        // screen position.
        RectWallPaperFileName.setVisible(false);
        POINT p{};
        ::GetCursorPos(&p);
        PopupMenuWallpaper.popup(form.hwnd(), p.x, p.y);
    }

    void MenuDelWallPaperConectionClick() {
        TDeskTopBoardForm& board = Board();
        const int n = SelectedDeskTopBoardNo, k = SelectedWallPaperNo;
        // Both indices are checked again, since the board list or its wallpapers may have changed
        // since the right-click.
        if (n < 0 || n >= Count()) return;
        std::vector<core::TWallPaperInfo>& list = board.DeskTopBoardData[n].WallPaperInfo;
        if (k < 0 || k >= static_cast<int>(list.size())) return;
        // The section is written first: a list that could not be saved stays as the file has it.
        const bool saved = BoardConfig().Update([&](core::IniDocument& doc) {
            // The untie edits a copy, so the list in memory changes only after the file has been
            // written.
            std::vector<core::TWallPaperInfo> l = list;
            core::UntieWallPaper(doc, n, l, k);
        });
        if (!saved) {
            ::MessageBoxW(form.hwnd(), kUntieNotSaved, texts::kCaption, MB_TOPMOST | MB_ICONERROR);
            return;
        }
        const IconFormSettings& o = App().IconForm->Options;
        // With boards following the wallpaper and hidden when none is tied, untying the wallpaper
        // now shown (matched by file size) closes the board window.
        if (o.deskTopBoardChangeByWallPaper && o.deskTopBoardHideOnNoConection &&
            list[k].FileSize == board.ShowingWPFSize)
            board.close();
        // Erased only after list[k] has been read above.
        list.erase(list.begin() + k);
        ImgWallPaper.remove(k);
        SelectedWallPaperNo = -1;
    }

    void BtnChangeDeskTopBoardClick() {
        TDeskTopBoardForm& board = Board();
        const int n = SelectedDeskTopBoardNo;
        // Nothing happens when the selection is already the shown board; after a switch the dialog
        // closes.
        if (n == board.Settings.showBoardNo || n < 0 || n >= Count()) return;
        board.ChangeDeskTopBoard(n, -1);
        if (board.visible()) board.PlaceInZOrder();
        form.close();
    }

    void BtnDelDeskTopBoardClick() {
        TDeskTopBoardForm& board = Board();
        const int S = SelectedDeskTopBoardNo;
        const int count = Count();
        if (S < 0 || S >= count) return;
        if (::MessageBoxW(form.hwnd(), kDeleteQuestion, texts::kCaption,
                          MB_YESNO | MB_ICONQUESTION | MB_TOPMOST) != IDYES)
            return;
        // Kept before the call, because DeleteDeskTopBoard is handed showBoardNo and may change
        // it.
        const int shownBefore = board.Settings.showBoardNo;
        BoardFolderFiles files;
        const Config config = BoardConfig();
        core::IniDocument doc = config.Read();
        // The renumbered sections go into the file as it is at the moment of writing.
        const auto save = [&](const core::IniDocument& written) {
            // The renumbered board sections, counted with the number of boards before deletion,
            // are copied into the freshly read file, so other sections changed since the Read
            // above are kept.
            return config.Update([&](core::IniDocument& d) { core::CopyBoardSections(written, d, count); });
        };
        const core::BoardDeleteResult result = core::DeleteDeskTopBoard(
            doc, files, U(BoardFolder()), board.DeskTopBoardData, board.Settings.showBoardNo, S, save);
        if (result != core::BoardDeleteResult::Deleted) {
            // NotFound is silent; NotSaved shows kNotSaved and any other failure kNotMoved.
            if (result != core::BoardDeleteResult::NotFound)
                ::MessageBoxW(form.hwnd(),
                              result == core::BoardDeleteResult::NotSaved ? kNotSaved : kNotMoved,
                              texts::kCaption, MB_TOPMOST | MB_ICONERROR);
            return;
        }
        // Taken from the board data after deletion; deleting board 1 of 3 leaves 2, and grid cell
        // 1 is removed to match.
        const int left = Count();
        board.Settings.count = left;
        board.Settings.isExist = left > 0;
        form.Settings.deskTopBoardCount = left;
        App().IconForm->IsDeskTopBoardExist = left > 0;
        ImgDeskTopBoard.remove(S);
        // The deleted board was on the desktop: board 0 takes its place, or the desktop shows none.
        if (shownBefore == S) {
            if (left > 0) {
                board.ShowShownBoardRecord();
            } else {
                board.close();
            }
        }
        // The cells after S have shifted, so the old frames are dropped and board 0 is selected
        // afresh.
        ImgDeskTopBoard.clearFrames();
        if (left > 0) {
            ImgDeskTopBoardClick(0);
        } else {
            // With no boards left, the wallpaper list empties because index 0 is out of range.
            SelectedDeskTopBoardNo = 0;
            ShowWallPapers();
        }
        SetButtons();
    }
};

// Defined here, where DeskTopBoardPage is a complete type.
void TPrintForm::PageDeleter::operator()(DeskTopBoardPage* p) const {
    delete p;
}

void TPrintForm::BuildDeskTopBoardPage(PageBuilder& make) {
    // The handlers below capture p by reference to this heap object, so they stay valid as long as
    // boards_ holds it.
    boards_.reset(new DeskTopBoardPage(*this));
    DeskTopBoardPage& p = *boards_;
    const RECT& page = make.page;
    const int x = page.left, y = page.top + 1;
    // Designed bounds of the tab control, used only to keep the name box within the page.
    p.tabControl = {8, 8, 8 + 577, 8 + 377};

    core::ThumbnailLayout boardLayout{200, 100, 200, 100, 2};
    make.grid(TabItemDeskTopBoard, p.ImgDeskTopBoard, x, y, kBoardListWidth, kBoardListHeight, boardLayout);
    p.ImgDeskTopBoard.onClick = [&p](int n) { p.ImgDeskTopBoardClick(n); };
    // A double-click selects the board and shows it on the desktop, which closes the dialog.
    p.ImgDeskTopBoard.onDoubleClick = [&p](int n) {
        p.ImgDeskTopBoardClick(n);
        p.BtnChangeDeskTopBoardClick();
    };

    const int wx = page.right - kWallPaperListWidth;
    make.label(TabItemDeskTopBoard, p.LblWallPaper, L"関連付けられた壁紙", wx + 6, y + 2,
               kWallPaperListWidth - 6, 18);
    core::ThumbnailLayout wallPaperLayout{120, 60, 120, 65, 1};
    make.grid(TabItemDeskTopBoard, p.ImgWallPaper, wx, y + 22, kWallPaperListWidth, kWallPaperListHeight,
              wallPaperLayout);
    p.ImgWallPaper.onHover = [&p](int k) { p.WallPaperHover(k); };
    p.ImgWallPaper.onRightDown = [&p](int k) { p.WallPaperRightDown(k); };
    p.PopupMenuWallpaper.add(L"関連付けない", [&p] { p.MenuDelWallPaperConectionClick(); });

    const int by = y + 22 + kWallPaperListHeight + 8;
    make.button(TabItemDeskTopBoard, p.BtnChangeDeskTopBoard, L"変更", wx, by, 68, 36);
    p.BtnChangeDeskTopBoard.onClick = [&p] { p.BtnChangeDeskTopBoardClick(); };
    make.button(TabItemDeskTopBoard, p.BtnDelDeskTopBoard, L"削除", wx + kWallPaperListWidth - 68, by, 68,
                36);
    p.BtnDelDeskTopBoard.onClick = [&p] { p.BtnDelDeskTopBoardClick(); };

    // Its starting place is replaced on each hover; it stays hidden until then.
    make.label(TabItemDeskTopBoard, p.RectWallPaperFileName, L"", wx - kNameBoxWidth, y, kNameBoxWidth,
               kNameBoxHeight);
    p.RectWallPaperFileName.setBackColor(kDimGrey);
    p.RectWallPaperFileName.setTextColor(RGB(0xFF, 0xFF, 0xFF));
    p.RectWallPaperFileName.setVisible(false);
}

// On entering the page, the board shown on the desktop is selected and scrolled into view, but
// only when the grid has cells.
void TPrintForm::EnterDeskTopBoardPage() {
    DeskTopBoardPage& p = *boards_;
    p.RectWallPaperFileName.setVisible(false);
    p.SetButtons();
    p.SelectedDeskTopBoardNo = p.Board().Settings.showBoardNo;
    if (p.ImgDeskTopBoard.count() > 0) {
        p.ImgDeskTopBoardClick(p.SelectedDeskTopBoardNo);
        p.ImgDeskTopBoard.scrollToCell(p.SelectedDeskTopBoardNo);
    }
}

// Fills the grid from DeskTopBoardData; an unreadable picture shows the placeholder, and board 0
// is selected when there are any boards.
void TPrintForm::LoadDeskTopBoards() {
    DeskTopBoardPage& p = *boards_;
    const int count = p.Count();
    p.ImgDeskTopBoard.setCount(count);
    for (int n = 0; n < count; ++n) p.ImgDeskTopBoard.setPicture(n, p.BoardPicture(n));
    Settings.deskTopBoardCount = count;
    if (count > 0) p.ImgDeskTopBoardClick(0);
}

bool TPrintForm::AddDeskTopBoard() {
    DeskTopBoardPage& p = *boards_;
    TDeskTopBoardForm& board = p.Board();
    const int count = board.Settings.count;
    const int n = count - 1;
    // A count of 0 means no board was written.
    if (n < 0) return false;
    const core::ArgbBitmap picture = platform::LoadArgb(BoardFile(n));
    // With a count of 3, board 2 is read; if it cannot be read, the grid shrinks to 2 cells and
    // the file is removed.
    if (picture.width() == 0) {
        // A board whose picture cannot be read back is not kept.
        p.ImgDeskTopBoard.setCount(n);
        if (FileExists(BoardFile(n))) ::DeleteFileW(BoardFile(n).c_str());
        return false;
    }
    p.ImgDeskTopBoard.setCount(count);
    p.ImgDeskTopBoard.setPicture(n, picture);
    // Lets the new thumbnail paint before the settings file is written.
    MessagePump::ProcessMessages();
    Settings.deskTopBoardCount = count;
    App().IconForm->IsDeskTopBoardExist = count > 0;
    const int shown = board.Settings.showBoardNo;
    // The count is recorded in the settings file together with the shown board's number as it is
    // now.
    BoardConfig().Update([&](core::IniDocument& doc) {
        doc.WriteBool(cfg::sec::DeskTopBoard, cfg::key::IsExist, count > 0);
        doc.WriteInteger(cfg::sec::DeskTopBoard, cfg::key::Count, count);
        doc.WriteInteger(cfg::sec::DeskTopBoard, cfg::key::ShowBoardNo, shown);
    });
    return true;
}

void TPrintForm::ReloadDeskTopBoard(int n) {
    DeskTopBoardPage& p = *boards_;
    // Numbers outside the grid are ignored.
    if (n >= 0 && n < p.ImgDeskTopBoard.count()) p.ImgDeskTopBoard.setPicture(n, p.BoardPicture(n));
}

}  // namespace inkover
