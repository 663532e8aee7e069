/*
 * Reads Inkover's settings groups from an IniDocument and writes them back at exit. Each reader
 * starts from its struct's defaults, passes them as fallbacks for missing keys, and replaces
 * out-of-range stored values with those defaults. The readers do not depend on one another.
 * WriteExitSettings writes a fixed set of keys and then sets the clean-exit marker that
 * ReadCleanExit reports.
 */
#include "core/inkover_settings.h"

#include "common/config_keys.h"

namespace core {
namespace {
namespace sec = common::cfg::sec;
namespace key = common::cfg::key;
using common::cfg::Numbered;
}  // namespace

// The struct's own defaults are the fallbacks, so a missing key keeps the value that PenSettings
// declares.
PenSettings ReadPenSettings(const IniDocument& doc) {
    PenSettings p;
    p.color = doc.ReadColor(sec::Memo, key::Color, p.color);
    p.width = doc.ReadFloat(sec::Memo, key::Width, p.width);
    p.isMarker = doc.ReadBool(sec::Memo, key::IsMarker, p.isMarker);
    // The negated test also catches NaN, which fails both comparisons: a stored width of 25 or NaN
    // becomes 3.0.
    if (!(p.width >= 1.0 && p.width <= 20.0)) p.width = 3.0;  // the width bar's range
    return p;
}

IconFormSettings ReadIconFormSettings(const IniDocument& doc) {
    IconFormSettings s;
    s.awIconFormPosX = doc.ReadInteger(sec::AWIconFormPosX, key::Value, 0);
    // A negative stored position becomes 0, which is also the default for a missing key.
    if (s.awIconFormPosX < 0) s.awIconFormPosX = 0;
    s.saveFolda = doc.ReadString(sec::Memo, key::SaveFolda);
    s.saveFileExt = doc.ReadInteger(sec::Memo, key::SaveFileExt, 0);
    // Only 0, 1 and 2 are valid extensions (png, jpg, bmp), so a stored 3 falls back to 0.
    if (s.saveFileExt < 0 || s.saveFileExt > 2) s.saveFileExt = 0;
    s.compressionValue = doc.ReadFloat(sec::Memo, key::CompressionValue, 50.0);
    // As with the pen width, the negated form sends NaN back to the default of 50.
    if (!(s.compressionValue >= 0.0 && s.compressionValue <= 99.0)) s.compressionValue = 50.0;
    s.saveFileNameMode = doc.ReadInteger(sec::Memo, key::SaveFileNameMode, 0);
    s.noMoveWindow = doc.ReadBool(sec::NoMoveWindow, key::Value, false);
    s.awIconNoShow = doc.ReadBool(sec::AWIconNoShow, key::Value, false);
    s.enableScrooll = doc.ReadBool(sec::EnableScrooll, key::Value, false);
    s.noMemoClear = doc.ReadBool(sec::NoMemoClear, key::Value, false);
    // An older single-board layout keeps the shown flag in its own section.
    if (doc.SectionExists(sec::DeskTopBoardForm))
        s.deskTopBoardShow = doc.ReadBool(sec::DeskTopBoardForm, key::Show, true);
    else
        s.deskTopBoardShow = doc.ReadBool(sec::DeskTopBoard, key::Show, true);
    s.deskTopBoardChangeByWallPaper = doc.ReadBool(sec::DeskTopBoard, key::ChangeByWallPaper, false);
    s.deskTopBoardHideOnNoConection = doc.ReadBool(sec::DeskTopBoard, key::HideOnNoConection, false);
    // Six entries for each array: index 0 is the all-windows item and 1..5 are the single windows,
    // each stored under the key numbered with n.
    for (int n = 0; n <= 5; ++n) {
        s.gifShow[n] = doc.ReadBool(sec::GIFAni, Numbered(key::Show, n), false);
        s.gifTopMost[n] = doc.ReadBool(sec::GIFAni, Numbered(key::TopMost, n), false);
    }
    s.isAllGIFTransparent = doc.ReadBool(sec::GIFAni, key::IsAllGIFTransparent, false);
    return s;
}

PrintFormSettings ReadPrintFormSettings(const IniDocument& doc) {
    PrintFormSettings s;
    s.mainKey = doc.ReadInteger(sec::MainKey, key::Key, 0);
    // mainKey values outside 0..16 and subKey values outside 0..255 fall back to the defaults. The
    // name string is read on its own and is not checked against the key.
    if (s.mainKey < 0 || s.mainKey > 16) s.mainKey = 0;
    s.subKey = doc.ReadInteger(sec::SubKey, key::Key, 115);
    if (s.subKey < 0 || s.subKey > 255) s.subKey = 115;
    s.subKeyName = doc.ReadString(sec::SubKey, key::Name, u"[F4]");
    s.stanpCount = doc.ReadInteger(sec::Stanp, key::Count, 0);
    if (s.stanpCount < 0) s.stanpCount = 0;
    // This reads the same DeskTopBoard Count key that ReadBoardSettings reads, and negatives
    // become 0 in both places.
    s.deskTopBoardCount = doc.ReadInteger(sec::DeskTopBoard, key::Count, 0);
    if (s.deskTopBoardCount < 0) s.deskTopBoardCount = 0;
    return s;
}

// As in ReadIconFormSettings, the older DeskTopBoardForm section wins for isExist whenever it
// exists.
BoardSettings ReadBoardSettings(const IniDocument& doc) {
    BoardSettings s;
    if (doc.SectionExists(sec::DeskTopBoardForm))
        s.isExist = doc.ReadBool(sec::DeskTopBoardForm, key::IsExist, false);
    else
        s.isExist = doc.ReadBool(sec::DeskTopBoard, key::IsExist, false);
    s.count = doc.ReadInteger(sec::DeskTopBoard, key::Count, 0);
    if (s.count < 0) s.count = 0;
    s.showBoardNo = doc.ReadInteger(sec::DeskTopBoard, key::ShowBoardNo, 0);
    // The upper bound applies only when count is positive. With count 3, a stored board number of
    // 3 becomes 0; with count 0, a stored 4 is kept.
    if (s.showBoardNo < 0 || (s.count > 0 && s.showBoardNo >= s.count)) s.showBoardNo = 0;
    return s;
}

// A file without the marker counts as a clean exit, because the fallback is true.
bool ReadCleanExit(const IniDocument& doc) {
    return doc.ReadBool(sec::IsSavedOnEnd, key::Value, true);
}

void WriteCleanExit(IniDocument& doc, bool value) {
    doc.WriteBool(sec::IsSavedOnEnd, key::Value, value);
}

void WriteExitSettings(IniDocument& doc, const ExitSettings& s) {
    const IconFormSettings& i = s.iconForm;
    doc.WriteInteger(sec::AWIconFormPosX, key::Value, i.awIconFormPosX);
    doc.WriteColor(sec::Memo, key::Color, s.pen.color);
    doc.WriteFloat(sec::Memo, key::Width, s.pen.width);
    doc.WriteBool(sec::Memo, key::IsMarker, s.pen.isMarker);
    doc.WriteString(sec::Memo, key::SaveFolda, i.saveFolda);
    doc.WriteInteger(sec::Memo, key::SaveFileExt, i.saveFileExt);
    doc.WriteFloat(sec::Memo, key::CompressionValue, i.compressionValue);
    doc.WriteBool(sec::AWIconNoShow, key::Value, i.awIconNoShow);
    doc.WriteBool(sec::NoMoveWindow, key::Value, i.noMoveWindow);
    doc.WriteBool(sec::EnableScrooll, key::Value, i.enableScrooll);
    doc.WriteBool(sec::NoMemoClear, key::Value, i.noMemoClear);
    doc.WriteInteger(sec::MainKey, key::Key, s.printForm.mainKey);
    doc.WriteInteger(sec::SubKey, key::Key, s.printForm.subKey);
    doc.WriteString(sec::SubKey, key::Name, s.printForm.subKeyName);
    doc.WriteBool(sec::DeskTopBoard, key::IsExist, s.boards.isExist);
    doc.WriteInteger(sec::DeskTopBoard, key::Count, s.boards.count);
    doc.WriteInteger(sec::DeskTopBoard, key::ShowBoardNo, s.boards.showBoardNo);
    doc.WriteBool(sec::DeskTopBoard, key::Show, i.deskTopBoardShow);
    doc.WriteBool(sec::DeskTopBoard, key::ChangeByWallPaper, i.deskTopBoardChangeByWallPaper);
    doc.WriteBool(sec::DeskTopBoard, key::HideOnNoConection, i.deskTopBoardHideOnNoConection);
    for (int n = 0; n <= 5; ++n) {
        doc.WriteBool(sec::GIFAni, Numbered(key::Show, n), i.gifShow[n]);
        doc.WriteBool(sec::GIFAni, Numbered(key::TopMost, n), i.gifTopMost[n]);
    }
    doc.WriteBool(sec::GIFAni, key::IsAllGIFTransparent, i.isAllGIFTransparent);
    // The marker is written after every other key, so it is set to true only once all exit keys
    // have been written into doc.
    WriteCleanExit(doc, true);
}

}  // namespace core
