// A top-level form: a window with a solid fill, show/close events and a close query, the way the
// programs' forms behave.
#pragma once
#include <windows.h>

#include <string>
#include <vector>

#include "platform/dpi.h"
#include "platform/handles.h"
#include "platform/window.h"

namespace platform {

struct FormArgs {
    const wchar_t* className = nullptr;
    std::wstring caption;
    DWORD style = WS_POPUP;
    DWORD exStyle = 0;
    int x = 0, y = 0;
    bool centred = false;  // centred on the primary screen; x and y are then ignored
    int clientWidth = 100, clientHeight = 100;
    COLORREF fill = RGB(255, 255, 255);
    HWND owner = nullptr;
    HICON icon = nullptr;
    HICON iconSmall = nullptr;
    // The client size (and the controls on the form) are designed at 96 dpi and scaled to the DPI of the
    // monitor the form is on; false for forms sized in screen pixels (overlays, pictures, the stage).
    bool scaled = false;
};

// Sky blue, the fill of the programs' palette and dialogs.
inline constexpr COLORREF kSkyBlue = RGB(0x87, 0xCE, 0xEB);

class Form : public Window {
public:
    bool createForm(const FormArgs& args);

    void show(int cmd = SW_SHOW);
    void hide();
    // Asks the form to close: runs the close query, then onClose.
    void close();

    void setBounds(int x, int y, int w, int h);
    // For a scaled form, w and h are designed sizes.
    void setClientSize(int w, int h);
    RECT bounds() const;
    void setTopMost(bool on);

    // The DPI the form is laid out for, and a designed length scaled to it.
    UINT dpi() const { return dpi_; }
    int scale(int designed) const { return Scale(designed, dpi_); }
    // Lays the form out again for another DPI: fonts remade, controls moved and sized, and, for a scaled
    // form, the window put in the suggested rectangle (or grown about its top-left corner when there is none).
    void applyDpi(UINT dpi, const RECT* suggested);

protected:
    // FormShow: called after the form became visible.
    virtual void onShow() {}
    // FormCloseQuery: false keeps the form open.
    virtual bool onCloseQuery() { return true; }
    // FormClose: the form is hidden by default.
    virtual void onClose() { hide(); }
    virtual void onPaint(HDC dc, const RECT& client) {}
    // After the form was laid out for a new DPI: redo what the form sizes itself.
    virtual void onDpiChanged(UINT oldDpi, UINT newDpi) { (void)oldDpi, (void)newDpi; }
    // A font the form keeps made for its DPI (the form does not own it).
    void trackFont(DpiFont& font);

    LRESULT onMessage(UINT msg, WPARAM wp, LPARAM lp) override;
    COLORREF fill() const { return fill_; }

private:
    COLORREF fill_ = RGB(255, 255, 255);
    UniqueGdiObject fillBrush_;
    UINT dpi_ = 96;
    bool scaled_ = false;
    std::vector<DpiFont*> fonts_;
};

}  // namespace platform
