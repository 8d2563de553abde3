#pragma once

#include "Common/Audio/Engine/StatusRecord.h"
#include "KivNet/Core/KivNetTypes.h"

#include <initializer_list>

// The mix counts that the mix mixer's status and the scene safes' status both carry at their head, in the
// order they stand there: mono and stereo groups, auxes and matrices. What follows them differs by status.
struct sStatusMixCounts
{
    UBYTE mMonoGroups = 0;
    UBYTE mStereoGroups = 0;
    UBYTE mMonoAuxes = 0;
    UBYTE mStereoAuxes = 0;
    UBYTE mMonoMatrices = 0;
    UBYTE mStereoMatrices = 0;

    // Reads the six counts, in that order.
    void ReadMixCounts(cStatusReader& reader)
    {
        for (UBYTE* count :
             {&mMonoGroups, &mStereoGroups, &mMonoAuxes, &mStereoAuxes, &mMonoMatrices, &mStereoMatrices})
        {
            *count = reader.Byte();
        }
    }
};
