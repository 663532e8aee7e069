/*
 * Builds the about box: a topmost, centred popup form with a version label, a link label it paints
 * itself, and a title, the program icon and a gradient strip drawn straight onto the form. Create
 * makes the form and its controls and wires the link label's paint, hover and click callbacks.
 * Hovering only changes linkColor_ and invalidates the label, so the paint callback picks the new
 * colour on the next paint. A click may pause the main timer, opens the page through the shell,
 * and closes the form whether or not that worked.
 */
#include "inkover/shell/version_form.h"

#include <shellapi.h>

#include "inkover/controller/icon_form.h"
#include "inkover/overlay/canvas_form.h"
#include "inkover/shell/inkover_app.h"
#include "inkover/shell/main_form.h"
#include "inkover/shell/texts.h"
#include "platform/controls.h"
#include "platform/pump.h"

namespace inkover {
namespace {

constexpr COLORREF kBlueViolet = RGB(0x8A, 0x2B, 0xE2);
constexpr COLORREF kOrangeRed = RGB(0xFF, 0x45, 0x00);
constexpr wchar_t kVersion[] = L"Ver 2.16  ";
constexpr wchar_t kConnectFailed[] = L"作者サイトへの接続にに失敗しました。";

// "Segoe UI Symbol" of the given character height in pixels.
platform::DpiFont SymbolFontPx(int pixels, LONG weight = FW_NORMAL, bool italic = false) {
    LOGFONTW lf{};
    // A negative lfHeight asks GDI for the character height, not the cell height, so the glyphs
    // themselves are this many pixels tall.
    lf.lfHeight = -pixels;
    lf.lfWeight = weight;
    lf.lfItalic = italic ? TRUE : FALSE;
    lf.lfCharSet = DEFAULT_CHARSET;
    lf.lfQuality = CLEARTYPE_QUALITY;
    lstrcpynW(lf.lfFaceName, L"Segoe UI Symbol", LF_FACESIZE);
    return platform::DpiFont(lf);
}

// The point size is turned into pixels at 96 dpi, the same base the form's scaled layout uses.
platform::DpiFont SymbolFont(int points) { return SymbolFontPx(core::FontPixelsForPoints(points, 96)); }

}  // namespace

const wchar_t* const TVersionForm::kMakerUrl = L"http://quillhaven.example/";

struct TVersionForm::Controls {
    platform::ControlHost host{platform::kSkyBlue};
    platform::DpiFont versionFont = SymbolFont(24);
    platform::DpiFont urlFont = SymbolFont(16);
    platform::DpiFont titleFont = SymbolFontPx(30, FW_BOLD, true);
    platform::Label LblVersion;
    platform::PaintBox LblURL;
};

TVersionForm::TVersionForm() : c_(std::make_unique<Controls>()), linkColor_(kBlueViolet) {}

TVersionForm::~TVersionForm() = default;

bool TVersionForm::Create(HWND owner) {
    platform::FormArgs a;
    a.className = L"TVersionForm";
    a.caption = L"Inkoverのバージョン情報";
    a.style = WS_POPUP | WS_CAPTION | WS_SYSMENU;
    a.exStyle = WS_EX_TOPMOST;
    a.centred = true;
    a.clientWidth = 340;
    a.clientHeight = 182;
    a.scaled = true;
    a.fill = platform::kSkyBlue;
    a.owner = owner;
    if (!createForm(a)) return false;
    Controls& c = *c_;
    for (platform::DpiFont* f : {&c.versionFont, &c.urlFont, &c.titleFont}) trackFont(*f);

    // The label's text colour is blue-violet, the same colour the link and the gradient strip
    // start from.
    c.LblVersion.create(hwnd(), platform::Args(1, kVersion, 150, 64, 186, 44));
    c.LblVersion.setFont(static_cast<HFONT>(c.versionFont.get()));
    c.LblVersion.setTextColor(kBlueViolet);

    c.LblURL.create(hwnd(), platform::Args(2, kMakerUrl, 8, 140, 328, 30));
    c.LblURL.setFont(static_cast<HFONT>(c.urlFont.get()));
    // The fill comes first because the text is drawn with a transparent background, so old hover
    // colours would otherwise show through. DT_NOPREFIX keeps any '&' in the address literal, and
    // DT_END_ELLIPSIS shortens a text wider than the label.
    c.LblURL.onPaint = [this](HDC dc, const RECT& r) {
        platform::UniqueGdiObject brush(::CreateSolidBrush(platform::kSkyBlue));
        ::FillRect(dc, &r, static_cast<HBRUSH>(brush.get()));
        platform::SelectObjectScope sel(dc, c_->urlFont.get());
        ::SetBkMode(dc, TRANSPARENT);
        ::SetTextColor(dc, linkColor_);
        // DrawTextW takes a non-const RECT, so the callback's const rectangle is copied.
        RECT t = r;
        ::DrawTextW(dc, kMakerUrl, -1, &t,
                    DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX | DT_END_ELLIPSIS);
    };
    c.LblURL.onMouseEnter = [this] {
        linkColor_ = kOrangeRed;
        c_->LblURL.invalidate();
    };
    c.LblURL.onMouseLeave = [this] {
        linkColor_ = kBlueViolet;
        c_->LblURL.invalidate();
    };
    c.LblURL.onClick = [this] { LblURLClick(); };
    return true;
}

void TVersionForm::onShow() {
    TInkoverCanvasForm* canvas = App().InkoverCanvasForm.get();
    // Passing this form's handle as the insert-after window puts the visible canvas directly below
    // the about box in the z-order, without activating it.
    if (canvas && canvas->visible()) {
        ::SetWindowPos(canvas->hwnd(), hwnd(), 0, 0, 0, 0, SWP_NOACTIVATE | SWP_NOMOVE | SWP_NOSIZE);
    }
}

void TVersionForm::onPaint(HDC dc, const RECT& client) {
    (void)client;
    // The title picture, the program's picture below it and a strip beside them.
    platform::SelectObjectScope sel(dc, c_->titleFont.get());
    ::SetBkMode(dc, TRANSPARENT);
    ::SetTextColor(dc, RGB(0x19, 0x46, 0x7D));
    ::TextOutW(dc, scale(10), scale(6), L"Inkover", 7);
    if (HICON icon = App().AppIcon())
        ::DrawIconEx(dc, scale(24), scale(60), icon, scale(64), scale(64), 0, nullptr, DI_NORMAL);
    // TRIVERTEX channels are 16 bits wide, so each 8-bit colour sits in the high byte. The first
    // vertex is kBlueViolet's colour, and the strip runs from it at x 104 to the second colour at
    // x 336, with a height of 4 unscaled pixels.
    TRIVERTEX v[2] = {{scale(104), scale(50), 0x8A00, 0x2B00, 0xE200, 0},
                      {scale(336), scale(54), 0x4100, 0x6900, 0xE100, 0}};
    GRADIENT_RECT g{0, 1};
    ::GradientFill(dc, v, 2, &g, 1, GRADIENT_FILL_RECT_H);
}

void TVersionForm::LblURLClick() {
    TInkoverMainForm& main = *App().InkoverMainForm;
    // 1.
    if (main.IsInkovering) {
        // The timer is stopped only during a session and only if a callback is set. It stays
        // stopped when the page opens, and is restarted below only on failure.
        if (EnableMainTimer) EnableMainTimer(false);
        if (main.HelpOpensInTarget()) {
            ::MessageBoxW(hwnd(), texts::kResumeAfterHelp, texts::kCaption, MB_TOPMOST | MB_ICONINFORMATION);
            ::SetWindowPos(main.AppHWND, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
        }
    }
    // 2.
    const auto result = reinterpret_cast<INT_PTR>(
        ::ShellExecuteW(hwnd(), L"open", kMakerUrl, nullptr, nullptr, SW_SHOWNORMAL));
    // ShellExecuteW reports success with a value above 32. Any smaller value is an error code.
    if (result <= 32) {
        ::MessageBoxW(hwnd(), kConnectFailed, texts::kErrorCaption, MB_TOPMOST | MB_ICONERROR);
        if (App().IconForm && App().IconForm->visible()) App().IconForm->setTopMost(true);
        if (EnableMainTimer) EnableMainTimer(true);
    }
    // 3.
    platform::MessagePump::ProcessMessages();
    close();
}

LRESULT TVersionForm::onMessage(UINT msg, WPARAM wp, LPARAM lp) {
    LRESULT result = 0;
    // The control host gets first look at each message. A message it reports as handled returns
    // the host's result without reaching the form's default handling.
    if (c_ && c_->host.Dispatch(msg, wp, lp, result)) return result;
    return Form::onMessage(msg, wp, lp);
}

}  // namespace inkover
