#include "inkover/boards/desktop_board_form.h"

#include <algorithm>

#include "core/layer_compose.h"

#include "inkover/shell/inkover_app.h"
#include "inkover/shell/main_form.h"

namespace inkover {

bool TDeskTopBoardForm::Create(HWND owner) {
    platform::FormArgs a;
    a.className = L"TDeskTopBoardForm";
    a.caption = L"DeskTopBoard";
    a.style = WS_POPUP;
    a.exStyle = WS_EX_TOOLWINDOW | WS_EX_LAYERED;
    a.clientWidth = 320;
    a.clientHeight = 240;
    a.owner = owner;
    if (!createForm(a)) return false;
    Settings = Config(App().InkoverMainForm->ConfigPath()).ReadIfExists(&core::ReadBoardSettings);
    return true;
}

}  // namespace inkover

namespace inkover {

void TDeskTopBoardForm::DrawRotatedPicture(core::ArgbBitmap& into, const core::Rect& at) const {
    // Turning the picture arrives with the board window's rotation; until then it is stretched unturned.
    const core::ArgbBitmap& p = Picture;
    if (p.width() == 0 || at.width() <= 0 || at.height() <= 0) return;
    const core::Rect area = core::IntersectRect(at, into.bounds());
    for (int y = area.top; y < area.bottom; ++y) {
        const int py = static_cast<int>(static_cast<long long>(y - at.top) * p.height() / at.height());
        for (int x = area.left; x < area.right; ++x) {
            const int px = static_cast<int>(static_cast<long long>(x - at.left) * p.width() / at.width());
            const std::uint32_t v = p.at(px, py);
            if (v >> 24) into.at(x, y) = v;
        }
    }
}

void TDeskTopBoardForm::ShowForWallPaper(bool changeByWallPaper) {
    // Which board a wallpaper shows is decided with the wallpaper ties; until then the shown board stays.
    (void)changeByWallPaper;
    if (Picture.width() > 0) ::ShowWindow(hwnd(), SW_SHOWNOACTIVATE);
}

void TDeskTopBoardForm::ShowCutOut(const core::ArgbBitmap& layer, const core::Rect& part,
                                   POINT overlayOrigin) {
    const core::Rect r = core::IntersectRect(part, layer.bounds());
    if (core::IsEmpty(r)) return;
    Picture = core::ArgbBitmap(r.width(), r.height());
    for (int y = 0; y < r.height(); ++y)
        std::copy(layer.row(r.top + y) + r.left, layer.row(r.top + y) + r.right, Picture.row(y));
    RotationAngle = 0;
    const POINT at{overlayOrigin.x + r.left, overlayOrigin.y + r.top};
    ::SetWindowPos(hwnd(), HWND_BOTTOM, at.x, at.y, r.width(), r.height(), SWP_NOACTIVATE);
    if (!surface_.Resize(r.width(), r.height())) return;
    core::ComposePremultiplied(Picture, Picture.bounds(), surface_.Pixels(), surface_.Stride());
    surface_.Present(hwnd(), at, nullptr);
    ::ShowWindow(hwnd(), SW_SHOWNOACTIVATE);
}

}  // namespace inkover
