#include "Oru-Core/Components/Graphs/ParametricWidgetDriver.h"

#include "KivNet/Core/LogRoutines.h"
#include "KivNet/Core/ValueConversions.h"
#include "Oru-Core/Components/Graphs/ParametricWidget.h"

namespace
{
constexpr UWORD kSingleParameters = 6;
constexpr UWORD kBlocks = 7;
} // namespace

cParametricWidgetDriver::cParametricWidgetDriver(const char* name, UBYTE numberOfBands, cParametricWidget* widget)
    : cNetObject(name, static_cast<UWORD>(kBlocks * numberOfBands + kSingleParameters), true, false)
    , mWidget(widget)
    , mBands(numberOfBands)
{
    mWidget->setObjectName(QString::fromLatin1(name));
    for (UBYTE band = 0; band < mBands; ++band)
    {
        mLastGain.push_back(mWidget->GetGraphGain(band));
        mLastFrequency.push_back(mWidget->GetGraphFreq(band));
        mLastQ.push_back(mWidget->GetGraphQ(band));
        mLastType.push_back(mWidget->GetEQType(band));
        mRangeMinimum.push_back(mWidget->GetFreqRangeMin(band));
        mRangeMaximum.push_back(mWidget->GetFreqRangeMax(band));
    }
}

cParametricWidgetDriver::~cParametricWidgetDriver()
{
    Unregister();
}

int cParametricWidgetDriver::BandIn(UWORD method, UWORD base) const
{
    return method >= base && method < base + mBands ? method - base : -1;
}

void cParametricWidgetDriver::SendGain(UBYTE band)
{
    const GAIN gain = mLastGain[band];
    InformOwnUWORD(GainMethod(band), SWORDToUWORD(gain)); // off goes as 0
}

void cParametricWidgetDriver::SendFrequencyRange(UBYTE band)
{
    cKivNetMessage& message = StartOwnChange(FrequencyRangeMethod(band), 4);
    message.SetUWORD(mRangeMinimum[band], 0);
    message.SetUWORD(mRangeMaximum[band], 2);
    InformListeners(&mControlMessage);
}

void cParametricWidgetDriver::SendAll()
{
    for (UBYTE band = 0; band < mBands; ++band)
    {
        SendGain(band);
        InformOwnUWORD(FrequencyMethod(band), mLastFrequency[band]);
        InformOwnUWORD(QMethod(band), mLastQ[band]);
        SendFrequencyRange(band);
    }
}

void cParametricWidgetDriver::ActionTick()
{
    for (UBYTE band = 0; band < mBands; ++band)
    {
        const GAIN gain = mWidget->GetGraphGain(band);
        if (gain != mLastGain[band])
        {
            mLastGain[band] = gain;
            SendGain(band);
        }
        const UWORD frequency = mWidget->GetGraphFreq(band);
        if (frequency != mLastFrequency[band])
        {
            mLastFrequency[band] = frequency;
            InformOwnUWORD(FrequencyMethod(band), frequency);
        }
        const UWORD q = mWidget->GetGraphQ(band);
        if (q != mLastQ[band])
        {
            mLastQ[band] = q;
            InformOwnUWORD(QMethod(band), q);
        }
        const UBYTE type = mWidget->GetEQType(band);
        if (type != mLastType[band])
        {
            mLastType[band] = type;
            InformOwnUBYTE(TypeMethod(band), type);
        }
    }
}

void cParametricWidgetDriver::EntrypointMessage(cKivNetMessage* message)
{
    const UWORD method = message->mMethod;
    int band = -1;
    if (method == kBypass)
    {
        if (RequireLength(message, 1))
        {
            mWidget->SetBypassed(message->GetUBYTE(0) != 0);
        }
    }
    else if ((band = BandIn(method, GainMethod(0))) >= 0)
    {
        if (RequireLength(message, 2))
        {
            const GAIN gain = UWORDToSWORD(message->GetUWORD(0));
            mLastGain[static_cast<size_t>(band)] = gain;
            mWidget->SetGain(static_cast<UBYTE>(band), gain);
        }
    }
    else if ((band = BandIn(method, FrequencyMethod(0))) >= 0)
    {
        if (RequireLength(message, 2))
        {
            mLastFrequency[static_cast<size_t>(band)] = message->GetUWORD(0);
            mWidget->SetFreq(static_cast<UBYTE>(band), message->GetUWORD(0));
        }
    }
    else if ((band = BandIn(method, QMethod(0))) >= 0)
    {
        if (RequireLength(message, 2))
        {
            mLastQ[static_cast<size_t>(band)] = message->GetUWORD(0);
            mWidget->SetQ(static_cast<UBYTE>(band), message->GetUWORD(0));
        }
    }
    else if ((band = BandIn(method, TypeMethod(0))) >= 0)
    {
        if (RequireLength(message, 1))
        {
            mLastType[static_cast<size_t>(band)] = message->GetUBYTE(0);
            mWidget->SetEQType(static_cast<UBYTE>(band), message->GetUBYTE(0));
        }
    }
    else if (BandIn(method, ConstantQMethod(0)) >= 0)
    {
        LOG_ERROR("PEQ Graph Driver ConstQ. Handling NYI");
    }
    else if ((band = BandIn(method, FrequencyRangeMethod(0))) >= 0)
    {
        if (RequireLength(message, 4))
        {
            mWidget->SetFreqRange(static_cast<UBYTE>(band), message->GetUWORD(0), message->GetUWORD(2));
        }
    }
    else if (BandIn(method, QRangesMethod(0)) >= 0)
    {
        LOG_ERROR("PEQ Graph Driver QRanges. Handling NYI");
    }
    else
    {
        cNetObject::EntrypointMessage(message);
    }
}
