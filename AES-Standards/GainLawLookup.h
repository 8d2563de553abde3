#pragma once

#include "KivNet/Core/KivNetTypes.h"

// The 256-position gain law shared by the controls that show a gain as a position: position 0 is off
// (wire gain 0), 196 is 0 dB (0x8000) and 255 is +10 dB (0x8A00). A lookup finds the position of a wire
// gain on the law, up to a top position (255, or 196 for controls that stop at 0 dB).
class cGainLawLookup
{
public:
    static constexpr int kNumberOfPositions = 256;
    static constexpr UBYTE kZeroDBPosition = 196;
    static constexpr UBYTE kTopPosition = 255;

    explicit cGainLawLookup(UBYTE topPosition);

    // The lowest position whose wire gain is at or above the gain; the top position for gains at or above
    // the top position's entry (and always when the top is 0).
    UBYTE GetPosition(UWORD gain) const;

    UBYTE GetTopPosition() const { return mTopPosition; }

    // The wire gain of a position of the law.
    static UWORD GetGain(UBYTE position);

    // The whole law, 256 strictly increasing wire gains.
    static const UWORD* GetTable();

private:
    const UWORD* mTable;
    UBYTE mTopPosition;
};
