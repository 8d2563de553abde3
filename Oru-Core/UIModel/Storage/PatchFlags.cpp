/*
 * Looks up one flag with a bounds check; a result of 0 may be a stored flag or a missing one.
 */
#include "Oru-Core/UIModel/Storage/PatchFlags.h"

#include "KivNet/Core/LogRoutines.h"

UBYTE cPatchFlags::GetFlag(UWORD index) const
{
    if (index >= mFlags.size())
    {
        LOG_ERROR("Flag at index %d does not exist. Length is %d", index, static_cast<int>(mFlags.size()));
        return 0;
    }
    return mFlags[index];
}
