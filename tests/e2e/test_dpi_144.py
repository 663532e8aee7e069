"""Inkover on a display at 144 dpi (150 %): the palette, the font dialog and the settings dialog are their
designed sizes scaled, with their texts in fonts made for the scale; a session's overlay still lies exactly
over its target, and the pen draws as thick, seen on the screen, as at 100 %. A WM_DPICHANGED re-lays the
palette out at the new scale and back."""
import os

os.environ["INKOVER_DPI"] = "144"

import dpi_checks  # noqa: E402  (the harness reads INKOVER_DPI when it is imported)

dpi_checks.run(144, dpi_changed_to=192)
