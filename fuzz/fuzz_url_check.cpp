// Copied links come from any program's clipboard text.
#include <cstddef>
#include <cstdint>
#include <string>

#include "core/copy_gif_name.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::u16string text(size / 2, u'\0');
    for (size_t i = 0; i < text.size(); ++i)
        text[i] = static_cast<char16_t>(data[2 * i] | (data[2 * i + 1] << 8));
    const core::LinkCheck check = core::CheckDownloadLink(text);
    if (check.problem != core::LinkProblem::None) {
        if (!check.url.empty()) __builtin_trap();
        return 0;
    }
    // A passed link is the text's own beginning, bounded, free of control characters and blanks.
    if (check.url.empty() || check.url.size() > core::kMaxLinkLength) __builtin_trap();
    if (text.compare(0, check.url.size(), check.url) != 0) __builtin_trap();
    for (char16_t c : check.url)
        if (c <= u' ' || c == 0x7F) __builtin_trap();
    if (check.url.find(u"://") == std::u16string::npos) __builtin_trap();
    return 0;
}
