#include "Common/Audio/Mixers/MixMixer.h"

#include "Common/Audio/Mixers/DCALevelsAndMutes.h"
#include "Common/Audio/Mixers/MixMixerDriver.h"
#include "Common/Audio/Mixers/MixerGangs.h"
#include "Common/Audio/Mixers/MixerMIDIListener.h"
#include "Common/Audio/Mixers/PanGains.h"
#include "KivNet/Core/LogRoutines.h"
#include "KivNet/Core/SystemBuilder.h"
#include "KivNet/Core/ValueConversions.h"

namespace
{
constexpr GAIN kCentrePanGain = -1024;
constexpr UBYTE kPerSource = cMixMixer::kMixChannels;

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
    : cNetObject("Mix Mixer", kNumberOfParameters, true, false)
    , mParameters(this)
    , mDriver(driver)
    , mConfiguration(configuration)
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
    mValidity.AttachFirst(sram);
    mRecords.Attach(sram, kMixChannels);
    mValidity.AttachSecond(sram);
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
    for (int d = 0; d < kDCAs; ++d)
    {
        mDCALevels[d] = GAIN_OFF;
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
        AddParameterLink("Main PAFL Gains", static_cast<UWORD>(PARAMETER_BASE + k), GetName(),
                         Method(static_cast<UWORD>(PARAM_MAINS_TO_PAFL_LEFT + k)), false, false, true);
        AddParameterLink("Main PAFL Gains", static_cast<UWORD>(PARAMETER_BASE + 3 + k), GetName(),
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

bool cMixMixer::IsLinkedLeft(UBYTE mixChannel) const
{
    const sMixChannelAttributes& record = mRecords[mixChannel];
    return record.mLinked != 0 && record.mLeft != 0 && mixChannel + 1 < kMixChannels;
}

bool cMixMixer::IsLinkedRight(UBYTE mixChannel) const
{
    const sMixChannelAttributes& record = mRecords[mixChannel];
    return record.mLinked != 0 && record.mLeft == 0;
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
    for (int d = 0; d < kDCAs; ++d)
    {
        if (mRecords[mixChannel].mDCAMember[d] != 0 && mDCAMutes[d])
        {
            return true;
        }
    }
    return false;
}

bool cMixMixer::IsMixChannelPAFLed(UBYTE mixChannel) const
{
    const sMixChannelAttributes& record = mRecords[mixChannel];
    if (record.mPAFL != 0)
    {
        return true;
    }
    for (int d = 0; d < kDCAs; ++d)
    {
        if (record.mDCAMember[d] != 0 && mDCAPAFLs[d])
        {
            return true;
        }
    }
    return false;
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

// Messages ------------------------------------------------------------------------------------------------

namespace
{
// The blocks of parameters: first number, count, and whether the block runs over source and destination.
struct sParameterBlock
{
    UWORD mFirst;
    UWORD mCount;
    UWORD mValueSize;
};

const sParameterBlock kParameterBlocks[] = {
    {cMixMixer::PARAM_MATRIX_GAIN, 640, 2},       {cMixMixer::PARAM_FADER, 20, 2},
    {cMixMixer::PARAM_PHASE, 20, 1},              {cMixMixer::PARAM_MUTE, 20, 1},
    {cMixMixer::PARAM_MAIN_ASSIGN, 20, 1},        {cMixMixer::PARAM_MONO_ASSIGN, 20, 1},
    {cMixMixer::PARAM_MAIN_PAN, 20, 2},           {cMixMixer::PARAM_AUX_SEND_ON, 400, 1},
    {cMixMixer::PARAM_AUX_SEND_PRE, 400, 1},      {cMixMixer::PARAM_AUX_SEND_LEVEL, 400, 2},
    {cMixMixer::PARAM_AUX_SEND_PAN, 400, 2},      {cMixMixer::PARAM_MATRIX_SEND_ON, 400, 1},
    {cMixMixer::PARAM_MATRIX_SEND_PRE, 400, 1},   {cMixMixer::PARAM_MATRIX_SEND_LEVEL, 400, 2},
    {cMixMixer::PARAM_MATRIX_SEND_PAN, 400, 2},   {cMixMixer::PARAM_PAFL, 20, 1},
    {cMixMixer::PARAM_DCA_ASSIGN, 320, 1},        {cMixMixer::PARAM_MAINS_TO_PAFL_LEFT, 6, 2},
    {cMixMixer::PARAM_DCA_MUTED, 20, 1},          {cMixMixer::PARAM_WEDGE_FLAG, 20, 1},
    {cMixMixer::PARAM_IEM_FLAG, 20, 1},           {cMixMixer::PARAM_ALL_AUX_SEND_ON, 80, 1},
    {cMixMixer::PARAM_BALANCE, 20, 2},
};

// The block a parameter number falls in (its first number), or false past the last.
bool FindBlock(UWORD parameter, sParameterBlock& block)
{
    for (const sParameterBlock& candidate : kParameterBlocks)
    {
        if (parameter >= candidate.mFirst && parameter < candidate.mFirst + candidate.mCount)
        {
            block = candidate;
            return true;
        }
    }
    return false;
}

// The gang aspect under which a parameter is shared, or 0 for none.
UBYTE GangAttribute(UWORD first)
{
    switch (first)
    {
    case cMixMixer::PARAM_FADER:
        return sMixerGangView::FADER;
    case cMixMixer::PARAM_MUTE:
        return sMixerGangView::MUTE;
    case cMixMixer::PARAM_MAIN_PAN:
    case cMixMixer::PARAM_AUX_SEND_PAN:
    case cMixMixer::PARAM_MATRIX_SEND_PAN:
        return sMixerGangView::PAN;
    case cMixMixer::PARAM_MAIN_ASSIGN:
    case cMixMixer::PARAM_MONO_ASSIGN:
    case cMixMixer::PARAM_AUX_SEND_ON:
    case cMixMixer::PARAM_AUX_SEND_PRE:
    case cMixMixer::PARAM_AUX_SEND_LEVEL:
    case cMixMixer::PARAM_MATRIX_SEND_ON:
    case cMixMixer::PARAM_MATRIX_SEND_PRE:
    case cMixMixer::PARAM_MATRIX_SEND_LEVEL:
    case cMixMixer::PARAM_DCA_ASSIGN:
        return sMixerGangView::ROUTING;
    default:
        return 0;
    }
}
} // namespace

void cMixMixer::EntrypointMessage(cKivNetMessage* message)
{
    switch (message->mMethod)
    {
    case M_ALL_SET_CURRENT_STORE:
        SetStatus(message, true);
        return;
    case M_ALL_SET_CURRENT_STORE_IF_NOT_SAFED:
        SetStatus(message, false);
        return;
    case M_ALL_GET_CURRENT_STORE:
        GetStatus(message);
        return;
    default:
        break;
    }
    sParameterBlock block;
    const UWORD parameter = static_cast<UWORD>(message->mMethod - PARAMETER_BASE);
    if (message->mMethod < PARAMETER_BASE || !FindBlock(parameter, block) || block.mFirst == PARAM_DCA_MUTED)
    {
        cNetObject::EntrypointMessage(message);
        return;
    }
    if (!RequireLength(message, block.mValueSize))
    {
        return;
    }
    if (block.mFirst == PARAM_PHASE)
    {
        LOG_ERROR("Mix Phase - NYI");
        return;
    }
    if (block.mFirst == PARAM_ALL_AUX_SEND_ON)
    {
        ApplyAllSources(parameter, message);
    }
    else
    {
        // The mix channel that a per-channel parameter names, or the source of a send.
        const UWORD offset = static_cast<UWORD>(parameter - block.mFirst);
        const bool sends = block.mCount == 400;
        const UBYTE target = static_cast<UBYTE>(block.mFirst == PARAM_DCA_ASSIGN || !sends ? offset % kPerSource
                                                                                         : offset / kPerSource);
        if (!ApplyParameter(parameter, target, message))
        {
            return;
        }
        PropagateToGang(parameter, target, message);
        NotifyMIDI(parameter, message);
    }
    InformListeners(message);
    Commit();
}

bool cMixMixer::ApplyParameter(UWORD parameter, UBYTE target, const cKivNetMessage* message)
{
    sParameterBlock block;
    if (!FindBlock(parameter, block))
    {
        return false;
    }
    const UWORD offset = static_cast<UWORD>(parameter - block.mFirst);
    const UBYTE destination = static_cast<UBYTE>(offset % kPerSource);
    const UBYTE byte = message->GetUBYTE(0);
    const UWORD word = message->GetUWORD(0);
    const UBYTE m = target;
    switch (block.mFirst)
    {
    case PARAM_MATRIX_GAIN:
        WriteMatrixGain(static_cast<UBYTE>(offset % kInputs), static_cast<UBYTE>(offset / kInputs),
                        UWORDToSWORD(word));
        break;
    case PARAM_FADER:
        SetMixFaderLevel(m, UWORDToSWORD(word));
        break;
    case PARAM_MUTE:
        SetMixMute(m, UBYTEToBool(byte));
        break;
    case PARAM_MAIN_ASSIGN:
    case PARAM_MONO_ASSIGN:
    {
        const bool assigned = UBYTEToBool(byte);
        const bool main = block.mFirst == PARAM_MAIN_ASSIGN;
        auto store = [main, assigned](sMixChannelAttributes& record) {
            (main ? record.mMainAssign : record.mMonoAssign) = assigned ? 1 : 0;
        };
        store(Edit(m));
        if (TypeOf(m) == MIX_STEREO_GROUP_LEFT && m + 1 < kMixChannels)
        {
            store(Edit(static_cast<UBYTE>(m + 1)));
        }
        RecalculateMixChannel(m);
        break;
    }
    case PARAM_MAIN_PAN:
        SetMixMainPan(m, static_cast<UWORD>(word << 8), true);
        RecalculateMixChannel(m);
        break;
    case PARAM_AUX_SEND_ON:
        SetAuxSendOn(m, destination, UBYTEToBool(byte));
        break;
    case PARAM_AUX_SEND_PRE:
        SetAuxSendPre(m, destination, UBYTEToBool(byte));
        break;
    case PARAM_AUX_SEND_LEVEL:
        SetAuxSendLevel(m, destination, UWORDToSWORD(word));
        break;
    case PARAM_AUX_SEND_PAN:
        SetAuxSendPan(m, destination, static_cast<UWORD>(word << 8), true);
        break;
    case PARAM_MATRIX_SEND_ON:
        SetMatrixSendOn(m, destination, UBYTEToBool(byte));
        break;
    case PARAM_MATRIX_SEND_PRE:
        SetMatrixSendPre(m, destination, UBYTEToBool(byte));
        break;
    case PARAM_MATRIX_SEND_LEVEL:
        SetMatrixSendLevel(m, destination, UWORDToSWORD(word));
        break;
    case PARAM_MATRIX_SEND_PAN:
        SetMatrixSendPan(m, destination, static_cast<UWORD>(word << 8), true);
        break;
    case PARAM_PAFL:
        SetMixPAFL(m, UBYTEToBool(byte));
        break;
    case PARAM_DCA_ASSIGN:
        SetMixDCAAssign(static_cast<UBYTE>(offset / kPerSource), m, UBYTEToBool(byte));
        break;
    case PARAM_MAINS_TO_PAFL_LEFT:
    {
        const eSide side = offset < kMainsToPAFL ? SIDE_LEFT : SIDE_RIGHT;
        const UBYTE k = static_cast<UBYTE>(offset % kMainsToPAFL);
        mMainsToPAFLGains[k][side] = UWORDToSWORD(word);
        if (k < mConfiguration.GetNumberOfMainMixChannels() && mFirstMainRecord + k < kMixChannels)
        {
            const UBYTE main = static_cast<UBYTE>(mFirstMainRecord + k);
            SetPAFLGain(main, side, CalculatePAFLGain(main, side));
        }
        break;
    }
    case PARAM_WEDGE_FLAG:
    case PARAM_IEM_FLAG:
    {
        const UBYTE flag = byte != 0 ? 1 : 0;
        const bool wedge = block.mFirst == PARAM_WEDGE_FLAG;
        ForPair(m, [wedge, flag](sMixChannelAttributes& record) { (wedge ? record.mWedgeFlag : record.mIEMFlag) = flag; });
        break;
    }
    case PARAM_BALANCE:
        // The balance of a pair also sets the right gain of the record after it, which the last record lacks.
        if (m + 1 >= kMixChannels)
        {
            LOG_ERROR("Mix Mixer - Balance of mix channel %d has no right record", m);
            return false;
        }
        SetMixBalance(m, static_cast<UBYTE>(word > 255 ? 255 : word));
        break;
    default:
        return false;
    }
    return true;
}

void cMixMixer::ApplyAllSources(UWORD parameter, const cKivNetMessage* message)
{
    const UWORD offset = static_cast<UWORD>(parameter - PARAM_ALL_AUX_SEND_ON);
    const UWORD command = static_cast<UWORD>(PARAM_ALL_AUX_SEND_ON + kPerSource * (offset / kPerSource));
    const UBYTE d = static_cast<UBYTE>(offset % kPerSource);
    const UBYTE received = message->GetUBYTE(0);
    const bool value = UBYTEToBool(received);
    for (UBYTE s = 0; s < mFirstMatrixRecord; ++s)
    {
        const sMixChannelAttributes& record = mRecords[s];
        switch (command)
        {
        case PARAM_ALL_AUX_SEND_ON:
            if (IsGroup(s) && (record.mAuxSendOn[d] != 0) != value)
            {
                SetAuxSendOn(s, d, value);
                InformParameter(static_cast<UWORD>(PARAM_AUX_SEND_ON + kPerSource * s + d), received);
            }
            break;
        case PARAM_ALL_MATRIX_SEND_ON:
            if ((record.mMatrixSendOn[d] != 0) != value)
            {
                SetMatrixSendOn(s, d, value);
                InformParameter(static_cast<UWORD>(PARAM_MATRIX_SEND_ON + kPerSource * s + d), received);
            }
            break;
        case PARAM_ALL_AUX_SEND_PRE:
            if (IsGroup(s) && (record.mAuxSendPre[d] != 0) != value)
            {
                SetAuxSendPre(s, d, value);
                InformParameter(static_cast<UWORD>(PARAM_AUX_SEND_PRE + kPerSource * s + d), received);
            }
            break;
        default:
            if ((record.mMatrixSendPre[d] != 0) != value)
            {
                SetMatrixSendPre(s, d, value);
                InformParameter(static_cast<UWORD>(PARAM_MATRIX_SEND_PRE + kPerSource * s + d), received);
            }
            break;
        }
    }
}

void cMixMixer::PropagateToGang(UWORD parameter, UBYTE mixChannel, const cKivNetMessage* message)
{
    sParameterBlock block;
    if (!mGangs || !FindBlock(parameter, block))
    {
        return;
    }
    const UBYTE attribute = GangAttribute(block.mFirst);
    sMixerGangView gang;
    if (attribute == 0 || !mGangs->IsInMixGang(mixChannel) ||
        !mGangs->GetGangView(mGangs->GetMixGangNumber(mixChannel), gang) || !gang.mShared[attribute])
    {
        return;
    }
    const UWORD offset = static_cast<UWORD>(parameter - block.mFirst);
    for (UBYTE slot : gang.mMembers)
    {
        if (slot == sMixerGangView::kEmptyMember)
        {
            continue;
        }
        const UBYTE member = mConfiguration.GetNumberOfMixChannel(gang.mStripType, slot);
        if (member == sMixerConfigurationSettings::kInvalidMixChannel || member == mixChannel ||
            member >= kMixChannels)
        {
            continue;
        }
        // The member takes the place of the mix channel, or of the source of a send.
        UWORD memberOffset = member;
        if (block.mCount == 400)
        {
            memberOffset = static_cast<UWORD>(kPerSource * member + offset % kPerSource);
        }
        else if (block.mFirst == PARAM_DCA_ASSIGN)
        {
            memberOffset = static_cast<UWORD>(kPerSource * (offset / kPerSource) + member);
        }
        const UWORD memberParameter = static_cast<UWORD>(block.mFirst + memberOffset);
        if (!ApplyParameter(memberParameter, member, message))
        {
            continue;
        }
        if (block.mValueSize == 2)
        {
            InformParameterWord(memberParameter, message->GetUWORD(0));
        }
        else
        {
            InformParameter(memberParameter, message->GetUBYTE(0));
        }
    }
}

void cMixMixer::NotifyMIDI(UWORD parameter, const cKivNetMessage* message)
{
    sParameterBlock block;
    if (!mMIDIManager || !FindBlock(parameter, block))
    {
        return;
    }
    const UWORD offset = static_cast<UWORD>(parameter - block.mFirst);
    const UBYTE m = static_cast<UBYTE>(offset % kPerSource);
    switch (block.mFirst)
    {
    case PARAM_FADER:
        mMIDIManager->SendMixFader(m, message->GetUWORD(0));
        break;
    case PARAM_MUTE:
        mMIDIManager->SendMixMute(m, mRecords[m].mMute != 0);
        break;
    case PARAM_MAIN_ASSIGN:
        mMIDIManager->SendMixMainAssign(m, mRecords[m].mMainAssign != 0);
        break;
    case PARAM_DCA_ASSIGN:
    {
        const UBYTE dca = static_cast<UBYTE>(offset / kPerSource);
        mMIDIManager->SendMixDCAAssign(m, dca, mRecords[m].mDCAMember[dca] != 0);
        break;
    }
    case PARAM_AUX_SEND_LEVEL:
        mMIDIManager->SendGroupAuxSendLevel(static_cast<UBYTE>(offset / kPerSource), m, message->GetUWORD(0));
        break;
    default:
        break;
    }
}

void cMixMixer::UpdateNewObject(UWORD connectionId, UWORD handle, UWORD method, UWORD parameter)
{
    sParameterBlock block;
    const UWORD n = static_cast<UWORD>(parameter - PARAMETER_BASE);
    if (parameter < PARAMETER_BASE || !FindBlock(n, block) || block.mFirst == PARAM_MAINS_TO_PAFL_LEFT ||
        block.mFirst == PARAM_ALL_AUX_SEND_ON)
    {
        cNetObject::UpdateNewObject(connectionId, handle, method, parameter);
        return;
    }
    const UWORD offset = static_cast<UWORD>(n - block.mFirst);
    const UBYTE m = static_cast<UBYTE>(offset % kPerSource);
    const UBYTE s = static_cast<UBYTE>(offset / kPerSource);
    const sMixChannelAttributes& record = mRecords[block.mCount == 400 ? s : m];
    auto byte = [&](UBYTE value) { mParameters.SendUBYTE(connectionId, handle, method, value); };
    auto word = [&](UWORD value) { mParameters.SendUWORD(connectionId, handle, method, value); };
    switch (block.mFirst)
    {
    case PARAM_MATRIX_GAIN:
        word(SWORDToUWORD(mMatrix[offset % kInputs][offset / kInputs]));
        break;
    case PARAM_FADER:
        word(SWORDToUWORD(record.mFader.mCurrent));
        break;
    case PARAM_PHASE:
        byte(record.mPhase);
        break;
    case PARAM_MUTE:
        byte(record.mMute);
        break;
    case PARAM_MAIN_ASSIGN:
        byte(record.mMainAssign);
        break;
    case PARAM_MONO_ASSIGN:
        byte(record.mMonoAssign);
        break;
    case PARAM_MAIN_PAN:
        word(PanGains::Position(record.mMainPan.mCurrent));
        break;
    case PARAM_AUX_SEND_ON:
        byte(record.mAuxSendOn[m]);
        break;
    case PARAM_AUX_SEND_PRE:
        byte(record.mAuxSendPre[m]);
        break;
    case PARAM_AUX_SEND_LEVEL:
        word(SWORDToUWORD(record.mAuxSendLevel[m].mCurrent));
        break;
    case PARAM_AUX_SEND_PAN:
        word(PanGains::Position(record.mAuxSendPan[m].mCurrent));
        break;
    case PARAM_MATRIX_SEND_ON:
        byte(record.mMatrixSendOn[m]);
        break;
    case PARAM_MATRIX_SEND_PRE:
        byte(record.mMatrixSendPre[m]);
        break;
    case PARAM_MATRIX_SEND_LEVEL:
        word(SWORDToUWORD(record.mMatrixSendLevel[m].mCurrent));
        break;
    case PARAM_MATRIX_SEND_PAN:
        word(PanGains::Position(record.mMatrixSendPan[m].mCurrent));
        break;
    case PARAM_PAFL:
        byte(record.mPAFL);
        break;
    case PARAM_DCA_ASSIGN:
        byte(record.mDCAMember[s]);
        break;
    case PARAM_DCA_MUTED:
        byte(IsMixChannelDCAMuted(m) ? 1 : 0);
        break;
    case PARAM_WEDGE_FLAG:
        byte(record.mWedgeFlag);
        break;
    case PARAM_IEM_FLAG:
        byte(record.mIEMFlag);
        break;
    case PARAM_BALANCE:
        word(record.mBalance);
        break;
    default:
        break;
    }
}

// MIDI ----------------------------------------------------------------------------------------------------

void cMixMixer::SetMixFaderLevelAndInform(UBYTE mixChannel, UWORD wireGain)
{
    if (IsMixChannel(mixChannel))
    {
        SetMixFaderLevel(mixChannel, UWORDToSWORD(wireGain));
        InformParameterWord(static_cast<UWORD>(PARAM_FADER + mixChannel), wireGain);
        Commit();
    }
}

void cMixMixer::SetMixMuteAndInform(UBYTE mixChannel, bool mute)
{
    if (IsMixChannel(mixChannel))
    {
        SetMixMute(mixChannel, mute);
        InformParameter(static_cast<UWORD>(PARAM_MUTE + mixChannel), mute ? 1 : 0);
        Commit();
    }
}

void cMixMixer::SetMixMainAssignAndInform(UBYTE mixChannel, bool assigned)
{
    if (!IsMixChannel(mixChannel))
    {
        return;
    }
    cKivNetMessage value;
    value.SetLength(1);
    value.SetUBYTE(assigned ? 1 : 0, 0);
    ApplyParameter(static_cast<UWORD>(PARAM_MAIN_ASSIGN + mixChannel), mixChannel, &value);
    InformParameter(static_cast<UWORD>(PARAM_MAIN_ASSIGN + mixChannel), assigned ? 1 : 0);
    Commit();
}

void cMixMixer::SetMixDCAAssignAndInform(UBYTE dca, UBYTE mixChannel, bool member)
{
    if (dca >= kDCAs || !IsMixChannel(mixChannel))
    {
        LOG_ERROR("Mix Mixer - DCA assignment out of range: DCA %d, mix channel %d", dca, mixChannel);
        return;
    }
    SetMixDCAAssign(dca, mixChannel, member);
    InformParameter(static_cast<UWORD>(PARAM_DCA_ASSIGN + kPerSource * dca + mixChannel), member ? 1 : 0);
    Commit();
}

void cMixMixer::SetAuxSendLevelAndInform(UBYTE source, UBYTE destination, UWORD wireGain)
{
    if (!IsMixChannel(source) || !IsMixChannel(destination))
    {
        return;
    }
    SetAuxSendLevel(source, destination, UWORDToSWORD(wireGain));
    InformParameterWord(static_cast<UWORD>(PARAM_AUX_SEND_LEVEL + kPerSource * source + destination), wireGain);
    Commit();
}

// DCA and monitor -----------------------------------------------------------------------------------------

void cMixMixer::SetDCALevel(UBYTE dca, GAIN level)
{
    if (dca >= kDCAs)
    {
        return;
    }
    mDCALevels[dca] = level;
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
    mDCAMutes[dca] = mute;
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
    mDCAPAFLs[dca] = on;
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
    for (bool& pafl : mDCAPAFLs)
    {
        pafl = false;
    }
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

// Ganging copies ------------------------------------------------------------------------------------------

void cMixMixer::CopyFaderLevel(UBYTE from, UBYTE to)
{
    if (IsMixChannel(from) && IsMixChannel(to))
    {
        const GAIN level = mRecords[from].mFader.mCurrent;
        SetMixFaderLevel(to, level);
        InformParameterWord(static_cast<UWORD>(PARAM_FADER + to), SWORDToUWORD(level));
        Commit();
    }
}

void cMixMixer::CopyMute(UBYTE from, UBYTE to)
{
    if (IsMixChannel(from) && IsMixChannel(to))
    {
        SetMixMute(to, mRecords[from].mMute != 0);
        InformParameter(static_cast<UWORD>(PARAM_MUTE + to), mRecords[to].mMute);
        Commit();
    }
}

void cMixMixer::CopyMainPan(UBYTE from, UBYTE to)
{
    if (IsMixChannel(from) && IsMixChannel(to))
    {
        SetMixMainPan(to, static_cast<UWORD>(mRecords[from].mMainPan.mCurrent), true);
        RecalculateMixChannel(to);
        InformParameterWord(static_cast<UWORD>(PARAM_MAIN_PAN + to), PanGains::Position(mRecords[to].mMainPan.mCurrent));
        Commit();
    }
}

void cMixMixer::CopyMainAssign(UBYTE from, UBYTE to)
{
    if (IsMixChannel(from) && IsMixChannel(to))
    {
        SetMixMainAssignAndInform(to, mRecords[from].mMainAssign != 0);
    }
}

void cMixMixer::CopyMonoAssign(UBYTE from, UBYTE to)
{
    if (!IsMixChannel(from) || !IsMixChannel(to))
    {
        return;
    }
    cKivNetMessage value;
    value.SetLength(1);
    value.SetUBYTE(mRecords[from].mMonoAssign, 0);
    ApplyParameter(static_cast<UWORD>(PARAM_MONO_ASSIGN + to), to, &value);
    InformParameter(static_cast<UWORD>(PARAM_MONO_ASSIGN + to), mRecords[to].mMonoAssign);
    Commit();
}

void cMixMixer::CopyAuxSendsOn(UBYTE from, UBYTE to)
{
    if (!IsMixChannel(from) || !IsMixChannel(to))
    {
        return;
    }
    for (UBYTE d = 0; d < kMixChannels; ++d)
    {
        SetAuxSendOn(to, d, mRecords[from].mAuxSendOn[d] != 0);
        InformParameter(static_cast<UWORD>(PARAM_AUX_SEND_ON + kPerSource * to + d), mRecords[to].mAuxSendOn[d]);
    }
    Commit();
}

void cMixMixer::CopyAuxSendsPre(UBYTE from, UBYTE to)
{
    if (!IsMixChannel(from) || !IsMixChannel(to))
    {
        return;
    }
    for (UBYTE d = 0; d < kMixChannels; ++d)
    {
        SetAuxSendPre(to, d, mRecords[from].mAuxSendPre[d] != 0);
        InformParameter(static_cast<UWORD>(PARAM_AUX_SEND_PRE + kPerSource * to + d), mRecords[to].mAuxSendPre[d]);
    }
    Commit();
}

void cMixMixer::CopyAuxSendLevels(UBYTE from, UBYTE to)
{
    if (!IsMixChannel(from) || !IsMixChannel(to))
    {
        return;
    }
    for (UBYTE d = 0; d < kMixChannels; ++d)
    {
        const GAIN level = mRecords[from].mAuxSendLevel[d].mCurrent;
        SetAuxSendLevel(to, d, level);
        InformParameterWord(static_cast<UWORD>(PARAM_AUX_SEND_LEVEL + kPerSource * to + d), SWORDToUWORD(level));
    }
    Commit();
}

void cMixMixer::CopyDCAAssigns(UBYTE from, UBYTE to)
{
    if (!IsMixChannel(from) || !IsMixChannel(to))
    {
        return;
    }
    for (UBYTE k = 0; k < kDCAs; ++k)
    {
        SetMixDCAAssign(k, to, mRecords[from].mDCAMember[k] != 0);
        InformParameter(static_cast<UWORD>(PARAM_DCA_ASSIGN + kPerSource * k + to), mRecords[to].mDCAMember[k]);
    }
    Commit();
}

void cMixMixer::CopyRouting(UBYTE from, UBYTE to)
{
    CopyMainAssign(from, to);
    CopyMonoAssign(from, to);
    CopyAuxSendsOn(from, to);
    CopyAuxSendsPre(from, to);
    CopyAuxSendLevels(from, to);
    CopyDCAAssigns(from, to);
}

void cMixMixer::CopyAuxSendPans(UBYTE from, UBYTE to)
{
    if (!IsMixChannel(from) || !IsMixChannel(to))
    {
        return;
    }
    for (UBYTE d = 0; d < kMixChannels; d = static_cast<UBYTE>(d + 2))
    {
        SetAuxSendPan(to, d, static_cast<UWORD>(mRecords[from].mAuxSendPan[d].mCurrent), true);
        InformParameterWord(static_cast<UWORD>(PARAM_AUX_SEND_PAN + kPerSource * to + d),
                            PanGains::Position(mRecords[to].mAuxSendPan[d].mCurrent));
    }
    Commit();
}

void cMixMixer::CopyMatrixSends(UBYTE from, UBYTE to)
{
    if (!IsMixChannel(from) || !IsMixChannel(to))
    {
        return;
    }
    for (UBYTE d = mFirstMatrixRecord; d < kMixChannels; ++d)
    {
        const UWORD offset = static_cast<UWORD>(kPerSource * to + d);
        const sMixChannelAttributes& source = mRecords[from];
        SetMatrixSendOn(to, d, source.mMatrixSendOn[d] != 0);
        InformParameter(static_cast<UWORD>(PARAM_MATRIX_SEND_ON + offset), source.mMatrixSendOn[d]);
        SetMatrixSendPre(to, d, source.mMatrixSendPre[d] != 0);
        InformParameter(static_cast<UWORD>(PARAM_MATRIX_SEND_PRE + offset), source.mMatrixSendPre[d]);
        const GAIN level = source.mMatrixSendLevel[d].mCurrent;
        SetMatrixSendLevel(to, d, level);
        InformParameterWord(static_cast<UWORD>(PARAM_MATRIX_SEND_LEVEL + offset), SWORDToUWORD(level));
    }
    Commit();
}

void cMixMixer::CopyMatrixSendPans(UBYTE from, UBYTE to)
{
    if (!IsMixChannel(from) || !IsMixChannel(to))
    {
        return;
    }
    for (UBYTE d = mFirstMatrixRecord; d < kMixChannels; d = static_cast<UBYTE>(d + 2))
    {
        SetMatrixSendPan(to, d, static_cast<UWORD>(mRecords[from].mMatrixSendPan[d].mCurrent), true);
        InformParameterWord(static_cast<UWORD>(PARAM_MATRIX_SEND_PAN + kPerSource * to + d),
                            PanGains::Position(mRecords[to].mMatrixSendPan[d].mCurrent));
    }
    Commit();
}
