// What a GIF window takes from "Config.ini" when Loopster starts: its bounds, file, and whether it is
// shown, topmost and moving ([GIFAni] Left<n>, Top<n>, Width<n>, Height<n>, FileName<n>, Show<n>,
// TopMost<n>, IsMove<n>).
#pragma once

#include <string>

#include "core/ini_document.h"

namespace core {

struct GifWindowStart {
    int left = 0, top = 0, width = 0, height = 0;  // outer bounds
    std::u16string fileName;
    bool show = false;
    bool topMost = false;
    bool isMove = false;
};

// Window n's settings; a missing key keeps the value of `current` (the window's bounds as they are now).
// Width and height are kept within 0..kGifWindowMaxClient.
GifWindowStart ReadGifWindowStart(const IniDocument& doc, int n, const GifWindowStart& current);

}  // namespace core
