// TVersionForm: the about box, with the version and a link to the maker's web page.
#pragma once
#include <windows.h>

#include <functional>
#include <memory>
#include <string>

#include "platform/form.h"

namespace inkover {

class TVersionForm : public platform::Form {
public:
    TVersionForm();
    ~TVersionForm() override;
    bool Create(HWND owner);

    // The address of the maker's web page, the link label's text.
    static const wchar_t* const kMakerUrl;
    // Stops (false) and restarts (true) the main timer around opening the maker's page during a session.
    std::function<void(bool on)> EnableMainTimer;

    // A click on the link label.
    void LblURLClick();
    // The link label's colour: orange-red under the pointer, blue-violet otherwise.
    COLORREF LinkColor() const { return linkColor_; }

protected:
    void onShow() override;
    void onPaint(HDC dc, const RECT& client) override;
    LRESULT onMessage(UINT msg, WPARAM wp, LPARAM lp) override;

private:
    struct Controls;
    std::unique_ptr<Controls> c_;
    COLORREF linkColor_;
};

}  // namespace inkover
