// Plays a GIF by composing each frame when it is due. It keeps the file's bytes, the index, the canvas and
// one backup for "restore previous" frames, never a decoded copy of every frame, so memory does not grow
// with the number of frames.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "core/gif_frame_decoder.h"
#include "core/gif_reader.h"

namespace core {

class GifPlayer {
public:
    // Takes the file's bytes. Fails (and plays nothing) when the file has no usable frame.
    GifError Open(std::vector<std::uint8_t> bytes, const GifLimits& limits = {});

    int width() const { return file_.width; }
    int height() const { return file_.height; }
    std::size_t frameCount() const { return file_.frames.size(); }
    std::optional<std::uint16_t> loopCount() const { return file_.loopCount; }
    const GifFile& file() const { return file_; }
    int delayMs(std::size_t index) const;

    // The canvas after frame `index`: width() x height() pixels 0xAARRGGBB, straight alpha, row by row.
    // Going backwards restarts from frame 0. Empty when `index` is out of range.
    std::span<const std::uint32_t> Frame(std::size_t index);

    // Moves to the next frame, after the last back to the first; returns the frame now shown. Whether to
    // play another round (see GifPlayCount(loopCount())) is the caller's choice.
    std::size_t Advance();

    std::size_t currentFrame() const { return current_; }
    std::span<const std::uint32_t> canvas() const { return canvas_; }

    // Problem met while decoding the last composed frame (its undecoded pixels were left as they were).
    GifError frameError() const { return frameError_; }

    // Bytes held for playback besides the file and its index.
    std::size_t workingBytes() const;

private:
    struct Rect {
        int left = 0, top = 0, right = 0, bottom = 0;
        bool empty() const { return left >= right || top >= bottom; }
    };

    Rect ClipToScreen(const GifFrame& frame) const;
    void Restart();
    void Compose(std::size_t index);
    void Dispose(std::size_t index);
    void Draw(const GifFrame& frame, const Rect& clip);
    void CopyRect(const std::vector<std::uint32_t>& from, std::vector<std::uint32_t>& to, const Rect& rect);

    std::vector<std::uint8_t> bytes_;
    GifFile file_;
    std::vector<std::uint32_t> canvas_;
    std::vector<std::uint32_t> previous_;  // the canvas under a "restore previous" frame
    GifFrameDecoder decoder_;
    static constexpr std::size_t kNone = static_cast<std::size_t>(-1);
    std::size_t current_ = kNone;
    GifError frameError_ = GifError::None;
};

}  // namespace core
