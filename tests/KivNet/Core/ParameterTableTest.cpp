#include "KivNet/Core/ParameterTable.h"

#include "kit/LogCapture.h"
#include "kit/RecordingListener.h"
#include "kit/RouterFixture.h"
#include "kit/VectorRecord.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace
{
// The descriptors of an object of two channels: a gain each, a switch each, three grid cells each (cell c of
// channel j at index 2c + j), a state each that it only tells, and a note word that is not in the status.
struct sTwoChannelParameters : sParameterTerms
{
    static constexpr UWORD kChannels = 2;
    static constexpr sParameterDescriptor kLevel{"Level", 0x1000, kChannels, kGainWord, kDecibels, kStored, -25600, 2560};
    static constexpr sParameterDescriptor kSwitch{"Switch", 0x1002, kChannels, kFlag, kOnOff, kStatus};
    static constexpr sParameterDescriptor kGrid{"Grid", 0x1004, 3 * kChannels, kNonZero, kOnOff, kStatus};
    static constexpr sParameterDescriptor kState{"State", 0x100A, kChannels, kByte, kChoice, kToldOnly};
    static constexpr sParameterDescriptor kNote{"Note", 0x100C, 1, kWord, kNoUnit};
};

class cTwoChannels : public cNetObject, public sTwoChannelParameters
{
public:
    using tRow = sParameterRow<cTwoChannels>;
    static const tRow kRows[];
    static const cParameterTable<cTwoChannels> kTable;

    explicit cTwoChannels(const char* name = "Two Channels")
        : cNetObject(name, kTable.NumberOfParameters())
    {
        UseParameterTable(kTable);
    }
    ~cTwoChannels() override { Unregister(); }

    void Record(const char* what, UWORD index, SLONG value)
    {
        mCalls.push_back(std::string(what) + " " + std::to_string(index) + "=" + std::to_string(value));
    }
    void SetNote(SLONG value) { Record("note", 0, value); }
    SLONG State(UWORD index) const { return 0x40 + index; }
    void WriteWords() { Record("words", 0, mDerived); }

    SWORD mLevels[2] = {};
    bool mSwitches[2] = {};
    UBYTE mGrid[6] = {};
    // Derived from the level, kept as a status has it.
    SLONG mDerived = 0;
    std::vector<std::string> mCalls;
};

const cTwoChannels::tRow cTwoChannels::kRows[] = {
    tRow::Kept<&cTwoChannels::mLevels, &cTwoChannels::WriteWords>(kLevel, PARAMETER_PASSED_ON),
    tRow::Kept<&cTwoChannels::mSwitches>(kSwitch),
    tRow::Kept<&cTwoChannels::mGrid>(kGrid, PARAMETER_QUIET_RECALL),
    tRow::Field<&cTwoChannels::mDerived>(eParameterForm::LONG),
    tRow::Calls<nullptr, &cTwoChannels::State>(kState, PARAMETER_INFORMS_ALL),
    tRow::Calls<&cTwoChannels::SetNote, nullptr>(kNote),
};
const cParameterTable<cTwoChannels> cTwoChannels::kTable(cTwoChannels::kRows, cTwoChannels::kChannels);


// An object that holds a value inside a limit, refuses odd values of another and reads a three-byte record
// itself, refusing one whose first byte is 0.
struct sCheckedParameters : sParameterTerms
{
    static constexpr sParameterDescriptor kLimited{"Limited", 0x1000, 1, kWord, kNoUnit, 0, 0, 100};
    static constexpr sParameterDescriptor kEven{"Even", 0x1001, 1, kByte, kNoUnit};
    static constexpr sParameterDescriptor kRecord{"Record", 0x1002, 1, kDataBytes, kNoUnit, 0, 0, 0, 0, {0, 0, 0}, 3};
};

class cChecked : public cNetObject, public sCheckedParameters
{
public:
    using tRow = sParameterRow<cChecked>;
    static const tRow kRows[];
    static const cParameterTable<cChecked> kTable;

    cChecked()
        : cNetObject("Checked", kTable.NumberOfParameters())
    {
        UseParameterTable(kTable);
    }
    ~cChecked() override { Unregister(); }

    UWORD mLimited = 0;
    UBYTE mEven = 0;
    UBYTE mRecord[3] = {};
};

const cChecked::tRow cChecked::kRows[] = {
    tRow::Of(
        kLimited, PARAMETER_PASSED_ON | PARAMETER_TELLS_KEPT,
        [](cChecked& object, UWORD, SLONG value) { object.mLimited = static_cast<UWORD>(value > 100 ? 100 : value); },
        &tRow::ReadKept<&cChecked::mLimited>),
    tRow::Kept<&cChecked::mEven>(kEven, PARAMETER_PASSED_ON).Accepting([](const cChecked&, UWORD, SLONG value) {
        return value % 2 == 0;
    }),
    tRow::Bytes(
        kRecord, PARAMETER_PASSED_ON,
        [](cChecked& object, UWORD, const cKivNetMessage& message) {
            if (message.GetUBYTE(0) == 0)
            {
                return false;
            }
            for (int i = 0; i < 3; ++i)
            {
                object.mRecord[i] = message.GetUBYTE(i);
            }
            return true;
        },
        [](const cChecked& object, UWORD, cKivNetMessage& message) {
            message.SetLength(3);
            for (int i = 0; i < 3; ++i)
            {
                message.SetUBYTE(object.mRecord[i], i);
            }
        }),
};
const cParameterTable<cChecked> cChecked::kTable(cChecked::kRows);

using cParameterTableTest = cRouterFixture;
} // namespace

TEST_F(cParameterTableTest, AMethodFindsItsRowAndIndexAndTheObjectDescribesIt)
{
    struct sCase
    {
        UWORD mMethod;
        const sParameterDescriptor* mParameter;
        UWORD mIndex;
    };
    const sCase cases[] = {
        {0x1000, &cTwoChannels::kLevel, 0}, {0x1001, &cTwoChannels::kLevel, 1}, {0x1002, &cTwoChannels::kSwitch, 0},
        {0x1009, &cTwoChannels::kGrid, 5},  {0x100B, &cTwoChannels::kState, 1}, {0x100C, &cTwoChannels::kNote, 0},
        {0x100D, nullptr, 0},               {0x0FFF, nullptr, 0},
    };
    cTwoChannels object;
    for (const sCase& c : cases)
    {
        SCOPED_TRACE(c.mMethod);
        UWORD index = 0xFFFF;
        const cTwoChannels::tRow* row = cTwoChannels::kTable.Find(c.mMethod, index);
        EXPECT_EQ(row ? row->mParameter : nullptr, c.mParameter);
        EXPECT_EQ(object.DescribeParameter(c.mMethod), c.mParameter);
        if (row)
        {
            EXPECT_EQ(index, c.mIndex);
        }
    }
    EXPECT_EQ(cTwoChannels::kTable.NumberOfParameters(), 13);
    // A run of one method per position counts the positions it is given.
    constexpr sParameterDescriptor kPerPosition{"Strip", 0x1000, 0, eParameterForm::BYTE, eParameterUnit::NONE};
    EXPECT_TRUE(kPerPosition.Holds(0x1007, 8));
    EXPECT_FALSE(kPerPosition.Holds(0x1008, 8));
}

TEST_F(cParameterTableTest, AMessageReachesTheSetterInItsUnitAndIsPassedOnWhenTheRowSaysSo)
{
    cTwoChannels object;
    cRecordingListener sender("sender"), other("other");
    sender.ListenTo(object, 0x1001);
    other.ListenTo(object, 0x1001);
    other.ListenTo(object, 0x1003);
    Drain();
    cLogCapture log;
    // The gain arrives in wire form (0x8000 is 0 dB): the member holds -6 dB, then the hook runs.
    sender.Send(object.GetHandle(), 0x1001, {0x7A, 0x00});
    // A flag of 2 is logged and taken as on; the switch is not passed on.
    sender.Send(object.GetHandle(), 0x1003, {0x02});
    sender.Send(object.GetHandle(), 0x1007, {0x05});
    sender.Send(object.GetHandle(), 0x100C, {0x12, 0x34});
    // Short: logged and dropped.
    sender.Send(object.GetHandle(), 0x1000, {0x80});
    Drain();
    EXPECT_EQ(object.mLevels[1], -1536);
    EXPECT_EQ(object.mLevels[0], 0);
    EXPECT_TRUE(object.mSwitches[1]);
    EXPECT_EQ(object.mGrid[3], 1);
    EXPECT_EQ(object.mCalls, (std::vector<std::string>{"words 0=0", "note 0=4660"}));
    EXPECT_FALSE(log.Lines().empty());
    ASSERT_EQ(other.Count(0x1001), 1);
    EXPECT_EQ(other.WithMethod(0x1001)[0].GetUWORD(0), 0x7A00);
    EXPECT_EQ(sender.Count(0x1001), 0);
    EXPECT_EQ(other.Count(0x1003), 0);
}

TEST_F(cParameterTableTest, ANewListenerHearsTheValueAndAnInformAllRowTellsEveryListener)
{
    cTwoChannels object;
    object.mLevels[0] = GAIN_OFF;
    object.mGrid[4] = 1;
    cRecordingListener first("first"), late("late");
    first.ListenTo(object, 0x100B);
    Drain();
    late.ListenTo(object, 0x1000, true);
    late.ListenTo(object, 0x1008, true);
    late.ListenTo(object, 0x100B, true);
    Drain();
    ASSERT_EQ(late.Count(0x1000), 1);
    EXPECT_EQ(late.WithMethod(0x1000)[0].GetLength(), 2);
    EXPECT_EQ(late.WithMethod(0x1000)[0].GetUWORD(0), 0);
    ASSERT_EQ(late.Count(0x1008), 1);
    EXPECT_EQ(late.WithMethod(0x1008)[0].GetUBYTE(0), 1);
    // The state tells every listener, the one that listened before too.
    ASSERT_EQ(late.Count(0x100B), 1);
    ASSERT_EQ(first.Count(0x100B), 1);
    EXPECT_EQ(first.WithMethod(0x100B)[0].GetUBYTE(0), 0x41);
}

TEST_F(cParameterTableTest, TheStatusIsChannelByChannelInRowOrderAndADifferingValueIsToldWhenApplied)
{
    cTwoChannels object;
    object.mLevels[0] = -512;
    object.mLevels[1] = 0x0402;
    object.mSwitches[1] = true;
    object.mDerived = 0x01020304;
    for (UWORD i = 0; i < 6; ++i)
    {
        object.mGrid[i] = static_cast<UBYTE>(i % 2);
    }
    EXPECT_EQ(cTwoChannels::kTable.StatusBytes(), 2 * 2 + 2 + 6 + 2 * 4);
    sVectorWriter writer;
    cTwoChannels::kTable.WriteStatus(object, writer, 0);
    cTwoChannels::kTable.WriteStatus(object, writer, 1);
    // Channel 0: the signed level, switch, grid cells of indices 0, 2, 4, the derived long; then channel 1.
    const std::vector<UBYTE> expected = {0xFE, 0x00, 0x00, 0x00, 0x00, 0x00, 0x01, 0x02, 0x03, 0x04,
                                         0x04, 0x02, 0x01, 0x01, 0x01, 0x01, 0x01, 0x02, 0x03, 0x04};
    EXPECT_EQ(writer.mBytes, expected);

    cTwoChannels copy("Copy");
    copy.mLevels[0] = -512;
    cRecordingListener listener("listener");
    for (UWORD method : {0x1000, 0x1001, 0x1003, 0x1009})
    {
        listener.ListenTo(copy, method);
    }
    Drain();
    sVectorReader reader{writer.mBytes};
    cTwoChannels::kTable.ReadStatus(copy, reader, 0);
    cTwoChannels::kTable.ReadStatus(copy, reader, 1);
    Drain();
    EXPECT_EQ(reader.mPosition, expected.size());
    EXPECT_EQ(reader.mOverrun, 0u);
    EXPECT_EQ(copy.mLevels[1], 0x0402);
    EXPECT_TRUE(copy.mSwitches[1]);
    EXPECT_EQ(copy.mGrid[5], 1);
    EXPECT_EQ(copy.mDerived, 0x01020304);
    // The derived field was taken before the level's hook ran; only the level that changed ran it.
    EXPECT_EQ(copy.mCalls, (std::vector<std::string>{"words 0=16909060"}));
    // Changed values are told, in wire form; an unchanged one and a quiet row are not.
    EXPECT_EQ(listener.Count(0x1000), 0);
    ASSERT_EQ(listener.Count(0x1001), 1);
    EXPECT_EQ(listener.WithMethod(0x1001)[0].GetUWORD(0), 0x8402);
    EXPECT_EQ(listener.Count(0x1003), 1);
    EXPECT_EQ(listener.Count(0x1009), 0);
}

TEST_F(cParameterTableTest, AValueKeptOtherwiseIsToldAsKeptARefusedOneGoesNoFurtherAndARecordIsReadWhole)
{
    cChecked object;
    cRecordingListener sender("sender"), other("other");
    for (UWORD method : {0x1000, 0x1001, 0x1002})
    {
        sender.ListenTo(object, method);
        other.ListenTo(object, method);
    }
    Drain();
    cLogCapture log;
    // Kept as it came: passed on to the others only. Held at the limit: everyone, the sender too, hears 100.
    sender.Send(object.GetHandle(), 0x1000, {0x00, 0x32});
    sender.Send(object.GetHandle(), 0x1000, {0x01, 0x00});
    // An odd value and a record starting with 0 are refused: nothing changes and nothing is passed on.
    sender.Send(object.GetHandle(), 0x1001, {0x03});
    sender.Send(object.GetHandle(), 0x1001, {0x04});
    sender.Send(object.GetHandle(), 0x1002, {0x00, 0x07, 0x08});
    sender.Send(object.GetHandle(), 0x1002, {0x05, 0x06, 0x07});
    // A record shorter than its described bytes is logged and dropped.
    sender.Send(object.GetHandle(), 0x1002, {0x09, 0x09});
    Drain();
    EXPECT_EQ(object.mLimited, 100);
    ASSERT_EQ(other.Count(0x1000), 2);
    EXPECT_EQ(other.WithMethod(0x1000)[0].GetUWORD(0), 0x32);
    EXPECT_EQ(other.WithMethod(0x1000)[1].GetUWORD(0), 100);
    ASSERT_EQ(sender.Count(0x1000), 1);
    EXPECT_EQ(sender.WithMethod(0x1000)[0].GetUWORD(0), 100);
    EXPECT_EQ(object.mEven, 4);
    ASSERT_EQ(other.Count(0x1001), 1);
    EXPECT_EQ(other.WithMethod(0x1001)[0].GetUBYTE(0), 4);
    EXPECT_EQ(object.mRecord[0], 5);
    EXPECT_EQ(object.mRecord[2], 7);
    ASSERT_EQ(other.Count(0x1002), 1);
    EXPECT_EQ(log.Lines().size(), 1u);
    EXPECT_EQ(cChecked::kRecord.Width(), 3);

    cRecordingListener late("late");
    late.ListenTo(object, 0x1002, true);
    Drain();
    ASSERT_EQ(late.Count(0x1002), 1);
    EXPECT_EQ(late.WithMethod(0x1002)[0].GetLength(), 3);
    EXPECT_EQ(late.WithMethod(0x1002)[0].GetUBYTE(1), 6);
}

TEST(ParameterDescriptorTest, AGainsRangeTravelsInWireFormAndEveryFormHasItsWidth)
{
    constexpr sParameterDescriptor kGain{"Gain", 0x1001, 1, eParameterForm::GAIN, eParameterUnit::GAIN, 0, GAIN_OFF, 2560};
    static_assert(kGain.WireMinimum() == 0, "off is 0 on the wire");
    static_assert(kGain.WireMaximum() == 0x8000 + 2560, "offset binary");
    static_assert(kGain.Width() == 2, "a gain is a word");
    constexpr sParameterDescriptor kRange{"Range", 0x1002, 1, eParameterForm::RANGE, eParameterUnit::NONE};
    static_assert(kRange.Width() == 5, "lower, upper, flag");
    constexpr sParameterDescriptor kWord{"Word", 0x1003, 1, eParameterForm::WORD, eParameterUnit::NONE, 0, 0, 0x7FFF};
    static_assert(kWord.WireMaximum() == 0x7FFF, "a word travels as it is");
    SUCCEED();
}

namespace
{
// An object whose status record is the bytes of its messages: a flag, two three-byte records read by the take,
// two records of one and two bytes read by a recall of records, and a word that is no part of the record.
struct sRecordParameters : sParameterTerms
{
    static constexpr sParameterDescriptor kOnOffFlag{"Flag", 0x1000, 1, kFlag, kOnOff, kStatus};
    static constexpr sParameterDescriptor kTriple{"Triple", 0x1001, 2, kDataBytes, kNoUnit, kStatus, 0, 0, 0,
                                                  {0, 0, 0}, 3};
    static constexpr sParameterDescriptor kSized{"Sized", 0x1003, 2, kDataBytes, kNoUnit, kStatus};
    static constexpr sParameterDescriptor kNote{"Note", 0x1005, 1, kWord, kNoUnit};
};

class cRecords : public cNetObject, public sRecordParameters
{
public:
    using tRow = sParameterRow<cRecords>;
    static const tRow kRows[];
    static const cParameterTable<cRecords> kTable;

    cRecords()
        : cNetObject("Records", kTable.NumberOfParameters())
    {
        UseParameterTable(kTable);
    }
    ~cRecords() override { Unregister(); }

    bool mFlag = false;
    UBYTE mTriples[2][3] = {};
    std::vector<UBYTE> mSized[2] = {{0}, {0, 0}};
    UWORD mNote = 0;
    std::vector<std::string> mCalls;
};

const cRecords::tRow cRecords::kRows[] = {
    tRow::Kept<&cRecords::mNote>(kNote),
    tRow::Kept<&cRecords::mFlag>(kOnOffFlag).InRecord(),
    tRow::Bytes(
        kTriple, 0,
        [](cRecords& object, UWORD index, const cKivNetMessage& message) {
            object.mCalls.push_back("triple " + std::to_string(index));
            std::memcpy(object.mTriples[index], message.GetDataPointer(0), 3);
            return true;
        },
        [](const cRecords& object, UWORD index, cKivNetMessage& message) {
            message.SetLength(3);
            std::memcpy(message.GetDataPointer(0), object.mTriples[index], 3);
        })
        .InRecord(),
    tRow::Bytes(kSized, 0, nullptr,
                [](const cRecords& object, UWORD index, cKivNetMessage& message) {
                    message.SetLength(static_cast<UWORD>(object.mSized[index].size()));
                    std::memcpy(message.GetDataPointer(0), object.mSized[index].data(), object.mSized[index].size());
                })
        .InRecord(
            [](cRecords& object, UWORD index, const cKivNetMessage& record) {
                object.mCalls.push_back("sized " + std::to_string(index));
                object.mSized[index].assign(record.GetDataPointer(0), record.GetDataPointer(0) + record.GetLength());
            },
            [](const cRecords&, UWORD index) { return static_cast<UWORD>(index + 1); }),
};
const cParameterTable<cRecords> cRecords::kTable(cRecords::kRows);

} // namespace

// The record rows are walked in row order, each item its message's bytes; the rows out of the record are left
// out, and a reader that runs short stops the walk at the item it cannot read whole.
TEST_F(cParameterTableTest, RecordsOfARowsOwnBytesAreWalkedInRowOrder)
{
    cRecords object;
    object.mFlag = true;
    object.mNote = 0x1234;
    object.mTriples[0][0] = 1;
    object.mTriples[1][2] = 6;
    object.mSized[1] = {8, 9};
    const cParameterTable<cRecords>& table = cRecords::kTable;
    EXPECT_EQ(table.RecordBytes(object), 10);
    EXPECT_EQ(table.RecordOffset(object, 0x1000), 0);
    EXPECT_EQ(table.RecordOffset(object, 0x1002), 4);
    EXPECT_EQ(table.RecordOffset(object, 0x1004), 8);
    EXPECT_EQ(table.RecordOffset(object, 0x1005), -1);
    sVectorWriter writer;
    table.WriteRecords(object, writer);
    const std::vector<UBYTE> record{1, 1, 0, 0, 0, 0, 6, 0, 8, 9};
    EXPECT_EQ(writer.mBytes, record);

    cRecords other;
    sVectorReader reader{record};
    EXPECT_TRUE(table.ReadRecords(other, reader));
    EXPECT_TRUE(other.mFlag);
    EXPECT_EQ(other.mTriples[1][2], 6);
    EXPECT_EQ(other.mSized[1], (std::vector<UBYTE>{8, 9}));
    EXPECT_EQ(other.mNote, 0);
    EXPECT_EQ(other.mCalls, (std::vector<std::string>{"triple 0", "triple 1", "sized 0", "sized 1"}));

    cRecords cut;
    sVectorReader shortReader{std::vector<UBYTE>(record.begin(), record.begin() + 6)};
    EXPECT_FALSE(table.ReadRecords(cut, shortReader));
    EXPECT_EQ(cut.mCalls, (std::vector<std::string>{"triple 0"}));
    EXPECT_TRUE(cut.mFlag);

    // Counts of the record's own: one triple, then both sized records.
    sVectorReader counted{{0, 7, 7, 7, 5, 4, 3}};
    std::vector<std::string> visited;
    EXPECT_TRUE(table.ReadRecords(
        object, counted,
        [&](const cRecords::tRow& row, UWORD index, const cKivNetMessage& item) {
            visited.push_back(std::string(row.mParameter->mName) + " " + std::to_string(index) + ":" +
                              std::to_string(item.GetLength()));
        },
        {1, 1, 2}));
    EXPECT_EQ(visited, (std::vector<std::string>{"Flag 0:1", "Triple 0:3", "Sized 0:1", "Sized 1:2"}));
}
