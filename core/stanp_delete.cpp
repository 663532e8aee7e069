/*
 * Deletes stamp S in order: its numbered file is moved first, then the lowered count is saved from
 * a copy of the document. A failed save undoes the move. Only when both succeed are the document,
 * the count and the selected image updated.
 */
#include "core/stanp_delete.h"

#include "common/config_keys.h"

namespace core {
namespace cfg = common::cfg;

std::u16string StanpFile(std::u16string_view folder, int n) {
    return std::u16string(folder) + u"\\Stanp" + cfg::Numbered(u"", n) + u".png";
}

StanpDelete DeleteStanp(IniDocument& doc, NumberedFiles& files, std::u16string_view folder, int& stanpCount,
                        int& selectedImageNo, int S, const std::function<bool(const IniDocument&)>& save) {
    StanpDelete out;
    // An out-of-range S returns the default result and changes nothing.
    if (S < 0 || S >= stanpCount) return out;
    NumberedRemoval removal(
        files, [folder](int n) { return StanpFile(folder, n); }, S, stanpCount);
    if (!removal.Run()) {
        out.result = StanpDeleteResult::FileNotMoved;
        return out;
    }
    const int count = stanpCount - 1;
    // Writing into a copy leaves doc untouched when the save fails.
    IniDocument written = doc;
    written.WriteInteger(cfg::sec::Stanp, cfg::key::Count, count);
    if (!save(written)) {
        removal.Undo();
        out.result = StanpDeleteResult::NotSaved;
        return out;
    }
    removal.Commit();
    doc = std::move(written);
    stanpCount = count;
    // Deleting stamp 1 while 3 is selected selects 2. Deleting the selected stamp selects 0 and
    // flags the palette stamp as changed.
    if (S < selectedImageNo) {
        --selectedImageNo;
    } else if (S == selectedImageNo) {
        selectedImageNo = 0;
        out.paletteStampChanged = true;
    }
    out.result = StanpDeleteResult::Deleted;
    return out;
}

}  // namespace core
