// Loopster's side of the channel with Inkover: the commands arriving in the receiver edit (Edit1Change)
// and the notifications going back to Inkover's settings window (SendData).
#include "loopster/channel.h"

#include <mmsystem.h>

#include <string>

#include "common/channel_commands.h"
#include "core/loopster_command.h"
#include "core/showed_gif_history.h"
#include "loopster/gif_form.h"
#include "loopster/loopster_app.h"
#include "loopster/move_anime_stage.h"
#include "loopster/other_forms.h"
#include "platform/clipboard_text.h"
#include "platform/dialogs.h"
#include "platform/pump.h"
#include "platform/settings_file.h"
#include "platform/text_convert.h"

namespace loopster {
namespace {
namespace ch = common::channel;
using K = core::LoopsterCommandKind;

constexpr wchar_t kInkoverNotFound[] = L"Inkoverが見つかりません。";
// A hung Inkover must not freeze Loopster: a notification waits at most this long for its handler.
constexpr UINT kSendTimeoutMs = 5000;

bool IsWindowNumber(int n) {
    return n >= 1 && n <= 5;
}
bool IsVisible(const platform::Window* w) {
    return w && ::IsWindowVisible(w->hwnd());
}

int ActiveNo(const TLoopsterForm& f) {
    return f.ActiveForm ? f.ActiveForm->Tag : 1;
}

// The receiver's whole text, read by its own length.
std::wstring WindowText(HWND edit) {
    const int len = ::GetWindowTextLengthW(edit);
    if (len <= 0) return {};
    std::wstring text(static_cast<size_t>(len) + 1, L'\0');
    const int got = ::GetWindowTextW(edit, text.data(), len + 1);
    text.resize(static_cast<size_t>(got < 0 ? 0 : (got > len ? len : got)));
    return text;
}

// A cached handle still names Inkover's settings window (handles of ended windows are reused).
bool IsInkoverReceiver(HWND w) {
    if (!::IsWindow(w)) return false;
    wchar_t title[32] = {};
    ::GetWindowTextW(w, title, 32);
    return platform::ToU16(title) == ch::ReceiverTitle;
}

bool AnyMovePictureVisible(const TLoopsterForm& f) {
    for (int n = 1; n <= 5; ++n)
        if (seam::IsMovePictureVisible(f, n)) return true;
    return false;
}

void ShowByCommand(TLoopsterForm& f, int n) {
    if (!IsWindowNumber(n) || seam::IsMovePictureVisible(f, n)) return;
    GIFForm(n)->show();
}

void HideByCommand(TLoopsterForm& f, int n) {
    if (!IsWindowNumber(n)) return;
    f.PopupMenuStartTime = 0;
    f.AnimeFormVisibleOnPopupMenuShow[ActiveNo(f)] = false;
    GIFForm(n)->hide();
    platform::Form* stage = App().LoopsterFullScreenForm.get();
    if (!IsVisible(stage)) return;
    seam::RefreshStopButtons(f);
    if (seam::IsMovePictureVisible(f, n)) {
        seam::StopMovePictureKeepingWindowHidden(f, n);
        if (!AnyMovePictureVisible(f)) stage->close();
    }
}

void SetTopMostFlags(TLoopsterForm& f, int n, bool on) {
    // Only the flags: Inkover re-orders the windows itself, and showing a window applies its flag.
    if (n == 0) {
        for (int i = 1; i <= 5; ++i) f.IsTopMost[i] = on;
    } else if (IsWindowNumber(n)) {
        f.IsTopMost[n] = on;
    }
}

void AllGIFTransparentON(TLoopsterForm& f) {
    f.IsAllGIFTransparent = true;
    for (int n = 1; n <= 5; ++n) {
        if (!IsVisible(GIFForm(n))) continue;
        f.ActiveForm = GIFForm(n);
        seam::MakeGIFBackgroundTransparent(f);
    }
}

void AllGIFTransparentOFF(TLoopsterForm& f) {
    f.IsAllGIFTransparent = false;
    for (int n = 1; n <= 5; ++n) {
        if (!IsVisible(GIFForm(n))) continue;
        f.ActiveForm = GIFForm(n);
        const COLORREF c = f.GIFAniTransparentColor[n];
        f.SetGIFFormColor(c);
        f.SendData(L"CL" + std::to_wstring(c) + L"," + std::to_wstring(n));
        platform::MessagePump::ProcessMessages();
    }
}

void ReloadShowedGIFAniHistory(TLoopsterForm& f) {
    f.ShowedGIFAniData = core::ReadShowedGIFAniHistory(platform::SettingsFile(f.ConfigPath()).Read());
}

void PopupMenuShow(TLoopsterForm& f) {
    f.IsPopupMenuOfInkover = true;
    // 0 means "no menu reported", so a tick count that happens to be 0 is taken as 1.
    const DWORD now = ::timeGetTime();
    f.PopupMenuStartTime = now ? now : 1;
}

void FileCommand(TLoopsterForm& f, const core::LoopsterCommand& c) {
    if (!IsWindowNumber(c.n)) return;
    f.ActiveForm = GIFForm(c.n);
    if (!c.hasComma) return;
    const std::wstring file = platform::ToWide(c.file);
    if (c.isDownload) {
        // The link counts as used: the popup menu offers the copied link only while it differs from this.
        f.DownLoadedGIFFile = platform::ClipboardText(f.hwnd());
    }
    f.AniFileName[c.n] = file;
    AdoptShowedGIFAni(f, file);
    f.GIFAniTransparentColor[c.n] = c.color;
    // A file that cannot be loaded has said so; the window still comes up with its previous picture.
    f.LoadGIFAni(file);
    platform::MessagePump::ProcessMessages();
    GIFForm(c.n)->show();
}
}  // namespace

TGIFForm* GIFForm(int n) {
    if (n == 1) return App().LoopsterForm.get();
    return App().LoopsterForms2to5[static_cast<size_t>(n - 2)].get();
}

void AdoptShowedGIFAni(TLoopsterForm& f, const std::wstring& file) {
    const int n = ActiveNo(f);
    const std::u16string name = platform::ToU16(file);
    for (const core::ShowedGIFAniData& e : f.ShowedGIFAniData) {
        if (e.FileName == name) {
            f.GIFAniTransparentColor[n] = e.TransparentColor;
            return;
        }
    }
    f.ShowedGIFAniData.push_back({name, ch::kDefaultColorKey});
    f.GIFAniTransparentColor[n] = ch::kDefaultColorKey;
}

void TLoopsterForm::Edit1Change() {
    WakeTimer1();
    const core::LoopsterCommand c = core::ParseLoopsterCommand(platform::ToU16(WindowText(edit1_)));
    switch (c.kind) {
        case K::None:
            break;
        case K::Show:
            ShowByCommand(*this, c.n);
            break;
        case K::Hide:
            HideByCommand(*this, c.n);
            break;
        case K::Close:
            close();
            break;
        case K::TopMostON:
            SetTopMostFlags(*this, c.n, true);
            break;
        case K::TopMostOFF:
            SetTopMostFlags(*this, c.n, false);
            break;
        case K::AllGIFTransparentON:
            AllGIFTransparentON(*this);
            break;
        case K::AllGIFTransparentOFF:
            AllGIFTransparentOFF(*this);
            break;
        case K::Delete:
            ReloadShowedGIFAniHistory(*this);
            break;
        case K::PopupMenuShow:
            PopupMenuShow(*this);
            break;
        case K::InkoveringStart:
            IsInkovering = true;
            seam::PanelSosaCloseForInkovering(*this);
            break;
        case K::InkoveringStop:
            IsInkovering = false;
            seam::PanelSosaShowAfterInkovering(*this);
            break;
        case K::MenuChangeGIFAniByWallPaper_Changed:
            seam::ToggleChangeGIFAniByWallPaper(*this);
            break;
        case K::MenuHideGIFAniOnNoConection_Changed:
            seam::ToggleHideGIFAniOnNoConection(*this);
            break;
        case K::ConectGIFAniToWallPaper:
            seam::ConectGIFAniToWallPaper(*this);
            break;
        case K::NotConectGIFAniToWallpaper:
            seam::NotConectGIFAniToWallPaper(*this);
            break;
        case K::StopMoveAnime:
            if (c.n >= 0 && c.n <= 5) seam::BtnStopClick(*this, c.n);
            break;
        case K::MenuNoTopMostOnConection_Changed:
            seam::ToggleNoTopMostOnConection(*this);
            break;
        case K::PanelSosaShow:
            seam::PanelSosaShow(*this);
            break;
        case K::PanelSosaClose:
            seam::PanelSosaClose(*this);
            break;
        case K::MovingAnimeTopMostChange:
            seam::MovingAnimeTopMostToggle(*this);
            break;
        case K::File:
            FileCommand(*this, c);
            break;
    }
}

void TLoopsterForm::SendData(const std::wstring& text) {
    if (!PrintFormHWND) {
        PrintFormHWND = ::FindWindowW(nullptr, platform::ToWide(ch::ReceiverTitle).c_str());
        if (!PrintFormHWND) {
            platform::MessageBoxText(hwnd(), kInkoverNotFound, L"Inkover", MB_TOPMOST | MB_ICONINFORMATION);
            return;
        }
    } else if (!IsInkoverReceiver(PrintFormHWND)) {
        // Inkover's window has gone: a reused handle must never receive our data. Follow a new settings
        // window when there is one; otherwise the notification is lost without a message, as before.
        HWND again = ::FindWindowW(nullptr, platform::ToWide(ch::ReceiverTitle).c_str());
        if (!again) return;
        PrintFormHWND = again;
    }
    COPYDATASTRUCT cds{};
    cds.dwData = ch::kCopyDataId;
    cds.cbData = static_cast<DWORD>((text.size() + 1) * sizeof(wchar_t));
    cds.lpData = const_cast<wchar_t*>(text.c_str());
    DWORD_PTR result = 0;
    ::SendMessageTimeoutW(PrintFormHWND, WM_COPYDATA, reinterpret_cast<WPARAM>(hwnd()),
                          reinterpret_cast<LPARAM>(&cds), SMTO_NORMAL | SMTO_ABORTIFHUNG, kSendTimeoutMs,
                          &result);
}

}  // namespace loopster
