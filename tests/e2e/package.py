"""Where the packages are and which version the build gave them (the project's version in CMake)."""
import os
import pathlib
import re

ROOT = pathlib.Path(__file__).resolve().parents[2]


def _cmake_version():
    text = (ROOT / "CMakeLists.txt").read_text()
    return re.search(r"project\(\s*Inkover\s+VERSION\s+([0-9.]+)", text).group(1)


VERSION = os.environ.get("INKOVER_VERSION") or _cmake_version()
BUILD = ROOT / "build/win32"
SETUP = pathlib.Path(os.environ.get("INKOVER_SETUP") or BUILD / f"Inkover-{VERSION}-setup.exe")
PORTABLE = pathlib.Path(os.environ.get("INKOVER_PORTABLE") or BUILD / f"Inkover-{VERSION}-portable.zip")
