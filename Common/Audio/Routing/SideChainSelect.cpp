/*
 * Keeps the choice of side-chain key in battery-backed memory and turns it into the two address
 * words written to the DSP. Messages, statuses, defaults and the settings found at start-up all
 * end in RefreshSource(), which resolves the key, looks up whether it is stereo and hands it to
 * the driver. The stored source stays as chosen, so messages and statuses report 255 for the own
 * channel while the driver gets the resolved index.
 */
#include "Common/Audio/Routing/SideChainSelect.h"

#include "Common/Audio/BoardLink/DSPM5637x.h"
#include "Common/Audio/BoardLink/MardoDSPs.h"
#include "Common/Audio/Engine/InputConfigurationSource.h"
#include "Common/Shared/MixerConfigurationSettings.h"
#include "KivNet/Core/LogRoutines.h"
#include "KivNet/Core/ValueConversions.h"

const cSideChainSelect::tRow cSideChainSelect::kParameterRows[] = {
    tRow::Bytes(kSideChainSource, PARAMETER_PASSED_ON, &cSideChainSelect::TakeKey, &cSideChainSelect::WriteKey),
};
const cParameterTable<cSideChainSelect> cSideChainSelect::kParameters(cSideChainSelect::kParameterRows);

cSideChainSelect::cSideChainSelect(const char* name, cSideChainSelectDriver* driver, UBYTE ownIndex, UBYTE blockBase,
                                   eMardoChannelType kind, cBatteryBackedSRAMManager* sram,
                                   const sMixerConfigurationSettings* mixerConfiguration)
    : cSourceSelectObject(name, sram)
    , mDriver(driver)
    , mOwnIndex(ownIndex)
    , mBlockBase(blockBase)
    , mKind(kind)
    , mMixerConfiguration(mixerConfiguration)
{
    UseParameterTable(kParameters);
    // The calls to Take() fix where each byte lies, so changing their order would read kept
    // settings from the wrong place. All three pointers must be set before the second validity
    // word, because Reset() writes through them.
    mValidity.TakeFirst(mRegions);
    mSource = mRegions.Take(1);
    mSafe = mRegions.Take(1);
    mAlternateTap = mRegions.Take(1);
    if (mValidity.TakeSecondOrReset(mRegions, [&] { Reset(); }))
    {
        RefreshSource();
    }
}

cSideChainSelect::~cSideChainSelect()
{
    Unregister();
}

void cSideChainSelect::RefreshSource()
{
    UBYTE key = *mSource == kOwnChannel ? mOwnIndex : *mSource;
    bool stereo = false;
    switch (mKind)
    {
    case MARDO_INPUT_CHANNEL:
    {
        if (key > 7)
        {
            LOG_ERROR("cSideChainSelect::RefreshSource: Out of range source index %u", key);
        }
        // The sum is tested as an int before it is narrowed: key 250 with block base 8 gives 258,
        // which the cast alone would turn into input 2.
        stereo =
            key + mBlockBase < 256 && cInputConfigurationSource::IsPairLinked(static_cast<UBYTE>(key + mBlockBase));
        break;
    }
    case MARDO_MIX_CHANNEL:
        if (key > 3)
        {
            LOG_ERROR("cSideChainSelect::RefreshSource: Out of range source index %u", key);
        }
        stereo = mMixerConfiguration && mMixerConfiguration->IsStereoMixChannel(static_cast<UBYTE>(key + mBlockBase));
        break;
    default:
        LOG_ERROR("cSideChainSelect::RefreshSource: Bad channel type");
        break;
    }
    // A stereo key always starts at the pair's left side.
    if (stereo && (key & 1) != 0)
    {
        // Key 5 of a linked pair becomes 4; the driver's second word, one higher, then stands for
        // channel 5.
        --key;
    }
    if (mDriver)
    {
        mDriver->WriteKey(mOwnIndex, key, stereo, IsAlternateTap());
    }
}

void cSideChainSelect::Reset()
{
    // LoadDefaults() leaves these flags alone, so the framework's defaults method does not lift a
    // scene safe.
    SetSceneSafe(false);
    SetRecallFilter(false);
    LoadDefaults();
}

bool cSideChainSelect::TakeKey(cSideChainSelect& select, UWORD, const cKivNetMessage& message)
{
    *select.mSource = message.GetUBYTE(0);
    *select.mAlternateTap = UBYTEToBool(message.GetUBYTE(1)) ? 1 : 0;
    // There is no InformAll() here: the row is marked as passed on, so the table itself forwards
    // the message to the other listeners.
    select.RefreshSource();
    return true;
}

void cSideChainSelect::WriteKey(const cSideChainSelect& select, UWORD, cKivNetMessage& message)
{
    message.SetLength(2);
    message.SetUBYTE(*select.mSource, 0);
    message.SetUBYTE(BoolToUBYTE(select.IsAlternateTap()), 1);
}

void cSideChainSelect::LoadDefaults()
{
    *mSource = kOwnChannel;
    *mAlternateTap = 1;
    RefreshSource();
    InformAll();
}

UWORD cSideChainSelect::WriteStatus(cKivNetMessage* message) const
{
    // The version, then the key's two bytes as its messages carry them.
    message->SetLength(3);
    message->SetUBYTE(kStatusVersion, 0);
    message->SetUBYTE(*mSource, 1);
    message->SetUBYTE(BoolToUBYTE(IsAlternateTap()), 2);
    return 3;
}

void cSideChainSelect::SetStatus(const cKivNetMessage* message)
{
    if (AcceptStatus(message, {{kStatusVersion, 3}}, "Side chain select version mismatch") < 0)
    {
        return;
    }
    const UBYTE source = message->GetUBYTE(1);
    const bool alternate = UBYTEToBool(message->GetUBYTE(2));
    // A status that changes nothing ends here, with no DSP write and no message to listeners.
    if (source == *mSource && alternate == IsAlternateTap())
    {
        return;
    }
    *mSource = source;
    *mAlternateTap = alternate ? 1 : 0;
    RefreshSource();
    InformAll();
}

cSideChainSelectDriver::cSideChainSelectDriver(const char* name, cDSPM5637x* dsp, UBYTE ownIndex, UBYTE blockBase,
                                               eMardoChannelType kind, UWORD addressSymbol, UWORD tapSymbol,
                                               UWORD alternateTapSymbol, cBatteryBackedSRAMManager* sram,
                                               const sMixerConfigurationSettings* mixerConfiguration)
    : mDSP(dsp)
    , mAddressBase(cMardoDSPs::GetEquateValue(addressSymbol))
    , mTap(cMardoDSPs::GetEquateValue(tapSymbol))
    , mAlternateTap(cMardoDSPs::GetEquateValue(alternateTapSymbol))
{
    // The select may call WriteKey() while it is being constructed, so the DSP pointer and the
    // looked-up addresses are set in the initialiser list, before this line.
    mNetObject = new cSideChainSelect(name, this, ownIndex, blockBase, kind, sram, mixerConfiguration);
}

cSideChainSelectDriver::~cSideChainSelectDriver()
{
    DeleteNetObject();
}

void cSideChainSelectDriver::WriteKey(UBYTE ownIndex, UBYTE keyIndex, bool stereo, bool alternate)
{
    if (!mDSP)
    {
        return;
    }
    // With own index 3, key 4 and a tap value of 0x100, word A + 6 gets 0x104 and word A + 7 gets
    // 0x105 if stereo, otherwise 0x104 again.
    const ULONG value = (alternate ? mAlternateTap : mTap) + keyIndex;
    mDSP->WriteULONGXMem(mAddressBase + 2 * ownIndex, value);
    mDSP->WriteULONGXMem(mAddressBase + 2 * ownIndex + 1, stereo ? value + 1 : value);
}
