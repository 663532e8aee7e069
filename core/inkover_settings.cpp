#include "core/inkover_settings.h"

namespace core {
namespace {
std::u16string Numbered(std::u16string_view name, int n) {
    std::u16string s(name);
    for (char16_t c : std::to_string(n)) s.push_back(c);
    return s;
}
}  // namespace

PenSettings ReadPenSettings(const IniDocument& doc) {
    PenSettings p;
    p.color = doc.ReadColor(u"Memo", u"Color", p.color);
    p.width = doc.ReadFloat(u"Memo", u"Width", p.width);
    p.isMarker = doc.ReadBool(u"Memo", u"IsMarker", p.isMarker);
    if (!(p.width >= 1.0 && p.width <= 20.0)) p.width = 3.0;  // the width bar's range
    return p;
}

IconFormSettings ReadIconFormSettings(const IniDocument& doc) {
    IconFormSettings s;
    s.awIconFormPosX = doc.ReadInteger(u"AWIconFormPosX", u"Value", 0);
    if (s.awIconFormPosX < 0) s.awIconFormPosX = 0;
    s.saveFolda = doc.ReadString(u"Memo", u"SaveFolda");
    s.saveFileExt = doc.ReadInteger(u"Memo", u"SaveFileExt", 0);
    if (s.saveFileExt < 0 || s.saveFileExt > 2) s.saveFileExt = 0;
    s.compressionValue = doc.ReadFloat(u"Memo", u"CompressionValue", 50.0);
    if (!(s.compressionValue >= 0.0 && s.compressionValue <= 99.0)) s.compressionValue = 50.0;
    s.saveFileNameMode = doc.ReadInteger(u"Memo", u"SaveFileNameMode", 0);
    s.noMoveWindow = doc.ReadBool(u"NoMoveWindow", u"Value", false);
    s.awIconNoShow = doc.ReadBool(u"AWIconNoShow", u"Value", false);
    s.enableScrooll = doc.ReadBool(u"EnableScrooll", u"Value", false);
    s.noMemoClear = doc.ReadBool(u"NoMemoClear", u"Value", false);
    // An older single-board layout keeps the shown flag in its own section.
    if (doc.SectionExists(u"DeskTopBoardForm"))
        s.deskTopBoardShow = doc.ReadBool(u"DeskTopBoardForm", u"Show", true);
    else
        s.deskTopBoardShow = doc.ReadBool(u"DeskTopBoard", u"Show", true);
    s.deskTopBoardChangeByWallPaper = doc.ReadBool(u"DeskTopBoard", u"ChangeByWallPaper", false);
    s.deskTopBoardHideOnNoConection = doc.ReadBool(u"DeskTopBoard", u"HideOnNoConection", false);
    for (int n = 0; n <= 5; ++n) {
        s.gifShow[n] = doc.ReadBool(u"GIFAni", Numbered(u"Show", n), false);
        s.gifTopMost[n] = doc.ReadBool(u"GIFAni", Numbered(u"TopMost", n), false);
    }
    s.isAllGIFTransparent = doc.ReadBool(u"GIFAni", u"IsAllGIFTransparent", false);
    return s;
}

PrintFormSettings ReadPrintFormSettings(const IniDocument& doc) {
    PrintFormSettings s;
    s.mainKey = doc.ReadInteger(u"MainKey", u"Key", 0);
    if (s.mainKey < 0 || s.mainKey > 16) s.mainKey = 0;
    s.subKey = doc.ReadInteger(u"SubKey", u"Key", 115);
    if (s.subKey < 0 || s.subKey > 255) s.subKey = 115;
    s.subKeyName = doc.ReadString(u"SubKey", u"Name", u"[F4]");
    s.stanpCount = doc.ReadInteger(u"Stanp", u"Count", 0);
    if (s.stanpCount < 0) s.stanpCount = 0;
    s.deskTopBoardCount = doc.ReadInteger(u"DeskTopBoard", u"Count", 0);
    if (s.deskTopBoardCount < 0) s.deskTopBoardCount = 0;
    return s;
}

BoardSettings ReadBoardSettings(const IniDocument& doc) {
    BoardSettings s;
    if (doc.SectionExists(u"DeskTopBoardForm"))
        s.isExist = doc.ReadBool(u"DeskTopBoardForm", u"IsExist", false);
    else
        s.isExist = doc.ReadBool(u"DeskTopBoard", u"IsExist", false);
    s.count = doc.ReadInteger(u"DeskTopBoard", u"Count", 0);
    if (s.count < 0) s.count = 0;
    s.showBoardNo = doc.ReadInteger(u"DeskTopBoard", u"ShowBoardNo", 0);
    if (s.showBoardNo < 0 || (s.count > 0 && s.showBoardNo >= s.count)) s.showBoardNo = 0;
    return s;
}

bool ReadCleanExit(const IniDocument& doc) { return doc.ReadBool(u"IsSavedOnEnd", u"Value", true); }

void WriteCleanExit(IniDocument& doc, bool value) { doc.WriteBool(u"IsSavedOnEnd", u"Value", value); }

void WriteExitSettings(IniDocument& doc, const ExitSettings& s) {
    const IconFormSettings& i = s.iconForm;
    doc.WriteInteger(u"AWIconFormPosX", u"Value", i.awIconFormPosX);
    doc.WriteColor(u"Memo", u"Color", s.pen.color);
    doc.WriteFloat(u"Memo", u"Width", s.pen.width);
    doc.WriteBool(u"Memo", u"IsMarker", s.pen.isMarker);
    doc.WriteString(u"Memo", u"SaveFolda", i.saveFolda);
    doc.WriteInteger(u"Memo", u"SaveFileExt", i.saveFileExt);
    doc.WriteFloat(u"Memo", u"CompressionValue", i.compressionValue);
    doc.WriteBool(u"AWIconNoShow", u"Value", i.awIconNoShow);
    doc.WriteBool(u"NoMoveWindow", u"Value", i.noMoveWindow);
    doc.WriteBool(u"EnableScrooll", u"Value", i.enableScrooll);
    doc.WriteBool(u"NoMemoClear", u"Value", i.noMemoClear);
    doc.WriteInteger(u"MainKey", u"Key", s.printForm.mainKey);
    doc.WriteInteger(u"SubKey", u"Key", s.printForm.subKey);
    doc.WriteString(u"SubKey", u"Name", s.printForm.subKeyName);
    doc.WriteBool(u"DeskTopBoard", u"IsExist", s.boards.isExist);
    doc.WriteInteger(u"DeskTopBoard", u"Count", s.boards.count);
    doc.WriteInteger(u"DeskTopBoard", u"ShowBoardNo", s.boards.showBoardNo);
    doc.WriteBool(u"DeskTopBoard", u"Show", i.deskTopBoardShow);
    doc.WriteBool(u"DeskTopBoard", u"ChangeByWallPaper", i.deskTopBoardChangeByWallPaper);
    doc.WriteBool(u"DeskTopBoard", u"HideOnNoConection", i.deskTopBoardHideOnNoConection);
    for (int n = 0; n <= 5; ++n) {
        doc.WriteBool(u"GIFAni", Numbered(u"Show", n), i.gifShow[n]);
        doc.WriteBool(u"GIFAni", Numbered(u"TopMost", n), i.gifTopMost[n]);
    }
    doc.WriteBool(u"GIFAni", u"IsAllGIFTransparent", i.isAllGIFTransparent);
    WriteCleanExit(doc, true);
}

}  // namespace core
