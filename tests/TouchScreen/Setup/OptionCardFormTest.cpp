// The I/O port page on the whole console with a card in the simulated board's slot: the fitted card's name and
// settings panel; the Pallo card's redundancy mode chosen by touch reaching the engine's card status, with its
// description; the MADI card's redundant link, input routing and auxiliary BNC mode chosen by touch reaching the
// engine's card settings and the card, and settings made elsewhere moving the controls.

#include "Common/Audio/IO/MADIOptionCard.h"
#include "Common/Audio/IO/PalloOptionCardStatus.h"
#include "Oru-Core/Components/Controls/SwitchWidget.h"
#include "Oru-Core/Components/Frames/ListSelectionWidget.h"
#include "Oru-Core/Components/Pictures/TextDisplay.h"
#include "Oru-Core/TouchScreen/Forms/UnitStatus.h"
#include "Oru-Core/TouchScreen/Setup/Audio/MADIOptionCardForm.h"
#include "Oru-Core/TouchScreen/Setup/Audio/OptionCardForm.h"
#include "Oru-Core/TouchScreen/Setup/Audio/PalloOptionCardForm.h"
#include "Oru-Core/TouchScreen/Setup/SetupPages.h"
#include "Oru-Core/UIModel/Devices/OptionCard.h"
#include "Oru-Core/UIModel/Devices/PalloOptionCard.h"
#include "kit/ConsoleScreenFixture.h"
#include "kit/DropDowns.h"
#include "kit/FormBindings.h"
#include "kit/RecordingListener.h"

#include <QTextEdit>

namespace
{
constexpr UBYTE kNoCard = 0;
constexpr UBYTE kPalloIdentity = 3;
constexpr UBYTE kMADIIdentity = 4;

class OptionCardFormTest : public cConsoleScreenFixture
{
protected:
    // The console with the card fitted, and the page made as the setup frame makes it.
    void Open(UBYTE identity)
    {
        if (identity != kNoCard)
        {
            mBoard->SetOptionCard(identity);
        }
        ASSERT_TRUE(StartConsole());
        mForm = dynamic_cast<cOptionCardForm*>(SetupPages::Row(SETUP_PAGE_IO_PORT).mMake(Managers()));
        ASSERT_NE(mForm, nullptr);
        ShowForm(mForm);
        LinkAll(200);
        Settle();
    }
    template <class tObject>
    tObject* Engine(const char* name)
    {
        return dynamic_cast<tObject*>(Router()->FindObject((UnitObjectPrefix() + name).constData()));
    }

    cOptionCardForm* mForm = nullptr;
};

struct sCardCase
{
    UBYTE mIdentity;
    ULONG mType;
    const char* mPanel; // the settings panel's class, null for none
};

class OptionCardPanelTest : public OptionCardFormTest, public ::testing::WithParamInterface<sCardCase>
{
};
} // namespace

// The page names the fitted card and hosts a settings panel only for the two cards that have settings here.
TEST_P(OptionCardPanelTest, TheCardIsNamedAndOnlyItsOwnPanelIsMade)
{
    const sCardCase& card = GetParam();
    Open(card.mIdentity);
    EXPECT_EQ(mForm->GetCardTypeLabel()->GetText(), cOptionCard::GetOptionCardName(card.mType));
    QWidget* panel = mForm->GetSettingsPanel();
    if (!card.mPanel)
    {
        EXPECT_EQ(panel, nullptr);
        EXPECT_TRUE(mForm->GetCardPanel()->children().isEmpty());
        return;
    }
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->objectName(), card.mPanel);
    EXPECT_EQ(FormBindings::Problems(), std::vector<std::string>());
    EXPECT_EQ(panel->parentWidget(), mForm->GetCardPanel());
}

INSTANTIATE_TEST_SUITE_P(Cards, OptionCardPanelTest,
                         ::testing::Values(sCardCase{kNoCard, cOptionCard::OPTION_CARD_NONE, nullptr},
                                           sCardCase{kPalloIdentity, cOptionCard::OPTION_CARD_PALLO,
                                                     "cPalloOptionCardForm"},
                                           sCardCase{kMADIIdentity, cOptionCard::OPTION_CARD_MADI,
                                                     "cMADIOptionCardForm"}),
                         [](const ::testing::TestParamInfo<sCardCase>& info) {
                             return std::string("Identity") + std::to_string(info.param.mIdentity);
                         });

// Fresh battery-backed memory holds redundancy on: the list shows mode 0 with its description; a mode chosen by
// touch reaches the engine's card status as its redundancy and routing, and a mode chosen elsewhere moves the list.
TEST_F(OptionCardFormTest, ThePalloModeChosenReachesTheCardStatus)
{
    Open(kPalloIdentity);
    auto* pallo = dynamic_cast<cPalloOptionCardForm*>(mForm->GetSettingsPanel());
    ASSERT_NE(pallo, nullptr);
    auto* status = Engine<cPalloOptionCardStatus>(cPalloOptionCard::kStatusObjectName);
    ASSERT_NE(status, nullptr);
    cListSelectionWidget* list = pallo->GetModeList();
    ASSERT_EQ(list->GetItemCount(), 3);
    ASSERT_TRUE(SettleUntil([&] { return list->GetCurrentIndex() == 0; }));
    EXPECT_EQ(list->GetSelectedItemText(), "1- Redundancy On");
    EXPECT_TRUE(pallo->GetDescription()->toPlainText().startsWith("Used for two cable redundant backup\n"));

    DropDowns::Pick(list, 2, [this] { Settle(4); });
    EXPECT_EQ(list->GetSelectedItemText(), "3- Redundancy Off: In1-32 Link1, 33-64 Link2");
    EXPECT_TRUE(pallo->GetDescription()->toPlainText().startsWith("Link 1 (inputs 1-32):\n"));
    ASSERT_TRUE(SettleUntil([&] { return !status->GetRedundancy() && status->GetInputRoutingMode() == 1u; }));

    // A scene recall or another unit sets the card's routing back to 0: the list follows with mode 1.
    constexpr UWORD kStatusRouting = 0x1004;
    cRecordingListener other("Another Unit");
    other.Send(status->GetHandle(), kStatusRouting, {0});
    EXPECT_TRUE(SettleUntil([&] { return list->GetCurrentIndex() == 1; }));
    EXPECT_TRUE(pallo->GetDescription()->toPlainText().startsWith("Link 1 (inputs 1-64) Example:\n"));
}

class MADIOptionCardFormTest : public OptionCardFormTest
{
protected:
    void SetUp() override
    {
        OptionCardFormTest::SetUp();
        Open(kMADIIdentity);
        mMADI = dynamic_cast<cMADIOptionCardForm*>(mForm->GetSettingsPanel());
        ASSERT_NE(mMADI, nullptr);
        mStatus = Engine<cMADIOptionCardStatus>("MADI Set-up Option Card");
        ASSERT_NE(mStatus, nullptr);
    }
    QList<UBYTE> RoutingStates() const
    {
        QList<UBYTE> states;
        for (int i = 0; i < cMADIOptionCardForm::kRoutingSwitches; ++i)
        {
            states.append(mMADI->GetRoutingSwitch(i)->GetCurrentState());
        }
        return states;
    }

    cMADIOptionCardForm* mMADI = nullptr;
    cMADIOptionCardStatus* mStatus = nullptr;
};

TEST_F(MADIOptionCardFormTest, TheRedundantLinkHidesTheRoutingAndReachesTheCard)
{
    cSwitchWidget* link = mMADI->GetRedundantLinkSwitch();
    ASSERT_EQ(link->GetCurrentState(), mStatus->GetSetting(cMADIOptionCardStatus::P_REDUNDANT_LINK));
    if (link->GetCurrentState() != 0)
    {
        Touches::Tap(link);
        ASSERT_TRUE(SettleUntil([&] { return mStatus->GetSetting(cMADIOptionCardStatus::P_REDUNDANT_LINK) == 0; }));
    }
    EXPECT_TRUE(mMADI->GetInputRoutingSection()->isVisible());
    Touches::Tap(link);
    EXPECT_TRUE(SettleUntil([&] { return mStatus->GetSetting(cMADIOptionCardStatus::P_REDUNDANT_LINK) == 1; }));
    EXPECT_FALSE(mMADI->GetInputRoutingSection()->isVisible());
    Touches::Tap(link);
    EXPECT_TRUE(SettleUntil([&] { return mStatus->GetSetting(cMADIOptionCardStatus::P_REDUNDANT_LINK) == 0; }));
    EXPECT_TRUE(mMADI->GetInputRoutingSection()->isVisible());
}

// Each switch is one bit of the mask; a mask from elsewhere sets the switches and is not sent back changed.
TEST_F(MADIOptionCardFormTest, TheRoutingSwitchesAreTheBitsOfTheMask)
{
    ASSERT_TRUE(SettleUntil([&] { return mStatus->GetSetting(cMADIOptionCardStatus::P_INPUT_ROUTING) == 0; }));
    ASSERT_EQ(RoutingStates(), QList<UBYTE>({0, 0, 0, 0, 0, 0, 0, 0}));
    Touches::Tap(mMADI->GetRoutingSwitch(3));
    ASSERT_TRUE(SettleUntil([&] { return mStatus->GetSetting(cMADIOptionCardStatus::P_INPUT_ROUTING) == 0x08; }));
    EXPECT_TRUE(SettleUntil([&] {
        const auto writes = mBoard->OptionCardModel().MADIWrites();
        return !writes.empty() && writes.back().mRouting == 0x08;
    }));
    Touches::Tap(mMADI->GetRoutingSwitch(3));
    ASSERT_TRUE(SettleUntil([&] { return mStatus->GetSetting(cMADIOptionCardStatus::P_INPUT_ROUTING) == 0; }));

    cRecordingListener other("Another Unit");
    other.Send(mStatus->GetHandle(), cMADIOptionCardStatus::P_INPUT_ROUTING, {0x81});
    EXPECT_TRUE(SettleUntil([&] { return RoutingStates() == QList<UBYTE>({1, 0, 0, 0, 0, 0, 0, 1}); }));
    Settle(20);
    EXPECT_EQ(mStatus->GetSetting(cMADIOptionCardStatus::P_INPUT_ROUTING), 0x81);
    EXPECT_EQ(mMADI->GetRoutingMaskSwitch()->GetCurrentState(), 0x81);
}

// The combo offers three modes with the card's values 0, 1 and 3; a 2 set elsewhere is stored as 3 and shown as
// "Word Clock Out".
TEST_F(MADIOptionCardFormTest, TheAuxBNCModeComboCarriesTheCardsValues)
{
    cListSelectionWidget* combo = mMADI->GetAuxBNCModeCombo();
    ASSERT_EQ(combo->GetItemCount(), 3);
    EXPECT_EQ(combo->GetSelectedItemText(), "In 1 Thru");
    DropDowns::Pick(combo, 2, [this] { Settle(4); });
    EXPECT_EQ(combo->GetSelectedItemText(), "Word Clock Out");
    ASSERT_TRUE(SettleUntil([&] { return mStatus->GetSetting(cMADIOptionCardStatus::P_AUX_BNC_MODE) == 3; }));
    DropDowns::Pick(combo, 1, [this] { Settle(4); });
    ASSERT_TRUE(SettleUntil([&] { return mStatus->GetSetting(cMADIOptionCardStatus::P_AUX_BNC_MODE) == 1; }));

    cRecordingListener other("Another Unit");
    other.Send(mStatus->GetHandle(), cMADIOptionCardStatus::P_AUX_BNC_MODE, {2});
    EXPECT_TRUE(SettleUntil([&] { return combo->GetSelectedItemText() == "Word Clock Out"; }));
    EXPECT_EQ(mStatus->GetSetting(cMADIOptionCardStatus::P_AUX_BNC_MODE), 3);
}
