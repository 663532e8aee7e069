// Fetching a file over HTTP or HTTPS with the system's WinHTTP: the system's TLS with verified
// certificates, redirects never followed, a bounded size and bounded waits. The file appears under its
// name only when it arrived whole; on any failure nothing is left behind. No message is shown here.
#pragma once
#include <windows.h>

#include <cstdint>
#include <functional>
#include <string>

namespace platform {

enum class DownloadError {
    None,
    BadUrl,        // not an http:// or https:// link WinHTTP can take apart
    Connection,    // the name did not resolve, the connection failed or broke
    Security,      // TLS failed: the certificate was not trusted, expired, or named another host
    TimedOut,      // a single wait or the whole download took too long
    HttpStatus,    // the answer was not 200 (a redirect counts as failure too)
    TooLarge,      // the announced or the received size passed the cap
    Truncated,     // fewer bytes came than the server announced
    Cancelled,     // the progress callback asked to stop
    FileSystem,    // the file could not be written or put in place
    TargetExists,  // another file already has the name
};

struct DownloadOptions {
    std::uint64_t maxBytes = 64ull << 20;
    DWORD resolveTimeoutMs = 15000;
    DWORD connectTimeoutMs = 15000;
    DWORD sendTimeoutMs = 15000;
    DWORD receiveTimeoutMs = 30000;
    // The whole download, so that a server sending a byte now and then cannot hold the caller for ever.
    DWORD totalTimeoutMs = 120000;
    // Called after each block with the bytes so far and the announced length (0 when none was announced);
    // returning false cancels. Callers on a window's thread process messages here.
    std::function<bool(std::uint64_t received, std::uint64_t announced)> progress;
};

struct DownloadResult {
    bool ok = false;
    DownloadError error = DownloadError::None;
    DWORD httpStatus = 0;   // 0 when no answer came
    DWORD systemError = 0;  // the WinHTTP or file error behind `error`, when there is one
    std::uint64_t bytes = 0;
};

// Downloads `url` into `path`; an existing file at `path` is never replaced (TargetExists).
DownloadResult DownloadToFile(const std::wstring& url, const std::wstring& path,
                              const DownloadOptions& options = {});

// Downloads `url` into a temporary file in `folder` and hands it to `place`, which moves it to its final name
// and returns 0 or the system error. The temporary file never outlives the call.
DownloadResult DownloadIntoFolder(const std::wstring& url, const std::wstring& folder,
                                  const std::function<DWORD(const std::wstring& temporaryPath)>& place,
                                  const DownloadOptions& options = {});

// A short English name of the error, for logs and test output.
const wchar_t* DownloadErrorName(DownloadError error);

}  // namespace platform
