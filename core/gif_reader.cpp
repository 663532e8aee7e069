/*
 * Builds GifFile's index in one forward pass over the bytes. Indexer::Run reads the header, then
 * dispatches on each block's introducer byte to the extension or image reader until the trailer. A
 * graphic control extension is held in pending_, attached to the next image, then dropped. Every
 * helper advances pos_ only after Has confirms the bytes exist, and Fail records only the first
 * error. A reader that fails therefore stops the walk, while the frames already pushed stay in the
 * index.
 */
#include "core/gif_reader.h"

#include <cstring>

namespace core {

namespace {

constexpr std::uint8_t kExtensionIntroducer = 0x21;
constexpr std::uint8_t kImageSeparator = 0x2C;
constexpr std::uint8_t kTrailer = 0x3B;
constexpr std::uint8_t kControlLabel = 0xF9;
constexpr std::uint8_t kApplicationLabel = 0xFF;

std::uint16_t ReadLe16(const std::uint8_t* p) {
    return static_cast<std::uint16_t>(p[0] | (p[1] << 8));
}

// The low three bits n give 2 << n entries: 0 gives 2, 7 gives 256.
std::uint16_t TableSize(std::uint8_t packed) {
    return static_cast<std::uint16_t>(2u << (packed & 0x07));
}

// Walks the block structure; every read is checked against the end of the file.
class Indexer {
public:
    Indexer(std::span<const std::uint8_t> bytes, const GifLimits& limits, GifFile& out)
        : bytes_(bytes), limits_(limits), out_(out) {}

    void Run() {
        if (!ReadHeader()) return;
        while (true) {
            // Running out of bytes between blocks is reported, even after complete frames, but
            // those frames are kept.
            if (pos_ == bytes_.size()) return Fail(GifError::MissingTrailer);
            const std::uint8_t introducer = bytes_[pos_];
            if (introducer == kTrailer) {
                // A trailer before any image still returns normally; only the error, and the empty
                // frame list, mark the file as unusable.
                if (out_.frames.empty()) Fail(GifError::NoFrames);
                return;
            }
            bool ok = false;
            if (introducer == kExtensionIntroducer) {
                ok = ReadExtension();
            } else if (introducer == kImageSeparator) {
                ok = ReadImage();
            } else {
                // ok stays false, so an unknown byte ends the walk.
                Fail(GifError::BadBlock);
            }
            if (!ok) return;
        }
    }

private:
    // pos_ never passes the end, so the subtraction cannot wrap.
    bool Has(std::size_t count) const { return bytes_.size() - pos_ >= count; }

    void Fail(GifError error) {
        if (out_.error == GifError::None) out_.error = error;
    }

    bool ReadHeader() {
        if (!Has(6)) return Fail(GifError::Truncated), false;
        const std::uint8_t* p = bytes_.data();
        if (std::memcmp(p, "GIF87a", 6) != 0 && std::memcmp(p, "GIF89a", 6) != 0) {
            return Fail(GifError::BadSignature), false;
        }
        // Byte 4 is '7' or '9', since the signature matched one of the two.
        out_.version89a = p[4] == '9';
        pos_ = 6;
        if (!Has(7)) return Fail(GifError::Truncated), false;
        p = bytes_.data() + pos_;
        out_.width = ReadLe16(p);
        out_.height = ReadLe16(p + 2);
        const std::uint8_t packed = p[4];
        out_.backgroundIndex = p[5];
        pos_ += 7;
        if (out_.width == 0 || out_.height == 0) return Fail(GifError::ZeroSizeScreen), false;
        // Multiplied in size_t, so even 65535 x 65535 cannot overflow before the comparison.
        if (std::size_t{out_.width} * out_.height > limits_.maxCanvasPixels) {
            return Fail(GifError::TooLarge), false;
        }
        // Bit 7 of the packed field announces a global table, and its low three bits give the
        // table's size.
        if (packed & 0x80) return ReadTable(packed, out_.globalTable);
        return true;
    }

    bool ReadTable(std::uint8_t packed, GifColorTable& table) {
        const std::uint16_t size = TableSize(packed);
        if (!Has(std::size_t{size} * 3)) return Fail(GifError::Truncated), false;
        // Only the position is kept; the colours are read from the file's bytes when they are
        // needed.
        table.offset = pos_;
        table.size = size;
        pos_ += std::size_t{size} * 3;
        return true;
    }

    // Skips data sub-blocks up to and including the terminator. False when the file ends first.
    bool SkipSubBlocks() {
        while (true) {
            if (!Has(1)) return false;
            const std::uint8_t length = bytes_[pos_++];
            if (length == 0) return true;
            if (!Has(length)) {
                // A sub-block that reaches past the end moves pos_ to the end, so later checks see
                // no bytes left.
                pos_ = bytes_.size();
                return false;
            }
            pos_ += length;
        }
    }

    bool ReadExtension() {
        if (!Has(2)) return Fail(GifError::Truncated), false;
        const std::size_t start = pos_;
        const std::uint8_t label = bytes_[pos_ + 1];
        pos_ += 2;
        // ReadControl leaves pos_ on the first sub-block, and ReadApplication may move it past its
        // identifier block. Either way SkipSubBlocks then consumes the rest of the chain, and
        // extensions with other labels are skipped the same way.
        if (label == kControlLabel) {
            ReadControl(start);
        } else if (label == kApplicationLabel) {
            ReadApplication();
        }
        if (!SkipSubBlocks()) return Fail(GifError::Truncated), false;
        return true;
    }

    // Reads the fields of a graphic control extension; a first sub-block shorter than 4 bytes carries none.
    void ReadControl(std::size_t start) {
        if (!Has(1)) return;
        const std::uint8_t size = bytes_[pos_];
        if (size < 4 || !Has(1 + std::size_t{size})) {
            // A malformed control cancels any earlier one, so the next image gets no control at
            // all.
            pending_.reset();
            return;
        }
        const std::uint8_t* p = bytes_.data() + pos_ + 1;
        GifControl control;
        control.offset = start;
        control.blockSize = size;
        const std::uint8_t disposal = (p[0] >> 2) & 0x07;
        // Values 4..7 become None.
        control.disposal = disposal <= 3 ? static_cast<GifDisposal>(disposal) : GifDisposal::None;
        control.hasTransparency = p[0] & 0x01;
        control.delayCs = ReadLe16(p + 1);
        control.transparentIndex = p[3];
        pending_ = control;
    }

    // Reads the repeat count of a NETSCAPE2.0 or ANIMEXTS1.0 extension; leaves pos_ at its next sub-block.
    void ReadApplication() {
        // The first sub-block must be exactly the 11-byte identifier; otherwise nothing is read
        // and the whole chain is skipped.
        if (!Has(12) || bytes_[pos_] != 11) return;
        const std::uint8_t* id = bytes_.data() + pos_ + 1;
        const bool looping =
            std::memcmp(id, "NETSCAPE2.0", 11) == 0 || std::memcmp(id, "ANIMEXTS1.0", 11) == 0;
        pos_ += 12;
        // Only the first repeat count found is kept.
        if (!looping || out_.loopCount || !Has(4)) return;
        const std::uint8_t* p = bytes_.data() + pos_;
        // Needs a sub-block of at least 3 bytes whose first byte is 1; the count that follows is
        // little-endian.
        if (p[0] >= 3 && p[1] == 1) out_.loopCount = ReadLe16(p + 2);
    }

    bool ReadImage() {
        if (!Has(10)) return Fail(GifError::Truncated), false;
        GifFrame frame;
        frame.descriptorOffset = pos_;
        const std::uint8_t* p = bytes_.data() + pos_ + 1;
        frame.left = ReadLe16(p);
        frame.top = ReadLe16(p + 2);
        frame.width = ReadLe16(p + 4);
        frame.height = ReadLe16(p + 6);
        const std::uint8_t packed = p[8];
        frame.interlaced = packed & 0x40;
        pos_ += 10;
        // Checked before the table and the data, so an oversized frame is refused without reading
        // further.
        if (std::size_t{frame.width} * frame.height > limits_.maxFramePixels) {
            return Fail(GifError::TooLarge), false;
        }
        if ((packed & 0x80) && !ReadTable(packed, frame.localTable)) return false;
        if (!Has(1)) return Fail(GifError::Truncated), false;
        frame.minCodeSize = bytes_[pos_++];
        // Code sizes outside 2..8 are refused here, so the decoder never sees them.
        if (frame.minCodeSize < 2 || frame.minCodeSize > 8) return Fail(GifError::BadCodeSize), false;
        frame.dataOffset = pos_;
        // The positions saved around the skip bound the LZW chain the decoder walks. complete is
        // false when the file ends inside that chain.
        frame.complete = SkipSubBlocks();
        frame.dataEnd = pos_;
        // Attaches the control read since the previous image and clears it, so each control
        // applies to one frame only.
        frame.control = pending_;
        pending_.reset();
        // Pushed before the truncation check, so a frame that is cut short stays in the index as
        // incomplete.
        out_.frames.push_back(frame);
        if (!frame.complete) return Fail(GifError::Truncated), false;
        return true;
    }

    std::span<const std::uint8_t> bytes_;
    const GifLimits& limits_;
    GifFile& out_;
    std::size_t pos_ = 0;
    std::optional<GifControl> pending_;
};

}  // namespace

const char* GifErrorMessage(GifError error) {
    switch (error) {
        case GifError::None:
            return "no error";
        case GifError::BadSignature:
            return "not a GIF file (no GIF87a/GIF89a signature)";
        case GifError::Truncated:
            return "the GIF file is truncated (or a frame's data ends early)";
        case GifError::MissingTrailer:
            return "the GIF file ends without its trailer";
        case GifError::ZeroSizeScreen:
            return "the GIF's logical screen has zero width or height";
        case GifError::TooLarge:
            return "the GIF's screen or a frame is too large";
        case GifError::NoFrames:
            return "the GIF file holds no image";
        case GifError::BadBlock:
            return "the GIF file holds an unknown block";
        case GifError::BadCodeSize:
            return "a GIF frame has an invalid LZW code size";
        case GifError::LzwInvalidCode:
            return "a GIF frame's LZW data holds an invalid code";
    }
    return "unknown GIF error";
}

GifFile GifFile::Parse(std::span<const std::uint8_t> bytes, const GifLimits& limits) {
    GifFile file;
    Indexer(bytes, limits, file).Run();
    return file;
}

int GifDelayMs(std::uint16_t delayCs) {
    // 0 or 1 hundredths become 100 ms; any other value is multiplied by 10, so 5 gives 50 ms.
    return delayCs <= 1 ? 100 : delayCs * 10;
}

int GifPlayCount(std::optional<std::uint16_t> loopCount) {
    if (!loopCount) return 1;
    // No count plays once, 0 plays forever, and a count n gives n + 1 plays, so 2 gives 3.
    return *loopCount == 0 ? 0 : *loopCount + 1;
}

}  // namespace core
