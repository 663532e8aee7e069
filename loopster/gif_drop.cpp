// Files dropped on a GIF window from the Explorer or the desktop (TLoopsterForm::DropFileTarget1Drop).
#include <windows.h>

#include <shellapi.h>

#include <string>

#include "core/gif_menu_rules.h"
#include "loopster/channel.h"
#include "loopster/gif_form.h"
#include "platform/dialogs.h"
#include "platform/pump.h"
#include "platform/text_convert.h"

namespace loopster {
namespace {
constexpr wchar_t kOnlyGIFDrops[] =
    L"エクスプローラやデスクトップからのGIFファイルのドロップのみ受け入れます。\r\n"
    L"ブラウザなどで表示されているGIF画像のコピー方法はメニューの[使い方]を参照してください。";

// The drop's memory is the receiver's to free, whatever happens to the drop.
class DropHandle {
public:
    explicit DropHandle(HDROP d) : d_(d) {}
    ~DropHandle() {
        if (d_) ::DragFinish(d_);
    }
    DropHandle(const DropHandle&) = delete;
    DropHandle& operator=(const DropHandle&) = delete;

    // The first dropped file's name, read by its own length; empty when there is none.
    std::wstring FirstFile() const {
        if (!d_ || ::DragQueryFileW(d_, 0xFFFFFFFF, nullptr, 0) == 0) return {};
        const UINT len = ::DragQueryFileW(d_, 0, nullptr, 0);
        if (len == 0) return {};
        std::wstring name(static_cast<size_t>(len) + 1, L'\0');
        const UINT got = ::DragQueryFileW(d_, 0, name.data(), len + 1);
        name.resize(got <= len ? got : len);
        return name;
    }

private:
    HDROP d_;
};
}  // namespace

// Only the first of the dropped files counts.
void TLoopsterForm::DropFileTarget1Drop(TGIFForm& w, HDROP drop) {
    const std::wstring file = DropHandle(drop).FirstFile();
    if (file.empty()) return;
    if (!core::IsDroppedGifName(platform::ToU16(file))) {
        platform::MessageBoxText(w.hwnd(), kOnlyGIFDrops, L"Inkover", MB_TOPMOST | MB_ICONINFORMATION);
        return;
    }
    const int n = w.Tag;
    ActiveForm = &w;
    if (!LoadGIFAni(file)) return;
    AniFileName[n] = file;
    // Commands that ran while the file loaded may have made another window active.
    ActiveForm = &w;
    AdoptShowedGIFAni(*this, file);
    if (!IsAllGIFTransparent) SetGIFFormColor(GIFAniTransparentColor[n]);
    platform::MessagePump::ProcessMessages();
    SendData(file + L"," + std::to_wstring(n));
}

}  // namespace loopster
