#include "Common/Shared/Discovery/DiscoveryObjectBase.h"

#include "Common/Shared/MessageString.h"
#include "KivNet/Core/LogRoutines.h"
#include "KivNet/Core/RegistryRouter.h"
#include "KivNet/Core/SystemBuilder.h"

#include <cctype>
#include <cstdio>
#include <cstring>

namespace
{
// The decimal number at the start of a text; 0 when it starts with no digit, 255 at most.
UBYTE LeadingNumber(const char* text)
{
    int value = 0;
    for (; std::isdigit(static_cast<unsigned char>(*text)); ++text)
    {
        value = value * 10 + (*text - '0');
        if (value > 255)
        {
            return 255;
        }
    }
    return static_cast<UBYTE>(value);
}
} // namespace

const cDiscoveryObjectBase::tRow cDiscoveryObjectBase::kParameterRows[] = {
    MIDIChannelRow<cDiscoveryObjectBase>(),
    UnitNameRow<cDiscoveryObjectBase>(),
};
const cParameterTable<cDiscoveryObjectBase> cDiscoveryObjectBase::kParameters(cDiscoveryObjectBase::kParameterRows);

cDiscoveryObjectBase::cDiscoveryObjectBase(const char* name, UWORD numberOfParameters, const char* unitPath,
                                           const char* identificationObjectName, bool tick, bool start)
    : cNetObject(name, numberOfParameters, tick, false)
{
    UseParameterTable(kParameters);
    const char* path = unitPath ? unitPath : "";
    if (path[0] != '\0')
    {
        if (strlen(path) + 1 >= sizeof mUnitPathPrefix)
        {
            LOG_ERROR("Unit path too long (%d characters): %.60s", static_cast<int>(strlen(path)), path);
        }
        snprintf(mUnitPathPrefix, sizeof mUnitPathPrefix, "%.*s/", static_cast<int>(sizeof mUnitPathPrefix - 2),
                 path);
    }
    snprintf(mIdentificationObjectName, sizeof mIdentificationObjectName, "%s",
             identificationObjectName ? identificationObjectName : "");
    if (start)
    {
        Seek();
    }
}

cDiscoveryObjectBase::~cDiscoveryObjectBase()
{
    Unregister();
}

UWORD cDiscoveryObjectBase::ReplyLengthNeeded() const
{
    switch (mState)
    {
    case IDENTIFICATION_SEEKING:
        return 2;
    case IDENTIFICATION_WAITING_FOR_STATUS:
        return 1;
    default:
        return 0;
    }
}

bool cDiscoveryObjectBase::IsFromWhomAwaited(const cKivNetMessage* message) const
{
    // While the box type or the status is awaited, only the identification object's answer counts.
    if (mState != IDENTIFICATION_WAITING_FOR_BOX_TYPE && mState != IDENTIFICATION_WAITING_FOR_STATUS)
    {
        return true;
    }
    if (message->mConnectionId == mIdentificationConnectionId && message->mSource == mIdentificationHandle)
    {
        return true;
    }
    LOG_ERROR("%s: reply from 0x%X on connection %d ignored, it is not the identification object's", GetName(),
              message->mSource, message->mConnectionId);
    return false;
}

void cDiscoveryObjectBase::EntrypointMessage(cKivNetMessage* message)
{
    switch (message->mMethod)
    {
    // The answer to the registry's find or to a request this object sent: what it carries is the state's.
    case M_REPLY_OK:
        if (!IsFromWhomAwaited(message))
        {
            break;
        }
        // A reply too short for what it answers counts as a failure: the handle is sought again, and a
        // status that never came leaves the state as it is.
        ProcessEvent(RequireLength(message, ReplyLengthNeeded()) ? IDENTIFICATION_REPLY : IDENTIFICATION_FAILURE,
                     message);
        break;
    // The failure of such a request: an event of the state machine, not a parameter either.
    case M_REPLY_FAIL:
        if (IsFromWhomAwaited(message))
        {
            ProcessEvent(IDENTIFICATION_FAILURE, message);
        }
        break;
    default:
        cNetObject::EntrypointMessage(message);
        break;
    }
}

void cDiscoveryObjectBase::UpdateNewObject(UWORD connectionId, UWORD handle, UWORD method, UWORD parameter)
{
    (void)connectionId;
    (void)method;
    LOG_ERROR("Object Name: \"%s\" SourceMethod: 0x%X, Destination Handle: 0x%X  UpdateNewObject needs overloading to "
              "enable sync-up",
              GetName(), parameter, handle);
}

void cDiscoveryObjectBase::TakeUnitName(const cKivNetMessage& message)
{
    StoreUnitName(&message);
    // The name is the awaited reply only while waiting for it; once identified, a later rename is reported by
    // the state table. In any other state it is kept and not taken for the handle or the status being waited for.
    if (mState == IDENTIFICATION_WAITING_FOR_NAME || mState == IDENTIFICATION_IDENTIFIED)
    {
        ProcessEvent(IDENTIFICATION_REPLY, &message);
    }
}

void cDiscoveryObjectBase::WriteUnitName(const cDiscoveryObjectBase& object, cKivNetMessage& message)
{
    const size_t length = strlen(object.mUnitName);
    message.SetLength(kUnitNameLength + 1);
    for (int i = 0; i < kUnitNameLength; ++i)
    {
        message.SetUBYTE(static_cast<size_t>(i) < length ? static_cast<UBYTE>(object.mUnitName[i]) : ' ', i);
    }
    message.SetUBYTE(0, kUnitNameLength);
}

void cDiscoveryObjectBase::InformParameter(UWORD method)
{
    cKivNetMessage& change = StartOwnChange(method, 0);
    if (WriteParameterValue(method, &change))
    {
        InformListeners(&change);
    }
}

void cDiscoveryObjectBase::ActionTick()
{
    if (mState != IDENTIFICATION_WAITING_TO_RETRY)
    {
        return;
    }
    if (mRetryCounter > 0)
    {
        --mRetryCounter;
    }
    if (mRetryCounter == 0)
    {
        mRetryCounter = kRetryTicks;
        ProcessEvent(IDENTIFICATION_RETRY_TIMEOUT, nullptr);
    }
}

eIdentificationAction cDiscoveryObjectBase::ProcessEvent(eIdentificationEvent event, const cKivNetMessage* message)
{
    if (mState >= IDENTIFICATION_STATE_COUNT || event >= IDENTIFICATION_EVENT_COUNT)
    {
        LOG_ERROR("Identification state %d, event %d out of range", mState, event);
        return IDENTIFICATION_ACTION_NONE;
    }
    const sIdentificationTransition& row = kIdentificationStateTable[mState][event];
    mState = row.mNextState;
    const bool needsMessage = row.mAction == IDENTIFICATION_ACTION_STORE_HANDLE ||
                              row.mAction == IDENTIFICATION_ACTION_STORE_UNIT_TYPE ||
                              row.mAction == IDENTIFICATION_ACTION_STORE_STATUS;
    if (needsMessage && !message)
    {
        LOG_ERROR("ACTION_ERROR");
        return IDENTIFICATION_ACTION_ERROR;
    }
    switch (row.mAction)
    {
    case IDENTIFICATION_ACTION_NONE:
        break;
    case IDENTIFICATION_ACTION_ERROR:
        LOG_ERROR("ACTION_ERROR");
        break;
    case IDENTIFICATION_ACTION_SEEK:
        Seek();
        break;
    case IDENTIFICATION_ACTION_STORE_HANDLE:
        StoreHandle(message);
        SendToIdentification(M_BOX_TYPE_REQUEST, nullptr, 0);
        break;
    case IDENTIFICATION_ACTION_REQUEST_BOX_TYPE:
        SendToIdentification(M_BOX_TYPE_REQUEST, nullptr, 0);
        break;
    case IDENTIFICATION_ACTION_STORE_UNIT_TYPE:
        StoreUnitType(message);
        LinkFromUnit(mIdentificationObjectName, IDENTIFICATION_UNIT_NAME, P_UNIT_NAME, true);
        break;
    case IDENTIFICATION_ACTION_REQUEST_STATUS:
        SendToIdentification(M_STATUS_REQUEST, nullptr, 0);
        break;
    case IDENTIFICATION_ACTION_STORE_STATUS:
        StoreStatusAndFinish(message);
        break;
    }
    return row.mAction;
}

void cDiscoveryObjectBase::Seek()
{
    char path[kUnitPathPrefixSize + kObjectNameSize];
    const int length = snprintf(path, sizeof path, "%s%s", mUnitPathPrefix, mIdentificationObjectName);
    mControlMessage.SetLength(static_cast<UWORD>(length + 1));
    mControlMessage.SetString(path, 0);
    SendControlMessage(0, 0, M_REG_FIND_OBJECT, static_cast<UWORD>(length + 1));
}

void cDiscoveryObjectBase::StoreHandle(const cKivNetMessage* message)
{
    mIdentificationConnectionId = message->mConnectionId;
    mIdentificationHandle = message->GetUWORD(0);
    mFound = 1;
}

void cDiscoveryObjectBase::StoreUnitType(const cKivNetMessage* message)
{
    ReadMessageString(message, 0, mUnitTypeText, sizeof mUnitTypeText);
    mUnitType = UNIT_TYPE_UNKNOWN;
    for (const sUnitTypeString& type : kUnitTypeStrings)
    {
        if (strncmp(mUnitTypeText, type.mText, strlen(type.mText)) == 0)
        {
            mUnitType = type.mUnitType;
            break;
        }
    }
    if (mUnitType == UNIT_TYPE_UNKNOWN)
    {
        char printable[kUnitTypeTextSize];
        CopyPrintableText(mUnitTypeText, printable, sizeof printable);
        LOG_ERROR("Connection to unknown unit type '%s' is not supported", printable);
        return;
    }
    ParseVersion();
}

void cDiscoveryObjectBase::ParseVersion()
{
    const char* v = strrchr(mUnitTypeText, 'V');
    if (!v)
    {
        return;
    }
    const size_t after = strlen(v);
    mVersionMajor = LeadingNumber(v + 1);
    mVersionMinor = after > 3 ? LeadingNumber(v + 3) : 0;
    if (after > 4 && std::isalpha(static_cast<unsigned char>(v[4])))
    {
        mVersionMinor = static_cast<UBYTE>(mVersionMinor * 10);
        mVersionLetter = 1;
    }
}

void cDiscoveryObjectBase::StoreUnitName(const cKivNetMessage* message)
{
    for (int i = 0; i < kUnitNameLength; ++i)
    {
        mUnitName[i] = static_cast<char>(message->GetUBYTE(i));
    }
    mUnitName[kUnitNameLength] = '\0';
}

void cDiscoveryObjectBase::StoreMIDIChannel(UBYTE channel)
{
    if (channel > kHighestMIDIChannel)
    {
        LOG_ERROR("MIDI Channel Out of range");
        channel = 0;
    }
    mMIDIChannel = channel;
}

bool cDiscoveryObjectBase::HasIdentificationObject() const
{
    return mIdentificationConnectionId != INVALID_CONNECTION && mIdentificationHandle != INVALID_HANDLE;
}

void cDiscoveryObjectBase::SendToIdentification(UWORD method, const UBYTE* data, UWORD length)
{
    if (!HasIdentificationObject())
    {
        LOG_ERROR("%s: method %d not sent, the identification object has not been found", GetName(), method);
        return;
    }
    mControlMessage.SetLength(length);
    for (UWORD i = 0; data && i < length; ++i)
    {
        mControlMessage.SetUBYTE(data[i], i);
    }
    SendControlMessage(mIdentificationConnectionId, mIdentificationHandle, method, length);
}

void cDiscoveryObjectBase::LinkFromUnit(const char* objectName, UWORD sourceMethod, UWORD ownMethod, bool bothWays)
{
    char source[kUnitPathPrefixSize + kObjectNameSize];
    snprintf(source, sizeof source, "%s%s", mUnitPathPrefix, objectName);
    AddParameterLink(source, sourceMethod, GetName(), ownMethod, bothWays, false, true);
}

void cDiscoveryObjectBase::SetUnitName(const char* name)
{
    cRegistryLocker lock;
    snprintf(mUnitName, sizeof mUnitName, "%s", name ? name : "");
    InformParameter(P_UNIT_NAME);
}

void cDiscoveryObjectBase::SetMIDIChannel(UBYTE channel)
{
    cRegistryLocker lock;
    StoreMIDIChannel(channel);
    InformParameter(P_MIDI_CHANNEL);
}
