// A series of picture files numbered 0 .. count − 1 without gaps (stamps, desktop boards): taking one out
// moves the later ones down by one number. Every rename is checked; one that fails undoes the renames made
// before it, so that the series on disk is either the old one or the new one, never a mix.
#pragma once
#include <functional>
#include <string>

namespace core {

// The file operations on the series; the program passes the real file system, tests a fake.
class NumberedFiles {
public:
    virtual ~NumberedFiles() = default;
    virtual bool Exists(const std::u16string& path) const = 0;
    // Renames a file; false when it did not move (an existing target is not replaced).
    virtual bool Move(const std::u16string& from, const std::u16string& to) = 0;
    virtual bool Remove(const std::u16string& path) = 0;
};

// What deleting one picture of a series (with its settings) came to.
enum class NumberedDeleteResult {
    Deleted,
    NotFound,      // no picture S
    FileNotMoved,  // a file could not be renamed; everything is as before
    NotSaved,      // the settings file could not be written; the files are back as before
};

// Taking file S out of a series of `count` files named by `path(n)`. Run moves file S aside (under a name
// of its own) and files S + 1 .. count − 1 down by one; a missing file leaves its number empty, one lower.
// After a successful Run, either Commit (the held file is deleted) or Undo (everything goes back) ends it.
class NumberedRemoval {
public:
    NumberedRemoval(NumberedFiles& files, std::function<std::u16string(int)> path, int S, int count);
    // False when a rename failed; the files are then as before (as far as undoing the renames succeeds).
    bool Run();
    void Commit();
    void Undo();

private:
    NumberedFiles& files_;
    std::function<std::u16string(int)> path_;
    int S_, count_;
    int movedUpTo_ = 0;  // files S + 1 .. movedUpTo_ have moved down
    std::u16string held_;
    void UndoMoves();
};

}  // namespace core
