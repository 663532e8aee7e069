/*
 * Works with shell shortcut files through the IShellLinkW and IPersistFile COM interfaces.
 * StartupFolder turns the start-up folder's ID list into a path. FindShortcutTo scans a folder's
 * .lnk files and asks ShortcutTarget for each one's target, comparing without case. CreateShortcut
 * and DeleteShortcut write and remove one file. ComRef releases each interface pointer at scope
 * exit, and the functions that use COM hold a ComScope while they run.
 */
#include "platform/shell_link.h"

#include "platform/handles.h"

#include <shlobj.h>

namespace platform {
namespace {

// Holds one interface reference, filled through p by CoCreateInstance or QueryInterface and
// released at scope exit.
template <typename T>
struct ComRef {
    T* p = nullptr;
    ~ComRef() {
        if (p) p->Release();
    }
    T* operator->() const { return p; }
};

bool SameFileName(const std::wstring& a, const std::wstring& b) {
    // The comparison is ordinal with case ignored, so C:\Prog\A.EXE equals c:\prog\a.exe; paths
    // are not normalised, so other spellings of the same file do not match.
    return ::CompareStringOrdinal(a.c_str(), static_cast<int>(a.size()), b.c_str(),
                                  static_cast<int>(b.size()), TRUE) == CSTR_EQUAL;
}

}  // namespace

std::wstring StartupFolder() {
    PIDLIST_ABSOLUTE list = nullptr;
    // The ID list is freed with CoTaskMemFree as soon as it has been turned into a path.
    if (FAILED(::SHGetSpecialFolderLocation(nullptr, CSIDL_STARTUP, &list)) || !list) return {};
    wchar_t path[MAX_PATH] = {};
    const bool ok = ::SHGetPathFromIDListW(list, path);
    ::CoTaskMemFree(list);
    if (!ok) return {};
    std::wstring folder = path;
    // A trailing backslash is dropped so callers can append "\name" themselves.
    if (!folder.empty() && folder.back() == L'\\') folder.pop_back();
    return folder;
}

std::wstring ShortcutTarget(const std::wstring& linkFile) {
    ComScope com;
    ComRef<IShellLinkW> link;
    if (FAILED(::CoCreateInstance(CLSID_ShellLink, nullptr, CLSCTX_INPROC_SERVER, IID_IShellLinkW,
                                  reinterpret_cast<void**>(&link.p))))
        return {};
    ComRef<IPersistFile> file;
    if (FAILED(link->QueryInterface(IID_IPersistFile, reinterpret_cast<void**>(&file.p)))) return {};
    // STGM_READ loads the link without opening it for writing.
    if (FAILED(file->Load(linkFile.c_str(), STGM_READ))) return {};
    wchar_t target[MAX_PATH] = {};
    // SLGP_UNCPRIORITY asks for the UNC form of the target path where there is one.
    if (FAILED(link->GetPath(target, MAX_PATH, nullptr, SLGP_UNCPRIORITY))) return {};
    return target;
}

std::wstring FindShortcutTo(const std::wstring& folder, const std::wstring& target) {
    if (folder.empty() || target.empty()) return {};
    WIN32_FIND_DATAW fd;
    HANDLE find = ::FindFirstFileW((folder + L"\\*.LNK").c_str(), &fd);
    if (find == INVALID_HANDLE_VALUE) return {};
    std::wstring found;
    do {
        if (fd.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) continue;
        const std::wstring file = folder + L"\\" + fd.cFileName;
        // An unreadable shortcut gives an empty target, which never matches because target was
        // checked to be non-empty.
        if (SameFileName(ShortcutTarget(file), target)) found = file;
    } while (found.empty() && ::FindNextFileW(find, &fd));
    ::FindClose(find);
    return found;
}

bool CreateShortcut(const std::wstring& linkFile, const std::wstring& target,
                    const std::wstring& workingFolder) {
    ComScope com;
    ComRef<IShellLinkW> link;
    if (FAILED(::CoCreateInstance(CLSID_ShellLink, nullptr, CLSCTX_INPROC_SERVER, IID_IShellLinkW,
                                  reinterpret_cast<void**>(&link.p))))
        return false;
    if (FAILED(link->SetPath(target.c_str())) || FAILED(link->SetWorkingDirectory(workingFolder.c_str())))
        return false;
    ComRef<IPersistFile> file;
    if (FAILED(link->QueryInterface(IID_IPersistFile, reinterpret_cast<void**>(&file.p)))) return false;
    // TRUE makes the saved file the link object's current file.
    return SUCCEEDED(file->Save(linkFile.c_str(), TRUE));
}

bool DeleteShortcut(const std::wstring& linkFile) {
    // The empty check keeps DeleteFileW from being called with no name, and && turns its BOOL into
    // bool.
    return !linkFile.empty() && ::DeleteFileW(linkFile.c_str());
}

}  // namespace platform
