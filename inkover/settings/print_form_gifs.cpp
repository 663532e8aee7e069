// The settings dialog's list of shown GIFs: every GIF Loopster has shown, as first-frame thumbnails; a
// listed GIF goes to one of Loopster's five windows, an entry is removed (optionally with its file), and the
// GIF behind a copied link joins the list.
#include <windows.h>

#include <array>
#include <string>

#include "core/copy_gif_name.h"
#include "core/gif_file_deletion.h"
#include "core/showed_gif_history.h"
#include "core/thumbnail_grid.h"
#include "inkover/controller/icon_form.h"
#include "inkover/settings/print_form.h"
#include "inkover/shell/inkover_app.h"
#include "inkover/shell/main_form.h"
#include "platform/clipboard_text.h"
#include "platform/controls.h"
#include "platform/dialogs.h"
#include "platform/paths.h"
#include "platform/picture_file.h"
#include "platform/pump.h"
#include "platform/text_convert.h"
#include "platform/thumbnail_grid.h"

namespace inkover {

namespace {

constexpr wchar_t kCaption[] = L"Inkover";
constexpr wchar_t kNoGIF[] = L"GIF画像がありません。";
constexpr wchar_t kSelectedNotFound[] = L"選択したGIF画像ファイルが見つかりません。";
constexpr wchar_t kAskRemove[] = L"選択したアニメーションGIFを登録削除しますか?";
constexpr wchar_t kAskRemoveWithFile[] = L"選択したアニメーションGIFをファイルも削除して登録削除しますか?";
constexpr wchar_t kAskOutsideFile[] =
    L"このファイルはダウンロードしたGIFのフォルダの外にあり、この画面で選んだものでもありません。\r\n"
    L"本当に削除しますか?\r\n\r\n";
constexpr wchar_t kRefuseFile[] =
    L"このファイルはGIFファイルではないか、ファイル名が正しくないため削除しません。\r\n"
    L"登録だけを削除するには[登録削除]を使ってください。\r\n\r\n";
constexpr wchar_t kDeleteFailed[] = L"ファイルを削除できませんでした。\r\n\r\n";

// Six thumbnails of 70 x 60 per row.
constexpr core::ThumbnailLayout kGIFLayout{70, 60, 70, 60, 6};
// The preview of a window's GIF beside the target buttons.
constexpr core::ThumbnailLayout kPreviewLayout{82, 55, 82, 55, 1};

// Dereferences App().IconForm without a check, so callers must know the icon form exists, as
// Count() and the guards in LoadGIFAniThumbnails and Enter do.
TIconForm& Icon() {
    return *App().IconForm;
}

// Returns true only when the user answers Yes; closing the box counts as No.
bool AskYesNo(HWND owner, const std::wstring& text) {
    return platform::MessageBoxText(owner, text, kCaption, MB_YESNO | MB_ICONQUESTION | MB_TOPMOST) == IDYES;
}

void Tell(HWND owner, const std::wstring& text) {
    platform::MessageBoxText(owner, text, kCaption, MB_ICONINFORMATION | MB_TOPMOST);
}

}  // namespace

// Holds the controls of the GIF page and the index of the chosen history entry; its callbacks
// reach the history and the windows through Icon().
struct TPrintForm::GIFAniPage {
    TPrintForm& form;
    platform::ThumbnailGrid ImgGIFAni;  // the list, with the selection frame of RectGIFAni
    platform::Label LblShowTo, LblFileName;
    // Indexed by window number 1 to 5 so the button number passes straight to the icon form;
    // element 0 is never built or used.
    std::array<platform::PaintBox, 6> BtnChangeGIFAni;  // 1..5
    platform::ThumbnailGrid ImgGIFThumbnail;
    platform::PaintBox BtnDelGIFAni, BtnDelGIFAniWithFile, BtnAddCopyGIF;
    // Index into History() and into the cells of ImgGIFAni, which are kept in step; it is checked
    // against Count() before each use because the history can shrink.
    int SelectedGIFAniNo = 0;

    explicit GIFAniPage(TPrintForm& f) : form(f) {}

    // Returns a reference to the icon form's own vector, so removals made through the icon form
    // show here at once; call it only when the icon form exists.
    static std::vector<core::ShowedGIFAniData>& History() { return Icon().Mirror.history; }
    // The icon form, which keeps the history, is made after the dialog.
    static int Count() { return App().IconForm ? static_cast<int>(History().size()) : 0; }

    bool AddPreviewImage(int i);
    void Select(int i);
    void EnableButtons();
    void BtnChangeGIFAniClick(int n);
    void ShowPreview(int n);
    void BtnDelGIFAniClick(bool ask);
    void BtnDelGIFAniWithFileClick();
    void BtnAddCopyGIFClick();
    void Enter();
};

void TPrintForm::PageDeleter::operator()(GIFAniPage* p) const {
    delete p;
}

void TPrintForm::BuildGIFAniPage(PageBuilder& make) {
    gifs_.reset(new GIFAniPage(*this));
    GIFAniPage& g = *gifs_;
    const int px = make.page.left + 8, py = make.page.top + 4;
    make.grid(TabItemGIFAni, g.ImgGIFAni, px, py, 470, 289, kGIFLayout);
    // The callbacks capture the page by reference; they stay valid while gifs_ owns this page.
    g.ImgGIFAni.onClick = [&g](int cell) { g.Select(cell); };

    // The target buttons in a column beside the list.
    const int rx = px + 480;
    make.label(TabItemGIFAni, g.LblShowTo, L"表示先:", rx, py, 80, 18);
    for (int n = 1; n <= 5; ++n) {
        // Entry 0 is empty so that index n gives the caption for button n.
        static const wchar_t* const kCaptions[] = {L"", L"1", L"2", L"3", L"4", L"5"};
        platform::PaintBox& b = g.BtnChangeGIFAni[n];
        // The buttons sit 32 pixels apart in a column: button 1 at py + 22, button 5 at py + 22 +
        // 4 * 32 = py + 150.
        make.button(TabItemGIFAni, b, kCaptions[n], rx + 10, py + 22 + (n - 1) * 32, 25, 25);
        b.onClick = [&g, n] { g.BtnChangeGIFAniClick(n); };
        b.onMouseEnter = [&g, n] { g.ShowPreview(n); };
        b.onMouseLeave = [&g] { g.ImgGIFThumbnail.setVisible(false); };
    }
    // Shown only while the pointer is on a target button: entering the page hides it again.
    make.grid(TabItemGIFAni, g.ImgGIFThumbnail, rx - 2, py + 188, 82, 55, kPreviewLayout);
    // The preview grid has a single cell, which ShowPreview fills with cell 0.
    g.ImgGIFThumbnail.setCount(1);
    g.ImgGIFThumbnail.setVisible(false);

    make.label(TabItemGIFAni, g.LblFileName, L"", px, py + 293, 560, 18);
    make.button(TabItemGIFAni, g.BtnDelGIFAni, L"登録削除", px, py + 313, 110, 28);
    g.BtnDelGIFAni.onClick = [&g] { g.BtnDelGIFAniClick(true); };
    make.button(TabItemGIFAni, g.BtnDelGIFAniWithFile, L"ファイルも削除して登録削除", px + 118, py + 313, 200,
                28);
    g.BtnDelGIFAniWithFile.onClick = [&g] { g.BtnDelGIFAniWithFileClick(); };
    make.button(TabItemGIFAni, g.BtnAddCopyGIF, L"コピーされたリンク先GIFを追加", px + 326, py + 313, 230,
                28);
    g.BtnAddCopyGIF.onClick = [&g] { g.BtnAddCopyGIFClick(); };
    // With an empty history the target and delete buttons start disabled; the copy button starts
    // off until Enter reads the clipboard.
    g.EnableButtons();
    SetButtonEnabled(g.BtnAddCopyGIF, false);
}

void TPrintForm::EnterGIFAniPage() {
    if (gifs_) gifs_->Enter();
}

void TPrintForm::LoadGIFAniThumbnails() {
    if (!gifs_ || !App().IconForm) return;
    GIFAniPage& g = *gifs_;
    // Clearing the cells and the selection frame first means the rebuilt list has exactly one cell
    // per history entry.
    g.ImgGIFAni.setCount(0);
    g.ImgGIFAni.clearFrames();
    for (int i = 0; i < GIFAniPage::Count(); ++i) {
        g.ImgGIFAni.append();
        g.AddPreviewImage(i);
    }
    // Resets the index without drawing a frame, so a target button can send entry 0 before
    // anything is clicked.
    g.SelectedGIFAniNo = 0;
    g.EnableButtons();
}

bool TPrintForm::AddGIFAniThumbnail(int i) {
    // Returns false when the page or icon form is missing or i is outside the history.
    if (!gifs_ || !App().IconForm || i < 0 || i >= GIFAniPage::Count()) return false;
    GIFAniPage& g = *gifs_;
    // A thumbnail goes with every entry, so the cells and the history keep the same numbering.
    while (g.ImgGIFAni.count() <= i) g.ImgGIFAni.append();
    const bool ok = g.AddPreviewImage(i);
    g.EnableButtons();
    return ok;
}

// Fills cell i with the first frame of entry i's file; a missing file shows a message and leaves
// the cell empty, but the cell still counts.
bool TPrintForm::GIFAniPage::AddPreviewImage(int i) {
    const std::wstring file = platform::ToWide(History()[static_cast<size_t>(i)].FileName);
    if (!platform::FileExists(file)) {
        Tell(form.hwnd(), kNoGIF);
        return false;
    }
    // The first frame.
    const core::ArgbBitmap picture = platform::LoadArgb(file);
    ImgGIFAni.setPicture(i, picture);
    // The picture is set even when it is empty; the result only tells the caller whether a picture
    // was loaded.
    return picture.width() > 0;
}

void TPrintForm::GIFAniPage::Select(int i) {
    if (i < 0 || i >= Count()) return;
    SelectedGIFAniNo = i;
    // Only one frame is ever drawn, so selecting an entry moves the frame off the previous one.
    ImgGIFAni.setFrames({platform::ThumbnailGrid::Frame{i, RGB(255, 0, 0), 2, 1}});
    for (int n = 1; n <= 5; ++n) SetButtonEnabled(BtnChangeGIFAni[n], true);
    LblFileName.setText(platform::ToWide(History()[static_cast<size_t>(i)].FileName));
}

// Leaves BtnAddCopyGIF alone; that button depends on the clipboard and is set in Enter and after
// an add.
void TPrintForm::GIFAniPage::EnableButtons() {
    const bool any = Count() > 0;
    for (int n = 1; n <= 5; ++n) SetButtonEnabled(BtnChangeGIFAni[n], any);
    SetButtonEnabled(BtnDelGIFAni, any);
    SetButtonEnabled(BtnDelGIFAniWithFile, any);
}

void TPrintForm::GIFAniPage::BtnChangeGIFAniClick(int n) {
    if (SelectedGIFAniNo < 0 || SelectedGIFAniNo >= Count()) return;
    // The entry is copied, so it stays whole even if the history changes during
    // ShowGIFAniFromList.
    const core::ShowedGIFAniData entry = History()[static_cast<size_t>(SelectedGIFAniNo)];
    const std::wstring file = platform::ToWide(entry.FileName);
    if (platform::FileExists(file)) {
        Icon().ShowGIFAniFromList(n, file, entry.TransparentColor);
    } else {
        platform::ShowSimpleMessage(form.hwnd(), kSelectedNotFound);
    }
    ImgGIFThumbnail.setVisible(false);
    // The dialog closes whether or not the file was found.
    form.close();
}

void TPrintForm::GIFAniPage::ShowPreview(int n) {
    const TIconForm& icon = Icon();
    // A window that is switched off has no preview; for a switched-on window whose file is empty
    // or missing, the preview keeps its current state.
    if (!icon.Options.gifShow[n]) {
        ImgGIFThumbnail.setVisible(false);
        return;
    }
    const std::wstring file = platform::ToWide(icon.Mirror.gifAniFile[n]);
    if (file.empty() || !platform::FileExists(file)) return;
    ImgGIFThumbnail.setPicture(0, platform::LoadArgb(file));
    ImgGIFThumbnail.setVisible(true);
    ::SetWindowPos(ImgGIFThumbnail.hwnd(), HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
}

void TPrintForm::GIFAniPage::BtnDelGIFAniClick(bool ask) {
    // BtnDelGIFAniWithFileClick passes false because its own question has already been answered.
    if (ask && !AskYesNo(form.hwnd(), kAskRemove)) return;
    const int s = SelectedGIFAniNo;
    if (s < 0 || s >= Count()) return;
    // The cell is removed before the history entry at the same index, so later cells and entries
    // move down together and the numbering still matches.
    ImgGIFAni.remove(s);
    ImgGIFAni.clearFrames();
    Icon().RemoveShowedGIFAni(s);
    SelectedGIFAniNo = 0;
    LblFileName.setText(L"");
    // The selection goes back to the first entry: with 3 entries and entry 2 deleted, entry 0 of
    // the 2 left is framed.
    if (Count() > 0) Select(0);
    EnableButtons();
}

void TPrintForm::GIFAniPage::BtnDelGIFAniWithFileClick() {
    if (!AskYesNo(form.hwnd(), kAskRemoveWithFile)) return;
    const int s = SelectedGIFAniNo;
    if (s < 0 || s >= Count()) return;
    const std::wstring file = platform::ToWide(History()[static_cast<size_t>(s)].FileName);
    TIconForm& icon = Icon();
    // The settings file can name any file: only downloads and the user's own choices go on the list's
    // question; any other GIF only once the user has seen its name; anything else never.
    const std::wstring aniFile = App().InkoverMainForm->Folda + L"Data\\AniFile";
    switch (core::GIFFileDeletionFor(platform::ToU16(file), platform::ToU16(aniFile),
                                     icon.IsChosenGIFFile(file), TIconForm::IsGIFFile(file))) {
        case core::GIFFileDeletion::Delete:
            break;
        case core::GIFFileDeletion::AskNamingFile:
            if (!AskYesNo(form.hwnd(), kAskOutsideFile + file)) return;
            break;
        case core::GIFFileDeletion::Refuse:
            Tell(form.hwnd(), kRefuseFile + file);
            return;
    }
    // The windows that show the file let go of it first.
    icon.HideGIFAniShowing(file);
    // Lets the windows process their hide before the delete; a file still held open makes
    // DeleteFileW fail.
    platform::MessagePump::ProcessMessages();
    if (!::DeleteFileW(file.c_str())) {
        Tell(form.hwnd(), kDeleteFailed + file);
        return;
    }
    // The list entry is removed only after the file is gone; a failed delete keeps the entry.
    BtnDelGIFAniClick(false);
}

void TPrintForm::GIFAniPage::BtnAddCopyGIFClick() {
    // Also guards against a click that arrives after the button was disabled.
    if (!BtnAddCopyGIF.enabled()) return;
    Icon().MenuShowCopyGIFClick(0);
    // The link counts as used: the button stays off until another one is copied.
    SetButtonEnabled(BtnAddCopyGIF, false);
    if (Count() > 0) {
        // Selects and scrolls to the last entry in the history once the icon form's handler has
        // run.
        Select(Count() - 1);
        ImgGIFAni.scrollToCell(Count() - 1);
    }
}

void TPrintForm::GIFAniPage::Enter() {
    if (!App().IconForm) return;
    TIconForm& icon = Icon();
    ImgGIFThumbnail.setVisible(false);
    EnableButtons();
    // Picks the entry to select on entering the page from the history and the windows' switches
    // and files; a negative index means no entry is selected and the frame and file name are
    // cleared.
    const int i = core::ShowedGIFAniEntryOnEnter(History(), icon.Options.gifShow, icon.Mirror.gifAniFile);
    if (i >= 0) {
        Select(i);
        ImgGIFAni.scrollToCell(i);
    } else {
        ImgGIFAni.clearFrames();
        LblFileName.setText(L"");
    }
    const std::u16string clip = platform::ToU16(platform::ClipboardText(form.hwnd()));
    // Enabled only when the clipboard holds a copied link that differs from DownLoadedGIFFile, so
    // the link just downloaded is not offered again.
    SetButtonEnabled(BtnAddCopyGIF,
                     core::IsCopiedLink(clip) && clip != platform::ToU16(icon.DownLoadedGIFFile));
}

}  // namespace inkover
