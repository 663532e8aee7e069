// The overlay's right-button menu and what it does with a selection: copy, paste, clear, lift, stamps.
#include <windows.h>
#include <gdiplus.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "common/config_keys.h"
#include "core/layer_compose.h"
#include "core/memo_color_key.h"
#include "core/paste_fit.h"
#include "inkover/controller/icon_form.h"
#include "inkover/overlay/canvas_form.h"
#include "inkover/overlay/help_texts.h"
#include "inkover/settings/print_form.h"
#include "inkover/shell/config.h"
#include "inkover/shell/inkover_app.h"
#include "inkover/shell/main_form.h"
#include "platform/clipboard_bitmap.h"
#include "platform/dialogs.h"
#include "platform/paths.h"
#include "platform/picture_file.h"
#include "platform/pump.h"

namespace inkover {

using platform::MessagePump;

namespace {
// The translucent blue veil over a selection.
constexpr std::uint32_t kSelectionVeil = 0x500000FF;

// lround rounds halves away from zero, so 2.5 becomes 3 and -2.5 becomes -3.
int Round(float v) {
    return static_cast<int>(std::lround(v));
}

// The frame's rectangle in whole pixels of the memo layer (it may run past the layer's edges).
core::Rect PixelRect(const core::RectF& b) {
    // Width and height are at least 1, so a frame thinner than a pixel still covers one. Example:
    // (2.5, 0.4, 0.2, 3.6) gives left 3, top 0, right 4, bottom 4.
    const int l = Round(b.left), t = Round(b.top);
    return {l, t, l + std::max(1, Round(b.width)), t + std::max(1, Round(b.height))};
}

// A rectangle of the layer as a picture of its size; what lies outside the layer stays transparent white.
core::ArgbBitmap CopyRect(const core::ArgbBitmap& layer, const core::Rect& r) {
    // The output has r's size and starts fully transparent white. Only the part of r inside the
    // layer is copied, shifted by r's corner; for r.left = -5, layer column 0 lands in output
    // column 5.
    core::ArgbBitmap out(r.width(), r.height(), kTransparentWhite);
    const core::Rect in = core::IntersectRect(r, layer.bounds());
    for (int y = in.top; y < in.bottom; ++y)
        std::copy(layer.row(y) + in.left, layer.row(y) + in.right, out.row(y - r.top) + (in.left - r.left));
    return out;
}

// Only the part of r inside the layer is filled.
void FillRect(core::ArgbBitmap& layer, const core::Rect& r, std::uint32_t v) {
    const core::Rect in = core::IntersectRect(r, layer.bounds());
    for (int y = in.top; y < in.bottom; ++y) std::fill(layer.row(y) + in.left, layer.row(y) + in.right, v);
}

// The picture drawn stretched to a new size (a shrunk paste), smoothly, without darkened edges.
core::ArgbBitmap StretchDraw(core::ArgbBitmap& src, int w, int h) {
    // A zero-sized source or target returns the blank picture before GDI+ wraps any buffer.
    core::ArgbBitmap out(w, h, kTransparentWhite);
    if (src.width() == 0 || w <= 0 || h <= 0) return out;
    // Both GDI+ bitmaps wrap the ArgbBitmap pixels in place with a stride of width*4. This relies
    // on the rows lying one after another from row(0), so drawing into `to` writes straight into
    // out.
    Gdiplus::Bitmap from(src.width(), src.height(), src.width() * 4, PixelFormat32bppARGB,
                         reinterpret_cast<BYTE*>(src.row(0)));
    Gdiplus::Bitmap to(w, h, w * 4, PixelFormat32bppARGB, reinterpret_cast<BYTE*>(out.row(0)));
    Gdiplus::Graphics g(&to);
    // SourceCopy replaces the target pixels, alpha included, instead of blending them over the
    // transparent white.
    g.SetCompositingMode(Gdiplus::CompositingModeSourceCopy);
    g.SetInterpolationMode(Gdiplus::InterpolationModeHighQualityBicubic);
    g.SetPixelOffsetMode(Gdiplus::PixelOffsetModeHalf);
    Gdiplus::ImageAttributes edges;
    // Flipped tiling mirrors the picture at its edges when the bicubic filter samples past them,
    // so no transparent outside pixels darken the border.
    edges.SetWrapMode(Gdiplus::WrapModeTileFlipXY);
    g.DrawImage(&from, Gdiplus::Rect(0, 0, w, h), 0, 0, src.width(), src.height(), Gdiplus::UnitPixel,
                &edges);
    return out;
}

// Only Yes gives true; No, or closing the box, counts as a refusal.
bool AskYesNo(HWND owner, const wchar_t* text) {
    return platform::MessageBoxText(owner, text, L"Inkover", MB_YESNO | MB_ICONQUESTION | MB_TOPMOST) ==
           IDYES;
}
}  // namespace

// Holds the submenus and the item indices returned by add; onPopup uses the indices to set the
// items' text and enabled state.
struct TInkoverCanvasForm::SelectionMenus {
    platform::PopupMenu Clear, Paste, Copy, SavePart, AddStanp;
    size_t MenuSelectPart = 0, MenuSelectAll = 0, MenuClear = 0, MenuFreeSelect = 0, MenuMoveMemoOnly = 0,
           MenuPaste = 0, MenuCopy = 0, MenuSavePartAsPicture = 0, MenuSendPartByMail = 0, MenuPrintPart = 0,
           MenuAddStanp = 0;
    size_t MenuClearSelected = 0, MenuClearNoSelected = 0;
    size_t MenuPasteBoth = 0, MenuPasteMemoOnly = 0;
    size_t MenuSavePartToSelectedFolda = 0;
    size_t MenuUndo = 0, MenuRedo = 0, MenuEnd = 0;
};

void TInkoverCanvasForm::BuildPopupMenu2() {
    SelectionForCopy.Look.fill = kSelectionVeil;
    // The lambdas capture this and reach the menus through selectionMenus_, which keeps them alive
    // after this method returns.
    selectionMenus_ = std::make_shared<SelectionMenus>();
    SelectionMenus& m = *selectionMenus_;
    platform::PopupMenu& p = PopupMenu2;
    m.MenuUndo = p.add(L"元に戻す", [this] { MenuUndoClick(); });
    m.MenuRedo = p.add(L"やり直し", [this] { MenuRedoClick(); });
    p.addSeparator();
    m.MenuEnd = p.add(L"メモ書き終了(&J)", [] { App().InkoverMainForm->BtnStartMemoClick(); });
    p.add(L"メインウィンドウ表示(&G)", [] { App().IconForm->MenuShowMainFormClick(); });
    p.addSeparator();
    m.MenuSelectPart = p.add(L"部分選択(&P)", [this] { MenuSelectPartClick(); });
    m.MenuSelectAll = p.add(L"すべて選択(&A)", [this] { MenuSelectAllClick(); });
    m.Clear.add(L"すべて(&A)", [this] { MenuClearAllClick(); });
    m.MenuClearSelected = m.Clear.add(L"選択部分(&S)", [this] { MenuClearSelectedClick(); });
    m.MenuClearNoSelected = m.Clear.add(L"選択部分以外(&N)", [this] { MenuClearNoSelectedClick(); });
    // The submenu's items are added before it is attached to the parent menu.
    m.MenuClear = p.addSubmenu(L"クリア(&B)", &m.Clear);
    m.MenuFreeSelect = p.add(L"選択解除(&F)", [this] { MenuFreeSelectClick(); });
    p.addSeparator();
    m.MenuMoveMemoOnly = p.add(L"選択部分のメモを編集(&K)", [this] { MenuMoveMemoOnlyClick(); });
    m.MenuPasteBoth = m.Paste.add(L"貼り付け(&P)", [this] { MenuPasteBothClick(); });
    m.MenuPasteMemoOnly = m.Paste.add(L"メモだけ貼り付け(&M)", [this] { MenuPasteMemoOnlyClick(); });
    m.MenuPaste = p.addSubmenu(L"貼り付け(&H)", &m.Paste);
    m.Copy.add(L"コピー(&C)", [this] { MenuCopyBothClick(); });
    m.Copy.add(L"メモだけコピー(&M)", [this] { MenuCopyMemoOnlyClick(); });
    m.MenuCopy = p.addSubmenu(L"コピー(&C)", &m.Copy);
    m.SavePart.add(L"名前を付けて保存(&N)", [this] { MenuSavePartToNoSelectedFoldaClick(); });
    m.MenuSavePartToSelectedFolda =
        m.SavePart.add(L"指定フォルダへ保存(&S)", [this] { MenuSavePartToSelectedFoldaClick(); });
    m.MenuSavePartAsPicture = p.addSubmenu(L"選択部分を画像ファイルで保存(&S)", &m.SavePart);
    m.MenuSendPartByMail = p.add(L"選択部分をメールで送信(&M)", [this] { MenuSendPartByMailClick(); });
    // The settings dialog's print page, shown alone, prints the selection.
    m.MenuPrintPart = p.add(L"選択部分を印刷(&I)", [] {
        App().PrintForm->ShowPage(TPrintForm::TabItemPrint, true,
                                  {TPrintForm::TabItemHotKey, TPrintForm::TabItemSaveFolda});
    });
    m.AddStanp.add(L"追加(&A)", [this] { MenuAddStanpAllClick(); });
    m.AddStanp.add(L"メモだけ追加(&M)", [this] { MenuAddStanpMemoOnlyClick(); });
    m.MenuAddStanp = p.addSubmenu(L"選択部分をスタンプに追加(&D)", &m.AddStanp);

    // Runs each time the menu opens. Every enabled state is recomputed from the frame's
    // visibility, the clipboard, TempBTM and the save folder, so no other code has to keep them
    // current.
    PopupMenu2.onPopup = [this] {
        SelectionMenus& m = *selectionMenus_;
        platform::PopupMenu& p = PopupMenu2;
        p.item(m.MenuEnd).text =
            App().IconForm->IsDeskTopBoardEditing ? L"デスクトップボード編集終了" : L"メモ書き終了(&J)";
        p.item(m.MenuUndo).enabled = CanUndo();
        p.item(m.MenuRedo).enabled = CanRedo();
        const bool shown = SelectionForCopy.Visible;
        const bool clipboardPicture = platform::ClipboardHasBitmap();
        // Selecting is offered only while no frame is shown. Clearing outside the selection needs
        // a part selection.
        p.item(m.MenuSelectPart).enabled = !shown;
        p.item(m.MenuSelectAll).enabled = !shown;
        m.Clear.item(m.MenuClearSelected).enabled = shown;
        m.Clear.item(m.MenuClearNoSelected).enabled = shown && ForCopyPartSelecting;
        p.item(m.MenuFreeSelect).enabled = shown;
        // Lifting the memos into a frame is not offered for a select-all.
        p.item(m.MenuMoveMemoOnly).enabled = shown && !ForCopyAllSelecting;
        // The Paste parent is enabled when either of its children is.
        p.item(m.MenuPaste).enabled = clipboardPicture || TempBTM != nullptr;
        m.Paste.item(m.MenuPasteBoth).enabled = clipboardPicture;
        m.Paste.item(m.MenuPasteMemoOnly).enabled = TempBTM != nullptr;
        p.item(m.MenuCopy).enabled = shown;
        p.item(m.MenuSavePartAsPicture).enabled = shown;
        // A save-folder path must be set for this item; whether the folder exists is checked on
        // click.
        m.SavePart.item(m.MenuSavePartToSelectedFolda).enabled =
            shown && !App().PrintForm->MemoSaveFolda.empty();
        p.item(m.MenuSendPartByMail).enabled = shown;
        p.item(m.MenuPrintPart).enabled = shown;
        p.item(m.MenuAddStanp).enabled = shown;
    };
}

// b sets both selection modes at once. The frame is shown or hidden only when its visibility
// differs from b. Hiding also turns off hit testing and repaints the frame's screen area.
void TInkoverCanvasForm::ForCopySelectingChange(bool b) {
    ForCopyPartSelecting = b;
    ForCopyAllSelecting = b;
    if (SelectionForCopy.Visible != b) {
        if (b) {
            ShowFrame(SelectionForCopy);
        } else {
            SelectionForCopy.Visible = false;
            SelectionForCopy.HitTest = false;
            Present(FrameScreenExtent(SelectionForCopy));
        }
    }
    // The menu's enabled states are worked out each time it opens.
    if (!b) {
        TInkoverMainForm& main = *App().InkoverMainForm;
        // The help text is reset unless it is the mail attachment notice.
        if (!main.HelpText().starts_with(help::kAttachmentBegin)) ResetHelpText();
    }
}

void TInkoverCanvasForm::MenuSelectPartClick() {
    // Only the mode is set here; no frame is shown yet.
    ForCopyPartSelecting = true;
}

void TInkoverCanvasForm::MenuSelectAllClick() {
    // The frame covers the whole layer, upright, and any picture left in it is dropped.
    ForCopyAllSelecting = true;
    SelectionForCopy.Bounds = {0, 0, static_cast<float>(ImgCanvas.width()),
                               static_cast<float>(ImgCanvas.height())};
    SelectionForCopy.RotationAngle = 0;
    SelectionForCopy.Look.strokeWidth = 2;
    SelectionForCopy.Picture = core::ArgbBitmap();
    ShowFrame(SelectionForCopy);
    App().InkoverMainForm->SetHelpText(help::kSelection);
}

void TInkoverCanvasForm::MenuFreeSelectClick() {
    ForCopySelectingChange(false);
}

void TInkoverCanvasForm::MenuClearAllClick() {
    // The whole layer is filled as one run, which relies on its rows lying one after another.
    std::fill(ImgCanvas.row(0),
              ImgCanvas.row(0) + static_cast<size_t>(ImgCanvas.width()) * ImgCanvas.height(),
              kCanvasBackground);
    IsMemoExist = false;
    // A later scroll finds nothing in the off-screen store either.
    ClearScrollStore();
    // During desktop board editing, the board is now marked empty.
    if (App().IconForm->IsDeskTopBoardEditing) IsImageExistOnDeskTopBoard = false;
    // The tiles are marked before RecordStep so the committed step covers the whole layer.
    History.TouchAll();
    RecordStep();
    PresentAll();
}

void TInkoverCanvasForm::MenuClearSelectedClick() {
    // The same whole-pixel rectangle is filled, marked for history and repainted. Only its part
    // inside the layer changes.
    const core::Rect r = PixelRect(SelectionForCopy.Bounds);
    FillRect(ImgCanvas, r, kCanvasBackground);
    History.Touch(r);
    RecordStep();
    // Only a select-all clear marks the desktop board empty; a part clear may leave memos outside
    // the frame.
    if (App().IconForm->IsDeskTopBoardEditing && ForCopyAllSelecting) IsImageExistOnDeskTopBoard = false;
    Present(r);
    ForCopySelectingChange(false);
}

void TInkoverCanvasForm::MenuClearNoSelectedClick() {
    const core::Rect r = PixelRect(SelectionForCopy.Bounds);
    // The selection is kept with the background turned to transparent white. The layer is then
    // cleared, and the kept pixels are written back.
    core::ArgbBitmap kept = CopyRect(ImgCanvas, r);
    core::ChangeBackColor(kept, kTransparentWhite);
    std::fill(ImgCanvas.row(0),
              ImgCanvas.row(0) + static_cast<size_t>(ImgCanvas.width()) * ImgCanvas.height(),
              kCanvasBackground);
    // Drawn back over the background: the swapped pixels show the background again, the memos stay as
    // they were.
    const core::Rect in = core::IntersectRect(r, ImgCanvas.bounds());
    for (int y = in.top; y < in.bottom; ++y) {
        for (int x = in.left; x < in.right; ++x) {
            const std::uint32_t v = kept.at(x - r.left, y - r.top);
            // A pixel with alpha 0 becomes the background again; any other pixel is copied as it
            // is. Parts of the frame outside the layer are skipped through the intersection.
            ImgCanvas.at(x, y) = (v >> 24) == 0 ? kCanvasBackground : v;
        }
    }
    History.TouchAll();
    RecordStep();
    PresentAll();
    ForCopySelectingChange(false);
}

// Copies the frame's pixels and passes them through ChangeBackColor with kTransparentWhite; the
// target window under the overlay is not included.
void TInkoverCanvasForm::MemoOnlyCopy(core::ArgbBitmap& bitmap) const {
    bitmap = CopyRect(ImgCanvas, PixelRect(SelectionForCopy.Bounds));
    core::ChangeBackColor(bitmap, kTransparentWhite);
}

// Captures the screen under the selection, the target window with the memos on it, and puts it on
// the clipboard.
void TInkoverCanvasForm::MenuCopyBothClick() {
    SelectionForCopy.Visible = false;
    Present(FrameScreenExtent(SelectionForCopy));
    MessagePump::ProcessMessages();
    core::ArgbBitmap picture;
    // The clipboard error shows only when the capture succeeded but setting the clipboard failed;
    // a failed capture has already shown its own box.
    if (SaveToBitmap(ForCopyAllSelecting && !ForCopyPartSelecting, picture) &&
        !platform::SetClipboardBitmap(hwnd(), picture)) {
        platform::MessageBoxText(hwnd(), L"クリップボードに画像をコピーできませんでした。", L"エラー",
                                 MB_OK | MB_ICONERROR | MB_TOPMOST);
    }
    ForCopySelectingChange(false);
}

void TInkoverCanvasForm::MenuCopyMemoOnlyClick() {
    SelectionForCopy.Visible = false;
    Present(FrameScreenExtent(SelectionForCopy));
    // TempBTM is created on first use and overwritten by each memo-only copy; the memo-only paste
    // reads it.
    if (!TempBTM) TempBTM = std::make_unique<core::ArgbBitmap>();
    MemoOnlyCopy(*TempBTM);
    ForCopySelectingChange(false);
}

// Order matters here. The bounds are copied before the frame is hidden, and the picture is taken
// before MenuClearSelectedClick wipes that area. That call also records the history step and ends
// the selection.
void TInkoverCanvasForm::MenuMoveMemoOnlyClick() {
    // 1.
    MoveMemoSetting = true;
    TFloatingFrame& f = SelectionMemoShape;
    f.Bounds = SelectionForCopy.Bounds;
    SelectionForCopy.Visible = false;
    Present(FrameScreenExtent(SelectionForCopy));
    MessagePump::ProcessMessages();
    // 2. The memos under the selection, without the background.
    MemoOnlyCopy(f.Picture);
    // 3.
    f.RotationAngle = 0;
    f.Look.strokeWidth = 2;
    f.HitTest = true;
    ShowFrame(f);
    // 4. The memos leave the layer; they are now in the frame.
    MenuClearSelectedClick();
    MessagePump::ProcessMessages();
    App().InkoverMainForm->SetHelpText(help::kMemoLifted);
}

namespace {
// Puts a picture into the shape frame near the pointer, as a paste places it.
void PlacePasted(TFloatingFrame& f, core::ArgbBitmap picture, POINT origin, core::PixelSize limit) {
    POINT cursor;
    ::GetCursorPos(&cursor);
    const core::PixelSize size{picture.width(), picture.height()};
    const core::Point at = core::PasteFramePosition({cursor.x, cursor.y}, {origin.x, origin.y}, size, limit);
    f.Picture = std::move(picture);
    f.Bounds = {static_cast<float>(at.x), static_cast<float>(at.y), static_cast<float>(size.width),
                static_cast<float>(size.height)};
    f.RotationAngle = 0;
    f.Look.strokeWidth = 2;
    f.HitTest = true;
}
}  // namespace

void TInkoverCanvasForm::MenuPasteBothClick() {
    // 1.
    if (!platform::ClipboardHasBitmap()) return;
    core::ArgbBitmap picture = platform::ClipboardBitmap(hwnd());
    // A width of 0 means the clipboard picture could not be read.
    if (picture.width() == 0) return;
    // A picture larger than the limit set by the layer size is shrunk only after a Yes. A No
    // cancels the whole paste.
    const core::PixelSize limit = core::PasteLimit(ImgCanvas.width(), ImgCanvas.height());
    const core::PixelSize size{picture.width(), picture.height()};
    // 2.
    if (core::NeedsFit(size, limit)) {
        if (!AskYesNo(hwnd(), L"メモ書き画面よりサイズの大きい画像ですが、縮小して貼り付けますか?")) return;
        const core::PixelSize fit = core::FitSize(size, limit);
        picture = StretchDraw(picture, fit.width, fit.height);
    }
    // 3-5. The picture goes straight into the shape frame.
    PlacePasted(SelectionMemoShape, std::move(picture), Origin(), limit);
    // 6.
    ShowFrame(SelectionMemoShape);
    MessagePump::ProcessMessages();
    App().InkoverMainForm->SetHelpText(help::kPicturePasted);
}

void TInkoverCanvasForm::MenuPasteMemoOnlyClick() {
    // This does nothing until a memo-only copy has filled TempBTM.
    if (!TempBTM || TempBTM->width() == 0) return;
    const core::PixelSize limit = core::PasteLimit(ImgCanvas.width(), ImgCanvas.height());
    const core::PixelSize size{TempBTM->width(), TempBTM->height()};
    core::ArgbBitmap picture;
    if (core::NeedsFit(size, limit)) {
        if (!AskYesNo(hwnd(), L"メモ書き画面よりサイズの大きいメモですが、縮小して貼り付けますか?")) return;
        const core::PixelSize fit = core::FitSize(size, limit);
        picture = StretchDraw(*TempBTM, fit.width, fit.height);
    } else {
        // The picture is copied, so TempBTM stays available for further pastes.
        picture = *TempBTM;
    }
    PlacePasted(SelectionMemoShape, std::move(picture), Origin(), limit);
    ShowFrame(SelectionMemoShape);
    App().InkoverMainForm->SetHelpText(help::kMemoLifted);
}

namespace {
// Writes a stamp picture as the next stamp file; false (the count unchanged) when it cannot be written.
bool WriteStanp(const core::ArgbBitmap& picture) {
    // Saves Stanp<n>.png under DataFolda\Stanp, where n is the current count. The count rises only
    // after the write succeeds; for example, count 3 writes Stanp3.png and becomes 4.
    TInkoverMainForm& main = *App().InkoverMainForm;
    PrintFormSettings& settings = App().PrintForm->Settings;
    const int n = settings.stanpCount;
    const std::wstring folder = main.DataFolda + L"\\Stanp";
    // The folder's creation is not checked on its own; a failure shows up as a failed PNG save.
    platform::CreateDirectoryTree(folder);
    if (!platform::SavePng(picture, folder + L"\\Stanp" + std::to_wstring(n) + L".png")) {
        // No gap in the numbering and no stamp that is not there.
        platform::MessageBoxText(App().InkoverCanvasForm->hwnd(), L"スタンプファイルを保存できませんでした。",
                                 L"エラー", MB_OK | MB_ICONERROR | MB_TOPMOST);
        return false;
    }
    settings.stanpCount = n + 1;
    MessagePump::ProcessMessages();
    return true;
}
}  // namespace

void TInkoverCanvasForm::MenuAddStanpAllClick() {
    // 1.
    const bool transparent = AskYesNo(hwnd(), L"スタンプの背景を透明にしますか?");
    // 2.
    SelectionForCopy.Visible = false;
    Present(FrameScreenExtent(SelectionForCopy));
    MessagePump::ProcessMessages();
    core::ArgbBitmap picture;
    // After a failed capture the selection ends and nothing is written.
    if (!SaveToBitmap(ForCopyAllSelecting && !ForCopyPartSelecting, picture)) {
        ForCopySelectingChange(false);
        return;
    }
    // 4.
    if (transparent) core::MakeColorTransparent(picture, core::StampColorKey(picture));
    // 3, 5-6.
    if (WriteStanp(picture)) StanpAdded();
    ForCopySelectingChange(false);
}

// There is no question about transparency here: MemoOnlyCopy has already passed the background
// through ChangeBackColor with kTransparentWhite.
void TInkoverCanvasForm::MenuAddStanpMemoOnlyClick() {
    SelectionForCopy.Visible = false;
    Present(FrameScreenExtent(SelectionForCopy));
    core::ArgbBitmap picture;
    MemoOnlyCopy(picture);
    if (WriteStanp(picture)) StanpAdded();
    ForCopySelectingChange(false);
}

// When an AddStanp handler is set, it takes over entirely. Otherwise the new stamp count is
// written to the config file at the main form's ConfigPath.
void TInkoverCanvasForm::StanpAdded() {
    if (AddStanp) {
        AddStanp();
        return;
    }
    const int count = App().PrintForm->Settings.stanpCount;
    Config(App().InkoverMainForm->ConfigPath()).Update([count](core::IniDocument& doc) {
        doc.WriteInteger(common::cfg::sec::Stanp, common::cfg::key::Count, count);
    });
}

}  // namespace inkover
