/*
 * Shows the shell's folder picker and turns the chosen item list into a path, first through
 * SHGetPathFromIDListW and, when that yields nothing, through the desktop folder's parsing name.
 */
#include "platform/folder_browser.h"

#include "platform/handles.h"

#include <shlobj.h>
#include <shlwapi.h>

namespace platform {
namespace {

std::wstring ParsingName(PCIDLIST_ABSOLUTE item) {
    IShellFolder* desktop = nullptr;
    if (FAILED(::SHGetDesktopFolder(&desktop)) || !desktop) return {};
    std::wstring result;
    STRRET name{};
    if (SUCCEEDED(desktop->GetDisplayNameOf(item, SHGDN_FORPARSING, &name))) {
        wchar_t* text = nullptr;
        // StrRetToStrW allocates the text, which is copied before CoTaskMemFree releases it.
        if (SUCCEEDED(::StrRetToStrW(&name, item, &text)) && text) {
            result = text;
            ::CoTaskMemFree(text);
        }
    }
    desktop->Release();
    return result;
}

}  // namespace

std::wstring BrowseForFolder(HWND owner, const std::wstring& title) {
    ComScope com;
    BROWSEINFOW info{};
    info.hwndOwner = owner;
    info.lpszTitle = title.c_str();
    info.ulFlags = BIF_RETURNONLYFSDIRS | BIF_EDITBOX | BIF_NEWDIALOGSTYLE;
    PIDLIST_ABSOLUTE item = ::SHBrowseForFolderW(&info);
    if (!item) return {};
    wchar_t path[MAX_PATH] = {};
    std::wstring result;
    if (::SHGetPathFromIDListW(item, path)) result = path;
    // An item outside the file system gives no path, so its parsing name is used instead.
    if (result.empty()) result = ParsingName(item);
    ::CoTaskMemFree(item);
    return result;
}

}  // namespace platform
