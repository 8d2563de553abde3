#include "Common/Audio/Mixers/MixMixer.h"

#include "Common/Audio/Engine/EngineObjectNames.h"
#include "Common/Audio/Mixers/DCALevelsAndMutes.h"
#include "Common/Audio/Mixers/MixMixerDriver.h"
#include "Common/Audio/Mixers/MixerGangs.h"
#include "Common/Audio/Mixers/PanGains.h"
#include "KivNet/Core/LogRoutines.h"
#include "KivNet/Core/SystemBuilder.h"
#include "KivNet/Core/ValueConversions.h"

namespace
{
constexpr GAIN kCentrePanGain = -1024;

void ResetRamp(sGainRamp& ramp, SWORD value)
{
    ramp.mCurrent = value;
    ramp.mTarget = value;
}
} // namespace

void cMixMixer::sMixChannelAttributes::ResetForMainMixMode(UBYTE mode)
{
    mLinked = 0;
    mLeft = 0;
    for (int d = 0; d < kMixChannels; ++d)
    {
        mAuxSendOn[d] = 1;
        mAuxSendPre[d] = 0;
        ResetRamp(mAuxSendLevel[d], GAIN_OFF);
        mAuxSendPanGainLeft[d] = kCentrePanGain;
        mAuxSendPanGainRight[d] = kCentrePanGain;
        ResetRamp(mAuxSendPan[d], static_cast<SWORD>(kCentrePan));
        mMatrixSendOn[d] = 1;
        mMatrixSendPre[d] = 0;
        ResetRamp(mMatrixSendLevel[d], GAIN_OFF);
        mMatrixSendPanGainLeft[d] = kCentrePanGain;
        mMatrixSendPanGainRight[d] = kCentrePanGain;
        ResetRamp(mMatrixSendPan[d], static_cast<SWORD>(kCentrePan));
    }
    mPadding1 = 0;
    mMainAssign = 0;
    mMonoAssign = 0;
    mMute = 0;
    mPhase = 0;
    ResetRamp(mFader, GAIN_OFF);
    mMainGainLeft = kCentrePanGain;
    mMainGainRight = kCentrePanGain;
    mMainGainCentre = GAIN_OFF;
    ResetRamp(mMainPan, static_cast<SWORD>(kCentrePan));
    mPAFL = 0;
    mWedgeFlag = 0;
    mIEMFlag = 0;
    mPadding2 = 0;
    mPAFLGainLeft = 0;
    mPAFLGainRight = 0;
    for (UBYTE& member : mDCAMember)
    {
        member = 0;
    }
    mBalanceGainLeft = 0;
    mBalanceGainRight = 0;
    mBalance = kCentreBalance;
    mPadding3 = 0;
    if (mode == MAIN_MIX_LCR)
    {
        mMainGainLeft = GAIN_OFF;
        mMainGainRight = GAIN_OFF;
        mMainGainCentre = 0;
    }
}

cMixMixer::cMixMixer(cBatteryBackedSRAMManager* sram, cMixMixerDriver* driver,
                     const sMixerConfigurationSettings& configuration, cDCALevelsAndMutes* dcaLevelsAndMutes,
                     cMixerGangs* gangs)
    : cNetObject(ObjectName(OBJECT_MIX_MIXER), kNumberOfParameters, true, false)
    , mParameters(this)
    , mDriver(driver)
    , mConfiguration(configuration)
    , mRegions(sram, ObjectName(OBJECT_MIX_MIXER))
    , mValidity(kFirstValidityWord, kSecondValidityWord)
    , mDCALevelsAndMutes(dcaLevelsAndMutes)
    , mGangs(gangs)
{
    if (mDCALevelsAndMutes)
    {
        mDCALevelsAndMutes->RegisterMixMixer(this);
    }
    if (mGangs)
    {
        mGangs->SetMixMixer(this);
    }
    mValidity.TakeFirst(mRegions);
    mRecords.Attach(mRegions, kMixChannels);
    mValidity.TakeSecond(mRegions);
    if (!mValidity.IsValid())
    {
        for (UBYTE m = 0; m < kMixChannels; ++m)
        {
            Edit(m).ResetForMainMixMode(mConfiguration.mMainMixMode);
        }
        Commit();
        mValidity.Write();
    }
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
    const ULONG type = TypeOf(mixChannel);
    return type == MIX_MONO_GROUP || type == MIX_STEREO_GROUP_LEFT || type == MIX_STEREO_GROUP_RIGHT;
}

bool cMixMixer::IsMainRecord(UBYTE mixChannel) const
{
    return mixChannel >= mFirstMainRecord &&
           mixChannel < mFirstMainRecord + mConfiguration.GetNumberOfMainMixChannels();
}

bool cMixMixer::IsMixChannelDCAMuted(UBYTE mixChannel) const
{
    return mDCAState.IsMuted(mRecords[mixChannel].mDCAMember);
}

bool cMixMixer::IsMixChannelPAFLed(UBYTE mixChannel) const
{
    return mRecords[mixChannel].mPAFL != 0 || mDCAState.IsPAFLed(mRecords[mixChannel].mDCAMember);
}

// Configuration -------------------------------------------------------------------------------------------

void cMixMixer::SetupMixChannelTypes()
{
    UBYTE record = 0;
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
    for (int n = 0; n < mConfiguration.mMonoGroups; ++n)
    {
        set(MIX_MONO_GROUP, n, false, false);
    }
    for (int n = 0; n < mConfiguration.mStereoGroups; ++n)
    {
        set(MIX_STEREO_GROUP_LEFT, n, true, true);
        set(MIX_STEREO_GROUP_RIGHT, n, true, false);
        const UBYTE left = static_cast<UBYTE>(record - 2);
        if (left + 1 < kMixChannels)
        {
            // The right record takes the left record's main pan.
            SetMixMainPan(left, static_cast<UWORD>(mRecords[left].mMainPan.mCurrent), true);
        }
    }
    mFirstAuxRecord = record < kMixChannels ? record : kMixChannels;
    for (int n = 0; n < mConfiguration.mMonoAuxes; ++n)
    {
        set(MIX_MONO_AUX, n, false, false);
    }
    for (int n = 0; n < mConfiguration.mStereoAuxes; ++n)
    {
        set(MIX_STEREO_AUX_LEFT, n, true, true);
        set(MIX_STEREO_AUX_RIGHT, n, true, false);
    }
    mFirstMainRecord = record < kMixChannels ? record : kMixChannels;
    record = SetupMainsAttribs(record);
    mFirstMatrixRecord = record < kMixChannels ? record : kMixChannels;
    for (int n = 0; n < mConfiguration.mMonoMatrices; ++n)
    {
        set(MIX_MONO_MATRIX, n, false, false);
    }
    for (int n = 0; n < mConfiguration.mStereoMatrices; ++n)
    {
        set(MIX_STEREO_MATRIX_LEFT, n, true, true);
        set(MIX_STEREO_MATRIX_RIGHT, n, true, false);
    }
    while (record < kMixChannels)
    {
        set(MIX_UNUSED, 0, false, false);
    }
}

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

void cMixMixer::SetMixerConfiguration(const sMixerConfigurationSettings& configuration)
{
    mConfiguration = configuration;
    if (mDriver)
    {
        mDriver->SetupSlots(mConfiguration);
    }
    for (UBYTE m = 0; m < kMixChannels; ++m)
    {
        Edit(m).ResetForMainMixMode(mConfiguration.mMainMixMode);
        mSavedOutputPAFLs[m] = false;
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

void cMixMixer::InformAll()
{
    for (UBYTE m = 0; m < kMixChannels; ++m)
    {
        const sMixChannelAttributes& record = mRecords[m];
        InformParameterWord(static_cast<UWORD>(PARAM_FADER + m), SWORDToUWORD(record.mFader.mCurrent));
        InformParameter(static_cast<UWORD>(PARAM_MAIN_ASSIGN + m), record.mMainAssign);
        InformParameter(static_cast<UWORD>(PARAM_MUTE + m), record.mMute);
        InformParameterWord(static_cast<UWORD>(PARAM_MAIN_PAN + m), PanGains::Position(record.mMainPan.mCurrent));
        InformParameter(static_cast<UWORD>(PARAM_PAFL + m), record.mPAFL);
        for (UWORD k = 0; k < kDCAs; ++k)
        {
            InformParameter(static_cast<UWORD>(PARAM_DCA_ASSIGN + kPerSource * k + m), record.mDCAMember[k]);
        }
        InformMixDCAMuted(m);
        for (UWORD d = 0; d < kMixChannels; ++d)
        {
            const UWORD offset = static_cast<UWORD>(kPerSource * m + d);
            InformParameter(static_cast<UWORD>(PARAM_MATRIX_SEND_ON + offset), record.mMatrixSendOn[d]);
            InformParameter(static_cast<UWORD>(PARAM_MATRIX_SEND_PRE + offset), record.mMatrixSendPre[d]);
            InformParameterWord(static_cast<UWORD>(PARAM_MATRIX_SEND_LEVEL + offset),
                                SWORDToUWORD(record.mMatrixSendLevel[d].mCurrent));
            InformParameterWord(static_cast<UWORD>(PARAM_MATRIX_SEND_PAN + offset),
                                PanGains::Position(record.mMatrixSendPan[d].mCurrent));
        }
        for (UWORD d = 0; d < kMixChannels; ++d)
        {
            const UWORD offset = static_cast<UWORD>(kPerSource * m + d);
            InformParameter(static_cast<UWORD>(PARAM_AUX_SEND_ON + offset), record.mAuxSendOn[d]);
            InformParameter(static_cast<UWORD>(PARAM_AUX_SEND_PRE + offset), record.mAuxSendPre[d]);
            InformParameterWord(static_cast<UWORD>(PARAM_AUX_SEND_LEVEL + offset),
                                SWORDToUWORD(record.mAuxSendLevel[d].mCurrent));
            InformParameterWord(static_cast<UWORD>(PARAM_AUX_SEND_PAN + offset),
                                PanGains::Position(record.mAuxSendPan[d].mCurrent));
        }
    }
}

void cMixMixer::InformMixDCAMuted(UBYTE mixChannel)
{
    mParameters.InformBool(Method(static_cast<UWORD>(PARAM_DCA_MUTED + mixChannel)), IsMixChannelDCAMuted(mixChannel));
}

// DCA and monitor -----------------------------------------------------------------------------------------

void cMixMixer::SetDCALevel(UBYTE dca, GAIN level)
{
    if (dca >= kDCAs)
    {
        return;
    }
    mDCAState.mLevels[dca] = level;
    for (UBYTE m = 0; m < kMixChannels; ++m)
    {
        if (mRecords[m].mDCAMember[dca] != 0)
        {
            UpdateOutputGain(m);
            RecalculateMixChannel(m);
        }
    }
}

void cMixMixer::SetDCAMute(UBYTE dca, bool mute)
{
    if (dca >= kDCAs)
    {
        return;
    }
    mDCAState.mMutes[dca] = mute;
    for (UBYTE m = 0; m < kMixChannels; ++m)
    {
        if (mRecords[m].mDCAMember[dca] != 0)
        {
            UpdateOutputGain(m);
            RecalculateMixChannel(m);
            InformMixDCAMuted(m);
        }
    }
}

void cMixMixer::SetDCAPAFL(UBYTE dca, bool on)
{
    if (dca >= kDCAs)
    {
        return;
    }
    mDCAState.mPAFLs[dca] = on;
    for (UBYTE m = 0; m < kMixChannels; ++m)
    {
        if (mRecords[m].mDCAMember[dca] != 0)
        {
            RecalculatePAFLGains(m);
        }
    }
}

bool cMixMixer::IsAnyMixChannelInDCA(UBYTE dca) const
{
    for (UBYTE m = 0; m < kMixChannels && dca < kDCAs; ++m)
    {
        if (mRecords[m].mDCAMember[dca] != 0)
        {
            return true;
        }
    }
    return false;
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

void cMixMixer::InputPAFLHoldBegan()
{
    for (UBYTE m = mFirstAuxRecord; m < kMixChannels; ++m)
    {
        mSavedOutputPAFLs[m] = mRecords[m].mPAFL != 0;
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
                mDCALevelsAndMutes->SetMonitorFlags(mRecords[m].mWedgeFlag != 0, mRecords[m].mIEMFlag != 0);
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
    mDCAState.ClearPAFLs();
    for (UBYTE m = 0; m < kMixChannels; ++m)
    {
        if (mRecords[m].mPAFL != 0)
        {
            Edit(m).mPAFL = 0;
            InformParameter(static_cast<UWORD>(PARAM_PAFL + m), 0);
        }
        SetPAFLGain(m, SIDE_LEFT, GAIN_OFF);
        SetPAFLGain(m, SIDE_RIGHT, GAIN_OFF);
    }
    Commit();
}

void cMixMixer::SetPAFLDisabled(bool disabled)
{
    mPAFLDisabled = disabled;
    RecalculateAllPAFLGains();
}

void cMixMixer::SetMonitorTapGains(UBYTE mixChannel, GAIN left, GAIN right)
{
    if (mDriver && IsMixChannel(mixChannel))
    {
        mDriver->WriteMonitorTapGains(mixChannel, left, right);
    }
}
