#include "inkover/shell/main_form.h"

#include <shellapi.h>

#include "core/config_migrations.h"
#include "inkover/boards/desktop_board_form.h"
#include "inkover/controller/icon_form.h"
#include "inkover/settings/print_form.h"
#include "inkover/shell/config.h"
#include "inkover/shell/inkover_app.h"
#include "inkover/shell/os_version.h"
#include "inkover/shell/texts.h"
#include "platform/dialogs.h"
#include "platform/paths.h"
#include "platform/pump.h"
#include "platform/settings_file_system.h"
#include "platform/text_convert.h"
#include "snoopwire/snoopwire.h"

namespace inkover {

using platform::MessagePump;

namespace {
constexpr wchar_t kMainProcProp[] = L"Inkover.TInkoverMainForm";
// The one main window: its messages find the form without a property look-up.
HWND g_mainWindow = nullptr;
TInkoverMainForm* g_mainForm = nullptr;
constexpr int kPaletteWidth = 183;
constexpr int kPaletteHeight = 453;
constexpr DWORD kTaskbarWaitMs = 3000;
}  // namespace

bool TInkoverMainForm::Create(HWND owner, HICON icon, HICON iconSmall) {
    platform::FormArgs a;
    a.className = L"TInkoverMainForm";
    a.caption = texts::kCaption;
    a.style = WS_POPUP | WS_CAPTION | WS_SYSMENU;
    a.clientWidth = kPaletteWidth;
    a.clientHeight = kPaletteHeight;
    a.scaled = true;
    a.fill = platform::kSkyBlue;
    a.owner = owner;
    a.icon = icon;
    a.iconSmall = iconSmall;
    if (!createForm(a)) return false;
    FormCreate();
    return true;
}

void TInkoverMainForm::FormCreate() {
    nTrayIcon1.nHint = texts::kCaption;
    Folda = platform::ExeFolder();
    DataFolda = platform::DataFolder();
    platform::CreateDirectoryTree(DataFolda);
    IsStart = true;
    InkoverOwnerHWND = ::GetWindow(hwnd(), GW_OWNER);

    const OsInfo os = ReadOsInfo();
    IsVista = os.major > 5;
    IsWin10 = os.major == 10;
    Is64bitOS = os.isWow64;

    MenuBtnWidth = ::GetSystemMetrics(SM_CXSIZE);

    Config config(ConfigPath());
    if (config.Exists()) {
        // Older layouts are brought up to date before any form reads its settings.
        config.Update([this](core::IniDocument& doc) {
            platform::SettingsFileSystem files;
            core::MigrateInkoverSettings(doc, files, platform::ToU16(DataFolda));
        });
        auto doc = config.Read();
        const PenSettings pen = ReadPenSettings(doc);
        MemoColor = pen.color;
        MemoWidth = pen.width;
        IsMarker = pen.isMarker;
    }
    CreatePalette();
}

void TInkoverMainForm::onShow() {
    if (IsStart) FirstShow();
}

void TInkoverMainForm::FirstShow() {
    // The main-window procedure goes in front of the form's own: session end and taskbar re-creation.
    ::SetPropW(hwnd(), kMainProcProp, this);
    g_mainWindow = hwnd();
    g_mainForm = this;
    oldWndProc_ = reinterpret_cast<WNDPROC>(
        ::SetWindowLongPtrW(hwnd(), GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&MainWndProc)));
    taskbarCreatedMsg_ = ::RegisterWindowMessageW(L"TaskbarCreated");

    BindHookLibrary();
    AddTrayIcon();

    nTrayIcon1.nBalloonTitle = texts::kCaption;
    nTrayIcon1.nBalloonText = texts::kStarted;
    nTrayIcon1.nBalloonIconType = platform::TBalloonIconType::Info;
    nTrayIcon1.ShowBallonHint();

    TIconForm& iconForm = *App().IconForm;
    if (cbtHookMsg_ != 0) {
        // Shown once so that its window exists; its first show starts Loopster.
        iconForm.show();
        iconForm.setTopMost(true);
        MessagePump::ProcessMessages();
        iconForm.close();
    } else {
        // Without window notifications the icon form is not shown, but the GIF player still starts.
        iconForm.StartLoopster();
    }

    CheckCleanExitMarker();

    MessagePump::ProcessMessages();
    hide();
    IsStart = false;
    EnableTimer1(true);
}

void TInkoverMainForm::BindHookLibrary() {
    bool ok = false;
    if (!hookLibrary_) {
        hookLibrary_.reset(::LoadLibraryW(L"Snoopwire.DLL"));
        if (hookLibrary_) {
            hookStarted_ = StartCBTHook(hwnd()) != FALSE;
            ok = hookStarted_;
        }
    }
    if (!ok) platform::ShowSimpleMessage(hwnd(), texts::kHookFailed);
    if (ok) {
        const wchar_t* name = GetCBTHookMsgString();
        cbtHookMsg_ = name ? ::RegisterWindowMessageW(name) : 0;
        if (cbtHookMsg_ == 0) platform::ShowSimpleMessage(hwnd(), texts::kHookFailed);
    }
    if (IsVista) {
        // Lets the notifications and Loopster's messages through from other integrity levels.
        platform::UniqueModule user32(::LoadLibraryW(L"user32.dll"));
        using FilterFn = BOOL(WINAPI*)(UINT, DWORD);
        auto filter = user32 ? reinterpret_cast<FilterFn>(reinterpret_cast<void*>(
                                   ::GetProcAddress(user32.get(), "ChangeWindowMessageFilter")))
                             : nullptr;
        if (filter) {
            if (cbtHookMsg_) filter(cbtHookMsg_, MSGFLT_ADD);
            filter(WM_DROPFILES, MSGFLT_ADD);
            filter(WM_COPYDATA, MSGFLT_ADD);
            filter(0x0049, MSGFLT_ADD);  // WM_COPYGLOBALDATA
        }
    }
}

void TInkoverMainForm::AddTrayIcon() {
    // The hint was set when the form was made and extended by the settings dialog with the hot key.
    nTrayIcon1.nOnClick = [this](void*) { nTrayIcon1Click(); };
    nTrayIcon1.nOnDblClick = [this](void*) { nTrayIcon1DblClick(); };
    // The icon goes in as soon as the shell takes it: a visible taskbar, or a shell without one (such
    // as Wine's) that accepts the icon all the same. Until then, try again; after a while the icon is
    // left to "TaskbarCreated", so start-up never hangs on a missing shell.
    const DWORD start = ::timeGetTime();
    for (;;) {
        HWND tray = ::FindWindowW(L"Shell_TrayWnd", nullptr);
        if (tray && nTrayIcon1.Show(hwnd()) && nTrayIcon1.nTrayIcon.hIcon) break;
        if (platform::TickDiff(::timeGetTime(), start) >= kTaskbarWaitMs) {
            if (!tray) nTrayIcon1.Show(hwnd());
            break;
        }
        MessagePump::WaitWhilePumping(tray ? 4000 : 100);
    }
}

void TInkoverMainForm::CheckCleanExitMarker() {
    Config config(ConfigPath());
    if (config.Exists()) {
        if (!core::ReadCleanExit(config.Read())) {
            platform::MessageBoxText(hwnd(), texts::kNotSavedLastTime, texts::kCaption, MB_ICONINFORMATION);
        }
    } else if (IsVista || IsWin10) {
        platform::MessageBoxText(hwnd(), texts::kTrayAdvice, texts::kCaption, MB_ICONINFORMATION);
        App().IconForm->ShowTrayIconSettings();
    }
    // Written on the first run too, so that a crash during it is reported at the next start.
    config.WriteCleanExit(false);
}

bool TInkoverMainForm::onCloseQuery() {
    if (!EndByMenu) {
        hide();
        return false;
    }
    MessagePump::ProcessMessages();
    WriteExitSettings();
    MessagePump::ProcessMessages();
    App().IconForm->SendText(L"Close");
    MessagePump::ProcessMessages();
    // Sessions replace the arrow cursor.
    ::SystemParametersInfoW(SPI_SETCURSORS, 0, nullptr, 0);
    return true;
}

void TInkoverMainForm::onClose() {
    // A global hook outlives its process on some systems: never leave it behind.
    StopHook();
    nTrayIcon1.Hide();
    ::ExitProcess(0);
}

void TInkoverMainForm::WriteExitSettings() {
    ExitSettings s;
    const core::PenState pen = Pen();
    s.pen = PenSettings{pen.color, static_cast<double>(pen.width), pen.marker};
    App().IconForm->CollectExitSettings(s);
    // The settings dialog holds the hot key and the save settings the user chose.
    App().PrintForm->CollectExitSettings(s);
    // The board count and the shown board, as the board window and the settings dialog's list keep them.
    if (App().DeskTopBoardForm) {
        App().DeskTopBoardForm->CollectExitSettings(s);
    } else {
        s.boards = Config(ConfigPath()).ReadIfExists(&core::ReadBoardSettings);
    }
    Config(ConfigPath()).WriteExitSettings(s);
}

void TInkoverMainForm::StopHook() {
    if (hookLibrary_) {
        if (hookStarted_) StopCBTHook();
        hookStarted_ = false;
        hookLibrary_.reset();
    }
}

void TInkoverMainForm::MenuEndClick() {
    EndByMenu = true;
    StopHook();
    App().IconForm->ShowEndMessage(texts::kEnding);
    close();
}

void TInkoverMainForm::nTrayIcon1Click() {
    App().IconForm->PopupMainMenuByTray();
}

void TInkoverMainForm::nTrayIcon1DblClick() {
    if (IsInkovering) return;
    if (App().IconForm->Options.awIconNoShow) App().IconForm->close();
    MessagePump::ProcessMessages();
    BtnStartMemoClick();
}

LRESULT CALLBACK TInkoverMainForm::MainWndProc(HWND w, UINT msg, WPARAM wp, LPARAM lp) {
    auto* self =
        w == g_mainWindow ? g_mainForm : static_cast<TInkoverMainForm*>(::GetPropW(w, kMainProcProp));
    if (!self) return ::DefWindowProcW(w, msg, wp, lp);
    WNDPROC old = self->oldWndProc_;
    if (msg == WM_ENDSESSION && wp) {
        self->EndByMenu = true;
        self->close();
    } else if (IsTimer1Tick(msg, wp)) {
        self->Timer1Timer();
        return 0;
    } else if (msg == self->taskbarCreatedMsg_ && msg != 0) {
        self->nTrayIcon1.nTrayIcon.cbSize = 0;
        self->nTrayIcon1.Show(w);
    }
    return ::CallWindowProcW(old, w, msg, wp, lp);
}

}  // namespace inkover
