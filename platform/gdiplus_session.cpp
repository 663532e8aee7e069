/*
 * Keeps GDI+ running for the object's lifetime and turns picture files into 32-bit ARGB bitmaps.
 * LoadPicture is the base step. LoadPictureForDpi adds scaling from 96 dpi through
 * ResamplePicture, and LoadPictureIcon turns that result into an owned icon. A GdiplusSession must
 * be alive while any of these functions run.
 */
#include "platform/gdiplus_session.h"

#include <gdiplus.h>

#include <algorithm>

#include "platform/dpi.h"

namespace platform {

GdiplusSession::GdiplusSession() {
    Gdiplus::GdiplusStartupInput input;
    Gdiplus::GdiplusStartup(&token_, &input, nullptr);
}

// If GdiplusStartup failed, token_ stays 0, so there is no shutdown to balance.
GdiplusSession::~GdiplusSession() {
    if (token_) Gdiplus::GdiplusShutdown(token_);
}

std::unique_ptr<Gdiplus::Bitmap> LoadPicture(const std::wstring& path) {
    // Copied into a bitmap of our own so that the file is not held open.
    Gdiplus::Bitmap file(path.c_str());
    // The file-backed bitmap is destroyed at return, so nothing is left open whether this succeeds
    // or fails.
    if (file.GetLastStatus() != Gdiplus::Ok) return nullptr;
    auto copy = std::make_unique<Gdiplus::Bitmap>(static_cast<INT>(file.GetWidth()),
                                                  static_cast<INT>(file.GetHeight()), PixelFormat32bppARGB);
    Gdiplus::Graphics g(copy.get());
    g.DrawImage(&file, 0, 0, static_cast<INT>(file.GetWidth()), static_cast<INT>(file.GetHeight()));
    return copy;
}

std::unique_ptr<Gdiplus::Bitmap> ResamplePicture(Gdiplus::Bitmap& picture, int width, int height) {
    // A zero or negative size is raised to 1, so the bitmap constructor always gets a drawable
    // size.
    width = std::max(1, width);
    height = std::max(1, height);
    auto out = std::make_unique<Gdiplus::Bitmap>(width, height, PixelFormat32bppARGB);
    Gdiplus::Graphics g(out.get());
    g.SetInterpolationMode(Gdiplus::InterpolationModeHighQualityBicubic);
    g.SetPixelOffsetMode(Gdiplus::PixelOffsetModeHalf);
    // Edge pixels are repeated outwards rather than blended with transparent black.
    Gdiplus::ImageAttributes wrap;
    wrap.SetWrapMode(Gdiplus::WrapModeTileFlipXY);
    g.DrawImage(&picture, Gdiplus::Rect(0, 0, width, height), 0, 0, static_cast<INT>(picture.GetWidth()),
                static_cast<INT>(picture.GetHeight()), Gdiplus::UnitPixel, &wrap);
    return out;
}

std::unique_ptr<Gdiplus::Bitmap> LoadPictureForDpi(const std::wstring& path, UINT dpi) {
    auto picture = LoadPicture(path);
    // At 96 dpi, the loaded copy is returned as is and no resampling pass runs.
    if (!picture || dpi == 96) return picture;
    return ResamplePicture(*picture, Scale(static_cast<int>(picture->GetWidth()), dpi),
                           Scale(static_cast<int>(picture->GetHeight()), dpi));
}

UniqueIcon LoadPictureIcon(const std::wstring& path, UINT dpi) {
    UniqueIcon icon;
    if (auto picture = LoadPictureForDpi(path, dpi)) {
        HICON h = nullptr;
        if (picture->GetHICON(&h) == Gdiplus::Ok) icon.reset(h);
    }
    return icon;
}

}  // namespace platform
