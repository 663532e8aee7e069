/*
 * Gets the bytes a GIF window plays. ReadGIFFile loads a whole file into memory under a size cap,
 * and SampleGIF copies the RCDATA resource out of the running module. WindowGIFBytes tries the
 * file first and falls back to the sample when the path is empty or the read fails.
 */
#include "loopster/gif_source.h"

#include <windows.h>

#include "platform/handles.h"

namespace loopster {
namespace {
// Far above any animated GIF made for the desktop; keeps a mistaken huge file from exhausting memory.
constexpr LONGLONG kMaxGIFFileBytes = 256LL << 20;
}  // namespace

std::optional<std::vector<std::uint8_t>> ReadGIFFile(const std::wstring& path) {
    // Read and write sharing let a file that another process still holds open for writing be read.
    platform::UniqueFile file(::CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE,
                                            nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!file) return std::nullopt;
    LARGE_INTEGER size{};
    // The size is checked before the vector is allocated, so no buffer exceeds 256 MiB; a failed
    // size query also gives nullopt.
    if (!::GetFileSizeEx(file.get(), &size) || size.QuadPart > kMaxGIFFileBytes) return std::nullopt;
    std::vector<std::uint8_t> bytes(static_cast<std::size_t>(size.QuadPart));
    std::size_t done = 0;
    // ReadFile may return fewer bytes than asked, so reading goes on until the buffer is full or a
    // read returns nothing.
    while (done < bytes.size()) {
        DWORD got = 0;
        if (!::ReadFile(file.get(), bytes.data() + done, static_cast<DWORD>(bytes.size() - done), &got,
                        nullptr))
            return std::nullopt;
        if (got == 0) break;  // the file shrank meanwhile: what was read is all there is
        done += got;
    }
    bytes.resize(done);
    return bytes;
}

std::vector<std::uint8_t> SampleGIF() {
    HMODULE module = ::GetModuleHandleW(nullptr);
    HRSRC info = ::FindResourceW(module, L"SAMPLE_GIF", RT_RCDATA);
    if (!info) return {};
    HGLOBAL data = ::LoadResource(module, info);
    const auto* bytes = static_cast<const std::uint8_t*>(data ? ::LockResource(data) : nullptr);
    if (!bytes) return {};
    // The bytes are copied out because the resource memory belongs to the module and is not owned
    // by the caller.
    return std::vector<std::uint8_t>(bytes, bytes + ::SizeofResource(module, info));
}

std::vector<std::uint8_t> WindowGIFBytes(const std::wstring& path) {
    if (path.empty()) return SampleGIF();
    auto bytes = ReadGIFFile(path);
    // A file that exists but cannot be read still shows the sample.
    return bytes ? std::move(*bytes) : SampleGIF();
}

}  // namespace loopster
