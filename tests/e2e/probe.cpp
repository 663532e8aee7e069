// The end-to-end tests' eyes and hands inside Wine: lists windows, reads texts, presses dialog buttons
// and sends messages the way another program would. Output is UTF-8, one record per line.
//
//   probe windows                   hwnd pid visible class title left top right bottom exstyle
//   probe children HWND             hwnd id class text   (child windows)
//   probe click HWND ID             presses the dialog button with that id
//   probe settext CLASS TEXT        WM_SETTEXT to the edit with id 1000 in the window of that class
//   probe settexthwnd HWND TEXT     WM_SETTEXT to that window (an edit, or a combo box with an edit)
//   probe copydata TITLE DWDATA TEXT    WM_COPYDATA with the text (UTF-16, NUL included)
//   probe message HWND MSG WPARAM LPARAM    SendMessageW, prints the result
//   probe post HWND MSG WPARAM LPARAM       PostMessageW
//   probe settextfile CLASS PATH    the same with a UTF-8 file's text (longer than a command line allows)
//   probe showmenu X Y PATH SECONDS a popup menu of this probe's own at (X, Y), built from a UTF-8 file of
//                                   "state<TAB>text" lines (state letters: s separator, g greyed, c checked,
//                                   p submenu), open for that long: the reference picture of a menu
//                                   with those items
//   probe setclip TEXT              puts the text on the clipboard
//   probe saveclip PATH             the clipboard's bitmap (CF_BITMAP, as other programs read it) as a
//                                   24-bit BMP file
//   probe putclip PATH              puts a BMP file on the clipboard as CF_DIB
//   probe show HWND [CMD]           ShowWindow with SW_SHOWNORMAL or the given command number
//   probe controls HWND             hwnd id class enabled visible checked left top right bottom text (child
//                                   windows, bounds on screen; checked is BM_GETCHECK, 0 for non-buttons)
//   probe comboitems HWND           the items of a combo box, one a line, after a first line with the
//                                   count and the selected index
//   probe fontfamilies              the face names the system enumerates on the screen, in its order
//   probe listen TITLE SECONDS      a top-level window with that title for that long; prints each WM_COPYDATA
//                                   it receives as dwData cbData wParam text (the text read within cbData)
//   probe tooltip HWND              the text of the tool a tooltip window is showing now (read through the
//                                   tooltip's own process, where its message writes it)
//   probe version PATH              the file's version resource as the system reads it: "fixed" with the
//                                   file and product versions and the file type, then per translation
//                                   "string LLLLCCCC NAME VALUE"
#include <windows.h>
#include <shellapi.h>
#include <commctrl.h>

#include <cstdio>
#include <cstring>
#include <cwchar>
#include <string>
#include <vector>

namespace {

void Out(const std::wstring& s) {
    int n = ::WideCharToMultiByte(CP_UTF8, 0, s.c_str(), static_cast<int>(s.size()), nullptr, 0, nullptr, nullptr);
    std::string u(static_cast<size_t>(n), '\0');
    ::WideCharToMultiByte(CP_UTF8, 0, s.c_str(), static_cast<int>(s.size()), u.data(), n, nullptr, nullptr);
    u.push_back('\n');
    DWORD written;
    ::WriteFile(::GetStdHandle(STD_OUTPUT_HANDLE), u.data(), static_cast<DWORD>(u.size()), &written, nullptr);
}

// TTM_GETCURRENTTOOLW writes into memory of the tooltip's process: the request and the text buffer are
// placed there and read back.
int PrintToolTipText(HWND tip) {
    DWORD pid = 0;
    ::GetWindowThreadProcessId(tip, &pid);
    HANDLE process = ::OpenProcess(PROCESS_VM_OPERATION | PROCESS_VM_READ | PROCESS_VM_WRITE, FALSE, pid);
    if (!process) return 1;
    constexpr size_t kChars = 512;
    const size_t size = sizeof(TTTOOLINFOW) + kChars * sizeof(wchar_t);
    auto* remote = static_cast<char*>(::VirtualAllocEx(process, nullptr, size, MEM_COMMIT, PAGE_READWRITE));
    int rc = 1;
    if (remote) {
        std::vector<char> local(size, 0);
        TTTOOLINFOW ti{};
        ti.cbSize = sizeof(ti);
        ti.lpszText = reinterpret_cast<wchar_t*>(remote + sizeof(ti));
        std::memcpy(local.data(), &ti, sizeof(ti));
        DWORD_PTR found = 0;
        if (::WriteProcessMemory(process, remote, local.data(), size, nullptr) &&
            ::SendMessageTimeoutW(tip, TTM_GETCURRENTTOOLW, 0, reinterpret_cast<LPARAM>(remote), SMTO_ABORTIFHUNG,
                                  10000, &found) &&
            found && ::ReadProcessMemory(process, remote, local.data(), size, nullptr)) {
            local[size - 1] = local[size - 2] = 0;
            Out(reinterpret_cast<const wchar_t*>(local.data() + sizeof(ti)));
            rc = 0;
        }
        ::VirtualFreeEx(process, remote, 0, MEM_RELEASE);
    }
    ::CloseHandle(process);
    return rc;
}

std::wstring Escape(std::wstring s) {
    std::wstring r;
    for (wchar_t c : s) {
        if (c == L'\r') r += L"\\r";
        else if (c == L'\n') r += L"\\n";
        else if (c == L'\t') r += L"\\t";
        else if (c == L'\\') r += L"\\\\";
        else r += c;
    }
    return r;
}

std::wstring TextOf(HWND w) {
    wchar_t buf[4096] = {};
    // WM_GETTEXT works across processes for every window, unlike GetWindowText on controls.
    ::SendMessageTimeoutW(w, WM_GETTEXT, 4096, reinterpret_cast<LPARAM>(buf), SMTO_ABORTIFHUNG, 2000, nullptr);
    return buf;
}

std::wstring ClassOf(HWND w) {
    wchar_t buf[256] = {};
    ::GetClassNameW(w, buf, 256);
    return buf;
}

HWND ParseHwnd(const wchar_t* s) { return reinterpret_cast<HWND>(static_cast<uintptr_t>(std::wcstoull(s, nullptr, 0))); }

BOOL CALLBACK ListTop(HWND w, LPARAM) {
    DWORD pid = 0;
    ::GetWindowThreadProcessId(w, &pid);
    RECT r{};
    ::GetWindowRect(w, &r);
    wchar_t title[1024] = {};
    ::GetWindowTextW(w, title, 1024);
    wchar_t line[2048];
    swprintf(line, 2048, L"%llu\t%lu\t%d\t%ls\t%ls\t%ld\t%ld\t%ld\t%ld\t%lu",
             static_cast<unsigned long long>(reinterpret_cast<uintptr_t>(w)), pid, ::IsWindowVisible(w) ? 1 : 0,
             ClassOf(w).c_str(), Escape(title).c_str(), r.left, r.top, r.right, r.bottom,
             static_cast<unsigned long>(::GetWindowLongPtrW(w, GWL_EXSTYLE)));
    Out(line);
    return TRUE;
}

BOOL CALLBACK ListControl(HWND w, LPARAM) {
    RECT r{};
    ::GetWindowRect(w, &r);
    DWORD_PTR checked = 0;
    if (ClassOf(w) == L"Button")
        ::SendMessageTimeoutW(w, BM_GETCHECK, 0, 0, SMTO_ABORTIFHUNG, 2000, &checked);
    wchar_t line[4096];
    swprintf(line, 4096, L"%llu\t%d\t%ls\t%d\t%d\t%d\t%ld\t%ld\t%ld\t%ld\t%ls",
             static_cast<unsigned long long>(reinterpret_cast<uintptr_t>(w)), ::GetDlgCtrlID(w), ClassOf(w).c_str(),
             ::IsWindowEnabled(w) ? 1 : 0, ::IsWindowVisible(w) ? 1 : 0, static_cast<int>(checked), r.left, r.top,
             r.right, r.bottom, Escape(TextOf(w)).c_str());
    Out(line);
    return TRUE;
}

BOOL CALLBACK ListChild(HWND w, LPARAM) {
    wchar_t line[4096];
    swprintf(line, 4096, L"%llu\t%d\t%ls\t%ls", static_cast<unsigned long long>(reinterpret_cast<uintptr_t>(w)),
             ::GetDlgCtrlID(w), ClassOf(w).c_str(), Escape(TextOf(w)).c_str());
    Out(line);
    return TRUE;
}

int CALLBACK ListFaceName(const LOGFONTW* font, const TEXTMETRICW*, DWORD, LPARAM) {
    Out(Escape(font->lfFaceName));
    return 1;
}

LRESULT CALLBACK ListenProc(HWND w, UINT msg, WPARAM wp, LPARAM lp) {
    if (msg != WM_COPYDATA) return ::DefWindowProcW(w, msg, wp, lp);
    const auto* cds = reinterpret_cast<const COPYDATASTRUCT*>(lp);
    const auto* data = static_cast<const wchar_t*>(cds->lpData);
    const size_t units = data ? cds->cbData / sizeof(wchar_t) : 0;
    std::wstring text(data, units);
    if (!text.empty() && text.back() == L'\0') text.pop_back();
    Out(std::to_wstring(cds->dwData) + L"\t" + std::to_wstring(cds->cbData) + L"\t" +
        std::to_wstring(static_cast<unsigned long long>(wp)) + L"\t" + Escape(text));
    return TRUE;
}

int Listen(const wchar_t* title, DWORD seconds) {
    WNDCLASSW wc{};
    wc.lpfnWndProc = ListenProc;
    wc.hInstance = ::GetModuleHandleW(nullptr);
    wc.lpszClassName = L"ProbeListener";
    ::RegisterClassW(&wc);
    HWND w = ::CreateWindowExW(0, wc.lpszClassName, title, WS_OVERLAPPED, 0, 0, 100, 100, nullptr, nullptr,
                               wc.hInstance, nullptr);
    if (!w) return 1;
    const DWORD end = ::GetTickCount() + seconds * 1000;
    while (static_cast<LONG>(end - ::GetTickCount()) > 0) {
        ::MsgWaitForMultipleObjects(0, nullptr, FALSE, 100, QS_ALLINPUT);
        MSG m;
        while (::PeekMessageW(&m, nullptr, 0, 0, PM_REMOVE)) ::DispatchMessageW(&m);
    }
    ::DestroyWindow(w);
    return 0;
}

std::wstring ReadUtf8File(const wchar_t* path) {
    FILE* f = _wfopen(path, L"rb");
    if (!f) return {};
    std::string bytes;
    char buf[65536];
    for (size_t got; (got = fread(buf, 1, sizeof buf, f)) > 0;) bytes.append(buf, got);
    fclose(f);
    int n = ::MultiByteToWideChar(CP_UTF8, 0, bytes.data(), static_cast<int>(bytes.size()), nullptr, 0);
    std::wstring text(static_cast<size_t>(n), L'\0');
    ::MultiByteToWideChar(CP_UTF8, 0, bytes.data(), static_cast<int>(bytes.size()), text.data(), n);
    return text;
}

void CALLBACK EndMenuTimer(HWND, UINT, UINT_PTR, DWORD) {
    ::EndMenu();
}

int ShowReferenceMenu(int x, int y, const wchar_t* path, int seconds) {
    HMENU menu = ::CreatePopupMenu();
    const std::wstring all = ReadUtf8File(path);
    for (size_t at = 0; at < all.size();) {
        size_t end = all.find(L'\n', at);
        if (end == std::wstring::npos) end = all.size();
        const std::wstring line = all.substr(at, end - at);
        at = end + 1;
        const size_t tab = line.find(L'\t');
        if (tab == std::wstring::npos) continue;
        const std::wstring state = line.substr(0, tab);
        const std::wstring text = line.substr(tab + 1);
        if (state.find(L's') != std::wstring::npos) {
            ::AppendMenuW(menu, MF_SEPARATOR, 0, nullptr);
            continue;
        }
        UINT flags = MF_STRING;
        if (state.find(L'g') != std::wstring::npos) flags |= MF_GRAYED;
        if (state.find(L'c') != std::wstring::npos) flags |= MF_CHECKED;
        if (state.find(L'p') != std::wstring::npos) {
            HMENU sub = ::CreatePopupMenu();
            ::AppendMenuW(sub, MF_STRING, 1, L"-");
            ::AppendMenuW(menu, flags | MF_POPUP, reinterpret_cast<UINT_PTR>(sub), text.c_str());
        } else {
            ::AppendMenuW(menu, flags, 100 + at, text.c_str());
        }
    }
    HWND owner = ::CreateWindowExW(0, L"STATIC", L"probe-menu-owner", WS_POPUP, 0, 0, 1, 1, nullptr, nullptr,
                                   ::GetModuleHandleW(nullptr), nullptr);
    ::SetTimer(nullptr, 0, static_cast<UINT>(seconds) * 1000, &EndMenuTimer);
    ::SetForegroundWindow(owner);
    ::TrackPopupMenu(menu, TPM_RETURNCMD | TPM_LEFTALIGN | TPM_TOPALIGN | TPM_RIGHTBUTTON, x, y, 0, owner,
                     nullptr);
    ::DestroyMenu(menu);
    ::DestroyWindow(owner);
    return 0;
}

int SetClipboardText(const std::wstring& text) {
    if (!::OpenClipboard(nullptr)) return 1;
    ::EmptyClipboard();
    HGLOBAL g = ::GlobalAlloc(GMEM_MOVEABLE, (text.size() + 1) * sizeof(wchar_t));
    if (!g) {
        ::CloseClipboard();
        return 1;
    }
    std::memcpy(::GlobalLock(g), text.c_str(), (text.size() + 1) * sizeof(wchar_t));
    ::GlobalUnlock(g);
    const bool ok = ::SetClipboardData(CF_UNICODETEXT, g) != nullptr;
    if (!ok) ::GlobalFree(g);
    ::CloseClipboard();
    return ok ? 0 : 1;
}

int SaveClipboardBitmap(const std::wstring& path) {
    if (!::OpenClipboard(nullptr)) return 1;
    HBITMAP bm = static_cast<HBITMAP>(::GetClipboardData(CF_BITMAP));
    BITMAP info{};
    if (!bm || !::GetObjectW(bm, sizeof(info), &info) || info.bmWidth <= 0 || info.bmHeight <= 0) {
        ::CloseClipboard();
        return 1;
    }
    BITMAPINFOHEADER h{};
    h.biSize = sizeof(h);
    h.biWidth = info.bmWidth;
    h.biHeight = info.bmHeight;
    h.biPlanes = 1;
    h.biBitCount = 24;
    const DWORD stride = (static_cast<DWORD>(info.bmWidth) * 3 + 3) & ~3u;
    h.biSizeImage = stride * static_cast<DWORD>(info.bmHeight);
    std::string bits(h.biSizeImage, '\0');
    HDC screen = ::GetDC(nullptr);
    const int rows = ::GetDIBits(screen, bm, 0, static_cast<UINT>(info.bmHeight), bits.data(),
                                 reinterpret_cast<BITMAPINFO*>(&h), DIB_RGB_COLORS);
    ::ReleaseDC(nullptr, screen);
    ::CloseClipboard();
    if (rows != info.bmHeight) return 1;
    BITMAPFILEHEADER f{};
    f.bfType = 0x4D42;
    f.bfOffBits = sizeof(f) + sizeof(h);
    f.bfSize = f.bfOffBits + h.biSizeImage;
    FILE* out = _wfopen(path.c_str(), L"wb");
    if (!out) return 1;
    std::fwrite(&f, sizeof(f), 1, out);
    std::fwrite(&h, sizeof(h), 1, out);
    std::fwrite(bits.data(), 1, bits.size(), out);
    std::fclose(out);
    return 0;
}

int PutClipboardBitmap(const std::wstring& path) {
    // As CF_DIB: the clipboard keeps a copy of the memory after this probe has ended.
    FILE* in = _wfopen(path.c_str(), L"rb");
    if (!in) return 1;
    std::string file;
    char chunk[65536];
    for (size_t n; (n = std::fread(chunk, 1, sizeof(chunk), in)) > 0;) file.append(chunk, n);
    std::fclose(in);
    if (file.size() <= sizeof(BITMAPFILEHEADER)) return 1;
    const size_t size = file.size() - sizeof(BITMAPFILEHEADER);
    HGLOBAL g = ::GlobalAlloc(GMEM_MOVEABLE, size);
    if (!g) return 1;
    std::memcpy(::GlobalLock(g), file.data() + sizeof(BITMAPFILEHEADER), size);
    ::GlobalUnlock(g);
    if (!::OpenClipboard(nullptr)) {
        ::GlobalFree(g);
        return 1;
    }
    ::EmptyClipboard();
    const bool ok = ::SetClipboardData(CF_DIB, g) != nullptr;
    if (!ok) ::GlobalFree(g);
    ::CloseClipboard();
    return ok ? 0 : 1;
}

int PrintVersion(const wchar_t* path) {
    DWORD ignored = 0;
    const DWORD size = ::GetFileVersionInfoSizeW(path, &ignored);
    if (size == 0) return 1;
    std::vector<BYTE> block(size);
    if (!::GetFileVersionInfoW(path, 0, size, block.data())) return 1;
    VS_FIXEDFILEINFO* fixed = nullptr;
    UINT len = 0;
    if (!::VerQueryValueW(block.data(), L"\\", reinterpret_cast<void**>(&fixed), &len) || len < sizeof *fixed)
        return 1;
    wchar_t line[160];
    swprintf(line, 160, L"fixed\t%u.%u.%u.%u\t%u.%u.%u.%u\t%lu", HIWORD(fixed->dwFileVersionMS),
             LOWORD(fixed->dwFileVersionMS), HIWORD(fixed->dwFileVersionLS), LOWORD(fixed->dwFileVersionLS),
             HIWORD(fixed->dwProductVersionMS), LOWORD(fixed->dwProductVersionMS),
             HIWORD(fixed->dwProductVersionLS), LOWORD(fixed->dwProductVersionLS), fixed->dwFileType);
    Out(line);
    struct Translation { WORD language, codePage; };
    Translation* tr = nullptr;
    if (!::VerQueryValueW(block.data(), L"\\VarFileInfo\\Translation", reinterpret_cast<void**>(&tr), &len))
        return 0;
    static const wchar_t* const kNames[] = {L"CompanyName", L"FileDescription", L"FileVersion", L"InternalName",
                                            L"LegalCopyright", L"OriginalFilename", L"ProductName",
                                            L"ProductVersion"};
    for (UINT i = 0; i < len / sizeof(Translation); ++i) {
        wchar_t block_name[16];
        swprintf(block_name, 16, L"%04x%04x", tr[i].language, tr[i].codePage);
        for (const wchar_t* name : kNames) {
            const std::wstring sub = std::wstring(L"\\StringFileInfo\\") + block_name + L"\\" + name;
            wchar_t* value = nullptr;
            UINT chars = 0;
            if (!::VerQueryValueW(block.data(), sub.c_str(), reinterpret_cast<void**>(&value), &chars)) continue;
            Out(std::wstring(L"string\t") + block_name + L"\t" + name + L"\t" + Escape(value));
        }
    }
    return 0;
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
    if (argc < 2) return 2;
    std::wstring cmd = argv[1];
    if (cmd == L"windows") {
        ::EnumWindows(ListTop, 0);
        return 0;
    }
    if (cmd == L"children" && argc >= 3) {
        ::EnumChildWindows(ParseHwnd(argv[2]), ListChild, 0);
        return 0;
    }
    if (cmd == L"rect" && argc >= 3) {
        // Screen rectangle of any window, child controls included.
        RECT r{};
        if (!::GetWindowRect(ParseHwnd(argv[2]), &r)) return 1;
        wchar_t line[96];
        swprintf(line, 96, L"%ld\t%ld\t%ld\t%ld", r.left, r.top, r.right, r.bottom);
        Out(line);
        return 0;
    }
    if (cmd == L"prop" && argc >= 4) {
        // A window property's value, as a number (0 when it is not set).
        wchar_t line[32];
        swprintf(line, 32, L"%lu", static_cast<unsigned long>(reinterpret_cast<ULONG_PTR>(
                                       ::GetPropW(ParseHwnd(argv[2]), argv[3]))));
        Out(line);
        return 0;
    }
    if (cmd == L"monitors") {
        // Each monitor as the system sees it: its rectangle, then its work area.
        ::EnumDisplayMonitors(
            nullptr, nullptr,
            [](HMONITOR m, HDC, LPRECT, LPARAM) WINAPI -> BOOL {
                MONITORINFO mi{};
                mi.cbSize = sizeof mi;
                if (!::GetMonitorInfoW(m, &mi)) return TRUE;
                wchar_t line[160];
                swprintf(line, 160, L"%ld\t%ld\t%ld\t%ld\t%ld\t%ld\t%ld\t%ld", mi.rcMonitor.left, mi.rcMonitor.top,
                         mi.rcMonitor.right, mi.rcMonitor.bottom, mi.rcWork.left, mi.rcWork.top, mi.rcWork.right,
                         mi.rcWork.bottom);
                Out(line);
                return TRUE;
            },
            0);
        return 0;
    }
    if (cmd == L"client" && argc >= 3) {
        // The client area in screen coordinates: left, top, width, height.
        HWND w = ParseHwnd(argv[2]);
        RECT r{};
        POINT origin{0, 0};
        if (!::GetClientRect(w, &r) || !::ClientToScreen(w, &origin)) return 1;
        wchar_t line[96];
        swprintf(line, 96, L"%ld\t%ld\t%ld\t%ld", origin.x, origin.y, r.right, r.bottom);
        Out(line);
        return 0;
    }
    if (cmd == L"titlebar" && argc >= 3) {
        // Title-bar rectangle and the states of its minimise, maximise, help and close buttons.
        TITLEBARINFO tb{};
        tb.cbSize = sizeof(tb);
        if (!::GetTitleBarInfo(ParseHwnd(argv[2]), &tb)) return 1;
        wchar_t line[160];
        swprintf(line, 160, L"%ld\t%ld\t%ld\t%ld\t%lu\t%lu\t%lu\t%lu", tb.rcTitleBar.left, tb.rcTitleBar.top,
                 tb.rcTitleBar.right, tb.rcTitleBar.bottom, tb.rgstate[2], tb.rgstate[3], tb.rgstate[4], tb.rgstate[5]);
        Out(line);
        return 0;
    }
    if (cmd == L"metric" && argc >= 3) {
        // A system metric (GetSystemMetrics), e.g. 30 for SM_CXSIZE, the caption buttons' width.
        Out(std::to_wstring(::GetSystemMetrics(_wtoi(argv[2]))));
        return 0;
    }
    if (cmd == L"hold" && argc >= 4) {
        // Keeps a file open, shared for reading only, for some seconds, as a viewer or a virus scanner
        // may: it can be read but not replaced meanwhile. "held" tells that the file is open.
        HANDLE f = ::CreateFileW(argv[2], GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
        if (f == INVALID_HANDLE_VALUE) return 1;
        Out(L"held");
        ::Sleep(static_cast<DWORD>(_wtoi(argv[3])) * 1000);
        ::CloseHandle(f);
        return 0;
    }
    if (cmd == L"traydel" && argc >= 4) {
        // Takes a program's icon out of the notification area, as a restarting shell loses it.
        NOTIFYICONDATAW nid{};
        nid.cbSize = sizeof(nid);
        nid.hWnd = ParseHwnd(argv[2]);
        nid.uID = static_cast<UINT>(_wtoi(argv[3]));
        return ::Shell_NotifyIconW(NIM_DELETE, &nid) ? 0 : 1;
    }
    if (cmd == L"broadcast" && argc >= 3) {
        // Posts a registered message to every top-level window, as the shell does with "TaskbarCreated".
        const UINT msg = ::RegisterWindowMessageW(argv[2]);
        return msg && ::PostMessageW(HWND_BROADCAST, msg, 0, 0) ? 0 : 1;
    }
    if (cmd == L"move" && argc >= 5) {
        // Moves a top-level window the way a program would (SetWindowPos), keeping its size.
        return ::SetWindowPos(ParseHwnd(argv[2]), nullptr, _wtoi(argv[3]), _wtoi(argv[4]), 0, 0,
                              SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE)
                   ? 0
                   : 1;
    }
    if (cmd == L"size" && argc >= 5) {
        // Resizes a top-level window the way a program would, keeping its top-left corner.
        return ::SetWindowPos(ParseHwnd(argv[2]), nullptr, 0, 0, _wtoi(argv[3]), _wtoi(argv[4]),
                              SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE)
                   ? 0
                   : 1;
    }
    if (cmd == L"show" && argc >= 3) {
        ::ShowWindow(ParseHwnd(argv[2]), argc >= 4 ? _wtoi(argv[3]) : SW_SHOWNORMAL);
        return 0;
    }
    if (cmd == L"tooltip" && argc >= 3) return PrintToolTipText(ParseHwnd(argv[2]));
    if (cmd == L"controls" && argc >= 3) {
        ::EnumChildWindows(ParseHwnd(argv[2]), ListControl, 0);
        return 0;
    }
    if (cmd == L"click" && argc >= 4) {
        HWND dlg = ParseHwnd(argv[2]);
        int id = _wtoi(argv[3]);
        HWND button = ::GetDlgItem(dlg, id);
        if (!button) return 1;
        ::PostMessageW(dlg, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), reinterpret_cast<LPARAM>(button));
        return 0;
    }
    if (cmd == L"settext" && argc >= 4) {
        HWND w = ::FindWindowW(argv[2], nullptr);
        HWND edit = w ? ::GetDlgItem(w, 1000) : nullptr;
        if (!edit) return 1;
        ::SendMessageW(edit, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(argv[3]));
        return 0;
    }
    if (cmd == L"settexthwnd" && argc >= 4) {
        // The text of one window given by its handle (an edit, or a combo box's edit), as a program sets it.
        DWORD_PTR result = 0;
        if (!::SendMessageTimeoutW(ParseHwnd(argv[2]), WM_SETTEXT, 0, reinterpret_cast<LPARAM>(argv[3]),
                                   SMTO_ABORTIFHUNG, 10000, &result))
            return 1;
        return result ? 0 : 1;
    }
    if (cmd == L"copydata" && argc >= 5) {
        HWND w = ::FindWindowW(nullptr, argv[2]);
        if (!w) return 1;
        std::wstring text = argv[4];
        COPYDATASTRUCT cds{};
        cds.dwData = static_cast<ULONG_PTR>(std::wcstoull(argv[3], nullptr, 0));
        cds.cbData = static_cast<DWORD>((text.size() + 1) * sizeof(wchar_t));
        cds.lpData = text.data();
        ::SendMessageW(w, WM_COPYDATA, 0, reinterpret_cast<LPARAM>(&cds));
        return 0;
    }
    if ((cmd == L"message" || cmd == L"post") && argc >= 6) {
        HWND w = ParseHwnd(argv[2]);
        UINT msg = static_cast<UINT>(std::wcstoul(argv[3], nullptr, 0));
        WPARAM wp = static_cast<WPARAM>(std::wcstoull(argv[4], nullptr, 0));
        LPARAM lp = static_cast<LPARAM>(std::wcstoll(argv[5], nullptr, 0));
        if (cmd == L"post") return ::PostMessageW(w, msg, wp, lp) ? 0 : 1;
        DWORD_PTR result = 0;
        ::SendMessageTimeoutW(w, msg, wp, lp, SMTO_ABORTIFHUNG, 10000, &result);
        Out(std::to_wstring(result));
        return 0;
    }
    if (cmd == L"settextfile" && argc >= 4) {
        HWND w = ::FindWindowW(argv[2], nullptr);
        HWND edit = w ? ::GetDlgItem(w, 1000) : nullptr;
        if (!edit) return 1;
        FILE* f = _wfopen(argv[3], L"rb");
        if (!f) return 1;
        std::string bytes;
        char buf[65536];
        for (size_t got; (got = fread(buf, 1, sizeof buf, f)) > 0;) bytes.append(buf, got);
        fclose(f);
        int n = ::MultiByteToWideChar(CP_UTF8, 0, bytes.data(), static_cast<int>(bytes.size()), nullptr, 0);
        std::wstring text(static_cast<size_t>(n), L'\0');
        ::MultiByteToWideChar(CP_UTF8, 0, bytes.data(), static_cast<int>(bytes.size()), text.data(), n);
        ::SendMessageW(edit, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text.c_str()));
        return 0;
    }
    if (cmd == L"showmenu" && argc >= 6)
        return ShowReferenceMenu(_wtoi(argv[2]), _wtoi(argv[3]), argv[4], _wtoi(argv[5]));
    if (cmd == L"comboitems" && argc >= 3) {
        HWND combo = ParseHwnd(argv[2]);
        DWORD_PTR count = 0, selected = 0;
        if (!::SendMessageTimeoutW(combo, CB_GETCOUNT, 0, 0, SMTO_ABORTIFHUNG, 5000, &count)) return 1;
        ::SendMessageTimeoutW(combo, CB_GETCURSEL, 0, 0, SMTO_ABORTIFHUNG, 5000, &selected);
        Out(std::to_wstring(static_cast<LONG_PTR>(count)) + L"\t" + std::to_wstring(static_cast<LONG_PTR>(selected)));
        for (LONG_PTR i = 0; i < static_cast<LONG_PTR>(count); ++i) {
            // The text comes back into this process's buffer: the system copies it across for this message.
            wchar_t item[1024] = {};
            DWORD_PTR length = 0;
            ::SendMessageTimeoutW(combo, CB_GETLBTEXTLEN, static_cast<WPARAM>(i), 0, SMTO_ABORTIFHUNG, 5000, &length);
            if (length >= 1024) return 1;
            ::SendMessageTimeoutW(combo, CB_GETLBTEXT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(item),
                                  SMTO_ABORTIFHUNG, 5000, nullptr);
            Out(Escape(item));
        }
        return 0;
    }
    if (cmd == L"fontfamilies") {
        HDC screen = ::GetDC(nullptr);
        LOGFONTW lf{};
        lf.lfCharSet = DEFAULT_CHARSET;
        ::EnumFontFamiliesExW(screen, &lf, &ListFaceName, 0, 0);
        ::ReleaseDC(nullptr, screen);
        return 0;
    }
    if (cmd == L"setclip" && argc >= 3) return SetClipboardText(argv[2]);
    if (cmd == L"saveclip" && argc >= 3) return SaveClipboardBitmap(argv[2]);
    if (cmd == L"putclip" && argc >= 3) return PutClipboardBitmap(argv[2]);
    if (cmd == L"version" && argc >= 3) return PrintVersion(argv[2]);
    if (cmd == L"listen" && argc >= 4) return Listen(argv[2], static_cast<DWORD>(_wtoi(argv[3])));
    return 2;
}
