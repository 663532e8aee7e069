#include "core/save_folder_text.h"

namespace core {

std::u16string SaveFolderMenuText(std::u16string_view folder,
                                  const std::function<int(std::u16string_view)>& textWidth) {
    const std::u16string prefix(kSaveFolderMenuPrefix);
    const int available = kSaveFolderMenuWidth - textWidth(prefix);
    if (textWidth(folder) <= available) return prefix + std::u16string(folder);
    const size_t sep = folder.find_last_of(u"\\/");
    const std::u16string tail =
        u"...\\" + std::u16string(sep == std::u16string_view::npos ? folder : folder.substr(sep + 1));
    // Candidates only grow with k, so the first one that does not fit ends the search.
    std::u16string chosen = tail;
    for (size_t k = 1; k <= folder.size(); ++k) {
        std::u16string candidate = std::u16string(folder.substr(0, k)) + tail;
        if (textWidth(candidate) > available) break;
        chosen = std::move(candidate);
    }
    return prefix + chosen;
}

}  // namespace core
