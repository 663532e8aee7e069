// The colour the screen shows at a point, layered windows included.
#pragma once
#include <windows.h>

#include <optional>

namespace platform {

// The display's colour at screen point `p` (0x00BBGGRR); nullopt when the screen cannot be read.
std::optional<COLORREF> ScreenColorAt(POINT p);
// The same at the mouse pointer's position.
std::optional<COLORREF> ScreenColorUnderPointer();

}  // namespace platform
