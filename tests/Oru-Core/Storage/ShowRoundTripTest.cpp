// A show stored from the running console (the engine on its simulated DSP board, the surface on its simulated
// boards, the channel selector and the screens' managers) and recalled after the console was reset: every value,
// the DSP words, the scenes, the safes, the surface's settings and the screens' files come back, and the recall is
// reported only after every restoring message was delivered.

#include "ShowStorageRig.h"

#include "Common/AddressBook/EngineObjectNames.h"
#include "Common/AddressBook/EngineParameters.h"
#include "Common/Audio/Core/AudioCoreDM.h"
#include "Common/Audio/Core/MardoBox.h"
#include "Common/Audio/Engine/NameColourManager.h"
#include "Common/Audio/MIDI/StageBoxMIDIManager.h"
#include "Common/Audio/Scenes/OruPatchManager.h"
#include "Common/Audio/Scenes/SceneSafeLayout.h"
#include "Common/Audio/Scenes/SceneSafeManager.h"
#include "Common/Shared/Discovery/UnitStageBoxDiscoveryObject.h"
#include "Common/Shared/FaderLaw.h"
#include "Common/Shared/FileLocations.h"
#include "Common/Surface/BankSwitcherManager.h"
#include "Common/Surface/SoftSetting.h"
#include "Common/Surface/TalkbackSettings.h"
#include "KivNet/Core/ValueConversions.h"
#include "Oru-Core/UIModel/Channels/ChannelSelector.h"
#include "Oru-Core/UIModel/Channels/EngineChannelSelector.h"
#include "Oru-Core/UIModel/Metering/MardoMeteringRepeater.h"
#include "Oru-Core/UIModel/Model/Discovery.h"
#include "Oru-Core/UIModel/Storage/ScenePlaylistManager.h"
#include "Oru-Core/UIModel/Storage/ShowManagerNetObject.h"
#include "kit/EngineProbes.h"
#include "kit/LogCapture.h"
#include "kit/MessageBytes.h"
#include "kit/SoftKeysStatus.h"
#include "kit/SurfaceEngineFixture.h"
#include "kit/TestFiles.h"

#include <gtest/gtest.h>

#include <memory>

namespace
{
// The scene file Patch005.dat, read further down, belongs to this number, so a change here needs a
// change of that name too.
constexpr UWORD kScene = 5;
// Sent to the channel selector with one byte: after 1 IsPFLOnSelectDisabled() is true, after 0 it
// is false.
constexpr UWORD kSelectorDisablePFL = PARAMETER_BASE + 4186;

// The objects whose whole status a show must bring back.
enum eKept
{
    KEPT_INPUT_MIXER,
    KEPT_ATTENUATOR,
    KEPT_EQ,
    KEPT_SAFES,
    KEPT_SOFT_KEYS,
    KEPT_BANKS,
    // Has to stay last, because the loops run from 0 up to it. An object added before it also
    // needs its own case in Kept(), whose default returns the bank switcher.
    KEPT_COUNT,
};

// Puts a show manager on top of the console that the base fixture runs in this process. The
// helpers change the console mostly by messages and read it back through statuses, the simulated
// boards and the managers.
class ShowRoundTrip : public cSurfaceEngineFixture
{
protected:
    void SetUp() override
    {
        cSurfaceEngineFixture::SetUp();
        cDiscovery::Instance()->CreateUnitStageBoxDiscoveryObject("", nullptr);
        {
            // The lock covers only the making of the proxy and is released before the rig's
            // constructor takes it for its own objects.
            cRegistryLocker lock;
            mScenes = std::make_unique<cPatchManagerShowProxy>(QString());
        }
        // The rig hands the proxy to the show manager as a raw pointer, so the proxy has to exist
        // first. Service is the rig's drain, so engine and surface keep running during every wait
        // for a store or a recall.
        mRig = std::make_unique<cShowStorageRig>(mScenes.get(), [this] { Service(); });
        LinkAll(400);
        Service(3);
    }
    void TearDown() override
    {
        // Teardown runs against the order of SetUp: the show manager inside the rig still points
        // at the scene proxy, so the rig goes first. It stands outside the block because its
        // destructor takes the registry lock itself.
        mRig.reset();
        {
            cRegistryLocker lock;
            mScenes.reset();
        }
        cDiscovery::Destroy();
        cSurfaceEngineFixture::TearDown();
    }
    // The real metering repeater and channel selector.
    void MakeNeighbours() override
    {
        cRegistryLocker lock;
        mRepeater = std::make_unique<cMardoMeteringRepeater>();
        // Needs mEngine to exist already, since the selector is made from it.
        mSelector = CreateEngineChannelSelector(mEngine.get());
        ASSERT_NE(mSelector, nullptr);
    }
    void RemoveNeighbours() override
    {
        // The selector came from CreateEngineChannelSelector, so its counterpart releases it, with
        // the same engine; that is why mSelector is a plain pointer.
        DestroyEngineChannelSelector(mEngine.get(), mSelector);
        mSelector = nullptr;
        mRepeater.reset();
    }

    cAudioCoreDM& Core() const { return *mEngine->GetAudioCore(); }
    void Send(const cNetObject& object, UWORD method, const std::vector<UBYTE>& data)
    {
        // Two service rounds follow each message, so a caller can go on to the next step without
        // pumping the queue itself.
        mEngineSide->Send(object.GetHandle(), method, data);
        Service(2);
    }
    cNetObject& Attenuator() const { return Object(ObjectName(OBJECT_INPUT_DIGITAL_ATTENUATOR, 0)); }
    cNetObject& Kept(eKept kept) const
    {
        switch (kept)
        {
        case KEPT_INPUT_MIXER:
            return Object(ObjectName(OBJECT_INPUT_MIXER));
        case KEPT_ATTENUATOR:
            return Attenuator();
        case KEPT_EQ:
            return Object(ObjectName(OBJECT_INPUT_PARAMETRIC_EQ, 0));
        case KEPT_SAFES:
            return *Core().GetSceneSafeManager();
        case KEPT_SOFT_KEYS:
            return Object(ObjectName(OBJECT_SURFACE_SOFT_CONTROLS));
        default:
            return *mSurface->GetBankSwitcherManager();
        }
    }
    std::vector<UBYTE> Status(const cNetObject& object)
    {
        return EngineProbes::StatusOf(*mEngineSide, object, [this] { Service(); });
    }
    // The place in the result is the eKept number, so two snapshots can be compared index by
    // index, and an entry can be sent back to the object it came from.
    std::vector<std::vector<UBYTE>> Statuses()
    {
        std::vector<std::vector<UBYTE>> statuses;
        for (int kept = 0; kept < KEPT_COUNT; ++kept)
        {
            statuses.push_back(Status(Kept(static_cast<eKept>(kept))));
        }
        return statuses;
    }
    // The scene side asks every scene object for its status; objects that do not answer (the surface's MIDI
    // strips, as yet) are waited for a while each, so the store takes many ticks. A show store that finds the
    // scene side busy would wait in vain.
    void StoreScene(UWORD scene)
    {
        Send(*mEngine->GetPatchManager(), cPatchManager::M_STORE, WordBytes(scene));
        // HasData marks the end of the store, so the scene has to be empty beforehand; for a
        // filled one the condition would hold from the start.
        ASSERT_TRUE(mRig->RunUntil([this, scene] { return mEngine->GetPatchManager()->HasData(scene); }));
    }
    void SetGain(GAIN gain) { Send(Attenuator(), sDigitalAttenuatorParameters::P_GAIN, WordBytes(SWORDToUWORD(gain))); }
    // Reads the word on the simulated DSP board, so a check on it covers the whole way from the
    // parameter to the DSP and not just the object's own status.
    ULONG BoardWord() { return EngineProbes::InputAttenuatorWord(*mEngine, *mBoard); }
    void SetSafe(UBYTE input, bool on)
    {
        Send(*Core().GetSceneSafeManager(),
             static_cast<UWORD>(PARAMETER_BASE + SceneSafeLayout::FlagParameter(SAFE_INPUT, input, 6)),
             {static_cast<UBYTE>(on ? 1 : 0)});
    }
    // User key 1 mutes input 5; the other keys become unused.
    void SetSoftKey()
    {
        // Strips count from 0, so 4 is input 5. The message replaces the whole status of the soft
        // controls, which is why the other keys lose their functions.
        const cChannelBasedSoftSetting mute(SOFT_FUNCTION_MUTE, {STRIP_INPUT, 4});
        Send(Kept(KEPT_SOFT_KEYS), M_ALL_SET_CURRENT_STORE, OneKeySoftControlsStatus(mute));
    }
    cNameColourManager& Names() const { return *Core().GetNameColourManager(cAudioCoreDM::NAMES_INPUT); }
    cBankSwitcherManager& Banks() const { return *mSurface->GetBankSwitcherManager(); }
    bool TalkbackLatches() const
    {
        // The object is looked up by name and cast without a check, so the name and the class have
        // to stay in step.
        return static_cast<const cTalkbackSettings*>(Router()->FindObject("Talkback Settings"))->IsLatching();
    }
    UBYTE MIDIChannel() const { return mEngine->GetMIDIManager()->GetMIDIChannel(); }
    cCustomMeteringManager& View() const { return *mRig->mMeteringViews[1]; }

    std::unique_ptr<cMardoMeteringRepeater> mRepeater;
    cChannelSelector* mSelector = nullptr;
    std::unique_ptr<cPatchManagerShowProxy> mScenes;
    std::unique_ptr<cShowStorageRig> mRig;
};
} // namespace

// Three snapshots carry the proof: defaults, stored and recalled. Stored must differ from defaults
// in every kept object, the reset must bring defaults back exactly, and only then does recalled
// being equal to stored show that the recall did the work.
TEST_F(ShowRoundTrip, EverySettingComesBackAndTheRecallIsReportedAfterItsLastMessage)
{
    // The console as it starts: what a reset goes back to.
    const std::vector<std::vector<UBYTE>> defaults = Statuses();
    // The show will keep the opposite of these starting values, latching off and encoder function
    // 2, so a setting that was not restored shows up.
    ASSERT_TRUE(TalkbackLatches());
    ASSERT_EQ(Banks().GetEncoderFunction(), 0);

    // The console as the show keeps it: a fader, a routing, processing, a name, a scene, a safe, a soft key,
    // the surface's and the screens' settings.
    cNetObject& inputMixer = Kept(KEPT_INPUT_MIXER);
    Send(inputMixer, sInputMixerParameters::FADER_BASE, WordBytes(0x7600));
    Send(inputMixer, sInputMixerParameters::MAIN_ASSIGN_BASE + 3, {1});
    Send(inputMixer, sInputMixerParameters::SEND_LEVEL_BASE + 2, WordBytes(0x7000));
    // This value is followed down to the board: its word must be there after the setting, gone
    // after the reset and back after the recall.
    SetGain(-1280);
    Send(Kept(KEPT_EQ), sParametricEQParameters::M_EQ_BYPASS, {1});
    Names().SetName(0, "Kick");
    StoreScene(kScene);
    SetSafe(1, true);
    SetSoftKey();
    Send(Banks(), cBankSwitcherManager::kEncoderFunction, {2});
    Send(Object("Talkback Settings"), PARAMETER_BASE, {0});
    Send(*mEngine->GetMIDIManager(), cMIDIManager::P_CHANNEL, {5});
    Send(*mSelector, kSelectorDisablePFL, {1});
    const tMeteringViewRows view = {{sChannelStripKey{STRIP_INPUT, 0}, sChannelStripKey{STRIP_INPUT, 1}}};
    View().SaveState(view);
    mRig->mPreferences->SetAutoPlayNextTrack(true);
    cQuickNameManager::Instance()->SetQuickNameAtIndex(QUICK_NAME_CHANNEL, "Kick", 0);
    sLibrary library;
    library.mKey = sLibraryKey("Lib", LIBRARY_LOCATION_USER, "T");
    // A QByteArray made from a literal ends at the first zero byte, so sample data written this
    // way must not contain one.
    library.mData = {QByteArray("\x01\x02")};
    ASSERT_TRUE(mRig->mLibraries->AddLibraryToList(library));
    mRig->mLibraries->UpdateLibraryFile(LIBRARY_LOCATION_USER);
    cScenePlaylistManager cueList;
    cueList.Entries()[0] = 4;
    ASSERT_TRUE(cueList.StoreCurrentPlaylist());
    Service(3);
    const std::vector<std::vector<UBYTE>> stored = Statuses();
    for (int kept = 0; kept < KEPT_COUNT; ++kept)
    {
        // An object still at its default would pass the comparison at the end even if the recall
        // did nothing to it.
        ASSERT_NE(stored[kept], defaults[kept]) << "object " << kept << " was set";
    }
    // Kept to compare byte for byte: the recall has to bring back the same scene file, not merely
    // some data for that scene.
    const QByteArray sceneFile = TestFiles::Read(GetPatchesDirectory() + "Patch005.dat");
    ASSERT_EQ(BoardWord(), EngineProbes::ExpectedInputAttenuatorWord(-1280));
    ASSERT_EQ(mMotorBoard.Position(0), FaderLaw::PositionOfGain(0x7600)) << "the surface's fader follows";
    ASSERT_FALSE(TalkbackLatches());
    ASSERT_EQ(MIDIChannel(), 5);
    ASSERT_TRUE(mSelector->IsPFLOnSelectDisabled());

    // Capturing starts before the store, so the counts at the end cover the store, the reset and
    // the recall.
    cLogCapture log;
    ASSERT_TRUE(mRig->Store("Gig"));
    EXPECT_EQ(mRig->mStoreFailed, 0);
    ASSERT_NE(mRig->mShows->GetShow(SHOW_LOCATION_USER, "Gig"), nullptr);

    // The console reset: every object back to its starting status, the rest cleared.
    for (int kept = 0; kept < KEPT_COUNT; ++kept)
    {
        // A status read from an object is also a valid payload for setting it, so the first
        // snapshot serves as the reset.
        Send(Kept(static_cast<eKept>(kept)), M_ALL_SET_CURRENT_STORE, defaults[kept]);
    }
    Names().SetName(0, "");
    Send(*mEngine->GetPatchManager(), cPatchManager::M_DELETE_SCENE, WordBytes(kScene));
    Send(Object("Talkback Settings"), PARAMETER_BASE, {1});
    Send(*mEngine->GetMIDIManager(), cMIDIManager::P_CHANNEL, {0});
    Send(*mSelector, kSelectorDisablePFL, {0});
    View().SaveState({{}});
    mRig->mPreferences->SetAutoPlayNextTrack(false);
    cQuickNameManager::Instance()->SetQuickNameAtIndex(QUICK_NAME_CHANNEL, "", 0);
    mRig->mLibraries->DeleteLibrary(library.mKey);
    cueList.Entries()[0] = cScenePlaylistManager::kEmpty;
    cueList.StoreCurrentPlaylist();
    Service(3);
    // Without these checks a value that survived the reset could pass for a recalled one.
    ASSERT_EQ(Statuses(), defaults);
    ASSERT_FALSE(mEngine->GetPatchManager()->HasData(kScene));
    ASSERT_NE(BoardWord(), EngineProbes::ExpectedInputAttenuatorWord(-1280));
    ASSERT_NE(mMotorBoard.Position(0), FaderLaw::PositionOfGain(0x7600));
    ASSERT_TRUE(TalkbackLatches());
    ASSERT_EQ(MIDIChannel(), 0);
    ASSERT_FALSE(mSelector->IsPFLOnSelectDisabled());

    // When the recall is reported, the last restoring messages have arrived.
    struct sAtReport
    {
        QString mName;
        // The initial values differ from the expected ones (0xFF against 2, true against false, 0
        // against 5), so the checks fail if the report never fills the struct.
        UBYTE mEncoderFunction = 0xFF;
        bool mLatching = true;
        UBYTE mMIDIChannel = 0;
        bool mDisablePFL = false;
        tMeteringViewRows mView;
    } atReport;
    // Qt calls slots in the order of their connection, and the rig connected its counter first.
    // Both run within the same emit, so atReport is filled by the time Recall sees the raised
    // count and returns.
    QObject::connect(mRig->mShows.get(), &cShowManager::ShowRecalled, [&] {
        atReport = {Names().GetName(0), Banks().GetEncoderFunction(), TalkbackLatches(), MIDIChannel(),
                    mSelector->IsPFLOnSelectDisabled(), View().GetRows()};
    });
    ASSERT_EQ(mRig->Recall("Gig"), cShowManager::RECALL_STARTED);
    // These checks use the values copied during the signal. Reading the live objects here would
    // also accept a message that arrived after the report.
    EXPECT_EQ(atReport.mName, "Kick");
    EXPECT_EQ(atReport.mEncoderFunction, 2);
    EXPECT_FALSE(atReport.mLatching);
    EXPECT_EQ(atReport.mMIDIChannel, 5);
    EXPECT_TRUE(atReport.mDisablePFL);
    EXPECT_EQ(atReport.mView, view);

    // From here on the live state is compared, after more servicing; the timing of the report is
    // no longer tested.
    Service(3);
    const std::vector<std::vector<UBYTE>> recalled = Statuses();
    for (int kept = 0; kept < KEPT_COUNT; ++kept)
    {
        EXPECT_EQ(recalled[kept], stored[kept]) << "object " << kept;
    }
    EXPECT_EQ(BoardWord(), EngineProbes::ExpectedInputAttenuatorWord(-1280));
    EXPECT_EQ(mMotorBoard.Position(0), FaderLaw::PositionOfGain(0x7600));
    EXPECT_TRUE(mEngine->GetPatchManager()->HasData(kScene));
    EXPECT_EQ(TestFiles::Read(GetPatchesDirectory() + "Patch005.dat"), sceneFile);
    EXPECT_TRUE(mRig->mPreferences->GetAutoPlayNextTrack());
    EXPECT_EQ(cQuickNameManager::Instance()->GetQuickNameAtIndex(QUICK_NAME_CHANNEL, 0), "Kick");
    EXPECT_EQ(mRig->mLibraries->GetCopyOfLibraryDataList(library.mKey), tLibraryData({QByteArray("\x01\x02")}));
    // The reset left kEmpty in this object's first entry, so the list is loaded again to see what
    // the recall brought back.
    cueList.LoadCurrentPlaylist();
    EXPECT_EQ(cueList.Entries()[0], 4);
    EXPECT_EQ(mRig->mShows->GetNetObject()->GetRecallState(), 0);
    // Right values alone do not rule out a failed seek on the way, so the log is checked as well.
    EXPECT_EQ(log.Count("Seek Failed"), 0);
    EXPECT_EQ(log.Count("cSceneArchiverRestorer - Seek Failed / Incomplete"), 0);
}
