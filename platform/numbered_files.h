// The numbered picture files (stamps, desktop boards) on the real file system.
#pragma once
#include "core/numbered_files.h"

namespace platform {

class DiskNumberedFiles : public core::NumberedFiles {
public:
    bool Exists(const std::u16string& path) const override;
    // MoveFileW without replacing: a file already at the target makes the rename fail.
    bool Move(const std::u16string& from, const std::u16string& to) override;
    bool Remove(const std::u16string& path) override;
};

}  // namespace platform
