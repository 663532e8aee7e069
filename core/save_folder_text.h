// The main menu's save-folder item: "メモ保存先フォルダ: " + the folder, shortened to the menu's width.
#pragma once
#include <functional>
#include <string>
#include <string_view>

namespace core {

inline constexpr std::u16string_view kSaveFolderMenuPrefix = u"メモ保存先フォルダ: ";
inline constexpr int kSaveFolderMenuWidth = 300;

// The item's text, measuring with the item's font through textWidth. A folder too wide for what is left
// of the menu width after the prefix becomes its first characters + "...\" + its last folder name, with
// as many first characters as still fit (none when even the bare last name does not).
std::u16string SaveFolderMenuText(std::u16string_view folder,
                                  const std::function<int(std::u16string_view)>& textWidth);

}  // namespace core
