/*
 * Window-free rules of the font dialog: ordering and deduplicating enumerated family names,
 * finding a name by exact match, and reading a size and clamping it onto the control's even steps.
 */
#include "core/memo_font.h"

#include <algorithm>

namespace core {
namespace {

wchar_t FoldCase(wchar_t c) {
    if (c >= L'A' && c <= L'Z') return static_cast<wchar_t>(c - L'A' + L'a');
    // Full-width Latin capitals (U+FF21..U+FF3A) fold to their small letters.
    if (c >= 0xFF21 && c <= 0xFF3A) return static_cast<wchar_t>(c + 0x20);
    return c;
}

bool IsBlank(wchar_t c) {
    return c == L' ' || c == L'\t' || c == 0x3000;
}

}  // namespace

bool FontFamilyLess(std::wstring_view a, std::wstring_view b) {
    const size_t n = std::min(a.size(), b.size());
    for (size_t i = 0; i < n; ++i) {
        const wchar_t x = FoldCase(a[i]), y = FoldCase(b[i]);
        if (x != y) return x < y;
    }
    // Names equal once folded put the shorter one first, then compare raw code units, so "Arial"
    // precedes "arial" because 'A' is below 'a'.
    if (a.size() != b.size()) return a.size() < b.size();
    return a < b;
}

std::vector<std::wstring> FontFamilyList(const std::vector<std::wstring>& enumerated) {
    std::vector<std::wstring> list;
    for (const std::wstring& name : enumerated) {
        if (name.empty() || name.find(L'@') != std::wstring::npos) continue;
        // The comparison is exact, so case variants both stay.
        if (std::find(list.begin(), list.end(), name) != list.end()) continue;
        list.push_back(name);
    }
    std::sort(list.begin(), list.end(),
              [](const std::wstring& a, const std::wstring& b) { return FontFamilyLess(a, b); });
    return list;
}

int FindFontFamily(const std::vector<std::wstring>& families, std::wstring_view name) {
    for (size_t i = 0; i < families.size(); ++i)
        if (families[i] == name) return static_cast<int>(i);
    return -1;
}

int ClampMemoFontSize(int size) {
    if (size <= kMemoFontSizeMin) return kMemoFontSizeMin;
    if (size >= kMemoFontSizeMax) return kMemoFontSizeMax;
    // Odd sizes round up: 9 gives steps 1 and size 10, and 99 gives steps 46 and size 100.
    const int steps = (size - kMemoFontSizeMin + kMemoFontSizeStep - 1) / kMemoFontSizeStep;
    return std::min(kMemoFontSizeMin + steps * kMemoFontSizeStep, kMemoFontSizeMax);
}

std::optional<int> ParseMemoFontSize(std::wstring_view text) {
    size_t at = 0, end = text.size();
    while (at < end && IsBlank(text[at])) ++at;
    while (end > at && IsBlank(text[end - 1])) --end;
    // Empty or all-blank text, the ideographic space included, is no number.
    if (at == end) return std::nullopt;
    int value = 0;
    for (size_t i = at; i < end; ++i) {
        wchar_t c = text[i];
        // Full-width digits, as the input method may give them.
        if (c >= 0xFF10 && c <= 0xFF19) c = static_cast<wchar_t>(c - 0xFF10 + L'0');
        if (c < L'0' || c > L'9') return std::nullopt;
        // Anything past the maximum is the maximum; stop growing before the value could overflow.
        if (value <= kMemoFontSizeMax) value = value * 10 + (c - L'0');
    }
    // A typed 0 comes out as 8.
    return ClampMemoFontSize(value);
}

}  // namespace core
