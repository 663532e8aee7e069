// Pictures on the system clipboard: the memo's copy puts one there for other programs, the paste reads
// whatever bitmap another program put there.
#pragma once
#include <windows.h>

#include "core/argb_bitmap.h"

namespace platform {

// True when the clipboard holds a bitmap in any of the forms ClipboardBitmap reads.
bool ClipboardHasBitmap();

// Replaces the clipboard's content with the picture as CF_DIB (32-bit) and CF_DIBV5 (with its alpha);
// the system offers CF_BITMAP from them to programs that ask for it. The owner is one of our windows
// (Windows refuses the data of a clipboard emptied without an owner). False, with nothing half put, when the
// clipboard stays held by another program or memory runs out.
bool SetClipboardBitmap(HWND owner, const core::ArgbBitmap& picture);

// The clipboard's bitmap in straight ARGB, from the first of CF_DIBV5, CF_DIB and CF_BITMAP in the order
// the clipboard lists them (the putting program's own forms before the ones the system makes from them).
// A block in a compressed layout (RLE, JPEG, PNG) is read in the next form instead. A malformed block, or
// one claiming more than it holds, is not read, nor are the system's forms made from it. An empty picture
// when there is no readable bitmap or the clipboard stays held by another program.
core::ArgbBitmap ClipboardBitmap(HWND owner);

}  // namespace platform
