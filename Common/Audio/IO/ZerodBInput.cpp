#include "Common/Audio/IO/ZerodBInput.h"

namespace
{
constexpr UBYTE kHeldPhantomPower = 0;
constexpr UBYTE kHeldPad = 1;

void Ignore(cZerodBInput&, UWORD, SLONG)
{
}
} // namespace

cZerodBInput::cZerodBInput(const char* name)
    : cNetObject(name, kParameters.NumberOfParameters(), false, false)
{
    UseParameterTable(kParameters);
}

cZerodBInput::~cZerodBInput()
{
    Unregister();
}

// A value that differs from the one held is answered with it, to every listener. The gain a new listener hears
// is not the one held.
const cZerodBInput::tRow cZerodBInput::kParameterRows[] = {
    tRow::Of(
        kGain, 0,
        [](cZerodBInput& input, UWORD, SLONG gain) {
            if (gain != kHeldGain)
            {
                input.InformOwnUWORD(kGain, kHeldGain);
            }
        },
        [](const cZerodBInput&, UWORD) { return SLONG{kLinkGain}; }),
    tRow::Of(kPhantomPower, PARAMETER_TELLS_KEPT, &Ignore,
             [](const cZerodBInput&, UWORD) { return SLONG{kHeldPhantomPower}; }),
    tRow::Of(kPad, PARAMETER_TELLS_KEPT, &Ignore, [](const cZerodBInput&, UWORD) { return SLONG{kHeldPad}; }),
    tRow::Of(kUnlinked, PARAMETER_TELLS_KEPT, &Ignore, [](const cZerodBInput&, UWORD) { return SLONG{kHeldWord}; }),
};
const cParameterTable<cZerodBInput> cZerodBInput::kParameters(cZerodBInput::kParameterRows);
