/*
 * Shows one desktop board at a time as a layered popup that never takes activation, kept low in
 * the z-order, and keeps which board is shown in step with the desktop wallpaper. Create reads the
 * settings, and FirstShow reads one record per board from the config. The shown board's record
 * sets the window's place and rotation, its PNG is loaded into Picture, and Redraw paints Picture,
 * turned, into the layered surface. Moves and wheel turns change the record in memory;
 * WriteShownPlace and the wallpaper tie routines write changes back through a fresh Config each
 * time. ShowingWPFSize and IsDeskTopBoardChanging link the wallpaper check to board switching.
 */
#include "inkover/boards/desktop_board_form.h"

#include <windowsx.h>

#include <algorithm>
#include <cstdlib>

#include "common/config_keys.h"
#include "core/layer_compose.h"
#include "core/rotate_blend.h"
#include "inkover/controller/icon_form.h"
#include "inkover/settings/print_form.h"
#include "inkover/shell/inkover_app.h"
#include "inkover/shell/main_form.h"
#include "inkover/shell/texts.h"
#include "platform/dialogs.h"
#include "platform/picture_file.h"
#include "platform/pump.h"
#include "platform/window_bounds.h"
#include "platform/wallpaper_info.h"

namespace inkover {
namespace {

namespace cfg = common::cfg;
using platform::MessagePump;

// Flags for a SetWindowPos call that changes only the z-order: position, size and activation stay
// as they are.
constexpr UINT kSwpKeep = SWP_NOACTIVATE | SWP_NOMOVE | SWP_NOSIZE;
constexpr wchar_t kNoPicture[] = L"デスクトップボードに表示する画像ファイルが見つかりません。";
constexpr wchar_t kConected[] = L"表示中の壁紙と関連付けました。";
constexpr wchar_t kNotConected[] = L"表示中の壁紙との関連付けをなくしました。";
constexpr wchar_t kWasNotConected[] = L"表示中の壁紙と関連付けされていませんでした。";
// The pointer must travel this far with the left button held before the board starts to move.
constexpr int kDragStart = 5;

// k is the board number the user sees, which is one-based; ConectShownBoardToWallPaper passes the
// zero-based index plus one.
std::wstring ConectQuestion(int k) {
    const std::wstring no = std::to_wstring(k);
    return L"この壁紙はすでにNo" + no + L"のデスクトップボードと関連付けられています。\r\n" +
           L"関連付けを削除しないと、このデスクトップボードをこの壁紙に関連付けられません。\r\n" + L"No" +
           no + L"との関連付けを削除しますか?";
}

void Inform(HWND owner, const wchar_t* text) {
    ::MessageBoxW(owner, text, texts::kCaption, MB_TOPMOST | MB_ICONINFORMATION);
}

// EnumWindows callback: returning TRUE goes on to the next window, and FALSE stops at the first
// desktop window after storing it through `out`.
BOOL CALLBACK FindDeskTopWindow(HWND w, LPARAM out) {
    if (!TInkoverMainForm::IsDeskTopWindow(w)) return TRUE;
    *reinterpret_cast<HWND*>(out) = w;
    return FALSE;
}

// Each call builds a new Config on the main form's config path, so reads and updates always go to
// the file the main form names at that moment.
Config BoardConfig() {
    return Config(App().InkoverMainForm->ConfigPath());
}

}  // namespace

bool TDeskTopBoardForm::Create(HWND owner) {
    platform::FormArgs a;
    a.className = L"TDeskTopBoardForm";
    a.caption = L"DeskTopBoard";
    a.style = WS_POPUP;
    a.exStyle = WS_EX_TOOLWINDOW | WS_EX_LAYERED;
    a.clientWidth = 320;
    a.clientHeight = 240;
    a.owner = owner;
    // The board is a picture in screen pixels: it is not scaled with the monitor's DPI.
    a.scaled = false;
    // Settings are read before the menu is built and before FirstShow, which clamps them; with no
    // config file the form is created hidden and FirstShow does not run.
    if (!createForm(a)) return false;
    Settings = BoardConfig().ReadIfExists(&core::ReadBoardSettings);
    BuildMenu();
    if (BoardConfig().Exists()) FirstShow();
    return true;
}

// n is the zero-based board index; for n = 2 the path is DataFolda +
// "\DeskTopBoard\DeskTopBoard2.png".
std::wstring TDeskTopBoardForm::BoardFile(int n) const {
    return App().InkoverMainForm->DataFolda + L"\\DeskTopBoard\\DeskTopBoard" + std::to_wstring(n) + L".png";
}

bool TDeskTopBoardForm::ShowWanted() const {
    return App().IconForm->Options.deskTopBoardShow;
}

void TDeskTopBoardForm::FirstShow() {
    const TIconForm& icon = *App().IconForm;
    const core::IniDocument doc = BoardConfig().Read();
    // Settings read from the file may be out of range: a negative count becomes 0, and a shown
    // index outside [0, count) becomes 0, so the indexing into DeskTopBoardData below stays in
    // range.
    Settings.count = std::max(0, Settings.count);
    if (Settings.showBoardNo < 0 || Settings.showBoardNo >= Settings.count) Settings.showBoardNo = 0;
    // Records are read with the virtual screen's size as bounds, so a board's stored place is
    // checked against all monitors together.
    const int maxW = ::GetSystemMetrics(SM_CXVIRTUALSCREEN), maxH = ::GetSystemMetrics(SM_CYVIRTUALSCREEN);
    DeskTopBoardData.clear();
    for (int n = 0; n < Settings.count; ++n)
        DeskTopBoardData.push_back(core::ReadDeskTopBoardData(doc, n, maxW, maxH));
    // Nothing is shown unless there is at least one board and IsExist is set; a failed picture
    // load leaves the window hidden.
    if (Settings.count > 0 && Settings.isExist) {
        ApplyRecord(DeskTopBoardData[Settings.showBoardNo]);
        if (LoadToImgBoard()) {
            MessagePump::ProcessMessages();
            // A shown board whose first tie is incomplete takes the wallpaper shown now.
            const core::TWallPaperInfo current = platform::GetWallPaperInfo();
            auto& list = DeskTopBoardData[Settings.showBoardNo].WallPaperInfo;
            // A tie counts as incomplete when it lacks any one of name, date-time or size; a zero
            // or negative date or size counts as missing.
            const bool incomplete = list.empty() || list[0].FileName.empty() || list[0].FileDateTime <= 0 ||
                                    list[0].FileSize <= 0;
            if (incomplete && core::IsValidWallPaper(current)) {
                if (list.empty()) list.resize(1);
                list[0] = current;
                const int n = Settings.showBoardNo;
                const int count = static_cast<int>(list.size());
                BoardConfig().Update([&](core::IniDocument& d) {
                    d.WriteInteger(cfg::Numbered(cfg::sec::DeskTopBoard, n), cfg::key::WallPaperInfoCount,
                                   count);
                    core::WriteWallPaperInfo(d, n, 0, current);
                });
            }
            bool show = ShowWanted();
            if (show && icon.Options.deskTopBoardChangeByWallPaper && Settings.count >= 2 &&
                core::IsValidWallPaper(current)) {
                // Storing the size lets CheckWallPaper skip this same wallpaper later while the
                // board is visible.
                ShowingWPFSize = current.FileSize;
                const int tied = core::FindTiedBoard(DeskTopBoardData, current, Settings.showBoardNo);
                // Switching happens only when another board is tied to this wallpaper and the
                // shown board is not. r = -1 means no date-time is written. Hiding needs both: no
                // tie on any board and the hide option set.
                if (tied >= 0 && !CheckWallPaperConection(Settings.showBoardNo)) {
                    ChangeDeskTopBoard(tied, -1);
                } else if (tied < 0 && !CheckWallPaperConection(Settings.showBoardNo) &&
                           icon.Options.deskTopBoardHideOnNoConection) {
                    show = false;
                }
            }
            if (show) {
                ::ShowWindow(hwnd(), SW_SHOWNOACTIVATE);
                PlaceInZOrder();
            }
        }
    }
    // The settings dialog's board list.
    if (Settings.count > 0) App().PrintForm->LoadDeskTopBoards();
    MessagePump::ProcessMessages();
    IsDeskTopBoardFormFirstShowed = true;
}

// Sets rotation and the window rectangle only; the picture is not reloaded here, so callers follow
// this with LoadToImgBoard.
void TDeskTopBoardForm::ApplyRecord(const core::TDeskTopBoardData& d) {
    RotationAngle = d.RotationAngle;
    ::SetWindowPos(hwnd(), nullptr, d.Left, d.Top, d.Width, d.Height, SWP_NOACTIVATE | SWP_NOZORDER);
}

bool TDeskTopBoardForm::LoadToImgBoard() {
    const std::wstring file = BoardFile(Settings.showBoardNo);
    core::ArgbBitmap loaded;
    // A missing file leaves `loaded` empty, so it reaches the message below without a placeholder.
    if (::GetFileAttributesW(file.c_str()) != INVALID_FILE_ATTRIBUTES) {
        loaded = platform::LoadArgb(file);
        // A picture that is there but cannot be read shows as the placeholder. The file is left as it is
        // (an edit of this board is kept as a new board), so that it can still be recovered.
        if (loaded.width() == 0)
            loaded = platform::LoadArgb(App().InkoverMainForm->Folda + L"Data\\NoFile.png");
    }
    if (loaded.width() == 0 || loaded.height() == 0) {
        platform::ShowSimpleMessage(hwnd(), kNoPicture);
        return false;
    }
    Picture = std::move(loaded);
    const RECT b = bounds();
    // A record with no usable size takes the bounding box of the picture turned by RotationAngle,
    // keeping the window's top-left corner.
    if (b.right - b.left <= 0 || b.bottom - b.top <= 0) {
        const core::SizeI q = core::RotatedBounds(Picture.width(), Picture.height(), RotationAngle);
        ::SetWindowPos(hwnd(), nullptr, b.left, b.top, q.width, q.height, SWP_NOACTIVATE | SWP_NOZORDER);
    }
    Redraw();
    return true;
}

void TDeskTopBoardForm::Redraw() {
    const RECT b = bounds();
    const int w = b.right - b.left, h = b.bottom - b.top;
    // Nothing is drawn with no picture, a zero-sized window, or a surface that cannot be resized.
    // The previous content then stays on screen.
    if (Picture.width() == 0 || w <= 0 || h <= 0) return;
    if (!surface_.Resize(w, h)) return;
    // Picture is turned and converted to premultiplied alpha into the surface's pixels. Present
    // then places it at the window's screen position.
    core::TurnIntoPremultiplied(Picture, RotationAngle, w, h, surface_.Pixels(), surface_.Stride());
    surface_.Present(hwnd(), {b.left, b.top}, nullptr);
}

void TDeskTopBoardForm::ShowBoard() {
    const bool wasVisible = visible();
    ::ShowWindow(hwnd(), SW_SHOWNOACTIVATE);
    // A picture handed over while the window was hidden may not be what appears when it is shown again.
    if (!wasVisible) Redraw();
}

void TDeskTopBoardForm::PlaceInZOrder() {
    ::SetWindowPos(hwnd(), HWND_BOTTOM, 0, 0, 0, 0, kSwpKeep);
    // The shell's desktop window is a top-level window too: the board lies directly above it, or it would
    // be hidden behind the desktop and take no clicks.
    HWND desk = nullptr;
    ::EnumWindows(FindDeskTopWindow, reinterpret_cast<LPARAM>(&desk));
    // Inserting after `above` puts the board directly beneath the window that lies just over the
    // desktop window, that is, right on top of the desktop.
    if (desk) {
        HWND above = ::GetWindow(desk, GW_HWNDPREV);
        if (above && above != hwnd()) ::SetWindowPos(hwnd(), above, 0, 0, 0, 0, kSwpKeep);
    }
    const TIconForm& icon = *App().IconForm;
    // GIF windows are indexed 1 to 5. Each visible one is placed above the board in turn, so the
    // board ends up behind all of them.
    for (int n = 1; n <= 5; ++n) {
        HWND gif = icon.AniFormHWND[n];
        if (gif && ::IsWindowVisible(gif)) ::SetWindowPos(hwnd(), gif, 0, 0, 0, 0, kSwpKeep);
    }
}

void TDeskTopBoardForm::DrawRotatedPicture(core::ArgbBitmap& into, const core::Rect& at) const {
    if (Picture.width() == 0 || at.width() <= 0 || at.height() <= 0) return;
    // The board window's content (the picture turned within its bounding box) stretched into `at`.
    const core::SizeI q = core::RotatedBounds(Picture.width(), Picture.height(), RotationAngle);
    core::ArgbBitmap turned(q.width, q.height, 0);
    core::BlendRotatedCentred(turned, Picture, RotationAngle,
                              {0, 0, static_cast<float>(q.width), static_cast<float>(q.height)});
    // Clipping to `into` keeps every write inside the layer even when `at` reaches past its edges.
    const core::Rect area = core::IntersectRect(at, into.bounds());
    for (int y = area.top; y < area.bottom; ++y) {
        // Nearest-pixel scaling done in 64 bits so the product cannot overflow. For example, with
        // at.height() 200 and turned.height() 100, a row 50 below at.top reads turned row 25.
        const int py = static_cast<int>(static_cast<long long>(y - at.top) * turned.height() / at.height());
        for (int x = area.left; x < area.right; ++x) {
            const int px =
                static_cast<int>(static_cast<long long>(x - at.left) * turned.width() / at.width());
            const std::uint32_t v = turned.at(px, py);
            // Pixels with zero alpha leave `into` as it was. Any other pixel overwrites it
            // completely, with no blending.
            if (v >> 24) into.at(x, y) = v;
        }
    }
}

void TDeskTopBoardForm::ShowForWallPaper(bool changeByWallPaper) {
    if (changeByWallPaper && Settings.count >= 2) {
        // With one board there is nothing to switch to, so the shown board is just shown again if
        // it has a picture.
        ShowingWPFSize = 0;  // the check must look at the wallpaper even when its size did not change
        CheckWallPaper();
        return;
    }
    if (Picture.width() > 0) ::ShowWindow(hwnd(), SW_SHOWNOACTIVATE);
}

void TDeskTopBoardForm::ShowCutOut(const core::ArgbBitmap& layer, const core::Rect& part,
                                   POINT overlayOrigin) {
    // `part` is clipped to the layer; an empty intersection leaves the current picture and window
    // untouched.
    const core::Rect r = core::IntersectRect(part, layer.bounds());
    if (core::IsEmpty(r)) return;
    Picture = core::ArgbBitmap(r.width(), r.height());
    for (int y = 0; y < r.height(); ++y)
        std::copy(layer.row(r.top + y) + r.left, layer.row(r.top + y) + r.right, Picture.row(y));
    core::RemoveBoardBackground(Picture);
    // The cut-out is upright and the window is sized exactly to it, so any earlier rotation would
    // no longer fit.
    RotationAngle = 0;
    // Overlay coordinates are shifted to the screen: origin (100, 50) with r.left 10 and r.top 20
    // puts the window at (110, 70).
    const POINT at{overlayOrigin.x + r.left, overlayOrigin.y + r.top};
    ::SetWindowPos(hwnd(), nullptr, at.x, at.y, r.width(), r.height(), SWP_NOACTIVATE | SWP_NOZORDER);
    Redraw();
    ::ShowWindow(hwnd(), SW_SHOWNOACTIVATE);
    PlaceInZOrder();
}

// Copies the window's bounds and angle into the shown board's record in memory only; nothing is
// written to the config here.
void TDeskTopBoardForm::StorePlace() {
    const int n = Settings.showBoardNo;
    if (n < 0 || n >= static_cast<int>(DeskTopBoardData.size())) return;
    const RECT b = bounds();
    core::TDeskTopBoardData& d = DeskTopBoardData[n];
    d.Left = b.left;
    d.Top = b.top;
    d.Width = b.right - b.left;
    d.Height = b.bottom - b.top;
    d.RotationAngle = RotationAngle;
}

// The record is copied before the update, so the lambda writes a fixed snapshot of it.
void TDeskTopBoardForm::WriteShownPlace() {
    StorePlace();
    const int n = Settings.showBoardNo;
    if (n < 0 || n >= static_cast<int>(DeskTopBoardData.size())) return;
    const core::TDeskTopBoardData d = DeskTopBoardData[n];
    BoardConfig().Update([&](core::IniDocument& doc) { core::WriteDeskTopBoardPlace(doc, n, d); });
}

void TDeskTopBoardForm::TakeEditedBoard(bool isNew, int previousShown) {
    // A board added by the edit gets a default record here, which StorePlace then fills from the
    // window.
    DeskTopBoardData.resize(std::max(0, Settings.count));
    App().PrintForm->Settings.deskTopBoardCount = Settings.count;
    // A new board takes over the wallpaper tie: the board shown before loses its record for the
    // current wallpaper, if it had one.
    if (isNew && previousShown != Settings.showBoardNo) DeleteWallPaperInfo(previousShown);
    StorePlace();
    ConectShownBoardToWallPaper();
}

void TDeskTopBoardForm::ShowShownBoardRecord() {
    const int n = Settings.showBoardNo;
    if (n < 0 || n >= static_cast<int>(DeskTopBoardData.size())) return;
    ApplyRecord(DeskTopBoardData[n]);
    MessagePump::ProcessMessages();
    // What the window showed is gone: with no picture of its own the board shows nothing.
    if (!LoadToImgBoard()) {
        // Clearing Picture makes BoardPicture return null and stops Redraw from painting.
        Picture = core::ArgbBitmap();
        close();
    }
}

// Asking for the board already shown, or an index without a record, changes nothing.
void TDeskTopBoardForm::ChangeDeskTopBoard(int n, int r) {
    if (n == Settings.showBoardNo || n < 0 || n >= static_cast<int>(DeskTopBoardData.size())) return;
    // The message pumping below can run the timer's CheckWallPaper, which returns early while this
    // flag is set instead of switching boards again mid-change.
    IsDeskTopBoardChanging = true;
    Settings.showBoardNo = n;
    ApplyRecord(DeskTopBoardData[n]);
    MessagePump::ProcessMessages();
    LoadToImgBoard();
    MessagePump::ProcessMessages();
    if (ShowWanted()) ShowBoard();
    const auto& list = DeskTopBoardData[n].WallPaperInfo;
    // Only the chosen tie's date-time is written; r = -1 from FirstShow skips the write.
    if (r >= 0 && r < static_cast<int>(list.size())) {
        const double when = list[r].FileDateTime;
        BoardConfig().Update([&](core::IniDocument& doc) {
            doc.WriteDateTime(cfg::Numbered(cfg::sec::DeskTopBoard, n),
                              cfg::Numbered(cfg::key::WallPaperFileDateTime, r), when);
        });
    }
    IsDeskTopBoardChanging = false;
}

void TDeskTopBoardForm::CheckWallPaper() {
    if (IsDeskTopBoardChanging) return;
    const core::TWallPaperInfo current = platform::GetWallPaperInfo();
    if (!core::IsValidWallPaper(current)) return;
    // The file size stands for the wallpaper's identity: the same size on a visible board means
    // nothing changed. A hidden board is checked again anyway.
    if (current.FileSize == ShowingWPFSize && visible()) return;
    ShowingWPFSize = current.FileSize;
    const TIconForm& icon = *App().IconForm;
    if (!icon.Options.deskTopBoardChangeByWallPaper) return;
    const core::WallPaperChoice c =
        core::ChooseBoardForWallPaper(DeskTopBoardData, Settings.showBoardNo, current);
    // Shown board matches: only its stored date-time is refreshed, and the board is shown if it
    // was hidden and showing is wanted.
    if (c.kind == core::WallPaperChoice::ShownMatches) {
        core::TWallPaperInfo& w = DeskTopBoardData[c.board].WallPaperInfo[c.record];
        w.FileDateTime = current.FileDateTime;
        if (!visible() && ShowWanted()) {
            ShowBoard();
            PlaceInZOrder();
        }
        BoardConfig().Update([&](core::IniDocument& doc) {
            doc.WriteDateTime(cfg::Numbered(cfg::sec::DeskTopBoard, c.board),
                              cfg::Numbered(cfg::key::WallPaperFileDateTime, c.record), current.FileDateTime);
        });
    } else if (c.kind == core::WallPaperChoice::SwitchTo) {
        // The date-time is refreshed before the switch, so the record that ChangeDeskTopBoard
        // writes out holds the new value.
        DeskTopBoardData[c.board].WallPaperInfo[c.record].FileDateTime = current.FileDateTime;
        ChangeDeskTopBoard(c.board, c.record);
        if (visible()) PlaceInZOrder();
    } else if (icon.Options.deskTopBoardHideOnNoConection) {
        // No board matches: with the hide option set, the window is closed.
        close();
    }
}

// -1 for an index with no record or an invalid wallpaper; `current` is only filled once the index
// has passed that check.
int TDeskTopBoardForm::CurrentWallPaperRecord(int n, core::TWallPaperInfo& current) const {
    if (n < 0 || n >= static_cast<int>(DeskTopBoardData.size())) return -1;
    current = platform::GetWallPaperInfo();
    if (!core::IsValidWallPaper(current)) return -1;
    return core::FindMatchingWallPaper(DeskTopBoardData[n].WallPaperInfo, current);
}

// True when board n is tied to the wallpaper now shown; its matching record's date-time is
// refreshed in memory but not written.
bool TDeskTopBoardForm::CheckWallPaperConection(int n) {
    core::TWallPaperInfo current;
    const int r = CurrentWallPaperRecord(n, current);
    if (r < 0) return false;
    DeskTopBoardData[n].WallPaperInfo[r].FileDateTime = current.FileDateTime;
    return true;
}

bool TDeskTopBoardForm::DeleteWallPaperInfo(int n) {
    core::TWallPaperInfo current;
    const int r = CurrentWallPaperRecord(n, current);
    if (r < 0) return false;
    auto& list = DeskTopBoardData[n].WallPaperInfo;
    list.erase(list.begin() + r);
    // The remaining list is copied, then rewritten to the config as a whole, so later records move
    // down by one.
    const std::vector<core::TWallPaperInfo> rest = list;
    BoardConfig().Update([&](core::IniDocument& doc) { core::WriteWallPaperInfoList(doc, n, rest); });
    return true;
}

bool TDeskTopBoardForm::ConectShownBoardToWallPaper() {
    const core::TWallPaperInfo current = platform::GetWallPaperInfo();
    if (!core::IsValidWallPaper(current)) return false;
    const int shown = Settings.showBoardNo;
    if (shown < 0 || shown >= static_cast<int>(DeskTopBoardData.size())) return false;
    bool refused = false;
    // A wallpaper is meant to tie to one board. If another board holds the tie, the user chooses
    // between removing that tie and keeping it.
    const int other = core::FindTiedBoard(DeskTopBoardData, current, shown);
    if (other >= 0) {
        const int answer = ::MessageBoxW(hwnd(), ConectQuestion(other + 1).c_str(), texts::kCaption,
                                         MB_TOPMOST | MB_ICONQUESTION | MB_YESNO);
        if (answer == IDYES) {
            DeleteWallPaperInfo(other);
        } else {
            refused = true;
        }
    }
    auto& list = DeskTopBoardData[shown].WallPaperInfo;
    // Already tied. After a refusal, the shown board's own matching tie is removed and false is
    // returned; otherwise true is returned with nothing written.
    if (core::FindMatchingWallPaper(list, current) >= 0) {
        if (refused) DeleteWallPaperInfo(shown);
        return !refused;
    }
    if (refused) return false;
    // The new tie is appended, and the stored count becomes the new list length. With two ties
    // already, r is 2 and the count written is 3.
    list.push_back(current);
    const int r = static_cast<int>(list.size()) - 1;
    BoardConfig().Update([&](core::IniDocument& doc) {
        doc.WriteInteger(cfg::Numbered(cfg::sec::DeskTopBoard, shown), cfg::key::WallPaperInfoCount, r + 1);
        core::WriteWallPaperInfo(doc, shown, r, current);
    });
    return true;
}

// ---- The popup menu ----

void TDeskTopBoardForm::BuildMenu() {
    // Item indices are kept in mi_ so SyncMenu can set their state later; the first three items
    // hand off to the icon form.
    platform::PopupMenu& m = PopupMenu1;
    TIconForm* icon = App().IconForm.get();
    mi_.hide = m.add(L"デスクトップボード非表示", [icon] { icon->MenuShowDeskTopBoardClick(); });
    mi_.edit = m.add(L"デスクトップボードに書く", [icon] { icon->MenuCreateDeskTopBoardClick(); });
    mi_.change = m.add(L"デスクトップボード変更/削除", [icon] { icon->MenuChangeDeskTopBoardClick(); });
    m.addSeparator();
    // Before FirstShow has finished, these option items do nothing.
    mi_.changeByWallPaper = m.add(L"壁紙が変わったらデスクトップボードを変更する", [this, icon] {
        if (IsDeskTopBoardFormFirstShowed) icon->MenuChangeDeskTopBoardByWallPaperClick();
    });
    mi_.hideOnNoConection = m.add(L"壁紙と関連付けられたデスクトップボードのみ表示する", [this, icon] {
        if (IsDeskTopBoardFormFirstShowed) icon->MenuHideDeskTopBoardOnNoConection2Click();
    });
    m.addSeparator();
    mi_.conect = m.add(L"このデスクトップボードを表示中の壁紙と関連付ける",
                       [this] { MenuSetWallPaperFileNameClick(); });
    mi_.notConect =
        m.add(L"このデスクトップボードを表示中の壁紙と関連付けない", [this] { MenuDelWallPaperInfoClick(); });
    // State is refreshed each time the menu opens, since options and board count change elsewhere.
    m.onPopup = [this] {
        SyncMenu();
        App().IconForm->SendText(L"PopupMenuShow");
    };
}

void TDeskTopBoardForm::SyncMenu() {
    const TIconForm& icon = *App().IconForm;
    platform::PopupMenu& m = PopupMenu1;
    const bool several = Settings.count > 1;
    m.item(mi_.edit).enabled = !App().InkoverMainForm->IsInkovering;
    m.item(mi_.change).enabled = several;
    m.item(mi_.changeByWallPaper).enabled = several;
    m.item(mi_.changeByWallPaper).checked = icon.Options.deskTopBoardChangeByWallPaper;
    // The hide option is offered only while boards follow the wallpaper, since it only acts in
    // that mode.
    m.item(mi_.hideOnNoConection).enabled = icon.Options.deskTopBoardChangeByWallPaper;
    m.item(mi_.hideOnNoConection).checked = icon.Options.deskTopBoardHideOnNoConection;
}

// Nothing happens without a valid wallpaper. The window's place is written first, so the tie and
// place go to the config together.
void TDeskTopBoardForm::MenuSetWallPaperFileNameClick() {
    if (!core::IsValidWallPaper(platform::GetWallPaperInfo())) return;
    WriteShownPlace();
    if (ConectShownBoardToWallPaper()) Inform(hwnd(), kConected);
}

void TDeskTopBoardForm::MenuDelWallPaperInfoClick() {
    // Closing after untying applies only when both wallpaper options are on, matching the hiding
    // rule in CheckWallPaper.
    if (DeleteWallPaperInfo(Settings.showBoardNo)) {
        Inform(hwnd(), kNotConected);
        const TIconForm& icon = *App().IconForm;
        if (icon.Options.deskTopBoardChangeByWallPaper && icon.Options.deskTopBoardHideOnNoConection) close();
    } else {
        Inform(hwnd(), kWasNotConected);
    }
}

// ---- Mouse ----

void TDeskTopBoardForm::EndMove() {
    // The drag path in WM_MOUSEMOVE and WM_LBUTTONUP both call this; the flag makes sure the place
    // is written once per move.
    if (!IsBoardMoving) return;
    IsBoardMoving = false;
    // The place is written with the size and angle a wheel turn left in the record only.
    WriteShownPlace();
    PlaceInZOrder();
}

LRESULT TDeskTopBoardForm::onMessage(UINT msg, WPARAM wp, LPARAM lp) {
    switch (msg) {
        case WM_LBUTTONDOWN:
        case WM_RBUTTONDOWN:
            MouseDownPos = platform::PointerAtMessage();
            // The right button opens the menu at the pointer; only the left button starts a
            // possible drag.
            if (msg == WM_RBUTTONDOWN) {
                PopupMenu1.popup(hwnd(), MouseDownPos.x, MouseDownPos.y);
            } else {
                // The pointer leaves a thin board at once: the moves must still come here.
                ::SetCapture(hwnd());
            }
            return 0;
        case WM_MOUSEMOVE: {
            const POINT p = platform::PointerAtMessage();
            // A drag starts once the pointer is 5 or more pixels from the press point on either
            // axis, for example (0,0) to (3,5). Capture is released first so the system move loop
            // gets the pointer.
            if ((wp & MK_LBUTTON) && (std::abs(p.x - MouseDownPos.x) >= kDragStart ||
                                      std::abs(p.y - MouseDownPos.y) >= kDragStart)) {
                ::ReleaseCapture();
                IsBoardMoving = true;
                // The system's move loop runs until the button is released.
                platform::MoveWithPointer(hwnd(), MouseDownPos);
                EndMove();
            } else {
                // A move without the button, or below the threshold, clears the flag, so a later
                // button release does not write the place.
                IsBoardMoving = false;
            }
            return 0;
        }
        case WM_LBUTTONUP:
            if (::GetCapture() == hwnd()) ::ReleaseCapture();
            EndMove();
            PlaceInZOrder();
            return 0;
        case WM_MOUSEWHEEL: {
            if (Picture.width() == 0) return 0;
            // The new angle's window keeps the board's placement while it grows or shrinks to the
            // picture turned by that angle.
            const double angle = core::NextBoardAngle(RotationAngle, GET_WHEEL_DELTA_WPARAM(wp));
            const RECT b = bounds();
            const core::Rect turned = core::TurnedBoardWindow({b.left, b.top, b.right, b.bottom},
                                                              Picture.width(), Picture.height(), angle);
            RotationAngle = angle;
            ::SetWindowPos(hwnd(), nullptr, turned.left, turned.top, turned.width(), turned.height(),
                           SWP_NOACTIVATE | SWP_NOZORDER);
            Redraw();
            // Only the record in memory changes; the config gets it at the next completed move or
            // another WriteShownPlace.
            StorePlace();
            return 0;
        }
        case WM_ACTIVATE:
            // On losing activation the board returns to its low place. The message then still goes
            // to Form's own handling.
            if (LOWORD(wp) == WA_INACTIVE) PlaceInZOrder();
            break;
        default:
            break;
    }
    return Form::onMessage(msg, wp, lp);
}

}  // namespace inkover
