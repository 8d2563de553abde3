#include "Oru-Core/Components/Binding/FaderLawTable.h"

#include "Common/Shared/FaderLaw.h"
#include "Oru-Core/Components/Binding/NonLinearContCntr.h"

#include <array>

const sNonLinearTable* FaderLawTable()
{
    static const auto values = []
    {
        std::array<UWORD, 256> gains{};
        for (int position = 0; position < 256; ++position)
        {
            gains[position] = FaderLaw::GainOfPosition(static_cast<UBYTE>(position));
        }
        return gains;
    }();
    static const sNonLinearTable table{values.data(), 255};
    return &table;
}

const sNonLinearTable* FaderLawTableToUnity()
{
    static const sNonLinearTable table{FaderLawTable()->Values, FaderLaw::kZeroDecibelPosition};
    return &table;
}
