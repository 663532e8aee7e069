// Where the GIF windows' colour work and the 200 ms timer reach parts built separately.
#pragma once

namespace loopster {

class TLoopsterForm;

namespace seam {

// Enables or disables the control panel's "クリックした点の色に" while a GIF window's colour pick waits
// (operate_move_anime_form.cpp).
void EnablePanelColorPickButton(TLoopsterForm& f, bool on);
// Topmost windows under the pointer step aside while a menu is open, and come back after; partner arrives
// with the GIF windows' popup menu.
void StepAsideForMenusTick(TLoopsterForm& f);

}  // namespace seam
}  // namespace loopster
