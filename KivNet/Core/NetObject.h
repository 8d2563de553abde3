#pragma once

#include "KivNet/Core/KivNetMessage.h"

#include <initializer_list>
#include <vector>

class cParameterTableBase;
class cRegistryRouter;
struct sParameterDescriptor;

// The named network object: a unique name, a handle from the registry, numbered parameters addressed
// by the methods 0x1000 + n, an inform list per parameter (who wants to hear about changes) and a delete
// list (who must be told when this object goes). Every handler runs on the dispatch thread under the
// registry mutex; code on other threads takes the registry mutex first.
class cNetObject
{
public:
    static constexpr UWORD kMaximumParameters = 0xF000;
    static constexpr int kNameSize = 64;

    cNetObject(const char* name, UWORD numberOfParameters, bool tick = false, bool tock = false);
    virtual ~cNetObject();

    cNetObject(const cNetObject&) = delete;
    cNetObject& operator=(const cNetObject&) = delete;

    // Handles the framework methods 6, 7, 8, 9 and 13, and the parameter messages the object's parameter table
    // takes; anything else is logged as unknown.
    virtual void EntrypointMessage(cKivNetMessage* message);
    virtual void ActionTick();
    virtual void ActionTock();
    // Drops every inform and delete entry of a connection (called when that connection closes).
    virtual void ForgetConnection(UWORD connectionId);
    // Sends the current value of a parameter to a new listener: the parameter table's, when it has one for the
    // parameter; objects that sync up otherwise override it.
    virtual void UpdateNewObject(UWORD connectionId, UWORD handle, UWORD method, UWORD parameter);

    // The description of a method's parameter, from the object's parameter table; null without one.
    const sParameterDescriptor* DescribeParameter(UWORD method) const;

    // Leaves the registry and tells every listener and every informer that this object is gone.
    // Every subclass destructor calls it first.
    void Unregister();

    // Passes a parameter change to every listener of that parameter except the one that sent it.
    void InformListeners(const cKivNetMessage* message);

    UWORD GetNumberOfInformListItems(UWORD parameterMethod) const;
    // One listener of a parameter: its connection and handle, and the method it hears the parameter as.
    struct sListener
    {
        UWORD mConnectionId;
        UWORD mHandle;
        UWORD mMethod;
    };
    // Every listener of a parameter, in the order of its inform list (none for a parameter it does not have).
    std::vector<sListener> GetListeners(UWORD parameterMethod) const;
    // Whether the sender of a parameter message (its connection and handle) listens to that parameter: the
    // partner of a both-ways link does, a stranger does not.
    bool IsFromInformListMember(const cKivNetMessage* message) const;

    const char* GetName() const { return mName; }
    UWORD GetHandle() const { return mHandle; }
    UWORD GetNumberOfParameters() const { return mNumberOfParameters; }
    bool IsRegistered() const { return mRegistered; }

protected:
    // Describes the object's parameters by a table (ParameterTable.h), which then decodes their messages, answers
    // their new listeners and describes them; a run of one method per position counts the positions given.
    void UseParameterTable(const cParameterTableBase& table, UWORD positions = 0);
    // A parameter message the table takes; false when none of its rows does (or there is no table).
    bool ReceiveParameter(cKivNetMessage* message);
    // The current value of a parameter from the table, into a message (data and length); false without one.
    bool WriteParameterValue(UWORD method, cKivNetMessage* message) const;

    void AddObjectToInformList(const cKivNetMessage* message);
    void RemoveObjectFromInformList(const cKivNetMessage* message);
    void AddObjectToDeleteList(const cKivNetMessage* message);
    void RemoveObjectFromDeleteList(const cKivNetMessage* message);
    void ObjectDeleted(const cKivNetMessage* message);

    // True when the message carries at least the given number of data bytes; otherwise logs the short
    // message and returns false, so handlers never read past a message's length.
    bool RequireLength(const cKivNetMessage* message, UWORD needed) const;

    // One accepted form of a status message: the version byte and the least length it needs.
    struct sStatusForm
    {
        UBYTE mVersion;
        UWORD mLength;
    };
    // The version of a status message when it is one of the forms and long enough; otherwise logs the
    // mismatch text (none for objects that refuse silently) or the short message, and gives -1.
    int AcceptStatus(const cKivNetMessage* message, std::initializer_list<sStatusForm> forms,
                     const char* mismatchText) const;

    // Logs a method this object does not understand.
    void LogUnknownMethod(const cKivNetMessage* message) const;

    // Posts the control message to one listener with the given method and length (data set by caller).
    void SendControlMessage(UWORD connectionId, UWORD destination, UWORD method, UWORD length);
    // Posts the control message as the caller wrote it (data and length) to one listener with the given method,
    // from this object.
    void PostControlMessage(UWORD connectionId, UWORD destination, UWORD method);
    // Tells every listener of the method about a change of the object's own in the control message (no
    // listener is left out): one byte or one big-endian word.
    void InformOwnUBYTE(UWORD method, UBYTE value);
    void InformOwnUWORD(UWORD method, UWORD value);
    // Sends one listener (a new listener, say) one byte or one big-endian word in the control message.
    void SendOwnUBYTE(UWORD connectionId, UWORD handle, UWORD method, UBYTE value);
    void SendOwnUWORD(UWORD connectionId, UWORD handle, UWORD method, UWORD value);
    // Prepares the control message for a change of one of the object's own parameters, of any length: the
    // caller writes the data and hands the message to InformListeners, which then leaves no listener out.
    cKivNetMessage& StartOwnChange(UWORD method, UWORD length);
    // The control message for the value of one of the object's own parameters, of any length: for every listener
    // (toListeners, as StartOwnChange prepares it) or for one new listener. The caller writes the data and sends
    // it with SendOwnValue.
    cKivNetMessage& StartOwnValue(bool toListeners, UWORD parameter, UWORD length);
    // Hands that message to every listener, or posts it to the one new listener under its method.
    void SendOwnValue(bool toListeners, UWORD connectionId, UWORD handle, UWORD method);

    cKivNetMessage mControlMessage;

private:
    friend class cParameterTableBase;
    friend class cRegistryRouter;
    void SetHandle(UWORD handle);

    struct sInformEntry
    {
        UWORD mConnectionId;
        UWORD mHandle;
        UWORD mMethod;
        bool mUseUDP;
        sInformEntry* mNext;
    };
    struct sDeleteEntry
    {
        UWORD mConnectionId;
        UWORD mHandle;
        UWORD mReferenceCount;
        sDeleteEntry* mNext;
    };

    void FreeLists();

    char mName[kNameSize];
    sDeleteEntry* mDeleteList = nullptr;
    bool mRegistered = false;
    UWORD mNumberOfParameters;
    sInformEntry** mInformLists = nullptr;
    cKivNetMessage mInformMessage;
    UWORD mHandle = INVALID_HANDLE;
    const cParameterTableBase* mParameterTable = nullptr;
    UWORD mParameterPositions = 0;
};
