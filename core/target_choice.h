// Choosing the window a memo session writes on: after the start message box closes the user has a few
// seconds to activate it; a short settling period then lets a quick switch to another window win.
#pragma once
#include <cstdint>

namespace core {

inline constexpr std::uint32_t kTargetChoiceMs = 5000;
inline constexpr std::uint32_t kTargetSettleMs = 2000;
inline constexpr std::uint32_t kTargetSettlePollMs = 50;
// Pause between looks at the foreground window while nothing acceptable is active, so the wait neither
// spins a core nor stops the program's own windows from painting.
inline constexpr std::uint32_t kTargetChoicePollMs = 10;

// What the choice needs to know about the foreground window (handle 0: there is none).
struct ForegroundFacts {
    std::uintptr_t handle = 0;
    bool owned = false;  // has an owner window: a dialog or tool window of some other window
    bool visible = false;
    bool minimised = false;
};

// The system as the choice sees it; the platform implements it, tests script it.
class TargetChoiceHost {
public:
    virtual ~TargetChoiceHost() = default;
    virtual std::uint32_t Ticks() = 0;  // milliseconds, wrapping at 2^32
    virtual ForegroundFacts Foreground() = 0;
    virtual void Pause(std::uint32_t ms) = 0;  // keeps processing messages meanwhile
};

// A window can carry a memo session when it is a visible, not minimised top-level window that is not
// owned by another and is not the program's own hidden owner window.
bool IsTargetCandidate(const ForegroundFacts& window, std::uintptr_t inkoverOwner);

// The chosen target, or 0 when nothing acceptable became active within kTargetChoiceMs.
std::uintptr_t ChooseTargetWindow(TargetChoiceHost& host, std::uintptr_t inkoverOwner);

}  // namespace core
