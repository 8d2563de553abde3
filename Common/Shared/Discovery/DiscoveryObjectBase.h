#pragma once

#include "Common/AddressBook/SurfaceParameters.h"
#include "Common/Shared/Discovery/IdentificationProtocol.h"
#include "Common/Shared/Discovery/IdentificationStateTable.h"
#include "KivNet/Core/NetObject.h"
#include "KivNet/Core/ParameterTable.h"

// The asking side of the identification protocol: given a unit path (empty for this console, otherwise the
// unit's name), it finds that unit's identification object by name, asks for the unit type and version,
// links itself to the unit name and asks for the status (kIdentificationStateTable). The two families
// below finish differently once the status is in.
//
// Own parameters (sDiscoveryObjectParameters): 0x1000 the unit's MIDI channel, 0x1001 the unit name (both
// mirrored through links), taken and told through a parameter table; a family that adds parameters after them
// makes a table of its own whose first rows are MIDIChannelRow and UnitNameRow. Messages, ticks and link replies
// run on the dispatch thread; the setters, which user-interface code calls from the GUI thread, take the registry
// lock.
class cDiscoveryObjectBase : public cNetObject, public sDiscoveryObjectParameters
{
public:
    static constexpr int kUnitPathPrefixSize = 128;     // 127 characters and the NUL
    static constexpr int kObjectNameSize = 64;          // 63 characters and the NUL
    static constexpr int kUnitTypeTextSize = 64;        // 63 characters and the NUL
    static constexpr UWORD kRetryTicks = 250;           // 10 s of 40 ms action ticks
    static constexpr UBYTE kHighestMIDIChannel = 15;

    // start: seek the identification object at once. The object takes its parameters through the table of
    // these two (a subclass with more hands over its own).
    cDiscoveryObjectBase(const char* name, UWORD numberOfParameters, const char* unitPath,
                         const char* identificationObjectName, bool tick, bool start);
    ~cDiscoveryObjectBase() override;

    // Replies and failures drive the state machine; the parameters go to the table (0x1000 stores the MIDI
    // channel; 0x1001 stores the unit name and is a reply event), everything else to cNetObject.
    void EntrypointMessage(cKivNetMessage* message) override;
    // While waiting to retry, counts down and seeks again every kRetryTicks ticks.
    void ActionTick() override;
    // A new listener of a parameter is not answered (logged as cNetObject logs it): the unit's objects whose
    // values it mirrors link to it without asking for its own.
    void UpdateNewObject(UWORD connectionId, UWORD handle, UWORD method, UWORD parameter) override;

    // Takes the name (at most 16 characters) and sends it, blank-padded to 16 characters and a 0 byte, to
    // the listeners of 0x1001 (through the both-ways link, the identification object).
    void SetUnitName(const char* name);
    // Stores the channel and sends it to the listeners of 0x1000 (the unit's "MIDI Manager").
    void SetMIDIChannel(UBYTE channel);

    const char* GetUnitPathPrefix() const { return mUnitPathPrefix; }
    const char* GetIdentificationObjectName() const { return mIdentificationObjectName; }
    const char* GetUnitName() const { return mUnitName; }
    const char* GetUnitTypeText() const { return mUnitTypeText; }
    ULONG GetUnitType() const { return mUnitType; }
    ULONG GetEngineStatus() const { return mEngineStatus; }
    UBYTE GetVersionMajor() const { return mVersionMajor; }
    UBYTE GetVersionMinor() const { return mVersionMinor; }
    bool GetVersionLetterFlag() const { return mVersionLetter != 0; }
    bool IsFound() const { return mFound != 0; }
    bool IsIdentified() const { return mIdentified != 0; }
    UBYTE GetMIDIChannel() const { return mMIDIChannel; }
    UWORD GetIdentificationConnectionId() const { return mIdentificationConnectionId; }
    UWORD GetIdentificationHandle() const { return mIdentificationHandle; }
    eIdentificationState GetState() const { return mState; }
    UWORD GetRetryCounter() const { return mRetryCounter; }

protected:
    // The rows of the two parameters, first in the table of every discovery object: the MIDI channel a byte
    // (StoreMIDIChannel), the unit name its 16 bytes (StoreUnitName, then the reply event while the name is awaited
    // or once identified), told blank-padded with a NUL after them. Nothing received is passed on.
    template <class tObject>
    static constexpr sParameterRow<tObject> MIDIChannelRow()
    {
        return sParameterRow<tObject>::Of(
            kMIDIChannel, 0,
            [](tObject& object, UWORD, SLONG channel) { object.StoreMIDIChannel(static_cast<UBYTE>(channel)); },
            [](const tObject& object, UWORD) -> SLONG { return object.GetMIDIChannel(); });
    }
    template <class tObject>
    static constexpr sParameterRow<tObject> UnitNameRow()
    {
        return sParameterRow<tObject>::Bytes(
            kUnitName, 0,
            [](tObject& object, UWORD, const cKivNetMessage& message) {
                object.TakeUnitName(message);
                return true;
            },
            [](const tObject& object, UWORD, cKivNetMessage& message) { WriteUnitName(object, message); });
    }
    // Tells every listener of a parameter its current value, as the table in use writes it.
    void InformParameter(UWORD method);

    // Copies 16 bytes of a unit-name message into the unit name and terminates it.
    virtual void StoreUnitName(const cKivNetMessage* message);
    // The last action of the state machine: the status reply is in (byte 0, the unit's status).
    virtual void StoreStatusAndFinish(const cKivNetMessage* message) = 0;

    // Looks up the row of the current state and the event, moves to its next state and runs its action.
    // Returns the action it ran.
    eIdentificationAction ProcessEvent(eIdentificationEvent event, const cKivNetMessage* message);

    // Queues a link with the system builder from a parameter of an object of the unit (the unit path
    // prefix followed by the object name) to a parameter of this object, inform-now set.
    void LinkFromUnit(const char* objectName, UWORD sourceMethod, UWORD ownMethod, bool bothWays);
    // Sends a request of that many bytes (taken from data, which may be null for none) to the
    // identification object.
    void SendToIdentification(UWORD method, const UBYTE* data, UWORD length);
    bool HasIdentificationObject() const;

    char* EditUnitName() { return mUnitName; }
    void SetIdentified() { mIdentified = 1; }
    void SetEngineStatus(ULONG status) { mEngineStatus = status; }
    void StoreMIDIChannel(UBYTE channel);

private:
    using tRow = sParameterRow<cDiscoveryObjectBase>;
    static const tRow kParameterRows[];
    static const cParameterTable<cDiscoveryObjectBase> kParameters;

    // A unit-name message (of 16 bytes at least) stored, and taken for the awaited reply when it is one.
    void TakeUnitName(const cKivNetMessage& message);
    static void WriteUnitName(const cDiscoveryObjectBase& object, cKivNetMessage& message);
    void Seek();
    void StoreHandle(const cKivNetMessage* message);
    void StoreUnitType(const cKivNetMessage* message);
    void ParseVersion();
    // Bytes a reply must carry in the current state (the handle, the status byte).
    UWORD ReplyLengthNeeded() const;
    // False (logged) for a reply while the identification object's is awaited that comes from elsewhere.
    bool IsFromWhomAwaited(const cKivNetMessage* message) const;

    UWORD mIdentificationConnectionId = INVALID_CONNECTION;
    UWORD mIdentificationHandle = INVALID_HANDLE;
    UBYTE mVersionMajor = 0;
    UBYTE mVersionMinor = 0;
    UBYTE mVersionLetter = 0;
    UBYTE mFound = 0;
    UBYTE mIdentified = 0;
    UBYTE mMIDIChannel = 0;
    char mUnitPathPrefix[kUnitPathPrefixSize] = {};
    char mIdentificationObjectName[kObjectNameSize] = {};
    ULONG mEngineStatus = 0;
    char mUnitTypeText[kUnitTypeTextSize] = {};
    ULONG mUnitType = UNIT_TYPE_UNKNOWN;
    char mUnitName[kUnitNameLength + 1] = {};
    // The state machine's state and retry count-down (both families keep them).
    eIdentificationState mState = IDENTIFICATION_SEEKING;
    UWORD mRetryCounter = kRetryTicks;
};
