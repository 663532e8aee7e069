// Notifications reach Inkover's settings window by WM_COPYDATA from any process that finds its caption.
#include <cstddef>
#include <cstdint>
#include <string>

#include "core/inkover_notification.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::u16string text = core::CopyDataText(data, size);
    if (text.size() > size / 2) __builtin_trap();
    const core::InkoverNotification c = core::ParseInkoverNotification(text);
    if (c.n < -1 || c.n > 9) __builtin_trap();
    if (c.file.size() > text.size()) __builtin_trap();
    if (c.color > 0xFFFFFF) __builtin_trap();

    core::LoopsterMirror m;
    m.history = {{u"C:\\a.gif", 1}, {c.file, 2}};
    m.gifAniFile = {u"", c.file, u"C:\\a.gif", c.file, u"", u"C:\\b.gif"};
    m.showChecked = {false, true, false, true, true, true};
    const core::NotificationActions a = core::ApplyInkoverNotification(c, m);
    // Whatever the text, the all item follows the five window items and every number handed on is a window.
    bool all = true;
    for (size_t i = 1; i < 6; ++i) all = all && m.showChecked[i];
    if (c.kind == core::InkoverNotificationKind::Hide ||
        c.kind == core::InkoverNotificationKind::WPChangeShow)
        if (c.accepted && m.showChecked[0] != all) __builtin_trap();
    for (int n : {a.clickTopMostItem, a.aniFormTopMost, a.addShowedGIFAni})
        if (n < 0 || n > 5) __builtin_trap();
    if (a.writeShowedTransparentColor < -1 ||
        a.writeShowedTransparentColor >= static_cast<int>(m.history.size()))
        __builtin_trap();
    return 0;
}
