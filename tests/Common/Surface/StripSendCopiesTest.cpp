#include "Common/Shared/FaderLaw.h"
#include "Common/Surface/BankSwitcher.h"
#include "Common/Surface/ChannelListener.h"
#include "Common/Surface/StripAuxChannel.h"
#include "Common/Surface/StripGroupChannel.h"
#include "Common/Surface/StripMatrixChannel.h"
#include "MixStripModelFixture.h"
#include "kit/LogCapture.h"
#include "kit/TestMixerConfiguration.h"

#include <functional>
#include <gtest/gtest.h>

namespace
{
// Mono groups 4, stereo groups 2, mono FX sends 2, stereo FX send 1, mono auxes 4, stereo aux 1, a stereo
// and two mono matrices.
sMixerConfigurationSettings Mixer()
{
    return TestMixerConfiguration(4, 2, 2, 1, 4, 1, MAIN_MIX_LR, 1, 2);
}

// A message from the engine to one of a strip's copies of the mixers' sends, and what it leaves behind: the
// value kept (read back), and the "Message too short" text logged (empty: none).
struct sCase
{
    const char* mWhat;
    UWORD mMethod;
    std::vector<UBYTE> mData;
    std::function<int()> mKept;
    int mExpected;
    std::string mShort;
};

class StripSendCopiesTest : public cMixStripModelFixture
{
protected:
    void SetUp() override
    {
        cMixStripModelFixture::SetUp();
        Start(Mixer());
    }
    void Check(const cNetObject* strip, const std::vector<sCase>& cases)
    {
        for (const sCase& c : cases)
        {
            SCOPED_TRACE(c.mWhat);
            cLogCapture log;
            Post(strip, c.mMethod, c.mData);
            EXPECT_EQ(c.mKept(), c.mExpected);
            EXPECT_EQ(log.Count("Message too short"), c.mShort.empty() ? 0 : 1);
            if (!c.mShort.empty())
            {
                EXPECT_TRUE(log.Contains(c.mShort));
            }
        }
    }
    static std::string Short(UWORD method, int length, int needs)
    {
        char text[96];
        std::snprintf(text, sizeof text, "Message too short: Method: 0x%X Length: %d, needs %d", method, length, needs);
        return text;
    }
};
} // namespace

// Each run's first and last method lands in its entry (a flag byte of 2 kept as 1); a short message is logged
// with the length its field needs and changes nothing; the group entries past 20, and every group entry of an
// FX send, are dropped without a word.
TEST_F(StripSendCopiesTest, TheAuxStripKeepsEachSendItIsLinkedTo)
{
    cStripAuxChannel* aux = Strip<cStripAuxChannel>(STRIP_MONO_AUX, 0);
    cStripAuxChannel* fx = Strip<cStripAuxChannel>(STRIP_MONO_FX_SEND, 0);
    ASSERT_NE(aux, nullptr);
    ASSERT_NE(fx, nullptr);
    Check(aux, {
        {"input on first", 0x1087, {2}, [=] { return aux->GetInputSendOn(0); }, 1, ""},
        {"input on last", 0x1087 + 47, {2}, [=] { return aux->GetInputSendOn(47); }, 1, ""},
        {"input pre first", 0x10B7, {2}, [=] { return aux->GetInputSendPre(0); }, 1, ""},
        {"input level last", 0x10E7 + 47, Word(0x1234), [=] { return aux->GetInputSendLevel(47); }, 0x1234, ""},
        {"input pan last", 0x1117 + 47, Word(0x4321), [=] { return aux->GetInputSendPan(47); }, 0x4321, ""},
        {"FX return on first", 0x1147, {2}, [=] { return aux->GetFXReturnSendOn(0); }, 1, ""},
        {"FX return pre last", 0x1157 + 15, {2}, [=] { return aux->GetFXReturnSendPre(15); }, 1, ""},
        {"FX return level first", 0x1167, Word(0x2222), [=] { return aux->GetFXReturnSendLevel(0); }, 0x2222, ""},
        {"FX return pan last", 0x1177 + 15, Word(0x3333), [=] { return aux->GetFXReturnSendPan(15); }, 0x3333, ""},
        {"group on first", 0x1187, {2}, [=] { return aux->GetGroupSendOn(0); }, 1, ""},
        {"group pre last", 0x11A5 + 19, {2}, [=] { return aux->GetGroupSendPre(19); }, 1, ""},
        {"group level first", 0x11C3, Word(0x5555), [=] { return aux->GetGroupSendLevel(0); }, 0x5555, ""},
        {"group pan last", 0x11E1 + 19, Word(0x6666), [=] { return aux->GetGroupSendPan(19); }, 0x6666, ""},
        {"short level", 0x10E7 + 3, {1}, [=] { return aux->GetInputSendLevel(3); }, cStripAuxChannel::kStartLevel,
         Short(0x10E7 + 3, 1, 2)},
        {"short on", 0x1087 + 3, {}, [=] { return aux->GetInputSendOn(3); }, 0, Short(0x1087 + 3, 0, 1)},
        {"short group pan", 0x11E1, {}, [=] { return aux->GetGroupSendPan(0); }, 0, Short(0x11E1, 0, 2)},
        {"group entry 20 ignored", 0x1187 + 20, {}, [=] { return aux->GetGroupSendOn(19); }, 0, ""},
        {"group pan entry 29 ignored", 0x11E1 + 29, {}, [=] { return aux->GetGroupSendPan(19); }, 0x6666, ""},
    });
    Check(fx, {
        {"FX send input on", 0x1087 + 2, {2}, [=] { return fx->GetInputSendOn(2); }, 1, ""},
        {"FX send group on ignored", 0x1187, {1}, [=] { return fx->GetGroupSendOn(0); }, 0, ""},
        {"FX send short group level ignored", 0x11C3, {}, [=] { return fx->GetGroupSendLevel(0); }, 0, ""},
    });
}

// The selected source's send shows on the aux's positions as it arrives; another source's is only kept.
TEST_F(StripSendCopiesTest, TheAuxStripShowsOnlyTheSelectedSourcesSend)
{
    cStripAuxChannel* aux = Strip<cStripAuxChannel>(STRIP_MONO_AUX, 0);
    cChannelListener* position = Bank()->GetListener(0);
    ASSERT_EQ(position->GetStrip(), aux);
    cMixStripModelFixture::Select(STRIP_INPUT, 5, 5);
    mPeer->ListenTo(*aux, 0x1087 + 5);
    mPeer->ListenTo(*aux, 0x1087 + 6);
    Drain();
    mPeer->Clear();
    Post(aux, 0x1087 + 6, {2});
    EXPECT_FALSE(position->GetAssignIndicator());
    Post(aux, 0x1087 + 5, {2});
    EXPECT_TRUE(position->GetAssignIndicator());
    Post(aux, 0x10B7 + 5, {2});
    EXPECT_TRUE(position->GetPreIndicator());
    Post(aux, 0x10E7 + 5, Word(FaderLaw::GainOfPosition(124)));
    EXPECT_EQ(position->GetFaderGain(), FaderLaw::GainOfPosition(124));
    // The engine's value is kept, not told back.
    EXPECT_EQ(mPeer->Count(0x1087 + 5), 0);
    EXPECT_EQ(mPeer->Count(0x1087 + 6), 0);
}

TEST_F(StripSendCopiesTest, TheGroupStripKeepsEachAssignAndSendItIsLinkedTo)
{
    cStripGroupChannel* group = Strip<cStripGroupChannel>(STRIP_STEREO_GROUP, 0);
    ASSERT_NE(group, nullptr);
    Check(group, {
        {"input assign first", 0x1087, {2}, [=] { return group->GetInputAssign(0); }, 1, ""},
        {"input assign last", 0x1087 + 47, {2}, [=] { return group->GetInputAssign(47); }, 1, ""},
        {"FX return assign first", 0x10B7, {2}, [=] { return group->GetFXReturnAssign(0); }, 1, ""},
        {"FX return assign last", 0x10B7 + 15, {2}, [=] { return group->GetFXReturnAssign(15); }, 1, ""},
        {"aux on first", 0x10C7, {2}, [=] { return group->GetAuxSendOn(0); }, 1, ""},
        {"aux pre last", 0x10E5 + 29, {2}, [=] { return group->GetAuxSendPre(29); }, 1, ""},
        {"aux level first", 0x1103, Word(0x1234), [=] { return group->GetAuxSendLevel(0); }, 0x1234, ""},
        {"aux pan last", 0x1121 + 29, Word(0x4321), [=] { return group->GetAuxSendPan(29); }, 0x4321, ""},
        {"short assign", 0x1087 + 1, {}, [=] { return group->GetInputAssign(1); }, 0, Short(0x1087 + 1, 0, 1)},
        {"short aux on", 0x10C7 + 1, {}, [=] { return group->GetAuxSendOn(1); }, 0, Short(0x10C7 + 1, 0, 1)},
        {"short aux level", 0x1103 + 1, {1}, [=] { return group->GetAuxSendLevel(1); }, 0, Short(0x1103 + 1, 1, 2)},
        {"short aux pan last", 0x1121 + 29, {1}, [=] { return group->GetAuxSendPan(29); }, 0x4321,
         Short(0x1121 + 29, 1, 2)},
    });
}

// An input's or FX return's assign shows on the group's mix switch while that source is selected; a send to
// an aux while that aux is selected.
TEST_F(StripSendCopiesTest, TheGroupStripShowsOnlyTheSelectedMixsCopy)
{
    cStripGroupChannel* group = Strip<cStripGroupChannel>(STRIP_STEREO_GROUP, 0);
    cChannelListener* position = Bank()->GetListener(7);
    ASSERT_EQ(position->GetStrip(), group);
    cMixStripModelFixture::Select(STRIP_INPUT, 3, 3);
    Post(group, 0x1087 + 4, {2});
    EXPECT_FALSE(position->GetAssignIndicator());
    Post(group, 0x1087 + 3, {2});
    EXPECT_TRUE(position->GetAssignIndicator());
    Post(group, 0x10B7 + 3, {0});
    EXPECT_TRUE(position->GetAssignIndicator()) << "an FX return's assign while an input is selected";

    cMixStripModelFixture::Select(STRIP_FX_RETURN, 2, 2);
    Post(group, 0x10B7 + 2, {2});
    EXPECT_TRUE(position->GetAssignIndicator());
    Post(group, 0x10B7 + 2, {0});
    EXPECT_FALSE(position->GetAssignIndicator());
    Post(group, 0x10B7 + 5, {2});
    EXPECT_FALSE(position->GetAssignIndicator()) << "another FX return channel's assign";

    // Mono aux 1 is mix number 8.
    cMixStripModelFixture::Select(STRIP_MONO_AUX, 0, Mixer().GetBusNumberForMix(STRIP_MONO_AUX, 0));
    Post(group, 0x10C7 + 9, {2});
    EXPECT_FALSE(position->GetAssignIndicator());
    Post(group, 0x10C7 + 8, {2});
    EXPECT_TRUE(position->GetAssignIndicator());
    Post(group, 0x10E5 + 8, {2});
    EXPECT_TRUE(position->GetPreIndicator());
    Post(group, 0x1103 + 8, Word(FaderLaw::GainOfPosition(124)));
    EXPECT_EQ(position->GetFaderGain(), FaderLaw::GainOfPosition(124));
}

// A matrix keeps its sources' on and pre (any byte but 0 on); the mix strip's sends to matrices and own pan
// are dropped without a word, as a matrix sends nowhere.
TEST_F(StripSendCopiesTest, TheMatrixStripKeepsItsSourcesOnAndPre)
{
    cStripMatrixChannel* matrix = Strip<cStripMatrixChannel>(STRIP_MONO_MATRIX, 0);
    ASSERT_NE(matrix, nullptr);
    Check(matrix, {
        {"on first", 0x1022, {2}, [=] { return int(matrix->GetSourceOn(0)); }, 1, ""},
        {"on last", 0x1022 + 19, {2}, [=] { return int(matrix->GetSourceOn(19)); }, 1, ""},
        {"pre first", 0x1036, {2}, [=] { return int(matrix->GetSourcePre(0)); }, 1, ""},
        {"pre last", 0x1036 + 19, {2}, [=] { return int(matrix->GetSourcePre(19)); }, 1, ""},
        {"pre off", 0x1036, {0}, [=] { return int(matrix->GetSourcePre(0)); }, 0, ""},
        {"short on", 0x1022 + 1, {}, [=] { return int(matrix->GetSourceOn(1)); }, 0, Short(0x1022 + 1, 0, 1)},
        {"short pre", 0x1036 + 1, {}, [=] { return int(matrix->GetSourcePre(1)); }, 0, Short(0x1036 + 1, 0, 1)},
        {"send level dropped", 0x104A, {}, [=] { return int(matrix->GetSourceOn(0)); }, 1, ""},
        {"send pan dropped", 0x105E + 19, {}, [=] { return int(matrix->GetSourceOn(0)); }, 1, ""},
    });
}
