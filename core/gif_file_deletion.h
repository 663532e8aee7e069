// Which GIF files the shown-GIF list may delete along with their entries. The list's entries come from the
// settings file, which anyone can edit: an entry naming some other file must never make Inkover delete it
// on the strength of the list's usual question alone.
#pragma once
#include <string_view>

namespace core {

enum class GIFFileDeletion {
    Delete,         // a download in the GIF folder, or a file the user chose in this run: the usual question
    AskNamingFile,  // any other GIF: the user is asked again with the file's full name before it goes
    Refuse,         // not a GIF, or a name that is not a plain absolute file name: never deleted
};

// file: the entry's file name as listed; aniFileFolder: the folder the downloads go to (with or without its
// trailing separator); chosenByUser: the user picked this very name in a file dialog of this run; isGif:
// the file's content is a GIF.
GIFFileDeletion GIFFileDeletionFor(std::u16string_view file, std::u16string_view aniFileFolder,
                                   bool chosenByUser, bool isGif);

// Whether a plain absolute file name lies inside the folder or one of its subfolders (Windows rules: either
// separator, ASCII letters compared without case).
bool IsInsideFolder(std::u16string_view file, std::u16string_view folder);

// A plain absolute file name: "X:\..." or "\\server\share\..." with no "." or ".." component, no empty
// component, no device or "\\?\" prefix and none of the characters Windows forbids in names (a ':' past the
// drive names a stream).
bool IsPlainAbsoluteFileName(std::u16string_view file);

}  // namespace core
