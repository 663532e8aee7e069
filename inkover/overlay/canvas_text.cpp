// Text memos on the overlay: the input box, the text frame, vertical text and the text picture.
//
// Text is drawn with GDI, as the input box and the font dialog's sample draw it, so that the placed text
// has the glyphs (linked fonts included) and metrics the user typed and chose; GDI's grey antialiasing
// is drawn white on black and becomes the alpha of the pen colour in a straight-ARGB picture.
#include <windows.h>
#include <imm.h>

#include <algorithm>
#include <cmath>
#include <functional>

#include "core/argb_blend.h"
#include "core/floating_frame.h"
#include "core/layer_compose.h"
#include "core/pen_state.h"
#include "core/tategaki_layout.h"
#include "core/text_picture.h"
#include "inkover/overlay/canvas_form.h"
#include "inkover/overlay/help_texts.h"
#include "inkover/overlay/set_font_form.h"
#include "inkover/shell/inkover_app.h"
#include "inkover/shell/main_form.h"
#include "platform/pump.h"

namespace inkover {
namespace {

// Posted to the input box at creation: the font dialog is created after the overlay.
constexpr UINT kConnectFontDialog = WM_APP + 0x54;
// The input box's "transparent white": a key colour the box shows see-through. Not pure white, so that
// white text stays visible.
constexpr COLORREF kSeeThrough = RGB(0xFF, 0xFF, 0xFE);
constexpr BYTE kMemoTextOpacity = 178;  // 0.7
constexpr int kTategakiInset = core::kTategakiFramePadding / 2;

COLORREF Rgb(std::uint32_t argb) {
    return RGB((argb >> 16) & 0xFFu, (argb >> 8) & 0xFFu, argb & 0xFFu);
}

std::u16string ToU16(const std::wstring& s) {
    return std::u16string(s.begin(), s.end());
}

std::wstring ToW(const std::u16string& s) {
    return std::wstring(s.begin(), s.end());
}

std::vector<std::wstring> Lines(const std::wstring& text) {
    std::vector<std::wstring> out;
    for (const std::u16string& l : core::MemoTextLines(ToU16(text))) out.push_back(ToW(l));
    return out;
}

// `src` laid over `dst` with its top-left corner at (x, y).
void BlendOver(core::ArgbBitmap& dst, const core::ArgbBitmap& src, int x, int y) {
    for (int sy = 0; sy < src.height(); ++sy) {
        const int dy = y + sy;
        if (dy < 0 || dy >= dst.height()) continue;
        for (int sx = 0; sx < src.width(); ++sx) {
            const int dx = x + sx;
            if (dx < 0 || dx >= dst.width()) continue;
            dst.at(dx, dy) = core::BlendSourceOver(dst.at(dx, dy), src.at(sx, sy));
        }
    }
}

// A memory DC with a text memo font selected: measures text and draws it into pictures.
class TextRaster {
public:
    explicit TextRaster(const core::MemoFont& font)
        : dc_(::CreateCompatibleDC(nullptr)), font_(CreateMemoHFont(font)) {
        old_ = ::SelectObject(dc_.get(), font_.get());
        ::SetBkMode(dc_.get(), TRANSPARENT);
        ::SetTextColor(dc_.get(), RGB(255, 255, 255));
        ::SetTextAlign(dc_.get(), TA_TOP | TA_LEFT | TA_NOUPDATECP);
    }
    ~TextRaster() { ::SelectObject(dc_.get(), old_); }
    TextRaster(const TextRaster&) = delete;
    TextRaster& operator=(const TextRaster&) = delete;

    int LineHeight() const {
        TEXTMETRICW tm{};
        ::GetTextMetricsW(dc_.get(), &tm);
        return tm.tmHeight;
    }
    // The width of one line as the label lays it out (tabs expanded).
    int LineWidth(const std::wstring& line) const {
        if (line.empty()) return 0;
        RECT r{0, 0, 0, 0};
        ::DrawTextW(dc_.get(), line.c_str(), static_cast<int>(line.size()), &r,
                    DT_CALCRECT | DT_SINGLELINE | DT_NOPREFIX | DT_EXPANDTABS);
        return r.right - r.left;
    }
    float Advance(const std::u16string& c) const {
        SIZE s{};
        ::GetTextExtentPoint32W(dc_.get(), reinterpret_cast<const wchar_t*>(c.data()),
                                static_cast<int>(c.size()), &s);
        return static_cast<float>(s.cx);
    }
    // A w x h picture of what `draw` writes, in `color` on transparent white.
    core::ArgbBitmap Render(int w, int h, std::uint32_t color, const std::function<void(HDC)>& draw) {
        core::ArgbBitmap out(std::max(w, 0), std::max(h, 0), kTransparentWhite);
        if (out.width() == 0 || out.height() == 0) return out;
        BITMAPINFO bi{};
        bi.bmiHeader.biSize = sizeof(bi.bmiHeader);
        bi.bmiHeader.biWidth = out.width();
        bi.bmiHeader.biHeight = -out.height();  // top-down
        bi.bmiHeader.biPlanes = 1;
        bi.bmiHeader.biBitCount = 32;
        bi.bmiHeader.biCompression = BI_RGB;
        void* bits = nullptr;
        platform::UniqueGdiObject dib(::CreateDIBSection(dc_.get(), &bi, DIB_RGB_COLORS, &bits, nullptr, 0));
        if (!dib || !bits) return out;
        const size_t n = static_cast<size_t>(out.width()) * out.height();
        std::fill_n(static_cast<std::uint32_t*>(bits), n, 0u);
        {
            platform::SelectObjectScope use(dc_.get(), dib.get());
            draw(dc_.get());
            ::GdiFlush();
        }
        std::copy_n(static_cast<const std::uint32_t*>(bits), n, out.row(0));
        core::CoverageToColor(out, color);
        return out;
    }

private:
    platform::UniqueMemDc dc_;
    platform::UniqueGdiObject font_;
    HGDIOBJ old_ = nullptr;
};

// The horizontal text as a label of w x h lays it out: one line under the other, the block centred
// vertically, each line at the left or centred.
core::ArgbBitmap RenderLabel(const core::MemoFont& font, const std::vector<std::wstring>& lines, int w, int h,
                             std::uint32_t color, bool centred) {
    TextRaster text(font);
    const int lineHeight = text.LineHeight();
    const int top = (h - static_cast<int>(lines.size()) * lineHeight) / 2;
    return text.Render(w, h, color, [&](HDC dc) {
        for (size_t i = 0; i < lines.size(); ++i) {
            if (lines[i].empty()) continue;
            RECT r{0, top + static_cast<int>(i) * lineHeight, w, top + static_cast<int>(i + 1) * lineHeight};
            ::DrawTextW(
                dc, lines[i].c_str(), static_cast<int>(lines[i].size()), &r,
                DT_SINGLELINE | DT_NOPREFIX | DT_EXPANDTABS | DT_NOCLIP | (centred ? DT_CENTER : DT_LEFT));
        }
    });
}

void SwitchToHiragana(HWND w) {
    HIMC imc = ::ImmGetContext(w);
    if (!imc) return;  // no input method on this system
    DWORD conversion = 0, sentence = 0;
    ::ImmGetConversionStatus(imc, &conversion, &sentence);
    ::ImmSetOpenStatus(imc, TRUE);
    ::ImmSetConversionStatus(imc, IME_CMODE_NATIVE | IME_CMODE_FULLSHAPE, sentence);
    ::ImmReleaseContext(w, imc);
}

}  // namespace

void TInkoverCanvasForm::InitMemoText() {
    if (!memoText_ || !memoTextPopup_) return;
    ::SetWindowLongPtrW(memoText_, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
    oldMemoTextProc_ = reinterpret_cast<WNDPROC>(
        ::SetWindowLongPtrW(memoText_, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&MemoTextProc)));
    ::SetWindowLongPtrW(memoTextPopup_, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
    oldMemoTextBoxProc_ = reinterpret_cast<WNDPROC>(
        ::SetWindowLongPtrW(memoTextPopup_, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&MemoTextBoxProc)));
    ApplyMemoFont(MemoFont);
    PaintMemoTextBox();
    if (App().SetFontForm) {
        ConnectFontDialog();
    } else {
        ::PostMessageW(memoText_, kConnectFontDialog, 0, 0);
    }
}

void TInkoverCanvasForm::ConnectFontDialog() {
    TSetFontForm* dialog = App().SetFontForm.get();
    if (!dialog) return;
    dialog->OnFontChanged = [this](const core::MemoFont& font) { ApplyMemoFont(font); };
    ApplyMemoFont(dialog->Current);
}

LRESULT CALLBACK TInkoverCanvasForm::MemoTextProc(HWND w, UINT msg, WPARAM wp, LPARAM lp) {
    auto* self = reinterpret_cast<TInkoverCanvasForm*>(::GetWindowLongPtrW(w, GWLP_USERDATA));
    if (!self) return ::DefWindowProcW(w, msg, wp, lp);
    switch (msg) {
        case WM_SYSKEYDOWN:
            if (wp == VK_MENU) {
                // Alt places the text; a held key's repeats do nothing more.
                if (!(lp & (1 << 30))) self->PlaceMemoText();
                return 0;
            }
            break;
        case WM_SYSKEYUP:
            if (wp == VK_MENU) return 0;  // no menu mode for the key that placed the text
            break;
        case kConnectFontDialog:
            self->ConnectFontDialog();
            return 0;
        default:
            break;
    }
    return ::CallWindowProcW(self->oldMemoTextProc_, w, msg, wp, lp);
}

LRESULT CALLBACK TInkoverCanvasForm::MemoTextBoxProc(HWND w, UINT msg, WPARAM wp, LPARAM lp) {
    auto* self = reinterpret_cast<TInkoverCanvasForm*>(::GetWindowLongPtrW(w, GWLP_USERDATA));
    if (!self) return ::DefWindowProcW(w, msg, wp, lp);
    // A read-only edit (the measurement's banner) asks for the static colours.
    if ((msg == WM_CTLCOLOREDIT || (msg == WM_CTLCOLORSTATIC && self->wheelBanner_)) && self->memoBackBrush_) {
        // The typed text in the pen colour on the box's fill.
        const HDC dc = reinterpret_cast<HDC>(wp);
        LOGBRUSH lb{};
        ::GetObjectW(self->memoBackBrush_.get(), sizeof(lb), &lb);
        // The measurement's banner: crimson on its orange fill.
        ::SetTextColor(dc, self->wheelBanner_ ? RGB(0xDC, 0x14, 0x3C) : Rgb(App().InkoverMainForm->Pen().color));
        ::SetBkColor(dc, lb.lbColor);
        return reinterpret_cast<LRESULT>(self->memoBackBrush_.get());
    }
    return ::CallWindowProcW(self->oldMemoTextBoxProc_, w, msg, wp, lp);
}

void TInkoverCanvasForm::PaintMemoTextBox() {
    if (!memoTextPopup_ || wheelBanner_) return;
    const core::PenState pen = App().InkoverMainForm->Pen();
    COLORREF fill = kSeeThrough;
    if (pen.textBackColor) {
        fill = Rgb(core::TextBackgroundColor(pen.color));
        ::SetLayeredWindowAttributes(memoTextPopup_, 0, kMemoTextOpacity, LWA_ALPHA);
    } else {
        // Transparent white: only the typed text shows.
        ::SetLayeredWindowAttributes(memoTextPopup_, kSeeThrough, kMemoTextOpacity, LWA_ALPHA | LWA_COLORKEY);
    }
    memoBackBrush_.reset(::CreateSolidBrush(fill));
    if (memoText_) ::InvalidateRect(memoText_, nullptr, TRUE);
}

void TInkoverCanvasForm::OpenMemoTextBox(core::PointF client) {
    if (!memoTextPopup_ || !memoText_) return;
    // 1. The box's top-left corner at the pointer; a box already shown moves there with its text.
    memoTextAt_ = client;
    const POINT o = Origin();
    ::SetWindowPos(memoTextPopup_, HWND_TOPMOST, o.x + static_cast<int>(std::lround(client.x)),
                   o.y + static_cast<int>(std::lround(client.y)), 0, 0, SWP_NOSIZE | SWP_SHOWWINDOW);
    platform::MessagePump::ProcessMessages();
    // 2.-3. Its fill and the pen colour; the keyboard goes to it, in hiragana where there is an input method.
    PaintMemoTextBox();
    ::SetForegroundWindow(memoTextPopup_);
    ::SetFocus(memoText_);
    SwitchToHiragana(memoText_);
    // 4.
    App().InkoverMainForm->SetHelpText(help::kTextEntry);
}

void TInkoverCanvasForm::PlaceMemoText() {
    TInkoverMainForm& main = *App().InkoverMainForm;
    // 1. The box goes; text insertion ends with this text unless it is continuous. The keys go back to the
    // overlay first (Enter commits, Delete discards): the box, hidden while active, would hand the
    // activation to whichever window the system picks, possibly the target.
    ::SetForegroundWindow(hwnd());
    ::SetFocus(hwnd());
    HideMemoTextBox();
    if (!main.Pen().renzokuText) main.SetMemoTextChecked(false);
    // 2.
    const int length = ::GetWindowTextLengthW(memoText_);
    if (length <= 0) return;
    std::wstring text(static_cast<size_t>(length) + 1, L'\0');
    text.resize(static_cast<size_t>(::GetWindowTextW(memoText_, text.data(), length + 1)));
    if (text.empty()) return;
    // 3.-7. The frame at the box's place, horizontal or turned a quarter for vertical text.
    placedText_ = text;
    placedTategaki_ = MemoFont.tategaki;
    SelectionMemo.Bounds.left = memoTextAt_.x;
    SelectionMemo.Bounds.top = memoTextAt_.y;
    SelectionMemo.RotationAngle = placedTategaki_ ? core::kTategakiFrameRotation : 0.0f;
    RenderTextFrame();
    // A frame that would stick out of the overlay (a vertical one turns about its centre, so a box near the
    // right edge gives a frame reaching past it) is moved inside, where it can be seen and clicked.
    SelectionMemo.Look.strokeWidth = 3;
    SyncFrameLook(SelectionMemo);
    const core::Point inside = core::OffsetInside(FrameScreenExtent(SelectionMemo), ImgCanvas.bounds());
    SelectionMemo.Bounds.left += static_cast<float>(inside.x);
    SelectionMemo.Bounds.top += static_cast<float>(inside.y);
    // 8.
    SelectionMemo.HitTest = true;
    ShowFrame(SelectionMemo);
    main.SetHelpText(help::kTextPlaced);
    // Once the hidden box's focus changes have been handled, the keys are asked back once more.
    ::PostMessageW(hwnd(), kRefocusMessage, 0, 0);
}

void TInkoverCanvasForm::RenderTextFrame() {
    const core::PenState pen = App().InkoverMainForm->Pen();
    const core::Rect before = SelectionMemo.Visible ? FrameScreenExtent(SelectionMemo) : core::Rect{};
    memoBackColor_ = pen.textBackColor ? core::TextBackgroundColor(pen.color) : 0;
    const std::vector<std::wstring> lines = Lines(placedText_);
    if (placedTategaki_) {
        // The picture inside a frame 10 larger, on its background when there is one.
        memoTategaki_ = TategakiDraw(lines);
        const int w = memoTategaki_.width() + core::kTategakiFramePadding;
        const int h = memoTategaki_.height() + core::kTategakiFramePadding;
        SelectionMemo.Picture = core::ArgbBitmap(w, h, kTransparentWhite);
        if (memoBackColor_) {
            for (int y = 0; y < memoTategaki_.height(); ++y)
                std::fill_n(SelectionMemo.Picture.row(y + kTategakiInset) + kTategakiInset,
                            memoTategaki_.width(), memoBackColor_);
        }
        BlendOver(SelectionMemo.Picture, memoTategaki_, kTategakiInset, kTategakiInset);
        SelectionMemo.Bounds.width = static_cast<float>(w);
        SelectionMemo.Bounds.height = static_cast<float>(h);
        SelectionMemo.Look.fill = 0;
    } else {
        TextRaster text(ScreenFont(MemoFont));
        int widest = 0;
        for (const std::wstring& l : lines) widest = std::max(widest, text.LineWidth(l));
        const core::RectF frame = core::MemoTextFrame(
            {SelectionMemo.Bounds.left, SelectionMemo.Bounds.top}, static_cast<float>(widest),
            static_cast<float>(text.LineHeight()), static_cast<int>(lines.size()));
        SelectionMemo.Bounds = frame;
        SelectionMemo.Picture = RenderLabel(ScreenFont(MemoFont), lines, static_cast<int>(std::lround(frame.width)),
                                            static_cast<int>(std::lround(frame.height)), pen.color, false);
        SelectionMemo.Look.fill = memoBackColor_;
    }
    SyncFrameLook(SelectionMemo);
    if (SelectionMemo.Visible) Present(core::UnionRect(before, FrameScreenExtent(SelectionMemo)));
}

core::ArgbBitmap TInkoverCanvasForm::TategakiDraw(const std::vector<std::wstring>& lines) {
    TextRaster text(ScreenFont(MemoFont));
    const int lineHeight = text.LineHeight();
    std::vector<std::u16string> u16;
    for (const std::wstring& l : lines) u16.push_back(ToU16(l));
    const core::TategakiPicture layout = core::TategakiLayout(
        u16, static_cast<float>(lineHeight), [&text](const std::u16string& c) { return text.Advance(c); });
    core::ArgbBitmap picture(static_cast<int>(std::ceil(layout.width)),
                             static_cast<int>(std::ceil(layout.height)), kTransparentWhite);
    const std::uint32_t color = App().InkoverMainForm->Pen().color;
    for (const core::TategakiGlyph& g : layout.glyphs) {
        // The character in its natural cell (advance x line height), turned, its middle cut into the cell.
        const int advance = std::max(1, static_cast<int>(std::ceil(g.cell.height)));
        const core::ArgbBitmap glyph = text.Render(advance, lineHeight, color, [&g](HDC dc) {
            ::TextOutW(dc, 0, 0, reinterpret_cast<const wchar_t*>(g.text.data()),
                       static_cast<int>(g.text.size()));
        });
        const core::ArgbBitmap turned = core::TurnQuarter(glyph, g.rotation > 0);
        core::StretchInto(
            picture, g.cell, turned,
            core::TategakiCropSource(static_cast<float>(lineHeight), static_cast<float>(advance)));
    }
    return picture;
}

core::ArgbBitmap TInkoverCanvasForm::TextCommitPicture() {
    const std::uint32_t color = App().InkoverMainForm->Pen().color;
    if (placedTategaki_) {
        if (!memoBackColor_) return memoTategaki_;
        core::ArgbBitmap out(memoTategaki_.width(), memoTategaki_.height(), memoBackColor_);
        BlendOver(out, memoTategaki_, 0, 0);
        return out;
    }
    // The label at the frame's present size: with a background the text stands in its middle, without one
    // it is laid out as shown.
    const int w = std::max(1, static_cast<int>(std::lround(SelectionMemo.Bounds.width)));
    const int h = std::max(1, static_cast<int>(std::lround(SelectionMemo.Bounds.height)));
    const std::vector<std::wstring> lines = Lines(placedText_);
    if (!memoBackColor_) return RenderLabel(ScreenFont(MemoFont), lines, w, h, color, false);
    core::ArgbBitmap out(w, h, memoBackColor_);
    BlendOver(out, RenderLabel(ScreenFont(MemoFont), lines, w, h, color, true), 0, 0);
    return out;
}

void TInkoverCanvasForm::ApplyMemoFont(const core::MemoFont& font) {
    const bool turned = font.tategaki != MemoFont.tategaki;
    MemoFont = font;
    if (memoText_) {
        platform::UniqueGdiObject hfont = CreateMemoHFont(ScreenFont(font));
        ::SendMessageW(memoText_, WM_SETFONT, reinterpret_cast<WPARAM>(hfont.get()), TRUE);
        memoHFont_ = std::move(hfont);  // the box uses the font until the next one is set
    }
    if (!SelectionMemo.Visible) return;
    // Where the frame showed before it turned goes too.
    const core::Rect shown = FrameScreenExtent(SelectionMemo);
    if (turned) SelectionMemo.RotationAngle = font.tategaki ? core::kTategakiFrameRotation : 0.0f;
    placedTategaki_ = font.tategaki;
    RenderTextFrame();
    Present(shown);
}

void TInkoverCanvasForm::TextPenChanged(PenChange what) {
    if (what != PenChange::Color && what != PenChange::TextBackColor) return;
    PaintMemoTextBox();
    if (SelectionMemo.Visible) RenderTextFrame();
}

}  // namespace inkover
