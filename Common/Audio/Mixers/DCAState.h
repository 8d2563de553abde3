#pragma once

#include "Common/Audio/Mixers/GainSums.h"
#include "KivNet/Core/KivNetTypes.h"

// The 16 DCAs as every mixer with DCA members keeps them: pushed by the DCA levels and mutes object and rebuilt
// at each start. A channel's memberships are 16 flag bytes (anything indexable by DCA number).
struct sDCAState
{
    static constexpr int kDCAs = 16;

    GAIN mLevels[kDCAs];
    bool mMutes[kDCAs] = {};
    bool mPAFLs[kDCAs] = {};

    sDCAState()
    {
        for (GAIN& level : mLevels)
        {
            level = GAIN_OFF;
        }
    }

    // The fader plus the level of every DCA the channel belongs to, plus an offset: off when the fader or the
    // offset is off, or a member DCA's level is off or it is muted.
    template <typename tMembers>
    GAIN EffectiveLevel(GAIN fader, const tMembers& members, GAIN offset = 0) const
    {
        if (GainSums::IsOff(fader) || GainSums::IsOff(offset))
        {
            return GAIN_OFF;
        }
        SLONG level = fader;
        for (int d = 0; d < kDCAs; ++d)
        {
            if (members[d] != 0)
            {
                if (GainSums::IsOff(mLevels[d]) || mMutes[d])
                {
                    return GAIN_OFF;
                }
                level += mLevels[d];
            }
        }
        return GainSums::Limit(level + offset);
    }

    // A member of a muted DCA.
    template <typename tMembers>
    bool IsMuted(const tMembers& members) const
    {
        for (int d = 0; d < kDCAs; ++d)
        {
            if (members[d] != 0 && mMutes[d])
            {
                return true;
            }
        }
        return false;
    }

    // A member of a DCA whose PAFL is on.
    template <typename tMembers>
    bool IsPAFLed(const tMembers& members) const
    {
        for (int d = 0; d < kDCAs; ++d)
        {
            if (members[d] != 0 && mPAFLs[d])
            {
                return true;
            }
        }
        return false;
    }

    void ClearPAFLs()
    {
        for (bool& pafl : mPAFLs)
        {
            pafl = false;
        }
    }
};
