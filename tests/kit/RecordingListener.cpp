#include "kit/RecordingListener.h"

#include "KivNet/Core/RegistryRouter.h"

cRecordingListener::cRecordingListener(const char* name, UWORD numberOfParameters)
    : cNetObject(name, numberOfParameters, false, false)
{
}

cRecordingListener::~cRecordingListener()
{
    Unregister();
}

void cRecordingListener::EntrypointMessage(cKivNetMessage* message)
{
    mMessages.push_back(*message);
    // Keep the framework list handling so that delete lists stay right.
    switch (message->mMethod)
    {
    case M_OBJECT_ADD_TO_INFORM_LIST:
    case M_OBJECT_REMOVE_FROM_INFORM_LIST:
    case M_OBJECT_ADD_TO_DELETE_LIST:
    case M_OBJECT_DELETED:
    case M_OBJECT_REMOVE_FROM_DELETE_LIST:
        cNetObject::EntrypointMessage(message);
        break;
    default:
        break;
    }
}

std::vector<cKivNetMessage> cRecordingListener::WithMethod(UWORD method) const
{
    std::vector<cKivNetMessage> result;
    for (const cKivNetMessage& message : mMessages)
    {
        if (message.mMethod == method)
        {
            result.push_back(message);
        }
    }
    return result;
}

std::vector<cKivNetMessage> cRecordingListener::ParameterMessages() const
{
    std::vector<cKivNetMessage> result;
    for (const cKivNetMessage& message : mMessages)
    {
        if (message.mMethod >= PARAMETER_BASE)
        {
            result.push_back(message);
        }
    }
    return result;
}

int cRecordingListener::Count(UWORD method) const
{
    int count = 0;
    for (const cKivNetMessage& message : mMessages)
    {
        count += message.mMethod == method ? 1 : 0;
    }
    return count;
}

void cRecordingListener::Send(UWORD destination, UWORD method, const std::vector<UBYTE>& data, UWORD connectionId)
{
    mControlMessage.SetLength(static_cast<UWORD>(data.size()));
    for (size_t i = 0; i < data.size(); ++i)
    {
        mControlMessage.SetUBYTE(data[i], static_cast<SLONG>(i));
    }
    SendControlMessage(connectionId, destination, method, static_cast<UWORD>(data.size()));
}

void cRecordingListener::StopListening(const cNetObject& source, UWORD parameter)
{
    SendInformListRequest(source, M_OBJECT_REMOVE_FROM_INFORM_LIST, parameter, false);
}

void cRecordingListener::ListenTo(const cNetObject& source, UWORD parameter, bool informNow)
{
    SendInformListRequest(source, M_OBJECT_ADD_TO_INFORM_LIST, parameter, informNow);
}

void cRecordingListener::SendInformListRequest(const cNetObject& source, UWORD method, UWORD parameter,
                                               bool informNow)
{
    mControlMessage.SetLength(10);
    mControlMessage.SetUWORD(0, 0);
    mControlMessage.SetUWORD(GetHandle(), 2);
    mControlMessage.SetUWORD(parameter, 4);
    mControlMessage.SetUWORD(parameter, 6);
    mControlMessage.SetUBYTE(0, 8);
    mControlMessage.SetUBYTE(informNow ? 1 : 0, 9);
    SendControlMessage(0, source.GetHandle(), method, 10);
}
