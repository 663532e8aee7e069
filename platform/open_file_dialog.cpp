/*
 * Builds the OPENFILENAMEW record shared by the system file dialogs and shows the open dialog.
 * Each dialog takes the record and sets its own flags.
 */
#include "platform/open_file_dialog.h"

namespace platform {

OPENFILENAMEW FileDialogArgs(HWND owner, const std::wstring& filter, std::wstring& pairs, std::vector<wchar_t>& path) {
    // The dialog takes the pairs NUL-separated and ending in two NULs.
    pairs = filter;
    for (wchar_t& c : pairs) {
        if (c == L'|') c = L'\0';
    }
    pairs.push_back(L'\0');
    pairs.push_back(L'\0');
    // The buffer starts as all NULs, so the dialog opens with no file name filled in.
    path.assign(32768, L'\0');
    OPENFILENAMEW ofn{};
    ofn.lStructSize = sizeof(ofn);
    ofn.hwndOwner = owner;
    ofn.lpstrFilter = pairs.c_str();
    // Index 1 selects the first display-and-pattern pair.
    ofn.nFilterIndex = 1;
    ofn.lpstrFile = path.data();
    ofn.nMaxFile = static_cast<DWORD>(path.size());
    return ofn;
}

std::wstring OpenFileDialog(HWND owner, const std::wstring& filter, const std::wstring& initialFolder) {
    std::wstring pairs;
    std::vector<wchar_t> buffer;
    OPENFILENAMEW ofn = FileDialogArgs(owner, filter, pairs, buffer);
    ofn.lpstrInitialDir = initialFolder.empty() ? nullptr : initialFolder.c_str();
    ofn.Flags = OFN_EXPLORER | OFN_FILEMUSTEXIST | OFN_PATHMUSTEXIST | OFN_HIDEREADONLY | OFN_ENABLESIZING |
                OFN_NOCHANGEDIR;
    if (!::GetOpenFileNameW(&ofn)) return {};
    // The chosen path ends at the first NUL in the buffer.
    return buffer.data();
}

}  // namespace platform
