/*
 * Drives the option card's user interface object over the message router, with one recording
 * listener acting as the engine's status object and another as the page. Values sent by the status
 * object must turn into a mode, a ModeChanged signal and a message to the page. A mode sent by the
 * page must turn into redundancy and routing messages to the status object. The tests drain the
 * router before they check what a message did. The last test needs no router and checks the card
 * names.
 */
#include "Oru-Core/UIModel/Devices/PalloOptionCard.h"
#include "kit/LogCapture.h"
#include "kit/RecordingListener.h"
#include "kit/RouterFixture.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace
{
// The card on the engine side (its status object, mirrored both ways) and a page that shows the mode.
class PalloOptionCardTest : public cRouterFixture
{
protected:
    // The status object exists before LinkAll so that the card can find it by name, and the signal
    // is connected first so that no mode change goes unseen. The page's request for 0x1002 is
    // answered by the end of Drain; that answer stays in mPage, while mStatus is cleared of the
    // linking traffic.
    void SetUp() override
    {
        cRouterFixture::SetUp();
        mStatus = std::make_unique<cRecordingListener>(cPalloOptionCard::kStatusObjectName);
        mCard = std::make_unique<cPalloOptionCard>(nullptr);
        QObject::connect(mCard.get(), &cPalloOptionCard::ModeChanged,
                         [this](ePalloMode mode) { mModes.push_back(mode); });
        LinkAll();
        mPage = std::make_unique<cRecordingListener>("Option Card Page");
        mPage->ListenTo(*mCard, 0x1002, true);
        Drain();
        mStatus->Clear();
    }
    void TearDown() override
    {
        mPage.reset();
        mCard.reset();
        mStatus.reset();
        cRouterFixture::TearDown();
    }
    void FromCard(UWORD method, UBYTE value)
    {
        mStatus->Send(mCard->GetHandle(), method, {value});
        Drain();
    }
    // Packs the method and the first data byte into one number, so that comparing lists checks
    // both and their order: 0x1002 with value 2 gives 0x100202. Methods below 0x1000 are skipped.
    std::vector<int> Values(const cRecordingListener& listener) const
    {
        std::vector<int> values;
        for (const cKivNetMessage& message : listener.Messages())
        {
            if (message.mMethod >= 0x1000)
            {
                values.push_back(message.mMethod << 8 | message.GetUBYTE(0));
            }
        }
        return values;
    }

    std::unique_ptr<cRecordingListener> mStatus;
    std::unique_ptr<cPalloOptionCard> mCard;
    std::unique_ptr<cRecordingListener> mPage;
    std::vector<ePalloMode> mModes;
};
} // namespace

// The card starts in mode 2 (redundancy off, routing 1); a page asking for the mode gets it, a link asking for
// redundancy or routing is refused.
TEST_F(PalloOptionCardTest, StartsInModeTwoAndAnswersForTheModeOnly)
{
    EXPECT_EQ(mCard->GetMode(), PALLO_MODE_SPLIT_INPUTS);
    EXPECT_FALSE(mCard->IsRedundancyEnabled());
    EXPECT_EQ(mCard->GetInputRoutingMode(), 1u);
    EXPECT_EQ(mCard->GetOptionCardType(), 2u);
    EXPECT_EQ(Values(*mPage), std::vector<int>{0x100202});
    cLogCapture log;
    mPage->ListenTo(*mCard, 0x1000, true);
    mPage->ListenTo(*mCard, 0x1001, true);
    Drain();
    EXPECT_EQ(log.Count("Cannot sync to source on M_Pallo_OPTION_CARD_ENABLE_REDUNDANT"), 1);
    EXPECT_EQ(log.Count("Cannot sync to source on M_Pallo_OPTION_CARD_INPUT_ROUTING_MODE"), 1);
    EXPECT_EQ(Values(*mPage), std::vector<int>{0x100202});
    // The names count from 1, so mode 2 has the name that begins with 3.
    EXPECT_EQ(mCard->GetCurrentModeEntry().mName, std::string("3- Redundancy Off: In1-32 Link1, 33-64 Link2"));
}

// Values from the card choose the matching mode; redundancy on with routing 1 matches none and changes nothing.
TEST_F(PalloOptionCardTest, TheCardsValuesChooseTheMatchingMode)
{
    mPage->Clear();
    FromCard(0x1000, 1);
    EXPECT_EQ(mCard->GetMode(), PALLO_MODE_SPLIT_INPUTS);
    EXPECT_TRUE(mModes.empty());
    EXPECT_TRUE(Values(*mPage).empty());

    // The redundancy 1 received above was kept although it changed no mode, so routing 0 now
    // completes the pair 1 and 0, which is mode 0.
    FromCard(0x1001, 0);
    EXPECT_EQ(mCard->GetMode(), PALLO_MODE_REDUNDANCY_ON);
    EXPECT_EQ(mModes, std::vector<ePalloMode>{PALLO_MODE_REDUNDANCY_ON});
    EXPECT_EQ(Values(*mPage), std::vector<int>{0x100200});
}

// Choosing mode 0 sends redundancy 1 and then routing 0 to the card; a mode past the table is refused.
TEST_F(PalloOptionCardTest, AChosenModeGoesToTheCard)
{
    mPage->Send(mCard->GetHandle(), 0x1002, {0});
    Drain();
    // Method 0x1003 with value 1, then 0x1004 with value 0: the card sends on other methods than
    // 0x1000 and 0x1001, on which it receives.
    EXPECT_EQ(Values(*mStatus), (std::vector<int>{0x100301, 0x100400}));
    EXPECT_EQ(mModes, std::vector<ePalloMode>{PALLO_MODE_REDUNDANCY_ON});

    cLogCapture log;
    mStatus->Clear();
    // Mode 3 is the first past the table, and the empty message has no mode to read; each is
    // logged once and nothing goes to the card.
    mPage->Send(mCard->GetHandle(), 0x1002, {3});
    mPage->Send(mCard->GetHandle(), 0x1002, {});
    Drain();
    EXPECT_EQ(log.Count("Invalid Pallo mode 3"), 1);
    EXPECT_EQ(log.Count("Pallo option card message 0x1002 without data"), 1);
    EXPECT_TRUE(Values(*mStatus).empty());
    EXPECT_EQ(mCard->GetMode(), PALLO_MODE_REDUNDANCY_ON);
}

TEST(OptionCard, DisplayNames)
{
    // The position in the list is the type number: Pallo at index 2 agrees with the type 2 that
    // the card reports.
    const char* const names[] = {"No I/O Port Card Fitted", "Ethersound", "Pallo", "MADI", "MMO", "Dante", "Waves"};
    for (ULONG type = 0; type < 7; ++type)
    {
        EXPECT_EQ(cOptionCard::GetOptionCardName(type), names[type]);
    }
    cLogCapture log;
    EXPECT_TRUE(cOptionCard::GetOptionCardName(7).isEmpty());
    EXPECT_EQ(log.Count("Invalid Option Card Type = 7"), 1);
}
