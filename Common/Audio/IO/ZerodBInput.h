#pragma once

#include "Common/AddressBook/EngineParameters.h"
#include "KivNet/Core/NetObject.h"
#include "KivNet/Core/ParameterTable.h"

// "Zero dB Mic-Pre": holds a pre-amp at fixed settings. The engine links its parameters 0x1000, 0x1001 and
// 0x1002 to the gain (0x1001), phantom power (0x1002) and pad (0x1003) of a chosen analogue input; whatever
// other value arrives on one of its parameters is answered, to every listener, with its own.
//
// A new listener receives 0x1000: 0x9400 (20 dB), 0x1001: 0, 0x1002: 1, 0x1003: 0x8000. Answers after a
// differing value: 0x1000: 0x9900 (25 dB, the value held, not the one a new link receives), 0x1001: 0,
// 0x1002: 1, 0x1003: 0x8000.
class cZerodBInput : public cNetObject, public sZerodBInputParameters
{
public:
    static constexpr UWORD kLinkGain = 0x9400;
    static constexpr UWORD kHeldGain = 0x9900;
    static constexpr UWORD kHeldWord = 0x8000;

    explicit cZerodBInput(const char* name);
    ~cZerodBInput() override;

private:
    using tRow = sParameterRow<cZerodBInput>;
    static const tRow kParameterRows[];
    static const cParameterTable<cZerodBInput> kParameters;
};
