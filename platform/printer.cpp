/*
 * Lists printers, holds the chosen printer's driver, port and DEVMODE, and prints one picture on
 * one page. Printer::Select opens the printer, reads its driver and port, and fills a fresh
 * DEVMODE block with the driver's defaults. ShowProperties edits that block in place, and CreateDc
 * opens a device context with it. PrintJob takes that DC, starts a document and page, draws with
 * StretchDIBits, and then ends or aborts the job; its destructor deletes the DC.
 */
#include "platform/printer.h"

#include <winspool.h>

#include <cstring>

namespace platform {
namespace {

// Opens a printer by name and closes it at scope exit; h stays null when opening fails.
struct PrinterHandle {
    HANDLE h = nullptr;
    explicit PrinterHandle(const std::wstring& name) {
        if (!::OpenPrinterW(const_cast<wchar_t*>(name.c_str()), &h, nullptr)) h = nullptr;
    }
    ~PrinterHandle() {
        if (h) ::ClosePrinter(h);
    }
    PrinterHandle(const PrinterHandle&) = delete;
    PrinterHandle& operator=(const PrinterHandle&) = delete;
};

// Holds a global memory block locked for the scope.
template <typename T>
struct GlobalLock {
    HGLOBAL m;
    T* p;
    // A null block leaves p null, and the destructor unlocks only a block that was locked.
    explicit GlobalLock(HGLOBAL mem) : m(mem), p(mem ? static_cast<T*>(::GlobalLock(mem)) : nullptr) {}
    ~GlobalLock() {
        if (p) ::GlobalUnlock(m);
    }
    GlobalLock(const GlobalLock&) = delete;
    GlobalLock& operator=(const GlobalLock&) = delete;
};

}  // namespace

std::vector<std::wstring> PrinterNames() {
    std::vector<std::wstring> names;
    const DWORD flags = PRINTER_ENUM_LOCAL | PRINTER_ENUM_CONNECTIONS;
    DWORD needed = 0, returned = 0;
    ::EnumPrintersW(flags, nullptr, 4, nullptr, 0, &needed, &returned);
    if (needed == 0) return names;
    std::vector<BYTE> buf(needed);
    if (!::EnumPrintersW(flags, nullptr, 4, buf.data(), needed, &needed, &returned)) return names;
    // The buffer begins with an array of records, and the strings they point to lie later in the
    // same buffer, so buf must outlive the loop.
    const auto* info = reinterpret_cast<const PRINTER_INFO_4W*>(buf.data());
    for (DWORD i = 0; i < returned; ++i)
        if (info[i].pPrinterName) names.emplace_back(info[i].pPrinterName);
    return names;
}

std::wstring DefaultPrinterName() {
    DWORD size = 0;
    ::GetDefaultPrinterW(nullptr, &size);
    if (size == 0) return {};
    std::wstring name(size, L'\0');
    if (!::GetDefaultPrinterW(name.data(), &size)) return {};
    // Cuts at the terminator so that the NUL is not part of the returned name.
    name.resize(wcsnlen(name.c_str(), name.size()));
    return name;
}

Printer::~Printer() {
    FreeDeviceMode();
}

void Printer::FreeDeviceMode() {
    if (deviceMode_) ::GlobalFree(deviceMode_);
    deviceMode_ = nullptr;
}

bool Printer::Select(const std::wstring& name) {
    if (name.empty()) return false;
    PrinterHandle printer(name);
    if (!printer.h) return false;
    DWORD needed = 0;
    ::GetPrinterW(printer.h, 2, nullptr, 0, &needed);
    std::wstring driver, port;
    if (needed) {
        std::vector<BYTE> buf(needed);
        if (::GetPrinterW(printer.h, 2, buf.data(), needed, &needed)) {
            const auto* info = reinterpret_cast<const PRINTER_INFO_2W*>(buf.data());
            if (info->pDriverName) driver = info->pDriverName;
            if (info->pPortName) port = info->pPortName;
        }
    }
    // With no output buffer and a zero mode, DocumentPropertiesW returns the DEVMODE size the
    // driver needs, including its private data.
    const LONG size =
        ::DocumentPropertiesW(nullptr, printer.h, const_cast<wchar_t*>(name.c_str()), nullptr, nullptr, 0);
    // GHND gives movable, zero-filled memory, which has to be locked before use.
    HGLOBAL mode = size > 0 ? ::GlobalAlloc(GHND, static_cast<SIZE_T>(size)) : nullptr;
    bool filled = false;
    if (mode) {
        GlobalLock<DEVMODEW> lock(mode);
        filled = lock.p && ::DocumentPropertiesW(nullptr, printer.h, const_cast<wchar_t*>(name.c_str()),
                                                 lock.p, nullptr, DM_OUT_BUFFER) == IDOK;
    }
    // A block the driver could not fill is dropped. The printer is still selected but has no
    // settings, and ShowProperties then returns false.
    if (mode && !filled) {
        ::GlobalFree(mode);
        mode = nullptr;
    }
    // The old block is freed only once the new printer has opened, so a Select that fails earlier
    // leaves the previous printer whole.
    FreeDeviceMode();
    device_ = name;
    driver_ = driver;
    port_ = port;
    deviceMode_ = mode;
    return true;
}

bool Printer::EnsureSelected() {
    // An empty default name makes Select return false.
    return !device_.empty() || Select(DefaultPrinterName());
}

bool Printer::ShowProperties(HWND owner) {
    if (!EnsureSelected() || !deviceMode_) return false;
    PrinterHandle printer(device_);
    if (!printer.h) return false;
    GlobalLock<DEVMODEW> lock(deviceMode_);
    if (!lock.p) return false;
    // The same block in and out: the driver edits the current settings.
    const LONG r = ::DocumentPropertiesW(owner, printer.h, const_cast<wchar_t*>(device_.c_str()), lock.p,
                                         lock.p, DM_IN_BUFFER | DM_IN_PROMPT | DM_OUT_BUFFER);
    return r == IDOK;
}

HDC Printer::CreateDc() const {
    if (device_.empty()) return nullptr;
    GlobalLock<DEVMODEW> lock(deviceMode_);
    // With no DEVMODE, lock.p is null and the driver's defaults apply; an empty driver name is
    // passed as null.
    return ::CreateDCW(driver_.empty() ? nullptr : driver_.c_str(), device_.c_str(), nullptr, lock.p);
}

PrintJob::PrintJob(HDC dc, const std::wstring& title) : dc_(dc) {
    if (!dc_) return;
    DOCINFOW doc{};
    doc.cbSize = sizeof(doc);
    doc.lpszDocName = title.c_str();
    // A failed StartDocW leaves started_ false, so Draw and End do nothing, and the destructor
    // still deletes the DC.
    if (::StartDocW(dc_, &doc) <= 0) return;
    if (::StartPage(dc_) <= 0) {
        ::AbortDoc(dc_);
        return;
    }
    started_ = true;
}

PrintJob::~PrintJob() {
    // A job destroyed without End is aborted before its DC is deleted.
    if (started_ && !ended_) ::AbortDoc(dc_);
    if (dc_) ::DeleteDC(dc_);
}

SIZE PrintJob::PageSize() const {
    // The printable area of the page in device pixels.
    return {::GetDeviceCaps(dc_, HORZRES), ::GetDeviceCaps(dc_, VERTRES)};
}

bool PrintJob::Draw(const core::ArgbBitmap& picture, const core::Rect& onPage) {
    if (!started_ || picture.width() == 0 || picture.height() == 0) return false;
    BITMAPINFO bi{};
    bi.bmiHeader.biSize = sizeof(bi.bmiHeader);
    bi.bmiHeader.biWidth = picture.width();
    bi.bmiHeader.biHeight = -picture.height();  // top-down, like the picture's rows
    bi.bmiHeader.biPlanes = 1;
    bi.bmiHeader.biBitCount = 32;
    bi.bmiHeader.biCompression = BI_RGB;
    ::SetStretchBltMode(dc_, HALFTONE);
    ::SetBrushOrgEx(dc_, 0, 0, nullptr);
    // Scales with HALFTONE, whose brush origin was reset just above. Under BI_RGB the alpha byte
    // is ignored, and a zero or GDI_ERROR result means the driver refused the drawing.
    const int lines =
        ::StretchDIBits(dc_, onPage.left, onPage.top, onPage.width(), onPage.height(), 0, 0, picture.width(),
                        picture.height(), picture.row(0), &bi, DIB_RGB_COLORS, SRCCOPY);
    return lines != 0 && lines != static_cast<int>(GDI_ERROR);
}

bool PrintJob::End() {
    if (!started_ || ended_) return false;
    // Set before EndPage, so a failed end is neither retried nor aborted a second time by the
    // destructor.
    ended_ = true;
    const bool pageOk = ::EndPage(dc_) > 0;
    if (!pageOk) {
        ::AbortDoc(dc_);
        return false;
    }
    return ::EndDoc(dc_) > 0;
}

}  // namespace platform
