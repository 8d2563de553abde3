#pragma once

#include "Common/Audio/Effects/FXDefinitionTypes.h"
#include "KivNet/Core/KivNetTypes.h"

#include <vector>

// The map between a control's position (a fraction 0 to 1) and the states of a multi-position control: one
// fraction per state, rising with the state number. A position between two state values belongs to the lower
// state, so only the exact value selects a state from below. GUI thread, owned by its control.
class cStateMapable
{
public:
    // The default map: state i of n at i / (n - 1); a map of one state holds 0.
    explicit cStateMapable(UWORD numberOfStates);
    virtual ~cStateMapable();

    cStateMapable(const cStateMapable&) = delete;
    cStateMapable& operator=(const cStateMapable&) = delete;

    UWORD GetNumberOfStates() const { return static_cast<UWORD>(mStateValues.size()); }
    // The value of a state; 0 for a state beyond the map.
    float GetStateValue(UWORD state) const;
    // Copies one value per state from the table.
    void SetStateValues(const float* values);
    // The state of a position: 0 at or below the first value, the state whose value equals the position, else
    // the highest state whose value lies below it; the last state above the last value (or for a position that
    // is not a number); 0 without states.
    UBYTE GetStateForValue(float position) const;

    // State k stands for the raw value minimum + 16 k of an offset-step parameter: state values k / steps, with
    // steps the number of steps of 16 between the type's minimum and maximum. A type of another value format is
    // logged and mapped all the same; a type without a step is logged and leaves the map.
    void SetStateMapForLinearOffsetParam(const sIFXDSPParameterType& type);
    // The map of that computation for n states; empty when the type has no step.
    static std::vector<float> LinearOffsetStateValues(UWORD numberOfStates, const sIFXDSPParameterType& type);

private:
    std::vector<float> mStateValues;
};
