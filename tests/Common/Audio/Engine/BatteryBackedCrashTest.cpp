#include "Common/Audio/Engine/BatteryBackedRecords.h"
#include "Common/Audio/Engine/StoredValue.h"
#include "Common/Shared/BatteryBackedSRAMManager.h"
#include "Common/Shared/FileLocations.h"
#include "kit/KilledWriter.h"
#include "kit/TempSystemRoot.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

namespace
{
constexpr ULONG kImageSize = 0x80000;
constexpr UWORD kFirstValidityWord = 0x5A17;
constexpr UWORD kSecondValidityWord = 0xC3E9;
constexpr size_t kNumberOfCounters = 37;
constexpr size_t kNumberOfRecords = 9;

struct sRecord
{
    ULONG mGain;
    ULONG mPan;
    ULONG mRouting;
};

// One owner's settings laid out as a mixer lays out its own: behind another owner's odd-sized region (so
// nothing is aligned), a validity word, a row of values, a row of records, the second validity word.
class cCountingOwner
{
public:
    explicit cCountingOwner(cBatteryBackedSRAMManager* sram)
        : mRegions(sram, "Counting owner")
        , mValidity(kFirstValidityWord, kSecondValidityWord)
    {
        mRegions.Take(5);
        mValidity.TakeFirst(mRegions);
        mCounters.Take(mRegions, kNumberOfCounters);
        mRecords.Attach(mRegions, kNumberOfRecords);
        mValidity.TakeSecond(mRegions);
    }

    bool IsValid() const { return mValidity.IsValid(); }

    // Defaults first, the validity words last, as the engine's objects reset themselves.
    void Reset()
    {
        Write(0);
        mValidity.Write();
    }

    // One step: every value takes the next count, the row of values first, then the records in order.
    void Write(ULONG value)
    {
        for (size_t i = 0; i < kNumberOfCounters; ++i)
        {
            mCounters.Set(i, value);
        }
        for (size_t i = 0; i < kNumberOfRecords; ++i)
        {
            mRecords.Edit(i) = sRecord{value, value, value};
        }
        mRecords.Commit();
    }

    ULONG Newest() const { return mCounters.Get(0); }

    // Every value in the order they are written.
    std::vector<ULONG> Values() const
    {
        std::vector<ULONG> values;
        for (size_t i = 0; i < kNumberOfCounters; ++i)
        {
            values.push_back(mCounters.Get(i));
        }
        for (size_t i = 0; i < kNumberOfRecords; ++i)
        {
            values.insert(values.end(), {mRecords[i].mGain, mRecords[i].mPan, mRecords[i].mRouting});
        }
        return values;
    }

private:
    cRegionSource mRegions;
    cValidityWords mValidity;
    tStoredArray<ULONG> mCounters;
    cBatteryBackedRecords<sRecord> mRecords;
};

// The writing program: maps the image, resets it when its words are wrong, says it is ready on the pipe,
// finishes the step a kill may have cut short (it writes the newest value in the image again) and counts on
// from there until it is killed. Starting one step further instead would leave values two steps behind when
// this writer is killed early in its first step.
[[noreturn]] void RunWriter(const QString& imagePath, int readyPipe)
{
    cBatteryBackedSRAMManager sram(imagePath, kImageSize, false);
    cCountingOwner owner(&sram);
    if (!owner.IsValid())
    {
        owner.Reset();
    }
    KilledWriter::SayReady(readyPipe);
    for (ULONG value = owner.Newest();; ++value)
    {
        owner.Write(value);
    }
}

// What is wrong with the values read back after a kill, or "" when nothing is: a kill ends at most one step,
// so all values are the newest count or the one before it, the newer ones all written before the older ones,
// and none is older than what the same value held at the previous restart.
std::string Inconsistency(const std::vector<ULONG>& values, const std::vector<ULONG>& previous)
{
    const ULONG newest = values.front();
    for (size_t i = 0; i < values.size(); ++i)
    {
        if (values[i] != newest && values[i] + 1 != newest)
        {
            return "value " + std::to_string(i) + " is " + std::to_string(values[i]) + ", the newest count is " +
                   std::to_string(newest);
        }
        // The row of values is written in order; a record's fields in any order, but after the whole row.
        const size_t earlier = i < kNumberOfCounters ? i - 1 : kNumberOfCounters - 1;
        if (i > 0 && values[i] > values[earlier])
        {
            return "value " + std::to_string(i) + " is newer than value " + std::to_string(earlier);
        }
        if (!previous.empty() && values[i] < previous[i])
        {
            return "value " + std::to_string(i) + " went back from " + std::to_string(previous[i]) + " to " +
                   std::to_string(values[i]);
        }
    }
    return {};
}
} // namespace

// A program writing settings is killed again and again at random moments: while it writes (after it said it
// is ready) and, every other time, at any moment from its start, the mapping and its first reset included.
// Every restart finds the validity words intact and the values one consistent, never older state.
TEST(BatteryBackedCrash, EveryRestartAfterAKillFindsAConsistentNeverOlderImage)
{
    cTempSystemRoot root;
    const QString imagePath = GetAudioCoreSRAMFile();
    constexpr int kKills = 100;
    std::mt19937 random(20240611);
    std::uniform_int_distribution<long> whileWriting(0, 3000);
    std::uniform_int_distribution<long> fromTheStart(0, 400);
    std::vector<ULONG> previous;
    bool everReady = false;
    int killedWhileWriting = 0;

    for (int round = 0; round < kKills; ++round)
    {
        const bool fromStart = round % 2 == 1;
        const sKilledWriter writer =
            ForkAndKill([&imagePath](int readyPipe) { RunWriter(imagePath, readyPipe); }, !fromStart,
                        fromStart ? fromTheStart(random) : whileWriting(random));
        ASSERT_TRUE(writer.mForked);
        if (!fromStart)
        {
            ASSERT_TRUE(writer.mReadyBeforePause) << "the writer died before it was ready, kill " << round;
        }
        ASSERT_TRUE(writer.mKilled) << "kill " << round;
        const bool wasReady = writer.mWasReady;
        everReady = everReady || wasReady;
        killedWhileWriting += wasReady ? 1 : 0;

        cBatteryBackedSRAMManager sram(imagePath, kImageSize, false);
        ASSERT_TRUE(sram.IsMapped());
        cCountingOwner owner(&sram);
        if (!everReady)
        {
            continue; // killed before its first reset was complete: the next start resets it
        }
        ASSERT_TRUE(owner.IsValid()) << "kill " << round;
        const std::vector<ULONG> values = owner.Values();
        ASSERT_EQ(Inconsistency(values, previous), "") << "kill " << round;
        previous = values;
    }
    EXPECT_GE(killedWhileWriting, kKills / 2);
    ASSERT_FALSE(previous.empty());
    EXPECT_GT(previous.front(), 0u) << "the writers never wrote";
}
