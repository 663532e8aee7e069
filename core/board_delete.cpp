#include "core/board_delete.h"

#include "common/config_keys.h"

namespace core {
namespace cfg = common::cfg;

std::u16string DeskTopBoardFile(std::u16string_view folder, int n) {
    return std::u16string(folder) + u"\\DeskTopBoard" + cfg::Numbered(u"", n) + u".png";
}

namespace {

// Moves back the pictures renamed so far (i + 1 -> i for i in [S, upTo)) and the held picture to S.
void Undo(BoardFiles& files, std::u16string_view folder, int S, int upTo, const std::u16string& held) {
    for (int i = upTo - 1; i >= S; --i)
        if (files.Exists(DeskTopBoardFile(folder, i)))
            files.Move(DeskTopBoardFile(folder, i), DeskTopBoardFile(folder, i + 1));
    if (!held.empty()) files.Move(held, DeskTopBoardFile(folder, S));
}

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
    for (int j = count; j < oldCount; ++j) doc.EraseSection(cfg::Numbered(cfg::sec::DeskTopBoard, j));
}

}  // namespace

BoardDeleteResult DeleteDeskTopBoard(IniDocument& doc, BoardFiles& files, std::u16string_view folder,
                                     std::vector<TDeskTopBoardData>& boards, int& showBoardNo, int S,
                                     const std::function<bool(const IniDocument&)>& save) {
    const int count = static_cast<int>(boards.size());
    if (S < 0 || S >= count) return BoardDeleteResult::NotFound;

    // The picture of S is held aside under another name until everything else has worked.
    std::u16string held;
    const std::u16string fileS = DeskTopBoardFile(folder, S);
    if (files.Exists(fileS)) {
        held = fileS + u".deleting";
        if (files.Exists(held)) files.Remove(held);
        if (!files.Move(fileS, held)) return BoardDeleteResult::FileNotMoved;
    }
    for (int i = S; i < count - 1; ++i) {
        const std::u16string from = DeskTopBoardFile(folder, i + 1);
        if (!files.Exists(from)) continue;
        if (!files.Move(from, DeskTopBoardFile(folder, i))) {
            Undo(files, folder, S, i, held);
            return BoardDeleteResult::FileNotMoved;
        }
    }

    std::vector<TDeskTopBoardData> rest = boards;
    rest.erase(rest.begin() + S);
    int shown = showBoardNo;
    if (shown > S) {
        --shown;
    } else if (shown == S) {
        shown = 0;
    }
    IniDocument written = doc;
    WriteBoards(written, rest, shown, count);
    if (!save(written)) {
        Undo(files, folder, S, count - 1, held);
        return BoardDeleteResult::NotSaved;
    }
    if (!held.empty()) files.Remove(held);
    doc = std::move(written);
    boards = std::move(rest);
    showBoardNo = shown;
    return BoardDeleteResult::Deleted;
}

}  // namespace core
