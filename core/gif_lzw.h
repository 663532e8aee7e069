// LZW decoder for GIF image data, reading straight from the file's data sub-blocks.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>

namespace core {

class GifLzwDecoder {
public:
    enum class State : std::uint8_t {
        Full,         // the output is filled (anything after it is ignored)
        Ended,        // end-of-information code before the output was filled
        OutOfData,    // the sub-blocks ran out before the end code
        InvalidCode,  // a code beyond the table
    };

    struct Result {
        std::size_t count = 0;  // indices written
        State state = State::Full;
    };

    // Decodes the sub-blocks at [dataOffset, dataEnd) of `file` into `out`; `minCodeSize` is 2..8.
    // Every string is copied from where it was first written in `out`, so the whole output is one buffer.
    Result Decode(std::span<const std::uint8_t> file, std::size_t dataOffset, std::size_t dataEnd,
                  int minCodeSize, std::span<std::uint8_t> out);

private:
    static constexpr int kMaxCodes = 4096;

    // A table string is a run of earlier output: `length` bytes from `offset`.
    struct Entry {
        std::uint32_t offset;
        std::uint32_t length;
    };
    std::array<Entry, kMaxCodes> table_{};
};

}  // namespace core
