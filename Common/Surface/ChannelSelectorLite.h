#pragma once

#include "Common/Shared/ChannelStripType.h"
#include "Common/Surface/ProcessingSurfaceVisibility.h"
#include "KivNet/Core/NetObject.h"

#include <memory>
#include <string>

// "Control Surface Channel Selector Lite": follows the engine's "Channel Selector" (the selected channel and
// the types of its outer PEQ bands), has the processing section's controls shown or hidden for it, and drives
// the section's pre-amp gain rotary, which sets the selected channel's pre-amp gain when it has a pre-amp and
// its trim otherwise, with the trim LED saying which. Dispatch thread only.
class cChannelSelectorLite : public cNetObject
{
public:
    static constexpr UWORD kSelectedChannel = 0x1000;
    static constexpr UWORD kFirstEQType = 0x1001;
    static constexpr UWORD kSecondEQType = 0x1002;
    static constexpr UWORD kPreampGain = 0x1003;
    static constexpr UWORD kTrim = 0x1004;
    static constexpr UWORD kRotaryValue = 0x1005;
    static constexpr UWORD kRotaryRange = 0x1006;
    static constexpr UWORD kTrimLED = 0x1007;
    static constexpr UWORD kBeforeUpdate = 0x1008;
    // Channel kinds: input channel, FX return, mix output, monitor, none.
    static constexpr UBYTE kKindInput = 0;
    static constexpr UBYTE kKindFXReturn = 1;
    static constexpr UBYTE kKindMixOutput = 2;
    static constexpr UBYTE kKindMonitor = 4;
    static constexpr UBYTE kKindNone = 5;

    cChannelSelectorLite(const char* name, cProcessingSurfaceVisibilityActuatorInterface* actuator,
                         const IcProcessingSourceQuery* sources, const std::string& unitPrefix);
    ~cChannelSelectorLite() override;

    void EntrypointMessage(cKivNetMessage* message) override;
    void UpdateNewObject(UWORD connectionId, UWORD handle, UWORD method, UWORD parameter) override;

    // The source of input n (or its pre-amp option) changed; the mix outputs' sources changed.
    void InputChanged(UBYTE input);
    void MixOutputsChanged();

    static UBYTE KindOf(eChannelStripType type, UBYTE number);
    bool HasPreAmp() const;
    UBYTE GetKind() const { return mKind; }
    UWORD GetPreampGain() const { return mPreampGain; }
    UWORD GetTrim() const { return mTrim; }

private:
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
