/*
 * Turns a control's position into a state number through a table with one fraction per state. The
 * constructor spaces the fractions evenly; the two setters replace them but keep the number of
 * states. GetStateForValue stops at the first larger fraction, so a replacement table has to rise
 * too.
 */
#include "Oru-Core/FXUnits/StateMapable.h"

#include "Common/Audio/Effects/FXProgramDefine.h"
#include "KivNet/Core/LogRoutines.h"

namespace
{
constexpr ULONG kLinearOffsetFormat = 4;
} // namespace

cStateMapable::cStateMapable(UWORD numberOfStates)
    : mStateValues(numberOfStates, 0.0f)
{
    // Starting at 1 leaves state 0 at 0 and spares a one-state map a division by 0. Five states
    // give 0, 0.25, 0.5, 0.75 and 1.
    for (UWORD i = 1; i < numberOfStates; ++i)
    {
        mStateValues[i] = static_cast<float>(i) / static_cast<float>(numberOfStates - 1);
    }
}

cStateMapable::~cStateMapable() = default;

float cStateMapable::GetStateValue(UWORD state) const
{
    return state < mStateValues.size() ? mStateValues[state] : 0.0f;
}

void cStateMapable::SetStateValues(const float* values)
{
    if (!values)
    {
        LOG_ERROR("SetStateValues without values");
        return;
    }
    // The table comes without a length, so the caller must supply at least GetNumberOfStates()
    // values.
    for (size_t i = 0; i < mStateValues.size(); ++i)
    {
        mStateValues[i] = values[i];
    }
}

UBYTE cStateMapable::GetStateForValue(float position) const
{
    const size_t n = mStateValues.size();
    if (n == 0 || position <= mStateValues[0])
    {
        return 0;
    }
    // With five even states, 0.6 passes 0.5 and stops at 0.75, which gives state 2.
    for (size_t i = 1; i < n; ++i)
    {
        if (mStateValues[i] == position)
        {
            return static_cast<UBYTE>(i);
        }
        if (mStateValues[i] > position)
        {
            return static_cast<UBYTE>(i - 1);
        }
    }
    return static_cast<UBYTE>(n - 1);
}

std::vector<float> cStateMapable::LinearOffsetStateValues(UWORD numberOfStates, const sIFXDSPParameterType& type)
{
    if (type.mFormat != kLinearOffsetFormat)
    {
        LOG_ERROR("SetStateMapForParam cannot handle eIFXDSPParamFormat: %d  for eIFXDSPParamType: %d",
                  static_cast<int>(type.mFormat), static_cast<int>(type.mType));
    }
    const UWORD steps = static_cast<UWORD>(cFXProgramDefine::RawToStep(type.mMaximum) -
                                           cFXProgramDefine::RawToStep(type.mMinimum));
    if (steps == 0)
    {
        LOG_ERROR("No steps between the minimum and maximum of eIFXDSPParamType: %d", static_cast<int>(type.mType));
        return {};
    }
    // With 8 steps, five states get 0, 0.125, 0.25, 0.375 and 0.5, and positions above 0.5 give
    // state 4.
    const float reciprocal = 1.0f / static_cast<float>(steps);
    std::vector<float> values(numberOfStates, 0.0f);
    for (UWORD k = 1; k < numberOfStates; ++k)
    {
        values[k] = static_cast<float>(k) * reciprocal;
    }
    return values;
}

void cStateMapable::SetStateMapForLinearOffsetParam(const sIFXDSPParameterType& type)
{
    const std::vector<float> values = LinearOffsetStateValues(GetNumberOfStates(), type);
    if (!values.empty())
    {
        SetStateValues(values.data());
    }
}
