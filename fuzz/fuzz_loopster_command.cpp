// Command texts reach Loopster from any process that finds its receiver window.
#include <cstddef>
#include <cstdint>
#include <string>

#include "core/loopster_command.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::u16string text(size / 2, u'\0');
    for (size_t i = 0; i < text.size(); ++i) text[i] = static_cast<char16_t>(data[2 * i] | (data[2 * i + 1] << 8));
    const core::LoopsterCommand c = core::ParseLoopsterCommand(text);
    if (c.n < -1 || c.n > 9) __builtin_trap();
    if (c.color > 0xFFFFFF) __builtin_trap();
    if (c.file.size() > text.size()) __builtin_trap();
    return 0;
}
