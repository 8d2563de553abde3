/*
 * Builds the tables of keys and label texts that the getters at the end hand out. The texts and
 * keys live in stores, and each record given out is a small heap object pointing into a store's
 * arrays. BuildLabelTables therefore fills or sizes a store before it makes a record from it, and
 * until it has run the getters return null. BuildInputChannelLabelTables can be called again by
 * itself when the stereo pairing of the inputs changes: it rewrites the entries in place, so
 * records already handed out show the new labels.
 */
#include "KivNet/Core/LogRoutines.h"
#include "Oru-Core/Components/Services/OruUIUtility.h"
#include "Oru-Core/UIModel/Channels/ChannelModelConfiguration.h"
#include "Oru-Core/UIModel/Channels/ChannelTypeWords.h"

#include <QCoreApplication>

#include <vector>

namespace
{
constexpr int kChannelStripTypes = 17;
constexpr int kInputs = 48;

// The keys and texts behind one or more records; they live for the whole run.
struct sLabelStore
{
    std::vector<UWORD> mKeys;
    std::vector<QString> mTexts;

    // Growing the vectors can move their arrays, so nothing may be added once a record points into
    // the store.
    void Add(int key, const QString& text)
    {
        mKeys.push_back(static_cast<UWORD>(key));
        mTexts.push_back(text);
    }
    // The caller owns the record but not the arrays. A count below the store's size exposes only
    // its first entries, which lets several records share one store; a negative count takes them
    // all.
    sDataRepresenterTable* NewRecord(int count = -1) const
    {
        auto* record = new sDataRepresenterTable;
        record->mKeys = mKeys.data();
        record->mTexts = mTexts.data();
        record->mCount = static_cast<UWORD>(count < 0 ? static_cast<int>(mKeys.size()) : count);
        return record;
    }
};

// The values index both gStores and gTables, so a new table goes before NUMBER_OF_TABLES, which
// sizes the two arrays.
enum eTable
{
    TABLE_NUMBERS,
    TABLE_STEREO_PAIRS,
    TABLE_PAIR_SIDES,
    TABLE_INPUT_SOCKETS,
    TABLE_STEREO_INPUT_SOCKETS,
    TABLE_OUTPUT_SOCKETS,
    TABLE_STEREO_OUTPUT_SOCKETS,
    TABLE_MONO_INPUTS,
    TABLE_FX_UNIT_NUMBERS,
    TABLE_FX_UNIT_INPUTS,
    TABLE_FX_UNIT_OUTPUTS,
    TABLE_FX_UNIT_STEREO_OUTPUTS,
    TABLE_PEQ_WIDTHS,
    TABLE_DELAY_TIMES,
    NUMBER_OF_TABLES,
};

sLabelStore gStores[NUMBER_OF_TABLES];
sLabelStore gChannelNumbers;
sLabelStore gMonoMain;
sLabelStore gInputChannels;
sDataRepresenterTable* gTables[NUMBER_OF_TABLES] = {};
sDataRepresenterTable* gChannelTables[kChannelStripTypes] = {};

// A width's key is its position here, so key 0 reads "1.5" and key 10 reads "3/4". Reordering the
// list would relabel existing values.
const char* const kPEQWidths[] = {"1.5",  "1.4", "1.3", "1.2", "1.1", "1",    "0.95", "0.9", "0.85",
                                  "0.8",  "3/4", "0.7", "2/3", "0.6", "0.55", "0.5",  "0.45", "0.4",
                                  "1/3",  "0.3", "1/4", "0.2", "1/6", "0.13", "1/9"};

QString StereoFormat(int left, int right)
{
    return QCoreApplication::translate("cUIArgumentOrderTr", "%1/%2",
                                       "Stereo channel separator - %1:Left channel number, %2:Right channel number")
        .arg(left)
        .arg(right);
}

// The socket numbers of a list made of runs (first, count).
std::vector<int> SocketNumbers(std::initializer_list<std::pair<int, int>> runs)
{
    std::vector<int> numbers;
    for (const auto& run : runs)
    {
        for (int i = 0; i < run.second; ++i)
        {
            numbers.push_back(run.first + i);
        }
    }
    return numbers;
}

// The key is the position in the list and not the number shown, since numbers repeat from run to
// run. In the input list position 24 starts the second run and reads "1", and position 48 reads
// "41". Stereo entries use the even position of their pair, so 48 reads "41/42".
void BuildSockets(eTable mono, eTable stereo, const std::vector<int>& numbers)
{
    for (size_t n = 0; n < numbers.size(); ++n)
    {
        gStores[mono].Add(static_cast<int>(n), QString::number(numbers[n]));
    }
    // Stops when no partner is left, so an odd last number gets no stereo entry and an empty list
    // adds nothing.
    for (size_t n = 0; n + 1 < numbers.size(); n += 2)
    {
        gStores[stereo].Add(static_cast<int>(n), StereoFormat(numbers[n], numbers[n + 1]));
    }
}

// Turns tenths of a second into a fixed-point key with whole seconds in the high byte and 1/256
// seconds in the low byte, cut off and not rounded. 15 gives 256 + 128 = 384, and 3 gives 76 from
// 76.8. The largest value used, 2400, gives 61440 and still fits 16 bits.
int DelayKey(int i)
{
    return (i / 10) * 256 + static_cast<int>((i % 10) / 10.0 * 256);
}

// Takes tenths of a second, and minutes appear only from 600 upwards: 154 becomes "15.4 s" and 754
// becomes "1 m 15.4 s".
QString DelayText(int i)
{
    QString text;
    if (i >= 600)
    {
        text = QStringLiteral("%1 %2 ")
                   .arg(i / 600)
                   .arg(QCoreApplication::translate("cValueInterpreterUnitsTr", "m", "Units: minutes"));
    }
    return text + QStringLiteral("%1 %2").arg((i % 600) / 10.0, 0, 'f', 1).arg(
                      QCoreApplication::translate("cValueInterpreterUnitsTr", "s", "Units: seconds"));
}

const sDataRepresenterTable* Table(eTable table)
{
    return gTables[table];
}
} // namespace

void cOruUIUtility::BuildLabelTables()
{
    // The old records point into stores that are about to be replaced, so they go first. Record
    // pointers fetched before a rebuild are no longer valid after it and have to be fetched again.
    ReleaseLabelTables();
    for (sLabelStore& store : gStores)
    {
        store = sLabelStore();
    }
    for (int n = 0; n < 64; ++n)
    {
        gStores[TABLE_NUMBERS].Add(n, QString::number(n + 1));
        // Key 5 gives pair 5 / 2 + 1 = 3 with the right side's short word, as odd keys are right.
        gStores[TABLE_PAIR_SIDES].Add(
            n, QStringLiteral("%1 %2").arg(n / 2 + 1).arg(ChannelTypeWords::ShortSide((n % 2) != 0)));
    }
    for (int n = 0; n < 32; ++n)
    {
        // Only even keys exist, the left channel's index: n = 3 gives key 6 with "7/8".
        gStores[TABLE_STEREO_PAIRS].Add(2 * n, StereoFormat(2 * n + 1, 2 * n + 2));
    }
    BuildSockets(TABLE_INPUT_SOCKETS, TABLE_STEREO_INPUT_SOCKETS,
                 SocketNumbers({{1, 24}, {1, 8}, {9, 8}, {1, 8}, {41, 8}}));
    BuildSockets(TABLE_OUTPUT_SOCKETS, TABLE_STEREO_OUTPUT_SOCKETS,
                 SocketNumbers({{1, 12}, {1, 8}, {1, 4}, {21, 10}}));

    gChannelNumbers = sLabelStore();
    for (int n = 0; n < 32; ++n)
    {
        gChannelNumbers.Add(n, QString::number(n + 1));
    }
    gMonoMain = sLabelStore();
    // The mono main's one entry has key 2, labelled one higher as in the other number tables.
    gMonoMain.Add(2, QStringLiteral("3"));
    gInputChannels = sLabelStore();
    // Given their full size now, because the record made below takes the array addresses and the
    // entries are only assigned afterwards.
    gInputChannels.mKeys.assign(kInputs, 0);
    gInputChannels.mTexts.assign(kInputs, QString());
    gStores[TABLE_MONO_INPUTS].mKeys.assign(kInputs, 0);
    gStores[TABLE_MONO_INPUTS].mTexts.assign(kInputs, QString());
    for (int type = 0; type < kChannelStripTypes; ++type)
    {
        const auto strip = static_cast<eChannelStripType>(type);
        if (strip == STRIP_INPUT)
        {
            gChannelTables[type] = gInputChannels.NewRecord();
        }
        else if (strip == STRIP_MONO_MAIN)
        {
            gChannelTables[type] = gMonoMain.NewRecord();
        }
        else
        {
            // These types share one list of numbers and differ only in how much of it they see: 10
            // entries for a stereo aux, none for STRIP_NONE.
            gChannelTables[type] = gChannelNumbers.NewRecord(GetMaximumNumberOfChannelStripType(strip));
        }
    }
    BuildInputChannelLabelTables();

    for (int n = 0; n < 8; ++n)
    {
        gStores[TABLE_FX_UNIT_NUMBERS].Add(n, QString::number(n + 1));
    }
    for (int n = 0; n < 32; ++n)
    {
        // Four inputs to a unit: n = 13 reads unit 4, IP 2. The same n gives stereo output key 26
        // with "3/4" on unit 4, which matches key 26 of the single outputs below, unit 4, OP 3.
        gStores[TABLE_FX_UNIT_INPUTS].Add(
            n, QCoreApplication::translate("cUICommonTr", "FX Unit %1\nIP %2").arg(n / 4 + 1).arg(n % 4 + 1));
        gStores[TABLE_FX_UNIT_STEREO_OUTPUTS].Add(2 * n, QCoreApplication::translate("cUICommonTr",
                                                                                      "FX Unit %1\nOP %2/%3")
                                                             .arg(n / 4 + 1)
                                                             .arg(2 * (n % 4) + 1)
                                                             .arg(2 * (n % 4) + 2));
    }
    for (int n = 0; n < 64; ++n)
    {
        gStores[TABLE_FX_UNIT_OUTPUTS].Add(
            n, QCoreApplication::translate("cUICommonTr", "FX Unit %1\nOP %2").arg(n / 8 + 1).arg(n % 8 + 1));
    }
    for (int n = 0; n < static_cast<int>(sizeof kPEQWidths / sizeof kPEQWidths[0]); ++n)
    {
        gStores[TABLE_PEQ_WIDTHS].Add(n, QString::fromLatin1(kPEQWidths[n]));
    }
    // Every tenth of a second from 0 to 4 minutes, both ends included, which makes 2401 entries.
    for (int i = 0; i <= 2400; ++i)
    {
        gStores[TABLE_DELAY_TIMES].Add(DelayKey(i), DelayText(i));
    }
    // Made last, when all stores have reached their final size.
    for (int table = 0; table < NUMBER_OF_TABLES; ++table)
    {
        gTables[table] = gStores[table].NewRecord();
    }
}

void cOruUIUtility::BuildInputChannelLabelTables()
{
    // Before BuildLabelTables has sized the store there is nothing to rewrite, so an early call
    // does nothing.
    if (gInputChannels.mKeys.size() != kInputs)
    {
        return;
    }
    const cChannelModelConfiguration* configuration = cChannelModelConfiguration::Current();
    int lowestMono = -1;
    for (int n = 0; n < kInputs; ++n)
    {
        const bool stereo = configuration->IsInputPairStereo(n / 2);
        if (stereo)
        {
            // Both channels of a stereo pair get the even channel's key: n = 4 and n = 5 both give
            // key 4 and "5/6".
            const int key = n & ~1;
            gInputChannels.mKeys[n] = static_cast<UWORD>(key);
            gInputChannels.mTexts[n] = StereoFormat(key + 1, key + 2);
        }
        else
        {
            gInputChannels.mKeys[n] = static_cast<UWORD>(n);
            gInputChannels.mTexts[n] = QString::number(n + 1);
            if (lowestMono < 0)
            {
                lowestMono = n;
            }
        }
    }
    sLabelStore& monos = gStores[TABLE_MONO_INPUTS];
    // Each input is mapped to the nearest mono input at or below it, and those before the first
    // mono take the first. With only inputs 1/2 and 7/8 stereo, n = 0 and 1 read "3", while n = 6
    // and 7 read "6".
    int recent = lowestMono;
    for (int n = 0; n < kInputs; ++n)
    {
        // With every pair stereo there is no mono to point at, so all 48 entries get key 0 and the
        // same text.
        if (lowestMono < 0)
        {
            monos.mKeys[n] = 0;
            monos.mTexts[n] = QCoreApplication::translate("cUICommonTr", "No Monos");
            continue;
        }
        if (!configuration->IsInputPairStereo(n / 2))
        {
            recent = n;
        }
        monos.mKeys[n] = static_cast<UWORD>(recent);
        monos.mTexts[n] = QString::number(recent + 1);
    }
}

// Deletes the records but leaves the stores filled. The pointers are set to null, so a second call
// is harmless and the getters then return null.
void cOruUIUtility::ReleaseLabelTables()
{
    for (sDataRepresenterTable*& table : gTables)
    {
        delete table;
        table = nullptr;
    }
    for (sDataRepresenterTable*& table : gChannelTables)
    {
        delete table;
        table = nullptr;
    }
}

const sDataRepresenterTable* cOruUIUtility::GetNumberLabels() { return Table(TABLE_NUMBERS); }
const sDataRepresenterTable* cOruUIUtility::GetStereoPairLabels() { return Table(TABLE_STEREO_PAIRS); }
const sDataRepresenterTable* cOruUIUtility::GetPairSideLabels() { return Table(TABLE_PAIR_SIDES); }
const sDataRepresenterTable* cOruUIUtility::GetInputSocketLabels() { return Table(TABLE_INPUT_SOCKETS); }
const sDataRepresenterTable* cOruUIUtility::GetStereoInputSocketLabels() { return Table(TABLE_STEREO_INPUT_SOCKETS); }
const sDataRepresenterTable* cOruUIUtility::GetOutputSocketLabels() { return Table(TABLE_OUTPUT_SOCKETS); }
const sDataRepresenterTable* cOruUIUtility::GetStereoOutputSocketLabels() { return Table(TABLE_STEREO_OUTPUT_SOCKETS); }
const sDataRepresenterTable* cOruUIUtility::GetMonoInputLabels() { return Table(TABLE_MONO_INPUTS); }
const sDataRepresenterTable* cOruUIUtility::GetFXUnitNumberLabels() { return Table(TABLE_FX_UNIT_NUMBERS); }
const sDataRepresenterTable* cOruUIUtility::GetFXUnitInputLabels() { return Table(TABLE_FX_UNIT_INPUTS); }
const sDataRepresenterTable* cOruUIUtility::GetFXUnitOutputLabels() { return Table(TABLE_FX_UNIT_OUTPUTS); }
const sDataRepresenterTable* cOruUIUtility::GetFXUnitStereoOutputLabels()
{
    return Table(TABLE_FX_UNIT_STEREO_OUTPUTS);
}
const sDataRepresenterTable* cOruUIUtility::GetPEQWidthLabels() { return Table(TABLE_PEQ_WIDTHS); }
const sDataRepresenterTable* cOruUIUtility::GetDelayTimeLabels() { return Table(TABLE_DELAY_TIMES); }

const sDataRepresenterTable* cOruUIUtility::GetChannelNumberLabels(eChannelStripType type)
{
    if (type >= kChannelStripTypes)
    {
        LOG_ERROR("Unhandled ChannelStripType:%d", type);
        return nullptr;
    }
    return gChannelTables[type];
}
