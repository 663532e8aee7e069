// TInkoverCanvasForm: the borderless, per-pixel transparent overlay laid over the target window. The memo
// layer is a straight-ARGB picture; it and the floating frames are composed into a premultiplied surface
// that the window shows, one dirty rectangle at a time.
#pragma once
#include <cstdint>
#include <string>

#include "core/argb_bitmap.h"
#include "core/floating_frame.h"
#include "core/geometry.h"
#include "platform/form.h"
#include "platform/layered_surface.h"
#include "platform/menu.h"

namespace inkover {

// What changed on the palette, for the overlay to redraw a shape, text or frame it is showing.
enum class PenChange { Shape, LineStyle, Width, Color, TextBackColor, MemoText };

// The canvas background: white at alpha 1, invisible but catching the mouse.
inline constexpr std::uint32_t kCanvasBackground = 0x01FFFFFF;
// The background of every scratch picture.
inline constexpr std::uint32_t kTransparentWhite = 0x00FFFFFF;

// A floating frame of the overlay with its own picture (shape, text, pasted picture, lifted memo).
struct TFloatingFrame {
    bool Visible = false;
    core::FrameLook Look;
    core::ArgbBitmap Picture;
    std::uint32_t ShownAt = 0;  // tick of the show: the frame line's animation runs from there
};

class TInkoverCanvasForm : public platform::Form {
public:
    bool Create(HWND owner);

    // The palette reports a change of its pen controls.
    void PenChanged(PenChange what);

    // Session start: size to the target, clear, draw the board picture in, stack, show.
    void ShowCanvas();
    // Session end: the caller has cleared the layer; hides the overlay and lets the target go.
    void CloseCanvas();
    // Clears the memo layer to the canvas background and shows it.
    void ClearCanvas();
    // Moves and sizes the overlay; a new size gives a new, empty memo layer (the drawn memo is dropped).
    void FitTo(const RECT& bounds);
    // Shows what changed inside `dirty` (client coordinates) of the layer and the frames.
    void Present(const core::Rect& dirty);
    void PresentAll();
    // Sets the overlay's stacking after a gesture: directly below the palette, or wherever it belongs.
    void RestackAfterGesture();
    // Shows a floating frame with its animated frame line.
    void ShowFrame(TFloatingFrame& frame);

    // The memo layer (the image ImgCanvas) and whether it is shown; hidden, the overlay lets input through.
    core::ArgbBitmap ImgCanvas;
    bool ImgCanvasVisible = true;

    // Floating items.
    TFloatingFrame SelectionMemoShape;
    TFloatingFrame SelectionMemo;
    TFloatingFrame SelectionForCopy;
    bool RectAtEditMemoTextVisible() const;

    // State read and set by the drawing, selection and board operations.
    core::Point OldMousePoint{};
    core::Point PathStartPoint{};
    core::Point PathEndPoint{};
    bool IsInkoveringWithoutDrag = false;
    bool ForCopyPartSelecting = false;
    bool ForCopyAllSelecting = false;
    bool MoveMemoSetting = false;
    bool IsSaveFoldaSelected = false;
    bool IsMemoExist = false;
    bool IsImageExistOnDeskTopBoard = false;
    bool IsImageExistOnScroolBTM = false;

    platform::PopupMenu PopupMenu2;
    HWND MemoTextHwnd() const { return memoText_; }

    // The drawing cursors, by file name under Data\ ("pen.cur", "keshigomu.cur", "Drag.cur", "spoit.cur").
    void UseCursor(const wchar_t* file);
    void RestoreCursors();

protected:
    LRESULT onMessage(UINT msg, WPARAM wp, LPARAM lp) override;
    void onClose() override;

private:
    void BuildPopupMenu2();
    void CreateMemoTextBox(HWND owner);
    void DrawDeskTopBoardIn();
    void StackAtShow();
    void FormActivate();
    void FormDeactivate();
    void FormKeyDown(WPARAM key);
    void ImgCanvasMouseDown(bool right, core::Point p);
    void ImgCanvasMouseMove(core::Point p, bool leftHeld);
    void ImgCanvasMouseUp(bool right, core::Point p);
    void PassClickThrough(bool right);
    void DrawFreeLineTo(core::Point p);
    void PopupCanvasMenu();
    void HideFrames();
    void AnimateFrames();
    bool AnyFrameVisible() const;
    void ResetHelpText();
    POINT Origin() const;
    void PresentArea(const core::Rect& dirty, bool whole);

    platform::LayeredSurface surface_;
    HWND memoTextPopup_ = nullptr;
    HWND memoText_ = nullptr;
    bool drawing_ = false;
    bool passingThrough_ = false;
    int muhenkanButton_ = 0;  // 1 left, 2 right: a press made with [無変換] held, passed on at its release
};

}  // namespace inkover
