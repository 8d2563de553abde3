#pragma once

#include "KivNet/Core/KivNetTypes.h"

#include <QMetaType>

// How a continuous value is shown as text: the format type of the value interpreter, a parameter (for most
// types the number of decimals) and whether the unit follows the value without a blank.
struct sKivCCFormat
{
    SLONG mType;
    SLONG mPrecision;
    UBYTE mCompactUnits;

    bool operator==(const sKivCCFormat& other) const
    {
        return mType == other.mType && mPrecision == other.mPrecision && mCompactUnits == other.mCompactUnits;
    }
    bool operator!=(const sKivCCFormat& other) const { return !(*this == other); }
};

Q_DECLARE_METATYPE(sKivCCFormat)

// The predefined display formats given to user controls and value interpreters.
constexpr int kNumberOfPredefinedKivCCFormats = 42;
extern const sKivCCFormat kPredefinedKivCCFormats[kNumberOfPredefinedKivCCFormats];
