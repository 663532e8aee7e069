/*
 * Encodes ARGB pictures to PNG through WIC and to JPEG and BMP through the core encoders. Each
 * save builds the whole file in memory before ReplaceFileBytes puts it in place. PNG goes through
 * Encode, which drives a WIC encoder over an in-memory stream from an EncoderInput describing the
 * rows and any encoder options. SaveMemoPicture chooses the format from the path's extension and
 * turns the compression slider into a PNG level or a JPEG quality. LoadArgb decodes the first
 * frame of any file WIC reads into 32-bit BGRA, bounded by the DIB limits.
 */
#include "platform/picture_file.h"

#include "platform/handles.h"

#include <windows.h>
#include <wincodec.h>

#include <algorithm>
#include <cstring>
#include <functional>
#include <vector>

#include "core/dib.h"
#include "core/jpeg_encoder.h"
#include "core/picture_save_format.h"
#include "platform/file_replace.h"

namespace platform {
namespace {

// Owns one COM interface pointer and releases it at scope exit. operator& hands out the slot for
// an out-parameter, so it is used on a holder that is still empty.
template <typename T>
struct Com {
    T* p = nullptr;
    ~Com() {
        if (p) p->Release();
    }
    T** operator&() { return &p; }
    T* operator->() const { return p; }
    explicit operator bool() const { return p != nullptr; }
};

// CoCreateInstance only succeeds once COM is initialised on the calling thread, which is why the
// callers hold a ComScope around it.
bool Factory(Com<IWICImagingFactory>& f) {
    return SUCCEEDED(
        ::CoCreateInstance(CLSID_WICImagingFactory, nullptr, CLSCTX_INPROC_SERVER, IID_PPV_ARGS(&f.p)));
}

// Rows of pixels in a WIC pixel format, top to bottom.
struct EncoderInput {
    GUID container;
    WICPixelFormatGUID format;
    // stride is the byte count of one row; Encode passes stride times height as the size of the
    // whole buffer.
    UINT width, height, stride;
    const BYTE* pixels;
    std::function<bool(IPropertyBag2*)> options;  // encoder options set before the frame starts
};

// Writes one encoder option; false when the encoder does not take it.
bool WriteOption(IPropertyBag2* bag, const wchar_t* name, VARIANT value) {
    PROPBAG2 option{};
    option.pstrName = const_cast<LPOLESTR>(name);
    return SUCCEEDED(bag->Write(1, &option, &value));
}

bool Encode(const EncoderInput& in, std::vector<std::uint8_t>& bytes) {
    Com<IWICImagingFactory> factory;
    if (!Factory(factory)) return false;
    Com<IStream> stream;
    // TRUE makes the stream free its memory block when it is released, so the memory goes away
    // with the Com holder.
    if (FAILED(::CreateStreamOnHGlobal(nullptr, TRUE, &stream))) return false;
    Com<IWICBitmapEncoder> encoder;
    if (FAILED(factory->CreateEncoder(in.container, nullptr, &encoder)) ||
        FAILED(encoder->Initialize(stream.p, WICBitmapEncoderNoCache)))
        return false;
    Com<IWICBitmapFrameEncode> frame;
    Com<IPropertyBag2> options;
    if (FAILED(encoder->CreateNewFrame(&frame, &options))) return false;
    // Options have to be in the bag before frame->Initialize takes it. An options function with no
    // bag, or one that returns false, aborts the encode.
    if (in.options && (!options || !in.options(options.p))) return false;
    if (FAILED(frame->Initialize(options.p))) return false;
    WICPixelFormatGUID format = in.format;
    // SetPixelFormat may replace format with the nearest one the encoder supports; the next line
    // refuses any replacement, so rows are never read in another layout.
    if (FAILED(frame->SetSize(in.width, in.height)) || FAILED(frame->SetPixelFormat(&format))) return false;
    if (format != in.format) return false;
    if (FAILED(frame->WritePixels(in.height, in.stride, in.stride * in.height, const_cast<BYTE*>(in.pixels))))
        return false;
    // The frame is committed before the encoder, and the stream holds the finished file only after
    // both.
    if (FAILED(frame->Commit()) || FAILED(encoder->Commit())) return false;
    STATSTG st{};
    // The bound keeps the byte count within what a single ULONG-sized Read can fill.
    if (FAILED(stream->Stat(&st, STATFLAG_NONAME)) || st.cbSize.QuadPart > 0x7FFFFFFF) return false;
    bytes.resize(static_cast<size_t>(st.cbSize.QuadPart));
    LARGE_INTEGER zero{};
    ULONG read = 0;
    // Writing left the stream position after the data, so it is rewound before reading everything
    // back.
    return SUCCEEDED(stream->Seek(zero, STREAM_SEEK_SET, nullptr)) &&
           SUCCEEDED(stream->Read(bytes.data(), static_cast<ULONG>(bytes.size()), &read)) &&
           read == bytes.size();
}

// E.g. 20000 by 20000 is 1.6e9 bytes and is accepted; 30000 by 20000 is 2.4e9 and is refused.
bool Encodable(const core::ArgbBitmap& picture) {
    // WIC takes a frame's byte count as a UINT; the memo layer is far below this.
    return picture.width() > 0 && picture.height() > 0 &&
           static_cast<std::uint64_t>(picture.width()) * picture.height() * 4 <= 0x7FFFFFFF;
}

// A stride of width times 4 reads all rows as one block that starts at row(0).
EncoderInput BgraInput(const core::ArgbBitmap& picture) {
    const UINT w = static_cast<UINT>(picture.width()), h = static_cast<UINT>(picture.height());
    // Straight alpha, the layer's own layout.
    return {GUID_ContainerFormatPng,
            GUID_WICPixelFormat32bppBGRA,
            w,
            h,
            w * 4,
            reinterpret_cast<const BYTE*>(picture.row(0)),
            {}};
}

// Encoded in memory and then put in place at once: a failed write never leaves a broken picture.
bool EncodeAndReplace(const EncoderInput& in, const std::wstring& path) {
    ComScope com;
    std::vector<std::uint8_t> bytes;
    // The file is touched only when the whole encode has succeeded.
    return Encode(in, bytes) && ReplaceFileBytes(path, bytes);
}

}  // namespace

bool SavePng(const core::ArgbBitmap& picture, const std::wstring& path) {
    if (!Encodable(picture)) return false;
    return EncodeAndReplace(BgraInput(picture), path);
}

bool SavePng(const core::ArgbBitmap& picture, const std::wstring& path, int compressionLevel) {
    if (!Encodable(picture)) return false;
    EncoderInput in = BgraInput(picture);
    // E.g. 12 becomes 9 and -3 becomes 0.
    const int level = std::clamp(compressionLevel, 0, 9);
    in.options = [level](IPropertyBag2* bag) {
        VARIANT filter;
        ::VariantInit(&filter);
        filter.vt = VT_UI1;
        // There are only two outcomes: level 0 gives no filtering, and every level from 1 to 9
        // gives adaptive filtering.
        filter.bVal = static_cast<BYTE>(level == 0 ? WICPngFilterNone : WICPngFilterAdaptive);
        // An encoder without the option still writes a valid PNG: the level only trades size for time.
        WriteOption(bag, L"FilterOption", filter);
        // Returns true whatever WriteOption reports, so an ignored option never stops the save.
        return true;
    };
    return EncodeAndReplace(in, path);
}

bool SaveJpeg(const core::ArgbBitmap& picture, const std::wstring& path, int quality) {
    // Our own writer: Wine's WIC encoder takes "ImageQuality" and still writes quality 75.
    const std::vector<std::uint8_t> bytes = core::EncodeJpeg(picture, std::clamp(quality, 0, 100));
    // Empty output counts as failure and leaves the file untouched.
    return !bytes.empty() && ReplaceFileBytes(path, bytes);
}

bool SaveBmp(const core::ArgbBitmap& picture, const std::wstring& path) {
    // Written directly: WIC's BMP encoder drops the alpha byte on some Windows versions.
    const std::vector<std::uint8_t> bytes = core::EncodeBmpFile(picture);
    // As with JPEG, an empty encoding means failure and nothing is written.
    return !bytes.empty() && ReplaceFileBytes(path, bytes);
}

PictureSaveResult SaveMemoPicture(const core::ArgbBitmap& picture, const std::wstring& path,
                                  double compression) {
    // Views the wide string as UTF-16 without copying; both use 16-bit units on Windows.
    const std::u16string_view path16(reinterpret_cast<const char16_t*>(path.data()), path.size());
    bool saved = false;
    // NoFormat returns before any encoder runs, so no file is touched.
    switch (core::PictureFormatForPath(path16)) {
        case core::PictureFormat::None:
            return PictureSaveResult::NoFormat;
        case core::PictureFormat::Bmp:
            saved = SaveBmp(picture, path);
            break;
        case core::PictureFormat::Png:
            saved = SavePng(picture, path, core::PngCompressionLevel(compression));
            break;
        case core::PictureFormat::Jpeg:
            saved = SaveJpeg(picture, path, core::JpegQuality(compression));
            break;
    }
    return saved ? PictureSaveResult::Saved : PictureSaveResult::Failed;
}

// Every failure below returns a default-constructed, empty bitmap.
core::ArgbBitmap LoadArgb(const std::wstring& path) {
    ComScope com;
    Com<IWICImagingFactory> factory;
    if (!Factory(factory)) return {};
    Com<IWICBitmapDecoder> decoder;
    if (FAILED(factory->CreateDecoderFromFilename(path.c_str(), nullptr, GENERIC_READ,
                                                  WICDecodeMetadataCacheOnLoad, &decoder)))
        return {};
    Com<IWICBitmapFrameDecode> frame;
    if (FAILED(decoder->GetFrame(0, &frame))) return {};
    Com<IWICFormatConverter> converter;
    // Converting to 32bppBGRA gives straight alpha in the bitmap's own byte order, whatever the
    // file's stored format.
    if (FAILED(factory->CreateFormatConverter(&converter)) ||
        FAILED(converter->Initialize(frame.p, GUID_WICPixelFormat32bppBGRA, WICBitmapDitherTypeNone, nullptr,
                                     0, WICBitmapPaletteTypeCustom)))
        return {};
    UINT w = 0, h = 0;
    // The same bound as clipboard pictures: a file claiming more would not fit a 32-bit process.
    const core::DibLimits limits;
    // The checks come before the allocation. The product is formed in 64 bits, so e.g. 70000 by
    // 70000 (4.9e9 pixels) is compared exactly instead of wrapping.
    if (FAILED(converter->GetSize(&w, &h)) || w == 0 || h == 0 || w > static_cast<UINT>(limits.maxSide) ||
        h > static_cast<UINT>(limits.maxSide) || std::int64_t{w} * h > limits.maxPixels)
        return {};
    core::ArgbBitmap out(static_cast<int>(w), static_cast<int>(h));
    // A stride of w times 4 and a total of w times h times 4 bytes match the bitmap's contiguous
    // rows.
    if (FAILED(converter->CopyPixels(nullptr, w * 4, w * h * 4, reinterpret_cast<BYTE*>(out.row(0)))))
        return {};
    return out;
}

}  // namespace platform
