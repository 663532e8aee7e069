#include "core/target_choice.h"

namespace core {

bool IsTargetCandidate(const ForegroundFacts& window, std::uintptr_t inkoverOwner) {
    return window.handle != 0 && window.handle != inkoverOwner && !window.owned && window.visible &&
           !window.minimised;
}

namespace {

// Elapsed time since `since`; unsigned arithmetic keeps it right across the tick counter's wrap.
std::uint32_t Since(TargetChoiceHost& host, std::uint32_t since) {
    return host.Ticks() - since;
}

// After `chosen` became active: a different acceptable window activated within the settling period
// replaces it; one that is minimised, owned or hidden meanwhile does not.
std::uintptr_t Settle(TargetChoiceHost& host, std::uintptr_t chosen, std::uintptr_t inkoverOwner) {
    const std::uint32_t start = host.Ticks();
    while (Since(host, start) < kTargetSettleMs) {
        host.Pause(kTargetSettlePollMs);
        const ForegroundFacts now = host.Foreground();
        if (now.handle != chosen && IsTargetCandidate(now, inkoverOwner)) return now.handle;
    }
    return chosen;
}

}  // namespace

std::uintptr_t ChooseTargetWindow(TargetChoiceHost& host, std::uintptr_t inkoverOwner) {
    const std::uint32_t start = host.Ticks();
    while (Since(host, start) < kTargetChoiceMs) {
        const ForegroundFacts window = host.Foreground();
        if (IsTargetCandidate(window, inkoverOwner)) return Settle(host, window.handle, inkoverOwner);
        host.Pause(kTargetChoicePollMs);
    }
    return 0;
}

}  // namespace core
