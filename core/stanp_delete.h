// The stamp library's files: "<folder>\Stanp<n>.png" for n = 0 .. count − 1, and deleting one of them with
// the later stamps moved down one number. Every rename and the count's write are checked; when one fails,
// what was done is undone, so that no stamp is lost and [Stanp] Count never names a file that is not there.
#pragma once
#include <functional>
#include <string>

#include "core/ini_document.h"
#include "core/numbered_files.h"

namespace core {

// "<folder>\Stanp<n>.png" (decimal, no padding).
std::u16string StanpFile(std::u16string_view folder, int n);

using StanpDeleteResult = NumberedDeleteResult;

struct StanpDelete {
    StanpDeleteResult result = StanpDeleteResult::NotFound;
    // The palette used the deleted stamp: it now uses stamp 0 and must load its picture again.
    bool paletteStampChanged = false;
};

// Deletes stamp S of `stanpCount` stamps in `folder`. On success `stanpCount` is one less,
// `selectedImageNo` (the palette's stamp) follows its picture (later numbers go down by one; the deleted one
// becomes 0), `doc` holds the new [Stanp] Count and `save` wrote it. On failure nothing changes.
StanpDelete DeleteStanp(IniDocument& doc, NumberedFiles& files, std::u16string_view folder, int& stanpCount,
                        int& selectedImageNo, int S, const std::function<bool(const IniDocument&)>& save);

}  // namespace core
