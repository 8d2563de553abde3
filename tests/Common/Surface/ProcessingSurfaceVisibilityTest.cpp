/*
 * Checks which groups of processing controls are switched on for a selected channel. The manager
 * combines the channel's type, its EQ band types, the source query's answers and the permission
 * check, then tells an actuator the state of each kind. Most checks use a recording actuator and
 * settable sources, so no boards are needed. The last test joins the real actuator to the LED and
 * rotary drivers and reads the LED image instead.
 */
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
// At namespace scope because the check is installed as a plain function, which has no fixture to
// read from. Permissions not listed are granted.
std::set<int> gDenied;

bool Permitted(int permission)
{
    return gDenied.count(permission) == 0;
}

// Keeps the last state of each kind.
class cRecordingActuator : public cProcessingSurfaceVisibilityActuatorInterface
{
public:
    // A kind gets its entry at its first call, so a loop over the map visits just the kinds the
    // manager has set.
    std::map<std::string, bool> mActive;
    void EnablePEQSwitchControls(bool a) override { mActive["PEQ switches"] = a; }
    void EnableRotaryPEQControls(bool a) override { mActive["PEQ rotaries"] = a; }
    void EnableRotaryPEQLFWidthControls(bool a) override { mActive["LF width"] = a; }
    void EnableRotaryPEQLFGainControls(bool a) override { mActive["LF gain"] = a; }
    void EnableRotaryPEQHFWidthControls(bool a) override { mActive["HF width"] = a; }
    void EnableRotaryPEQHFGainControls(bool a) override { mActive["HF gain"] = a; }
    void EnablePadAnd48VControls(bool a) override { mActive["48V and pad"] = a; }
    void EnablePreAmpSwitchControls(bool a) override { mActive["source"] = a; }
    void EnableRotaryPreAmpControls(bool a) override { mActive["preamp rotary"] = a; }
    void EnableHPFSwitchControls(bool a) override { mActive["HPF switches"] = a; }
    void EnableRotaryHPFControls(bool a) override { mActive["HPF rotary"] = a; }
    void EnableGateSwitchControls(bool a) override { mActive["gate"] = a; }
    void EnableRotaryGateControls(bool a) override { mActive["gate rotary"] = a; }
    void EnableCompressorSwitchControls(bool a) override { mActive["compressor"] = a; }
    void EnableRotaryCompressorControls(bool a) override { mActive["compressor rotaries"] = a; }
};

// Gives the same answer for whichever strip is asked about. The defaults describe a channel with a
// pre-amp and a source and with the option at 0, the case in which 48V and pad are allowed.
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
        // The set is global and would otherwise carry denials over from the test before.
        gDenied.clear();
        SetSurfacePermissionCheck(&Permitted);
    }
    // The check is global too, so it is taken out again before other tests run.
    void TearDown() override { SetSurfacePermissionCheck(nullptr); }

    cRecordingActuator mActuator;
    cSources mSources;
    // Declared last because it is given the addresses of the two members above, which must exist
    // before it and outlive it.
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
    // Then, one after the other (the pre-amp option stays set from the first on): the kinds each leaves on or off.
    struct sStep
    {
        const char* mWhat;
        std::set<int> mDenied;
        UBYTE mOption;
        UBYTE mKind;
        eChannelStripType mType;
        UBYTE mNumber;
        UBYTE mLowType;
        UBYTE mHighType;
        // Lists just the kinds the step is about; the others are not compared.
        std::map<std::string, bool> mExpected;
    };
    // The last two numbers of a step are the low and high band types. Types 0 and 0 leave width
    // and gain on, as the first check shows. The group's 1 and 2 keep the gains but take the
    // widths off, and the aux's 4 and 3 take the gains off as well.
    const sStep steps[] = {
        {"its pre-amp option set: no 48V and pad, the rest stays", {}, 1, 0, STRIP_INPUT, 3, 0, 0,
         {{"48V and pad", false}, {"source", true}}},
        {"without permission 12: no PEQ and no HPF", {12}, 1, 0, STRIP_INPUT, 3, 0, 0,
         {{"PEQ switches", false}, {"PEQ rotaries", false}, {"HPF switches", false}, {"HPF rotary", false},
          {"gate", true}}},
        {"a group: compressor yes, HPF and gate never", {}, 1, 2, STRIP_STEREO_GROUP, 1, 1, 2,
         {{"compressor", true}, {"gate", false}, {"LF width", false}, {"LF gain", true}, {"HF width", false},
          {"HF gain", true}}},
        {"an aux needs 17 for its pre-amp part and 20 for dynamics", {17, 20}, 1, 2, STRIP_MONO_AUX, 0, 4, 3,
         {{"source", false}, {"compressor rotaries", false}, {"LF gain", false}, {"HF gain", false},
          {"PEQ switches", true}}},
        {"an FX return keeps only its PEQ", {}, 1, 2, STRIP_FX_RETURN, 0, 0, 0,
         {{"PEQ rotaries", true}, {"source", false}, {"compressor", false}}},
    };
    // One manager goes through all the steps, as when channels are selected in turn. Denials and
    // option are replaced before the update because the update is what reads them.
    for (const sStep& step : steps)
    {
        SCOPED_TRACE(step.mWhat);
        gDenied = step.mDenied;
        mSources.mOption = step.mOption;
        mManager.UpdateSurfaceControls(step.mKind, step.mType, step.mNumber, step.mLowType, step.mHighType);
        for (const auto& expected : step.mExpected)
        {
            EXPECT_EQ(mActuator.mActive[expected.first], expected.second) << expected.first;
        }
    }

    // An FX send has nothing.
    mManager.UpdateSurfaceControls(2, STRIP_MONO_FX_SEND, 0, 0, 0);
    for (const auto& kind : mActuator.mActive)
    {
        // The outer bands' own kinds stay as they were; the PEQ rotaries off takes them off on the surface.
        if (kind.first.find("LF") == std::string::npos && kind.first.find("HF") == std::string::npos)
        {
            // The HPF kinds are checked here too, since "HPF" does not contain "HF".
            EXPECT_FALSE(kind.second) << kind.first;
        }
    }

    cLogCapture log;
    // Low band type 7 is unknown while high band type 0 is valid, hence a single log entry.
    mManager.UpdateSurfaceControls(0, STRIP_INPUT, 0, 7, 0);
    EXPECT_EQ(log.Count("Unsupported EQ type"), 1);
}

namespace
{
using ProcessingSurfaceActuatorTest = cSurfaceBoardsFixture;
}

TEST_F(ProcessingSurfaceActuatorTest, TheRealActuatorStartsWithTheSectionDarkAndLightsWhatItEnables)
{
    // The rotary driver uses the LED driver and the actuator uses both, so they are made in this
    // order and destroyed in reverse.
    cSwitchLEDUSBDriver leds(&mCompact, mProcessingManager.get());
    cRotaryUSBDriver rotaries(&mCompact, mProcessingManager.get(), &leds);
    leds.WriteLED(75, 0x01, true); // the pad key's LED, as if it were on
    cProcessingSurfaceVisibilityActuator actuator(&leds, &rotaries);
    // The image is inverted: a set bit is a dark LED and a clear bit a lit one. The bit being set
    // therefore means that constructing the actuator put the pad LED out.
    EXPECT_EQ(leds.GetLEDImage()[75] & 0x01, 0x01);
    actuator.EnableRotaryPreAmpControls(true);
    // The pre-amp ring shows its value (the minimum: position 0, bit 6 of byte 72).
    EXPECT_EQ(leds.GetLEDImage()[72] & 0x40, 0);
}
