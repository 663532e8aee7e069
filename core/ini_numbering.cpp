/*
 * Keeps numbered lists in an IniDocument dense. NumberAfter recognises a numbered name and
 * MatchAny tries it against several bases. Each operation reads the count, decides one name change
 * per existing key or section, and applies them all in a single RewriteKeys or RewriteSections
 * pass before writing the new count, so moving names down never collides with names not yet moved.
 */
#include "core/ini_numbering.h"

#include <map>

#include "common/config_keys.h"

namespace core {
namespace {

char16_t FoldAscii(char16_t c) {
    return c >= u'A' && c <= u'Z' ? static_cast<char16_t>(c - u'A' + u'a') : c;
}

struct NumberedName {
    std::size_t base;  // index into the bases
    int number;
};

// The first base, in span order, that yields a number decides the match. Its index lets a renamed
// key keep that base.
std::optional<NumberedName> MatchAny(std::u16string_view name, std::span<const std::u16string_view> bases) {
    for (std::size_t b = 0; b < bases.size(); ++b)
        if (auto n = NumberAfter(name, bases[b])) return NumberedName{b, *n};
    return std::nullopt;
}

}  // namespace

std::optional<int> NumberAfter(std::u16string_view name, std::u16string_view base) {
    // The name needs at least one character after the base.
    if (name.size() <= base.size()) return std::nullopt;
    for (std::size_t i = 0; i < base.size(); ++i)
        if (FoldAscii(name[i]) != FoldAscii(base[i])) return std::nullopt;
    const std::u16string_view digits = name.substr(base.size());
    // At most nine digits keep n below 10^9, so the int cannot overflow. A leading zero is refused
    // except for "0" itself, so "Left0" gives 0 but "Left01" gives nothing.
    if (digits.size() > 9 || (digits.size() > 1 && digits.front() == u'0')) return std::nullopt;
    int n = 0;
    for (char16_t c : digits) {
        if (c < u'0' || c > u'9') return std::nullopt;
        n = n * 10 + (c - u'0');
    }
    return n;
}

bool RemoveNumberedEntry(IniDocument& doc, std::u16string_view section,
                         std::span<const std::u16string_view> bases, std::u16string_view countKey,
                         int index) {
    const int count = doc.ReadInteger(section, countKey, 0);
    if (index < 0 || index >= count) return false;
    // Example: count 3, index 1. Showed1 is erased, Showed2 becomes Showed1, Showed0 and Showed5
    // stay, and the count becomes 2.
    doc.RewriteKeys(section, [&](std::u16string_view key) {
        auto match = MatchAny(key, bases);
        if (!match || match->number < index || match->number >= count) return IniDocument::NameChange::Keep();
        if (match->number == index) return IniDocument::NameChange::Erase();
        return IniDocument::NameChange::Rename(common::cfg::Numbered(bases[match->base], match->number - 1));
    });
    doc.WriteInteger(section, countKey, count - 1);
    return true;
}

bool RemoveNumberedSection(IniDocument& doc, std::u16string_view base, std::u16string_view countSection,
                           std::u16string_view countKey, int index) {
    const int count = doc.ReadInteger(countSection, countKey, 0);
    if (index < 0 || index >= count) return false;
    doc.RewriteSections([&](std::u16string_view name) {
        auto n = NumberAfter(name, base);
        if (!n || *n < index || *n >= count) return IniDocument::NameChange::Keep();
        if (*n == index) return IniDocument::NameChange::Erase();
        return IniDocument::NameChange::Rename(common::cfg::Numbered(base, *n - 1));
    });
    doc.WriteInteger(countSection, countKey, count - 1);
    return true;
}

int CompactNumberedEntries(IniDocument& doc, std::u16string_view section,
                           std::span<const std::u16string_view> bases, std::u16string_view countKey,
                           const std::function<bool(int index)>& keep) {
    const int count = doc.ReadInteger(section, countKey, 0);
    // Elements that have keys, in number order, mapped to their new numbers (-1: removed).
    std::map<int, int> newNumber;
    // Only keys that exist enter the map. keep is therefore asked only about elements that are
    // present, in ascending number order, and a huge count adds nothing.
    for (const std::u16string& key : doc.ReadSection(section))
        if (auto match = MatchAny(key, bases); match && match->number < count)
            newNumber.emplace(match->number, -1);
    int kept = 0;
    // Example: count 4, keys for 0, 2 and 3, and keep is false for 2. Then 0 stays 0, 2 is
    // removed, 3 becomes 1, and the count written is 2; element 1 had no keys and vanishes.
    for (auto& [number, renumbered] : newNumber)
        if (keep(number)) renumbered = kept++;

    doc.RewriteKeys(section, [&](std::u16string_view key) {
        auto match = MatchAny(key, bases);
        if (!match || match->number >= count) return IniDocument::NameChange::Keep();
        // Every key that matches here was also listed by ReadSection above, so its number is in
        // the map.
        const int to = newNumber.at(match->number);
        if (to < 0) return IniDocument::NameChange::Erase();
        if (to == match->number) return IniDocument::NameChange::Keep();
        return IniDocument::NameChange::Rename(common::cfg::Numbered(bases[match->base], to));
    });
    doc.WriteInteger(section, countKey, kept);
    return kept;
}

}  // namespace core
