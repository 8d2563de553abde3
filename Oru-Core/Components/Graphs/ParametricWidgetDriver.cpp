/*
 * Keeps a graph of EQ bands and its network listeners in step, in both directions, by comparing
 * the graph with a remembered copy of the last values. The constructor fills that copy, the tick
 * sends out whatever differs from it, and an arriving value goes into the copy as well as the
 * graph, so that the next tick finds no difference. A method number is split into block and band
 * by dividing by the band count, the reverse of the sums that build it.
 */
#include "Oru-Core/Components/Graphs/ParametricWidgetDriver.h"

#include "KivNet/Core/LogRoutines.h"
#include "KivNet/Core/ValueConversions.h"
#include "Oru-Core/Components/Graphs/ParametricWidget.h"

namespace
{
constexpr UWORD kSingleParameters = 6;
constexpr UWORD kBlocks = 7;
} // namespace

// The base is built before mBands is set, so the method count comes from the argument: 4 bands
// give 7 * 4 + 6 = 34 methods. The widget must already be complete, as the body reads each band
// from it.
cParametricWidgetDriver::cParametricWidgetDriver(const char* name, UBYTE numberOfBands, cParametricWidget* widget)
    : cNetObject(name, static_cast<UWORD>(kBlocks * numberOfBands + kSingleParameters), true, false)
    , mWidget(widget)
    , mBands(numberOfBands)
{
    mWidget->setObjectName(QString::fromLatin1(name));
    for (UBYTE band = 0; band < mBands; ++band)
    {
        // These starting values keep the first tick quiet: a value goes out only once it differs
        // from them.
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
    // Called in the body, while the per-band vectors still exist; they are destroyed after it.
    Unregister();
}

void cParametricWidgetDriver::SendGain(UBYTE band)
{
    const GAIN gain = mLastGain[band];
    InformOwnUWORD(GainMethod(band), SWORDToUWORD(gain)); // off goes as 0
}

void cParametricWidgetDriver::SendFrequencyRange(UBYTE band)
{
    cKivNetMessage& message = StartOwnChange(FrequencyRangeMethod(band), 4);
    // The payload is two words: the minimum in bytes 0 and 1, the maximum in bytes 2 and 3.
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
            // Stored before sending, because SendGain takes the value from mLastGain and not from
            // the graph.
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
    if (method == kBypass)
    {
        if (RequireLength(message, 1))
        {
            mWidget->SetBypassed(message->GetUBYTE(0) != 0);
        }
        return;
    }
    // Methods outside the band blocks go to the base class. With no bands there are no blocks, and
    // leaving here keeps the divisions below from dividing by zero.
    if (mBands == 0 || method < kFirstBlock || method >= kFirstBlock + kBlocks * mBands)
    {
        cNetObject::EntrypointMessage(message);
        return;
    }
    const UWORD offset = static_cast<UWORD>(method - kFirstBlock);
    // With 4 bands, offset 9 is block 9 / 4 = 2 (Q) and band 9 % 4 = 1.
    BandValueArrived(offset / mBands, static_cast<UBYTE>(offset % mBands), *message);
}

void cParametricWidgetDriver::BandValueArrived(UWORD block, UBYTE band, const cKivNetMessage& message)
{
    // The bytes each block's value takes: gain, frequency, Q, type, constant Q, frequency range, Q ranges.
    static const UWORD kLengths[kBlocks] = {2, 2, 2, 1, 0, 4, 0};
    // Blocks 4 and 6 return before the length check, so their 0 entries in the table are never
    // compared with a message.
    if (block == 4)
    {
        LOG_ERROR("PEQ Graph Driver ConstQ. Handling NYI");
        return;
    }
    if (block == 6)
    {
        LOG_ERROR("PEQ Graph Driver QRanges. Handling NYI");
        return;
    }
    if (!RequireLength(&message, kLengths[block]))
    {
        return;
    }
    switch (block)
    {
    case 0:
        // Recording the value here is what stops the echo. Should the graph end up holding another
        // value than the one received, the next tick sees the difference and sends it.
        mLastGain[band] = UWORDToSWORD(message.GetUWORD(0));
        mWidget->SetGain(band, mLastGain[band]);
        break;
    case 1:
        mLastFrequency[band] = message.GetUWORD(0);
        mWidget->SetFreq(band, message.GetUWORD(0));
        break;
    case 2:
        mLastQ[band] = message.GetUWORD(0);
        mWidget->SetQ(band, message.GetUWORD(0));
        break;
    case 3:
        mLastType[band] = message.GetUBYTE(0);
        mWidget->SetEQType(band, message.GetUBYTE(0));
        break;
    // Only block 5 arrives here: 4 and 6 have returned above, and the caller's range test lets
    // nothing past 6.
    default:
        mWidget->SetFreqRange(band, message.GetUWORD(0), message.GetUWORD(2));
        break;
    }
}
