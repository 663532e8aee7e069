// Keeps GDI+ started for the life of the program.
#pragma once
#include <windows.h>

#include <memory>
#include <string>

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

}  // namespace platform
