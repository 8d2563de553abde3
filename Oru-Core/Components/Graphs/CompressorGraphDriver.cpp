/*
 * Links a compressor graph widget to its network parameters in both directions. EntrypointMessage
 * decodes a received value, notes it in the value's tracker and sets it on the widget. ActionTick
 * polls the widget and sends gain, threshold and ratio when the tracker asks for it, so a value
 * that came from the network is not echoed. Levels travel as signed 16-bit numbers in steps of
 * 1/256 dB.
 */
#include "Oru-Core/Components/Graphs/CompressorGraphDriver.h"

#include "KivNet/Core/ValueConversions.h"
#include "Oru-Core/Components/Graphs/CompressorGraphWidget.h"

#include <QWidget>

#include <cmath>

namespace
{
// The ratio is an index from 0 to 40, both included.
constexpr UWORD kLastRatioIndex = 40;
} // namespace

cGraphDriverBase::cGraphDriverBase(const char* name, UWORD numberOfParameters, QWidget* widget)
    : cNetObject(name, numberOfParameters, true, false)
{
    // The widget is used at once, so it must not be null.
    widget->setObjectName(QString::fromLatin1(name));
}

bool cGraphDriverBase::ReadDecibels(const cKivNetMessage* message, float& decibels) const
{
    if (!RequireLength(message, 2))
    {
        return false;
    }
    // The word is read as signed: 0xFA00 is -1536, which gives -6 dB. After a failed length check
    // decibels keeps its old value.
    decibels = static_cast<float>(UWORDToSWORD(message->GetUWORD(0))) / 256.0f;
    return true;
}

bool cGraphDriverBase::ReadSwitchOff(const cKivNetMessage* message, bool& switchOff) const
{
    if (!RequireLength(message, 1))
    {
        return false;
    }
    // The message says whether the graph is on, the result whether it is off, hence the negation.
    switchOff = !UBYTEToBool(message->GetUBYTE(0));
    return true;
}

void cGraphDriverBase::SendDecibelsIfChanged(UWORD method, float value, tNoEchoValue<float>& last)
{
    if (!last.ShouldSend(value))
    {
        return;
    }
    // Truncation goes towards zero: -6.3 dB becomes -1612, which reads back as about -6.297 dB.
    InformOwnUWORD(method, SWORDToUWORD(static_cast<GAIN>(std::trunc(value * 256.0f))));
}

cCompressorGraphDriver::cCompressorGraphDriver(const char* name, cCompressorGraphWidget* widget)
    : tGraphDriver(name, kNumberOfParameters, widget)
{
}

cCompressorGraphDriver::~cCompressorGraphDriver()
{
    // Done here, while the members that the message handler uses still exist.
    Unregister();
}

void cCompressorGraphDriver::EntrypointMessage(cKivNetMessage* message)
{
    if (TakeSwitchMessage(message))
    {
        return;
    }
    switch (message->mMethod)
    {
    case P_MAKE_UP_GAIN:
    {
        float gain = 0.0f;
        if (ReadDecibels(message, gain))
        {
            // The tracker learns the value before the widget does, so a tick does not meet a new
            // widget value with an old tracker.
            mLastMakeUpGain.Received(gain);
            mWidget->SetMakeUpGain(gain);
        }
        break;
    }
    case P_THRESHOLD:
    {
        float threshold = 0.0f;
        if (ReadDecibels(message, threshold))
        {
            mLastThreshold.Received(threshold);
            mWidget->SetThreshold(threshold);
        }
        break;
    }
    case P_RATIO:
    {
        if (!RequireLength(message, 2))
        {
            break;
        }
        // The index sits in the high byte and the low byte is dropped: 768 and 800 both give 3. An
        // index above 40 changes neither tracker nor widget.
        const UWORD index = static_cast<UWORD>(message->GetUWORD(0) / 256);
        if (index <= kLastRatioIndex)
        {
            mLastRatioIndex.Received(index);
            mWidget->SetRatioIndex(index);
        }
        break;
    }
    case P_SOFT_KNEE:
        if (RequireLength(message, 1))
        {
            // Soft knee and type are only received: they are kept and shown, but ActionTick does
            // not send them.
            mSoftKnee.store(message->GetUBYTE(0));
            mWidget->SetSoftKnee(UBYTEToBool(message->GetUBYTE(0)));
        }
        break;
    case P_TYPE:
        if (RequireLength(message, 1))
        {
            mCompressorType.store(message->GetUBYTE(0));
            mWidget->SetCompressorType(message->GetUBYTE(0));
        }
        break;
    default:
        cNetObject::EntrypointMessage(message);
        break;
    }
}

void cCompressorGraphDriver::ActionTick()
{
    // A value the widget reports as untouched is not sent, whatever the tracker holds.
    if (!mWidget->IsGainUntouched())
    {
        SendDecibelsIfChanged(P_MAKE_UP_GAIN, mWidget->GetMakeUpGain(), mLastMakeUpGain);
    }
    if (!mWidget->IsThresholdUntouched())
    {
        SendDecibelsIfChanged(P_THRESHOLD, mWidget->GetThreshold(), mLastThreshold);
    }
    if (!mWidget->IsRatioUntouched())
    {
        const UWORD index = mWidget->GetRatioIndex();
        if (mLastRatioIndex.ShouldSend(index))
        {
            // The reverse of the decoding above; the largest index gives 40 * 256 = 10240, which
            // fits the word.
            InformOwnUWORD(P_RATIO, static_cast<UWORD>(index * 256));
        }
    }
}
