#include "platform/copy_gif_download.h"

#include <windows.h>

#include "core/copy_gif_name.h"
#include "platform/text_convert.h"

namespace platform {
namespace {

bool NameTaken(const std::u16string& path) {
    return ::GetFileAttributesW(ToWide(path).c_str()) != INVALID_FILE_ATTRIBUTES;
}

}  // namespace

CopyGifDownload DownloadCopyGif(const std::wstring& link, const std::wstring& folder,
                                const DownloadOptions& options) {
    CopyGifDownload out;
    out.result = DownloadIntoFolder(
        link, folder,
        [&](const std::wstring& temporaryPath) -> DWORD {
            // The other program may store a download at the same moment: the move never replaces a file,
            // and a name taken in between sends this file on to the next free one.
            for (int attempt = 0; attempt < 16; ++attempt) {
                const std::u16string name = core::NextCopyGifPath(ToU16(folder), NameTaken);
                if (name.empty()) return ERROR_FILE_EXISTS;
                const std::wstring path = ToWide(name);
                if (::MoveFileExW(temporaryPath.c_str(), path.c_str(), MOVEFILE_WRITE_THROUGH)) {
                    out.path = path;
                    return ERROR_SUCCESS;
                }
                const DWORD error = ::GetLastError();
                if (error != ERROR_ALREADY_EXISTS && error != ERROR_FILE_EXISTS) return error;
            }
            return ERROR_FILE_EXISTS;
        },
        options);
    return out;
}

}  // namespace platform
