// Clipboard bitmaps (CF_DIB, CF_DIBV5) are put there by any program: read them, and check that what is
// read is a whole picture that survives our own encoding unchanged.
#include <cstdint>
#include <cstdlib>
#include <span>

#include "core/dib.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    core::DibLimits limits;
    limits.maxPixels = 1 << 18;  // small pictures keep each run fast; the code paths are the same
    const core::DibResult r = core::ParseDib(std::span<const std::uint8_t>(data, size), limits);
    const core::ArgbBitmap& bitmap = r.bitmap;
    if (r.error != core::DibError::None) {
        if (bitmap.width() != 0 || bitmap.height() != 0) std::abort();
        return 0;
    }
    if (bitmap.width() <= 0 || bitmap.height() <= 0) std::abort();
    if (std::int64_t{bitmap.width()} * bitmap.height() > limits.maxPixels) std::abort();
    for (core::DibHeader header : {core::DibHeader::Info, core::DibHeader::V5}) {
        const core::DibResult again = core::ParseDib(core::EncodeDib(bitmap, header), limits);
        if (again.error != core::DibError::None || again.bitmap.width() != bitmap.width() ||
            again.bitmap.height() != bitmap.height())
            std::abort();
        for (int y = 0; y < bitmap.height(); ++y)
            for (int x = 0; x < bitmap.width(); ++x)
                if (again.bitmap.at(x, y) != bitmap.at(x, y)) std::abort();
    }
    return 0;
}
