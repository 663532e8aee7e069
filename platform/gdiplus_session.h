// Keeps GDI+ started for the life of the program.
#pragma once
#include <windows.h>

#include <memory>
#include <string>

#include "platform/handles.h"

namespace Gdiplus {
class Bitmap;
}

namespace platform {

class GdiplusSession {
public:
    GdiplusSession();
    ~GdiplusSession();
    GdiplusSession(const GdiplusSession&) = delete;
    GdiplusSession& operator=(const GdiplusSession&) = delete;

private:
    ULONG_PTR token_ = 0;
};

// Loads a picture file (PNG, BMP, JPEG, GIF, ICO) into a 32-bit bitmap; null when it cannot be read.
std::unique_ptr<Gdiplus::Bitmap> LoadPicture(const std::wstring& path);
// A picture drawn at another size with a high-quality bicubic filter (the same picture at its own size).
std::unique_ptr<Gdiplus::Bitmap> ResamplePicture(Gdiplus::Bitmap& picture, int width, int height);
// A picture designed at 96 dpi, loaded at its size for dpi; null when it cannot be read.
std::unique_ptr<Gdiplus::Bitmap> LoadPictureForDpi(const std::wstring& path, UINT dpi);
// The same as an icon (for buttons); empty when the file cannot be read.
UniqueIcon LoadPictureIcon(const std::wstring& path, UINT dpi);

}  // namespace platform
