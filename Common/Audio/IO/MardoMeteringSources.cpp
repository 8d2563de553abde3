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

const sLevelParameter kLevelRuns[] = {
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

static_assert(sizeof kLevelRuns / sizeof kLevelRuns[0] == sMeteringSourcesParameters::kLevelParameters,
              "one row per level parameter");
} // namespace

cMardoMeteringSources::cMardoMeteringSources(const char* name, cMardoMeteringDriver* driver, cUSBManager* manager)
    : cNetObject(name, kParameters, true, false)
    , mDriver(driver)
    , mUSBManager(manager)
    , mMessages(this)
{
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
    return LookUpMeterLaw(raw >> 6);
}

GAIN cMardoMeteringSources::GetLevel(int entry) const
{
    return entry >= 0 && entry < kLevels ? mLevels[entry] : GAIN_OFF;
}

void cMardoMeteringSources::EntrypointMessage(cKivNetMessage* message)
{
    if (message->mMethod != P_ENABLE)
    {
        cNetObject::EntrypointMessage(message);
        return;
    }
    if (RequireLength(message, 1))
    {
        mEnabled = message->GetUBYTE(0) != 0;
    }
}

void cMardoMeteringSources::ActionTick()
{
    if (!mEnabled)
    {
        return;
    }
    ConvertLevels();
    for (int p = 0; p < kLevelParameters; ++p)
    {
        SendLevels(static_cast<UWORD>(P_FIRST_LEVELS + p));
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
    const sLevelParameter& parameter = kLevelRuns[method - P_FIRST_LEVELS];
    cKivNetMessage& message = mMessages.Message();
    UWORD length = 0;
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
            offset += 2;
        }
    }
    mMessages.InformMessage(method);
}
