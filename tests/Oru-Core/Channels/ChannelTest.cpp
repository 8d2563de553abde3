/*
 * Builds the channel model from a mixer and an input configuration and checks which strip the
 * channels stand for, which audio points they claim and how a source given to one point spreads to
 * others. The configuration is set before StartModel; a later change is announced to the points
 * first and to the channels after them, since the channels claim points. Routing changes show on
 * the points at once, while the mapper's tables are read after Settle. The small claim type turns
 * a channel's points into plain values, so that whole lists can be compared in order.
 */
#include "ChannelModelFixture.h"

#include "kit/LogCapture.h"
#include "kit/StripKey.h"

namespace
{
using ChannelTest = cChannelModelFixture;

// Reduces a point to values, so that an expected claim can be written as numbers and not as a
// pointer. The braces in the tests fill the members by position, and the first two are both int,
// so swapping them would still compile and mix up types and numbers.
struct sClaim
{
    // Holds a target type when read from a receive point and a source type when read from a send
    // point, so a number has meaning only together with the list it came from.
    int mType;
    int mNumber;
    bool mFollowUp;
    bool operator==(const sClaim& other) const
    {
        return mType == other.mType && mNumber == other.mNumber && mFollowUp == other.mFollowUp;
    }
};

// GoogleTest finds this through the namespace of sClaim and uses it in failure messages. The flag
// prints as 0 or 1: {25, 2, false} appears as {25, 2, 0}.
std::ostream& operator<<(std::ostream& stream, const sClaim& claim)
{
    return stream << "{" << claim.mType << ", " << claim.mNumber << ", " << claim.mFollowUp << "}";
}

// Keeps the order in which the channel lists its points. Comparing the result with a vector
// therefore checks the number of claims and their order as well as their contents.
std::vector<sClaim> RecieveClaims(const cChannel* channel)
{
    std::vector<sClaim> claims;
    for (const cAudioRecievePoint* point : channel->GetRecievePoints())
    {
        claims.push_back({static_cast<int>(point->GetType()), point->GetNumber(), point->GetFollowUp()});
    }
    return claims;
}

std::vector<sClaim> SendClaims(const cChannel* channel)
{
    std::vector<sClaim> claims;
    for (const cAudioSendPoint* point : channel->GetSendPoints())
    {
        claims.push_back({static_cast<int>(point->GetType()), point->GetNumber(), point->GetFollowUp()});
    }
    return claims;
}
} // namespace

TEST_F(ChannelTest, FXSendSlotsFollowTheMonoAndStereoCounts)
{
    // Sends take slots in pairs, mono ones included: 2 mono sends fill slots 0 to 3 and 3 stereo
    // sends fill slots 4 to 9. Slots 10 to 15 stay unused.
    mConfiguration.mMonoFXSends = 2;
    mConfiguration.mStereoFXSends = 3;
    StartModel();
    const QList<cChannel*> fxSends = mChannels->GetFXSendChannels();
    // A mono send stands in the even slot of its pair and leaves the odd one with the empty key. A
    // stereo send puts the same key in both slots.
    const sChannelStripKey expected[16] = {Key(6, 0), Key(0, 0), Key(6, 1), Key(0, 0), Key(7, 0), Key(7, 0),
                                           Key(7, 1), Key(7, 1), Key(7, 2), Key(7, 2), Key(0, 0), Key(0, 0),
                                           Key(0, 0), Key(0, 0), Key(0, 0), Key(0, 0)};
    for (int i = 0; i < 16; ++i)
    {
        EXPECT_EQ(fxSends[i]->GetChannelStripKey(), expected[i]) << i;
    }
    // Both sides of a stereo send have the same key, so IsPrimary is what tells the left side from
    // the right.
    EXPECT_TRUE(fxSends[4]->IsPrimary());
    EXPECT_FALSE(fxSends[5]->IsPrimary());
    EXPECT_EQ(mChannels->GetChannel(STRIP_STEREO_FX_SEND, 0), fxSends[4]);
    EXPECT_EQ(mChannels->GetChannel(STRIP_MONO_FX_SEND, 1), fxSends[2]);
    // Asking for either kind of FX send gives one combined list, with the empty slots and the
    // right sides left out: slots 0, 2, 4, 6 and 8 here.
    EXPECT_EQ(mChannels->GetChannels(STRIP_MONO_FX_SEND), mChannels->GetChannels(STRIP_STEREO_FX_SEND));
    EXPECT_EQ(mChannels->GetChannels(STRIP_MONO_FX_SEND), (QList<cChannel*>{fxSends[0], fxSends[2], fxSends[4], fxSends[6], fxSends[8]}));
    // Only the primary side claims the FX send output, numbered by pair.
    EXPECT_EQ(SendClaims(fxSends[0]), (std::vector<sClaim>{{25, 0, false}}));
    // The claim counts pairs over both kinds: slot 4 is pair 4 / 2 = 2, although its strip key
    // says stereo send 0.
    EXPECT_EQ(SendClaims(fxSends[4]), (std::vector<sClaim>{{25, 2, false}}));
    EXPECT_TRUE(SendClaims(fxSends[5]).empty());
    EXPECT_TRUE(RecieveClaims(fxSends[4]).empty());
    // The fourth stereo FX send point has no channel: "Bus Unavailable"; the first stereo one's right side.
    mPoints->MixerConfigurationChanged();
    EXPECT_EQ(Source(SOURCE_FX_SEND, 7)->GetParentBasedName(), "Bus Unavailable");
    EXPECT_TRUE(Source(SOURCE_FX_SEND, 3)->IsStereoRightSide());
    EXPECT_FALSE(Source(SOURCE_FX_SEND, 2)->IsStereoRightSide());
    EXPECT_EQ(std::string(fxSends[5]->GetMixerObjectName()), "FX Send Mixer 02");
    // Main mode LR: no mono main, one main channel found through its left side.
    EXPECT_EQ(mChannels->GetChannel(STRIP_MONO_MAIN, 1), nullptr);
    ASSERT_NE(mChannels->GetChannel(STRIP_STEREO_MAIN, 0), nullptr);
    EXPECT_EQ(mChannels->GetChannels(STRIP_STEREO_MAIN), QList<cChannel*>{mChannels->GetChannel(STRIP_STEREO_MAIN, 0)});
    // Opened here so that it counts just the two lookups below: the type 17 and STRIP_NONE each
    // add one line.
    cLogCapture log;
    EXPECT_EQ(mChannels->GetChannel(static_cast<eChannelStripType>(17), 0), nullptr);
    EXPECT_TRUE(mChannels->GetChannels(STRIP_NONE).isEmpty());
    EXPECT_EQ(log.Count("Asking for unknown channel type - "), 2);
}

TEST_F(ChannelTest, FXReturnsClaimTheirInputsAndNoSendPoint)
{
    StartModel();
    const QList<cChannel*> returns = mChannels->GetFXReturnChannels();
    // Returns lie in the list as left and right in turn, so return 3 is found at its left side,
    // index 2 * 3 = 6.
    EXPECT_EQ(mChannels->GetChannel(STRIP_FX_RETURN, 3), returns[6]);
    EXPECT_EQ(RecieveClaims(returns[2]), (std::vector<sClaim>{{3, 2, false}}));
    // Input claims count single sides, while keys count pairs: index 3 claims input 3, yet its key
    // is number 3 / 2 = 1 and the remainder makes it the right side.
    EXPECT_EQ(RecieveClaims(returns[3]), (std::vector<sClaim>{{3, 3, false}}));
    EXPECT_TRUE(SendClaims(returns[2]).empty());
    EXPECT_EQ(returns[3]->GetChannelStripKey(), Key(12, 1));
    EXPECT_FALSE(returns[3]->IsPrimary());
    EXPECT_EQ(returns[3]->GetPEQAudioObjectName(), "Parametric EQ, FX Return 02 Right");
    // Meter points carry the pair's number: 1 for index 3, not 3.
    EXPECT_EQ(returns[3]->GetFXReturnPreFadePreEQMeterPoint(), MakeMeterPoint(35, 1));
    EXPECT_EQ(returns[3]->GetPostPEQMeterPoint(), MakeMeterPoint(39, 1));
    EXPECT_EQ(returns[2]->GetChannelStart(), Target(TARGET_FX_RETURN_INPUTS, 2));
}

TEST_F(ChannelTest, TheMonoMainClaimsWithoutFollowUpTheLeftMainWithIt)
{
    // This mode adds a mono main beside the left and right ones. It must be set before the model
    // is built.
    mConfiguration.mMainMixMode = MAIN_MIX_LR_M;
    StartModel();
    cChannel* mono = mChannels->GetChannel(STRIP_MONO_MAIN, 0);
    ASSERT_NE(mono, nullptr);
    // The number is ignored for the mono main: 0, 1 and 2 lead to the same channel.
    EXPECT_EQ(mChannels->GetChannel(STRIP_MONO_MAIN, 1), mono);
    EXPECT_EQ(mChannels->GetChannel(STRIP_MONO_MAIN, 2), mono);
    // Left is 0 and right is 1 in these point types, so the mono main comes third with number 2.
    EXPECT_EQ(SendClaims(mono), (std::vector<sClaim>{{12, 2, false}, {21, 2, false}}));
    EXPECT_EQ(RecieveClaims(mono), (std::vector<sClaim>{{20, 2, false}, {10, 2, false}}));
    cChannel* left = mChannels->GetChannel(STRIP_STEREO_MAIN, 0);
    ASSERT_NE(left, nullptr);
    EXPECT_EQ(RecieveClaims(left), (std::vector<sClaim>{{20, 0, true}, {10, 0, true}}));
    EXPECT_EQ(RecieveClaims(left->GetStereoPartner()), (std::vector<sClaim>{{20, 1, true}, {10, 1, true}}));
    // Follow-up belongs to the receive side: the same right channel claims its receive points with
    // it and its send points without.
    EXPECT_EQ(SendClaims(left->GetStereoPartner()), (std::vector<sClaim>{{12, 1, false}, {21, 1, false}}));

    // The mono main's external input changes alone: no follow-up moves any other point.
    const int publications = mPoints->GetPublicationCount();
    const sAudioSource right = SourceOf(TARGET_MAIN_EXT_INS, 1);
    mono->SetInputSources(Source(SOURCE_RIVLO_INPUT, 3), nullptr);
    EXPECT_EQ(mPoints->GetPublicationCount(), publications + 1);
    EXPECT_EQ(SourceOf(TARGET_MAIN_EXT_INS, 2), MakeAudioSource(SOURCE_RIVLO_INPUT, 3));
    EXPECT_EQ(SourceOf(TARGET_MAIN_EXT_INS, 1), right);
    // The point already shows the new source above; the mapper's table is compared after the
    // change has been carried through.
    Settle();
    EXPECT_EQ(Mapper()->GetMixExternalInputs(MIX_TABLE_MAIN).Get(2), MakeAudioSource(SOURCE_RIVLO_INPUT, 3));
}

TEST_F(ChannelTest, TheRightInputOfAStereoPairFollowsItsLeft)
{
    // Entry 0 links inputs 0 and 1, which makes channel 0 the left side and channel 1 the right.
    mInputs.mSettings.mStereoLinked[0] = true;
    StartModel();
    cChannel* left = mChannels->GetChannel(STRIP_INPUT, 0);
    ASSERT_TRUE(left->IsStereo());
    struct sCase
    {
        sAudioSource mLeft;
        sAudioSource mRight;
    };
    // The right side normally gets the same type and the next number, 4 giving 5. No source stays
    // no source, and the signal generator feeds both sides. For port input 63 the next would be
    // 64, which does not exist. The cases build on each other: the last one must clear the
    // generator that the third left on the right side.
    const sCase cases[] = {
        {MakeAudioSource(SOURCE_RIVLO_INPUT, 4), MakeAudioSource(SOURCE_RIVLO_INPUT, 5)}, // stage box 5 and 6
        {kNoAudioSource, kNoAudioSource},
        {MakeAudioSource(SOURCE_UTILITY, UTILITY_SIGNAL_GENERATOR), MakeAudioSource(SOURCE_UTILITY, UTILITY_SIGNAL_GENERATOR)},
        {MakeAudioSource(SOURCE_IO_PORT_INPUT, 63), kNoAudioSource}, // beyond the last point: muted
    };
    for (const sCase& c : cases)
    {
        mPoints->AssignSourceToTarget(TARGET_INPUT_CHANNEL_SOURCES, 0, c.mLeft.mSourceType, c.mLeft.mSourceNumber);
        // The left source is added to the message to show which case failed.
        EXPECT_EQ(SourceOf(TARGET_INPUT_CHANNEL_SOURCES, 1), c.mRight) << c.mLeft;
    }
    // The insert return follows the same way.
    mPoints->AssignSourceToTarget(TARGET_INPUT_INSERT_RETURNS, 0, SOURCE_FX_OUTPUT, 2);
    EXPECT_EQ(SourceOf(TARGET_INPUT_INSERT_RETURNS, 1), MakeAudioSource(SOURCE_FX_OUTPUT, 3));
    Settle();
    EXPECT_EQ(Mapper()->GetInputInsertReturns().Get(1), MakeAudioSource(SOURCE_FX_OUTPUT, 3));
}

TEST_F(ChannelTest, AMonoInsertFeedsBothInputsOfAnFXUnit)
{
    StartModel();
    cTestFXUnit unit(mPoints.get(), 0);
    // The unit's first output serves as input 5's insert return until the group takes it.
    mPoints->AssignSourceToTarget(TARGET_INPUT_INSERT_RETURNS, 5, SOURCE_FX_OUTPUT, 0);
    cChannel* group = mChannels->GetChannel(STRIP_MONO_GROUP, 0);
    sChannelInsertTargetAndSourcePoints points;
    // All four points are handed over as for a stereo insert, although the group is mono. The
    // checks below show which of them a mono strip uses.
    points.mLeftTarget = Target(TARGET_FX_UNIT_INPUTS, 0);
    points.mRightTarget = Target(TARGET_FX_UNIT_INPUTS, 1);
    points.mLeftSource = Source(SOURCE_FX_OUTPUT, 0);
    points.mRightSource = Source(SOURCE_FX_OUTPUT, 1);
    group->SetInserts(points);

    // A mono strip has one insert send, and both unit inputs must get it, so one source is
    // expected at two targets.
    const sAudioSource insertSend = MakeAudioSource(SOURCE_MONO_GROUP_INSERT_SEND, 0);
    EXPECT_EQ(SourceOf(TARGET_FX_UNIT_INPUTS, 0), insertSend);
    EXPECT_EQ(SourceOf(TARGET_FX_UNIT_INPUTS, 1), insertSend);
    EXPECT_EQ(SourceOf(TARGET_MONO_GROUP_INSERT_RETURNS, 0), MakeAudioSource(SOURCE_FX_OUTPUT, 0));
    // An output serves one insert return at a time here: giving it to the group took it away from
    // input 5, which is left without a source.
    EXPECT_EQ(SourceOf(TARGET_INPUT_INSERT_RETURNS, 5), kNoAudioSource);
    EXPECT_EQ(SourceOf(TARGET_MONO_GROUP_INSERT_RETURNS, 1), kNoAudioSource); // the right source is not used
    Settle();
    EXPECT_EQ(Mapper()->GetFXInputs().Get(0), insertSend);
    EXPECT_EQ(Mapper()->GetFXInputs().Get(1), insertSend);
    EXPECT_EQ(Mapper()->GetMixInsertReturns(MIX_TABLE_MONO_GROUP).Get(0), MakeAudioSource(SOURCE_FX_OUTPUT, 0));
}

TEST_F(ChannelTest, FourMonoGroupsBecomeTwoStereoGroups)
{
    // Four mono groups use the same four mix channels as two stereo groups, so the change gives
    // existing channels a new role. Pointers and connections taken before it stay in use after it.
    mConfiguration.mMonoGroups = 4;
    mConfiguration.mStereoGroups = 0;
    StartModel();
    const QList<cChannel*> mixes = mChannels->GetMixChannels();
    EXPECT_EQ(mixes[1]->GetChannelStripKey(), Key(2, 1));
    // The left points get their sources while there are no stereo groups yet. The change then has
    // something for the right sides to follow: input 10 gives 11 and FX output 4 gives 5.
    mPoints->AssignSourceToTarget(TARGET_STEREO_GROUP_EXT_INS_LEFT, 1, SOURCE_RIVLO_INPUT, 10);
    mPoints->AssignSourceToTarget(TARGET_STEREO_GROUP_INSERT_RETURNS_LEFT, 1, SOURCE_FX_OUTPUT, 4);
    int numberTexts = 0;
    // Counts signals, not texts, so that an additional emission during the change would show up as
    // 2.
    QObject::connect(mixes[1], &cChannel::ChannelNumberStringChanged, [&numberTexts](QString) { ++numberTexts; });

    mConfiguration.mMonoGroups = 0;
    mConfiguration.mStereoGroups = 2;
    // The points take the new configuration before the channels do, so that the channels claim
    // from points that already fit it.
    mPoints->MixerConfigurationChanged();
    mChannels->MixerConfigurationChanged();

    // Mix channel i becomes stereo group i / 2, left when i is even: channel 3 is the right side
    // of group 1.
    const sChannelStripKey keys[4] = {Key(3, 0), Key(3, 0), Key(3, 1), Key(3, 1)};
    for (int i = 0; i < 4; ++i)
    {
        EXPECT_EQ(mixes[i]->GetChannelStripKey(), keys[i]) << i;
        EXPECT_TRUE(mixes[i]->IsStereo());
        EXPECT_EQ(mixes[i]->IsPrimary(), i % 2 == 0);
    }
    EXPECT_EQ(mixes[0]->GetStereoPartner(), mixes[1]);
    EXPECT_EQ(numberTexts, 1); // mono group 2 became the right side of stereo group 1
    // The two sides of a group have receive points of separate types, so the number is the
    // group's, 1. The send points are counted by side, which gives 2 * 1 + 1 = 3.
    EXPECT_EQ(RecieveClaims(mixes[3]), (std::vector<sClaim>{{16, 1, true}, {6, 1, true}}));
    EXPECT_EQ(SendClaims(mixes[3]), (std::vector<sClaim>{{9, 3, false}, {18, 3, false}}));
    // A point whose strip has gone must lose its parent, or it would still lead to a channel that
    // now has another role.
    EXPECT_EQ(Target(TARGET_MONO_GROUP_EXT_INS, 3)->GetParent(), nullptr);
    // The right sides took what follows from their left sides.
    EXPECT_EQ(SourceOf(TARGET_STEREO_GROUP_EXT_INS_RIGHT, 1), MakeAudioSource(SOURCE_RIVLO_INPUT, 11));
    EXPECT_EQ(SourceOf(TARGET_STEREO_GROUP_INSERT_RETURNS_RIGHT, 1), MakeAudioSource(SOURCE_FX_OUTPUT, 5));
    EXPECT_EQ(mChannels->GetChannel(STRIP_STEREO_GROUP, 1), mixes[2]);
    EXPECT_EQ(mChannels->GetChannel(STRIP_MONO_GROUP, 0), nullptr);
}

TEST_F(ChannelTest, ProcessingObjectNamesAndMeterPointsFollowTheStrip)
{
    StartModel();
    // Opened before the names are asked for, so that the size check after them proves that valid
    // requests log nothing.
    cLogCapture log;
    cChannel* input = mChannels->GetChannel(STRIP_INPUT, 4);
    cChannel* monoGroup = mChannels->GetChannel(STRIP_MONO_GROUP, 1);
    cChannel* stereoAuxRight = mChannels->GetChannel(STRIP_STEREO_AUX, 1)->GetStereoPartner();
    ASSERT_NE(stereoAuxRight, nullptr);
    EXPECT_EQ(input->GetGateAudioObjectName(), "Gate, Input Channel 05");
    EXPECT_EQ(input->GetHPFAudioObjectName(), "Highpass Filter Input Channel 05");
    EXPECT_EQ(std::string(input->GetGateIntermediateName()), "Gate, Input Channel 05 - Intermediate");
    // The side is the last part of the name and is empty for a mono strip, which leaves a blank at
    // the end. The engine's objects are found by exact name, so the blank counts.
    EXPECT_EQ(monoGroup->GetCompAudioObjectName(), "Compressor, Mono Group Channel 02 ");
    EXPECT_EQ(stereoAuxRight->GetCompAudioObjectName(), "Compressor, Stereo Aux Channel 02 Right");
    EXPECT_EQ(stereoAuxRight->GetStereoPartner()->GetCompAudioObjectName(), "Compressor, Stereo Aux Channel 02 Left");
    // The intermediate object is named by mix channel and not by kind of strip, unlike the
    // compressor itself.
    EXPECT_EQ(std::string(monoGroup->GetCompIntermediateName()), "Compressor, Mix Channel 02 - Intermediate");
    EXPECT_EQ(std::string(monoGroup->GetMixerObjectName()), "Mix Mixer");
    EXPECT_EQ(log.Size(), 0u);

    EXPECT_EQ(input->GetMainMeterPoint(), MakeMeterPoint(5, 4));
    EXPECT_EQ(monoGroup->GetMainMeterPoint(), MakeMeterPoint(18, 1));
    EXPECT_EQ(monoGroup->GetPostGEQMeterPoint(), MakeMeterPoint(15, 1));
    EXPECT_EQ(mChannels->GetChannel(STRIP_STEREO_IEM, 0)->GetPAFLMeterPoint(), MakeMeterPoint(24, 0));
    EXPECT_EQ(mChannels->GetChannel(STRIP_MONO_WEDGE, 0)->GetPAFLMeterPoint(), MakeMeterPoint(26, 0));
    EXPECT_TRUE(mChannels->GetChannel(STRIP_STEREO_IEM, 0)->IsPrimary());
    // A stereo IEM is a single channel that counts as primary, so code that handles stereo strips
    // must expect a null partner here.
    EXPECT_EQ(mChannels->GetChannel(STRIP_STEREO_IEM, 0)->GetStereoPartner(), nullptr);

    // Asking a strip for what it has not: the neutral result and one log line each.
    EXPECT_TRUE(input->GetPostGEQMeterPoint().IsNone());
    EXPECT_EQ(input->GetGEQAudioObjectName(), "");
    // The last FX send slot has no strip in this configuration, so it stands for a channel of type
    // 0.
    cChannel* unused = mChannels->GetFXSendChannels()[15];
    EXPECT_EQ(unused->GetDelayAudioObjectName(), "");
    EXPECT_EQ(unused->GetChannelTypeName(), nullptr);
    EXPECT_EQ(log.Count("No PostGEQ Meter for ChannelStripType: 1"), 1);
    EXPECT_EQ(log.Count("No GetGEQAudioObjectName for ChannelStripType: 1"), 1);
    EXPECT_EQ(log.Count("No Delay for channel type 0"), 1);
    EXPECT_EQ(log.Count("Unhandled Channel Type in GetChannelTypeName 0"), 1);

    // Mute parameters by kind.
    EXPECT_EQ(input->GetMuteParam(), 0x1694);
    EXPECT_EQ(mChannels->GetMixChannels()[3]->GetMuteParam(), 0x12AB);
    EXPECT_EQ(mChannels->GetFXSendChannels()[6]->GetMuteParam(), 0x1003);
    EXPECT_EQ(mChannels->GetFXReturnChannels()[5]->GetMuteParam(), 0x108D);
    // Monitor 1 has the same parameter as FX send 6 above, so the value alone does not identify a
    // channel. MIDI channels answer 0.
    EXPECT_EQ(mChannels->GetMonitorChannels()[1]->GetMuteParam(), 0x1003);
    EXPECT_EQ(mChannels->GetMIDIChannels()[0]->GetMuteParam(), 0);
}

TEST_F(ChannelTest, NamesAndStereoPairsReachTheChannelsAndTheirPoints)
{
    StartModel();
    cChannel* first = mChannels->GetChannel(STRIP_INPUT, 0);
    cChannel* second = mChannels->GetInputChannels()[1];
    QString name;
    QString firstNumber;
    QString secondNumber;
    // The three connections are made before the first change, since the texts are taken from the
    // signals and not asked from the channels.
    QObject::connect(first, &cChannel::ChannelNameChanged, [&name](QString text, cChannel*) { name = text; });
    QObject::connect(first, &cChannel::ChannelNumberStringChanged, [&firstNumber](QString text) { firstNumber = text; });
    QObject::connect(second, &cChannel::ChannelNumberStringChanged,
                     [&secondNumber](QString text) { secondNumber = text; });
    first->SetName("Kick");
    EXPECT_EQ(name, "Kick");
    EXPECT_EQ(Target(TARGET_INPUT_CHANNEL_SOURCES, 0)->GetDescription(), "Input Channel Source, Kick ");
    EXPECT_EQ(Target(TARGET_INPUT_CHANNEL_SOURCES, 0)->GetParentBasedName(), "Kick - Ip");

    // The flag alone changes nothing in a running model; the two calls after it carry the link to
    // the points and then to the channels.
    mInputs.mSettings.mStereoLinked[0] = true;
    mPoints->InputConfigurationChanged();
    mChannels->InputConfigurationChanged();
    EXPECT_EQ(firstNumber, "1/2");
    EXPECT_FALSE(secondNumber.isEmpty());
    EXPECT_EQ(first->GetStereoPartner(), second);
    // The right input takes the name of its left side once they are linked, though it was never
    // named itself.
    EXPECT_EQ(Target(TARGET_INPUT_CHANNEL_SOURCES, 1)->GetDescription(), "Input Channel Source, Kick Right");
    // The short texts stay as they were built.
    EXPECT_EQ(Target(TARGET_INPUT_CHANNEL_SOURCES, 0)->GetShortDescription(), "Ip 1");
    // A linked pair counts as one active input: 48 inputs less one right side make 47.
    EXPECT_EQ(mChannels->GetActiveInputChannels().size(), 47);
}

TEST_F(ChannelTest, ABatchIsPublishedToPointsFirstThenToTheirOwners)
{
    StartModel();
    cChannel* input = mChannels->GetChannel(STRIP_INPUT, 3);
    cChannel* feeding = mChannels->GetChannel(STRIP_INPUT, 7);
    // Must be read before the change, because afterwards the input no longer leads to its old
    // source.
    cAudioSendPoint* oldSource = input->GetInputSource();
    cAudioSendPoint* newSource = Source(SOURCE_DIRECT_OUTPUT, 7);
    // The handlers append to one list, so its contents show the order across different senders.
    // The order of the connections does not matter, as the signals come from separate steps of the
    // publication.
    std::vector<std::string> order;
    QObject::connect(input->GetChannelStart(), &cAudioRecievePoint::SendPointHasChanged,
                     [&order](cAudioRecievePoint*) { order.push_back("receive point"); });
    QObject::connect(oldSource, &cAudioSendPoint::RecievePointHasChanged,
                     [&order](cAudioSendPoint*) { order.push_back("old send point"); });
    QObject::connect(newSource, &cAudioSendPoint::RecievePointHasChanged,
                     [&order](cAudioSendPoint*) { order.push_back("new send point"); });
    QObject::connect(feeding, &cChannel::SendPointUpdated, [&order](cChannel*) { order.push_back("source owner"); });
    QObject::connect(input, &cChannel::RecievePointUpdated, [&order](cChannel*) { order.push_back("target owner"); });
    QObject::connect(input, &cChannel::ChannelStartRecievePointUpdated,
                     [&order](cChannel*) { order.push_back("channel start"); });
    // Connected to prove an absence: the insert return is not touched, so its text must not turn
    // up in the list.
    QObject::connect(input, &cChannel::InsertReturnRecievePointUpdated,
                     [&order](cChannel*) { order.push_back("insert return"); });

    // The new source is the direct output of input 7, which makes that channel the source owner,
    // while input 3 owns the target.
    input->SetInputSources(newSource, nullptr);
    EXPECT_EQ(order, (std::vector<std::string>{"receive point", "old send point", "new send point", "source owner",
                                               "target owner", "channel start"}));
    // The owner took the changed flag; the point keeps none for it.
    EXPECT_FALSE(input->GetChannelStart()->TakeChangedFlag(static_cast<cAudioRecievePointParent*>(input)));
    EXPECT_EQ(input->GetInputSource(), newSource);
}
