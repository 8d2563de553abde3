// A show stored from the running engine and recalled into it after the console was changed: every value, the DSP
// words, the scenes, the safes, the surface's settings and the screens' files come back, and the recall is
// reported only after every restoring message was delivered.

#include "ShowStorageRig.h"

#include "Common/Audio/Core/AudioCoreDM.h"
#include "Common/Audio/Engine/EngineObjectNames.h"
#include "Common/Audio/Engine/EngineParameters.h"
#include "Common/Audio/Engine/NameColourManager.h"
#include "Common/Audio/Scenes/OruPatchManager.h"
#include "Common/Audio/Scenes/SceneSafeLayout.h"
#include "Common/Audio/Scenes/SceneSafeManager.h"
#include "Common/Shared/DataFileNames.h"
#include "Common/Shared/Discovery/UnitStageBoxDiscoveryObject.h"
#include "Common/Shared/FileLocations.h"
#include "KivNet/Core/ValueConversions.h"
#include "Oru-Core/Common/Discovery.h"
#include "Oru-Core/Common/ScenePlaylistManager.h"
#include "Oru-Core/Common/ShowManagerNetObject.h"
#include "../TestFiles.h"
#include "kit/BytesObject.h"
#include "kit/EngineProbes.h"
#include "kit/EngineRootFixture.h"
#include "kit/LogCapture.h"
#include "kit/RecordingListener.h"
#include "kit/StatusObject.h"

#include <gtest/gtest.h>

#include <memory>

namespace
{
constexpr UWORD kScene = 5;

std::vector<UBYTE> Word(UWORD value)
{
    return {static_cast<UBYTE>(value >> 8), static_cast<UBYTE>(value)};
}

class ShowRoundTrip : public cEngineRootFixture
{
protected:
    void SetUp() override
    {
        cEngineRootFixture::SetUp();
        ASSERT_EQ(BuildEngine().GetStatus(), cMardoBox::STATUS_STARTED);
        // The surface's objects (being built elsewhere) and the channel selector stand in as small objects.
        mBanks = std::make_unique<cStatusObject>("Bank Switcher Manager", std::vector<UBYTE>{3, 1, 0, 1});
        mSoftControls = std::make_unique<cStatusObject>("Surface Soft Controls", std::vector<UBYTE>{1});
        mTalkback = std::make_unique<cBytesObject>("Talkback Settings", 1);
        mTalkback->PresetBytes(PARAMETER_BASE, {1});
        mSelector = std::make_unique<cBytesObject>("Channel Selector", 4187);
        mSelector->PresetBytes(PARAMETER_BASE + 4186, {0});
        mMIDIManager = std::make_unique<cBytesObject>("MIDI Manager", 2);
        mMIDIManager->PresetBytes(PARAMETER_BASE + 1, {0});
        mScreen = std::make_unique<cRecordingListener>("Screen", 16);
        cDiscovery::Instance()->CreateUnitStageBoxDiscoveryObject("", nullptr);
        LinkAll(400);
        {
            cRegistryLocker lock;
            mScenes = std::make_unique<cPatchManagerShowProxy>(QString());
        }
        mRig = std::make_unique<cShowStorageRig>(mScenes.get(), [this] { Drain(); });
        LinkAll(400);
    }
    void TearDown() override
    {
        mRig.reset();
        {
            cRegistryLocker lock;
            mScenes.reset();
        }
        cDiscovery::Destroy();
        mScreen.reset();
        mSelector.reset();
        mMIDIManager.reset();
        mTalkback.reset();
        mSoftControls.reset();
        mBanks.reset();
        cEngineRootFixture::TearDown();
    }

    cAudioCoreDM& Core() const { return *mEngine->GetAudioCore(); }
    cNetObject& Object(const std::string& name) const
    {
        cNetObject* object = Router()->FindObject(name.c_str());
        EXPECT_NE(object, nullptr) << name;
        return *object;
    }
    void Send(const cNetObject& object, UWORD method, const std::vector<UBYTE>& data)
    {
        mScreen->Send(object.GetHandle(), method, data);
        Drain();
    }
    cNetObject& Attenuator() const { return Object(ObjectName(OBJECT_INPUT_DIGITAL_ATTENUATOR, 0)); }
    cNetObject& EQ() const { return Object(ObjectName(OBJECT_INPUT_PARAMETRIC_EQ, 0)); }
    void SetGain(GAIN gain) { Send(Attenuator(), sDigitalAttenuatorParameters::P_GAIN, Word(SWORDToUWORD(gain))); }
    static ULONG ExpectedWord(GAIN gain) { return EngineProbes::ExpectedInputAttenuatorWord(gain); }
    ULONG BoardWord() { return EngineProbes::InputAttenuatorWord(*mEngine, *mBoard); }
    std::vector<UBYTE> Status(const cNetObject& object)
    {
        return EngineProbes::StatusOf(*mScreen, object, [this] { Drain(); });
    }
    void SetSafe(UBYTE input, bool on)
    {
        Send(*Core().GetSceneSafeManager(),
             static_cast<UWORD>(PARAMETER_BASE + SceneSafeLayout::FlagParameter(SAFE_INPUT, input, 6)),
             {static_cast<UBYTE>(on ? 1 : 0)});
    }
    cNameColourManager& Names() const { return *Core().GetNameColourManager(cAudioCoreDM::NAMES_INPUT); }

    std::unique_ptr<cStatusObject> mBanks;
    std::unique_ptr<cStatusObject> mSoftControls;
    std::unique_ptr<cBytesObject> mTalkback;
    std::unique_ptr<cBytesObject> mSelector;
    std::unique_ptr<cBytesObject> mMIDIManager;
    std::unique_ptr<cRecordingListener> mScreen;
    std::unique_ptr<cPatchManagerShowProxy> mScenes;
    std::unique_ptr<cShowStorageRig> mRig;
};
} // namespace

TEST_F(ShowRoundTrip, EverySettingComesBackAndTheRecallIsReportedAfterItsLastMessage)
{
    // The console as the show keeps it.
    SetGain(-1280);
    Send(EQ(), sParametricEQParameters::M_EQ_BYPASS, {1});
    Names().SetName(0, "Kick");
    Send(*mEngine->GetPatchManager(), cPatchManager::M_STORE, Word(kScene));
    SetSafe(1, true);
    mRig->mPreferences->SetAutoPlayNextTrack(true);
    cQuickNameManager::Instance()->SetQuickNameAtIndex(QUICK_NAME_CHANNEL, "Kick", 0);
    sLibrary library;
    library.mKey = sLibraryKey("Lib", LIBRARY_LOCATION_USER, "T");
    library.mData = {QByteArray("\x01\x02")};
    ASSERT_TRUE(mRig->mLibraries->AddLibraryToList(library));
    mRig->mLibraries->UpdateLibraryFile(LIBRARY_LOCATION_USER);
    cScenePlaylistManager cueList;
    cueList.Entries()[0] = 4;
    ASSERT_TRUE(cueList.StoreCurrentPlaylist());
    const std::vector<UBYTE> attenuator = Status(Attenuator());
    const std::vector<UBYTE> eq = Status(EQ());
    const std::vector<UBYTE> safes = Status(*Core().GetSceneSafeManager());
    const QByteArray sceneFile = TestFiles::Read(GetPatchesDirectory() + "Patch005.dat");
    ASSERT_EQ(BoardWord(), ExpectedWord(-1280));

    cLogCapture log;
    ASSERT_TRUE(mRig->Store("Gig"));
    EXPECT_EQ(mRig->mStoreFailed, 0);
    ASSERT_NE(mRig->mShows->GetShow(SHOW_LOCATION_USER, "Gig"), nullptr);

    // Everything changed.
    SetGain(-2560);
    Send(Attenuator(), sDigitalAttenuatorParameters::P_MUTE, {1});
    Send(EQ(), sParametricEQParameters::M_EQ_BYPASS, {0});
    Names().SetName(0, "Snare");
    Send(*mEngine->GetPatchManager(), cPatchManager::M_DELETE_SCENE, Word(kScene));
    SetSafe(1, false);
    mBanks->SetStatus({3, 0, 0, 0});
    mRig->mPreferences->SetAutoPlayNextTrack(false);
    cQuickNameManager::Instance()->SetQuickNameAtIndex(QUICK_NAME_CHANNEL, "", 0);
    mRig->mLibraries->DeleteLibrary(library.mKey);
    cueList.Entries()[0] = cScenePlaylistManager::kEmpty;
    cueList.StoreCurrentPlaylist();
    ASSERT_NE(Status(Attenuator()), attenuator);
    ASSERT_NE(Status(*Core().GetSceneSafeManager()), safes);
    ASSERT_FALSE(mEngine->GetPatchManager()->HasData(kScene));
    ASSERT_EQ(BoardWord(), 0u) << "muted";

    // When the recall is reported, the last restoring messages have arrived.
    QString nameAtReport;
    std::vector<UBYTE> banksAtReport;
    QObject::connect(mRig->mShows.get(), &cShowManager::ShowRecalled, [&] {
        nameAtReport = Names().GetName(0);
        banksAtReport = mBanks->GetStatus();
    });
    mSoftControls->Clear();
    ASSERT_EQ(mRig->Recall("Gig"), cShowManager::RECALL_STARTED);
    EXPECT_EQ(nameAtReport, "Kick");
    EXPECT_EQ(banksAtReport, (std::vector<UBYTE>{3, 1, 0, 1}));
    EXPECT_EQ(mSoftControls->Received(PARAMETER_BASE), std::vector<std::vector<UBYTE>>{{0}})
        << "the soft controls hear that the mixer configuration stays";
    EXPECT_EQ(mBanks->Count(PARAMETER_BASE + 8), 1);

    EXPECT_EQ(Status(Attenuator()), attenuator);
    EXPECT_EQ(Status(EQ()), eq);
    EXPECT_EQ(BoardWord(), ExpectedWord(-1280));
    EXPECT_EQ(Status(*Core().GetSceneSafeManager()), safes);
    EXPECT_TRUE(mEngine->GetPatchManager()->HasData(kScene));
    EXPECT_EQ(TestFiles::Read(GetPatchesDirectory() + "Patch005.dat"), sceneFile);
    EXPECT_TRUE(mRig->mPreferences->GetAutoPlayNextTrack());
    EXPECT_EQ(cQuickNameManager::Instance()->GetQuickNameAtIndex(QUICK_NAME_CHANNEL, 0), "Kick");
    EXPECT_EQ(mRig->mLibraries->GetCopyOfLibraryDataList(library.mKey), tLibraryData({QByteArray("\x01\x02")}));
    cueList.LoadCurrentPlaylist();
    EXPECT_EQ(cueList.Entries()[0], 4);
    EXPECT_EQ(mRig->mShows->GetNetObject()->GetRecallState(), 0);
    EXPECT_EQ(log.Count("Seek Failed"), 0);
}
