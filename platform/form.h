// A top-level form: a window with a solid fill, show/close events and a close query, the way the
// programs' forms behave.
#pragma once
#include <windows.h>

#include <string>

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
    void setClientSize(int w, int h);
    RECT bounds() const;
    void setTopMost(bool on);

protected:
    // FormShow: called after the form became visible.
    virtual void onShow() {}
    // FormCloseQuery: false keeps the form open.
    virtual bool onCloseQuery() { return true; }
    // FormClose: the form is hidden by default.
    virtual void onClose() { hide(); }
    virtual void onPaint(HDC dc, const RECT& client) {}

    LRESULT onMessage(UINT msg, WPARAM wp, LPARAM lp) override;
    COLORREF fill() const { return fill_; }

private:
    COLORREF fill_ = RGB(255, 255, 255);
    UniqueGdiObject fillBrush_;
};

}  // namespace platform
