/*
 * Replaces a file by writing the new bytes to path plus ".tmp" with write-through and a flush,
 * then renaming that over the target, retrying the rename while another program briefly holds the
 * file.
 */
#include "platform/file_replace.h"

#include <windows.h>

#include "platform/handles.h"

namespace platform {
namespace {
// Other software (a virus scanner, a backup tool) may hold the file for a moment.
constexpr int kBusyRetries = 50;
constexpr DWORD kBusyRetryDelayMs = 20;

// No sharing and CREATE_ALWAYS truncate a leftover temporary file; a short write continues from
// where it stopped, and a zero-byte write fails instead of looping.
bool WriteAll(const std::wstring& path, const std::vector<std::uint8_t>& bytes) {
    UniqueFile file(::CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                                  FILE_ATTRIBUTE_NORMAL | FILE_FLAG_WRITE_THROUGH, nullptr));
    if (!file) return false;
    std::size_t done = 0;
    while (done < bytes.size()) {
        DWORD put = 0;
        if (!::WriteFile(file.get(), bytes.data() + done, static_cast<DWORD>(bytes.size() - done), &put,
                         nullptr) ||
            put == 0)
            return false;
        done += put;
    }
    return ::FlushFileBuffers(file.get()) != 0;
}
}  // namespace

bool IsFileBusyError(unsigned long error) {
    return error == ERROR_SHARING_VIOLATION || error == ERROR_LOCK_VIOLATION || error == ERROR_ACCESS_DENIED;
}

bool ReplaceFileBytes(const std::wstring& path, const std::vector<std::uint8_t>& bytes) {
    const std::wstring temp = path + L".tmp";
    bool moved = false;
    if (WriteAll(temp, bytes)) {
        for (int attempt = 0;; ++attempt) {
            moved =
                ::MoveFileExW(temp.c_str(), path.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH);
            // At most 51 attempts with 20 ms between them, about one second in all.
            if (moved || !IsFileBusyError(::GetLastError()) || attempt >= kBusyRetries) break;
            ::Sleep(kBusyRetryDelayMs);
        }
    }
    if (moved) return true;
    // The error is saved before DeleteFileW can overwrite it, so the caller sees why the write or
    // the move failed.
    const DWORD error = ::GetLastError();
    ::DeleteFileW(temp.c_str());
    ::SetLastError(error);
    return false;
}

}  // namespace platform
