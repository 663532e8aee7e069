/*
 * Small helpers behind the settings dialog's board list; each works only on its arguments and
 * shares no state with the others.
 */
#include "core/board_list.h"

#include "common/config_keys.h"
#include "core/desktop_board_data.h"

namespace core {
namespace cfg = common::cfg;

WallPaperPreview ChooseWallPaperPreview(std::u16string_view path, std::optional<std::int64_t> currentSize,
                                        std::int64_t recordedSize) {
    // A file whose size differs from the recorded one is treated like a missing one.
    if (!currentSize || *currentSize != recordedSize) return WallPaperPreview::NoFile;
    // Both separators count, so the last path part is compared; a path without either is compared
    // whole.
    const size_t slash = path.find_last_of(u"\\/");
    const std::u16string_view name = slash == std::u16string_view::npos ? path : path.substr(slash + 1);
    return name == u"TranscodedWallpaper" ? WallPaperPreview::LoadCopy : WallPaperPreview::Load;
}

bool UntieWallPaper(IniDocument& doc, int n, std::vector<TWallPaperInfo>& list, int k) {
    if (k < 0 || k >= static_cast<int>(list.size())) return false;
    list.erase(list.begin() + k);
    WriteWallPaperInfoList(doc, n, list);
    return true;
}

void CopyBoardSections(const IniDocument& from, IniDocument& to, int sections) {
    for (std::u16string_view key : {cfg::key::IsExist, cfg::key::Count, cfg::key::ShowBoardNo}) {
        if (const std::u16string* v = from.Find(cfg::sec::DeskTopBoard, key)) {
            to.WriteString(cfg::sec::DeskTopBoard, key, *v);
        } else {
            // A key missing from `from` is deleted in `to` rather than left with an old value.
            to.DeleteKey(cfg::sec::DeskTopBoard, key);
        }
    }
    for (int j = 0; j < sections; ++j) {
        const std::u16string section = cfg::Numbered(cfg::sec::DeskTopBoard, j);
        // Erasing first drops the keys of `to`'s section that `from` lacks.
        to.EraseSection(section);
        for (const std::u16string& key : from.ReadSection(section))
            if (const std::u16string* v = from.Find(section, key)) to.WriteString(section, key, *v);
    }
}

int WallPaperNameTop(int pointerY, int boxHeight, int bottom, int margin) {
    // Example: pointer 500, box 40, bottom 530, margin 5 gives 540 > 525, so the top becomes 485.
    return pointerY + boxHeight > bottom - margin ? bottom - boxHeight - margin : pointerY;
}

}  // namespace core
