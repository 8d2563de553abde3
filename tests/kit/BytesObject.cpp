/*
 * Keeps one byte string and one message count per parameter, both indexed by method minus
 * PARAMETER_BASE. Incoming parameter messages and SetBytes replace the stored string first and
 * then inform the listeners, while UpdateNewObject sends the stored string to one connection.
 */
#include "kit/BytesObject.h"

#include <cstddef>

cBytesObject::cBytesObject(const char* name, UWORD numberOfParameters)
    : cNetObject(name, numberOfParameters)
    , mBytes(numberOfParameters)
    , mReceived(numberOfParameters, 0)
{
}

cBytesObject::~cBytesObject()
{
    // Unregisters while this class's vectors and overrides still exist; they are gone once the
    // base destructor runs.
    Unregister();
}

bool cBytesObject::IsParameter(UWORD method) const
{
    // With three parameters, PARAMETER_BASE to PARAMETER_BASE + 2 pass and + 3 fails, so a method
    // that passes is a valid index into both vectors.
    return method >= PARAMETER_BASE && static_cast<size_t>(method - PARAMETER_BASE) < mBytes.size();
}

void cBytesObject::EntrypointMessage(cKivNetMessage* message)
{
    if (!IsParameter(message->mMethod))
    {
        cNetObject::EntrypointMessage(message);
        return;
    }
    const size_t index = message->mMethod - PARAMETER_BASE;
    const UBYTE* data = message->GetDataPointer(0);
    // A null data pointer gives an empty range: the stored string becomes empty and the message
    // still counts.
    mBytes[index].assign(data, data ? data + message->GetLength() : data);
    ++mReceived[index];
    InformListeners(message);
}

void cBytesObject::UpdateNewObject(UWORD connectionId, UWORD handle, UWORD method, UWORD parameter)
{
    if (!IsParameter(parameter))
    {
        return;
    }
    const std::vector<UBYTE>& bytes = mBytes[parameter - PARAMETER_BASE];
    mControlMessage.SetLength(static_cast<UWORD>(bytes.size()));
    for (size_t i = 0; i < bytes.size(); ++i)
    {
        mControlMessage.SetUBYTE(bytes[i], static_cast<SLONG>(i));
    }
    SendControlMessage(connectionId, handle, method, static_cast<UWORD>(bytes.size()));
}

void cBytesObject::PresetBytes(UWORD method, const std::vector<UBYTE>& bytes)
{
    if (IsParameter(method))
    {
        mBytes[method - PARAMETER_BASE] = bytes;
    }
}

void cBytesObject::SetBytes(UWORD method, const std::vector<UBYTE>& bytes)
{
    if (!IsParameter(method))
    {
        return;
    }
    // Leaves mReceived alone, so ReceivedCount covers only what came in through EntrypointMessage.
    mBytes[method - PARAMETER_BASE] = bytes;
    cKivNetMessage& change = StartOwnChange(method, static_cast<UWORD>(bytes.size()));
    for (size_t i = 0; i < bytes.size(); ++i)
    {
        change.SetUBYTE(bytes[i], static_cast<SLONG>(i));
    }
    InformListeners(&change);
}

std::vector<UBYTE> cBytesObject::GetBytes(UWORD method) const
{
    return IsParameter(method) ? mBytes[method - PARAMETER_BASE] : std::vector<UBYTE>();
}

int cBytesObject::ReceivedCount(UWORD method) const
{
    return IsParameter(method) ? mReceived[method - PARAMETER_BASE] : 0;
}
