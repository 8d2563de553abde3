// The input, monitor and unused strips on their own: the input's source text, what the input strip's fader
// and pan rotary act on for each selected mix, the monitor strips' patch labels from a patch-bay mirror the
// test controls, and the unused strip's blank position. The engine side is in the firmware's strip tests.

#include "Common/Shared/Discovery/SurfaceChannelMapper.h"
#include "Common/Surface/StripInputChannel.h"
#include "Common/Surface/StripMonitorChannel.h"
#include "Common/Surface/TR4400ChannelMapperDiscovery.h"
#include "kit/RecordingListener.h"
#include "kit/RouterFixture.h"
#include "kit/TestMixerConfiguration.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

namespace
{
// A patch-bay mirror whose output tables hold what the test puts there.
class cOutputsMapper : public cSurfaceChannelMapper
{
public:
    static std::map<std::pair<int, int>, int> sOutputs; // (table, source type) -> output
    bool KindHasPreAmpSource(UBYTE, UBYTE) const override { return false; }
    bool KindHasSource(UBYTE, UBYTE) const override { return false; }
    bool GetKindSource(UBYTE, UBYTE, UBYTE&, UBYTE&) const override { return false; }
    void SetPatchEventReceiver(cPatchEventReceiver*) override {}
    int FindOutput(ePatchEvent table, UBYTE type, UBYTE source) const override
    {
        const auto found = sOutputs.find({table, type});
        return source == 0 && found != sOutputs.end() ? found->second : -1;
    }
};
std::map<std::pair<int, int>, int> cOutputsMapper::sOutputs;

std::unique_ptr<cSurfaceChannelMapper> MakeOutputsMapper(const char*, const cStageBoxDiscoveryObjectBase*)
{
    return std::make_unique<cOutputsMapper>();
}

class StripInputChannelTest : public cRouterFixture
{
protected:
    void TearDown() override
    {
        SetSurfaceChannelMapperMaker(nullptr);
        cOutputsMapper::sOutputs.clear();
        cRouterFixture::TearDown();
    }
};
} // namespace

TEST_F(StripInputChannelTest, TheSourceTextNamesTheInputsSource)
{
    struct sCase
    {
        UBYTE mType;
        UBYTE mNumber;
        bool mStereo;
        const char* mText;
    };
    const sCase cases[] = {
        {0, 1, false, "L-42"}, {0, 7, true, "L-48/"}, {0, 8, false, "USB"},    {1, 4, true, "S-5/"},
        {1, 23, false, "S-24"}, {1, 24, false, "E-1"}, {1, 32, true, "e-1/"},  {1, 40, false, "E-9"},
        {1, 47, false, "E-16"}, {1, 60, true, "S61"},  {2, 3, true, "P-4/"},   {8, 4, false, "Gp5"},
        {9, 3, false, "sGp2"},  {11, 6, true, "sAu4"}, {12, 0, true, "LR"},    {12, 0, false, "L"},
        {12, 1, false, "R"},    {12, 2, true, "M/C"},  {14, 1, false, "sMx1"}, {15, 9, false, "SigGn"},
        {15, 0, false, "     "}, {16, 0, true, "NotAs"}, {24, 9, true, "FX-2/"}, {7, 0, false, "     "},
    };
    for (const sCase& c : cases)
    {
        char text[6];
        cStripInputChannel::SourceText(c.mType, c.mNumber, c.mStereo, text, sizeof text);
        EXPECT_STREQ(text, c.mText) << static_cast<int>(c.mType) << " " << static_cast<int>(c.mNumber);
    }
}

// What the fader and the pan rotary of input 3 act on with each selected mix: the send level of a selected aux
// or FX send (the first bus of a stereo one), else the input's own level; the main pan, the send pan of a
// stereo aux or FX send, or nothing. A fader moved with the second stereo aux selected sets that send.
TEST_F(StripInputChannelTest, TheFaderAndPanFollowTheSelectedMix)
{
    sMixerConfigurationSettings mixer = TestMixerConfiguration(2, 1, 1, 1, 2, 2, MAIN_MIX_LR);
    cStripInputChannel strip(2, nullptr, "", false, mixer, nullptr);
    struct sCase
    {
        eChannelStripType mType;
        UBYTE mNumber;
        bool mOwnLevel;
        bool mMainPan;
    };
    const sCase cases[] = {
        {STRIP_NONE, 0, true, true},          {STRIP_MONO_GROUP, 1, true, false},
        {STRIP_STEREO_GROUP, 0, true, true},  {STRIP_MONO_AUX, 1, false, false},
        {STRIP_STEREO_AUX, 1, false, false},  {STRIP_MONO_FX_SEND, 0, false, false},
        {STRIP_STEREO_FX_SEND, 0, false, false}, {STRIP_STEREO_MAIN, 0, true, true},
        {STRIP_MONO_MATRIX, 0, true, false},  {STRIP_DCA, 3, true, false},
        {STRIP_FX_RETURN, 2, true, true},     {STRIP_MONO_AUX, 5, true, false},
    };
    for (const sCase& c : cases)
    {
        strip.SelectMixChannel(c.mType, c.mNumber, 0);
        EXPECT_EQ(strip.FaderShowsOwnLevel(), c.mOwnLevel) << c.mType << " " << static_cast<int>(c.mNumber);
        EXPECT_EQ(strip.PanRotaryControlsMainPan(), c.mMainPan) << c.mType;
    }
    cRecordingListener peer("Peer", 0x100);
    // Groups 0-1 and 2-3, mono FX send 4, mono auxes 5-6, stereo FX send 7-8, stereo auxes 9-10 and 11-12.
    const UBYTE bus = 11;
    ASSERT_EQ(mixer.GetBusNumberForMix(STRIP_STEREO_AUX, 1), bus);
    peer.ListenTo(strip, static_cast<UWORD>(cStripInputChannel::kSendLevel + bus));
    peer.ListenTo(strip, static_cast<UWORD>(cStripInputChannel::kSendPan + bus));
    peer.ListenTo(strip, cChannelStripControl::kLevel);
    Drain();
    strip.SelectMixChannel(STRIP_STEREO_AUX, 1, bus);
    strip.FaderMoved(0x7400, nullptr);
    strip.PanRotaryMoved(50, nullptr);
    Drain();
    EXPECT_EQ(strip.GetMixSendLevel(bus), 0x7400);
    EXPECT_EQ(strip.GetMixSendPan(bus), 50);
    EXPECT_EQ(peer.Count(static_cast<UWORD>(cStripInputChannel::kSendLevel + bus)), 1);
    EXPECT_EQ(peer.Count(static_cast<UWORD>(cStripInputChannel::kSendPan + bus)), 1);
    EXPECT_EQ(peer.Count(cChannelStripControl::kLevel), 0) << "the input's own level is left alone";
}

// The monitor strips' patch labels: the first output of the Rivlo table (S- below 20, M- from 20), else of the
// local table (S- from 21 for the first ten, USB for the last two, nothing between), else NotAs; the IEM
// appends a slash, but not to USB.
TEST_F(StripInputChannelTest, TheMonitorStripsNameTheOutputTheyArePatchedTo)
{
    SetSurfaceChannelMapperMaker(&MakeOutputsMapper);
    cTR4400ChannelMapperDiscovery mapper("Channel Mapper Discovery", nullptr, nullptr);
    cStripMonitorChannel wedge(STRIP_MONO_WEDGE, nullptr, "", &mapper);
    cStripMonitorChannel iem(STRIP_STEREO_IEM, nullptr, "", &mapper);
    EXPECT_STREQ(wedge.GetSourceText(), "NotAs");
    struct sCase
    {
        int mTable;
        int mOutput;
        const char* mWedge;
        const char* mIEM;
    };
    const sCase cases[] = {
        {PATCH_EVENT_RIVLO_OUTPUTS, 4, "S-5", "S-5/"},   {PATCH_EVENT_RIVLO_OUTPUTS, 25, "M-6", "M-6/"},
        {PATCH_EVENT_RIVLO_OUTPUTS, 63, "M-44", "M-44/"}, {PATCH_EVENT_LOCAL_OUTPUTS, 3, "S-24", "S-24/"},
        {PATCH_EVENT_LOCAL_OUTPUTS, 12, "NotAs", "NotAs"}, {PATCH_EVENT_LOCAL_OUTPUTS, 22, "USB", "USB"},
    };
    for (const sCase& c : cases)
    {
        cOutputsMapper::sOutputs = {{{c.mTable, 26}, c.mOutput}, {{c.mTable, 29}, c.mOutput}};
        wedge.SourcesChanged();
        iem.SourcesChanged();
        EXPECT_STREQ(wedge.GetSourceText(), c.mWedge);
        EXPECT_STREQ(iem.GetSourceText(), c.mIEM);
    }
    Drain();
}
