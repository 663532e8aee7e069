// Thin owners of the standard child controls a form puts on itself (buttons, check boxes, radio buttons,
// group boxes, labels, track bars, owner-drawn pictures), with their events as function objects.
//
// The parent form hands its messages to ControlHost::Dispatch; the host finds the control behind
// WM_COMMAND, WM_HSCROLL and WM_DRAWITEM and paints control backgrounds in the form's fill.
#pragma once
#include <windows.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/dpi.h"
#include "platform/handles.h"

namespace platform {

// The user-interface font of the programs' palettes and dialogs (MS UI Gothic, 9 points at 96 dpi); the
// form that uses it makes it for its DPI (Form::trackFont).
DpiFont CreateGuiFont(int pixels = 12, bool bold = false);

// Positions and sizes are designed at 96 dpi; a control is laid out for its parent's DPI.
struct ControlArgs {
    int id = 0;
    std::wstring text;
    int x = 0, y = 0, width = 0, height = 0;
    bool enabled = true;
    bool visible = true;
    DWORD style = 0;  // added to the control's own style
};

// The usual arguments: an id, a text and a rectangle in the parent's client area.
inline ControlArgs Args(int id, std::wstring text, int x, int y, int w, int h) {
    ControlArgs a;
    a.id = id;
    a.text = std::move(text);
    a.x = x;
    a.y = y;
    a.width = w;
    a.height = h;
    return a;
}

class Control {
public:
    Control() = default;
    virtual ~Control();
    Control(const Control&) = delete;
    Control& operator=(const Control&) = delete;

    HWND hwnd() const { return hwnd_; }
    int id() const { return id_; }

    void setText(const std::wstring& text);
    std::wstring text() const;
    // Enabled as set on the control itself; the window is enabled only while its container is too.
    void setEnabled(bool on);
    bool enabled() const { return enabled_; }
    void setVisible(bool on);
    bool visible() const { return visible_; }
    // Designed bounds (at 96 dpi) in the parent's client coordinates.
    void setBounds(int x, int y, int width, int height);
    RECT bounds() const { return design_; }
    // Where the control really is, in the parent's client pixels.
    RECT pixelBounds() const;
    UINT dpi() const { return dpi_; }
    int scale(int designed) const { return Scale(designed, dpi_); }
    // Lays the control out again for its form's new DPI.
    void applyDpi(UINT dpi);
    void setFont(HFONT font);
    void bringToFront();
    void sendToBack();
    void invalidate();
    // Colours of this control alone; by default it takes the parent's fill and the window text colour.
    void setBackColor(COLORREF c);
    void setTextColor(COLORREF c);

    // A container (group box) disables and enables the controls inside it.
    void setContainer(Control* container);
    // Applies the container chain's enabled state to the window.
    void applyEnabled();

    // The control behind a child window created by this layer, or null.
    static Control* FromHandle(HWND w);

protected:
    bool createControl(HWND parent, const wchar_t* className, DWORD style, DWORD exStyle,
                       const ControlArgs& a);

    // Notifications from the parent (WM_COMMAND code, WM_HSCROLL, WM_DRAWITEM).
    virtual void onCommand(WORD code) { (void)code; }
    virtual void onScroll() {}
    virtual void onDrawItem(const DRAWITEMSTRUCT& d) { (void)d; }
    // After the control was laid out for a new DPI.
    virtual void onDpiChanged() {}
    // Messages to the control itself, after subclassing (see subclass()).
    virtual bool onOwnMessage(UINT msg, WPARAM wp, LPARAM lp, LRESULT& result);
    // Sees the control's own messages from now on (pointer enter and leave, right button).
    void subclass();

private:
    friend class ControlHost;
    static LRESULT CALLBACK SubclassProc(HWND w, UINT msg, WPARAM wp, LPARAM lp, UINT_PTR, DWORD_PTR ref);
    bool effectiveEnabled() const;

    HWND hwnd_ = nullptr;
    int id_ = 0;
    RECT design_{};
    UINT dpi_ = 96;
    bool enabled_ = true;
    bool visible_ = true;
    bool subclassed_ = false;
    Control* container_ = nullptr;
    std::vector<Control*> contents_;
    bool hasBackColor_ = false, hasTextColor_ = false;
    COLORREF backColor_ = 0, textColor_ = 0;
    UniqueGdiObject backBrush_;
};

// A push button; with a picture, the picture is shown left of the text.
class Button : public Control {
public:
    bool create(HWND parent, const ControlArgs& a);
    // Shows a picture left of the text (the button owns it); an empty one removes it.
    void setIcon(UniqueIcon icon);
    std::function<void()> onClick;

protected:
    void onCommand(WORD code) override;

private:
    UniqueIcon icon_;
};

// A check box or a radio button. setChecked fires onChange whenever the state changes, whether the user
// or the program changed it.
class CheckBox : public Control {
public:
    bool create(HWND parent, const ControlArgs& a);
    bool checked() const { return checked_; }
    void setChecked(bool on);
    std::function<void()> onChange;

protected:
    bool createButton(HWND parent, const ControlArgs& a, DWORD kind);
    void onCommand(WORD code) override;
    virtual void onUserClick() { setChecked(!checked_); }
    bool checked_ = false;
};

class RadioGroup;

// A radio button of a RadioGroup: checking one unchecks the others, and every one that changes fires its
// onChange (the one unchecked first, then the one checked).
class RadioButton : public CheckBox {
public:
    ~RadioButton() override;
    bool create(HWND parent, RadioGroup& group, const ControlArgs& a);
    void setChecked(bool on);

protected:
    void onUserClick() override { setChecked(true); }

private:
    friend class RadioGroup;
    void setOwnState(bool on) { CheckBox::setChecked(on); }
    RadioGroup* group_ = nullptr;
};

// Outlives its buttons (declare it before them).
class RadioGroup {
public:
    const std::vector<RadioButton*>& buttons() const { return buttons_; }
    // The index of the checked button, or -1.
    int checkedIndex() const;

private:
    friend class RadioButton;
    std::vector<RadioButton*> buttons_;
};

// A framed box with a caption; the controls put in it follow its enabled state.
class GroupBox : public Control {
public:
    bool create(HWND parent, const ControlArgs& a);
};

// A text label; with an onClick handler it takes clicks.
class Label : public Control {
public:
    bool create(HWND parent, const ControlArgs& a);
    std::function<void()> onClick;

protected:
    void onCommand(WORD code) override;
};

// A horizontal track bar. setPosition fires onChange when the position changes.
class TrackBar : public Control {
public:
    bool create(HWND parent, const ControlArgs& a, int minimum, int maximum, int position);
    int position() const { return position_; }
    void setPosition(int position);
    std::function<void()> onChange;

protected:
    void onScroll() override;

private:
    int minimum_ = 0, maximum_ = 100, position_ = 0;
};

// An owner-drawn picture: painted by onPaint, clicked, right-pressed, entered and left by the pointer.
class PaintBox : public Control {
public:
    bool create(HWND parent, const ControlArgs& a);
    std::function<void(HDC dc, const RECT& client)> onPaint;
    std::function<void()> onClick;
    std::function<void()> onRightDown;
    std::function<void()> onMouseEnter;
    std::function<void()> onMouseLeave;
    // The next pointer move over the picture counts as entering it (after a menu or a hidden parent).
    void ForgetHover();

protected:
    void onCommand(WORD code) override;
    void onDrawItem(const DRAWITEMSTRUCT& d) override;
    bool onOwnMessage(UINT msg, WPARAM wp, LPARAM lp, LRESULT& result) override;

private:
    bool hovering_ = false;
};

// The parent side: routes the parent's messages to its controls and gives them the parent's fill.
class ControlHost {
public:
    explicit ControlHost(COLORREF fill = RGB(255, 255, 255));
    void setFill(COLORREF fill);
    // True when the message was for a control; result then holds the parent's answer.
    bool Dispatch(UINT msg, WPARAM wp, LPARAM lp, LRESULT& result);

private:
    COLORREF fill_;
    UniqueGdiObject brush_;
};

}  // namespace platform
