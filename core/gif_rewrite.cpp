/*
 * Sets a transparent index on every frame that lacks one, taken from that frame's bottom-left
 * pixel. It parses the file and copies its bytes. It then patches existing control extensions in
 * the copy and collects the images that need a new one. Finally it writes the copy out, with an
 * 8-byte control block spliced in before each of those image descriptors.
 */
#include "core/gif_rewrite.h"

#include <algorithm>

#include "core/gif_frame_decoder.h"

namespace core {

namespace {

// Offsets from the control's 0x21 byte. ReadControl keeps a control only when its first sub-block
// has 4 or more bytes, so both offsets lie inside it.
constexpr std::size_t kPackedOffset = 3;       // in a control extension: 21 F9 size packed
constexpr std::size_t kTransparentOffset = 6;  // 21 F9 size packed delay-lo delay-hi index

// Index of the pixel at (0, height - 1) of the frame's rectangle, if the data reaches it.
std::optional<std::uint8_t> BottomLeftIndex(std::span<const std::uint8_t> bytes, const GifFrame& frame,
                                            GifFrameDecoder& decoder) {
    if (frame.width == 0 || frame.height == 0) return std::nullopt;
    decoder.Start(bytes, frame);
    GifRow row;
    while (decoder.Next(row)) {
        // Rows of an interlaced frame arrive out of order, so the loop runs until the bottom row
        // appears; data that ends earlier gives no index.
        if (row.y == frame.height - 1) {
            if (row.indices.empty()) return std::nullopt;
            return row.indices[0];
        }
    }
    return std::nullopt;
}

struct Insertion {
    std::size_t offset;  // the image descriptor the new extension goes before
    std::uint8_t index;
};

}  // namespace

GifRewriteResult MakeBackgroundTransparent(std::span<const std::uint8_t> bytes, const GifLimits& limits) {
    GifRewriteResult result;
    const GifFile file = GifFile::Parse(bytes, limits);
    if (!file.usable()) {
        result.error = file.error;
        return result;
    }

    std::vector<std::uint8_t> edited(bytes.begin(), bytes.end());
    std::vector<Insertion> insertions;
    GifFrameDecoder decoder;
    for (const GifFrame& frame : file.frames) {
        if (frame.hasTransparency()) continue;
        const auto index = BottomLeftIndex(bytes, frame, decoder);
        if (!index) {
            ++result.framesSkipped;
            continue;
        }
        if (frame.control) {
            // Sets the transparency flag, bit 0 of the packed byte, and leaves the disposal and
            // delay bits as they were.
            edited[frame.control->offset + kPackedOffset] |= 0x01;
            edited[frame.control->offset + kTransparentOffset] = *index;
        } else {
            // Frames are in file order, so these offsets ascend. The edits above change bytes
            // without moving them, so the offsets still fit the copy.
            insertions.push_back({frame.descriptorOffset, *index});
        }
        ++result.framesChanged;
        const GifColorTable& table = file.tableOf(frame);
        if (*index < table.size) {
            const std::uint8_t* rgb = bytes.data() + table.offset + std::size_t{*index} * 3;
            // Overwritten by each changed frame whose table has the index, so the last such frame
            // wins.
            result.transparentColor = (std::uint32_t{rgb[0]} << 16) | (std::uint32_t{rgb[1]} << 8) | rgb[2];
        }
    }
    // Extensions belong to GIF89a; an 87a reader would not expect them.
    if (result.framesChanged > 0 && !file.version89a) edited[4] = '9';

    result.bytes.reserve(edited.size() + insertions.size() * 8);
    std::size_t copied = 0;
    for (const Insertion& insertion : insertions) {
        result.bytes.insert(result.bytes.end(), edited.begin() + copied, edited.begin() + insertion.offset);
        // Introducer, label, size 4, a packed byte with only the transparency bit, delay 0, the
        // index, and the block terminator.
        const std::uint8_t control[8] = {0x21, 0xF9, 0x04, 0x01, 0x00, 0x00, insertion.index, 0x00};
        result.bytes.insert(result.bytes.end(), std::begin(control), std::end(control));
        copied = insertion.offset;
    }
    // Appends what follows the last insertion, or the whole copy when no insertion was needed.
    result.bytes.insert(result.bytes.end(), edited.begin() + copied, edited.end());
    return result;
}

}  // namespace core
