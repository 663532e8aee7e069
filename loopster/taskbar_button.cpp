/*
 * Asks the shell's taskbar list object to delete the window's taskbar button. The object is
 * created in process and, once created, is released through a unique_ptr whose deleter calls
 * Release on every return path.
 */
#include "loopster/taskbar_button.h"

#include <shobjidl.h>

#include <memory>

namespace loopster {
namespace {
struct ComRelease {
    void operator()(IUnknown* p) const { p->Release(); }
};
}  // namespace

bool RemoveTaskbarButton(HWND window) {
    ITaskbarList* raw = nullptr;
    if (FAILED(::CoCreateInstance(CLSID_TaskbarList, nullptr, CLSCTX_INPROC_SERVER, IID_ITaskbarList,
                                  reinterpret_cast<void**>(&raw))))
        return false;
    const std::unique_ptr<ITaskbarList, ComRelease> list(raw);
    return SUCCEEDED(list->HrInit()) && SUCCEEDED(list->DeleteTab(window));
}

}  // namespace loopster
