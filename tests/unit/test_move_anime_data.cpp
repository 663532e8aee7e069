/*
 * Tests how moving-animation records are read from an INI document, written to it and removed from
 * it. Each record is a section MoveAnimeData0, MoveAnimeData1 and so on, holding a FileName and
 * five patterns, AData[0] to AData[4]. The Count key in the MoveAnimeData section decides how many
 * records are read. Documents in the older key layout go through MigrateMoveAnimeData before
 * ReadMoveAnimeData. New records are written by WriteNewMoveAnimeData, and WriteMoveAnimePattern
 * then fills one pattern.
 */
#include "core/move_anime_data.h"

#include <gtest/gtest.h>

#include "core/config_migrations.h"

namespace {
using core::IniDocument;
using core::TMoveAnimeData;
using core::TMoveAnimePattern;

// In the older layout, the unsuffixed keys of record 0 must come out as pattern 0. In record 1,
// the keys ending in 2 (dx2, ToEdgeModeY2) must land in pattern 2 only.
TEST(MoveAnimeData, OlderLayoutReadsAsPatternZeroAfterMigration) {
    IniDocument doc = IniDocument::ParseText(
        u"[MoveAnimeData]\r\nCount=2\r\n"
        u"[MoveAnimeData0]\r\nFileName=C:\\アニメ\\猫.gif\r\nToEdgeMode=2\r\ndx=3\r\ndy=-4\r\nRandomX=1\r\n"
        u"RandomXMini=-10\r\nRandomXMax=12\r\nIsMoveRect=1\r\nMoveRect_Left=10\r\nMoveRect_Top=20\r\n"
        u"MoveRect_Right=610\r\nMoveRect_Bottom=420\r\n"
        u"[MoveAnimeData1]\r\nFileName=b.gif\r\ndx2=7\r\nToEdgeModeY2=1\r\n");
    // The expectations below hold only after migration, so the reader itself is never given the
    // older keys.
    core::MigrateMoveAnimeData(doc);
    const std::vector<TMoveAnimeData> data = core::ReadMoveAnimeData(doc);
    ASSERT_EQ(data.size(), 2u);
    EXPECT_EQ(data[0].FileName, u"C:\\アニメ\\猫.gif");
    TMoveAnimePattern p0;
    p0.dx = 3;
    p0.dy = -4;
    p0.RandomX = true;
    p0.RandomXMini = -10;
    p0.RandomXMax = 12;
    p0.IsMoveRect = true;
    p0.MoveRect_Left = 10;
    p0.MoveRect_Top = 20;
    p0.MoveRect_Right = 610;
    p0.MoveRect_Bottom = 420;
    // The single older key ToEdgeMode=2 is expected on both axes, so ToEdgeModeX and ToEdgeModeY
    // are both 2.
    p0.ToEdgeModeX = 2;
    p0.ToEdgeModeY = 2;
    EXPECT_EQ(data[0].AData[0], p0);
    // Record 0 gave no suffixed keys, so patterns 1 to 4 must stay default-constructed; k is
    // printed to name the failing pattern.
    for (int k = 1; k < 5; ++k) EXPECT_EQ(data[0].AData[k], TMoveAnimePattern{}) << k;
    TMoveAnimePattern p2;
    p2.dx = 7;
    p2.ToEdgeModeY = 1;
    EXPECT_EQ(data[1].AData[2], p2);
    // FindMoveAnimeData gives the record's index, or -1 when no FileName matches.
    EXPECT_EQ(core::FindMoveAnimeData(data, u"b.gif"), 1);
    EXPECT_EQ(core::FindMoveAnimeData(data, u"B.gif"), -1);  // file names compare exactly
}

// The number of records follows Count alone, not the sections present. A missing Count, a negative
// Count or a non-numeric Count all give 0 records. Count=3 with only one section still gives 3
// records.
TEST(MoveAnimeData, CountDecidesWhichSectionsAreRecords) {
    const struct {
        const char16_t* text;
        std::size_t records;
    } cases[] = {
        {u"[MoveAnimeData0]\r\nFileName=a.gif\r\n", 0},
        {u"[MoveAnimeData]\r\nCount=-3\r\n[MoveAnimeData0]\r\nFileName=a.gif\r\n", 0},
        {u"[MoveAnimeData]\r\nCount=x\r\n[MoveAnimeData0]\r\nFileName=a.gif\r\n", 0},
        {u"[MoveAnimeData]\r\nCount=3\r\n[MoveAnimeData0]\r\nFileName=a.gif\r\n", 3},
    };
    for (const auto& c : cases)
        EXPECT_EQ(core::ReadMoveAnimeData(IniDocument::ParseText(c.text)).size(), c.records);
}

// The round trip goes through SerializeText and ParseText. It checks that negative coordinates,
// both edge modes and a non-ASCII path survive as text, and that writing pattern 3 leaves pattern
// 0 at its defaults.
TEST(MoveAnimeData, SavedPatternReadsBackAndLeavesOtherPatternsAlone) {
    IniDocument doc;
    TMoveAnimeData r;
    r.FileName = u"D:\\gif\\鳥.gif";
    // Writing record 0 into an empty document must also set Count, because the read-back finds
    // exactly one record.
    core::WriteNewMoveAnimeData(doc, 0, r);
    TMoveAnimePattern p;
    p.dx = -50;
    p.dy = 50;
    p.RandomY = true;
    p.RandomYMini = -3;
    p.RandomYMax = 9;
    p.IsMoveRect = true;
    p.MoveRect_Left = -1920;
    p.MoveRect_Top = 5;
    p.MoveRect_Right = 0;
    p.MoveRect_Bottom = 1080;
    p.ToEdgeModeX = 1;
    p.ToEdgeModeY = 2;
    core::WriteMoveAnimePattern(doc, 0, 3, p);
    // Read back through the file's text, as the next start would.
    const auto data = core::ReadMoveAnimeData(IniDocument::ParseText(doc.SerializeText()));
    ASSERT_EQ(data.size(), 1u);
    EXPECT_EQ(data[0].FileName, r.FileName);
    EXPECT_EQ(data[0].AData[3], p);
    EXPECT_EQ(data[0].AData[0], TMoveAnimePattern{});
}

TEST(MoveAnimeData, NewRecordWritesOnlyItsNameAndRandomBoundsAndGoesAgainWhenDiscarded) {
    IniDocument doc =
        IniDocument::ParseText(u"[MoveAnimeData]\r\nCount=1\r\n[MoveAnimeData0]\r\nFileName=a.gif\r\n");
    TMoveAnimeData r;
    r.FileName = u"b.gif";
    // Appending at index 1 is expected to raise Count from 1 to 2.
    core::WriteNewMoveAnimeData(doc, 1, r);
    EXPECT_EQ(doc.ReadInteger(u"MoveAnimeData", u"Count", 0), 2);
    const std::vector<std::u16string> keys = doc.ReadSection(u"MoveAnimeData1");
    // The expected keys are one FileName plus four random bounds for each of the five patterns: 1
    // + 4 * 5 = 21. No other field is written.
    EXPECT_EQ(keys.size(), 1u + 4u * 5u);
    for (const std::u16string& k : keys) {
        const bool expected = k == u"FileName" || k.starts_with(u"RandomXMini") ||
                              k.starts_with(u"RandomXMax") || k.starts_with(u"RandomYMini") ||
                              k.starts_with(u"RandomYMax");
        EXPECT_TRUE(expected) << std::string(k.begin(), k.end());
    }
    // The bounds written for a new record are -50 for a minimum and 50 for a maximum, in every
    // pattern checked here.
    EXPECT_EQ(doc.ReadInteger(u"MoveAnimeData1", u"RandomXMini4", 0), -50);
    EXPECT_EQ(doc.ReadInteger(u"MoveAnimeData1", u"RandomYMax2", 0), 50);
    // RemoveLastMoveAnimeData drops Count back to 1 and deletes the whole section. The earlier
    // record is left as it was.
    core::RemoveLastMoveAnimeData(doc, 1);
    EXPECT_EQ(doc.ReadInteger(u"MoveAnimeData", u"Count", 0), 1);
    EXPECT_FALSE(doc.SectionExists(u"MoveAnimeData1"));
    EXPECT_TRUE(doc.SectionExists(u"MoveAnimeData0"));
}

// RandomBoundOf gives the typed integer, or the given default for text that is not a whole number.
// Normalised then orders the pair. For example, "90" and "x" give 90 and 50, which are stored as
// 50 and 90. "1.5" falls back to -50.
TEST(MoveAnimeData, TypedRandomBoundsAreOrderedAndNonNumbersTakeTheDefaults) {
    const struct {
        const char16_t *mini, *max;
        int savedMini, savedMax;
    } cases[] = {
        {u"30", u"-10", -10, 30}, {u"-5", u"5", -5, 5},     {u"abc", u"", -50, 50},
        {u"7", u"7", 7, 7},       {u"1.5", u"20", -50, 20}, {u"90", u"x", 50, 90},
    };
    for (const auto& c : cases) {
        TMoveAnimePattern p;
        p.RandomXMini = core::RandomBoundOf(c.mini, -50);
        p.RandomXMax = core::RandomBoundOf(c.max, 50);
        const TMoveAnimePattern n = core::Normalised(p);
        EXPECT_EQ(n.RandomXMini, c.savedMini);
        EXPECT_EQ(n.RandomXMax, c.savedMax);
    }
}

// A default pattern has no movement, and RandomY alone is enough to give it some. MoveParamsOf
// uses the stored rectangle only once IsMoveRect is set; before that the range is the desktop
// passed in, whatever the rectangle holds.
TEST(MoveAnimeData, MovementAndRangeOfAPattern) {
    const core::Rect desk{-1920, 0, 1920, 1080};
    TMoveAnimePattern p;
    EXPECT_FALSE(p.HasMovement());
    p.RandomY = true;
    EXPECT_TRUE(p.HasMovement());
    p.MoveRect_Left = 1;
    p.MoveRect_Top = 2;
    p.MoveRect_Right = 3;
    p.MoveRect_Bottom = 4;
    EXPECT_EQ(core::MoveParamsOf(p, desk).range, desk);
    p.IsMoveRect = true;
    EXPECT_EQ(core::MoveParamsOf(p, desk).range, (core::Rect{1, 2, 3, 4}));
}

}  // namespace
