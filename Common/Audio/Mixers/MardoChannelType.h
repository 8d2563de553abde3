#pragma once

#include "KivNet/Core/KivNetTypes.h"

// Channel kinds as the channel model numbers them: the kind of a monitor source, of a side-chain select's
// own channel, of the channel whose pre-amplifier assignments the patch bay renews and the processing
// category of the channel selector's selection (5 there means no processing).
enum eMardoChannelType : UBYTE
{
    MARDO_INPUT_CHANNEL = 0,
    MARDO_FX_RETURN = 1,
    MARDO_MIX_CHANNEL = 2,
    MARDO_FX_UNIT = 5,
    MARDO_NO_CHANNEL = 5,
};
