// What the menu items of the moving-animation settings dialog do while those parts are not built:
// nothing of their own. Each function gives way to its partner (named in gif_menu.h) when that part arrives.
#include "loopster/gif_form.h"
#include "loopster/gif_menu.h"

namespace loopster::seam {

void MenuSetMoveAnime(TLoopsterForm&) {}
void MenuSetAnotherMoveAnime(TLoopsterForm&) {}

}  // namespace loopster::seam
