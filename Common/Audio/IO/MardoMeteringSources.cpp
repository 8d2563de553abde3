/*
 * Keeps one array of levels that each enabled action tick refills from the driver and then cuts
 * into parameter messages. ActionTick runs ConvertLevels first and then SendLevels once per row of
 * kLevelRuns. The driver's raw values may change on another thread meanwhile, but sending reads
 * the converted array, so a level carried by two parameters has the same value in both.
 */
#include "Common/Audio/IO/MardoMeteringSources.h"

#include "Common/Audio/IO/MardoMeteringDriver.h"
#include "Common/Audio/IO/MeterLaw.h"

namespace
{
// The levels each parameter carries: one or two runs of consecutive entries.
struct sLevelRun
{
    int mFirst;
    int mCount;
};

struct sLevelParameter
{
    sLevelRun mRuns[2];
};

// The row number is the parameter's offset from kLevelSlices, so the order matters. Rows 0 to 10
// cover entries 0 to 990 without gap or overlap; the last row sends 96 of those levels a second
// time.
constexpr sLevelParameter kLevelRuns[] = {
    {{{0, 96}, {0, 0}}},
    {{{96, 96}, {0, 0}}},
    {{{192, 96}, {0, 0}}},
    {{{288, 96}, {0, 0}}},
    {{{384, 96}, {0, 0}}},
    {{{480, 88}, {0, 0}}},
    {{{568, 80}, {0, 0}}},
    {{{648, 80}, {0, 0}}},
    {{{728, 56}, {0, 0}}},
    {{{784, 80}, {0, 0}}},
    {{{864, 127}, {0, 0}}},
    {{{144, 48}, {336, 48}}}, // blocks 3 and 7 of the 48-entry blocks
};

using tSources = sMeteringSourcesParameters;
static_assert(sizeof kLevelRuns / sizeof kLevelRuns[0] == tSources::kLevelParameters, "one row per level parameter");
static_assert(tSources::kLevelSlices.mCount + tSources::kBlocks3And7.mCount == tSources::kLevelParameters &&
                  tSources::kBlocks3And7 == tSources::kLevelSlices.Method(tSources::kLevelSlices.mCount),
              "the blocks follow the slices");
static_assert(2 * (kLevelRuns[11].mRuns[0].mCount + kLevelRuns[11].mRuns[1].mCount) ==
                  tSources::kBlocks3And7.mBytes,
              "the blocks' bytes as described");
} // namespace

const cMardoMeteringSources::tRow cMardoMeteringSources::kParameterRows[] = {
    tRow::Of(kLevelSlices, 0, nullptr),
    tRow::Of(kBlocks3And7, 0, nullptr),
    tRow::Of(kEnable, 0, &tRow::Assign<&cMardoMeteringSources::mEnabled>),
};
// Built from the rows, so it must stay below them: the statics of one file are initialised in
// order of definition.
const cParameterTable<cMardoMeteringSources> cMardoMeteringSources::kParameterTable(
    cMardoMeteringSources::kParameterRows);

cMardoMeteringSources::cMardoMeteringSources(const char* name, cMardoMeteringDriver* driver, cUSBManager* manager)
    : cNetObject(name, kParameterTable.NumberOfParameters(), true, false)
    , mDriver(driver)
    , mUSBManager(manager)
    , mMessages(this)
{
    UseParameterTable(kParameterTable);
    for (GAIN& level : mLevels)
    {
        level = GAIN_OFF;
    }
}

cMardoMeteringSources::~cMardoMeteringSources()
{
    Unregister();
}

GAIN cMardoMeteringSources::ConvertRawValue(ULONG raw)
{
    // A raw 0x100000 becomes 0x4000, which the law halves to entry 8192 (x = 0.5) with the level
    // -1531, about -5.98 dB. From raw 0x200000 up the shifted value passes 0x7FFF and the level is
    // 0 dB.
    return LookUpMeterLaw(raw >> 6);
}

GAIN cMardoMeteringSources::GetLevel(int entry) const
{
    return entry >= 0 && entry < kLevels ? mLevels[entry] : GAIN_OFF;
}

void cMardoMeteringSources::ActionTick()
{
    // While disabled the array is left alone, so GetLevel goes on returning the last converted
    // levels.
    if (!mEnabled)
    {
        return;
    }
    ConvertLevels();
    for (int p = 0; p < kLevelParameters; ++p)
    {
        // The last step, p = 11, yields kBlocks3And7; the static_assert above holds the two
        // descriptions together.
        SendLevels(kLevelSlices.Method(static_cast<UWORD>(p)));
    }
}

void cMardoMeteringSources::ConvertLevels()
{
    for (int i = 0; i < kLevels; ++i)
    {
        mLevels[i] = ConvertRawValue(mDriver ? mDriver->GetRawValue(i) : 0);
    }
}

void cMardoMeteringSources::SendLevels(UWORD method)
{
    const sLevelParameter& parameter = kLevelRuns[method - kLevelSlices];
    cKivNetMessage& message = mMessages.Message();
    UWORD length = 0;
    // An empty second run adds nothing; the last parameter comes to 2 * (48 + 48) = 192 bytes.
    for (const sLevelRun& run : parameter.mRuns)
    {
        length = static_cast<UWORD>(length + 2 * run.mCount);
    }
    message.SetLength(length);
    SLONG offset = 0;
    for (const sLevelRun& run : parameter.mRuns)
    {
        for (int i = 0; i < run.mCount; ++i)
        {
            message.SetSWORD(mLevels[run.mFirst + i], offset);
            // The offset is not reset between runs, so the second run follows the first directly.
            offset += 2;
        }
    }
    mMessages.InformMessage(method);
}
