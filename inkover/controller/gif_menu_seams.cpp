// The "アニメーションGIF" submenu's commands: Loopster's remote control fills these in.
#include "inkover/controller/icon_form.h"

namespace inkover {

// Every command of the submenu ends here and does nothing: the click changes no option or menu
// check, sends no text to Loopster and writes nothing to the configuration, whatever window number
// it carries.
void TIconForm::MenuShowGIFAniClick(int) {}
void TIconForm::MenuGIFAniTopMostClick(int) {}
void TIconForm::MenuTopMostMoveAnimeClick() {}
void TIconForm::MenuStopMoveAnimeClick(int) {}
void TIconForm::MenuAllGIFTransparentClick() {}
void TIconForm::MenuChangeGIFAniClick(int) {}
void TIconForm::MenuShowCopyGIFClick(int) {}
void TIconForm::MenuShowShowedGIFAniClick() {}
void TIconForm::MenuChangeGIFAniByWallPaperClick() {}
void TIconForm::MenuHideGIFAniOnNoConectionClick() {}
void TIconForm::MenuNoTopMostOnConectionClick() {}
void TIconForm::MenuGIFAniConectWallPaperClick() {}
void TIconForm::MenuGIFAniNotConectWallPaperClick() {}
void TIconForm::MenuShowPanelSosaClick() {}

}  // namespace inkover
