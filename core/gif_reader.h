// Block-level index of a GIF file: where every frame, table and control extension lies, read once.
//
// Every read is checked against the end of the file. Damage stops the index where it is found and keeps
// the frames before it, as browsers show them; a frame whose data is cut short is kept as incomplete.
// Frames may lie partly or wholly outside the logical screen (the player clips them). Disposal methods
// 4..7 count as "not specified"; a control extension whose first sub-block is shorter than 4 bytes is
// ignored. The LZW data is indexed by the start and end of its sub-block chain, which the decoder walks.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

namespace core {

enum class GifError : std::uint8_t {
    None,
    BadSignature,    // not "GIF87a" / "GIF89a"
    Truncated,       // the file ends inside a block
    MissingTrailer,  // the file ends between blocks, without the trailer byte
    ZeroSizeScreen,  // logical screen width or height is 0
    TooLarge,        // screen or frame beyond the pixel limits
    NoFrames,        // the trailer comes before any image
    BadBlock,        // a byte that starts no known block
    BadCodeSize,     // LZW minimum code size outside 2..8
    LzwInvalidCode,  // a code not yet in the LZW table
};

// A short English description for logs and diagnostics.
const char* GifErrorMessage(GifError error);

// Bounds that keep a hostile file from asking for unbounded memory or work.
struct GifLimits {
    std::size_t maxCanvasPixels = std::size_t{1} << 24;  // 4096 x 4096
    std::size_t maxFramePixels = std::size_t{1} << 24;
};

enum class GifDisposal : std::uint8_t {
    None = 0,  // not specified: keep
    Keep = 1,  // leave the frame in place
    RestoreBackground = 2,
    RestorePrevious = 3,
};

struct GifColorTable {
    std::size_t offset = 0;  // first RGB triple in the file
    std::uint16_t size = 0;  // number of entries; 0 = no table
};

// The graphic control extension in effect for one frame (the last one before its image).
struct GifControl {
    std::size_t offset = 0;      // the extension's 0x21 byte
    std::uint8_t blockSize = 0;  // size of its first sub-block (4 when well formed)
    GifDisposal disposal = GifDisposal::None;
    bool hasTransparency = false;
    std::uint8_t transparentIndex = 0;
    std::uint16_t delayCs = 0;  // hundredths of a second
};

struct GifFrame {
    std::size_t descriptorOffset = 0;  // the image separator 0x2C
    std::uint16_t left = 0, top = 0, width = 0, height = 0;
    bool interlaced = false;
    GifColorTable localTable;
    std::optional<GifControl> control;
    std::uint8_t minCodeSize = 0;
    std::size_t dataOffset = 0;  // length byte of the first LZW data sub-block
    std::size_t dataEnd = 0;     // one past the block terminator, or the end of the file
    bool complete = false;       // the block terminator was found

    GifDisposal disposal() const { return control ? control->disposal : GifDisposal::None; }
    bool hasTransparency() const { return control && control->hasTransparency; }
};

struct GifFile {
    bool version89a = false;
    std::uint16_t width = 0, height = 0;
    std::uint8_t backgroundIndex = 0;
    GifColorTable globalTable;
    // NETSCAPE2.0 / ANIMEXTS1.0 repeat count: absent = play once, 0 = forever, n = n repeats.
    std::optional<std::uint16_t> loopCount;
    std::vector<GifFrame> frames;
    // First problem met. Frames read before a problem stay usable, as browsers show them.
    GifError error = GifError::None;

    bool usable() const { return !frames.empty(); }
    const GifColorTable& tableOf(const GifFrame& frame) const {
        return frame.localTable.size ? frame.localTable : globalTable;
    }

    static GifFile Parse(std::span<const std::uint8_t> bytes, const GifLimits& limits = {});
};

// Display time of a frame: delays of 0 and 10 ms are shown as 100 ms, as browsers do.
int GifDelayMs(std::uint16_t delayCs);

// How many times browsers play the animation: once without a loop count, 0 (forever) for a count of 0,
// else the count plus the first play.
int GifPlayCount(std::optional<std::uint16_t> loopCount);

}  // namespace core
