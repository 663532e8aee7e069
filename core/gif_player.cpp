/*
 * Replays a GIF from its block index, drawing each frame onto one canvas of 0xAARRGGBB pixels in
 * order. Open parses the bytes and shows frame 0. Frame and Advance move forward by calling
 * Compose once per frame. Compose first disposes the previous frame, then saves the area a
 * restore-previous frame will need, then has Draw decode the frame's LZW rows through the shared
 * decoder and paint them with the palette from MakePalette. current_ records the last composed
 * frame, so asking for an earlier index calls Restart to clear the canvas and replays from frame
 * 0.
 */
#include "core/gif_player.h"

#include <algorithm>
#include <array>

namespace core {

namespace {

// Opaque ARGB for every index of the frame's table; indices beyond the table (or without any table) are
// opaque black, and the transparent index has alpha 0.
std::array<std::uint32_t, 256> MakePalette(std::span<const std::uint8_t> bytes, const GifColorTable& table,
                                           const GifFrame& frame) {
    // Opaque black by default, so an index past a short table, or a frame with neither a local nor
    // a global table (size 0), still paints a defined colour.
    std::array<std::uint32_t, 256> palette;
    palette.fill(0xFF000000u);
    const std::uint8_t* rgb = bytes.data() + table.offset;
    for (std::size_t i = 0; i < table.size; ++i, rgb += 3) {
        palette[i] = 0xFF000000u | (std::uint32_t{rgb[0]} << 16) | (std::uint32_t{rgb[1]} << 8) | rgb[2];
    }
    // Alpha 0 makes this entry a zero word, which Draw skips so that the canvas beneath shows
    // through.
    if (frame.hasTransparency()) palette[frame.control->transparentIndex] = 0;
    return palette;
}

}  // namespace

GifError GifPlayer::Open(std::vector<std::uint8_t> bytes, const GifLimits& limits) {
    // Parsed before any member changes, so a failed Open returns the error and leaves the player
    // as it was. The index holds positions rather than pointers, so it still fits the bytes after
    // they are moved into bytes_.
    GifFile file = GifFile::Parse(bytes, limits);
    if (!file.usable()) return file.error;
    bytes_ = std::move(bytes);
    file_ = std::move(file);
    // One word per screen pixel, all 0 (transparent); for example, a 100 x 50 screen gives 5000
    // words.
    canvas_.assign(std::size_t{file_.width} * file_.height, 0);
    previous_ = {};
    decoder_ = {};  // buffers follow the file now played
    current_ = kNone;
    // current_ is kNone here, so this composes frame 0 onto the cleared canvas.
    Frame(0);
    return GifError::None;
}

int GifPlayer::delayMs(std::size_t index) const {
    if (index >= file_.frames.size()) return 0;
    const auto& control = file_.frames[index].control;
    // A frame without a control extension counts as delay 0, which GifDelayMs shows as 100 ms.
    return GifDelayMs(control ? control->delayCs : 0);
}

std::span<const std::uint32_t> GifPlayer::Frame(std::size_t index) {
    if (index >= file_.frames.size()) return {};
    // Disposal only works forward, so an earlier frame is reached by replaying from frame 0.
    // Asking again for the current index composes nothing.
    if (current_ != kNone && index < current_) Restart();
    const std::size_t from = current_ == kNone ? 0 : current_ + 1;
    for (std::size_t i = from; i <= index; ++i) Compose(i);
    return canvas_;
}

std::size_t GifPlayer::Advance() {
    if (file_.frames.empty()) return 0;
    // Wraps after the last frame: with 3 frames and current_ 2, next is 0, and Frame then restarts
    // the canvas.
    const std::size_t next = current_ == kNone || current_ + 1 >= file_.frames.size() ? 0 : current_ + 1;
    Frame(next);
    return current_;
}

std::size_t GifPlayer::workingBytes() const {
    // Counts capacity rather than size, so the memory still held after a larger earlier file is
    // reported too.
    return (canvas_.capacity() + previous_.capacity()) * sizeof(std::uint32_t) + decoder_.workingBytes();
}

void GifPlayer::Restart() {
    // Every loop starts from an empty (transparent) canvas.
    std::fill(canvas_.begin(), canvas_.end(), 0u);
    current_ = kNone;
}

GifPlayer::Rect GifPlayer::ClipToScreen(const GifFrame& frame) const {
    Rect rect;
    // The sums are taken in int, so left + width of two 16-bit fields cannot wrap. For example,
    // left 90 and width 20 on a 100-wide screen give right 100, and a frame starting past the edge
    // gives an empty rect.
    rect.left = std::min<int>(frame.left, file_.width);
    rect.top = std::min<int>(frame.top, file_.height);
    rect.right = std::min<int>(frame.left + frame.width, file_.width);
    rect.bottom = std::min<int>(frame.top + frame.height, file_.height);
    return rect;
}

void GifPlayer::CopyRect(const std::vector<std::uint32_t>& from, std::vector<std::uint32_t>& to,
                         const Rect& rect) {
    for (int y = rect.top; y < rect.bottom; ++y) {
        const std::size_t row = std::size_t{file_.width} * y;
        std::copy(from.begin() + row + rect.left, from.begin() + row + rect.right,
                  to.begin() + row + rect.left);
    }
}

// Undoes frame `index` as its disposal method asks, before the next frame is drawn.
void GifPlayer::Dispose(std::size_t index) {
    const GifFrame& frame = file_.frames[index];
    const Rect rect = ClipToScreen(frame);
    if (rect.empty()) return;
    switch (frame.disposal()) {
        case GifDisposal::RestoreBackground:
            // Browsers clear to transparent rather than to the background colour, so that the desktop
            // shows through; we do the same.
            for (int y = rect.top; y < rect.bottom; ++y) {
                auto row = canvas_.begin() + std::size_t{file_.width} * y;
                std::fill(row + rect.left, row + rect.right, 0u);
            }
            break;
        case GifDisposal::RestorePrevious:
            CopyRect(previous_, canvas_, rect);
            break;
        case GifDisposal::None:
        case GifDisposal::Keep:
            break;
    }
}

void GifPlayer::Compose(std::size_t index) {
    // The previous frame's disposal runs now, just before this frame is drawn over it.
    if (index > 0) Dispose(index - 1);
    const GifFrame& frame = file_.frames[index];
    const Rect clip = ClipToScreen(frame);
    // Saves only the clipped area under this frame, which this frame's own Dispose copies back
    // before the next frame. previous_ is sized on the first such frame.
    if (frame.disposal() == GifDisposal::RestorePrevious && !clip.empty()) {
        if (previous_.size() != canvas_.size()) previous_.resize(canvas_.size());
        CopyRect(canvas_, previous_, clip);
    }
    frameError_ = GifError::None;
    if (!clip.empty()) Draw(frame, clip);
    current_ = index;
}

void GifPlayer::Draw(const GifFrame& frame, const Rect& clip) {
    const auto palette = MakePalette(bytes_, file_.tableOf(frame), frame);
    // Rows from here down lie below the screen; for example, screen height 100 and frame top 90
    // give 10 drawable rows.
    const int visibleRows = clip.bottom - frame.top;
    decoder_.Start(bytes_, frame);
    GifRow row;
    while (decoder_.Next(row)) {
        if (row.y < visibleRows) {
            // Columns right of the screen are dropped, and a short row is drawn only as far as it
            // reaches.
            const int count = std::min<int>(clip.right - frame.left, static_cast<int>(row.indices.size()));
            std::uint32_t* dst = canvas_.data() + std::size_t{file_.width} * (frame.top + row.y) + frame.left;
            const std::uint8_t* src = row.indices.data();
            for (int x = 0; x < count; ++x) {
                const std::uint32_t color = palette[src[x]];
                // A zero word comes only from the transparent index, and it leaves the canvas
                // pixel beneath as it was.
                if (color) dst[x] = color;
            }
        } else if (!frame.interlaced) {
            break;  // the rest of the frame lies below the screen
        }
    }
    frameError_ = decoder_.error();
}

}  // namespace core
