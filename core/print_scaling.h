// Where the memo picture goes on the printed page: as large as the page allows with its aspect ratio kept,
// anchored at the page's top-left corner.
#pragma once
#include "core/geometry.h"

namespace core {

// The rectangle the picture is stretched into: full page width with the height scaled, or, when that
// would run past the page's bottom, full page height with the width scaled (rounded half to even). An
// empty picture or page gives an empty rectangle.
Rect PrintRect(int pictureWidth, int pictureHeight, int pageWidth, int pageHeight);

}  // namespace core
