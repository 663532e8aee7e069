// TInkoverCanvasForm: the borderless, per-pixel transparent overlay laid over the target window. The memo
// layer is a straight-ARGB picture; it and the floating frames are composed into a premultiplied surface
// that the window shows, one dirty rectangle at a time.
#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include <vector>

#include "core/argb_bitmap.h"
#include "core/floating_frame.h"
#include "core/geometry.h"
#include "core/memo_font.h"
#include "core/memo_history.h"
#include "core/memo_scroll.h"
#include "core/pen_state.h"
#include "core/point_f.h"
#include "core/stroke_ink.h"
#include "platform/form.h"
#include "platform/layered_surface.h"
#include "platform/menu.h"

namespace inkover {

// What changed on the palette, for the overlay to redraw a shape, text or frame it is showing.
enum class PenChange { Shape, LineStyle, Width, Color, TextBackColor, MemoText };

// Posted to the overlay to take the keyboard back after a text was placed (Enter commits, Delete discards).
inline constexpr UINT kRefocusMessage = WM_APP + 0x51;

// The canvas background: white at alpha 1, invisible but catching the mouse.
inline constexpr std::uint32_t kCanvasBackground = 0x01FFFFFF;
// The background of every scratch picture.
inline constexpr std::uint32_t kTransparentWhite = 0x00FFFFFF;

// A floating frame of the overlay with its own picture (shape, text, pasted picture, lifted memo). Its
// look (line, fill, grips) is drawn turned by RotationAngle about its centre, as the frame itself is.
struct TFloatingFrame {
    bool Visible = false;
    core::RectF Bounds;         // client coordinates
    float RotationAngle = 0;    // degrees, clockwise
    bool HitTest = false;       // the frame takes the pointer (off while it follows a drag)
    core::FrameLook Look;       // line, fill and grips; Look.rect follows Bounds
    core::ArgbBitmap Picture;   // stretched over the inside
    std::uint32_t ShownAt = 0;  // tick of the show: the frame line's animation runs from there
};

class TInkoverCanvasForm : public platform::Form {
public:
    bool Create(HWND owner);

    // The palette reports a change of its pen controls.
    void PenChanged(PenChange what);

    // The DPI of the monitor the overlay lies on; widths and text sizes chosen on the palette are
    // designed at 96 dpi and drawn scaled to it, so a line looks as thick on every display.
    UINT ScreenDpi() const;
    core::PenState ScreenPen() const;
    core::MemoFont ScreenFont(const core::MemoFont& font) const;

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
    // The session's stacking: target not topmost, palette topmost, the overlay right below it and the
    // target right below the overlay (also after a dialog or another program covered them).
    void StackAtShow();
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
    core::PointF OldMousePoint{};
    core::PointF PathStartPoint{};
    core::PointF PathEndPoint{};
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

    // ---- Pointer drawing, shapes and frames (canvas_drawing.cpp) ----
    // Ends a gesture: the release of the button, or the second Ctrl press of Ctrl mode.
    void EndMemoDrawing();
    void SizeFrameToDrag(TFloatingFrame& frame, core::PointF p);
    // Renders the pen's shape for a drag ending at `p` into the shape frame's picture.
    void DrawRectMemoShape(core::PointF p);
    // Every drawn pixel of the shape picture becomes the pen colour, its edges keeping their softness.
    void SetRectMemoShapeColor();
    // Forgets the free-line stroke under way: the next segment starts a stroke over the layer as it is then.
    void EndStrokeInk() { strokeInk_.Reset(); }
    // Stamps a frame's picture, turned by its rotation, into the memo layer and hides the frame.
    void CommitSelection(TFloatingFrame& frame);
    // The paint bucket at a canvas point.
    void FillRegion(int x, int y);
    // The balloon picture, loaded from Data\fukidashi.png at creation, and the chosen stamp's picture.
    core::ArgbBitmap FukidashiBTM;
    core::ArgbBitmap StanpPicture;
    // Hides the input box (text insertion turned off).
    void HideMemoTextBox();

    // ---- Scrolling with the target (canvas_scroll.cpp) ----
    // The measurement of how far the target's content moves per wheel unit, its result (0 until measured;
    // a measurement that gives no positive amount keeps the amount measured before), and the store of the
    // memos scrolled out of view.
    core::WheelMeasurement WheelMeasure;
    float WheelMove = 0;
    core::MemoScrollStore ScrollStore;
    // A wheel turn over the canvas, outside every frame: passed on to the window under the pointer, and the
    // memos kept in step with its content.
    void CanvasWheel(int delta);
    // Starts the measurement: the banner at the overlay's corner, the memo cleared.
    void StartWheelMeasurement();
    // A left press while measuring; true when it was taken by the measurement.
    bool WheelMeasurementClick(float y);
    // Ends a running measurement without a result (the session ends).
    void CancelWheelMeasurement();
    // Empties the store (clear-all, session end).
    void ClearScrollStore();

    // ---- Undo and redo (canvas_history.cpp) ----
    // Every change of the memo layer is one step; the history lasts as long as the session's layer.
    core::MemoHistory History;
    // Starts the history afresh from the layer as it is (a new session or a new layer).
    void ResetHistory();
    // Forgets every step (the session ended).
    void ForgetHistory();
    // Closes the change made since the last step as one step, and lets the palette know.
    void RecordStep();
    bool CanUndo() const;
    bool CanRedo() const;
    void MenuUndoClick();
    void MenuRedoClick();

    // ---- Text memos (canvas_text.cpp) ----
    // Opens the input box with its top-left corner at a client point (a press with text insertion on).
    void OpenMemoTextBox(core::PointF client);
    // Alt in the input box: hides it and shows the text in the text frame SelectionMemo.
    void PlaceMemoText();
    // Renders lines as vertical text (columns right to left once the frame is turned 90 degrees) in the
    // input box's font and the pen colour.
    core::ArgbBitmap TategakiDraw(const std::vector<std::wstring>& lines);
    // The picture CommitSelection stamps for the text frame.
    core::ArgbBitmap TextCommitPicture();
    // The font of the input box and of text frames (the font dialog sets it).
    void ApplyMemoFont(const core::MemoFont& font);
    core::MemoFont MemoFont;
    // Pen changes that concern the input box and a shown text frame (colour, background).
    void TextPenChanged(PenChange what);

    // ---- Selection, clipboard and output (canvas_selection.cpp, canvas_output.cpp) ----
    // Both selection modes and the selection frame on or off, with the menu items that need a selection.
    void ForCopySelectingChange(bool b);
    void MenuSelectPartClick();
    void MenuSelectAllClick();
    void MenuClearAllClick();
    void MenuClearSelectedClick();
    void MenuClearNoSelectedClick();
    void MenuFreeSelectClick();
    void MenuMoveMemoOnlyClick();
    void MenuPasteBothClick();
    void MenuPasteMemoOnlyClick();
    void MenuCopyBothClick();
    void MenuCopyMemoOnlyClick();
    void MenuSavePartToNoSelectedFoldaClick();
    void MenuSavePartToSelectedFoldaClick();
    void MenuSendPartByMailClick();
    void MenuAddStanpAllClick();
    void MenuAddStanpMemoOnlyClick();
    // The memo layer under the selection, the canvas background made fully transparent.
    void MemoOnlyCopy(core::ArgbBitmap& bitmap) const;
    // The screen as the user sees it over the whole overlay or the selection, with the program's own
    // windows moved away; false (and a message) when the screen cannot be read.
    bool SaveToBitmap(bool isAll, core::ArgbBitmap& bitmap);
    // False only when the serial numbers are used up.
    bool SaveToFileAsPicture(bool isAll);
    void OpenMailApp();
    // The memo-only clipboard, made by the first memo-only copy.
    std::unique_ptr<core::ArgbBitmap> TempBTM;
    // The stamp page's list takes a stamp file just written; without one the stamp count is written here.
    std::function<void()> AddStanp;

protected:
    LRESULT onMessage(UINT msg, WPARAM wp, LPARAM lp) override;
    void onClose() override;

private:
    void BuildPopupMenu2();
    void CreateMemoTextBox(HWND owner);
    void DrawDeskTopBoardIn();
    void FormActivate();
    void FormDeactivate();
    void FormKeyDown(WPARAM key);
    void ImgCanvasMouseDown(bool right, core::PointF p);
    void ImgCanvasMouseMove(core::PointF p, bool leftHeld);
    void ImgCanvasMouseUp(bool right, core::PointF p);
    void PassClickThrough(bool right);
    void FreeLineStep(core::PointF p);
    void PaintFrames(const core::Rect& area);
    void PaintTurnedFrame(const TFloatingFrame& f, const core::Rect& area);
    core::Rect FrameScreenExtent(const TFloatingFrame& f) const;
    TFloatingFrame* FrameAt(core::PointF p, core::FrameHit* hit);
    void FrameMouseDown(TFloatingFrame& f, core::FrameHit hit, core::PointF p);
    void FrameMouseMove(core::PointF p);
    void FrameMouseUp();
    // Turns the frame under the pointer; false when there is none (the wheel is the canvas's then).
    bool FrameWheel(core::PointF p, int delta);
    void SyncFrameLook(TFloatingFrame& f);
    // Text memos (canvas_text.cpp).
    void InitMemoText();
    static LRESULT CALLBACK MemoTextProc(HWND w, UINT msg, WPARAM wp, LPARAM lp);
    WNDPROC oldMemoTextProc_ = nullptr;
    static LRESULT CALLBACK MemoTextBoxProc(HWND w, UINT msg, WPARAM wp, LPARAM lp);
    WNDPROC oldMemoTextBoxProc_ = nullptr;
    void ConnectFontDialog();
    void PaintMemoTextBox();
    // Renders the placed text into the text frame after its font, colour or background changed.
    void RenderTextFrame();
    core::PointF memoTextAt_{};        // the input box's top-left corner, client coordinates
    std::wstring placedText_;          // the text the text frame shows
    bool placedTategaki_ = false;      // it shows it vertically
    core::ArgbBitmap memoTategaki_;    // the vertical text picture (ImgMemoTategaki)
    std::uint32_t memoBackColor_ = 0;  // the text background's fill, 0 for none
    platform::UniqueGdiObject memoHFont_;
    platform::UniqueGdiObject memoBackBrush_;
    void PopupCanvasMenu();
    // Ctrl+Z, Ctrl+Y and Ctrl+Shift+Z; true when the key was one of them.
    bool HistoryKeyDown(WPARAM key);
    void HistoryChanged();
    // The selection menu's submenus and the items whose state follows the selection.
    struct SelectionMenus;
    std::shared_ptr<SelectionMenus> selectionMenus_;
    void StanpAdded();
    // Shows the selection frame again after a command that keeps the selection.
    void KeepSelection();
    void HideFrames();
    void AnimateFrames();
    bool AnyFrameVisible() const;
    void ResetHelpText();
    POINT Origin() const;
    void PresentArea(const core::Rect& dirty, bool whole);

    platform::LayeredSurface surface_;
    HWND memoTextPopup_ = nullptr;
    bool wheelBusy_ = false;
    int pendingWheel_ = 0;
    void CanvasWheelStep(int delta);
    bool wheelBanner_ = false;  // the input box shows the measurement's banner
    RECT savedBox_{};           // the input box's own size, back when the banner goes
    platform::UniqueGdiObject bannerFont_;
    int ScreenHeight() const;
    void ShowWheelBanner();
    void HideWheelBanner();
    HWND memoText_ = nullptr;
    bool drawing_ = false;
    TFloatingFrame* draggedFrame_ = nullptr;  // a frame moved or resized with the pointer
    core::FrameHit dragHit_ = core::FrameHit::None;
    core::PointF dragFrom_{};
    core::PointF shapeDragStart_{};  // where the shape's drag began: its lines keep their direction
    std::uint32_t shapeInkAlpha_ = 255;  // the alpha of the ink the shape frame's picture holds
    // The free-line stroke under way, press to release (or Ctrl to Ctrl): what lay under it and how much of
    // each pixel it covers. Emptied whenever the layer may change otherwise.
    core::StrokeInk strokeInk_;
    core::RectF dragStartBounds_{};
    bool passingThrough_ = false;
    int muhenkanButton_ = 0;  // 1 left, 2 right: a press made with [無変換] held, passed on at its release
};

}  // namespace inkover
