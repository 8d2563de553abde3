#pragma once

#include "Common/Audio/Engine/GainRamp.h"
#include "Common/Audio/Mixers/PanGains.h"
#include "KivNet/Core/StatusLayout.h"

// The fields that the status records of the channel mixers and of the mix mixer share, as their status layouts
// (cStatusLayout) write and read them: the fields of an item and its values in field order. Gains are raw signed
// GAIN values (the current value when written), pans and balances positions (the high byte of a pan).

// One send: on, pre, level and, for a stereo send (and every send of the mix mixer), the pan position.
struct sSendStatus
{
    bool mOn = false;
    bool mPre = false;
    GAIN mLevel = 0;
    // Position x 256.
    UWORD mPan = 0;

    // On and pre read as flags, the level, and the pan position of a stereo send.
    static constexpr sStatusField kMonoFields[] = {
        {eParameterForm::NONZERO}, {eParameterForm::NONZERO}, {eParameterForm::GAIN}};
    static constexpr sStatusField kFields[] = {
        {eParameterForm::NONZERO}, {eParameterForm::NONZERO}, {eParameterForm::GAIN}, {eParameterForm::BYTE}};

    static sSendStatus From(const SLONG* values, bool withPan)
    {
        sSendStatus send;
        send.mOn = values[0] != 0;
        send.mPre = values[1] != 0;
        send.mLevel = static_cast<GAIN>(values[2]);
        send.mPan = withPan ? static_cast<UWORD>(values[3] << 8) : 0;
        return send;
    }
    // The stored bytes as they are; no pan without one.
    static void Values(SLONG* values, UBYTE on, UBYTE pre, const sGainRamp& level, const sGainRamp* pan)
    {
        values[0] = on;
        values[1] = pre;
        values[2] = level.mCurrent;
        if (pan)
        {
            values[3] = PanGains::Position(pan->mCurrent);
        }
    }
};

// The last part of a channel's block or a mix channel's entry: main assign, mono assign (not in mix mixer
// records before version 4), mute, fader, main pan, balance (only in mix mixer records, from version 3), wedge
// flag, IEM flag and the 16 DCA memberships.
struct sChannelStatusTail
{
    static constexpr int kDCAs = 16;

    UBYTE mMainAssign = 0;
    UBYTE mMonoAssign = 0;
    UBYTE mMute = 0;
    GAIN mFader = 0;
    UBYTE mMainPan = 0;
    UBYTE mBalance = 0;
    UBYTE mWedgeFlag = 0;
    UBYTE mIEMFlag = 0;
    UBYTE mDCAMember[kDCAs] = {};

    // Position x 256.
    UWORD MainPan() const { return static_cast<UWORD>(mMainPan << 8); }

    // The fields of a channel mixer's tail: main assign, mono assign, mute, fader, main pan, wedge, IEM and the
    // DCA memberships, every one a byte but the fader.
    static constexpr sStatusField kFields[] = {
        {}, {}, {}, {eParameterForm::GAIN}, {}, {}, {},             // main, mono, mute, fader, main pan, wedge, IEM
        {}, {}, {}, {}, {}, {}, {}, {}, {}, {}, {}, {}, {}, {}, {}, {}, // DCAs
    };
    // The values of the fields in field order, with the balance after the main pan (the mix mixer's, whose fields
    // its status layout gives) or without it (then 0).
    static sChannelStatusTail From(const SLONG* values, bool withBalance)
    {
        sChannelStatusTail tail;
        int v = 0;
        tail.mMainAssign = static_cast<UBYTE>(values[v++]);
        tail.mMonoAssign = static_cast<UBYTE>(values[v++]);
        tail.mMute = static_cast<UBYTE>(values[v++]);
        tail.mFader = static_cast<GAIN>(values[v++]);
        tail.mMainPan = static_cast<UBYTE>(values[v++]);
        tail.mBalance = withBalance ? static_cast<UBYTE>(values[v++]) : 0;
        tail.mWedgeFlag = static_cast<UBYTE>(values[v++]);
        tail.mIEMFlag = static_cast<UBYTE>(values[v++]);
        for (UBYTE& member : tail.mDCAMember)
        {
            member = static_cast<UBYTE>(values[v++]);
        }
        return tail;
    }
    void Values(SLONG* values, bool withBalance) const
    {
        int v = 0;
        values[v++] = mMainAssign;
        values[v++] = mMonoAssign;
        values[v++] = mMute;
        values[v++] = mFader;
        values[v++] = mMainPan;
        if (withBalance)
        {
            values[v++] = mBalance;
        }
        values[v++] = mWedgeFlag;
        values[v++] = mIEMFlag;
        for (UBYTE member : mDCAMember)
        {
            values[v++] = member;
        }
    }

    // The stored bytes of a record (the balance is the owner's to set).
    template <typename tRecord>
    static sChannelStatusTail Of(const tRecord& record)
    {
        sChannelStatusTail tail;
        tail.mMainAssign = record.mMainAssign;
        tail.mMonoAssign = record.mMonoAssign;
        tail.mMute = record.mMute;
        tail.mFader = record.mFader.mCurrent;
        tail.mMainPan = PanGains::Position(record.mMainPan.mCurrent);
        tail.mWedgeFlag = record.mWedgeFlag;
        tail.mIEMFlag = record.mIEMFlag;
        for (int d = 0; d < kDCAs; ++d)
        {
            tail.mDCAMember[d] = record.mDCAMember[d];
        }
        return tail;
    }
};
