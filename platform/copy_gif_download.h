// Saving the GIF behind a copied link in the GIF folder as "Copy.gif", "Copy1.gif", ... The name is taken
// only when the file has arrived whole, so a failed download leaves no file and never takes a name.
#pragma once
#include <string>

#include "platform/http_download.h"

namespace platform {

struct CopyGifDownload {
    DownloadResult result;
    std::wstring path;  // the file written; empty on failure
};

CopyGifDownload DownloadCopyGif(const std::wstring& link, const std::wstring& folder,
                                const DownloadOptions& options = {});

}  // namespace platform
