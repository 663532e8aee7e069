// The shown-GIF history as both programs keep it in "Config.ini": [GIFAni] ShowedCount plus the numbered
// keys Showed<i> (file) and ShowedTransparentColor<i> (colour key, 0x00BBGGRR), numbered from 0.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "core/ini_document.h"

namespace core {

struct ShowedGIFAniData {
    std::u16string FileName;
    std::uint32_t TransparentColor = 16711680;  // blue
};

// The history in file order. A count larger than the file can hold (a damaged or hostile file) is cut to
// the keys actually present, so reading never costs more than the file's own size.
std::vector<ShowedGIFAniData> ReadShowedGIFAniHistory(const IniDocument& doc);

}  // namespace core
