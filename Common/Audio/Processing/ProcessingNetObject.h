#pragma once

#include "KivNet/Core/NetObject.h"

// What every network object of the channel processing shares: the current value of each readable parameter is
// written in one place (WriteParameter), and serves both a new listener's sync-up (UpdateNewObject) and the
// passing on of a value to the listeners; and the queueing of the links an intermediate makes by name.
class cProcessingNetObject : public cNetObject
{
public:
    void UpdateNewObject(UWORD connectionId, UWORD handle, UWORD method, UWORD parameter) override;

protected:
    cProcessingNetObject(const char* name, UWORD numberOfParameters, bool tick);

    // Writes the current value of the parameter with that method into the message (length included), in the
    // form the parameter travels in. False for a method that has no readable value here. By default the
    // object's parameter table writes it.
    virtual bool WriteParameter(UWORD method, cKivNetMessage* message) { return WriteParameterValue(method, message); }
    // A listener asked for a value WriteParameter does not know: the network object's answer by default.
    virtual void UnknownParameterRequest(UWORD connectionId, UWORD handle, UWORD method, UWORD parameter);

    // The object's own outgoing record, set up for a parameter with the given data length. The data is the
    // caller's to fill; SendNotification passes it on.
    cKivNetMessage& Notification(UWORD method, UWORD length);
    // Passes the outgoing record on to every listener of its method; with a sender given, that listener is
    // left out (a change passed on), otherwise every listener hears it, the one that sent a change included.
    void SendNotification(const cKivNetMessage* sender = nullptr);
    // Passes the current value of a parameter on (WriteParameter).
    void NotifyParameter(UWORD method, const cKivNetMessage* sender = nullptr);
    void NotifyUBYTE(UWORD method, UBYTE value, const cKivNetMessage* sender = nullptr);
    void NotifyUWORD(UWORD method, UWORD value, const cKivNetMessage* sender = nullptr);

    // Queues with the system builder a link from another object's parameter to this object's (the same
    // method on both sides unless given), and one from this object's parameter to another object's (one way).
    void LinkFrom(const char* source, UWORD method, bool bothWays, bool informNow);
    void LinkFrom(const char* source, UWORD sourceMethod, UWORD ownMethod, bool bothWays, bool informNow);
    void LinkTo(const char* destination, UWORD method, bool informNow);
    void LinkTo(UWORD ownMethod, const char* destination, UWORD destinationMethod, bool bothWays, bool informNow);

private:
    cKivNetMessage mNotification;
};

// True for a name that is given (a secondary object is optional: null or empty means none).
inline bool IsGivenName(const char* name)
{
    return name && name[0] != '\0';
}

// Value forms shared by the status messages and the DSP words.

// A range message: lower, upper, 0 (5 bytes).
void WriteRange(cKivNetMessage* message, UWORD lower, UWORD upper);
// A 24-bit two's-complement word, big-endian, as the status messages carry coefficients.
void SetWord24(cKivNetMessage* message, SLONG value, SLONG offset);
SLONG GetWord24(const cKivNetMessage* message, SLONG offset);

// A gain difference held as a 16-bit gain: results outside the range end at its limits instead of wrapping
// (the lowest, 0x8000, is the quietest gain the coefficient table has, not off).
GAIN SaturatedGain(SLONG gain);

// A positive fraction as a DSP word: 1.0 or more is written as 0x7FFFFF, otherwise value x 2^23 truncated.
SLONG FractionWord(double value);
// A signed fraction as a DSP word, held inside the 24-bit range (-1.0 to just below 1.0).
SLONG SignedFractionWord(double value);
