// What saving or mailing a full-screen capture as JPEG costs, against libjpeg writing the same picture with
// the same settings (quality, no chroma subsampling, fitted Huffman tables); and reading a full-screen
// clipboard bitmap.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <vector>

#include "core/dib.h"
#include "core/jpeg_encoder.h"

#ifdef INKOVER_HAVE_LIBJPEG
#include <cstdio>
#include <jpeglib.h>
#endif

namespace {

// A screen-like picture: flat areas, gradients and sharp-edged detail.
core::ArgbBitmap Screen(int w, int h) {
    core::ArgbBitmap p(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            std::uint32_t v = 0xFFF0F0F0;
            // The top 40 rows are a bar whose blue byte climbs with x: x * 64 / w runs 0 to 63, so
            // blue goes from 0xA0 to 0xDF and never carries into green; at x = 960 of 1920 the
            // pixel is 0xFF2050C0.
            if (y < 40)
                v = 0xFF2050A0 + static_cast<std::uint32_t>(x * 64 / w);
            else if ((x / 8 + y / 16) % 5 == 0 && (x * 7 + y * 3) % 11 < 6)
                v = 0xFF101010;
            else if (x > w / 2 && y > h / 2)
                v = 0xFF000000u | static_cast<std::uint32_t>((x ^ y) & 0xFF) << 8;
            p.at(x, y) = v;
        }
    return p;
}

void BM_EncodeJpeg(benchmark::State& state) {
    const core::ArgbBitmap picture = Screen(1920, 1080);
    const int quality = static_cast<int>(state.range(0));
    std::size_t size = 0;
    for (auto _ : state) {
        // The file is a fresh vector each iteration, so its allocation is part of the measured
        // cost; the last size is reported as "bytes".
        const std::vector<std::uint8_t> file = core::EncodeJpeg(picture, quality);
        size = file.size();
        benchmark::DoNotOptimize(file.data());
    }
    state.counters["bytes"] = static_cast<double>(size);
    state.SetItemsProcessed(state.iterations() * 1920 * 1080);
}
BENCHMARK(BM_EncodeJpeg)->Arg(50)->Arg(100)->Unit(benchmark::kMillisecond);

#ifdef INKOVER_HAVE_LIBJPEG
void BM_EncodeLibjpeg(benchmark::State& state) {
    const core::ArgbBitmap picture = Screen(1920, 1080);
    // The picture is turned into packed RGB before timing, so only libjpeg's compression is
    // measured.
    std::vector<unsigned char> rgb(1920 * 1080 * 3);
    for (int y = 0; y < 1080; ++y)
        for (int x = 0; x < 1920; ++x) {
            const std::uint32_t p = picture.at(x, y);
            unsigned char* d = &rgb[(static_cast<std::size_t>(y) * 1920 + x) * 3];
            // R, G and B come from bits 16, 8 and 0 of each ARGB pixel; alpha is dropped.
            d[0] = static_cast<unsigned char>(p >> 16), d[1] = static_cast<unsigned char>(p >> 8);
            d[2] = static_cast<unsigned char>(p);
        }
    std::size_t size = 0;
    for (auto _ : state) {
        // The compressor is created and destroyed inside the loop, so its setup is timed as our
        // encoder's is.
        jpeg_compress_struct c{};
        jpeg_error_mgr err{};
        c.err = jpeg_std_error(&err);
        jpeg_create_compress(&c);
        unsigned char* out = nullptr;
        unsigned long outSize = 0;
        jpeg_mem_dest(&c, &out, &outSize);
        c.image_width = 1920;
        c.image_height = 1080;
        c.input_components = 3;
        c.in_color_space = JCS_RGB;
        jpeg_set_defaults(&c);
        jpeg_set_quality(&c, static_cast<int>(state.range(0)), TRUE);
        c.optimize_coding = TRUE;
        // Sampling factors of 1 on all three components mean no chroma subsampling, overriding the
        // defaults set just above.
        for (int i = 0; i < 3; ++i) c.comp_info[i].h_samp_factor = c.comp_info[i].v_samp_factor = 1;
        jpeg_start_compress(&c, TRUE);
        while (c.next_scanline < c.image_height) {
            JSAMPROW row = &rgb[static_cast<std::size_t>(c.next_scanline) * 1920 * 3];
            jpeg_write_scanlines(&c, &row, 1);
        }
        jpeg_finish_compress(&c);
        jpeg_destroy_compress(&c);
        size = outSize;
        std::free(out);
    }
    state.counters["bytes"] = static_cast<double>(size);
    state.SetItemsProcessed(state.iterations() * 1920 * 1080);
}
BENCHMARK(BM_EncodeLibjpeg)->Arg(50)->Arg(100)->Unit(benchmark::kMillisecond);
#endif

void BM_ParseDib(benchmark::State& state) {
    // The DIB with a V5 header is built once outside the loop, so only parsing is timed.
    const std::vector<std::uint8_t> dib = core::EncodeDib(Screen(1920, 1080), core::DibHeader::V5);
    for (auto _ : state) {
        const core::DibResult r = core::ParseDib(dib);
        benchmark::DoNotOptimize(r.bitmap.row(0));
    }
    state.SetItemsProcessed(state.iterations() * 1920 * 1080);
}
BENCHMARK(BM_ParseDib)->Unit(benchmark::kMillisecond);

}  // namespace
