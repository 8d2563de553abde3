/*
 * Drives the channel mapper of a running patch bay with parameter messages, stored records and
 * direct configuration calls, then compares four results: the tables it holds, the router outputs,
 * the messages listeners hear and the bytes it keeps in battery-backed memory. A test starts the
 * patch bay, usually through StartSettled, links its listeners, clears what they recorded and only
 * then sends the change under test. Messages gather in mTester until it is cleared, and Status
 * clears it too, so heard values must be read before a status is asked for. Talkback and signal
 * generator changes reach the router only after four ticks. Expected routes are pairs of source
 * block and source channel, with block 36, channel 0 standing for nothing.
 */
#include "PatchBayFixture.h"

#include "kit/LogCapture.h"

namespace
{
// Adds to the fixture the settled start and two readers of the tester's messages, which take
// payloads from the newest matching message.
class ChannelMapperTest : public cPatchBayFixture
{
protected:
    // Starts the patch bay and lets the start-up mute sequence of the external inputs run out.
    void StartSettled()
    {
        // Four ticks are as many as a switch of the external inputs takes. Without them, start-up
        // device calls would mix with those a test counts, which is also why both recorders are
        // emptied afterwards.
        Start();
        for (int i = 0; i < 4; ++i)
        {
            Tick();
        }
        mDevices.mCalls.clear();
        mSelector.mCalls.clear();
    }

    // Asks for the current record and returns the payload of the newest OK reply, or an empty
    // vector when none came. Messages collected before the call are lost, so check them first;
    // callers that index the result rely on a reply having arrived.
    std::vector<UBYTE> Status()
    {
        mTester->Clear();
        SendMethod(M_ALL_GET_CURRENT_STORE, {});
        const std::vector<cKivNetMessage> replies = mTester->WithMethod(M_REPLY_OK);
        return replies.empty() ? std::vector<UBYTE>() : Bytes(replies.back());
    }

    // Takes the parameter number without PARAMETER_BASE. An empty result means nothing was heard,
    // which differs from a heard zero: comparing with {0} therefore also proves that a message was
    // sent.
    std::vector<UBYTE> LastValue(UWORD parameter) const
    {
        const std::vector<cKivNetMessage> messages = mTester->WithMethod(PARAMETER_BASE + parameter);
        return messages.empty() ? std::vector<UBYTE>() : Bytes(messages.back());
    }
};

const sAudioSource kNone = kNoAudioSource;
} // namespace

// Uses plain Start, not StartSettled, because the device calls made during start-up are themselves
// checked here.
TEST_F(ChannelMapperTest, FirstStartLoadsTheDefaultsAndKeepsChangesAcrossARestart)
{
    Start();
    // 2 + 48 x 8 x 2 + 2 x 93 x 8 + 24 x 8 + 8 + 256 + 16 + 2 x 512 + 20 + 20 + 1 + 2 bytes, then the
    // output polarity's 2 + 152 + 2.
    EXPECT_EQ(mSRAM->GetNextFreePosition(), 3797u + 156u);
    // Input sources change kind at index 40: 0 to 39 take the Rivlo input of the same number, and
    // numbering begins again at local input 0 from there.
    EXPECT_EQ(Mapper()->GetInputSources().Get(39), MakeAudioSource(SOURCE_RIVLO_INPUT, 39));
    EXPECT_EQ(Mapper()->GetInputSources().Get(40), MakeAudioSource(SOURCE_LOCAL_INPUT, 0));
    EXPECT_EQ(Routed(20, 0), (sRouted{5, 0, false})); // input 1 from Rivlo input 0
    EXPECT_EQ(Routed(22, 0), (sRouted{0, 0, false})); // input 41 from local input 0
    // Local output o carries mix channel o as the source of its kind.
    const std::vector<sAudioSource> local = Entries(Mapper()->GetLocalOutputs());
    // The source number counts from the first mix channel of its kind. Stereo groups begin at mix
    // channel 2, so channel 3 is number 1; stereo auxes begin at 8, so 10 is number 2; the mains
    // begin at 12, so 13 is number 1. Output 14 lies past the last configured mix and gets
    // nothing.
    EXPECT_EQ(local[0], MakeAudioSource(SOURCE_MONO_GROUP, 0));
    EXPECT_EQ(local[3], MakeAudioSource(SOURCE_STEREO_GROUP, 1));
    EXPECT_EQ(local[10], MakeAudioSource(SOURCE_STEREO_AUX, 2));
    EXPECT_EQ(local[13], MakeAudioSource(SOURCE_MAIN, 1));
    EXPECT_EQ(local[14], kNone);
    EXPECT_EQ(Routed(3, 3), (sRouted{23, 5, false}));  // mix channel 3
    EXPECT_EQ(Routed(3, 13), (sRouted{26, 3, false})); // mix channel 13
    // Effect inputs also run out of default sources: input 29 takes effect send 7 and input 30 is
    // the first of these two to stay empty.
    EXPECT_EQ(Mapper()->GetFXInputs().Get(29), MakeAudioSource(SOURCE_FX_SEND, 7));
    EXPECT_EQ(Mapper()->GetFXInputs().Get(30), kNone);
    // No insert return is patched.
    EXPECT_EQ(mDevices.Count("input return"), 48);
    EXPECT_FALSE(mDevices.mInputReturn[0]);

    // One entry is changed so that the restart has something to keep. The table is sent whole,
    // since a table parameter carries its full set of entries.
    std::vector<sAudioSource> rivlo(64, kNone);
    rivlo[5] = MakeAudioSource(SOURCE_DIRECT_OUTPUT, 2);
    Send(cChannelMapper::P_RIVLO_OUTPUTS, Wire(rivlo));
    Restart();
    EXPECT_EQ(Mapper()->GetRivloOutputs().Get(5), MakeAudioSource(SOURCE_DIRECT_OUTPUT, 2));
    EXPECT_EQ(Mapper()->GetInputSources().Get(39), MakeAudioSource(SOURCE_RIVLO_INPUT, 39));
    // The restored entry must be routed again, not just held. Rivlo output n sits at block 5 + n /
    // 16, output n % 16, so output 5 is block 5, output 5.
    EXPECT_EQ(Routed(5, 5), (sRouted{16, 2, false}));
}

// Separates two effects of a table write: listeners are told of the write itself, while the router
// and the channel selector react only to entries that differ.
TEST_F(ChannelMapperTest, RewritingATableSendsNothingButIsPassedOn)
{
    StartSettled();
    cRecordingListener other("Other Listener", 128);
    // A sender does not hear its own message back, so a second listener is needed to see the table
    // passed on.
    AddParameterLink("Channel Mapper", 0x1021, "Other Listener", 0x1021, false, false, false);
    // Parameters 1 to 16 give the source block and 17 to 32 the source channel of the selected
    // block's outputs. With block 20 selected, 3 and 19 describe output 2, which is input channel
    // 2.
    Send(cChannelMapper::P_SELECTED_BLOCK, {20});
    Listen({2, 3, 18, 19, cChannelMapper::P_INPUT_SOURCES});
    other.Clear();

    // Taken after the setup, so that the two later comparisons count only the frames caused by the
    // table writes.
    const uint64_t frames = mBoard.RouterFrameCount();
    const std::vector<UBYTE> table = Wire(Entries(Mapper()->GetInputSources()));
    Send(cChannelMapper::P_INPUT_SOURCES, table);
    EXPECT_EQ(mBoard.RouterFrameCount(), frames);
    EXPECT_TRUE(mTester->Messages().empty()); // no router parameter, and not back to the sender
    ASSERT_EQ(other.Count(0x1021), 1);
    EXPECT_EQ(Bytes(other.WithMethod(0x1021)[0]), table);
    EXPECT_TRUE(mSelector.mCalls.empty());

    // Channel 2 moves to I/O port input 10: its router output (block 20, output 2) follows and the
    // selected block's parameters tell its new source.
    std::vector<sAudioSource> inputs = Entries(Mapper()->GetInputSources());
    inputs[2] = MakeAudioSource(SOURCE_IO_PORT_INPUT, 10);
    Send(cChannelMapper::P_INPUT_SOURCES, Wire(inputs));
    // A single changed entry costs a single router frame, although the message carried 48 entries.
    EXPECT_EQ(mBoard.RouterFrameCount(), frames + 1);
    EXPECT_EQ(Routed(20, 2), (sRouted{9, 10, false}));
    EXPECT_EQ(LastValue(3), std::vector<UBYTE>{9});
    EXPECT_EQ(LastValue(19), std::vector<UBYTE>{10});
    // The selector hears of the channel twice per change, first with a last argument of 1 and then
    // of 0.
    EXPECT_EQ(mSelector.mCalls, (std::vector<cRecordingSelector::sCall>{{MARDO_INPUT_CHANNEL, 2, false, false, 1},
                                                                        {MARDO_INPUT_CHANNEL, 2, false, false, 0}}));
}

// A socket patched as an input insert return may not stay in use as an input source or external
// mix input. The test gives Rivlo input 3 three uses, claims it as a return and follows the
// removal through tables, router, selector and pre-amplifier links.
TEST_F(ChannelMapperTest, InsertReturnTakesItsSocketFromEveryOtherUse)
{
    cRecordingListener zeroDB("Zero dB Mic-Pre");
    // Object names count from one, so Rivlo input 3 belongs to the pre-amplifier numbered 04.
    cRecordingListener preamp("Remote Rivlo Analogue Input, Number 04");
    StartSettled();
    // Rivlo input 3 also feeds mono group 1's external input and, as the right side of the pair, the
    // second stereo group's.
    std::vector<sAudioSource> monoGroups(20, kNone);
    // Mono group tables are indexed by group, and the mono groups come first among the mix
    // channels, so entry 1 is mix channel 1, output 1 of block 28.
    monoGroups[1] = MakeAudioSource(SOURCE_RIVLO_INPUT, 3);
    Send(cChannelMapper::P_MIX_EXTERNAL_INPUTS + MIX_TABLE_MONO_GROUP, Wire(monoGroups));
    std::vector<sAudioSource> stereoGroups(10, kNone);
    // A stereo entry names only the left source; the right side takes the next one. Entry 1 covers
    // mix channels 4 and 5, so Rivlo input 2 feeds 4 and input 3 feeds 5.
    stereoGroups[1] = MakeAudioSource(SOURCE_RIVLO_INPUT, 2);
    Send(cChannelMapper::P_MIX_EXTERNAL_INPUTS + MIX_TABLE_STEREO_GROUP, Wire(stereoGroups));
    EXPECT_EQ(Routed(28, 1), (sRouted{5, 3, false}));
    EXPECT_EQ(Routed(28, 5), (sRouted{5, 3, false}));
    // The links made by the setup must be finished before the listeners are cleared, otherwise
    // they would be counted with those the insert return causes.
    LinkAll();
    Listen({cChannelMapper::P_INPUT_SOURCES, cChannelMapper::P_MIX_EXTERNAL_INPUTS});
    mSelector.mCalls.clear();
    zeroDB.Clear();
    preamp.Clear();

    std::vector<sAudioSource> returns(48, kNone);
    returns[5] = MakeAudioSource(SOURCE_RIVLO_INPUT, 3);
    Send(cChannelMapper::P_INPUT_INSERT_RETURNS, Wire(returns));

    EXPECT_EQ(Mapper()->GetInputSources().Get(3), kNone);
    EXPECT_EQ(Mapper()->GetMixExternalInputs(MIX_TABLE_MONO_GROUP).Get(1), kNone);
    // The entry names input 2, yet it goes as a whole because its right side used input 3. Both
    // router outputs, 28/4 and 28/5, therefore fall back to nothing.
    EXPECT_EQ(Mapper()->GetMixExternalInputs(MIX_TABLE_STEREO_GROUP).Get(1), kNone);
    EXPECT_EQ(Routed(20, 3), (sRouted{36, 0, false}));
    EXPECT_EQ(Routed(28, 1), (sRouted{36, 0, false}));
    EXPECT_EQ(Routed(28, 4), (sRouted{36, 0, false}));
    EXPECT_EQ(Routed(28, 5), (sRouted{36, 0, false}));
    // Block 20 holds channels 0 to 7 on outputs 0 to 7 and their insert returns on 8 to 15, so
    // channel 5's return is output 8 + 5 = 13.
    EXPECT_EQ(Routed(20, 13), (sRouted{5, 3, false})); // channel 5's insert return
    EXPECT_TRUE(mDevices.mInputReturn[5]);
    // The changed tables went to their listeners.
    EXPECT_EQ(mTester->Count(0x1021), 1);
    EXPECT_EQ(mTester->Count(0x1026), 1);
    // The channel selector let go of channel 3 and of mix channels 1, 4 and 5 and took them again.
    EXPECT_EQ(mSelector.mCalls.size(), 8u);
    EXPECT_EQ(mSelector.mCalls[0], (cRecordingSelector::sCall{MARDO_INPUT_CHANNEL, 3, false, true, 1}));

    // The socket's pre-amplifier is set to unity: three links from the zero-dB input, then the same three
    // taken away.
    LinkAll();
    // Collects just the link and unlink requests, in arrival order. The order matters: the links
    // must exist before they are removed, or the unity setting would never reach the
    // pre-amplifier.
    std::vector<UWORD> order;
    for (const cKivNetMessage& message : zeroDB.Messages())
    {
        if (message.mMethod == M_OBJECT_ADD_TO_INFORM_LIST || message.mMethod == M_OBJECT_REMOVE_FROM_INFORM_LIST)
        {
            order.push_back(message.mMethod);
            // The word at offset 4 is the receiving method and the one at offset 6 the sending
            // method, which is one lower.
            EXPECT_EQ(message.GetUWORD(4), message.GetUWORD(6) + 1) << "0x1000 + i feeds 0x1001 + i";
        }
    }
    EXPECT_EQ(order, (std::vector<UWORD>{6, 6, 6, 7, 7, 7}));
    EXPECT_EQ(preamp.Count(M_OBJECT_ADD_TO_INFORM_LIST), 3);
    EXPECT_EQ(preamp.Count(M_OBJECT_REMOVE_FROM_INFORM_LIST), 3);

    // Taking the return away releases the pre-amplifier (three unlinks) and clears the flag.
    preamp.Clear();
    // The entry is emptied again in an otherwise identical table, so what follows comes from the
    // release of this one socket. No new link may appear, since there is no longer a socket to set
    // to unity.
    returns[5] = kNone;
    Send(cChannelMapper::P_INPUT_INSERT_RETURNS, Wire(returns));
    LinkAll();
    EXPECT_FALSE(mDevices.mInputReturn[5]);
    EXPECT_EQ(preamp.Count(M_OBJECT_ADD_TO_INFORM_LIST), 0);
    EXPECT_EQ(preamp.Count(M_OBJECT_REMOVE_FROM_INFORM_LIST), 3);
}

// Checks the size and head of the record, the conversion of a version 1 record and the refusal of
// an unknown version.
TEST_F(ChannelMapperTest, StatusTravelsWholeAndVersionOneMovesTheExpanderOutputs)
{
    StartSettled();
    std::vector<UBYTE> status = Status();
    ASSERT_EQ(status.size(), 940u);
    EXPECT_EQ(status[0], 2);
    // Input sources start at byte 2, after the version and the headphones flag, with two bytes an
    // entry: type, then number. Channel 7 is thus at bytes 16 and 17.
    EXPECT_EQ(status[2 + 2 * 7], SOURCE_RIVLO_INPUT);
    EXPECT_EQ(status[2 + 2 * 7 + 1], 7);

    // Version 1: the local expander's outputs were kept at Rivlo positions 16-19.
    status[0] = 1;
    for (int i = 0; i < 64; ++i)
    {
        // Rivlo outputs begin at byte 614. Numbers wrap at 48, so entry 60 is sent with local
        // input 12; finding 16 there afterwards proves that it was replaced by the moved entry and
        // not merely kept.
        status[614 + 2 * i] = SOURCE_LOCAL_INPUT;
        status[614 + 2 * i + 1] = static_cast<UBYTE>(i % 48);
    }
    SendMethod(M_ALL_SET_CURRENT_STORE, status);
    const cAudioSourceTable& rivlo = Mapper()->GetRivloOutputs();
    for (UBYTE i = 0; i < 4; ++i)
    {
        EXPECT_EQ(rivlo.Get(static_cast<UBYTE>(60 + i)),
                  MakeAudioSource(SOURCE_LOCAL_INPUT, static_cast<UBYTE>(16 + i)));
        EXPECT_EQ(rivlo.Get(static_cast<UBYTE>(16 + i)), kNone);
    }
    // Position 15 lies just below the moved range of 16 to 19 and must keep what the record gave
    // it.
    EXPECT_EQ(rivlo.Get(15), MakeAudioSource(SOURCE_LOCAL_INPUT, 15));
    // Output 60 is block 5 + 60 / 16 = 8, output 60 % 16 = 12. Local input 16 is channel 0 of
    // source block 1, following the sixteen of block 0.
    EXPECT_EQ(Routed(8, 12), (sRouted{1, 0, false})); // Rivlo output 60 from local input 16
    EXPECT_EQ(Routed(6, 0), (sRouted{36, 0, false})); // Rivlo output 16 from nothing

    // Any other version changes nothing.
    cLogCapture log;
    status[0] = 3;
    // Position 16 gets a value the mapper does not hold, so that a record wrongly applied would
    // show in the table.
    status[614 + 2 * 16 + 1] = 1;
    SendMethod(M_ALL_SET_CURRENT_STORE, status);
    EXPECT_EQ(log.Count("Version number mismatch"), 1);
    EXPECT_EQ(rivlo.Get(16), kNone);
    // Entry 60 still holds the 16 moved there by the version 1 record.
    EXPECT_EQ(Status()[614 + 2 * 60 + 1], 16);
}

// The same record is sent twice with only the recall filter changed between, so the filter alone
// decides whether the headphones move from source channel 0 to 5.
TEST_F(ChannelMapperTest, RecallIsIgnoredWhileSafe)
{
    StartSettled();
    std::vector<UBYTE> status = Status();
    status[1] = 1; // IEM to headphones
    Mapper()->SetRecallFilter(true);
    SendMethod(M_ALL_SET_CURRENT_STORE_IF_NOT_SAFED, status);
    EXPECT_EQ(Routed(13, 0), (sRouted{35, 0, false}));
    Mapper()->SetRecallFilter(false);
    SendMethod(M_ALL_SET_CURRENT_STORE_IF_NOT_SAFED, status);
    EXPECT_EQ(Routed(13, 0), (sRouted{35, 5, false}));
}

// Follows one talkback switch tick by tick: the mute comes on the first tick, the router stays on
// the old source through the third, and the fourth changes the route and lifts the mute.
TEST_F(ChannelMapperTest, TalkbackMutesTheMixChannelsAndSwitchesOnTheFourthTick)
{
    StartSettled();
    Listen({cChannelMapper::P_TALKBACK_ASSIGN + 3, cChannelMapper::P_TALKBACK_ROUTED});
    // Mix channel 2 is the left side of the first stereo group: 3 follows it.
    Send(cChannelMapper::P_TALKBACK_ASSIGN + 2, {1});
    EXPECT_TRUE(Mapper()->IsTalkbackAssigned(3));
    EXPECT_EQ(LastValue(cChannelMapper::P_TALKBACK_ASSIGN + 3), std::vector<UBYTE>{1});
    EXPECT_EQ(LastValue(cChannelMapper::P_TALKBACK_ROUTED), std::vector<UBYTE>{0}); // not switched on yet
    Tick();
    // An assignment without an active talkback key starts no mute sequence.
    EXPECT_TRUE(mDevices.mCalls.empty());

    Send(cChannelMapper::P_TALKBACK_SURFACE, {1});
    // The routed flag is told as soon as the key is on and a mix is assigned. It does not wait for
    // the ticks that move the router.
    EXPECT_EQ(LastValue(cChannelMapper::P_TALKBACK_ROUTED), std::vector<UBYTE>{1});
    Tick();
    // Both sides of the stereo group are muted on the same tick, although only the left side was
    // assigned by message.
    EXPECT_EQ(mDevices.mCalls,
              (std::vector<cRecordingDevices::sCall>{{"override", 2, -16384}, {"override", 3, -16384}}));
    Tick();
    Tick();
    EXPECT_EQ(Routed(28, 2), (sRouted{36, 0, false}));
    Tick();
    EXPECT_EQ(Routed(28, 2), (sRouted{35, 8, false}));
    EXPECT_EQ(Routed(28, 3), (sRouted{35, 8, false}));
    // One restore for each side; a missing one would leave that mix channel muted.
    EXPECT_EQ(mDevices.Count("restore"), 2);

    // Off again: the stored external inputs come back.
    Send(cChannelMapper::P_TALKBACK_SURFACE, {0});
    // Switching off runs the same four-tick sequence before the router returns to the stored
    // source.
    for (int i = 0; i < 4; ++i)
    {
        Tick();
    }
    EXPECT_EQ(Routed(28, 2), (sRouted{36, 0, false}));
}

// Both sources compete for the external input of a mix channel: source channel 8 of block 35 is
// talkback and channel 9 the signal generator. Where both are assigned, talkback wins, whichever
// was assigned last.
TEST_F(ChannelMapperTest, SignalGeneratorYieldsToTalkbackAndConfigurationChangesClearBoth)
{
    StartSettled();
    Send(cChannelMapper::P_SIGNAL_GENERATOR_ASSIGN + 0, {1});
    Send(cChannelMapper::P_TALKBACK_ASSIGN + 1, {1});
    Send(cChannelMapper::P_TALKBACK_EDITOR, {1});
    for (int i = 0; i < 4; ++i)
    {
        Tick();
    }
    EXPECT_EQ(Routed(28, 0), (sRouted{35, 9, false}));
    EXPECT_EQ(Routed(28, 1), (sRouted{35, 8, false}));
    Send(cChannelMapper::P_SIGNAL_GENERATOR_ASSIGN + 1, {1}); // talkback stays in front
    for (int i = 0; i < 4; ++i)
    {
        Tick();
    }
    EXPECT_EQ(Routed(28, 1), (sRouted{35, 8, false}));

    Listen({cChannelMapper::P_SIGNAL_GENERATOR_ASSIGN + 0});
    // More mono groups shift the mix channels behind them, so a kept assignment could act on a
    // different mix. That is why a configuration change drops the assignments.
    mConfiguration.mMonoGroups = 4;
    Mapper()->MixerConfigurationChanged(mConfiguration);
    Drain();
    // The loop covers all 20 assignment positions, including those past the configured mixes.
    for (UBYTE m = 0; m < 20; ++m)
    {
        EXPECT_FALSE(Mapper()->IsTalkbackAssigned(m));
        EXPECT_FALSE(Mapper()->IsSignalGeneratorAssigned(m));
    }
    EXPECT_EQ(LastValue(cChannelMapper::P_SIGNAL_GENERATOR_ASSIGN), std::vector<UBYTE>{0});
    // Clearing the assignments does not move the router at once; the switch back also needs its
    // four ticks.
    for (int i = 0; i < 4; ++i)
    {
        Tick();
    }
    EXPECT_EQ(Routed(28, 0), (sRouted{36, 0, false}));
    EXPECT_EQ(Routed(28, 1), (sRouted{36, 0, false}));
}

// Tables have a fixed size larger than the configured number of mixes. An entry beyond that number
// must survive in the table and the record without touching another mix's router output.
TEST_F(ChannelMapperTest, ExternalInputPastTheConfiguredMixesIsStoredButNotRouted)
{
    StartSettled();
    const uint64_t frames = mBoard.RouterFrameCount();
    std::vector<sAudioSource> monoAuxes(20, kNone);
    monoAuxes[5] = MakeAudioSource(SOURCE_RIVLO_INPUT, 7);
    Send(cChannelMapper::P_MIX_EXTERNAL_INPUTS + MIX_TABLE_MONO_AUX, Wire(monoAuxes));
    EXPECT_EQ(mBoard.RouterFrameCount(), frames);
    EXPECT_EQ(Mapper()->GetMixExternalInputs(MIX_TABLE_MONO_AUX).Get(5), MakeAudioSource(SOURCE_RIVLO_INPUT, 7));
    const std::vector<UBYTE> status = Status();
    // External mix inputs begin at byte 194. The mono groups take 40 bytes and the stereo groups
    // 20, so mono aux 5 is at 194 + 60 + 10 = 264.
    EXPECT_EQ(status[194 + 40 + 20 + 2 * 5], SOURCE_RIVLO_INPUT);
    EXPECT_TRUE(mSelector.mCalls.empty());

    // The first mono aux is mix channel 6: routed, with the selector told.
    monoAuxes[0] = MakeAudioSource(SOURCE_LOCAL_INPUT, 1);
    Send(cChannelMapper::P_MIX_EXTERNAL_INPUTS + MIX_TABLE_MONO_AUX, Wire(monoAuxes));
    EXPECT_EQ(Routed(28, 6), (sRouted{0, 1, false}));
    // Only entry 0 counts here: entry 5 is still in the table but has no mix channel, so it adds
    // no selector calls.
    EXPECT_EQ(mSelector.mCalls.size(), 2u);
}

// Linking two channels demands that their sources form a pair, an even number and the one after
// it. Sources that do not are removed, and so are insert returns, together with the uses of the
// insert sends that belonged to them.
TEST_F(ChannelMapperTest, LinkingAnInputPairKeepsOnlyPairedSources)
{
    StartSettled();
    std::vector<sAudioSource> inputs = Entries(Mapper()->GetInputSources());
    // Inputs 5 and 6 are neighbours but the left one is odd, so they fail as a pair. Inputs 4 and
    // 5 on channels 4 and 5 pass.
    inputs[6] = MakeAudioSource(SOURCE_RIVLO_INPUT, 5);
    inputs[7] = MakeAudioSource(SOURCE_RIVLO_INPUT, 6);
    Send(cChannelMapper::P_INPUT_SOURCES, Wire(inputs));
    // Channel 6's insert send feeds local output 0 and effect input 3; its return is an I/O port input.
    std::vector<sAudioSource> local = Entries(Mapper()->GetLocalOutputs());
    local[0] = MakeAudioSource(SOURCE_INPUT_INSERT_SEND, 6);
    Send(cChannelMapper::P_LOCAL_OUTPUTS, Wire(local));
    std::vector<sAudioSource> fx = Entries(Mapper()->GetFXInputs());
    // Each side of the pair now has an insert send in use, channel 6 on local output 0 and channel
    // 7 on this effect input, so the removal is checked for both.
    fx[3] = MakeAudioSource(SOURCE_INPUT_INSERT_SEND, 7);
    Send(cChannelMapper::P_FX_INPUTS, Wire(fx));
    std::vector<sAudioSource> returns(48, kNone);
    returns[6] = MakeAudioSource(SOURCE_IO_PORT_INPUT, 30);
    Send(cChannelMapper::P_INPUT_INSERT_RETURNS, Wire(returns));
    // Insert sends follow the eight direct outputs in source block 16, so channel 6's send is
    // source channel 8 + 6 = 14.
    EXPECT_EQ(Routed(3, 0), (sRouted{16, 14, false}));
    Listen({cChannelMapper::P_INPUT_SOURCES, cChannelMapper::P_INPUT_INSERT_RETURNS, cChannelMapper::P_LOCAL_OUTPUTS});
    mDevices.mCalls.clear();

    // Link flags are kept per pair: index p covers channels 2p and 2p + 1.
    mInputs.mSettings.mStereoLinked[2] = true; // channels 4, 5 with Rivlo 4, 5: a pair already
    mInputs.mSettings.mStereoLinked[3] = true; // channels 6, 7 with Rivlo 5, 6: not a pair
    Mapper()->InputConfigurationChanged();
    Drain();
    EXPECT_EQ(Mapper()->GetInputSources().Get(4), MakeAudioSource(SOURCE_RIVLO_INPUT, 4));
    EXPECT_EQ(Mapper()->GetInputSources().Get(5), MakeAudioSource(SOURCE_RIVLO_INPUT, 5));
    EXPECT_EQ(Mapper()->GetInputSources().Get(6), kNone);
    EXPECT_EQ(Mapper()->GetInputSources().Get(7), kNone);
    EXPECT_EQ(Routed(20, 6), (sRouted{36, 0, false}));
    // The returns did not form a pair either: gone, with the insert sends they served, at once.
    EXPECT_EQ(Mapper()->GetInputInsertReturns().Get(6), kNone);
    EXPECT_FALSE(mDevices.mInputReturn[6]);
    EXPECT_EQ(Mapper()->GetLocalOutputs().Get(0), kNone);
    EXPECT_EQ(Mapper()->GetFXInputs().Get(3), kNone);
    EXPECT_EQ(Routed(3, 0), (sRouted{36, 0, false}));
    EXPECT_EQ(Routed(26, 3), (sRouted{36, 0, false}));
    // A table that lost several entries is still told once, not once for each entry.
    EXPECT_EQ(mTester->Count(0x1021), 1);
    EXPECT_EQ(mTester->Count(0x1023), 1);
    EXPECT_EQ(mTester->Count(0x1022), 1);

    // Unlinking changes nothing.
    mTester->Clear();
    // Without a link there is no pairing rule to enforce, so channels 4 and 5 keep their sources
    // and nobody is told.
    mInputs.mSettings.mStereoLinked[2] = false;
    Mapper()->InputConfigurationChanged();
    Drain();
    EXPECT_TRUE(mTester->Messages().empty());
}

// Checks the first value past each limit and then the largest one used in range. A refused value
// leaves a log line and alters neither the selection nor the router.
TEST_F(ChannelMapperTest, RouterParametersAreRangeChecked)
{
    StartSettled();
    cLogCapture log;
    Listen({cChannelMapper::P_SELECTED_BLOCK});
    Send(cChannelMapper::P_SELECTED_BLOCK, {32});
    EXPECT_EQ(Mapper()->GetSelectedBlock(), 0);
    EXPECT_EQ(log.Count("Selected router block out of range: 32"), 1);

    Send(cChannelMapper::P_SELECTED_BLOCK, {13});
    const uint64_t frames = mBoard.RouterFrameCount();
    // Source block 37 is one past block 36, the one that stands for nothing; source channels run
    // from 0 to 15.
    Send(cChannelMapper::P_SOURCE_BLOCK + 2, {37});
    Send(cChannelMapper::P_SOURCE_CHANNEL + 2, {16});
    EXPECT_EQ(log.Count("Router source block out of range: 37"), 1);
    EXPECT_EQ(log.Count("Router source channel out of range: 16"), 1);
    EXPECT_EQ(mBoard.RouterFrameCount(), frames);

    // In range, the bytes go straight into the router.
    Send(cChannelMapper::P_SOURCE_BLOCK + 2, {31});
    Send(cChannelMapper::P_SOURCE_CHANNEL + 2, {15});
    EXPECT_EQ(Routed(13, 2), (sRouted{31, 15, false}));
    // Block and channel are separate parameters, so each write sends a frame of its own and the
    // output briefly has the new block with the old channel.
    EXPECT_EQ(mBoard.RouterFrameCount(), frames + 2);
}

// A link made with the last argument true is answered with the value held at that moment, without
// waiting for a change.
TEST_F(ChannelMapperTest, NewListenersGetTheCurrentValues)
{
    StartSettled();
    Send(cChannelMapper::P_SELECTED_BLOCK, {13});
    for (UWORD parameter : {UWORD(0), UWORD(2), UWORD(18), UWORD(33), UWORD(99), UWORD(100)})
    {
        const UWORD method = static_cast<UWORD>(PARAMETER_BASE + parameter);
        AddParameterLink("Channel Mapper", method, "Patch Tester", method, false, false, true);
    }
    LinkAll();
    EXPECT_EQ(LastValue(0), std::vector<UBYTE>{13});
    EXPECT_EQ(LastValue(2), std::vector<UBYTE>{35}); // headphones right: PAFL right
    EXPECT_EQ(LastValue(18), std::vector<UBYTE>{1});
    // 48 entries of two bytes each.
    EXPECT_EQ(LastValue(33).size(), 96u);
    EXPECT_EQ(LastValue(99), std::vector<UBYTE>{0});
    EXPECT_EQ(LastValue(100), (std::vector<UBYTE>{16, 0, 16, 0}));
}

namespace
{
// What a set of one parameter does on the wire: what the other listeners hear of it and what a listener
// joining afterwards is answered (empty: nothing).
struct sParameterCase
{
    const char* mName;
    UWORD mParameter;
    std::vector<UBYTE> mSent;
    std::vector<UBYTE> mPassedOn;
    std::vector<UBYTE> mAnswer;
};

// Gives the message form of a table, two bytes an entry. The battery-backed form differs: there an
// entry takes eight bytes.
std::vector<UBYTE> WireOf(std::vector<sAudioSource> entries)
{
    std::vector<UBYTE> bytes;
    for (const sAudioSource& source : entries)
    {
        bytes.push_back(static_cast<UBYTE>(source.mSourceType));
        bytes.push_back(source.mSourceNumber);
    }
    return bytes;
}

// A table of count entries, the first fed from a direct output (3 unless given), the others from nothing.
std::vector<UBYTE> OneEntry(size_t count, UBYTE directOutput = 3)
{
    std::vector<sAudioSource> entries(count, kNoAudioSource);
    entries[0] = MakeAudioSource(SOURCE_DIRECT_OUTPUT, directOutput);
    return WireOf(entries);
}
} // namespace

// Sends every case first and lets a second listener join only after that, so the two loops test
// passing on and answering separately.
TEST_F(ChannelMapperTest, EachParameterKindIsPassedOnAndAnsweredAsItWas)
{
    using M = cChannelMapper;
    // Twenty empty entries make 40 bytes.
    const std::vector<UBYTE> none40 = WireOf(std::vector<sAudioSource>(20, kNone));
    // The order of the rows matters. Talkback is cleared and unassigned before it is assigned, so
    // the later surface key turns the routed flag on, and the zero sent to that flag is ignored:
    // the answer is 1. An assignment sent as 5 is passed on as 5 but held as 1. Source block and
    // channel use output 2 of block 13, as the headphones row reroutes output 0.
    const std::vector<sParameterCase> cases = {
        {"selected block", M::P_SELECTED_BLOCK, {13}, {13}, {13}},
        {"source block", M::P_SOURCE_BLOCK + 2, {31}, {}, {31}},
        {"source channel", M::P_SOURCE_CHANNEL + 2, {15}, {}, {15}},
        {"input sources", M::P_INPUT_SOURCES, OneEntry(48), OneEntry(48), OneEntry(48)},
        {"local outputs", M::P_LOCAL_OUTPUTS, OneEntry(24), OneEntry(24), OneEntry(24)},
        {"Rivlo outputs", M::P_RIVLO_OUTPUTS, OneEntry(64), OneEntry(64), OneEntry(64)},
        {"I/O port outputs", M::P_IO_PORT_OUTPUTS, OneEntry(64), OneEntry(64), OneEntry(64)},
        {"mono group inputs", M::P_MIX_EXTERNAL_INPUTS + 0, none40, none40, none40},
        {"mains inputs", M::P_MIX_EXTERNAL_INPUTS + 4, OneEntry(3), OneEntry(3), OneEntry(3)},
        {"stereo matrix inputs", M::P_MIX_EXTERNAL_INPUTS + 6, OneEntry(10), OneEntry(10), OneEntry(10)},
        {"stereo aux returns", M::P_MIX_INSERT_RETURNS + 3, OneEntry(10, 7), OneEntry(10, 7), OneEntry(10, 7)},
        {"effect inputs", M::P_FX_INPUTS, OneEntry(32), OneEntry(32), OneEntry(32)},
        {"talkback input", M::P_TALKBACK_INPUT, OneEntry(1), OneEntry(1), OneEntry(1)},
        {"external PAFL input", M::P_EXTERNAL_PAFL_INPUT, OneEntry(2), OneEntry(2), OneEntry(2)},
        {"clear talkback", M::P_CLEAR_TALKBACK, {}, {}, {}},
        {"unassign talkback", M::P_UNASSIGN_TALKBACK, {}, {}, {}},
        {"talkback assign", M::P_TALKBACK_ASSIGN + 0, {5}, {5}, {1}},
        {"talkback surface", M::P_TALKBACK_SURFACE, {1}, {1}, {1}},
        {"talkback editor", M::P_TALKBACK_EDITOR, {0}, {0}, {0}},
        {"talkback routed", M::P_TALKBACK_ROUTED, {0}, {}, {1}},
        {"signal generator assign", M::P_SIGNAL_GENERATOR_ASSIGN + 19, {1}, {1}, {1}},
        {"IEM to headphones", M::P_IEM_TO_HEADPHONES, {1}, {1}, {1}},
    };
    StartSettled();
    cRecordingListener other("Other Listener", 128);
    for (const sParameterCase& c : cases)
    {
        other.ListenTo(*Mapper(), M::Method(c.mParameter));
    }
    // The links must be in place before the first send, or that parameter would seem not to be
    // passed on.
    Drain();
    for (const sParameterCase& c : cases)
    {
        SCOPED_TRACE(c.mName);
        other.Clear();
        Send(c.mParameter, c.mSent);
        // Filtered by method because setting one parameter can make the mapper tell others, as an
        // assignment also tells the routed flag.
        const std::vector<cKivNetMessage> heard = other.WithMethod(M::Method(c.mParameter));
        if (c.mPassedOn.empty())
        {
            EXPECT_TRUE(heard.empty());
        }
        else
        {
            ASSERT_EQ(heard.size(), 1u);
            EXPECT_EQ(Bytes(heard[0]), c.mPassedOn);
        }
    }
    cRecordingListener late("Late Listener", 128);
    cLogCapture log;
    for (const sParameterCase& c : cases)
    {
        SCOPED_TRACE(c.mName);
        late.Clear();
        // The last argument asks for the current value on joining, which the first listener did
        // not do.
        late.ListenTo(*Mapper(), M::Method(c.mParameter), true);
        Drain();
        const std::vector<cKivNetMessage> answers = late.WithMethod(M::Method(c.mParameter));
        if (c.mAnswer.empty())
        {
            EXPECT_TRUE(answers.empty());
        }
        else
        {
            // Stops the test here when no answer came, so that answers[0] is not read from an
            // empty vector.
            ASSERT_EQ(answers.size(), 1u);
            EXPECT_EQ(Bytes(answers[0]), c.mAnswer);
        }
    }
    // Clear and unassign have no value to answer with; a set of the routed flag is no method of the patch bay.
    EXPECT_EQ(log.Count("UpdateNewObject needs overloading"), 2);
}

// A message one byte shorter than its parameter needs must be refused before anything is stored,
// routed or passed on.
TEST_F(ChannelMapperTest, ShortMessagesAreLoggedAndChangeNothing)
{
    using M = cChannelMapper;
    StartSettled();
    Send(M::P_SELECTED_BLOCK, {13});
    cRecordingListener other("Other Listener", 128);
    const std::vector<UWORD> parameters = {M::P_SELECTED_BLOCK, M::P_SOURCE_BLOCK + 2, M::P_SOURCE_CHANNEL + 2,
                                           M::P_TALKBACK_ASSIGN + 0, M::P_TALKBACK_SURFACE,
                                           M::P_SIGNAL_GENERATOR_ASSIGN, M::P_IEM_TO_HEADPHONES,
                                           M::P_LOCAL_OUTPUTS, M::P_EXTERNAL_PAFL_INPUT};
    for (UWORD parameter : parameters)
    {
        other.ListenTo(*Mapper(), M::Method(parameter));
    }
    Drain();
    const std::vector<UBYTE> status = Status();
    const uint64_t frames = mBoard.RouterFrameCount();
    cLogCapture log;
    for (UWORD parameter : parameters)
    {
        SCOPED_TRACE(parameter);
        other.Clear();
        // The full widths are 24 entries of two bytes, 2 entries of two bytes, or a single byte.
        // One less leaves 47, 3 or an empty payload.
        const size_t width = parameter == M::P_LOCAL_OUTPUTS ? 48 : parameter == M::P_EXTERNAL_PAFL_INPUT ? 4 : 1;
        Send(parameter, std::vector<UBYTE>(width - 1, 1));
        // Nothing is passed on: the other listeners would hear a value the patch bay does not hold.
        EXPECT_EQ(other.Count(M::Method(parameter)), 0);
    }
    EXPECT_EQ(log.Count("Message too short"), static_cast<int>(parameters.size()));
    // The record holds the headphones flag and the tables but neither the selected block nor the
    // talkback assignments, so those are checked on their own below.
    EXPECT_EQ(Status(), status);
    EXPECT_EQ(Mapper()->GetSelectedBlock(), 13);
    EXPECT_FALSE(Mapper()->IsTalkbackAssigned(0));
    EXPECT_EQ(mBoard.RouterFrameCount(), frames);
}

// Both commands act without a value, so the mapper must tell their consequences through the
// assignment and routed parameters and never pass the command itself on.
TEST_F(ChannelMapperTest, ClearingAndUnassigningTalkbackTellEveryListener)
{
    using M = cChannelMapper;
    StartSettled();
    Send(M::P_TALKBACK_SURFACE, {1});
    Send(M::P_TALKBACK_ASSIGN + 2, {1}); // the first stereo group: 3 follows
    Listen({M::P_TALKBACK_ASSIGN + 2, M::P_TALKBACK_ASSIGN + 3, M::P_TALKBACK_ROUTED, M::P_UNASSIGN_TALKBACK,
            M::P_CLEAR_TALKBACK});
    Send(M::P_UNASSIGN_TALKBACK, {});
    EXPECT_FALSE(Mapper()->IsTalkbackAssigned(2));
    EXPECT_FALSE(Mapper()->IsTalkbackAssigned(3));
    // The assignment is cleared on both sides of the stereo group, and each side is told with a
    // zero exactly once.
    EXPECT_EQ(Bytes(mTester->WithMethod(M::Method(M::P_TALKBACK_ASSIGN + 2)).at(0)), std::vector<UBYTE>{0});
    EXPECT_EQ(Bytes(mTester->WithMethod(M::Method(M::P_TALKBACK_ASSIGN + 3)).at(0)), std::vector<UBYTE>{0});
    EXPECT_EQ(mTester->Count(M::Method(M::P_TALKBACK_ASSIGN + 2)), 1);
    EXPECT_EQ(mTester->Count(M::Method(M::P_TALKBACK_ASSIGN + 3)), 1);
    // With no mix assigned, talkback is no longer routed, even though the surface key was switched
    // on before.
    EXPECT_EQ(LastValue(M::P_TALKBACK_ROUTED), std::vector<UBYTE>{0});
    EXPECT_EQ(mTester->Count(M::Method(M::P_UNASSIGN_TALKBACK)), 0);

    Send(M::P_TALKBACK_ASSIGN + 0, {1});
    mTester->Clear();
    // The two payload bytes play no part: the command works as it does with an empty message.
    Send(M::P_CLEAR_TALKBACK, {7, 7});
    EXPECT_FALSE(Mapper()->IsTalkbackAssigned(0));
    EXPECT_EQ(mTester->Count(M::Method(M::P_TALKBACK_ROUTED)), 1);
    EXPECT_EQ(LastValue(M::P_TALKBACK_ROUTED), std::vector<UBYTE>{0});
    EXPECT_EQ(mTester->Count(M::Method(M::P_CLEAR_TALKBACK)), 0);
}

// A new selection changes what the source parameters refer to, so their listeners need the new
// block's values even though no route has changed.
TEST_F(ChannelMapperTest, SelectingABlockTellsItsOutputsToEveryListener)
{
    using M = cChannelMapper;
    StartSettled();
    std::initializer_list<UWORD> outputs = {M::P_SOURCE_BLOCK + 0, M::P_SOURCE_BLOCK + 15, M::P_SOURCE_CHANNEL + 0,
                                            M::P_SOURCE_CHANNEL + 15, M::P_SELECTED_BLOCK};
    Listen(outputs);
    Send(M::P_SELECTED_BLOCK, {20}); // input channels 0-7, then their insert returns
    EXPECT_EQ(mTester->Count(M::Method(M::P_SELECTED_BLOCK)), 0); // not back to the sender
    EXPECT_EQ(LastValue(M::P_SOURCE_BLOCK + 0), std::vector<UBYTE>{5});
    EXPECT_EQ(LastValue(M::P_SOURCE_CHANNEL + 0), std::vector<UBYTE>{0});
    // Output 15 is 8 + 7, the last insert return of the block.
    EXPECT_EQ(LastValue(M::P_SOURCE_BLOCK + 15), std::vector<UBYTE>{36}); // channel 7's return: nothing
    EXPECT_EQ(LastValue(M::P_SOURCE_CHANNEL + 15), std::vector<UBYTE>{0});
    // Two listened outputs with a block and a channel each make four messages; the selection
    // itself adds none.
    EXPECT_EQ(mTester->Messages().size(), 4u);
}

// Builds the expected record from the tables in record order and compares it byte for byte. Values
// are first set in several tables, since exchanged tables of equal size would otherwise look alike
// when empty.
TEST_F(ChannelMapperTest, StatusRecordLaysTheTablesOutInItsOwnOrder)
{
    using M = cChannelMapper;
    StartSettled();
    Send(M::P_IEM_TO_HEADPHONES, {1});
    Send(M::P_LOCAL_OUTPUTS, OneEntry(24));
    Send(M::P_RIVLO_OUTPUTS, OneEntry(64));
    Send(M::P_MIX_INSERT_RETURNS + 6, OneEntry(10));
    Send(M::P_TALKBACK_INPUT, OneEntry(1));
    Send(M::P_EXTERNAL_PAFL_INPUT, OneEntry(2));
    // Version 2, then the headphones flag that was switched on above.
    std::vector<UBYTE> expected = {2, 1};
    auto append = [&](const cAudioSourceTable& table) {
        const std::vector<UBYTE> bytes = Wire(Entries(table));
        expected.insert(expected.end(), bytes.begin(), bytes.end());
    };
    append(Mapper()->GetInputSources());
    append(Mapper()->GetInputInsertReturns());
    for (int t = 0; t < MIX_TABLE_COUNT; ++t)
    {
        append(Mapper()->GetMixExternalInputs(static_cast<eMixTable>(t)));
    }
    for (int t = 0; t < MIX_TABLE_COUNT; ++t)
    {
        append(Mapper()->GetMixInsertReturns(static_cast<eMixTable>(t)));
    }
    append(Mapper()->GetLocalOutputs());
    append(Mapper()->GetRivloOutputs());
    append(Mapper()->GetIOPortOutputs());
    expected.insert(expected.end(), {SOURCE_DIRECT_OUTPUT, 3}); // the talkback input
    append(Mapper()->GetFXInputs());
    expected.insert(expected.end(), {SOURCE_DIRECT_OUTPUT, 3, SOURCE_MUTED_CHANNEL, 0}); // external PAFL
    EXPECT_EQ(expected.size(), 940u);
    std::vector<UBYTE> status = Status();
    EXPECT_EQ(status, expected);
    // Local outputs follow the header, two tables of 96 bytes and two sets of mix tables of 186
    // bytes: 2 + 192 + 372 = 566.
    EXPECT_EQ(status[566], SOURCE_DIRECT_OUTPUT);
    EXPECT_EQ(status[614 + 1], 3);
    // Six mix tables of 166 bytes in total come before the last one, which puts its first entry at
    // 380 + 166 = 546.
    EXPECT_EQ(status[380 + 40 + 20 + 40 + 20 + 6 + 40], SOURCE_DIRECT_OUTPUT);

    // Recalled: the headphones flag is told always, a table only when it changed, the selected block's
    // outputs always.
    Listen({M::P_IEM_TO_HEADPHONES, M::P_LOCAL_OUTPUTS, M::P_INPUT_SOURCES, M::P_SOURCE_BLOCK + 0});
    // Only the type of the first local output changes; its number 3 stays. One differing byte is
    // enough for the table to be told.
    status[566] = SOURCE_LOCAL_INPUT;
    SendMethod(M_ALL_SET_CURRENT_STORE, status);
    EXPECT_EQ(LastValue(M::P_IEM_TO_HEADPHONES), std::vector<UBYTE>{1});
    EXPECT_EQ(LastValue(M::P_LOCAL_OUTPUTS), std::vector<UBYTE>(status.begin() + 566, status.begin() + 614));
    EXPECT_EQ(mTester->Count(M::Method(M::P_INPUT_SOURCES)), 0);
    EXPECT_EQ(mTester->Count(M::Method(M::P_SOURCE_BLOCK + 0)), 1);
}

// Guards the stored layout: a region that is moved or resized would make memory written earlier be
// read into the wrong tables. Sizes are checked first, then the actual bytes at computed offsets.
TEST_F(ChannelMapperTest, BatteryBackedLayoutKeepsEveryTableAndFlagInPlace)
{
    using M = cChannelMapper;
    Start();
    const cBatteryBackedSRAMManager::sRegionRun* run = nullptr;
    for (const cBatteryBackedSRAMManager::sRegionRun& r : mSRAM->GetRegionMap())
    {
        // Keeps the run owned by the mapper, or null when there is none; the assertion then ends
        // the test before the pointer is used.
        run = r.mOwner == "Channel Mapper" ? &r : run;
    }
    ASSERT_NE(run, nullptr);
    // Validity word, 48 + 48 entries, 7 + 7 mix tables, 24 local outputs, talkback, 32 effect inputs, external
    // PAFL, 64 + 64 outputs (8 bytes an entry), 20 + 20 assignments, the headphones flag, validity word.
    EXPECT_EQ(run->mSizes, (std::vector<ULONG>{2,   384, 384, 160, 80, 160, 80, 24,  160, 80, 160, 80, 160, 80,
                                               24,  160, 80,  192, 8,  256, 16, 512, 512, 20, 20, 1,   2}));
    Send(M::P_LOCAL_OUTPUTS, OneEntry(24));
    Send(M::P_TALKBACK_ASSIGN + 4, {1}); // the second stereo group: 5 follows
    Send(M::P_SIGNAL_GENERATOR_ASSIGN + 19, {1});
    Send(M::P_IEM_TO_HEADPHONES, {1});
    const UBYTE* image = mSRAM->GetStartAddress() + run->mOffset;
    // The validity word, two tables of 48 entries and two sets of mix tables, each 93 entries x 8
    // = 744 bytes, give 2258.
    const size_t localOutputs = 2 + 384 + 384 + 2 * 744;
    // A stored entry is two four-byte fields, type and number, with the low byte first. On the
    // wire the same entry is just two bytes.
    EXPECT_EQ(std::vector<UBYTE>(image + localOutputs, image + localOutputs + 16),
              (std::vector<UBYTE>{SOURCE_DIRECT_OUTPUT, 0, 0, 0, 3, 0, 0, 0, SOURCE_MUTED_CHANNEL, 0, 0, 0, 0, 0, 0, 0}));
    // 2258 + 1496 = 3754. The 41 bytes from there are 20 talkback flags, 20 signal generator flags
    // and the headphones flag, leaving the closing validity word to end the region at 3797.
    const size_t talkback = localOutputs + 192 + 8 + 256 + 16 + 512 + 512;
    // Talkback flags 4 and 5 are set, since the right side follows the left and is stored as well.
    // The two ones at the end are signal generator 19 and the headphones flag.
    EXPECT_EQ(std::vector<UBYTE>(image + talkback, image + talkback + 41),
              (std::vector<UBYTE>{0, 0, 0, 0, 1, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
                                  0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 1}));
}

// A recalled record is applied in its own order: the headphones flag first (told always), then each table that
// changed in the order the record holds them, then the selected block's outputs; a record cut short or of
// another version tells nothing.
TEST_F(ChannelMapperTest, ARecallTellsTheChangedTablesInTheRecordsOrder)
{
    using M = cChannelMapper;
    StartSettled();
    std::vector<UBYTE> status = Status();
    ASSERT_EQ(status.size(), 940u);
    // The links are made in nearly the reverse of the record's order, so the expected sequence
    // cannot come from the order of linking. Insert returns and I/O port outputs are listened to
    // but stay unchanged, so they must not be told.
    Listen({M::P_EXTERNAL_PAFL_INPUT, M::P_FX_INPUTS, M::P_TALKBACK_INPUT, M::P_RIVLO_OUTPUTS,
            M::P_LOCAL_OUTPUTS, M::P_MIX_INSERT_RETURNS + 6, M::P_MIX_EXTERNAL_INPUTS + 2,
            M::P_INPUT_INSERT_RETURNS, M::P_INPUT_SOURCES, M::P_IEM_TO_HEADPHONES, M::P_SOURCE_BLOCK + 0,
            M::P_SOURCE_CHANNEL + 15, M::P_IO_PORT_OUTPUTS});
    // One entry changed in each of these tables (input sources, a mono aux's external input, the last stereo
    // matrix's insert return, local outputs, Rivlo outputs, the talkback input, effect inputs, external PAFL).
    for (size_t at : {2u + 2 * 5, 194u + 2 * 30, 380u + 2 * 92, 566u + 2 * 3, 614u + 2 * 40, 870u, 872u + 2 * 31,
                      936u + 2})
    {
        status[at] = SOURCE_DIRECT_OUTPUT;
        status[at + 1] = 9;
    }
    // An empty record, one that ends after the version byte and one that lacks just the final
    // byte. The last shows that the length is checked before any table is applied.
    for (size_t length : {0u, 1u, 939u})
    {
        SendMethod(M_ALL_SET_CURRENT_STORE, std::vector<UBYTE>(status.begin(), status.begin() + length));
        EXPECT_TRUE(mTester->Messages().empty()) << length;
    }
    SendMethod(M_ALL_SET_CURRENT_STORE, status);
    std::vector<UWORD> told;
    for (const cKivNetMessage& message : mTester->Messages())
    {
        // Back to plain parameter numbers, to compare with the constants.
        told.push_back(static_cast<UWORD>(message.mMethod - PARAMETER_BASE));
    }
    EXPECT_EQ(told, (std::vector<UWORD>{M::P_IEM_TO_HEADPHONES, M::P_INPUT_SOURCES, M::P_MIX_EXTERNAL_INPUTS + 2,
                                         M::P_MIX_INSERT_RETURNS + 6, M::P_LOCAL_OUTPUTS, M::P_RIVLO_OUTPUTS,
                                         M::P_TALKBACK_INPUT, M::P_FX_INPUTS, M::P_EXTERNAL_PAFL_INPUT,
                                         M::P_SOURCE_BLOCK + 0, M::P_SOURCE_CHANNEL + 15}))
        << told.size();
    // The eight changed entries name the same direct output, an insert return among them, and all
    // eight are still there after the recall.
    EXPECT_EQ(Status(), status);
}
