// TBevelLabel: a label that draws its caption embossed, with a highlight copy and a shadow copy of the text
// around it. It is a child window of its own so that it takes the mouse like any control: the GIF windows'
// hint labels are pressed and dragged, shown and hidden, sized and stacked by the window that owns them.
// Paint draws into any device context, which is how the window paints itself (through a memory bitmap)
// and how a form or a test can draw a label elsewhere.
//
// A GIF window keeps its hint labels as TBevelLabel children: element 0 ("No" + n) is made with the
// window, further elements take element 0's look with CopyLookFrom, and the hint text is broken with
// core::WrapHintLabels measured by TextWidthMeasure(); TextWidth and TextHeight size and stack them.
// A transparent label shows what its parent paints for WM_ERASEBKGND and WM_PRINTCLIENT.
#pragma once
#include <windows.h>

#include <functional>
#include <string>
#include <string_view>

#include "core/bevel_label_paint.h"
#include "core/hint_wrap.h"
#include "platform/handles.h"
#include "platform/window.h"
#include "loopster/vcl_colors.h"

namespace loopster {

// The font of a label.
struct LabelFont {
    std::wstring Name = L"Tahoma";
    int Height = 27;  // character height in pixels at 96 dpi (20 points), scaled to the label's DPI
    bool Bold = true;
    COLORREF Color = kClTeal;
    BYTE Quality = DEFAULT_QUALITY;
};

enum class LabelAlignment { Left, Right, Center };

enum class LabelButton { None, Left, Right, Middle };

// A mouse event on a label, in the label's own coordinates.
struct LabelMouse {
    LabelButton Button = LabelButton::None;
    WPARAM Keys = 0;  // MK_* flags
    int X = 0;
    int Y = 0;
};

class TBevelLabel : public platform::Window {
public:
    using MouseHandler = std::function<void(TBevelLabel&, const LabelMouse&)>;
    using NotifyHandler = std::function<void(TBevelLabel&)>;

    // A new label on `parent`: 125 x 26 at (0, 0), bold 20-point teal caption, default bevel.
    bool Create(HWND parent, bool visible = true);

    // The published bevel properties; each repaints only when the value changes.
    void SetHighLightColor(COLORREF c);
    void SetShadowColor(COLORREF c);
    void SetBevelType(core::TBevelType t);
    void SetBevelWidth(int w);  // below 1 is stored as 1
    void SetColorBrend(bool on);
    COLORREF HighLightColor() const { return look_.HighLight; }
    COLORREF ShadowColor() const { return look_.Shadow; }
    core::TBevelType BevelType() const { return look_.BevelType; }
    int BevelWidth() const { return look_.BevelWidth; }
    bool ColorBrend() const { return look_.ColorBrend; }

    // The usual label properties.
    void SetCaption(std::wstring_view caption);
    const std::wstring& Caption() const { return caption_; }
    void SetFont(const LabelFont& font);
    const LabelFont& Font() const { return font_; }
    void SetColor(COLORREF background);
    // Remakes the font for the parent form's new DPI (sizes and places stay the owner's).
    void ApplyDpi(UINT dpi);
    UINT Dpi() const { return dpi_; }
    COLORREF Color() const { return color_; }
    void SetTransparent(bool on);
    bool Transparent() const { return transparent_; }
    void SetAlignment(LabelAlignment a);
    void SetWordWrap(bool on);
    void SetEnabled(bool on);
    bool Enabled() const;
    void SetVisible(bool on);
    void SetBounds(int left, int top, int width, int height);
    // Bounds in the parent's client coordinates.
    RECT BoundsRect() const;
    int Tag = 0;

    // Takes the font, the colours, the transparency and the bevel of another label.
    void CopyLookFrom(const TBevelLabel& other);

    // Text measures in the label's font.
    int TextWidth(std::wstring_view text) const;
    int TextHeight(std::wstring_view text) const;
    // The same width measure in the form the hint-text breaking takes; valid while the label lives.
    core::TextWidthFn TextWidthMeasure() const;

    // Draws the label into `dc` with its top-left corner at the DC's origin, clipped to the label's size.
    // A transparent label leaves what `dc` already holds behind its text.
    void Paint(HDC dc) const;

    MouseHandler OnMouseDown;
    MouseHandler OnMouseMove;
    MouseHandler OnMouseUp;
    NotifyHandler OnClick;
    NotifyHandler OnMouseEnter;
    NotifyHandler OnMouseLeave;

protected:
    LRESULT onMessage(UINT msg, WPARAM wp, LPARAM lp) override;

private:
    void Repaint();
    void PaintPlain(HDC dc, const RECT& r) const;
    void PaintCopies(HDC dc) const;
    void PaintParentBackground(HDC dc) const;
    void PaintToWindow();
    void Mouse(const MouseHandler& handler, LabelButton button, WPARAM wp, LPARAM lp);
    SIZE Extent(std::wstring_view text) const;

    core::BevelLook look_;
    std::wstring caption_;
    LabelFont font_;
    platform::UniqueGdiObject hfont_;
    UINT dpi_ = 96;
    COLORREF color_ = ::GetSysColor(COLOR_BTNFACE);
    bool transparent_ = false;
    LabelAlignment alignment_ = LabelAlignment::Left;
    bool wordWrap_ = false;
    bool leftPressed_ = false;
    bool mouseInside_ = false;
};

}  // namespace loopster
