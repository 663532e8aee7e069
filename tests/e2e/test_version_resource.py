"""The version resource of every shipped file and of the installer, read back by the system's own version
functions: the project's version in the fixed part and in both the Japanese and the English strings, the
file's own name and type, a Japanese and an English description."""
import re

from harness import IMAGE, Session, check, fail
from package import SETUP, VERSION

VFT_APP, VFT_DLL = 1, 2
JA, EN = "041104b0", "040904b0"
# file in the install image, file type, the description's first word
FILES = [
    ("Inkover.exe", VFT_APP, "Inkover"),
    ("Data/Loopster.exe", VFT_APP, "Loopster"),
    ("Snoopwire.dll", VFT_DLL, "Inkover"),
]


def read_version(s, path):
    fixed, strings = None, {}
    for line in s.probe("version", path).splitlines():
        parts = line.split("\t")
        if parts[0] == "fixed":
            fixed = (parts[1], parts[2], int(parts[3]))
        elif parts[0] == "string":
            strings.setdefault(parts[1], {})[parts[2]] = parts[3]
    return fixed, strings


def japanese(text):
    return re.search(r"[\u3040-\u30ff\u4e00-\u9fff\uff00-\uffef]", text) is not None


four = VERSION + ".0" * (3 - VERSION.count("."))
with Session("version_resource") as s:
    for name, file_type, first_word in FILES:
        fixed, strings = read_version(s, IMAGE / name)
        check(fixed == (four, four, file_type), f"{name}: fixed file and product version {four}, type {file_type}: {fixed}")
        check(set(strings) == {JA, EN}, f"{name}: Japanese and English string tables: {sorted(strings)}")
        for lang, table in strings.items():
            check(table.get("FileVersion") == VERSION and table.get("ProductVersion") == VERSION,
                  f"{name} [{lang}]: FileVersion and ProductVersion {VERSION}")
            check(table.get("ProductName") == "Inkover" and table.get("CompanyName") == "Quillhaven",
                  f"{name} [{lang}]: product Inkover by Quillhaven")
            check(table.get("OriginalFilename") == name.split("/")[-1], f"{name} [{lang}]: its own file name")
            check("Quillhaven" in table.get("LegalCopyright", ""), f"{name} [{lang}]: the copyright line")
        ja, en = strings[JA]["FileDescription"], strings[EN]["FileDescription"]
        check(ja.startswith(first_word) and japanese(ja), f"{name}: Japanese description {ja!r}")
        check(en.startswith(first_word) and en.isascii() and en != ja, f"{name}: English description {en!r}")

    if not SETUP.exists():
        fail(f"no installer at {SETUP}: build it with `cmake --build --preset win32 --target package`")
    fixed, strings = read_version(s, SETUP)
    check(fixed[1] == four and strings.get(JA, {}).get("ProductVersion") == VERSION,
          f"the installer carries version {VERSION}: {fixed}")
print("e2e version_resource: passed")
