#include "Common/Audio/Mixers/DCALevelsAndMutes.h"

#include "Common/Audio/Engine/EngineObjectNames.h"
#include "Common/Audio/Mixers/FXSendMixer.h"
#include "Common/Audio/Mixers/MixMixer.h"
#include "Common/Audio/Mixers/Mixer.h"
#include "Common/Audio/Mixers/MonitorMixer.h"

namespace
{
constexpr UBYTE kOptions = 3;
} // namespace

cDCALevelsAndMutes::cDCALevelsAndMutes(cBatteryBackedSRAMManager* sram)
    : cNetObject(ObjectName(OBJECT_DCA_LEVELS_AND_MUTES), kNumberOfParameters, true, false)
    , mParameters(this)
    , mRegions(sram, ObjectName(OBJECT_DCA_LEVELS_AND_MUTES))
    , mValidity(kFirstValidityWord, kSecondValidityWord)
{
    mValidity.TakeFirst(mRegions);
    mLevels.Attach(mRegions, kDCAs);
    mMutes.Attach(mRegions, kDCAs);
    mPAFLs.Attach(mRegions, kDCAs);
    mLevelLocks.Attach(mRegions, kDCAs);
    mOptions.Attach(mRegions, kOptions);
    mValidity.TakeSecond(mRegions);
    if (!mValidity.IsValid())
    {
        for (UBYTE d = 0; d < kDCAs; ++d)
        {
            mLevels.Edit(d) = sGainRamp();
            mMutes.Edit(d) = 0;
            mPAFLs.Edit(d) = 0;
            mLevelLocks.Edit(d) = 0;
        }
        mOptions.Edit(OPTION_PAFL_ADDITIVE) = 0;
        mOptions.Edit(OPTION_INPUT_AFL) = 0;
        mOptions.Edit(OPTION_OUTPUT_AFL) = 1;
        Commit();
        mValidity.Write();
    }
}

cDCALevelsAndMutes::~cDCALevelsAndMutes()
{
    Unregister();
    Commit();
}

void cDCALevelsAndMutes::Commit()
{
    mLevels.Commit();
    mMutes.Commit();
    mPAFLs.Commit();
    mLevelLocks.Commit();
    mOptions.Commit();
}

void cDCALevelsAndMutes::RegisterFXReturnMixer(UBYTE index, cMixer* mixer)
{
    if (index < kFXMixers)
    {
        mFXReturnMixers[index] = mixer;
    }
}

void cDCALevelsAndMutes::RegisterFXSendMixer(UBYTE index, cFXSendMixer* mixer)
{
    if (index < kFXMixers)
    {
        mFXSendMixers[index] = mixer;
    }
}

void cDCALevelsAndMutes::UnregisterMixer(const cMixer* mixer)
{
    if (mInputMixer == mixer)
    {
        mInputMixer = nullptr;
    }
    for (cMixer*& registered : mFXReturnMixers)
    {
        if (registered == mixer)
        {
            registered = nullptr;
        }
    }
}

void cDCALevelsAndMutes::UnregisterMixer(const cFXSendMixer* mixer)
{
    for (cFXSendMixer*& registered : mFXSendMixers)
    {
        if (registered == mixer)
        {
            registered = nullptr;
        }
    }
}

void cDCALevelsAndMutes::UnregisterMixer(const cMixMixer* mixer)
{
    if (mMixMixer == mixer)
    {
        mMixMixer = nullptr;
    }
}

void cDCALevelsAndMutes::UnregisterMixer(const cMonitorMixer* mixer)
{
    if (mMonitorMixer == mixer)
    {
        mMonitorMixer = nullptr;
    }
}

void cDCALevelsAndMutes::SetSafeTables(const cMixerSafeTable* sceneSafes, const cMixerSafeTable* recallFilters)
{
    mSceneSafes = sceneSafes;
    mRecallFilters = recallFilters;
}

// Safe views --------------------------------------------------------------------------------------------

namespace
{
// The scene safes alone, or (recall) the scene safes ORed with the recall filter.
template <typename tRecord, typename tRead>
tRecord SafeView(const cMixerSafeTable* sceneSafes, const cMixerSafeTable* recallFilters, bool recall, tRead read)
{
    tRecord record;
    if (sceneSafes)
    {
        record = read(*sceneSafes);
    }
    if (recall && recallFilters)
    {
        record |= read(*recallFilters);
    }
    return record;
}
} // namespace

sInputSafeRecord cDCALevelsAndMutes::GetInputSafes(UBYTE channel, bool recall) const
{
    if (channel >= cMixerSafeTable::kInputChannels)
    {
        return sInputSafeRecord();
    }
    return SafeView<sInputSafeRecord>(mSceneSafes, mRecallFilters, recall,
                                      [channel](const cMixerSafeTable& table) { return table.GetInputSafes(channel); });
}

sFXReturnSafeRecord cDCALevelsAndMutes::GetFXReturnSafes(UBYTE returnChannel, bool recall) const
{
    if (returnChannel >= cMixerSafeTable::kFXReturnChannels)
    {
        return sFXReturnSafeRecord();
    }
    return SafeView<sFXReturnSafeRecord>(
        mSceneSafes, mRecallFilters, recall,
        [returnChannel](const cMixerSafeTable& table) { return table.GetFXReturnSafes(returnChannel); });
}

sFXSendSafeRecord cDCALevelsAndMutes::GetFXSendSafes(UBYTE fxSend, bool recall) const
{
    if (fxSend >= cMixerSafeTable::kFXSends)
    {
        return sFXSendSafeRecord();
    }
    return SafeView<sFXSendSafeRecord>(mSceneSafes, mRecallFilters, recall,
                                       [fxSend](const cMixerSafeTable& table) { return table.GetFXSendSafes(fxSend); });
}

sMixSafeRecord cDCALevelsAndMutes::GetMixSafes(UBYTE mixChannel, bool recall) const
{
    if (mixChannel >= cMixerSafeTable::kMixChannels)
    {
        return sMixSafeRecord();
    }
    return SafeView<sMixSafeRecord>(mSceneSafes, mRecallFilters, recall, [mixChannel](const cMixerSafeTable& table) {
        return table.GetMixSafes(mixChannel);
    });
}

sDCASafeRecord cDCALevelsAndMutes::GetDCASafes(UBYTE dca, bool recall) const
{
    if (dca >= kDCAs)
    {
        return sDCASafeRecord();
    }
    return SafeView<sDCASafeRecord>(mSceneSafes, mRecallFilters, recall,
                                    [dca](const cMixerSafeTable& table) { return table.GetDCASafes(dca); });
}

// Propagation -------------------------------------------------------------------------------------------

void cDCALevelsAndMutes::PropagateLevel(UBYTE dca)
{
    const GAIN level = mLevels[dca].mCurrent;
    if (mInputMixer)
    {
        mInputMixer->SetDCALevel(dca, level);
    }
    for (cMixer* mixer : mFXReturnMixers)
    {
        if (mixer)
        {
            mixer->SetDCALevel(dca, level);
        }
    }
    for (cFXSendMixer* mixer : mFXSendMixers)
    {
        if (mixer)
        {
            mixer->SetDCALevel(dca, level);
        }
    }
    if (mMixMixer)
    {
        mMixMixer->SetDCALevel(dca, level);
    }
}

void cDCALevelsAndMutes::PropagateMute(UBYTE dca)
{
    const bool mute = mMutes[dca] != 0;
    if (mInputMixer)
    {
        mInputMixer->SetDCAMute(dca, mute);
    }
    for (cMixer* mixer : mFXReturnMixers)
    {
        if (mixer)
        {
            mixer->SetDCAMute(dca, mute);
        }
    }
    for (cFXSendMixer* mixer : mFXSendMixers)
    {
        if (mixer)
        {
            mixer->SetDCAMute(dca, mute);
        }
    }
    if (mMixMixer)
    {
        mMixMixer->SetDCAMute(dca, mute);
    }
}

void cDCALevelsAndMutes::PropagatePAFL(UBYTE dca)
{
    const bool on = mPAFLs[dca] != 0;
    if (mInputMixer)
    {
        mInputMixer->SetDCAPAFL(dca, on);
    }
    for (cMixer* mixer : mFXReturnMixers)
    {
        if (mixer)
        {
            mixer->SetDCAPAFL(dca, on);
        }
    }
    for (cFXSendMixer* mixer : mFXSendMixers)
    {
        if (mixer)
        {
            mixer->SetDCAPAFL(dca, on);
        }
    }
    if (mMixMixer)
    {
        mMixMixer->SetDCAPAFL(dca, on);
    }
}

void cDCALevelsAndMutes::PushStateToMixers()
{
    for (UBYTE d = 0; d < kDCAs; ++d)
    {
        PropagateLevel(d);
        PropagateMute(d);
        PropagatePAFL(d);
    }
    // The additive option lives here: exclusive PAFL is worked out by this object alone.
    if (mInputMixer)
    {
        mInputMixer->SetInputAFL(IsInputAFL());
    }
    for (cMixer* mixer : mFXReturnMixers)
    {
        if (mixer)
        {
            mixer->SetInputAFL(IsInputAFL());
        }
    }
    for (cFXSendMixer* mixer : mFXSendMixers)
    {
        if (mixer)
        {
            mixer->SetAFL(IsOutputAFL());
        }
    }
    if (mMixMixer)
    {
        mMixMixer->SetInputAFL(IsInputAFL());
        mMixMixer->SetMixAFL(IsOutputAFL());
    }
    EvaluatePAFLState();
}

// PAFL --------------------------------------------------------------------------------------------------

void cDCALevelsAndMutes::EvaluatePAFLState()
{
    bool inputSide = mInputMixer && mInputMixer->IsAnyPAFLActive();
    for (cMixer* mixer : mFXReturnMixers)
    {
        inputSide = inputSide || (mixer && mixer->IsAnyPAFLActive());
    }
    inputSide = inputSide || (mMixMixer && mMixMixer->IsAnyInputSidePAFLActive());
    if (!inputSide && mInputPAFLHeld)
    {
        if (mMixMixer)
        {
            mMixMixer->InputPAFLHoldEnded();
        }
        for (cFXSendMixer* mixer : mFXSendMixers)
        {
            if (mixer)
            {
                mixer->ResumePAFL();
            }
        }
        mInputPAFLHeld = false;
    }
    bool mixSide = mMixMixer && mMixMixer->IsAnyMixSidePAFLActive();
    for (cFXSendMixer* mixer : mFXSendMixers)
    {
        mixSide = mixSide || (mixer && mixer->IsAnyPAFLActive());
    }
    mInputSidePAFLActive = inputSide;
    mMixSidePAFLActive = mixSide;

    cKivNetMessage& state = mParameters.Message();
    state.SetLength(4);
    state.SetUBYTE(inputSide ? 1 : 0, 0);
    state.SetUBYTE(0, 1);
    state.SetUWORD(0, 2);
    mParameters.InformMessage(PARAM_PAFL_STATE);
    mParameters.InformBool(PARAM_MIX_SIDE_PAFL, mixSide);
    mParameters.InformBool(PARAM_ANY_PAFL, inputSide || mixSide);

    if (mMixMixer)
    {
        mMixMixer->SetMainsToPAFL(!inputSide && !mixSide);
    }
    UpdateMonitor();
}

void cDCALevelsAndMutes::UpdateMonitor()
{
    if (mMonitorMixer)
    {
        mMonitorMixer->UpdatePFLTrim();
    }
}

void cDCALevelsAndMutes::PAFLSelected(bool inputSide)
{
    if (!mInputPAFLHeld && inputSide)
    {
        mInputPAFLHeld = true;
        if (mMixMixer)
        {
            mMixMixer->InputPAFLHoldBegan();
        }
        for (cFXSendMixer* mixer : mFXSendMixers)
        {
            if (mixer)
            {
                mixer->SuspendPAFL();
            }
        }
    }
    if (!IsPAFLAdditive())
    {
        ClearAllPAFL();
    }
}

void cDCALevelsAndMutes::ClearAllPAFL()
{
    for (UBYTE d = 0; d < kDCAs; ++d)
    {
        if (mPAFLs[d] != 0)
        {
            mPAFLs.Edit(d) = 0;
            mParameters.InformBool(static_cast<UWORD>(PARAM_PAFL + d), false);
        }
    }
    if (mInputMixer)
    {
        mInputMixer->ClearAllPAFL();
    }
    for (cMixer* mixer : mFXReturnMixers)
    {
        if (mixer)
        {
            mixer->ClearAllPAFL();
        }
    }
    for (cFXSendMixer* mixer : mFXSendMixers)
    {
        if (mixer)
        {
            mixer->ClearAllPAFL();
        }
    }
    if (mMixMixer)
    {
        mMixMixer->ClearAllPAFL();
    }
    Commit();
}

bool cDCALevelsAndMutes::IsPFLActive() const
{
    if (mInputSidePAFLActive && !IsInputAFL())
    {
        return true;
    }
    if (mMixSidePAFLActive)
    {
        return !IsOutputAFL();
    }
    return false;
}

void cDCALevelsAndMutes::SetMonitorFlags(bool wedge, bool iem)
{
    if (mMonitorMixer)
    {
        mMonitorMixer->SetMonitorFlags(wedge, iem);
    }
}

bool cDCALevelsAndMutes::IsAnyInputSideMember(UBYTE dca) const
{
    if (mInputMixer && mInputMixer->IsAnyChannelInDCA(dca))
    {
        return true;
    }
    for (cMixer* mixer : mFXReturnMixers)
    {
        if (mixer && mixer->IsAnyChannelInDCA(dca))
        {
            return true;
        }
    }
    return mMixMixer && mMixMixer->IsAnyMixChannelInDCA(dca);
}
