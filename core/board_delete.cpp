/*
 * Deletes one desktop board in three checked stages. NumberedRemoval renames the pictures after S
 * down by one number. The settings are then rewritten into a copy of the document and handed to
 * `save`. Only when both stages succeed are the renames committed and the caller's document,
 * records and shown number replaced. A failed save undoes the renames, so the caller's state
 * changes only on Deleted.
 */
#include "core/board_delete.h"

#include "common/config_keys.h"

namespace core {
namespace cfg = common::cfg;

std::u16string DeskTopBoardFile(std::u16string_view folder, int n) {
    return std::u16string(folder) + u"\\DeskTopBoard" + cfg::Numbered(u"", n) + u".png";
}

namespace {

void WriteBoards(IniDocument& doc, const std::vector<TDeskTopBoardData>& boards, int shown, int oldCount) {
    const int count = static_cast<int>(boards.size());
    doc.WriteBool(cfg::sec::DeskTopBoard, cfg::key::IsExist, count > 0);
    doc.WriteInteger(cfg::sec::DeskTopBoard, cfg::key::Count, count);
    doc.WriteInteger(cfg::sec::DeskTopBoard, cfg::key::ShowBoardNo, shown);
    for (int j = 0; j < count; ++j) {
        // A section rewritten whole, so no key of the board that had this number before stays behind.
        doc.EraseSection(cfg::Numbered(cfg::sec::DeskTopBoard, j));
        WriteDeskTopBoardPlace(doc, j, boards[j]);
        WriteWallPaperInfoList(doc, j, boards[j].WallPaperInfo);
    }
    // Sections from count up to oldCount named boards that no longer exist; after one deletion
    // this erases only DeskTopBoard<count>, the former last one.
    for (int j = count; j < oldCount; ++j) doc.EraseSection(cfg::Numbered(cfg::sec::DeskTopBoard, j));
}

}  // namespace

BoardDeleteResult DeleteDeskTopBoard(IniDocument& doc, BoardFiles& files, std::u16string_view folder,
                                     std::vector<TDeskTopBoardData>& boards, int& showBoardNo, int S,
                                     const std::function<bool(const IniDocument&)>& save) {
    const int count = static_cast<int>(boards.size());
    if (S < 0 || S >= count) return BoardDeleteResult::NotFound;

    NumberedRemoval removal(
        files, [folder](int n) { return DeskTopBoardFile(folder, n); }, S, count);
    if (!removal.Run()) return BoardDeleteResult::FileNotMoved;

    std::vector<TDeskTopBoardData> rest = boards;
    rest.erase(rest.begin() + S);
    int shown = showBoardNo;
    // Example: deleting board 1 of three turns a shown 2 into 1, a shown 1 into 0, and leaves a
    // shown 0 as it is.
    if (shown > S) {
        --shown;
    } else if (shown == S) {
        shown = 0;
    }
    // The write goes to a copy, so a failed save leaves `doc` as it was.
    IniDocument written = doc;
    WriteBoards(written, rest, shown, count);
    if (!save(written)) {
        removal.Undo();
        return BoardDeleteResult::NotSaved;
    }
    // The renames are committed only after the save has succeeded; until then Undo can still put
    // the pictures back.
    removal.Commit();
    doc = std::move(written);
    boards = std::move(rest);
    showBoardNo = shown;
    return BoardDeleteResult::Deleted;
}

}  // namespace core
