/*
 * Decides whether a wallpaper's path, date-time and size can serve as its identity, and finds the
 * stored record for the current wallpaper. Matching compares the path exactly and only the low 32
 * bits of the size, and takes the first matching record in order.
 */
#include "core/wallpaper_identity.h"

namespace core {

bool IsUsableWallPaperPath(std::u16string_view path) {
    if (path.empty() || path.size() >= 260) return false;
    for (std::size_t i = 0; i < path.size(); ++i) {
        const char16_t c = path[i];
        if (c < 0x20) return false;
        switch (c) {
            case u'<':
            case u'>':
            case u'"':
            case u'|':
            case u'?':
            case u'*':
                return false;
            case u':':
                // A colon is allowed only as the second character, as in "C:".
                if (i != 1) return false;
                break;
            default:
                break;
        }
    }
    return true;
}

bool IsValidWallPaper(const TWallPaperInfo& current) {
    return IsUsableWallPaperPath(current.FileName) && current.FileDateTime > 0 && current.FileSize > 0;
}

bool IsValidWallPaperForTying(const TWallPaperInfo& current) {
    // Unlike IsValidWallPaper, this accepts a negative date-time or a negative size.
    return IsUsableWallPaperPath(current.FileName) && current.FileDateTime != 0 && current.FileSize != 0;
}

bool SameWallPaperSize(std::int64_t stored, std::int64_t current) {
    // Only the low 32 bits count: 0x100000005 matches 5, and -1 matches 4294967295.
    return static_cast<std::uint32_t>(stored) == static_cast<std::uint32_t>(current);
}

bool WallPaperMatches(const TWallPaperInfo& record, const TWallPaperInfo& current) {
    return record.FileName == current.FileName && SameWallPaperSize(record.FileSize, current.FileSize);
}

int FindMatchingWallPaper(const std::vector<TWallPaperInfo>& records, const TWallPaperInfo& current) {
    for (std::size_t i = 0; i < records.size(); ++i)
        if (WallPaperMatches(records[i], current)) return static_cast<int>(i);
    return -1;
}

}  // namespace core
