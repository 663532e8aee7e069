// TSetFontForm: the font settings dialog "フォントの設定" of text memos.
#pragma once
#include "platform/form.h"

namespace inkover {

class TSetFontForm : public platform::Form {
public:
    bool Create(HWND owner);
};

}  // namespace inkover
