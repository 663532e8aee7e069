// TMsgBoxForm: the borderless box that explains a colour pick before it starts, with a check box that
// stops the explanation from being shown again for the requester that opened it.
#pragma once
#include <windows.h>

#include <string>
#include <string_view>

#include "loopster/bevel_label.h"
#include "platform/form.h"
#include "platform/handles.h"

namespace loopster {

// Who opened the box: the GIF windows (TLoopsterForm) or the control panel's pick on the full-screen form.
enum class TMsgSender { LoopsterForm, FullScreenForm };

class TMsgBoxForm : public platform::Form {
public:
    // FormCreate: the hidden box with its controls, owned by `owner`.
    bool Create(HWND owner);

    // What a requester does: sets LblMsg's text, centres the box on the screen, names itself as MsgSender
    // and shows the box modally. Ticking or unticking the check box writes the requester's setting to the
    // settings file at `configPath` at once. Returns the check box's state when the box closed, which the
    // requester keeps as its own do-not-show-again flag. The box closes only as its OK does (the button,
    // Enter, Esc or a close request), so the requester then starts its colour pick: the text tells the user
    // that the 10 seconds run from the closing of the box.
    bool ShowMsg(std::wstring_view text, TMsgSender sender, const std::wstring& configPath);

    TMsgSender MsgSender = TMsgSender::LoopsterForm;
    // Set while the box is prepared for showing: check-box events are then ignored.
    bool IsFormShowing = false;

    // The settings section the check box stands for with a requester.
    static std::u16string_view NoShowSection(TMsgSender sender);

    HWND LblMsg() const { return lblMsg_; }
    HWND CheckBoxMsg() const { return checkBoxMsg_; }
    HWND BtnMsgOK() const { return btnMsgOK_; }
    const TBevelLabel& BevelLabel1() const { return bevelLabel1_; }

    // Width of the blue frame around the client area.
    static constexpr int kFrameWidth = 5;
    static constexpr int kClientWidth = 308;
    static constexpr int kClientHeight = 196;
    static constexpr int kTitleHeight = 25;

protected:
    bool onCloseQuery() override;
    void onPaint(HDC dc, const RECT& client) override;
    LRESULT onMessage(UINT msg, WPARAM wp, LPARAM lp) override;

private:
    void CreateControls();
    // Before every showing: the check box starts unticked.
    void FormShow();
    void CheckBoxMsgClick();
    void BtnMsgOKClick();
    void RunModal();
    void PaintFrame();
    void CentreOnScreen();
    void LoadTitleIcon();
    void LayOut();
    void onDpiChanged(UINT oldDpi, UINT newDpi) override;
    LRESULT ControlColour(HDC dc, HWND control);

    HWND lblMsg_ = nullptr;
    HWND checkBoxMsg_ = nullptr;
    HWND btnMsgOK_ = nullptr;
    TBevelLabel bevelLabel1_;
    platform::DpiFont textFont_;
    platform::UniqueGdiObject skyBlueBrush_;
    platform::UniqueIcon ownIcon_;
    HICON icon_ = nullptr;
    std::wstring configPath_;
    bool modalDone_ = false;
    bool modalRunning_ = false;
};

}  // namespace loopster
