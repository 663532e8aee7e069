// The settings file ("Config.ini") in memory: sections of key=value lines, in file order.
//
// Section and key names compare without regard to ASCII case; a name keeps the spelling it was first
// written with. Reading follows what the Windows profile functions make of a file: blanks around names
// and values are dropped, one pair of matching quotes around a value is removed, the first of two equal
// keys wins, and lines without '=' (comments and the like) are kept as they are but hold no value. Text
// before the first section header is kept but cannot be addressed.
//
// Writing never lets a value reach outside its line: line breaks and NUL in values become spaces, and
// values that would lose blanks or quotes on reading are quoted. Names that cannot be written back
// faithfully are refused (the write returns false and changes nothing).
#pragma once
#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace core {

class IniDocument {
public:
    // Decodes UTF-16 (with its byte-order mark), UTF-8 (with or without one) or code page 932, and never
    // fails: whatever cannot be understood is kept as inert text or dropped.
    static IniDocument Parse(std::span<const std::uint8_t> bytes);
    static IniDocument ParseText(std::u16string_view text);

    // UTF-16LE with a byte-order mark and CRLF line ends, so that Japanese paths survive.
    std::vector<std::uint8_t> Serialize() const;
    std::u16string SerializeText() const;

    bool SectionExists(std::u16string_view section) const;
    bool ValueExists(std::u16string_view section, std::u16string_view key) const;
    // The stored text, or nullptr when the key is missing; valid until the document changes.
    const std::u16string* Find(std::u16string_view section, std::u16string_view key) const;

    // Typed reads: a missing key, or text that does not read as the type, gives `def`.
    std::u16string ReadString(std::u16string_view section, std::u16string_view key,
                              std::u16string_view def = {}) const;
    std::int32_t ReadInteger(std::u16string_view section, std::u16string_view key, std::int32_t def) const;
    bool ReadBool(std::u16string_view section, std::u16string_view key, bool def) const;
    double ReadFloat(std::u16string_view section, std::u16string_view key, double def) const;
    // Days since 1899-12-30 (see core/ini_datetime.h).
    double ReadDateTime(std::u16string_view section, std::u16string_view key, double def) const;
    // 32-bit alpha colour 0xAARRGGBB.
    std::uint32_t ReadColor(std::u16string_view section, std::u16string_view key, std::uint32_t def) const;

    // Typed writes: false, and no change, for names that cannot be stored or values without a text form.
    bool WriteString(std::u16string_view section, std::u16string_view key, std::u16string_view value);
    bool WriteInteger(std::u16string_view section, std::u16string_view key, std::int32_t value);
    bool WriteBool(std::u16string_view section, std::u16string_view key, bool value);
    bool WriteFloat(std::u16string_view section, std::u16string_view key, double value);
    bool WriteDateTime(std::u16string_view section, std::u16string_view key, double value);
    bool WriteColor(std::u16string_view section, std::u16string_view key, std::uint32_t argb);

    bool EraseSection(std::u16string_view section);
    bool DeleteKey(std::u16string_view section, std::u16string_view key);

    std::vector<std::u16string> ReadSections() const;
    // Key names of a section, in file order.
    std::vector<std::u16string> ReadSection(std::u16string_view section) const;

    // What a bulk rename does with one name.
    struct NameChange {
        enum class Kind { Keep, Rename, Erase } kind = Kind::Keep;
        std::u16string newName;

        static NameChange Keep() { return {}; }
        static NameChange Erase() { return {Kind::Erase, {}}; }
        static NameChange Rename(std::u16string name) { return {Kind::Rename, std::move(name)}; }
    };
    using NameMapper = std::function<NameChange(std::u16string_view name)>;

    // Renames or erases keys of a section (or whole sections) in one pass, keeping their places, so that a
    // list can shift down without overwriting itself. A renamed entry wins over a kept one of the same
    // name; an invalid new name erases the entry.
    void RewriteKeys(std::u16string_view section, const NameMapper& mapper);
    void RewriteSections(const NameMapper& mapper);

    static bool IsWritableSectionName(std::u16string_view name);
    static bool IsWritableKeyName(std::u16string_view name);

    bool operator==(const IniDocument& other) const;

private:
    struct Line {
        std::u16string key;  // empty for inert text
        std::u16string value;

        bool operator==(const Line&) const = default;
    };
    struct Section {
        std::u16string name;
        std::vector<Line> lines;
        std::unordered_map<std::u16string, std::size_t> index;  // folded key -> line

        const Line* FindLine(std::u16string_view key) const;
        void Reindex();
    };

    const Section* FindSection(std::u16string_view name) const;
    Section* FindSection(std::u16string_view name);
    Section& AddSection(std::u16string name);
    void ReindexSections();

    std::vector<std::u16string> preamble_;
    std::vector<Section> sections_;
    std::unordered_map<std::u16string, std::size_t> sectionIndex_;  // folded name -> section
};

}  // namespace core
