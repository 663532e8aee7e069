#include "core/gif_lzw.h"

#include <algorithm>
#include <cstring>

namespace core {

GifLzwDecoder::Result GifLzwDecoder::Decode(std::span<const std::uint8_t> file, std::size_t dataOffset,
                                            std::size_t dataEnd, int minCodeSize,
                                            std::span<std::uint8_t> out) {
    const std::uint8_t* const bytes = file.data();
    dataEnd = std::min(dataEnd, file.size());
    std::size_t pos = std::min(dataOffset, dataEnd);
    std::size_t blockEnd = pos;  // sits on the next length byte once the current sub-block is used up
    std::uint64_t bits = 0;
    int bitCount = 0;

    const int clearCode = 1 << minCodeSize;
    int codeSize = minCodeSize + 1;
    int nextCode = clearCode + 2;
    bool afterClear = true;
    // Where the previous code's string was written, and its length.
    std::size_t previousStart = 0, previousLength = 0;

    std::uint8_t* const dst = out.data();
    const std::size_t size = out.size();
    std::size_t done = 0;
    Entry* const table = table_.data();

    while (done < size) {
        if (bitCount < codeSize) {
            // Take as many whole bytes as the buffer holds, moving to the next sub-block when one runs out.
            do {
                if (pos == blockEnd) {
                    if (blockEnd >= dataEnd || bytes[blockEnd] == 0)
                        break;  // a zero length is the terminator
                    pos = blockEnd + 1;
                    blockEnd = std::min(pos + bytes[blockEnd], dataEnd);
                    if (pos == blockEnd) break;
                }
                while (bitCount <= 56 && pos < blockEnd) {
                    bits |= std::uint64_t{bytes[pos++]} << bitCount;
                    bitCount += 8;
                }
            } while (bitCount < codeSize);
            if (bitCount < codeSize) return {done, State::OutOfData};
        }
        const int code = static_cast<int>(bits & ((1u << codeSize) - 1));
        bits >>= codeSize;
        bitCount -= codeSize;

        if (code == clearCode) {
            codeSize = minCodeSize + 1;
            nextCode = clearCode + 2;
            afterClear = true;
            continue;
        }
        if (code == clearCode + 1) return {done, State::Ended};

        if (afterClear) {
            if (code > clearCode) return {done, State::InvalidCode};
            afterClear = false;
        } else {
            if (code > nextCode) return {done, State::InvalidCode};
            // A full table is kept as it is until the encoder sends a clear code (deferred clear).
            if (nextCode < kMaxCodes) {
                // The new string is the previous one plus the first byte of this one, which is written
                // right after it: one run of output.
                table[nextCode] = Entry{static_cast<std::uint32_t>(previousStart),
                                        static_cast<std::uint32_t>(previousLength + 1)};
                ++nextCode;
                if (nextCode == (1 << codeSize) && codeSize < 12) ++codeSize;
            }
        }

        previousStart = done;
        if (code < clearCode) {
            dst[done++] = static_cast<std::uint8_t>(code);
            previousLength = 1;
            continue;
        }
        const Entry entry = table[code];
        const std::size_t count = std::min<std::size_t>(entry.length, size - done);
        const std::uint8_t* src = dst + entry.offset;
        std::uint8_t* to = dst + done;
        const std::size_t distance = static_cast<std::size_t>(to - src);
        if (distance >= 8 && count <= 8 && size - done >= 8) {
            // Most strings are short: one 8-byte move; the bytes past the string are overwritten later.
            std::memcpy(to, src, 8);
        } else if (distance >= count) {
            std::memcpy(to, src, count);
        } else {
            // Only the string just added (code == its own number) overlaps its source, by its last byte.
            for (std::size_t i = 0; i < count; ++i) to[i] = src[i];
        }
        done += count;
        previousLength = entry.length;
    }
    return {done, State::Full};
}

}  // namespace core
