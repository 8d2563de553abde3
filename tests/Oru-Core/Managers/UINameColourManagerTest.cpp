/*
 * Runs the name and colour manager against a whole engine and checks that both sides agree on
 * strip names and colours. Local changes reach listeners at once and the engine at the next Tick;
 * changes made in the engine come back over the links with a Drain alone. An observer linked to
 * two of the manager's parameters records the exact bytes sent. A small fixture without an engine
 * covers keys that have no table, and the last test changes names from a second thread while this
 * one ticks.
 */
#include "Common/Audio/Core/AudioCoreDM.h"
#include "Common/Audio/Engine/NameColourManager.h"
#include "KivNet/Core/SystemBuilder.h"
#include "Oru-Core/Components/Services/OruUIUtility.h"
#include "Oru-Core/Managers/UINameColourManager.h"
#include "Oru-Core/UIModel/Channels/ChannelModelConfiguration.h"
#include "kit/EngineRootFixture.h"
#include "kit/LogCapture.h"
#include "kit/MessageBytes.h"
#include "kit/RecordingListener.h"

#include <atomic>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace
{
// Inputs 3 and 4 (numbers 2 and 3) are a stereo-linked pair.
class cLinkedPairConfiguration : public cChannelModelConfiguration
{
public:
    sInputConfigurationSettings InputConfiguration() const override
    {
        sInputConfigurationSettings settings;
        // The index counts pairs and not inputs: pair 1 covers numbers 2 and 3.
        settings.mStereoLinked[1] = true;
        return settings;
    }
    std::string UnitPathPrefix() const override { return ""; }
};

// Holds names and colours in one form, so that a single list keeps the order of both; colour 6 is
// stored as the text "6".
struct sHeard
{
    sChannelStripKey mKey;
    QString mText;
    bool operator==(const sHeard& other) const { return mKey == other.mKey && mText == other.mText; }
};

// Notes each callback with the key it was given. Recorders are locals of a test while the manager
// lives until TearDown, so each must be removed before its test ends.
class cNameRecorder : public cNameChangeListener, public cColourChangeListener
{
public:
    void NameChanged(sChannelStripKey key, QString name) override { mHeard.push_back({key, name}); }
    void ColourChanged(sChannelStripKey key, eLCDBacklightColours colour) override
    {
        mHeard.push_back({key, QString::number(colour)});
    }
    std::vector<sHeard> mHeard;
};

constexpr sChannelStripKey Key(eChannelStripType type, UBYTE number)
{
    return sChannelStripKey{type, number};
}
} // namespace

// The manager linked to the whole engine's name colour managers (and a stand-in for the surface's MIDI strip
// names), with an observer on two of its own parameters.
class UINameColourManagerTest : public cEngineRootFixture
{
protected:
    // The configuration is installed before the engine and the manager are built. The observer's
    // links have to be added before LinkAll, which makes the connections.
    void SetUp() override
    {
        cEngineRootFixture::SetUp();
        cChannelModelConfiguration::Install(&mConfiguration);
        BuildEngine();
        mMIDIStrips = std::make_unique<cRecordingListener>("MIDI Strip Name Colour Manager", 64);
        mManager = std::make_unique<cUINameColourManager>();
        mObserver = std::make_unique<cRecordingListener>("Name Observer", 2);
        // Parameter 0x1004 is the name of input number 4 and 0x10BD that of mono aux number 3; the
        // observer hears them as 0x1000 and 0x1001.
        AddParameterLink(mManager->GetName(), 0x1004, mObserver->GetName(), 0x1000, false, false, false);
        AddParameterLink(mManager->GetName(), 0x10BD, mObserver->GetName(), 0x1001, false, false, false);
        LinkAll(400);
        Drain();
        // Drops what the links delivered at the start, so the tests count only their own messages.
        mObserver->Clear();
    }
    // Takes down the objects that talk to the engine before the engine itself. The configuration
    // is withdrawn only then, while mConfiguration still exists, so no pointer to it outlives the
    // fixture.
    void TearDown() override
    {
        mObserver.reset();
        mManager.reset();
        mMIDIStrips.reset();
        DestroyEngine();
        cChannelModelConfiguration::Install(nullptr);
        cEngineRootFixture::TearDown();
    }
    // Dereferences without a check, so it may be used only between BuildEngine and DestroyEngine.
    cNameColourManager& Engine(cAudioCoreDM::eNameColours which)
    {
        return *mEngine->GetAudioCore()->GetNameColourManager(which);
    }
    void TickAndDrain()
    {
        Tick();
        Drain();
    }

    cLinkedPairConfiguration mConfiguration;
    std::unique_ptr<cRecordingListener> mMIDIStrips;
    std::unique_ptr<cUINameColourManager> mManager;
    std::unique_ptr<cRecordingListener> mObserver;
};

TEST_F(UINameColourManagerTest, TheEnginesNamesAndColoursArriveWithTheLinks)
{
    EXPECT_EQ(mManager->GetNumberOfParameters(), 490);
    // Strip numbers count from 0 but the default names from 1, so input 0 reads "1" and DCA 15
    // reads "16".
    EXPECT_EQ(mManager->GetName(STRIP_INPUT, 0), "1");
    EXPECT_EQ(mManager->GetName(STRIP_DCA, 15), "16");
    EXPECT_EQ(mManager->GetName(STRIP_MONO_MAIN, 2), "3");
    EXPECT_EQ(mManager->GetName(STRIP_STEREO_MAIN, 2), "3") << "both main types address one table";
    EXPECT_EQ(mManager->GetName(STRIP_MONO_WEDGE, 7), "Wedge") << "the wedge has one entry";
    EXPECT_EQ(mManager->GetName(STRIP_STEREO_IEM, 0), "IEM");
    // Compared with the engine's own value, so the test does not depend on which colour is the
    // default.
    EXPECT_EQ(mManager->GetLCDBacklightColour(STRIP_MONO_AUX, 0), Engine(cAudioCoreDM::NAMES_MONO_AUX).GetColour(0));
    EXPECT_EQ(mManager->GetName(STRIP_MIDI_STRIP, 0), "NoName") << "the stand-in sends nothing";
}

TEST_F(UINameColourManagerTest, ALongNameIsKeptHereButSentAsEightCharactersAndANul)
{
    cNameRecorder recorder;
    mManager->AddNameChangeListener(&recorder, Key(STRIP_INPUT, 4));
    mManager->SetName(Key(STRIP_INPUT, 4), "Lead Vocal 1");
    EXPECT_EQ(mManager->GetName(STRIP_INPUT, 4), "Lead Vocal 1");
    EXPECT_EQ(recorder.mHeard, (std::vector<sHeard>{{Key(STRIP_INPUT, 4), "Lead Vocal 1"}}));
    EXPECT_STREQ(Engine(cAudioCoreDM::NAMES_INPUT).GetName(4), "5") << "nothing before the tick";

    TickAndDrain();
    // The twelve characters are cut to eight for the message, and the NUL makes nine bytes. The
    // full name stays in the manager.
    EXPECT_STREQ(Engine(cAudioCoreDM::NAMES_INPUT).GetName(4), "Lead Voc");
    ASSERT_EQ(mObserver->Count(0x1000), 1);
    EXPECT_EQ(MessageBytes(mObserver->WithMethod(0x1000).front()),
              (std::vector<UBYTE>{'L', 'e', 'a', 'd', ' ', 'V', 'o', 'c', 0}));
    EXPECT_EQ(mManager->GetName(STRIP_INPUT, 4), "Lead Vocal 1") << "the engine's answer is not taken back";

    // An equal name is no change: no event, no message.
    mObserver->Clear();
    mManager->SetName(Key(STRIP_INPUT, 4), "Lead Vocal 1");
    TickAndDrain();
    EXPECT_EQ(recorder.mHeard.size(), 1u);
    EXPECT_EQ(mObserver->Count(0x1000), 0);
    mManager->RemoveNameChangeListener(&recorder, Key(STRIP_INPUT, 4));
}

TEST_F(UINameColourManagerTest, TwoChangesInOneTickSendTheNameCurrentAtTheTickTwice)
{
    mManager->SetName(Key(STRIP_MONO_AUX, 3), "Mon A");
    mManager->SetName(Key(STRIP_MONO_AUX, 3), "Mon B");
    TickAndDrain();
    // Each change queues its own send, but the text is read only when the tick sends it. Both
    // messages therefore carry "Mon B", padded with zeros to nine bytes, and "Mon A" never leaves.
    ASSERT_EQ(mObserver->Count(0x1001), 2);
    for (const cKivNetMessage& message : mObserver->WithMethod(0x1001))
    {
        EXPECT_EQ(MessageBytes(message), (std::vector<UBYTE>{'M', 'o', 'n', ' ', 'B', 0, 0, 0, 0}));
    }
    EXPECT_STREQ(Engine(cAudioCoreDM::NAMES_MONO_AUX).GetName(3), "Mon B");

    // Resetting brings back the default, the strip's number counted from 1: number 3 becomes "4".
    mManager->ResetName(Key(STRIP_MONO_AUX, 3));
    EXPECT_EQ(mManager->GetName(STRIP_MONO_AUX, 3), "4");
    mManager->SetLCDBacklightColour(Key(STRIP_MONO_AUX, 3), static_cast<eLCDBacklightColours>(5));
    TickAndDrain();
    EXPECT_STREQ(Engine(cAudioCoreDM::NAMES_MONO_AUX).GetName(3), "4");
    EXPECT_EQ(Engine(cAudioCoreDM::NAMES_MONO_AUX).GetColour(3), 5);
}

TEST_F(UINameColourManagerTest, TheRightInputOfALinkedPairReadsAndHearsAsTheLeft)
{
    cNameRecorder left;
    cNameRecorder right;
    mManager->AddNameChangeListener(&left, Key(STRIP_INPUT, 2));
    mManager->AddNameChangeListener(&right, Key(STRIP_INPUT, 3));
    mManager->AddColourChangeListener(&right, Key(STRIP_INPUT, 3));
    // Input 3 is not in the list, yet it takes the name of input 2 as its linked partner. "Kick"
    // goes to input 0, for which neither recorder is registered.
    mManager->SetNamesAndColours({{Key(STRIP_INPUT, 2), "Keys"}, {Key(STRIP_INPUT, 0), "Kick"}});
    EXPECT_EQ(mManager->GetName(STRIP_INPUT, 3), "Keys");
    EXPECT_EQ(left.mHeard, (std::vector<sHeard>{{Key(STRIP_INPUT, 2), "Keys"}}));
    // Each listener is told the key it registered for, not the one that was set. The recorder for
    // input 3 also listens for colours, so its single entry shows that no colour event came with
    // the name.
    EXPECT_EQ(right.mHeard, (std::vector<sHeard>{{Key(STRIP_INPUT, 3), "Keys"}}));

    // From the engine likewise: a colour of the left input reaches the right's listener too.
    Engine(cAudioCoreDM::NAMES_INPUT).SetColour(2, 6);
    // No Tick is needed here, because the engine sends its change by itself and only the delivery
    // is outstanding.
    Drain();
    EXPECT_EQ(mManager->GetLCDBacklightColour(STRIP_INPUT, 3), 6);
    ASSERT_EQ(right.mHeard.size(), 2u);
    EXPECT_EQ(right.mHeard.back(), (sHeard{Key(STRIP_INPUT, 3), "6"}));
    mManager->RemoveNameChangeListener(&left, Key(STRIP_INPUT, 2));
    mManager->RemoveNameChangeListener(&right, Key(STRIP_INPUT, 3));
    mManager->RemoveColourChangeListener(&right, Key(STRIP_INPUT, 3));
}

TEST_F(UINameColourManagerTest, MonitorNamesAreTheEnginesOnly)
{
    cNameRecorder recorder;
    mManager->AddNameChangeListener(&recorder, Key(STRIP_MONO_WEDGE, 0));
    // For monitor types both setting and resetting from this side are ignored: no stored name
    // changes, no listener is called, and the engine keeps its names after the tick.
    mManager->SetName(Key(STRIP_MONO_WEDGE, 0), "Mine");
    mManager->ResetName(Key(STRIP_STEREO_IEM, 0));
    TickAndDrain();
    EXPECT_EQ(mManager->GetName(STRIP_MONO_WEDGE, 0), "Wedge");
    EXPECT_STREQ(Engine(cAudioCoreDM::NAMES_MONITOR).GetName(0), "Wedge");
    // The engine's monitor table holds the wedge at 0 and the IEM at 1, while on this side each is
    // number 0 of its own strip type.
    EXPECT_STREQ(Engine(cAudioCoreDM::NAMES_MONITOR).GetName(1), "IEM");
    EXPECT_TRUE(recorder.mHeard.empty());

    Engine(cAudioCoreDM::NAMES_MONITOR).SetName(0, "Drums");
    Drain();
    EXPECT_EQ(mManager->GetName(STRIP_MONO_WEDGE, 0), "Drums");
    EXPECT_EQ(recorder.mHeard, (std::vector<sHeard>{{Key(STRIP_MONO_WEDGE, 0), "Drums"}}));
    mManager->RemoveNameChangeListener(&recorder, Key(STRIP_MONO_WEDGE, 0));
}

TEST_F(UINameColourManagerTest, IncomingNamesAreBoundedAndPassedOnEvenWhenUnchanged)
{
    cNameRecorder recorder;
    mManager->AddNameChangeListener(&recorder, Key(STRIP_MONO_AUX, 3));
    // This peer has no link of its own and addresses the manager by its handle, like any sender of
    // the parameter.
    cRecordingListener peer("Peer");
    // A name without its NUL runs to the message's end; an equal one is no event but still reaches the others.
    peer.Send(mManager->GetHandle(), 0x10BD, {'F', 'o', 'l', 'd'});
    Drain();
    peer.Send(mManager->GetHandle(), 0x10BD, {'F', 'o', 'l', 'd', 0, 'x'});
    Drain();
    // The second message ends at its NUL, so the 'x' behind it is ignored and the name equals the
    // first one. That gives one event but two messages at the observer.
    EXPECT_EQ(mManager->GetName(STRIP_MONO_AUX, 3), "Fold");
    EXPECT_EQ(recorder.mHeard.size(), 1u);
    EXPECT_EQ(mObserver->Count(0x1001), 2);
    TickAndDrain();
    EXPECT_EQ(mObserver->Count(0x1001), 2) << "an incoming name is never echoed";
    mManager->RemoveNameChangeListener(&recorder, Key(STRIP_MONO_AUX, 3));
}

// Has a router but no engine, so nothing fills the tables and they read as they were constructed.
class UINameColourManagerKeysTest : public cRouterFixture
{
};

TEST_F(UINameColourManagerKeysTest, TypesWithoutTableReadAsDefaultsAndLog)
{
    cLogCapture log;
    cUINameColourManager manager;
    EXPECT_EQ(manager.GetName(STRIP_NONE, 3), "Unused");
    EXPECT_EQ(manager.GetName(static_cast<eChannelStripType>(17), 4), "NoName");
    EXPECT_EQ(log.Count("Unhandled channel strip type, 17, 4"), 1);
    EXPECT_EQ(manager.GetLCDBacklightColour(static_cast<eChannelStripType>(17), 4), LCD_BACKLIGHT_OFF);
    // The name and colour lookups log differently spelled texts, so each count matches only its
    // own lookup's message.
    EXPECT_EQ(log.Count("Unhandeled channel strip type, 17, 4"), 1);
    EXPECT_EQ(manager.GetName(STRIP_INPUT, 48), "NoName") << "a number beyond the table reads as no table";
    // Number 47 lies inside the table, but without an engine it still holds the initial text.
    EXPECT_EQ(manager.GetName(STRIP_INPUT, 47), "NoName");
    EXPECT_EQ(manager.GetColour(STRIP_INPUT, 0), cOruUIUtility::GetBacklightQColor(LCD_BACKLIGHT_OFF));
}

// The screens change names and colours on their thread while the dispatch thread ticks: every change is told
// once, and the engine ends with the last one.
TEST_F(UINameColourManagerTest, ScreenChangesMeetTheTickSafely)
{
    cNameRecorder recorder;
    mManager->AddNameChangeListener(&recorder, Key(STRIP_INPUT, 6));
    constexpr int kChanges = 300;
    std::atomic<bool> done{false};
    std::thread screen([this, &done] {
        // Successive names and colours always differ, so every pass is a real change and has to be
        // told.
        for (int i = 1; i <= kChanges; ++i)
        {
            mManager->SetName(Key(STRIP_INPUT, 6), QStringLiteral("N%1").arg(i));
            mManager->SetLCDBacklightColour(Key(STRIP_INPUT, 6), static_cast<eLCDBacklightColours>(i % 8));
            (void)mManager->GetName(STRIP_INPUT, 7);
        }
        done.store(true);
    });
    while (!done.load())
    {
        // This thread plays the dispatch thread and keeps sending while the other one writes.
        TickAndDrain();
    }
    // The last changes may come after the loop's final tick. Joining first and ticking once more
    // guarantees that they are sent before the engine is checked.
    screen.join();
    TickAndDrain();
    // The recorder has no lock: its callbacks run inside SetName on the screen thread, so the list
    // is read only after the join. It is registered for names alone, hence 300 entries and not
    // 600.
    EXPECT_EQ(recorder.mHeard.size(), static_cast<size_t>(kChanges));
    EXPECT_STREQ(Engine(cAudioCoreDM::NAMES_INPUT).GetName(6), "N300");
    // The last pass sets colour 300 % 8, which is 4.
    EXPECT_EQ(Engine(cAudioCoreDM::NAMES_INPUT).GetColour(6), kChanges % 8);
    mManager->RemoveNameChangeListener(&recorder, Key(STRIP_INPUT, 6));
}
