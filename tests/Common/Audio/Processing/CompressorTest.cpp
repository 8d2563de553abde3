/*
 * Checks how compressor settings become DSP words, how the compression type governs times and gain
 * range, and how status, defaults, restarts and linked pairs behave. Each compressor owns a block
 * of 25 words and a dry/wet pair. The expected words are worked out here by separate formulas, so
 * a mistake in the driver's arithmetic is not repeated in the test. A type change can rewrite the
 * times, clamp the make-up gain and clear the knee, so the order in which a test sends its
 * messages matters.
 */
#include "Common/Audio/Processing/Compressor.h"
#include "Common/Audio/Processing/ProcessingFixture.h"
#include "kit/LogCapture.h"

#include <cmath>

namespace
{
constexpr int kDSP = 1;
constexpr ULONG kSlot = 1;
constexpr const char* kName = "Compressor, Input Channel 10";
constexpr const char* kRight = "Compressor, Input Channel 11";

// The time of a time code and the coefficients the block must write, worked out here from their definitions.
ULONG OnePole(UWORD code)
{
    // The second argument is the update interval, 1/24000 s.
    return OnePoleWord(code, 4.1666666e-5f);
}
ULONG Slope(UWORD code)
{
    // The step shrinks as the time grows, and very short times saturate instead of overflowing.
    return SaturatedFraction(static_cast<double>(2.9981577e-6f) / CodeSeconds(code));
}
ULONG ThresholdWord(double dB)
{
    // The level is taken relative to 18 dB, turned into a natural logarithm and divided by 16 to
    // fit a signed 24-bit fraction. 0 dB gives -2.072 / 16, about -0.13; the mask keeps its two's
    // complement form.
    const double natural = (dB - 18.0) / 20.0 * std::log(10.0);
    return static_cast<ULONG>(static_cast<SLONG>(std::trunc(natural / 16.0 * 8388608.0))) & 0xFFFFFF;
}
ULONG RatioWord(double ratio)
{
    // 3 : 1 gives (1/3 - 1) / 2 = -0.333. Halving keeps even a ratio of -1 in range, where the
    // result is exactly -1.0.
    return static_cast<ULONG>(static_cast<SLONG>(std::trunc((1.0 / ratio - 1.0) * 0.5 * 8388608.0))) & 0xFFFFFF;
}

class CompressorTest : public cBlockDriverFixture<cCompressorDriver>
{
protected:
    std::unique_ptr<cCompressorDriver> Make() override
    {
        return std::make_unique<cCompressorDriver>(kName, DSP(kDSP), A(0), B(0), mSRAM.get());
    }

    cCompressor& Block() { return *mDriver->GetCompressor(); }
    // Blocks of neighbouring channels are adjacent, so A(25) and B(2) are the first words of the
    // next channel.
    static ULONG A(ULONG word) { return Equate(250) + 25 * kSlot + word; }
    static ULONG B(ULONG word) { return Equate(121) + 2 * kSlot + word; }
    ULONG WordA(ULONG word) { return Y(kDSP, A(word)); }
    ULONG WordB(ULONG word) { return Y(kDSP, B(word)); }
};
} // namespace

TEST_F(CompressorTest, DefaultsOnBlankMemory)
{
    EXPECT_EQ(WordA(0), 0x7EF011u);
    EXPECT_EQ(WordA(3), 0x24u);
    // Manual RMS, ratio index 20 (3 : 1), threshold 0 dB, 0 dB make-up, knee off, In off.
    EXPECT_EQ(WordA(4), 0x014000u);
    EXPECT_EQ(WordA(5), 0x012000u);
    EXPECT_EQ(WordA(18), 0x100000u);
    EXPECT_EQ(WordA(23), 1u);
    EXPECT_EQ(WordA(7), ThresholdWord(0.0));
    EXPECT_EQ(WordA(11), RatioWord(3.0));
    EXPECT_EQ(WordA(8), 0x7FFFFFu);
    EXPECT_EQ(WordA(9), 0u);
    EXPECT_EQ(WordA(15), OnePole(21823));
    EXPECT_EQ(WordA(16), OnePole(33954));
    // The release uses either the one-pole word 16 or the slope word 17, and the unused one is 0.
    // The default type uses the one-pole.
    EXPECT_EQ(WordA(17), 0u);
    EXPECT_EQ(WordA(22), Coefficient(-4623));
    EXPECT_EQ(WordB(0), 0x7FFFFFu);
    EXPECT_EQ(WordB(1), 0u);

    const std::vector<UBYTE> status = Bytes(Status(Block()));
    ASSERT_EQ(status.size(), 31u);
    EXPECT_EQ(status[0], 3);
    EXPECT_EQ((status[4] << 8) | status[5], 0x8001); // dry gain off
    // The ratio index sits in the high byte: 20 x 256 = 5120.
    EXPECT_EQ((status[15] << 8) | status[16], 5120);
    EXPECT_EQ((static_cast<ULONG>(status[26]) << 24) | (status[27] << 16) | (status[28] << 8) | status[29], 1439u);
    EXPECT_EQ(status[30], 1);
}

TEST_F(CompressorTest, GainOutsideTheRangeIsClampedAndTheClampGoesBackToTheSender)
{
    Listen(Block(), P(6));
    SendGain(Block(), P(6), 20 * 256);
    EXPECT_EQ(ReceivedWords(P(6)), std::vector<UWORD>{Wire(18 * 256)});
    // The make-up word carries a fixed offset of -4623, so the +18 dB maximum gives 4608 - 4623 =
    // -15, just under full scale.
    EXPECT_EQ(WordA(22), Coefficient(18 * 256 - 4623));

    // Inside the range the change is passed on to the others only.
    mScreen->Clear();
    SendGain(Block(), P(6), 6 * 256);
    EXPECT_EQ(mScreen->Count(P(6)), 0);
    EXPECT_EQ(WordA(22), Coefficient(6 * 256 - 4623));
}

TEST_F(CompressorTest, TypeChangeClampsTheGainAndSendsTheRangeFirst)
{
    // Type 4 accepts negative make-up, which type 0 does not; without it the -10 dB would be
    // clamped on arrival.
    Send(Block(), P(8), {4});
    SendGain(Block(), P(6), -10 * 256);
    ListenToAll(Block(), P(0), 12);

    Send(Block(), P(8), {0});
    ASSERT_EQ(mScreen->Count(P(5)), 1);
    const cKivNetMessage range = mScreen->WithMethod(P(5))[0];
    // The limits are 0x8000, 0 dB, and 0x9200, +18 dB (18 x 256 = 0x1200). The stored -10 dB
    // therefore moves up to 0 dB.
    EXPECT_EQ(Bytes(range), (std::vector<UBYTE>{0x80, 0x00, 0x92, 0x00, 0x00}));
    EXPECT_EQ(ReceivedWords(P(6)), std::vector<UWORD>{0x8000});
    // The range comes before the gain.
    const auto& messages = mScreen->Messages();
    size_t rangeAt = 0;
    size_t gainAt = 0;
    for (size_t i = 0; i < messages.size(); ++i)
    {
        rangeAt = messages[i].mMethod == P(5) ? i : rangeAt;
        gainAt = messages[i].mMethod == P(6) ? i : gainAt;
    }
    EXPECT_LT(rangeAt, gainAt);
    EXPECT_EQ(WordA(22), Coefficient(-4623));
}

TEST_F(CompressorTest, AutoPunchSetsItsTimesAndTellsEveryone)
{
    ListenToAll(Block(), P(0), 12);
    Send(Block(), P(8), {3});
    // The type brings its own time codes, and listeners are told of both although no time was
    // sent.
    EXPECT_EQ(ReceivedWords(P(3)), std::vector<UWORD>{18577});
    EXPECT_EQ(ReceivedWords(P(4)), std::vector<UWORD>{30488});
    EXPECT_EQ(WordA(15), OnePole(18577));
    EXPECT_EQ(WordA(17), Slope(30488));
    EXPECT_EQ(WordA(16), 0u);
    EXPECT_EQ(WordA(18), 0x200000u);
    EXPECT_EQ(WordA(23), 0x30u);
    EXPECT_EQ(WordA(4), 0u);

    // Manual Peak takes the user's release again, through the slope.
    Send(Block(), P(8), {0});
    Send(Block(), P(4), Word(36000));
    EXPECT_EQ(WordA(17), Slope(36000));
    EXPECT_EQ(WordA(16), 0u);
}

TEST_F(CompressorTest, ThresholdRatioAndKneeWords)
{
    SendGain(Block(), P(0), -20 * 256);
    EXPECT_EQ(WordA(7), ThresholdWord(-20.0));

    Send(Block(), P(2), Word(17 << 8));
    EXPECT_EQ(WordA(11), RatioWord(2.25));
    Send(Block(), P(8), {4});
    // The negative ratios are used with type 4, which is selected first. Index 40 is the last one;
    // 41 is refused in a later test.
    Send(Block(), P(2), Word(34 << 8));
    EXPECT_EQ(WordA(11), RatioWord(-5.0));
    Send(Block(), P(2), Word(40 << 8));
    EXPECT_EQ(WordA(11), RatioWord(-1.0));

    Send(Block(), P(1), {1});
    EXPECT_EQ(WordA(8), 0x4A1657u);
    EXPECT_EQ(WordA(9), 0x06BC1Du);
    EXPECT_EQ(WordA(10), 0x436410u);

    // 16 VU has no soft knee: it is cleared and a request for it is answered with off.
    Listen(Block(), P(1));
    // Selecting type 5 alone removes the soft knee. The messages are then cleared so that the
    // reply to the next request stands by itself.
    Send(Block(), P(8), {5});
    EXPECT_EQ(WordA(8), 0x7FFFFFu);
    mScreen->Clear();
    Send(Block(), P(1), {1});
    EXPECT_EQ(ReceivedBytes(P(1)), std::vector<UBYTE>{0});
    EXPECT_EQ(WordA(8), 0x7FFFFFu);
}

TEST_F(CompressorTest, DryWetPairFollowsInAndParallel)
{
    SendGain(Block(), P(9), -6 * 256);
    SendGain(Block(), P(10), -12 * 256);
    Send(Block(), P(11), {1});
    // In off: dry 0 dB, wet off, whatever the parallel settings.
    EXPECT_EQ(WordB(0), 0x7FFFFFu);
    EXPECT_EQ(WordB(1), 0u);
    Send(Block(), P(7), {1});
    // Word 0 is the dry path, set by parameter 10, and word 1 the wet path, set by parameter 9.
    EXPECT_EQ(WordB(0), Coefficient(-12 * 256));
    EXPECT_EQ(WordB(1), Coefficient(-6 * 256));
    // With parallel off the stored gains are ignored: dry is off and wet is at full level.
    Send(Block(), P(11), {0});
    EXPECT_EQ(WordB(0), 0u);
    EXPECT_EQ(WordB(1), 0x7FFFFFu);
}

TEST_F(CompressorTest, StatusVersions)
{
    cLogCapture log;
    cKivNetMessage status = Status(Block());
    std::vector<UBYTE> bytes = Bytes(status);
    bytes[7] = 0xF6; // threshold -10 dB
    bytes[8] = 0x00;
    // Versions 2 and 3 are accepted; these are the neighbours on either side.
    for (UBYTE version : {1, 4})
    {
        bytes[0] = version;
        Send(Block(), M_ALL_SET_CURRENT_STORE, bytes);
    }
    EXPECT_EQ(log.Count("Mismatched version numbers"), 2);
    EXPECT_EQ(WordA(7), ThresholdWord(0.0));

    bytes[0] = 2;
    Listen(Block(), P(0));
    Send(Block(), M_ALL_SET_CURRENT_STORE, bytes);
    EXPECT_EQ(WordA(7), ThresholdWord(-10.0));
    EXPECT_EQ(ReceivedWords(P(0)), std::vector<UWORD>{Wire(-10 * 256)});

    // A status cut short is refused rather than read past its end.
    bytes.resize(20);
    // If the short status were taken, the threshold would move to 0 dB. Its version is still 2, so
    // the length alone causes the refusal.
    bytes[7] = 0;
    Send(Block(), M_ALL_SET_CURRENT_STORE, bytes);
    EXPECT_EQ(WordA(7), ThresholdWord(-10.0));
}

TEST_F(CompressorTest, StatusAppliesTypeAndClampedGain)
{
    std::vector<UBYTE> bytes = Bytes(Status(Block()));
    bytes[30] = 2;                          // Auto Slow Opto
    bytes[17] = Hi(static_cast<UWORD>(-5 * 256)); // make-up -5 dB: below the range of type 2
    bytes[18] = Lo(static_cast<UWORD>(-5 * 256));
    ListenToAll(Block(), P(0), 12);
    Send(Block(), M_ALL_SET_CURRENT_STORE, bytes);

    const std::vector<cKivNetMessage> types = mScreen->WithMethod(P(8));
    ASSERT_EQ(types.size(), 1u);
    EXPECT_EQ(Bytes(types[0]), (std::vector<UBYTE>{2, 1}));
    EXPECT_EQ(WordA(12), 0x014000u);
    EXPECT_EQ(WordA(16), OnePole(static_cast<UWORD>(LogValueToUWORD(0.273))));
    EXPECT_EQ(mScreen->Count(P(5)), 1);
    // The gain stays at 0 dB (the clamped value equals the stored one), so it is not passed on.
    EXPECT_EQ(mScreen->Count(P(6)), 0);
}

TEST_F(CompressorTest, RecallHonoursTheRecallBlockFlags)
{
    std::vector<UBYTE> bytes = Bytes(Status(Block()));
    bytes[7] = 0xEC; // -20 dB
    bytes[8] = 0x00;
    mDriver->SetSceneSafe(1);
    Send(Block(), M_ALL_SET_CURRENT_STORE_IF_NOT_SAFED, bytes);
    EXPECT_EQ(WordA(7), ThresholdWord(0.0));
    // Scene safe is cleared before the filter is set, so that each flag is shown to block a recall
    // alone.
    mDriver->SetSceneSafe(0);
    mDriver->SetRecallFilter(1);
    Send(Block(), M_ALL_SET_CURRENT_STORE_IF_NOT_SAFED, bytes);
    EXPECT_EQ(WordA(7), ThresholdWord(0.0));
    // The plain store ignores both flags and applies even with the recall filter set.
    Send(Block(), M_ALL_SET_CURRENT_STORE, bytes);
    EXPECT_EQ(WordA(7), ThresholdWord(-20.0));

    // The compressor keeps its flags over a load defaults.
    mDriver->LoadDefaults();
    EXPECT_TRUE(Block().IsRecallFiltered());
}

TEST_F(CompressorTest, LoadDefaultsSendsAllTwelveParametersInOrder)
{
    ListenToAll(Block(), P(0), 12);
    Send(Block(), M_ALL_COPY_DEFAULT_TO_CURRENT_STORE, {});
    std::vector<UWORD> order;
    for (const cKivNetMessage& message : mScreen->Messages())
    {
        order.push_back(static_cast<UWORD>(message.mMethod - PARAMETER_BASE));
    }
    // The type goes out first, ahead of the times and the gain range it governs; the rest follow
    // in number order.
    EXPECT_EQ(order, (std::vector<UWORD>{8, 0, 1, 2, 3, 4, 5, 6, 7, 9, 10, 11}));
    // An off dry gain travels as 0 in a message, while the status holds it as 0x8001.
    EXPECT_EQ(ReceivedWords(P(10)), std::vector<UWORD>{0});
}

TEST_F(CompressorTest, SettingsSurviveARestartAndRewriteTheDSPSilently)
{
    SendGain(Block(), P(0), -30 * 256);
    Send(Block(), P(8), {3});
    Send(Block(), P(7), {1});
    SendGain(Block(), P(6), 5 * 256);
    const std::vector<UBYTE> before = Bytes(Status(Block()));

    // Both blocks are wiped, so the words checked below must have been written again from the
    // stored settings.
    Restart([this] {
        ClearY(kDSP, A(0), 25);
        ClearY(kDSP, B(0), 2);
    });
    EXPECT_EQ(Router()->GetMessageBufferCount(), 0);
    EXPECT_EQ(WordA(7), ThresholdWord(-30.0));
    // The times that type 3 chose come back too, not the defaults.
    EXPECT_EQ(WordA(15), OnePole(18577));
    EXPECT_EQ(WordA(17), Slope(30488));
    EXPECT_EQ(WordA(22), Coefficient(5 * 256 - 4623));
    EXPECT_EQ(WordA(23), 0x30u);
    EXPECT_EQ(WordB(0), 0u);
    EXPECT_EQ(WordB(1), 0x7FFFFFu);
    EXPECT_EQ(Bytes(Status(Block())), before);
}

TEST_F(CompressorTest, BadMessagesAreRefused)
{
    cLogCapture log;
    Send(Block(), P(0), {0x80}); // one byte of a gain
    Send(Block(), P(8), {9});    // no such type
    Send(Block(), P(2), Word(41 << 8));
    Listen(Block(), P(6));
    Send(Block(), P(6), {});
    // The one-byte threshold and the empty make-up gain are the two short messages.
    EXPECT_EQ(log.Count("Message too short"), 2);
    EXPECT_EQ(log.Count("mCompressType out of range = 9"), 1);
    EXPECT_EQ(log.Count("Ratio index out of range = 41"), 1);
    EXPECT_EQ(WordA(7), ThresholdWord(0.0));
    EXPECT_EQ(WordA(11), RatioWord(3.0));
    EXPECT_EQ(Bytes(Status(Block()))[30], 1);

    // The gain range is read only, and unknown sync requests are reported.
    Send(Block(), P(5), {0, 0, 0, 0, 0});
    EXPECT_TRUE(log.Contains("Unknown Method: 1005"));
}

TEST_F(CompressorTest, IntermediateMirrorsThePrimaryAndDrivesTheSecondary)
{
    // The second compressor takes the block right after the primary's. It needs its own name,
    // because the intermediate is given both compressors by name.
    cCompressorDriver right(kRight, DSP(kDSP), A(25), B(2), mSRAM.get());
    cCompressorIntermediate intermediate("Compressor, Input Channel 10 - Intermediate", kName, kRight);
    LinkAll();
    // The intermediate learned the primary's values at link time.
    Listen(intermediate, P(3), true);
    EXPECT_EQ(ReceivedWords(P(3)), std::vector<UWORD>{21823});
    Listen(intermediate, P(5), true);
    EXPECT_EQ(Bytes(mScreen->WithMethod(P(5)).back()), (std::vector<UBYTE>{0x80, 0x00, 0x92, 0x00, 0x00}));

    // A screen change reaches both compressors.
    mScreen->Clear();
    SendGain(intermediate, P(0), -12 * 256);
    EXPECT_EQ(WordA(7), ThresholdWord(-12.0));
    EXPECT_EQ(Y(kDSP, A(25 + 7)), ThresholdWord(-12.0));

    // The primary's automatic times come back to the screen and reach the secondary.
    Send(intermediate, P(8), {3});
    EXPECT_EQ(ReceivedWords(P(3)), std::vector<UWORD>{18577});
    EXPECT_EQ(Y(kDSP, A(25 + 15)), OnePole(18577));
    EXPECT_EQ(Bytes(Status(*right.GetCompressor()))[30], 3);

    // The clamped gain reaches the screen through the intermediate.
    Listen(intermediate, P(6));
    mScreen->Clear();
    SendGain(intermediate, P(6), 20 * 256);
    EXPECT_EQ(ReceivedWords(P(6)), std::vector<UWORD>{Wire(18 * 256)});
    // The secondary gets the clamped +18 dB as well, so the pair stays matched.
    EXPECT_EQ(Y(kDSP, A(25 + 22)), Coefficient(18 * 256 - 4623));
}
