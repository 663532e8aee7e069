#include "platform/screen_color.h"

#include <cstdint>

#include "platform/handles.h"

namespace platform {
namespace {
// The pixel is read from a small square around the point, the point at its centre.
constexpr int kSquare = 8;
constexpr int kCentre = 4;
}  // namespace

std::optional<COLORREF> ScreenColorAt(POINT p) {
    UniqueMemDc display(::CreateDCW(L"DISPLAY", nullptr, nullptr, nullptr));
    if (!display) return std::nullopt;
    UniqueMemDc memory(::CreateCompatibleDC(display.get()));
    if (!memory) return std::nullopt;
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof(info.bmiHeader);
    info.bmiHeader.biWidth = kSquare;
    info.bmiHeader.biHeight = -kSquare;  // top-down: row y is the y-th row of the square
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    void* bits = nullptr;
    UniqueGdiObject bitmap(::CreateDIBSection(memory.get(), &info, DIB_RGB_COLORS, &bits, nullptr, 0));
    if (!bitmap || !bits) return std::nullopt;
    const HGDIOBJ old = ::SelectObject(memory.get(), bitmap.get());
    // CAPTUREBLT takes layered windows (the colour-keyed GIF windows) into the copy.
    const BOOL copied = ::BitBlt(memory.get(), 0, 0, kSquare, kSquare, display.get(), p.x - kCentre,
                                 p.y - kCentre, SRCCOPY | CAPTUREBLT);
    ::SelectObject(memory.get(), old);
    if (!copied) return std::nullopt;
    ::GdiFlush();
    const std::uint32_t bgra = static_cast<const std::uint32_t*>(bits)[kCentre * kSquare + kCentre];
    return RGB((bgra >> 16) & 0xFF, (bgra >> 8) & 0xFF, bgra & 0xFF);
}

std::optional<COLORREF> ScreenColorUnderPointer() {
    POINT p{};
    if (!::GetCursorPos(&p)) return std::nullopt;
    return ScreenColorAt(p);
}

}  // namespace platform
