// A 32-bit top-down DIB with its own memory DC, for tests that draw and then read pixels.
#pragma once
#include <windows.h>

#include <cstdint>
#include <string>

namespace wintest {

class DibCanvas {
public:
    // The negative height makes the rows top-down, so pixel (x, y) sits at bits_[y * w_ + x]. Rows
    // of 32-bit pixels need no padding.
    DibCanvas(int w, int h) : w_(w), h_(h) {
        BITMAPINFO bi{};
        bi.bmiHeader.biSize = sizeof(bi.bmiHeader);
        bi.bmiHeader.biWidth = w;
        bi.bmiHeader.biHeight = -h;
        bi.bmiHeader.biPlanes = 1;
        bi.bmiHeader.biBitCount = 32;
        bi.bmiHeader.biCompression = BI_RGB;
        dc_ = ::CreateCompatibleDC(nullptr);
        void* bits = nullptr;
        bmp_ = ::CreateDIBSection(dc_, &bi, DIB_RGB_COLORS, &bits, nullptr, 0);
        bits_ = static_cast<std::uint32_t*>(bits);
        // The bitmap that was selected before is kept so the destructor can put it back before
        // deleting bmp_, because GDI will not delete a bitmap that is still selected into a DC.
        old_ = ::SelectObject(dc_, bmp_);
    }
    ~DibCanvas() {
        ::SelectObject(dc_, old_);
        ::DeleteObject(bmp_);
        ::DeleteDC(dc_);
    }
    // Each instance releases its three handles in its destructor, so a copy would release them
    // twice.
    DibCanvas(const DibCanvas&) = delete;
    DibCanvas& operator=(const DibCanvas&) = delete;

    HDC dc() const { return dc_; }
    int width() const { return w_; }
    int height() const { return h_; }

    void Fill(COLORREF c) {
        ::GdiFlush();
        for (int i = 0; i < w_ * h_; ++i) bits_[i] = ToPixel(c);
    }
    // The pixel as a COLORREF (0x00BBGGRR).
    COLORREF Pixel(int x, int y) const {
        ::GdiFlush();
        const std::uint32_t p = bits_[y * w_ + x];
        // Memory holds 0x00RRGGBB, and RGB puts the bytes in COLORREF order: p = 0x000A141E gives
        // RGB(10, 20, 30).
        return RGB((p >> 16) & 0xFF, (p >> 8) & 0xFF, p & 0xFF);
    }
    // Copies a rectangle of the screen (what the display shows, layered windows included).
    bool CaptureScreen(int left, int top) {
        HDC screen = ::GetDC(nullptr);
        const BOOL ok = ::BitBlt(dc_, 0, 0, w_, h_, screen, left, top, SRCCOPY | CAPTUREBLT);
        ::ReleaseDC(nullptr, screen);
        return ok != FALSE;
    }
    // Writes the picture as a BMP file (for looking at a failing screen test).
    bool SaveBmp(const std::wstring& path) const {
        ::GdiFlush();
        BITMAPFILEHEADER fh{};
        BITMAPINFOHEADER ih{};
        ih.biSize = sizeof(ih);
        ih.biWidth = w_;
        // This is the same top-down layout as the constructor's, so bits_ can be written as it is.
        ih.biHeight = -h_;
        ih.biPlanes = 1;
        ih.biBitCount = 32;
        ih.biCompression = BI_RGB;
        // A 120 x 56 canvas gives 26880 bytes.
        const DWORD size = static_cast<DWORD>(w_) * h_ * 4;
        fh.bfType = 0x4D42;
        // The pixels start right after the two headers, because 32-bit BI_RGB has no colour table.
        fh.bfOffBits = sizeof(fh) + sizeof(ih);
        fh.bfSize = fh.bfOffBits + size;
        HANDLE f = ::CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
        if (f == INVALID_HANDLE_VALUE) return false;
        DWORD written = 0;
        // The && chain stops at the first failed write. The handle is closed in every case.
        bool ok = ::WriteFile(f, &fh, sizeof(fh), &written, nullptr) &&
                  ::WriteFile(f, &ih, sizeof(ih), &written, nullptr) &&
                  ::WriteFile(f, bits_, size, &written, nullptr);
        ::CloseHandle(f);
        return ok;
    }

private:
    // This is the inverse of Pixel's conversion, so Fill(c) followed by Pixel gives c back.
    static std::uint32_t ToPixel(COLORREF c) {
        return (GetRValue(c) << 16) | (GetGValue(c) << 8) | GetBValue(c);
    }

    int w_, h_;
    HDC dc_ = nullptr;
    HBITMAP bmp_ = nullptr;
    HGDIOBJ old_ = nullptr;
    std::uint32_t* bits_ = nullptr;
};

}  // namespace wintest
