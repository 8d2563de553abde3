#include "Common/Audio/Engine/EngineObjectNames.h"
#include "Common/Audio/IO/PalloOptionCardStatus.h"
#include "KivNet/Core/SystemBuilder.h"
#include "Oru-Core/Common/OptionCards/PalloOptionCard.h"
#include "Oru-Core/Managers/UIOptionCardManager.h"
#include "kit/EngineRootFixture.h"
#include "kit/LogCapture.h"
#include "kit/RecordingListener.h"
#include "kit/RouterFixture.h"

#include <memory>
#include <vector>

// The manager with stand-ins for the engine's slot object and the Pallo card's status object.
class UIOptionCardManagerTest : public cRouterFixture
{
protected:
    void SetUp() override
    {
        cRouterFixture::SetUp();
        mSlot = std::make_unique<cRecordingListener>("Option Card Net Object", 1);
        mStatus = std::make_unique<cRecordingListener>(ObjectName(OBJECT_PALLO_OPTION_CARD_STATUS), 5);
        mManager = std::make_unique<cUIOptionCardManager>();
        LinkAll();
        Drain();
    }
    void TearDown() override
    {
        mManager.reset();
        mStatus.reset();
        mSlot.reset();
        cRouterFixture::TearDown();
    }
    void SendCode(UBYTE code)
    {
        mSlot->Send(mManager->GetHandle(), 0x1000, {code});
        Drain();
        LinkAll();
        Drain();
    }

    std::unique_ptr<cRecordingListener> mSlot;
    std::unique_ptr<cRecordingListener> mStatus;
    std::unique_ptr<cUIOptionCardManager> mManager;
};

TEST_F(UIOptionCardManagerTest, EachCardCodeGivesTheCardOfItsType)
{
    EXPECT_EQ(mManager->GetOptionCard(), nullptr) << "no card before the first code";
    struct sCase
    {
        UBYTE mCode;
        eOptionCardType mType;
    };
    const sCase cases[] = {{2, OPTION_CARD_ETHERSOUND}, {4, OPTION_CARD_MADI},  {6, OPTION_CARD_MMO},
                           {8, OPTION_CARD_ETHERSOUND}, {11, OPTION_CARD_DANTE}, {14, OPTION_CARD_WAVES},
                           {15, OPTION_CARD_WAVES},     {0, OPTION_CARD_NONE},   {1, OPTION_CARD_NONE},
                           {5, OPTION_CARD_NONE},       {16, OPTION_CARD_NONE},  {255, OPTION_CARD_NONE}};
    for (const sCase& c : cases)
    {
        SendCode(c.mCode);
        ASSERT_NE(mManager->GetOptionCard(), nullptr) << int(c.mCode);
        EXPECT_EQ(mManager->GetOptionCard()->GetOptionCardType(), c.mType) << int(c.mCode);
        EXPECT_STREQ(mManager->GetOptionCard()->GetName(), "No Option Card");
        EXPECT_EQ(Router()->FindObject("No Option Card"), mManager->GetOptionCard()) << "one at any time";
    }
    cLogCapture log;
    EXPECT_EQ(mManager->GetPalloOptionCard(), nullptr);
    EXPECT_EQ(log.Count("Option card is not Pallo"), 1);
    EXPECT_EQ(cOptionCard::GetOptionCardName(OPTION_CARD_MMO), "MMO");
    EXPECT_EQ(cOptionCard::GetOptionCardName(static_cast<eOptionCardType>(7)), "");
    EXPECT_EQ(log.Count("Invalid Option Card Type = 7"), 1);
}

TEST_F(UIOptionCardManagerTest, ThePalloCardFollowsItsStatusAndSendsAChosenMode)
{
    SendCode(3);
    cPalloOptionCard* card = mManager->GetPalloOptionCard();
    ASSERT_NE(card, nullptr);
    EXPECT_EQ(Router()->FindObject("No Option Card"), nullptr);
    EXPECT_EQ(card->GetMode(), PALLO_MODE_SPLIT_INPUTS);
    std::vector<int> modes;
    QObject::connect(card, &cPalloOptionCard::ModeChanged, [&modes](ePalloMode mode) { modes.push_back(mode); });

    // Redundancy on with routing 1 matches no entry: nothing changes.
    mStatus->Send(card->GetHandle(), 0x1000, {1});
    Drain();
    EXPECT_EQ(card->GetMode(), PALLO_MODE_SPLIT_INPUTS);
    EXPECT_TRUE(modes.empty());
    mStatus->Send(card->GetHandle(), 0x1001, {0});
    Drain();
    EXPECT_EQ(card->GetMode(), PALLO_MODE_REDUNDANCY_ON);
    EXPECT_EQ(modes, (std::vector<int>{0}));

    // The user chooses mode 2: routing and redundancy go to the card, redundancy first.
    mStatus->Clear();
    cRecordingListener page("Option Card Page");
    page.Send(card->GetHandle(), 0x1002, {2});
    Drain();
    ASSERT_EQ(mStatus->Messages().size(), 2u);
    EXPECT_EQ(mStatus->Messages()[0].mMethod, 0x1003);
    EXPECT_EQ(mStatus->Messages()[0].GetUBYTE(0), 0);
    EXPECT_EQ(mStatus->Messages()[1].mMethod, 0x1004);
    EXPECT_EQ(mStatus->Messages()[1].GetUBYTE(0), 1);
    EXPECT_EQ(modes, (std::vector<int>{0, 2}));

    cLogCapture log;
    page.Send(card->GetHandle(), 0x1002, {3});
    Drain();
    EXPECT_EQ(card->GetMode(), PALLO_MODE_SPLIT_INPUTS) << "a mode past the table is refused";
    EXPECT_EQ(mStatus->Messages().size(), 2u);
}

class UIOptionCardManagerEngineTest : public cEngineRootFixture
{
};

TEST_F(UIOptionCardManagerEngineTest, TheEnginesSlotTellsTheCardAtOnce)
{
    mBoard->SetOptionCard(11);
    BuildEngine();
    cUIOptionCardManager manager;
    LinkAll();
    Drain();
    ASSERT_NE(manager.GetOptionCard(), nullptr);
    EXPECT_EQ(manager.GetCardCode(), 11);
    EXPECT_EQ(manager.GetOptionCard()->GetOptionCardType(), OPTION_CARD_DANTE);
}

TEST_F(UIOptionCardManagerEngineTest, ThePalloCardFollowsTheEnginesCardStatusBothWays)
{
    mBoard->SetOptionCard(3);
    BuildEngine();
    cUIOptionCardManager manager;
    LinkAll();
    Drain();
    LinkAll();
    Drain();
    cPalloOptionCard* card = manager.GetPalloOptionCard();
    ASSERT_NE(card, nullptr);
    auto* status =
        dynamic_cast<cPalloOptionCardStatus*>(Router()->FindObject(ObjectName(OBJECT_PALLO_OPTION_CARD_STATUS)));
    ASSERT_NE(status, nullptr);
    EXPECT_EQ(card->IsRedundancyEnabled(), status->GetRedundancy());
    EXPECT_EQ(card->GetInputRoutingMode(), status->GetInputRoutingMode());

    // The option-card page chooses the split inputs: the card's status object is set to match.
    cRecordingListener page("Option Card Page");
    page.Send(card->GetHandle(), 0x1002, {PALLO_MODE_SPLIT_INPUTS});
    Drain();
    EXPECT_FALSE(status->GetRedundancy());
    EXPECT_EQ(status->GetInputRoutingMode(), 1u);
    page.Send(card->GetHandle(), 0x1002, {PALLO_MODE_REDUNDANCY_ON});
    Drain();
    EXPECT_TRUE(status->GetRedundancy());
    EXPECT_EQ(status->GetInputRoutingMode(), 0u);
}
