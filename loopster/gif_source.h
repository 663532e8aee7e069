// Where a GIF window's bytes come from: a file the user chose, or the sample GIF built into Loopster.exe
// that every window shows before a file is loaded.
#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace loopster {

// The file's bytes; nullopt when it cannot be opened or read, or is larger than any GIF window plays.
std::optional<std::vector<std::uint8_t>> ReadGIFFile(const std::wstring& path);

// The built-in 188 x 138 sample GIF (resource "SAMPLE_GIF" of type RCDATA).
std::vector<std::uint8_t> SampleGIF();

// What a GIF window with file `path` plays: the file's bytes, or the sample when it has no file or the file
// cannot be read.
std::vector<std::uint8_t> WindowGIFBytes(const std::wstring& path);

}  // namespace loopster
