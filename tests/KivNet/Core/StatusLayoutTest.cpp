// The walk of a status record laid out by an object's configuration (cStatusLayout, KivNet/Core/StatusLayout.h):
// the header of counts, the runs of entries and items whose counts follow the header, fields of older versions
// and entries read past.

#include "KivNet/Core/StatusLayout.h"

#include "kit/VectorRecord.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
// Three strips, each with a send per mono bus and per stereo bus (the header's two counts) and a word of its own.
// Strip 1 is the right of a pair: its entry is written but read past.
class cStrips
{
public:
    struct sContext
    {
        int mOffset;
    };
    using tLayout = cStatusLayout<cStrips, sContext>;
    static const tLayout::tItems kStrip[];
    static const tLayout::tEntries kStrips[];
    static const tLayout kLayout;

    UBYTE mMono = 2;
    UBYTE mStereo = 1;
    std::vector<std::string> mApplied;

private:
    static constexpr sStatusField kMonoFields[] = {{eParameterForm::NONZERO}, {eParameterForm::GAIN}};
    // The second field came with version 2; older records read it as 9.
    static constexpr sStatusField kStereoFields[] = {{}, {eParameterForm::BYTE, 2, 9}};
    static constexpr sStatusField kOwnFields[] = {{eParameterForm::WORD}};

    static void Counts(const cStrips& strips, UBYTE* counts)
    {
        counts[0] = strips.mMono;
        counts[1] = strips.mStereo;
    }
    static UWORD Three(const cStrips&, const UBYTE*) { return 3; }
    static int Written(const cStrips&, UWORD strip) { return strip; }
    static int Applied(const cStrips&, UWORD strip) { return strip == 1 ? -1 : strip; }
    // Values that tell strip, run and item apart.
    template <int tRun>
    static void Get(const cStrips&, int strip, UWORD item, SLONG* values)
    {
        values[0] = tRun == 0 ? 5 : 16 * strip + item;
        values[1] = tRun == 0 ? -(256 * strip + item) : 0x40 + item;
    }
    template <int tRun>
    static void Apply(cStrips& strips, const sContext& context, int strip, UWORD item, const SLONG* values)
    {
        std::string line = std::to_string(tRun) + ":" + std::to_string(strip + context.mOffset) + "." +
                           std::to_string(item);
        for (int f = 0; f < (tRun == 2 ? 1 : 2); ++f)
        {
            line += " " + std::to_string(values[f]);
        }
        strips.mApplied.push_back(line);
    }
};

const cStrips::tLayout::tItems cStrips::kStrip[] = {
    tLayout::tItems::Of(kMonoFields, &tLayout::Count<0>, &Get<0>, &Apply<0>),
    tLayout::tItems::Of(kStereoFields, &tLayout::Count<1>, &Get<1>, &Apply<1>),
    tLayout::tItems::Of(kOwnFields, &tLayout::Once, &Get<2>, &Apply<2>),
};
const cStrips::tLayout::tEntries cStrips::kStrips[] = {tLayout::tEntries::Of(&Three, &Written, kStrip, &Applied)};
const cStrips::tLayout cStrips::kLayout(3, 1, 2, &Counts, kStrips);

TEST(StatusLayoutTest, WritesTheObjectsCountsAndReadsARecordOfOtherCountsAndAnOlderVersionWhole)
{
    cStrips strips;
    sVectorWriter record;
    cStrips::kLayout.Write(strips, record);
    // Version, counts; per strip two mono sends (flag, gain), one stereo send (two bytes), the word of its own.
    const std::vector<UBYTE> strip1 = {5, 0xFF, 0x00, 5, 0xFE, 0xFF, 16, 0x40, 0x00, 0x10};
    ASSERT_EQ(record.mBytes.size(), cStrips::kLayout.Length(strips));
    ASSERT_EQ(record.mBytes.size(), 3u + 3 * 10);
    EXPECT_EQ(std::vector<UBYTE>(record.mBytes.begin(), record.mBytes.begin() + 3), (std::vector<UBYTE>{3, 2, 1}));
    EXPECT_EQ(std::vector<UBYTE>(record.mBytes.begin() + 13, record.mBytes.begin() + 23), strip1);

    // A version 1 record with one mono bus and two stereo ones (one byte each): every strip's entry is 7 bytes.
    sVectorReader old;
    old.mBytes = {1, 1, 2};
    for (UBYTE strip = 0; strip < 3; ++strip)
    {
        const std::vector<UBYTE> entry = {2, 0x01, 0x00, strip, static_cast<UBYTE>(strip + 1), 0x12, 0x34};
        old.mBytes.insert(old.mBytes.end(), entry.begin(), entry.end());
    }
    EXPECT_TRUE(cStrips::kLayout.Reads(1));
    EXPECT_FALSE(cStrips::kLayout.Reads(4));
    EXPECT_FALSE(cStrips::kLayout.Reads(0));
    ASSERT_EQ(old.mBytes.size(), cStrips::kLayout.HeaderSize() + 3 * 7u);
    EXPECT_EQ(old.Byte(), 1);
    UBYTE counts[cStrips::tLayout::kMaximumCounts] = {};
    cStrips::kLayout.ReadCounts(old, counts);
    EXPECT_EQ(cStrips::kLayout.Length(strips, counts, 1), old.mBytes.size());
    cStrips::kLayout.Read(strips, {100}, old, counts, 1);
    EXPECT_EQ(old.mPosition, old.mBytes.size()) << "the entry read past is read whole";
    EXPECT_EQ(old.mOverrun, 0u);
    const std::vector<std::string> applied = {"0:100.0 1 256", "1:100.0 0 9", "1:100.1 1 9", "2:100.0 4660",
                                              "0:102.0 1 256", "1:102.0 2 9", "1:102.1 3 9", "2:102.0 4660"};
    EXPECT_EQ(strips.mApplied, applied);
}
} // namespace
