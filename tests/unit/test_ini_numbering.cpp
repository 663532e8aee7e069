// Lists of numbered keys and sections stay dense when an element is removed.
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "common/config_keys.h"
#include "core/ini_numbering.h"

using core::IniDocument;
namespace cfg = common::cfg;

namespace {

// NumberAfter yields a number only when the name is the base followed by ASCII digits with no sign
// and no leading zero. The base matches regardless of case, so showed3 gives 3. A name with
// another word after the base, a full-width digit or a ten-digit suffix gives no number, even
// though 1234567890 fits an int.
TEST(IniNumbering, NumberAfterAcceptsOnlyPlainDecimal) {
    const struct {
        std::u16string_view name;
        std::u16string_view base;
        std::optional<int> number;
    } cases[] = {
        {u"Showed0", u"Showed", 0},
        {u"Showed12", u"Showed", 12},
        {u"showed3", u"Showed", 3},
        {u"Showed", u"Showed", {}},
        {u"Showed01", u"Showed", {}},
        {u"Showed+1", u"Showed", {}},
        {u"Showed-1", u"Showed", {}},
        {u"ShowedCount", u"Showed", {}},
        {u"ShowedTransparentColor1", u"Showed", {}},
        {u"Show1", u"Showed", {}},
        {u"Showed1234567890", u"Showed", {}},
        {u"Showed１", u"Showed", {}},
    };
    for (const auto& c : cases) EXPECT_EQ(core::NumberAfter(c.name, c.base), c.number);
    // Numbered appends the decimal text of the number with its sign, so -3 gives x-3.
    EXPECT_EQ(cfg::Numbered(u"DeskTopBoard", 10), u"DeskTopBoard10");
    EXPECT_EQ(cfg::Numbered(u"x", -3), u"x-3");
}

// Fixture with ShowedCount 4 and entries 0 to 3. Entry 2 lacks its colour key, entry 3 is written
// in lower case, Showed7 lies past the count, and Show1 only looks similar to an entry key.
IniDocument History() {
    return IniDocument::ParseText(
        u"[GIFAni]\r\nShow1=1\r\nShowedCount=4\r\n"
        u"Showed0=a.gif\r\nShowedTransparentColor0=1\r\n"
        u"Showed1=b.gif\r\nShowedTransparentColor1=2\r\n"
        u"Showed2=c.gif\r\n"  // colour never written: keeps reading as the default
        u"showed3=d.gif\r\nShowedTransparentColor3=4\r\n"
        u"Showed7=stale.gif\r\n");
}

// Removing entry 1 moves every key of entries 2 and 3 down one slot and lowers the count to 3.
// Entry 2 had no colour, so the new entry 1 has none either; the removed ShowedTransparentColor1
// is not kept. showed3 returns as Showed2, moved keys keep their places in the file, and Show1 and
// Showed7 are untouched.
TEST(IniNumbering, RemovingAnEntryShiftsLaterKeysDownAndCounts) {
    IniDocument doc = History();
    ASSERT_TRUE(
        core::RemoveNumberedEntry(doc, cfg::sec::GIFAni, cfg::kShowedEntryKeys, cfg::key::ShowedCount, 1));
    EXPECT_EQ(doc.SerializeText(),
              u"[GIFAni]\r\nShow1=1\r\nShowedCount=3\r\n"
              u"Showed0=a.gif\r\nShowedTransparentColor0=1\r\n"
              u"Showed1=c.gif\r\n"
              u"Showed2=d.gif\r\nShowedTransparentColor2=4\r\n"
              u"Showed7=stale.gif\r\n");
}

// Removing entry 0 pulls entry 1 into slot 0 and leaves slot 1 with no colour key, since entry 2
// had none to move; slot 3 ends up empty. Removing the last entry only deletes its keys and
// decrements the count.
TEST(IniNumbering, RemovingTheFirstAndTheLastEntry) {
    IniDocument first = History();
    ASSERT_TRUE(
        core::RemoveNumberedEntry(first, cfg::sec::GIFAni, cfg::kShowedEntryKeys, cfg::key::ShowedCount, 0));
    EXPECT_EQ(first.ReadString(u"GIFAni", u"Showed0"), u"b.gif");
    EXPECT_EQ(first.ReadString(u"GIFAni", u"ShowedTransparentColor0"), u"2");
    EXPECT_FALSE(first.ValueExists(u"GIFAni", u"ShowedTransparentColor1"));
    EXPECT_FALSE(first.ValueExists(u"GIFAni", u"Showed3"));

    IniDocument last = History();
    ASSERT_TRUE(
        core::RemoveNumberedEntry(last, cfg::sec::GIFAni, cfg::kShowedEntryKeys, cfg::key::ShowedCount, 3));
    EXPECT_EQ(last.ReadInteger(u"GIFAni", u"ShowedCount", 0), 3);
    EXPECT_FALSE(last.ValueExists(u"GIFAni", u"Showed3"));
    EXPECT_EQ(last.ReadString(u"GIFAni", u"Showed2"), u"c.gif");
}

// Index -1 is below the list, 4 equals the count, and 7 names a stale key past the count. Each
// call returns false, and the document still equals a fresh copy.
TEST(IniNumbering, IndexOutsideTheListChangesNothing) {
    for (int index : {-1, 4, 7}) {
        IniDocument doc = History();
        EXPECT_FALSE(core::RemoveNumberedEntry(doc, cfg::sec::GIFAni, cfg::kShowedEntryKeys,
                                               cfg::key::ShowedCount, index));
        EXPECT_EQ(doc, History());
    }
}

// Sections are renumbered like keys. Removing DeskTopBoard0 renames 1 to 0 and 2 to 1 in place.
// DeskTopBoard9 lies past the count and keeps its name, and Count goes from 3 to 2.
TEST(IniNumbering, RemovingASectionRenamesLaterSections) {
    IniDocument doc = IniDocument::ParseText(
        u"[DeskTopBoard]\r\nCount=3\r\nShowBoardNo=2\r\n"
        u"[DeskTopBoard0]\r\nLeft=0\r\n[DeskTopBoard1]\r\nLeft=1\r\n[DeskTopBoard2]\r\nLeft=2\r\n"
        u"[DeskTopBoard9]\r\nLeft=9\r\n[GIFAni]\r\nShow1=1\r\n");
    ASSERT_TRUE(
        core::RemoveNumberedSection(doc, cfg::sec::DeskTopBoard, cfg::sec::DeskTopBoard, cfg::key::Count, 0));
    EXPECT_EQ(doc.ReadSections(),
              (std::vector<std::u16string>{u"DeskTopBoard", u"DeskTopBoard0", u"DeskTopBoard1",
                                           u"DeskTopBoard9", u"GIFAni"}));
    EXPECT_EQ(doc.ReadInteger(u"DeskTopBoard0", u"Left", -1), 1);
    EXPECT_EQ(doc.ReadInteger(u"DeskTopBoard1", u"Left", -1), 2);
    EXPECT_EQ(doc.ReadInteger(u"DeskTopBoard", u"Count", -1), 2);
    // The count is now 2, so index 2 is past the end and is refused.
    EXPECT_FALSE(
        core::RemoveNumberedSection(doc, cfg::sec::DeskTopBoard, cfg::sec::DeskTopBoard, cfg::key::Count, 2));
}

// Count claims 2147483647 sections but only two exist. Removal renames just those two and writes
// the count back as 2147483646, so the work follows the names present rather than the count.
TEST(IniNumbering, AHostileCountOnlyCostsTheNamesPresent) {
    IniDocument doc = IniDocument::ParseText(
        u"[DeskTopBoard]\r\nCount=2147483647\r\n[DeskTopBoard0]\r\nx=0\r\n[DeskTopBoard1]\r\nx=1\r\n");
    ASSERT_TRUE(
        core::RemoveNumberedSection(doc, cfg::sec::DeskTopBoard, cfg::sec::DeskTopBoard, cfg::key::Count, 0));
    EXPECT_EQ(doc.ReadInteger(u"DeskTopBoard0", u"x", -1), 1);
    EXPECT_EQ(doc.ReadInteger(u"DeskTopBoard", u"Count", -1), 2147483646);

    IniDocument history = IniDocument::ParseText(u"[GIFAni]\r\nShowedCount=2147483647\r\nShowed5=x\r\n");
    std::vector<int> asked;
    // The predicate is asked only about index 5, the one entry whose keys exist. That entry moves
    // to slot 0, and the return value is the number kept.
    const int kept = core::CompactNumberedEntries(history, cfg::sec::GIFAni, cfg::kShowedEntryKeys,
                                                  cfg::key::ShowedCount, [&](int i) {
                                                      asked.push_back(i);
                                                      return true;
                                                  });
    EXPECT_EQ(asked, std::vector<int>{5});
    EXPECT_EQ(kept, 1);
    EXPECT_EQ(history.ReadString(u"GIFAni", u"Showed0"), u"x");
}

TEST(IniNumbering, CompactingKeepsOrderAndDropsEmptyEntries) {
    IniDocument doc = History();
    // With the count raised to 6, the predicate is called for 0 to 3 in ascending order. Dropping
    // 0 and 2 moves 1 and 3 to slots 0 and 1 in their old order, the count becomes 2, and Showed7,
    // past the count, stays.
    doc.WriteInteger(u"GIFAni", u"ShowedCount", 6);  // entries 4 and 5 have no keys
    std::vector<int> asked;
    const int kept = core::CompactNumberedEntries(doc, cfg::sec::GIFAni, cfg::kShowedEntryKeys,
                                                  cfg::key::ShowedCount, [&](int i) {
                                                      asked.push_back(i);
                                                      return i != 0 && i != 2;
                                                  });
    EXPECT_EQ(asked, (std::vector<int>{0, 1, 2, 3}));
    EXPECT_EQ(kept, 2);
    EXPECT_EQ(doc.SerializeText(),
              u"[GIFAni]\r\nShow1=1\r\nShowedCount=2\r\n"
              u"Showed0=b.gif\r\nShowedTransparentColor0=2\r\n"
              u"Showed1=d.gif\r\nShowedTransparentColor1=4\r\n"
              u"Showed7=stale.gif\r\n");
}

}  // namespace
