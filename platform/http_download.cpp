/*
 * Fetches one HTTP or HTTPS resource into a file with WinHTTP. The link is first checked by
 * core::CheckDownloadLink and split by CrackLink into host, port and path. Next a session, a
 * connection and a GET request are opened with redirects disabled. A 200 answer is required, and
 * any announced Content-Length must be under the cap. The body is then streamed in blocks into a
 * uniquely named .part file in the target folder, with the size, progress and overall deadline
 * checked after each block. Only after the file is closed is its path handed to the caller's place
 * callback. TemporaryFile deletes the file on every path that does not reach Keep.
 */
#include "platform/http_download.h"

#include <winhttp.h>

#include <algorithm>
#include <atomic>
#include <vector>

#include "core/copy_gif_name.h"
#include "platform/handles.h"
#include "platform/text_convert.h"

namespace platform {
namespace {

// The request the programs have always made for a copied link.
constexpr wchar_t kUserAgent[] = L"Mozilla/3.0 (compatible; Indy Library)";
constexpr wchar_t kAcceptHeader[] =
    L"Accept: text/html,application/xhtml+xml,application/xml;q=0.9,*/*;q=0.8";
// This is the largest amount read per call. The buffer is allocated once per download and reused
// for every block.
constexpr DWORD kBlockSize = 64 * 1024;

struct InternetTraits {
    static HINTERNET invalid() { return nullptr; }
    static void close(HINTERNET h) { ::WinHttpCloseHandle(h); }
};
using UniqueInternet = UniqueHandle<HINTERNET, InternetTraits>;

// The result keeps ok false and bytes 0. Only the error details are filled in.
DownloadResult Failure(DownloadError error, DWORD systemError = 0, DWORD httpStatus = 0) {
    DownloadResult r;
    r.error = error;
    r.systemError = systemError;
    r.httpStatus = httpStatus;
    return r;
}

// Any code not listed here counts as Connection, including failures to resolve the name.
DownloadError FromWinHttp(DWORD error) {
    switch (error) {
        case ERROR_WINHTTP_TIMEOUT:
            return DownloadError::TimedOut;
        case ERROR_WINHTTP_SECURE_FAILURE:
        case ERROR_WINHTTP_SECURE_CERT_DATE_INVALID:
        case ERROR_WINHTTP_SECURE_CERT_CN_INVALID:
        case ERROR_WINHTTP_SECURE_INVALID_CA:
        case ERROR_WINHTTP_SECURE_CERT_REV_FAILED:
        case ERROR_WINHTTP_SECURE_CHANNEL_ERROR:
        case ERROR_WINHTTP_SECURE_INVALID_CERT:
        case ERROR_WINHTTP_SECURE_CERT_REVOKED:
        case ERROR_WINHTTP_SECURE_CERT_WRONG_USAGE:
        case ERROR_WINHTTP_CLIENT_AUTH_CERT_NEEDED:
            return DownloadError::Security;
        case ERROR_WINHTTP_INVALID_URL:
        case ERROR_WINHTTP_UNRECOGNIZED_SCHEME:
            return DownloadError::BadUrl;
        default:
            return DownloadError::Connection;
    }
}

// This must be called straight after the failing WinHTTP call, before anything else can overwrite
// the thread's last error.
DownloadResult WinHttpFailure(DWORD httpStatus = 0) {
    const DWORD error = ::GetLastError();
    return Failure(FromWinHttp(error), error, httpStatus);
}

// The parts of a link WinHTTP needs to make the request; the fragment stays with the browser.
struct RequestTarget {
    std::wstring host;
    INTERNET_PORT port = 0;
    bool secure = false;
    std::wstring object;
};

bool CrackLink(const std::wstring& url, RequestTarget& target) {
    URL_COMPONENTS parts = {};
    parts.dwStructSize = sizeof(parts);
    parts.dwSchemeLength = static_cast<DWORD>(-1);
    parts.dwHostNameLength = static_cast<DWORD>(-1);
    parts.dwUrlPathLength = static_cast<DWORD>(-1);
    parts.dwExtraInfoLength = static_cast<DWORD>(-1);
    if (!::WinHttpCrackUrl(url.c_str(), static_cast<DWORD>(url.size()), 0, &parts)) return false;
    if (parts.nScheme != INTERNET_SCHEME_HTTP && parts.nScheme != INTERNET_SCHEME_HTTPS) return false;
    if (!parts.lpszHostName || parts.dwHostNameLength == 0) return false;
    target.host.assign(parts.lpszHostName, parts.dwHostNameLength);
    target.port = parts.nPort;
    target.secure = parts.nScheme == INTERNET_SCHEME_HTTPS;
    if (parts.lpszUrlPath) target.object.assign(parts.lpszUrlPath, parts.dwUrlPathLength);
    if (parts.lpszExtraInfo) target.object.append(parts.lpszExtraInfo, parts.dwExtraInfoLength);
    // When there is no '#', find returns npos and substr keeps the whole string.
    target.object = target.object.substr(0, target.object.find(L'#'));
    if (target.object.empty() || target.object.front() != L'/') target.object.insert(0, L"/");
    return true;
}

// A file in the target's folder that is deleted again unless it was handed on.
class TemporaryFile {
public:
    TemporaryFile() = default;
    TemporaryFile(const TemporaryFile&) = delete;
    TemporaryFile& operator=(const TemporaryFile&) = delete;
    // The handle is closed before deleting because the file was opened with no sharing, and
    // DeleteFileW would fail on it while open.
    ~TemporaryFile() {
        file_.reset();
        if (!path_.empty()) ::DeleteFileW(path_.c_str());
    }

    // The name joins the process id with a process-wide counter, so concurrent downloads in this
    // or another process pick different names. CREATE_NEW never overwrites. On a clash, the next
    // serial is tried, up to 100 times, while any other error is returned at once. An empty folder
    // leaves the name relative to the current directory.
    DWORD Create(const std::wstring& folder) {
        static std::atomic<unsigned> serial{0};
        std::wstring prefix = folder;
        if (!prefix.empty() && prefix.back() != L'\\' && prefix.back() != L'/') prefix.push_back(L'\\');
        for (int attempt = 0; attempt < 100; ++attempt) {
            const std::wstring path = prefix + L"~download-" + std::to_wstring(::GetCurrentProcessId()) +
                                      L"-" + std::to_wstring(serial.fetch_add(1)) + L".part";
            file_.reset(::CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                                      FILE_ATTRIBUTE_NORMAL | FILE_FLAG_SEQUENTIAL_SCAN, nullptr));
            if (file_) {
                path_ = path;
                return ERROR_SUCCESS;
            }
            const DWORD error = ::GetLastError();
            if (error != ERROR_FILE_EXISTS && error != ERROR_ALREADY_EXISTS) return error;
        }
        return ERROR_FILE_EXISTS;
    }

    // A short write is reported as ERROR_WRITE_FAULT, so a nonzero return always means the block
    // did not fully land.
    DWORD Write(const void* data, DWORD size) {
        DWORD written = 0;
        if (!::WriteFile(file_.get(), data, size, &written, nullptr)) return ::GetLastError();
        return written == size ? ERROR_SUCCESS : ERROR_WRITE_FAULT;
    }

    // Closes the file so that it can be moved; a failed close (data not written) is reported.
    DWORD Close() {
        // The handle is released so the destructor does not close it again. path_ stays set, so a
        // later failure still deletes the file.
        HANDLE h = file_.release();
        return ::CloseHandle(h) ? ERROR_SUCCESS : ::GetLastError();
    }

    const std::wstring& path() const { return path_; }
    // Keep is called once place has moved the file. Clearing the path stops the destructor from
    // deleting whatever now sits at the old name.
    void Keep() { path_.clear(); }

private:
    UniqueFile file_;
    std::wstring path_;
};

// The Content-Length the server announced; false when it announced none or none that is a number.
bool AnnouncedLength(HINTERNET request, std::uint64_t& length) {
    wchar_t text[32] = {};
    DWORD size = sizeof(text);
    if (!::WinHttpQueryHeaders(request, WINHTTP_QUERY_CONTENT_LENGTH, WINHTTP_HEADER_NAME_BY_INDEX, text,
                               &size, WINHTTP_NO_HEADER_INDEX))
        return false;
    const std::wstring_view digits(text, size / sizeof(wchar_t));
    if (digits.empty() || digits.size() > 19) return false;
    length = 0;
    for (wchar_t c : digits) {
        if (c < L'0' || c > L'9') return false;
        length = length * 10 + static_cast<std::uint64_t>(c - L'0');
    }
    return true;
}

// If the system rejects the combined flag, a second call asks for TLS 1.2 alone. A failure of that
// call is ignored.
void SetSecureProtocols(HINTERNET session) {
    // TLS 1.3 is unknown to older systems; they still get TLS 1.2, which they do not enable by default.
    DWORD protocols = WINHTTP_FLAG_SECURE_PROTOCOL_TLS1_2 | WINHTTP_FLAG_SECURE_PROTOCOL_TLS1_3;
    if (!::WinHttpSetOption(session, WINHTTP_OPTION_SECURE_PROTOCOLS, &protocols, sizeof(protocols))) {
        protocols = WINHTTP_FLAG_SECURE_PROTOCOL_TLS1_2;
        ::WinHttpSetOption(session, WINHTTP_OPTION_SECURE_PROTOCOLS, &protocols, sizeof(protocols));
    }
}

// This returns the index of the last slash, or 0 when there is none. For example, "C:\dl\a.gif"
// gives 5, so the folder is "C:\dl", and "a.gif" gives 0, an empty folder.
DWORD ParentFolderEnd(const std::wstring& path) {
    const std::size_t slash = path.find_last_of(L"\\/");
    return slash == std::wstring::npos ? 0 : static_cast<DWORD>(slash);
}

}  // namespace

// Either the core check or the split failing means BadUrl, before any network use. The URL that
// gets cracked is the one the check returns.
DownloadResult DownloadIntoFolder(const std::wstring& url, const std::wstring& folder,
                                  const std::function<DWORD(const std::wstring& temporaryPath)>& place,
                                  const DownloadOptions& options) {
    const core::LinkCheck link = core::CheckDownloadLink(ToU16(url));
    RequestTarget target;
    if (link.problem != core::LinkProblem::None || !CrackLink(ToWide(link.url), target))
        return Failure(DownloadError::BadUrl);
    // The deadline starts before the name is resolved, so resolve, connect and send times all
    // count toward totalTimeoutMs.
    const ULONGLONG deadline = ::GetTickCount64() + options.totalTimeoutMs;

    UniqueInternet session(::WinHttpOpen(kUserAgent, WINHTTP_ACCESS_TYPE_DEFAULT_PROXY, WINHTTP_NO_PROXY_NAME,
                                         WINHTTP_NO_PROXY_BYPASS, 0));
    if (!session) return WinHttpFailure();
    ::WinHttpSetTimeouts(session.get(), static_cast<int>(options.resolveTimeoutMs),
                         static_cast<int>(options.connectTimeoutMs), static_cast<int>(options.sendTimeoutMs),
                         static_cast<int>(options.receiveTimeoutMs));
    SetSecureProtocols(session.get());

    UniqueInternet connection(::WinHttpConnect(session.get(), target.host.c_str(), target.port, 0));
    if (!connection) return WinHttpFailure();
    // Certificate checks stay as the system makes them: no WINHTTP_OPTION_SECURITY_FLAGS here.
    UniqueInternet request(::WinHttpOpenRequest(connection.get(), L"GET", target.object.c_str(), nullptr,
                                                WINHTTP_NO_REFERER, WINHTTP_DEFAULT_ACCEPT_TYPES,
                                                target.secure ? WINHTTP_FLAG_SECURE : 0));
    if (!request) return WinHttpFailure();
    // With redirects disabled, a 3xx answer reaches the status check below as an ordinary non-200
    // status.
    DWORD feature = WINHTTP_DISABLE_REDIRECTS;
    if (!::WinHttpSetOption(request.get(), WINHTTP_OPTION_DISABLE_FEATURE, &feature, sizeof(feature)))
        return WinHttpFailure();
    // The flags replace any Accept header already on the request instead of adding a second one.
    if (!::WinHttpAddRequestHeaders(request.get(), kAcceptHeader, static_cast<DWORD>(-1),
                                    WINHTTP_ADDREQ_FLAG_ADD | WINHTTP_ADDREQ_FLAG_REPLACE))
        return WinHttpFailure();
    if (!::WinHttpSendRequest(request.get(), WINHTTP_NO_ADDITIONAL_HEADERS, 0, WINHTTP_NO_REQUEST_DATA, 0, 0,
                              0) ||
        !::WinHttpReceiveResponse(request.get(), nullptr))
        return WinHttpFailure();

    DWORD status = 0;
    DWORD statusSize = sizeof(status);
    if (!::WinHttpQueryHeaders(request.get(), WINHTTP_QUERY_STATUS_CODE | WINHTTP_QUERY_FLAG_NUMBER,
                               WINHTTP_HEADER_NAME_BY_INDEX, &status, &statusSize, WINHTTP_NO_HEADER_INDEX))
        return WinHttpFailure();
    // Any status other than 200 fails here, before a file is created.
    if (status != HTTP_STATUS_OK) return Failure(DownloadError::HttpStatus, 0, status);
    std::uint64_t announced = 0;
    const bool hasLength = AnnouncedLength(request.get(), announced);
    // An announced size over the cap is refused before any temporary file exists.
    if (hasLength && announced > options.maxBytes) return Failure(DownloadError::TooLarge, 0, status);

    TemporaryFile file;
    // Create and Write return 0 on success, so a nonzero value takes the failure branch.
    if (DWORD error = file.Create(folder)) return Failure(DownloadError::FileSystem, error, status);
    std::vector<char> block(kBlockSize);
    std::uint64_t received = 0;
    for (;;) {
        // Reading only what has arrived keeps each wait to one receive time-out, so the whole download's
        // limit is checked while a slow server trickles its bytes.
        DWORD available = 0;
        if (!::WinHttpQueryDataAvailable(request.get(), &available)) return WinHttpFailure(status);
        // Zero bytes available means the body has ended.
        if (available == 0) break;
        DWORD got = 0;
        if (!::WinHttpReadData(request.get(), block.data(), std::min(available, kBlockSize), &got))
            return WinHttpFailure(status);
        if (got == 0) break;
        received += got;
        // The cap is checked before writing, so a block that crosses it never reaches the file.
        if (received > options.maxBytes) return Failure(DownloadError::TooLarge, 0, status);
        if (DWORD error = file.Write(block.data(), got))
            return Failure(DownloadError::FileSystem, error, status);
        // The callback receives 0 for the announced size when none was sent or it was not a
        // number.
        if (options.progress && !options.progress(received, hasLength ? announced : 0))
            return Failure(DownloadError::Cancelled, 0, status);
        // The overall deadline is only checked between blocks. Each single wait inside is bounded
        // by the receive time-out.
        if (::GetTickCount64() > deadline)
            return Failure(DownloadError::TimedOut, ERROR_WINHTTP_TIMEOUT, status);
    }
    // Without an announced length, a body that ends early cannot be told apart from a complete
    // one.
    if (hasLength && received != announced) return Failure(DownloadError::Truncated, 0, status);
    if (DWORD error = file.Close()) return Failure(DownloadError::FileSystem, error, status);
    // place gets the closed temporary path and returns 0 on success. Either "already exists" code
    // maps to TargetExists, and on any failure the temporary file is deleted on return.
    if (DWORD error = place(file.path())) {
        const bool taken = error == ERROR_ALREADY_EXISTS || error == ERROR_FILE_EXISTS;
        return Failure(taken ? DownloadError::TargetExists : DownloadError::FileSystem, error, status);
    }
    // Keep runs only after place succeeded, because the temporary name no longer exists once the
    // file has been moved.
    file.Keep();
    DownloadResult done;
    done.ok = true;
    done.httpStatus = status;
    done.bytes = received;
    return done;
}

DownloadResult DownloadToFile(const std::wstring& url, const std::wstring& path,
                              const DownloadOptions& options) {
    // The folder is the part before the last slash. A path with no folder part downloads into ".".
    const std::wstring folder = path.substr(0, ParentFolderEnd(path));
    return DownloadIntoFolder(
        url, folder.empty() ? std::wstring(L".") : folder,
        [&](const std::wstring& temporaryPath) -> DWORD {
            return ::MoveFileExW(temporaryPath.c_str(), path.c_str(), MOVEFILE_WRITE_THROUGH)
                       ? ERROR_SUCCESS
                       : ::GetLastError();
        },
        options);
}

// "unknown" is returned only for a value outside the enumerators.
const wchar_t* DownloadErrorName(DownloadError error) {
    switch (error) {
        case DownloadError::None:
            return L"none";
        case DownloadError::BadUrl:
            return L"not an http or https link";
        case DownloadError::Connection:
            return L"connection failed";
        case DownloadError::Security:
            return L"TLS or certificate failure";
        case DownloadError::TimedOut:
            return L"timed out";
        case DownloadError::HttpStatus:
            return L"HTTP status other than 200";
        case DownloadError::TooLarge:
            return L"larger than the size cap";
        case DownloadError::Truncated:
            return L"fewer bytes than announced";
        case DownloadError::Cancelled:
            return L"cancelled";
        case DownloadError::FileSystem:
            return L"file could not be written";
        case DownloadError::TargetExists:
            return L"target name already taken";
    }
    return L"unknown";
}

}  // namespace platform
