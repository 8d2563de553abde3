#pragma once

#include "Common/AddressBook/EngineParameters.h"
#include "KivNet/Core/NetObject.h"

#include <vector>

class cParametricWidget;

// The network side of a parametric-EQ graph's bands, laid out as the engine's parametric-EQ intermediate is, so
// that the owning page links each parameter to the matching one of the EQ being edited: six single parameters
// (0x1003 bypass, one byte) and then, for n bands, seven blocks of n: gain (wire gain), frequency code, Q (high
// byte the Q table's index), type (one byte), constant Q (not handled), frequency range (minimum and maximum
// code) and Q ranges (not handled). Received values go to the graph and are not sent back; what the user
// dragged goes out on the next action tick. On the tick list; the handler and the tick run on the dispatch
// thread under the registry mutex. The graph creates and deletes it under the registry lock.
class cParametricWidgetDriver : public cNetObject
{
public:
    static constexpr UWORD kBypass = sParametricEqIntermediateParameters::M_BYPASS_USER;
    static constexpr UWORD kFirstBlock = sParametricEqIntermediateParameters::kFirstBandMethod;

    cParametricWidgetDriver(const char* name, UBYTE numberOfBands, cParametricWidget* widget);
    ~cParametricWidgetDriver() override;

    UWORD GainMethod(UBYTE band) const { return static_cast<UWORD>(kFirstBlock + band); }
    UWORD FrequencyMethod(UBYTE band) const { return static_cast<UWORD>(kFirstBlock + mBands + band); }
    UWORD QMethod(UBYTE band) const { return static_cast<UWORD>(kFirstBlock + 2 * mBands + band); }
    UWORD TypeMethod(UBYTE band) const { return static_cast<UWORD>(kFirstBlock + 3 * mBands + band); }
    UWORD ConstantQMethod(UBYTE band) const { return static_cast<UWORD>(kFirstBlock + 4 * mBands + band); }
    UWORD FrequencyRangeMethod(UBYTE band) const { return static_cast<UWORD>(kFirstBlock + 5 * mBands + band); }
    UWORD QRangesMethod(UBYTE band) const { return static_cast<UWORD>(kFirstBlock + 6 * mBands + band); }

    // Every band's gain, frequency, Q and frequency range, band by band, to their listeners.
    void SendAll();

    void EntrypointMessage(cKivNetMessage* message) override;
    void ActionTick() override;

private:
    // A band's value of one of the seven blocks, to the graph.
    void BandValueArrived(UWORD block, UBYTE band, const cKivNetMessage& message);
    void SendGain(UBYTE band);
    void SendFrequencyRange(UBYTE band);

    cParametricWidget* mWidget;
    UBYTE mBands;
    std::vector<GAIN> mLastGain;
    std::vector<UWORD> mLastFrequency;
    std::vector<UWORD> mLastQ;
    std::vector<UBYTE> mLastType;
    std::vector<UWORD> mRangeMinimum;
    std::vector<UWORD> mRangeMaximum;
};
