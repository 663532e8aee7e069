// The settings Inkover's forms read when they are created and write back at exit, with their defaults.
#pragma once
#include <array>
#include <cstdint>
#include <string>

#include "core/ini_document.h"

namespace core {

struct PenSettings {
    std::uint32_t color = 0xFF4169E1;  // opaque royal blue
    double width = 3.0;
    bool isMarker = false;
};

// Read when the icon form is created.
struct IconFormSettings {
    int awIconFormPosX = 0;
    std::u16string saveFolda;
    int saveFileExt = 0;  // 0 png, 1 jpg, 2 bmp
    double compressionValue = 50.0;
    int saveFileNameMode = 0;
    bool noMoveWindow = false;
    bool awIconNoShow = false;
    bool enableScrooll = false;
    bool noMemoClear = false;
    bool deskTopBoardShow = true;
    bool deskTopBoardChangeByWallPaper = false;
    bool deskTopBoardHideOnNoConection = false;
    std::array<bool, 6> gifShow{};     // 0 = all windows, 1..5 = No1..No5
    std::array<bool, 6> gifTopMost{};  // likewise
    bool isAllGIFTransparent = false;
};

// Read when the settings dialog is created.
struct PrintFormSettings {
    int mainKey = 0;
    int subKey = 115;  // F4
    std::u16string subKeyName = u"[F4]";
    int stanpCount = 0;
    int deskTopBoardCount = 0;
};

// Read when the desktop-board window is created and first shown.
struct BoardSettings {
    bool isExist = false;
    int count = 0;
    int showBoardNo = 0;
};

struct ExitSettings {
    PenSettings pen;
    IconFormSettings iconForm;
    PrintFormSettings printForm;
    BoardSettings boards;
};

PenSettings ReadPenSettings(const IniDocument& doc);
IconFormSettings ReadIconFormSettings(const IniDocument& doc);
PrintFormSettings ReadPrintFormSettings(const IniDocument& doc);
BoardSettings ReadBoardSettings(const IniDocument& doc);

// The clean-exit marker: true when the last run ended by writing its exit settings.
bool ReadCleanExit(const IniDocument& doc);
void WriteCleanExit(IniDocument& doc, bool value);

// Every exit key, with the clean-exit marker written last as true.
void WriteExitSettings(IniDocument& doc, const ExitSettings& s);

}  // namespace core
