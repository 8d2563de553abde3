#pragma once

#include "Common/Shared/ChannelStripType.h"
#include "KivNet/Core/KivNetTypes.h"

class cKivNetMessage;
class QTextStream;

enum eMainMixMode : UBYTE
{
    MAIN_MIX_NONE = 0,
    MAIN_MIX_LR = 1,
    MAIN_MIX_LR_MSUM = 2,
    MAIN_MIX_LR_M = 3,
    MAIN_MIX_LCR = 4,
};

// The console's mixer configuration: how many groups, FX sends, auxes and matrices of each width exist and
// which main mix mode is in force. A plain nine-byte value, copied and compared by everyone.
//
// It also numbers the mixes, one number per mono signal (a stereo mix takes two consecutive numbers):
// - mix channels: mono groups, stereo groups, mono auxes, stereo auxes, mains, mono matrices, stereo
//   matrices (FX sends are not mix channels);
// - buses: mono groups, stereo groups, mono FX sends, mono auxes, stereo FX sends, stereo auxes, mains
//   (matrices are not buses).
// The mains take 0 channels for None, 2 for LR and 4 for the three other modes, of which 3 are active: the
// stereo main (left, right), then the mono main as number 2, and a fourth that is never active.
struct sMixerConfigurationSettings
{
    static constexpr UBYTE kInvalidMixChannel = 0xFF;
    static constexpr UBYTE kMessageSize = 9;

    // Fields in memory and text order.
    UBYTE mMonoGroups = 0;
    UBYTE mStereoGroups = 0;
    UBYTE mMonoFXSends = 0;
    UBYTE mStereoFXSends = 0;
    UBYTE mMonoAuxes = 0;
    UBYTE mStereoAuxes = 0;
    UBYTE mMainMixMode = MAIN_MIX_NONE;
    UBYTE mStereoMatrices = 0;
    UBYTE mMonoMatrices = 0;

    // Main channels allocated for a mode: 0, 2 or 4; an unknown mode logs and gives 0.
    static UBYTE GetNumberOfMainMixChannels(eMainMixMode mode);
    UBYTE GetNumberOfMainMixChannels() const;
    // None 0, LR 2, the three other modes 3.
    UBYTE GetNumberOfActiveMainMixChannels() const;
    // Count of a type: groups, auxes and matrices; 1 or 0 for the mono and stereo mains; 0xFF otherwise.
    UBYTE GetNumberOfChannels(eChannelStripType type) const;

    // First mix-channel number of the n-th mix of a type, or 0xFF when it does not exist.
    UBYTE GetNumberOfMixChannel(eChannelStripType type, UBYTE n) const;
    UBYTE GetNumberOfMixChannel(const sChannelStripKey& key) const
    {
        return GetNumberOfMixChannel(key.mType, key.mNumber);
    }
    // Bus number of the n-th mix of a type (n is not checked); 0 for a type without buses.
    UBYTE GetBusNumberForMix(eChannelStripType type, UBYTE n) const;
    UBYTE GetBusNumberForMix(const sChannelStripKey& key) const { return GetBusNumberForMix(key.mType, key.mNumber); }
    bool DoesMixChannelExist(eChannelStripType type, UBYTE n) const;
    bool DoesMixChannelExist(const sChannelStripKey& key) const { return DoesMixChannelExist(key.mType, key.mNumber); }

    // From a mix-channel number back to its owner; past the last mix channel: type 0, index 0, null names.
    eChannelStripType GetChannelStripTypeOfMixChannel(UBYTE m) const;
    UBYTE GetMixIndexOfMixChannel(UBYTE m) const;
    const char* GetMixChannelTypeName(UBYTE m) const;
    // The type word the engine objects of a type's mix channels are named with ("Mono Group" ...); null for
    // the types without one.
    static const char* GetChannelStripTypeName(eChannelStripType type);
    // "Left" or "Right" for a channel of a stereo mix, "" for a mono one.
    const char* GetMixChannelSideName(UBYTE m) const;
    bool IsStereoMixChannel(UBYTE m) const;

    // Totals are wider than a byte so that a wild configuration can never wrap round into a valid one.
    UWORD GetTotalNumberOfMixChannels() const;
    UWORD GetTotalNumberOfBuses() const;
    // At most 8 FX sends, 30 buses and 20 mix channels, and a known main mix mode.
    bool IsValid() const;

    bool operator==(const sMixerConfigurationSettings& other) const;
    bool operator!=(const sMixerConfigurationSettings& other) const { return !(*this == other); }

    // Message form: MG, SG, MFx, SFx, MA, SA, MM, SM, MC. Writes nine bytes from the offset and returns
    // the offset after them; the form without offset sets the length to 9 and writes from 0.
    UWORD WriteToMessage(cKivNetMessage* message, UWORD offset) const;
    UWORD WriteToMessage(cKivNetMessage* message) const;
    // The message form's nine bytes.
    void WriteToBytes(UBYTE bytes[kMessageSize]) const;
    // Reads the nine bytes from offset 0 and returns 9; a message shorter than that is logged, changes
    // nothing and returns 0.
    UWORD ReadFromMessage(const cKivNetMessage* message);

    // Text form: the version line 1, then the nine fields in field order, one decimal number a line.
    void WriteToTextStream(QTextStream& stream) const;
    // Reads the text form; a version other than 1 logs "Invalid Version Number" and changes nothing. No
    // validity check: owners check IsValid before they adopt a configuration.
    void ReadFromTextStream(QTextStream& stream);
    sMixerConfigurationSettings& operator<<(QTextStream& stream)
    {
        ReadFromTextStream(stream);
        return *this;
    }

private:
    // Count of a type that has a plain count (groups, FX sends, auxes, matrices); -1 for any other type.
    int CountOfType(eChannelStripType type) const;
    // The owner of mix channel m: its type and its offset from the first number of that type.
    bool LocateMixChannel(UBYTE m, eChannelStripType& type, UBYTE& offset) const;
};

// One stereo-link flag per pair of input channels: flag p covers inputs 2p and 2p + 1 (counted from 0);
// set means the pair is a linked stereo input whose right channel follows its left one.
struct sInputConfigurationSettings
{
    static constexpr int kNumberOfPairs = 24;

    bool mStereoLinked[kNumberOfPairs] = {};

    bool operator==(const sInputConfigurationSettings& other) const;
    bool operator!=(const sInputConfigurationSettings& other) const { return !(*this == other); }
};
