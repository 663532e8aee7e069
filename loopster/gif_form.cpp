/*
 * Creates the GIF windows and, for window 1, the shared start-up and shutdown work. Create sets
 * Tag first, because ClassName and kDesign are indexed by it, then shows the built-in sample.
 * CreateMain sets the folders, builds window 1 and then the hidden command edit, which needs
 * window 1's handle as its parent, and migrates old keys when a settings file exists. Closing
 * writes every window's bounds, file and moving flag plus the panel position, then ends the
 * message loop.
 */
#include "loopster/gif_form.h"

#include <shellapi.h>

#include <string>

#include "core/loopster_command.h"
#include "loopster/config.h"
#include "loopster/gif_source.h"
#include "loopster/loopster_app.h"
#include "loopster/operate_move_anime_form.h"
#include "loopster/other_forms.h"
#include "platform/paths.h"
#include "platform/text_convert.h"

namespace loopster {
namespace {
constexpr COLORREF kBlue = RGB(0, 0, 255);  // clBlue, the default colour key
constexpr wchar_t kEdit1Prop[] = L"Loopster.TLoopsterForm";

// kDesign is indexed by window number; entry 0 is unused so kDesign[n] needs no offset.
struct DesignBounds {
    int width, height, left, top;
};
// Client sizes and positions used on the first run, before any setting exists.
constexpr DesignBounds kDesign[6] = {
    {0, 0, 0, 0},        {207, 174, 50, 50},   {242, 188, 280, 50},
    {251, 250, 50, 260}, {252, 247, 320, 260}, {251, 251, 600, 50},
};
}  // namespace

const wchar_t* TGIFForm::ClassName() const {
    static const std::wstring names[6] = {
        L"", L"TLoopsterForm", L"TLoopsterForm2", L"TLoopsterForm3", L"TLoopsterForm4", L"TLoopsterForm5"};
    // Tag must be 0..5; Create sets it before the first call, and 0 gives an empty name.
    return names[Tag].c_str();
}

bool TGIFForm::Create(int n) {
    Tag = n;
    platform::FormArgs a;
    a.className = ClassName();
    a.caption = L"Loopster";
    a.style = WS_POPUP;
    // The layered style is what makes the colour key work; all but window 1 are tool windows,
    // which keeps them off the taskbar.
    a.exStyle = WS_EX_LAYERED | (n == 1 ? 0 : WS_EX_TOOLWINDOW);
    a.x = kDesign[n].left;
    a.y = kDesign[n].top;
    a.clientWidth = kDesign[n].width;
    a.clientHeight = kDesign[n].height;
    a.fill = kBlue;
    // A failed window creation skips the hint labels and reports false.
    if (!createForm(a) || !CreateHintLabels()) return false;
    SetFormColor(kBlue);
    ::DragAcceptFiles(hwnd(), TRUE);
    // Until a file is loaded every window shows the built-in sample.
    ShowGIF(SampleGIF());
    return true;
}

bool TLoopsterForm::CreateMain() {
    IsStart = true;
    Folda = platform::ExeFolder();
    DataFolda = platform::DataFolder();
    platform::CreateDirectoryTree(DataFolda);
    if (!Create(1)) return false;

    // The command receiver: a hidden edit with control id 1000. Every WM_SETTEXT is one command, also
    // when the same text comes twice, so the edit is watched for WM_SETTEXT itself.
    edit1_ = ::CreateWindowExW(0, L"EDIT", L"", WS_CHILD | ES_AUTOHSCROLL, 0, 0, 10, 10, hwnd(), nullptr,
                               ::GetModuleHandleW(nullptr), nullptr);
    if (!edit1_) return false;
    ::SetWindowLongPtrW(edit1_, GWLP_ID, 1000);
    ::SendMessageW(edit1_, EM_LIMITTEXT, 0x7FFFFFFE, 0);
    ::SetPropW(edit1_, kEdit1Prop, this);
    edit1OldProc_ = reinterpret_cast<WNDPROC>(
        ::SetWindowLongPtrW(edit1_, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&Edit1Proc)));

    platform::CreateDirectoryTree(Folda + L"AniFile");
    Config config(ConfigPath());
    if (config.Exists()) config.MigrateOlderKeys();
    return true;
}

LRESULT CALLBACK TLoopsterForm::Edit1Proc(HWND w, UINT msg, WPARAM wp, LPARAM lp) {
    auto* self = static_cast<TLoopsterForm*>(::GetPropW(w, kEdit1Prop));
    if (!self) return ::DefWindowProcW(w, msg, wp, lp);
    // The old procedure runs first so the edit already holds the new text when Edit1Change reads
    // it.
    LRESULT r = ::CallWindowProcW(self->edit1OldProc_, w, msg, wp, lp);
    if (msg == WM_SETTEXT) self->Edit1Change();
    return r;
}

bool TLoopsterForm::onCloseQuery() {
    return true;
}

void TLoopsterForm::onClose() {
    WriteShutdownSettings();
    ::PostQuitMessage(0);
}

void TLoopsterForm::WriteShutdownSettings() {
    ShutdownSettings s;
    for (int n = 1; n <= 5; ++n) {
        // Window 1 is this form; windows 2..5 come from App().LoopsterForms2to5 at n - 2, so n = 2
        // uses index 0.
        platform::Form* form =
            n == 1 ? static_cast<platform::Form*>(this) : App().LoopsterForms2to5[n - 2].get();
        RECT r = form->bounds();
        // Width and height come from the rectangle's edges, for example left 50 and right 257 give
        // 207.
        s.windows[n] = {r.left, r.top, r.right - r.left, r.bottom - r.top, AniFileName[n], IsMove[n]};
    }
    RECT panel = App().OperateMoveAnimeForm->bounds();
    s.panelSosaX = panel.left;
    s.panelSosaY = panel.top;
    Config(ConfigPath()).WriteShutdownSettings(s);
}

}  // namespace loopster
