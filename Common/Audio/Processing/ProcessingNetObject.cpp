/*
 * Carries a parameter's current value from WriteParameter to those who listen: through the control
 * message to one new listener, through mNotification to all of them. Notifications are set up,
 * filled and then sent, in that order, on a single record per object. The link helpers differ only
 * in which end is this object, and the free functions at the end convert ranges, gains and 24-bit
 * words.
 */
#include "Common/Audio/Processing/ProcessingNetObject.h"

#include "Common/Audio/BoardLink/DSPWord.h"
#include "KivNet/Core/SystemBuilder.h"

cProcessingNetObject::cProcessingNetObject(const char* name, UWORD numberOfParameters, bool tick)
    : cNetObject(name, numberOfParameters, tick, false)
{
}

void cProcessingNetObject::UpdateNewObject(UWORD connectionId, UWORD handle, UWORD method, UWORD parameter)
{
    if (WriteParameter(parameter, &mControlMessage))
    {
        SendControlMessage(connectionId, handle, method, mControlMessage.GetLength());
        return;
    }
    UnknownParameterRequest(connectionId, handle, method, parameter);
}

void cProcessingNetObject::UnknownParameterRequest(UWORD connectionId, UWORD handle, UWORD method, UWORD parameter)
{
    cNetObject::UpdateNewObject(connectionId, handle, method, parameter);
}

// The reference is to the shared record: a second call before SendNotification overwrites the
// first value.
cKivNetMessage& cProcessingNetObject::Notification(UWORD method, UWORD length)
{
    mNotification.mMethod = method;
    mNotification.SetLength(length);
    return mNotification;
}

void cProcessingNetObject::SendNotification(const cKivNetMessage* sender)
{
    // The sender's connection and handle mark the listener to leave out; the invalid pair leaves
    // out nobody.
    mNotification.mConnectionId = sender ? sender->mConnectionId : INVALID_CONNECTION;
    mNotification.mSource = sender ? sender->mSource : INVALID_HANDLE;
    mNotification.mDestination = INVALID_HANDLE;
    InformListeners(&mNotification);
}

void cProcessingNetObject::NotifyParameter(UWORD method, const cKivNetMessage* sender)
{
    mNotification.mMethod = method;
    // WriteParameter sets data and length; when it returns false nothing is sent.
    if (WriteParameter(method, &mNotification))
    {
        SendNotification(sender);
    }
}

void cProcessingNetObject::NotifyUBYTE(UWORD method, UBYTE value, const cKivNetMessage* sender)
{
    Notification(method, 1).SetUBYTE(value, 0);
    SendNotification(sender);
}

void cProcessingNetObject::NotifyUWORD(UWORD method, UWORD value, const cKivNetMessage* sender)
{
    Notification(method, 2).SetUWORD(value, 0);
    SendNotification(sender);
}

void cProcessingNetObject::LinkFrom(const char* source, UWORD method, bool bothWays, bool informNow)
{
    LinkFrom(source, method, method, bothWays, informNow);
}

void cProcessingNetObject::LinkFrom(const char* source, UWORD sourceMethod, UWORD ownMethod, bool bothWays,
                                    bool informNow)
{
    // The source end comes first and this object second; LinkTo passes them the other way round.
    AddParameterLink(source, sourceMethod, GetName(), ownMethod, bothWays, false, informNow);
}

void cProcessingNetObject::LinkTo(const char* destination, UWORD method, bool informNow)
{
    LinkTo(method, destination, method, false, informNow);
}

void cProcessingNetObject::LinkTo(UWORD ownMethod, const char* destination, UWORD destinationMethod, bool bothWays,
                                  bool informNow)
{
    AddParameterLink(GetName(), ownMethod, destination, destinationMethod, bothWays, false, informNow);
}

void WriteRange(cKivNetMessage* message, UWORD lower, UWORD upper)
{
    message->SetLength(5);
    message->SetUWORD(lower, 0);
    message->SetUWORD(upper, 2);
    message->SetUBYTE(0, 4);
}

void SetWord24(cKivNetMessage* message, SLONG value, SLONG offset)
{
    // Bits above the lowest 24 are dropped: -2 travels as FF FF FE, but 0x800000 would read back
    // as -0x800000.
    const ULONG word = static_cast<ULONG>(value);
    message->SetUBYTE(static_cast<UBYTE>(word >> 16), offset);
    message->SetUBYTE(static_cast<UBYTE>(word >> 8), offset + 1);
    message->SetUBYTE(static_cast<UBYTE>(word), offset + 2);
}

SLONG GetWord24(const cKivNetMessage* message, SLONG offset)
{
    ULONG word = (static_cast<ULONG>(message->GetUBYTE(offset)) << 16) |
                 (static_cast<ULONG>(message->GetUBYTE(offset + 1)) << 8) | message->GetUBYTE(offset + 2);
    // Bit 23 is the sign and is copied into the top byte: 0xFFFFFE becomes 0xFFFFFFFE, which is
    // -2.
    if (word & 0x800000)
    {
        word |= 0xFF000000;
    }
    return static_cast<SLONG>(word);
}

// For example, 30000 less -10000 is 40000 and returns 32767, where a bare 16-bit cast would give
// -25536.
GAIN SaturatedGain(SLONG gain)
{
    if (gain < -32768)
    {
        return -32768;
    }
    if (gain > 32767)
    {
        return 32767;
    }
    return static_cast<GAIN>(gain);
}

SLONG FractionWord(double value)
{
    // 1.0 x 2^23 is 0x800000, which a 24-bit word reads as -1.0, hence the largest positive word
    // instead. There is no lower limit here; SignedFractionWord adds it.
    if (value >= 1.0)
    {
        return 0x7FFFFF;
    }
    return ValueToDSPWord(value);
}

SLONG SignedFractionWord(double value)
{
    // Exactly -1.0 passes this test, as it still fits; -1.5 is held at -0x800000.
    if (value < -1.0)
    {
        return -0x800000;
    }
    return FractionWord(value);
}
