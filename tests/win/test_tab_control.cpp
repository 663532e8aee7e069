// The settings dialog's own controls with real child windows: a tab control whose disabled tabs refuse
// the user's click but not the program's choice, and a drop-down list whose change event is the user's
// choice only; the printer object's refusals when there is nothing to print on.
#include <gtest/gtest.h>
#include <windows.h>
#include <commctrl.h>

#include "platform/combo_box.h"
#include "platform/printer.h"
#include "platform/tab_control.h"
#include "platform/window.h"

namespace {

// Builds a visible popup holding a three-tab control and a drop-down list through the platform
// wrappers, and counts each control's change callbacks so the tests can see when an event fires.
// The tests drive the controls either through the wrappers' setters or by messages sent straight
// to the windows, as a click, key press or notification would arrive. The parent's onMessage
// passes WM_NOTIFY to the tab first, then offers messages to host, and otherwise to the default
// procedure. The printer tests need no window: they check refusals when no device is chosen, and
// choosing each installed printer by name.
class TabParent : public platform::Window {
public:
    TabParent() {
        // The tab and standard control classes must be registered before the tab and list windows
        // are created below.
        INITCOMMONCONTROLSEX icc{sizeof(icc), ICC_TAB_CLASSES | ICC_STANDARD_CLASSES};
        ::InitCommonControlsEx(&icc);
        platform::WindowClassArgs wc;
        wc.className = L"TabTestParent";
        platform::RegisterWindowClass(wc);
        platform::WindowArgs a;
        a.className = L"TabTestParent";
        a.style = WS_POPUP | WS_VISIBLE;
        a.x = 20;
        a.y = 20;
        a.width = 600;
        a.height = 300;
        create(a);
        platform::ControlArgs t;
        t.id = 1;
        t.x = 8;
        t.y = 8;
        t.width = 577;
        t.height = 250;
        // The tab sits at 8,8 with a size of 577 by 250; PageAreaLiesBelowTheTabs adds the 30 to
        // that top.
        tab.create(hwnd(), t, 30);
        for (const wchar_t* text : {L"印刷", L"ホットキー", L"メモの保存先"}) tab.addTab(text);
        // Counts each change the tab reports, whether the program or the user made it.
        tab.onChange = [this] { ++changes; };
        platform::ControlArgs c;
        c.id = 2;
        c.x = 20;
        c.y = 60;
        c.width = 200;
        c.height = 24;
        combo.create(hwnd(), c);
        combo.onChange = [this] { ++comboChanges; };
    }
    platform::ControlHost host;
    platform::TabControl tab;
    platform::ComboBox combo;
    int changes = 0;
    int comboChanges = 0;

protected:
    // A handled message returns the result its handler set in r; unhandled ones fall through to
    // the default procedure.
    LRESULT onMessage(UINT msg, WPARAM wp, LPARAM lp) override {
        LRESULT r = 0;
        if (msg == WM_NOTIFY && tab.HandleNotify(*reinterpret_cast<const NMHDR*>(lp), r)) return r;
        if (host.Dispatch(msg, wp, lp, r)) return r;
        return defaultProc(msg, wp, lp);
    }
};

// A user's click on tab `index`: the pointer is put there and the button pressed and released.
void ClickTab(TabParent& p, int index) {
    // TCM_GETITEMRECT gives the tab's rectangle in the tab control's client coordinates, the same
    // ones the button messages carry.
    RECT item{};
    ::SendMessageW(p.tab.hwnd(), TCM_GETITEMRECT, static_cast<WPARAM>(index),
                   reinterpret_cast<LPARAM>(&item));
    POINT c{(item.left + item.right) / 2, (item.top + item.bottom) / 2};
    // The pointer is moved to the same point on screen, while the button messages go straight to
    // the control rather than through the input queue.
    POINT screen = c;
    ::ClientToScreen(p.tab.hwnd(), &screen);
    ::SetCursorPos(screen.x, screen.y);
    ::SendMessageW(p.tab.hwnd(), WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(c.x, c.y));
    ::SendMessageW(p.tab.hwnd(), WM_LBUTTONUP, 0, MAKELPARAM(c.x, c.y));
}

TEST(TabControl, ProgramChoiceFiresOncePerChange) {
    TabParent p;
    ASSERT_NE(p.hwnd(), nullptr) << ::GetLastError();
    ASSERT_NE(p.tab.hwnd(), nullptr);
    ASSERT_NE(p.combo.hwnd(), nullptr);
    ASSERT_EQ(p.tab.activeIndex(), 0);
    // Setting the same index twice counts as one change.
    p.tab.setActiveIndex(2);
    p.tab.setActiveIndex(2);
    EXPECT_EQ(p.tab.activeIndex(), 2);
    EXPECT_EQ(p.changes, 1);
    // Index 7 is outside the three tabs, so it changes nothing and fires no event.
    p.tab.setActiveIndex(7);  // no such tab
    EXPECT_EQ(p.tab.activeIndex(), 2);
    EXPECT_EQ(p.changes, 1);
}

TEST(TabControl, DisabledTabRefusesTheClickButNotTheProgram) {
    TabParent p;
    // Saved because ClickTab moves the cursor; it is put back at the end.
    POINT keep{};
    ::GetCursorPos(&keep);
    p.tab.setTabEnabled(1, false);
    ClickTab(p, 1);
    EXPECT_EQ(p.tab.activeIndex(), 0) << "a disabled tab does not become active by a click";
    EXPECT_EQ(p.changes, 0);
    ClickTab(p, 2);
    EXPECT_EQ(p.tab.activeIndex(), 2) << "an enabled tab does";
    EXPECT_EQ(p.changes, 1);
    p.tab.setActiveIndex(1);
    EXPECT_EQ(p.tab.activeIndex(), 1) << "the program opens a disabled page";
    p.tab.setTabEnabled(1, true);
    ClickTab(p, 0);
    EXPECT_EQ(p.tab.activeIndex(), 0);
    EXPECT_TRUE(p.tab.tabEnabled(1));
    // Index 3 is past the last tab and reads as not enabled.
    EXPECT_FALSE(p.tab.tabEnabled(3));
    ::SetCursorPos(keep.x, keep.y);
}

TEST(TabControl, DisabledTabIsNotReachedFromTheKeyboard) {
    TabParent p;
    // With tab 1 disabled, the right arrow from tab 0 must stay put rather than open tab 1.
    p.tab.setTabEnabled(1, false);
    ::SetFocus(p.tab.hwnd());
    ::SendMessageW(p.tab.hwnd(), WM_KEYDOWN, VK_RIGHT, 0);
    EXPECT_EQ(p.tab.activeIndex(), 0) << "the arrow key does not open the disabled page";
    EXPECT_EQ(p.changes, 0);
    p.tab.setTabEnabled(1, true);
    ::SendMessageW(p.tab.hwnd(), WM_KEYDOWN, VK_RIGHT, 0);
    EXPECT_EQ(p.tab.activeIndex(), 1);
    EXPECT_EQ(p.changes, 1);
}

TEST(TabControl, PageAreaLiesBelowTheTabs) {
    TabParent p;
    const RECT page = p.tab.pageRect();
    // With the tab at 8,8 and 577 by 250, the page must start at or below 38, lie right of 8, end
    // left of 585 and above 258.
    EXPECT_GE(page.top, 8 + 30) << "the page starts below the 30-pixel tabs";
    EXPECT_GT(page.left, 8);
    EXPECT_LT(page.right, 8 + 577);
    EXPECT_LT(page.bottom, 8 + 250);
}

TEST(ComboBox, OnlyTheUsersChoiceIsAChange) {
    TabParent p;
    for (const wchar_t* t : {L"なし", L"[Ctrl]", L"[無変換]"}) p.combo.addItem(t);
    EXPECT_EQ(p.combo.count(), 3);
    // -1 means no item is chosen.
    EXPECT_EQ(p.combo.itemIndex(), -1);
    p.combo.setItemIndex(2);
    EXPECT_EQ(p.combo.itemIndex(), 2);
    EXPECT_EQ(p.combo.itemText(2), L"[無変換]");
    // An index past the last item gives an empty string.
    EXPECT_EQ(p.combo.itemText(3), L"");
    // setItemIndex is the program's choice and fires no change.
    EXPECT_EQ(p.comboChanges, 0);
    // The list tells its parent of a user's choice with CBN_SELCHANGE.
    ::SendMessageW(p.hwnd(), WM_COMMAND, MAKEWPARAM(2, CBN_SELCHANGE),
                   reinterpret_cast<LPARAM>(p.combo.hwnd()));
    // The command carried id 2, the id the list was created with.
    EXPECT_EQ(p.comboChanges, 1);
    p.combo.clear();
    EXPECT_EQ(p.combo.count(), 0);
    EXPECT_EQ(p.combo.itemIndex(), -1);
}

TEST(Printer, NothingToPrintOnIsRefusedNotPrinted) {
    platform::Printer printer;
    // Both an empty name and an unknown one are refused.
    EXPECT_FALSE(printer.Select(L""));
    EXPECT_FALSE(printer.Select(L"No printer of this name"));
    EXPECT_TRUE(printer.Device().empty()) << "a failed choice keeps the printer as it was";
    EXPECT_EQ(printer.CreateDc(), nullptr);

    // A job on a null DC never starts, and drawing and ending it report failure.
    platform::PrintJob job(nullptr, L"印刷-Inkover");
    EXPECT_FALSE(job.Started());
    core::ArgbBitmap picture(4, 4, 0xFF20A040);
    EXPECT_FALSE(job.Draw(picture, {0, 0, 4, 4}));
    EXPECT_FALSE(job.End());
}

TEST(Printer, EveryListedPrinterCanBeChosen) {
    // With no printers installed the loop runs zero times and the test passes.
    for (const std::wstring& name : platform::PrinterNames()) {
        platform::Printer printer;
        // The name is narrowed char by char only for the failure message.
        ASSERT_TRUE(printer.Select(name)) << "printer " << std::string(name.begin(), name.end());
        EXPECT_EQ(printer.Device(), name);
        EXPECT_NE(printer.DeviceMode(), nullptr) << "the driver's settings come with the printer";
        HDC dc = printer.CreateDc();
        EXPECT_NE(dc, nullptr);
        if (dc) {
            EXPECT_GT(::GetDeviceCaps(dc, HORZRES), 0);
            ::DeleteDC(dc);
        }
    }
}

}  // namespace
