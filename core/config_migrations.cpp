/*
 * Each step reads what an older settings layout left in the INI document, writes it in the current
 * layout and deletes or erases the old keys. It returns whether anything changed. The Inkover and
 * Loopster entry points chain their steps with |=, so every step still runs after an earlier one
 * reported a change. File existence checks and moves go through SettingsFiles, so the steps can
 * run against the real file system or a fake.
 */
#include "core/config_migrations.h"

#include <algorithm>

#include "common/config_keys.h"
#include "core/ini_numbering.h"

namespace core {
namespace cfg = common::cfg;
namespace {

// Moves the text of a key to another name in the same section; the new name's old text is replaced.
bool MoveKey(IniDocument& doc, std::u16string_view section, std::u16string_view from,
             std::u16string_view to) {
    const std::u16string* value = doc.Find(section, from);
    if (!value) return false;
    // The value is copied out before the document is written, so nothing reads through Find's
    // pointer after a write.
    const std::u16string text = *value;
    doc.WriteString(section, to, text);
    doc.DeleteKey(section, from);
    return true;
}

}  // namespace

bool MigrateDeskTopBoardForm(IniDocument& doc, SettingsFiles& files, std::u16string_view dataFolda) {
    const auto oldSection = cfg::sec::DeskTopBoardForm;
    const auto boards = cfg::sec::DeskTopBoard;
    if (!doc.SectionExists(oldSection)) return false;

    // Show defaults to true when the old section lacks it.
    doc.WriteBool(boards, cfg::key::Show, doc.ReadBool(oldSection, cfg::key::Show, true));

    const std::u16string oldPicture = std::u16string(dataFolda) + u"\\DeskTopBoard.png";
    const bool hasPicture = files.Exists(oldPicture);
    // A negative Count counts as zero, so the migrated board then takes number 0.
    const int existing = std::max(0, doc.ReadInteger(boards, cfg::key::Count, 0));
    // A picture alone, without IsExist, still counts as a board.
    const bool hasBoard = doc.ReadBool(oldSection, cfg::key::IsExist, false) || hasPicture;
    if (hasBoard) {
        // The migrated board goes after the existing ones: with Count 2 it becomes DeskTopBoard2
        // and Count becomes 3.
        const int n = existing;
        const std::u16string board = cfg::Numbered(boards, n);
        for (auto key : {cfg::key::Left, cfg::key::Top, cfg::key::Width, cfg::key::Height})
            doc.WriteInteger(board, key, doc.ReadInteger(oldSection, key, 0));
        doc.WriteFloat(board, cfg::key::RotationAngle,
                       doc.ReadFloat(oldSection, cfg::key::RotationAngle, 0.0));
        doc.WriteInteger(boards, cfg::key::Count, n + 1);
        // ShowBoardNo is written only for the first board, so an existing choice is left alone.
        if (n == 0) doc.WriteInteger(boards, cfg::key::ShowBoardNo, 0);
        if (hasPicture)
            files.Move(oldPicture,
                       std::u16string(dataFolda) + u"\\DeskTopBoard\\" + cfg::Numbered(boards, n) + u".png");
    }
    // IsExist stays true when numbered boards already existed, even if the old section held none.
    doc.WriteBool(boards, cfg::key::IsExist, hasBoard || existing > 0);
    // Erasing the old section makes a second run return false at once.
    doc.EraseSection(oldSection);
    return true;
}

bool MigrateGIFAniWindowOneKeys(IniDocument& doc, std::span<const std::u16string_view> keys) {
    bool changed = false;
    // Left becomes Left1; a key already moved is not found again, so MoveKey returns false and a
    // rerun changes nothing.
    for (auto key : keys) changed |= MoveKey(doc, cfg::sec::GIFAni, key, cfg::Numbered(key, 1));
    return changed;
}

bool MigrateMoveAnimeData(IniDocument& doc) {
    const int count = doc.ReadInteger(cfg::sec::MoveAnimeData, cfg::key::Count, 0);
    bool changed = false;
    for (const std::u16string& section : doc.ReadSections()) {
        const auto n = NumberAfter(section, cfg::sec::MoveAnimeData);
        // Sections whose name has no number after the MoveAnimeData prefix are skipped.
        if (!n) continue;
        const bool listed = *n < count;
        // Sections 1 to 5 get the ToEdgeMode split even when Count does not list them; only listed
        // entries also get their pattern keys renamed.
        const bool olderWindowEntry = *n >= 1 && *n <= 5;
        if (!listed && !olderWindowEntry) continue;
        if (const std::u16string* mode = doc.Find(section, cfg::key::ToEdgeMode)) {
            const std::u16string text = *mode;
            doc.WriteString(section, cfg::key::ToEdgeModeX, text);
            doc.WriteString(section, cfg::key::ToEdgeModeY, text);
            doc.DeleteKey(section, cfg::key::ToEdgeMode);
            changed = true;
        }
        if (!listed) continue;
        for (auto key : cfg::kMoveAnimePatternKeys)
            changed |= MoveKey(doc, section, key, cfg::Numbered(key, 0));
    }
    return changed;
}

bool CleanShowedGIFAniHistory(IniDocument& doc, const SettingsFiles& files) {
    const int before = doc.ReadInteger(cfg::sec::GIFAni, cfg::key::ShowedCount, 0);
    // The predicate keeps an entry only when it names a file that exists; the count this returns,
    // compared with ShowedCount read before, tells whether anything was removed.
    const int after = CompactNumberedEntries(
        doc, cfg::sec::GIFAni, cfg::kShowedEntryKeys, cfg::key::ShowedCount, [&](int i) {
            const std::u16string file = doc.ReadString(cfg::sec::GIFAni, cfg::Numbered(cfg::key::Showed, i));
            return !file.empty() && files.Exists(file);
        });
    return after != before;
}

bool MigrateInkoverSettings(IniDocument& doc, SettingsFiles& files, std::u16string_view dataFolda) {
    bool changed = MigrateGIFAniWindowOneKeys(doc, cfg::kInkoverWindowOneKeys);
    changed |= MigrateDeskTopBoardForm(doc, files, dataFolda);
    changed |= CleanShowedGIFAniHistory(doc, files);
    return changed;
}

bool MigrateLoopsterSettings(IniDocument& doc) {
    bool changed = MigrateGIFAniWindowOneKeys(doc, cfg::kLoopsterWindowOneKeys);
    changed |= MigrateMoveAnimeData(doc);
    return changed;
}

}  // namespace core
