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

// A record that grew with its versions: version 1 has no header; a run of two entries became three with version
// 3; a run whose count the header gives is read whole and handed to one hook, its second field since version 2.
class cGrown
{
public:
    using tLayout = cStatusLayout<cGrown, int>;
    static const tLayout::tItems kOne[];
    static const tLayout::tItems kPair[];
    static const tLayout::tEntries kRuns[];
    static const tLayout kLayout;

    UBYTE mPairs = 2;
    std::vector<std::string> mApplied;

private:
    static constexpr sStatusField kOneField[] = {{}};
    static constexpr sStatusField kPairFields[] = {{}, {eParameterForm::BYTE, 2, 7}};

    static void Counts(const cGrown& grown, UBYTE* counts) { counts[0] = grown.mPairs; }
    static UWORD Ones(UBYTE version) { return version < 3 ? 2 : 3; }
    static int Entry(const cGrown&, UWORD entry) { return entry; }
    static void GetOne(const cGrown&, int entry, UWORD, SLONG* values) { values[0] = 10 + entry; }
    static void ApplyOne(cGrown& grown, const int&, int entry, UWORD, const SLONG* values)
    {
        grown.mApplied.push_back("one " + std::to_string(entry) + " " + std::to_string(values[0]));
    }
    static void GetPair(const cGrown&, int entry, UWORD, SLONG* values)
    {
        values[0] = 20 + entry;
        values[1] = 30 + entry;
    }
    static void Pairs(cGrown& grown, const int&, const sStatusBlock& block)
    {
        std::string line = "pairs " + std::to_string(block.mEntries) + ":";
        for (UWORD e = 0; e < block.mEntries && e < 3; ++e)
        {
            line += " " + std::to_string(block.Entry(e)[0]) + "/" + std::to_string(block.Entry(e)[1]);
        }
        grown.mApplied.push_back(line);
    }
};

const cGrown::tLayout::tItems cGrown::kOne[] = {tLayout::tItems::Of(kOneField, &tLayout::Once, &GetOne, &ApplyOne)};
const cGrown::tLayout::tItems cGrown::kPair[] = {tLayout::tItems::Of(kPairFields, &tLayout::Once, &GetPair, nullptr)};
const cGrown::tLayout::tEntries cGrown::kRuns[] = {
    tLayout::tEntries::OfVersions(&Ones, &Entry, kOne),
    tLayout::tEntries::Whole(&tLayout::Count<0>, &Entry, kPair, &Pairs),
};
const cGrown::tLayout cGrown::kLayout = tLayout(3, 1, 1, &Counts, kRuns).HeadedSince(2);

TEST(StatusLayoutTest, ARecordWithoutAHeaderARunOfTheVersionsCountAndARunReadWhole)
{
    cGrown grown;
    sVectorWriter record;
    cGrown::kLayout.Write(grown, record);
    EXPECT_EQ(record.mBytes, (std::vector<UBYTE>{3, 2, 10, 11, 12, 20, 30, 21, 31}));
    sVectorWriter older;
    cGrown::kLayout.Write(grown, older, 1);
    EXPECT_EQ(older.mBytes, (std::vector<UBYTE>{1, 10, 11})) << "no header: no pairs";

    struct sCase
    {
        std::vector<UBYTE> mBytes;
        std::vector<std::string> mApplied;
    };
    std::vector<UBYTE> many = {2, 200, 1, 2};
    for (int e = 0; e < 200; ++e)
    {
        many.push_back(static_cast<UBYTE>(e));
        many.push_back(static_cast<UBYTE>(e + 1));
    }
    const sCase cases[] = {
        {{1, 5, 6}, {"one 0 5", "one 1 6", "pairs 0:"}},
        {{2, 2, 5, 6, 1, 2, 3, 4}, {"one 0 5", "one 1 6", "pairs 2: 1/2 3/4"}},
        {{3, 1, 5, 6, 8, 1, 2}, {"one 0 5", "one 1 6", "one 2 8", "pairs 1: 1/2"}},
        // 400 values: the block holds the first 128 entries, and the run is read to its end.
        {many, {"one 0 1", "one 1 2", "pairs 128: 0/1 1/2 2/3"}},
    };
    for (const sCase& c : cases)
    {
        SCOPED_TRACE(int(c.mBytes[0]));
        sVectorReader reader;
        reader.mBytes = c.mBytes;
        const UBYTE version = reader.Byte();
        UBYTE counts[cGrown::tLayout::kMaximumCounts] = {9};
        cGrown::kLayout.ReadCounts(reader, counts, version);
        EXPECT_EQ(cGrown::kLayout.Length(grown, counts, version), c.mBytes.size());
        grown.mApplied.clear();
        cGrown::kLayout.Read(grown, 0, reader, counts, version);
        EXPECT_EQ(reader.mPosition, c.mBytes.size());
        EXPECT_EQ(reader.mOverrun, 0u);
        EXPECT_EQ(grown.mApplied, c.mApplied);
    }
}
} // namespace
