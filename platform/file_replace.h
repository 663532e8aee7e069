// Replacing a file's whole content so that it always holds either the old or the new bytes.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace platform {

// Errors that mean another program holds the file for a moment.
bool IsFileBusyError(unsigned long error);

// Writes `bytes` to a temporary file beside `path` and moves it over `path`. False, with `path` untouched
// and no temporary file left, when either step fails (a file held for a moment by another program is waited
// for); GetLastError then tells why.
bool ReplaceFileBytes(const std::wstring& path, const std::vector<std::uint8_t>& bytes);

}  // namespace platform
