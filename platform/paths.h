// Folders and files of the programs.
#pragma once
#include <string>

namespace platform {

// Folder of the running executable, with a trailing separator.
std::wstring ExeFolder();
// The user's Documents folder (CSIDL_PERSONAL), without a trailing separator; empty on failure.
std::wstring DocumentsFolder();
// The per-user data folder shared by both programs, without a trailing separator.
std::wstring DataFolder();

bool FileExists(const std::wstring& path);
bool DirectoryExists(const std::wstring& path);
// Creates the folder and every missing parent; true when it exists afterwards.
bool CreateDirectoryTree(const std::wstring& path);

}  // namespace platform
