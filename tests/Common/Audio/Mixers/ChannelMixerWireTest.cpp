// What the input mixer, an FX return mixer and the mix mixer do with each kind of parameter message: what the other listeners
// hear, what the sender hears back, what a new listener asking for the value at once is told, and what a short
// message does.

#include "Common/AddressBook/EngineObjectNames.h"
#include "Common/Audio/Mixers/FXMixer.h"
#include "Common/Audio/Mixers/InputMixer.h"
#include "Common/Audio/Mixers/MixMixer.h"
#include "Common/Audio/Mixers/MixMixerDriver.h"
#include "MixerTestSupport.h"
#include "kit/LogCapture.h"

#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <vector>

using namespace MixerTest;

namespace
{
using tBytes = std::vector<UBYTE>;

// Parameters two bytes wide travel high byte first, so Word(300) gives {0x01, 0x2C} and Word(10)
// gives {0x00, 0x0A}. Both the bytes sent and the bytes expected back are built here, so the tests
// compare raw payloads rather than numbers.
tBytes Word(UWORD value)
{
    return {static_cast<UBYTE>(value >> 8), static_cast<UBYTE>(value)};
}

// Channel 5 (not linked) of the mixer; bus 3 a mono FX send, bus 4 the left of a stereo one, DCA 7.
constexpr UWORD kChannel = 5;

// One row drives two tests: the bytes in mSent must reach other listeners untouched, while mTold
// is what the mixer then holds. The two differ where the mixer reduces the value, as when a mute
// of 2 is passed on as 2 but told as 1.
struct sKindCase
{
    // Doubles as the suffix of the generated test name, so within one table it must be unique and
    // hold only letters, digits and underscores.
    const char* mName;
    UWORD mMethod;
    // Must hold at least one byte: the short-message check sends size() - 1 bytes, and an empty
    // vector would wrap that to a huge count.
    tBytes mSent;
    // What a new listener is told afterwards (empty: no answer, which is logged).
    tBytes mTold;
    // Sent to the FX return mixer rather than the input mixer.
    bool mReturn = false;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// sKindCase. Without it a failing case would be printed as a dump of the bytes of the struct.
void PrintTo(const sKindCase& kind, std::ostream* out)
{
    *out << kind.mName;
}

// A method number is a base plus a stride times the channel plus an index. The send gain of bus 3
// on channel 5 is 0x1000 + 32 * 5 + 3 = 0x10A3; other bus parameters use a stride of 30 (30 * 5 +
// 3 = 153) and DCA assigns 16 (16 * 5 + 7 = 87). The all-channel rows add just the bus, since they
// address no channel, and like the level offset they have no value to tell.
const sKindCase kKindCases[] = {
    {"SendGain", 0x1000 + 32 * kChannel + 3, Word(Wire(-600)), Word(Wire(-600))},
    {"Fader", cInputMixer::FADER_BASE + kChannel, Word(Wire(-300)), Word(Wire(-300))},
    {"MainAssign", cInputMixer::MAIN_ASSIGN_BASE + kChannel, {0}, {0}},
    {"MonoAssign", cInputMixer::MONO_ASSIGN_BASE + kChannel, {1}, {1}},
    {"Mute", cInputMixer::MUTE_BASE + kChannel, {1}, {1}},
    {"MuteOfTwo", cInputMixer::MUTE_BASE + kChannel, {2}, {1}},
    {"MainPan", cInputMixer::MAIN_PAN_BASE + kChannel, Word(10), Word(10)},
    {"PAFL", cInputMixer::PAFL_BASE + kChannel, {1}, {1}},
    {"BussAssign", cInputMixer::BUSS_ASSIGN_BASE + 30 * kChannel, {1}, {1}},
    {"SendOn", cInputMixer::SEND_ON_BASE + 30 * kChannel + 3, {1}, {1}},
    {"SendPre", cInputMixer::SEND_PRE_BASE + 30 * kChannel + 3, {1}, {1}},
    {"SendLevel", cInputMixer::SEND_LEVEL_BASE + 30 * kChannel + 3, Word(Wire(-700)), Word(Wire(-700))},
    {"SendPan", cInputMixer::SEND_PAN_BASE + 30 * kChannel + 4, Word(20), Word(20)},
    {"DCAAssign", cInputMixer::DCA_ASSIGN_BASE + 16 * kChannel + 7, {1}, {1}},
    {"WedgeFlag", cInputMixer::WEDGE_FLAG_BASE + kChannel, {2}, {1}},
    {"IEMFlag", cInputMixer::IEM_FLAG_BASE + kChannel, {1}, {1}},
    {"AllBussAssign", cInputMixer::ALL_BUSS_ASSIGN_BASE + 5, {1}, {}},
    {"AllSendOn", cInputMixer::ALL_SEND_ON_BASE + 3, {2}, {}},
    {"AllSendPre", cInputMixer::ALL_SEND_PRE_BASE + 3, {1}, {}},
    {"LevelOffset", cInputMixer::LEVEL_OFFSET_BASE + kChannel, Word(Wire(-100)), {}},
};

// Channel 2 of the FX return mixer, the left of its second pair; bus 3 a mono FX send, bus 4 the left of a stereo
// one, DCA 7. Its mute is told rather than passed on (FXMixersTest).
constexpr UWORD kReturnChannel = 2;

// The same strides apply as for the input mixer, here with channel 2: 32 * 2 + 3 = 67 for the
// gain, 30 * 2 + 3 = 63 for a send, 16 * 2 + 7 = 39 for the DCA. Each row must end in true, or
// MixerOf would send its method number to the input mixer.
const sKindCase kReturnKindCases[] = {
    {"SendGain", 0x1000 + 32 * kReturnChannel + 3, Word(Wire(-600)), Word(Wire(-600)), true},
    {"Fader", cFXMixer::FADER_BASE + kReturnChannel, Word(Wire(-300)), Word(Wire(-300)), true},
    {"MainAssign", cFXMixer::MAIN_ASSIGN_BASE + kReturnChannel, {0}, {0}, true},
    {"MonoAssign", cFXMixer::MONO_ASSIGN_BASE + kReturnChannel, {1}, {1}, true},
    {"MainPan", cFXMixer::MAIN_PAN_BASE + kReturnChannel, Word(10), Word(10), true},
    {"PAFL", cFXMixer::PAFL_BASE + kReturnChannel, {1}, {1}, true},
    {"BussAssign", cFXMixer::BUSS_ASSIGN_BASE + 30 * kReturnChannel, {1}, {1}, true},
    {"SendOn", cFXMixer::SEND_ON_BASE + 30 * kReturnChannel + 3, {0}, {0}, true},
    {"SendPre", cFXMixer::SEND_PRE_BASE + 30 * kReturnChannel + 3, {1}, {1}, true},
    {"SendLevel", cFXMixer::SEND_LEVEL_BASE + 30 * kReturnChannel + 3, Word(Wire(-700)), Word(Wire(-700)), true},
    {"SendPan", cFXMixer::SEND_PAN_BASE + 30 * kReturnChannel + 4, Word(20), Word(20), true},
    {"DCAAssign", cFXMixer::DCA_ASSIGN_BASE + 16 * kReturnChannel + 7, {1}, {1}, true},
    {"WedgeFlag", cFXMixer::WEDGE_FLAG_BASE + kReturnChannel, {2}, {1}, true},
    {"IEMFlag", cFXMixer::IEM_FLAG_BASE + kReturnChannel, {1}, {1}, true},
    {"AllBussAssign", cFXMixer::ALL_BUSS_ASSIGN_BASE + 5, {1}, {}, true},
    {"AllSendOn", cFXMixer::ALL_SEND_ON_BASE + 3, {2}, {}, true},
    {"AllSendPre", cFXMixer::ALL_SEND_PRE_BASE + 3, {1}, {}, true},
};

// A mixer fixture with a peer that sends and one that only listens, and the checks of one kind of parameter.
class cMixerWirePeers : public cDCAMixerFixture
{
protected:
    // Called last in SetUp, once the drivers exist and the DCA state has been pushed, so that the
    // counts in a test start from peers that have heard nothing of the setup.
    void MakePeers()
    {
        mOther = std::make_unique<cRecordingListener>("Other");
        mLate = std::make_unique<cRecordingListener>("Late");
        Drain();
    }
    // Runs before the drivers are destroyed, so the listeners go while the mixers they are linked
    // to still exist.
    void DropPeers()
    {
        mLate.reset();
        mOther.reset();
    }
    // What a new listener asking for the value at once is told.
    tBytes Told(cNetObject& mixer, UWORD method)
    {
        // Forgets earlier answers, so that an empty result means this request got no answer and
        // not that an old one was read.
        mLate->Clear();
        // The true asks for the value at once; the tests link mOther with false, so what it hears
        // comes from a change and not from linking.
        Link(mixer, method, true, mLate.get());
        const tBytes told = LastData(method, mLate.get());
        // Unlinking makes mLate a new listener again, which lets a test ask for the same method
        // several times and keeps later changes from reaching it.
        mLate->StopListening(mixer, method);
        Drain();
        return told;
    }
    // Follows one message along its three ways out: to mOther, back to the sender mListener, and
    // into the stored value read through Told. A balance of 300, for instance, must reach mOther
    // as 300 and yet be told as 255.
    void ExpectPassedOnAsItCameAndTold(cNetObject& mixer, const sKindCase& kind)
    {
        Link(mixer, kind.mMethod, false, mOther.get());
        // The sender is linked to the method as well, since a count of zero for a listener that
        // was never linked would prove nothing.
        Link(mixer, kind.mMethod);
        Send(mixer, kind.mMethod, kind.mSent);
        EXPECT_EQ(mOther->Count(kind.mMethod), 1);
        EXPECT_EQ(LastData(kind.mMethod, mOther.get()), kind.mSent);
        EXPECT_EQ(mListener->Count(kind.mMethod), 0) << "the sender hears nothing back";

        // Capture starts just before the request, so the log line looked for below can only come
        // from asking for the value. It must appear exactly when the row expects no answer.
        cLogCapture log;
        EXPECT_EQ(Told(mixer, kind.mMethod), kind.mTold);
        EXPECT_EQ(log.Contains("UpdateNewObject needs overloading"), kind.mTold.empty());
    }
    // A message one byte short must leave three things as they were: mOther hears nothing, the
    // value told stays the same, and the log gains one line. For kinds without a value both calls
    // of Told give an empty result, so there the log and mOther carry the check.
    void ExpectAShortMessageDropped(cNetObject& mixer, const sKindCase& kind)
    {
        const tBytes before = Told(mixer, kind.mMethod);
        Link(mixer, kind.mMethod, false, mOther.get());
        cLogCapture log;
        // A one-byte parameter is sent with no data at all, and a two-byte one with the single
        // byte 0x01.
        Send(mixer, kind.mMethod, tBytes(kind.mSent.size() - 1, 0x01));
        EXPECT_EQ(log.Count("Message too short"), 1);
        EXPECT_EQ(mOther->Count(kind.mMethod), 0);
        EXPECT_EQ(Told(mixer, kind.mMethod), before);
    }

    std::unique_ptr<cRecordingListener> mOther;
    std::unique_ptr<cRecordingListener> mLate;
};

// The input mixer and the first FX return mixer with their DCA object.
class ChannelMixerWire : public cMixerWirePeers
{
protected:
    // The order matters: both drivers take a pointer to the DCA object, so MakeDCA comes before
    // them, and PushStateToMixers comes after them because it needs mixers to push to. The peers
    // are made last.
    void SetUp() override
    {
        cDCAMixerFixture::SetUp();
        mConfiguration = TestMixerConfiguration(1, 1, 1, 1, 0, 0, MAIN_MIX_LR_M);
        MakeDCA();
        mInputDriver = std::make_unique<cInputMixerDriver>(mSRAM.get(), mDCA.get(), &mGangs, mConfiguration, mInputs);
        // Kept in a named string so that the pointer from c_str() stays valid while the driver is
        // constructed.
        const std::string name = ObjectName(OBJECT_FX_RETURN_MIXER, 0);
        mReturnDriver =
            std::make_unique<cFXMixerDriver>(name.c_str(), mSRAM.get(), mDCA.get(), DSP(12), 0, mConfiguration);
        mDCA->PushStateToMixers();
        MakePeers();
    }
    // Takes things down in the reverse order of SetUp: peers first, then the return driver, then
    // the input driver.
    void DestroyMixers() override
    {
        DropPeers();
        mReturnDriver.reset();
        mInputDriver.reset();
    }

    cInputMixer& Mixer() { return *mInputDriver->GetInputMixer(); }
    cFXMixer& Return() { return *mReturnDriver->GetFXMixer(); }
    // The two mixers are different classes, so one branch is cast to the shared base to give the
    // conditional a common type. The result refers to the mixer itself and not to a copy.
    cNetObject& MixerOf(const sKindCase& kind) { return kind.mReturn ? static_cast<cNetObject&>(Return()) : Mixer(); }
    using cMixerWirePeers::Told;
    // Short form for the input mixer. Declaring it would hide the two-argument Told of the base
    // class, which the using declaration above keeps callable for the return mixer.
    tBytes Told(UWORD method) { return Told(Mixer(), method); }

    sMixerConfigurationSettings mConfiguration;
    sInputConfigurationSettings mInputs;
    cGangsStub mGangs;
    std::unique_ptr<cInputMixerDriver> mInputDriver;
    std::unique_ptr<cFXMixerDriver> mReturnDriver;
};

// Keeps the parameter apart from ChannelMixerWire, whose plain tests need none.
class ChannelMixerWireKinds : public ChannelMixerWire, public ::testing::WithParamInterface<sKindCase>
{
};

TEST_P(ChannelMixerWireKinds, PassesOnAsItCameAndTellsANewListenerTheValue)
{
    ExpectPassedOnAsItCameAndTold(MixerOf(GetParam()), GetParam());
}

TEST_P(ChannelMixerWireKinds, AShortMessageIsLoggedAndGoesNoFurther)
{
    ExpectAShortMessageDropped(MixerOf(GetParam()), GetParam());
}

// Both tables run through the same suite and share row names such as Fader, so the differing
// prefixes Kinds and ReturnKinds are what keep the full test names unique.
INSTANTIATE_TEST_SUITE_P(Kinds, ChannelMixerWireKinds, ::testing::ValuesIn(kKindCases),
                         [](const ::testing::TestParamInfo<sKindCase>& info) { return info.param.mName; });
INSTANTIATE_TEST_SUITE_P(ReturnKinds, ChannelMixerWireKinds, ::testing::ValuesIn(kReturnKindCases),
                         [](const ::testing::TestParamInfo<sKindCase>& info) { return info.param.mName; });

// Unlike the kinds in the table, this mute reaches listeners as the resulting state and not as the
// byte that came: 2 is sent and 1 is heard. Channels 2 and 3 are a pair, so channel 3 takes the
// mute too, but its listeners must ask to find out.
TEST_F(ChannelMixerWire, AnFXReturnsMuteIsToldOnAChangeAndAShortOneDropped)
{
    const UWORD mute = cFXMixer::MUTE_BASE + kReturnChannel;
    Link(Return(), mute, false, mOther.get());
    Link(Return(), cFXMixer::MUTE_BASE + kReturnChannel + 1, false, mOther.get());
    SendByte(Return(), mute, 2);
    EXPECT_EQ(LastData(mute, mOther.get()), tBytes{1});
    EXPECT_EQ(LastData(cFXMixer::MUTE_BASE + kReturnChannel + 1, mOther.get()), tBytes{}) << "the right is not told";
    EXPECT_EQ(Told(Return(), cFXMixer::MUTE_BASE + kReturnChannel + 1), tBytes{1});
    cLogCapture log;
    Send(Return(), mute, {});
    EXPECT_EQ(log.Count("Message too short"), 1);
    EXPECT_EQ(mOther->Count(mute), 1);
}

// Assigns channel 2 to DCA 7 (16 * 2 + 7 = 39) and mutes that DCA; channel 0, which is not
// assigned, must still be told 0. The parameter count is the size of the range named at the end of
// the test: 0x378 + 29 + 1 = 888 + 30 = 918.
TEST_F(ChannelMixerWire, AnFXReturnMixersDCAMutedIsOnlyToldAndMethodsBeyondItsChannelsAreUnknown)
{
    const UWORD dcaMuted = cFXMixer::DCA_MUTED_BASE + kReturnChannel;
    SendByte(Return(), cFXMixer::DCA_ASSIGN_BASE + 16 * kReturnChannel + 7, 1);
    mDCA->SetMuteFromMIDI(7, true);
    Drain();
    EXPECT_EQ(Told(Return(), dcaMuted), tBytes{1});
    EXPECT_EQ(Told(Return(), cFXMixer::DCA_MUTED_BASE + 0), tBytes{0});
    cLogCapture log;
    SendByte(Return(), dcaMuted, 0);
    SendByte(Return(), cFXMixer::ALL_SEND_PRE_BASE + 30, 0);
    // One line for each refusal: the DCA mute state exists but cannot be set by a message, and
    // ALL_SEND_PRE_BASE + 30 is the first number past the last bus.
    EXPECT_EQ(log.Count("Unknown Method"), 2);
    // From 0x1000 to the last all-channel send pre-fader, 0x1378 + 29.
    EXPECT_EQ(Return().GetNumberOfParameters(), 918);
}

// Nothing is sent beforehand, so these are the values the mixer starts with. Index 47 is the last
// of 48 channels and 30 * 47 + 29 = 1439 the last send level, which also checks that the answers
// hold up to the end of each range.
TEST_F(ChannelMixerWire, ANewListenerIsToldTheDefaults)
{
    EXPECT_EQ(Told(cInputMixer::FADER_BASE + 47), Word(0));
    EXPECT_EQ(Told(cInputMixer::MAIN_ASSIGN_BASE + 47), tBytes{1});
    EXPECT_EQ(Told(cInputMixer::MAIN_PAN_BASE), Word(37));
    EXPECT_EQ(Told(cInputMixer::SEND_PAN_BASE + 4), Word(37));
    EXPECT_EQ(Told(cInputMixer::SEND_LEVEL_BASE + 30 * 47 + 29), Word(0));
    EXPECT_EQ(Told(cInputMixer::DCA_MUTED_BASE + 47), tBytes{0});
}

TEST_F(ChannelMixerWire, MutedByADCAIsOnlyToldAndMethodsBeyondTheChannelsAreUnknown)
{
    const UWORD dcaMuted = cInputMixer::DCA_MUTED_BASE + kChannel;
    SendByte(Mixer(), cInputMixer::DCA_ASSIGN_BASE + 16 * kChannel + 7, 1);
    // Linked before the DCA is muted, so this listener must hear the change itself; Told below
    // then checks the same state for one that comes later.
    Link(Mixer(), dcaMuted);
    mDCA->SetMuteFromMIDI(7, true);
    // The mute is set by a direct call on the DCA object and not through one of the Send helpers,
    // so the test has to drain the resulting messages itself.
    Drain();
    EXPECT_EQ(LastData(dcaMuted), tBytes{1});
    EXPECT_EQ(Told(dcaMuted), tBytes{1});

    cLogCapture log;
    // Linked after the mute change has been delivered, so the count of zero below speaks only for
    // the refused message. The range check works as for the return mixer: 0x272A + 47 + 1 = 10026
    // + 48 = 10074.
    Link(Mixer(), dcaMuted, false, mOther.get());
    SendByte(Mixer(), dcaMuted, 0);
    SendByte(Mixer(), cInputMixer::LEVEL_OFFSET_BASE + 48, 0);
    EXPECT_EQ(log.Count("Unknown Method"), 2);
    EXPECT_EQ(mOther->Count(dcaMuted), 0);
    // From 0x1000 to the last level offset, 0x372A + 47.
    EXPECT_EQ(Mixer().GetNumberOfParameters(), 10074);
}

TEST_F(ChannelMixerWire, TheLeftOfAPairSpeaksForBothAndTheRightForItself)
{
    // Pair index 1 covers channels 2 and 3. The flag is set in the settings object given to the
    // driver in SetUp, and ApplyInputConfiguration has to follow for it to take effect.
    mInputs.mStereoLinked[1] = true;
    mInputDriver->ApplyInputConfiguration();
    Drain();
    Link(Mixer(), cInputMixer::FADER_BASE + 3, false, mOther.get());
    SendWord(Mixer(), cInputMixer::FADER_BASE + 2, Wire(-500));
    EXPECT_EQ(Told(cInputMixer::FADER_BASE + 3), Word(Wire(-500)));
    EXPECT_EQ(mOther->Count(cInputMixer::FADER_BASE + 3), 0) << "the right channel is not told";
    // The link works one way: a value for the right channel replaces only its own, so afterwards
    // the left is still at -500 and the right at -200.
    SendWord(Mixer(), cInputMixer::FADER_BASE + 3, Wire(-200));
    EXPECT_EQ(Told(cInputMixer::FADER_BASE + 2), Word(Wire(-500)));
    EXPECT_EQ(Told(cInputMixer::FADER_BASE + 3), Word(Wire(-200)));
}

// Gangs channels 5 and 9, sends to channel 5 and listens on channel 9. Channel 9's numbers are the
// same sums with another channel, for example 30 * 9 + 3 = 273 for the send level against 153 for
// channel 5. The gang is written straight into the stub the driver points to, with no apply step.
// Told at the end shows that channel 9 holds the new values and was not merely notified.
TEST_F(ChannelMixerWire, AGangedRoutingChangeTellsTheOtherMembersWhatCame)
{
    mGangs.mGangs[0].mStripType = STRIP_INPUT;
    mGangs.mGangs[0].mMembers[0] = kChannel;
    mGangs.mGangs[0].mMembers[1] = 9;
    mGangs.mGangs[0].mShared[sMixerGangView::ROUTING] = true;
    mGangs.mGangs[0].mShared[sMixerGangView::PAN] = true;
    const UWORD send = cInputMixer::SEND_LEVEL_BASE + 30 * 9 + 3;
    const UWORD dca = cInputMixer::DCA_ASSIGN_BASE + 16 * 9 + 2;
    const UWORD pan = cInputMixer::SEND_PAN_BASE + 30 * 9 + 4;
    for (const UWORD method : {send, dca, pan})
    {
        Link(Mixer(), method, false, mOther.get());
    }
    SendWord(Mixer(), cInputMixer::SEND_LEVEL_BASE + 30 * kChannel + 3, Wire(-800));
    SendByte(Mixer(), cInputMixer::DCA_ASSIGN_BASE + 16 * kChannel + 2, 1);
    SendWord(Mixer(), cInputMixer::SEND_PAN_BASE + 30 * kChannel + 4, 50);
    EXPECT_EQ(LastData(send, mOther.get()), Word(Wire(-800)));
    EXPECT_EQ(LastData(dca, mOther.get()), tBytes{1});
    EXPECT_EQ(LastData(pan, mOther.get()), Word(50));
    EXPECT_EQ(Told(send), Word(Wire(-800)));
    EXPECT_EQ(Told(pan), Word(50));
}

TEST_F(ChannelMixerWire, AnAllChannelCommandTellsEachChangedChannelTheByteThatCame)
{
    const UWORD sendOn = cInputMixer::SEND_ON_BASE + 30 * kChannel + 3;
    const UWORD allSendOn = cInputMixer::ALL_SEND_ON_BASE + 3;
    Link(Mixer(), sendOn, false, mOther.get());
    Link(Mixer(), allSendOn, false, mOther.get());
    // Reads the current state first so that the opening command is sure to change it, whatever the
    // default is. If the send was off, the commands are 2, 0, 0; if it was on, they are 0, 2, 1.
    const bool wasOn = Told(sendOn) == tBytes{1};
    SendByte(Mixer(), allSendOn, wasOn ? 0 : 2);
    EXPECT_EQ(LastData(sendOn, mOther.get()), tBytes{static_cast<UBYTE>(wasOn ? 0 : 2)});
    SendByte(Mixer(), allSendOn, wasOn ? 2 : 0);
    EXPECT_EQ(LastData(sendOn, mOther.get()), tBytes{static_cast<UBYTE>(wasOn ? 2 : 0)});
    EXPECT_EQ(Told(sendOn), tBytes{static_cast<UBYTE>(wasOn ? 1 : 0)});
    EXPECT_EQ(mOther->Count(allSendOn), 2) << "the command goes on as it came";
    // Asks for the state already held. In the case that began as on, the byte is 1 after an
    // earlier 2, so what counts as unchanged is the on or off state and not the byte.
    SendByte(Mixer(), allSendOn, wasOn ? 1 : 0);
    EXPECT_EQ(mOther->Count(sendOn), 2) << "an unchanged channel is not told";
}

// The mix mixer ------------------------------------------------------------------------------------------------

using MM = cMixMixer;

// The mix mixer's constants are parameter numbers, which MM::Method turns into method numbers.
// Offsets for records, sends and DCAs are therefore added before the conversion.
UWORD MixMethod(UWORD parameter)
{
    return MM::Method(parameter);
}

// Records: 0 mono group, 1-2 stereo group, 3 mono aux, 4-5 stereo aux, 6-7 stereo main, 8 mono main, 9 the
// fourth main, 10 mono matrix, 11-12 stereo matrix. Sends go from the mono group to the mono aux and from the mono
// aux to the mono matrix; DCA 7.
constexpr UWORD kMix = 3;
// Sends are numbered 20 * source + destination, giving 3 here and 20 * 3 + 10 = 70 for the aux to
// matrix send. DCA assigns run the other way round, 20 * DCA + record, so DCA 7 on record 3 is
// 143.
constexpr UWORD kGroupToAux = 20 * 0 + 3;
constexpr UWORD kAuxToMatrix = 20 * 3 + 10;

// Phase and the DCA mute state are left out because a message to them is not passed on; they have
// tests of their own. The levels of the mains to PAFL are passed on but have no answer for a new
// listener. In the last row 300 goes out unchanged as {0x01, 0x2C}, while the mixer holds 255.
const sKindCase kMixKindCases[] = {
    {"MatrixGain", MixMethod(MM::PARAM_MATRIX_GAIN + 32 * 6 + 5), Word(Wire(-600)), Word(Wire(-600))},
    {"Fader", MixMethod(MM::PARAM_FADER + kMix), Word(Wire(-300)), Word(Wire(-300))},
    {"Mute", MixMethod(MM::PARAM_MUTE + kMix), {1}, {1}},
    {"MuteOfTwo", MixMethod(MM::PARAM_MUTE + kMix), {2}, {1}},
    {"MainAssign", MixMethod(MM::PARAM_MAIN_ASSIGN + kMix), {1}, {1}},
    {"MonoAssign", MixMethod(MM::PARAM_MONO_ASSIGN + kMix), {2}, {1}},
    {"MainPan", MixMethod(MM::PARAM_MAIN_PAN + kMix), Word(10), Word(10)},
    {"AuxSendOn", MixMethod(MM::PARAM_AUX_SEND_ON + kGroupToAux), {2}, {1}},
    {"AuxSendPre", MixMethod(MM::PARAM_AUX_SEND_PRE + kGroupToAux), {1}, {1}},
    {"AuxSendLevel", MixMethod(MM::PARAM_AUX_SEND_LEVEL + kGroupToAux), Word(Wire(-700)), Word(Wire(-700))},
    {"AuxSendPan", MixMethod(MM::PARAM_AUX_SEND_PAN + kGroupToAux), Word(20), Word(20)},
    {"MatrixSendOn", MixMethod(MM::PARAM_MATRIX_SEND_ON + kAuxToMatrix), {1}, {1}},
    {"MatrixSendPre", MixMethod(MM::PARAM_MATRIX_SEND_PRE + kAuxToMatrix), {2}, {1}},
    {"MatrixSendLevel", MixMethod(MM::PARAM_MATRIX_SEND_LEVEL + kAuxToMatrix), Word(Wire(-800)),
     Word(Wire(-800))},
    {"MatrixSendPan", MixMethod(MM::PARAM_MATRIX_SEND_PAN + kAuxToMatrix), Word(60), Word(60)},
    {"PAFL", MixMethod(MM::PARAM_PAFL + kMix), {1}, {1}},
    {"DCAAssign", MixMethod(MM::PARAM_DCA_ASSIGN + 20 * 7 + kMix), {2}, {1}},
    {"MainsToPAFLLeft", MixMethod(MM::PARAM_MAINS_TO_PAFL_LEFT + 1), Word(Wire(-100)), {}},
    {"MainsToPAFLRight", MixMethod(MM::PARAM_MAINS_TO_PAFL_RIGHT + 2), Word(Wire(-200)), {}},
    {"WedgeFlag", MixMethod(MM::PARAM_WEDGE_FLAG + kMix), {2}, {1}},
    {"IEMFlag", MixMethod(MM::PARAM_IEM_FLAG + kMix), {1}, {1}},
    {"AllAuxSendOn", MixMethod(MM::PARAM_ALL_AUX_SEND_ON + 3), {1}, {}},
    {"AllMatrixSendOn", MixMethod(MM::PARAM_ALL_MATRIX_SEND_ON + 10), {2}, {}},
    {"AllAuxSendPre", MixMethod(MM::PARAM_ALL_AUX_SEND_PRE + 3), {1}, {}},
    {"AllMatrixSendPre", MixMethod(MM::PARAM_ALL_MATRIX_SEND_PRE + 10), {1}, {}},
    {"Balance", MixMethod(MM::PARAM_BALANCE + 4), Word(40), Word(40)},
    {"BalanceBeyondTheScale", MixMethod(MM::PARAM_BALANCE + 4), Word(300), Word(255)},
};

// The mix mixer with its DCA object and gangs, a peer that sends and one that only listens.
class MixMixerWire : public cMixerWirePeers, public ::testing::WithParamInterface<sKindCase>
{
protected:
    void SetUp() override
    {
        cDCAMixerFixture::SetUp();
        mConfiguration = TestMixerConfiguration(1, 1, 0, 0, 1, 1, MAIN_MIX_LR_M, 1, 1);
        // The gangs stub carries its own configuration, which must match the one given to the
        // driver. A test that changes mConfiguration has to assign it here again.
        mGangs.mConfiguration = mConfiguration;
        MakeDCA();
        mDriver = std::make_unique<cMixMixerDriver>(mSRAM.get(), mDCA.get(), &mGangs, mConfiguration);
        mDCA->PushStateToMixers();
        MakePeers();
    }
    void DestroyMixers() override
    {
        DropPeers();
        mDriver.reset();
    }

    MM& Mixer() { return *mDriver->GetMixMixer(); }
    // The base class must be named: this one-argument Told hides the two-argument one, and there
    // is no using declaration here.
    tBytes Told(UWORD method) { return cMixerWirePeers::Told(Mixer(), method); }

    sMixerConfigurationSettings mConfiguration;
    cGangsStub mGangs;
    // Records nothing until a test hands it to SetMIDIManager. It is declared before mDriver so
    // that, as members are destroyed in reverse order, it outlives the mixer pointing to it.
    cMIDIRecorder mMIDI;
    std::unique_ptr<cMixMixerDriver> mDriver;
};

TEST_P(MixMixerWire, PassesOnAsItCameAndTellsANewListenerTheValue)
{
    ExpectPassedOnAsItCameAndTold(Mixer(), GetParam());
}

TEST_P(MixMixerWire, AShortMessageIsLoggedAndGoesNoFurther)
{
    ExpectAShortMessageDropped(Mixer(), GetParam());
}

INSTANTIATE_TEST_SUITE_P(Kinds, MixMixerWire, ::testing::ValuesIn(kMixKindCases),
                         [](const ::testing::TestParamInfo<sKindCase>& info) { return info.param.mName; });

// The plain tests share this fixture with the parameterized ones but run without a parameter, so
// they must not call GetParam(). Here a phase of full length is logged and dropped with the value
// staying 0, while an empty one is still caught as too short.
TEST_F(MixMixerWire, ThePhaseIsLoggedAndGoesNoFurtherButIsTold)
{
    const UWORD phase = MixMethod(MM::PARAM_PHASE + kMix);
    Link(Mixer(), phase, false, mOther.get());
    cLogCapture log;
    SendByte(Mixer(), phase, 1);
    EXPECT_EQ(log.Count("Mix Phase - NYI"), 1);
    EXPECT_EQ(mOther->Count(phase), 0);
    EXPECT_EQ(Told(phase), tBytes{0});
    Send(Mixer(), phase, {});
    EXPECT_EQ(log.Count("Message too short"), 1);
}

// Record 3 is assigned to DCA 7 and record 0 is not, so muting the DCA must show on the first
// alone. Balance numbers run from 0 to 19, which makes PARAM_BALANCE + 20 the first number with no
// meaning.
TEST_F(MixMixerWire, MutedByADCAIsOnlyToldAndMethodsBeyondTheLastBalanceAreUnknown)
{
    const UWORD dcaMuted = MixMethod(MM::PARAM_DCA_MUTED + kMix);
    SendByte(Mixer(), MixMethod(MM::PARAM_DCA_ASSIGN + 20 * 7 + kMix), 1);
    mDCA->SetMuteFromMIDI(7, true);
    Drain();
    EXPECT_EQ(Told(dcaMuted), tBytes{1});
    EXPECT_EQ(Told(MixMethod(MM::PARAM_DCA_MUTED + 0)), tBytes{0});

    cLogCapture log;
    Link(Mixer(), dcaMuted, false, mOther.get());
    SendByte(Mixer(), dcaMuted, 0);
    SendWord(Mixer(), MixMethod(MM::PARAM_BALANCE + 20), 0);
    EXPECT_EQ(log.Count("Unknown Method"), 2);
    EXPECT_EQ(mOther->Count(dcaMuted), 0);
    EXPECT_EQ(Mixer().GetNumberOfParameters(), 4466);
}

// A balance belongs to a record and the one to its right. Record 19 is the last of 20 and has no
// such neighbour, so the message is dropped and the value stays at the centre.
TEST_F(MixMixerWire, TheBalanceOfTheLastRecordIsLoggedAndGoesNoFurther)
{
    const UWORD balance = MixMethod(MM::PARAM_BALANCE + 19);
    Link(Mixer(), balance, false, mOther.get());
    cLogCapture log;
    SendWord(Mixer(), balance, 40);
    EXPECT_TRUE(log.Contains("has no right record"));
    EXPECT_EQ(mOther->Count(balance), 0);
    EXPECT_EQ(Told(balance), Word(MM::kCentreBalance));
}

// Records 1 and 2 are the stereo group set up by the configuration, so no linking step is needed.
// A fader sent to record 1 also sets record 2 without a message to its listeners, while one sent
// to record 2 leaves record 1 at -500.
TEST_F(MixMixerWire, TheLeftOfAPairSpeaksForBothAndTheRightForItself)
{
    Link(Mixer(), MixMethod(MM::PARAM_FADER + 2), false, mOther.get());
    SendWord(Mixer(), MixMethod(MM::PARAM_FADER + 1), Wire(-500));
    EXPECT_EQ(Told(MixMethod(MM::PARAM_FADER + 2)), Word(Wire(-500)));
    EXPECT_EQ(mOther->Count(MixMethod(MM::PARAM_FADER + 2)), 0) << "the right record is not told";
    SendWord(Mixer(), MixMethod(MM::PARAM_FADER + 2), Wire(-200));
    EXPECT_EQ(Told(MixMethod(MM::PARAM_FADER + 1)), Word(Wire(-500)));
    EXPECT_EQ(Told(MixMethod(MM::PARAM_FADER + 2)), Word(Wire(-200)));
    SendByte(Mixer(), MixMethod(MM::PARAM_WEDGE_FLAG + 1), 1);
    EXPECT_EQ(Told(MixMethod(MM::PARAM_WEDGE_FLAG + 2)), tBytes{1});
}

TEST_F(MixMixerWire, AGangedChangeTellsTheOtherMembersWhatCameAndMIDITheFirst)
{
    // Records: 0-1 mono groups, 2-3 stereo group, 4-5 stereo aux, 6-7 main, 8 matrix; the mono groups ganged.
    mConfiguration = TestMixerConfiguration(2, 1, 0, 0, 0, 1, MAIN_MIX_LR, 0, 1);
    mGangs.mConfiguration = mConfiguration;
    // The driver must apply the new layout before the gang is used, and the drain clears what that
    // causes before any listener is linked.
    mDriver->ApplyMixerConfiguration();
    Drain();
    mGangs.mGangs[2].mStripType = STRIP_MONO_GROUP;
    // The members sit in slots 0 and 3 with a gap between, and the record that will be addressed,
    // 0, is in the later slot. The gang must therefore work whichever slot the sender's record
    // holds and past unused ones.
    mGangs.mGangs[2].mMembers[0] = 1;
    mGangs.mGangs[2].mMembers[3] = 0;
    for (const UBYTE shared : {sMixerGangView::FADER, sMixerGangView::ROUTING, sMixerGangView::PAN})
    {
        mGangs.mGangs[2].mShared[shared] = true;
    }
    // Attached only after the new layout has been applied, so the recorded events come from the
    // four messages below.
    Mixer().SetMIDIManager(&mMIDI);
    const UWORD send = MixMethod(MM::PARAM_AUX_SEND_LEVEL + 20 * 1 + 4);
    const UWORD dca = MixMethod(MM::PARAM_DCA_ASSIGN + 20 * 2 + 1);
    const UWORD pan = MixMethod(MM::PARAM_AUX_SEND_PAN + 20 * 1 + 4);
    const UWORD fader = MixMethod(MM::PARAM_FADER + 1);
    for (const UWORD method : {send, dca, pan, fader})
    {
        Link(Mixer(), method, false, mOther.get());
    }
    SendWord(Mixer(), MixMethod(MM::PARAM_AUX_SEND_LEVEL + 20 * 0 + 4), Wire(-800));
    SendByte(Mixer(), MixMethod(MM::PARAM_DCA_ASSIGN + 20 * 2 + 0), 2);
    SendWord(Mixer(), MixMethod(MM::PARAM_AUX_SEND_PAN + 20 * 0 + 4), 50);
    SendWord(Mixer(), MixMethod(MM::PARAM_FADER + 0), Wire(-64));
    EXPECT_EQ(LastData(send, mOther.get()), Word(Wire(-800)));
    EXPECT_EQ(LastData(dca, mOther.get()), tBytes{2});
    EXPECT_EQ(LastData(pan, mOther.get()), Word(50));
    EXPECT_EQ(LastData(fader, mOther.get()), Word(Wire(-64)));
    EXPECT_EQ(Told(send), Word(Wire(-800)));
    EXPECT_EQ(Told(dca), tBytes{1});
    // Only record 0, the one addressed, appears, though record 1 changed with it. The DCA value is
    // 1 where listeners heard the 2 that was sent, and the send pan leaves no event, so four
    // messages give three entries, in the order sent.
    const std::vector<std::string> midi = {"GroupAuxSend 0 4 " + std::to_string(Wire(-800)), "MixDCA 0 2 1",
                                            "MixFader 0 " + std::to_string(Wire(-64))};
    EXPECT_EQ(mMIDI.mEvents, midi);
}

// The command is numbered by its destination, matrix record 10, and the send watched is the one
// from aux record 3. Reading the state first makes the opening command a real change, as in the
// input mixer's test.
TEST_F(MixMixerWire, AnAllSourcesCommandTellsEachChangedSourceTheByteThatCame)
{
    const UWORD sendOn = MixMethod(MM::PARAM_MATRIX_SEND_ON + kAuxToMatrix);
    const UWORD allSendOn = MixMethod(MM::PARAM_ALL_MATRIX_SEND_ON + 10);
    Link(Mixer(), sendOn, false, mOther.get());
    Link(Mixer(), allSendOn, false, mOther.get());
    const bool wasOn = Told(sendOn) == tBytes{1};
    SendByte(Mixer(), allSendOn, wasOn ? 0 : 2);
    EXPECT_EQ(LastData(sendOn, mOther.get()), tBytes{static_cast<UBYTE>(wasOn ? 0 : 2)});
    EXPECT_EQ(Told(sendOn), tBytes{static_cast<UBYTE>(wasOn ? 0 : 1)});
    EXPECT_EQ(mOther->Count(allSendOn), 1) << "the command goes on as it came";
    // Repeats the state just set. If the send was off, a 2 is followed by a 1, and since both mean
    // on, the source's listeners hear nothing more.
    SendByte(Mixer(), allSendOn, wasOn ? 0 : 1);
    EXPECT_EQ(mOther->Count(sendOn), 1) << "an unchanged source is not told";
}

} // namespace
