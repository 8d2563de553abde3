#include "Common/Surface/ProcessingSurfaceVisibility.h"
#include "Common/Surface/RotaryUSBDriver.h"
#include "Common/Surface/SurfacePermissions.h"
#include "Common/Surface/SwitchLEDUSBDriver.h"
#include "kit/LogCapture.h"
#include "kit/SurfaceBoardsFixture.h"

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>

namespace
{
std::set<int> gDenied;

bool Permitted(int permission)
{
    return gDenied.count(permission) == 0;
}

// Keeps the last state of each kind.
class cRecordingActuator : public cProcessingSurfaceVisibilityActuatorInterface
{
public:
    std::map<std::string, bool> mActive;
    void SetPEQSwitchesActive(bool a) override { mActive["PEQ switches"] = a; }
    void SetPEQRotariesActive(bool a) override { mActive["PEQ rotaries"] = a; }
    void SetPEQLFWidthActive(bool a) override { mActive["LF width"] = a; }
    void SetPEQLFGainActive(bool a) override { mActive["LF gain"] = a; }
    void SetPEQHFWidthActive(bool a) override { mActive["HF width"] = a; }
    void SetPEQHFGainActive(bool a) override { mActive["HF gain"] = a; }
    void SetPhantomAndPadActive(bool a) override { mActive["48V and pad"] = a; }
    void SetSourceControlsActive(bool a) override { mActive["source"] = a; }
    void SetPreampGainRotaryActive(bool a) override { mActive["preamp rotary"] = a; }
    void SetHPFSwitchesActive(bool a) override { mActive["HPF switches"] = a; }
    void SetHPFRotaryActive(bool a) override { mActive["HPF rotary"] = a; }
    void SetGateControlsActive(bool a) override { mActive["gate"] = a; }
    void SetGateRotaryActive(bool a) override { mActive["gate rotary"] = a; }
    void SetCompressorControlsActive(bool a) override { mActive["compressor"] = a; }
    void SetCompressorRotariesActive(bool a) override { mActive["compressor rotaries"] = a; }
};

class cSources : public IcProcessingSourceQuery
{
public:
    bool HasPreAmpSource(UBYTE, UBYTE) const override { return mPreAmp; }
    bool HasSource(UBYTE, UBYTE) const override { return mSource; }
    UBYTE GetPreAmpOption(UBYTE) const override { return mOption; }
    bool mPreAmp = true;
    bool mSource = true;
    UBYTE mOption = 0;
};

class ProcessingSurfaceVisibilityTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        gDenied.clear();
        SetSurfacePermissionCheck(&Permitted);
    }
    void TearDown() override { SetSurfacePermissionCheck(nullptr); }

    cRecordingActuator mActuator;
    cSources mSources;
    cProcessingSurfaceVisibilityManager mManager{&mActuator, &mSources};
};
} // namespace

TEST_F(ProcessingSurfaceVisibilityTest, TheChannelTypeSourceOptionAndPermissionsDecide)
{
    // An input with a stage-box pre-amp: everything on.
    mManager.UpdateSurfaceControls(0, STRIP_INPUT, 3, 0, 0);
    for (const auto& kind : mActuator.mActive)
    {
        EXPECT_TRUE(kind.second) << kind.first;
    }
    // Its pre-amp option set: no 48V and pad, the rest stays.
    mSources.mOption = 1;
    mManager.UpdateSurfaceControls(0, STRIP_INPUT, 3, 0, 0);
    EXPECT_FALSE(mActuator.mActive["48V and pad"]);
    EXPECT_TRUE(mActuator.mActive["source"]);

    // Without permission 12: no PEQ and no HPF.
    gDenied = {12};
    mManager.UpdateSurfaceControls(0, STRIP_INPUT, 3, 0, 0);
    EXPECT_FALSE(mActuator.mActive["PEQ switches"]);
    EXPECT_FALSE(mActuator.mActive["PEQ rotaries"]);
    EXPECT_FALSE(mActuator.mActive["HPF switches"]);
    EXPECT_FALSE(mActuator.mActive["HPF rotary"]);
    EXPECT_TRUE(mActuator.mActive["gate"]);

    // A group: compressor yes, HPF and gate never; an aux needs 17 for its pre-amp part and 20 for dynamics.
    gDenied = {};
    mManager.UpdateSurfaceControls(2, STRIP_STEREO_GROUP, 1, 1, 2);
    EXPECT_TRUE(mActuator.mActive["compressor"]);
    EXPECT_FALSE(mActuator.mActive["gate"]);
    EXPECT_FALSE(mActuator.mActive["LF width"]);
    EXPECT_TRUE(mActuator.mActive["LF gain"]);
    EXPECT_FALSE(mActuator.mActive["HF width"]);
    EXPECT_TRUE(mActuator.mActive["HF gain"]);
    gDenied = {17, 20};
    mManager.UpdateSurfaceControls(2, STRIP_MONO_AUX, 0, 4, 3);
    EXPECT_FALSE(mActuator.mActive["source"]);
    EXPECT_FALSE(mActuator.mActive["compressor rotaries"]);
    EXPECT_FALSE(mActuator.mActive["LF gain"]);
    EXPECT_FALSE(mActuator.mActive["HF gain"]);
    EXPECT_TRUE(mActuator.mActive["PEQ switches"]);

    // An FX return keeps only its PEQ; an FX send has nothing.
    gDenied = {};
    mManager.UpdateSurfaceControls(2, STRIP_FX_RETURN, 0, 0, 0);
    EXPECT_TRUE(mActuator.mActive["PEQ rotaries"]);
    EXPECT_FALSE(mActuator.mActive["source"]);
    EXPECT_FALSE(mActuator.mActive["compressor"]);
    mManager.UpdateSurfaceControls(2, STRIP_MONO_FX_SEND, 0, 0, 0);
    for (const auto& kind : mActuator.mActive)
    {
        // The outer bands' own kinds stay as they were; the PEQ rotaries off takes them off on the surface.
        if (kind.first.find("LF") == std::string::npos && kind.first.find("HF") == std::string::npos)
        {
            EXPECT_FALSE(kind.second) << kind.first;
        }
    }

    cLogCapture log;
    mManager.UpdateSurfaceControls(0, STRIP_INPUT, 0, 7, 0);
    EXPECT_EQ(log.Count("Unsupported EQ type"), 1);
}

namespace
{
using ProcessingSurfaceActuatorTest = cSurfaceBoardsFixture;
}

TEST_F(ProcessingSurfaceActuatorTest, TheRealActuatorStartsWithTheSectionDarkAndLightsWhatItEnables)
{
    cSwitchLEDUSBDriver leds(&mCompact, mProcessingManager.get());
    cRotaryUSBDriver rotaries(&mCompact, mProcessingManager.get(), &leds);
    leds.WriteLED(75, 0x01, true); // the pad key's LED, as if it were on
    cProcessingSurfaceVisibilityActuator actuator(&leds, &rotaries);
    EXPECT_EQ(leds.GetLEDImage()[75] & 0x01, 0x01);
    actuator.SetPreampGainRotaryActive(true);
    // The pre-amp ring shows its value (the minimum: position 0, bit 6 of byte 72).
    EXPECT_EQ(leds.GetLEDImage()[72] & 0x40, 0);
}
