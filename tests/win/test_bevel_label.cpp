// The bevelled label as GDI draws it: every pixel of both bevel passes, the blending, the disabled look,
// the caption without its first "&", the clipping and the repaint rules; its mouse events.
#include <gtest/gtest.h>
#include <windows.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "loopster/bevel_label.h"
#include "tests/win/dib_canvas.h"

using loopster::LabelButton;
using loopster::LabelFont;
using loopster::LabelMouse;
using loopster::TBevelLabel;
using wintest::DibCanvas;

namespace {

// kOutside fills the canvas beyond the label, so any ink drawn outside the label's bounds shows up
// as a wrong pixel. Both colours differ from every colour the tests draw.
constexpr COLORREF kBackground = RGB(10, 20, 30);
constexpr COLORREF kOutside = RGB(1, 2, 3);

// A hidden top-level window to carry the labels.
class BevelLabelTest : public ::testing::Test {
protected:
    void SetUp() override {
        WNDCLASSEXW wc{};
        wc.cbSize = sizeof(wc);
        wc.lpfnWndProc = ::DefWindowProcW;
        wc.hInstance = ::GetModuleHandleW(nullptr);
        wc.lpszClassName = L"BevelLabelTestHost";
        ::RegisterClassExW(&wc);
        host_ = ::CreateWindowExW(0, L"BevelLabelTestHost", L"host", WS_POPUP, 0, 0, 400, 200, nullptr,
                                  nullptr, wc.hInstance, nullptr);
        ASSERT_TRUE(host_);
        ASSERT_TRUE(label_.Create(host_));
        LabelFont font;
        font.Name = L"Tahoma";
        font.Height = 40;
        font.Bold = true;
        font.Quality = NONANTIALIASED_QUALITY;  // whole pixels, so overlapping copies compare exactly
        label_.SetFont(font);
        label_.SetColor(kBackground);
        // The label is exactly kW x kH, so label pixels map one to one onto the masks built by
        // Mask.
        label_.SetBounds(0, 0, kW, kH);
    }
    void TearDown() override {
        label_.destroy();
        ::DestroyWindow(host_);
    }

    // Where GDI puts ink for `text` in the label's font: with DrawText as a plain label draws its caption
    // (prefix "&" handled), or with TextOut at (0, 0) as the bevel copies draw.
    std::vector<bool> Mask(const std::wstring& text, bool asPlainCaption) {
        DibCanvas canvas(kW, kH);
        canvas.Fill(RGB(255, 255, 255));
        // The font is built separately from the LabelFont, so the masks only match if the label
        // makes the same font from the same settings.
        HFONT font = MakeTestFont(label_.Font());
        HGDIOBJ old = ::SelectObject(canvas.dc(), font);
        ::SetBkMode(canvas.dc(), TRANSPARENT);
        ::SetTextColor(canvas.dc(), RGB(0, 0, 0));
        if (asPlainCaption) {
            RECT r{0, 0, kW, kH};
            ::DrawTextW(canvas.dc(), text.c_str(), static_cast<int>(text.size()), &r, DT_EXPANDTABS);
        } else {
            ::TextOutW(canvas.dc(), 0, 0, text.c_str(), static_cast<int>(text.size()));
        }
        ::SelectObject(canvas.dc(), old);
        ::DeleteObject(font);
        // The text is black on white, so a pixel counts as inked when it is not white.
        // Non-antialiased text has no in-between shades.
        std::vector<bool> mask(kW * kH);
        for (int y = 0; y < kH; ++y)
            for (int x = 0; x < kW; ++x) mask[y * kW + x] = canvas.Pixel(x, y) != RGB(255, 255, 255);
        return mask;
    }

    static HFONT MakeTestFont(const LabelFont& f) {
        LOGFONTW lf{};
        // A negative lfHeight asks for the character height in pixels instead of the cell height:
        // Height 40 becomes -40.
        lf.lfHeight = -f.Height;
        lf.lfWeight = f.Bold ? FW_BOLD : FW_NORMAL;
        lf.lfCharSet = DEFAULT_CHARSET;
        lf.lfQuality = f.Quality;
        lstrcpynW(lf.lfFaceName, f.Name.c_str(), LF_FACESIZE);
        return ::CreateFontIndirectW(&lf);
    }

    // One stamp of a mask: its offset from the label's origin and the colour it paints.
    struct Copy {
        int x, y;
        COLORREF color;
    };

    // The picture the label must give: its background, then each copy of the ink in order.
    std::vector<COLORREF> Expected(COLORREF background, const std::vector<bool>& plain,
                                   const std::vector<Copy>& plainCopies, const std::vector<bool>& text,
                                   const std::vector<Copy>& copies) {
        std::vector<COLORREF> px(kW * kH, background);
        // Pixel (x, y) gets the colour when the mask is set at (x - c.x, y - c.y). A copy at (-1,
        // -1) therefore paints (4, 4) from mask pixel (5, 5). Ink that shifts outside kW x kH is
        // dropped, as the label's clipping drops it.
        auto stamp = [&](const std::vector<bool>& mask, const Copy& c) {
            for (int y = 0; y < kH; ++y)
                for (int x = 0; x < kW; ++x) {
                    const int sx = x - c.x, sy = y - c.y;
                    if (sx >= 0 && sy >= 0 && sx < kW && sy < kH && mask[sy * kW + sx])
                        px[y * kW + x] = c.color;
                }
        };
        // The plain caption goes down first, then the bevel copies in the listed order. Later
        // stamps overwrite earlier ones, as later drawing does.
        for (const Copy& c : plainCopies) stamp(plain, c);
        for (const Copy& c : copies) stamp(text, c);
        return px;
    }

    // Paints the label into a canvas (larger than the label, so drawing outside it would show) and
    // compares every pixel of the label with `expected`.
    void ExpectPainted(const std::vector<COLORREF>& expected) {
        DibCanvas canvas(kW + 20, kH + 20);
        canvas.Fill(kOutside);
        label_.Paint(canvas.dc());
        // Every wrong pixel is counted, but only the first five are reported.
        int wrong = 0;
        for (int y = 0; y < kH + 20; ++y)
            for (int x = 0; x < kW + 20; ++x) {
                const COLORREF want = (x < kW && y < kH) ? expected[y * kW + x] : kOutside;
                if (canvas.Pixel(x, y) != want && ++wrong <= 5)
                    ADD_FAILURE() << "pixel (" << x << "," << y << ") is " << std::hex << canvas.Pixel(x, y)
                                  << ", expected " << want;
            }
        EXPECT_EQ(wrong, 0);
    }

    static constexpr int kW = 120;
    static constexpr int kH = 56;
    HWND host_ = nullptr;
    TBevelLabel label_;
};

TEST_F(BevelLabelTest, NewLabelHasTheDefaultSizeFontAndBevel) {
    TBevelLabel fresh;
    ASSERT_TRUE(fresh.Create(host_));
    const RECT r = fresh.BoundsRect();
    EXPECT_EQ(r.right - r.left, 125);
    EXPECT_EQ(r.bottom - r.top, 26);
    EXPECT_EQ(fresh.Font().Color, RGB(0, 128, 128));
    // The same colour as a plain integer: 128 << 8 plus 128 << 16 is 32768 + 8388608 = 8421376.
    EXPECT_EQ(fresh.Font().Color, static_cast<COLORREF>(8421376));
    EXPECT_TRUE(fresh.Font().Bold);
    EXPECT_EQ(fresh.Font().Height, 27);  // 20 points
    EXPECT_EQ(fresh.HighLightColor(), RGB(255, 255, 255));
    EXPECT_EQ(fresh.ShadowColor(), RGB(0, 0, 0));
    EXPECT_EQ(fresh.BevelType(), core::TBevelType::btRightBottom);
    EXPECT_EQ(fresh.BevelWidth(), 2);
    EXPECT_TRUE(fresh.ColorBrend());
}

TEST_F(BevelLabelTest, DefaultBevelIsAHalfWayHighlightUpLeftAndATwoPixelShadowDownRight) {
    label_.SetCaption(L"HiW");
    const COLORREF teal = RGB(0, 128, 128);
    const auto plain = Mask(L"HiW", true);
    const auto text = Mask(L"HiW", false);
    // Half-way between teal and white, and between teal and black.
    const COLORREF highlight = RGB(127, 191, 191), shadow = RGB(0, 64, 64);
    // Teal halved toward white gives (0+255)/2 = 127 and (128+255)/2 = 191; toward black it gives
    // 128/2 = 64. The highlight is one copy up-left. The shadow is BevelWidth (2) copies
    // down-right. The font-colour copy comes last.
    ExpectPainted(Expected(kBackground, plain, {{0, 0, teal}}, text,
                           {{-1, -1, highlight}, {1, 1, shadow}, {2, 2, shadow}, {0, 0, teal}}));
}

TEST_F(BevelLabelTest, EveryBevelTypeDrawsBothPassesInOrder) {
    struct Case {
        core::TBevelType type;
        int width;
        bool blend;
        std::vector<Copy> copies;
    };
    const COLORREF font = RGB(0, 255, 0), red = RGB(255, 0, 0), blue = RGB(0, 0, 255);
    // Blending halves each colour toward the font green: red gives (255/2, 255/2, 0) = (127, 127,
    // 0), and blue gives (0, 127, 127).
    const COLORREF redBlend = RGB(127, 127, 0), blueBlend = RGB(0, 127, 127);
    // Each case gives the copies in painting order. For btLeftTop width 3, three shadow copies go
    // up-left and one highlight copy goes down-right. btNone ignores its width and blend and
    // paints only the font copy.
    const Case cases[] = {
        {core::TBevelType::btLeftTop,
         3,
         false,
         {{-3, -3, blue}, {-2, -2, blue}, {-1, -1, blue}, {1, 1, red}, {0, 0, font}}},
        {core::TBevelType::btRightTop,
         2,
         true,
         {{2, -2, blueBlend}, {1, -1, blueBlend}, {-1, 1, redBlend}, {0, 0, font}}},
        {core::TBevelType::btLeftBottom,
         2,
         false,
         {{1, -1, red}, {-1, 1, blue}, {-2, 2, blue}, {0, 0, font}}},
        {core::TBevelType::btRightBottom, 1, true, {{-1, -1, redBlend}, {1, 1, blueBlend}, {0, 0, font}}},
        {core::TBevelType::btNone, 3, true, {{0, 0, font}}},
    };
    LabelFont f = label_.Font();
    // Green differs from the red highlight and the blue shadow, so each pass can be told apart in
    // the pixels.
    f.Color = font;
    label_.SetFont(f);
    label_.SetHighLightColor(red);
    label_.SetShadowColor(blue);
    label_.SetCaption(L"Ak");
    const auto plain = Mask(L"Ak", true);
    const auto text = Mask(L"Ak", false);
    for (const Case& c : cases) {
        // Failures are tagged with the enum value of the case.
        SCOPED_TRACE(static_cast<int>(c.type));
        label_.SetBevelType(c.type);
        label_.SetBevelWidth(c.width);
        label_.SetColorBrend(c.blend);
        // The plain caption layer is the same in every case. Only the bevel copies change with the
        // settings.
        ExpectPainted(Expected(kBackground, plain, {{0, 0, font}}, text, c.copies));
    }
}

TEST_F(BevelLabelTest, BevelCopiesDrawTheCaptionWithoutItsFirstAmpersand) {
    // The plain caption shows "Go" with an underlined G; the copies draw "Go&o" (only the first "&" goes).
    label_.SetCaption(L"&Go&o");
    label_.SetBevelType(core::TBevelType::btRightBottom);
    label_.SetBevelWidth(1);
    const COLORREF teal = RGB(0, 128, 128);
    const auto plain = Mask(L"&Go&o", true);
    const auto text = Mask(L"Go&o", false);
    // This checks that dropping the "&" really changes the ink. Without it the test could not tell
    // which caption the copies draw.
    ASSERT_NE(text, Mask(L"&Go&o", false));
    ExpectPainted(Expected(kBackground, plain, {{0, 0, teal}}, text,
                           {{-1, -1, RGB(127, 191, 191)}, {1, 1, RGB(0, 64, 64)}, {0, 0, teal}}));
}

TEST_F(BevelLabelTest, ALineBreakInTheCaptionIsNoGlyphInTheCopies) {
    // The hint labels' captions carry "\r\n". A caption ending in one must look exactly like the caption
    // without it: the break starts an empty line, it draws nothing beside the text.
    label_.SetBevelType(core::TBevelType::btRightBottom);
    label_.SetBevelWidth(1);
    // The canvas is exactly the label's size. The lambda returns every pixel in row order.
    auto paint = [&](const wchar_t* caption) {
        label_.SetCaption(caption);
        DibCanvas canvas(kW, kH);
        canvas.Fill(kOutside);
        label_.Paint(canvas.dc());
        std::vector<COLORREF> px;
        for (int y = 0; y < kH; ++y)
            for (int x = 0; x < kW; ++x) px.push_back(canvas.Pixel(x, y));
        return px;
    };
    const auto plain = paint(L"No2");
    EXPECT_EQ(paint(L"No2\r\n"), plain);
    EXPECT_EQ(paint(L"No2\n"), plain);
    // This shows the comparison is sensitive enough to catch a one-glyph difference.
    EXPECT_NE(paint(L"No3"), plain);  // the comparison sees a one-glyph difference
}

TEST_F(BevelLabelTest, DisabledLabelShowsOnlyWhiteAndGreyTextCopies) {
    label_.SetCaption(L"Off");
    label_.SetEnabled(false);
    EXPECT_FALSE(label_.Enabled());
    const COLORREF grayText = ::GetSysColor(COLOR_GRAYTEXT);
    const auto plain = Mask(L"Off", true);
    const auto text = Mask(L"Off", false);
    // The plain label's disabled caption first, then the bevel's own disabled copies.
    ExpectPainted(
        Expected(kBackground, plain,
                 {{1, 1, ::GetSysColor(COLOR_BTNHIGHLIGHT)}, {0, 0, ::GetSysColor(COLOR_BTNSHADOW)}}, text,
                 {{0, 0, RGB(255, 255, 255)}, {-1, -1, grayText}}));

    DibCanvas canvas(kW, kH);
    label_.Paint(canvas.dc());
    std::set<COLORREF> colours;
    for (int y = 0; y < kH; ++y)
        for (int x = 0; x < kW; ++x) colours.insert(canvas.Pixel(x, y));
    EXPECT_TRUE(colours.count(grayText));
    EXPECT_TRUE(colours.count(RGB(255, 255, 255)));
    EXPECT_FALSE(colours.count(label_.Font().Color)) << "no copy in the font colour";
    // COLOR_BTNSHADOW is not allowed here: the white copy at (0, 0) must cover all of the plain
    // caption's shadow ink, since the two masks of "Off" are expected to match.
    for (COLORREF c : colours)
        EXPECT_TRUE(c == kBackground || c == grayText || c == RGB(255, 255, 255) ||
                    c == ::GetSysColor(COLOR_BTNHIGHLIGHT))
            << std::hex << c;
}

TEST_F(BevelLabelTest, TransparentLabelKeepsWhatIsBehindItsText) {
    label_.SetCaption(L"T");
    label_.SetTransparent(true);
    DibCanvas canvas(kW, kH);
    canvas.Fill(RGB(0, 255, 0));
    label_.Paint(canvas.dc());
    const auto text = Mask(L"T", false);
    int inked = 0;
    for (int y = 0; y < kH; ++y)
        for (int x = 0; x < kW; ++x) {
            // Far from the text (more than the bevel's 2 pixels), the background stays as it was.
            bool nearText = false;
            // The 5 x 5 search reaches 2 pixels out, matching the default bevel width of 2 set in
            // the fixture.
            for (int dy = -2; dy <= 2 && !nearText; ++dy)
                for (int dx = -2; dx <= 2 && !nearText; ++dx) {
                    const int sx = x + dx, sy = y + dy;
                    nearText = sx >= 0 && sy >= 0 && sx < kW && sy < kH && text[sy * kW + sx];
                }
            if (!nearText) {
                EXPECT_EQ(canvas.Pixel(x, y), RGB(0, 255, 0)) << x << "," << y;
            }
            if (text[y * kW + x]) {
                ++inked;
                // Teal is the default font colour, and the font copy is drawn last over the ink.
                EXPECT_EQ(canvas.Pixel(x, y), RGB(0, 128, 128)) << x << "," << y;
            }
        }
    // Requiring at least 20 inked pixels stops the test from passing on an empty mask.
    EXPECT_GT(inked, 20);
}

TEST_F(BevelLabelTest, SettersStoreAndRepaintOnlyOnChange) {
    // Only a window on screen collects areas to repaint.
    ::SetWindowPos(host_, HWND_BOTTOM, 0, 0, 0, 0, SWP_NOSIZE | SWP_NOACTIVATE | SWP_SHOWWINDOW);
    label_.SetBevelWidth(0);
    // Widths below 1 are clamped: both 0 and -4 are stored as 1.
    EXPECT_EQ(label_.BevelWidth(), 1);
    label_.SetBevelWidth(-4);
    EXPECT_EQ(label_.BevelWidth(), 1);

    // The lambda clears the update region, runs the change, and then asks whether anything was
    // invalidated.
    auto invalidated = [&](const std::function<void()>& change) {
        ::ValidateRect(label_.hwnd(), nullptr);
        change();
        return ::GetUpdateRect(label_.hwnd(), nullptr, FALSE) != FALSE;
    };
    EXPECT_FALSE(invalidated([&] { label_.SetBevelWidth(1); }));
    // 0 clamps to 1, which equals the current width, so there is no repaint.
    EXPECT_FALSE(invalidated([&] { label_.SetBevelWidth(0); }));  // still 1
    EXPECT_TRUE(invalidated([&] { label_.SetBevelWidth(3); }));
    // White is the default highlight, so setting it again changes nothing.
    EXPECT_FALSE(invalidated([&] { label_.SetHighLightColor(RGB(255, 255, 255)); }));
    EXPECT_TRUE(invalidated([&] { label_.SetHighLightColor(RGB(1, 1, 1)); }));
    EXPECT_FALSE(invalidated([&] { label_.SetShadowColor(RGB(0, 0, 0)); }));
    EXPECT_TRUE(invalidated([&] { label_.SetShadowColor(RGB(9, 9, 9)); }));
    EXPECT_FALSE(invalidated([&] { label_.SetBevelType(core::TBevelType::btRightBottom); }));
    EXPECT_TRUE(invalidated([&] { label_.SetBevelType(core::TBevelType::btNone); }));
    EXPECT_FALSE(invalidated([&] { label_.SetColorBrend(true); }));
    EXPECT_TRUE(invalidated([&] { label_.SetColorBrend(false); }));
    EXPECT_TRUE(invalidated([&] { label_.SetCaption(L"No3"); }));
    EXPECT_FALSE(invalidated([&] { label_.SetCaption(L"No3"); }));
    // The caption also becomes the label window's text.
    wchar_t title[16]{};
    ::GetWindowTextW(label_.hwnd(), title, 16);
    EXPECT_STREQ(title, L"No3");
}

TEST_F(BevelLabelTest, CopiedLookMatchesTheSource) {
    label_.SetHighLightColor(RGB(1, 2, 3));
    label_.SetShadowColor(RGB(4, 5, 6));
    label_.SetBevelType(core::TBevelType::btLeftBottom);
    label_.SetBevelWidth(4);
    label_.SetColorBrend(false);
    label_.SetTransparent(true);
    TBevelLabel other;
    ASSERT_TRUE(other.Create(host_));
    other.CopyLookFrom(label_);
    EXPECT_EQ(other.HighLightColor(), RGB(1, 2, 3));
    EXPECT_EQ(other.ShadowColor(), RGB(4, 5, 6));
    EXPECT_EQ(other.BevelType(), core::TBevelType::btLeftBottom);
    EXPECT_EQ(other.BevelWidth(), 4);
    EXPECT_FALSE(other.ColorBrend());
    EXPECT_TRUE(other.Transparent());
    // The background colour and the font are copied along with the bevel settings. Equal text
    // widths show that the same font is in use.
    EXPECT_EQ(other.Color(), kBackground);
    EXPECT_EQ(other.Font().Height, 40);
    EXPECT_EQ(other.TextWidth(L"あいうえお"), label_.TextWidth(L"あいうえお"));
    EXPECT_GT(other.TextHeight(L"あいうえお"), 30);
}

TEST_F(BevelLabelTest, HintTextBreaksIntoLabelsThatFitTheWindow) {
    LabelFont hint;
    hint.Name = L"MS UI Gothic";
    hint.Height = 12;
    hint.Bold = false;
    hint.Color = RGB(0, 255, 0);
    label_.SetFont(hint);
    const std::u16string text =
        u"クリックしてからマウスホイールを回転するとサイズ変更できます。\r\n"
        u"[X]キーを押しながら回転すれば横サイズ、[Y]キーを押しながら回転すれば縦サイズを変更できます。";
    const int width = 260;
    // The result must have at least four labels. Every label except the last must fit the width.
    // Joined together, the labels must give back the text exactly, including the "\r\n".
    const core::WrappedHint wrapped = core::WrapHintLabels(text, width, 20, label_.TextWidthMeasure());
    ASSERT_GE(wrapped.Count, 4);
    std::u16string joined;
    for (size_t i = 0; i < wrapped.Captions.size(); ++i) {
        // The text is converted one unit at a time. On Windows, wchar_t holds UTF-16 units just
        // like char16_t.
        const std::wstring line(wrapped.Captions[i].begin(), wrapped.Captions[i].end());
        if (i + 1 < wrapped.Captions.size()) {
            EXPECT_LE(label_.TextWidth(line), width) << i;
        }
        joined += wrapped.Captions[i];
    }
    EXPECT_EQ(joined, text);
    // A 12-pixel Japanese font really is measured: five kana are about five times 12 pixels wide.
    EXPECT_NEAR(label_.TextWidth(L"あいうえお"), 60, 12);
}

TEST_F(BevelLabelTest, MouseEventsReachTheHandlersInLabelCoordinates) {
    std::vector<std::pair<char, LabelMouse>> events;
    int clicks = 0;
    label_.OnMouseDown = [&](TBevelLabel& l, const LabelMouse& m) { events.push_back({'d', m}); };
    label_.OnMouseMove = [&](TBevelLabel& l, const LabelMouse& m) { events.push_back({'m', m}); };
    label_.OnMouseUp = [&](TBevelLabel& l, const LabelMouse& m) { events.push_back({'u', m}); };
    label_.OnClick = [&](TBevelLabel&) { ++clicks; };
    ::SendMessageW(label_.hwnd(), WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(7, 9));
    EXPECT_EQ(::GetCapture(), label_.hwnd()) << "the label keeps the mouse while the button is down";
    ::SendMessageW(label_.hwnd(), WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(15, 12));
    ::SendMessageW(label_.hwnd(), WM_LBUTTONUP, 0, MAKELPARAM(15, 12));
    EXPECT_NE(::GetCapture(), label_.hwnd());
    ::SendMessageW(label_.hwnd(), WM_RBUTTONDOWN, MK_RBUTTON, MAKELPARAM(3, 4));
    // The four events are left down, move, left up and right down. Only the left release inside
    // the label counts as a click.
    ASSERT_EQ(events.size(), 4u);
    EXPECT_EQ(events[0].first, 'd');
    EXPECT_EQ(events[0].second.Button, LabelButton::Left);
    EXPECT_EQ(events[0].second.X, 7);
    EXPECT_EQ(events[0].second.Y, 9);
    EXPECT_EQ(events[1].first, 'm');
    EXPECT_EQ(events[1].second.Keys & MK_LBUTTON, static_cast<WPARAM>(MK_LBUTTON));
    EXPECT_EQ(events[1].second.X, 15);
    EXPECT_EQ(events[2].first, 'u');
    EXPECT_EQ(events[3].second.Button, LabelButton::Right);
    EXPECT_EQ(clicks, 1);
    // Entering once, however often the mouse moves inside, and leaving.
    int enters = 0, leaves = 0;
    label_.OnMouseEnter = [&](TBevelLabel&) { ++enters; };
    label_.OnMouseLeave = [&](TBevelLabel&) { ++leaves; };
    ::SendMessageW(label_.hwnd(), WM_MOUSELEAVE, 0, 0);
    ::SendMessageW(label_.hwnd(), WM_MOUSEMOVE, 0, MAKELPARAM(1, 1));
    ::SendMessageW(label_.hwnd(), WM_MOUSEMOVE, 0, MAKELPARAM(2, 2));
    EXPECT_EQ(enters, 1);
    ::SendMessageW(label_.hwnd(), WM_MOUSELEAVE, 0, 0);
    EXPECT_EQ(leaves, 2);
    ::SendMessageW(label_.hwnd(), WM_MOUSEMOVE, 0, MAKELPARAM(3, 3));
    EXPECT_EQ(enters, 2);
    // Released outside the label: no click.
    ::SendMessageW(label_.hwnd(), WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(7, 9));
    ::SendMessageW(label_.hwnd(), WM_LBUTTONUP, 0, MAKELPARAM(500, 9));
    EXPECT_EQ(clicks, 1);
}

}  // namespace
