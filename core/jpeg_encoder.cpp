/*
 * Encodes an ARGB bitmap as a baseline JPEG in two passes over stored coefficients. The first pass
 * converts each 8x8 block to level-shifted YCbCr, applies the DCT, quantises and stores the result
 * in zig-zag order. The coefficients are then walked once through a counting sink, which gathers
 * symbol frequencies for the four Huffman tables (DC/AC by luma/chroma). The headers are written
 * next, and the same walk runs again through a writing sink that emits the canonical codes. Both
 * passes share EmitBlock, so every symbol written has been counted and therefore has a code.
 */
#include "core/jpeg_encoder.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdlib>

namespace core {
namespace {

// The JPEG standard's example tables (Annex K.1), natural order.
constexpr std::uint8_t kBaseLuma[64] = {
    16, 11,  10,  16, 24, 40, 51, 61, 12,  12,  14,  19,  26, 58, 60, 55,  14,  13,  16,  24, 40, 57,
    69, 56,  14,  17, 22, 29, 51, 87, 80,  62,  18,  22,  37, 56, 68, 109, 103, 77,  24,  35, 55, 64,
    81, 104, 113, 92, 49, 64, 78, 87, 103, 121, 120, 101, 72, 92, 95, 98,  112, 100, 103, 99};
constexpr std::uint8_t kBaseChroma[64] = {17, 18, 24, 47, 99, 99, 99, 99, 18, 21, 26, 66, 99, 99, 99, 99,
                                          24, 26, 56, 99, 99, 99, 99, 99, 47, 66, 99, 99, 99, 99, 99, 99,
                                          99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99,
                                          99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99};

// Natural index of each zig-zag position: the anti-diagonals, walked alternately up and down.
std::array<int, 64> MakeZigZag() {
    // s indexes the anti-diagonals (row + column = s) and lo..hi keeps row and column inside 0..7.
    // For s = 1 the rows are 0 then 1, giving 1 and 8. For s = 2 the rows are 2, 1, 0, giving 16,
    // 9, 2.
    std::array<int, 64> order{};
    int k = 0;
    for (int s = 0; s < 15; ++s) {
        const int lo = std::max(0, s - 7), hi = std::min(s, 7);
        if (s % 2 == 0)
            for (int row = hi; row >= lo; --row) order[k++] = row * 8 + (s - row);
        else
            for (int row = lo; row <= hi; ++row) order[k++] = row * 8 + (s - row);
    }
    return order;
}
const std::array<int, 64> kZigZag = MakeZigZag();

// cos((2x + 1) u pi / 16) with the DCT's normalisation folded in: F(v, u) = sum of f(y, x) C[v][y] C[u][x].
struct DctTable {
    float c[8][8];
    DctTable() {
        const double pi = 3.14159265358979323846;
        for (int u = 0; u < 8; ++u)
            for (int x = 0; x < 8; ++x)
                c[u][x] = static_cast<float>((u == 0 ? std::sqrt(0.5) : 1.0) * 0.5 *
                                             std::cos((2 * x + 1) * u * pi / 16));
    }
};
const DctTable kDct;

// The transform is separable: a 1D DCT along each row into rows[y][u], then along each column.
// This costs 1024 multiplications instead of 4096.
void ForwardDct(const float in[64], float out[64]) {
    float rows[64];
    for (int y = 0; y < 8; ++y)
        for (int u = 0; u < 8; ++u) {
            float s = 0;
            for (int x = 0; x < 8; ++x) s += in[y * 8 + x] * kDct.c[u][x];
            rows[y * 8 + u] = s;
        }
    for (int v = 0; v < 8; ++v)
        for (int u = 0; u < 8; ++u) {
            float s = 0;
            for (int y = 0; y < 8; ++y) s += rows[y * 8 + u] * kDct.c[v][y];
            out[v * 8 + u] = s;
        }
}

// Gives the magnitude category, the bit length of |v|. For example, 0 gives 0, 5 and -5 give 3,
// and 1023 gives 10.
int BitLength(int v) {
    unsigned a = static_cast<unsigned>(v < 0 ? -v : v);
    int n = 0;
    while (a) ++n, a >>= 1;
    return n;
}

// One block's symbols, in zig-zag order, sent to a counting or a writing sink.
template <typename Sink>
void EmitBlock(const std::int16_t* zz, int& previousDc, int table, Sink& sink) {
    // DC is coded as the difference from the previous block of the same component. previousDc is
    // updated in place, so the caller must start each pass from the same state.
    const int diff = zz[0] - previousDc;
    previousDc = zz[0];
    const int dcSize = BitLength(diff);
    sink.Symbol(false, table, dcSize);
    sink.Value(diff, dcSize);
    int run = 0;
    for (int k = 1; k < 64; ++k) {
        if (zz[k] == 0) {
            ++run;
            continue;
        }
        // Runs of zeros are flushed only before a nonzero coefficient. A run of 20 emits one 0xF0
        // and then the symbol with run 4. Trailing zeros collapse into the single end-of-block
        // symbol, which is omitted when position 63 is nonzero.
        while (run > 15) {
            sink.Symbol(true, table, 0xF0);  // sixteen zeros
            run -= 16;
        }
        const int size = BitLength(zz[k]);
        sink.Symbol(true, table, (run << 4) | size);
        sink.Value(zz[k], size);
        run = 0;
    }
    if (run > 0) sink.Symbol(true, table, 0x00);  // end of block
}

// Only symbols shape the tables, so the value bits are ignored when counting.
struct CountingSink {
    std::array<std::uint32_t, 256> freq[2][2]{};  // [ac][table]
    void Symbol(bool ac, int table, int symbol) { ++freq[ac][table][symbol]; }
    void Value(int, int) {}
};

struct Code {
    std::uint16_t bits = 0;
    std::uint8_t length = 0;
};

struct WritingSink {
    std::vector<std::uint8_t>& out;
    std::array<Code, 256> codes[2][2];  // [ac][table]
    std::uint32_t buffer = 0;
    int filled = 0;

    // Appends the n (at most 16) low bits of `bits`, most significant first.
    void Bits(std::uint32_t bits, int n) {
        // Bits above `filled` have already been written and may be shifted out of the top. Each
        // call leaves filled below 8, so n ≤ 16 never loses pending bits.
        buffer = (buffer << n) | (bits & ((1u << n) - 1));
        filled += n;
        while (filled >= 8) {
            filled -= 8;
            const auto byte = static_cast<std::uint8_t>(buffer >> filled);
            out.push_back(byte);
            if (byte == 0xFF) out.push_back(0);  // a data 0xFF is not a marker
        }
    }
    void Symbol(bool ac, int table, int symbol) {
        const Code c = codes[ac][table][symbol];
        Bits(c.bits, c.length);
    }
    void Value(int v, int size) {
        if (size == 0) return;
        // Negative values are sent as v + 2^size − 1, the one's complement in size bits. For
        // example, -5 with size 3 is sent as 2 (010).
        Bits(static_cast<std::uint32_t>(v < 0 ? v + (1 << size) - 1 : v), size);
    }
    void Flush() {
        // Pads to a byte boundary with 1-bits. If the padding completes a 0xFF byte, that byte is
        // stuffed like any other.
        if (filled > 0) Bits(0x7F, 8 - filled);  // pad with ones
    }
};

// Codes are assigned in the order of the symbols list, consecutive within a length, and the code
// is doubled when moving to the next length. For counts {0, 2, 1}, the length-2 symbols get 00 and
// 01 and the length-3 symbol gets 100. Unused symbols keep length 0.
std::array<Code, 256> CanonicalCodes(const JpegHuffmanTable& t) {
    std::array<Code, 256> codes{};
    std::uint32_t code = 0;
    std::size_t k = 0;
    for (int length = 1; length <= 16; ++length) {
        for (int n = 0; n < t.counts[length - 1]; ++n)
            codes[t.symbols[k++]] = {static_cast<std::uint16_t>(code++), static_cast<std::uint8_t>(length)};
        code <<= 1;
    }
    return codes;
}

void Put16(std::vector<std::uint8_t>& out, unsigned v) {
    out.push_back(static_cast<std::uint8_t>(v >> 8));
    out.push_back(static_cast<std::uint8_t>(v));
}

// The length field counts its own two bytes but not the marker, so callers pass 2 plus the payload
// size.
void Marker(std::vector<std::uint8_t>& out, std::uint8_t code, unsigned length) {
    out.push_back(0xFF);
    out.push_back(code);
    Put16(out, length);
}

}  // namespace

JpegQuantTables JpegQuantTablesForQuality(int quality) {
    const int q = std::clamp(quality, 1, 100);
    // Quality 50 gives scale 100 (the base tables), 75 gives 50, 10 gives 500 and 100 gives 0. At
    // quality 75, luma[0] = (16·50 + 50)/100 = 8. The clamp keeps every entry in 1..255, so
    // quality 100 yields all ones and quality 1 saturates at 255.
    const int scale = q < 50 ? 5000 / q : 200 - 2 * q;
    JpegQuantTables t;
    for (int i = 0; i < 64; ++i) {
        t.luma[i] = static_cast<std::uint8_t>(std::clamp((kBaseLuma[i] * scale + 50) / 100, 1, 255));
        t.chroma[i] = static_cast<std::uint8_t>(std::clamp((kBaseChroma[i] * scale + 50) / 100, 1, 255));
    }
    return t;
}

JpegHuffmanTable BuildJpegHuffmanTable(const std::array<std::uint32_t, 256>& frequencies) {
    // One extra symbol with the smallest frequency takes the all-ones code and is dropped at the end.
    std::array<std::uint64_t, 257> freq{};
    // The 64-bit sums cannot overflow when merging. A table with no used symbol still gets a code
    // for symbol 0, so it is never empty.
    bool any = false;
    for (int i = 0; i < 256; ++i) {
        freq[i] = frequencies[i];
        any = any || frequencies[i] != 0;
    }
    if (!any) freq[0] = 1;
    freq[256] = 1;
    std::array<int, 257> codeSize{};
    std::array<int, 257> others;
    others.fill(-1);
    for (;;) {
        // The two least frequent trees, the later symbol first among equals.
        int c1 = -1, c2 = -1;
        std::uint64_t v = UINT64_MAX;
        for (int i = 0; i <= 256; ++i)
            if (freq[i] && freq[i] <= v) v = freq[i], c1 = i;
        v = UINT64_MAX;
        for (int i = 0; i <= 256; ++i)
            if (freq[i] && freq[i] <= v && i != c1) v = freq[i], c2 = i;
        // The loop stops when a single tree remains. The others chains link each tree's members so
        // that depths can be raised along them.
        if (c2 < 0) break;
        freq[c1] += freq[c2];
        freq[c2] = 0;
        // Walks c1's chain, adding one to each member's depth, and stops at its last member so
        // that c2's chain can be appended there. c2's members are then deepened the same way.
        for (++codeSize[c1]; others[c1] >= 0; ++codeSize[c1]) c1 = others[c1];
        others[c1] = c2;
        for (++codeSize[c2]; others[c2] >= 0; ++codeSize[c2]) c2 = others[c2];
    }
    // Depths grow at most like a Fibonacci sequence of 64-bit counts.
    std::array<int, 128> bits{};
    for (int i = 0; i <= 256; ++i)
        if (codeSize[i]) ++bits[codeSize[i]];
    // Codes longer than 16 bits: move pairs up, splitting a shorter code each time.
    for (int i = 127; i > 16; --i)
        while (bits[i] > 0) {
            // This removes two codes of length i, moves one up to length i−1 and splits a code of
            // length j into two of length j+1. The Kraft sum is unchanged: for i = 17 and j = 15,
            // −2·2⁻¹⁷ + 2⁻¹⁶ − 2⁻¹⁵ + 2·2⁻¹⁶ = 0.
            int j = i - 2;
            while (bits[j] == 0) --j;
            bits[i] -= 2;
            bits[i - 1] += 1;
            bits[j + 1] += 2;
            bits[j] -= 1;
        }
    // In canonical order the last code of the longest length is all ones. The reserved symbol
    // holds that code, so dropping it leaves no real symbol with an all-ones code.
    int longest = 16;
    while (bits[longest] == 0) --longest;
    bits[longest] -= 1;  // the extra symbol's code, the longest one

    JpegHuffmanTable t;
    for (int i = 0; i < 16; ++i) t.counts[i] = static_cast<std::uint8_t>(bits[i + 1]);
    // Symbols are listed by their original depth and then by value, and counts hands out lengths
    // in that order, so a more frequent symbol never receives a longer code. Since s stops at 255,
    // the reserved symbol is never listed.
    for (int length = 1; length < 128; ++length)
        for (int s = 0; s < 256; ++s)
            if (codeSize[s] == length) t.symbols.push_back(static_cast<std::uint8_t>(s));
    return t;
}

std::vector<std::uint8_t> EncodeJpeg(const ArgbBitmap& picture, int quality) {
    const int w = picture.width(), h = picture.height();
    // The frame header stores the dimensions in 16 bits, which sets the 65535 limit.
    if (w <= 0 || h <= 0 || w > 65535 || h > 65535) return {};
    const JpegQuantTables quant = JpegQuantTablesForQuality(quality);
    // Block counts round up: a width of 10 gives two block columns, the second padded by the edge
    // repetition below.
    const int bw = (w + 7) / 8, bh = (h + 7) / 8;

    // Quantised coefficients of every block (Y, Cb, Cr), kept for the second pass.
    std::vector<std::int16_t> coefficients(static_cast<std::size_t>(bw) * bh * 3 * 64);
    float planes[3][64], dct[64];
    for (int by = 0; by < bh; ++by)
        for (int bx = 0; bx < bw; ++bx) {
            for (int y = 0; y < 8; ++y) {
                // Blocks past the picture's edge repeat its last row and column.
                const std::uint32_t* row = picture.row(std::min(by * 8 + y, h - 1));
                for (int x = 0; x < 8; ++x) {
                    const std::uint32_t p = row[std::min(bx * 8 + x, w - 1)];
                    const float r = static_cast<float>((p >> 16) & 0xFF),
                                g = static_cast<float>((p >> 8) & 0xFF), b = static_cast<float>(p & 0xFF);
                    // Alpha is ignored. Y is level-shifted by 128, while Cb and Cr lack their
                    // usual +128, so all three planes are centred on zero before the DCT.
                    planes[0][y * 8 + x] = 0.299f * r + 0.587f * g + 0.114f * b - 128;
                    planes[1][y * 8 + x] = -0.168736f * r - 0.331264f * g + 0.5f * b;
                    planes[2][y * 8 + x] = 0.5f * r - 0.418688f * g - 0.081312f * b;
                }
            }
            std::int16_t* out = coefficients.data() + (static_cast<std::size_t>(by) * bw + bx) * 3 * 64;
            for (int c = 0; c < 3; ++c) {
                ForwardDct(planes[c], dct);
                const std::uint8_t* table = c == 0 ? quant.luma.data() : quant.chroma.data();
                for (int k = 0; k < 64; ++k) {
                    // n is the natural index of zig-zag position k, so out holds the block in
                    // zig-zag order, as EmitBlock and the quantisation header expect.
                    const int n = kZigZag[k];
                    // Baseline coding holds DC differences within 11 bits and AC values within 10.
                    const long v = std::lround(dct[n] / table[n]);
                    out[c * 64 + k] =
                        static_cast<std::int16_t>(std::clamp<long>(v, k == 0 ? -1024 : -1023, 1023));
                }
            }
        }

    // previous is reset on each call, so the counting and writing passes see identical DC
    // differences. Cb and Cr share table 1.
    auto walk = [&](auto& sink) {
        int previous[3] = {0, 0, 0};
        for (std::size_t b = 0; b < coefficients.size(); b += 3 * 64)
            for (int c = 0; c < 3; ++c)
                EmitBlock(&coefficients[b + c * 64], previous[c], c == 0 ? 0 : 1, sink);
    };
    CountingSink counts;
    walk(counts);
    JpegHuffmanTable tables[2][2];
    for (int ac = 0; ac < 2; ++ac)
        for (int t = 0; t < 2; ++t) tables[ac][t] = BuildJpegHuffmanTable(counts.freq[ac][t]);

    std::vector<std::uint8_t> out = {0xFF, 0xD8};
    Marker(out, 0xE0, 16);  // JFIF 1.1, no density unit, 1:1
    const std::uint8_t jfif[] = {'J', 'F', 'I', 'F', 0, 1, 1, 0, 0, 1, 0, 1, 0, 0};
    out.insert(out.end(), std::begin(jfif), std::end(jfif));
    // There are two tables, each with one id byte and 64 entries. The entries go out in zig-zag
    // order, as the format requires.
    Marker(out, 0xDB, 2 + 2 * 65);
    for (int t = 0; t < 2; ++t) {
        out.push_back(static_cast<std::uint8_t>(t));  // 8-bit entries, table t
        for (int k = 0; k < 64; ++k) out.push_back((t == 0 ? quant.luma : quant.chroma)[kZigZag[k]]);
    }
    // The baseline frame header is 2 + 1 precision + 4 size + 1 count + 3 components × 3 = 17.
    // Each component has id c+1, 1×1 sampling and quantisation table 0 for Y or 1 for chroma.
    Marker(out, 0xC0, 17);
    out.push_back(8);
    Put16(out, static_cast<unsigned>(h));
    Put16(out, static_cast<unsigned>(w));
    out.push_back(3);
    for (int c = 0; c < 3; ++c) {
        out.push_back(static_cast<std::uint8_t>(c + 1));
        out.push_back(0x11);  // no subsampling
        out.push_back(c == 0 ? 0 : 1);
    }
    for (int t = 0; t < 2; ++t)
        for (int ac = 0; ac < 2; ++ac) {
            const JpegHuffmanTable& table = tables[ac][t];
            // Class (0 DC, 1 AC) goes in the high nibble and table id in the low nibble. The
            // length covers the 16 counts and the listed symbols.
            Marker(out, 0xC4, static_cast<unsigned>(2 + 1 + 16 + table.symbols.size()));
            out.push_back(static_cast<std::uint8_t>((ac << 4) | t));
            out.insert(out.end(), table.counts.begin(), table.counts.end());
            out.insert(out.end(), table.symbols.begin(), table.symbols.end());
        }
    // The scan header is 2 + 1 + 3 × 2 + 3 = 12. Y uses DC/AC tables 0/0 and chroma 1/1. The
    // spectral range 0..63 and approximation 0 are the fixed baseline values.
    Marker(out, 0xDA, 12);
    out.push_back(3);
    for (int c = 0; c < 3; ++c) {
        out.push_back(static_cast<std::uint8_t>(c + 1));
        out.push_back(c == 0 ? 0x00 : 0x11);
    }
    out.push_back(0);
    out.push_back(63);
    out.push_back(0);
    WritingSink writer{out, {}};
    for (int ac = 0; ac < 2; ++ac)
        for (int t = 0; t < 2; ++t) writer.codes[ac][t] = CanonicalCodes(tables[ac][t]);
    walk(writer);
    // The flush must precede the end-of-image marker so that the last partial byte is padded out.
    writer.Flush();
    out.push_back(0xFF);
    out.push_back(0xD9);
    return out;
}

}  // namespace core
