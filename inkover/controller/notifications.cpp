// Loopster's notifications, received by the settings window and acted on here.
#include "inkover/controller/icon_form.h"

namespace inkover {

void TIconForm::ReceiveLoopsterNotification(const std::u16string& text) {
    (void)text;
}

}  // namespace inkover
