#include "Common/Audio/Routing/SourceSelectObject.h"

#include "Common/Audio/Routing/BatteryBackedWords.h"
#include "Common/Shared/BatteryBackedSRAMManager.h"

cSourceSelectObject::cSourceSelectObject(const char* name, cBatteryBackedSRAMManager* sram)
    : cNetObject(name, 1, false, false)
    , mSRAM(sram)
{
}

cSourceSelectObject::~cSourceSelectObject()
{
    Unregister();
}

UBYTE* cSourceSelectObject::TakeRegion(size_t size)
{
    if (mSRAM)
    {
        return static_cast<UBYTE*>(mSRAM->AllocateBBSRAM(size));
    }
    mUnkept.emplace_back(size, 0);
    return mUnkept.back().data();
}

bool cSourceSelectObject::IsMemoryValid() const
{
    return ReadBatteryBackedWord(mFirstValidityWord) == kFirstValidityValue &&
           ReadBatteryBackedWord(mSecondValidityWord) == kSecondValidityValue;
}

void cSourceSelectObject::WriteValidityWords()
{
    WriteBatteryBackedWord(mFirstValidityWord, kFirstValidityValue);
    WriteBatteryBackedWord(mSecondValidityWord, kSecondValidityValue);
}

void cSourceSelectObject::SetSceneSafe(bool safe)
{
    if (mSafe)
    {
        *mSafe = safe ? 1 : 0;
    }
}

void cSourceSelectObject::InformAll()
{
    mNotifyMessage.mConnectionId = INVALID_CONNECTION;
    mNotifyMessage.mSource = INVALID_HANDLE;
    mNotifyMessage.mMethod = PARAMETER_BASE;
    mNotifyMessage.SetLength(ParameterLength());
    WriteParameter(&mNotifyMessage);
    InformListeners(&mNotifyMessage);
}

void cSourceSelectObject::EntrypointMessage(cKivNetMessage* message)
{
    switch (message->mMethod)
    {
    case PARAMETER_BASE:
        if (RequireLength(message, ParameterLength()))
        {
            HandleParameter(message);
            InformListeners(message);
        }
        break;
    case M_ALL_COPY_DEFAULT_TO_CURRENT_STORE:
        LoadDefaults();
        break;
    case M_ALL_GET_CURRENT_STORE:
    {
        const UWORD length = WriteStatus(&mControlMessage);
        SendControlMessage(message->mConnectionId, message->mSource, M_REPLY_OK, length);
        break;
    }
    case M_ALL_SET_CURRENT_STORE:
        SetStatus(message);
        break;
    case M_ALL_SET_CURRENT_STORE_IF_NOT_SAFED:
        if (!IsSceneSafe() && !IsRecallFiltered())
        {
            SetStatus(message);
        }
        break;
    default:
        cNetObject::EntrypointMessage(message);
        break;
    }
}

void cSourceSelectObject::UpdateNewObject(UWORD connectionId, UWORD handle, UWORD method, UWORD parameter)
{
    if (parameter != PARAMETER_BASE)
    {
        cNetObject::UpdateNewObject(connectionId, handle, method, parameter);
        return;
    }
    mControlMessage.SetLength(ParameterLength());
    WriteParameter(&mControlMessage);
    SendControlMessage(connectionId, handle, method, ParameterLength());
}
