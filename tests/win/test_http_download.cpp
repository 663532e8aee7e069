// Downloads of copied links over WinHTTP, against an HTTP server the test runs itself on 127.0.0.1: the
// request the programs make, the Copy/Copy1/... names, and that no failure (a status other than 200, a
// redirect, an oversized or broken answer, a slow server) leaves a file behind.
#include <winsock2.h>
#include <ws2tcpip.h>
#include <gtest/gtest.h>
#include <windows.h>

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <functional>
#include <map>
#include <mutex>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "core/gif_codec.h"
#include "platform/copy_gif_download.h"
#include "platform/handles.h"
#include "platform/http_download.h"

using platform::DownloadError;
using platform::DownloadOptions;
using platform::DownloadResult;

namespace {

// A 1 x 1 GIF89a.
const std::string kGif(
    "GIF89a\x01\x00\x01\x00\x80\x00\x00\xFF\xFF\xFF\x00\x00\x00"
    "\x21\xF9\x04\x01\x00\x00\x00\x00"
    "\x2C\x00\x00\x00\x00\x01\x00\x01\x00\x00\x02\x02\x44\x01\x00\x3B",
    43);

// Xorshift generator with a fixed seed, so the body is the same on every run yet varied enough
// that a truncated or reordered copy would not compare equal. Each byte is the low 8 bits of the
// state.
std::string Noise(std::size_t size) {
    std::string bytes(size, '\0');
    std::uint32_t x = 2463534242u;
    for (char& c : bytes) {
        x ^= x << 13;
        x ^= x >> 17;
        x ^= x << 5;
        c = static_cast<char>(x);
    }
    return bytes;
}

// Loops because send may accept fewer bytes than asked, and each call takes at most 64 KiB so the
// length fits in an int. Returns false once send fails or the peer is gone; handlers use this to
// stop early.
bool SendAll(SOCKET s, const std::string& data) {
    std::size_t sent = 0;
    while (sent < data.size()) {
        const int n = ::send(s, data.data() + sent,
                             static_cast<int>(std::min<std::size_t>(data.size() - sent, 65536)), 0);
        if (n <= 0) return false;
        sent += static_cast<std::size_t>(n);
    }
    return true;
}

// Every answer closes the connection, so a body without Content-Length ends when the socket
// closes. Each header must already end in CRLF; for example, Head("204 No Content", "") gives
// "HTTP/1.1 204 No Content\r\nConnection: close\r\n\r\n".
std::string Head(const std::string& statusLine, const std::string& headers) {
    return "HTTP/1.1 " + statusLine + "\r\n" + headers + "Connection: close\r\n\r\n";
}

// A complete 200 answer whose Content-Length matches the body exactly.
std::string Whole(const std::string& body, const std::string& type = "image/gif") {
    return Head("200 OK",
                "Content-Type: " + type + "\r\nContent-Length: " + std::to_string(body.size()) + "\r\n") +
           body;
}

// One connection at a time, answered by the handler registered for the request's path; every request head
// is kept for the test to read. Listens on 127.0.0.1 only, on a port the system picks.
class LoopbackServer {
public:
    using Handler = std::function<void(SOCKET, const std::atomic<bool>& stop)>;

    // Binding to port 0 lets the system choose a port, and getsockname reads it back. On any
    // failure the constructor returns early, leaving port_ at 0 and starting no thread, which
    // SetUp turns into a test failure.
    LoopbackServer() {
        WSADATA wsa;
        started_ = ::WSAStartup(MAKEWORD(2, 2), &wsa) == 0;
        listener_ = ::socket(AF_INET, SOCK_STREAM, IPPROTO_TCP);
        sockaddr_in address = {};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        address.sin_port = 0;
        int size = sizeof(address);
        if (listener_ == INVALID_SOCKET ||
            ::bind(listener_, reinterpret_cast<sockaddr*>(&address), sizeof(address)) != 0 ||
            ::listen(listener_, 8) != 0 ||
            ::getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &size) != 0)
            return;
        // The thread starts only after the port is known and the socket is listening.
        port_ = ntohs(address.sin_port);
        thread_ = std::thread([this] { Serve(); });
    }
    // Serve checks stop_ every 50 ms and handlers get stop_ as well, so the join ends promptly.
    // The listener is closed only after the join, so the thread never uses a closed socket.
    ~LoopbackServer() {
        stop_ = true;
        if (thread_.joinable()) thread_.join();
        if (listener_ != INVALID_SOCKET) ::closesocket(listener_);
        if (started_) ::WSACleanup();
    }

    int port() const { return port_; }
    std::wstring Url(const std::string& path) const {
        // Widens the path one byte per character, so it suits only ASCII paths like the ones used
        // here.
        return L"http://127.0.0.1:" + std::to_wstring(port_) + std::wstring(path.begin(), path.end());
    }
    // handlers_ is read on the server thread without the mutex. Handlers are therefore registered
    // before the download that uses them starts, as every test here does.
    void On(const std::string& path, Handler handler) { handlers_[path] = std::move(handler); }
    // The same fixed bytes are sent whatever the request says.
    void Answer(const std::string& path, std::string response) {
        On(path, [response](SOCKET s, const std::atomic<bool>&) { SendAll(s, response); });
    }
    // Returns a copy taken under the lock, because the server thread may still be appending.
    std::vector<std::string> Requests() const {
        std::lock_guard<std::mutex> lock(mutex_);
        return requests_;
    }

private:
    // The 50 ms select timeout keeps stop_ checked even when no client connects. After the
    // handler, shutdown(SD_SEND) followed by closesocket tells the client the body is over.
    void Serve() {
        while (!stop_) {
            fd_set ready;
            FD_ZERO(&ready);
            FD_SET(listener_, &ready);
            timeval wait = {0, 50000};
            if (::select(0, &ready, nullptr, nullptr, &wait) <= 0) continue;
            SOCKET client = ::accept(listener_, nullptr, nullptr);
            if (client == INVALID_SOCKET) continue;
            Handle(client);
            ::shutdown(client, SD_SEND);
            ::closesocket(client);
        }
    }

    // A 2 s receive timeout keeps a client that never finishes its head from holding the single
    // serving thread. The head is read until the blank line, or until it passes 64 KiB.
    void Handle(SOCKET client) {
        DWORD timeout = 2000;
        ::setsockopt(client, SOL_SOCKET, SO_RCVTIMEO, reinterpret_cast<const char*>(&timeout),
                     sizeof(timeout));
        std::string head;
        char buffer[4096];
        while (head.find("\r\n\r\n") == std::string::npos && head.size() < 65536) {
            const int n = ::recv(client, buffer, sizeof(buffer), 0);
            // A closed connection, an error or the timeout drops the request before it is
            // recorded.
            if (n <= 0) return;
            head.append(buffer, static_cast<std::size_t>(n));
        }
        {
            std::lock_guard<std::mutex> lock(mutex_);
            // The head is recorded before dispatch, so requests that get a 404 are counted too.
            requests_.push_back(head);
        }
        // The path is the text between the first and second spaces of the request line, query
        // included: "GET /cat.gif?size=1&x=%20 HTTP/1.1" gives "/cat.gif?size=1&x=%20".
        const std::size_t pathStart = head.find(' ') + 1;
        const std::string path = head.substr(pathStart, head.find(' ', pathStart) - pathStart);
        auto found = handlers_.find(path);
        if (found == handlers_.end()) {
            // A path with no handler gets a 404 with the 9-byte body "not found".
            SendAll(client, Head("404 Not Found", "Content-Length: 9\r\n") + "not found");
            return;
        }
        found->second(client, stop_);
    }

    bool started_ = false;
    SOCKET listener_ = INVALID_SOCKET;
    int port_ = 0;
    std::map<std::string, Handler> handlers_;
    // Guards requests_ only; it is mutable so the const Requests() can lock it.
    mutable std::mutex mutex_;
    std::vector<std::string> requests_;
    std::atomic<bool> stop_{false};
    std::thread thread_;
};

// An unopenable file yields the marker "<missing>", which never equals any expected content. The
// string is shrunk to the bytes actually read.
std::string ReadFileBytes(const std::wstring& path) {
    platform::UniqueFile file(
        ::CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr));
    if (!file) return "<missing>";
    std::string bytes(::GetFileSize(file.get(), nullptr), '\0');
    DWORD got = 0;
    ::ReadFile(file.get(), bytes.data(), static_cast<DWORD>(bytes.size()), &got, nullptr);
    bytes.resize(got);
    return bytes;
}

// Truncates each wide character to one byte; used only for messages and ASCII URLs.
std::string Narrow(const std::wstring& text) {
    return std::string(text.begin(), text.end());
}

// Lines of a request head, without their line ends.
std::vector<std::string> Lines(const std::string& head) {
    // Keeps only CRLF-terminated lines. A head ends in CRLF CRLF, so its last entry is an empty
    // string.
    std::vector<std::string> lines;
    std::size_t start = 0;
    for (std::size_t end; (end = head.find("\r\n", start)) != std::string::npos; start = end + 2)
        lines.push_back(head.substr(start, end - start));
    return lines;
}

// Each test gets its own server and a new folder in the temp directory. The folder name carries
// the process id and a counter, so neither parallel processes nor successive tests share files.
class HttpDownload : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_NE(server_.port(), 0) << "the loopback server did not start";
        wchar_t temp[MAX_PATH];
        ::GetTempPathW(MAX_PATH, temp);
        static int serial = 0;
        folder_ = std::wstring(temp) + L"ink_download_" + std::to_wstring(::GetCurrentProcessId()) + L"_" +
                  std::to_wstring(++serial);
        ASSERT_TRUE(::CreateDirectoryW(folder_.c_str(), nullptr));
        // /cat.gif is served in every test; other paths are added by the tests themselves.
        server_.Answer("/cat.gif", Whole(kGif));
    }
    // Deletes the files and then the folder; RemoveDirectoryW fails if anything else is left in
    // it.
    void TearDown() override {
        for (const std::wstring& name : Files()) ::DeleteFileW((folder_ + L"\\" + name).c_str());
        ::RemoveDirectoryW(folder_.c_str());
    }

    // Directory entries, "." and ".." among them, are skipped, so only files written by a download
    // are listed.
    std::set<std::wstring> Files() const {
        std::set<std::wstring> names;
        WIN32_FIND_DATAW found;
        HANDLE find = ::FindFirstFileW((folder_ + L"\\*").c_str(), &found);
        if (find == INVALID_HANDLE_VALUE) return names;
        do {
            if (!(found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)) names.insert(found.cFileName);
        } while (::FindNextFileW(find, &found));
        ::FindClose(find);
        return names;
    }
    std::string FolderListing() const {
        std::string out;
        for (const std::wstring& name : Files()) out += Narrow(name) + " ";
        return out;
    }
    std::wstring Target() const { return folder_ + L"\\target.gif"; }

    LoopbackServer server_;
    std::wstring folder_;
};

// Checks the saved bytes and that only target.gif exists, which means no temporary file remained.
// It then checks the single request: its request line, exactly one Accept line and one User-Agent
// line, each with the exact value.
TEST_F(HttpDownload, SavesTheGifAndSendsTheProgramsRequestHeaders) {
    const DownloadResult r = platform::DownloadToFile(server_.Url("/cat.gif"), Target());
    ASSERT_TRUE(r.ok) << Narrow(platform::DownloadErrorName(r.error)) << " " << r.systemError;
    EXPECT_EQ(r.httpStatus, 200u);
    EXPECT_EQ(r.bytes, kGif.size());
    const std::string saved = ReadFileBytes(Target());
    EXPECT_EQ(saved, kGif);
    EXPECT_TRUE(core::IsGif(std::span(reinterpret_cast<const std::uint8_t*>(saved.data()), saved.size())));
    EXPECT_EQ(Files(), std::set<std::wstring>{L"target.gif"}) << "a temporary file was left";

    const std::vector<std::string> requests = server_.Requests();
    ASSERT_EQ(requests.size(), 1u);
    const std::vector<std::string> lines = Lines(requests[0]);
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines[0], "GET /cat.gif HTTP/1.1");
    const auto count = [&](const std::string& line) { return std::count(lines.begin(), lines.end(), line); };
    EXPECT_EQ(count("Accept: text/html,application/xhtml+xml,application/xml;q=0.9,*/*;q=0.8"), 1)
        << requests[0];
    EXPECT_EQ(count("User-Agent: Mozilla/3.0 (compatible; Indy Library)"), 1) << requests[0];
    // Counting by header name as well catches a second Accept or User-Agent line with a different
    // value.
    const auto named = [&](const std::string& prefix) {
        return std::count_if(lines.begin(), lines.end(),
                             [&](const std::string& l) { return l.starts_with(prefix); });
    };
    EXPECT_EQ(named("Accept:"), 1) << requests[0];
    EXPECT_EQ(named("User-Agent:"), 1) << requests[0];
}

// The handler is registered for the exact path with its query, so a successful download alone
// shows that the query was sent verbatim, %20 included. The request-line check shows that #frame
// was dropped.
TEST_F(HttpDownload, QueryIsSentAndFragmentIsNot) {
    server_.Answer("/cat.gif?size=1&x=%20", Whole(kGif));
    const DownloadResult r = platform::DownloadToFile(server_.Url("/cat.gif?size=1&x=%20#frame"), Target());
    EXPECT_TRUE(r.ok) << Narrow(platform::DownloadErrorName(r.error));
    const std::vector<std::string> requests = server_.Requests();
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(Lines(requests[0])[0], "GET /cat.gif?size=1&x=%20 HTTP/1.1");
}

// A 1 MiB body. Each progress call must report the announced length, and the received counts must
// never go down and must end at the full size. Returning true lets the download continue.
TEST_F(HttpDownload, LargeFileArrivesWholeWithProgress) {
    const std::string body = Noise(1 << 20);
    server_.Answer("/big.bin", Whole(body, "application/octet-stream"));
    std::vector<std::uint64_t> seen;
    DownloadOptions options;
    options.progress = [&](std::uint64_t received, std::uint64_t announced) {
        EXPECT_EQ(announced, body.size());
        seen.push_back(received);
        return true;
    };
    const DownloadResult r = platform::DownloadToFile(server_.Url("/big.bin"), Target(), options);
    ASSERT_TRUE(r.ok) << Narrow(platform::DownloadErrorName(r.error));
    EXPECT_EQ(r.bytes, body.size());
    EXPECT_TRUE(ReadFileBytes(Target()) == body);
    ASSERT_FALSE(seen.empty());
    EXPECT_TRUE(std::is_sorted(seen.begin(), seen.end()));
    EXPECT_EQ(seen.back(), body.size());
}

// The cap is inclusive: 1000 bytes pass under maxBytes 1000. The AnnouncedLengthOneOverCap row
// checks that 1001 bytes do not.
TEST_F(HttpDownload, BodyOfExactlyTheCapIsAccepted) {
    server_.Answer("/cap.bin", Whole(Noise(1000), "application/octet-stream"));
    DownloadOptions options;
    options.maxBytes = 1000;
    EXPECT_TRUE(platform::DownloadToFile(server_.Url("/cap.bin"), Target(), options).ok);
}

// The existing file is created and closed at the end of the inner block, before the download runs.
// The download must fail with TargetExists and leave the content "keep".
TEST_F(HttpDownload, NeverReplacesAnExistingFile) {
    {
        platform::UniqueFile file(::CreateFileW(Target().c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                                                FILE_ATTRIBUTE_NORMAL, nullptr));
        DWORD written = 0;
        ASSERT_TRUE(::WriteFile(file.get(), "keep", 4, &written, nullptr));
    }
    const DownloadResult r = platform::DownloadToFile(server_.Url("/cat.gif"), Target());
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(r.error, DownloadError::TargetExists);
    EXPECT_EQ(ReadFileBytes(Target()), "keep");
    EXPECT_EQ(Files(), std::set<std::wstring>{L"target.gif"});
}

// Names are Copy.gif, then Copy1.gif. A 404 returns an empty path and writes no file.
TEST_F(HttpDownload, SuccessiveCopiedLinksAreStoredAsCopyThenCopy1) {
    const auto download = [&](const std::string& path) {
        return platform::DownloadCopyGif(server_.Url(path), folder_);
    };
    const platform::CopyGifDownload first = download("/cat.gif");
    ASSERT_TRUE(first.result.ok);
    EXPECT_EQ(first.path, folder_ + L"\\Copy.gif");
    const platform::CopyGifDownload second = download("/cat.gif");
    ASSERT_TRUE(second.result.ok);
    EXPECT_EQ(second.path, folder_ + L"\\Copy1.gif");
    EXPECT_EQ(ReadFileBytes(second.path), kGif);

    const platform::CopyGifDownload missing = download("/missing.gif");
    EXPECT_FALSE(missing.result.ok);
    EXPECT_EQ(missing.result.httpStatus, 404u);
    EXPECT_TRUE(missing.path.empty());
    EXPECT_EQ(Files(), (std::set<std::wstring>{L"Copy.gif", L"Copy1.gif"})) << FolderListing();

    // A failed download takes no name: the next one is Copy2.
    EXPECT_EQ(download("/cat.gif").path, folder_ + L"\\Copy2.gif");
}

// Each link is refused as BadUrl before any connection is made: one has no scheme separator, one
// uses ftp, and one has CR LF in its path. So no request reaches the server and no file is
// written.
TEST_F(HttpDownload, CopiedLinkThatIsNotFetchableTouchesNothing) {
    for (const std::wstring link : {L"httpfoo", L"ftp://127.0.0.1/cat.gif", L"http://127.0.0.1/a\r\nX: 1"}) {
        const platform::CopyGifDownload r = platform::DownloadCopyGif(link, folder_);
        EXPECT_EQ(r.result.error, DownloadError::BadUrl) << Narrow(link);
    }
    EXPECT_TRUE(server_.Requests().empty());
    EXPECT_TRUE(Files().empty()) << FolderListing();
}

// A failure case: what the server does for the path, the options, and the errors that may describe it.
struct FailureRow {
    const char* name;
    std::function<void(LoopbackServer&)> serve;
    std::string path;
    std::function<void(DownloadOptions&)> adjust;
    std::set<DownloadError> errors;
    DWORD status;
};

// gtest prints the row's name instead of a raw byte dump of the struct.
void PrintTo(const FailureRow& row, std::ostream* os) {
    *os << row.name;
}

class HttpDownloadFailure : public HttpDownload, public testing::WithParamInterface<FailureRow> {};

TEST_P(HttpDownloadFailure, FailsAndLeavesNoFile) {
    const FailureRow& row = GetParam();
    if (row.serve) row.serve(server_);
    DownloadOptions options;
    if (row.adjust) row.adjust(options);
    const std::wstring url =
        row.path.starts_with("/") ? server_.Url(row.path) : std::wstring(row.path.begin(), row.path.end());
    const std::wstring port = std::to_wstring(server_.port());
    std::wstring resolved = url;
    for (std::size_t at; (at = resolved.find(L"{port}")) != std::wstring::npos;)
        resolved.replace(at, 6, port);
    const DownloadResult r = platform::DownloadToFile(resolved, Target(), options);
    EXPECT_FALSE(r.ok);
    EXPECT_TRUE(row.errors.count(r.error))
        << "got: " << Narrow(platform::DownloadErrorName(r.error)) << " (" << r.systemError << ")";
    EXPECT_EQ(r.httpStatus, row.status);
    EXPECT_TRUE(Files().empty()) << "left behind: " << FolderListing();
    // One request at most: a redirect is never followed.
    EXPECT_LE(server_.Requests().size(), 1u);
}

std::string Repeat(char c, std::size_t n) {
    return std::string(n, c);
}

// Each instance is named after its row's name field.
INSTANTIATE_TEST_SUITE_P(
    HttpDownload, HttpDownloadFailure,
    testing::Values(
        FailureRow{"NotFound", nullptr, "/missing.gif", nullptr, {DownloadError::HttpStatus}, 404},
        FailureRow{"Redirect",
                   [](LoopbackServer& s) {
                       // The Location points to the working /cat.gif, so following the redirect
                       // would have succeeded; the row requires a failure with status 302.
                       s.Answer("/moved.gif", Head("302 Found", "Location: " + Narrow(s.Url("/cat.gif")) +
                                                                    "\r\nContent-Length: 0\r\n"));
                   },
                   "/moved.gif",
                   nullptr,
                   {DownloadError::HttpStatus},
                   302},
        FailureRow{"ServerError",
                   [](LoopbackServer& s) {
                       s.Answer("/error.gif",
                                Head("500 Internal Server Error", "Content-Length: 4\r\n") + "oops");
                   },
                   "/error.gif",
                   nullptr,
                   {DownloadError::HttpStatus},
                   500},
        FailureRow{"NoContent",
                   [](LoopbackServer& s) { s.Answer("/empty.gif", Head("204 No Content", "")); },
                   "/empty.gif",
                   nullptr,
                   {DownloadError::HttpStatus},
                   204},
        // Announces a gigabyte: refused before a byte is written, under the default cap.
        FailureRow{"AnnouncedLengthOverCap",
                   [](LoopbackServer& s) {
                       // Only 4096 bytes follow the announced 2^30, so the refusal can only come
                       // from the announced length.
                       s.Answer("/huge.gif",
                                Head("200 OK", "Content-Length: 1073741824\r\n") + Repeat('x', 4096));
                   },
                   "/huge.gif",
                   nullptr,
                   {DownloadError::TooLarge},
                   200},
        FailureRow{"AnnouncedLengthOneOverCap",
                   [](LoopbackServer& s) { s.Answer("/1001.gif", Whole(Repeat('x', 1001))); },
                   "/1001.gif",
                   [](DownloadOptions& o) { o.maxBytes = 1000; },
                   {DownloadError::TooLarge},
                   200},
        // No length announced: the cap is kept while reading.
        FailureRow{"UnannouncedBodyOverCap",
                   [](LoopbackServer& s) {
                       // With no Content-Length, the body ends only when the connection closes. Up
                       // to 64 blocks of 64 KiB (4 MiB) are sent, far above the 256 KiB cap.
                       // Sending stops once the client hangs up or the server is stopping.
                       s.On("/endless.gif", [](SOCKET c, const std::atomic<bool>& stop) {
                           if (!SendAll(c, Head("200 OK", ""))) return;
                           const std::string block = Repeat('y', 65536);
                           for (int i = 0; i < 64 && !stop; ++i)
                               if (!SendAll(c, block)) return;
                       });
                   },
                   "/endless.gif",
                   [](DownloadOptions& o) { o.maxBytes = 256 * 1024; },
                   {DownloadError::TooLarge},
                   200},
        FailureRow{"ConnectionDroppedMidBody",
                   [](LoopbackServer& s) {
                       // Sends 30000 of the announced 100000 bytes and then closes. Either
                       // Truncated or Connection describes the resulting failure.
                       s.Answer("/drop.gif",
                                Head("200 OK", "Content-Length: 100000\r\n") + Repeat('z', 30000));
                   },
                   "/drop.gif",
                   nullptr,
                   {DownloadError::Truncated, DownloadError::Connection},
                   200},
        // A byte every 50 ms never trips a single wait; the whole download's limit ends it.
        FailureRow{"SlowServerHitsTheTotalLimit",
                   [](LoopbackServer& s) {
                       // At one byte per 50 ms, the 1000 bytes would take about 50 s. The 500 ms
                       // total limit must end the download long before that.
                       s.On("/slow.gif", [](SOCKET c, const std::atomic<bool>& stop) {
                           if (!SendAll(c, Head("200 OK", "Content-Length: 1000\r\n"))) return;
                           for (int i = 0; i < 1000 && !stop; ++i) {
                               if (!SendAll(c, "s")) return;
                               ::Sleep(50);
                           }
                       });
                   },
                   "/slow.gif",
                   [](DownloadOptions& o) { o.totalTimeoutMs = 500; },
                   {DownloadError::TimedOut},
                   200},
        FailureRow{
            "Cancelled",
            nullptr,
            "/cat.gif",
            [](DownloadOptions& o) { o.progress = [](std::uint64_t, std::uint64_t) { return false; }; },
            {DownloadError::Cancelled},
            200},
        // TLS towards a server that speaks plain HTTP never gets an answer.
        FailureRow{"HttpsToPlainServer",
                   nullptr,
                   "https://127.0.0.1:{port}/cat.gif",
                   [](DownloadOptions& o) { o.receiveTimeoutMs = 1000; },
                   {DownloadError::Security, DownloadError::Connection},
                   0},
        FailureRow{"NothingListening",
                   nullptr,
                   "http://127.0.0.1:1/cat.gif",
                   nullptr,
                   {DownloadError::Connection},
                   0},
        FailureRow{
            "NotHttp", nullptr, "ftp://127.0.0.1:{port}/cat.gif", nullptr, {DownloadError::BadUrl}, 0}),
    [](const testing::TestParamInfo<FailureRow>& info) { return std::string(info.param.name); });

}  // namespace
