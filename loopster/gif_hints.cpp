// The GIF windows' hint labels: "No" + n and, in a window at least 200 pixels wide, the sizing hint broken
// into lines stacked above it at the bottom of the window. They show after the pointer has rested on the
// picture for 500 ms, with the colour key off so the window's extent can be seen; the timer hides them 5 s
// later, a press or the wheel at once.
#include <windows.h>
#include <mmsystem.h>

#include <memory>
#include <string>

#include "core/gif_color_rules.h"
#include "core/hint_wrap.h"
#include "loopster/gif_form.h"
#include "loopster/loopster_app.h"
#include "loopster/vcl_colors.h"
#include "platform/pump.h"
#include "platform/text_convert.h"
#include "platform/window_bounds.h"

namespace loopster {
namespace {
// Posted on the first mouse move over the picture, so the 500 ms wait runs outside the move's handler.
constexpr UINT kMsgHintEnter = WM_APP + 0x48;
constexpr DWORD kHintDelayMs = 500;
// Below this client width a window shows only its "No" label.
constexpr int kHintTextMinWidth = 200;
// The line height of the hint text is the height of this text.
constexpr wchar_t kLineSample[] = L"あいうえお";

LabelFont HintFont() {
    LabelFont f;
    f.Name = L"MS UI Gothic";
    f.Height = 12;
    f.Bold = false;
    f.Color = kClLime;
    return f;
}

bool PointerInside(const RECT& r) {
    POINT p{};
    ::GetCursorPos(&p);
    return p.x >= r.left && p.x < r.right && p.y >= r.top && p.y < r.bottom;
}
}  // namespace

bool TGIFForm::CreateHintLabels() {
    auto first = std::make_unique<TBevelLabel>();
    if (!first->Create(hwnd(), false)) return false;
    first->SetFont(HintFont());
    first->SetColor(kClGray);
    first->Tag = Tag;
    first->SetCaption(L"No" + std::to_wstring(Tag));
    first->OnMouseDown = [this](TBevelLabel&, const LabelMouse& m) { LblHintMouseDown(m); };
    first->OnMouseMove = [this](TBevelLabel&, const LabelMouse& m) { LblHintMouseMove(m); };
    ABevelLabel.push_back(std::move(first));
    FormResize();
    return true;
}

void TGIFForm::HideHintLabels() {
    bool any = false;
    for (auto& label : ABevelLabel) {
        any = any || label->visible();
        label->SetVisible(false);
    }
    // The picture is drawn again where the labels were at once, before the key may come back on: a keyed
    // window takes its shape from what was last drawn.
    if (any) ::RedrawWindow(hwnd(), nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
}

void TGIFForm::Image1MouseEnter() {
    platform::MessagePump::WaitWhilePumping(kHintDelayMs);
    if (!visible() || !PointerInside(bounds())) return;
    SetColorKeyOn(false);
    if (ABevelLabel.empty() || ABevelLabel[0]->visible()) return;
    for (auto& label : ABevelLabel) label->SetVisible(true);
    App().LoopsterForm->HintShowTime = core::TimeMark(::timeGetTime());
    App().LoopsterForm->WakeTimer1();
}

void TGIFForm::onDpiChanged(UINT, UINT newDpi) {
    // The picture keeps its pixels; the hint texts are made for the new scale and laid out again.
    for (auto& label : ABevelLabel) label->ApplyDpi(newDpi);
    FormResize();
}

void TGIFForm::FormResize() {
    if (ABevelLabel.empty()) return;
    TLoopsterForm& main = *App().LoopsterForm;
    main.FormResizing = true;
    HideHintLabels();
    RECT client{};
    ::GetClientRect(hwnd(), &client);
    const int width = client.right, height = client.bottom;

    TBevelLabel& first = *ABevelLabel[0];
    const std::wstring number = L"No" + std::to_wstring(Tag);
    first.SetCaption(number);
    const int numberHeight = first.TextHeight(number);
    first.SetBounds(0, 0, first.TextWidth(number) + scale(5), numberHeight);

    if (width < scale(kHintTextMinWidth)) {
        ABevelLabel.resize(1);
    } else {
        const int lineHeight = first.TextHeight(kLineSample);
        const core::WrappedHint wrapped =
            core::WrapHintLabels(platform::ToU16(main.LBLHintText), width,
                                 lineHeight > 0 ? height / lineHeight : 0, first.TextWidthMeasure());
        const std::size_t count = static_cast<std::size_t>(wrapped.Count);
        while (ABevelLabel.size() < count) {
            auto line = std::make_unique<TBevelLabel>();
            if (!line->Create(hwnd(), false)) break;
            line->CopyLookFrom(first);
            line->SetWordWrap(false);
            line->Tag = Tag;
            line->OnMouseDown = first.OnMouseDown;
            line->OnMouseMove = first.OnMouseMove;
            ABevelLabel.push_back(std::move(line));
        }
        ABevelLabel.resize(std::min(ABevelLabel.size(), count));
        for (std::size_t i = 1; i < ABevelLabel.size(); ++i) {
            const std::size_t c = i - 1;
            ABevelLabel[i]->SetCaption(c < wrapped.Captions.size() ? platform::ToWide(wrapped.Captions[c])
                                                                   : std::wstring());
            ABevelLabel[i]->SetBounds(0, 0, width, lineHeight);
        }
    }
    // Stacked from the bottom of the window: the last line lowest, "No" + n on top.
    int top = height;
    for (auto it = ABevelLabel.rbegin(); it != ABevelLabel.rend(); ++it) {
        const RECT r = (*it)->BoundsRect();
        top -= r.bottom - r.top;
        (*it)->SetBounds(r.left, top, r.right - r.left, r.bottom - r.top);
    }
    platform::MessagePump::ProcessMessages();
    main.FormResizing = false;
}

void TGIFForm::LblHintMouseDown(const LabelMouse& m) {
    TLoopsterForm& main = *App().LoopsterForm;
    main.ActiveForm = this;
    if (m.Button == LabelButton::Left) {
        MouseDownPos = platform::PointerAtMessage();
        watchingDrag_ = true;
    } else if (m.Button == LabelButton::Right) {
        HideHintLabels();
        main.OpenPopupMenu(*this);
    }
}

void TGIFForm::LblHintMouseMove(const LabelMouse& m) {
    FollowDrag(m.Keys);
}

bool TGIFForm::HintMessage(UINT msg, WPARAM, LPARAM) {
    switch (msg) {
        case WM_MOUSEMOVE:
            if (!mouseOnPicture_) {
                mouseOnPicture_ = true;
                TRACKMOUSEEVENT track{sizeof(track), TME_LEAVE, hwnd(), 0};
                ::TrackMouseEvent(&track);
                ::PostMessageW(hwnd(), kMsgHintEnter, 0, 0);
            }
            return false;
        case WM_MOUSELEAVE:
            mouseOnPicture_ = false;
            return true;
        case kMsgHintEnter:
            Image1MouseEnter();
            return true;
        case WM_SIZE:
            FormResize();
            return false;
    }
    return false;
}

}  // namespace loopster
