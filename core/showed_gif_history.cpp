/*
 * Converts the shown-GIF history between an IniDocument and a vector, and picks the list entry to
 * select. Reading bounds the stored count by the section's key count. Writing rewrites every
 * entry, then deletes the numbered keys at or past the new count. The entry choice compares file
 * names with the file of the first checked window.
 */
#include "core/showed_gif_history.h"

#include <algorithm>
#include <optional>

#include "common/config_keys.h"
#include "core/ini_numbering.h"

namespace core {
namespace cfg = common::cfg;

std::vector<ShowedGIFAniData> ReadShowedGIFAniHistory(const IniDocument& doc) {
    const std::int32_t stored = doc.ReadInteger(cfg::sec::GIFAni, cfg::key::ShowedCount, 0);
    // Every real entry has at least its Showed key, so the section's key count bounds the list.
    const auto keys = static_cast<std::int64_t>(doc.ReadSection(cfg::sec::GIFAni).size());
    // A negative stored count reads as an empty list. A ShowedCount of 1000000 in a section
    // holding four keys reads at most four entries.
    const auto count = static_cast<int>(std::clamp<std::int64_t>(stored, 0, keys));
    std::vector<ShowedGIFAniData> history;
    history.reserve(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i) {
        ShowedGIFAniData e;
        e.FileName = doc.ReadString(cfg::sec::GIFAni, cfg::Numbered(cfg::key::Showed, i));
        e.TransparentColor = static_cast<std::uint32_t>(
            doc.ReadInteger(cfg::sec::GIFAni, cfg::Numbered(cfg::key::ShowedTransparentColor, i),
                            cfg::kDefaultLoopsterColor));
        history.push_back(std::move(e));
    }
    return history;
}

void WriteShowedGIFAniHistory(IniDocument& doc, const std::vector<ShowedGIFAniData>& history) {
    const auto count = static_cast<int>(history.size());
    doc.WriteInteger(cfg::sec::GIFAni, cfg::key::ShowedCount, count);
    for (int k = 0; k < count; ++k) {
        const ShowedGIFAniData& e = history[static_cast<size_t>(k)];
        doc.WriteString(cfg::sec::GIFAni, cfg::Numbered(cfg::key::Showed, k), e.FileName);
        doc.WriteInteger(cfg::sec::GIFAni, cfg::Numbered(cfg::key::ShowedTransparentColor, k),
                         static_cast<std::int32_t>(e.TransparentColor));
    }
    // Only the keys present are looked at, so a hostile count costs nothing.
    for (const std::u16string& name : doc.ReadSection(cfg::sec::GIFAni)) {
        for (auto base : cfg::kShowedEntryKeys) {
            // Each key name is tried against every entry base. Shrinking from five entries to two
            // deletes the keys numbered 2 to 4.
            const std::optional<int> k = NumberAfter(name, base);
            if (k && *k >= count) doc.DeleteKey(cfg::sec::GIFAni, name);
        }
    }
}

int ShowedGIFAniEntryOnEnter(const std::vector<ShowedGIFAniData>& history,
                             const std::array<bool, 6>& showChecked,
                             const std::array<std::u16string, 6>& gifAniFile) {
    if (history.empty()) return -1;
    int n = 1;
    // Index 0 of both arrays is never read; only windows 1 to 5 count.
    for (int i = 1; i <= 5; ++i) {
        if (showChecked[i]) {
            n = i;
            break;
        }
    }
    for (size_t i = 0; i < history.size(); ++i)
        if (history[i].FileName == gifAniFile[n]) return static_cast<int>(i);
    // A window file that is not in the history still selects the first entry.
    return 0;
}

}  // namespace core
