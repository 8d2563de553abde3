/*
 * Lays out the mix channel records as groups, auxes, mains and matrices, in that order, and brings
 * gains and listeners up to date when the configuration, a DCA or the PAFL state changes. The
 * records live in mCore, which for a DCA change or a PAFL clear calls back here with the records
 * concerned. The layout also sets the first aux, main and matrix marks that bound later loops, so
 * SetupMixChannelTypes has to run before anything that uses them. It edits records without
 * committing; its callers end with Commit.
 */
#include "Common/Audio/Mixers/MixMixer.h"

#include "Common/AddressBook/EngineObjectNames.h"
#include "Common/Audio/Mixers/DCALevelsAndMutes.h"
#include "Common/Audio/Mixers/MixMixerDriver.h"
#include "Common/Audio/Mixers/MixerGangs.h"
#include "Common/Audio/Mixers/PanGains.h"
#include "Common/Audio/Mixers/RecordDefaults.h"
#include "KivNet/Core/LogRoutines.h"
#include "KivNet/Core/SystemBuilder.h"
#include "KivNet/Core/ValueConversions.h"

// Sends go back to their defaults first, then the channel's own settings. The LCR case comes last
// so that the general defaults cannot overwrite what it sets.
void cMixMixer::sMixChannelAttributes::ResetForMainMixMode(UBYTE mode)
{
    for (int d = 0; d < kMixChannels; ++d)
    {
        RecordDefaults::ResetSend(mAuxSendOn[d], mAuxSendPre[d], mAuxSendLevel[d], mAuxSendPanGainLeft[d],
                                  mAuxSendPanGainRight[d], mAuxSendPan[d], false);
        RecordDefaults::ResetSend(mMatrixSendOn[d], mMatrixSendPre[d], mMatrixSendLevel[d], mMatrixSendPanGainLeft[d],
                                  mMatrixSendPanGainRight[d], mMatrixSendPan[d], false);
    }
    RecordDefaults::ResetChannel(*this, false);
    mPadding1 = 0;
    mMainAssign = 0;
    mMonoAssign = 0;
    mPhase = 0;
    mPadding2 = 0;
    mPAFLGainLeft = 0;
    mPAFLGainRight = 0;
    mBalanceGainLeft = 0;
    mBalanceGainRight = 0;
    mBalance = kCentreBalance;
    mPadding3 = 0;
    if (mode == MAIN_MIX_LCR)
    {
        RecordDefaults::FeedCentreAlone(*this);
    }
}

// The driver, the DCA object and the gangs may each be null. The record types are rewritten from
// the configuration at every start, whatever the battery-backed records held, and the gains are
// worked out only after that because the loop below needs mFirstMatrixRecord.
cMixMixer::cMixMixer(cBatteryBackedSRAMManager* sram, cMixMixerDriver* driver,
                     const sMixerConfigurationSettings& configuration, cDCALevelsAndMutes* dcaLevelsAndMutes,
                     cMixerGangs* gangs)
    : cNetObject(ObjectName(OBJECT_MIX_MIXER), kParameters.NumberOfParameters(), true, false)
    , mParameters(this)
    , mDriver(driver)
    , mConfiguration(configuration)
    , mCore(sram, ObjectName(OBJECT_MIX_MIXER), kFirstValidityWord, kSecondValidityWord, kMixChannels,
            configuration.mMainMixMode)
    , mDCALevelsAndMutes(dcaLevelsAndMutes)
    , mGangs(gangs)
{
    UseParameterTable(kParameters);
    if (mDCALevelsAndMutes)
    {
        mDCALevelsAndMutes->RegisterMixMixer(this);
    }
    if (mGangs)
    {
        mGangs->SetMixMixer(this);
    }
    // The mains stay off in the PAFL buses until the main PAFL gains object delivers its values
    // over the links made at the end.
    for (int k = 0; k < kMainsToPAFL; ++k)
    {
        mMainsToPAFLGains[k][SIDE_LEFT] = GAIN_OFF;
        mMainsToPAFLGains[k][SIDE_RIGHT] = GAIN_OFF;
    }
    for (int m = 0; m < kMixChannels; ++m)
    {
        mPAFLGains[m][SIDE_LEFT] = GAIN_OFF;
        mPAFLGains[m][SIDE_RIGHT] = GAIN_OFF;
    }
    SetupMixChannelTypes();
    for (int b = 0; b < kInputs; ++b)
    {
        for (int m = 0; m < kMixChannels; ++m)
        {
            mMatrix[b][m] = GAIN_OFF;
        }
    }
    for (UBYTE m = 0; m < mFirstMatrixRecord; ++m)
    {
        RecalculateMixChannel(m);
    }
    for (UBYTE m = 0; m < kMixChannels; ++m)
    {
        UpdateOutputGain(m);
    }
    if (mDriver)
    {
        mDriver->SetupSlots(mConfiguration);
    }
    // The main PAFL gains object drives the mains-to-PAFL gains.
    for (UWORD k = 0; k < kMainsToPAFL; ++k)
    {
        // One link for each side of a main: main 1, for example, follows left gain 0x1001 and
        // right gain 0x1004 of that object.
        AddParameterLink(ObjectName(OBJECT_MAIN_PAFL_GAINS),
                         static_cast<UWORD>(sMainPAFLGainsParameters::P_FIRST_LEFT_GAIN + k), GetName(),
                         Method(static_cast<UWORD>(PARAM_MAINS_TO_PAFL_LEFT + k)), false, false, true);
        AddParameterLink(ObjectName(OBJECT_MAIN_PAFL_GAINS),
                         static_cast<UWORD>(sMainPAFLGainsParameters::P_FIRST_RIGHT_GAIN + k), GetName(),
                         Method(static_cast<UWORD>(PARAM_MAINS_TO_PAFL_RIGHT + k)), false, false, true);
    }
    Commit();
}

cMixMixer::~cMixMixer()
{
    // Leaves the network before anything else is taken down. The DCA object and the gangs were
    // handed this pointer in the constructor, so both have to let go of it before the mixer is
    // gone.
    Unregister();
    if (mDCALevelsAndMutes)
    {
        mDCALevelsAndMutes->UnregisterMixer(this);
    }
    if (mGangs)
    {
        mGangs->SetMixMixer(nullptr);
    }
    Commit();
}

// Records -------------------------------------------------------------------------------------------------

bool cMixMixer::IsMixChannel(UBYTE mixChannel) const
{
    if (mixChannel >= kMixChannels)
    {
        LOG_ERROR("Mix Mixer - Mix channel out of range = %d", mixChannel);
        return false;
    }
    return true;
}

bool cMixMixer::IsGroup(UBYTE mixChannel) const
{
    // The PAFL methods below count groups as the input side and every other type, unused records
    // included, as the mix side.
    const ULONG type = TypeOf(mixChannel);
    return type == MIX_MONO_GROUP || type == MIX_STEREO_GROUP_LEFT || type == MIX_STEREO_GROUP_RIGHT;
}

bool cMixMixer::IsMainRecord(UBYTE mixChannel) const
{
    // Goes by position, not by type: with the first main record at 16 and two main channels, 16
    // and 17 qualify.
    return mixChannel >= mFirstMainRecord &&
           mixChannel < mFirstMainRecord + mConfiguration.GetNumberOfMainMixChannels();
}

bool cMixMixer::IsMixChannelDCAMuted(UBYTE mixChannel) const
{
    return mCore.IsDCAMuted(mixChannel);
}

bool cMixMixer::IsMixChannelPAFLed(UBYTE mixChannel) const
{
    return mCore.IsPAFLed(mixChannel);
}

// Configuration -------------------------------------------------------------------------------------------

void cMixMixer::SetupMixChannelTypes()
{
    UBYTE record = 0;
    // Writes the next record and moves on even when there is no room left. A configuration that
    // asks for more than kMixChannels records thus loses the surplus instead of writing past the
    // end.
    auto set = [this, &record](ULONG type, int index, bool linked, bool left) {
        if (record < kMixChannels)
        {
            sMixChannelAttributes& target = Edit(record);
            target.mType = type;
            target.mIndex = static_cast<UBYTE>(index);
            target.mLinked = linked ? 1 : 0;
            target.mLeft = left ? 1 : 0;
        }
        ++record;
    };
    // The mono records of a kind, then its stereo pairs (left record first); after each stereo pair the
    // hook, if any, with the left record.
    auto setKind = [&set, &record](int mono, int stereo, ULONG monoType, ULONG leftType, ULONG rightType,
                                   auto afterPair) {
        for (int n = 0; n < mono; ++n)
        {
            set(monoType, n, false, false);
        }
        for (int n = 0; n < stereo; ++n)
        {
            set(leftType, n, true, true);
            set(rightType, n, true, false);
            // Both records of the pair are written by now and the counter stands two past the left
            // one: with 4 and 5 just written it is 6, so the hook gets 4.
            afterPair(static_cast<UBYTE>(record - 2));
        }
    };
    auto nothing = [](UBYTE) {};
    setKind(mConfiguration.mMonoGroups, mConfiguration.mStereoGroups, MIX_MONO_GROUP, MIX_STEREO_GROUP_LEFT,
            MIX_STEREO_GROUP_RIGHT, [this](UBYTE left) {
                // A pair whose left record is the very last one has no right record to take the
                // pan.
                if (left + 1 < kMixChannels)
                {
                    // The right record takes the left record's main pan.
                    SetMixMainPan(left, static_cast<UWORD>(mCore[left].mMainPan.mCurrent), true);
                }
            });
    // Limited to kMixChannels, so that a kind with no room gives an empty range to loops starting
    // at its mark. Four mono and two stereo groups take 4 + 2 x 2 records, which puts the first
    // aux at 8; six mono auxes and one stereo aux then put the first main at 16.
    mFirstAuxRecord = record < kMixChannels ? record : kMixChannels;
    setKind(mConfiguration.mMonoAuxes, mConfiguration.mStereoAuxes, MIX_MONO_AUX, MIX_STEREO_AUX_LEFT,
            MIX_STEREO_AUX_RIGHT, nothing);
    mFirstMainRecord = record < kMixChannels ? record : kMixChannels;
    record = SetupMainsAttribs(record);
    mFirstMatrixRecord = record < kMixChannels ? record : kMixChannels;
    setKind(mConfiguration.mMonoMatrices, mConfiguration.mStereoMatrices, MIX_MONO_MATRIX, MIX_STEREO_MATRIX_LEFT,
            MIX_STEREO_MATRIX_RIGHT, nothing);
    // The remainder is marked explicitly, so no record keeps the type or link flags of an earlier,
    // larger configuration.
    while (record < kMixChannels)
    {
        set(MIX_UNUSED, 0, false, false);
    }
}

// Returns the record after the mains, where the matrices begin. Without mains, or with an unknown
// mode, nothing is written and the matrices begin at the record passed in.
UBYTE cMixMixer::SetupMainsAttribs(UBYTE firstMainRecord)
{
    ULONG third = MIX_UNUSED;
    switch (mConfiguration.mMainMixMode)
    {
    case MAIN_MIX_NONE:
        return firstMainRecord;
    case MAIN_MIX_LR:
        break;
    case MAIN_MIX_LR_MSUM:
        third = MIX_MONO_SUM_MAIN;
        break;
    case MAIN_MIX_LR_M:
        third = MIX_MONO_MAIN;
        break;
    case MAIN_MIX_LCR:
        third = MIX_MAIN_CENTRE;
        break;
    default:
        LOG_ERROR("Unknown Main Mix Mode");
        return firstMainRecord;
    }
    struct sMainRecord
    {
        ULONG mType;
        bool mLinked;
        bool mLeft;
    };
    const sMainRecord mains[4] = {
        {MIX_MAIN_LEFT, true, true}, {MIX_MAIN_RIGHT, true, false}, {third, false, false}, {MIX_UNUSED, false, false}};
    // The modes with a third main take four records, the fourth staying unused. With the first
    // main at 16, the matrices begin at 18 in LR mode and at 20 in the others.
    const int count = mConfiguration.mMainMixMode == MAIN_MIX_LR ? 2 : 4;
    for (int i = 0; i < count; ++i)
    {
        const int record = firstMainRecord + i;
        if (record < kMixChannels)
        {
            sMixChannelAttributes& target = Edit(static_cast<UBYTE>(record));
            target.mType = mains[i].mType;
            target.mIndex = static_cast<UBYTE>(i);
            target.mLinked = mains[i].mLinked ? 1 : 0;
            target.mLeft = mains[i].mLeft ? 1 : 0;
        }
    }
    return static_cast<UBYTE>(firstMainRecord + count);
}

// A new configuration discards the mix settings: the records are reset for the new main mix mode,
// and only then typed and linked. Listeners are informed after the layout is complete, so they
// receive the values that belong to the new records.
void cMixMixer::SetMixerConfiguration(const sMixerConfigurationSettings& configuration)
{
    mConfiguration = configuration;
    if (mDriver)
    {
        mDriver->SetupSlots(mConfiguration);
    }
    mCore.ResetAll(mConfiguration.mMainMixMode);
    // PAFLs saved during a hold belong to the old layout; kept, they would be restored to records
    // that may now be of another kind.
    for (bool& saved : mSavedOutputPAFLs)
    {
        saved = false;
    }
    SetupMixChannelTypes();
    for (UBYTE b = 0; b < 30; ++b)
    {
        for (UBYTE m = 0; m < kMixChannels; ++m)
        {
            SetMatrixGain(b, m, GAIN_OFF);
        }
    }
    InformAll();
    for (UBYTE m = 0; m < kMixChannels; ++m)
    {
        UpdateOutputGain(m);
    }
    Commit();
}

// Tells every parameter of every record, changed or not, straight from the records.
void cMixMixer::InformAll()
{
    for (UBYTE m = 0; m < kMixChannels; ++m)
    {
        const sMixChannelAttributes& record = mCore[m];
        InformParameterWord(static_cast<UWORD>(PARAM_FADER + m), SWORDToUWORD(record.mFader.mCurrent));
        InformParameter(static_cast<UWORD>(PARAM_MAIN_ASSIGN + m), record.mMainAssign);
        InformParameter(static_cast<UWORD>(PARAM_MUTE + m), record.mMute);
        InformParameterWord(static_cast<UWORD>(PARAM_MAIN_PAN + m), PanGains::Position(record.mMainPan.mCurrent));
        InformParameter(static_cast<UWORD>(PARAM_PAFL + m), record.mPAFL);
        for (UWORD k = 0; k < kDCAs; ++k)
        {
            // The DCA is the major index here, whereas for the sends below it is the source:
            // record 2 in DCA 1 is at kPerSource + 2, but the send of record 2 to destination 1 is
            // at 2 x kPerSource + 1.
            InformParameter(static_cast<UWORD>(PARAM_DCA_ASSIGN + kPerSource * k + m), record.mDCAMember[k]);
        }
        InformMixDCAMuted(m);
        // Matrix and aux sends differ only in their fields and parameter bases, which sSendFields
        // holds as member pointers and numbers, so one loop serves both.
        for (const sSendFields* sends : {&kMatrixSends, &kAuxSends})
        {
            for (UWORD d = 0; d < kMixChannels; ++d)
            {
                const UWORD offset = static_cast<UWORD>(kPerSource * m + d);
                InformParameter(static_cast<UWORD>(sends->mOnParameter + offset), (record.*sends->mOn)[d]);
                InformParameter(static_cast<UWORD>(sends->mPreParameter + offset), (record.*sends->mPre)[d]);
                InformParameterWord(static_cast<UWORD>(sends->mLevelParameter + offset),
                                    SWORDToUWORD((record.*sends->mLevel)[d].mCurrent));
                InformParameterWord(static_cast<UWORD>(sends->mPanParameter + offset),
                                    PanGains::Position((record.*sends->mPan)[d].mCurrent));
            }
        }
    }
}

void cMixMixer::InformMixDCAMuted(UBYTE mixChannel)
{
    // The state is asked of mCore at the moment of sending, so call this only once mCore has taken
    // the change.
    mParameters.InformBool(Method(static_cast<UWORD>(PARAM_DCA_MUTED + mixChannel)), IsMixChannelDCAMuted(mixChannel));
}

// DCA and monitor -----------------------------------------------------------------------------------------

void cMixMixer::SetDCALevel(UBYTE dca, GAIN level)
{
    // A DCA level acts on a member's output as well as on what it sends on, hence both
    // recalculations.
    mCore.SetDCALevel(dca, level, [this](UBYTE m) {
        UpdateOutputGain(m);
        RecalculateMixChannel(m);
    });
}

void cMixMixer::SetDCAMute(UBYTE dca, bool mute)
{
    // Unlike a level change, a DCA mute also shows on each member as a parameter of its own, so
    // listeners are told after the gains.
    mCore.SetDCAMute(dca, mute, [this](UBYTE m) {
        UpdateOutputGain(m);
        RecalculateMixChannel(m);
        InformMixDCAMuted(m);
    });
}

void cMixMixer::SetDCAPAFL(UBYTE dca, bool on)
{
    // Only the monitor gains depend on a DCA's PAFL; output and send gains are left alone.
    mCore.SetDCAPAFL(dca, on, [this](UBYTE m) { RecalculatePAFLGains(m); });
}

bool cMixMixer::IsAnyMixChannelInDCA(UBYTE dca) const
{
    return mCore.IsAnyMemberOf(dca);
}

bool cMixMixer::IsAnyInputSidePAFLActive() const
{
    for (UBYTE m = 0; m < kMixChannels; ++m)
    {
        if (IsGroup(m) && IsMixChannelPAFLed(m))
        {
            return true;
        }
    }
    return false;
}

bool cMixMixer::IsAnyMixSidePAFLActive() const
{
    // The layout puts all groups before this mark, so the search can start here.
    for (UBYTE m = mFirstAuxRecord; m < kMixChannels; ++m)
    {
        if (!IsGroup(m) && IsMixChannelPAFLed(m))
        {
            return true;
        }
    }
    return false;
}

void cMixMixer::SetMainsToPAFL(bool on)
{
    mMainsToPAFL = on;
    RecalculateAllPAFLGains();
}

// Affects the groups alone; SetMixAFL covers exactly the other records, so the two together reach
// each record once.
void cMixMixer::SetInputAFL(bool afl)
{
    mInputAFL = afl;
    for (UBYTE m = 0; m < kMixChannels; ++m)
    {
        if (IsGroup(m))
        {
            RecalculatePAFLGains(m);
        }
    }
}

void cMixMixer::SetMixAFL(bool afl)
{
    mMixAFL = afl;
    for (UBYTE m = 0; m < kMixChannels; ++m)
    {
        if (!IsGroup(m))
        {
            RecalculatePAFLGains(m);
        }
    }
}

// Puts the PAFLs of auxes, mains and matrices aside while the input side has the monitor; groups
// keep theirs. The flag is saved before it is cleared, and saved for records that are off too, so
// nothing from an earlier hold lingers. A second begin without an end between would save the
// cleared flags and lose the original ones.
void cMixMixer::InputPAFLHoldBegan()
{
    for (UBYTE m = mFirstAuxRecord; m < kMixChannels; ++m)
    {
        mSavedOutputPAFLs[m] = mCore[m].mPAFL != 0;
        if (mSavedOutputPAFLs[m])
        {
            Edit(m).mPAFL = 0;
            InformParameter(static_cast<UWORD>(PARAM_PAFL + m), 0);
            SetPAFLGain(m, SIDE_LEFT, GAIN_OFF);
            SetPAFLGain(m, SIDE_RIGHT, GAIN_OFF);
        }
    }
    Commit();
}

void cMixMixer::InputPAFLHoldEnded()
{
    for (UBYTE m = mFirstAuxRecord; m < kMixChannels; ++m)
    {
        Edit(m).mPAFL = mSavedOutputPAFLs[m] ? 1 : 0;
        if (mSavedOutputPAFLs[m])
        {
            if (mDCALevelsAndMutes)
            {
                // Called for each restored record in ascending order, so with several of them the
                // flags of the highest one are handed over last.
                mDCALevelsAndMutes->SetMonitorFlags(mCore[m].mWedgeFlag != 0, mCore[m].mIEMFlag != 0);
            }
            InformParameter(static_cast<UWORD>(PARAM_PAFL + m), 1);
            SetPAFLGain(m, SIDE_LEFT, GAIN_OFF);
            SetPAFLGain(m, SIDE_RIGHT, GAIN_OFF);
        }
    }
    Commit();
}

void cMixMixer::ClearAllPAFL()
{
    // Listeners hear only of flags that really changed, but the gains are turned off regardless:
    // SetDCAPAFL recalculates them too, so a record's own flag does not tell whether they are
    // open.
    mCore.ClearPAFLs([this](UBYTE m, bool wasOn) {
        if (wasOn)
        {
            InformParameter(static_cast<UWORD>(PARAM_PAFL + m), 0);
        }
        SetPAFLGain(m, SIDE_LEFT, GAIN_OFF);
        SetPAFLGain(m, SIDE_RIGHT, GAIN_OFF);
    });
    Commit();
}

// mCore has to know the new state before the gains are recalculated. No PAFL parameter is informed
// from here.
void cMixMixer::SetPAFLDisabled(bool disabled)
{
    mCore.SetPAFLDisabled(disabled);
    RecalculateAllPAFLGains();
}

void cMixMixer::SetMonitorTapGains(UBYTE mixChannel, GAIN left, GAIN right)
{
    // The gains go straight to the driver and are not kept here. Without a driver the call does
    // nothing, and the channel number is not even checked.
    if (mDriver && IsMixChannel(mixChannel))
    {
        mDriver->WriteMonitorTapGains(mixChannel, left, right);
    }
}
