/*
 * Tests two helpers for text copied into the program and one for naming saved GIFs. IsCopiedLink
 * and CheckDownloadLink judge pasted text: the first checks only for a lower-case "http" prefix,
 * while the second trims trailing blanks, sorts failures into a LinkProblem and returns the URL to
 * fetch only when the link passes. NextCopyGifPath builds candidate names in a folder and asks a
 * caller-supplied callback whether each is taken. The Folder fake records each question, so the
 * tests can check the probing order as well as the result.
 */
#include "core/copy_gif_name.h"

#include <gtest/gtest.h>

#include <ostream>
#include <set>
#include <string>
#include <vector>

namespace {
using core::LinkProblem;

std::string Ascii(std::u16string_view text) {
    std::string out;
    for (char16_t c : text) out.push_back(c >= 0x20 && c < 0x7F ? static_cast<char>(c) : '?');
    return out;
}

// The check is a plain prefix test on the first four characters. "httpfoo" passes, while upper
// case, a leading blank or a shorter text like "htt" fail.
TEST(CopiedLink, OnlyTextsBeginningWithLowerCaseHttp) {
    EXPECT_TRUE(core::IsCopiedLink(u"http://example.com/a.gif"));
    EXPECT_TRUE(core::IsCopiedLink(u"https://example.com/a.gif"));
    EXPECT_TRUE(core::IsCopiedLink(u"httpfoo"));
    EXPECT_FALSE(core::IsCopiedLink(u"HTTP://example.com/a.gif"));
    EXPECT_FALSE(core::IsCopiedLink(u" http://example.com/a.gif"));
    EXPECT_FALSE(core::IsCopiedLink(u"htt"));
    EXPECT_FALSE(core::IsCopiedLink(u""));
}

// Holds one table row: the pasted text, the expected problem and the expected URL, which is empty
// in every failing row.
struct LinkRow {
    std::u16string text;
    LinkProblem problem;
    std::u16string url;  // what is fetched when the link passes
};

// GoogleTest calls this to describe a parameter. It prints only the text, run through Ascii, so
// rows with line breaks or wide characters stay readable.
void PrintTo(const LinkRow& r, std::ostream* os) {
    *os << '"' << Ascii(r.text) << '"';
}

class DownloadLinkCheck : public ::testing::TestWithParam<LinkRow> {};

// The problem and the URL are checked together. On a mismatch the URL that came back is streamed
// in its Ascii form.
TEST_P(DownloadLinkCheck, AcceptsOnlyWellFormedHttpLinks) {
    const LinkRow& r = GetParam();
    const core::LinkCheck check = core::CheckDownloadLink(r.text);
    EXPECT_EQ(check.problem, r.problem);
    EXPECT_TRUE(check.url == r.url) << Ascii(check.url);
}

// Rows are named "row" plus their index because the link texts contain characters that are not
// allowed in test names.
INSTANTIATE_TEST_SUITE_P(
    Links, DownloadLinkCheck,
    ::testing::Values(
        LinkRow{u"http://example.com/a.gif", LinkProblem::None, u"http://example.com/a.gif"},
        LinkRow{u"https://example.com/a.gif?x=1#top", LinkProblem::None,
                u"https://example.com/a.gif?x=1#top"},
        LinkRow{u"HTTPS://Example.com", LinkProblem::None, u"HTTPS://Example.com"},
        LinkRow{u"http://127.0.0.1:8080/cat.gif", LinkProblem::None, u"http://127.0.0.1:8080/cat.gif"},
        LinkRow{u"http://[::1]:65535/x", LinkProblem::None, u"http://[::1]:65535/x"},
        LinkRow{u"http://user:pw@host/x", LinkProblem::None, u"http://user:pw@host/x"},
        LinkRow{u"http://host?q", LinkProblem::None, u"http://host?q"},
        LinkRow{u"http://例え.jp/猫.gif", LinkProblem::None, u"http://例え.jp/猫.gif"},
        // A copy from a text often ends with a line break.
        LinkRow{u"http://example.com/a.gif\r\n", LinkProblem::None, u"http://example.com/a.gif"},
        LinkRow{u"http://example.com/a.gif \t", LinkProblem::None, u"http://example.com/a.gif"},
        LinkRow{u"", LinkProblem::Empty, u""}, LinkRow{u"\r\n", LinkProblem::Empty, u""},
        LinkRow{u"httpfoo", LinkProblem::NotHttp, u""}, LinkRow{u"http:/host/x", LinkProblem::NotHttp, u""},
        LinkRow{u"ftp://host/x", LinkProblem::NotHttp, u""},
        LinkRow{u"httpx://host/x", LinkProblem::NotHttp, u""}, LinkRow{u"http://", LinkProblem::NoHost, u""},
        LinkRow{u"http:///a.gif", LinkProblem::NoHost, u""},
        LinkRow{u"http://user@/a.gif", LinkProblem::NoHost, u""},
        LinkRow{u"http://:80/a.gif", LinkProblem::NoHost, u""},
        LinkRow{u"http://[::1/x", LinkProblem::NoHost, u""},
        LinkRow{u"http://host:/x", LinkProblem::BadPort, u""},
        LinkRow{u"http://host:0/x", LinkProblem::BadPort, u""},
        LinkRow{u"http://host:65536/x", LinkProblem::BadPort, u""},
        LinkRow{u"http://host:000080/x", LinkProblem::BadPort, u""},
        LinkRow{u"http://host:8a/x", LinkProblem::BadPort, u""},
        LinkRow{u"http://[::1]x/y", LinkProblem::BadPort, u""},
        // A line break inside would end the request line and let the text after it become a header.
        LinkRow{u"http://host/a\r\nX-Evil: 1", LinkProblem::BadCharacter, u""},
        LinkRow{u"http://host/a b.gif", LinkProblem::BadCharacter, u""},
        LinkRow{std::u16string(u"http://host/a\0b", 15), LinkProblem::BadCharacter, u""},
        LinkRow{u"http://host/a\x7F", LinkProblem::BadCharacter, u""},
        LinkRow{u"http://host/a\u3000b", LinkProblem::BadCharacter, u""}),
    [](const ::testing::TestParamInfo<LinkRow>& info) { return "row" + std::to_string(info.index); });

// The longest text is head plus enough 'a's to be exactly kMaxLinkLength long, so this assumes the
// bound is at least head's 19 characters. One more character turns None into TooLong.
TEST(DownloadLinkCheck, LengthIsBounded) {
    const std::u16string head = u"http://example.com/";
    const std::u16string longest = head + std::u16string(core::kMaxLinkLength - head.size(), u'a');
    EXPECT_EQ(core::CheckDownloadLink(longest).problem, LinkProblem::None);
    EXPECT_EQ(core::CheckDownloadLink(longest + u"a").problem, LinkProblem::TooLong);
    // Trailing blanks do not count against the bound.
    EXPECT_EQ(core::CheckDownloadLink(longest + u"\r\n").problem, LinkProblem::None);
}

// A folder where the given names are taken; records every name asked about.
struct Folder {
    // Holds the full paths that count as taken.
    std::set<std::u16string> names;
    // Lists every path passed to Taken, in call order, duplicates included.
    std::vector<std::u16string> asked;
    bool Taken(const std::u16string& path) {
        asked.push_back(path);
        return names.count(path) != 0;
    }
};

// Adapts the fake folder to the callback that NextCopyGifPath expects.
std::u16string Next(Folder& folder, std::u16string_view dir) {
    return core::NextCopyGifPath(dir, [&](const std::u16string& p) { return folder.Taken(p); });
}

// The first name carries no number, then numbering starts at 1. A directory already ending in a
// backslash does not get a second one.
TEST(CopyGifName, FirstFreeNameInOrder) {
    Folder folder;
    EXPECT_EQ(Next(folder, u"C:\\Data\\AniFile\\"), u"C:\\Data\\AniFile\\Copy.gif");
    folder.names.insert(u"C:\\Data\\AniFile\\Copy.gif");
    EXPECT_EQ(Next(folder, u"C:\\Data\\AniFile\\"), u"C:\\Data\\AniFile\\Copy1.gif");
    folder.names.insert(u"C:\\Data\\AniFile\\Copy1.gif");
    EXPECT_EQ(Next(folder, u"C:\\Data\\AniFile\\"), u"C:\\Data\\AniFile\\Copy2.gif");
}

// Copy2 is free while Copy3 is taken, so the lowest free number wins. The recorded questions show
// the search stops at the first free name. For "D:\\g" a backslash is added before the name.
TEST(CopyGifName, GapIsFilledFirstAndNumbersAreNotPadded) {
    Folder folder;
    folder.names = {u"D:\\g\\Copy.gif", u"D:\\g\\Copy1.gif", u"D:\\g\\Copy3.gif"};
    folder.asked.clear();
    EXPECT_EQ(Next(folder, u"D:\\g"), u"D:\\g\\Copy2.gif");
    EXPECT_EQ(folder.asked,
              (std::vector<std::u16string>{u"D:\\g\\Copy.gif", u"D:\\g\\Copy1.gif", u"D:\\g\\Copy2.gif"}));
    for (int k = 2; k <= 10; ++k) {
        std::u16string name = u"D:\\g\\Copy";
        // Builds the u16 number text digit by digit from std::to_string, e.g. 10 gives u"10", so
        // the names are unpadded.
        for (char c : std::to_string(k)) name.push_back(static_cast<char16_t>(c));
        folder.names.insert(name + u".gif");
    }
    EXPECT_EQ(Next(folder, u"D:\\g\\"), u"D:\\g\\Copy11.gif");
}

// When every candidate is taken the result is empty. The probe count is kMaxCopyGifNumber + 1:
// Copy.gif plus Copy1 through Copy{kMaxCopyGifNumber}.
TEST(CopyGifName, FolderWithEveryNameTakenGetsNone) {
    int asked = 0;
    const std::u16string name = core::NextCopyGifPath(u"E:\\full\\", [&](const std::u16string&) {
        ++asked;
        return true;
    });
    EXPECT_TRUE(name.empty());
    EXPECT_EQ(asked, core::kMaxCopyGifNumber + 1);
}

}  // namespace
