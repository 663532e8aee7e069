// The shown-GIF history as both programs keep it in "Config.ini": [GIFAni] ShowedCount plus the numbered
// keys Showed<i> (file) and ShowedTransparentColor<i> (colour key, 0x00BBGGRR), numbered from 0.
#pragma once
#include <array>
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

// Writes the history as the whole of its keys: ShowedCount and every entry's two keys, and removes the keys
// of entries past the end (whatever count the file claimed before).
void WriteShowedGIFAniHistory(IniDocument& doc, const std::vector<ShowedGIFAniData>& history);

// The entry the list selects when its page is entered: the entry of the file in the first window whose
// show item (1..5) is checked, or window 1's when none is; entry 0 when that file is not listed; -1 when the
// history is empty.
int ShowedGIFAniEntryOnEnter(const std::vector<ShowedGIFAniData>& history,
                             const std::array<bool, 6>& showChecked,
                             const std::array<std::u16string, 6>& gifAniFile);

}  // namespace core
