// Loopster's access to the shared "Config.ini".
#pragma once
#include <array>
#include <string>

namespace loopster {

struct WindowShutdownState {
    int left = 0, top = 0, width = 0, height = 0;
    std::wstring fileName;
    bool isMove = false;
};

struct ShutdownSettings {
    std::array<WindowShutdownState, 6> windows;  // 1..5
    int panelSosaX = 0;
    int panelSosaY = 0;
};

class Config {
public:
    explicit Config(std::wstring path) : path_(std::move(path)) {}
    bool Exists() const;
    // Renames the keys older versions wrote (window 1 without a number, unnumbered pattern keys).
    void MigrateOlderKeys() const;
    void WriteShutdownSettings(const ShutdownSettings& s) const;

private:
    std::wstring path_;
};

}  // namespace loopster
