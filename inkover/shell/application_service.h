// TFMXApplicationService: the message loop's service. It takes the window-event library's
// notifications out of the queue before they are dispatched.
#pragma once
#include <windows.h>

namespace inkover {

class TFMXApplicationService {
public:
    // Installs the service as the pump's filter (before any form exists).
    static void Install();
    static bool HandleMessage(MSG& msg, void* context);
};

}  // namespace inkover
