// The one owner of Inkover's forms: creates them in their fixed order and lets them reach each other.
#pragma once
#include <windows.h>

#include <memory>

namespace inkover {

class TInkoverMainForm;
class TInkoverCanvasForm;
class TSetFontForm;
class TPrintForm;
class TIconForm;
class TVersionForm;
class TDeskTopBoardForm;

class InkoverApp {
public:
    InkoverApp();
    ~InkoverApp();

    // Creates the hidden owner window and the forms, in order; false when a window cannot be made.
    bool CreateForms();
    int Run();

    HWND OwnerWindow() const { return owner_; }
    HICON AppIcon() const { return icon_; }
    HICON AppIconSmall() const { return iconSmall_; }

    std::unique_ptr<TInkoverMainForm> InkoverMainForm;
    std::unique_ptr<TInkoverCanvasForm> InkoverCanvasForm;
    std::unique_ptr<TSetFontForm> SetFontForm;
    std::unique_ptr<TPrintForm> PrintForm;
    std::unique_ptr<TIconForm> IconForm;
    std::unique_ptr<TVersionForm> VersionForm;
    std::unique_ptr<TDeskTopBoardForm> DeskTopBoardForm;

private:
    HWND owner_ = nullptr;
    HICON icon_ = nullptr;
    HICON iconSmall_ = nullptr;
};

// The running program's owner of forms.
InkoverApp& App();

}  // namespace inkover
