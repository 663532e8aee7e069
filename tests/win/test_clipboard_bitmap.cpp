// Clipboard pictures: what the memo's copy puts there is a bitmap other programs can paste, and the paste
// reads bitmaps as other programs put them -- a plain GDI bitmap, a DIB of any common layout -- while a
// block whose header claims more than it holds is not read.
#include <gtest/gtest.h>
#include <windows.h>

#include <cstdint>
#include <cstring>
#include <vector>

#include "core/dib.h"
#include "platform/clipboard_bitmap.h"

namespace {

// The window a program owns the clipboard with: Windows refuses SetClipboardData after EmptyClipboard
// without one.
HWND Owner() {
    static HWND owner =
        ::CreateWindowExW(0, L"STATIC", L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, nullptr, nullptr);
    return owner;
}

core::ArgbBitmap Picture(bool withAlpha) {
    core::ArgbBitmap p(7, 5);
    for (int y = 0; y < 5; ++y)
        for (int x = 0; x < 7; ++x) {
            const std::uint32_t a = withAlpha ? static_cast<std::uint32_t>(x * 40) : 255;
            p.at(x, y) = (a << 24) | (static_cast<std::uint32_t>(30 * x) << 16) |
                         (static_cast<std::uint32_t>(50 * y) << 8) | static_cast<std::uint32_t>(x + 10 * y);
        }
    return p;
}

void ExpectSame(const core::ArgbBitmap& got, const core::ArgbBitmap& want, std::uint32_t mask = 0xFFFFFFFF) {
    ASSERT_EQ(got.width(), want.width());
    ASSERT_EQ(got.height(), want.height());
    for (int y = 0; y < want.height(); ++y)
        for (int x = 0; x < want.width(); ++x)
            EXPECT_EQ(got.at(x, y) & mask, want.at(x, y) & mask) << x << "," << y;
}

// Puts one block as the given format, exactly as another program might.
bool PutBlock(UINT format, const std::vector<std::uint8_t>& bytes) {
    if (!::OpenClipboard(Owner())) return false;
    ::EmptyClipboard();
    HGLOBAL h = ::GlobalAlloc(GMEM_MOVEABLE, bytes.size());
    bool ok = false;
    if (h) {
        std::memcpy(::GlobalLock(h), bytes.data(), bytes.size());
        ::GlobalUnlock(h);
        ok = ::SetClipboardData(format, h) != nullptr;
        if (!ok) ::GlobalFree(h);
    }
    ::CloseClipboard();
    return ok;
}

// A BITMAPINFOHEADER as another program writes it: width, height (positive: bottom-up), bits per pixel,
// compression and, for a palette, how many colours it holds; `extra` bytes of `fill` follow it.
std::vector<std::uint8_t> InfoHeader(LONG width, LONG height, WORD bits, DWORD compression = BI_RGB,
                                     DWORD colours = 0, std::size_t extra = 0, std::uint8_t fill = 0) {
    BITMAPINFOHEADER h{};
    h.biSize = sizeof(h);
    h.biWidth = width;
    h.biHeight = height;
    h.biPlanes = 1;
    h.biBitCount = bits;
    h.biCompression = compression;
    h.biClrUsed = colours;
    std::vector<std::uint8_t> block(sizeof(h) + extra, fill);
    std::memcpy(block.data(), &h, sizeof(h));
    return block;
}

void EmptyTheClipboard() {
    ASSERT_TRUE(::OpenClipboard(Owner()));
    ::EmptyClipboard();
    ::CloseClipboard();
}

TEST(ClipboardBitmap, APutPictureReadsBackExactlyWithItsAlpha) {
    for (bool alpha : {false, true}) {
        SCOPED_TRACE(alpha);
        const core::ArgbBitmap picture = Picture(alpha);
        EmptyTheClipboard();
        EXPECT_FALSE(platform::ClipboardHasBitmap());
        ASSERT_TRUE(platform::SetClipboardBitmap(Owner(), picture));
        EXPECT_TRUE(platform::ClipboardHasBitmap());
        ExpectSame(platform::ClipboardBitmap(Owner()), picture);
    }
}

TEST(ClipboardBitmap, OtherProgramsGetTheSamePictureAsEveryBitmapForm) {
    const core::ArgbBitmap picture = Picture(false);
    ASSERT_TRUE(platform::SetClipboardBitmap(Owner(), picture));
    ASSERT_TRUE(::OpenClipboard(Owner()));
    // A program asking for a GDI bitmap, as the memo's own paste menu checks for.
    EXPECT_TRUE(::IsClipboardFormatAvailable(CF_BITMAP));
    const auto bitmap = static_cast<HBITMAP>(::GetClipboardData(CF_BITMAP));
    ASSERT_TRUE(bitmap);
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof(info.bmiHeader);
    info.bmiHeader.biWidth = 7;
    info.bmiHeader.biHeight = -5;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    core::ArgbBitmap fromGdi(7, 5);
    HDC screen = ::GetDC(nullptr);
    EXPECT_EQ(::GetDIBits(screen, bitmap, 0, 5, fromGdi.row(0), &info, DIB_RGB_COLORS), 5);
    ::ReleaseDC(nullptr, screen);
    ExpectSame(fromGdi, picture, 0x00FFFFFF);
    // The two DIB forms, read by our own reader of other programs' blocks.
    for (UINT format : {CF_DIB, CF_DIBV5}) {
        HGLOBAL block = ::GetClipboardData(format);
        ASSERT_TRUE(block) << format;
        const auto* bytes = static_cast<const std::uint8_t*>(::GlobalLock(block));
        const core::DibResult r = core::ParseDib({bytes, ::GlobalSize(block)});
        ::GlobalUnlock(block);
        ASSERT_EQ(r.error, core::DibError::None) << format;
        ExpectSame(r.bitmap, picture);
    }
    ::CloseClipboard();
}

TEST(ClipboardBitmap, ReadsAPlainGdiBitmapAsOpaque) {
    // Drawn with GDI into a device bitmap and put as CF_BITMAP only, as many programs copy pictures.
    HDC screen = ::GetDC(nullptr);
    HDC memory = ::CreateCompatibleDC(screen);
    HBITMAP bitmap = ::CreateCompatibleBitmap(screen, 9, 4);
    ::ReleaseDC(nullptr, screen);
    ASSERT_TRUE(bitmap);
    HGDIOBJ old = ::SelectObject(memory, bitmap);
    const RECT left{0, 0, 4, 4}, right{4, 0, 9, 4};
    HBRUSH red = ::CreateSolidBrush(RGB(220, 20, 30)), blue = ::CreateSolidBrush(RGB(10, 40, 250));
    ::FillRect(memory, &left, red);
    ::FillRect(memory, &right, blue);
    ::SetPixelV(memory, 8, 3, RGB(1, 2, 3));
    ::SelectObject(memory, old);
    ::DeleteObject(red);
    ::DeleteObject(blue);
    ::DeleteDC(memory);
    ASSERT_TRUE(::OpenClipboard(Owner()));
    ::EmptyClipboard();
    ASSERT_TRUE(::SetClipboardData(CF_BITMAP, bitmap));  // the clipboard owns it now
    ::CloseClipboard();

    EXPECT_TRUE(platform::ClipboardHasBitmap());
    const core::ArgbBitmap got = platform::ClipboardBitmap(Owner());
    ASSERT_EQ(got.width(), 9);
    ASSERT_EQ(got.height(), 4);
    EXPECT_EQ(got.at(0, 0), 0xFFDC141Eu);
    EXPECT_EQ(got.at(3, 3), 0xFFDC141Eu);
    EXPECT_EQ(got.at(4, 0), 0xFF0A28FAu);
    EXPECT_EQ(got.at(8, 3), 0xFF010203u);
}

TEST(ClipboardBitmap, ReadsAnotherProgramsDibLayouts) {
    // A 24-bit bottom-up DIB, 2 x 2, rows padded to 8 bytes.
    std::vector<std::uint8_t> dib = InfoHeader(2, 2, 24);
    const std::uint8_t rows[] = {0,   0, 255, 0, 255, 0, 0, 0,   // bottom: red, green
                                 255, 0, 0,   9, 9,   9, 0, 0};  // top: blue, grey
    dib.insert(dib.end(), std::begin(rows), std::end(rows));
    ASSERT_TRUE(PutBlock(CF_DIB, dib));
    const core::ArgbBitmap got = platform::ClipboardBitmap(Owner());
    ASSERT_EQ(got.width(), 2);
    ASSERT_EQ(got.height(), 2);
    EXPECT_EQ(got.at(0, 0), 0xFF0000FFu);
    EXPECT_EQ(got.at(1, 0), 0xFF090909u);
    EXPECT_EQ(got.at(0, 1), 0xFFFF0000u);
    EXPECT_EQ(got.at(1, 1), 0xFF00FF00u);
}

TEST(ClipboardBitmap, ACompressedDibIsReadInTheFormTheSystemMakesOfIt) {
    // RLE8, 3 x 1: a run of two pixels of colour 1, a run of one of colour 0, the end of the bitmap.
    std::vector<std::uint8_t> dib = InfoHeader(3, 1, 8, BI_RLE8, 2);
    const std::uint8_t table[] = {0x10, 0x20, 0x30, 0, 0xC0, 0xB0, 0xA0, 0};
    const std::uint8_t rle[] = {2, 1, 1, 0, 0, 1};
    dib.insert(dib.end(), std::begin(table), std::end(table));
    dib.insert(dib.end(), std::begin(rle), std::end(rle));
    dib[20] = sizeof rle;  // biSizeImage
    ASSERT_TRUE(PutBlock(CF_DIB, dib));
    const core::ArgbBitmap got = platform::ClipboardBitmap(Owner());
    ASSERT_EQ(got.width(), 3);
    ASSERT_EQ(got.height(), 1);
    EXPECT_EQ(got.at(0, 0), 0xFFA0B0C0u);
    EXPECT_EQ(got.at(1, 0), 0xFFA0B0C0u);
    EXPECT_EQ(got.at(2, 0), 0xFF302010u);
}

TEST(ClipboardBitmap, ABlockClaimingMoreThanItHoldsIsNotRead) {
    // The header claims 4000 x 4000 pixels of 32 bits; the block holds 64 bytes of them.
    const std::vector<std::uint8_t> dib = InfoHeader(4000, 4000, 32, BI_RGB, 0, 64, 0x55);
    ASSERT_TRUE(PutBlock(CF_DIB, dib));
    EXPECT_EQ(platform::ClipboardBitmap(Owner()).width(), 0);
    // A header of no known kind.
    std::vector<std::uint8_t> odd(200, 0);
    odd[0] = 77;
    ASSERT_TRUE(PutBlock(CF_DIBV5, odd));
    EXPECT_EQ(platform::ClipboardBitmap(Owner()).width(), 0);
}

TEST(ClipboardBitmap, NothingToReadGivesAnEmptyPicture) {
    EmptyTheClipboard();
    EXPECT_FALSE(platform::ClipboardHasBitmap());
    EXPECT_EQ(platform::ClipboardBitmap(Owner()).width(), 0);
    EXPECT_FALSE(platform::SetClipboardBitmap(Owner(), core::ArgbBitmap()));
}

}  // namespace
