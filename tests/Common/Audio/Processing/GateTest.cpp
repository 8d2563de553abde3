/*
 * Checks that the gate's six parameters arrive as the right words in two blocks of DSP memory, one
 * for thresholds, times and gain and one for the in/out pair. The fixture builds the driver
 * through Make and can restart it, and the tests then send parameters or a whole status and read
 * the words back. Expected time words are computed here from the parameter codes with the same
 * period the gate is expected to use.
 */
#include "Common/Audio/Processing/Gate.h"
#include "Common/Audio/Processing/ProcessingFixture.h"
#include "kit/LogCapture.h"

#include <cmath>

namespace
{
constexpr int kDSP = 2;
constexpr ULONG kSlot = 3;
constexpr const char* kName = "Gate, Input Channel 20";

ULONG TimeWord(UWORD code)
{
    return OnePoleWord(code, 1.6666666e-4f);
}
ULONG HoldWord(UWORD code)
{
    // The hold word is a count of periods of about 1/6000 s, rounded down: a hold of 10 ms would
    // give about 60. Attack and release use a one-pole coefficient instead.
    return static_cast<ULONG>(std::trunc(CodeSeconds(code) / static_cast<double>(1.6666666e-4f)));
}

class GateTest : public cBlockDriverFixture<cGateDriver>
{
protected:
    std::unique_ptr<cGateDriver> Make() override
    {
        return std::make_unique<cGateDriver>(kName, DSP(kDSP), A(0), B(0), mSRAM.get());
    }
    cGate& Gate() { return *mDriver->GetGate(); }
    // Ten words per slot here and two in B. A word number beyond the slot reaches the next gate,
    // so A(10) and B(2) are the start of slot 4.
    static ULONG A(ULONG word) { return Equate(248) + 10 * kSlot + word; }
    static ULONG B(ULONG word) { return Equate(123) + 2 * kSlot + word; }
    ULONG WordA(ULONG word) { return Y(kDSP, A(word)); }
};
} // namespace

TEST_F(GateTest, DefaultsOnBlankMemory)
{
    // The threshold gives two words, 768 steps (3 dB) apart: the gate opens at the higher and
    // closes at the lower. The default is -9216, or -36 dB.
    EXPECT_EQ(WordA(0), Coefficient(-9216 - 7690));
    EXPECT_EQ(WordA(7), Coefficient(-9216 - 8458));
    EXPECT_EQ(WordA(8), Coefficient(-5120));
    EXPECT_EQ(WordA(1), TimeWord(12072));
    EXPECT_EQ(WordA(3), HoldWord(31374));
    EXPECT_EQ(WordA(6), TimeWord(28852));
    EXPECT_EQ(Y(kDSP, B(0)), 0x7FFFFFu);
    EXPECT_EQ(Y(kDSP, B(1)), 0u);
    EXPECT_EQ(Bytes(Status(Gate())).size(), 24u);
}

TEST_F(GateTest, ThresholdWritesOpenAndCloseWords)
{
    SendGain(Gate(), P(0), -40 * 256);
    EXPECT_EQ(WordA(0), Coefficient(-17930));
    EXPECT_EQ(WordA(7), Coefficient(-18698));

    // Far below the screens' range the close threshold ends at the quietest word instead of wrapping round
    // to a loud one.
    SendGain(Gate(), P(0), -96 * 256);
    EXPECT_EQ(WordA(0), Coefficient(-24576 - 7690));
    // -24576 - 8458 is -33034, below what 16 bits can hold. Wrapped round it would be +32502, a
    // very loud threshold, so it must stop at -32768.
    EXPECT_EQ(WordA(7), Coefficient(-32768));
    EXPECT_NE(WordA(7), 0x7FFFFFu);
    SendGain(Gate(), P(0), -110 * 256);
    EXPECT_EQ(WordA(0), Coefficient(-32768));
    EXPECT_EQ(WordA(7), Coefficient(-32768));
}

TEST_F(GateTest, TimesGainAndIn)
{
    Send(Gate(), P(2), Word(0));
    EXPECT_EQ(WordA(3), 0u);
    Send(Gate(), P(1), Word(0));
    EXPECT_EQ(WordA(1), 0x7FFFFFu);
    Send(Gate(), P(4), Word(30000));
    EXPECT_EQ(WordA(6), TimeWord(30000));
    Send(Gate(), P(2), Word(40000));
    EXPECT_EQ(WordA(3), HoldWord(40000));
    SendGain(Gate(), P(3), 40 * 256);
    // The gain is sent as a positive depth and written as an attenuation: 40 dB becomes -40 dB.
    EXPECT_EQ(WordA(8), Coefficient(-40 * 256));
    Send(Gate(), P(5), {1});
    // The two words of the pair are opposites, one at full scale and the other at 0; switching the
    // gate in swaps them.
    EXPECT_EQ(Y(kDSP, B(0)), 0u);
    EXPECT_EQ(Y(kDSP, B(1)), 0x7FFFFFu);
}

TEST_F(GateTest, StatusTakesTheDerivedValuesAsTheyAre)
{
    cLogCapture log;
    std::vector<UBYTE> status = Bytes(Status(Gate()));
    status[0] = 2;
    status[23] = 1;
    Send(Gate(), M_ALL_SET_CURRENT_STORE, status);
    EXPECT_EQ(log.Count("Mismatched version numbers"), 1);
    EXPECT_EQ(Y(kDSP, B(0)), 0x7FFFFFu);

    status[0] = 1;
    // The code and its coefficient don't belong together on purpose: finding 0x123456 in the DSP
    // shows that the coefficient is taken from the status and not computed again from the code.
    status[17] = 0x30; // attack code 0x3000, with an attack coefficient of 0x123456
    status[18] = 0x00;
    status[19] = 0x00;
    status[20] = 0x12;
    status[21] = 0x34;
    status[22] = 0x56;
    ListenToAll(Gate(), P(0), 6);
    Send(Gate(), M_ALL_SET_CURRENT_STORE, status);
    EXPECT_EQ(WordA(1), 0x123456u);
    EXPECT_EQ(Y(kDSP, B(1)), 0x7FFFFFu);
    EXPECT_EQ(ReceivedWords(P(1)), std::vector<UWORD>{0x3000});
    EXPECT_EQ(ReceivedBytes(P(5)), std::vector<UBYTE>{1});
    // Only attack and in differ from the current values, so only these two are sent.
    EXPECT_EQ(ParameterMessages(), 2);

    // A recall is kept away by either flag; a load defaults from the driver clears them.
    status[23] = 0;
    mDriver->SetSceneSafe(1);
    Send(Gate(), M_ALL_SET_CURRENT_STORE_IF_NOT_SAFED, status);
    EXPECT_EQ(Y(kDSP, B(1)), 0x7FFFFFu);
    mDriver->LoadDefaults();
    EXPECT_FALSE(Gate().IsRecallBlocked());
}

TEST_F(GateTest, LoadDefaultsSendsTheParametersInOrder)
{
    ListenToAll(Gate(), P(0), 6);
    Send(Gate(), M_ALL_COPY_DEFAULT_TO_CURRENT_STORE, {});
    std::vector<UWORD> order;
    for (const cKivNetMessage& message : mScreen->Messages())
    {
        order.push_back(static_cast<UWORD>(message.mMethod - PARAMETER_BASE));
    }
    // In, threshold, gain, attack, release, hold. All six are sent although the gate already has
    // its default values.
    EXPECT_EQ(order, (std::vector<UWORD>{5, 0, 3, 1, 4, 2}));
    EXPECT_EQ(ReceivedWords(P(0)), std::vector<UWORD>{Wire(-9216)});
}

TEST_F(GateTest, SettingsSurviveARestartAndRewriteTheDSPSilently)
{
    SendGain(Gate(), P(0), -40 * 256);
    Send(Gate(), P(2), Word(35000));
    Send(Gate(), P(5), {1});
    const std::vector<UBYTE> before = Bytes(Status(Gate()));
    // The callback clears the words of this gate, so what is read afterwards must have been
    // written again by the restarted driver.
    Restart([this] {
        ClearY(kDSP, A(0), 10);
        ClearY(kDSP, B(0), 2);
    });
    EXPECT_EQ(Router()->GetMessageBufferCount(), 0);
    EXPECT_EQ(WordA(0), Coefficient(-17930));
    EXPECT_EQ(WordA(3), HoldWord(35000));
    EXPECT_EQ(WordA(6), TimeWord(28852));
    EXPECT_EQ(Y(kDSP, B(1)), 0x7FFFFFu);
    EXPECT_EQ(Bytes(Status(Gate())), before);
}

TEST_F(GateTest, IntermediateMirrorsAndDrivesTheSecondary)
{
    cGateDriver right("Gate, Input Channel 21", DSP(kDSP), A(10), B(2), mSRAM.get());
    cGateIntermediate intermediate("Gate, Input Channel 20 - Intermediate", kName, "Gate, Input Channel 21");
    LinkAll();
    Listen(intermediate, P(0), true);
    EXPECT_EQ(ReceivedWords(P(0)), std::vector<UWORD>{Wire(-9216)});
    SendGain(intermediate, P(0), -40 * 256);
    EXPECT_EQ(WordA(0), Coefficient(-17930));
    EXPECT_EQ(Y(kDSP, A(10)), Coefficient(-17930));
    Send(intermediate, P(5), {1});
    // B(3) is the second word of the next slot, so it shows the right gate switched in.
    EXPECT_EQ(Y(kDSP, B(3)), 0x7FFFFFu);
}
