// The GIF behind a link on the clipboard: which texts count as links, which links may be fetched, and the
// name the downloaded file gets in the GIF folder ("Copy.gif", "Copy1.gif", "Copy2.gif", ...).
#pragma once
#include <cstddef>
#include <functional>
#include <string>
#include <string_view>

namespace core {

// A clipboard text is offered for download when it begins with "http" (exact case).
bool IsCopiedLink(std::u16string_view clipboardText);

enum class LinkProblem {
    None,
    Empty,
    TooLong,       // longer than kMaxLinkLength
    NotHttp,       // any scheme but http:// and https://
    NoHost,        // nothing between the scheme and the path
    BadPort,       // a port that is empty, not a number or outside 1..65535
    BadCharacter,  // a control character or white space inside the link
};

inline constexpr std::size_t kMaxLinkLength = 8192;

struct LinkCheck {
    LinkProblem problem = LinkProblem::None;
    // The link to fetch: the text without the line break or blanks a copy may leave at its end.
    std::u16string url;
};

// Whether a copied text is a link the programs may fetch.
LinkCheck CheckDownloadLink(std::u16string_view text);

// Highest number tried after "Copy.gif"; a folder with every name up to it taken gets no new name.
inline constexpr int kMaxCopyGifNumber = 99999;

// The first name not taken in `folder` (with or without its trailing separator): "Copy.gif", then "Copy" + k
// +
// ".gif" for k = 1, 2, ...; empty when all of them up to kMaxCopyGifNumber are taken.
std::u16string NextCopyGifPath(std::u16string_view folder,
                               const std::function<bool(const std::u16string& path)>& taken);

}  // namespace core
