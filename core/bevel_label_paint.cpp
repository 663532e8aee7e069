/*
 * Works out what to draw for a bevelled caption: the text without its first '&', and an ordered
 * list of copies, each an offset and a colour. Shadow and highlight are optionally averaged with
 * the font colour, the bevel type picks the direction, and in BevelTextCopies the plain caption at
 * offset (0, 0) is pushed last.
 */
#include "core/bevel_label_paint.h"

#include <algorithm>

namespace core {

std::u16string BevelText(std::u16string_view caption) {
    std::u16string text(caption);
    // Only the first '&' goes, so "A&&B" becomes "A&B".
    if (const auto amp = text.find(u'&'); amp != std::u16string::npos) text.erase(amp, 1);
    return text;
}

BgrColor BlendColors(BgrColor own, BgrColor font) {
    BgrColor out = 0;
    for (int shift = 0; shift <= 16; shift += 8) {
        const BgrColor a = (own >> shift) & 0xFF;
        const BgrColor b = (font >> shift) & 0xFF;
        // Floor of the channel average, and the top byte is dropped; 0xFF and 0x01 in one channel
        // give 0x80.
        out |= ((a + b) / 2) << shift;
    }
    return out;
}

int NormalBevelWidth(int width) {
    // Zero or negative widths still give one shadow step.
    return std::max(width, 1);
}

std::vector<TextCopy> BevelTextCopies(const BevelLook& look, BgrColor fontColor) {
    const BgrColor h = look.ColorBrend ? BlendColors(look.HighLight, fontColor) : look.HighLight;
    const BgrColor s = look.ColorBrend ? BlendColors(look.Shadow, fontColor) : look.Shadow;
    const int w = NormalBevelWidth(look.BevelWidth);
    std::vector<TextCopy> copies;
    // A run of shadow copies stepping one pixel at a time from the far corner (dx*w, dy*w) inwards, or
    // outwards to it; each run ends or starts one pixel off the caption.
    auto inwards = [&](int dx, int dy) {
        for (int k = w; k >= 1; --k) copies.push_back({dx * k, dy * k, s});
    };
    auto outwards = [&](int dx, int dy) {
        for (int k = 1; k <= w; ++k) copies.push_back({dx * k, dy * k, s});
    };
    switch (look.BevelType) {
        // With width 2 this gives (-2,-2) and (-1,-1) in shadow, then (1,1) in highlight, then the
        // caption.
        case TBevelType::btLeftTop:
            inwards(-1, -1);
            copies.push_back({1, 1, h});
            break;
        case TBevelType::btRightBottom:
            copies.push_back({-1, -1, h});
            outwards(1, 1);
            break;
        case TBevelType::btRightTop:
            inwards(1, -1);
            copies.push_back({-1, 1, h});
            break;
        case TBevelType::btLeftBottom:
            copies.push_back({1, -1, h});
            outwards(-1, 1);
            break;
        case TBevelType::btNone:
            break;
    }
    copies.push_back({0, 0, fontColor});
    return copies;
}

std::vector<TextCopy> DisabledTextCopies(BgrColor grayText) {
    // White at the caption's place, then the gray text one pixel up and left.
    return {{0, 0, kBevelWhite}, {-1, -1, grayText}};
}

}  // namespace core
