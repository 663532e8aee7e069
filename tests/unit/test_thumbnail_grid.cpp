#include "core/thumbnail_grid.h"

#include <gtest/gtest.h>

namespace {

using core::ThumbnailLayout;

const ThumbnailLayout kStamps{80, 60, 80, 60, 5};
const ThumbnailLayout kBoards{200, 100, 200, 100, 2};
const ThumbnailLayout kGifs{70, 60, 70, 60, 6};
const ThumbnailLayout kWallpapers{120, 60, 120, 65, 1};

struct CellCase {
    const ThumbnailLayout* layout;
    int n;
    core::Rect expected;
};

TEST(ThumbnailGrid, CellsFillRowsLeftToRight) {
    const CellCase cases[] = {
        {&kStamps, 0, {0, 0, 80, 60}},       {&kStamps, 4, {320, 0, 400, 60}},
        {&kStamps, 10, {0, 120, 80, 180}},   // the eleventh stamp starts the third row
        {&kBoards, 3, {200, 100, 400, 200}}, {&kGifs, 7, {70, 60, 140, 120}},
        {&kWallpapers, 2, {0, 130, 120, 190}},
    };
    for (const CellCase& c : cases) {
        const core::Rect r = core::ThumbnailCellRect(*c.layout, c.n);
        EXPECT_EQ(r.left, c.expected.left) << c.n;
        EXPECT_EQ(r.top, c.expected.top) << c.n;
        EXPECT_EQ(r.right, c.expected.right) << c.n;
        EXPECT_EQ(r.bottom, c.expected.bottom) << c.n;
    }
    EXPECT_EQ(core::ThumbnailContentHeight(kStamps, 11), 180);
    EXPECT_EQ(core::ThumbnailContentHeight(kStamps, 0), 0);
    EXPECT_EQ(core::ThumbnailContentHeight(kWallpapers, 3), 190);
}

TEST(ThumbnailGrid, HitTestFindsCellsAndNotGapsOrEmptyPlaces) {
    struct Hit {
        const ThumbnailLayout* layout;
        int count;
        core::Point p;
        int expected;
    } cases[] = {
        {&kStamps, 11, {85, 5}, 1},     {&kStamps, 11, {5, 125}, 10},
        {&kStamps, 11, {85, 125}, -1},  // past the last stamp
        {&kStamps, 11, {405, 5}, -1},   // right of the fifth column
        {&kWallpapers, 3, {10, 62}, -1},  // between two wallpapers
        {&kWallpapers, 3, {10, 66}, 1},   {&kBoards, 1, {-1, 5}, -1},
    };
    for (const Hit& h : cases)
        EXPECT_EQ(core::ThumbnailCellAt(*h.layout, h.count, h.p), h.expected) << h.p.x << "," << h.p.y;
}

TEST(ThumbnailGrid, ScrollingBringsTheCellToTheTopWithinTheContent) {
    // 30 stamps: six rows, 360 high, in a view 337 high.
    EXPECT_EQ(core::ThumbnailScrollTo(kStamps, 30, 12, 337), 23);  // row 2 would need 120: at most 23
    EXPECT_EQ(core::ThumbnailScrollTo(kStamps, 60, 12, 337), 120);
    EXPECT_EQ(core::ThumbnailScrollTo(kStamps, 60, 0, 337), 0);
    EXPECT_EQ(core::ThumbnailScrollTo(kStamps, 3, 5, 337), 0);  // no such cell
}

TEST(ThumbnailGrid, FitKeepsProportionsAndCentres) {
    const core::Rect cell{10, 20, 90, 80};  // 80 × 60
    struct Fit {
        core::PixelSize picture;
        core::Rect expected;
    } cases[] = {
        {{1920, 1080}, {10, 27, 90, 72}},  // wide: full width, 45 high, centred
        {{100, 400}, {42, 20, 57, 80}},    // tall: 15 wide (60 / 4), centred
        {{8, 6}, {10, 20, 90, 80}},        // same shape: enlarged to the whole cell
        {{0, 6}, {0, 0, 0, 0}},
    };
    for (const Fit& f : cases) {
        const core::Rect r = core::FitInside(f.picture, cell);
        EXPECT_EQ(r.left, f.expected.left) << f.picture.width;
        EXPECT_EQ(r.top, f.expected.top) << f.picture.width;
        EXPECT_EQ(r.right, f.expected.right) << f.picture.width;
        EXPECT_EQ(r.bottom, f.expected.bottom) << f.picture.width;
    }
}

TEST(ThumbnailGrid, ScalingAveragesAreasWithoutDarkFringes) {
    // A 4 × 2 picture: left half opaque red, right half fully transparent black.
    core::ArgbBitmap picture(4, 2);
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 4; ++x) picture.at(x, y) = x < 2 ? 0xFFFF0000u : 0x00000000u;
    const core::ArgbBitmap half = core::ScalePicture(picture, 2, 1);
    EXPECT_EQ(half.at(0, 0), 0xFFFF0000u);
    EXPECT_EQ(half.at(1, 0), 0x00000000u);
    // Shrunk to one pixel: half covered, and still pure red where it shows.
    const core::ArgbBitmap one = core::ScalePicture(picture, 1, 1);
    EXPECT_EQ(one.at(0, 0), 0x80FF0000u);
    // A checkerboard of black and white averages to grey; enlarging a flat colour keeps it.
    core::ArgbBitmap checker(2, 2);
    checker.at(0, 0) = checker.at(1, 1) = 0xFF000000u;
    checker.at(1, 0) = checker.at(0, 1) = 0xFFFFFFFFu;
    EXPECT_EQ(core::ScalePicture(checker, 1, 1).at(0, 0), 0xFF808080u);
    const core::ArgbBitmap big = core::ScalePicture(core::ArgbBitmap(3, 3, 0xFF123456u), 7, 5);
    for (int y = 0; y < 5; ++y)
        for (int x = 0; x < 7; ++x) EXPECT_EQ(big.at(x, y), 0xFF123456u);
}

}  // namespace
