// Deleting a desktop board: the later boards' pictures and sections move down one number so that the
// numbering stays without gaps, and the shown board's number follows. Every rename and the settings write
// are checked; when one fails, what was done is undone, so that no board is lost and no section names a
// picture that is not there.
#pragma once
#include <functional>
#include <string>
#include <vector>

#include "core/desktop_board_data.h"
#include "core/ini_document.h"
#include "core/numbered_files.h"

namespace core {

// The file operations on board pictures; the program passes the real file system, tests a fake.
using BoardFiles = NumberedFiles;

// "<folder>\DeskTopBoard<n>.png".
std::u16string DeskTopBoardFile(std::u16string_view folder, int n);

using BoardDeleteResult = NumberedDeleteResult;

// Deletes board S of `boards` (one record per board) with its picture in `folder`. On success the records,
// `showBoardNo` (the shown board: later numbers go down by one, the deleted one becomes 0) and `doc`
// ([DeskTopBoard] IsExist, Count, ShowBoardNo and every DeskTopBoard<n> section rewritten, the former last
// one erased) describe the remaining boards, and `save` wrote `doc`. On failure nothing is changed, the
// pictures included (as far as undoing the renames succeeds).
BoardDeleteResult DeleteDeskTopBoard(IniDocument& doc, BoardFiles& files, std::u16string_view folder,
                                     std::vector<TDeskTopBoardData>& boards, int& showBoardNo, int S,
                                     const std::function<bool(const IniDocument&)>& save);

}  // namespace core
