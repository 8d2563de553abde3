#include "Common/Audio/Processing/OutputPolarity.h"

#include "Common/Audio/Engine/StatusRecord.h"
#include "KivNet/Core/ValueConversions.h"

namespace
{
constexpr UBYTE kStatusVersion = 1;
} // namespace

cOutputPolarity::cOutputPolarity(const char* name, cBatteryBackedSRAMManager* sram,
                                 cOutputPolarityTarget* channelMapper)
    : cProcessingBlock(name, kParameters.NumberOfParameters(), false, sram, kFirstValidityWord, kSecondValidityWord)
    , mChannelMapper(channelMapper)
{
    UseParameterTable(kParameters);
    mValidity.TakeFirst(mRegions);
    mLocal.Take(mRegions, kLocalOutputs);
    mRivlo.Take(mRegions, kRivloOutputs);
    mIOPort.Take(mRegions, kIOPortOutputs);
    mValidity.TakeSecondOrReset(mRegions, [&] {
        for (UWORD flag = 0; flag < kFlags; ++flag)
        {
            SetFlag(flag, 0);
        }
    });
}

cOutputPolarity::~cOutputPolarity()
{
    Unregister();
}

UBYTE cOutputPolarity::Flag(UWORD flag) const
{
    if (flag < kLocalOutputs)
    {
        return mLocal.Get(flag);
    }
    if (flag < kLocalOutputs + kRivloOutputs)
    {
        return mRivlo.Get(flag - kLocalOutputs);
    }
    return mIOPort.Get(flag - kLocalOutputs - kRivloOutputs);
}

void cOutputPolarity::SetFlag(UWORD flag, UBYTE value)
{
    if (flag < kLocalOutputs)
    {
        mLocal.Set(flag, value);
    }
    else if (flag < kLocalOutputs + kRivloOutputs)
    {
        mRivlo.Set(flag - kLocalOutputs, value);
    }
    else
    {
        mIOPort.Set(flag - kLocalOutputs - kRivloOutputs, value);
    }
}

void cOutputPolarity::Apply(UWORD flag, bool invert)
{
    SetFlag(flag, BoolToUBYTE(invert));
    if (!mChannelMapper)
    {
        return;
    }
    if (flag < kLocalOutputs)
    {
        mChannelMapper->ApplyLocalOutput(static_cast<UBYTE>(flag));
    }
    else if (flag < kLocalOutputs + kRivloOutputs)
    {
        mChannelMapper->ApplyRivloOutput(static_cast<UBYTE>(flag - kLocalOutputs));
    }
    else
    {
        mChannelMapper->ApplyIOPortOutput(static_cast<UBYTE>(flag - kLocalOutputs - kRivloOutputs));
    }
}

void cOutputPolarity::LoadDefaults()
{
    for (UWORD flag = 0; flag < kFlags; ++flag)
    {
        if (Flag(flag) != 0)
        {
            Apply(flag, false);
            NotifyUBYTE(static_cast<UWORD>(PARAMETER_BASE + flag), 0);
        }
    }
}

// The three runs of flags, counted over all outputs in parameter order; a new flag has its output applied again.
const cOutputPolarity::tRow cOutputPolarity::kParameterRows[] = {
    tRow::Of(
        kLocalInvert, PARAMETER_PASSED_ON, [](cOutputPolarity& o, UWORD i, SLONG v) { o.Apply(i, v != 0); },
        [](const cOutputPolarity& o, UWORD i) -> SLONG { return o.Flag(i); }),
    tRow::Of(
        kRivloInvert, PARAMETER_PASSED_ON,
        [](cOutputPolarity& o, UWORD i, SLONG v) { o.Apply(static_cast<UWORD>(kLocalOutputs + i), v != 0); },
        [](const cOutputPolarity& o, UWORD i) -> SLONG { return o.Flag(static_cast<UWORD>(kLocalOutputs + i)); }),
    tRow::Of(
        kIOPortInvert, PARAMETER_PASSED_ON,
        [](cOutputPolarity& o, UWORD i, SLONG v) {
            o.Apply(static_cast<UWORD>(kLocalOutputs + kRivloOutputs + i), v != 0);
        },
        [](const cOutputPolarity& o, UWORD i) -> SLONG {
            return o.Flag(static_cast<UWORD>(kLocalOutputs + kRivloOutputs + i));
        }),
};
const cParameterTable<cOutputPolarity> cOutputPolarity::kParameters(cOutputPolarity::kParameterRows);

void cOutputPolarity::SetStatus(const cKivNetMessage* message)
{
    if (AcceptStatus(message, {{kStatusVersion, static_cast<UWORD>(kFlags + 1)}}, nullptr) < 0)
    {
        return;
    }
    cStatusReader reader(*message);
    reader.Skip(1);
    kParameters.ReadStatus(*this, reader);
}

UWORD cOutputPolarity::WriteStatus(cKivNetMessage* message)
{
    const UWORD length = static_cast<UWORD>(kFlags + 1);
    cStatusWriter writer(*message, length);
    writer.Byte(kStatusVersion);
    kParameters.WriteStatus(*this, writer);
    return length;
}
