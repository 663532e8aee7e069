// The tied wallpaper's thumbnail picture: read while the file is still the one tied (its size), through a
// copy with an extension for the system's extension-less "TranscodedWallpaper", the placeholder for a file
// that is gone or changed, and nothing for a file that cannot be read.
#include "platform/wallpaper_preview.h"

#include <gtest/gtest.h>
#include <windows.h>

#include <fstream>
#include <string>
#include <vector>

#include "platform/picture_file.h"

namespace {

// A fresh folder under the temporary folder, emptied and removed at the end.
class TempFolder {
public:
    TempFolder() {
        wchar_t tmp[MAX_PATH] = {};
        ::GetTempPathW(MAX_PATH, tmp);
        path_ = std::wstring(tmp) + L"inkover-wallpaper-" + std::to_wstring(::GetCurrentProcessId()) + L"-" +
                std::to_wstring(::GetTickCount());
        EXPECT_TRUE(::CreateDirectoryW(path_.c_str(), nullptr));
    }
    ~TempFolder() {
        for (const std::wstring& f : made_) ::DeleteFileW(f.c_str());
        ::RemoveDirectoryW(path_.c_str());
    }
    std::wstring File(const std::wstring& name) {
        made_.push_back(path_ + L"\\" + name);
        return made_.back();
    }

private:
    std::wstring path_;
    std::vector<std::wstring> made_;
};

core::ArgbBitmap Solid(int w, int h, std::uint32_t argb) {
    return core::ArgbBitmap(w, h, argb);
}

std::u16string U(const std::wstring& s) {
    return std::u16string(s.begin(), s.end());
}

std::int64_t SizeOf(const std::wstring& path) {
    return platform::CurrentFileSize(path).value_or(-1);
}

bool Exists(const std::wstring& path) {
    return ::GetFileAttributesW(path.c_str()) != INVALID_FILE_ATTRIBUTES;
}

constexpr std::uint32_t kWall = 0xFF2040C0, kPlaceholderColour = 0xFFEEF0F3;

TEST(WallPaperPreview, TranscodedWallpaperIsReadThroughItsCopy) {
    TempFolder dir;
    const std::wstring wall =
        dir.File(L"TranscodedWallpaper");  // a PNG under the system's extension-less name
    ASSERT_TRUE(platform::SavePng(Solid(40, 30, kWall), wall));
    const std::wstring copy = dir.File(L"TranscodedWallpaper.jpg");
    const core::ArgbBitmap placeholder = Solid(16, 9, kPlaceholderColour);

    const core::ArgbBitmap shown =
        platform::LoadWallPaperPreview({U(wall), 45000.0, SizeOf(wall)}, copy, placeholder);
    ASSERT_EQ(shown.width(), 40);
    EXPECT_EQ(shown.at(20, 15), kWall);
    EXPECT_TRUE(Exists(copy)) << "the copy with an extension is written beside the program";
    EXPECT_EQ(SizeOf(copy), SizeOf(wall));

    // Another picture under the same name (another size) is not the tied wallpaper any more.
    const core::ArgbBitmap changed =
        platform::LoadWallPaperPreview({U(wall), 45000.0, SizeOf(wall) + 1}, copy, placeholder);
    EXPECT_EQ(changed.width(), 16);
    EXPECT_EQ(changed.at(0, 0), kPlaceholderColour);
}

TEST(WallPaperPreview, ACopyThatCannotBeWrittenLeavesTheOriginalToRead) {
    TempFolder dir;
    const std::wstring wall = dir.File(L"TranscodedWallpaper");
    ASSERT_TRUE(platform::SavePng(Solid(20, 10, kWall), wall));
    const std::wstring copy = dir.File(L"missing-folder\\TranscodedWallpaper.jpg");
    const core::ArgbBitmap shown =
        platform::LoadWallPaperPreview({U(wall), 1.0, SizeOf(wall)}, copy, Solid(16, 9, kPlaceholderColour));
    ASSERT_EQ(shown.width(), 20);
    EXPECT_EQ(shown.at(5, 5), kWall);
}

TEST(WallPaperPreview, OtherFilesGoneFilesAndUnreadableFiles) {
    TempFolder dir;
    const core::ArgbBitmap placeholder = Solid(16, 9, kPlaceholderColour);
    const std::wstring copy = dir.File(L"TranscodedWallpaper.jpg");

    const std::wstring png = dir.File(L"sea.png");
    ASSERT_TRUE(platform::SavePng(Solid(30, 20, kWall), png));
    const core::ArgbBitmap direct =
        platform::LoadWallPaperPreview({U(png), 1.0, SizeOf(png)}, copy, placeholder);
    ASSERT_EQ(direct.width(), 30);
    EXPECT_EQ(direct.at(1, 1), kWall);
    EXPECT_FALSE(Exists(copy)) << "an ordinary picture is read where it is";

    const std::wstring gone = dir.File(L"gone.png");
    EXPECT_EQ(platform::LoadWallPaperPreview({U(gone), 1.0, 1234}, copy, placeholder).width(), 16);

    const std::wstring broken = dir.File(L"broken.jpg");
    std::ofstream(broken.c_str(), std::ios::binary) << "not a picture at all";
    const core::ArgbBitmap empty =
        platform::LoadWallPaperPreview({U(broken), 1.0, SizeOf(broken)}, copy, placeholder);
    EXPECT_EQ(empty.width(), 0) << "a file that cannot be read leaves the thumbnail empty";

    EXPECT_EQ(platform::LoadWallPaperPreview({u"", 1.0, 0}, copy, placeholder).width(), 16);
}

}  // namespace
