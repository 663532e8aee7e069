// The drawing cursors are set for the whole system (the arrow is replaced by a cursor file) and the
// system's own cursors are put back afterwards.
#pragma once
#include <string>

namespace platform {

// Replaces the standard arrow with the cursor in `file`; false (the arrow stays) when the file cannot be
// loaded or the system refuses. The cursor, designed at 32 x 32 for 96 dpi, is made at its size for dpi.
bool UseSystemCursorFile(const std::wstring& file, unsigned dpi = 96);
// Puts every system cursor back as the user's settings have it.
bool RestoreSystemCursors();

}  // namespace platform
