#pragma once

#include "Common/AddressBook/SurfaceParameters.h"
#include "Common/Shared/ChannelStripType.h"
#include "Common/Surface/ProcessingSurfaceVisibility.h"
#include "KivNet/Core/NetObject.h"
#include "KivNet/Core/ParameterTable.h"

#include <memory>
#include <string>

// "Control Surface Channel Selector Lite": follows the engine's "Channel Selector" (the selected channel and
// the types of its outer PEQ bands), has the processing section's controls shown or hidden for it, and drives
// the section's pre-amp gain rotary, which sets the selected channel's pre-amp gain when it has a pre-amp and
// its trim otherwise, with the trim LED saying which. Dispatch thread only.
class cChannelSelectorLite : public cNetObject, public sChannelSelectorLiteParameters
{
public:
    // Channel kinds: input channel, FX return, mix output, monitor, none.
    static constexpr UBYTE kKindInput = 0;
    static constexpr UBYTE kKindFXReturn = 1;
    static constexpr UBYTE kKindMixOutput = 2;
    static constexpr UBYTE kKindMonitor = 4;
    static constexpr UBYTE kKindNone = 5;

    cChannelSelectorLite(const char* name, cProcessingSurfaceVisibilityActuatorInterface* actuator,
                         const IcProcessingSourceQuery* sources, const std::string& unitPrefix);
    ~cChannelSelectorLite() override;

    // The source of input n (or its pre-amp option) changed; the mix outputs' sources changed.
    void InputChanged(UBYTE input);
    void MixOutputsChanged();

    static UBYTE KindOf(eChannelStripType type, UBYTE number);
    bool HasPreAmp() const;
    UBYTE GetKind() const { return mKind; }
    UWORD GetPreampGain() const { return mPreampGain; }
    UWORD GetTrim() const { return mTrim; }

private:
    // The parameters' messages and the answers to a new listener walk this table: the selection and the band
    // types show or hide the section's controls, the gains and the rotary go through GainReceived, and the
    // rotary's value and range and the trim LED are worked out from the channel's source when asked.
    using tRow = sParameterRow<cChannelSelectorLite>;
    static const tRow kParameterRows[];
    static const cParameterTable<cChannelSelectorLite> kParameters;

    bool TakeSelection(const cKivNetMessage& message);
    UWORD RotaryValue() const { return HasPreAmp() ? mPreampGain : mTrim; }
    void Refresh();
    void UpdateVisibility();
    void SendRange();
    void GainReceived(UWORD method, UWORD value);
    void SendRotaryValue();

    std::unique_ptr<cProcessingSurfaceVisibilityManager> mVisibility;
    const IcProcessingSourceQuery* mSources;
    eChannelStripType mType = STRIP_NONE;
    UBYTE mKind = kKindNone;
    UBYTE mNumber = 0;
    UBYTE mFirstEQType = 0;
    UBYTE mSecondEQType = 0;
    UWORD mPreampGain = 0;
    UWORD mTrim = 0;
};
