/*
 * Checks how Inkover settings are read from and written to a core::IniDocument. Missing or
 * out-of-range keys must give the same fixed defaults. An older board section must still supply
 * its values. Exit settings, once written, must read back unchanged after a Serialize and Parse
 * round trip. The readers only take a document, so each test builds one from UTF-16 text or writes
 * one and reparses it.
 */
#include "core/inkover_settings.h"

#include <gtest/gtest.h>

namespace {

// Parses UTF-16 text directly with ParseText. The round trip at the end instead uses Parse on the
// serialized output.
core::IniDocument Doc(std::u16string_view text) { return core::IniDocument::ParseText(text); }

// A default-constructed document has no sections, so every reader returns its defaults. Sub key
// 115 pairs with the name "[F4]", and a missing clean-exit key reads as a clean exit.
TEST(InkoverSettings, MissingKeysGiveTheDesignDefaults) {
    const core::IniDocument empty;
    const auto pen = core::ReadPenSettings(empty);
    EXPECT_EQ(pen.color, 0xFF4169E1u);
    EXPECT_EQ(pen.width, 3.0);
    EXPECT_FALSE(pen.isMarker);
    const auto print = core::ReadPrintFormSettings(empty);
    EXPECT_EQ(print.subKey, 115);
    EXPECT_EQ(print.subKeyName, u"[F4]");
    EXPECT_EQ(print.mainKey, 0);
    const auto board = core::ReadBoardSettings(empty);
    EXPECT_FALSE(board.isExist);
    EXPECT_EQ(board.count, 0);
    EXPECT_TRUE(core::ReadIconFormSettings(empty).deskTopBoardShow);
    EXPECT_TRUE(core::ReadCleanExit(empty));
}

TEST(InkoverSettings, RoyalBlueIsStoredAsSignedInteger) {
    // The colour is kept as a signed 32-bit decimal: 4294967296 - 12490271 = 4282477025, which is
    // 0xFF4169E1 once reinterpreted as unsigned.
    const auto pen = core::ReadPenSettings(Doc(u"[Memo]\r\nColor=-12490271\r\nWidth=7\r\nIsMarker=1\r\n"));
    EXPECT_EQ(pen.color, 0xFF4169E1u);
    EXPECT_EQ(pen.width, 7.0);
    EXPECT_TRUE(pen.isMarker);
}

// Every bad value must read exactly as if the key were missing. Width 500 gives 3.0, SaveFileExt 9
// gives 0, CompressionValue -3 gives 50, main key 99 gives 0, sub key 70000 gives 115, position
// -40 gives 0, and ShowBoardNo 5 (with Count=2) gives 0.
TEST(InkoverSettings, OutOfRangeValuesFallBackInsteadOfBreakingTheForms) {
    const auto doc = Doc(
        u"[Memo]\r\nWidth=500\r\nSaveFileExt=9\r\nCompressionValue=-3\r\n[MainKey]\r\nKey=99\r\n"
        u"[SubKey]\r\nKey=70000\r\n[AWIconFormPosX]\r\nValue=-40\r\n[DeskTopBoard]\r\nCount=2\r\nShowBoardNo=5\r\n");
    EXPECT_EQ(core::ReadPenSettings(doc).width, 3.0);
    const auto icon = core::ReadIconFormSettings(doc);
    EXPECT_EQ(icon.saveFileExt, 0);
    EXPECT_EQ(icon.compressionValue, 50.0);
    EXPECT_EQ(icon.awIconFormPosX, 0);
    const auto print = core::ReadPrintFormSettings(doc);
    EXPECT_EQ(print.mainKey, 0);
    EXPECT_EQ(print.subKey, 115);
    EXPECT_EQ(core::ReadBoardSettings(doc).showBoardNo, 0);
}

// deskTopBoardShow comes from [DeskTopBoardForm] Show=0 even though [DeskTopBoard] also has
// Show=1. IsExist is likewise taken from [DeskTopBoardForm].
TEST(InkoverSettings, OlderBoardLayoutSuppliesShowAndIsExist) {
    const auto doc = Doc(u"[DeskTopBoardForm]\r\nShow=0\r\nIsExist=1\r\n[DeskTopBoard]\r\nShow=1\r\n");
    EXPECT_FALSE(core::ReadIconFormSettings(doc).deskTopBoardShow);
    EXPECT_TRUE(core::ReadBoardSettings(doc).isExist);
}

TEST(InkoverSettings, ExitWritesReadBackAndMarkTheExitClean) {
    core::ExitSettings s;
    // Aggregate order is colour, width, isMarker, matching the fields read back below.
    s.pen = {0x30FF0000u, 15.0, true};
    s.iconForm.awIconFormPosX = 12;
    // A non-ASCII path checks that UTF-16 text survives Serialize and Parse.
    s.iconForm.saveFolda = u"C:\\Users\\利用者\\メモ";
    s.iconForm.compressionValue = 62.5;
    s.iconForm.noMoveWindow = true;
    s.iconForm.gifShow[3] = true;
    s.iconForm.gifTopMost[0] = true;
    s.printForm.subKey = 116;
    s.printForm.subKeyName = u"[F5]";
    // The fields are isExist, count, showBoardNo.
    s.boards = {true, 2, 1};
    core::IniDocument doc;
    // The flag is written as false first. Because it reads back true, WriteExitSettings itself
    // must record the clean exit, and it must be called after WriteCleanExit.
    core::WriteCleanExit(doc, false);
    core::WriteExitSettings(doc, s);

    const auto back = core::IniDocument::Parse(doc.Serialize());
    EXPECT_TRUE(core::ReadCleanExit(back));
    const auto pen = core::ReadPenSettings(back);
    EXPECT_EQ(pen.color, 0x30FF0000u);
    EXPECT_EQ(pen.width, 15.0);
    EXPECT_TRUE(pen.isMarker);
    const auto icon = core::ReadIconFormSettings(back);
    EXPECT_EQ(icon.awIconFormPosX, 12);
    EXPECT_EQ(icon.saveFolda, s.iconForm.saveFolda);
    EXPECT_EQ(icon.compressionValue, 62.5);
    EXPECT_TRUE(icon.noMoveWindow);
    EXPECT_TRUE(icon.gifShow[3]);
    // Only the index set to true may come back true; its neighbours stay false.
    EXPECT_FALSE(icon.gifShow[2]);
    EXPECT_TRUE(icon.gifTopMost[0]);
    EXPECT_EQ(core::ReadPrintFormSettings(back).subKeyName, u"[F5]");
    const auto board = core::ReadBoardSettings(back);
    EXPECT_TRUE(board.isExist);
    EXPECT_EQ(board.count, 2);
    EXPECT_EQ(board.showBoardNo, 1);
    // The width is written as its shortest text.
    EXPECT_EQ(*back.Find(u"Memo", u"Width"), u"15");
    // The colour is written as the decimal of its bits: 0x30000000 (805306368) + 0xFF0000
    // (16711680) = 822018048. The top bit is clear, so no minus sign appears.
    EXPECT_EQ(*back.Find(u"Memo", u"Color"), u"822018048");
}

}  // namespace
