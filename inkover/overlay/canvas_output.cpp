// The memo as a picture: the screen capture over the overlay, picture files through the save dialog or
// into the designated folder, and the mail attachment on the desktop.
#include <windows.h>
#include <shellapi.h>

#include <cmath>
#include <string>

#include "core/memo_file_names.h"
#include "core/picture_save_format.h"
#include "inkover/controller/icon_form.h"
#include "inkover/overlay/canvas_form.h"
#include "inkover/overlay/help_texts.h"
#include "inkover/settings/print_form.h"
#include "inkover/shell/inkover_app.h"
#include "inkover/shell/main_form.h"
#include "platform/dialogs.h"
#include "platform/memo_output_shell.h"
#include "platform/paths.h"
#include "platform/picture_file.h"
#include "platform/pump.h"
#include "platform/screen_capture.h"

namespace inkover {

using platform::MessagePump;

namespace {
// Every later SetWindowPos call that uses these flags changes only the z-order: no window moves,
// resizes or takes the focus.
constexpr UINT kSwpKeep = SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE;
// Time for the hidden windows and the raised overlay to reach the screen before it is read.
constexpr DWORD kCaptureSettleMs = 500;

// Each UTF-16 code unit of a Windows wide string is copied one for one, so surrogate pairs stay
// intact.
std::u16string U16(const std::wstring& s) {
    return std::u16string(s.begin(), s.end());
}

std::wstring W(const std::u16string& s) {
    return std::wstring(s.begin(), s.end());
}

// The box is topmost so that it shows above the overlay, which sits over the other windows.
void ShowError(HWND owner, const std::wstring& text) {
    platform::MessageBoxText(owner, text, L"エラー", MB_OK | MB_ICONERROR | MB_TOPMOST);
}

// TooLarge and NoMemory share one text, and any other error value falls to the default text.
const wchar_t* CaptureErrorText(platform::CaptureError e) {
    switch (e) {
        case platform::CaptureError::EmptyRect:
            return L"画面の取り込みに失敗しました。取り込む範囲がありません。";
        case platform::CaptureError::TooLarge:
        case platform::CaptureError::NoMemory:
            return L"画面の取り込みに失敗しました。メモリが足りません。";
        default:
            return L"画面の取り込みに失敗しました。画面を読み取れませんでした。";
    }
}
}  // namespace

// Hides the program's windows, raises the overlay with the target just below it, and waits for the
// screen to settle. It then captures the whole overlay when isAll is set, or the selection frame's
// rectangle otherwise. The windows and their order are restored before the result is checked, so a
// failed capture still leaves everything shown. It returns false after an error box.
bool TInkoverCanvasForm::SaveToBitmap(bool isAll, core::ArgbBitmap& bitmap) {
    TInkoverMainForm& main = *App().InkoverMainForm;
    TIconForm& icon = *App().IconForm;
    // The target is the window under the memo. When it is null, only the program's own windows are
    // reordered.
    HWND target = main.AppHWND;
    // 1. None of the program's own windows may be in the picture.
    const bool mainShown = main.visible();
    // mainShown is remembered so that the restore shows the main window again only if it was
    // visible before.
    main.hide();
    icon.hide();
    // 2.
    ::SetWindowPos(hwnd(), HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
    // The target goes directly under the overlay, so the capture shows it rather than another
    // window that lay in front of it.
    if (target) ::SetWindowPos(target, hwnd(), 0, 0, 0, 0, kSwpKeep);
    // 3.
    MessagePump::WaitWhilePumping(kCaptureSettleMs);
    // 4.
    const RECT b = bounds();
    // The selection bounds are floats relative to the overlay; they are offset by the overlay's
    // screen corner. Example: overlay at (100,50) and bounds (10.4, 20.6, 30.5, 40) give left 110,
    // top 71, right 110+31=141, bottom 111.
    RECT r = b;
    if (!isAll) {
        const core::RectF& f = SelectionForCopy.Bounds;
        r.left = b.left + static_cast<LONG>(std::lround(f.left));
        r.top = b.top + static_cast<LONG>(std::lround(f.top));
        r.right = r.left + static_cast<LONG>(std::lround(f.width));
        r.bottom = r.top + static_cast<LONG>(std::lround(f.height));
    }
    platform::ScreenCapture capture = platform::CaptureScreenRect(r);
    // 5.
    MessagePump::ProcessMessages();
    if (mainShown) main.show(SW_SHOWNOACTIVATE);
    // The icon window is shown when its options do not hide it, or during desktop board editing,
    // whether or not it was visible before.
    const bool iconShown = !icon.Options.awIconNoShow || icon.IsDeskTopBoardEditing;
    if (iconShown) icon.show(SW_SHOWNOACTIVATE);
    // 6.
    ::SetWindowPos(main.hwnd(), HWND_TOP, 0, 0, 0, 0, kSwpKeep);
    ::SetWindowPos(hwnd(), HWND_NOTOPMOST, 0, 0, 0, 0, kSwpKeep);
    // The restored order is: main window on top, the icon window under it (if shown), then the
    // overlay under the last of these, then the target under the overlay.
    HWND anchor = main.hwnd();
    if (iconShown) {
        ::SetWindowPos(icon.hwnd(), main.hwnd(), 0, 0, 0, 0, kSwpKeep);
        anchor = icon.hwnd();
    }
    ::SetWindowPos(hwnd(), anchor, 0, 0, 0, 0, kSwpKeep);
    if (target) ::SetWindowPos(target, hwnd(), 0, 0, 0, 0, kSwpKeep);
    // The error is reported only after the restore, so no window stays hidden behind the message.
    if (capture.error != platform::CaptureError::None) {
        ShowError(hwnd(), CaptureErrorText(capture.error));
        return false;
    }
    bitmap = std::move(capture.picture);
    return true;
}

void TInkoverCanvasForm::KeepSelection() {
    if (!SelectionForCopy.Visible && (ForCopyAllSelecting || ForCopyPartSelecting))
        ShowFrame(SelectionForCopy);
}

// Returns false only when the serial numbering has run out, which lets the caller keep the
// selection. Every other outcome returns true, so the caller ends the selection: saved, failed,
// capture failed or dialog cancelled.
bool TInkoverCanvasForm::SaveToFileAsPicture(bool isAll) {
    // The save settings are the settings dialog's.
    const TPrintForm& settings = *App().PrintForm;
    // 1.
    const bool frameWasShown = SelectionForCopy.Visible;
    // The frame is hidden and its screen area repainted, and the messages are pumped so the
    // repaint lands, before the capture; otherwise the frame would appear in the picture.
    SelectionForCopy.Visible = false;
    Present(FrameScreenExtent(SelectionForCopy));
    MessagePump::ProcessMessages();
    core::ArgbBitmap picture;
    // A failed capture has already shown its error box; true still ends the selection.
    if (!SaveToBitmap(isAll, picture)) return true;
    MessagePump::ProcessMessages();
    std::wstring path;
    if (IsSaveFoldaSelected) {
        // 2.
        const std::wstring& folder = settings.MemoSaveFolda;
        std::u16string name;
        // Mode 0 names the file by the current date and time. Any other mode takes the next serial
        // name after the names already in the folder.
        if (settings.SaveFileNameMode() == 0) {
            const platform::DateTimeTexts now = platform::NowDateTimeTexts();
            name = core::DateTimeMemoName(U16(now.date), U16(now.time));
        } else {
            std::vector<std::u16string> names;
            for (const std::wstring& n : platform::FileNamesIn(folder)) names.push_back(U16(n));
            const std::optional<std::u16string> next = core::NextSerialMemoName(names);
            if (!next) {
                platform::ShowSimpleMessage(hwnd(), L"連番は9999までしか付けられません。");
                // Nothing was saved: the selection stays to be used otherwise.
                if (frameWasShown) KeepSelection();
                return false;
            }
            name = *next;
        }
        // The path is folder, backslash, name, then the extension chosen in the settings.
        path = folder + L"\\" + W(name) + W(std::u16string(core::SaveFileExtension(settings.SaveFileExt())));
    } else {
        // 3.
        std::wstring chosen;
        // The dialog writes the chosen filter back into filterIndex, and SaveDialogPath combines
        // it with the chosen name to form the final path.
        int filterIndex = 1;
        if (!platform::SavePictureDialog(hwnd(), W(std::u16string(core::kPictureSaveFilter)), chosen,
                                         filterIndex))
            return true;
        path = W(core::SaveDialogPath(U16(chosen), filterIndex));
    }
    // 4.
    switch (platform::SaveMemoPicture(picture, path, settings.CompressionValue())) {
        case platform::PictureSaveResult::Saved:
            break;
        // NoFormat means the path's extension matched none of the supported formats; the path is
        // shown under the message.
        case platform::PictureSaveResult::NoFormat:
            ShowError(
                hwnd(),
                L"画像ファイルを保存しませんでした。拡張子が .bmp、.png、.jpg のどれでもありません。\r\n" +
                    path);
            break;
        case platform::PictureSaveResult::Failed:
            ShowError(hwnd(), L"画像ファイルを保存できませんでした。\r\n" + path);
            break;
    }
    return true;
}

// ForCopyAllSelecting serves as isAll, so a select-all saves the whole overlay.
void TInkoverCanvasForm::MenuSavePartToNoSelectedFoldaClick() {
    IsSaveFoldaSelected = false;
    if (SaveToFileAsPicture(ForCopyAllSelecting)) ForCopySelectingChange(false);
}

void TInkoverCanvasForm::MenuSavePartToSelectedFoldaClick() {
    const std::wstring& folder = App().PrintForm->MemoSaveFolda;
    // The folder is checked before anything is hidden or captured. An empty or missing folder
    // changes nothing and leaves the selection in place.
    if (folder.empty() || !platform::DirectoryExists(folder)) {
        platform::ShowSimpleMessage(hwnd(), L"メモ保存先フォルダが指定されていないか存在しません。");
        return;
    }
    IsSaveFoldaSelected = true;
    if (SaveToFileAsPicture(ForCopyAllSelecting)) ForCopySelectingChange(false);
}

// Captures the picture, writes it to the desktop as a JPEG under a name not yet taken, announces
// it in the help text and a message box, then starts the mail program with a bare mailto:
// argument.
void TInkoverCanvasForm::OpenMailApp() {
    TInkoverMainForm& main = *App().InkoverMainForm;
    // 1.
    SelectionForCopy.Visible = false;
    Present(FrameScreenExtent(SelectionForCopy));
    MessagePump::ProcessMessages();
    core::ArgbBitmap picture;
    // The whole overlay is captured unless a part selection is under way.
    if (!SaveToBitmap(!ForCopyPartSelecting, picture)) return;
    MessagePump::ProcessMessages();
    // 2.
    const std::wstring desktop = platform::DesktopFolder();
    // With no desktop folder there is no name, which leads to the error below. MailAttachmentName
    // gets a test for existing files so that it can skip taken names.
    const std::optional<std::u16string> name =
        desktop.empty() ? std::nullopt : core::MailAttachmentName([&desktop](std::u16string_view n) {
            return platform::FileExists(desktop + L"\\" + W(std::u16string(n)));
        });
    // 3. An attachment that could not be written is not announced.
    if (!name || !platform::SaveJpeg(picture, desktop + L"\\" + W(*name),
                                     core::JpegQuality(App().PrintForm->CompressionValue()))) {
        ShowError(hwnd(), L"添付ファイルの作成に失敗しました。");
        return;
    }
    // 4.
    std::wstring text = help::kAttachmentBegin;
    text += W(*name);
    text += help::kAttachmentEnd;
    main.SetHelpText(text);
    // The box is modal: the mail program starts only after it is closed.
    platform::MessageBoxText(hwnd(), text, L"Inkover", MB_OK | MB_ICONINFORMATION | MB_TOPMOST);
    // 5-6.
    const std::wstring mailer = platform::MailProgramPath();
    // ShellExecuteW reports success with a value greater than 32.
    const auto result = reinterpret_cast<INT_PTR>(
        ::ShellExecuteW(hwnd(), L"open", mailer.c_str(), L"mailto:", nullptr, SW_SHOW));
    if (result <= 32) ShowError(hwnd(), L"メーラーの起動に失敗しました");
}

void TInkoverCanvasForm::MenuSendPartByMailClick() {
    OpenMailApp();
    // The selection ends even when OpenMailApp stopped early.
    ForCopySelectingChange(false);
}

}  // namespace inkover
