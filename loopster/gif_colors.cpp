// The GIF windows' colour keys: making a GIF's background transparent (which rewrites its file), a key
// colour chosen in the colour dialog or picked from the screen, and the colour under the pointer.
#include <windows.h>
#include <commdlg.h>
#include <mmsystem.h>

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "core/gif_color_rules.h"
#include "core/gif_rewrite.h"
#include "loopster/channel.h"
#include "loopster/gif_colors.h"
#include "loopster/gif_form.h"
#include "loopster/gif_source.h"
#include "loopster/loopster_app.h"
#include "loopster/msg_box_form.h"
#include "platform/dialogs.h"
#include "platform/file_replace.h"
#include "platform/pump.h"
#include "platform/screen_color.h"
#include "platform/text_convert.h"

namespace loopster {
namespace {
constexpr wchar_t kCaption[] = L"Inkover";
constexpr wchar_t kPickText[] =
    L"このダイアログを閉じてから10秒以内に、この画像内の透明色にしたい色の点をクリックしてください。";
constexpr wchar_t kCannotRewrite[] = L"GIFファイルの背景を透明にできませんでした。";

std::wstring ColorNotice(COLORREF c, int n) {
    return L"CL" + std::to_wstring(c) + L"," + std::to_wstring(n);
}

std::wstring SystemErrorText(DWORD error) {
    wchar_t* text = nullptr;
    const DWORD len = ::FormatMessageW(
        FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr,
        error, 0, reinterpret_cast<wchar_t*>(&text), 0, nullptr);
    std::wstring result = len && text ? std::wstring(text, len) : L"(" + std::to_wstring(error) + L")";
    if (text) ::LocalFree(text);
    while (!result.empty() && (result.back() == L'\n' || result.back() == L'\r')) result.pop_back();
    return result;
}
}  // namespace

void TLoopsterForm::MenuBackGroundTransparentClick() {
    TGIFForm& w = ActiveForm ? *ActiveForm : *this;
    const int n = w.Tag;
    // A window that still shows the built-in sample has no file of its own to rewrite.
    const std::wstring file = AniFileName[n];
    if (file.empty()) return;
    const std::optional<std::vector<std::uint8_t>> bytes = ReadGIFFile(file);
    core::GifRewriteResult copy;
    if (bytes) copy = core::MakeBackgroundTransparent(*bytes);
    if (!bytes || copy.error != core::GifError::None) {
        platform::MessageBoxText(w.hwnd(), std::wstring(kCannotRewrite) + L"\r\n" + file, kCaption,
                                 MB_TOPMOST | MB_ICONWARNING);
        return;
    }
    // The window keeps its colour when every frame had its transparency already.
    COLORREF c = w.FormColor();
    if (copy.transparentColor) c = core::SwapRedBlue(*copy.transparentColor);
    // The file is replaced whole or not at all; when it cannot be, the window stays as it was.
    if (!platform::ReplaceFileBytes(file, copy.bytes)) {
        const DWORD error = ::GetLastError();
        platform::MessageBoxText(
            w.hwnd(), std::wstring(kCannotRewrite) + L"\r\n" + file + L"\r\n" + SystemErrorText(error),
            kCaption, MB_TOPMOST | MB_ICONWARNING);
        return;
    }
    platform::MessagePump::ProcessMessages();
    w.SetFormColor(c);
    w.ShowGIF(std::move(copy.bytes));
    MenuBackGroundTransparentEnabled = false;
    // GIFAniTransparentColor keeps the user's or Inkover's colour, which AllGIFTransparentOFF gives back.
    if (!IsStart) SendData(ColorNotice(c, n));
}

void TLoopsterForm::ChangeGIFFormColor(COLORREF c) {
    TGIFForm& w = ActiveForm ? *ActiveForm : *this;
    const int n = w.Tag;
    SetGIFFormColor(c);
    const std::u16string name = platform::ToU16(AniFileName[n]);
    for (core::ShowedGIFAniData& entry : ShowedGIFAniData) {
        if (entry.FileName == name) {
            entry.TransparentColor = c;
            break;
        }
    }
    SendData(ColorNotice(c, n));
    MenuBackGroundTransparentEnabled = true;
}

void TLoopsterForm::MenuSetTranpsparentColorClick() {
    TGIFForm& w = ActiveForm ? *ActiveForm : *this;
    // The dialog's custom colours last as long as Loopster runs.
    static COLORREF customColors[16] = {};
    CHOOSECOLORW dialog{};
    dialog.lStructSize = sizeof(dialog);
    dialog.hwndOwner = w.hwnd();
    dialog.rgbResult = w.FormColor();
    dialog.lpCustColors = customColors;
    dialog.Flags = CC_RGBINIT;
    if (::ChooseColorW(&dialog)) ChangeGIFFormColor(dialog.rgbResult);
}

void TLoopsterForm::MenuSetTransparentPointClick() {
    if (!NoShowChangeGIFFormColorByClickPointMsg) {
        // The box closes only as its OK does, which starts the pick.
        NoShowChangeGIFFormColorByClickPointMsg =
            App().MsgBoxForm->ShowMsg(kPickText, TMsgSender::LoopsterForm, ConfigPath());
    }
    GettingTransparentPointColorStartTime = core::TimeMark(::timeGetTime());
    WakeTimer1();
    seam::EnablePanelColorPickButton(*this, false);
}

void TLoopsterForm::TakeTransparentPointColor(TGIFForm& w) {
    if (GettingTransparentPointColorStartTime == 0) return;
    ActiveForm = &w;
    GettingTransparentPointColorStartTime = 0;
    ChangeGIFFormColor(GetTransparentColor());
    seam::EnablePanelColorPickButton(*this, true);
    HintShowTime = 0;
}

COLORREF TLoopsterForm::GetTransparentColor() {
    // An unreadable screen leaves the active window's colour as it is.
    const TGIFForm& w = ActiveForm ? *ActiveForm : *this;
    return platform::ScreenColorUnderPointer().value_or(w.FormColor());
}

}  // namespace loopster
