// The stamp page of the settings dialog: the stamp files as thumbnails, adding stamps from dropped files
// and from the clipboard, deleting them, and choosing the palette's stamp.
#include <algorithm>

#include "common/config_keys.h"
#include "core/memo_color_key.h"
#include "core/stanp_delete.h"
#include "inkover/overlay/canvas_form.h"
#include "inkover/settings/print_form.h"
#include "inkover/shell/inkover_app.h"
#include "inkover/shell/main_form.h"
#include "platform/clipboard_bitmap.h"
#include "platform/controls.h"
#include "platform/numbered_files.h"
#include "platform/picture_file.h"
#include "platform/pump.h"
#include "platform/thumbnail_grid.h"

namespace inkover {

using platform::MessagePump;

namespace {

constexpr wchar_t kCaption[] = L"Inkover";
constexpr wchar_t kStanpHint[] =
    L"エクスプローラから画像ファイルをドラッグ・ドロップすればスタンプを追加できます。\r\n"
    L"画像がコピーされていれば[追加]ボタンをクリックしてスタンプを追加できます。";
constexpr wchar_t kStanpMissing[] = L"選択したスタンプの画像ファイルが見つかりません。";
constexpr wchar_t kAskDelete[] = L"選択したスタンプを削除しますか?";
constexpr wchar_t kNotPicture[] =
    L"次のファイルは画像として読み込めないか、大きすぎるため、スタンプに追加できませんでした。";
constexpr wchar_t kNotSaved[] = L"スタンプの画像ファイルを保存できませんでした。";
constexpr wchar_t kClipboardUnreadable[] = L"クリップボードの画像を読み込めませんでした。";
constexpr wchar_t kRenameFailed[] =
    L"スタンプの画像ファイルの名前を変更できなかったため、スタンプは削除されていません。";
constexpr wchar_t kCountNotSaved[] = L"設定ファイルに書き込めなかったため、スタンプは削除されていません。";

std::u16string U(std::wstring_view s) {
    return std::u16string(s.begin(), s.end());
}

std::wstring FileName(const std::wstring& path) {
    const size_t slash = path.find_last_of(L"\\/");
    return slash == std::wstring::npos ? path : path.substr(slash + 1);
}

bool FileExists(const std::wstring& path) {
    const DWORD a = ::GetFileAttributesW(path.c_str());
    return a != INVALID_FILE_ATTRIBUTES && (a & FILE_ATTRIBUTE_DIRECTORY) == 0;
}

}  // namespace

struct TPrintForm::StanpPage {
    // One cell per stamp; the selection frame drawn over the list (RectStanp's) is the grid's frame.
    platform::ThumbnailGrid ImgStanp;
    platform::Label LblStanpHint;
    platform::PaintBox BtnChangeStanp, BtnAddStanp, BtnDelStanp;
    int SelectedStanpNo = 0;

    static std::wstring Folder() { return App().InkoverMainForm->DataFolda + L"\\Stanp"; }
    static std::wstring File(int n) {
        const std::u16string f = core::StanpFile(U(Folder()), n);
        return std::wstring(f.begin(), f.end());
    }
};

void TPrintForm::PageDeleter::operator()(StanpPage* p) const {
    delete p;
}

void TPrintForm::BuildStanpPage(PageBuilder& make) {
    stanp_.reset(new StanpPage);
    StanpPage& s = *stanp_;
    const RECT& page = make.page;
    // The list on the left (five thumbnails of 80 x 60 to a row), the hint and the buttons on its right.
    const int gx = page.left + 4, gy = page.top + 1;
    const int gh = std::min(337, static_cast<int>(page.bottom) - gy - 1);
    make.grid(TabItemStanp, s.ImgStanp, gx, gy, 430, gh, core::ThumbnailLayout{});
    const int rx = gx + 430 + 8, rw = static_cast<int>(page.right) - rx - 6;
    make.label(TabItemStanp, s.LblStanpHint, kStanpHint, rx, gy + 4, rw, 190);
    const int bh = 32, by = gy + gh - 3 * bh - 2 * 8;
    make.button(TabItemStanp, s.BtnChangeStanp, L"変更", rx, by, rw, bh);
    make.button(TabItemStanp, s.BtnAddStanp, L"追加", rx, by + bh + 8, rw, bh);
    make.button(TabItemStanp, s.BtnDelStanp, L"削除", rx, by + 2 * (bh + 8), rw, bh);
    for (platform::PaintBox* b : {&s.BtnChangeStanp, &s.BtnAddStanp, &s.BtnDelStanp})
        SetButtonEnabled(*b, false);

    s.ImgStanp.onClick = [this](int n) { SelectStanp(n); };
    s.ImgStanp.onDoubleClick = [this](int n) {
        if (stanp_->ImgStanp.hasPicture(n)) BtnChangeStanpClick();
    };
    s.BtnChangeStanp.onClick = [this] { BtnChangeStanpClick(); };
    s.BtnAddStanp.onClick = [this] { BtnAddStanpClick(); };
    s.BtnDelStanp.onClick = [this] { BtnDelStanpClick(); };

    // Stamps made from the overlay's selection come to the list the same way as dropped ones.
    if (TInkoverCanvasForm* canvas = App().InkoverCanvasForm.get()) canvas->AddStanp = [this] { AddStanp(); };
}

bool TPrintForm::AddPreviewImage(StanpPage& s, int n) {
    if (s.ImgStanp.count() <= n) s.ImgStanp.setCount(n + 1);
    const std::wstring file = StanpPage::File(n);
    if (!FileExists(file)) return false;
    const core::ArgbBitmap picture = platform::LoadArgb(file);
    if (picture.width() <= 0) return false;
    s.ImgStanp.setPicture(n, picture);
    return true;
}

void TPrintForm::LoadStanps() {
    StanpPage& s = *stanp_;
    TInkoverMainForm& main = *App().InkoverMainForm;
    const int count = Settings.stanpCount;
    if (count <= 0) return;
    s.ImgStanp.setCount(count);
    for (int n = 0; n < count; ++n) {
        // A missing file keeps its number: the stamp still counts, its cell stays empty.
        AddPreviewImage(s, n);
        MessagePump::ProcessMessages();
    }
    if (s.ImgStanp.hasPicture(0)) SelectStanp(0);
    main.SetStanpToolEnabled(true);
    main.SetChangeStanpEnabled(count >= 2);
    SetButtonEnabled(s.BtnChangeStanp, count >= 2);
    main.SetStanpImage(platform::LoadArgb(StanpPage::File(0)));
    main.SelectedStanpImageNo = 0;
}

void TPrintForm::SelectStanp(int n) {
    StanpPage& s = *stanp_;
    // Only a stamp with a thumbnail can be chosen.
    if (!s.ImgStanp.hasPicture(n)) return;
    s.SelectedStanpNo = n;
    s.ImgStanp.setFrames({platform::ThumbnailGrid::Frame{n}});
    SetButtonEnabled(s.BtnChangeStanp, Settings.stanpCount >= 2);
    // Stamps are not deleted during a memo session, whose palette may be placing one.
    SetButtonEnabled(s.BtnDelStanp, !App().InkoverMainForm->IsInkovering);
}

void TPrintForm::AddStanp() {
    StanpPage& s = *stanp_;
    TInkoverMainForm& main = *App().InkoverMainForm;
    const int count = Settings.stanpCount;
    const int n = count - 1;
    if (n < 0) return;
    // 1-2. A stamp whose thumbnail cannot be made is taken back, file and count.
    s.ImgStanp.setCount(count);
    if (!AddPreviewImage(s, n)) {
        s.ImgStanp.setCount(n);
        ::DeleteFileW(StanpPage::File(n).c_str());
        Settings.stanpCount = n;
        return;
    }
    // 3.
    MessagePump::ProcessMessages();
    main.SetStanpToolEnabled(true);
    if (count >= 2) {
        main.SetChangeStanpEnabled(true);
        SetButtonEnabled(s.BtnChangeStanp, true);
    }
    if (count == 1) {
        main.SetStanpImage(platform::LoadArgb(StanpPage::File(0)));
        main.SelectedStanpImageNo = 0;
    }
    Config(main.ConfigPath()).Update([count](core::IniDocument& doc) {
        doc.WriteInteger(common::cfg::sec::Stanp, common::cfg::key::Count, count);
    });
}

// Writes a picture as the next stamp file and counts it; false (nothing written, the count unchanged) when
// the file cannot be written.
bool TPrintForm::WriteNextStanp(const core::ArgbBitmap& picture) {
    const int n = Settings.stanpCount;
    ::CreateDirectoryW(StanpPage::Folder().c_str(), nullptr);
    if (!platform::SavePng(picture, StanpPage::File(n))) return false;
    Settings.stanpCount = n + 1;
    return true;
}

void TPrintForm::AddStanpFiles(const std::vector<std::wstring>& files) {
    std::wstring refused;
    for (const std::wstring& file : files) {
        // A file that is not a picture (or one too large to hold) is left out; the others still count.
        const core::ArgbBitmap picture = platform::LoadArgb(file);
        if (picture.width() <= 0) {
            refused += L"\r\n" + FileName(file);
            continue;
        }
        if (!WriteNextStanp(picture)) {
            ::MessageBoxW(hwnd(), kNotSaved, kCaption, MB_ICONWARNING | MB_TOPMOST);
            break;
        }
        MessagePump::ProcessMessages();
        AddStanp();
    }
    if (!refused.empty())
        ::MessageBoxW(hwnd(), (kNotPicture + refused).c_str(), kCaption, MB_ICONWARNING | MB_TOPMOST);
}

void TPrintForm::BtnAddStanpClick() {
    StanpPage& s = *stanp_;
    if (!platform::ClipboardHasBitmap()) return;
    // 2. The picture's bottom-left colour becomes its transparent background.
    core::ArgbBitmap picture = platform::ClipboardBitmap(hwnd());
    if (picture.width() <= 0) {
        ::MessageBoxW(hwnd(), kClipboardUnreadable, kCaption, MB_ICONWARNING | MB_TOPMOST);
        return;
    }
    core::KeyOutCornerColor(picture);
    if (!WriteNextStanp(picture)) {
        ::MessageBoxW(hwnd(), kNotSaved, kCaption, MB_ICONWARNING | MB_TOPMOST);
        return;
    }
    MessagePump::ProcessMessages();
    const int count = Settings.stanpCount;
    AddStanp();
    // 3. The same clipboard picture is added once per visit of the page; a stamp taken back leaves the
    // button as it was.
    if (Settings.stanpCount == count) SetButtonEnabled(s.BtnAddStanp, false);
}

void TPrintForm::BtnChangeStanpClick() {
    StanpPage& s = *stanp_;
    TInkoverMainForm& main = *App().InkoverMainForm;
    const int n = s.SelectedStanpNo;
    // 1.
    const core::ArgbBitmap picture =
        FileExists(StanpPage::File(n)) ? platform::LoadArgb(StanpPage::File(n)) : core::ArgbBitmap();
    if (picture.width() <= 0) {
        ::MessageBoxW(hwnd(), kStanpMissing, kCaption, MB_ICONINFORMATION | MB_TOPMOST);
        return;
    }
    // 2.
    main.SetStanpImage(picture);
    main.SelectedStanpImageNo = n;
    MessagePump::ProcessMessages();
    // 3. A stamp being placed shows the new picture.
    TInkoverCanvasForm* canvas = App().InkoverCanvasForm.get();
    if (canvas && canvas->SelectionMemoShape.Visible && main.Pen().shape == core::ShapeKind::Stanp)
        canvas->DrawRectMemoShape({0, 0});
    // 4.
    close();
}

void TPrintForm::BtnDelStanpClick() {
    StanpPage& s = *stanp_;
    TInkoverMainForm& main = *App().InkoverMainForm;
    if (Settings.stanpCount <= 0) return;
    // 1.
    if (::MessageBoxW(hwnd(), kAskDelete, kCaption, MB_YESNO | MB_ICONQUESTION | MB_TOPMOST) != IDYES) return;
    // 2-5. The files move down one number; a rename or the count's write that fails undoes it all.
    const int S = s.SelectedStanpNo;
    platform::DiskNumberedFiles files;
    core::IniDocument doc;
    const Config config(main.ConfigPath());
    const core::StanpDelete r = core::DeleteStanp(
        doc, files, U(StanpPage::Folder()), Settings.stanpCount, main.SelectedStanpImageNo, S,
        [&config](const core::IniDocument& d) {
            const int count = d.ReadInteger(common::cfg::sec::Stanp, common::cfg::key::Count, 0);
            return config.Update([count](core::IniDocument& file) {
                file.WriteInteger(common::cfg::sec::Stanp, common::cfg::key::Count, count);
            });
        });
    if (r.result != core::StanpDeleteResult::Deleted) {
        if (r.result != core::StanpDeleteResult::NotFound)
            ::MessageBoxW(hwnd(),
                          r.result == core::StanpDeleteResult::NotSaved ? kCountNotSaved : kRenameFailed,
                          kCaption, MB_ICONWARNING | MB_TOPMOST);
        return;
    }
    const int count = Settings.stanpCount;
    s.ImgStanp.remove(S);
    if (r.paletteStampChanged && count > 0) main.SetStanpImage(platform::LoadArgb(StanpPage::File(0)));
    // 6.
    s.ImgStanp.clearFrames();
    if (count == 0) {
        main.SetStanpToolEnabled(false);
        main.SetChangeStanpEnabled(false);
        main.SetStanpImage({});
    } else {
        SelectStanp(0);
        main.SetStanpToolEnabled(true);
        main.SetChangeStanpEnabled(count >= 2);
    }
    // 7.
    SetButtonEnabled(s.BtnChangeStanp, count > 1);
    SetButtonEnabled(s.BtnDelStanp, count > 0 && !main.IsInkovering);
}

void TPrintForm::EnterStanpPage() {
    StanpPage& s = *stanp_;
    const bool session = App().InkoverMainForm->IsInkovering;
    const int count = Settings.stanpCount;
    SetButtonEnabled(s.BtnChangeStanp, count > 1);
    SetButtonEnabled(s.BtnAddStanp, !session && platform::ClipboardHasBitmap());
    SetButtonEnabled(s.BtnDelStanp, !session && count > 0);
    s.SelectedStanpNo = App().InkoverMainForm->SelectedStanpImageNo;
    if (count > 0) {
        SelectStanp(s.SelectedStanpNo);
        // The selected stamp at the top of the view.
        s.ImgStanp.scrollToCell(s.SelectedStanpNo);
    }
}

}  // namespace inkover
