/*
 * Reads one command text into a LoopsterCommand by testing it against prefix rows, then exact
 * rows, then the file form, in a fixed order where the first match wins. Prefix rows take a window
 * number from the text's last character through LastDigitOr; exact rows carry none. Any text that
 * matches no row is read as a file command, whose colour ParseDecimalOr reads.
 */
#include "core/loopster_command.h"

#include <limits>

#include "common/channel_commands.h"

namespace core {
namespace ch = common::channel;

namespace {
// Only the final character counts, so a text ending in '7' gives 7, and one ending in a letter, or
// an empty text, gives the fallback.
int LastDigitOr(std::u16string_view text, int fallback) {
    if (text.empty()) return fallback;
    char16_t c = text.back();
    return (c >= u'0' && c <= u'9') ? c - u'0' : fallback;
}

LoopsterCommand Make(LoopsterCommandKind kind, int n = 0) {
    LoopsterCommand c;
    c.kind = kind;
    c.n = n;
    return c;
}

bool StartsWith(std::u16string_view text, std::u16string_view prefix) {
    return text.size() >= prefix.size() && text.substr(0, prefix.size()) == prefix;
}
}  // namespace

// Takes one optional sign and then at least one digit. Empty text, a bare sign or any other
// character gives the fallback. So does a value whose next digit could pass the long long maximum;
// that check runs before the multiply, so the value never overflows.
long long ParseDecimalOr(std::u16string_view text, long long fallback) {
    size_t i = 0;
    bool negative = false;
    if (i < text.size() && (text[i] == u'-' || text[i] == u'+')) negative = text[i++] == u'-';
    if (i == text.size()) return fallback;
    long long value = 0;
    for (; i < text.size(); ++i) {
        char16_t c = text[i];
        if (c < u'0' || c > u'9') return fallback;
        if (value > (std::numeric_limits<long long>::max() - 9) / 10) return fallback;
        value = value * 10 + (c - u'0');
    }
    return negative ? -value : value;
}

LoopsterCommand ParseLoopsterCommand(std::u16string_view text) {
    using K = LoopsterCommandKind;
    LoopsterCommand c;
    // Empty text stays the None kind with n 0.
    if (text.empty()) return c;
    // Rows whose test is on the first characters, in table order with the exact rows between them.
    if (StartsWith(text, ch::Show)) return Make(K::Show, LastDigitOr(text, 0));
    if (StartsWith(text, ch::Hide)) return Make(K::Hide, LastDigitOr(text, 0));
    if (text == ch::Close) return Make(K::Close);
    // From here on, prefix rows fall back to -1 instead of 0 when the last character is no digit.
    if (StartsWith(text, ch::TopMostON)) return Make(K::TopMostON, LastDigitOr(text, -1));
    if (StartsWith(text, ch::TopMostOFF)) return Make(K::TopMostOFF, LastDigitOr(text, -1));
    struct Exact {
        std::u16string_view text;
        K kind;
    };
    static constexpr Exact kExactBeforeStop[] = {
        {ch::AllGIFTransparentON, K::AllGIFTransparentON},
        {ch::AllGIFTransparentOFF, K::AllGIFTransparentOFF},
        {ch::Delete, K::Delete},
        {ch::PopupMenuShow, K::PopupMenuShow},
        {ch::InkoveringStart, K::InkoveringStart},
        {ch::InkoveringStop, K::InkoveringStop},
        {ch::MenuChangeGIFAniByWallPaper_Changed, K::MenuChangeGIFAniByWallPaper_Changed},
        {ch::MenuHideGIFAniOnNoConection_Changed, K::MenuHideGIFAniOnNoConection_Changed},
        {ch::ConectGIFAniToWallPaper, K::ConectGIFAniToWallPaper},
        {ch::NotConectGIFAniToWallpaper, K::NotConectGIFAniToWallpaper},
    };
    // The StopMoveAnime prefix test sits between the two exact tables. Moving a row across it
    // changes which command a text that fits both is read as.
    for (const auto& e : kExactBeforeStop)
        if (text == e.text) return Make(e.kind);
    if (StartsWith(text, ch::StopMoveAnime)) return Make(K::StopMoveAnime, LastDigitOr(text, -1));
    static constexpr Exact kExactAfterStop[] = {
        {ch::MenuNoTopMostOnConection_Changed, K::MenuNoTopMostOnConection_Changed},
        {ch::PanelSosaShow, K::PanelSosaShow},
        {ch::PanelSosaClose, K::PanelSosaClose},
        {ch::MovingAnimeTopMostChange, K::MovingAnimeTopMostChange},
    };
    for (const auto& e : kExactAfterStop)
        if (text == e.text) return Make(e.kind);

    // The file command: file "," colour "," N, optionally behind "DL".
    c.kind = K::File;
    // Every text no row claimed lands here, even one without a comma; then only kind and n are
    // set, and hasComma stays false.
    c.n = LastDigitOr(text, 0);
    const size_t comma = text.find(u',');
    c.hasComma = comma != std::u16string_view::npos;
    if (!c.hasComma) return c;
    std::u16string_view head = text.substr(0, comma);
    c.isDownload = StartsWith(head, ch::DownloadPrefix);
    if (c.isDownload) head.remove_prefix(ch::DownloadPrefix.size());
    c.file.assign(head);
    // The colour runs from after that comma up to the last two characters (the second comma and N).
    const size_t colourStart = comma + 1;
    std::u16string_view colour;
    // Worked: for "pic.gif,255,2" the first comma is at 7 and colourStart is 8, so the colour is
    // the 3 characters "255" and n is 2. A text with fewer than two characters after the comma
    // gives an empty colour, and so the default key.
    if (text.size() >= colourStart + 2) colour = text.substr(colourStart, text.size() - 2 - colourStart);
    const long long v = ParseDecimalOr(colour, ch::kDefaultColorKey);
    // A negative value or one over 24 bits also falls back to the default key.
    c.color = (v < 0 || v > 0xFFFFFF) ? ch::kDefaultColorKey : static_cast<unsigned>(v);
    return c;
}

}  // namespace core
