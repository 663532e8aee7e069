// The pointer on the overlay: free lines, the eraser and the paint bucket straight into the memo layer;
// shapes rendered into the shape frame while dragging; moving, resizing and turning floating frames; and
// committing a frame's picture into the memo layer.
#include <windows.h>
#include <gdiplus.h>

#include <algorithm>
#include <cmath>

#include "core/bilinear.h"
#include "core/fill_region.h"
#include "core/free_line.h"
#include "core/layer_compose.h"
#include "core/rotate_blend.h"
#include "core/shape_geometry.h"
#include "core/shape_ink.h"
#include "core/shape_recolor.h"
#include "inkover/controller/icon_form.h"
#include "inkover/overlay/canvas_form.h"
#include "inkover/overlay/help_texts.h"
#include "inkover/shell/inkover_app.h"
#include "inkover/shell/main_form.h"
#include "platform/dpi.h"
#include "platform/pump.h"

namespace inkover {

using platform::MessagePump;

namespace {
// The pointer must move at least 3 px on some axis away from PathStartPoint before a move counts.
// From a press at (10,10), a move to (12,11) is dropped and a move to (13,10) is handled.
constexpr float kDragThreshold = 3.0f;
// Resizing with a grip keeps each side of a frame at least 8 px long. FrameMouseMove pushes back
// the edge being dragged to keep it so.
constexpr int kMinFrameSide = 8;
constexpr double kPi = 3.14159265358979323846;

// (0,0) marks a point as unset. OldMousePoint and PathStartPoint are cleared to {} after each
// gesture, so a press exactly at the origin reads as unset too.
bool IsZero(core::PointF p) {
    return p.x == 0 && p.y == 0;
}

// std::lround rounds halves away from zero, so 2.5 becomes 3 and -2.5 becomes -3.
int Round(float v) {
    return static_cast<int>(std::lround(v));
}

// A GDI+ bitmap drawing straight into a picture's pixels.
Gdiplus::Bitmap Wrap(core::ArgbBitmap& b) {
    // No pixels are copied. The rows are addressed as one block starting at row(0), width*4 bytes
    // apart, so GDI+ drawing lands in b and the returned bitmap must not outlive it.
    return Gdiplus::Bitmap(b.width(), b.height(), b.width() * 4, PixelFormat32bppARGB,
                           reinterpret_cast<BYTE*>(b.row(0)));
}

// Turns p about centre by degrees. With y pointing down this looks clockwise: p=(1,0), centre
// (0,0) and 90 give (0,1). A negative angle undoes a positive one.
core::PointF Turn(core::PointF p, core::PointF centre, double degrees) {
    const double a = degrees * kPi / 180.0, c = std::cos(a), s = std::sin(a);
    const double dx = p.x - centre.x, dy = p.y - centre.y;
    return {static_cast<float>(centre.x + dx * c - dy * s), static_cast<float>(centre.y + dx * s + dy * c)};
}

core::PointF Centre(const core::RectF& r) {
    return {r.left + r.width / 2, r.top + r.height / 2};
}

// Premultiplied source over premultiplied destination.
std::uint32_t OverPremultiplied(std::uint32_t dst, std::uint32_t src) {
    // Each channel becomes src + dst*(255-sa)/255, capped at 255. An opaque source replaces dst,
    // and an all-zero source leaves dst as it is.
    const std::uint32_t sa = src >> 24;
    if (sa == 255) return src;
    if (sa == 0 && src == 0) return dst;
    std::uint32_t out = 0;
    for (int shift : {24, 16, 8, 0}) {
        const std::uint32_t v = ((src >> shift) & 0xFF) + core::MulDiv255((dst >> shift) & 0xFF, 255 - sa);
        out |= std::min<std::uint32_t>(v, 255) << shift;
    }
    return out;
}

}  // namespace

// ---- frames ----------------------------------------------------------------------------------------

void TInkoverCanvasForm::SyncFrameLook(TFloatingFrame& f) {
    // Each edge of the float Bounds is rounded on its own, so the integer rect's width can differ
    // by one from the rounded Bounds.width. An empty picture is passed as null.
    f.Look.rect = {Round(f.Bounds.left), Round(f.Bounds.top), Round(f.Bounds.left + f.Bounds.width),
                   Round(f.Bounds.top + f.Bounds.height)};
    f.Look.picture = f.Picture.width() > 0 ? &f.Picture : nullptr;
}

// Returns the screen area a frame can touch. Unturned, this is core::FrameExtent. Turned, it is
// the box around the extent's four corners turned about the Bounds centre, padded by 1 at left and
// top and 2 at right and bottom. For a 10×10 extent at the origin turned 45°, the corners reach
// about -2.07 and 12.07, which gives left -4 and right 15.
core::Rect TInkoverCanvasForm::FrameScreenExtent(const TFloatingFrame& f) const {
    core::Rect e = core::FrameExtent(f.Look);
    if (f.RotationAngle == 0) return e;
    const core::PointF c = Centre(f.Bounds);
    float l = 1e9f, t = 1e9f, r = -1e9f, b = -1e9f;
    for (core::PointF p :
         {core::PointF{float(e.left), float(e.top)}, core::PointF{float(e.right), float(e.top)},
          core::PointF{float(e.right), float(e.bottom)}, core::PointF{float(e.left), float(e.bottom)}}) {
        const core::PointF q = Turn(p, c, f.RotationAngle);
        l = std::min(l, q.x), t = std::min(t, q.y), r = std::max(r, q.x), b = std::max(b, q.y);
    }
    return {static_cast<int>(std::floor(l)) - 1, static_cast<int>(std::floor(t)) - 1,
            static_cast<int>(std::ceil(r)) + 2, static_cast<int>(std::ceil(b)) + 2};
}

// Frames painted later cover earlier ones. FrameAt tests in the reverse order, so the frame drawn
// on top wins the hit.
void TInkoverCanvasForm::PaintFrames(const core::Rect& area) {
    for (TFloatingFrame* f : {&SelectionForCopy, &SelectionMemoShape, &SelectionMemo}) {
        if (!f->Visible) continue;
        SyncFrameLook(*f);
        if (f->RotationAngle == 0) {
            core::PaintFrame(f->Look, surface_.Pixels(), surface_.Width(), surface_.Height(),
                             surface_.Stride(), area);
        } else {
            PaintTurnedFrame(*f, area);
        }
    }
}

// Maps backwards. Each overlay pixel centre is turned by minus the angle into the scratch picture,
// and the source pixel it lands on is blended over. Pixels that land outside the scratch are left
// alone.
void TInkoverCanvasForm::PaintTurnedFrame(const TFloatingFrame& f, const core::Rect& area) {
    // The frame is painted unturned into a scratch surface, then laid over the overlay turned about its
    // centre, nearest pixel.
    const core::Rect ext = core::FrameExtent(f.Look);
    const int w = ext.width(), h = ext.height();
    if (w <= 0 || h <= 0) return;
    // Zero is a fully transparent premultiplied pixel, so areas the frame does not paint add
    // nothing.
    std::vector<std::uint32_t> scratch(static_cast<size_t>(w) * h, 0);
    core::FrameLook look = f.Look;
    // The frame is shifted so its extent starts at (0,0) in the scratch.
    look.rect = {f.Look.rect.left - ext.left, f.Look.rect.top - ext.top, f.Look.rect.right - ext.left,
                 f.Look.rect.bottom - ext.top};
    core::PaintFrame(look, scratch.data(), w, h, w, {0, 0, w, h});
    // The work is clipped to the turned extent, the requested area and the surface, so row
    // indexing stays inside the surface.
    const core::Rect out = core::IntersectRect(core::IntersectRect(FrameScreenExtent(f), area),
                                               {0, 0, surface_.Width(), surface_.Height()});
    const core::PointF c = Centre(f.Bounds);
    for (int y = out.top; y < out.bottom; ++y) {
        std::uint32_t* row = surface_.Pixels() + static_cast<size_t>(y) * surface_.Stride();
        for (int x = out.left; x < out.right; ++x) {
            const core::PointF s = Turn({x + 0.5f, y + 0.5f}, c, -f.RotationAngle);
            const int sx = static_cast<int>(std::floor(s.x)) - ext.left,
                      sy = static_cast<int>(std::floor(s.y)) - ext.top;
            if (sx < 0 || sy < 0 || sx >= w || sy >= h) continue;
            row[x] = OverPremultiplied(row[x], scratch[static_cast<size_t>(sy) * w + sx]);
        }
    }
}

// Frames hidden or with HitTest off, as while a drag is sizing them, are skipped. The pointer is
// turned back into the frame's unturned axes, so grips are tested against the plain rect. hit is
// written only when a frame is returned.
TFloatingFrame* TInkoverCanvasForm::FrameAt(core::PointF p, core::FrameHit* hit) {
    for (TFloatingFrame* f : {&SelectionMemo, &SelectionMemoShape, &SelectionForCopy}) {
        if (!f->Visible || !f->HitTest) continue;
        SyncFrameLook(*f);
        const core::PointF local = Turn(p, Centre(f->Bounds), -f->RotationAngle);
        const core::FrameHit h =
            core::HitTestFrame(f->Look.rect, f->Look.gripSize, {Round(local.x), Round(local.y)});
        if (h != core::FrameHit::None) {
            *hit = h;
            return f;
        }
    }
    return nullptr;
}

// Keeps the start point and start bounds. FrameMouseMove always works from these rather than from
// the last move, so rounding never builds up over a drag.
void TInkoverCanvasForm::FrameMouseDown(TFloatingFrame& f, core::FrameHit hit, core::PointF p) {
    draggedFrame_ = &f;
    dragHit_ = hit;
    dragFrom_ = p;
    dragStartBounds_ = f.Bounds;
    if (hit == core::FrameHit::Inside) UseCursor(L"Drag.cur");
}

// Needs draggedFrame_, set by FrameMouseDown; it is null again after FrameMouseUp.
void TInkoverCanvasForm::FrameMouseMove(core::PointF p) {
    TFloatingFrame& f = *draggedFrame_;
    const core::Rect before = FrameScreenExtent(f);
    // The pointer's movement in the frame's own (unturned) axes.
    const core::PointF d0{p.x - dragFrom_.x, p.y - dragFrom_.y};
    // Grips use the movement turned into the frame's own axes, while moving the whole frame uses
    // the raw d0 because Bounds are in screen axes. For a frame turned 90°, a move 10 px right
    // gives d=(0,-10): a top grip moves the top edge up 10 and the height grows by 10.
    const core::PointF d = Turn(d0, {0, 0}, -f.RotationAngle);
    core::RectF b = dragStartBounds_;
    using H = core::FrameHit;
    if (dragHit_ == H::Inside) {
        b.left += d0.x;
        b.top += d0.y;
    } else {
        float l = b.left, t = b.top, r = b.left + b.width, bo = b.top + b.height;
        if (dragHit_ == H::TopLeft || dragHit_ == H::BottomLeft || dragHit_ == H::Left) l += d.x;
        if (dragHit_ == H::TopRight || dragHit_ == H::BottomRight || dragHit_ == H::Right) r += d.x;
        if (dragHit_ == H::TopLeft || dragHit_ == H::TopRight || dragHit_ == H::Top) t += d.y;
        if (dragHit_ == H::BottomLeft || dragHit_ == H::BottomRight || dragHit_ == H::Bottom) bo += d.y;
        // When the left edge is unchanged (a right, top or bottom grip), the right edge is set to
        // left+8; otherwise the left edge becomes right-8. Dragging a right grip until the width
        // is 3 leaves it at 8.
        if (r - l < kMinFrameSide)
            (l == b.left ? r : l) = (l == b.left ? l + kMinFrameSide : r - kMinFrameSide);
        if (bo - t < kMinFrameSide)
            (t == b.top ? bo : t) = (t == b.top ? t + kMinFrameSide : bo - kMinFrameSide);
        b = {l, t, r - l, bo - t};
    }
    f.Bounds = b;
    SyncFrameLook(f);
    // Repainting the old extent together with the new one redraws the pixels the frame has left.
    Present(core::UnionRect(before, FrameScreenExtent(f)));
}

void TInkoverCanvasForm::FrameMouseUp() {
    draggedFrame_ = nullptr;
    dragHit_ = core::FrameHit::None;
    RestoreCursors();
}

// Returns true whenever the wheel lands on a frame, so the caller does not handle it further. Only
// the memo frames turn.
bool TInkoverCanvasForm::FrameWheel(core::PointF p, int delta) {
    core::FrameHit hit;
    TFloatingFrame* f = FrameAt(p, &hit);
    if (!f) return false;
    if (f == &SelectionForCopy) return true;  // the copy selection takes the wheel and does not turn
    const core::Rect before = FrameScreenExtent(*f);
    f->RotationAngle = core::WheelRotation(f->RotationAngle, delta);
    Present(core::UnionRect(before, FrameScreenExtent(*f)));
    return true;
}

// ---- the pointer on the canvas -----------------------------------------------------------------------

void TInkoverCanvasForm::ImgCanvasMouseDown(bool right, core::PointF p) {
    TInkoverMainForm& main = *App().InkoverMainForm;
    // Sets muhenkanButton_ to 1 for left or 2 for right. ImgCanvasMouseUp reads it and clears it
    // to 0.
    if (::GetKeyState(VK_NONCONVERT) < 0 || ::GetAsyncKeyState(VK_NONCONVERT) < 0) {
        // The key may have gone down while another program had the keyboard, so the physical state counts
        // too. The press is passed on to the target when the button comes up.
        muhenkanButton_ = right ? 2 : 1;
        return;
    }
    if (!right && WheelMeasurementClick(p.y)) return;
    if (right) {
        // A right press opens the canvas menu only when no memo frame, shape frame or text box is
        // shown; otherwise it does nothing.
        if (!SelectionMemo.Visible && !SelectionMemoShape.Visible && !RectAtEditMemoTextVisible())
            PopupCanvasMenu();
        return;
    }
    const core::PenState pen = main.Pen();
    if (pen.getColor) return;  // the main timer picks the colour
    // A left press while a memo or shape frame is shown only commits that frame, preferring the
    // memo. No stroke starts, and IsInkoveringWithoutDrag skips this branch.
    if (!IsInkoveringWithoutDrag && (SelectionMemo.Visible || SelectionMemoShape.Visible)) {
        CommitSelection(SelectionMemo.Visible ? SelectionMemo : SelectionMemoShape);
        MessagePump::ProcessMessages();
        ResetHelpText();
        return;
    }
    OldMousePoint = p;
    if (ForCopyPartSelecting || ForCopyAllSelecting) {
        // A part selection starts only while no copy frame is shown.
        if (ForCopyPartSelecting && !SelectionForCopy.Visible) PathStartPoint = p;
        return;
    }
    if (pen.memoText) {
        // Cleared again so a text press leaves no free-line anchor behind.
        OldMousePoint = {};
        OpenMemoTextBox(p);
        return;
    }
    PathStartPoint = p;
    UseCursor(pen.keshigomu ? L"keshigomu.cur" : L"pen.cur");
    drawing_ = true;
    EndStrokeInk();  // a stroke whose release went astray ends here
    if (pen.fill) {
        FillRegion(Round(p.x), Round(p.y));
        RestoreCursors();
        IsMemoExist = true;
        main.SetFillChecked(false);  // the bucket is one-shot
    }
}

// Moves count only with the left button held, or while IsInkoveringWithoutDrag. The threshold is
// measured from the press point each time, so moves that come back within 3 px of it are dropped.
void TInkoverCanvasForm::ImgCanvasMouseMove(core::PointF p, bool leftHeld) {
    const core::PenState pen = App().InkoverMainForm->Pen();
    if (pen.fill || (!leftHeld && !IsInkoveringWithoutDrag)) return;
    if ((std::fabs(p.x - PathStartPoint.x) < kDragThreshold &&
         std::fabs(p.y - PathStartPoint.y) < kDragThreshold) ||
        ForCopyAllSelecting)
        return;
    if (ForCopyPartSelecting) {
        // The copy frame is sized only if the press set a start point.
        if (!IsZero(PathStartPoint)) SizeFrameToDrag(SelectionForCopy, p);
        return;
    }
    // The eraser always takes the free-line path, whatever shape is chosen.
    if (!pen.keshigomu && pen.shape != core::ShapeKind::Free) {
        if (IsZero(PathStartPoint)) return;
        // shapeDragStart_ keeps the drag origin for DrawRectMemoShape, which PenChanged reuses
        // after the release.
        shapeDragStart_ = PathStartPoint;
        SizeFrameToDrag(SelectionMemoShape, p);
        DrawRectMemoShape(p);
        return;
    }
    FreeLineStep(p);
}

UINT TInkoverCanvasForm::ScreenDpi() const {
    return platform::DpiForRect(bounds());
}

core::PenState TInkoverCanvasForm::ScreenPen() const {
    core::PenState pen = App().InkoverMainForm->Pen();
    // The width is scaled by platform::Scale to this screen's DPI and is never below 1.
    pen.width = std::max(1, platform::Scale(pen.width, ScreenDpi()));
    return pen;
}

core::MemoFont TInkoverCanvasForm::ScreenFont(const core::MemoFont& font) const {
    core::MemoFont f = font;
    f.size = std::max(1, platform::Scale(font.size, ScreenDpi()));
    return f;
}

// core::FreeLineStep draws from OldMousePoint to p into ImgCanvas, collecting the stroke's ink in
// strokeInk_. Only when it reports a step is the dirty rect touched in History and shown. Eraser
// steps do not set IsMemoExist.
void TInkoverCanvasForm::FreeLineStep(core::PointF p) {
    const core::PenState pen = ScreenPen();
    const core::FreeLineStepResult step = core::FreeLineStep(
        ImgCanvas, OldMousePoint, p,
        core::FreeLinePen{pen.width, pen.color, pen.keshigomu, platform::Scale(core::kEraserHalfSize, ScreenDpi()),
                          &strokeInk_});
    if (!step.stepped) return;
    History.Touch(step.dirty);
    if (!pen.keshigomu) {
        IsMemoExist = true;
        if (App().IconForm->IsDeskTopBoardEditing) IsImageExistOnDeskTopBoard = true;
    }
    Present(step.dirty);
}

// The release that ends a muhenkan press is passed through as the button pressed, whichever button
// comes up now. The drawing is not ended.
void TInkoverCanvasForm::ImgCanvasMouseUp(bool right, core::PointF) {
    if (muhenkanButton_) {
        const bool wasRight = muhenkanButton_ == 2;
        muhenkanButton_ = 0;
        PassClickThrough(wasRight);
        return;
    }
    if (right) return;
    IsInkoveringWithoutDrag = false;
    EndMemoDrawing();
}

// RecordStep runs before any mode check, so every release of the left button records a step.
void TInkoverCanvasForm::EndMemoDrawing() {
    drawing_ = false;
    RestoreCursors();
    // A free line or an eraser gesture, press to release (or Ctrl to Ctrl), is one step.
    RecordStep();
    const core::PenState pen = App().InkoverMainForm->Pen();
    if (ForCopyAllSelecting) return;
    if (ForCopyPartSelecting) {
        if (SelectionForCopy.Visible) {
            SelectionForCopy.HitTest = true;
            App().InkoverMainForm->SetHelpText(help::kSelection);
        }
    } else if (pen.shape != core::ShapeKind::Free && !pen.keshigomu) {
        const bool line = pen.shape == core::ShapeKind::Line || pen.shape == core::ShapeKind::SingleArrow ||
                          pen.shape == core::ShapeKind::BothArrow;
        // With renzokuLine and a line kind, the shape is committed into the memo layer at release
        // instead of staying as a movable frame.
        if (pen.renzokuLine && line) {
            if (SelectionMemoShape.Visible) CommitSelection(SelectionMemoShape);
        } else if (SelectionMemoShape.Visible) {
            // The release position, in client coordinates, becomes PathEndPoint. PenChanged
            // redraws the shape frame up to this point.
            POINT cursor;
            ::GetCursorPos(&cursor);
            ::ScreenToClient(hwnd(), &cursor);
            PathEndPoint = {static_cast<float>(cursor.x), static_cast<float>(cursor.y)};
            SelectionMemoShape.HitTest = true;
            // MoveMemoSetting is used once: when set, it is cleared and the Fukidashi recolour is
            // skipped.
            if (MoveMemoSetting) {
                MoveMemoSetting = false;
            } else if (pen.shape == core::ShapeKind::Fukidashi) {
                SetRectMemoShapeColor();
            }
            App().InkoverMainForm->SetHelpText(help::kShapePlaced);
        }
    }
    // Clearing both points marks them unset for IsZero, so moves without a new press size no
    // frame.
    OldMousePoint = {};
    PathStartPoint = {};
    MessagePump::ProcessMessages();
    RestackAfterGesture();
}

// While sizing, the frame ignores hits and rotation, and is placed by core::SizeFrameToDrag from
// PathStartPoint to p. The shape frame gets a fresh picture of kCanvasBackground and other frames
// get none. A hidden frame is shown; a shown one repaints its old and new extents.
void TInkoverCanvasForm::SizeFrameToDrag(TFloatingFrame& frame, core::PointF p) {
    const core::Rect before = frame.Visible ? FrameScreenExtent(frame) : core::Rect{};
    frame.HitTest = false;
    frame.RotationAngle = 0;
    frame.Look.strokeWidth = 2;
    frame.Bounds = core::SizeFrameToDrag(PathStartPoint, p);
    const int w = std::max(1, Round(frame.Bounds.width)), h = std::max(1, Round(frame.Bounds.height));
    if (&frame == &SelectionMemoShape) {
        frame.Picture = core::ArgbBitmap(w, h, kCanvasBackground);
    } else {
        frame.Picture = core::ArgbBitmap();
    }
    SyncFrameLook(frame);
    if (!frame.Visible) {
        ShowFrame(frame);
    } else {
        Present(core::UnionRect(before, FrameScreenExtent(frame)));
    }
}

// The picture is rebuilt on each call, so the previous preview of the drag is discarded.
// shapeInkAlpha_ records the alpha the ink was drawn with, for SetRectMemoShapeColor.
void TInkoverCanvasForm::DrawRectMemoShape(core::PointF p) {
    const core::PenState pen = ScreenPen();
    if (pen.shape == core::ShapeKind::Free) return;
    TFloatingFrame& f = SelectionMemoShape;
    const int w = std::max(1, Round(f.Bounds.width)), h = std::max(1, Round(f.Bounds.height));
    f.Picture = core::ArgbBitmap(w, h, kTransparentWhite);
    // Outlines are drawn smooth-edged by our own rasteriser; the balloon and the stamp are pictures, scaled
    // into the frame.
    if (core::DrawShapeInk(f.Picture, core::ShapeInk{pen.shape, shapeDragStart_, p, static_cast<float>(pen.width),
                                                     pen.color, pen.lineStyle})) {
        shapeInkAlpha_ = pen.color >> 24;
    } else if (pen.shape == core::ShapeKind::Fukidashi || pen.shape == core::ShapeKind::Stanp) {
        // Picture shapes are drawn at alpha 255, whatever the pen colour; with an empty source the
        // frame stays blank.
        core::ArgbBitmap* source = pen.shape == core::ShapeKind::Fukidashi ? &FukidashiBTM : &StanpPicture;
        shapeInkAlpha_ = 255;
        if (source->width() > 0) {
            // Both GDI+ bitmaps draw straight into pixels owned elsewhere and are destroyed at the
            // end of this block, before f.Picture can change.
            Gdiplus::Bitmap picture = Wrap(f.Picture);
            Gdiplus::Graphics g(&picture);
            g.SetSmoothingMode(Gdiplus::SmoothingModeAntiAlias);
            g.SetPixelOffsetMode(Gdiplus::PixelOffsetModeHalf);
            g.SetInterpolationMode(Gdiplus::InterpolationModeHighQualityBicubic);
            const float m = core::kShapeFrameMargin;
            Gdiplus::Bitmap pic = Wrap(*source);
            // The picture is inset by kShapeFrameMargin on every side; in a frame too small for
            // the margins the size is clamped to 0.
            g.DrawImage(&pic, Gdiplus::RectF(m, m, std::max(0.0f, w - 2 * m), std::max(0.0f, h - 2 * m)));
        }
    }
    SyncFrameLook(f);
    Present(FrameScreenExtent(f));
}

// The old ink alpha is passed for the recolour, then the new colour's alpha is kept for the next
// one, never below 1.
void TInkoverCanvasForm::SetRectMemoShapeColor() {
    const std::uint32_t color = App().InkoverMainForm->Pen().color;
    core::SetRectMemoShapeColor(SelectionMemoShape.Picture, color, shapeInkAlpha_);
    shapeInkAlpha_ = std::max<std::uint32_t>(1, color >> 24);
    if (SelectionMemoShape.Visible) Present(FrameScreenExtent(SelectionMemoShape));
}

// The text frame commits TextCommitPicture(); other frames commit their picture stretched to the
// rounded Bounds. core::BlendRotatedCentred blends it into ImgCanvas at Bounds, turned by the
// frame's angle. The commit is one recorded step, the frame is hidden, and both its old screen
// area and the changed canvas are repainted.
void TInkoverCanvasForm::CommitSelection(TFloatingFrame& frame) {
    if (!frame.Visible) return;
    SyncFrameLook(frame);
    const core::Rect shown = FrameScreenExtent(frame);
    core::ArgbBitmap q;
    if (&frame == &SelectionMemo) {
        q = TextCommitPicture();
    } else {
        // A frame resized with its grips commits its picture stretched to the new size.
        q = core::Stretched(frame.Picture, std::max(1, Round(frame.Bounds.width)),
                            std::max(1, Round(frame.Bounds.height)));
    }
    const core::Rect dirty = core::BlendRotatedCentred(ImgCanvas, q, frame.RotationAngle, frame.Bounds);
    History.Touch(dirty);
    RecordStep();
    if (App().IconForm->IsDeskTopBoardEditing) IsImageExistOnDeskTopBoard = true;
    IsMemoExist = true;
    frame.Visible = false;
    frame.HitTest = false;
    Present(core::UnionRect(shown, dirty));
}

// Fills at an integer pixel with the current pen colour, as one recorded step.
void TInkoverCanvasForm::FillRegion(int x, int y) {
    const core::Rect dirty = core::FillRegion(ImgCanvas, x, y, App().InkoverMainForm->Pen().color);
    History.Touch(dirty);
    RecordStep();
    Present(dirty);
    RestoreCursors();
}

// Decides which pen changes redraw a shown shape frame. A shape change redraws it up to
// PathEndPoint. Width and line style leave Fukidashi alone. A colour change recolours every shape
// kind except Stanp, after text has taken it.
void TInkoverCanvasForm::PenChanged(PenChange what) {
    const core::PenState pen = App().InkoverMainForm->Pen();
    const bool shapeShown = SelectionMemoShape.Visible;
    switch (what) {
        case PenChange::Shape:
            if (shapeShown && pen.shape != core::ShapeKind::Free) {
                DrawRectMemoShape(PathEndPoint);
                if (pen.shape == core::ShapeKind::Fukidashi) SetRectMemoShapeColor();
            }
            break;
        case PenChange::LineStyle:
        case PenChange::Width:
            if (shapeShown && pen.shape != core::ShapeKind::Fukidashi && pen.shape != core::ShapeKind::Free)
                DrawRectMemoShape(PathEndPoint);
            break;
        case PenChange::Color:
            TextPenChanged(what);
            if (shapeShown && pen.shape != core::ShapeKind::Stanp) SetRectMemoShapeColor();
            break;
        case PenChange::TextBackColor:
            TextPenChanged(what);
            break;
        case PenChange::MemoText:
            if (!pen.memoText) HideMemoTextBox();
            break;
    }
}

}  // namespace inkover
