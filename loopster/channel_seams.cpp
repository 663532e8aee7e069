// What the command rows do while the parts they reach are not built: only Loopster's own fields change.
// Each function gives way to its partner (named in channel.h) when that part arrives.
#include <string>

#include "loopster/channel.h"
#include "loopster/gif_form.h"

namespace loopster::seam {
void MakeGIFBackgroundTransparent(TLoopsterForm& f) {
    f.MenuBackGroundTransparentClick();
}

}  // namespace loopster::seam
