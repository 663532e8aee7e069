// TnTrayIcon: one icon in the notification area for the form that owns it, balloon hints, and the
// mouse actions on the icon turned into events.
#pragma once
#include <windows.h>
#include <shellapi.h>

#include <functional>
#include <string>

namespace platform {

enum class TBalloonIconType { None, Info, Warning, Error, User, BigWarning, BigError };

class TnTrayIcon {
public:
    static constexpr UINT kCallbackMessage = WM_USER + 1;

    TnTrayIcon();
    ~TnTrayIcon();
    TnTrayIcon(const TnTrayIcon&) = delete;
    TnTrayIcon& operator=(const TnTrayIcon&) = delete;

    // Adds the icon for the owner window; on the first call it also puts the tray procedure in front of
    // the owner's window procedure. True when the shell took the icon.
    bool Show(HWND owner);
    void ShowBallonHint();
    void Hide();
    // Shows another picture for the icon while it stays in place; the caller keeps the icon alive.
    bool ReplaceIcon(HICON icon);

    std::wstring nHint;
    std::wstring nBalloonTitle;
    std::wstring nBalloonText;
    TBalloonIconType nBalloonIconType = TBalloonIconType::None;
    HMENU nTrayMenu = nullptr;
    std::wstring nVersion;
    unsigned nIndent;
    std::function<void(void* sender)> nOnClick;
    std::function<void(void* sender)> nOnDblClick;
    NOTIFYICONDATAW nTrayIcon{};

private:
    static LRESULT CALLBACK TrayWndProc(HWND w, UINT msg, WPARAM wp, LPARAM lp);
    HWND owner_ = nullptr;
    WNDPROC oldProc_ = nullptr;
    bool added_ = false;
};

}  // namespace platform
