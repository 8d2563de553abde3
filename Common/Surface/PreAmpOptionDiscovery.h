#pragma once

#include "Common/AddressBook/SurfaceParameters.h"
#include "KivNet/Core/NetObject.h"
#include "KivNet/Core/ParameterTable.h"
#include "KivNet/Core/ValueConversions.h"

#include <atomic>
#include <functional>
#include <string>

// "PreAmp Option Discovery": mirrors the engine unit's trim-on-surface flags ("PreAmp Option Manager", one per
// input, linked with inform-now) and tells its owner of each input whose flag changed. A non-zero option means
// the surface treats the input as one without a pre-amp and offers its trim. Every option is 1 until the
// manager has answered; every option received is passed on to the object's own listeners. Messages come on the
// dispatch thread; the options may be read from any thread.
class cPreAmpOptionDiscovery : public cNetObject, public sPreAmpOptionDiscoveryParameters
{
public:
    static constexpr UBYTE kInputs = kOption.mCount;
    static constexpr UWORD kFirstOption = kOption.mMethod;
    using tOptionChanged = std::function<void(UBYTE input)>;

    cPreAmpOptionDiscovery(const std::string& unitPrefix, tOptionChanged changed);
    ~cPreAmpOptionDiscovery() override;

    // The option byte of inputs 0 to 47; 0 beyond.
    UBYTE GetPreAmpOption(UBYTE input) const { return input < kInputs ? BoolToUBYTE(mOptions[input]) : 0; }

private:
    static bool TakeOption(cPreAmpOptionDiscovery& discovery, UWORD input, const cKivNetMessage& message);

    // The options: each received one is passed on as it came before the owner hears of a change.
    using tRow = sParameterRow<cPreAmpOptionDiscovery>;
    static const tRow kParameterRows[];
    static const cParameterTable<cPreAmpOptionDiscovery> kParameters;

    tOptionChanged mChanged;
    std::atomic<bool> mOptions[kInputs];
};
