// The menu items that open the moving-animation settings dialog on the active window's pattern.
#include "loopster/gif_form.h"
#include "loopster/gif_menu.h"
#include "loopster/loopster_app.h"
#include "loopster/set_move_anime_form.h"

namespace loopster::seam {
namespace {
int ActiveNo(const TLoopsterForm& f) {
    const int n = f.ActiveForm ? f.ActiveForm->Tag : 1;
    return n >= 1 && n <= 5 ? n : 1;
}
}  // namespace

// "現在の移動アニメーションの編集": the pattern the window uses, no other.
void MenuSetMoveAnime(TLoopsterForm& f) {
    App().SetMoveAnimeForm->OpenFromMenu(f.CurrentMoveAnimeDataNo[ActiveNo(f)], false);
}

// "別の移動アニメーションを設定": any of the five.
void MenuSetAnotherMoveAnime(TLoopsterForm& f) {
    App().SetMoveAnimeForm->OpenFromMenu(f.CurrentMoveAnimeDataNo[ActiveNo(f)], true);
}

}  // namespace loopster::seam
