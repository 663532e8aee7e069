// GIF files come from the user's disk and from downloads: index, play every frame, rewrite the background
// and play the rewritten file, checking that the rewrite keeps the file's structure.
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "core/gif_codec.h"

namespace {

// Small bounds keep each run fast; the code paths are the same as with the default limits.
core::GifLimits Limits() {
    core::GifLimits limits;
    limits.maxCanvasPixels = 1 << 18;
    limits.maxFramePixels = 1 << 18;
    return limits;
}

void PlayAll(const std::vector<std::uint8_t>& bytes) {
    core::GifPlayer player;
    if (player.Open(bytes, Limits()) != core::GifError::None) return;
    const std::size_t pixels = std::size_t(player.width()) * player.height();
    for (std::size_t i = 0; i < player.frameCount(); ++i) {
        if (player.Frame(i).size() != pixels) std::abort();
        if (player.delayMs(i) < 20) std::abort();
    }
    if (player.frameCount() > 1) player.Frame(0);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::vector<std::uint8_t> bytes(data, data + size);
    const core::GifFile file = core::GifFile::Parse(bytes, Limits());
    core::CheckGif(bytes, Limits());
    PlayAll(bytes);

    const core::GifRewriteResult rewritten = core::MakeBackgroundTransparent(bytes, Limits());
    if (rewritten.error != core::GifError::None) {
        if (file.usable() || !rewritten.bytes.empty()) std::abort();
        return 0;
    }
    if (rewritten.bytes.size() < bytes.size()) std::abort();
    const core::GifFile after = core::GifFile::Parse(rewritten.bytes, Limits());
    // Same frames in the same places; every changed frame now has transparency.
    if (after.frames.size() != file.frames.size() || after.loopCount != file.loopCount) std::abort();
    std::size_t transparent = 0, before = 0;
    for (std::size_t i = 0; i < file.frames.size(); ++i) {
        const auto& a = file.frames[i];
        const auto& b = after.frames[i];
        if (a.width != b.width || a.height != b.height || a.disposal() != b.disposal()) std::abort();
        if ((a.control ? a.control->delayCs : 0) != (b.control ? b.control->delayCs : 0)) std::abort();
        if (a.hasTransparency() && b.control->transparentIndex != a.control->transparentIndex) std::abort();
        before += a.hasTransparency();
        transparent += b.hasTransparency();
    }
    if (transparent != before + rewritten.framesChanged) std::abort();
    PlayAll(rewritten.bytes);
    return 0;
}
