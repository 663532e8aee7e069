#include "core/numbered_files.h"

namespace core {

NumberedRemoval::NumberedRemoval(NumberedFiles& files, std::function<std::u16string(int)> path, int S,
                                 int count)
    : files_(files), path_(std::move(path)), S_(S), count_(count), movedUpTo_(S) {}

bool NumberedRemoval::Run() {
    // The file of S is held aside under another name until everything else has worked: deleting it
    // first would lose it if a later rename failed.
    const std::u16string fileS = path_(S_);
    if (files_.Exists(fileS)) {
        held_ = fileS + u".deleting";
        if (files_.Exists(held_)) files_.Remove(held_);
        if (!files_.Move(fileS, held_)) {
            held_.clear();
            return false;
        }
    }
    for (int i = S_; i < count_ - 1; ++i) {
        const std::u16string from = path_(i + 1);
        if (files_.Exists(from) && !files_.Move(from, path_(i))) {
            UndoMoves();
            return false;
        }
        movedUpTo_ = i + 1;
    }
    return true;
}

void NumberedRemoval::UndoMoves() {
    for (int i = movedUpTo_ - 1; i >= S_; --i)
        if (files_.Exists(path_(i))) files_.Move(path_(i), path_(i + 1));
    movedUpTo_ = S_;
    if (!held_.empty()) files_.Move(held_, path_(S_));
    held_.clear();
}

void NumberedRemoval::Commit() {
    if (!held_.empty()) files_.Remove(held_);
    held_.clear();
}

void NumberedRemoval::Undo() {
    UndoMoves();
}

}  // namespace core
