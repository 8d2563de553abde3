/*
 * Keeps the levels, mutes, PAFLs, level locks and PAFL options of the DCAs in battery-backed
 * records, pushes them into the registered mixers and works out the common PAFL state. Control
 * runs both ways: the Propagate methods write a DCA's value to each member, while
 * EvaluatePAFLState asks the members what is active and passes the result to the listeners, the
 * mix mixer and the monitor. The two side flags it stores are what IsPFLActive reads, so that
 * answer is as fresh as the last evaluation. Edits change a working copy and reach the kept memory
 * at Commit.
 */
#include "Common/Audio/Mixers/DCALevelsAndMutes.h"

#include "Common/AddressBook/EngineObjectNames.h"

namespace
{
// One record for each eOption value, which serve as indices 0 to 2; a further option needs a
// larger count here and a default in the constructor.
constexpr UBYTE kOptions = 3;
} // namespace

// The two validity words are taken around the five record arrays, so the order of the calls is
// part of the stored layout. Moving, adding or resizing an array changes where later data is
// looked for.
cDCALevelsAndMutes::cDCALevelsAndMutes(cBatteryBackedSRAMManager* sram)
    : cNetObject(ObjectName(OBJECT_DCA_LEVELS_AND_MUTES), kParameters.NumberOfParameters(), true, false)
    , mParameters(this)
    , mRegions(sram, ObjectName(OBJECT_DCA_LEVELS_AND_MUTES))
    , mValidity(kFirstValidityWord, kSecondValidityWord)
{
    UseParameterTable(kParameters);
    mValidity.TakeFirst(mRegions);
    mLevels.Attach(mRegions, kDCAs);
    mMutes.Attach(mRegions, kDCAs);
    mPAFLs.Attach(mRegions, kDCAs);
    mLevelLocks.Attach(mRegions, kDCAs);
    mOptions.Attach(mRegions, kOptions);
    // The defaults leave output AFL on and input AFL off: IsPFLActive then answers true for an
    // input-side PAFL and false for a mix-side one alone.
    mValidity.TakeSecondOrReset(mRegions, [&] {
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
        // Without this the defaults would exist in the working copies only.
        Commit();
    });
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

// Index 2 goes to slot 3, since the input mixer has slot 0; for an FX send mixer the same index
// gives slot 7.
void cDCALevelsAndMutes::RegisterFXReturnMixer(UBYTE index, cDCAMember* mixer)
{
    if (index < kFXMixers)
    {
        mMembers[kFirstFXReturnSlot + index] = mixer;
    }
}

void cDCALevelsAndMutes::RegisterFXSendMixer(UBYTE index, cDCAMember* mixer)
{
    if (index < kFXMixers)
    {
        mMembers[kFirstFXSendSlot + index] = mixer;
    }
}

// Iterates by reference so that the slot itself is emptied; ForEachMember would otherwise go on
// calling a mixer that has gone. Every slot is checked, not just the first match.
void cDCALevelsAndMutes::UnregisterMixer(const cDCAMember* mixer)
{
    for (cDCAMember*& registered : mMembers)
    {
        if (registered == mixer)
        {
            registered = nullptr;
        }
    }
}

// Compared first, so a mixer that has already been replaced doesn't remove its successor.
void cDCALevelsAndMutes::UnregisterMixer(const cPAFLMonitor* mixer)
{
    if (mMonitorMixer == mixer)
    {
        mMonitorMixer = nullptr;
    }
}

// Only the pointers are kept, so the tables must outlive their use here.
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
    // Stays a default record if there is no scene-safe table; a recall view then consists of the
    // filter's flags alone.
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

// The range is checked before the table is read; a channel beyond it gets a default record. The
// other safe getters do the same with their own limits.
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

void cDCALevelsAndMutes::GetDCAAssignSafes(bool recall, bool (&safes)[kDCAs]) const
{
    for (UBYTE d = 0; d < kDCAs; ++d)
    {
        safes[d] = GetDCASafes(d, recall).IsSet(sDCASafeRecord::ASSIGNS);
    }
}

// Propagation -------------------------------------------------------------------------------------------

void cDCALevelsAndMutes::PropagateLevel(UBYTE dca)
{
    const GAIN level = mLevels[dca].mCurrent;
    ForEachMember([dca, level](cDCAMember& member) { member.SetDCALevel(dca, level); });
}

void cDCALevelsAndMutes::PropagateMute(UBYTE dca)
{
    const bool mute = mMutes[dca] != 0;
    ForEachMember([dca, mute](cDCAMember& member) { member.SetDCAMute(dca, mute); });
}

void cDCALevelsAndMutes::PropagatePAFL(UBYTE dca)
{
    const bool on = mPAFLs[dca] != 0;
    ForEachMember([dca, on](cDCAMember& member) { member.SetDCAPAFL(dca, on); });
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
    const bool inputAFL = IsInputAFL();
    const bool outputAFL = IsOutputAFL();
    ForEachMember([inputAFL, outputAFL](cDCAMember& member) {
        member.SetInputAFL(inputAFL);
        member.SetOutputAFL(outputAFL);
    });
    // Comes last, so the members answer with the DCA PAFLs and AFL options they have just been
    // given.
    EvaluatePAFLState();
}

// PAFL --------------------------------------------------------------------------------------------------

void cDCALevelsAndMutes::EvaluatePAFLState()
{
    bool inputSide = false;
    ForEachMember([&inputSide](const cDCAMember& member) {
        inputSide = inputSide || member.IsAnyInputSidePAFLActive();
    });
    // The hold ends only when no member reports an input-side PAFL any more. The mix side is asked
    // afterwards, so its answer reflects whatever the hold members did on being told.
    if (!inputSide && mInputPAFLHeld)
    {
        ForEachHoldMember([](cDCAMember& member) { member.InputPAFLHoldEnded(); });
        mInputPAFLHeld = false;
    }
    bool mixSide = false;
    ForEachMember([&mixSide](const cDCAMember& member) { mixSide = mixSide || member.IsAnyMixSidePAFLActive(); });
    // Stored before the Inform calls, because AnyPAFLValue is worked out from these two fields.
    mInputSidePAFLActive = inputSide;
    mMixSidePAFLActive = mixSide;

    kParameters.Inform(*this, PARAM_PAFL_STATE);
    kParameters.Inform(*this, PARAM_MIX_SIDE_PAFL);
    kParameters.Inform(*this, PARAM_ANY_PAFL);

    if (mMembers[kMixSlot])
    {
        // True only while neither side has a PAFL.
        mMembers[kMixSlot]->SetMainsToPAFL(!inputSide && !mixSide);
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

// Must run before the new PAFL is stored, or the clearing would take that one out as well. The
// hold begins once: further input-side selections find the flag set and don't notify the members
// again.
void cDCALevelsAndMutes::PAFLSelected(bool inputSide)
{
    if (!mInputPAFLHeld && inputSide)
    {
        mInputPAFLHeld = true;
        ForEachHoldMember([](cDCAMember& member) { member.InputPAFLHoldBegan(); });
    }
    if (!IsPAFLAdditive())
    {
        ClearAllPAFL();
    }
}

// Only DCAs whose PAFL was on are edited and announced, DCA 5 as parameter 0x1025, but every
// member is told to clear. The PAFL state isn't evaluated here, so the side flags keep their old
// values until EvaluatePAFLState runs.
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
    ForEachMember([](cDCAMember& member) { member.ClearAllPAFL(); });
    Commit();
}

// Either side being heard before the fader is enough. With both sides active, input AFL on and
// output AFL off, the first test fails and the mix side gives true.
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
    // The input mixer, the FX return mixers and the mix mixer; not the FX send mixers.
    for (int slot = kInputSlot; slot <= kMixSlot; ++slot)
    {
        // The mix mixer sits in the last slot, after the FX sends, so a plain upper limit can't
        // select the input side: slots 0 to 4 and 9 count, 5 to 8 don't.
        const bool inputSide = slot < kFirstFXSendSlot || slot == kMixSlot;
        if (inputSide && mMembers[slot] && mMembers[slot]->IsAnyChannelInDCA(dca))
        {
            return true;
        }
    }
    return false;
}
