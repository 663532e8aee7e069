#include "core/line_break.h"

namespace core {

namespace {

constexpr std::u16string_view kNoStart =
    u")]}）］｝〕〉》」』】〙〗〟’”｠»"  // closing brackets and quotes
    u"、。，．,.｡､"                      // commas and full stops
    u"・：；:;！？!?‼⁇⁈⁉"                // middle dots, colons, exclamation and question marks
    u"ーｰ―‐゠〜～"                       // long-vowel mark, dashes and waves
    u"ゝゞヽヾ々〻"                      // iteration marks
    u"ぁぃぅぇぉっゃゅょゎゕゖ"          // small hiragana
    u"ァィゥェォッャュョヮヵヶㇰㇱㇲㇳㇴㇵㇶㇷㇸㇹㇺㇻㇼㇽㇾㇿ"  // small katakana
    u"ｧｨｩｪｫｬｭｮｯ"                                                 // small half-width katakana
    u"｣";

constexpr std::u16string_view kNoEnd = u"([{（［｛〔〈《「『【〘〖〝‘“｟«｢";

bool IsHighSurrogate(char16_t c) {
    return c >= 0xD800 && c <= 0xDBFF;
}
bool IsLowSurrogate(char16_t c) {
    return c >= 0xDC00 && c <= 0xDFFF;
}

// Index just after the character starting at i.
std::size_t NextBoundary(std::u16string_view text, std::size_t i) {
    if (IsHighSurrogate(text[i]) && i + 1 < text.size() && IsLowSurrogate(text[i + 1])) return i + 2;
    return i + 1;
}

// Index of the character ending just before i.
std::size_t PreviousBoundary(std::u16string_view text, std::size_t i) {
    if (i >= 2 && IsLowSurrogate(text[i - 1]) && IsHighSurrogate(text[i - 2])) return i - 2;
    return i - 1;
}

}  // namespace

bool CannotStartLine(char16_t c) {
    return kNoStart.find(c) != std::u16string_view::npos;
}

bool CannotEndLine(char16_t c) {
    return kNoEnd.find(c) != std::u16string_view::npos;
}

std::vector<std::u16string> BreakLines(std::u16string_view text, int width, const TextWidthFn& textWidth) {
    std::vector<std::u16string> lines;
    std::size_t start = 0;
    while (start < text.size()) {
        // The longest run from `start` that fits, at least one character. Measured as a whole run, not
        // as a sum of characters: kerning and rounding belong to the run.
        std::size_t end = NextBoundary(text, start);
        while (end < text.size()) {
            const std::size_t next = NextBoundary(text, end);
            if (textWidth(text.substr(start, next - start)) > width) break;
            end = next;
        }
        if (end < text.size()) {
            std::size_t at = end;
            while (at > start && (CannotStartLine(text[at]) || CannotEndLine(text[at - 1])))
                at = PreviousBoundary(text, at);
            if (at > start) end = at;
        }
        lines.emplace_back(text.substr(start, end - start));
        start = end;
    }
    return lines;
}

}  // namespace core
