/*
 * Builds a GIF window's start settings from the [GIFAni] section. Each field is read under its key
 * with the window number n appended. A missing or unparsable key falls back to the matching field
 * of `current`, and only width and height are clamped.
 */
#include "core/gif_window_start.h"

#include <algorithm>

#include "common/config_keys.h"
#include "core/gif_window_size.h"

namespace core {

GifWindowStart ReadGifWindowStart(const IniDocument& doc, int n, const GifWindowStart& current) {
    namespace sec = common::cfg::sec;
    namespace key = common::cfg::key;
    using common::cfg::Numbered;
    GifWindowStart s;
    // Left and top are not clamped, so any int32 stored in the file passes through unchanged.
    s.left = doc.ReadInteger(sec::GIFAni, Numbered(key::Left, n), current.left);
    s.top = doc.ReadInteger(sec::GIFAni, Numbered(key::Top, n), current.top);
    // A damaged file must not give the window a negative or screen-breaking size.
    s.width = std::clamp(doc.ReadInteger(sec::GIFAni, Numbered(key::Width, n), current.width), 0,
                         kGifWindowMaxClient);
    s.height = std::clamp(doc.ReadInteger(sec::GIFAni, Numbered(key::Height, n), current.height), 0,
                          kGifWindowMaxClient);
    s.fileName = doc.ReadString(sec::GIFAni, Numbered(key::FileName, n), current.fileName);
    s.show = doc.ReadBool(sec::GIFAni, Numbered(key::Show, n), current.show);
    s.topMost = doc.ReadBool(sec::GIFAni, Numbered(key::TopMost, n), current.topMost);
    s.isMove = doc.ReadBool(sec::GIFAni, Numbered(key::IsMove, n), current.isMove);
    return s;
}

}  // namespace core
