// The stage of the moving animations (TLoopsterFullScreenForm): a borderless form over the whole virtual
// desktop whose colour is keyed out and which lets clicks through, so only its pictures are seen. It holds
// one picture per GIF window and the engine that moves them on Loopster's 200 ms tick
// (move_anime_engine.cpp). Between two ticks a picture glides from its previous place to its new one.
#pragma once
#include <windows.h>

#include <array>
#include <cstdint>
#include <memory>
#include <random>
#include <vector>

#include "core/geometry.h"
#include "core/move_anime_data.h"
#include "loopster/bevel_label.h"
#include "loopster/gif_view.h"
#include "platform/form.h"
#include "platform/handles.h"

namespace loopster {

class TLoopsterForm;

// Picture n of the stage (ImgF<n>): window n's GIF while it moves, with the engine's state of it.
struct TImgF {
    GifView View;
    bool HasGIF = false;
    bool Visible = false;
    core::Rect Bounds;  // its place after the last step, in the stage's coordinates
    int MoveAnimeDataNo = -1;
    int Movedx = 0, Movedy = 0;
    bool IsImgFVisible = false;  // waits to be shown because it overlapped another picture
    // Where it is drawn now, and the place the glide started from; a jump is drawn at once.
    core::Rect Drawn;
    core::Point GlideFrom;
    bool Jumped = false;
};

class TLoopsterFullScreenForm : public platform::Form {
public:
    bool Create(HWND owner);

    std::array<TImgF, 6> AImgF;  // 1..5
    int TargetGIFNo = 0;
    bool IsMoveAnimeTopMost = false;
    bool FullScreenFormColorChanging = false;
    LONG_PTR EXStyle = 0;
    // Pictures are drawn between ticks at their interpolated places; off, they move by whole steps.
    bool IsGlide = true;
    void SetGlide(bool on);

    // Whether the stage is shown; kept here so the idle tick asks the system nothing.
    bool Showing() const { return showing_; }
    COLORREF Color() const { return color_; }
    // New colour key (the pictures are drawn over it again).
    void SetFormColor(COLORREF c);
    // A new colour key chosen by the user: pictures near the desktop's edge pulled inside, the key changed
    // with the click-through kept, Inkover told, the panel's colour box updated.
    void ChangeFormColor(COLORREF c);

    // The start procedure: takes in every window whose IsMove is set and that is not moving yet.
    void StartProcedure();
    // The stage's steps of the 200 ms tick: waiting pictures, the move step, z-order, click-through.
    void Tick(DWORD now);
    // Stops window TargetGIFNo: picture hidden, window shown again.
    void StopTargetGIF();
    // Window n and its picture hidden (the window stays hidden); the stage closes when nothing moves.
    void HideGIFAniForm(int n);
    // Stops window n without showing it (the command "Hide" + n).
    void StopKeepingWindowHidden(int n);
    bool AnyPictureVisible() const;

    // The frame of the movement range the settings dialog shows (ImgRect): a red outline over the range's
    // outermost pixels, on the stage's key colour so only the outline is seen.
    struct TImgRect {
        bool Visible = false;
        core::Rect Bounds;  // the frame's picture, in the stage's coordinates
    } ImgRect;
    // The number label "No" + n of picture n, at the picture's bottom-left (shown by the panel's hover).
    void ShowGIFNoLabel(int n, bool on);
    bool GIFNoLabelVisible(int n) const { return n >= 1 && n <= 5 && lblVisible_[n]; }

    void ShowImgRect(const core::Rect& picture);
    void HideImgRect();

protected:
    LRESULT onMessage(UINT msg, WPARAM wp, LPARAM lp) override;
    void onShow() override;
    void onClose() override;

private:
    void ShowPicture(int n, bool on);
    void ReturnGIF(int n);
    void Invalidate(const core::Rect& r);
    // Where picture p is drawn now, with its number label.
    void InvalidateDrawn(const TImgF& p);
    core::Rect GIFNoLabelRect(int n) const;
    void InvalidateImgRect();
    void PaintImgRect(HDC dc, const RECT& paint) const;
    void MoveStep(int n, DWORD now, const core::Rect& desktop);
    void Glide(DWORD now);
    void UpdateGlideTimer();
    void FrameTimer();
    void ScheduleFrames();
    void Paint();
    void PaintBand(HDC dc, const RECT& r, HBRUSH background);
    HDC PaintBuffer(HDC dc, int w, int h);
    void PublishPaintedPixels();
    void ReleasePaintBuffer();
    // A press on a picture while a colour pick waits: its colour becomes the stage's colour key.
    void ImgF1MouseDown(POINT client);

    // LblGIFNo: drawn on the stage's own painting, over the pictures; the label windows stay hidden and
    // give their look.
    std::array<std::unique_ptr<TBevelLabel>, 6> LblGIFNo;
    std::array<bool, 6> lblVisible_{};
    std::array<SIZE, 6> lblSize_{};
    COLORREF color_ = RGB(0, 0, 255);
    bool showing_ = false;
    bool gliding_ = false;
    DWORD lastStep_ = 0;
    std::mt19937 random_;
    // The paint buffer (a megabyte), kept between paints.
    static constexpr int kPaintBufferPixels = 1 << 18;
    platform::UniqueGdiObject bufBmp_;
    platform::UniqueMemDc bufDc_;
    HGDIOBJ bufOld_ = nullptr;
    int bufW_ = 0, bufH_ = 0;
    std::uint64_t paintedPixels_ = 0;
    DWORD publishedAt_ = 0;
};

// MoveAnimeStart: shows the stage, whose show runs the start procedure.
void MoveAnimeStart();
// MoveAnimeStop: closes the stage, which stops every moving animation.
void MoveAnimeStop();
// "移動アニメーションをする" for the active window.
void MenuMoveAnimeClick(TLoopsterForm& f);

}  // namespace loopster
