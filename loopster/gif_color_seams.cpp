// What the colour work and the timer do while the parts they reach are not built.
#include "loopster/gif_colors.h"

namespace loopster::seam {

void EnablePanelColorPickButton(TLoopsterForm&, bool) {}

}  // namespace loopster::seam
