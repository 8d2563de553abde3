#pragma once

#include "KivNet/Core/NetObject.h"
#include "KivNet/Core/ValueConversions.h"

#include <atomic>
#include <functional>
#include <string>

// "PreAmp Option Discovery": mirrors the engine unit's trim-on-surface flags ("PreAmp Option Manager", one per
// input, linked with inform-now) and tells its owner of each input whose flag changed. A non-zero option means
// the surface treats the input as one without a pre-amp and offers its trim. Every option is 1 until the
// manager has answered; every option received is passed on to the object's own listeners. Messages come on the
// dispatch thread; the options may be read from any thread.
class cPreAmpOptionDiscovery : public cNetObject
{
public:
    static constexpr UBYTE kInputs = 48;
    static constexpr UWORD kFirstOption = 0x1000;
    using tOptionChanged = std::function<void(UBYTE input)>;

    cPreAmpOptionDiscovery(const std::string& unitPrefix, tOptionChanged changed);
    ~cPreAmpOptionDiscovery() override;

    void EntrypointMessage(cKivNetMessage* message) override;

    // The option byte of inputs 0 to 47; 0 beyond.
    UBYTE GetPreAmpOption(UBYTE input) const { return input < kInputs ? BoolToUBYTE(mOptions[input]) : 0; }

private:
    tOptionChanged mChanged;
    std::atomic<bool> mOptions[kInputs];
};
