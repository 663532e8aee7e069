// Files by name with their contents, for the numbered-file renumbering tests: a rename onto an existing name
// fails, as MoveFileW does, and chosen sources refuse to move.
#pragma once
#include <map>
#include <set>
#include <string>

#include "core/numbered_files.h"

namespace testing_files {

class FakeFiles : public core::NumberedFiles {
public:
    std::map<std::u16string, std::string> files;
    std::set<std::u16string> unmovable;  // sources whose rename fails
    bool Exists(const std::u16string& p) const override { return files.count(p) != 0; }
    bool Move(const std::u16string& from, const std::u16string& to) override {
        if (!files.count(from) || files.count(to) || unmovable.count(from)) return false;
        files[to] = files[from];
        files.erase(from);
        return true;
    }
    bool Remove(const std::u16string& p) override { return files.erase(p) != 0; }
};

}  // namespace testing_files
