// The control layer with real child windows: change events of check boxes, radio groups and track bars
// (fired once per real change, by the program or by the user), containers that disable what is inside
// them, the colour panel's swatches and alpha, and the parent's background colours.
#include <gtest/gtest.h>
#include <windows.h>
#include <commctrl.h>

#include <string>
#include <vector>

#include "platform/color_panel.h"
#include "platform/controls.h"
#include "platform/form.h"
#include "platform/window.h"

namespace {

class Parent : public platform::Window {
public:
    Parent() {
        INITCOMMONCONTROLSEX icc{sizeof(icc), ICC_BAR_CLASSES | ICC_STANDARD_CLASSES};
        ::InitCommonControlsEx(&icc);
        platform::WindowClassArgs wc;
        wc.className = L"ControlsTestParent";
        platform::RegisterWindowClass(wc);
        platform::WindowArgs a;
        a.className = L"ControlsTestParent";
        a.style = WS_OVERLAPPEDWINDOW;
        a.x = 10;
        a.y = 10;
        a.width = 400;
        a.height = 300;
        create(a);
    }
    platform::ControlHost host{platform::kSkyBlue};

protected:
    LRESULT onMessage(UINT msg, WPARAM wp, LPARAM lp) override {
        LRESULT r = 0;
        if (host.Dispatch(msg, wp, lp, r)) return r;
        return defaultProc(msg, wp, lp);
    }
};

platform::ControlArgs Args(int id, const wchar_t* text, int y) {
    platform::ControlArgs a;
    a.id = id;
    a.text = text;
    a.x = 10;
    a.y = y;
    a.width = 150;
    a.height = 18;
    return a;
}

bool Checked(const platform::Control& c) {
    return ::SendMessageW(c.hwnd(), BM_GETCHECK, 0, 0) == BST_CHECKED;
}

// A user's click: the button sends its notification to the parent, as for a mouse click.
void UserClick(const platform::Control& c) {
    ::SendMessageW(c.hwnd(), BM_CLICK, 0, 0);
}

// Radio ids 10, 11 and 12 give the names a, b and c (L'a' + id - 10) and the y positions 200, 220
// and 240. Each event records the name and whether the button was checked at the moment it fired,
// so the expected vectors also fix the order: the button losing the check fires first.
TEST(Controls, RadioGroupFiresTheUncheckedThenTheCheckedButtonOnce) {
    Parent parent;
    platform::RadioGroup group;
    platform::RadioButton a, b, c;
    std::vector<std::wstring> events;
    int id = 10;
    for (auto* r : {&a, &b, &c}) {
        ASSERT_TRUE(r->create(parent.hwnd(), group, Args(id, L"radio", id * 20)));
        // The name is built in the init-capture while id still holds this button's value;
        // capturing id itself would see 13 by the time any event fires.
        r->onChange = [r, &events, name = std::wstring(1, static_cast<wchar_t>(L'a' + id - 10))] {
            events.push_back(name + (r->checked() ? L"+" : L"-"));
        };
        ++id;
    }
    // With nothing checked yet, checking a reports only a's change: there is no previously checked
    // button to report.
    a.setChecked(true);
    EXPECT_EQ(events, (std::vector<std::wstring>{L"a+"}));
    events.clear();
    b.setChecked(true);
    EXPECT_EQ(events, (std::vector<std::wstring>{L"a-", L"b+"}));
    events.clear();
    UserClick(c);
    EXPECT_EQ(events, (std::vector<std::wstring>{L"b-", L"c+"}));
    EXPECT_FALSE(Checked(a));
    EXPECT_FALSE(Checked(b));
    EXPECT_TRUE(Checked(c));
    // The index counts buttons in the order they joined the group (a, b, c), so c is 2.
    EXPECT_EQ(group.checkedIndex(), 2);
    events.clear();
    UserClick(c);  // clicking the chosen one changes nothing
    EXPECT_TRUE(events.empty());
    EXPECT_TRUE(Checked(c));
}

// One user click checks the box and fires once; setChecked(true) on a box that is already checked
// fires nothing, so the count stays 1; the second click unchecks it and brings the count to 2.
TEST(Controls, CheckBoxToggledByTheUserOrTheProgramFiresOnlyOnChange) {
    Parent parent;
    platform::CheckBox box;
    ASSERT_TRUE(box.create(parent.hwnd(), Args(20, L"マーカー", 10)));
    int changes = 0;
    box.onChange = [&] { ++changes; };
    UserClick(box);
    EXPECT_TRUE(box.checked());
    EXPECT_TRUE(Checked(box));
    box.setChecked(true);
    EXPECT_EQ(changes, 1);
    UserClick(box);
    EXPECT_FALSE(box.checked());
    EXPECT_FALSE(Checked(box));
    EXPECT_EQ(changes, 2);
    EXPECT_EQ(box.text(), L"マーカー");
}

// The chain is outer to inner to free, with own directly in outer and disabled on its own.
// Disabling a container reaches through every level below it, and re-enabling restores only what
// was not disabled by itself. Disabling inner never reaches up to outer.
TEST(Controls, ContainerDisablesItsContentsWithoutForgettingTheirOwnState) {
    Parent parent;
    platform::GroupBox outer;
    platform::Label inner;
    platform::CheckBox free, own;
    ASSERT_TRUE(outer.create(parent.hwnd(), Args(30, L"操作", 0)));
    ASSERT_TRUE(inner.create(parent.hwnd(), Args(31, L"線種", 20)));
    ASSERT_TRUE(free.create(parent.hwnd(), Args(32, L"a", 40)));
    ASSERT_TRUE(own.create(parent.hwnd(), Args(33, L"b", 60)));
    inner.setContainer(&outer);
    free.setContainer(&inner);
    own.setContainer(&outer);
    own.setEnabled(false);

    outer.setEnabled(false);
    EXPECT_FALSE(::IsWindowEnabled(inner.hwnd()));
    EXPECT_FALSE(::IsWindowEnabled(free.hwnd()));
    outer.setEnabled(true);
    EXPECT_TRUE(::IsWindowEnabled(free.hwnd()));
    EXPECT_FALSE(::IsWindowEnabled(own.hwnd())) << "disabled on its own, it stays disabled";
    inner.setEnabled(false);
    EXPECT_FALSE(::IsWindowEnabled(free.hwnd()));
    EXPECT_TRUE(::IsWindowEnabled(outer.hwnd()));
}

// The track bar is created with range 1..20 and position 3. Setting 3 again is no change and fires
// nothing; 25 is clamped to 20 and 0 to 1, and each fires with the clamped position.
TEST(Controls, TrackBarClampsAndFiresForProgramAndKeyboardChanges) {
    Parent parent;
    platform::TrackBar bar;
    ASSERT_TRUE(bar.create(parent.hwnd(), Args(40, L"", 10), 1, 20, 3));
    std::vector<int> seen;
    bar.onChange = [&] { seen.push_back(bar.position()); };
    bar.setPosition(3);
    EXPECT_TRUE(seen.empty());
    bar.setPosition(25);
    bar.setPosition(0);
    EXPECT_EQ(seen, (std::vector<int>{20, 1}));
    EXPECT_EQ(::SendMessageW(bar.hwnd(), TBM_GETPOS, 0, 0), 1);
    // The keys move the bar, which tells its parent.
    ::SendMessageW(bar.hwnd(), WM_KEYDOWN, VK_RIGHT, 0);
    ::SendMessageW(bar.hwnd(), WM_KEYUP, VK_RIGHT, 0);
    // One VK_RIGHT press moves the bar one step, from 1 to 2, and the change goes through the
    // parent's host into onChange.
    EXPECT_EQ(bar.position(), 2);
    EXPECT_EQ(seen.back(), 2);
}

// The panel is 167 x 28. setColor with alpha 0x30 over white fires once; that alpha is what a
// later swatch pick keeps when there is no pickedColor rule.
TEST(Controls, ColourPanelSwatchesKeepTheAlphaTheOwnerAsksFor) {
    Parent parent;
    platform::ColorPanel panel;
    platform::ControlArgs a = Args(50, L"", 10);
    a.width = 167;
    a.height = 28;
    ASSERT_TRUE(panel.create(parent.hwnd(), a));
    int changes = 0;
    panel.onChange = [&] { ++changes; };
    panel.setColor(0x30FFFFFF);
    ASSERT_EQ(changes, 1);

    // Every swatch lies inside the panel, right of the current colour, and none overlaps another.
    const RECT current = panel.currentRect();
    // Checks every swatch index, kColumns * kRows of them, against the panel's bounds and against
    // hitTest.
    for (int i = 0; i < platform::ColorPanel::kColumns * platform::ColorPanel::kRows; ++i) {
        const RECT r = panel.swatchRect(i);
        EXPECT_GE(r.left, current.right) << i;
        EXPECT_LE(r.right, a.width) << i;
        EXPECT_LE(r.bottom, a.height) << i;
        // The centre of a swatch hits its own index. The point (r.right, r.top) lies just outside
        // the swatch, because a RECT excludes its right edge, so it must hit nothing.
        EXPECT_EQ(panel.hitTest(POINT{(r.left + r.right) / 2, (r.top + r.bottom) / 2}), i);
        EXPECT_EQ(panel.hitTest(POINT{r.right, r.top}), platform::ColorPanel::kNone)
            << "the gap right of a swatch picks nothing";
    }
    EXPECT_EQ(panel.hitTest(POINT{current.left + 2, current.top + 2}), platform::ColorPanel::kCurrent);

    // Sends a press and a release at the swatch centre in the panel's client coordinates, as a
    // mouse click would.
    auto clickSwatch = [&](int i) {
        const RECT r = panel.swatchRect(i);
        const LPARAM at = MAKELPARAM((r.left + r.right) / 2, (r.top + r.bottom) / 2);
        ::SendMessageW(panel.hwnd(), WM_LBUTTONDOWN, MK_LBUTTON, at);
        ::SendMessageW(panel.hwnd(), WM_LBUTTONUP, 0, at);
    };
    // Without a rule of the owner's, a chosen colour keeps the current alpha.
    clickSwatch(2);
    // With no rule set, the picked swatch's RGB is combined with the 0x30 alpha from setColor.
    EXPECT_EQ(panel.color(), 0x30000000u | platform::ColorPanel::kSwatches[2]);
    // The owner's rule decides the alpha.
    panel.pickedColor = [](std::uint32_t rgb) { return 0xFF000000u | rgb; };
    clickSwatch(0);
    EXPECT_EQ(panel.color(), 0xFF000000u | platform::ColorPanel::kSwatches[0]);
    // Three changes so far: setColor, swatch 2 and swatch 0. Picking swatch 0 again produces the
    // same colour and so does not fire.
    EXPECT_EQ(changes, 3);
    clickSwatch(0);
    EXPECT_EQ(changes, 3) << "the same colour again is no change";
}

// Sends WM_CTLCOLORSTATIC to the parent as Windows would and reads the returned brush's colour. A
// plain label gets the host's fill and a label with setBackColor gets its own colour. A STATIC
// made directly with CreateWindowExW is not known to the layer.
TEST(Controls, BackgroundsAreTheParentsFillOrTheControlsOwn) {
    Parent parent;
    platform::Label plain, own;
    ASSERT_TRUE(plain.create(parent.hwnd(), Args(60, L"線の太さ", 10)));
    ASSERT_TRUE(own.create(parent.hwnd(), Args(61, L"縦スクロール単位移動量: 0", 30)));
    own.setBackColor(RGB(1, 2, 3));
    HWND foreign = ::CreateWindowExW(0, L"STATIC", L"x", WS_CHILD, 0, 0, 10, 10, parent.hwnd(), nullptr,
                                     ::GetModuleHandleW(nullptr), nullptr);
    HDC dc = ::GetDC(parent.hwnd());
    auto brushColour = [&](HWND control) {
        auto brush = reinterpret_cast<HBRUSH>(::SendMessageW(parent.hwnd(), WM_CTLCOLORSTATIC,
                                                             reinterpret_cast<WPARAM>(dc),
                                                             reinterpret_cast<LPARAM>(control)));
        LOGBRUSH lb{};
        if (brush) ::GetObjectW(brush, sizeof(lb), &lb);
        // CLR_INVALID stands for no brush returned, and it can never equal kSkyBlue by accident.
        return brush ? lb.lbColor : CLR_INVALID;
    };
    EXPECT_EQ(brushColour(plain.hwnd()), platform::kSkyBlue);
    EXPECT_EQ(brushColour(own.hwnd()), RGB(1, 2, 3));
    EXPECT_NE(brushColour(foreign), platform::kSkyBlue) << "windows not made by the layer are left alone";
    ::ReleaseDC(parent.hwnd(), dc);
    ::DestroyWindow(foreign);
}

}  // namespace
