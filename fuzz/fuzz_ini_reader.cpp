// "Config.ini" is written by two programs and by hand: any bytes must parse, read, survive the
// start-up migrations and come back unchanged from a write and a second read.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <span>
#include <string>

#include "common/config_keys.h"
#include "core/config_migrations.h"
#include "core/ini_document.h"
#include "core/ini_numbering.h"

namespace {

// Every third path "exists", so the history clean-up and the board move both run their branches.
class HashedFiles : public core::SettingsFiles {
public:
    bool Exists(const std::u16string& path) const override {
        return std::hash<std::u16string>{}(path) % 3 == 0;
    }
    bool Move(const std::u16string&, const std::u16string&) override { return true; }
};

void Check(bool ok) {
    if (!ok) std::abort();
}

void ReadEverything(const core::IniDocument& doc) {
    for (const std::u16string& section : doc.ReadSections()) {
        Check(doc.SectionExists(section));
        for (const std::u16string& key : doc.ReadSection(section)) {
            Check(doc.ValueExists(section, key));
            doc.ReadInteger(section, key, 0);
            doc.ReadBool(section, key, false);
            doc.ReadFloat(section, key, 0.0);
            doc.ReadDateTime(section, key, 0.0);
            doc.ReadColor(section, key, 0);
        }
    }
}

void CheckRoundTrip(const core::IniDocument& doc) {
    const auto bytes = doc.Serialize();
    const core::IniDocument back = core::IniDocument::Parse(bytes);
    Check(back == doc);
    Check(back.Serialize() == bytes);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    core::IniDocument doc = core::IniDocument::Parse(std::span<const std::uint8_t>(data, size));
    ReadEverything(doc);
    CheckRoundTrip(doc);

    // What the programs do at start and when a list entry is deleted.
    HashedFiles files;
    core::MigrateInkoverSettings(doc, files, u"C:\\Data");
    core::MigrateLoopsterSettings(doc);
    core::RemoveNumberedEntry(doc, common::cfg::sec::GIFAni, common::cfg::kShowedEntryKeys,
                              common::cfg::key::ShowedCount, 0);
    core::RemoveNumberedSection(doc, common::cfg::sec::DeskTopBoard, common::cfg::sec::DeskTopBoard,
                                common::cfg::key::Count, 0);
    CheckRoundTrip(doc);
    return 0;
}
