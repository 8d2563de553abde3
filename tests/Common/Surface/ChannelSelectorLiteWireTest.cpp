#include "Common/Surface/ChannelSelectorLite.h"
#include "kit/LogCapture.h"
#include "kit/RecordingListener.h"
#include "kit/RouterFixture.h"

#include "NoActuator.h"

#include <gtest/gtest.h>

#include <memory>
#include <utility>
#include <vector>

namespace
{
// Inputs have a pre-amp unless their option is set; FX returns, monitors and no channel never have one; the mix
// outputs have one while their sources say so.
class cSources : public IcProcessingSourceQuery
{
public:
    bool HasPreAmpSource(UBYTE kind, UBYTE) const override
    {
        return kind == cChannelSelectorLite::kKindInput || (kind == cChannelSelectorLite::kKindMixOutput && mMixPreAmp);
    }
    bool HasSource(UBYTE, UBYTE) const override { return true; }
    UBYTE GetPreAmpOption(UBYTE input) const override { return input == 5 ? mOption : 0; }

    UBYTE mOption = 1;
    bool mMixPreAmp = false;
};

using tHeard = std::vector<std::pair<UWORD, std::vector<UBYTE>>>;

const std::vector<UBYTE> kPreampRange{0x85, 0x00, 0xBC, 0x00, 0x00};
const std::vector<UBYTE> kTrimRange{0x68, 0x00, 0x98, 0x00, 0x00};

// What is done to the selector: a message from a peer that listens to all its parameters, a change of an input's
// source or of the mix outputs' sources; then every parameter message the peer hears, and what was logged.
struct sStep
{
    enum eAction
    {
        SEND,
        INPUT_CHANGED,
        MIX_OUTPUTS_CHANGED
    };
    enum eLog
    {
        QUIET,
        TOO_SHORT,
        UNKNOWN
    };
    eAction mAction;
    UWORD mMethodOrInput;
    std::vector<UBYTE> mBytes;
    tHeard mHeard;
    eLog mLog = QUIET;
};

sStep Send(UWORD method, std::vector<UBYTE> bytes, tHeard heard, sStep::eLog log = sStep::QUIET)
{
    return {sStep::SEND, method, std::move(bytes), std::move(heard), log};
}

// The selector lite with the objects it links to (the engine's selector, the gain rotary, the trim LED) and a
// peer on every one of its parameters, standing for any other listener on the network.
class ChannelSelectorLiteWireTest : public cRouterFixture
{
protected:
    void SetUp() override
    {
        cRouterFixture::SetUp();
        mRotary = std::make_unique<cRecordingListener>("Control Surface Preamp Gain Rotary", 8);
        mLED = std::make_unique<cRecordingListener>("Control Surface Trim LED", 8);
        mSelector = std::make_unique<cRecordingListener>("Channel Selector", 0x1100);
        mLite = std::make_unique<cChannelSelectorLite>("Control Surface Channel Selector Lite", &mActuator, &mSources,
                                                       "");
        LinkAll();
        Drain();
        mPeer = std::make_unique<cRecordingListener>("Peer", 16);
        for (UWORD method = PARAMETER_BASE; method < PARAMETER_BASE + kParameters; ++method)
        {
            mPeer->ListenTo(*mLite, method);
        }
        Drain();
    }
    void TearDown() override
    {
        mLite.reset();
        mPeer.reset();
        mSelector.reset();
        mLED.reset();
        mRotary.reset();
        cRouterFixture::TearDown();
    }

    static tHeard ParameterMessages(const cRecordingListener& listener)
    {
        tHeard heard;
        for (const cKivNetMessage& message : listener.Messages())
        {
            if (message.mMethod >= PARAMETER_BASE)
            {
                const UBYTE* data = message.GetDataPointer(0);
                heard.emplace_back(message.mMethod, std::vector<UBYTE>(data, data + message.GetLength()));
            }
        }
        return heard;
    }

    void Run(const std::vector<sStep>& steps)
    {
        for (size_t i = 0; i < steps.size(); ++i)
        {
            SCOPED_TRACE(i);
            const sStep& step = steps[i];
            mPeer->Clear();
            cLogCapture log;
            switch (step.mAction)
            {
            case sStep::SEND:
                mPeer->Send(mLite->GetHandle(), step.mMethodOrInput, step.mBytes);
                break;
            case sStep::INPUT_CHANGED:
                mLite->InputChanged(static_cast<UBYTE>(step.mMethodOrInput));
                break;
            case sStep::MIX_OUTPUTS_CHANGED:
                mLite->MixOutputsChanged();
                break;
            }
            Drain();
            EXPECT_EQ(ParameterMessages(*mPeer), step.mHeard);
            EXPECT_EQ(log.Contains("Message too short"), step.mLog == sStep::TOO_SHORT);
            EXPECT_EQ(log.Contains("Unknown Method"), step.mLog == sStep::UNKNOWN);
        }
    }

    // A new listener of each parameter asking for its value at once: the answers it gets, and that every
    // parameter without one is logged as not answered.
    void ExpectAnswers(const tHeard& answers)
    {
        cLogCapture log;
        cRecordingListener late("Late", 16);
        for (UWORD method = PARAMETER_BASE; method < PARAMETER_BASE + kParameters; ++method)
        {
            late.ListenTo(*mLite, method, true);
        }
        Drain();
        EXPECT_EQ(ParameterMessages(late), answers);
        EXPECT_EQ(log.Count("needs overloading"), static_cast<int>(kParameters - answers.size()));
    }

    static constexpr UWORD kParameters = 9;

    cNoActuator mActuator;
    cSources mSources;
    std::unique_ptr<cRecordingListener> mRotary;
    std::unique_ptr<cRecordingListener> mLED;
    std::unique_ptr<cRecordingListener> mSelector;
    std::unique_ptr<cRecordingListener> mPeer;
    std::unique_ptr<cChannelSelectorLite> mLite;
};
} // namespace

// Only the rotary's range and value and the trim LED are answered, from the channel's source: no channel yet
// shows the trim.
TEST_F(ChannelSelectorLiteWireTest, NewListenersGetTheComputedValues)
{
    EXPECT_EQ(mLite->GetNumberOfParameters(), kParameters);
    ExpectAnswers({{0x1005, {0x00, 0x00}}, {0x1006, kTrimRange}, {0x1007, {1}}});
    Run({Send(0x1000, {STRIP_INPUT, 2, 2}, {{0x1008, {0}}, {0x1006, kPreampRange}, {0x1005, {0, 0}}, {0x1007, {0}}}),
         Send(0x1003, {0x91, 0x20}, {{0x1005, {0x91, 0x20}}}), Send(0x1004, {0x72, 0x00}, {})});
    ExpectAnswers({{0x1005, {0x91, 0x20}}, {0x1006, kPreampRange}, {0x1007, {0}}});
    Run({Send(0x1000, {STRIP_INPUT, 5, 5}, {{0x1008, {0}}, {0x1006, kTrimRange}, {0x1005, {0x72, 0}}, {0x1007, {1}}})});
    ExpectAnswers({{0x1005, {0x72, 0x00}}, {0x1006, kTrimRange}, {0x1007, {1}}});
}

// A selection tells the section to update, then the range, the value and the LED; the gains from the engine move
// the rotary when they are the one it shows, and the rotary sets that one; every listener, the sender too,
// hears what follows, and no received value is passed on.
TEST_F(ChannelSelectorLiteWireTest, SelectionsGainsAndTheRotary)
{
    Run({
        Send(0x1000, {STRIP_INPUT, 2, 2}, {{0x1008, {0}}, {0x1006, kPreampRange}, {0x1005, {0, 0}}, {0x1007, {0}}}),
        Send(0x1003, {0x90, 0x10}, {{0x1005, {0x90, 0x10}}}),
        Send(0x1004, {0x70, 0x00}, {}),
        Send(0x1005, {0x91, 0x00}, {{0x1003, {0x91, 0x00}}}),
        Send(0x1001, {3}, {{0x1008, {0}}}),
        Send(0x1002, {4, 9}, {{0x1008, {0}}}),
        Send(0x1000, {STRIP_INPUT, 5, 5}, {{0x1008, {0}}, {0x1006, kTrimRange}, {0x1005, {0x70, 0}}, {0x1007, {1}}}),
        Send(0x1003, {0x88, 0x00}, {}),
        Send(0x1004, {0x71, 0x00}, {{0x1005, {0x71, 0x00}}}),
        Send(0x1005, {0x72, 0x00, 0x01}, {{0x1004, {0x72, 0x00}}}),
        Send(0x1000, {STRIP_FX_RETURN, 1, 1},
             {{0x1008, {0}}, {0x1006, kTrimRange}, {0x1005, {0x72, 0}}, {0x1007, {1}}}),
        Send(0x1000, {STRIP_STEREO_MATRIX, 1, 1},
             {{0x1008, {0}}, {0x1006, kTrimRange}, {0x1005, {0x72, 0}}, {0x1007, {1}}}),
        Send(0x1000, {STRIP_INPUT, 255, 255},
             {{0x1008, {0}}, {0x1006, kTrimRange}, {0x1005, {0x72, 0}}, {0x1007, {1}}}),
    });
    EXPECT_EQ(mLite->GetPreampGain(), 0x8800);
    EXPECT_EQ(mLite->GetTrim(), 0x7200);
}

// A change of the shown channel's source refreshes the section: update, range, LED, then the value; another
// channel's changes say nothing.
TEST_F(ChannelSelectorLiteWireTest, SourceChangesRefresh)
{
    Run({Send(0x1000, {STRIP_INPUT, 5, 5}, {{0x1008, {0}}, {0x1006, kTrimRange}, {0x1005, {0, 0}}, {0x1007, {1}}}),
         Send(0x1003, {0x90, 0x00}, {})});
    mSources.mOption = 0;
    Run({{sStep::INPUT_CHANGED, 4, {}, {}},
         {sStep::MIX_OUTPUTS_CHANGED, 0, {}, {}},
         {sStep::INPUT_CHANGED, 5, {}, {{0x1008, {0}}, {0x1006, kPreampRange}, {0x1007, {0}}, {0x1005, {0x90, 0}}}},
         Send(0x1000, {STRIP_MONO_AUX, 2, 2}, {{0x1008, {0}}, {0x1006, kTrimRange}, {0x1005, {0, 0}}, {0x1007, {1}}}),
         {sStep::INPUT_CHANGED, 2, {}, {}}});
    mSources.mMixPreAmp = true;
    Run({{sStep::MIX_OUTPUTS_CHANGED,
          0,
          {},
          {{0x1008, {0}}, {0x1006, kPreampRange}, {0x1007, {0}}, {0x1005, {0x90, 0}}}}});
}

// A message shorter than its value is logged and dropped; the told-only parameters take nothing.
TEST_F(ChannelSelectorLiteWireTest, ShortAndToldOnlyMessages)
{
    Run({Send(0x1000, {STRIP_INPUT, 2}, {}, sStep::TOO_SHORT), Send(0x1001, {}, {}, sStep::TOO_SHORT),
         Send(0x1002, {}, {}, sStep::TOO_SHORT), Send(0x1003, {0x90}, {}, sStep::TOO_SHORT),
         Send(0x1004, {0x90}, {}, sStep::TOO_SHORT), Send(0x1005, {0x90}, {}, sStep::TOO_SHORT),
         Send(0x1006, {0x85, 0x00, 0xBC, 0x00, 0x00}, {}, sStep::UNKNOWN), Send(0x1007, {1}, {}, sStep::UNKNOWN),
         Send(0x1008, {0}, {}, sStep::UNKNOWN)});
    EXPECT_EQ(mLite->GetKind(), cChannelSelectorLite::kKindNone);
    EXPECT_EQ(mLite->GetPreampGain(), 0);
    EXPECT_EQ(mLite->GetTrim(), 0);
}
