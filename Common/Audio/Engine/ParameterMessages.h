#pragma once

#include "KivNet/Core/KivNetMessage.h"
#include "KivNet/Core/StatusMethods.h"

class cNetObject;

// The parameter messages one object sends of its own accord: a value told to every listener of a parameter
// (none is left out, as the change did not come from one of them), or a value sent to one new listener.
class cParameterMessages
{
public:
    explicit cParameterMessages(cNetObject* owner);

    void InformUBYTE(UWORD method, UBYTE value);
    void InformBool(UWORD method, bool value) { InformUBYTE(method, value ? 1 : 0); }
    void InformUWORD(UWORD method, UWORD value);
    // Every listener of the method hears the data built in Message() (the length set by the caller).
    void InformMessage(UWORD method);

    void SendUBYTE(UWORD connectionId, UWORD handle, UWORD method, UBYTE value);
    void SendBool(UWORD connectionId, UWORD handle, UWORD method, bool value)
    {
        SendUBYTE(connectionId, handle, method, value ? 1 : 0);
    }
    void SendUWORD(UWORD connectionId, UWORD handle, UWORD method, UWORD value);
    // Sends the data built in Message() to one object.
    void SendMessage(UWORD connectionId, UWORD handle, UWORD method);

    cKivNetMessage& Message() { return mMessage; }

private:
    cNetObject* mOwner;
    cKivNetMessage mMessage;
};
