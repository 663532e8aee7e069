#include "platform/gdiplus_session.h"

#include <gdiplus.h>

namespace platform {

GdiplusSession::GdiplusSession() {
    Gdiplus::GdiplusStartupInput input;
    Gdiplus::GdiplusStartup(&token_, &input, nullptr);
}

GdiplusSession::~GdiplusSession() {
    if (token_) Gdiplus::GdiplusShutdown(token_);
}

std::unique_ptr<Gdiplus::Bitmap> LoadPicture(const std::wstring& path) {
    // Copied into a bitmap of our own so that the file is not held open.
    Gdiplus::Bitmap file(path.c_str());
    if (file.GetLastStatus() != Gdiplus::Ok) return nullptr;
    auto copy = std::make_unique<Gdiplus::Bitmap>(static_cast<INT>(file.GetWidth()),
                                                  static_cast<INT>(file.GetHeight()), PixelFormat32bppARGB);
    Gdiplus::Graphics g(copy.get());
    g.DrawImage(&file, 0, 0, static_cast<INT>(file.GetWidth()), static_cast<INT>(file.GetHeight()));
    return copy;
}

}  // namespace platform
