/*
 * Decides whether clipboard text is a link that may be fetched, and picks an unused file name for
 * the download. CheckDownloadLink trims trailing blanks, then rejects by length, by character and
 * by scheme, in that order. It passes the part between the scheme and the first '/', '?' or '#' to
 * CheckAuthority, which drops any user part before the last '@' and splits the host from the port,
 * with brackets for literal addresses. NextCopyGifPath asks the caller's predicate about each
 * candidate name in turn.
 */
#include "core/copy_gif_name.h"

namespace core {
namespace {

char16_t Lower(char16_t c) {
    // Only ASCII letters are folded; the prefixes passed are already lower-case, so only the text
    // needs lowering.
    return c >= u'A' && c <= u'Z' ? static_cast<char16_t>(c - u'A' + u'a') : c;
}

bool StartsWithNoCase(std::u16string_view text, std::u16string_view prefix) {
    if (text.size() < prefix.size()) return false;
    for (std::size_t i = 0; i < prefix.size(); ++i)
        if (Lower(text[i]) != prefix[i]) return false;
    return true;
}

bool IsTrailingBlank(char16_t c) {
    return c == u' ' || c == u'\t' || c == u'\r' || c == u'\n';
}

// Control characters could end the request line early; blanks never belong inside a link.
bool IsForbidden(char16_t c) {
    // Everything up to the space, DEL and the ideographic space U+3000 are refused.
    return c <= u' ' || c == 0x7F || c == 0x3000;
}

// The port after the host: 1..65535 written in at most five digits.
bool IsValidPort(std::u16string_view port) {
    // With at most five digits the value stays far inside unsigned range before the range check;
    // "0" and "99999" still fail that check.
    if (port.empty() || port.size() > 5) return false;
    unsigned value = 0;
    for (char16_t c : port) {
        if (c < u'0' || c > u'9') return false;
        value = value * 10 + static_cast<unsigned>(c - u'0');
    }
    return value >= 1 && value <= 65535;
}

LinkProblem CheckAuthority(std::u16string_view authority) {
    // The last '@' ends the user part, so "a@b@host" leaves "host".
    const std::size_t at = authority.rfind(u'@');
    if (at != std::u16string_view::npos) authority.remove_prefix(at + 1);
    std::u16string_view host;
    std::u16string_view rest;
    if (!authority.empty() && authority.front() == u'[') {
        const std::size_t close = authority.find(u']');
        if (close == std::u16string_view::npos) return LinkProblem::NoHost;
        // For "[::1]:8080" the host is "::1" and the rest ":8080"; anything after ']' other than
        // ':' counts as a bad port.
        host = authority.substr(1, close - 1);
        rest = authority.substr(close + 1);
        if (!rest.empty() && rest.front() != u':') return LinkProblem::BadPort;
    } else {
        const std::size_t colon = authority.find(u':');
        host = authority.substr(0, colon);
        // The rest keeps its leading ':', so "host:" yields an empty port and BadPort.
        rest = colon == std::u16string_view::npos ? std::u16string_view{} : authority.substr(colon);
    }
    if (host.empty()) return LinkProblem::NoHost;
    if (!rest.empty() && !IsValidPort(rest.substr(1))) return LinkProblem::BadPort;
    return LinkProblem::None;
}

}  // namespace

bool IsCopiedLink(std::u16string_view clipboardText) {
    // Case-sensitive and unchecked; CheckDownloadLink decides whether the link may be fetched.
    return clipboardText.starts_with(u"http");
}

LinkCheck CheckDownloadLink(std::u16string_view text) {
    while (!text.empty() && IsTrailingBlank(text.back())) text.remove_suffix(1);
    LinkCheck check;
    if (text.empty()) {
        check.problem = LinkProblem::Empty;
        return check;
    }
    // The length is measured after trimming.
    if (text.size() > kMaxLinkLength) {
        check.problem = LinkProblem::TooLong;
        return check;
    }
    for (char16_t c : text) {
        if (IsForbidden(c)) {
            check.problem = LinkProblem::BadCharacter;
            return check;
        }
    }
    std::size_t schemeLength = 0;
    if (StartsWithNoCase(text, u"http://")) {
        schemeLength = 7;
    } else if (StartsWithNoCase(text, u"https://")) {
        schemeLength = 8;
    } else {
        check.problem = LinkProblem::NotHttp;
        return check;
    }
    const std::u16string_view afterScheme = text.substr(schemeLength);
    check.problem = CheckAuthority(afterScheme.substr(0, afterScheme.find_first_of(u"/?#")));
    // url is filled only when no problem was found, and holds the trimmed text.
    if (check.problem == LinkProblem::None) check.url.assign(text);
    return check;
}

std::u16string NextCopyGifPath(std::u16string_view folder,
                               const std::function<bool(const std::u16string& path)>& taken) {
    std::u16string base(folder);
    // A separator is added only when missing, so a folder passed with or without its trailing
    // backslash gives the same path.
    if (!base.empty() && base.back() != u'\\' && base.back() != u'/') base.push_back(u'\\');
    base += u"Copy";
    std::u16string path = base + u".gif";
    // Copy.gif is tried first, then Copy1.gif and so on; when Copy99999.gif is taken too, k
    // reaches 100000 and the empty string is returned.
    for (int k = 1; taken(path); ++k) {
        if (k > kMaxCopyGifNumber) return {};
        path = base;
        // to_string yields ASCII digits, so widening each char gives the same digits.
        for (char c : std::to_string(k)) path.push_back(static_cast<char16_t>(c));
        path += u".gif";
    }
    return path;
}

}  // namespace core
