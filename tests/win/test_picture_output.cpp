// Saved memo pictures, read back by ImageMagick on the build machine (a reader nobody here wrote): PNG keeps
// the straight alpha exactly, JPEG carries the quality asked for, BMP is 32 bits per pixel; a save that
// cannot write its file says so and leaves nothing behind.
#include <gtest/gtest.h>
#include <windows.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "platform/picture_file.h"

namespace {

std::string Narrow(const std::wstring& w) {
    return std::string(w.begin(), w.end());
}  // ASCII paths only

// A folder under the build machine's /tmp, reached from Wine through drive Z:, where ImageMagick can run
// on what the codecs wrote. Wine starts Unix programs itself but gives no handle to wait on, so each
// command signals its end by renaming its output file.
class HostFolder {
public:
    HostFolder() {
        static int folders = 0;
        unix_ = "/tmp/inkover-picture-test-" + std::to_string(::GetCurrentProcessId()) + "-" +
                std::to_string(::GetTickCount()) + "-" + std::to_string(++folders);
        std::wstring folder = Win(L"");
        folder.pop_back();
        EXPECT_TRUE(::CreateDirectoryW(folder.c_str(), nullptr));
    }
    ~HostFolder() { Start("rm -rf '" + unix_ + "'"); }

    // The Windows path of a file in the folder.
    std::wstring Win(const std::wstring& name) const {
        std::wstring path = L"Z:" + std::wstring(unix_.begin(), unix_.end()) + L"/" + name;
        for (wchar_t& c : path)
            if (c == L'/') c = L'\\';
        return path;
    }
    std::string Unix(const std::wstring& name) const { return unix_ + "/" + Narrow(name); }

    // Runs a shell command on the build machine; its standard output, or "<timeout>".
    std::string Run(const std::string& command) {
        const std::string id = std::to_string(++runs_);
        const std::string out = unix_ + "/out" + id;
        if (!Start("{ " + command + "\n} >'" + out + ".tmp' 2>/dev/null; mv '" + out + ".tmp' '" + out + "'"))
            return "<no start>";
        const std::string done = Narrow(Win(L"out" + std::to_wstring(runs_)));
        for (int i = 0; i < 400; ++i) {
            std::ifstream in(done, std::ios::binary);
            if (in) return std::string(std::istreambuf_iterator<char>(in), {});
            ::Sleep(25);
        }
        return "<timeout>";
    }

    std::vector<std::uint8_t> Read(const std::wstring& name) const {
        std::ifstream in(Narrow(Win(name)), std::ios::binary);
        return std::vector<std::uint8_t>(std::istreambuf_iterator<char>(in), {});
    }
    bool Exists(const std::wstring& name) const {
        return ::GetFileAttributesW(Win(name).c_str()) != INVALID_FILE_ATTRIBUTES;
    }

private:
    // Starts a shell script on the build machine without waiting for it.
    bool Start(const std::string& script) {
        const std::wstring name = L"script" + std::to_wstring(++scripts_) + L".sh";
        {
            std::ofstream s(Narrow(Win(name)), std::ios::binary);
            s << script << "\n";
            if (!s) return false;
        }
        const std::string path = Unix(name);
        std::wstring line = L"Z:\\bin\\sh " + std::wstring(path.begin(), path.end());
        STARTUPINFOW si{};
        si.cb = sizeof si;
        PROCESS_INFORMATION pi{};
        if (!::CreateProcessW(nullptr, line.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &si, &pi))
            return false;
        if (pi.hProcess) ::CloseHandle(pi.hProcess);
        if (pi.hThread) ::CloseHandle(pi.hThread);
        return true;
    }

    std::string unix_;
    int scripts_ = 0;
    int runs_ = 0;
};

// A picture with straight alpha from clear to opaque, every pixel different, and a colour with alpha 0
// (the layer's transparent white scratch) that a premultiplying writer would turn black.
core::ArgbBitmap AlphaPicture() {
    core::ArgbBitmap p(6, 4);
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 6; ++x)
            p.at(x, y) =
                (static_cast<std::uint32_t>(x * 51) << 24) | (static_cast<std::uint32_t>(40 * y + 7) << 16) |
                (static_cast<std::uint32_t>(x * 40 + 3) << 8) | static_cast<std::uint32_t>(200 - x * y);
    p.at(0, 0) = 0x00FFFFFF;
    return p;
}

// A smooth picture with detail, like a screen capture: filters and quality change its encoded size.
core::ArgbBitmap Photo(int w = 160, int h = 120) {
    core::ArgbBitmap p(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const std::uint32_t r = (x * 255) / w, g = (y * 255) / h, b = ((x * y) / 7 + (x ^ y)) & 0xFF;
            p.at(x, y) = 0xFF000000u | (r << 16) | (g << 8) | b;
        }
    return p;
}

// The picture's pixels as ImageMagick's raw "rgba:" or "rgb:" output.
std::string Raw(const core::ArgbBitmap& p, bool alpha) {
    std::string out;
    for (int y = 0; y < p.height(); ++y)
        for (int x = 0; x < p.width(); ++x) {
            const std::uint32_t v = p.at(x, y);
            out += static_cast<char>(v >> 16);
            out += static_cast<char>(v >> 8);
            out += static_cast<char>(v);
            if (alpha) out += static_cast<char>(v >> 24);
        }
    return out;
}

class PictureOutputTest : public ::testing::Test {
protected:
    std::string Identify(const std::wstring& name, const std::string& format) {
        return host_.Run("/usr/bin/identify -format '" + format + "' '" + host_.Unix(name) + "'");
    }
    std::string Pixels(const std::wstring& name, const char* raw) {
        return host_.Run(std::string("/usr/bin/convert '") + host_.Unix(name) + "' -depth 8 " + raw + ":-");
    }

    HostFolder host_;
};

TEST_F(PictureOutputTest, PngKeepsTheStraightAlphaAtEveryLevel) {
    const core::ArgbBitmap picture = AlphaPicture();
    struct Case {
        const wchar_t* name;
        int level;  // -1: the plain writer
    };
    for (const Case& c :
         {Case{L"plain.png", -1}, Case{L"l0.png", 0}, Case{L"l5.png", 5}, Case{L"l9.png", 9}}) {
        SCOPED_TRACE(Narrow(c.name));
        ASSERT_TRUE(c.level < 0 ? platform::SavePng(picture, host_.Win(c.name))
                                : platform::SavePng(picture, host_.Win(c.name), c.level));
        EXPECT_EQ(Identify(c.name, "%m %w %h %[channels]"), "PNG 6 4 srgba");
        EXPECT_EQ(Pixels(c.name, "rgba"), Raw(picture, true));
        const core::ArgbBitmap back = platform::LoadArgb(host_.Win(c.name));
        EXPECT_EQ(Raw(back, true), Raw(picture, true));
    }
}

TEST_F(PictureOutputTest, PngLevelZeroWritesUnfilteredRows) {
    // Unfiltered rows of a smooth picture compress worse than rows whose filter the encoder picks.
    const core::ArgbBitmap picture = Photo();
    ASSERT_TRUE(platform::SavePng(picture, host_.Win(L"none.png"), 0));
    ASSERT_TRUE(platform::SavePng(picture, host_.Win(L"best.png"), 9));
    const size_t none = host_.Read(L"none.png").size(), best = host_.Read(L"best.png").size();
    EXPECT_LT(best, none);
    std::printf("PNG %dx%d: level 0 %zu bytes, level 9 %zu bytes\n", picture.width(), picture.height(), none,
                best);
    EXPECT_EQ(Pixels(L"none.png", "rgba"), Raw(picture, true));
    EXPECT_EQ(Pixels(L"best.png", "rgba"), Raw(picture, true));
}

TEST_F(PictureOutputTest, JpegCarriesTheQualityAskedFor) {
    const core::ArgbBitmap picture = Photo();
    size_t previous = 0;
    for (int quality : {1, 10, 50, 90, 100}) {
        SCOPED_TRACE(quality);
        const std::wstring name = L"q" + std::to_wstring(quality) + L".jpg";
        ASSERT_TRUE(platform::SaveJpeg(picture, host_.Win(name), quality));
        EXPECT_EQ(Identify(name, "%m %w %h %Q"), "JPEG 160 120 " + std::to_string(quality));
        const size_t size = host_.Read(name).size();
        EXPECT_GT(size, previous);
        std::printf("JPEG quality %d: %zu bytes\n", quality, size);
        previous = size;
    }
    // At a high quality the colours come back close to the picture's.
    const std::string raw = Pixels(L"q90.jpg", "rgb"), want = Raw(picture, false);
    ASSERT_EQ(raw.size(), want.size());
    double error = 0;
    for (size_t i = 0; i < raw.size(); ++i)
        error += std::abs(static_cast<unsigned char>(raw[i]) - static_cast<unsigned char>(want[i]));
    EXPECT_LT(error / raw.size(), 4.0);
}

TEST_F(PictureOutputTest, BmpIsThirtyTwoBitsPerPixel) {
    const core::ArgbBitmap picture = AlphaPicture();
    ASSERT_TRUE(platform::SaveBmp(picture, host_.Win(L"p.bmp")));
    const std::vector<std::uint8_t> file = host_.Read(L"p.bmp");
    ASSERT_GE(file.size(), 54u);
    EXPECT_EQ(file[28], 32);  // bits per pixel in the file's own header
    EXPECT_EQ(Identify(L"p.bmp", "%m %w %h"), "BMP3 6 4");
    // Colours exactly as drawn, whatever a reader makes of the fourth byte.
    EXPECT_EQ(Pixels(L"p.bmp", "rgb"), Raw(picture, false));
    EXPECT_EQ(Raw(platform::LoadArgb(host_.Win(L"p.bmp")), false), Raw(picture, false));
}

TEST_F(PictureOutputTest, MemoPictureFollowsTheExtensionAndTheSlider) {
    const core::ArgbBitmap picture = Photo(64, 48);
    struct Case {
        const wchar_t* name;
        platform::PictureSaveResult result;
        const char* format;  // empty: no file
    };
    const Case cases[] = {
        {L"m.jpg", platform::PictureSaveResult::Saved, "JPEG"},
        {L"m.png", platform::PictureSaveResult::Saved, "PNG"},
        {L"m.bmp", platform::PictureSaveResult::Saved, "BMP3"},
        {L"m.jpeg", platform::PictureSaveResult::NoFormat, ""},
        {L"m.gif", platform::PictureSaveResult::NoFormat, ""},
        {L"m", platform::PictureSaveResult::NoFormat, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(Narrow(c.name));
        EXPECT_EQ(platform::SaveMemoPicture(picture, host_.Win(c.name), 50.0), c.result);
        EXPECT_EQ(host_.Exists(c.name), *c.format != 0);
        if (*c.format) {
            EXPECT_EQ(Identify(c.name, "%m"), c.format);
        }
    }
    // Compression 50 is JPEG quality 50.
    EXPECT_EQ(Identify(L"m.jpg", "%Q"), "50");
    // Compression 99 is the lowest JPEG quality.
    ASSERT_EQ(platform::SaveMemoPicture(picture, host_.Win(L"low.jpg"), 99.0),
              platform::PictureSaveResult::Saved);
    EXPECT_EQ(Identify(L"low.jpg", "%Q"), "1");
}

TEST_F(PictureOutputTest, ASaveThatCannotWriteSaysSoAndLeavesNothing) {
    const core::ArgbBitmap picture = AlphaPicture();
    const std::wstring missing = host_.Win(L"no-such-folder\\x");
    EXPECT_FALSE(platform::SavePng(picture, missing + L".png"));
    EXPECT_FALSE(platform::SavePng(picture, missing + L".png", 5));
    EXPECT_FALSE(platform::SaveJpeg(picture, missing + L".jpg", 50));
    EXPECT_FALSE(platform::SaveBmp(picture, missing + L".bmp"));
    EXPECT_EQ(platform::SaveMemoPicture(picture, missing + L".jpg", 50), platform::PictureSaveResult::Failed);
    EXPECT_FALSE(host_.Exists(L"no-such-folder"));
    // A folder where the file should go is not replaced.
    ASSERT_TRUE(::CreateDirectoryW(host_.Win(L"taken.png").c_str(), nullptr));
    EXPECT_FALSE(platform::SavePng(picture, host_.Win(L"taken.png"), 5));
    EXPECT_EQ(::GetFileAttributesW(host_.Win(L"taken.png").c_str()) & FILE_ATTRIBUTE_DIRECTORY,
              static_cast<DWORD>(FILE_ATTRIBUTE_DIRECTORY));
    // An empty picture is no picture.
    EXPECT_FALSE(platform::SavePng(core::ArgbBitmap(), host_.Win(L"empty.png"), 5));
    EXPECT_FALSE(platform::SaveJpeg(core::ArgbBitmap(), host_.Win(L"empty.jpg"), 50));
    EXPECT_FALSE(platform::SaveBmp(core::ArgbBitmap(), host_.Win(L"empty.bmp")));
    EXPECT_FALSE(host_.Exists(L"empty.png") || host_.Exists(L"empty.jpg") || host_.Exists(L"empty.bmp"));
    // Only the pictures' own files are in the folder: no temporary file was left behind.
    EXPECT_EQ(
        host_.Run("ls '" + host_.Unix(L"") + "' | grep -v -e '^script' -e '^out' -e '^taken.png$' | wc -l"),
        "0\n");
}

TEST_F(PictureOutputTest, AnExistingFileIsReplacedWhole) {
    ASSERT_TRUE(platform::SaveBmp(Photo(300, 200), host_.Win(L"r.bmp")));
    const core::ArgbBitmap small = AlphaPicture();
    ASSERT_TRUE(platform::SaveBmp(small, host_.Win(L"r.bmp")));
    EXPECT_EQ(host_.Read(L"r.bmp").size(), 54u + 6 * 4 * 4);
    EXPECT_EQ(Identify(L"r.bmp", "%w %h"), "6 4");
}

}  // namespace
