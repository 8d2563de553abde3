#pragma once

#include "Common/Audio/Engine/GainRamp.h"
#include "Common/Audio/Engine/StoredValue.h"
#include "Common/Audio/Mixers/DCALevelsAndMutes.h"
#include "Common/Audio/Mixers/DCAState.h"
#include "Common/Audio/Mixers/LinkedRecords.h"
#include "Common/Audio/Mixers/PanGains.h"
#include "Common/Audio/Mixers/PanLookup.h"
#include "KivNet/Core/LogRoutines.h"

class cBatteryBackedSRAMManager;

// What the channel mixers (cMixer) and the mix mixer (cMixMixer) share about their records: the records in
// battery-backed memory between two validity words, stereo pairs (a setting on the left record reaches its
// right partner), the settings every record has (fader, mute, main pan, PAFL, DCA memberships and the flags),
// the DCA state the DCA object pushes, the pace of the ramps of a status set or recall, and the steps with
// which a status record's values are taken over. What a change recalculates, writes and informs stays with the
// owner, which passes it in where the shared steps need it.
//
// tRecord has the byte fields mLinked, mLeft, mMainAssign, mMonoAssign, mMute, mPAFL, mWedgeFlag, mIEMFlag and
// mDCAMember[16], the ramps mFader and mMainPan, the gains the image control sets, and
// ResetForMainMixMode(mode). Everything runs on the dispatch thread.
template <typename tRecord>
class cMixerCore
{
public:
    static constexpr int kDCAs = sDCAState::kDCAs;
    using tFlag = UBYTE tRecord::*;

    // Takes the owner's regions in memory-image order: the first validity word, count records, the second
    // word. When the words do not match, every record is reset for the main mix mode and the words written.
    cMixerCore(cBatteryBackedSRAMManager* sram, const char* name, UWORD firstValidityWord, UWORD secondValidityWord,
               size_t count, UBYTE mainMixMode)
        : mRegions(sram, name)
        , mValidity(firstValidityWord, secondValidityWord)
    {
        mValidity.TakeFirst(mRegions);
        mRecords.Attach(mRegions, count);
        mValidity.TakeSecondOrReset(mRegions, [&] {
            ResetAll(mainMixMode);
            Commit();
        });
    }

    // Records and pairs ----------------------------------------------------------------------------------------

    size_t Size() const { return mRecords.Size(); }
    const tRecord& operator[](size_t index) const { return mRecords[index]; }
    // The record to change; it reaches battery-backed memory at the next Commit.
    tRecord& Edit(size_t index) { return mRecords.Edit(index); }
    void Commit() { mRecords.Commit(); }
    bool IsLinkedLeft(size_t index) const { return mRecords.IsLinkedLeft(index); }
    bool IsLinkedRight(size_t index) const { return mRecords.IsLinkedRight(index); }
    template <typename tChange>
    void ForPair(size_t index, tChange change)
    {
        mRecords.ForPair(index, change);
    }
    void ResetAll(UBYTE mainMixMode)
    {
        for (size_t i = 0; i < Size(); ++i)
        {
            Edit(i).ResetForMainMixMode(mainMixMode);
        }
    }

    // Settings of the record and its partner --------------------------------------------------------------------

    // A flag byte: 1 or 0.
    void SetFlag(size_t index, tFlag field, bool on)
    {
        const UBYTE value = on ? 1 : 0;
        ForPair(index, [field, value](tRecord& record) { record.*field = value; });
    }
    // A level in force at once.
    void SetLevel(size_t index, sGainRamp tRecord::*field, GAIN level)
    {
        ForPair(index, [field, level](tRecord& record) {
            (record.*field).mCurrent = level;
            (record.*field).mTarget = level;
        });
    }
    void SetDCAMember(size_t index, UBYTE dca, bool member)
    {
        const UBYTE value = member ? 1 : 0;
        ForPair(index, [dca, value](tRecord& record) { record.mDCAMember[dca] = value; });
    }
    // A pan (pan(record) names it) as position x 256: with immediate in force at once, then gains() works out
    // what it feeds; otherwise the ramp of the record that leads the pair starts.
    template <typename tPan, typename tGains>
    void SetPan(size_t index, tPan pan, UWORD position, bool immediate, tGains gains)
    {
        const SWORD value = static_cast<SWORD>(position);
        ForPair(index, [&pan, value, immediate](tRecord& record) { SetPanTarget(pan(record), value, immediate); });
        if (immediate)
        {
            gains();
        }
        else
        {
            StartRamp(pan(Edit(index)));
        }
    }
    // The main pan; imageControl() works out the main gains.
    template <typename tImageControl>
    void SetMainPan(size_t index, UWORD position, bool immediate, tImageControl imageControl)
    {
        SetPan(index, [](tRecord& record) -> sGainRamp& { return record.mMainPan; }, position, immediate, imageControl);
    }
    // The PAFL of a record switched (nothing when it is so already): when switching on, select(DCA object) runs
    // first (the PAFL selection, which may clear every other PAFL); then the pair takes it, the DCA object
    // evaluates the PAFL state and recalculate(record) runs for the record and its partner. True when it changed.
    template <typename tSelect, typename tRecalculate>
    bool SwitchPAFL(size_t index, bool on, cDCALevelsAndMutes* dcaObject, tSelect select, tRecalculate recalculate)
    {
        if ((mRecords[index].mPAFL != 0) == on)
        {
            return false;
        }
        if (on && dcaObject)
        {
            select(*dcaObject);
        }
        SetFlag(index, &tRecord::mPAFL, on);
        if (dcaObject)
        {
            dcaObject->EvaluatePAFLState();
        }
        recalculate(static_cast<UBYTE>(index));
        if (IsLinkedLeft(index))
        {
            recalculate(static_cast<UBYTE>(index + 1));
        }
        return true;
    }
    // The main gains of the record (and, linked, of its partner) from its main pan by main mix mode; a side of a
    // pair follows the balance law. after(record, balance) sets what the owner keeps beside the main gains.
    template <typename tAfter>
    void ImageControl(size_t index, bool linked, UBYTE mainMixMode, tAfter after)
    {
        if (mainMixMode > MAIN_MIX_LCR)
        {
            LOG_ERROR("Unknown Main Mix Mode");
            return;
        }
        if (mainMixMode == MAIN_MIX_NONE)
        {
            return;
        }
        const bool balance = linked || IsLinkedRight(index);
        const size_t last = linked ? index + 1 : index;
        for (size_t i = index; i <= last; ++i)
        {
            tRecord& record = Edit(i);
            PanGains::ImageControl(mPanLookup, record, mainMixMode, balance);
            after(record, balance);
        }
    }
    const cPanLookup& PanLookup() const { return mPanLookup; }

    // DCAs --------------------------------------------------------------------------------------------------

    const sDCAState& DCAState() const { return mDCAState; }
    // The fader with the levels of the record's DCAs and an offset.
    GAIN EffectiveLevel(size_t index, GAIN offset = 0) const
    {
        const tRecord& record = mRecords[index];
        return mDCAState.EffectiveLevel(record.mFader.mCurrent, record.mDCAMember, offset);
    }
    bool IsDCAMuted(size_t index) const { return mDCAState.IsMuted(mRecords[index].mDCAMember); }
    // Its own PAFL or that of one of its DCAs.
    bool IsPAFLed(size_t index) const
    {
        return mRecords[index].mPAFL != 0 || mDCAState.IsPAFLed(mRecords[index].mDCAMember);
    }
    bool IsDCAPAFLOn(UBYTE dca) const { return dca < kDCAs && mDCAState.mPAFLs[dca]; }
    bool IsAnyMemberOf(UBYTE dca) const
    {
        if (dca >= kDCAs)
        {
            return false;
        }
        for (size_t i = 0; i < Size(); ++i)
        {
            if (mRecords[i].mDCAMember[dca] != 0)
            {
                return true;
            }
        }
        return false;
    }
    // A DCA's level, mute or PAFL from the DCA object; each(record) runs for every member record in order. A
    // DCA out of range is ignored.
    template <typename tEach>
    void SetDCALevel(UBYTE dca, GAIN level, tEach each)
    {
        SetDCAValue(&sDCAState::mLevels, dca, level, each);
    }
    template <typename tEach>
    void SetDCAMute(UBYTE dca, bool mute, tEach each)
    {
        SetDCAValue(&sDCAState::mMutes, dca, mute, each);
    }
    template <typename tEach>
    void SetDCAPAFL(UBYTE dca, bool on, tEach each)
    {
        SetDCAValue(&sDCAState::mPAFLs, dca, on, each);
    }

    // PAFL --------------------------------------------------------------------------------------------------

    // Every PAFL off, the DCAs' and each record's own; each(record, wasOn) runs for every record in order.
    template <typename tEach>
    void ClearPAFLs(tEach each)
    {
        mDCAState.ClearPAFLs();
        for (size_t i = 0; i < Size(); ++i)
        {
            const bool wasOn = mRecords[i].mPAFL != 0;
            if (wasOn)
            {
                Edit(i).mPAFL = 0;
            }
            each(static_cast<UBYTE>(i), wasOn);
        }
    }
    bool IsPAFLDisabled() const { return mPAFLDisabled; }
    void SetPAFLDisabled(bool disabled) { mPAFLDisabled = disabled; }

    // Ramps -------------------------------------------------------------------------------------------------

    // Ramps of a status set or recall were started (with ramped false nothing changes).
    void RampsStarted(bool ramped = true) { mRamps.Started(ramped); }
    // On every fourth action tick while ramps run: step(record) for every record that leads (not the right of a
    // pair), true when its ramps moved; the ramps run on while any moved.
    template <typename tStep>
    void TickRamps(tStep step)
    {
        if (!mRamps.Due())
        {
            return;
        }
        bool moved = false;
        for (size_t i = 0; i < Size(); ++i)
        {
            if (!IsLinkedRight(i) && step(static_cast<UBYTE>(i)))
            {
                moved = true;
            }
        }
        mRamps.Advanced(moved);
        Commit();
    }
    // One advance of the fader and main pan ramps of a leading record, its partner following; panMoved() runs
    // when the pan moved. True when either moved.
    template <typename tPanMoved>
    bool StepFaderAndMainPan(size_t index, tPanMoved panMoved)
    {
        tRecord& record = Edit(index);
        tRecord* right = IsLinkedLeft(index) ? &Edit(index + 1) : nullptr;
        bool moved = AdvanceRamp(record.mFader, right ? &right->mFader : nullptr, StepGainRamp);
        if (AdvanceRamp(record.mMainPan, right ? &right->mMainPan : nullptr, StepUnsignedRamp))
        {
            panMoved();
            moved = true;
        }
        return moved;
    }

    // Values of a status record -------------------------------------------------------------------------------
    // Each step takes a value over where it differs and reports whether it did; the owner informs.

    bool TakeFlag(size_t index, tFlag field, bool on)
    {
        if (mRecords[index].*field == (on ? 1 : 0))
        {
            return false;
        }
        SetFlag(index, field, on);
        return true;
    }
    // A new fader target, ramped when ramped (the ramps are then set going).
    bool TakeFader(size_t index, GAIN level, bool ramped)
    {
        if (mRecords[index].mFader.mTarget == level)
        {
            return false;
        }
        ForPair(index, [level, ramped](tRecord& record) { SetGainTarget(record.mFader, level, ramped); });
        mRamps.Started(ramped);
        return true;
    }
    // The 16 memberships, each where neither the record's DCA safe (recordSafe) nor that DCA's assigns safe is
    // set; taken(dca) after each change. True when any changed.
    template <typename tTaken>
    bool TakeDCAMembers(size_t index, const UBYTE (&members)[kDCAs], bool recordSafe, const bool (&dcaSafes)[kDCAs],
                        tTaken taken)
    {
        bool changed = false;
        for (UBYTE d = 0; d < kDCAs; ++d)
        {
            if (recordSafe || dcaSafes[d])
            {
                continue;
            }
            const UBYTE member = members[d] != 0 ? 1 : 0;
            if (mRecords[index].mDCAMember[d] != member)
            {
                SetDCAMember(index, d, member != 0);
                taken(d);
                changed = true;
            }
        }
        return changed;
    }
    bool MainPanDiffers(size_t index, UWORD pan) const
    {
        return static_cast<UWORD>(mRecords[index].mMainPan.mTarget) != pan;
    }

private:
    template <typename tValue, typename tEach>
    void SetDCAValue(tValue (sDCAState::*values)[kDCAs], UBYTE dca, tValue value, tEach each)
    {
        if (dca >= kDCAs)
        {
            return;
        }
        (mDCAState.*values)[dca] = value;
        for (size_t i = 0; i < Size(); ++i)
        {
            if (mRecords[i].mDCAMember[dca] != 0)
            {
                each(static_cast<UBYTE>(i));
            }
        }
    }

    cRegionSource mRegions;
    cValidityWords mValidity;
    cLinkedRecords<tRecord> mRecords;
    sDCAState mDCAState;
    cPanLookup mPanLookup;
    bool mPAFLDisabled = false;
    cRampPace mRamps;
};
