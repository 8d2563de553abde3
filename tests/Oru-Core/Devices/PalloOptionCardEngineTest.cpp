// The user interface's Pallo card against the engine's own status object of a fitted card: the whole engine on
// the simulated board with a Pallo card in the slot.

#include "Common/Audio/IO/PalloOptionCardStatus.h"
#include "Oru-Core/UIModel/Devices/PalloOptionCard.h"
#include "kit/EngineRootFixture.h"
#include "kit/RecordingListener.h"

#include <gtest/gtest.h>

#include <memory>

namespace
{
constexpr UBYTE kPalloIdentity = 3;

class PalloOptionCardEngineTest : public cEngineRootFixture
{
protected:
    void TearDown() override
    {
        {
            cRegistryLocker lock;
            mCard.reset();
        }
        cEngineRootFixture::TearDown();
    }
    std::unique_ptr<cPalloOptionCard> mCard;
};
} // namespace

// Fresh battery-backed memory holds redundancy on and routing 0: the card's mode follows as 0 once linked; a
// mode chosen on the screen reaches the engine's status object.
TEST_F(PalloOptionCardEngineTest, TheModeFollowsAndDrivesTheEnginesCardStatus)
{
    mBoard->SetOptionCard(kPalloIdentity);
    ASSERT_EQ(BuildEngine().GetStatus(), 0);
    auto* status = dynamic_cast<cPalloOptionCardStatus*>(
        Router()->FindObject(cPalloOptionCard::kStatusObjectName));
    ASSERT_NE(status, nullptr);
    ASSERT_TRUE(status->GetRedundancy());

    mCard = std::make_unique<cPalloOptionCard>(nullptr);
    LinkAll(200);
    EXPECT_EQ(mCard->GetMode(), PALLO_MODE_REDUNDANCY_ON);

    cRecordingListener page("Option Card Page");
    page.Send(mCard->GetHandle(), cPalloOptionCard::M_Pallo_OPTION_CARD_MODE, {PALLO_MODE_SPLIT_INPUTS});
    Drain();
    EXPECT_FALSE(status->GetRedundancy());
    EXPECT_EQ(status->GetInputRoutingMode(), 1u);
    EXPECT_EQ(mCard->GetMode(), PALLO_MODE_SPLIT_INPUTS);
}
