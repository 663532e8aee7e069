// TSetFontForm: the font settings dialog "フォントの設定" of text memos. It sets the family, size and style
// of the text font and whether text is written vertically; every change applies at once, and Cancel or
// closing the window puts back the font the dialog was opened with.
#pragma once
#include <windows.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/memo_font.h"
#include "platform/form.h"
#include "platform/handles.h"

namespace inkover {

// A GDI font for a text memo font (the size is the character height in pixels).
platform::UniqueGdiObject CreateMemoHFont(const core::MemoFont& font);

class TSetFontForm : public platform::Form {
public:
    TSetFontForm();
    ~TSetFontForm() override;

    bool Create(HWND owner);

    // Shows the dialog modally with its top-left corner at (x, y) on screen; the other windows of the
    // program take no input until it is closed. True when it was closed with OK.
    bool ShowModalAt(int x, int y);

    // The text font of the input box and the text frame; the dialog opens on it.
    core::MemoFont Current;
    // Called with the whole font on every change, and with the font the dialog was opened with when
    // Cancel or the window's close button takes the changes back.
    std::function<void(const core::MemoFont&)> OnFontChanged;

    // What the dialog was opened with, put back by Cancel.
    int OldFontNameIndex = -1;
    bool OldFontTategaki = false;
    int OldFontSize = core::kMemoFontSizeDefault;
    core::MemoFont OldFont;
    bool IsFontChanged = false;  // something changed since the dialog was shown
    bool IsFormShowing = false;  // the show steps are running

    // The families offered, in the list's order (filled at the first show).
    const std::vector<std::wstring>& FontNames() const { return fontNames_; }

protected:
    void onShow() override;
    void onDpiChanged(UINT oldDpi, UINT newDpi) override;
    void onClose() override;
    LRESULT onMessage(UINT msg, WPARAM wp, LPARAM lp) override;

private:
    struct Controls;
    std::unique_ptr<Controls> controls_;
    std::vector<std::wstring> fontNames_;
    bool okPressed_ = false;
    bool syncing_ = false;  // the controls are being set from Current: their handlers stay quiet

    void CreateControls();
    void FillFontNames();
    void FormActivate();
    void ComboBoxFontNameChange();
    void FontSizeChange(int size);
    void StyleChange();
    void CheckBoxTategakiChange();
    void BtnOKClick();
    void BtnCancelClick();
    // Sets the controls from Current (underline and strike-out follow the vertical box) and redraws the
    // sample.
    void Refresh();
    void Publish();
    void PaintSample(HDC dc, const RECT& r);
    void RestackAfterClose();
};

}  // namespace inkover
