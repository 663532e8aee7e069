// Lists kept in the settings file as a count plus names numbered without gaps ("Showed0", "Showed1"...
// or sections "DeskTopBoard0", "DeskTopBoard1"...). Removing an element shifts every later one down a
// number, so the numbering stays dense. Only names whose number is below the count take part; anything
// else is left alone, and hostile counts cost nothing beyond the names actually present.
#pragma once
#include <functional>
#include <optional>
#include <span>
#include <string_view>

#include "core/ini_document.h"

namespace core {

// The number n when name is base followed by n in plain decimal ("Left12"; not "Left012" or "Left+1"),
// compared without regard to ASCII case.
std::optional<int> NumberAfter(std::u16string_view name, std::u16string_view base);

// Removes element `index` of a list of numbered keys in `section`: its keys (one per base) go, keys of
// later elements below the count move down one number, and [section] countKey goes down by one. False,
// and no change, when index is not below the count.
bool RemoveNumberedEntry(IniDocument& doc, std::u16string_view section,
                         std::span<const std::u16string_view> bases, std::u16string_view countKey, int index);

// The same for a list of numbered sections `base`0, `base`1... counted by [countSection] countKey.
bool RemoveNumberedSection(IniDocument& doc, std::u16string_view base, std::u16string_view countSection,
                           std::u16string_view countKey, int index);

// Keeps the elements of a list of numbered keys for which keep(n) holds, renumbered densely in their
// order, and writes the new count. keep is asked only about elements that have at least one key; an
// element none of whose keys exists is empty and dropped. Returns the new count.
int CompactNumberedEntries(IniDocument& doc, std::u16string_view section,
                           std::span<const std::u16string_view> bases, std::u16string_view countKey,
                           const std::function<bool(int index)>& keep);

}  // namespace core
