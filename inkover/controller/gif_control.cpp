// The "アニメーションGIF" submenu: Inkover as the remote control of Loopster's five GIF windows. Every
// command goes to Loopster as a short text; what Loopster answers arrives as a notification.
#include <windows.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "common/config_keys.h"
#include "core/copy_gif_name.h"
#include "core/gif_codec.h"
#include "core/gif_control_rules.h"
#include "core/thumbnail_grid.h"
#include "inkover/controller/icon_form.h"
#include "inkover/settings/print_form.h"
#include "inkover/shell/inkover_app.h"
#include "inkover/shell/main_form.h"
#include "inkover/shell/texts.h"
#include "platform/clipboard_text.h"
#include "platform/copy_gif_download.h"
#include "platform/dialogs.h"
#include "platform/dpi.h"
#include "platform/handles.h"
#include "platform/open_file_dialog.h"
#include "platform/paths.h"
#include "platform/picture_file.h"
#include "platform/pump.h"
#include "platform/text_convert.h"
#include "platform/thumbnail_grid.h"

namespace inkover {

namespace {

namespace cfg = common::cfg;
using platform::MessagePump;

constexpr wchar_t kNotGIF[] = L"GIFファイルではありません。";
constexpr wchar_t kDownloadFailed[] = L"GIFファイルのダウンロードに失敗しました。";
constexpr wchar_t kDownloading[] = L"ダウンロード中...";
constexpr wchar_t kGIFFilter[] = L"GIFファイル(*.gif)|*.gif";
// How long ShowGIFAniProcedure pumps messages after sending a newly chosen file before it checks
// that Loopster's window for that number exists and is visible.
constexpr DWORD kShowWaitMs = 2000;
// Pumped pause between windows 1 to 5 when item 0 turns them all on or off, so each window's Show
// or Hide text is sent on its own.
constexpr DWORD kAllItemPauseMs = 200;
// The box a window's first frame is fitted into on its menu items (designed at 96 dpi).
constexpr int kItemPictureWidth = 32, kItemPictureHeight = 24;
// Z-order changes only: the GIF windows are neither moved, sized nor activated, and their owners
// stay where they are.
constexpr UINT kZOrderFlags = SWP_NOOWNERZORDER | SWP_NOACTIVATE | SWP_NOMOVE | SWP_NOSIZE;
// No GIF a window plays is larger; a bigger file is not read into memory to be checked.
constexpr std::uint64_t kMaxGIFFileBytes = 64ull << 20;
// Loopster's GIF window classes, indexed by window number 1 to 5; index 0 is the all-items entry
// and has no window, so it must never reach AniForm.
constexpr const wchar_t* kLoopsterClasses[6] = {nullptr,           L"TLoopsterForm",  L"TLoopsterForm2",
                                                L"TLoopsterForm3", L"TLoopsterForm4", L"TLoopsterForm5"};

// The main form holds the program folder (Folda) and the configuration path that every setting
// write here uses.
TInkoverMainForm& Main() {
    return *App().InkoverMainForm;
}

// Where downloaded GIFs are saved; with Folda ending in a backslash, for example "C:\Ink\", it is
// "C:\Ink\Data\AniFile", with no trailing separator.
std::wstring AniFileFolder() {
    return Main().Folda + L"Data\\AniFile";
}

// The part before the last backslash or slash, without the separator, so it compares with
// AniFileFolder: "C:\a\b.gif" gives "C:\a", and a bare name gives an empty string.
std::wstring FolderOf(const std::wstring& file) {
    const size_t slash = file.find_last_of(L"\\/");
    return slash == std::wstring::npos ? std::wstring() : file.substr(0, slash);
}

// Reads a whole file, or gives nothing when it cannot be opened, its size cannot be read or it is
// over kMaxGIFFileBytes; FILE_SHARE_WRITE lets it open a file another process still holds open for
// writing.
std::optional<std::vector<std::uint8_t>> ReadSmallFile(const std::wstring& path) {
    platform::UniqueFile file(::CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE,
                                            nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!file) return std::nullopt;
    LARGE_INTEGER size{};
    if (!::GetFileSizeEx(file.get(), &size) || static_cast<std::uint64_t>(size.QuadPart) > kMaxGIFFileBytes)
        return std::nullopt;
    std::vector<std::uint8_t> bytes(static_cast<size_t>(size.QuadPart));
    DWORD got = 0;
    size_t done = 0;
    // ReadFile may return fewer bytes than asked, so reading goes on until the buffer is full, a
    // read fails or one reports zero bytes; the vector is then cut to what arrived, so a file that
    // shrank meanwhile gives a shorter result, not trailing zeros.
    while (
        done < bytes.size() &&
        ::ReadFile(file.get(), bytes.data() + done, static_cast<DWORD>(bytes.size() - done), &got, nullptr) &&
        got > 0)
        done += got;
    bytes.resize(done);
    return bytes;
}

// MB_TOPMOST keeps the box above topmost windows, including GIF windows that PlaceAniFormTopMost
// has raised.
void NoticeTopmost(HWND owner, const wchar_t* text) {
    platform::MessageBoxText(owner, text, texts::kCaption, MB_ICONINFORMATION | MB_TOPMOST);
}

}  // namespace

// ---- Settings read at creation ----

void TIconForm::LoadGIFAniSettings(const core::IniDocument& doc) {
    // Each window's file is read under its own numbered key, cfg::Numbered(FileName, n), for n
    // from 1 to 5.
    for (int n = 1; n <= 5; ++n) {
        Mirror.gifAniFile[n] = doc.ReadString(cfg::sec::GIFAni, cfg::Numbered(cfg::key::FileName, n));
        // A window whose file has gone shows nothing at start.
        if (!platform::FileExists(platform::ToWide(Mirror.gifAniFile[n]))) Options.gifShow[n] = false;
    }
    // Applied once all five per-window flags are settled, as after every other change to gifShow
    // in this file.
    core::RestoreAllItemRule(Options.gifShow);
    // Entries whose files have gone were taken out of the file before the icon form was made.
    Mirror.history = core::ReadShowedGIFAniHistory(doc);
    // The print form may not exist yet at this point; its thumbnails are loaded only when it does.
    if (App().PrintForm) App().PrintForm->LoadGIFAniThumbnails();
}

// ---- The shown-GIF list ----

void TIconForm::ShowGIFAniFromList(int n, const std::wstring& file, std::uint32_t color) {
    // Only windows 1 to 5 take a file; item 0 or an out-of-range number does nothing.
    if (n < 1 || n > 5) return;
    Mirror.gifAniFile[n] = platform::ToU16(file);
    Mirror.gifAniTransparentColor[n] = color;
    // The file goes out as "path,colour,n": for colour 255 and window 2, "C:\x.gif,255,2".
    SendFileTo(L"", file, n);
    Options.gifShow[n] = true;
    core::RestoreAllItemRule(Options.gifShow);
    ShowGIFAniChecks();
}

// Goes through the same toggle as a menu click for every shown window playing this file; a window
// not shown is skipped, because the toggle would show it instead.
void TIconForm::HideGIFAniShowing(const std::wstring& file) {
    const std::u16string name = platform::ToU16(file);
    for (int n = 1; n <= 5; ++n)
        if (Options.gifShow[n] && Mirror.gifAniFile[n] == name) MenuShowGIFAniClick(n);
}

// An out-of-range index does nothing; otherwise the entry is erased and the whole remaining list
// is written back, before Loopster is told with "Delete".
void TIconForm::RemoveShowedGIFAni(int i) {
    if (i < 0 || i >= static_cast<int>(Mirror.history.size())) return;
    Mirror.history.erase(Mirror.history.begin() + i);
    const std::vector<core::ShowedGIFAniData> history = Mirror.history;
    Config(Main().ConfigPath()).Update([&](core::IniDocument& d) { core::WriteShowedGIFAniHistory(d, history); });
    MessagePump::ProcessMessages();
    // Loopster reads the history again.
    SendText(L"Delete");
}

// ---- Pictures on the submenu's window items ----

void TIconForm::SetGIFAniItemPictures(const core::GIFAniMenuState& st) {
    // The picture box is scaled to the form's dpi, so it is 32×24 at 96 dpi and grows with the
    // display scale.
    const UINT dpi = platform::WindowDpi(hwnd());
    const core::Rect box{0, 0, platform::Scale(kItemPictureWidth, dpi),
                         platform::Scale(kItemPictureHeight, dpi)};
    for (int n = 1; n <= 5; ++n) {
        // The change and copy submenus hold window n at index n-1, while the stop submenu's index
        // 0 is its own all-items entry, so its window n sits at index n.
        platform::MenuItem& change = MenuChangeGIFAni.item(static_cast<size_t>(n - 1));
        platform::MenuItem& copy = MenuShowCopyGIF.item(static_cast<size_t>(n - 1));
        platform::MenuItem& stop = MenuStopMoveAnime.item(static_cast<size_t>(n));
        // The item pointers are cleared before the old bitmap is released, so no item ever points
        // at a freed bitmap, and a window that now needs no picture, or whose file has gone, shows
        // none.
        change.picture = copy.picture = stop.picture = nullptr;
        gifItemPictures_[n].reset();
        // A window none of whose three items wants a picture is skipped without loading its file.
        if (!st.changePicture[n] && !st.showCopyPicture[n] && !st.stopMovePicture[n]) continue;
        const std::wstring file = platform::ToWide(Mirror.gifAniFile[n]);
        if (file.empty() || !platform::FileExists(file)) continue;
        // The first frame, fitted into an item-sized box.
        const core::ArgbBitmap frame = platform::LoadArgb(file);
        const core::Rect fit = core::FitInside({frame.width(), frame.height()}, box);
        // A zero-sized fit, such as from a frame that could not be loaded, leaves the window
        // without a picture.
        if (fit.width() <= 0 || fit.height() <= 0) continue;
        gifItemPictures_[n].reset(
            platform::PremultipliedBitmap(core::ScalePicture(frame, fit.width(), fit.height())));
        // One bitmap serves all three items; gifItemPictures_[n] owns it until the next call
        // resets it.
        const auto picture = static_cast<HBITMAP>(gifItemPictures_[n].get());
        if (st.changePicture[n]) change.picture = picture;
        if (st.showCopyPicture[n]) copy.picture = picture;
        if (st.stopMovePicture[n]) stop.picture = picture;
        // Messages are pumped after each window so the program keeps answering while up to five
        // GIFs are loaded and scaled.
        MessagePump::ProcessMessages();
    }
}

// ---- Loopster's windows ----

HWND TIconForm::AniForm(int n) {
    // The cached handle is looked up again by class name when it is empty or no longer a window,
    // for example after Loopster restarted; the result is null when Loopster's window is not
    // found.
    if (!AniFormHWND[n] || !::IsWindow(AniFormHWND[n]))
        AniFormHWND[n] = ::FindWindowW(kLoopsterClasses[n], nullptr);
    return AniFormHWND[n];
}

void TIconForm::PlaceAniFormTopMost(int n) {
    HWND w = AniForm(n);
    if (!w) return;
    // Just below the icon when the icon is on screen, so the icon stays reachable over the GIF.
    ::SetWindowPos(w, visible() ? hwnd() : HWND_TOPMOST, 0, 0, 0, 0, kZOrderFlags);
}

// A window that is not shown keeps its place; a shown one is made not-topmost or placed topmost as
// gifTopMost[n] says.
void TIconForm::AniFormTopMost(int n) {
    if (n < 1 || n > 5 || !Options.gifShow[n]) return;
    if (!Options.gifTopMost[n]) {
        if (HWND w = AniForm(n)) ::SetWindowPos(w, HWND_NOTOPMOST, 0, 0, 0, 0, kZOrderFlags);
        return;
    }
    PlaceAniFormTopMost(n);
}

void TIconForm::SendFileTo(const std::wstring& prefix, const std::wstring& file, int n) {
    // The prefix goes straight before the path: with "DL", window 3 and colour 0 the text is
    // "DLC:\...\a.gif,0,3". The colour is read here, so callers set gifAniTransparentColor[n]
    // first.
    SendText(prefix + file + L"," + std::to_wstring(Mirror.gifAniTransparentColor[n]) + L"," +
             std::to_wstring(n));
}

// ---- GIF files ----

bool TIconForm::IsGIFFile(const std::wstring& file) {
    // A file that cannot be read, or is over 64 MiB, counts as not a GIF.
    const auto bytes = ReadSmallFile(file);
    return bytes && core::CheckGif(*bytes) == core::GifError::None;
}

bool TIconForm::GIFCheck(const std::wstring& file) {
    if (IsGIFFile(file)) return true;
    // A download that is not a GIF is of no use to anyone: it goes. Files of the user's stay.
    if (FolderOf(file) == AniFileFolder()) ::DeleteFileW(file.c_str());
    NoticeTopmost(hwnd(), kNotGIF);
    return false;
}

std::wstring TIconForm::GIFFileDialog(int n) {
    // The dialog starts in the Data folder only while this window has no file yet; otherwise no
    // initial folder is given.
    const std::wstring initial = Mirror.gifAniFile[n].empty() ? Main().Folda + L"Data" : std::wstring();
    std::wstring file = platform::OpenFileDialog(hwnd(), kGIFFilter, initial);
    // A cancelled dialog gives an empty name, which is not recorded; each chosen path is kept
    // once.
    if (!file.empty() && !IsChosenGIFFile(file)) chosenGIFFiles_.push_back(file);
    return file;
}

bool TIconForm::IsChosenGIFFile(const std::wstring& file) const {
    for (const std::wstring& chosen : chosenGIFFiles_)
        if (chosen == file) return true;
    return false;
}

void TIconForm::AddShowedGIFAni(const std::wstring& file, int n) {
    // The colour from the history entry is given to window n whether or not the file was new; n of
    // 0 (a download for the list only) sets no colour.
    const core::ShowedGIFAniAdd r = core::AddShowedGIFAni(Mirror.history, platform::ToU16(file));
    if (n >= 1 && n <= 5) Mirror.gifAniTransparentColor[n] = r.color;
    if (!r.added) return;
    // The list follows the history, wherever the file came from.
    if (App().PrintForm) App().PrintForm->AddGIFAniThumbnail(static_cast<int>(r.index));
    // While the icon form is starting nothing is written to the configuration, though the print
    // form's thumbnail is still added.
    if (IsIconFormStarting) return;
    const auto i = static_cast<int>(r.index);
    // Only the new count and the new entry, keyed by its index, are written; earlier entries are
    // left as they are.
    Config(Main().ConfigPath()).Update([&](core::IniDocument& d) {
        d.WriteInteger(cfg::sec::GIFAni, cfg::key::ShowedCount,
                       static_cast<std::int32_t>(Mirror.history.size()));
        d.WriteString(cfg::sec::GIFAni, cfg::Numbered(cfg::key::Showed, i), Mirror.history[r.index].FileName);
        d.WriteInteger(cfg::sec::GIFAni, cfg::Numbered(cfg::key::ShowedTransparentColor, i),
                       static_cast<std::int32_t>(r.color));
    });
}

// ---- Show ----

void TIconForm::MenuShowGIFAniClick(int n) {
    // n of 0 is the all-items entry; any other number from 1 to 5 toggles that window alone.
    if (IsIconFormStarting || n < 0 || n > 5) return;
    Options.gifShow[n] = !Options.gifShow[n];
    if (n > 0) {
        core::RestoreAllItemRule(Options.gifShow);
        // The checks are redrawn before and after the procedure, because it can turn the flag back
        // off: the dialog was cancelled, the file has gone or the window failed to appear.
        ShowGIFAniChecks();
        ShowGIFAniProcedure(n);
        ShowGIFAniChecks();
        return;
    }
    // Every window takes the all-items state and goes through the procedure, including windows
    // already in that state; a window with no file opens its own file dialog.
    const bool on = Options.gifShow[0];
    for (int i = 1; i <= 5; ++i) {
        Options.gifShow[i] = on;
        ShowGIFAniChecks();
        ShowGIFAniProcedure(i);
        MessagePump::WaitWhilePumping(kAllItemPauseMs);
    }
    ShowGIFAniChecks();
}

void TIconForm::ShowGIFAniProcedure(int n) {
    // Turned off: window 3 gets "Hide3".
    if (!Options.gifShow[n]) {
        SendText(L"Hide" + std::to_wstring(n));
        return;
    }
    // A remembered file that still exists is shown again with "ShowN"; one that has gone is
    // forgotten and the window turned off, so no dialog opens for it.
    if (!Mirror.gifAniFile[n].empty()) {
        if (platform::FileExists(platform::ToWide(Mirror.gifAniFile[n]))) {
            SendText(L"Show" + std::to_wstring(n));
        } else {
            Mirror.gifAniFile[n].clear();
            Options.gifShow[n] = false;
        }
    }
    // Reached only with the flag still on and no file: the user picks one, and a cancelled dialog
    // turns the window off.
    if (Mirror.gifAniFile[n].empty() && Options.gifShow[n]) {
        const std::wstring file = GIFFileDialog(n);
        MessagePump::ProcessMessages();
        if (file.empty()) {
            Options.gifShow[n] = false;
            core::RestoreAllItemRule(Options.gifShow);
            return;
        }
        if (!GIFCheck(file)) return;
        Mirror.gifAniFile[n] = platform::ToU16(file);
        // The history is updated before the file is sent, so SendFileTo carries the colour stored
        // for this file.
        AddShowedGIFAni(file, n);
        MessagePump::ProcessMessages();
        SendFileTo(L"", file, n);
        MessagePump::WaitWhilePumping(kShowWaitMs);
        HWND w = AniForm(n);
        // After the wait, a missing or hidden window counts as failure: the window is turned off
        // but keeps its file, so the next click goes through "ShowN".
        if (!w || !::IsWindowVisible(w)) {
            platform::ShowSimpleMessage(
                hwnd(),
                L"アニメーションGIFの表示に失敗しました。\r\nもう一度メニューの[アニメーションGIF]-"
                L"[表示]- [No" +
                    std::to_wstring(n) + L"]をクリックしてみてください。");
            Options.gifShow[n] = false;
            core::RestoreAllItemRule(Options.gifShow);
            return;
        }
    }
    core::RestoreAllItemRule(Options.gifShow);
    MessagePump::ProcessMessages();
    // Placed topmost only when the window ended up shown and its topmost option is on.
    if (Options.gifShow[n] && Options.gifTopMost[n]) PlaceAniFormTopMost(n);
}

// Works for a hidden window too, which it then shows; a cancelled dialog or a non-GIF file changes
// nothing.
void TIconForm::MenuChangeGIFAniClick(int n) {
    if (n < 1 || n > 5) return;
    const std::wstring file = GIFFileDialog(n);
    if (file.empty() || !GIFCheck(file)) return;
    Mirror.gifAniFile[n] = platform::ToU16(file);
    Options.gifShow[n] = true;
    core::RestoreAllItemRule(Options.gifShow);
    ShowGIFAniChecks();
    AddShowedGIFAni(file, n);
    MessagePump::ProcessMessages();
    SendFileTo(L"", file, n);
}

// ---- Z-order ----

void TIconForm::MenuGIFAniTopMostClick(int n) {
    if (IsIconFormStarting || n < 0 || n > 5) return;
    Options.gifTopMost[n] = !Options.gifTopMost[n];
    if (n > 0) {
        core::RestoreAllItemRule(Options.gifTopMost);
        AniFormTopMost(n);
    } else {
        for (int i = 1; i <= 5; ++i) {
            Options.gifTopMost[i] = Options.gifTopMost[0];
            AniFormTopMost(i);
        }
    }
    ShowGIFAniChecks();
    // The text carries the number clicked, so item 0 sends "TopMostON0" or "TopMostOFF0".
    SendText((Options.gifTopMost[n] ? L"TopMostON" : L"TopMostOFF") + std::to_wstring(n));
}

// ---- The GIF behind a copied link ----

void TIconForm::MenuShowCopyGIFClick(int n) {
    const std::wstring link = platform::ClipboardText(hwnd());
    // Clipboard text that core::IsCopiedLink rejects ends the command before anything on screen
    // changes.
    if (!core::IsCopiedLink(platform::ToU16(link))) return;
    // The icon goes back where and as it was once the panel has done its work.
    const RECT before = bounds();
    // The icon form is moved to the pointer and widened to show the downloading panel.
    ShowEndMessage(kDownloading);
    MessagePump::ProcessMessages();

    platform::DownloadOptions options;
    // The panel keeps repainting and the program answers while the file arrives.
    options.progress = [](std::uint64_t, std::uint64_t) {
        MessagePump::ProcessMessages();
        return true;
    };
    const platform::CopyGifDownload got = platform::DownloadCopyGif(link, AniFileFolder(), options);
    MessagePump::ProcessMessages();
    if (!got.result.ok) {
        NoticeTopmost(hwnd(), kDownloadFailed);
    } else if (GIFCheck(got.path)) {
        // With n of 0 the download only joins the history; no window gets the file.
        if (n > 0) Mirror.gifAniFile[n] = platform::ToU16(got.path);
        AddShowedGIFAni(got.path, n);
        if (n > 0) {
            Options.gifShow[n] = true;
            core::RestoreAllItemRule(Options.gifShow);
            ShowGIFAniChecks();
        }
        MessagePump::ProcessMessages();
        if (n > 0) SendFileTo(L"DL", got.path, n);
        MessagePump::ProcessMessages();
    }
    // The link counts as used whatever came of it, until another one is copied.
    DownLoadedGIFFile = link;
    // The panel is hidden and the form returns to its earlier position and size before it is
    // repainted.
    endMessageVisible_ = false;
    ::SetWindowPos(hwnd(), nullptr, before.left, before.top, before.right - before.left,
                   before.bottom - before.top, SWP_NOZORDER | SWP_NOACTIVATE);
    ::InvalidateRect(hwnd(), nullptr, TRUE);
}

// ---- Options and plain commands ----

void TIconForm::MenuAllGIFTransparentClick() {
    if (IsIconFormStarting) return;
    platform::MenuItem& item = MenuGIFAni.item(mm_.allTransparent);
    // A disabled item, such as while wallpaper linking is on, ignores the click; the new state is
    // written to the configuration at once.
    if (!item.enabled) return;
    item.checked = !item.checked;
    Options.isAllGIFTransparent = item.checked;
    Config(Main().ConfigPath()).Update([&](core::IniDocument& d) {
        d.WriteBool(cfg::sec::GIFAni, cfg::key::IsAllGIFTransparent, item.checked);
    });
    SendText(item.checked ? L"AllGIFTransparentON" : L"AllGIFTransparentOFF");
}

void TIconForm::ApplyChangeByWallPaperRule() {
    // Wallpaper-linked GIFs bring their own transparency.
    platform::MenuItem& transparent = MenuGIFAni.item(mm_.allTransparent);
    const bool byWallPaper = MenuGIFAni.item(mm_.gifChangeByWallPaper).checked;
    // Turning linking on forces transparency off and greys the item; turning it off enables the
    // item again but leaves it unchecked.
    if (byWallPaper) transparent.checked = Options.isAllGIFTransparent = false;
    transparent.enabled = !byWallPaper;
}

void TIconForm::MenuChangeGIFAniByWallPaperClick() {
    platform::MenuItem& item = MenuGIFAni.item(mm_.gifChangeByWallPaper);
    item.checked = !item.checked;
    ApplyChangeByWallPaperRule();
    // This toggle, like the next one, is not written to the configuration here; Loopster is only
    // told it changed.
    SendText(L"MenuChangeGIFAniByWallPaper_Changed");
}

void TIconForm::MenuHideGIFAniOnNoConectionClick() {
    platform::MenuItem& item = MenuGIFAni.item(mm_.gifHideOnNoConection);
    if (!item.enabled) return;
    item.checked = !item.checked;
    SendText(L"MenuHideGIFAniOnNoConection_Changed");
}

void TIconForm::MenuNoTopMostOnConectionClick() {
    platform::MenuItem& item = MenuGIFAni.item(mm_.gifNoTopMostOnConection);
    item.checked = !item.checked;
    Config(Main().ConfigPath()).Update([&](core::IniDocument& d) {
        d.WriteBool(cfg::sec::GIFAni, cfg::key::NoTopMostOnConection, item.checked);
    });
    SendText(L"MenuNoTopMostOnConection_Changed");
}

void TIconForm::MenuTopMostMoveAnimeClick() {
    platform::MenuItem& item = MenuGIFAni.item(mm_.topMostMoveAnime);
    if (!item.enabled) return;
    item.checked = !item.checked;
    SendText(L"MovingAnimeTopMostChange");
}

void TIconForm::MenuShowPanelSosaClick() {
    platform::MenuItem& item = MenuGIFAni.item(mm_.panelSosa);
    if (!item.enabled) return;
    item.checked = !item.checked;
    SendText(item.checked ? L"PanelSosaShow" : L"PanelSosaClose");
}

// Number 0 is allowed, as the stop submenu's all-items entry; window 0 sends "StopMoveAnime,0".
void TIconForm::MenuStopMoveAnimeClick(int n) {
    if (n < 0 || n > 5 || !MenuStopMoveAnime.item(n).enabled) return;
    SendText(L"StopMoveAnime," + std::to_wstring(n));
}

void TIconForm::MenuGIFAniConectWallPaperClick() {
    SendText(L"ConectGIFAniToWallPaper");
}

void TIconForm::MenuGIFAniNotConectWallPaperClick() {
    SendText(L"NotConectGIFAniToWallpaper");
}

void TIconForm::MenuShowShowedGIFAniClick() {
    App().PrintForm->ShowPage(TPrintForm::TabItemGIFAni);
}

}  // namespace inkover
