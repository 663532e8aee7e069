// How a bevelled label lays its caption copies: the text it draws, the blended bevel colours and the
// ordered list of offsets and colours of every copy. The window side only draws what this lists.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace core {

// A GDI colour, 0x00BBGGRR.
using BgrColor = std::uint32_t;

inline constexpr BgrColor kBevelWhite = 0xFFFFFF;
inline constexpr BgrColor kBevelBlack = 0x000000;

enum class TBevelType { btLeftTop, btRightBottom, btRightTop, btLeftBottom, btNone };

// The bevel settings of one label (its published bevel properties).
struct BevelLook {
    BgrColor HighLight = kBevelWhite;
    BgrColor Shadow = kBevelBlack;
    TBevelType BevelType = TBevelType::btRightBottom;
    int BevelWidth = 2;
    bool ColorBrend = true;  // blend highlight and shadow with the font colour
};

// One copy of the text, drawn with its top-left corner at (X, Y) relative to the label.
struct TextCopy {
    int X = 0;
    int Y = 0;
    BgrColor Color = 0;
    friend bool operator==(const TextCopy&, const TextCopy&) = default;
};

// The caption as the bevel copies draw it: the first "&" removed, everything else kept.
std::u16string BevelText(std::u16string_view caption);

// Every channel half-way between the two colours (rounded down).
BgrColor BlendColors(BgrColor own, BgrColor font);

// A bevel is at least one pixel wide.
int NormalBevelWidth(int width);

// The copies an enabled label draws after its plain paint, in drawing order: the first pass, the second
// pass and the caption itself at (0, 0) in the font colour.
std::vector<TextCopy> BevelTextCopies(const BevelLook& look, BgrColor fontColor);

// The copies a disabled label draws after its plain paint: white at (0, 0), then grey text up-left.
std::vector<TextCopy> DisabledTextCopies(BgrColor grayText);

}  // namespace core
