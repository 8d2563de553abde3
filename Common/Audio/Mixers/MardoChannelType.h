#pragma once

#include "KivNet/Core/KivNetTypes.h"

// Channel kinds as the channel model numbers them: the kind of a monitor source, of a side-chain select's
// own channel and of the channel whose pre-amplifier assignments the patch bay renews.
enum eMardoChannelType : UBYTE
{
    MARDO_INPUT_CHANNEL = 0,
    MARDO_MIX_CHANNEL = 2,
    MARDO_FX_UNIT = 5,
};
