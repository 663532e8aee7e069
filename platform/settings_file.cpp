/*
 * Reads and writes the shared settings file under a named mutex, and each public access first
 * takes a ConfigLock. Reads go through ReadWholeFile, which retries while other software holds the
 * file and tells a missing file from a failed read; Parsed then turns the bytes into an
 * IniDocument. Update reads the file, applies the caller's change to a copy and compares it with
 * the original, replacing the file only when something changed. Each typed Write helper is one
 * Update that also reports whether the document accepted the value, and each Read helper reads and
 * parses the whole file again.
 */
#include "platform/settings_file.h"

#include <windows.h>

#include <vector>

#include "common/config_keys.h"
#include "common/data_folder.h"
#include "platform/file_replace.h"
#include "platform/handles.h"
#include "platform/text_convert.h"

namespace platform {
namespace {

// Long enough for the other program's largest write under a slow disk; a holder that never lets go
// (hung) must not freeze this program's user interface for good.
constexpr DWORD kLockTimeoutMs = 10000;
// Other software (a virus scanner, a backup tool) may hold the file for a moment.
constexpr int kBusyRetries = 50;
// 50 retries at 20 ms each wait about one second for a busy file before giving up.
constexpr DWORD kBusyRetryDelayMs = 20;
// Far beyond any real settings file; a larger file is not ours to load or to overwrite.
constexpr LONGLONG kMaxFileSize = 64LL << 20;

// Holds the settings mutex shared by both programs for its lifetime.
class ConfigLock {
public:
    // The mutex is created or opened by name; if that fails, held_ keeps its false default and
    // callers see an unheld lock.
    ConfigLock() : mutex_(::CreateMutexW(nullptr, FALSE, ToWide(common::cfg::kConfigMutexName).c_str())) {
        if (!mutex_) return;
        // An abandoned mutex (its holder died) still protects us: the file itself is never torn.
        const DWORD wait = ::WaitForSingleObject(mutex_.get(), kLockTimeoutMs);
        // A timeout or WAIT_FAILED leaves held_ false, so callers fail instead of touching the
        // file without the lock.
        held_ = wait == WAIT_OBJECT_0 || wait == WAIT_ABANDONED;
    }
    ~ConfigLock() {
        // Only a successful wait is paired with a release.
        if (held_) ::ReleaseMutex(mutex_.get());
    }
    // Copying is deleted so that a held mutex is released exactly once.
    ConfigLock(const ConfigLock&) = delete;
    ConfigLock& operator=(const ConfigLock&) = delete;
    explicit operator bool() const { return held_; }

private:
    UniqueKernelHandle mutex_;
    bool held_ = false;
};

// Missing and Failed are kept apart because Update may create a missing file but must not write
// over one it could not read.
enum class ReadState { Ok, Missing, Failed };

struct FileContent {
    ReadState state = ReadState::Failed;
    std::vector<std::uint8_t> bytes;
};

FileContent ReadWholeFile(const std::wstring& path) {
    UniqueFile file;
    for (int attempt = 0;; ++attempt) {
        // Every share mode is granted, so opening the file for reading never blocks another
        // process that is reading, writing or deleting it.
        file.reset(::CreateFileW(path.c_str(), GENERIC_READ,
                                 FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                 OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
        if (file) break;
        const DWORD error = ::GetLastError();
        if (error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND) return {ReadState::Missing, {}};
        // Only errors that IsFileBusyError accepts are retried, at most kBusyRetries times after
        // the first try; any other error returns the default FileContent, whose state is Failed.
        if (!IsFileBusyError(error) || attempt >= kBusyRetries) return {};
        ::Sleep(kBusyRetryDelayMs);
    }
    LARGE_INTEGER size{};
    // A file over 64 MiB, or one whose size cannot be read, counts as Failed, so Update leaves it
    // alone.
    if (!::GetFileSizeEx(file.get(), &size) || size.QuadPart > kMaxFileSize) return {};
    // The buffer is sized before reading, so a file that grows meanwhile is read only up to this
    // size.
    FileContent content{ReadState::Ok, std::vector<std::uint8_t>(static_cast<std::size_t>(size.QuadPart))};
    std::size_t done = 0;
    // ReadFile may return fewer bytes than asked for, so each pass continues from done.
    while (done < content.bytes.size()) {
        DWORD got = 0;
        if (!::ReadFile(file.get(), content.bytes.data() + done,
                        static_cast<DWORD>(content.bytes.size() - done), &got, nullptr))
            return {};
        if (got == 0) break;  // the file shrank meanwhile: what was read is all there is
        done += got;
    }
    // Shrinks the buffer to what was actually read when the file got shorter during reading.
    content.bytes.resize(done);
    return content;
}

std::optional<core::IniDocument> Parsed(const FileContent& content) {
    // Missing and Failed content both become nullopt; only Ok content is parsed.
    if (content.state != ReadState::Ok) return std::nullopt;
    return core::IniDocument::Parse(content.bytes);
}

}  // namespace

SettingsFile SettingsFile::InDataFolder(const std::wstring& dataFolda) {
    // The two strings are joined as they are; no separator is added here.
    return SettingsFile(dataFolda + ToWide(common::kConfigFileName));
}

bool SettingsFile::Exists() const {
    // A directory with that name does not count as the file.
    const DWORD attributes = ::GetFileAttributesW(path_.c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && !(attributes & FILE_ATTRIBUTE_DIRECTORY);
}

std::optional<core::IniDocument> SettingsFile::TryRead() const {
    ConfigLock lock;
    // nullopt also comes from a lock not held within kLockTimeoutMs, not only from a missing or
    // unreadable file.
    if (!lock) return std::nullopt;
    return Parsed(ReadWholeFile(path_));
}

core::IniDocument SettingsFile::Read() const {
    // A lock timeout and a missing file look the same here: both give an empty document, so the
    // Read helpers return their defaults.
    return TryRead().value_or(core::IniDocument());
}

bool SettingsFile::Update(const std::function<void(core::IniDocument&)>& change) const {
    ConfigLock lock;
    if (!lock) return false;
    const FileContent current = ReadWholeFile(path_);
    // Writing over a file we could not read would throw away everything in it.
    if (current.state == ReadState::Failed) return false;
    // A missing file starts from an empty document, so the first write creates the file.
    const core::IniDocument before = Parsed(current).value_or(core::IniDocument());
    core::IniDocument doc = before;
    change(doc);
    // Comparing with the untouched copy skips the write. For example, storing a value equal to the
    // one already saved returns true and leaves the file as it is.
    if (doc == before) return true;
    // The lock is still held here, so the other program cannot write between the read above and
    // this replacement.
    return ReplaceFileBytes(path_, doc.Serialize());
}

bool SettingsFile::WriteString(std::u16string_view section, std::u16string_view key,
                               std::wstring_view value) const {
    bool ok = false;
    // ok records the document's own result; the call is true only when the value was accepted and
    // Update succeeded.
    return Update([&](core::IniDocument& doc) { ok = doc.WriteString(section, key, ToU16(value)); }) && ok;
}

bool SettingsFile::WriteInteger(std::u16string_view section, std::u16string_view key,
                                std::int32_t value) const {
    bool ok = false;
    return Update([&](core::IniDocument& doc) { ok = doc.WriteInteger(section, key, value); }) && ok;
}

bool SettingsFile::WriteBool(std::u16string_view section, std::u16string_view key, bool value) const {
    bool ok = false;
    return Update([&](core::IniDocument& doc) { ok = doc.WriteBool(section, key, value); }) && ok;
}

bool SettingsFile::WriteFloat(std::u16string_view section, std::u16string_view key, double value) const {
    bool ok = false;
    return Update([&](core::IniDocument& doc) { ok = doc.WriteFloat(section, key, value); }) && ok;
}

bool SettingsFile::WriteDateTime(std::u16string_view section, std::u16string_view key, double value) const {
    bool ok = false;
    return Update([&](core::IniDocument& doc) { ok = doc.WriteDateTime(section, key, value); }) && ok;
}

bool SettingsFile::WriteColor(std::u16string_view section, std::u16string_view key,
                              std::uint32_t argb) const {
    bool ok = false;
    return Update([&](core::IniDocument& doc) { ok = doc.WriteColor(section, key, argb); }) && ok;
}

bool SettingsFile::DeleteKey(std::u16string_view section, std::u16string_view key) const {
    // Only Update's result is reported here; the document call itself returns nothing that is
    // checked.
    return Update([&](core::IniDocument& doc) { doc.DeleteKey(section, key); });
}

bool SettingsFile::EraseSection(std::u16string_view section) const {
    return Update([&](core::IniDocument& doc) { doc.EraseSection(section); });
}

std::wstring SettingsFile::ReadString(std::u16string_view section, std::u16string_view key,
                                      std::wstring_view def) const {
    // Each Read helper takes the lock and reads the whole file, so reading several keys this way
    // reads the file once per key.
    return ToWide(Read().ReadString(section, key, ToU16(def)));
}

std::int32_t SettingsFile::ReadInteger(std::u16string_view section, std::u16string_view key,
                                       std::int32_t def) const {
    return Read().ReadInteger(section, key, def);
}

bool SettingsFile::ReadBool(std::u16string_view section, std::u16string_view key, bool def) const {
    return Read().ReadBool(section, key, def);
}

double SettingsFile::ReadFloat(std::u16string_view section, std::u16string_view key, double def) const {
    return Read().ReadFloat(section, key, def);
}

}  // namespace platform
