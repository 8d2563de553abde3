/*
 * Links a high-pass band to the network in both directions. Received values are noted in the
 * no-echo members and then handed to the band, while the tick polls the band and sends what those
 * members report as a change made locally. The band and the graph may both be null.
 */
#include "Oru-Core/Components/Graphs/HPFWidgetDriver.h"

#include "KivNet/Core/ValueConversions.h"

#include <QWidget>

cHPFWidgetDriver::cHPFWidgetDriver(const char* name, cHPFBandInterface* band, QWidget* graph)
    : cNetObject(name, kNumberOfParameters, true, false)
    , mBand(band)
{
    if (graph)
    {
        graph->setObjectName(QString::fromLatin1(name));
    }
}

cHPFWidgetDriver::~cHPFWidgetDriver()
{
    Unregister();
}

void cHPFWidgetDriver::SendAll()
{
    // Sends the values held by the no-echo members, without asking the band, so it also works with
    // no band.
    InformOwnUBYTE(P_TYPE, static_cast<UBYTE>(mLastType.Last()));
    InformOwnUWORD(P_FREQUENCY, mLastFrequency.Last());
}

void cHPFWidgetDriver::EntrypointMessage(cKivNetMessage* message)
{
    switch (message->mMethod)
    {
    case P_HPF_IN:
        if (RequireLength(message, 1) && mBand)
        {
            mBand->SetHPFIn(message->GetUBYTE(0) != 0);
        }
        break;
    case P_FREQUENCY:
        if (RequireLength(message, 2))
        {
            const UWORD frequency = message->GetUWORD(0);
            // Noted even without a band, so that SendAll has the latest value; with one, the next
            // tick does not echo it.
            mLastFrequency.Received(frequency);
            if (mBand)
            {
                mBand->SetHPFFrequency(frequency);
            }
        }
        break;
    case P_TYPE:
        if (RequireLength(message, 1))
        {
            const int type = message->GetUBYTE(0);
            mLastType.Received(type);
            if (mBand)
            {
                mBand->SetHPFType(type);
            }
        }
        break;
    default:
        cNetObject::EntrypointMessage(message);
        break;
    }
}

void cHPFWidgetDriver::ActionTick()
{
    if (!mBand)
    {
        return;
    }
    const UWORD frequency = mBand->GetHPFFrequency();
    // Polling means that several changes between two ticks go out as one message with the newest
    // value.
    if (mLastFrequency.ShouldSend(frequency))
    {
        InformOwnUWORD(P_FREQUENCY, frequency);
    }
    const int type = mBand->GetHPFType();
    if (mLastType.ShouldSend(type))
    {
        InformOwnUBYTE(P_TYPE, static_cast<UBYTE>(type));
    }
}
