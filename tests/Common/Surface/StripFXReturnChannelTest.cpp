#include "Common/Audio/Engine/EngineObjectNames.h"
#include "Common/Audio/IO/MardoMeteringSources.h"
#include "Common/Surface/StripFXReturnChannel.h"
#include "kit/EngineMeterWords.h"
#include "kit/SurfaceEngineFixture.h"
#include "kit/TestMixerConfiguration.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <functional>

namespace
{
std::vector<UBYTE> Word(UWORD value)
{
    return {static_cast<UBYTE>(value >> 8), static_cast<UBYTE>(value)};
}

std::string Numbered(const char* format, int number)
{
    char text[64];
    std::snprintf(text, sizeof text, format, number);
    return text;
}

// The FX return strips against the running engine.
class StripFXReturnChannelTest : public cSurfaceEngineFixture
{
protected:
    cStripFXReturnChannel* Return(UBYTE n) const
    {
        return static_cast<cStripFXReturnChannel*>(Strips()->GetChannel(STRIP_FX_RETURN, n));
    }
    // Every link of return n for a configuration, from the engine side: a value set on the engine parameter
    // the Part names reaches the strip (one row per link; the buses follow the configuration).
    void CheckLinks(const sMixerConfigurationSettings& mixer, UBYTE n)
    {
        SCOPED_TRACE(testing::Message() << "FX return " << int(n));
        cStripFXReturnChannel* strip = Return(n);
        ASSERT_NE(strip, nullptr);
        const std::string x = Numbered("FX Return Mixer %02d", n / 2 + 1);
        const int c = 2 * (n % 2);
        struct sRow
        {
            std::string mObject;
            int mParameter;
            std::vector<UBYTE> mValue;
            std::function<int()> mShown;
            int mExpected;
        };
        std::vector<sRow> rows = {
            {x, 0x1080 + c, Word(0x7A00), [=] { return strip->GetLevel(); }, 0x7A00},
            {x, 0x1084 + c, {1}, [=] { return strip->GetMainAssign(); }, 1},
            {x, 0x1088 + c, {1}, [=] { return strip->GetMonoMainAssign(); }, 1},
            {x, 0x108C + c, {1}, [=] { return strip->GetMute(); }, 1},
            {x, 0x1090 + c, Word(12), [=] { return strip->GetPan(); }, 12},
            {x, 0x1094 + c, {1}, [=] { return strip->GetPAFL(); }, 1},
            {x, 0x1334 + c, {1}, [=] { return strip->GetWedgeAssign(); }, 1},
            {x, 0x1338 + c, {1}, [=] { return strip->GetIEMAssign(); }, 1},
            {"Scene safe manager", 0x12A8 + 2 * n, {1}, [=] { return strip->GetChannelSafe(); }, 1},
            {"FX Return Channel Name Colour Manager", 0x1008 + n, {5}, [=] { return strip->GetColour(); }, 5},
        };
        for (UBYTE d = 0; d < 16; d += 5)
        {
            rows.push_back({x, 0x12F0 + 16 * c + d, {1}, [=] { return strip->GetDCAAssign(d); }, 1});
        }
        // Buses: mono groups, stereo groups, mono FX sends, mono auxes, stereo FX sends, stereo auxes.
        int b = 0;
        for (int g = 0; g < mixer.mMonoGroups + mixer.mStereoGroups; ++g)
        {
            rows.push_back({x, 0x1098 + 30 * c + b, {1}, [=] { return strip->GetMixAssign(static_cast<UBYTE>(b)); }, 1});
            b += g < mixer.mMonoGroups ? 1 : 2;
        }
        const int monoSends = mixer.mMonoFXSends + mixer.mMonoAuxes;
        const int stereoSends = mixer.mStereoFXSends + mixer.mStereoAuxes;
        for (int s = 0; s < monoSends + stereoSends; ++s)
        {
            const UBYTE bus = static_cast<UBYTE>(b);
            const UWORD level = static_cast<UWORD>(0x6000 + bus);
            rows.push_back({x, 0x1200 + 30 * c + b, Word(level), [=] { return strip->GetMixSendLevel(bus); }, level});
            rows.push_back({x, 0x1110 + 30 * c + b, {1}, [=] { return strip->GetMixSendOn(bus); }, 1});
            rows.push_back({x, 0x1188 + 30 * c + b, {1}, [=] { return strip->GetMixSendPre(bus); }, 1});
            if (s >= monoSends)
            {
                rows.push_back({x, 0x1278 + 30 * c + b, Word(bus), [=] { return strip->GetMixSendPan(bus); }, bus});
            }
            b += s < monoSends ? 1 : 2;
        }
        for (const sRow& row : rows)
        {
            SCOPED_TRACE(testing::Message() << row.mObject << " 0x" << std::hex << row.mParameter);
            ASSERT_NE(Router()->FindObject(row.mObject.c_str()), nullptr);
            SetEngineValue(row.mObject, static_cast<UWORD>(row.mParameter), row.mValue);
            EXPECT_EQ(row.mShown(), row.mExpected);
        }
        // The DCA-mute state comes from the mixer: muting DCA 1, of which the return is now a member.
        SetEngineValue("DCA Levels and Mutes", 0x1010, {1});
        EXPECT_EQ(strip->GetDCAMute(), 1);
        SetEngineValue("DCA Levels and Mutes", 0x1010, {0});
        EXPECT_EQ(strip->GetDCAMute(), 0);
        // A bus the configuration does not have is not linked.
        if (b < 30)
        {
            SetEngineValue(x, static_cast<UWORD>(0x1110 + 30 * c + b), {1});
            EXPECT_EQ(strip->GetMixSendOn(static_cast<UBYTE>(b)), 0);
        }
        // The name arrives as text.
        SetEngineValue("FX Return Channel Name Colour Manager", static_cast<UWORD>(0x1000 + n),
                       {'R', 'e', 'v', 'e', 'r', 'b', 0});
        EXPECT_STREQ(strip->GetDisplayName(), "Reverb");
    }
};
} // namespace

// Two contrasting configurations: groups of both widths with mono and stereo sends, and no groups with stereo
// FX sends and auxes only; returns on both channels of a mixer.
TEST_F(StripFXReturnChannelTest, LinksFollowTheConfiguration)
{
    const sMixerConfigurationSettings groups = TestMixerConfiguration(4, 2, 2, 1, 4, 1, MAIN_MIX_LR_M, 0, 2);
    ASSERT_TRUE(StartConsole(groups));
    CheckLinks(groups, 3);
    CheckLinks(groups, 6);
}

TEST_F(StripFXReturnChannelTest, LinksFollowASecondConfiguration)
{
    const sMixerConfigurationSettings sends = TestMixerConfiguration(0, 0, 0, 4, 2, 2, MAIN_MIX_LR, 2, 1);
    ASSERT_TRUE(StartConsole(sends));
    CheckLinks(sends, 0);
    CheckLinks(sends, 7);
}
