"""Inkover on a display at 192 dpi (200 %): the palette, the font dialog and the settings dialog are their
designed sizes scaled, with their texts in fonts made for the scale; a session's overlay still lies exactly
over its target, and the pen draws as thick, seen on the screen, as at 100 %."""
import os

os.environ["INKOVER_DPI"] = "192"

import dpi_checks  # noqa: E402  (the harness reads INKOVER_DPI when it is imported)

dpi_checks.run(192)
