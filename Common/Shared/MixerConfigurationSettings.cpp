/*
 * Turns the nine configuration counts into two numberings of mono signals, mix channels and buses,
 * and back again. CountOfType supplies the plain counts, and the forward methods add up the sizes
 * of the blocks that come before a type. LocateMixChannel walks the same blocks in reverse lookup,
 * and the type, index, name and side queries all rest on it. The block order is therefore written
 * out in several places that must agree. The rest moves the fields to and from messages and text;
 * reading does not validate, so IsValid has to be asked separately.
 */
#include "Common/Shared/MixerConfigurationSettings.h"

#include "KivNet/Core/KivNetMessage.h"
#include "KivNet/Core/LogRoutines.h"

#include <QTextStream>

namespace
{
// Names of the channel-strip types 2 to 15, as the engine objects of mix channels are named.
const char* const kChannelStripTypeNames[] = {
    "Mono Group",    // 2
    "Stereo Group",  // 3
    "Mono Aux",      // 4
    "Stereo Aux",    // 5
    "Mono FX",       // 6
    "Stereo FX",     // 7
    "Main",          // 8
    "Main",          // 9
    "Mono Matrix",   // 10
    "Stereo Matrix", // 11
    nullptr,         // 12
    nullptr,         // 13
    "Mono Wedge",    // 14
    "Stereo IEM",    // 15
};

// Main channels of each main mix mode: allocated mix channels and buses, and those in use.
const struct
{
    // The numbering advances by this count, not by the active one, so the matrices start at the
    // same mix channel in all three four-channel modes.
    UBYTE mAllocated;
    UBYTE mActive;
} kMainChannels[] = {
    {0, 0}, // None
    {2, 2}, // LR
    {4, 3}, // LR+Msum
    {4, 3}, // LR+M
    {4, 3}, // L C R
};

// The sums are computed as int and narrowed here. In a configuration that passes IsValid,
// mix-channel numbers stay below 20, well clear of the 0xFF that means "no such mix".
UBYTE ToMixNumber(int value)
{
    return static_cast<UBYTE>(value);
}
} // namespace

UBYTE sMixerConfigurationSettings::GetNumberOfMainMixChannels(eMainMixMode mode)
{
    // The table is indexed by the mode's value, so its rows must follow eMainMixMode. The check
    // has to come before the lookup because the mode can be any byte read from a message or a
    // text.
    if (mode >= sizeof kMainChannels / sizeof kMainChannels[0])
    {
        LOG_ERROR("Unknown Main Mix Mode");
        return 0;
    }
    return kMainChannels[mode].mAllocated;
}

UBYTE sMixerConfigurationSettings::GetNumberOfMainMixChannels() const
{
    // The enum has UBYTE as its fixed underlying type, so an unknown byte survives the cast and
    // reaches the range check.
    return GetNumberOfMainMixChannels(static_cast<eMainMixMode>(mMainMixMode));
}

UBYTE sMixerConfigurationSettings::GetNumberOfActiveMainMixChannels() const
{
    if (mMainMixMode >= sizeof kMainChannels / sizeof kMainChannels[0])
    {
        LOG_ERROR("Unknown Main Mix Mode");
        return 0;
    }
    return kMainChannels[mMainMixMode].mActive;
}

// The -1 keeps "this type has no plain count" apart from a real count of 0; callers test for count
// >= 0 and then handle mains and other types themselves.
int sMixerConfigurationSettings::CountOfType(eChannelStripType type) const
{
    switch (type)
    {
    case STRIP_MONO_GROUP:
        return mMonoGroups;
    case STRIP_STEREO_GROUP:
        return mStereoGroups;
    case STRIP_MONO_FX_SEND:
        return mMonoFXSends;
    case STRIP_STEREO_FX_SEND:
        return mStereoFXSends;
    case STRIP_MONO_AUX:
        return mMonoAuxes;
    case STRIP_STEREO_AUX:
        return mStereoAuxes;
    case STRIP_MONO_MATRIX:
        return mMonoMatrices;
    case STRIP_STEREO_MATRIX:
        return mStereoMatrices;
    default:
        return -1;
    }
}

UBYTE sMixerConfigurationSettings::GetNumberOfChannels(eChannelStripType type) const
{
    // FX sends are not mix channels: they are refused below with the other types.
    const int count = CountOfType(type);
    if (count >= 0 && type != STRIP_MONO_FX_SEND && type != STRIP_STEREO_FX_SEND)
    {
        return static_cast<UBYTE>(count);
    }
    switch (type)
    {
    case STRIP_MONO_MAIN:
        // Relies on the enum order: the modes after LR are the ones with a mono main.
        return mMainMixMode > MAIN_MIX_LR ? 1 : 0;
    case STRIP_STEREO_MAIN:
        return mMainMixMode != MAIN_MIX_NONE ? 1 : 0;
    case STRIP_MONO_WEDGE:
    case STRIP_STEREO_IEM:
        // Wedges and IEMs give the invalid value quietly, while the types in the default branch
        // are logged as well.
        return kInvalidMixChannel;
    default:
        LOG_ERROR("Not Valid Function for this type of channel: %d", static_cast<int>(type));
        return kInvalidMixChannel;
    }
}

// Adds the sizes of all earlier blocks to the position inside the type's own block. With 2 mono
// and 1 stereo group, 3 mono and 1 stereo aux and mode LR+M, groups is 4, auxes 5 and mains 4:
// mono aux 1 is channel 5, stereo aux 0 is 7, the mains take 9 to 12 and mono matrix 0 is 13.
UBYTE sMixerConfigurationSettings::GetNumberOfMixChannel(eChannelStripType type, UBYTE n) const
{
    const int groups = mMonoGroups + 2 * mStereoGroups;
    const int auxes = mMonoAuxes + 2 * mStereoAuxes;
    const int mains = GetNumberOfMainMixChannels();
    switch (type)
    {
    case STRIP_MONO_GROUP:
        return n < mMonoGroups ? ToMixNumber(n) : kInvalidMixChannel;
    case STRIP_STEREO_GROUP:
        return n < mStereoGroups ? ToMixNumber(mMonoGroups + 2 * n) : kInvalidMixChannel;
    case STRIP_MONO_AUX:
        return n < mMonoAuxes ? ToMixNumber(groups + n) : kInvalidMixChannel;
    case STRIP_STEREO_AUX:
        return n < mStereoAuxes ? ToMixNumber(groups + mMonoAuxes + 2 * n) : kInvalidMixChannel;
    case STRIP_MONO_MAIN:
    case STRIP_STEREO_MAIN:
        // For the mains n is a channel within the main block, not a count of mixes, so both types
        // share one formula: 0 is the left channel of the stereo main and 2 the mono main.
        return n < mains ? ToMixNumber(groups + auxes + n) : kInvalidMixChannel;
    case STRIP_MONO_MATRIX:
        return n < mMonoMatrices ? ToMixNumber(groups + auxes + mains + n) : kInvalidMixChannel;
    case STRIP_STEREO_MATRIX:
        return n < mStereoMatrices ? ToMixNumber(groups + auxes + mains + mMonoMatrices + 2 * n)
                                   : kInvalidMixChannel;
    case STRIP_MONO_FX_SEND:
    case STRIP_STEREO_FX_SEND:
    case STRIP_MONO_WEDGE:
    case STRIP_STEREO_IEM:
        return kInvalidMixChannel;
    default:
        LOG_ERROR("Not Valid Function for this type of channel");
        return kInvalidMixChannel;
    }
}

// The bus order differs from the mix-channel order: mono FX sends come before the mono auxes and
// stereo FX sends before the stereo auxes. With 4 group buses, 1 mono FX send, 3 mono auxes, 1
// stereo FX send and 1 stereo aux, these start at buses 4, 5, 8 and 10, and the mains at 12.
UBYTE sMixerConfigurationSettings::GetBusNumberForMix(eChannelStripType type, UBYTE n) const
{
    const int groups = mMonoGroups + 2 * mStereoGroups;
    switch (type)
    {
    case STRIP_MONO_GROUP:
        return n;
    case STRIP_STEREO_GROUP:
        return ToMixNumber(mMonoGroups + 2 * n);
    case STRIP_MONO_FX_SEND:
        return ToMixNumber(groups + n);
    case STRIP_MONO_AUX:
        return ToMixNumber(groups + mMonoFXSends + n);
    case STRIP_STEREO_FX_SEND:
        return ToMixNumber(groups + mMonoFXSends + mMonoAuxes + 2 * n);
    case STRIP_STEREO_AUX:
        return ToMixNumber(groups + mMonoFXSends + mMonoAuxes + 2 * mStereoFXSends + 2 * n);
    case STRIP_MONO_MAIN:
    case STRIP_STEREO_MAIN:
        return ToMixNumber(groups + mMonoFXSends + mMonoAuxes + 2 * mStereoFXSends + 2 * mStereoAuxes + n);
    default:
        LOG_ERROR("Asked for a bus for an invalid channel strip type: %d", static_cast<int>(type));
        // 0 is also a real bus number, so the result alone does not show that the type was
        // refused.
        return 0;
    }
}

// Unlike GetNumberOfChannels, this accepts FX sends, since it uses their plain count directly.
bool sMixerConfigurationSettings::DoesMixChannelExist(eChannelStripType type, UBYTE n) const
{
    const int count = CountOfType(type);
    if (count >= 0)
    {
        return n < count;
    }
    switch (type)
    {
    case STRIP_MONO_MAIN:
        // The mono main is addressed by its place in the main block, after left and right, hence
        // number 2 and not 0.
        return n == 2 && mMainMixMode > MAIN_MIX_LR;
    case STRIP_STEREO_MAIN:
        return mMainMixMode != MAIN_MIX_NONE;
    case STRIP_NONE:
    case STRIP_MONO_WEDGE:
    case STRIP_STEREO_IEM:
        return false;
    default:
        LOG_ERROR("Checking Mix exists for unhandled type %d", static_cast<int>(type));
        return false;
    }
}

// The inverse of GetNumberOfMixChannel, so the blocks must stay in the order that method adds
// them. With 2 mono and 1 stereo group, 3 mono and 1 stereo aux and mode LR+M, channel 11 shrinks
// to 9, 7, 4 and 2, which falls into the four mains and gives the mono main with offset 2.
bool sMixerConfigurationSettings::LocateMixChannel(UBYTE m, eChannelStripType& type, UBYTE& offset) const
{
    // Walk the mix-channel blocks from the top and stop at the first that m falls into.
    const struct
    {
        eChannelStripType mType;
        // Size in mix channels, not in mixes, so stereo counts are doubled.
        int mSize;
    } blocks[] = {
        {STRIP_MONO_GROUP, mMonoGroups},
        {STRIP_STEREO_GROUP, 2 * mStereoGroups},
        {STRIP_MONO_AUX, mMonoAuxes},
        {STRIP_STEREO_AUX, 2 * mStereoAuxes},
        {STRIP_STEREO_MAIN, GetNumberOfMainMixChannels()},
        {STRIP_MONO_MATRIX, mMonoMatrices},
        {STRIP_STEREO_MATRIX, 2 * mStereoMatrices},
    };
    int remaining = m;
    for (const auto& block : blocks)
    {
        // An empty block has size 0 and can never match, so types without mixes are passed over.
        if (remaining < block.mSize)
        {
            // The first two main channels are the stereo main, the third and fourth the mono main.
            type = block.mType == STRIP_STEREO_MAIN && remaining >= 2 ? STRIP_MONO_MAIN : block.mType;
            offset = static_cast<UBYTE>(remaining);
            return true;
        }
        remaining -= block.mSize;
    }
    // The outputs are set on failure too, because GetChannelStripTypeOfMixChannel returns the type
    // without looking at the result.
    type = STRIP_NONE;
    offset = 0;
    return false;
}

eChannelStripType sMixerConfigurationSettings::GetChannelStripTypeOfMixChannel(UBYTE m) const
{
    eChannelStripType type;
    UBYTE offset;
    LocateMixChannel(m, type, offset);
    return type;
}

UBYTE sMixerConfigurationSettings::GetMixIndexOfMixChannel(UBYTE m) const
{
    eChannelStripType type;
    UBYTE offset;
    if (!LocateMixChannel(m, type, offset))
    {
        return 0;
    }
    if (type == STRIP_STEREO_MAIN || type == STRIP_MONO_MAIN)
    {
        // Left and right share index 0, while the mono main keeps 2, the number
        // DoesMixChannelExist expects for it.
        return offset < 2 ? 0 : offset;
    }
    // Two channels make one stereo mix: offsets 0 and 1 give index 0, offsets 2 and 3 give index
    // 1.
    return IsStereoMixStripType(type) ? static_cast<UBYTE>(offset / 2) : offset;
}

const char* sMixerConfigurationSettings::GetMixChannelTypeName(UBYTE m) const
{
    eChannelStripType type;
    UBYTE offset;
    if (!LocateMixChannel(m, type, offset))
    {
        return nullptr;
    }
    return GetChannelStripTypeName(type);
}

const char* sMixerConfigurationSettings::GetChannelStripTypeName(eChannelStripType type)
{
    // The name table begins at the mono group, so the type is shifted down by that value; the
    // range check keeps the index inside the table.
    if (type < STRIP_MONO_GROUP || type > STRIP_STEREO_IEM)
    {
        return nullptr;
    }
    return kChannelStripTypeNames[type - STRIP_MONO_GROUP];
}

const char* sMixerConfigurationSettings::GetMixChannelSideName(UBYTE m) const
{
    eChannelStripType type;
    UBYTE offset;
    if (!LocateMixChannel(m, type, offset))
    {
        return nullptr;
    }
    if (!IsStereoMixStripType(type))
    {
        // The empty string marks an existing mono channel, whereas null means that m lies past the
        // last one.
        return "";
    }
    // Parity is taken from the offset within the block, not from m: after 3 mono groups the first
    // stereo group starts at the odd channel 3, yet its offset 0 is the left side.
    return offset % 2 == 0 ? "Left" : "Right";
}

bool sMixerConfigurationSettings::IsStereoMixChannel(UBYTE m) const
{
    return IsStereoMixStripType(GetChannelStripTypeOfMixChannel(m));
}

UWORD sMixerConfigurationSettings::GetTotalNumberOfMixChannels() const
{
    return static_cast<UWORD>(mMonoGroups + 2 * mStereoGroups + mMonoAuxes + 2 * mStereoAuxes +
                              GetNumberOfMainMixChannels() + mMonoMatrices + 2 * mStereoMatrices);
}

UWORD sMixerConfigurationSettings::GetTotalNumberOfBuses() const
{
    return static_cast<UWORD>(mMonoGroups + 2 * mStereoGroups + mMonoFXSends + 2 * mStereoFXSends + mMonoAuxes +
                              2 * mStereoAuxes + GetNumberOfMainMixChannels());
}

// The mode is tested first, so for an unknown one the totals are not computed and nothing is
// logged. FX sends are limited by number of sends, while a stereo one still takes two of the 30
// buses.
bool sMixerConfigurationSettings::IsValid() const
{
    // An unknown main mix mode would leave every numbering without mains and log at each use.
    return mMainMixMode <= MAIN_MIX_LCR && mMonoFXSends + mStereoFXSends <= 8 && GetTotalNumberOfBuses() <= 30 &&
           GetTotalNumberOfMixChannels() <= 20;
}

bool sMixerConfigurationSettings::operator==(const sMixerConfigurationSettings& other) const
{
    return mMonoGroups == other.mMonoGroups && mStereoGroups == other.mStereoGroups &&
           mMonoFXSends == other.mMonoFXSends && mStereoFXSends == other.mStereoFXSends &&
           mMonoAuxes == other.mMonoAuxes && mStereoAuxes == other.mStereoAuxes &&
           mMainMixMode == other.mMainMixMode && mStereoMatrices == other.mStereoMatrices &&
           mMonoMatrices == other.mMonoMatrices;
}

void sMixerConfigurationSettings::WriteToBytes(UBYTE bytes[kMessageSize]) const
{
    // The message order is not the field order: the matrices come before the main mix mode, mono
    // first. The struct can therefore not be copied byte for byte.
    const UBYTE form[kMessageSize] = {mMonoGroups,  mStereoGroups, mMonoFXSends,   mStereoFXSends, mMonoAuxes,
                                      mStereoAuxes, mMonoMatrices, mStereoMatrices, mMainMixMode};
    for (UBYTE i = 0; i < kMessageSize; ++i)
    {
        bytes[i] = form[i];
    }
}

// Leaves the message length to the caller and returns the next free offset, so that further data
// can follow.
UWORD sMixerConfigurationSettings::WriteToMessage(cKivNetMessage* message, UWORD offset) const
{
    UBYTE bytes[kMessageSize];
    WriteToBytes(bytes);
    for (UBYTE i = 0; i < kMessageSize; ++i)
    {
        message->SetUBYTE(bytes[i], offset + i);
    }
    return static_cast<UWORD>(offset + kMessageSize);
}

UWORD sMixerConfigurationSettings::WriteToMessage(cKivNetMessage* message) const
{
    message->SetLength(kMessageSize);
    return WriteToMessage(message, 0);
}

UWORD sMixerConfigurationSettings::ReadFromMessage(const cKivNetMessage* message)
{
    // Tested before the first field is assigned, so a short message leaves the configuration as it
    // was.
    if (!message->HasBytes(kMessageSize))
    {
        LOG_ERROR("Mixer configuration message too short: %d", message->GetLength());
        return 0;
    }
    // The offsets must mirror the order in WriteToBytes.
    mMonoGroups = message->GetUBYTE(0);
    mStereoGroups = message->GetUBYTE(1);
    mMonoFXSends = message->GetUBYTE(2);
    mStereoFXSends = message->GetUBYTE(3);
    mMonoAuxes = message->GetUBYTE(4);
    mStereoAuxes = message->GetUBYTE(5);
    mMonoMatrices = message->GetUBYTE(6);
    mStereoMatrices = message->GetUBYTE(7);
    mMainMixMode = message->GetUBYTE(8);
    return kMessageSize;
}

void sMixerConfigurationSettings::WriteToTextStream(QTextStream& stream) const
{
    stream << 1 << '\n';
    for (UBYTE field : {mMonoGroups, mStereoGroups, mMonoFXSends, mStereoFXSends, mMonoAuxes, mStereoAuxes,
                        mMainMixMode, mStereoMatrices, mMonoMatrices})
    {
        stream << static_cast<int>(field) << '\n';
    }
}

void sMixerConfigurationSettings::ReadFromTextStream(QTextStream& stream)
{
    // toInt gives 0 for text that is not a number, so an empty or garbled first line is refused
    // like a wrong version.
    if (stream.readLine().toInt() != 1)
    {
        LOG_ERROR("Invalid Version Number");
        return;
    }
    // Same order as in WriteToTextStream, with the mode ahead of the matrices and stereo matrices
    // before mono, unlike the message form.
    for (UBYTE* field : {&mMonoGroups, &mStereoGroups, &mMonoFXSends, &mStereoFXSends, &mMonoAuxes, &mStereoAuxes,
                         &mMainMixMode, &mStereoMatrices, &mMonoMatrices})
    {
        *field = static_cast<UBYTE>(stream.readLine().toInt());
    }
}

bool sInputConfigurationSettings::operator==(const sInputConfigurationSettings& other) const
{
    for (int pair = 0; pair < kNumberOfPairs; ++pair)
    {
        if (mStereoLinked[pair] != other.mStereoLinked[pair])
        {
            return false;
        }
    }
    return true;
}
