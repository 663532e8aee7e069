/*
 * Decides whether a listed GIF may be deleted. It first checks that the name is a plain absolute
 * Windows path, then whether the file lies under the download folder. SplitAbsolute splits a name
 * into a case-folded root and raw components. IsPlainAbsoluteFileName and IsInsideFolder both
 * build on it, and GIFFileDeletionFor combines them with the caller's facts about the file.
 */
#include "core/gif_file_deletion.h"

#include <string>
#include <vector>

namespace core {

namespace {

bool IsSeparator(char16_t c) {
    return c == u'\\' || c == u'/';
}

bool IsAsciiLetter(char16_t c) {
    return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z');
}

// Lets names compare without ASCII case and with '/' treated as '\'; letters beyond ASCII are left
// as they are.
char16_t Fold(char16_t c) {
    if (c == u'/') return u'\\';
    return c >= u'A' && c <= u'Z' ? static_cast<char16_t>(c - u'A' + u'a') : c;
}

bool IsPlainComponent(std::u16string_view part) {
    // A '.', '..' or empty part would let a name stay in or climb out of a folder while looking
    // deeper.
    if (part.empty() || part == u"." || part == u"..") return false;
    for (char16_t c : part)
        if (c < 0x20 || c == u'<' || c == u'>' || c == u':' || c == u'"' || c == u'|' || c == u'?' ||
            c == u'*')
            return false;
    // Windows drops trailing dots and blanks, so "a.gif." would name "a.gif".
    return part.back() != u'.' && part.back() != u' ';
}

// The components after the root ("X:" or "\\server\share"), or false when the name has no such root.
bool SplitAbsolute(std::u16string_view name, std::u16string& root, std::vector<std::u16string_view>& parts) {
    size_t at = 0;
    if (name.size() >= 3 && IsAsciiLetter(name[0]) && name[1] == u':' && IsSeparator(name[2])) {
        root = {Fold(name[0]), u':'};
        at = 3;
    } else if (name.size() >= 2 && IsSeparator(name[0]) && IsSeparator(name[1])) {
        // "\\server\share": both parts belong to the root.
        at = 2;
        root = u"\\\\";
        for (int part = 0; part < 2; ++part) {
            const size_t end = name.find_first_of(u"\\/", at);
            const std::u16string_view piece =
                name.substr(at, end == std::u16string_view::npos ? end : end - at);
            if (!IsPlainComponent(piece)) return false;
            for (char16_t c : piece) root.push_back(Fold(c));
            root.push_back(u'\\');
            // A name that ends right after the share has a root but no components; running out
            // before both pieces is not a split.
            if (end == std::u16string_view::npos) return part == 1;
            at = end + 1;
        }
    } else {
        return false;
    }
    while (at <= name.size()) {
        const size_t end = name.find_first_of(u"\\/", at);
        parts.push_back(
            name.substr(at, end == std::u16string_view::npos ? std::u16string_view::npos : end - at));
        if (end == std::u16string_view::npos) break;
        at = end + 1;
    }
    return true;
}

}  // namespace

bool IsPlainAbsoluteFileName(std::u16string_view file) {
    std::u16string root;
    std::vector<std::u16string_view> parts;
    // Every component must be plain; an empty list, as for a bare \\server\share, is refused.
    if (!SplitAbsolute(file, root, parts) || parts.empty()) return false;
    for (std::u16string_view part : parts)
        if (!IsPlainComponent(part)) return false;
    return true;
}

bool IsInsideFolder(std::u16string_view file, std::u16string_view folder) {
    std::u16string fileRoot, folderRoot;
    std::vector<std::u16string_view> fileParts, folderParts;
    if (!IsPlainAbsoluteFileName(file) || !SplitAbsolute(file, fileRoot, fileParts)) return false;
    if (!SplitAbsolute(folder, folderRoot, folderParts) || fileRoot != folderRoot) return false;
    // A trailing separator, or the drive's root itself.
    while (!folderParts.empty() && folderParts.back().empty()) folderParts.pop_back();
    for (std::u16string_view part : folderParts)
        if (!IsPlainComponent(part)) return false;
    // The file needs at least one component beyond the folder, so the folder itself is not inside.
    if (fileParts.size() <= folderParts.size()) return false;
    // Example: for file C:\Users\a.gif and folder c:/users/, both roots are c:, the folder's
    // trailing empty part has been dropped, and Users matches users after folding, so the file is
    // inside.
    for (size_t i = 0; i < folderParts.size(); ++i) {
        const std::u16string_view a = fileParts[i], b = folderParts[i];
        if (a.size() != b.size()) return false;
        for (size_t k = 0; k < a.size(); ++k)
            if (Fold(a[k]) != Fold(b[k])) return false;
    }
    return true;
}

GIFFileDeletion GIFFileDeletionFor(std::u16string_view file, std::u16string_view aniFileFolder,
                                   bool chosenByUser, bool isGif) {
    // Refusal is checked first, so neither a choice by the user nor the download folder can rescue
    // a non-GIF or a name that is not plain.
    if (!isGif || !IsPlainAbsoluteFileName(file)) return GIFFileDeletion::Refuse;
    if (chosenByUser || IsInsideFolder(file, aniFileFolder)) return GIFFileDeletion::Delete;
    return GIFFileDeletion::AskNamingFile;
}

}  // namespace core
