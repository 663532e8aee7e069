"""The Windows packages as a user meets them, in a Wine prefix of its own made anew for this test: the portable
zip holds the install image; the installer, run silently without administrator rights, puts the image under the
user's local programs folder with a Start-menu shortcut, a start-up shortcut the main menu's item finds and
removes, and an uninstall entry; the installed program starts and shows its tray icon; installing over the
running program ends it cleanly and leaves the new files; the uninstaller ends it too and removes the program
and its shortcuts but keeps the user's data unless asked to remove it."""
import os
import re
import subprocess
import time
import zipfile

os.environ["INKOVER_PREFIX_NAME"] = "install"
os.environ["INKOVER_PREFIX_FRESH"] = "1"

from harness import ENV, ID_CANCEL, ID_OK, ID_YES, IMAGE, Session, check, fail, lnk_target, read_ini, wait_for  # noqa: E402
from memo_helpers import xdo  # noqa: E402
from menu_reference import STARTUP, expect_menu, item_centres, open_main_menu, top_lines, top_menu_matches  # noqa: E402
from package import PORTABLE, SETUP, VERSION  # noqa: E402

UNINSTALL_KEY = r"HKCU\Software\Microsoft\Windows\CurrentVersion\Uninstall\Inkover"
ADVICE_START = "このダイアログを閉じた後表示されるウィンドウで"
REMOVED = "「Inkover」をスタートアップから削除しました。"
# NSIS's Japanese texts.
WELCOME, DIRECTORY = "Inkover セットアップへようこそ", "インストール先の選択"
NEXT, CANCEL, CANCEL_ASK = "次へ(&N) >", "キャンセル", "Inkover セットアップを中止しますか？"
ID_NEXT = 1

for package in (SETUP, PORTABLE):
    if not package.exists():
        fail(f"no {package}: build it with `cmake --build --preset win32 --target package`")
print(f"installer: {SETUP.stat().st_size} bytes; portable zip: {PORTABLE.stat().st_size} bytes")

IMAGE_FILES = sorted(p.relative_to(IMAGE).as_posix() for p in IMAGE.rglob("*") if p.is_file())
check(IMAGE_FILES, f"the install image has files ({len(IMAGE_FILES)})")

with zipfile.ZipFile(PORTABLE) as z:
    names = sorted(n for n in z.namelist() if not n.endswith("/"))
    check(names == [f"Inkover/{f}" for f in IMAGE_FILES], "the portable zip holds the install image under Inkover/")
    check(all(z.read(f"Inkover/{f}") == (IMAGE / f).read_bytes() for f in IMAGE_FILES),
          "every file in the zip is the image's file")


def wine(*args, timeout=180):
    return subprocess.run(["wine", *[str(a) for a in args]], env=ENV, stdout=subprocess.DEVNULL,
                          stderr=subprocess.DEVNULL, stdin=subprocess.DEVNULL, timeout=timeout).returncode


def uninstall_entry(s):
    # Through a file: reg may start Wine's helper processes, which would hold a pipe open.
    out = s.dir / "reg.out"
    with open(out, "wb") as f:
        rc = subprocess.run(["wine", "reg", "query", UNINSTALL_KEY], env=ENV, stdout=f, stderr=subprocess.DEVNULL,
                            stdin=subprocess.DEVNULL, timeout=60).returncode
    if rc != 0:
        return None
    values = {}
    for line in out.read_bytes().decode("cp932", errors="replace").splitlines():
        m = re.match(r"\s+(\S+)\s+(REG_\w+)\s*(.*)$", line)
        if m:
            values[m[1]] = m[3].strip()
    return values


def controls(s, window):
    return [line.split("\t")[-1].replace("\\\\", "\\") for line in s.probe("controls", window.hwnd).splitlines()]


def marker(s):
    return (s.config() or {}).get("IsSavedOnEnd", {}).get("Value")


def running(s):
    return any(w.cls in ("TInkoverMainForm", "TLoopsterForm") for w in s.windows())


def wait_started(s):
    s.wait_window("TLoopsterForm", visible=None)
    return wait_for(lambda: s.find("TInkoverMainForm", visible=False), what="palette hidden after start-up")[0]


def install(s, *options):
    t0 = time.monotonic()
    rc = wine(SETUP, "/S", *options)
    check(rc == 0, f"the silent install {' '.join(options)} ends with 0 ({rc}) in {time.monotonic() - t0:.1f} s")


def uninstall(s, *options):
    # The uninstaller runs from a copy of itself so that it can remove its folder, which it does last: wait for
    # the folder to go.
    t0 = time.monotonic()
    check(wine(rf"{win_dir}\Uninstall.exe", "/S", *options) == 0, f"the uninstaller starts {' '.join(options)}")
    wait_for(lambda: not install_dir.exists(), timeout=90, what="the program folder to be removed")
    print(f"uninstall took {time.monotonic() - t0:.1f} s")


with Session("installer") as s:
    user = s.user_dirs.name
    install_dir = s.user_dirs / "AppData/Local/Programs/Inkover"
    win_dir = rf"C:\users\{user}\AppData\Local\Programs\Inkover"
    win_exe = win_dir + r"\Inkover.exe"
    programs = s.user_dirs / "AppData/Roaming/Microsoft/Windows/Start Menu/Programs"
    startup = next(p for p in programs.iterdir() if p.name.lower() == "startup")
    check(uninstall_entry(s) is None and not install_dir.exists(), "the fresh prefix has no Inkover")

    # The installer as a person sees it: Japanese pages, the per-user folder offered; cancelled here.
    setup = s.start(SETUP)
    page = s.wait_window("#32770", "Inkover セットアップ")
    wait_for(lambda: WELCOME in controls(s, page), what="the welcome page")
    texts = controls(s, page)
    check(NEXT in texts and CANCEL in texts, "the installer speaks Japanese (welcome page, 次へ, キャンセル)")
    bitmap = next(c for c in s.probe("controls", page.hwnd).splitlines() if c.split("\t")[1] == "1200")
    panel = tuple(int(v) for v in bitmap.split("\t")[6:10])
    colour = s.saturated_fraction(s.screenshot("setup-welcome"), panel)
    check(colour > 0.3, f"the welcome page is drawn with its picture ({colour:.2f} of it coloured)")
    s.press(page, ID_NEXT)
    wait_for(lambda: DIRECTORY in controls(s, page), what="the folder page")
    check(win_dir in controls(s, page), f"the folder offered is the user's own {win_dir}")
    s.press(page, ID_CANCEL)
    box = wait_for(lambda: [b for b, text in s.message_boxes() if text == CANCEL_ASK], what="the cancel question")[0]
    s.press(box, ID_YES)
    setup.wait(timeout=30)
    check(not install_dir.exists(), "cancelled, nothing is installed")

    install(s, "/STARTUP")
    check(all((install_dir / f).read_bytes() == (IMAGE / f).read_bytes() for f in IMAGE_FILES),
          f"every file of the image is installed in {win_dir}")
    check((install_dir / "Uninstall.exe").is_file(), "the uninstaller is installed beside it")
    check(lnk_target(programs / "Inkover.lnk").lower() == win_exe.lower(),
          "the Start-menu shortcut starts the installed Inkover.exe")
    check(lnk_target(startup / "Inkover.lnk").lower() == win_exe.lower(),
          "the start-up shortcut starts the installed Inkover.exe")
    entry = uninstall_entry(s)
    check(entry is not None, f"the uninstall entry is under {UNINSTALL_KEY}")
    print("uninstall entry:", entry)
    check(entry.get("DisplayName") == "Inkover" and entry.get("DisplayVersion") == VERSION
          and entry.get("Publisher") == "Quillhaven", f"it names Inkover {VERSION} by Quillhaven")
    check(entry.get("DisplayIcon", "").lower() == (win_exe + ",0").lower(), "its icon is Inkover.exe's")
    check(entry.get("UninstallString", "").strip('"').lower() == (win_dir + r"\Uninstall.exe").lower(),
          "it starts the uninstaller")
    size_kb = sum((install_dir / f).stat().st_size for f in IMAGE_FILES + ["Uninstall.exe"]) / 1024
    estimated = int(entry.get("EstimatedSize", "0"), 0)
    check(abs(estimated - size_kb) <= max(8, size_kb * 0.05), f"its size {estimated} KB is the folder's ({size_kb:.0f} KB)")

    # The installed program, started as from its shortcut.
    s.start(win_exe)
    box, text = s.wait_message_box("Inkover")
    check(text.startswith(ADVICE_START), "the installed Inkover starts with the first-run advice")
    s.press(box, ID_OK)
    main = wait_started(s)
    tray = s.wait_window("__winex11_standalone_tray", visible=True)
    shot = s.screenshot("installed-tray")
    colour = s.saturated_fraction(shot, (tray.rect[0], tray.rect[1] + 20, tray.rect[0] + 40, tray.rect[3]))
    check(colour > 0.01, f"its tray icon is drawn in the notification area ({colour:.3f} of it coloured)")

    # The main menu's start-up item finds the installer's shortcut and removes it.
    expect_menu(top_menu_matches(s, main, "startup-found", top_lines(startup=True)),
                "the main menu shows the start-up item checked")
    menu = open_main_menu(s, main)
    x, y = item_centres(s, "startup-remove", menu, top_lines(startup=True))[STARTUP]
    xdo("mousemove", x, y, "click", 1)
    box, text = s.wait_message_box("Inkover")
    check(text == REMOVED, f"choosing it removes the shortcut: {text!r}")
    s.press(box, ID_OK)
    check(not (startup / "Inkover.lnk").exists(), "the installer's start-up shortcut is gone")

    # Installing over the running program: it is asked to end as at the end of the Windows session.
    check(marker(s) == "0", "while Inkover runs the settings file holds [IsSavedOnEnd] Value=0")
    # Every installed file made to differ from the new one (bytes added at the end leave the running programs'
    # mapped code alone), the libraries and programs in use included.
    for f in IMAGE_FILES:
        with open(install_dir / f, "ab") as out:
            out.write(b"an older file")
    install(s, "/STARTUP")
    check(not running(s), "Inkover and Loopster have ended")
    check(marker(s) == "1", "Inkover ended cleanly: [IsSavedOnEnd] Value=1")
    stale = [f for f in IMAGE_FILES if (install_dir / f).read_bytes() != (IMAGE / f).read_bytes()]
    check(not stale, f"every file is replaced by the new one (left: {stale})")
    s.start(win_exe)
    wait_started(s)
    time.sleep(1)
    check(not s.message_boxes("Inkover"), "the new Inkover starts without the not-saved message")

    # Uninstalling while it runs: it ends cleanly, the program goes, the user's data stays.
    uninstall(s)
    check((s.data / "Config.ini").is_file(), "the user's data folder is kept")
    check(not running(s) and marker(s) == "1", "the uninstaller ended Inkover cleanly")
    check(not (programs / "Inkover.lnk").exists() and not (startup / "Inkover.lnk").exists(),
          "the Start-menu and start-up shortcuts are removed")
    check(uninstall_entry(s) is None, "the uninstall entry is removed")

    # With "設定とデータも削除する" ticked the data folder goes too.
    install(s)
    uninstall(s, "/DELETEDATA")
    check(not s.data.exists() and not s.data.parent.exists(), "with the data option the data folder is removed")
    check(s.docs.is_dir(), "the Documents folder itself stays")
print("e2e installer: passed")
