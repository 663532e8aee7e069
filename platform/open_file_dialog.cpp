#include "platform/open_file_dialog.h"

#include <commdlg.h>

#include <vector>

namespace platform {

std::wstring OpenFileDialog(HWND owner, const std::wstring& filter, const std::wstring& initialFolder) {
    // The dialog takes the pairs NUL-separated and ending in two NULs.
    std::wstring pairs = filter;
    for (wchar_t& c : pairs) {
        if (c == L'|') c = L'\0';
    }
    pairs.push_back(L'\0');
    pairs.push_back(L'\0');
    std::vector<wchar_t> buffer(32768, L'\0');
    OPENFILENAMEW ofn{};
    ofn.lStructSize = sizeof(ofn);
    ofn.hwndOwner = owner;
    ofn.lpstrFilter = pairs.c_str();
    ofn.nFilterIndex = 1;
    ofn.lpstrFile = buffer.data();
    ofn.nMaxFile = static_cast<DWORD>(buffer.size());
    ofn.lpstrInitialDir = initialFolder.empty() ? nullptr : initialFolder.c_str();
    ofn.Flags = OFN_EXPLORER | OFN_FILEMUSTEXIST | OFN_PATHMUSTEXIST | OFN_HIDEREADONLY | OFN_ENABLESIZING |
                OFN_NOCHANGEDIR;
    if (!::GetOpenFileNameW(&ofn)) return {};
    return buffer.data();
}

}  // namespace platform
