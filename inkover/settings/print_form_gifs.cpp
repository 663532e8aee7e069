#include "inkover/settings/print_form.h"

#include "platform/controls.h"
#include "platform/thumbnail_grid.h"

namespace inkover {

struct TPrintForm::GIFAniPage {};

void TPrintForm::PageDeleter::operator()(GIFAniPage* p) const {
    delete p;
}

void TPrintForm::BuildGIFAniPage(PageBuilder& make) {
    (void)make;
    gifs_.reset(new GIFAniPage);
}

void TPrintForm::EnterGIFAniPage() {}

}  // namespace inkover
