#pragma once

#include "KivNet/Core/NetObject.h"

#include <vector>

// A network object that keeps a copy of every message it receives (framework list messages 8 and 13
// included), to be linked to any parameter and read back.
class cRecordingListener : public cNetObject
{
public:
    explicit cRecordingListener(const char* name, UWORD numberOfParameters = 16);
    ~cRecordingListener() override;

    void EntrypointMessage(cKivNetMessage* message) override;

    const std::vector<cKivNetMessage>& Messages() const { return mMessages; }
    // Messages with that method.
    std::vector<cKivNetMessage> WithMethod(UWORD method) const;
    // The parameter messages, without the framework's list messages.
    std::vector<cKivNetMessage> ParameterMessages() const;
    int Count(UWORD method) const;
    void Clear() { mMessages.clear(); }

    // Posts a parameter message from this listener to another object (source = this listener).
    void Send(UWORD destination, UWORD method, const std::vector<UBYTE>& data, UWORD connectionId = 0);
    // Asks a local object to inform this listener of a parameter (under the same method), as a link made by
    // the system builder would, without the builder's ticks; the request is queued, so drain afterwards.
    void ListenTo(const cNetObject& source, UWORD parameter, bool informNow = false);
    // Takes this listener off that parameter's inform list again (queued too).
    void StopListening(const cNetObject& source, UWORD parameter);
    // Tells every object linked to one of this listener's parameters about a new value of it, as an object
    // that owns the parameter does (a stand-in for such an object): one byte or one word.
    void InformByte(UWORD method, UBYTE value) { InformOwnUBYTE(method, value); }
    void InformWord(UWORD method, UWORD value) { InformOwnUWORD(method, value); }

private:
    // Posts an inform-list request (add or remove) for the parameter of this listener to the source.
    void SendInformListRequest(const cNetObject& source, UWORD method, UWORD parameter, bool informNow);

    std::vector<cKivNetMessage> mMessages;
};
