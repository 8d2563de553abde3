#include "Common/AddressBook/EngineObjectNames.h"
#include "KivNet/Core/SystemBuilder.h"
#include "Oru-Core/Managers/UIOptionCardManager.h"
#include "Oru-Core/UIModel/Devices/PalloOptionCard.h"
#include "kit/EngineRootFixture.h"
#include "kit/LogCapture.h"
#include "kit/RecordingListener.h"
#include "kit/RouterFixture.h"

#include <memory>
#include <vector>

// The manager with a stand-in for the engine's slot object.
class UIOptionCardManagerTest : public cRouterFixture
{
protected:
    void SetUp() override
    {
        cRouterFixture::SetUp();
        mSlot = std::make_unique<cRecordingListener>(ObjectName(OBJECT_OPTION_CARD_NET_OBJECT), 1);
        mManager = std::make_unique<cUIOptionCardManager>();
        LinkAll();
        Drain();
    }
    void TearDown() override
    {
        mManager.reset();
        mSlot.reset();
        cRouterFixture::TearDown();
    }
    void SendCode(UBYTE code)
    {
        mSlot->Send(mManager->GetHandle(), 0x1000, {code});
        Drain();
    }

    std::unique_ptr<cRecordingListener> mSlot;
    std::unique_ptr<cUIOptionCardManager> mManager;
};

TEST_F(UIOptionCardManagerTest, EachCardCodeGivesTheCardOfItsType)
{
    EXPECT_EQ(mManager->GetOptionCard(), nullptr) << "no card before the first code";
    struct sCase
    {
        UBYTE mCode;
        ULONG mType;
    };
    // Several codes may share a type, as 2 and 8 or 14 and 15 do. Codes without a card of their
    // own, such as 0, 5 or 255, give an object of type OPTION_CARD_NONE and not a null pointer.
    const sCase cases[] = {{2, cOptionCard::OPTION_CARD_ETHERSOUND}, {4, cOptionCard::OPTION_CARD_MADI},
                           {6, cOptionCard::OPTION_CARD_MMO},        {8, cOptionCard::OPTION_CARD_ETHERSOUND},
                           {11, cOptionCard::OPTION_CARD_DANTE},     {14, cOptionCard::OPTION_CARD_WAVES},
                           {15, cOptionCard::OPTION_CARD_WAVES},     {0, cOptionCard::OPTION_CARD_NONE},
                           {1, cOptionCard::OPTION_CARD_NONE},       {5, cOptionCard::OPTION_CARD_NONE},
                           {16, cOptionCard::OPTION_CARD_NONE},      {255, cOptionCard::OPTION_CARD_NONE}};
    for (const sCase& c : cases)
    {
        SendCode(c.mCode);
        ASSERT_NE(mManager->GetOptionCard(), nullptr) << int(c.mCode);
        EXPECT_EQ(mManager->GetOptionCard()->GetOptionCardType(), c.mType) << int(c.mCode);
        // The cards in this table share one object name whatever their type, so GetOptionCardType
        // is what tells them apart.
        EXPECT_STREQ(mManager->GetOptionCard()->GetName(), "No Option Card");
        EXPECT_EQ(Router()->FindObject("No Option Card"), mManager->GetOptionCard()) << "one at any time";
    }
    cLogCapture log;
    // The loop ended with code 255, so the current card is of another type. The typed getter then
    // returns null and logs it once.
    EXPECT_EQ(mManager->GetPalloOptionCard(), nullptr);
    EXPECT_EQ(log.Count("Option card is not Pallo"), 1);
}

TEST_F(UIOptionCardManagerTest, TheMakersOwnCardIsThePalloCard)
{
    SendCode(3);
    cPalloOptionCard* card = mManager->GetPalloOptionCard();
    ASSERT_NE(card, nullptr);
    EXPECT_EQ(card->GetOptionCardType(), cOptionCard::OPTION_CARD_PALLO);
    // This card registers under its own object name, so the shared name of the other cards must be
    // free while it is present.
    EXPECT_EQ(Router()->FindObject("No Option Card"), nullptr);
    EXPECT_EQ(Router()->FindObject(cPalloOptionCard::kObjectName), card);
    // The local pointer to the former card is not used after this, since the new code removes that
    // object from the router.
    SendCode(11);
    EXPECT_EQ(Router()->FindObject(cPalloOptionCard::kObjectName), nullptr) << "a new code replaces the card";
}

class UIOptionCardManagerEngineTest : public cEngineRootFixture
{
};

TEST_F(UIOptionCardManagerEngineTest, TheEnginesSlotTellsTheCardAtOnce)
{
    // The board gets its code before the engine is built. The manager is created later and still
    // learns the code through linking alone, with no Tick and no change of card.
    mBoard->SetOptionCard(11);
    BuildEngine();
    cUIOptionCardManager manager;
    LinkAll();
    Drain();
    ASSERT_NE(manager.GetOptionCard(), nullptr);
    EXPECT_EQ(manager.GetCardCode(), 11);
    EXPECT_EQ(manager.GetOptionCard()->GetOptionCardType(), cOptionCard::OPTION_CARD_DANTE);
}
