// What a status record does when the input mixer or the mix mixer applies it: which parameters every listener
// hears, in what order and with what value, and the record the mixer holds afterwards. Each case makes a record
// under a mixer configuration (the console's own or another), puts every channel back to its defaults, sets
// safes and applies the record (to an input mixer whose channels 2 and 3 are a linked pair).

#include "Common/Audio/Mixers/DCALevelsAndMutes.h"
#include "Common/Audio/Mixers/InputMixer.h"
#include "Common/Audio/Mixers/MainPAFLGains.h"
#include "Common/Audio/Mixers/MixMixer.h"
#include "Common/Audio/Mixers/MixMixerDriver.h"
#include "MixerTestSupport.h"
#include "kit/MessageBytes.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <ostream>
#include <string>
#include <vector>

using namespace MixerTest;

namespace
{
using tLines = std::vector<std::string>;
using IM = cInputMixer;

// The parameter blocks of the input mixer: first method, name, methods a channel.
struct sBlock
{
    UWORD mBase;
    const char* mName;
    UWORD mWidth;
};
const sBlock kBlocks[] = {
    {0x1000, "SendGain", 32},         {IM::FADER_BASE, "Fader", 1},          {IM::MAIN_ASSIGN_BASE, "Main", 1},
    {IM::MONO_ASSIGN_BASE, "Mono", 1}, {IM::MUTE_BASE, "Mute", 1},            {IM::MAIN_PAN_BASE, "Pan", 1},
    {IM::PAFL_BASE, "PAFL", 1},        {IM::BUSS_ASSIGN_BASE, "Bus", 30},     {IM::SEND_ON_BASE, "SendOn", 30},
    {IM::SEND_PRE_BASE, "SendPre", 30}, {IM::SEND_LEVEL_BASE, "SendLevel", 30}, {IM::SEND_PAN_BASE, "SendPan", 30},
    {IM::DCA_ASSIGN_BASE, "DCA", 16},  {IM::DCA_MUTED_BASE, "DCAMuted", 1},   {IM::WEDGE_FLAG_BASE, "Wedge", 1},
    {IM::IEM_FLAG_BASE, "IEM", 1},     {IM::ALL_BUSS_ASSIGN_BASE, "Command", 1},
};

// "Name channel[.bus] = bytes" of one message a listener heard.
template <size_t tCount>
std::string Line(const sBlock (&blocks)[tCount], const cKivNetMessage& message)
{
    const sBlock* block = nullptr;
    for (const sBlock& b : blocks)
    {
        if (message.mMethod >= b.mBase)
        {
            block = &b;
        }
    }
    std::string line = block ? block->mName : "?";
    if (block)
    {
        const int index = message.mMethod - block->mBase;
        line += " " + std::to_string(index / block->mWidth);
        if (block->mWidth > 1)
        {
            line += "." + std::to_string(index % block->mWidth);
        }
    }
    line += " =";
    for (UWORD i = 0; i < message.GetLength(); ++i)
    {
        char hex[4];
        std::snprintf(hex, sizeof hex, " %02X", message.GetUBYTE(i));
        line += hex;
    }
    return line;
}

// A case: how the record is made and applied, and what comes of it.
template <class tTest>
struct sRecordCase
{
    const char* mName;
    // The configuration the record is made under; null: the console's own.
    const sMixerConfigurationSettings* mStored;
    // The settings sent before the record is taken.
    void (*mSettings)(tTest& test);
    // The safes and filters set before the record is applied, and how it is applied.
    void (*mSafes)(cMixerSafeTableRecords& scene, cMixerSafeTableRecords& filter);
    UWORD mMethod;
    int mRampTicks;
    // What every listener hears, in order.
    tLines mHeard;
    // The bytes of the mixer's own record afterwards that differ from its defaults: "offset=value".
    tLines mChanged;
};

template <class tTest>
void PrintTo(const sRecordCase<tTest>& c, std::ostream* out)
{
    *out << c.mName;
}

// Runs a case on a mixer's fixture (tTest: its Mixer(), Status() and Configure()): the record is made under the
// case's configuration, the mixer is put back to the console's configuration and its defaults, the safes are set
// and the record applied; every listener of the mixer's parameters hears the case's lines, and the record kept
// differs from the defaults in the case's bytes.
template <class tTest>
class cRecordCases : public cDCAMixerFixture, public ::testing::WithParamInterface<sRecordCase<tTest>>
{
protected:
    template <size_t tBlocks>
    void Check(const sMixerConfigurationSettings& console, const sBlock (&blocks)[tBlocks])
    {
        tTest& test = static_cast<tTest&>(*this);
        const sRecordCase<tTest>& c = this->GetParam();
        const std::vector<UBYTE> defaults = test.Status();
        test.Configure(c.mStored ? *c.mStored : console);
        c.mSettings(test);
        const std::vector<UBYTE> record = test.Status();
        test.Configure(console);
        ASSERT_EQ(test.Status(), defaults);
        c.mSafes(mSceneSafes, mRecallFilters);
        mContext.SetRampLengthTicks(static_cast<UWORD>(c.mRampTicks));

        for (UWORD method = PARAMETER_BASE; method < PARAMETER_BASE + test.Mixer().GetNumberOfParameters(); ++method)
        {
            mListener->ListenTo(test.Mixer(), method);
        }
        Drain();
        mListener->Clear();
        Send(test.Mixer(), c.mMethod, record);
        tLines heard;
        for (const cKivNetMessage& message : mListener->Messages())
        {
            if (message.mMethod >= PARAMETER_BASE)
            {
                heard.push_back(Line(blocks, message));
            }
        }
        EXPECT_EQ(heard, c.mHeard);

        const std::vector<UBYTE> after = test.Status();
        tLines changed;
        for (size_t i = 0; i < after.size() && i < defaults.size(); ++i)
        {
            if (after[i] != defaults[i])
            {
                changed.push_back(std::to_string(i) + "=" + std::to_string(after[i]));
            }
        }
        EXPECT_EQ(changed, c.mChanged);
    }
};

class ChannelMixerStatus;
using sStatusCase = sRecordCase<ChannelMixerStatus>;

// The console: buses 0-1 mono groups, 2-3 the stereo group, 4 the mono FX send, 5 the mono aux, 6-7 the stereo
// FX send, 8-9 the stereo aux; mix channels 0-1, 2-3, 4 and 5-6. Channels 2 and 3 are linked.
const sMixerConfigurationSettings kConsole = TestMixerConfiguration(2, 1, 1, 1, 1, 1, MAIN_MIX_LR);
// More of every kind of bus but the FX sends: 0-1, 2-3 and 4-5 stereo groups, 6 mono FX, 7-10 mono auxes,
// 11-12 stereo FX, 13-14 stereo aux.
const sMixerConfigurationSettings kMore = TestMixerConfiguration(2, 2, 1, 1, 4, 1, MAIN_MIX_LR);
// Fewer: 0-1 stereo group, 2 mono FX, 3 mono aux, 4-5 and 6-7 stereo auxes.
const sMixerConfigurationSettings kFewer = TestMixerConfiguration(0, 1, 1, 0, 1, 2, MAIN_MIX_LR);

class ChannelMixerStatus : public cRecordCases<ChannelMixerStatus>
{
    friend class cRecordCases<ChannelMixerStatus>;

public:
    void Set(UWORD method, UWORD value) { SendWord(Mixer(), method, value); }
    void SetFlag(UWORD method, bool value) { SendByte(Mixer(), method, value ? 1 : 0); }

protected:
    void SetUp() override
    {
        cDCAMixerFixture::SetUp();
        mInputs.mStereoLinked[1] = true;
        MakeDCA();
        mInputDriver = std::make_unique<cInputMixerDriver>(mSRAM.get(), mDCA.get(), &mGangs, kConsole, mInputs);
        mDCA->PushStateToMixers();
        Drain();
    }
    void DestroyMixers() override { mInputDriver.reset(); }

    IM& Mixer() { return *mInputDriver->GetInputMixer(); }
    std::vector<UBYTE> Status() { return MessageBytes(StatusOf(Mixer())); }
    void Configure(const sMixerConfigurationSettings& configuration)
    {
        Mixer().SetMixerConfiguration(configuration);
        Drain();
    }

    sInputConfigurationSettings mInputs;
    cGangsStub mGangs;
    std::unique_ptr<cInputMixerDriver> mInputDriver;
};

TEST_P(ChannelMixerStatus, TellsEveryChangeInOrderAndKeepsTheRecord)
{
    Check(kConsole, kBlocks);
}

// Channel 1 (not linked) changes something of every kind: group assigns, the sends of every type, its own part.
void EveryKind(ChannelMixerStatus& t)
{
    constexpr UWORD c = 1;
    t.SetFlag(IM::BUSS_ASSIGN_BASE + 30 * c + 0, true);
    t.SetFlag(IM::BUSS_ASSIGN_BASE + 30 * c + 2, true);
    t.Set(IM::SEND_LEVEL_BASE + 30 * c + 4, Wire(-256));
    t.SetFlag(IM::SEND_PRE_BASE + 30 * c + 5, true);
    t.Set(IM::SEND_LEVEL_BASE + 30 * c + 6, Wire(-512));
    t.Set(IM::SEND_PAN_BASE + 30 * c + 6, 10);
    t.Set(IM::SEND_LEVEL_BASE + 30 * c + 8, Wire(-768));
    t.Set(IM::SEND_PAN_BASE + 30 * c + 8, 60);
    t.SetFlag(IM::MUTE_BASE + c, true);
    t.SetFlag(IM::MONO_ASSIGN_BASE + c, false);
    t.SetFlag(IM::WEDGE_FLAG_BASE + c, true);
    t.Set(IM::FADER_BASE + c, Wire(-1234));
    t.Set(IM::MAIN_PAN_BASE + c, 20);
    t.SetFlag(IM::DCA_ASSIGN_BASE + 16 * c + 3, true);
}

// The left of the pair sends and moves its fader; the right, which speaks for itself, a fader of its own.
void Pair(ChannelMixerStatus& t)
{
    t.SetFlag(IM::BUSS_ASSIGN_BASE + 30 * 2 + 0, true);
    t.Set(IM::SEND_LEVEL_BASE + 30 * 2 + 8, Wire(-300));
    t.Set(IM::SEND_PAN_BASE + 30 * 2 + 8, 12);
    t.Set(IM::FADER_BASE + 2, Wire(-600));
    t.SetFlag(IM::DCA_ASSIGN_BASE + 16 * 2 + 5, true);
    t.Set(IM::FADER_BASE + 3, Wire(-900));
}

// Under the larger configuration: the second stereo group, the first and third mono auxes, the stereo FX send.
void MoreBuses(ChannelMixerStatus& t)
{
    t.SetFlag(IM::BUSS_ASSIGN_BASE + 0, true);
    t.SetFlag(IM::BUSS_ASSIGN_BASE + 4, true);
    t.Set(IM::SEND_LEVEL_BASE + 7, Wire(-100));
    t.Set(IM::SEND_LEVEL_BASE + 9, Wire(-200));
    t.Set(IM::SEND_LEVEL_BASE + 11, Wire(-300));
    t.Set(IM::SEND_LEVEL_BASE + 13, Wire(-400));
    t.Set(IM::FADER_BASE + 0, Wire(-50));
}

// Under the smaller one: the stereo group, the mono aux, both stereo auxes.
void FewerBuses(ChannelMixerStatus& t)
{
    t.SetFlag(IM::BUSS_ASSIGN_BASE + 0, true);
    t.Set(IM::SEND_LEVEL_BASE + 3, Wire(-100));
    t.Set(IM::SEND_LEVEL_BASE + 4, Wire(-200));
    t.Set(IM::SEND_LEVEL_BASE + 6, Wire(-300));
    t.Set(IM::FADER_BASE + 0, Wire(-50));
}

void NoSafes(cMixerSafeTableRecords&, cMixerSafeTableRecords&) {}

// Every guard of channel 1's sends: the first group's routing, the mono FX send, the stereo aux's pan, DCA 3's
// assigns; and the channel's own level.
void SendSafes(cMixerSafeTableRecords& scene, cMixerSafeTableRecords&)
{
    scene.mMixes[0].mFlags[sMixSafeRecord::ROUTING] = 1;
    scene.mFXSends[0].mFlags[sFXSendSafeRecord::ROUTING] = 1;
    scene.mMixes[5].mFlags[sMixSafeRecord::PAN] = 1;
    scene.mDCAs[3].mFlags[sDCASafeRecord::ASSIGNS] = 1;
    scene.mInputs[1].mFlags[sInputSafeRecord::LEVEL] = 1;
}

// The stereo group's and the stereo FX send's routing, the mono aux's; the channel's mute and pan.
void MoreSendSafes(cMixerSafeTableRecords& scene, cMixerSafeTableRecords&)
{
    scene.mMixes[2].mFlags[sMixSafeRecord::ROUTING] = 1;
    scene.mFXSends[1].mFlags[sFXSendSafeRecord::ROUTING] = 1;
    scene.mMixes[4].mFlags[sMixSafeRecord::ROUTING] = 1;
    scene.mInputs[1].mFlags[sInputSafeRecord::MUTE] = 1;
    scene.mInputs[1].mFlags[sInputSafeRecord::PAN] = 1;
}

// The recall filter keeps the channel's routing and DCA memberships and the stereo aux's routing; the scene
// safes keep the mute.
void RecallFilter(cMixerSafeTableRecords& scene, cMixerSafeTableRecords& filter)
{
    scene.mInputs[1].mFlags[sInputSafeRecord::MUTE] = 1;
    filter.mInputs[1].mFlags[sInputSafeRecord::ROUTING] = 1;
    filter.mInputs[1].mFlags[sInputSafeRecord::DCA] = 1;
    filter.mMixes[5].mFlags[sMixSafeRecord::ROUTING] = 1;
}

const sStatusCase kCases[] = {
    {"EveryKindOfOneChannel", nullptr, EveryKind, NoSafes, M_ALL_SET_CURRENT_STORE, 0,
     {
         "Bus 1.0 = 01", "Bus 1.2 = 01", "SendLevel 1.4 = 7F 00", "SendPre 1.5 = 01", "SendLevel 1.6 = 7E 00",
         "SendPan 1.6 = 00 0A", "SendLevel 1.8 = 7D 00", "SendPan 1.8 = 00 3C", "Mono 1 = 00", "Mute 1 = 01",
         "Fader 1 = 7B 2E", "Wedge 1 = 01", "Pan 1 = 00 14", "DCA 1.3 = 01", "DCAMuted 1 = 00"
     },
     {
         "52=1", "54=1", "57=255", "58=0", "60=1", "65=254", "66=0", "67=10", "70=253", "71=0", "72=60", "74=0",
         "75=1", "76=251", "77=46", "78=20", "79=1", "84=1"
     }},
    {"ThePairsLeftSpeaksForBoth", nullptr, Pair, NoSafes, M_ALL_SET_CURRENT_STORE, 0,
     {
         "Bus 2.0 = 01", "SendLevel 2.8 = 7E D4", "SendPan 2.8 = 00 0C", "Fader 2 = 7D A8", "DCA 2.5 = 01",
         "DCAMuted 2 = 00", "DCAMuted 3 = 00", "SendGain 2.0 = 77 A8", "SendGain 2.8 = 7C 7C",
         "SendGain 2.10 = 7D A8", "SendGain 3.0 = 77 A8", "SendGain 3.9 = 6D 7C", "SendGain 3.11 = 7D A8"
     },
     {
         "97=1", "115=254", "116=212", "117=12", "121=253", "122=168", "131=1", "142=1", "160=254", "161=212",
         "162=12", "166=253", "167=168", "176=1"
     }},
    {"SceneSafesGuardSendsPansAndDCAs", nullptr, EveryKind, SendSafes, M_ALL_SET_CURRENT_STORE, 0,
     {
         "Bus 1.2 = 01", "SendPre 1.5 = 01", "SendLevel 1.6 = 7E 00", "SendPan 1.6 = 00 0A", "SendLevel 1.8 = 7D 00",
         "Mono 1 = 00", "Mute 1 = 01", "Wedge 1 = 01", "Pan 1 = 00 14"
     },
     {
         "54=1", "60=1", "65=254", "66=0", "67=10", "70=253", "71=0", "74=0", "75=1", "78=20", "79=1"
     }},
    {"SceneSafesGuardEveryBusType", nullptr, EveryKind, MoreSendSafes, M_ALL_SET_CURRENT_STORE, 0,
     {
         "Bus 1.0 = 01", "SendLevel 1.4 = 7F 00", "SendLevel 1.8 = 7D 00", "SendPan 1.8 = 00 3C", "Mono 1 = 00",
         "Fader 1 = 7B 2E", "Wedge 1 = 01", "DCA 1.3 = 01", "DCAMuted 1 = 00", "SendGain 1.0 = 7B 2E",
         "SendGain 1.4 = 7A 2E", "SendGain 1.8 = 6F CB", "SendGain 1.9 = 77 2F", "SendGain 1.10 = 77 2E",
         "SendGain 1.11 = 77 2E"
     },
     {
         "52=1", "57=255", "58=0", "70=253", "71=0", "72=60", "74=0", "76=251", "77=46", "79=1", "84=1"
     }},
    {"ARecallHonoursTheFilter", nullptr, EveryKind, RecallFilter, M_ALL_SET_CURRENT_STORE_IF_NOT_SAFED, 0,
     {
         "Fader 1 = 7B 2E", "Pan 1 = 00 14", "SendGain 1.10 = 79 7B", "SendGain 1.11 = 74 59"
     },
     {
         "76=251", "77=46", "78=20"
     }},
    {"ASetLooksAtTheSceneSafesAlone", nullptr, EveryKind, RecallFilter, M_ALL_SET_CURRENT_STORE, 0,
     {
         "Bus 1.0 = 01", "Bus 1.2 = 01", "SendLevel 1.4 = 7F 00", "SendPre 1.5 = 01", "SendLevel 1.6 = 7E 00",
         "SendPan 1.6 = 00 0A", "SendLevel 1.8 = 7D 00", "SendPan 1.8 = 00 3C", "Mono 1 = 00", "Fader 1 = 7B 2E",
         "Wedge 1 = 01", "Pan 1 = 00 14", "DCA 1.3 = 01", "DCAMuted 1 = 00", "SendGain 1.0 = 7B 2E",
         "SendGain 1.2 = 79 7B", "SendGain 1.3 = 74 59", "SendGain 1.4 = 7A 2E", "SendGain 1.6 = 78 96",
         "SendGain 1.7 = 6E D5", "SendGain 1.8 = 6F CB", "SendGain 1.9 = 77 2F", "SendGain 1.10 = 79 7B",
         "SendGain 1.11 = 74 59"
     },
     {
         "52=1", "54=1", "57=255", "58=0", "60=1", "65=254", "66=0", "67=10", "70=253", "71=0", "72=60", "74=0",
         "76=251", "77=46", "78=20", "79=1", "84=1"
     }},
    {"MoreBusesStored", &kMore, MoreBuses, NoSafes, M_ALL_SET_CURRENT_STORE, 0,
     {
         "Bus 0.0 = 01", "SendLevel 0.5 = 7F 9C", "SendLevel 0.6 = 7E D4", "SendLevel 0.8 = 7E 70",
         "Fader 0 = 7F CE", "SendGain 0.0 = 7F CE", "SendGain 0.5 = 7F 6A", "SendGain 0.6 = 7A A2",
         "SendGain 0.7 = 7A A2", "SendGain 0.8 = 7A 3E", "SendGain 0.9 = 7A 3E", "SendGain 0.10 = 7B CE",
         "SendGain 0.11 = 7B CE"
     },
     {
         "7=1", "16=255", "17=156", "20=254", "21=212", "25=254", "26=112", "31=255", "32=206"
     }},
    {"FewerBusesStored", &kFewer, FewerBuses, NoSafes, M_ALL_SET_CURRENT_STORE, 0,
     {
         "Bus 0.2 = 01", "SendLevel 0.5 = 7F 9C", "SendLevel 0.8 = 7F 38", "Fader 0 = 7F CE", "SendGain 0.2 = 7B CE",
         "SendGain 0.3 = 7B CE", "SendGain 0.5 = 7F 6A", "SendGain 0.8 = 7B 06", "SendGain 0.9 = 7B 06",
         "SendGain 0.10 = 7B CE", "SendGain 0.11 = 7B CE"
     },
     {
         "9=1", "16=255", "17=156", "25=255", "26=56", "31=255", "32=206"
     }},
    {"RampedPansAreToldAsTheyMove", nullptr, EveryKind, NoSafes, M_ALL_SET_CURRENT_STORE, 8,
     {
         "Bus 1.0 = 01", "Bus 1.2 = 01", "SendLevel 1.4 = 7F 00", "SendPre 1.5 = 01", "SendLevel 1.6 = 7E 00",
         "SendLevel 1.8 = 7D 00", "Mono 1 = 00", "Mute 1 = 01", "Fader 1 = 7B 2E", "Wedge 1 = 01", "DCA 1.3 = 01",
         "DCAMuted 1 = 00"
     },
     {
         "52=1", "54=1", "57=184", "58=0", "60=1", "65=184", "66=0", "70=184", "71=0", "74=0", "75=1", "76=184",
         "77=0", "79=1", "84=1"
     }},
};

INSTANTIATE_TEST_SUITE_P(Records, ChannelMixerStatus, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<sStatusCase>& info) { return info.param.mName; });

// The mix mixer ------------------------------------------------------------------------------------------------

using MM = cMixMixer;
constexpr UWORD P(UWORD parameter)
{
    return static_cast<UWORD>(PARAMETER_BASE + parameter);
}

const sBlock kMixBlocks[] = {
    {P(MM::PARAM_MATRIX_GAIN), "MatrixGain", 32},   {P(MM::PARAM_FADER), "Fader", 1},
    {P(MM::PARAM_PHASE), "Phase", 1},               {P(MM::PARAM_MUTE), "Mute", 1},
    {P(MM::PARAM_MAIN_ASSIGN), "Main", 1},          {P(MM::PARAM_MONO_ASSIGN), "Mono", 1},
    {P(MM::PARAM_MAIN_PAN), "Pan", 1},              {P(MM::PARAM_AUX_SEND_ON), "AuxOn", 20},
    {P(MM::PARAM_AUX_SEND_PRE), "AuxPre", 20},      {P(MM::PARAM_AUX_SEND_LEVEL), "AuxLevel", 20},
    {P(MM::PARAM_AUX_SEND_PAN), "AuxPan", 20},      {P(MM::PARAM_MATRIX_SEND_ON), "MatrixOn", 20},
    {P(MM::PARAM_MATRIX_SEND_PRE), "MatrixPre", 20}, {P(MM::PARAM_MATRIX_SEND_LEVEL), "MatrixLevel", 20},
    {P(MM::PARAM_MATRIX_SEND_PAN), "MatrixPan", 20}, {P(MM::PARAM_PAFL), "PAFL", 1},
    {P(MM::PARAM_DCA_ASSIGN), "DCA", 20},           {P(MM::PARAM_MAINS_TO_PAFL_LEFT), "MainsToPAFL", 1},
    {P(MM::PARAM_DCA_MUTED), "DCAMuted", 1},        {P(MM::PARAM_WEDGE_FLAG), "Wedge", 1},
    {P(MM::PARAM_IEM_FLAG), "IEM", 1},              {P(MM::PARAM_ALL_AUX_SEND_ON), "Command", 1},
    {P(MM::PARAM_BALANCE), "Balance", 1},
};

class MixMixerStatus;
using sMixStatusCase = sRecordCase<MixMixerStatus>;

// The console: records 0 mono group, 1-2 stereo group, 3 mono aux, 4-5 stereo aux, 6-7 stereo main, 8 mono main,
// 9 the fourth main, 10 mono matrix, 11-12 stereo matrix.
const sMixerConfigurationSettings kMixConsole = TestMixerConfiguration(1, 1, 0, 0, 1, 1, MAIN_MIX_LR_M, 1, 1);
// More groups, auxes and matrices, fewer mains: records 0-1 mono groups, 2-3 and 4-5 stereo groups, 6-7 mono
// auxes, 8-9 stereo aux, 10-11 main, 12 mono matrix, 13-14 and 15-16 stereo matrices.
const sMixerConfigurationSettings kMixMore = TestMixerConfiguration(2, 2, 0, 0, 2, 1, MAIN_MIX_LR, 2, 1);
// Fewer of each but the stereo auxes: records 0-1 stereo group, 2-3 and 4-5 stereo auxes, 6-7 stereo matrix.
const sMixerConfigurationSettings kMixFewer = TestMixerConfiguration(0, 1, 0, 0, 0, 2, MAIN_MIX_NONE, 1, 0);

class MixMixerStatus : public cRecordCases<MixMixerStatus>
{
    friend class cRecordCases<MixMixerStatus>;

public:
    void Set(UWORD parameter, UWORD value) { SendWord(Mixer(), P(parameter), value); }
    void SetFlag(UWORD parameter, bool value) { SendByte(Mixer(), P(parameter), value ? 1 : 0); }

protected:
    void SetUp() override
    {
        cDCAMixerFixture::SetUp();
        mConfiguration = kMixConsole;
        mGangs.mConfiguration = mConfiguration;
        MakeDCA();
        mMainPAFL = std::make_unique<cMainPAFLGains>(mSRAM.get());
        mMixDriver = std::make_unique<cMixMixerDriver>(mSRAM.get(), mDCA.get(), &mGangs, mConfiguration);
        mDCA->PushStateToMixers();
        LinkAll();
    }
    void DestroyMixers() override
    {
        mMixDriver.reset();
        mMainPAFL.reset();
    }
    void Configure(const sMixerConfigurationSettings& configuration)
    {
        mConfiguration = configuration;
        mGangs.mConfiguration = configuration;
        mMixDriver->ApplyMixerConfiguration();
        Drain();
    }

    MM& Mixer() { return *mMixDriver->GetMixMixer(); }
    std::vector<UBYTE> Status() { return MessageBytes(StatusOf(Mixer())); }

    sMixerConfigurationSettings mConfiguration;
    cGangsStub mGangs;
    std::unique_ptr<cMainPAFLGains> mMainPAFL;
    std::unique_ptr<cMixMixerDriver> mMixDriver;
};

TEST_P(MixMixerStatus, TellsEveryChangeInOrderAndKeepsTheRecord)
{
    Check(kMixConsole, kMixBlocks);
}

// Every type of entry changes something: the mono group and the stereo group send to both auxes and to both
// matrices, the aux and the stereo main to the matrices; faders, flags, pans, balances and a DCA.
void MixEveryKind(MixMixerStatus& t)
{
    t.Set(MM::PARAM_AUX_SEND_LEVEL + 20 * 0 + 3, Wire(-100));
    t.SetFlag(MM::PARAM_AUX_SEND_PRE + 20 * 0 + 3, true);
    t.Set(MM::PARAM_AUX_SEND_LEVEL + 20 * 0 + 4, Wire(-200));
    t.Set(MM::PARAM_AUX_SEND_PAN + 20 * 0 + 4, 10);
    t.Set(MM::PARAM_MATRIX_SEND_LEVEL + 20 * 0 + 10, Wire(-300));
    t.Set(MM::PARAM_MATRIX_SEND_LEVEL + 20 * 0 + 11, Wire(-400));
    t.Set(MM::PARAM_MATRIX_SEND_PAN + 20 * 0 + 11, 50);
    t.Set(MM::PARAM_FADER + 0, Wire(-500));
    t.SetFlag(MM::PARAM_MUTE + 0, true);
    t.Set(MM::PARAM_MAIN_PAN + 0, 20);
    t.SetFlag(MM::PARAM_WEDGE_FLAG + 0, true);
    t.SetFlag(MM::PARAM_DCA_ASSIGN + 20 * 2 + 0, true);
    t.Set(MM::PARAM_AUX_SEND_LEVEL + 20 * 1 + 4, Wire(-250));
    t.Set(MM::PARAM_AUX_SEND_PAN + 20 * 1 + 4, 30);
    t.Set(MM::PARAM_FADER + 1, Wire(-150));
    t.Set(MM::PARAM_BALANCE + 1, 40);
    t.SetFlag(MM::PARAM_MONO_ASSIGN + 1, true);
    t.Set(MM::PARAM_MATRIX_SEND_LEVEL + 20 * 3 + 11, Wire(-350));
    t.SetFlag(MM::PARAM_IEM_FLAG + 3, true);
    t.Set(MM::PARAM_MATRIX_SEND_LEVEL + 20 * 6 + 10, Wire(-450));
    t.Set(MM::PARAM_BALANCE + 6, 45);
    t.Set(MM::PARAM_FADER + 8, Wire(-550));
    t.Set(MM::PARAM_FADER + 11, Wire(-650));
    t.SetFlag(MM::PARAM_WEDGE_FLAG + 11, true);
}

// Under the larger configuration: entries that land (the first of each type) and entries beyond the console's.
void MixMore(MixMixerStatus& t)
{
    t.Set(MM::PARAM_FADER + 1, Wire(-11));
    t.Set(MM::PARAM_FADER + 4, Wire(-44));
    t.Set(MM::PARAM_AUX_SEND_LEVEL + 20 * 0 + 7, Wire(-77));
    t.Set(MM::PARAM_AUX_SEND_LEVEL + 20 * 0 + 6, Wire(-66));
    t.Set(MM::PARAM_FADER + 8, Wire(-88));
    t.Set(MM::PARAM_FADER + 10, Wire(-100));
    t.Set(MM::PARAM_FADER + 12, Wire(-120));
    t.Set(MM::PARAM_FADER + 13, Wire(-130));
    t.Set(MM::PARAM_FADER + 15, Wire(-150));
    t.Set(MM::PARAM_MATRIX_SEND_LEVEL + 20 * 10 + 13, Wire(-140));
}

// Under the smaller one: the stereo group's send to the first stereo aux and to the matrix, both auxes' faders.
void MixFewer(MixMixerStatus& t)
{
    t.Set(MM::PARAM_AUX_SEND_LEVEL + 20 * 0 + 2, Wire(-20));
    t.Set(MM::PARAM_MATRIX_SEND_LEVEL + 20 * 0 + 6, Wire(-30));
    t.Set(MM::PARAM_FADER + 0, Wire(-10));
    t.Set(MM::PARAM_FADER + 2, Wire(-25));
    t.Set(MM::PARAM_FADER + 4, Wire(-40));
    t.Set(MM::PARAM_FADER + 6, Wire(-60));
}

// The mono main and the fourth main record: only the first two main entries are applied.
void MixMains(MixMixerStatus& t)
{
    t.Set(MM::PARAM_FADER + 8, Wire(-88));
    t.Set(MM::PARAM_FADER + 9, Wire(-99));
    t.SetFlag(MM::PARAM_WEDGE_FLAG + 9, true);
}

// The mono aux's routing (sends to it and its own flags), the stereo aux's pan, the mono group's level, DCA 2's
// assigns, the stereo group's mute.
void MixSafes(cMixerSafeTableRecords& scene, cMixerSafeTableRecords&)
{
    scene.mMixes[3].mFlags[sMixSafeRecord::ROUTING] = 1;
    scene.mMixes[4].mFlags[sMixSafeRecord::PAN] = 1;
    scene.mMixes[0].mFlags[sMixSafeRecord::LEVEL] = 1;
    scene.mDCAs[2].mFlags[sDCASafeRecord::ASSIGNS] = 1;
    scene.mMixes[1].mFlags[sMixSafeRecord::MUTE] = 1;
}

// The recall filter keeps the stereo matrix's routing, the main's pan and balance and the mono group's DCA
// memberships; the scene safes keep the mono group's mute.
void MixRecallFilter(cMixerSafeTableRecords& scene, cMixerSafeTableRecords& filter)
{
    scene.mMixes[0].mFlags[sMixSafeRecord::MUTE] = 1;
    filter.mMixes[11].mFlags[sMixSafeRecord::ROUTING] = 1;
    filter.mMixes[6].mFlags[sMixSafeRecord::PAN] = 1;
    filter.mMixes[0].mFlags[sMixSafeRecord::DCA] = 1;
}

const sMixStatusCase kMixCases[] = {
    {"EveryKindOfEntry", nullptr, MixEveryKind, NoSafes, M_ALL_SET_CURRENT_STORE, 0,
     {
         "AuxPre 0.3 = 01", "AuxLevel 0.3 = 7F 9C", "AuxLevel 0.4 = 7F 38", "AuxPan 0.4 = 00 0A",
         "MatrixLevel 0.10 = 7E D4", "MatrixLevel 0.11 = 7E 70", "MatrixPan 0.11 = 00 32", "Mute 0 = 01",
         "Fader 0 = 7E 0C", "DCA 2.0 = 01", "DCAMuted 0 = 00", "Pan 0 = 00 14", "Wedge 0 = 01",
         "AuxLevel 1.4 = 7F 06", "AuxPan 1.4 = 00 1E", "Mono 1 = 01", "Fader 1 = 7F 6A", "MatrixGain 8.1 = 79 6A",
         "MatrixGain 4.1 = 7E 70", "MatrixGain 8.2 = 79 6A", "MatrixGain 5.2 = 7C C7", "Balance 1 = 00 28",
         "MatrixLevel 3.11 = 7E A2", "IEM 3 = 01", "MatrixLevel 6.10 = 7E 3E", "Balance 6 = 00 2D", "Fader 8 = 7D DA",
         "Fader 11 = 7D 76", "Wedge 11 = 01"
     },
     {
         "9=1", "10=255", "11=156", "15=255", "16=56", "17=10", "20=254", "21=212", "25=254", "26=112", "27=50",
         "30=1", "31=254", "32=12", "33=20", "35=1", "39=1", "60=255", "61=6", "62=30", "74=1", "76=255", "77=106",
         "79=40", "105=254", "106=162", "116=1", "170=254", "171=62", "184=45", "216=253", "217=218", "301=253",
         "302=118", "305=1"
     }},
    {"SceneSafesGuardSendsPansAndDCAs", nullptr, MixEveryKind, MixSafes, M_ALL_SET_CURRENT_STORE, 0,
     {
         "AuxLevel 0.4 = 7F 38", "MatrixLevel 0.10 = 7E D4", "MatrixLevel 0.11 = 7E 70", "MatrixPan 0.11 = 00 32",
         "Mute 0 = 01", "Pan 0 = 00 14", "Wedge 0 = 01", "AuxLevel 1.4 = 7F 06", "Mono 1 = 01", "Fader 1 = 7F 6A",
         "MatrixGain 8.1 = 79 6A", "MatrixGain 4.1 = 7A 70", "MatrixGain 8.2 = 79 6A", "MatrixGain 5.2 = 7A 70",
         "Balance 1 = 00 28", "MatrixLevel 6.10 = 7E 3E", "Balance 6 = 00 2D", "Fader 8 = 7D DA", "Fader 11 = 7D 76",
         "Wedge 11 = 01"
     },
     {
         "15=255", "16=56", "20=254", "21=212", "25=254", "26=112", "27=50", "30=1", "33=20", "35=1", "60=255",
         "61=6", "74=1", "76=255", "77=106", "79=40", "170=254", "171=62", "184=45", "216=253", "217=218", "301=253",
         "302=118", "305=1"
     }},
    {"ARecallHonoursTheFilter", nullptr, MixEveryKind, MixRecallFilter, M_ALL_SET_CURRENT_STORE_IF_NOT_SAFED, 0,
     {
         "AuxPre 0.3 = 01", "AuxLevel 0.3 = 7F 9C", "AuxLevel 0.4 = 7F 38", "AuxPan 0.4 = 00 0A",
         "MatrixLevel 0.10 = 7E D4", "Fader 0 = 7E 0C", "Pan 0 = 00 14", "Wedge 0 = 01", "AuxLevel 1.4 = 7F 06",
         "AuxPan 1.4 = 00 1E", "Mono 1 = 01", "Fader 1 = 7F 6A", "MatrixGain 8.1 = 79 6A", "MatrixGain 4.1 = 7E 70",
         "MatrixGain 8.2 = 79 6A", "MatrixGain 5.2 = 7C C7", "Balance 1 = 00 28", "IEM 3 = 01",
         "MatrixLevel 6.10 = 7E 3E", "Fader 8 = 7D DA", "Fader 11 = 7D 76", "MatrixGain 3.0 = 7F 9C",
         "MatrixGain 4.0 = 7C AC", "MatrixGain 5.0 = 72 EB", "MatrixGain 10.0 = 7C E0"
     },
     {
         "9=1", "10=255", "11=156", "15=255", "16=56", "17=10", "20=254", "21=212", "31=254", "32=12", "33=20",
         "35=1", "60=255", "61=6", "62=30", "74=1", "76=255", "77=106", "79=40", "116=1", "170=254", "171=62",
         "216=253", "217=218", "301=253", "302=118"
     }},
    {"ASetLooksAtTheSceneSafesAlone", nullptr, MixEveryKind, MixRecallFilter, M_ALL_SET_CURRENT_STORE, 0,
     {
         "AuxPre 0.3 = 01", "AuxLevel 0.3 = 7F 9C", "AuxLevel 0.4 = 7F 38", "AuxPan 0.4 = 00 0A",
         "MatrixLevel 0.10 = 7E D4", "MatrixLevel 0.11 = 7E 70", "MatrixPan 0.11 = 00 32", "Fader 0 = 7E 0C",
         "DCA 2.0 = 01", "DCAMuted 0 = 00", "Pan 0 = 00 14", "Wedge 0 = 01", "AuxLevel 1.4 = 7F 06",
         "AuxPan 1.4 = 00 1E", "Mono 1 = 01", "Fader 1 = 7F 6A", "MatrixGain 8.1 = 79 6A", "MatrixGain 4.1 = 7E 70",
         "MatrixGain 8.2 = 79 6A", "MatrixGain 5.2 = 7C C7", "Balance 1 = 00 28", "MatrixLevel 3.11 = 7E A2",
         "IEM 3 = 01", "MatrixLevel 6.10 = 7E 3E", "Balance 6 = 00 2D", "Fader 8 = 7D DA", "Fader 11 = 7D 76",
         "Wedge 11 = 01", "MatrixGain 3.0 = 7F 9C", "MatrixGain 4.0 = 7C AC", "MatrixGain 5.0 = 72 EB",
         "MatrixGain 10.0 = 7C E0", "MatrixGain 11.0 = 76 6F", "MatrixGain 12.0 = 7A 42"
     },
     {
         "9=1", "10=255", "11=156", "15=255", "16=56", "17=10", "20=254", "21=212", "25=254", "26=112", "27=50",
         "31=254", "32=12", "33=20", "35=1", "39=1", "60=255", "61=6", "62=30", "74=1", "76=255", "77=106", "79=40",
         "105=254", "106=162", "116=1", "170=254", "171=62", "184=45", "216=253", "217=218", "301=253", "302=118",
         "305=1"
     }},
    {"TheFourthMainTakesNoEntry", nullptr, MixMains, NoSafes, M_ALL_SET_CURRENT_STORE, 0, {"Fader 8 = 7F A8"},
     {"216=255", "217=168"}},
    {"MoreEntriesStored", &kMixMore, MixMore, NoSafes, M_ALL_SET_CURRENT_STORE, 0,
     {
         "AuxLevel 0.3 = 7F BE", "Fader 4 = 7F A8", "MatrixLevel 6.11 = 7F 74", "Fader 6 = 7F 9C", "Fader 10 = 7F 88",
         "Fader 11 = 7F 7E", "MatrixGain 11.6 = 7B 10", "MatrixGain 12.7 = 7B 10"
     },
     {
         "10=255", "11=190", "146=255", "147=168", "175=255", "176=116", "181=255", "182=156", "276=255", "277=136",
         "301=255", "302=126"
     }},
    {"FewerEntriesStored", &kMixFewer, MixFewer, NoSafes, M_ALL_SET_CURRENT_STORE, 0,
     {
         "AuxLevel 1.4 = 7F EC", "MatrixLevel 1.11 = 7F E2", "Fader 1 = 7F F6", "Fader 4 = 7F E7", "Fader 11 = 7F C4",
         "MatrixGain 4.1 = 7B E2", "MatrixGain 5.2 = 7B E2", "MatrixGain 11.1 = 7B D8", "MatrixGain 12.2 = 7B D8"
     },
     {
         "60=255", "61=236", "70=255", "71=226", "76=255", "77=246", "146=255", "147=231", "301=255", "302=196"
     }},
    {"RampedPansAreToldAsTheyMove", nullptr, MixEveryKind, NoSafes, M_ALL_SET_CURRENT_STORE, 8,
     {
         "AuxPre 0.3 = 01", "AuxLevel 0.3 = 7F 9C", "AuxLevel 0.4 = 7F 38", "MatrixLevel 0.10 = 7E D4",
         "MatrixLevel 0.11 = 7E 70", "Mute 0 = 01", "Fader 0 = 7E 0C", "DCA 2.0 = 01", "DCAMuted 0 = 00",
         "Wedge 0 = 01", "AuxLevel 1.4 = 7F 06", "Mono 1 = 01", "Fader 1 = 7F 6A", "MatrixGain 8.1 = 32 00",
         "MatrixGain 8.2 = 32 00", "Balance 1 = 00 28", "MatrixLevel 3.11 = 7E A2", "IEM 3 = 01",
         "MatrixLevel 6.10 = 7E 3E", "Balance 6 = 00 2D", "Fader 8 = 7D DA", "Fader 11 = 7D 76", "Wedge 11 = 01"
     },
     {
         "9=1", "10=184", "11=0", "15=184", "16=0", "20=184", "21=0", "25=184", "26=0", "30=1", "31=184", "32=0",
         "35=1", "39=1", "60=184", "61=0", "74=1", "76=184", "77=0", "79=40", "105=184", "106=0", "116=1", "170=184",
         "171=0", "184=45", "216=184", "217=0", "301=184", "302=0", "305=1"
     }},
};

INSTANTIATE_TEST_SUITE_P(Records, MixMixerStatus, ::testing::ValuesIn(kMixCases),
                         [](const ::testing::TestParamInfo<sMixStatusCase>& info) { return info.param.mName; });
} // namespace
