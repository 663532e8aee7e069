/*
 * Keeps a settings file as ordered sections of ordered lines, with case-insensitive maps from
 * folded names to vector positions for lookup. ParseText builds the document from decoded text.
 * Lines before any header are kept as preamble, and keyless lines inside sections are kept as
 * inert text. Typed reads go through Find and a parser that falls back to the default, and typed
 * writes format the value and pass it to WriteString. Any change that erases or reorders entries
 * rebuilds the maps, since they hold positions; Serialize writes everything back in order as
 * UTF-16 with a BOM.
 */
#include "core/ini_document.h"

#include "core/ini_datetime.h"
#include "core/ini_encoding.h"
#include "core/ini_values.h"

#include <utility>

namespace core {
namespace {

// The blanks the Windows profile functions drop around names and values.
bool IsBlank(char16_t c) {
    switch (c) {
        case u' ':
        case u'\t':
        case u'\n':
        case u'\v':
        case u'\f':
        case u'\r':
        case 0x1A:
        case 0x85:
        case 0xA0:
        case 0x1680:
        case 0x2028:
        case 0x2029:
        case 0x202F:
        case 0x205F:
        case 0x3000:
            return true;
        default:
            return c >= 0x2000 && c <= 0x200A;
    }
}

bool IsLineBreak(char16_t c) {
    // A NUL also ends a line, so text after an embedded NUL is parsed as the next line.
    return c == u'\n' || c == u'\r' || c == 0;
}

std::u16string_view Trim(std::u16string_view s) {
    while (!s.empty() && IsBlank(s.front())) s.remove_prefix(1);
    while (!s.empty() && IsBlank(s.back())) s.remove_suffix(1);
    return s;
}

std::u16string Fold(std::u16string_view s) {
    std::u16string out(s);
    for (char16_t& c : out)
        if (c >= u'A' && c <= u'Z') c = static_cast<char16_t>(c - u'A' + u'a');
    return out;
}

bool IsQuote(char16_t c) {
    return c == u'"' || c == u'\'';
}

bool HasStrippableQuotes(std::u16string_view v) {
    // Both ends must be the same quote character; a value opening with one kind and closing with
    // the other keeps its quotes.
    return v.size() >= 2 && IsQuote(v.front()) && v.back() == v.front();
}

std::u16string_view Unquote(std::u16string_view v) {
    return HasStrippableQuotes(v) ? v.substr(1, v.size() - 2) : v;
}

// The text to put after '=' so that reading gives `value` back.
std::u16string QuoteForFile(std::u16string_view value) {
    // Adds quotes when reading would otherwise trim end blanks or strip a quote pair. For example,
    // a value `"a"` is written as `""a""`, which Unquote turns back into `"a"`. An empty value
    // needs none.
    const bool quote =
        !value.empty() && (IsBlank(value.front()) || IsBlank(value.back()) || HasStrippableQuotes(value));
    return quote ? u"\"" + std::u16string(value) + u"\"" : std::u16string(value);
}

bool HasLineBreak(std::u16string_view s) {
    for (char16_t c : s)
        if (IsLineBreak(c)) return true;
    return false;
}

// A value is stored on a single line, so line breaks become spaces, and the value read back then
// differs from the one written.
std::u16string OneLine(std::u16string_view value) {
    std::u16string out(value);
    for (char16_t& c : out)
        if (IsLineBreak(c)) c = u' ';
    return out;
}

bool IsTrimmedName(std::u16string_view name) {
    return !name.empty() && !IsBlank(name.front()) && !IsBlank(name.back()) && !HasLineBreak(name);
}

// Which entries survive a bulk rename: the first renamed entry of a name, else the first of that name.
// Unnamed items (inert lines) always stay.
template <typename Item, typename NameOf>
std::vector<Item> KeepWinners(std::vector<Item> items, const std::vector<bool>& renamed, NameOf nameOf) {
    // Maps each folded name to the index of the surviving item. The first occurrence wins unless a
    // later renamed item displaces a winner that was not renamed. For example, with items A (kept)
    // and a (renamed), the renamed a survives and A is dropped.
    std::unordered_map<std::u16string, std::size_t> winner;
    for (std::size_t i = 0; i < items.size(); ++i) {
        const std::u16string& name = nameOf(items[i]);
        if (name.empty()) continue;
        auto [it, inserted] = winner.emplace(Fold(name), i);
        if (!inserted && renamed[i] && !renamed[it->second]) it->second = i;
    }
    std::vector<Item> out;
    out.reserve(items.size());
    for (std::size_t i = 0; i < items.size(); ++i) {
        const std::u16string& name = nameOf(items[i]);
        // winner.at cannot miss here, because the first pass entered every named item.
        if (name.empty() || winner.at(Fold(name)) == i) out.push_back(std::move(items[i]));
    }
    return out;
}

}  // namespace

const IniDocument::Line* IniDocument::Section::FindLine(std::u16string_view key) const {
    auto it = index.find(Fold(key));
    return it == index.end() ? nullptr : &lines[it->second];
}

void IniDocument::Section::Reindex() {
    index.clear();
    for (std::size_t i = 0; i < lines.size(); ++i)
        if (!lines[i].key.empty()) index.emplace(Fold(lines[i].key), i);
}

const IniDocument::Section* IniDocument::FindSection(std::u16string_view name) const {
    auto it = sectionIndex_.find(Fold(name));
    return it == sectionIndex_.end() ? nullptr : &sections_[it->second];
}

IniDocument::Section* IniDocument::FindSection(std::u16string_view name) {
    // Reuses the const lookup; the object itself is non-const, so dropping the const added by
    // std::as_const is allowed.
    return const_cast<Section*>(std::as_const(*this).FindSection(name));
}

IniDocument::Section& IniDocument::AddSection(std::u16string name) {
    // Callers check FindSection first; emplace would not replace an existing entry of the same
    // folded name.
    sectionIndex_.emplace(Fold(name), sections_.size());
    sections_.push_back(Section{std::move(name), {}, {}});
    return sections_.back();
}

void IniDocument::ReindexSections() {
    sectionIndex_.clear();
    for (std::size_t i = 0; i < sections_.size(); ++i) sectionIndex_.emplace(Fold(sections_[i].name), i);
}

IniDocument IniDocument::Parse(std::span<const std::uint8_t> bytes) {
    return ParseText(DecodeIniText(bytes));
}

IniDocument IniDocument::ParseText(std::u16string_view text) {
    IniDocument doc;
    Section* current = nullptr;
    std::size_t pos = 0;
    while (pos < text.size()) {
        std::size_t end = pos;
        while (end < text.size() && !IsLineBreak(text[end])) ++end;
        const std::u16string_view line = Trim(text.substr(pos, end - pos));
        // Steps past a single break character, so CRLF leaves an empty line, which the next check
        // skips.
        pos = end + 1;
        if (line.empty()) continue;

        if (line.front() == u'[') {
            // rfind takes the last ']' and drops any text after it. A '[' line without ']' falls
            // through and is read as a preamble or key line.
            const std::size_t close = line.rfind(u']');
            if (close != std::u16string_view::npos) {
                const std::u16string_view name = Trim(line.substr(1, close - 1));
                // Repeated headers with the same folded name merge into the first section.
                current = doc.FindSection(name);
                if (!current) current = &doc.AddSection(std::u16string(name));
                continue;
            }
        }
        if (!current) {
            // Lines before the first header are kept verbatim after trimming, keyed or not, and
            // are written back first.
            doc.preamble_.emplace_back(line);
            continue;
        }
        const std::size_t eq = line.find(u'=');
        const std::u16string_view key = eq == std::u16string_view::npos ? u"" : Trim(line.substr(0, eq));
        if (key.empty()) {
            // A line without '=', or with an empty key such as "=x", stays as inert text and is
            // written back unchanged.
            current->lines.push_back(Line{{}, std::u16string(line)});
            continue;
        }
        if (current->FindLine(key)) continue;  // readers only ever see the first one
        current->index.emplace(Fold(key), current->lines.size());
        current->lines.push_back(
            Line{std::u16string(key), std::u16string(Unquote(Trim(line.substr(eq + 1))))});
    }
    return doc;
}

std::u16string IniDocument::SerializeText() const {
    std::u16string out;
    for (const std::u16string& text : preamble_) out += text + u"\r\n";
    // A blank line separates sections; none comes before the first section unless there is a
    // preamble.
    bool first = preamble_.empty();
    for (const Section& section : sections_) {
        if (!first) out += u"\r\n";
        first = false;
        out += u"[" + section.name + u"]\r\n";
        for (const Line& line : section.lines) {
            if (line.key.empty())
                out += line.value;
            else
                out += line.key + u"=" + QuoteForFile(line.value);
            out += u"\r\n";
        }
    }
    return out;
}

std::vector<std::uint8_t> IniDocument::Serialize() const {
    return EncodeUtf16LeWithBom(SerializeText());
}

bool IniDocument::SectionExists(std::u16string_view section) const {
    return FindSection(section) != nullptr;
}

bool IniDocument::ValueExists(std::u16string_view section, std::u16string_view key) const {
    return Find(section, key) != nullptr;
}

const std::u16string* IniDocument::Find(std::u16string_view section, std::u16string_view key) const {
    const Section* s = FindSection(section);
    // An empty key finds nothing, so inert lines are never returned as values.
    if (!s || key.empty()) return nullptr;
    const Line* line = s->FindLine(key);
    return line ? &line->value : nullptr;
}

std::u16string IniDocument::ReadString(std::u16string_view section, std::u16string_view key,
                                       std::u16string_view def) const {
    const std::u16string* value = Find(section, key);
    return value ? *value : std::u16string(def);
}

namespace {
template <typename T, typename Parser>
T ReadTyped(const std::u16string* text, T def, Parser parse) {
    if (!text) return def;
    auto value = parse(*text);
    return value ? *value : def;
}
}  // namespace

std::int32_t IniDocument::ReadInteger(std::u16string_view section, std::u16string_view key,
                                      std::int32_t def) const {
    return ReadTyped(Find(section, key), def, ParseIniInteger);
}

bool IniDocument::ReadBool(std::u16string_view section, std::u16string_view key, bool def) const {
    return ReadTyped(Find(section, key), def, ParseIniBool);
}

double IniDocument::ReadFloat(std::u16string_view section, std::u16string_view key, double def) const {
    return ReadTyped(Find(section, key), def, ParseIniFloat);
}

double IniDocument::ReadDateTime(std::u16string_view section, std::u16string_view key, double def) const {
    return ReadTyped(Find(section, key), def, ParseIniDateTime);
}

std::uint32_t IniDocument::ReadColor(std::u16string_view section, std::u16string_view key,
                                     std::uint32_t def) const {
    return ReadTyped(Find(section, key), def, ParseIniColor);
}

bool IniDocument::IsWritableSectionName(std::u16string_view name) {
    return IsTrimmedName(name) && name.find(u']') == std::u16string_view::npos;
}

bool IniDocument::IsWritableKeyName(std::u16string_view name) {
    // '=' would split the key when read back, and a leading '[' could make the line read as a
    // header.
    return IsTrimmedName(name) && name.find(u'=') == std::u16string_view::npos && name.front() != u'[';
}

bool IniDocument::WriteString(std::u16string_view section, std::u16string_view key,
                              std::u16string_view value) {
    // Refused names leave the document untouched.
    if (!IsWritableSectionName(section) || !IsWritableKeyName(key)) return false;
    Section* s = FindSection(section);
    if (!s) s = &AddSection(std::u16string(section));
    auto it = s->index.find(Fold(key));
    if (it != s->index.end()) {
        // The key keeps the spelling it was first stored with; only the value changes.
        s->lines[it->second].value = OneLine(value);
    } else {
        s->index.emplace(Fold(key), s->lines.size());
        s->lines.push_back(Line{std::u16string(key), OneLine(value)});
    }
    return true;
}

bool IniDocument::WriteInteger(std::u16string_view section, std::u16string_view key, std::int32_t value) {
    return WriteString(section, key, FormatIniInteger(value));
}

bool IniDocument::WriteBool(std::u16string_view section, std::u16string_view key, bool value) {
    return WriteString(section, key, FormatIniBool(value));
}

bool IniDocument::WriteFloat(std::u16string_view section, std::u16string_view key, double value) {
    auto text = FormatIniFloat(value);
    // When FormatIniFloat gives no text, nothing is written and the result is false.
    return text && WriteString(section, key, *text);
}

bool IniDocument::WriteDateTime(std::u16string_view section, std::u16string_view key, double value) {
    auto text = FormatIniDateTime(value);
    return text && WriteString(section, key, *text);
}

bool IniDocument::WriteColor(std::u16string_view section, std::u16string_view key, std::uint32_t argb) {
    return WriteString(section, key, FormatIniColor(argb));
}

bool IniDocument::EraseSection(std::u16string_view section) {
    auto it = sectionIndex_.find(Fold(section));
    if (it == sectionIndex_.end()) return false;
    // Erasing shifts the later sections, so the whole map is rebuilt.
    sections_.erase(sections_.begin() + static_cast<std::ptrdiff_t>(it->second));
    ReindexSections();
    return true;
}

bool IniDocument::DeleteKey(std::u16string_view section, std::u16string_view key) {
    Section* s = FindSection(section);
    if (!s) return false;
    auto it = s->index.find(Fold(key));
    if (it == s->index.end()) return false;
    // Lines after the erased one move up, so the section's positions are rebuilt.
    s->lines.erase(s->lines.begin() + static_cast<std::ptrdiff_t>(it->second));
    s->Reindex();
    return true;
}

std::vector<std::u16string> IniDocument::ReadSections() const {
    std::vector<std::u16string> names;
    names.reserve(sections_.size());
    for (const Section& s : sections_) names.push_back(s.name);
    return names;
}

std::vector<std::u16string> IniDocument::ReadSection(std::u16string_view section) const {
    std::vector<std::u16string> keys;
    if (const Section* s = FindSection(section))
        for (const Line& line : s->lines)
            if (!line.key.empty()) keys.push_back(line.key);
    return keys;
}

void IniDocument::RewriteKeys(std::u16string_view section, const NameMapper& mapper) {
    Section* s = FindSection(section);
    if (!s) return;
    std::vector<Line> lines;
    std::vector<bool> renamed;
    // Each named line is offered to the mapper once. An erase, or a rename to an unwritable name,
    // drops the line; inert lines pass through untouched.
    for (Line& line : s->lines) {
        bool isRenamed = false;
        if (!line.key.empty()) {
            NameChange change = mapper(line.key);
            if (change.kind == NameChange::Kind::Erase) continue;
            if (change.kind == NameChange::Kind::Rename) {
                if (!IsWritableKeyName(change.newName)) continue;
                line.key = std::move(change.newName);
                isRenamed = true;
            }
        }
        lines.push_back(std::move(line));
        renamed.push_back(isRenamed);
    }
    // Duplicates created by renaming are settled by KeepWinners before the positions are rebuilt.
    s->lines =
        KeepWinners(std::move(lines), renamed, [](const Line& l) -> const std::u16string& { return l.key; });
    s->Reindex();
}

void IniDocument::RewriteSections(const NameMapper& mapper) {
    std::vector<Section> sections;
    std::vector<bool> renamed;
    for (Section& section : sections_) {
        NameChange change = mapper(section.name);
        if (change.kind == NameChange::Kind::Erase) continue;
        const bool isRenamed = change.kind == NameChange::Kind::Rename;
        if (isRenamed) {
            if (!IsWritableSectionName(change.newName)) continue;
            section.name = std::move(change.newName);
        }
        sections.push_back(std::move(section));
        renamed.push_back(isRenamed);
    }
    // A section named "" (from a "[]" line) cannot be a rename target, so KeepWinners may pass it through.
    sections_ = KeepWinners(std::move(sections), renamed,
                            [](const Section& s) -> const std::u16string& { return s.name; });
    ReindexSections();
}

bool IniDocument::operator==(const IniDocument& other) const {
    // Compares content in order, with names compared exactly rather than folded. The index maps
    // are derived from the content, so they are not compared.
    if (preamble_ != other.preamble_ || sections_.size() != other.sections_.size()) return false;
    for (std::size_t i = 0; i < sections_.size(); ++i)
        if (sections_[i].name != other.sections_[i].name || sections_[i].lines != other.sections_[i].lines)
            return false;
    return true;
}

}  // namespace core
