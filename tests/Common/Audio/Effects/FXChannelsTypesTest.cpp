/*
 * Drives the object that holds the on/off flags for FX returns, sends and units, and checks where
 * each message ends up. A method number selects the group and the index, and the first payload
 * byte the state. The recording device side notes the resulting calls as text and passes unit
 * changes on to the fixture's drivers, so the second test can read the effect in DSP memory.
 */
#include "Common/Audio/Effects/FXChannelsTypes.h"
#include "FXFixture.h"
#include "kit/LogCapture.h"

#include <gtest/gtest.h>

#include <string>

namespace
{
// The device manager's side as the tests see it: every call noted; unit calls also reach the FX drivers the
// fixture made, as the device manager passes them on.
class cRecordingDevices : public cFXChannelsTypesDevices
{
public:
    explicit cRecordingDevices(std::array<std::unique_ptr<cFXManagerDriver>, 8>& drivers)
        : mDrivers(drivers)
    {
    }
    void SetFXReturnEnabled(UBYTE half, bool enabled) override { Note("return", half, enabled); }
    void SetFXSendEnabled(UBYTE half, bool enabled) override { Note("send", half, enabled); }
    void SetFXUnitEnabled(UBYTE unit, bool enabled) override
    {
        Note("unit", unit, enabled);
        // A slot may hold no driver, in which case the call is only noted. The driver takes the
        // opposite sense, hence the negation.
        if (mDrivers[unit])
        {
            mDrivers[unit]->SetDisabled(!enabled);
        }
    }

    std::vector<std::string> mCalls;

private:
    void Note(const char* what, UBYTE index, bool enabled)
    {
        mCalls.push_back(std::string(what) + " " + std::to_string(index) + (enabled ? " on" : " off"));
    }

    // Held by reference because SetUp builds this object before a test calls MakeUnits; units made
    // later are still found.
    std::array<std::unique_ptr<cFXManagerDriver>, 8>& mDrivers;
};

class FXChannelsTypesTest : public cFXFixture
{
protected:
    void SetUp() override
    {
        cFXFixture::SetUp();
        mDevices = std::make_unique<cRecordingDevices>(mDrivers);
        mTypes = std::make_unique<cFXChannelsTypes>(mDevices.get());
    }
    void TearDown() override
    {
        // Reverse order of SetUp: the types object calls into the devices, and the devices refer
        // to the fixture's drivers.
        mTypes.reset();
        mDevices.reset();
        cFXFixture::TearDown();
    }

    std::unique_ptr<cRecordingDevices> mDevices;
    std::unique_ptr<cFXChannelsTypes> mTypes;
};
} // namespace

TEST_F(FXChannelsTypesTest, EachGroupReachesItsSideOfTheEngine)
{
    cRecordingListener rack("FX Rack Unit");
    AddParameterLink(mTypes->GetName(), 0x1005, "FX Rack Unit", 0x1005, false, false, false);
    LinkAll();
    // Returns start at 0x1000, sends at 0x1008 and units at 0x1010, so 0x1005 is return 5 and
    // 0x1017 is unit 7.
    Send(*mTypes, 0x1005, {0});
    Send(*mTypes, 0x1008 + 2, {1});
    Send(*mTypes, 0x1010 + 7, {1});
    EXPECT_EQ(mDevices->mCalls, (std::vector<std::string>{"return 5 off", "send 2 on", "unit 7 on"}));
    ASSERT_EQ(rack.Count(0x1005), 1);
    EXPECT_FALSE(mTypes->GetFlag(0x1005));
    EXPECT_TRUE(mTypes->GetFlag(0x1017));

    cLogCapture log;
    Send(*mTypes, 0x1003, {2}); // counts as set, and says so
    EXPECT_TRUE(mTypes->GetFlag(0x1003));
    EXPECT_EQ(mDevices->mCalls.back(), "return 3 on");
    EXPECT_EQ(log.Size(), 1u);
    Send(*mTypes, 0x1004, {});
    EXPECT_EQ(log.Count("Message too short"), 1);
    // Still the three calls from the start plus "return 3 on": the empty message reached no
    // device.
    EXPECT_EQ(mDevices->mCalls.size(), 4u);
    Send(*mTypes, 0x1018, {1});
    EXPECT_EQ(log.Count("Unknown Method: 1018"), 1);

    // A new listener hears the flag.
    cRecordingListener late("Late Rack Unit");
    AddParameterLink(mTypes->GetName(), 0x1017, "Late Rack Unit", 0x1017, false, false, true);
    LinkAll();
    ASSERT_EQ(late.Count(0x1017), 1);
    EXPECT_EQ(late.WithMethod(0x1017)[0].GetUBYTE(0), 1);
}

TEST_F(FXChannelsTypesTest, TheUnitFlagEnablesAndDisablesAnFXUnit)
{
    MakeUnits(0, 3);
    Send(*mTypes, 0x1010 + 3, {1}); // enabled: the stored wet/dry (22: -4 dB) written
    // Equality alone would also hold with both words at zero or at full scale, so the next two
    // checks rule that out.
    EXPECT_EQ(Y(3, FX_AREA_WET), Y(3, FX_AREA_DRY));
    EXPECT_NE(Y(3, FX_AREA_WET), 0u);
    EXPECT_NE(Y(3, FX_AREA_WET), 0x7FFFFFu);
    Send(*mTypes, 0x1010 + 3, {0});
    EXPECT_EQ(Y(3, FX_AREA_WET), 0u);
    EXPECT_EQ(Y(3, FX_AREA_DRY), 0x7FFFFFu);
}
