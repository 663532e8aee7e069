// The printer a program prints on: the system's printer list, the chosen printer with its device
// settings (DEVMODE), the driver's own settings dialog, and a print job of one picture on one page.
#pragma once
#include <windows.h>

#include <string>
#include <vector>

#include "core/argb_bitmap.h"
#include "core/geometry.h"

namespace platform {

// Names of the installed printers, local and connected.
std::vector<std::wstring> PrinterNames();
// The system's default printer, or empty.
std::wstring DefaultPrinterName();

class Printer {
public:
    Printer() = default;
    ~Printer();
    Printer(const Printer&) = delete;
    Printer& operator=(const Printer&) = delete;

    // Makes the named printer the current one with the driver's default settings; false when it cannot
    // be opened (the current printer then stays).
    bool Select(const std::wstring& name);
    // The current printer, the default printer when none was chosen.
    bool EnsureSelected();
    const std::wstring& Device() const { return device_; }
    const std::wstring& Driver() const { return driver_; }
    const std::wstring& Port() const { return port_; }
    // The printer's settings, a global memory block holding a DEVMODEW (null before a printer is chosen).
    HGLOBAL DeviceMode() const { return deviceMode_; }

    // The driver's property dialog over the current settings; false when it was cancelled or failed.
    bool ShowProperties(HWND owner);

    // A device context on the current printer with its settings, or null.
    HDC CreateDc() const;

private:
    void FreeDeviceMode();
    std::wstring device_, driver_, port_;
    HGLOBAL deviceMode_ = nullptr;
};

// One print job: StartDoc and StartPage at construction, EndPage and EndDoc by End(), AbortDoc when
// destroyed without End() (a failed job never reaches the printer half-done).
class PrintJob {
public:
    PrintJob(HDC dc, const std::wstring& title);
    ~PrintJob();
    PrintJob(const PrintJob&) = delete;
    PrintJob& operator=(const PrintJob&) = delete;
    bool Started() const { return started_; }
    SIZE PageSize() const;
    // Stretches the picture into the rectangle of the page; false when the driver refused it.
    bool Draw(const core::ArgbBitmap& picture, const core::Rect& onPage);
    bool End();

private:
    HDC dc_;
    bool started_ = false;
    bool ended_ = false;
};

}  // namespace platform
