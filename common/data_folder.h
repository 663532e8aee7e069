// The per-user data folder both programs share: the user's Documents folder followed by this.
#pragma once
#include <string_view>

namespace common {

inline constexpr std::u16string_view kDataFolderSuffix = u"\\Quillhaven\\InkoverData";
inline constexpr std::u16string_view kConfigFileName = u"\\Config.ini";

}  // namespace common
