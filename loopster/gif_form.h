// The GIF windows No1..No5: borderless windows whose blue background is made transparent by a
// colour key. No1 (TLoopsterForm) also carries the command receiver and the shared state.
#pragma once
#include <windows.h>

#include <array>
#include <string>
#include <vector>

#include "core/showed_gif_history.h"
#include "platform/form.h"
#include "platform/settings_file.h"

namespace loopster {

class TGIFForm : public platform::Form {
public:
    // n is the window number 1..5, also the form's tag.
    bool Create(int n);
    int Tag = 0;

protected:
    virtual const wchar_t* ClassName() const;
};

class TLoopsterForm : public TGIFForm {
public:
    bool CreateMain();

    std::wstring Folda;
    std::wstring DataFolda;
    bool IsStart = true;
    std::array<std::wstring, 6> AniFileName;
    std::array<bool, 6> IsMove{};
    HWND PrintFormHWND = nullptr;

    // State that Inkover's commands set (channel.cpp); arrays are indexed by window number 1..5.
    TGIFForm* ActiveForm = nullptr;
    std::array<bool, 6> IsTopMost{};
    std::array<COLORREF, 6> GIFAniTransparentColor{16711680, 16711680, 16711680, 16711680, 16711680, 16711680};
    bool IsAllGIFTransparent = false;
    bool IsInkovering = false;
    bool IsPopupMenuOfInkover = false;
    DWORD PopupMenuStartTime = 0;
    std::array<bool, 6> AnimeFormVisibleOnPopupMenuShow{};
    std::vector<core::ShowedGIFAniData> ShowedGIFAniData;
    std::wstring DownLoadedGIFFile;

    std::wstring ConfigPath() const { return platform::SettingsFile::InDataFolder(DataFolda).Path(); }

    // Runs one command of Inkover's (the text of the receiver edit).
    void Edit1Change();
    // Sends one notification to Inkover's settings window.
    void SendData(const std::wstring& text);

protected:
    const wchar_t* ClassName() const override { return L"TLoopsterForm"; }
    bool onCloseQuery() override;
    void onClose() override;

private:
    void WriteShutdownSettings();
    static LRESULT CALLBACK Edit1Proc(HWND w, UINT msg, WPARAM wp, LPARAM lp);
    HWND edit1_ = nullptr;
    WNDPROC edit1OldProc_ = nullptr;
};

}  // namespace loopster
