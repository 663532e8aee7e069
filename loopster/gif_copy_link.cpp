// Showing the GIF behind a link on the clipboard (TLoopsterForm::MenuChangeToCopyGIFClick): the file is
// fetched into the "AniFile" folder as Copy.gif, Copy1.gif, ... and loaded into the active window.
#include <string>

#include "core/copy_gif_name.h"
#include "loopster/channel.h"
#include "loopster/gif_form.h"
#include "platform/clipboard_text.h"
#include "platform/copy_gif_download.h"
#include "platform/dialogs.h"
#include "platform/pump.h"
#include "platform/text_convert.h"

namespace loopster {
namespace {
constexpr wchar_t kDownloadFailed[] = L"GIFファイルのダウンロードに失敗しました。";
}

void TLoopsterForm::MenuChangeToCopyGIFClick() {
    const std::wstring link = platform::ClipboardText(hwnd());
    if (!core::IsCopiedLink(platform::ToU16(link))) return;
    TGIFForm& w = ActiveForm ? *ActiveForm : *this;
    const int n = w.Tag;
    // The link counts as used from the start, so the item cannot start a second download of it while
    // this one runs with messages processed.
    DownLoadedGIFFile = link;

    platform::DownloadOptions options;
    options.progress = [](std::uint64_t, std::uint64_t) {
        platform::MessagePump::ProcessMessages();
        return true;
    };
    const platform::CopyGifDownload got = platform::DownloadCopyGif(link, Folda + L"AniFile", options);
    if (!got.result.ok) {
        platform::MessageBoxText(hwnd(), kDownloadFailed, L"Inkover", MB_TOPMOST | MB_ICONINFORMATION);
        return;
    }
    ActiveForm = &w;
    if (!LoadGIFAni(got.path)) return;
    AniFileName[n] = got.path;
    ActiveForm = &w;
    AdoptShowedGIFAni(*this, got.path);
    if (!IsAllGIFTransparent) SetGIFFormColor(GIFAniTransparentColor[n]);
    SendData(L"DL" + got.path + L"," + std::to_wstring(n));
}

}  // namespace loopster
