#include "inkover/settings/print_form.h"

#include "platform/controls.h"
#include "platform/thumbnail_grid.h"

namespace inkover {

struct TPrintForm::DeskTopBoardPage {};

void TPrintForm::PageDeleter::operator()(DeskTopBoardPage* p) const {
    delete p;
}

void TPrintForm::BuildDeskTopBoardPage(PageBuilder& make) {
    (void)make;
    boards_.reset(new DeskTopBoardPage);
}

void TPrintForm::EnterDeskTopBoardPage() {}

}  // namespace inkover
