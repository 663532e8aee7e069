/*
 * Tests the logic behind the dialog that edits one pattern. The corner fields hold "x,y" text,
 * which CornerText writes and CornerOf parses. MoveRectFromCorners turns the two corner fields
 * into a range, and MoveRectFramePicture sizes the outline drawn over that range.
 * SavedMoveAnimePattern and TestMoveAnimePattern turn the dialog's control values into a pattern.
 * EditedMoveAnimeDataNo finds which record the dialog is editing.
 */
#include "core/move_anime_dialog.h"

#include <gtest/gtest.h>

namespace {
using core::MoveRectChange;
using core::Point;
using core::Rect;

// CornerText writes "x,y" with no spaces, and CornerOf must read every such text back to the same
// point, negative coordinates included.
TEST(MoveAnimeDialog, CornerTextReadsBackAsThePoint) {
    for (const Point p : {Point{0, 0}, Point{1919, 1079}, Point{-1920, 35}, Point{-5, -7}}) {
        EXPECT_EQ(core::CornerOf(core::CornerText(p)), p) << p.x << "," << p.y;
    }
    EXPECT_EQ(core::CornerText({-1920, 35}), u"-1920,35");
}

// Spaces around the numbers are ignored. A side that is not a number reads as 0, and only the
// first comma splits the text. The cases accept 32767 and -32768 but flag 32768 as out of range,
// and that side then reads as 0.
TEST(MoveAnimeDialog, CornerFieldTextGivesItsCoordinates) {
    const struct {
        const char16_t* text;
        Point p;
        bool outOfRange;
    } cases[] = {
        {u"100,200", {100, 200}, false},
        {u"  100 , 200  ", {100, 200}, false},
        {u"-30,-40", {-30, -40}, false},
        {u"100,abc", {100, 0}, false},  // a side without a number is 0
        {u"abc,200", {0, 200}, false},
        {u"100,200,300", {100, 0}, false},  // split at the first comma only
        {u"250", {250, 0}, false},          // no comma: the x alone
        {u"", {0, 0}, false},
        {u",", {0, 0}, false},
        {u"32767,-32768", {32767, -32768}, false},
        {u"32768,5", {0, 5}, true},  // beyond a screen coordinate
        {u"5,-99999999999999", {5, 0}, true},
    };
    for (const auto& c : cases) {
        // The flag starts at the opposite of the expected value, so each case shows that CornerOf
        // writes it rather than leaving it as it was.
        bool out = !c.outOfRange;
        EXPECT_EQ(core::CornerOf(c.text, &out), c.p)
            << std::string(c.text, c.text + std::char_traits<char16_t>::length(c.text));
        EXPECT_EQ(out, c.outOfRange);
    }
}

// The two corners may be given in any order, because each axis is sorted: "1000,200" and "300,700"
// give left 300, top 200, right 1000, bottom 700. An empty field leaves the range Unchanged, and
// so do four zeros, which is also what non-numbers parse to. A coordinate out of range makes the
// result Invalid.
TEST(MoveAnimeDialog, CornersGiveTheRangeWhicheverWayRound) {
    const struct {
        const char16_t *leftTop, *rightBottom;
        MoveRectChange change;
        Rect rect;
    } cases[] = {
        {u"300,200", u"1000,700", MoveRectChange::Changed, {300, 200, 1000, 700}},
        {u"1000,700", u"300,200", MoveRectChange::Changed, {300, 200, 1000, 700}},
        {u"1000,200", u"300,700", MoveRectChange::Changed, {300, 200, 1000, 700}},
        {u"-1920,0", u"0,1080", MoveRectChange::Changed, {-1920, 0, 0, 1080}},
        {u"0,0", u"0,5", MoveRectChange::Changed, {0, 0, 0, 5}},  // one number not 0 is enough
        {u"", u"300,200", MoveRectChange::Unchanged, {}},         // a field empty: nothing yet
        {u"300,200", u"", MoveRectChange::Unchanged, {}},
        {u"0,0", u"0,0", MoveRectChange::Unchanged, {}},  // four zeros leave the range alone
        {u"x,y", u"a,b", MoveRectChange::Unchanged, {}},
        {u"300,200", u"99999,700", MoveRectChange::Invalid, {}},
    };
    for (const auto& c : cases) {
        const auto r = core::MoveRectFromCorners(c.leftTop, c.rightBottom);
        EXPECT_EQ(r.change, c.change);
        // The rectangle is compared only for Changed, since the other outcomes carry no range to
        // check.
        if (c.change == MoveRectChange::Changed) {
            EXPECT_EQ(r.rect, c.rect);
        }
    }
}

TEST(MoveAnimeDialog, FrameLiesOverTheRangesOuterPixels) {
    // The picture is 2 pixels larger each way; its outline (1, 1)-(w - 1, h - 1), right and bottom
    // excluded, covers columns left .. right - 1 and rows top .. bottom - 1 of the screen.
    const Rect range{300, 200, 1000, 700};
    // For the range 300,200 to 1000,700, the picture is 702 by 502 and starts at 299,199, one
    // pixel outside each side.
    const Rect pic = core::MoveRectFramePicture(range);
    EXPECT_EQ(pic.width(), range.width() + 2);
    EXPECT_EQ(pic.height(), range.height() + 2);
    EXPECT_EQ(pic.left + 1, range.left);
    EXPECT_EQ(pic.top + 1, range.top);
    EXPECT_EQ(pic.left + (pic.width() - 1) - 1, range.right - 1);
    EXPECT_EQ(pic.top + (pic.height() - 1) - 1, range.bottom - 1);
}

// Control values are saved as they are, apart from two rules. The stored range stays unless
// cornersFilled is set. Random bounds are ordered, and any that are not numbers take -50 or 50.
// The base values leave the random texts untouched, and the first case expects -50 and 50 from
// them.
TEST(MoveAnimeDialog, SaveTakesTheControlsWithBoundsInOrder) {
    core::TMoveAnimePattern stored;
    stored.MoveRect_Left = 1;
    stored.MoveRect_Top = 2;
    stored.MoveRect_Right = 3;
    stored.MoveRect_Bottom = 4;
    struct Case {
        const char* what;
        core::MoveAnimeDialogValues v;
        int xMini, xMax, yMini, yMax;
        Rect rect;
    };
    // Every case shares these control values, which is why the assertions on dx, dy, edge modes
    // and flags are the same for each case.
    core::MoveAnimeDialogValues base;
    base.trackX = 20;
    base.trackY = -7;
    base.edgeModeX = 2;
    base.edgeModeY = 1;
    base.randomX = true;
    base.isMoveRect = true;
    base.moveRect = {300, 200, 1000, 700};
    // Each case is a copy of base with one change applied, so a failure points to that one
    // control.
    auto with = [&](auto change) {
        core::MoveAnimeDialogValues v = base;
        change(v);
        return v;
    };
    const Case cases[] = {
        {"defaults, corners empty keep the stored range", base, -50, 50, -50, 50, {1, 2, 3, 4}},
        {"corners filled give the shown range",
         with([](auto& v) { v.cornersFilled = true; }),
         -50,
         50,
         -50,
         50,
         {300, 200, 1000, 700}},
        {"30 and -10 are stored as -10 and 30",
         with([](auto& v) { v.randomXMini = u"30", v.randomXMax = u"-10"; }),
         -10,
         30,
         -50,
         50,
         {1, 2, 3, 4}},
        {"the vertical pair swapped too",
         with([](auto& v) { v.randomYMini = u"9", v.randomYMax = u"-9"; }),
         -50,
         50,
         -9,
         9,
         {1, 2, 3, 4}},
        {"texts that are not numbers",
         with([](auto& v) { v.randomXMini = u"abc", v.randomXMax = u"", v.randomYMini = u"1.5"; }),
         -50,
         50,
         -50,
         50,
         {1, 2, 3, 4}},
        {"equal bounds",
         with([](auto& v) { v.randomXMini = u"7", v.randomXMax = u"7"; }),
         7,
         7,
         -50,
         50,
         {1, 2, 3, 4}},
    };
    for (const Case& c : cases) {
        const core::TMoveAnimePattern p = core::SavedMoveAnimePattern(stored, c.v);
        EXPECT_EQ(p.dx, 20) << c.what;
        EXPECT_EQ(p.dy, -7) << c.what;
        EXPECT_EQ(p.ToEdgeModeX, 2) << c.what;
        EXPECT_EQ(p.ToEdgeModeY, 1) << c.what;
        EXPECT_TRUE(p.RandomX) << c.what;
        EXPECT_FALSE(p.RandomY) << c.what;
        EXPECT_TRUE(p.IsMoveRect) << c.what;
        EXPECT_EQ(p.RandomXMini, c.xMini) << c.what;
        EXPECT_EQ(p.RandomXMax, c.xMax) << c.what;
        EXPECT_EQ(p.RandomYMini, c.yMini) << c.what;
        EXPECT_EQ(p.RandomYMax, c.yMax) << c.what;
        EXPECT_EQ((Rect{p.MoveRect_Left, p.MoveRect_Top, p.MoveRect_Right, p.MoveRect_Bottom}), c.rect)
            << c.what;
    }
}

// TestMoveAnimePattern uses the shown rectangle even though cornersFilled is never set here,
// unlike saving, which would keep the stored range. The Y bounds 40 and -40 come out ordered as
// -40 and 40.
TEST(MoveAnimeDialog, TestMovesWithinTheShownRangeAndSteps) {
    core::MoveAnimeDialogValues v;
    v.trackX = 12;
    v.isMoveRect = true;
    v.moveRect = {10, 20, 610, 420};
    v.randomYMini = u"40";
    v.randomYMax = u"-40";
    const core::TMoveAnimePattern p = core::TestMoveAnimePattern(v);
    const core::MoveParams m = core::MoveParamsOf(p, {0, 0, 1920, 1080});
    EXPECT_EQ(m.range, (Rect{10, 20, 610, 420}));
    EXPECT_EQ(m.randomYMini, -40);
    EXPECT_EQ(m.randomYMax, 40);
    EXPECT_EQ(p.dx, 12);
    // With isMoveRect off, the range falls back to the desktop passed to MoveParamsOf.
    v.isMoveRect = false;
    EXPECT_EQ(core::MoveParamsOf(core::TestMoveAnimePattern(v), {0, 0, 1920, 1080}).range,
              (Rect{0, 0, 1920, 1080}));
}

// The given index is kept only when its record has the file name. Otherwise the record is looked
// up by name, so index 0 with "c.gif" gives 2, and -1 is returned when no record has the name.
TEST(MoveAnimeDialog, EditedRecordIsLookedUpWhenTheIndexIsStale) {
    std::vector<core::TMoveAnimeData> data(3);
    data[0].FileName = u"a.gif";
    data[1].FileName = u"b.gif";
    data[2].FileName = u"c.gif";
    EXPECT_EQ(core::EditedMoveAnimeDataNo(data, 1, u"b.gif"), 1);
    EXPECT_EQ(core::EditedMoveAnimeDataNo(data, -1, u"b.gif"), 1);  // the stage forgot it
    EXPECT_EQ(core::EditedMoveAnimeDataNo(data, 0, u"c.gif"), 2);   // another file's record
    EXPECT_EQ(core::EditedMoveAnimeDataNo(data, 7, u"a.gif"), 0);   // beyond the list
    EXPECT_EQ(core::EditedMoveAnimeDataNo(data, 2, u"d.gif"), -1);
}

}  // namespace
