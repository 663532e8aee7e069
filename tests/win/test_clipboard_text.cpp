// The clipboard text Loopster takes as a copied link: read within the clipboard block, whatever it holds.
#include <gtest/gtest.h>
#include <windows.h>

#include <cstring>
#include <string>

#include "platform/clipboard_text.h"

namespace {

// Puts raw bytes on the clipboard as CF_UNICODETEXT, exactly as another program might.
bool PutUnicodeBlock(const void* bytes, size_t size) {
    if (!::OpenClipboard(nullptr)) return false;
    ::EmptyClipboard();
    HGLOBAL h = ::GlobalAlloc(GMEM_MOVEABLE, size);
    if (h) {
        std::memcpy(::GlobalLock(h), bytes, size);
        ::GlobalUnlock(h);
        if (!::SetClipboardData(CF_UNICODETEXT, h)) ::GlobalFree(h);
    }
    ::CloseClipboard();
    return h != nullptr;
}

TEST(ClipboardText, ReadsTheTextThatIsThere) {
    const std::wstring link = L"http://例え.jp/猫.gif";
    ASSERT_TRUE(PutUnicodeBlock(link.c_str(), (link.size() + 1) * sizeof(wchar_t)));
    EXPECT_EQ(platform::ClipboardText(nullptr), link);
}

TEST(ClipboardText, ATextWithoutItsNulStopsAtTheBlockEnd) {
    // A block of 4 units and no terminator: nothing past the block may be read.
    const wchar_t units[4] = {L'h', L't', L't', L'p'};
    ASSERT_TRUE(PutUnicodeBlock(units, sizeof units));
    ASSERT_TRUE(::OpenClipboard(nullptr));
    const size_t blockUnits = ::GlobalSize(::GetClipboardData(CF_UNICODETEXT)) / sizeof(wchar_t);
    ::CloseClipboard();
    const std::wstring got = platform::ClipboardText(nullptr);
    // Wine terminates such a block itself by giving up its last unit; either way only the block's own
    // units come back.
    ASSERT_GE(got.size(), 3u);
    EXPECT_LE(got.size(), blockUnits);
    EXPECT_EQ(got, std::wstring(L"http").substr(0, got.size()));
}

TEST(ClipboardText, NoTextGivesEmpty) {
    ASSERT_TRUE(::OpenClipboard(nullptr));
    ::EmptyClipboard();
    ::CloseClipboard();
    EXPECT_EQ(platform::ClipboardText(nullptr), L"");
}

}  // namespace
