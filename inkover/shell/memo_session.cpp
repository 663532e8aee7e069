#include "inkover/shell/main_form.h"

namespace inkover {

void TInkoverMainForm::BtnStartMemoClick() {}
void TInkoverMainForm::StartMemo() {}
void TInkoverMainForm::LblShowMemoClick() {}
void TInkoverMainForm::StartDeskTopBoardEditing() {}
bool TInkoverMainForm::IsDeskTopWindow(HWND) { return false; }
RECT TInkoverMainForm::WindowBounds(HWND w) const {
    RECT r{};
    ::GetWindowRect(w, &r);
    return r;
}
std::wstring TInkoverMainForm::GeneralHelpText() const { return {}; }

}  // namespace inkover
