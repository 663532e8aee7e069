/*
 * Decodes the text notifications sent from Loopster to Inkover and applies them to a
 * LoopsterMirror. CopyDataText turns a received buffer into UTF-16 text. ParseInkoverNotification
 * then classifies it, by prefix or exact match, into an InkoverNotification carrying a window
 * number, colour and file. ApplyInkoverNotification updates the mirror's per-window state and
 * returns the follow-up actions for the caller to perform. Whether a notification is accepted is
 * decided during parsing, from its window number.
 */
#include "core/inkover_notification.h"

#include "common/channel_commands.h"
#include "core/loopster_command.h"

namespace core {

namespace {
using K = InkoverNotificationKind;

// Loopster -> Inkover texts.
constexpr std::u16string_view kTopMost = u"TopMost";
constexpr std::u16string_view kHide = u"Hide";
constexpr std::u16string_view kShowShowedGIFAni = u"ShowShowedGIFAni";
constexpr std::u16string_view kColor = u"CL";
constexpr std::u16string_view kChangeByWallPaper = u"MenuChangeGIFAniByWallPaper_Changed";
constexpr std::u16string_view kHideOnNoConection = u"MenuHideGIFAniOnNoConection_Changed";
constexpr std::u16string_view kNoTopMostOnConection = u"MenuNoTopMostOnConection_Changed";
constexpr std::u16string_view kStartSetMoveAnime = u"StartSetMoveAnime";
constexpr std::u16string_view kStopSetMoveAnime = u"StopSetMoveAnime";
constexpr std::u16string_view kFullScreenFormColor = u"FullScreenFormColor";
constexpr std::u16string_view kMovingAnimeTopMostChange = u"MovingAnimeTopMostChange";
constexpr std::u16string_view kWPChangeShow = u"WPChangeShow";
constexpr std::u16string_view kTopMostON = u"TopMostON";
constexpr std::u16string_view kDownload = u"DL";

bool StartsWith(std::u16string_view text, std::u16string_view prefix) {
    return text.substr(0, prefix.size()) == prefix;
}

// Callers pass only non-empty text, so back() is valid. Only the final character counts as the
// window number.
int LastDigitOr(std::u16string_view text, int fallback) {
    const char16_t c = text.back();
    return (c >= u'0' && c <= u'9') ? c - u'0' : fallback;
}

// Window numbers run from 1 to 5 and index the mirror's arrays directly.
bool IsWindowNo(int n) {
    return n >= 1 && n <= 5;
}

// A colour on the wire is 0x00BBGGRR; anything else is not a colour.
std::uint32_t ColorOr(std::u16string_view text, std::uint32_t fallback) {
    // Negative results, including the -1 default, and values above 0xFFFFFF give fallback.
    const long long v = ParseDecimalOr(text, -1);
    return (v < 0 || v > 0xFFFFFF) ? fallback : static_cast<std::uint32_t>(v);
}

// The text between a prefix of `from` characters and the last two characters ("," and the window number).
std::u16string_view Middle(std::u16string_view text, size_t from) {
    // Example: "CL255,3" with from 2 yields "255". Text shorter than from+2 gives an empty view.
    if (text.size() < from + 2) return {};
    return text.substr(from, text.size() - 2 - from);
}

InkoverNotification Make(K kind, bool accepted, int n = 0) {
    InkoverNotification c;
    c.kind = kind;
    c.accepted = accepted;
    c.n = n;
    return c;
}
}  // namespace

// Reads little-endian UTF-16 units. The text ends at the first NUL or at the last whole unit, so
// an odd trailing byte is ignored, and null data gives empty text.
std::u16string CopyDataText(const void* data, std::size_t size) {
    std::u16string text;
    if (data == nullptr) return text;
    const auto* bytes = static_cast<const unsigned char*>(data);
    const std::size_t units = size / 2;
    text.reserve(units);
    for (std::size_t i = 0; i < units; ++i) {
        const char16_t c = static_cast<char16_t>(bytes[2 * i] | (bytes[2 * i + 1] << 8));
        if (c == 0) break;
        text.push_back(c);
    }
    return text;
}

std::vector<std::u16string> SplitQuotedCommaText(std::u16string_view text) {
    std::vector<std::u16string> fields;
    size_t i = 0;
    while (true) {
        std::u16string field;
        // A quoted field reads a doubled quote as one quote and ends at the next single quote;
        // without a closing quote it runs to the end. Example: a,"b,""c""",d gives a, then b,"c",
        // then d.
        if (i < text.size() && text[i] == u'"') {
            ++i;
            while (i < text.size()) {
                if (text[i] == u'"') {
                    if (i + 1 < text.size() && text[i + 1] == u'"') {
                        field.push_back(u'"');
                        i += 2;
                        continue;
                    }
                    ++i;
                    break;
                }
                field.push_back(text[i++]);
            }
            // Anything between the closing quote and the next comma still belongs to the field.
        }
        while (i < text.size() && text[i] != u',') field.push_back(text[i++]);
        fields.push_back(std::move(field));
        // Empty text gives one empty field, and a trailing comma gives a final empty one.
        if (i >= text.size()) break;
        ++i;  // the comma
    }
    return fields;
}

InkoverNotification ParseInkoverNotification(std::u16string_view text) {
    if (text.empty()) return {};
    // The tests run in this order, so an earlier prefix wins: any text beginning with "CL" is a
    // colour, and text that matches nothing is a shown file.
    if (StartsWith(text, kTopMost)) {
        const int n = LastDigitOr(text, 0);
        return Make(K::TopMost, IsWindowNo(n), n);
    }
    if (StartsWith(text, kHide)) {
        const int n = LastDigitOr(text, -1);
        // Only Hide also accepts 0, which means every window. A text not ending in a digit gets -1
        // and is refused.
        return Make(K::Hide, n >= 0 && n <= 5, n);
    }
    if (text == kShowShowedGIFAni) return Make(K::ShowShowedGIFAni, true);
    if (StartsWith(text, kColor)) {
        const int n = LastDigitOr(text, 0);
        InkoverNotification c = Make(K::TransparentColor, IsWindowNo(n), n);
        c.color = ColorOr(Middle(text, kColor.size()), common::channel::kDefaultColorKey);
        return c;
    }
    struct Exact {
        std::u16string_view text;
        K kind;
    };
    static constexpr Exact kExact[] = {
        {kChangeByWallPaper, K::MenuChangeGIFAniByWallPaper_Changed},
        {kHideOnNoConection, K::MenuHideGIFAniOnNoConection_Changed},
        {kNoTopMostOnConection, K::MenuNoTopMostOnConection_Changed},
        {kStartSetMoveAnime, K::StartSetMoveAnime},
        {kStopSetMoveAnime, K::StopSetMoveAnime},
    };
    for (const Exact& e : kExact)
        if (text == e.text) return Make(e.kind, true);
    if (StartsWith(text, kFullScreenFormColor)) return Make(K::FullScreenFormColor, true);
    if (text == kMovingAnimeTopMostChange) return Make(K::MovingAnimeTopMostChange, true);
    if (StartsWith(text, kWPChangeShow)) {
        const int n = LastDigitOr(text, 0);
        InkoverNotification c = Make(K::WPChangeShow, IsWindowNo(n), n);
        // Field 0 is the command itself. Then come the file, the colour (0 when unreadable), a
        // non-empty moving marker and "TopMostON". The window number still comes from the last
        // character of the whole text.
        std::vector<std::u16string> f = SplitQuotedCommaText(text);
        if (f.size() > 1) c.file = std::move(f[1]);
        if (f.size() > 2) c.color = ColorOr(f[2], 0);
        c.moving = f.size() > 3 && !f[3].empty();
        c.topMost = f.size() > 4 && f[4] == kTopMostON;
        return c;
    }
    const int n = LastDigitOr(text, 0);
    if (StartsWith(text, kDownload)) {
        InkoverNotification c = Make(K::Downloaded, IsWindowNo(n), n);
        c.file.assign(Middle(text, kDownload.size()));
        return c;
    }
    // Any other text is a file name followed by a comma and the window number.
    InkoverNotification c = Make(K::FileShown, IsWindowNo(n), n);
    c.file.assign(Middle(text, 0));
    return c;
}

// Item 0 ends up checked exactly when items 1 to 5 all are.
void RestoreAllItemRule(std::array<bool, 6>& items) {
    items[0] = true;
    for (size_t i = 1; i < items.size(); ++i)
        if (!items[i]) items[0] = false;
}

NotificationActions ApplyInkoverNotification(const InkoverNotification& c, LoopsterMirror& m) {
    NotificationActions a;
    // Rows that process pending messages do so whatever the window number.
    if (c.kind == K::WPChangeShow) a.processMessages = true;
    if (!c.accepted) return a;
    // Accepted kinds other than Hide carry 1 to 5 here. A Hide of 0 maps to 0, but that case
    // clears all items instead of indexing.
    const size_t n = IsWindowNo(c.n) ? static_cast<size_t>(c.n) : 0;
    switch (c.kind) {
        case K::None:
        case K::StartSetMoveAnime:
        case K::StopSetMoveAnime:
        case K::FullScreenFormColor:
            break;
        case K::TopMost:
            a.clickTopMostItem = c.n;
            break;
        case K::Hide:
            // Hiding all windows clears every item, and the rule then leaves item 0 unchecked too.
            if (c.n == 0)
                m.showChecked.fill(false);
            else
                m.showChecked[n] = false;
            RestoreAllItemRule(m.showChecked);
            break;
        case K::ShowShowedGIFAni:
            a.openShowedGIFAniPage = true;
            break;
        case K::TransparentColor:
            m.gifAniTransparentColor[n] = c.color;
            if (!m.gifAniFile[n].empty()) {
                // Only the first history entry holding this window's file gets the new colour, and
                // its index tells the caller which entry to write.
                for (size_t i = 0; i < m.history.size(); ++i) {
                    if (m.history[i].FileName != m.gifAniFile[n]) continue;
                    m.history[i].TransparentColor = c.color;
                    a.writeShowedTransparentColor = static_cast<int>(i);
                    break;
                }
            }
            break;
        case K::MenuChangeGIFAniByWallPaper_Changed:
            a.toggle = MirrorToggle::ChangeGIFAniByWallPaper;
            break;
        case K::MenuHideGIFAniOnNoConection_Changed:
            a.toggle = MirrorToggle::HideGIFAniOnNoConection;
            break;
        case K::MenuNoTopMostOnConection_Changed:
            a.toggle = MirrorToggle::NoTopMostOnConection;
            break;
        case K::MovingAnimeTopMostChange:
            a.toggle = MirrorToggle::TopMostMoveAnime;
            break;
        case K::WPChangeShow:
            m.gifAniFile[n] = c.file;
            m.gifAniTransparentColor[n] = c.color;
            m.showChecked[n] = true;
            RestoreAllItemRule(m.showChecked);
            m.topMostChecked[n] = c.topMost;
            // The topmost action is requested only when the animation is not moving.
            if (!c.moving) a.aniFormTopMost = c.n;
            break;
        case K::Downloaded:
            m.gifAniFile[n] = c.file;
            // The clipboard is taken even for an empty file name; only a non-empty name requests
            // addShowedGIFAni.
            a.takeDownloadedFromClipboard = true;
            if (!m.gifAniFile[n].empty()) a.addShowedGIFAni = c.n;
            break;
        case K::FileShown:
            m.gifAniFile[n] = c.file;
            if (!m.gifAniFile[n].empty()) a.addShowedGIFAni = c.n;
            break;
    }
    return a;
}

}  // namespace core
