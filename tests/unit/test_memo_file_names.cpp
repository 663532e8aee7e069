/*
 * Checks the three memo file-name builders against tables of cases. They are the next serial name
 * from a list of existing file names, a name joined from date and time strings with unusable
 * characters replaced, and the first free mail attachment name found through a caller-supplied "is
 * taken" test. An empty expected serial name means no name is left.
 */
#include "core/memo_file_names.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

namespace {
using Names = std::vector<std::u16string>;

// Copies each UTF-16 unit into a char, so only ASCII text narrows faithfully; that is enough for
// the Latin names compared and traced here.
std::string Narrow(const std::u16string& s) {
    return std::string(s.begin(), s.end());
}

// Only the four characters after the exact prefix are read as a number. In "Memo_99999.png" that
// reads 9999, so the next would be 10000, and the expected result is empty. "Memo_0001" together
// with "Memo_9999" is empty too, because the largest number decides.
TEST(SerialMemoName, NextNumberAfterTheLargestFourCharacterNumber) {
    struct Case {
        Names names;
        std::u16string expected;  // empty: exhausted
    };
    const Case cases[] = {
        {{}, u"Memo_0001"},
        {{u"Memo_0007.png", u"Memo_12.png"}, u"Memo_0008"},  // "12.p" is no number
        {{u"Memo_0003.jpg", u"Memo_0010.bmp", u"Memo_0009.png"}, u"Memo_0011"},
        {{u"memo_0050.png", u"MEMO_0060.png", u"xMemo_0070.png"}, u"Memo_0001"},  // exact prefix only
        {{u"Memo_12"}, u"Memo_0013"},  // a short name reads what is there
        {{u"Memo_abcd.png", u"Memo_.png"}, u"Memo_0001"},
        {{u"Memo_-001.png"}, u"Memo_0001"},  // a negative number never raises the largest
        {{u"Memo_99999.png"}, u""},          // only "9999" is read
        {{u"Memo_9998.png"}, u"Memo_9999"},
        {{u"Memo_9999.jpg"}, u""},
        {{u"Memo_0001.png", u"Memo_9999.png"}, u""},
    };
    for (const Case& c : cases) {
        // A failure is labelled with the case's first name, or "(none)" for the empty list, since
        // front() on an empty vector is undefined.
        SCOPED_TRACE(c.names.empty() ? std::string("(none)") : Narrow(c.names.front()));
        auto name = core::NextSerialMemoName(c.names);
        if (c.expected.empty()) {
            EXPECT_FALSE(name.has_value());
        } else {
            ASSERT_TRUE(name.has_value());
            EXPECT_EQ(Narrow(*name), Narrow(c.expected));
        }
    }
}

TEST(DateTimeMemoName, JoinsDateAndTimeAndReplacesSeparators) {
    struct Case {
        std::u16string date, time, expected;
    };
    const Case cases[] = {
        {u"2026/12/12", u"9:05:03", u"2026_12_12_9_05_03"},
        {u"2026/12/12", u"", u"2026_12_12"},  // exactly midnight: no time part
        {u"12.12.2026", u"21:05:03", u"12.12.2026_21_05_03"},
        {u"2026/12/12", u"午後 9:05:03", u"2026_12_12_午後_9_05_03"},
        // Characters no file name can hold never make it into the path either.
        {u"12\\12\\2026", u"9*05?03", u"12_12_2026_9_05_03"},
    };
    // The date and time are joined with an underscore, and an empty time adds no trailing part, as
    // the midnight row shows; slashes, colons and spaces become underscores.
    for (const Case& c : cases) EXPECT_EQ(core::DateTimeMemoName(c.date, c.time), c.expected);
}

TEST(MailAttachmentName, FirstFreeNameInOrder) {
    struct Case {
        std::set<std::u16string> existing;
        std::u16string expected;
    };
    const Case cases[] = {
        {{}, u"Inkover_Memo.jpg"},
        {{u"Inkover_Memo.jpg"}, u"Inkover_Memo1.jpg"},
        {{u"Inkover_Memo.jpg", u"Inkover_Memo1.jpg"}, u"Inkover_Memo2.jpg"},
        {{u"Inkover_Memo.jpg", u"Inkover_Memo2.jpg"}, u"Inkover_Memo1.jpg"},  // a gap is reused
        {{u"Inkover_Memo1.jpg"}, u"Inkover_Memo.jpg"},
    };
    for (const Case& c : cases) {
        auto name = core::MailAttachmentName(
            [&](std::u16string_view n) { return c.existing.count(std::u16string(n)) > 0; });
        ASSERT_TRUE(name.has_value());
        EXPECT_EQ(Narrow(*name), Narrow(c.expected));
    }
}

TEST(MailAttachmentName, GivesUpInsteadOfLoopingWhenEveryNameIsTaken) {
    // Every name is reported taken here, so the search has to stop after a finite number of tries
    // and return an empty optional.
    EXPECT_FALSE(core::MailAttachmentName([](std::u16string_view) { return true; }).has_value());
}

}  // namespace
