// The delay and insert tiles of the overview screens against the whole console in this process: the delay tile
// shows the selected channel's own delay in the units and at the temperature "Delay Settings" holds for its kind,
// follows the channel and drops the old one's links; the insert tile shows the selected channel's insert through
// the channel selector.

#include "Common/Audio/Processing/Insert.h"
#include "KivNet/Core/RegistryRouter.h"
#include "Oru-Core/Components/Controls/SwitchWidget.h"
#include "Oru-Core/Components/Controls/ValueWidget.h"
#include "Oru-Core/Components/Pictures/TextDisplay.h"
#include "Oru-Core/TouchScreen/Processing/DelayOverviewForm.h"
#include "Oru-Core/TouchScreen/Processing/DelayPage.h"
#include "Oru-Core/TouchScreen/Processing/InsertOverviewForm.h"
#include "Oru-Core/TouchScreen/Processing/OverviewTileParts.h"
#include "Oru-Core/TouchScreen/Processing/PreampOverviewForm.h"
#include "Oru-Core/UIModel/Channels/AudioSendPoint.h"
#include "Oru-Core/UIModel/Channels/AudioSendRecievePointManager.h"
#include "Oru-Core/UIModel/Channels/Channel.h"
#include "Oru-Core/UIModel/Channels/Socket.h"
#include "Oru-Core/UIModel/Channels/SocketManager.h"
#include "kit/ProcessingScreenFixture.h"
#include "kit/RecordingListener.h"

#include <memory>
#include <vector>

namespace
{
constexpr UWORD kInputUnits = 4096;
constexpr UWORD kMixUnits = 4098;
constexpr UWORD kTemperature = 4102;

class ProcessingOverviewTilesTest : public cProcessingScreenFixture
{
protected:
    void TearDown() override
    {
        mTiles.reset();
        mSender.reset();
        cProcessingScreenFixture::TearDown();
    }
    bool Start()
    {
        if (!StartConsole())
        {
            return false;
        }
        Settle();
        mSender = std::make_unique<cRecordingListener>("Overview Test Sender", 2);
        mTiles = std::make_unique<QWidget>();
        mTiles->resize(400, 300);
        mTiles->show();
        return true;
    }
    void SendTo(const char* object, UWORD method, const std::vector<UBYTE>& data)
    {
        cNetObject* target = Router()->FindObject(object);
        ASSERT_NE(target, nullptr) << object;
        mSender->Send(target->GetHandle(), method, data);
        Settle(3);
    }
    static std::vector<UBYTE> Word(UWORD value) { return {static_cast<UBYTE>(value >> 8), static_cast<UBYTE>(value)}; }
    // The insert of input 2 patched or unpatched, as the channel mapper's patching does.
    void AssignInsert(bool assigned)
    {
        {
            cRegistryLocker lock;
            auto* insert = dynamic_cast<cInsertNetObject*>(Router()->FindObject("Insert, Input Channel 02"));
            ASSERT_NE(insert, nullptr);
            insert->SetAssigned(assigned);
        }
        Settle(3);
    }
    // Patches the channel to a source, as the patchbay does.
    void Patch(cChannel* channel, cAudioSendPoint* left, cAudioSendPoint* right = nullptr)
    {
        cAudioSendPoint* none = Points()->GetSendPoint(SOURCE_MUTED_CHANNEL, 0);
        channel->SetInputSources(left ? left : none, right ? right : none);
        LinkAll(2000);
        Settle(4);
    }
    static cAudioSendRecievePointManager* Points() { return cOruUIManagerHolder::Instance()->GetPointManager(); }
    static double Number(const cValueWidget* field)
    {
        return field->GetText().split(QLatin1Char(' ')).first().toDouble();
    }

    std::unique_ptr<cRecordingListener> mSender;
    std::unique_ptr<QWidget> mTiles;
};
} // namespace

// Input 3 with 4800 samples of delay: in feet at 20 degrees C the tile reads 4800 / 48000 s x (331.3 + 0.606 x 20)
// m/s x 3.28; at 0 degrees the same delay reads shorter without a change of the delay; in milliseconds 100. The
// bypass shows "Bypassed". A mix takes the mix units (samples) and its own delay object; input 3's delay changed
// then leaves the tile alone. After a change of the mixes the same mix links afresh.
TEST_F(ProcessingOverviewTilesTest, TheDelayTileShowsTheChannelsDelayInTheUnitsOfItsKind)
{
    ASSERT_TRUE(Start());
    auto* tile = new cDelayOverviewForm(Managers(), mTiles.get());
    tile->Setup(QStringLiteral("Input"));
    tile->show();
    cChannel* third = Channels()->GetChannel(STRIP_INPUT, 2);
    Select(third);
    Settle();
    EXPECT_EQ(tile->GetChannel(), third);
    EXPECT_EQ(tile->GetLinkedObject(), QByteArray("Delay, Input Channel 03 - Intermediate"));

    SendTo("Delay Settings", kTemperature, Word(0x8000 + 20 * 256));
    SendTo("Delay Settings", kInputUnits, {2});
    SendTo("Delay, Input Channel 03 - Intermediate", cDelayPage::kDelayParameter, Word(4800));
    const double feet = 4800.0 / 48000.0 * (331.3 + 0.606 * 20) * 3.28;
    EXPECT_NEAR(Number(tile->GetDelayField()), feet, 0.01) << tile->GetDelayField()->GetText().toStdString();
    SendTo("Delay Settings", kTemperature, Word(0x8000));
    EXPECT_NEAR(Number(tile->GetDelayField()), 4800.0 / 48000.0 * 331.3 * 3.28, 0.01);
    SendTo("Delay Settings", kInputUnits, {0});
    EXPECT_NEAR(Number(tile->GetDelayField()), 100.0, 0.001);
    SendTo("Delay Settings", kInputUnits, {7});
    EXPECT_NEAR(Number(tile->GetDelayField()), 100.0, 0.001) << "an index past 3 changes nothing";

    EXPECT_FALSE(tile->GetBypassedText()->isVisible());
    SendTo("Delay, Input Channel 03 - Intermediate", cDelayPage::kBypassParameter, {1});
    EXPECT_TRUE(tile->GetBypassedText()->isVisible());
    EXPECT_EQ(tile->GetBypassedText()->GetText(), QStringLiteral("Bypassed"));

    cChannel* mix = Channels()->GetActiveMixChannels().value(1);
    ASSERT_NE(mix, nullptr);
    char object[64];
    std::snprintf(object, sizeof object, "Delay, Mix Channel %02d - Intermediate", mix->GetIndex() + 1);
    SendTo("Delay Settings", kMixUnits, {3});
    Select(mix);
    Settle();
    EXPECT_EQ(tile->GetLinkedObject(), QByteArray(object));
    SendTo(object, cDelayPage::kDelayParameter, Word(960));
    EXPECT_NEAR(Number(tile->GetDelayField()), 960, 0.001) << "samples";
    EXPECT_FALSE(tile->GetBypassedText()->isVisible());
    SendTo("Delay, Input Channel 03 - Intermediate", cDelayPage::kDelayParameter, Word(2400));
    EXPECT_NEAR(Number(tile->GetDelayField()), 960, 0.001) << "input 3 unlinked";

    tile->MixerConfigurationChanged();
    EXPECT_EQ(tile->GetChannel(), nullptr);
    tile->ChangeChannel(mix);
    Settle();
    EXPECT_EQ(tile->GetChannel(), mix);
    SendTo(object, cDelayPage::kDelayParameter, Word(1000));
    EXPECT_NEAR(Number(tile->GetDelayField()), 1000, 0.001);

    Select(Channels()->GetChannel(STRIP_DCA, 0));
    EXPECT_EQ(tile->GetChannel(), mix) << "a DCA is not shown";
}

// Input 2's insert patched and bypassed in the engine, seen through the channel selector: unassigned shows
// "Unassigned" in white and no bypass text whatever the bypass says; assigned shows "Assigned" in yellow and the
// last bypass text again.
TEST_F(ProcessingOverviewTilesTest, TheInsertTileShowsAssignedAndBypassedFromTheChannelSelector)
{
    ASSERT_TRUE(Start());
    auto* tile = new cInsertOverviewForm(Managers(), mTiles.get());
    tile->Setup(QStringLiteral("Input"));
    tile->show();
    SelectOnEngine(Channels()->GetChannel(STRIP_INPUT, 1));
    Settle();
    EXPECT_EQ(tile->GetAssignedText()->GetText(), QStringLiteral("Unassigned"));
    EXPECT_EQ(tile->GetAssignedText()->GetStyle(), TileTextStyle(TILE_TEXT_WHITE));
    EXPECT_FALSE(tile->GetBypassedText()->isVisible());

    SendTo("Channel Selector", 8207, {1});
    EXPECT_FALSE(tile->GetBypassedText()->isVisible()) << "not assigned";
    AssignInsert(true);
    EXPECT_EQ(tile->GetAssignedText()->GetText(), QStringLiteral("Assigned"));
    EXPECT_EQ(tile->GetAssignedText()->GetStyle(), TileTextStyle(TILE_TEXT_YELLOW));
    EXPECT_TRUE(tile->GetBypassedText()->isVisible());
    EXPECT_EQ(tile->GetBypassedText()->GetText(), QStringLiteral("Bypassed"));
    SendTo("Channel Selector", 8207, {0});
    EXPECT_TRUE(tile->GetBypassedText()->GetText().isEmpty());
    AssignInsert(false);
    EXPECT_EQ(tile->GetAssignedText()->GetText(), QStringLiteral("Unassigned"));
    EXPECT_FALSE(tile->GetBypassedText()->isVisible());
}

// The source text of a channel: a mono source loses its commas; a stereo pair whose partner's description has a
// comma shows the left description without commas, a slash and the partner's text after its comma and blank.
TEST_F(ProcessingOverviewTilesTest, ThePreampTileNamesAStereoPairsSourcesTogether)
{
    struct sCase
    {
        const char* mOwn;
        const char* mPartner;
        bool mStereo;
        const char* mShown;
    };
    const sCase cases[] = {
        {"Input, 1", "Input, 2", true, "Input 1/2"},
        {"Local, 1", "FX 2 Out", true, "Local 1"},
        {"Input, 1", "Input, 2", false, "Input 1"},
        {"Stage, Rack, 3", "Stage, 4", true, "Stage Rack 3/4"},
    };
    for (const sCase& c : cases)
    {
        EXPECT_EQ(cPreampOverviewForm::SourceText(QString::fromLatin1(c.mOwn), QString::fromLatin1(c.mPartner),
                                                  c.mStereo),
                  QString::fromLatin1(c.mShown))
            << c.mOwn;
    }
}

// Input 3 on local socket 2 (a socket with a pre-amp): the tile names the socket, shows the gain and 48 V, trim,
// polarity and the high-pass filter; a gain of +30 dB set through the channel selector reads 30, with the pad in
// 20 dB lower (the wire's 0x8000 = 0 dB, 256 steps a dB); 48 V on lights its switch. An FX output as the source
// hides gain and 48 V and keeps trim; a mix hides the high-pass filter.
TEST_F(ProcessingOverviewTilesTest, ThePreampTileShowsTheSelectedChannelsPreampThroughTheSelector)
{
    ASSERT_TRUE(Start());
    auto* tile = new cPreampOverviewForm(Managers(), mTiles.get());
    tile->Setup(QStringLiteral("Input"), QStringLiteral("Preamp"));
    tile->resize(310, 270);
    tile->show();
    cChannel* third = Channels()->GetChannel(STRIP_INPUT, 2);
    cSocket* socket = LocalSocket(1);
    ASSERT_NE(socket, nullptr);
    ASSERT_TRUE(socket->HasPreamp());
    Patch(third, socket->GetSendPoint());
    SelectOnEngine(third);
    Settle();
    EXPECT_EQ(tile->GetChannel(), third);
    EXPECT_EQ(tile->GetSourceDescription()->GetText(),
              socket->GetSendPoint()->CreateDescription().remove(QLatin1Char(',')));
    EXPECT_TRUE(tile->GetPreampPanel()->isVisible());
    EXPECT_TRUE(tile->GetHPFPanel()->isVisible());

    const UWORD gain = 0x8000 + 30 * 256;
    SendTo("Channel Selector", 8184, Word(gain));
    EXPECT_EQ(tile->GetGainValue()->GetText().split(QLatin1Char(' ')).first(),
              QString::number((gain - 0x8000) / 256));
    SendTo("Channel Selector", 8187, {1});
    EXPECT_EQ(tile->GetGainValue()->GetText().split(QLatin1Char(' ')).first(),
              QString::number((gain - 0x8000 - 5120) / 256));
    SendTo("Channel Selector", 8186, {1});
    EXPECT_EQ(tile->Get48VSwitch()->GetCurrentState(), 1);
    EXPECT_FALSE(tile->GetTrimValue()->GetText().isEmpty());

    Patch(third, Points()->GetSendPoint(SOURCE_FX_OUTPUT, 0));
    EXPECT_FALSE(tile->GetPreampPanel()->isVisible());
    EXPECT_TRUE(tile->GetTrimValue()->isVisible());

    Select(Channels()->GetActiveMixChannels().value(0));
    EXPECT_FALSE(tile->GetHPFPanel()->isVisible());
    Select(Channels()->GetChannel(STRIP_DCA, 0));
    EXPECT_NE(tile->GetChannel(), nullptr);
    EXPECT_EQ(tile->GetChannel()->GetKind(), CHANNEL_KIND_MIX) << "a DCA is not shown";
}
