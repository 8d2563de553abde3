// The talkback page on the whole console: its tiles per panel and place, each switch bound to talkback's
// assignment of its mix's first mix channel in the engine's patch bay (both ways), the panels rebuilt for a new
// mixer configuration, the trim turned reaching the talkback attenuator within its range, and a user without
// "Audio Settings" finding the tiles covered but the trim still his.

#include "Oru-Core/Components/ChannelStrips/ChannelStripWithAssignmentSwitch.h"
#include "Oru-Core/Components/Controls/SwitchWidget.h"
#include "Oru-Core/Components/Controls/ValueWidget.h"
#include "Oru-Core/Components/Frames/PermissionBlockingWidget.h"
#include "Oru-Core/Components/Frames/StyledPanel.h"
#include "Oru-Core/TouchScreen/Forms/UnitStatus.h"
#include "Oru-Core/TouchScreen/Setup/Audio/TalkbackAssignmentForm.h"
#include "Oru-Core/TouchScreen/Setup/SetupPages.h"
#include "kit/AssignmentTiles.h"
#include "kit/FormBindings.h"
#include "kit/RecordingListener.h"
#include "kit/Touches.h"

#include <QPointer>

namespace
{
constexpr int kTouchAndTurnSlot = 39;
constexpr UWORD kTrim = 0x1000;

// The tiles of Busy().
const sExpectedTile kBusyMixes[] = {
    {"Talkback Assign Switch Grp 0", 0, 0, 0},          {"Talkback Assign Switch Grp 1", 0, 1, 1},
    {"Talkback Assign Switch Grp 2", 0, 2, 2},          {"Talkback Assign Switch Grp 3", 0, 3, 3},
    {"Talkback Assign Switch Grp 4", 0, 4, 4},          {"Talkback Assign Switch St Grp 0", 0, 5, 5, true},
    {"Talkback Assign Switch St Grp 1", 0, 6, 7, true}, {"Talkback Assign Switch Aux 0", 0, 7, 9},
    {"Talkback Assign Switch Aux 1", 1, 0, 10},         {"Talkback Assign Switch St Aux 0", 1, 1, 11, true},
    {"Talkback Assign Switch Mtx 0", 1, 2, 17},         {"Talkback Assign Switch St Mtx 0", 1, 3, 18, true},
};
const sExpectedTile kBusyMains[] = {
    {"Talkback Assign Switch Main 0", 0, 0, 13, true},
    {"Talkback Assign Switch Main 2", 0, 1, 15},
};

class TalkbackAssignmentFormTest : public cAssignmentPageFixture
{
protected:
    // The page as the Setup frame makes it.
    void Open()
    {
        mForm = dynamic_cast<cTalkbackAssignmentForm*>(SetupPages::Row(SETUP_PAGE_TALKBACK).mMake(Managers()));
        ASSERT_NE(mForm, nullptr);
        ShowForm(mForm);
        LinkAll(200);
        Settle();
    }

    bool Assigned(UBYTE mixChannel) const override { return mMapper->IsTalkbackAssigned(mixChannel); }
    template <size_t kCount>
    void ExpectTiles(const cStyledPanel* panel, const sExpectedTile (&expected)[kCount])
    {
        cAssignmentPageFixture::ExpectTiles(panel, mForm->GetTiles(panel), expected);
    }

    // The touch-and-turn encoder turned (the trim touched first); the last value the attenuator told the listener
    // (-1: none).
    int TurnTrim(cRecordingListener& listener, int steps)
    {
        mProcessingBoard->TurnRotary(kTouchAndTurnSlot, steps);
        Settle(6);
        const std::vector<cKivNetMessage> messages = listener.WithMethod(kTrim);
        return messages.empty() || !messages.back().HasBytes(2) ? -1 : messages.back().GetUWORD(0);
    }

    cTalkbackAssignmentForm* mForm = nullptr;
};
} // namespace

TEST_F(TalkbackAssignmentFormTest, EveryMixHasOneSwitchOnItsFirstMixChannel)
{
    Configure(Busy());
    Open();
    EXPECT_TRUE(FormBindings::Problems().empty());
    ExpectTiles(mForm->GetMixesPanel(), kBusyMixes);
    ExpectTiles(mForm->GetMainsPanel(), kBusyMains);
    EXPECT_EQ(mForm->GetMainsPanel()->height(), 161);
    EXPECT_EQ(mForm->GetSettingsPanel()->GetTitle(), QStringLiteral("General"));

    // An assignment made elsewhere shows on its switch.
    cRecordingListener other("Another Unit");
    other.Send(mMapper->GetHandle(), static_cast<UWORD>(0x1036 + 11), {1});
    cChannelStripWithAssignmentSwitch* stereoAux = mForm->GetTiles(mForm->GetMixesPanel()).at(9);
    EXPECT_TRUE(SettleUntil([&] { return stereoAux->GetSwitch()->GetCurrentState() != 0; }));
}

// More mixes add tiles at once: the old drivers go with their tiles and the new switches are bound to the mixes'
// new mix channels.
TEST_F(TalkbackAssignmentFormTest, ANewConfigurationRebuildsThePanels)
{
    Open();
    QPointer<cStyledPanel> before = mForm->GetMixesPanel();
    Configure(TestMixerConfiguration(0, 1, 0, 0, 10, 0, MAIN_MIX_LR));
    EXPECT_TRUE(before.isNull());
    LinkAll(200);
    Settle();
    const sExpectedTile mixes[] = {
        {"Talkback Assign Switch St Grp 0", 0, 0, 0, true}, {"Talkback Assign Switch Aux 0", 0, 1, 2},
        {"Talkback Assign Switch Aux 1", 0, 2, 3},          {"Talkback Assign Switch Aux 2", 0, 3, 4},
        {"Talkback Assign Switch Aux 3", 0, 4, 5},          {"Talkback Assign Switch Aux 4", 0, 5, 6},
        {"Talkback Assign Switch Aux 5", 0, 6, 7},          {"Talkback Assign Switch Aux 6", 0, 7, 8},
        {"Talkback Assign Switch Aux 7", 1, 0, 9},          {"Talkback Assign Switch Aux 8", 1, 1, 10},
        {"Talkback Assign Switch Aux 9", 1, 2, 11},
    };
    const sExpectedTile mains[] = {{"Talkback Assign Switch Main 0", 0, 0, 12, true}};
    ExpectTiles(mForm->GetMixesPanel(), mixes);
    ExpectTiles(mForm->GetMainsPanel(), mains);
    EXPECT_EQ(mForm->GetMainsPanel()->height(), 161);
}

// The trim reaches the attenuator and stops at -24 dB; without "Audio Settings" the tiles are covered, the trim
// is not.
TEST_F(TalkbackAssignmentFormTest, TheTrimStaysUsableWhereTheTilesAreCovered)
{
    Open();
    cNetObject* attenuator = Router()->FindObject((UnitObjectPrefix() + "Talkback Digital Attenuator").constData());
    ASSERT_NE(attenuator, nullptr);
    cRecordingListener listener("Talkback Trim Listener");
    listener.ListenTo(*attenuator, kTrim, true);
    Settle(4);
    Touches::Tap(mForm->GetTrim());
    Settle(2);
    const int trimmed = TurnTrim(listener, -4);
    EXPECT_GE(trimmed, 0x6800);
    EXPECT_LT(trimmed, 0x8000);
    int least = trimmed;
    for (int i = 0; i < 12; ++i)
    {
        least = TurnTrim(listener, -40);
    }
    EXPECT_EQ(least, 0x6800) << "-24 dB is the least";

    auto covered = [this] {
        return Covered(mForm->GetTiles(mForm->GetMixesPanel())) + Covered(mForm->GetTiles(mForm->GetMainsPanel()));
    };
    ASSERT_FALSE(covered().isEmpty());
    EXPECT_FALSE(covered().contains(true)) << "nobody logged in has every permission";

    LogInWithoutAudioSettings();
    EXPECT_FALSE(covered().contains(false));
    EXPECT_EQ(mForm->GetTrim()->findChild<cPermissionBlockingWidget*>(), nullptr);
    // The login let go of the encoder; touched again, the trim takes it.
    EXPECT_EQ(TurnTrim(listener, 10), 0x6800) << "the encoder went with the old user";
    Touches::Tap(mForm->GetTrim());
    Settle(2);
    EXPECT_GT(TurnTrim(listener, 10), 0x6800) << "the trim is still the user's";
}
