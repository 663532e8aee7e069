// Setting the GIF windows up at start-up and loading GIF files into them (methods of TLoopsterForm).
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "common/config_keys.h"
#include "core/gif_codec.h"
#include "core/gif_window_size.h"
#include "core/gif_window_start.h"
#include "core/showed_gif_history.h"
#include "loopster/channel.h"
#include "loopster/gif_form.h"
#include "loopster/gif_menu.h"
#include "loopster/move_anime_stage.h"
#include "loopster/gif_source.h"
#include "platform/dialogs.h"
#include "platform/dpi.h"
#include "platform/paths.h"
#include "platform/pump.h"
#include "platform/settings_file.h"
#include "platform/text_convert.h"

namespace loopster {
namespace {
namespace sec = common::cfg::sec;
namespace key = common::cfg::key;

constexpr wchar_t kNotGIF[] = L"GIFファイルではありません。";
constexpr wchar_t kCaption[] = L"Inkover";
// Top of windows No2..No5 before their stored bounds are applied; each starts right of the one before.
constexpr int kInitialTop = 50;

std::wstring FolderOf(const std::wstring& file) {
    const std::size_t slash = file.find_last_of(L"\\/");
    return slash == std::wstring::npos ? std::wstring() : file.substr(0, slash);
}
}  // namespace

void TLoopsterForm::StartUp() {
    const std::optional<core::IniDocument> doc = platform::SettingsFile(ConfigPath()).TryRead();
    if (doc) {
        ShowedGIFAniData = core::ReadShowedGIFAniHistory(*doc);
        IsAllGIFTransparent = doc->ReadBool(sec::GIFAni, key::IsAllGIFTransparent, false);
        NoShowChangeGIFFormColorByClickPointMsg =
            doc->ReadBool(sec::NoShowChangeGIFFormColorByClickPointMsg, key::Value, false);
        MoveAnimeData = core::ReadMoveAnimeData(*doc);
        const RECT desk = platform::VirtualDesktopRect();
        WallPaperSets.WPGIFAniData =
            core::ReadWPGIFAniData(*doc, {desk.left, desk.top, desk.right, desk.bottom});
        WallPaperSets.ShowWPGIFAniDataNo =
            core::ReadWPGIFAniShowNo(*doc, static_cast<int>(WallPaperSets.WPGIFAniData.size()));
    }
    // The wallpaper options are the check marks of the popup menu, so the menu exists from the start.
    if (!PopupMenu1) PopupMenu1 = std::make_shared<GifPopupMenu>(*this);
    if (doc) {
        PopupMenu1->SetWallPaperChecks(doc->ReadBool(sec::GIFAni, key::ChangeByWallPaper, false),
                                       doc->ReadBool(sec::GIFAni, key::HideOnNoConection, false),
                                       doc->ReadBool(sec::GIFAni, key::NoTopMostOnConection, false));
    }
    // When only the wallpaper's GIFs show, no window shows and nothing moves until the first wallpaper
    // check has applied the wallpaper's set (or hidden everything).
    WallPaperOnlyOnStart =
        PopupMenu1->ChangeGIFAniByWallPaperChecked() && PopupMenu1->HideGIFAniOnNoConectionChecked();
    for (int n = 1; n <= 5; ++n) {
        Init(n, doc ? &*doc : nullptr);
        platform::MessagePump::ProcessMessages();
    }
    bool anyMove = false;
    for (int n = 1; n <= 5; ++n) anyMove = anyMove || IsMove[n];
    if (!WallPaperOnlyOnStart && anyMove) {
        MoveAnimeStart();
        platform::MessagePump::ProcessMessages();
    }
    IsStart = false;
    EnableTimer1();
}

void TLoopsterForm::Init(int n, const core::IniDocument* doc) {
    TGIFForm& w = *GIFForm(n);
    if (n > 1) {
        const RECT before = GIFForm(n - 1)->bounds();
        const RECT r = w.bounds();
        w.setBounds(before.right, kInitialTop, r.right - r.left, r.bottom - r.top);
    }
    if (doc) {
        const RECT r = w.bounds();
        const core::GifWindowStart current{
            r.left,         r.top,        r.right - r.left, r.bottom - r.top, platform::ToU16(AniFileName[n]),
            IsStartShow[n], IsTopMost[n], IsMove[n]};
        const core::GifWindowStart s = core::ReadGifWindowStart(*doc, n, current);
        w.setBounds(s.left, s.top, s.width, s.height);
        AniFileName[n] = platform::ToWide(s.fileName);
        IsStartShow[n] = s.show;
        IsTopMost[n] = s.topMost;
        IsMove[n] = s.isMove;
    }
    GIFAniFileExistOnStart[n] = !AniFileName[n].empty() && platform::FileExists(AniFileName[n]);
    GIFAniTransparentColor[n] = common::cfg::kDefaultLoopsterColor;
    if (GIFAniFileExistOnStart[n]) {
        const std::u16string file = platform::ToU16(AniFileName[n]);
        for (const core::ShowedGIFAniData& entry : ShowedGIFAniData) {
            if (entry.FileName == file) {
                GIFAniTransparentColor[n] = entry.TransparentColor;
                break;
            }
        }
        platform::MessagePump::ProcessMessages();
        ActiveForm = &w;
        LoadGIFAni(AniFileName[n]);
    }
    if (IsStartShow[n] && !WallPaperOnlyOnStart) w.show(SW_SHOWNOACTIVATE);
}

bool TLoopsterForm::LoadGIFAni(const std::wstring& file) {
    TGIFForm& w = ActiveForm ? *ActiveForm : *this;
    const int n = w.Tag;
    MenuBackGroundTransparentEnabled = true;
    std::optional<std::vector<std::uint8_t>> bytes = ReadGIFFile(file);
    if (!bytes || core::CheckGif(*bytes) != core::GifError::None || !w.ShowGIF(std::move(*bytes))) {
        // A download that is not a GIF is of no use to anyone: it goes.
        if (FolderOf(file) == Folda + L"AniFile") ::DeleteFileW(file.c_str());
        platform::MessageBoxText(w.hwnd(), kNotGIF, kCaption, MB_TOPMOST | MB_ICONINFORMATION);
        return false;
    }
    const core::GifLoadSizing sizing =
        core::DecideGifLoadSizing(GIFAniFirstChanged[n], GIFAniFileExistOnStart[n], IsWPChange);
    GIFAniFirstChanged[n] = sizing.firstChanged;
    IsWPChange = sizing.isWPChange;
    if (!sizing.keepSize) w.setClientSize(w.GIFWidth(), w.GIFHeight());
    AniFileName[n] = file;
    if (IsAllGIFTransparent) {
        seam::MakeGIFBackgroundTransparent(*this);
    } else {
        SetGIFFormColor(GIFAniTransparentColor[n]);
    }
    return true;
}

void TLoopsterForm::SetGIFFormColor(COLORREF c) {
    TGIFForm& w = ActiveForm ? *ActiveForm : *this;
    // The picture keeps its frames' own transparency and is simply drawn again over the new colour.
    w.SetFormColor(c);
    GIFAniTransparentColor[w.Tag] = c;
    platform::MessagePump::ProcessMessages();
}

}  // namespace loopster
