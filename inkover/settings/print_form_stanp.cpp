#include "inkover/settings/print_form.h"

#include "platform/controls.h"
#include "platform/thumbnail_grid.h"

namespace inkover {

struct TPrintForm::StanpPage {};

void TPrintForm::PageDeleter::operator()(StanpPage* p) const {
    delete p;
}

void TPrintForm::BuildStanpPage(PageBuilder& make) {
    (void)make;
    stanp_.reset(new StanpPage);
}

void TPrintForm::EnterStanpPage() {}

void TPrintForm::AddStanpFiles(const std::vector<std::wstring>& files) {
    (void)files;
}

}  // namespace inkover
