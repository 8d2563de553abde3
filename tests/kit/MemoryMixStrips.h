#pragma once

// A surface's strip table in memory for the mix-assignment copy, paste and reset manager. Header only: tests
// that include it link OruCore.

#include "Common/Shared/MixAssignmentStrips.h"

#include <map>
#include <tuple>

// A surface's strip table in memory: every value starts at 0. Mix buses: 0-3 mono groups, 4-5 one stereo
// group, 6-13 mono auxes, 14-15 a stereo aux, 16-19 mono FX sends, 20-23 two stereo FX sends, 24-29 mono
// auxes. Strips: 48 inputs, 4 mono and 1 stereo groups, 14 mono and 1 stereo auxes, 4 mono and 2 stereo FX
// sends, both mains, 4 mono and 2 stereo matrices, 8 FX returns, 16 DCAs, the wedge and the IEM.
class cMemoryMixStrips : public cMixAssignmentStrips
{
public:
    bool HasStrip(const sChannelStripKey& key, eMixAssignmentStripClass stripClass) const override
    {
        static const int kCount[] = {0, 48, 4, 1, 14, 1, 4, 2, 1, 1, 4, 2, 8, 16, 1, 1, 0};
        static const eMixAssignmentStripClass kClass[] = {
            MIX_STRIP_ANY,    MIX_STRIP_INPUT,     MIX_STRIP_GROUP, MIX_STRIP_GROUP, MIX_STRIP_AUX, MIX_STRIP_AUX,
            MIX_STRIP_AUX,    MIX_STRIP_AUX,       MIX_STRIP_MAIN,  MIX_STRIP_MAIN,  MIX_STRIP_MATRIX,
            MIX_STRIP_MATRIX, MIX_STRIP_FX_RETURN, MIX_STRIP_DCA,   MIX_STRIP_ANY,   MIX_STRIP_ANY,
            MIX_STRIP_ANY};
        return key.mType <= STRIP_MIDI_STRIP && key.mNumber < kCount[key.mType] &&
               (stripClass == MIX_STRIP_ANY || stripClass == kClass[key.mType]);
    }
    UWORD GetValue(const sChannelStripKey& key, eMixAssignmentValue value, UBYTE index) const override
    {
        const auto found = mValues.find(Key(key, value, index));
        return found == mValues.end() ? 0 : found->second;
    }
    void SetValue(const sChannelStripKey& key, eMixAssignmentValue value, UBYTE index, UWORD setting) override
    {
        mValues[Key(key, value, index)] = setting;
        ++mWrites;
    }
    eChannelStripType GetMixTypeForMixNumber(UBYTE mix) const override
    {
        if (mix < 4)
            return STRIP_MONO_GROUP;
        if (mix < 6)
            return STRIP_STEREO_GROUP;
        if (mix < 14 || mix >= 24)
            return STRIP_MONO_AUX;
        if (mix < 16)
            return STRIP_STEREO_AUX;
        if (mix < 20)
            return STRIP_MONO_FX_SEND;
        return STRIP_STEREO_FX_SEND;
    }
    // Stereo groups and stereo matrices count on from 4, two numbers each.
    UBYTE GetMixNumber(const sChannelStripKey& key) const override
    {
        const bool stereo = key.mType == STRIP_STEREO_GROUP || key.mType == STRIP_STEREO_MATRIX;
        return static_cast<UBYTE>(stereo ? 4 + 2 * key.mNumber : key.mNumber);
    }
    UBYTE GetFXChannelNumber(const sChannelStripKey& key) const override { return static_cast<UBYTE>(key.mNumber + 1); }
    void ReconnectAllBanks() override { ++mReconnects; }

    using tKey = std::tuple<int, int, int, int>;
    static tKey Key(const sChannelStripKey& key, eMixAssignmentValue value, UBYTE index)
    {
        return tKey{key.mType, key.mNumber, value, index};
    }
    std::map<tKey, UWORD> mValues;
    int mWrites = 0;
    int mReconnects = 0;
};
