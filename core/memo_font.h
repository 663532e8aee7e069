// The font of text memos as the font dialog sets it, and the dialog's rules that need no window: the family
// list built from the names the system enumerates, the size range and the style boxes that vertical
// writing rules out.
#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace core {

inline constexpr int kMemoFontSizeMin = 8;
inline constexpr int kMemoFontSizeMax = 100;
inline constexpr int kMemoFontSizeDefault = 18;
inline constexpr int kMemoFontSizeStep = 2;

// The text font of the input box and the text frame. The size is the character height in pixels at
// 96 dpi; the colour is the pen colour and is not part of it.
struct MemoFont {
    std::wstring family = L"Segoe UI";
    int size = kMemoFontSizeDefault;
    bool bold = false;
    bool italic = false;
    bool underLine = false;
    bool strikeOut = false;
    bool tategaki = false;  // vertical writing
    friend bool operator==(const MemoFont&, const MemoFont&) = default;
};

// The family list the dialog offers, from the face names in the order the system enumerated them:
// empty names and the vertical variants (names containing "@") are left out, a name already taken is
// not taken twice (names differing only in case are different faces), and the list is sorted without
// regard to case.
std::vector<std::wstring> FontFamilyList(const std::vector<std::wstring>& enumerated);

// The list's order: case folded for Latin letters (ASCII and full-width), then code units, so that the
// order is total and the same on every run.
bool FontFamilyLess(std::wstring_view a, std::wstring_view b);

// The index of the first entry equal to the name, or -1.
int FindFontFamily(const std::vector<std::wstring>& families, std::wstring_view name);

// A size the size control can take: 8 to 100 on its step of 2 (an odd value goes up to the next step).
int ClampMemoFontSize(int size);

// The size typed into the size control: whole digits with optional blanks around them, brought into the
// control's range; nullopt for anything that is not a number, which leaves the size unchanged.
std::optional<int> ParseMemoFontSize(std::wstring_view text);

// Underline and strike-out do not apply to vertical text: their boxes are enabled only for horizontal
// text.
inline bool UnderLineAndStrikeOutEnabled(bool tategaki) {
    return !tategaki;
}

// Turning vertical writing on or off; on, it takes underline and strike-out away.
inline MemoFont WithTategaki(MemoFont font, bool on) {
    font.tategaki = on;
    if (on) {
        font.underLine = false;
        font.strikeOut = false;
    }
    return font;
}

}  // namespace core
