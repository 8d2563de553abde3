#pragma once

#include "KivNet/Core/KivNetTypes.h"

#include <atomic>

// The shown level of a meter and how it follows new values: the first value after a reset is taken as it is, later
// ones through the attack (largest rise, 0x7FFF jumps) and the release (largest fall, negative; 0x8001 jumps).
// Single atomic values: new values arrive on the dispatch thread, resets and settings come from the GUI thread.
class cMeterBallistics
{
public:
    explicit cMeterBallistics(GAIN resetLevel = GAIN_OFF) : mLevel(resetLevel) {}

    // The shown level after the new value v.
    GAIN Take(GAIN v);
    void Reset(GAIN level)
    {
        mHasLevel.store(false);
        mLevel.store(level);
    }

    // The shown level set as it is, the has-level flag unchanged (a level set by hand, not by a value).
    void SetLevel(GAIN level) { mLevel.store(level); }
    // A value arrived that was not shown: later values come through the ballistics.
    void MarkHasLevel() { mHasLevel.store(true); }

    GAIN Level() const { return mLevel.load(); }
    bool HasLevel() const { return mHasLevel.load(); }
    void SetAttack(GAIN attack) { mAttack.store(attack); }
    void SetRelease(GAIN release) { mRelease.store(release); }

private:
    std::atomic<bool> mHasLevel{false};
    std::atomic<GAIN> mLevel;
    std::atomic<GAIN> mAttack{0};
    std::atomic<GAIN> mRelease{0};
};
