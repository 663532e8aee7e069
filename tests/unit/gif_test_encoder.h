// A small GIF writer for test fixtures: real LZW compression, interlacing, local tables, control and
// comment extensions, and knobs to produce the damaged or unusual streams the decoder must survive.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace giftest {

// Graphic control extension values; Encode shifts disposal into bits 2 to 4 and writes index 0
// with the flag clear when transparent is unset.
struct Control {
    int disposal = 0;
    std::uint16_t delayCs = 0;
    std::optional<std::uint8_t> transparent;
};

struct Frame {
    std::uint16_t left = 0, top = 0, width = 0, height = 0;
    // Must hold width * height entries, since InterlaceRows copies whole rows by offset.
    std::vector<std::uint8_t> indices;      // width * height, top row first (display order)
    std::vector<std::uint32_t> localTable;  // 0x00RRGGBB; empty = use the global table
    bool interlaced = false;
    std::optional<Control> control;
    std::vector<std::string> comments;  // comment extensions written between the control and the image
};

enum class LzwMode {
    Normal,         // a clear code whenever the table fills up
    // Once 4096 codes exist, no entries are added and the width stays at 12 bits.
    DeferredClear,  // keep coding with the full table, never clearing
};

struct Gif {
    bool gif89a = true;
    std::uint16_t width = 0, height = 0;
    std::vector<std::uint32_t> globalTable;  // 0x00RRGGBB; empty = none
    std::uint8_t background = 0;
    std::optional<std::uint16_t> loopCount;  // NETSCAPE2.0 extension when set
    std::vector<Frame> frames;
    LzwMode mode = LzwMode::Normal;
    // Values 1 to 255 fit the one-byte length that PutSubBlocks writes before each block.
    std::size_t subBlockSize = 255;
    // False leaves out the 0x3B trailer, giving a stream that just stops.
    bool trailer = true;
};

// Table size code for a table of `size` entries (padded up to a power of two, at least 2).
inline int TableBits(std::size_t size) {
    // Starts at 1, so tables of 0, 1 or 2 entries give 1; 5 entries give 3, that is 8 slots.
    int bits = 1;
    while ((std::size_t{1} << bits) < size) ++bits;
    return bits;
}

// Packs codes least significant bit first, as GIF code streams are read, moving each full byte to
// bytes.
class BitWriter {
public:
    void Write(int code, int size) {
        // Fewer than 8 bits wait between calls, so a 12-bit code shifted by up to 7 still fits in
        // 32 bits.
        buffer_ |= static_cast<std::uint32_t>(code) << count_;
        count_ += size;
        while (count_ >= 8) {
            bytes.push_back(static_cast<std::uint8_t>(buffer_));
            buffer_ >>= 8;
            count_ -= 8;
        }
    }
    void Flush() {
        // The last partial byte is padded with zero high bits.
        if (count_ > 0) bytes.push_back(static_cast<std::uint8_t>(buffer_));
        buffer_ = 0;
        count_ = 0;
    }
    std::vector<std::uint8_t> bytes;

private:
    std::uint32_t buffer_ = 0;
    int count_ = 0;
};

// Compresses `indices` into a GIF LZW code stream (without sub-block framing).
inline std::vector<std::uint8_t> LzwEncode(const std::vector<std::uint8_t>& indices, int minCodeSize,
                                           LzwMode mode = LzwMode::Normal) {
    // With minCodeSize 2: clear is 4, end is 5, the first free code is 6 and codes start 3 bits
    // wide.
    const int clear = 1 << minCodeSize;
    const int end = clear + 1;
    int next = end + 1;
    int size = minCodeSize + 1;
    std::unordered_map<std::uint32_t, int> table;
    BitWriter out;
    out.Write(clear, size);
    if (!indices.empty()) {
        int prefix = indices[0];
        for (std::size_t i = 1; i < indices.size(); ++i) {
            // Prefix codes stay below 4096, so prefix << 8 | index is unique for each string plus
            // next index.
            const std::uint32_t key = (static_cast<std::uint32_t>(prefix) << 8) | indices[i];
            const auto found = table.find(key);
            // The extended string is already known, so matching continues with its code.
            if (found != table.end()) {
                prefix = found->second;
                continue;
            }
            // Emits the longest known string, then records it plus the current index as a new
            // code.
            out.Write(prefix, size);
            if (next < 4096) {
                table[key] = next++;
                // The decoder adds this entry one code later; it widens when its next code reaches 1 << size.
                if (next > (1 << size) && size < 12) ++size;
            }
            if (next == 4096 && mode == LzwMode::Normal) {
                // Normal mode writes the clear at the current 12-bit width, then restarts from the
                // initial table and width.
                out.Write(clear, size);
                table.clear();
                next = end + 1;
                size = minCodeSize + 1;
            }
            // The unmatched index starts the next string.
            prefix = indices[i];
        }
        out.Write(prefix, size);
        // Widens before the end code the same way the decoder widens after adding an entry for the
        // final data code.
        if (next == (1 << size) && size < 12) ++size;
    }
    out.Write(end, size);
    out.Flush();
    return out.bytes;
}

// GIF stores 16-bit fields little-endian.
inline void PutLe16(std::vector<std::uint8_t>& out, std::uint16_t value) {
    out.push_back(static_cast<std::uint8_t>(value & 0xFF));
    out.push_back(static_cast<std::uint8_t>(value >> 8));
}

inline void PutText(std::vector<std::uint8_t>& out, std::string_view text) {
    for (char c : text) out.push_back(static_cast<std::uint8_t>(c));
}

inline void PutTable(std::vector<std::uint8_t>& out, const std::vector<std::uint32_t>& table) {
    // Pads to a power of two with black entries; 5 colours are written as 8, the last 3 being
    // zero.
    const std::size_t size = std::size_t{1} << TableBits(table.size());
    for (std::size_t i = 0; i < size; ++i) {
        const std::uint32_t rgb = i < table.size() ? table[i] : 0;
        out.push_back(static_cast<std::uint8_t>(rgb >> 16));
        out.push_back(static_cast<std::uint8_t>(rgb >> 8));
        out.push_back(static_cast<std::uint8_t>(rgb));
    }
}

inline void PutSubBlocks(std::vector<std::uint8_t>& out, const std::vector<std::uint8_t>& data,
                         std::size_t blockSize) {
    // Each block is a length byte and up to blockSize bytes; a zero byte ends the sequence, so
    // empty data writes only that zero.
    for (std::size_t pos = 0; pos < data.size(); pos += blockSize) {
        const std::size_t length = std::min(blockSize, data.size() - pos);
        out.push_back(static_cast<std::uint8_t>(length));
        out.insert(out.end(), data.begin() + pos, data.begin() + pos + length);
    }
    out.push_back(0);
}

// Rows in the order an interlaced frame stores them.
inline std::vector<std::uint8_t> InterlaceRows(const std::vector<std::uint8_t>& indices, int width,
                                               int height) {
    std::vector<std::uint8_t> out;
    out.reserve(indices.size());
    // Pass 1 takes every 8th row from 0, pass 2 every 8th from 4, pass 3 every 4th from 2, pass 4
    // every 2nd from 1; height 5 stores rows 0, 4, 2, 1, 3.
    const int start[4] = {0, 4, 2, 1};
    const int step[4] = {8, 8, 4, 2};
    for (int pass = 0; pass < 4; ++pass) {
        for (int y = start[pass]; y < height; y += step[pass]) {
            out.insert(out.end(), indices.begin() + static_cast<std::size_t>(y) * width,
                       indices.begin() + static_cast<std::size_t>(y + 1) * width);
        }
    }
    return out;
}

inline std::vector<std::uint8_t> Encode(const Gif& gif) {
    std::vector<std::uint8_t> out;
    PutText(out, gif.gif89a ? "GIF89a" : "GIF87a");
    PutLe16(out, gif.width);
    PutLe16(out, gif.height);
    const bool hasGlobal = !gif.globalTable.empty();
    // 0x80 flags a global table and the low three bits give its size code minus one; 0x70 sets
    // 8-bit colour resolution; 5 colours give 0xF2.
    out.push_back(
        static_cast<std::uint8_t>((hasGlobal ? 0x80 | (TableBits(gif.globalTable.size()) - 1) : 0) | 0x70));
    out.push_back(gif.background);
    // Pixel aspect ratio byte, left at 0.
    out.push_back(0);
    if (hasGlobal) PutTable(out, gif.globalTable);
    if (gif.loopCount) {
        // Application extension: block size 11, identifier, then a 3-byte sub-block of 1 and the
        // loop count, then the terminator.
        out.insert(out.end(), {0x21, 0xFF, 11});
        PutText(out, "NETSCAPE2.0");
        out.insert(out.end(), {3, 1});
        PutLe16(out, *gif.loopCount);
        out.push_back(0);
    }
    for (const Frame& frame : gif.frames) {
        if (frame.control) {
            const Control& c = *frame.control;
            // Graphic control block: size 4, packed flags, delay, transparent index, terminator.
            out.insert(out.end(), {0x21, 0xF9, 4});
            out.push_back(static_cast<std::uint8_t>((c.disposal << 2) | (c.transparent ? 1 : 0)));
            PutLe16(out, c.delayCs);
            out.push_back(c.transparent.value_or(0));
            out.push_back(0);
        }
        for (const std::string& comment : frame.comments) {
            out.insert(out.end(), {0x21, 0xFE});
            PutSubBlocks(out, std::vector<std::uint8_t>(comment.begin(), comment.end()), 255);
        }
        out.push_back(0x2C);
        PutLe16(out, frame.left);
        PutLe16(out, frame.top);
        PutLe16(out, frame.width);
        PutLe16(out, frame.height);
        const bool hasLocal = !frame.localTable.empty();
        // 0x80 flags a local table with its size code in the low bits; 0x40 marks interlacing.
        out.push_back(
            static_cast<std::uint8_t>((hasLocal ? 0x80 | (TableBits(frame.localTable.size()) - 1) : 0) |
                                      (frame.interlaced ? 0x40 : 0)));
        if (hasLocal) PutTable(out, frame.localTable);
        const std::size_t tableSize = hasLocal ? frame.localTable.size() : gif.globalTable.size();
        // The code size follows whichever table applies, at least 2; no table at all gives 2, 16
        // colours give 4.
        const int minCodeSize = std::max(2, TableBits(tableSize));
        out.push_back(static_cast<std::uint8_t>(minCodeSize));
        const auto rows =
            frame.interlaced ? InterlaceRows(frame.indices, frame.width, frame.height) : frame.indices;
        PutSubBlocks(out, LzwEncode(rows, minCodeSize, gif.mode), gif.subBlockSize);
    }
    if (gif.trailer) out.push_back(0x3B);
    return out;
}

// Fixture helpers.

inline std::vector<std::uint32_t> Palette(std::size_t size) {
    // Repeatable colours with blue equal to 255 - i, so the first 256 entries differ at least in
    // blue.
    std::vector<std::uint32_t> table(size);
    for (std::size_t i = 0; i < size; ++i) {
        table[i] = static_cast<std::uint32_t>(((i * 37) & 0xFF) << 16 | ((i * 91 + 7) & 0xFF) << 8 |
                                              ((255 - i) & 0xFF));
    }
    return table;
}

inline Frame SolidFrame(std::uint16_t left, std::uint16_t top, std::uint16_t width, std::uint16_t height,
                        std::uint8_t index) {
    Frame frame;
    frame.left = left;
    frame.top = top;
    frame.width = width;
    frame.height = height;
    frame.indices.assign(std::size_t{width} * height, index);
    return frame;
}

// Every pixel different from its neighbours: index = (x * a + y * b + seed) mod colours.
inline Frame PatternFrame(std::uint16_t width, std::uint16_t height, int colours, int seed = 0) {
    // Each index is (7x + 13y + seed + xy / 5) mod colours; at x=2, y=3 with 16 colours that is
    // (14 + 39 + 0 + 1) mod 16 = 6.
    Frame frame = SolidFrame(0, 0, width, height, 0);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            frame.indices[static_cast<std::size_t>(y) * width + x] =
                static_cast<std::uint8_t>((x * 7 + y * 13 + seed + (x * y) / 5) % colours);
        }
    }
    return frame;
}

}  // namespace giftest
