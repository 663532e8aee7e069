// The shown-GIF history comes from a settings file that any program of the user may have written.
#include <cstddef>
#include <cstdint>
#include <span>

#include "common/config_keys.h"
#include "core/ini_document.h"
#include "core/showed_gif_history.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const core::IniDocument doc = core::IniDocument::Parse(std::span<const std::uint8_t>(data, size));
    const auto history = core::ReadShowedGIFAniHistory(doc);
    // Never more entries than the section has keys, whatever the stored count says.
    if (history.size() > doc.ReadSection(common::cfg::sec::GIFAni).size()) __builtin_trap();
    return 0;
}
