// Ctrl pressed alone, as the overlay's drawing mode reads it: the key is seen on the timer's ticks, and a
// press counts once Ctrl is let go without any other key having been pressed with it, so Ctrl used for a
// shortcut (Ctrl+Z, Ctrl+C) never switches the mode.
#pragma once

namespace core {

class CtrlTap {
public:
    // One look at the keyboard: Ctrl down or not, and whether another key is down or was pressed with it since
    // the last look. True on the look that sees a lone press end.
    bool Look(bool ctrlDown, bool otherKey) {
        const bool told = told_;
        told_ = false;
        if (ctrlDown) {
            if (!held_) chord_ = false;
            held_ = true;
            chord_ = chord_ || otherKey || told;
            return false;
        }
        const bool tap = held_ && !chord_ && !otherKey && !told;
        held_ = false;
        chord_ = false;
        return tap;
    }
    // Another key went down with Ctrl (told by a window that received it, Ctrl being down then): it belongs to
    // the press the next look finds, even one the looks have not seen yet.
    void Chord() { told_ = true; }
    bool held() const { return held_; }

private:
    bool held_ = false;
    bool chord_ = false;
    bool told_ = false;
};

}  // namespace core
