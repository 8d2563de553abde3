#pragma once

#include "Common/AddressBook/EngineParameters.h"
#include "Common/Audio/Engine/StoredValue.h"
#include "KivNet/Core/NetObject.h"
#include "KivNet/Core/ParameterTable.h"

class cBatteryBackedSRAMManager;

// What re-links the surface's pre-amp controls when an input channel's option changes: the channel
// selector of the user interface, which attaches itself to the option manager.
class cPreAmpAssignmentTarget
{
public:
    virtual ~cPreAmpAssignmentTarget() = default;
    // Removes (remove true) or creates the links of the surface's pre-amp controls to the pre-amp of the
    // input channel's source.
    virtual void CreateInputStageBoxPreAmpAssignments(UBYTE inputChannel, bool remove) = 0;
};

// "PreAmp Option Manager": for each of the 48 input channels, whether the surface's gain control works the
// pre-amp (0) or the digital trim (1). Kept in battery-backed memory.
//
// Parameters 0x1000 + n: the flag of input channel n (one byte). Method 256 with a first byte not 0 sets
// every flag ("Trim on Surface" for all), 257 clears every flag ("Preamp on Surface" for all); each flag that
// changes is informed to every listener. With a channel selector attached, every flag change is wrapped in
// removing and re-creating that channel's pre-amp control links (ClearPair excepted).
class cPreAmpOptionManager : public cNetObject, public sPreAmpOptionParameters
{
public:
    static constexpr UWORD kFirstValidityWord = 21690;
    static constexpr UWORD kSecondValidityWord = 15437;
    static constexpr UBYTE kInputChannels = 48;

    explicit cPreAmpOptionManager(cBatteryBackedSRAMManager* sram);
    ~cPreAmpOptionManager() override;

    void EntrypointMessage(cKivNetMessage* message) override;

    void SetChannelSelector(cPreAmpAssignmentTarget* channelSelector) { mChannelSelector = channelSelector; }

    // The flag of input channel n; false for n above 47.
    bool GetFlag(UBYTE inputChannel) const;
    // Two input channels became a stereo pair: flags n and n + 1 (n even, 0 to 46) become 0, both informed.
    void ClearPair(UBYTE inputChannel);

private:
    // The flags: their messages and the answer to a new listener walk this table; a received flag is kept
    // (through the channel selector) and passed on as it came.
    using tRow = sParameterRow<cPreAmpOptionManager>;
    static const tRow kParameterRows[];
    static const cParameterTable<cPreAmpOptionManager> kParameters;

    void ChangeFlag(UBYTE inputChannel, bool flag);
    void ChangeFlagMessage(UWORD inputChannel, SLONG flag) { ChangeFlag(static_cast<UBYTE>(inputChannel), flag != 0); }
    SLONG FlagValue(UWORD inputChannel) const { return mFlags.Get(inputChannel); }
    void SetAll(bool flag);

    cPreAmpAssignmentTarget* mChannelSelector = nullptr;
    cRegionSource mRegions;
    cValidityWords mValidity;
    tStoredArray<UBYTE> mFlags;
};
