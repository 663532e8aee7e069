#include "platform/clipboard_bitmap.h"

#include <cstring>
#include <optional>
#include <span>
#include <vector>

#include "core/dib.h"
#include "platform/handles.h"

namespace platform {
namespace {

struct GlobalTraits {
    static HGLOBAL invalid() { return nullptr; }
    static void close(HGLOBAL h) { ::GlobalFree(h); }
};
using UniqueGlobal = UniqueHandle<HGLOBAL, GlobalTraits>;

UniqueGlobal ToGlobal(const std::vector<std::uint8_t>& bytes) {
    if (bytes.empty()) return {};
    UniqueGlobal h(::GlobalAlloc(GMEM_MOVEABLE, bytes.size()));
    if (!h) return {};
    void* p = ::GlobalLock(h.get());
    if (!p) return {};
    std::memcpy(p, bytes.data(), bytes.size());
    ::GlobalUnlock(h.get());
    return h;
}

// Nothing when the clipboard gives no block for the format (a conversion of the system's that failed).
std::optional<core::DibResult> FromDib(UINT format) {
    HGLOBAL data = ::GetClipboardData(format);
    GlobalLock lock(data);
    if (!lock.get()) return std::nullopt;
    // Only the block's own bytes: the header's sizes are what the other program claims.
    const std::span<const std::uint8_t> block(static_cast<const std::uint8_t*>(lock.get()),
                                              ::GlobalSize(data));
    return core::ParseDib(block);
}

core::ArgbBitmap FromDdb() {
    const auto bitmap = static_cast<HBITMAP>(::GetClipboardData(CF_BITMAP));
    BITMAP info{};
    if (!bitmap || ::GetObjectW(bitmap, sizeof(info), &info) != sizeof(info)) return {};
    const core::DibLimits limits;
    if (info.bmWidth <= 0 || info.bmHeight <= 0 || info.bmWidth > limits.maxSide ||
        info.bmHeight > limits.maxSide || std::int64_t{info.bmWidth} * info.bmHeight > limits.maxPixels)
        return {};
    core::ArgbBitmap out(info.bmWidth, info.bmHeight);
    BITMAPINFO want{};
    want.bmiHeader.biSize = sizeof(want.bmiHeader);
    want.bmiHeader.biWidth = info.bmWidth;
    want.bmiHeader.biHeight = -info.bmHeight;  // top-down, the picture's own row order
    want.bmiHeader.biPlanes = 1;
    want.bmiHeader.biBitCount = 32;
    want.bmiHeader.biCompression = BI_RGB;
    WindowDc screen(nullptr);
    if (!screen.get() || ::GetDIBits(screen.get(), bitmap, 0, static_cast<UINT>(info.bmHeight), out.row(0),
                                     &want, DIB_RGB_COLORS) != info.bmHeight)
        return {};
    // A device bitmap has no alpha: whatever its fourth byte holds, the picture is opaque.
    for (int y = 0; y < out.height(); ++y)
        for (int x = 0; x < out.width(); ++x) out.at(x, y) |= 0xFF000000u;
    return out;
}

bool IsBitmapFormat(UINT format) {
    return format == CF_DIBV5 || format == CF_DIB || format == CF_BITMAP;
}

}  // namespace

bool ClipboardHasBitmap() {
    return ::IsClipboardFormatAvailable(CF_BITMAP) || ::IsClipboardFormatAvailable(CF_DIB) ||
           ::IsClipboardFormatAvailable(CF_DIBV5);
}

bool SetClipboardBitmap(HWND owner, const core::ArgbBitmap& picture) {
    UniqueGlobal dib = ToGlobal(core::EncodeDib(picture, core::DibHeader::Info));
    UniqueGlobal v5 = ToGlobal(core::EncodeDib(picture, core::DibHeader::V5));
    if (!dib || !v5) return false;
    ClipboardOpen clipboard(owner);
    if (!clipboard.ok() || !::EmptyClipboard()) return false;
    // The clipboard owns a block once it has taken it.
    if (!::SetClipboardData(CF_DIB, dib.get())) return false;
    dib.release();
    if (::SetClipboardData(CF_DIBV5, v5.get())) v5.release();
    return true;
}

core::ArgbBitmap ClipboardBitmap(HWND owner) {
    ClipboardOpen clipboard(owner);
    if (!clipboard.ok()) return {};
    // The formats the other program put come first; the ones the system made from them follow.
    std::vector<UINT> order;
    for (UINT f = ::EnumClipboardFormats(0); f != 0; f = ::EnumClipboardFormats(f))
        if (IsBitmapFormat(f)) order.push_back(f);
    for (UINT f : order) {
        if (f == CF_BITMAP) return FromDdb();
        std::optional<core::DibResult> r = FromDib(f);
        if (!r) continue;
        if (r->error == core::DibError::None) return std::move(r->bitmap);
        // A compressed layout the system can still turn into another form is read in that form; the
        // system's forms of a malformed block are made from the same wrong sizes and are not read either.
        if (r->error != core::DibError::Unsupported) return {};
    }
    return {};
}

}  // namespace platform
