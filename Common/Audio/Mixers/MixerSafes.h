#pragma once

#include "KivNet/Core/KivNetTypes.h"

#include <cstring>

// Scene-safe and recall-filter flags as the mixers read them. Each record is a row of flag bytes, 0 (clear:
// the setting is recalled) or not 0 (set: the setting is kept). The byte order of each record is the one
// the scene-safe managers keep in memory.
template <int N>
struct sMixerSafeRecord
{
    static constexpr int kSize = N;

    UBYTE mFlags[N] = {};

    void Clear() { std::memset(mFlags, 0, sizeof mFlags); }
    void SetAll() { std::memset(mFlags, 1, sizeof mFlags); }
    bool IsSet(int flag) const { return flag >= 0 && flag < N && mFlags[flag] != 0; }
    sMixerSafeRecord& operator|=(const sMixerSafeRecord& other)
    {
        for (int i = 0; i < N; ++i)
        {
            mFlags[i] = static_cast<UBYTE>(mFlags[i] | other.mFlags[i]);
        }
        return *this;
    }
};

// Per input channel: Level, Mute, Pan, Routing, DCA, Name & Colour, Trim, HPF, Insert, PEQ, Dynamics, Delay,
// Direct Out.
struct sInputSafeRecord : sMixerSafeRecord<13>
{
    enum eFlag { LEVEL = 0, MUTE = 1, PAN = 2, ROUTING = 3, DCA = 4 };
};

// Per FX return channel 4u + c: Level, Mute, Pan, Routing, DCA, Name & Colour, PEQ.
struct sFXReturnSafeRecord : sMixerSafeRecord<7>
{
    enum eFlag { LEVEL = 0, MUTE = 1, PAN = 2, ROUTING = 3, DCA = 4 };
};

// Per FX send 2u + s: Level, Mute, Routing (which also guards the wedge and IEM flags), DCA, Name & Colour.
struct sFXSendSafeRecord : sMixerSafeRecord<5>
{
    enum eFlag { LEVEL = 0, MUTE = 1, ROUTING = 2, DCA = 3 };
};

// Per mix channel: Trim, Insert, PEQ, Dynamics, GEQ, Level, Mute, Pan, Routing, DCA, Delay, Name & Colour.
struct sMixSafeRecord : sMixerSafeRecord<12>
{
    enum eFlag { LEVEL = 5, MUTE = 6, PAN = 7, ROUTING = 8, DCA = 9 };
};

// Per DCA: Assigns (the memberships of every channel in it), Level (with the level lock), Mute, Name & Colour.
struct sDCASafeRecord : sMixerSafeRecord<4>
{
    enum eFlag { ASSIGNS = 0, LEVEL = 1, MUTE = 2 };
};

// The five flags a channel mixer applies to one of its channels.
struct sChannelSafes
{
    bool mFader = false;
    bool mMute = false;
    bool mPan = false;
    bool mRouting = false;
    bool mDCA = false;

    template <typename tRecord>
    static sChannelSafes From(const tRecord& record)
    {
        sChannelSafes safes;
        safes.mFader = record.IsSet(tRecord::LEVEL);
        safes.mMute = record.IsSet(tRecord::MUTE);
        safes.mPan = record.IsSet(tRecord::PAN);
        safes.mRouting = record.IsSet(tRecord::ROUTING);
        safes.mDCA = record.IsSet(tRecord::DCA);
        return safes;
    }
};

// One table of flags: the scene safes or the recall filter. The scene-safe managers serve it; the mixers
// only read it, through the DCA levels and mutes object. Channel numbers are checked by the caller.
class cMixerSafeTable
{
public:
    static constexpr int kInputChannels = 48;
    static constexpr int kFXReturnChannels = 16;
    static constexpr int kFXSends = 8;
    static constexpr int kMixChannels = 20;
    static constexpr int kDCAs = 16;

    virtual ~cMixerSafeTable() = default;

    virtual sInputSafeRecord GetInputSafes(UBYTE channel) const = 0;
    virtual sFXReturnSafeRecord GetFXReturnSafes(UBYTE returnChannel) const = 0;
    virtual sFXSendSafeRecord GetFXSendSafes(UBYTE fxSend) const = 0;
    virtual sMixSafeRecord GetMixSafes(UBYTE mixChannel) const = 0;
    virtual sDCASafeRecord GetDCASafes(UBYTE dca) const = 0;
};

// A table held in ordinary memory, every flag clear until set: a stand-in wherever no scene-safe manager
// is at hand.
class cMixerSafeTableRecords : public cMixerSafeTable
{
public:
    sInputSafeRecord GetInputSafes(UBYTE channel) const override { return mInputs[channel % kInputChannels]; }
    sFXReturnSafeRecord GetFXReturnSafes(UBYTE returnChannel) const override
    {
        return mFXReturns[returnChannel % kFXReturnChannels];
    }
    sFXSendSafeRecord GetFXSendSafes(UBYTE fxSend) const override { return mFXSends[fxSend % kFXSends]; }
    sMixSafeRecord GetMixSafes(UBYTE mixChannel) const override { return mMixes[mixChannel % kMixChannels]; }
    sDCASafeRecord GetDCASafes(UBYTE dca) const override { return mDCAs[dca % kDCAs]; }

    sInputSafeRecord mInputs[kInputChannels];
    sFXReturnSafeRecord mFXReturns[kFXReturnChannels];
    sFXSendSafeRecord mFXSends[kFXSends];
    sMixSafeRecord mMixes[kMixChannels];
    sDCASafeRecord mDCAs[kDCAs];
};
