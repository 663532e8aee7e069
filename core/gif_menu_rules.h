// Rules of the GIF windows' shared popup menu, of files dropped on a window, and of topmost windows
// stepping aside while a menu is open.
#pragma once
#include <cstdint>
#include <string_view>

namespace core {

// Only names ending in ".gif" (exact case) are taken from a drop; ".GIF" is refused like any other file.
bool IsDroppedGifName(std::u16string_view fileName);

// Left edge of the popup menu opened on a GIF window: right of the window when the window's left lies less
// than 450 pixels right of its monitor's left edge, else 450 pixels left of the window.
int GifPopupMenuX(int windowLeft, int outerWidth, int monitorLeft);

// "コピーされたリンク先アニメーションGIFを表示" is offered for a link that has not been fetched yet.
bool CopiedLinkItemEnabled(std::u16string_view clipboardText, std::u16string_view downLoadedGIFFile);

// What one GIF window does on a tick while menus may be open.
struct StepAsideWindow {
    bool visible = false;
    bool topMost = false;
    bool isActiveForm = false;   // the window whose own menu is open
    bool pointerInside = false;  // the pointer lies inside the window's outer rectangle
    bool steppedAside = false;   // AnimeFormVisibleOnPopupMenuShow
};
enum class StepAsideAction { None, Hide, ShowAgain, ClearMark };
// `menuOpen`: a popup menu is on screen or Inkover reported one; `ofInkover`: that menu is Inkover's.
// Once no menu is open a stepped-aside window comes back; one that was shown meanwhile only loses its
// mark, so that hiding it later for good does not bring it back.
StepAsideAction DecideStepAside(bool menuOpen, bool ofInkover, const StepAsideWindow& w);

// A time mark (ms ticks, 0 = not set) that is cleared 10 s after it was set; ticks wrap around.
inline constexpr std::uint32_t kPopupMenuMarkMs = 10000;
bool PopupMenuMarkExpired(std::uint32_t mark, std::uint32_t now);

}  // namespace core
