// TVersionForm: the about box.
#pragma once
#include "platform/form.h"

namespace inkover {

class TVersionForm : public platform::Form {
public:
    bool Create(HWND owner);
};

}  // namespace inkover
