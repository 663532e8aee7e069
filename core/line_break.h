// Breaking a text into lines of a given width by the usual Japanese line-breaking rules: a closing
// bracket, a comma or full stop, the long-vowel mark, an iteration mark or a small kana never starts a
// line, and an opening bracket never ends one.
#pragma once
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace core {

// The width in pixels of a text in the font it is drawn in.
using TextWidthFn = std::function<int(std::u16string_view)>;

bool CannotStartLine(char16_t c);
bool CannotEndLine(char16_t c);

// Lines as wide as `width` allows, filled a character at a time (a surrogate pair stays together). Where a
// break would put a character that cannot start a line at the start of the next line, or leave one that
// cannot end a line at the end of this one, the break moves back until neither happens. A line keeps at
// least one character; when no earlier break obeys the rules, the break stays where the width put it.
std::vector<std::u16string> BreakLines(std::u16string_view text, int width, const TextWidthFn& textWidth);

}  // namespace core
