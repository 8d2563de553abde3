#pragma once

#include "KivNet/Core/KivNetTypes.h"

#include <vector>

// The flag bytes that travel with a status request or a status to set, so that the receiver applies only part
// of a stored status; what each flag means is up to the receiver.
class cPatchFlags
{
public:
    UWORD GetNumberOfFlags() const { return static_cast<UWORD>(mFlags.size()); }
    // The flag at the index; beyond the end logs and gives 0.
    UBYTE GetFlag(UWORD index) const;
    void AddFlag(UBYTE flag) { mFlags.push_back(flag); }
    void AddFlags(const cPatchFlags& other) { mFlags.insert(mFlags.end(), other.mFlags.begin(), other.mFlags.end()); }

private:
    std::vector<UBYTE> mFlags;
};
