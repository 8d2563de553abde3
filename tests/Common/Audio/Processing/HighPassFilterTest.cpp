/*
 * Tests a two-stage high-pass filter block from the user's message to the words in the simulated
 * DSP's memory. The fixture builds the driver, and tests that need user changes link an
 * intermediate to it. The screen sends to the intermediate, the filter designs its stages, and
 * they reach the DSP through one mailbox. A load overwrites the one before, so the first stage is
 * checked in the filter set and the second in the mailbox.
 */
#include "Common/Audio/Engine/BiquadDesigners.h"
#include "Common/Audio/Processing/HighPassFilter.h"
#include "Common/Audio/Processing/ProcessingFixture.h"
#include "kit/LogCapture.h"

#include <array>
#include <cmath>

namespace
{
constexpr int kDSP = 0;
constexpr ULONG kSlot = 2;
constexpr const char* kName = "Highpass Filter Input Channel 03";
constexpr const char* kIntermediate = "Highpass Filter Input Channel 03 - Intermediate";
constexpr UWORD kFrequency100 = 21398;

using tStage = std::array<ULONG, 5>; // c4 .. c0 as the board holds them

// The designers give c0 first but the board's order starts at c4, so the words are turned round
// here.
tStage Stage(const double c[5])
{
    return {CoefficientWord(c[4]), CoefficientWord(c[3]), CoefficientWord(c[2]), CoefficientWord(c[1]),
            CoefficientWord(c[0])};
}
// A bell of 0 dB passes the signal unchanged, yet its words still depend on the frequency, so
// callers must give the filter's current one.
tStage FlatBell(double f)
{
    double c[5];
    CalculateProportionalQBellCoeffs(0.0, f, 0.7071, 2.0, c[0], c[1], c[2], c[3], c[4]);
    return Stage(c);
}
tStage SecondOrder(double q, double f)
{
    double c[5];
    CalculateSecondOrderHighPassCoeffs(q, f, 2.0, c[0], c[1], c[2], c[3], c[4]);
    return Stage(c);
}
tStage FirstOrder(double f)
{
    double c[5];
    CalculateFirstOrderHighPassCoeffs(f, 2.0, c[0], c[1], c[2], c[3], c[4]);
    return Stage(c);
}
// Stage 0 is words 0 to 4 and stage 1 is words 5 to 9. The mask drops the sign extension, so a
// stored 0xFFC44444 compares equal to 0xC44444.
tStage Stored(const sHighPassFilterSet& filter, int stage)
{
    tStage words;
    for (size_t i = 0; i < 5; ++i)
    {
        words[i] = static_cast<ULONG>(filter.mWords[5 * stage + static_cast<int>(i)]) & 0xFFFFFF;
    }
    return words;
}
// c0 is 0x400000, or 0.5, which is 1 divided by the scale of 2. The words of c1 and c3 add up to
// 0x1000000, as do those of c2 and c4, so in 24 bits both pairs cancel and the response is flat.
const tStage kFlatDefault = {0xC3596A, 0x7CA45F, 0x3CA696, 0x835BA1, 0x400000};

class HighPassFilterTest : public cBlockDriverFixture<cHighPassFilterDriver>
{
protected:
    void TearDown() override
    {
        mIntermediate.reset();
        cBlockDriverFixture::TearDown();
    }
    std::unique_ptr<cHighPassFilterDriver> Make() override
    {
        return std::make_unique<cHighPassFilterDriver>(kName, DSP(kDSP), Mailbox(), Base(), mSRAM.get());
    }
    void CreateIntermediate()
    {
        mIntermediate = std::make_unique<cHighPassFilterIntermediate>(kIntermediate, kName, nullptr);
        LinkAll();
    }
    cHighPassFilter& Filter() { return *mDriver->GetHighPassFilter(); }
    static ULONG Mailbox() { return Equate(206); }
    // A slot takes ten words, two stages of five, so the second stage is at Base() + 5.
    static ULONG Base() { return Equate(176) + 10 * kSlot; }

    // Stage 2 is loaded last: the mailbox holds its words and its target.
    tStage MailboxStage()
    {
        tStage words;
        for (size_t i = 0; i < 5; ++i)
        {
            words[i] = X(kDSP, Mailbox() + 1 + i);
        }
        return words;
    }

    std::unique_ptr<cHighPassFilterIntermediate> mIntermediate;
};
} // namespace

TEST_F(HighPassFilterTest, DefaultsAreBypassedAtOneHundredHertz)
{
    EXPECT_EQ(MailboxStage(), kFlatDefault);
    EXPECT_EQ(X(kDSP, Mailbox()), Base() + 5);
    const sHighPassFilterSet filter = Filter().GetFilterSet();
    EXPECT_EQ(filter.mFrequency, kFrequency100);
    EXPECT_EQ(filter.mBypass, 1);
    EXPECT_EQ(Stored(filter, 0), kFlatDefault);
}

TEST_F(HighPassFilterTest, UserChangesSendTheWholeFilter)
{
    CreateIntermediate();
    Send(*mIntermediate, cHighPassFilterIntermediate::M_BYPASS, {0});
    // With slope 0 only the first stage filters, at the Butterworth Q of 1/sqrt(2); the second is
    // still loaded, as a flat bell.
    EXPECT_EQ(Stored(Filter().GetFilterSet(), 0), SecondOrder(0.7071067811865476, CodeHertz(kFrequency100)));
    EXPECT_EQ(MailboxStage(), FlatBell(CodeHertz(kFrequency100)));

    Send(*mIntermediate, cHighPassFilterIntermediate::M_SLOPE, {2});
    // Slope 2 puts two second-order stages at the same frequency; Q 0.541 and 1.307 together make
    // a fourth-order Butterworth.
    EXPECT_EQ(Stored(Filter().GetFilterSet(), 0), SecondOrder(0.541196100146, CodeHertz(kFrequency100)));
    EXPECT_EQ(MailboxStage(), SecondOrder(1.30656296488, CodeHertz(kFrequency100)));

    // Bessel at 100 Hz: the first-order stage at 75.6 Hz, the second-order stage at 69.1 Hz.
    Send(*mIntermediate, cHighPassFilterIntermediate::M_SLOPE, {3});
    EXPECT_EQ(Stored(Filter().GetFilterSet(), 0), FirstOrder(CodeHertz(kFrequency100) / 1.32267579991));
    EXPECT_EQ(MailboxStage(), SecondOrder(0.691046625825, CodeHertz(kFrequency100) / 1.44761713315));
    EXPECT_NEAR(CodeHertz(kFrequency100) / 1.32267579991, 75.6, 0.05);
    EXPECT_NEAR(CodeHertz(kFrequency100) / 1.44761713315, 69.1, 0.05);

    // Bypass again: flat bells at the current frequency.
    Send(*mIntermediate, cHighPassFilterIntermediate::M_FREQUENCY, Word(30000));
    // The frequency changed while the filter was active, so the bells must follow 30000 and not
    // the default. The slope stays 3 through the bypass.
    Send(*mIntermediate, cHighPassFilterIntermediate::M_BYPASS, {1});
    EXPECT_EQ(Stored(Filter().GetFilterSet(), 0), FlatBell(CodeHertz(30000)));
    EXPECT_EQ(MailboxStage(), FlatBell(CodeHertz(30000)));
    EXPECT_EQ(Filter().GetFilterSet().mSlope, 3);
}

TEST_F(HighPassFilterTest, UnknownSlopeIsKeptButNotDesigned)
{
    CreateIntermediate();
    cLogCapture log;
    Listen(Filter(), cHighPassFilter::M_FILTER_SET);
    // The intermediate keeps the 4 it was given, while the filter logs it, sends no filter set and
    // stays at slope 0.
    Send(*mIntermediate, cHighPassFilterIntermediate::M_SLOPE, {4});
    EXPECT_EQ(log.Count("Unknown filter type!!"), 1);
    EXPECT_EQ(mScreen->Count(cHighPassFilter::M_FILTER_SET), 0);
    EXPECT_EQ(Filter().GetFilterSet().mSlope, 0);
    Listen(*mIntermediate, cHighPassFilterIntermediate::M_SLOPE, true);
    EXPECT_EQ(ReceivedBytes(cHighPassFilterIntermediate::M_SLOPE), std::vector<UBYTE>{4});
}

TEST_F(HighPassFilterTest, VersionOneStatusGivesSlopeZeroAndAFlatSecondStage)
{
    cLogCapture log;
    // Slope 2 first, so that the old form visibly changes it.
    CreateIntermediate();
    Send(*mIntermediate, cHighPassFilterIntermediate::M_BYPASS, {0});
    Send(*mIntermediate, cHighPassFilterIntermediate::M_SLOPE, {2});

    // Byte 0 is the version, bytes 1 to 15 are c0 to c4 of one stage, three bytes each with the
    // high byte first, and bytes 18 and 19 are the frequency. Coefficient i starts at byte 1 + 3 *
    // i, so c3 is C4 44 44 in bytes 10 to 12.
    std::vector<UBYTE> old(25, 0);
    old[0] = 1;
    const SLONG stage1[5] = {0x111111, 0x222222, 0x333333, static_cast<SLONG>(0xFFC44444), 0x055555}; // c0..c4
    for (int i = 0; i < 5; ++i)
    {
        old[static_cast<size_t>(1 + 3 * i)] = static_cast<UBYTE>(stage1[i] >> 16);
        old[static_cast<size_t>(2 + 3 * i)] = static_cast<UBYTE>(stage1[i] >> 8);
        old[static_cast<size_t>(3 + 3 * i)] = static_cast<UBYTE>(stage1[i]);
    }
    old[18] = Hi(25000);
    old[19] = Lo(25000);
    Listen(Filter(), cHighPassFilter::M_FILTER_SET);
    Send(Filter(), M_ALL_SET_CURRENT_STORE, old);

    const sHighPassFilterSet filter = Filter().GetFilterSet();
    EXPECT_EQ(filter.mSlope, 0);
    EXPECT_EQ(filter.mFrequency, 25000);
    EXPECT_EQ(filter.mBypass, 0);
    EXPECT_EQ(Stored(filter, 0), (tStage{0x055555, 0xC44444, 0x333333, 0x222222, 0x111111}));
    EXPECT_EQ(Stored(filter, 1), kFlatDefault);
    EXPECT_EQ(MailboxStage(), kFlatDefault);
    EXPECT_EQ(mScreen->Count(cHighPassFilter::M_FILTER_SET), 1);
    // The intermediate learned the new frequency and slope from the filter set.
    Listen(*mIntermediate, cHighPassFilterIntermediate::M_SLOPE, true);
    EXPECT_EQ(ReceivedBytes(cHighPassFilterIntermediate::M_SLOPE), std::vector<UBYTE>{0});

    old[0] = 3;
    Send(Filter(), M_ALL_SET_CURRENT_STORE, old);
    EXPECT_EQ(log.Count("Unknown version"), 1);
}

TEST_F(HighPassFilterTest, RecallBlockAndRestart)
{
    CreateIntermediate();
    Send(*mIntermediate, cHighPassFilterIntermediate::M_BYPASS, {0});
    const std::vector<UBYTE> designed = Bytes(Status(Filter()));
    Send(*mIntermediate, cHighPassFilterIntermediate::M_BYPASS, {1});
    const std::vector<UBYTE> bypassed = Bytes(Status(Filter()));

    // Scene safe holds back only the recall form of the message; the plain store still applies the
    // same bytes.
    mDriver->SetSceneSafe(1);
    Send(Filter(), M_ALL_SET_CURRENT_STORE_IF_NOT_SAFED, designed);
    EXPECT_EQ(Bytes(Status(Filter())), bypassed);
    Send(Filter(), M_ALL_SET_CURRENT_STORE, designed);
    EXPECT_EQ(Bytes(Status(Filter())), designed);

    mIntermediate.reset();
    // The six cleared words are the target and five coefficients, so what is read afterwards was
    // written by the new driver. The second stage is flat because the slope is 0, not because of a
    // bypass.
    Restart([this] { ClearX(kDSP, Mailbox(), 6); });
    EXPECT_EQ(Router()->GetMessageBufferCount(), 0);
    EXPECT_EQ(Bytes(Status(Filter())), designed);
    EXPECT_EQ(MailboxStage(), FlatBell(CodeHertz(kFrequency100)));
    EXPECT_EQ(X(kDSP, Mailbox()), Base() + 5);
}
