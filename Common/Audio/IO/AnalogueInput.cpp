#include "Common/Audio/IO/AnalogueInput.h"

#include "Common/Audio/IO/AnalogueInputDriverBase.h"
#include "KivNet/Core/ValueConversions.h"
#include "KivNet/Core/StatusMethods.h"

cAnalogueInput::cAnalogueInput(cBatteryBackedSRAMManager* sram, cAnalogueInputDriverBase* driver, UBYTE inputNumber,
                               const char* name)
    : cNetObject(name, 5, false, false)
    , mDriver(driver)
    , mInputNumber(inputNumber)
    , mRegions(sram, name)
    , mValidity(kFirstValidityWord, kSecondValidityWord)
    , mMessages(this)
{
    mValidity.TakeFirst(mRegions);
    mGain.Take(mRegions);
    mPad.Take(mRegions);
    mPhantomPower.Take(mRegions);
    mValidity.TakeSecondOrReset(mRegions, [&] {
        mGain = kDefaultGain;
        mPad = 0;
        mPhantomPower = 0;
    });
    StoreGain(GetGain());
    StorePad(GetPad());
    StorePhantomPower(GetPhantomPower());
}

cAnalogueInput::~cAnalogueInput()
{
    Unregister();
}

void cAnalogueInput::StoreGain(GAIN gain)
{
    mGain = gain;
    if (mDriver)
    {
        mDriver->SetPreampGain(mInputNumber, gain);
    }
}

void cAnalogueInput::StorePad(bool pad)
{
    mPad = BoolToUBYTE(pad);
    if (mDriver)
    {
        mDriver->SetPreampPad(mInputNumber, pad);
    }
}

void cAnalogueInput::StorePhantomPower(bool phantomPower)
{
    mPhantomPower = BoolToUBYTE(phantomPower);
    if (mDriver)
    {
        mDriver->SetPreampPhantomPower(mInputNumber, phantomPower);
    }
}

void cAnalogueInput::SetGain(GAIN gain)
{
    StoreGain(gain);
    mMessages.InformUWORD(P_GAIN, SWORDToUWORD(gain));
}

void cAnalogueInput::SetPad(bool pad)
{
    StorePad(pad);
    mMessages.InformBool(P_PAD, pad);
}

void cAnalogueInput::SetPhantomPower(bool phantomPower)
{
    StorePhantomPower(phantomPower);
    mMessages.InformBool(P_PHANTOM_POWER, phantomPower);
}

void cAnalogueInput::LoadDefaults()
{
    StoreGain(kDefaultGain);
    StorePad(false);
    StorePhantomPower(false);
    mMessages.InformUWORD(P_GAIN, SWORDToUWORD(kDefaultGain));
    mMessages.InformBool(P_PAD, false);
    mMessages.InformBool(P_PHANTOM_POWER, false);
}

void cAnalogueInput::SetStatus(const cKivNetMessage* message)
{
    if (AcceptStatus(message, {{kStatusVersion, kStatusLength}}, "Mismatched version numbers") < 0)
    {
        return;
    }
    const GAIN gain = message->GetSWORD(1);
    const bool pad = UBYTEToBool(message->GetUBYTE(3));
    const bool phantomPower = UBYTEToBool(message->GetUBYTE(4));
    if (gain != GetGain())
    {
        SetGain(gain);
    }
    if (pad != GetPad())
    {
        SetPad(pad);
    }
    if (phantomPower != GetPhantomPower())
    {
        SetPhantomPower(phantomPower);
    }
}

void cAnalogueInput::EntrypointMessage(cKivNetMessage* message)
{
    const auto recallBlocked = [this] { return mSceneSafe || mRecallFilter; };
    const auto setStatus = [this, message] { SetStatus(message); };
    const auto getStatus = [this, message] {
        mControlMessage.SetLength(kStatusLength);
        mControlMessage.SetUBYTE(kStatusVersion, 0);
        mControlMessage.SetSWORD(GetGain(), 1);
        mControlMessage.SetUBYTE(mPad.Get(), 3);
        mControlMessage.SetUBYTE(mPhantomPower.Get(), 4);
        SendControlMessage(message->mConnectionId, message->mSource, M_REPLY_OK, kStatusLength);
    };
    if (HandleStatusMethods(message, recallBlocked, setStatus, getStatus))
    {
        return;
    }
    switch (message->mMethod)
    {
    case M_ALL_COPY_DEFAULT_TO_CURRENT_STORE:
        LoadDefaults();
        break;
    case P_GAIN:
        if (RequireLength(message, 2))
        {
            StoreGain(UWORDToSWORD(message->GetUWORD(0)));
            InformListeners(message);
        }
        break;
    case P_PHANTOM_POWER:
        if (RequireLength(message, 1))
        {
            StorePhantomPower(UBYTEToBool(message->GetUBYTE(0)));
            InformListeners(message);
        }
        break;
    case P_PAD:
        if (RequireLength(message, 1))
        {
            StorePad(UBYTEToBool(message->GetUBYTE(0)));
            InformListeners(message);
        }
        break;
    default:
        cNetObject::EntrypointMessage(message);
        break;
    }
}

void cAnalogueInput::UpdateNewObject(UWORD connectionId, UWORD handle, UWORD method, UWORD parameter)
{
    switch (parameter)
    {
    case P_GAIN:
        mMessages.SendUWORD(connectionId, handle, method, SWORDToUWORD(GetGain()));
        break;
    case P_PHANTOM_POWER:
        mMessages.SendUBYTE(connectionId, handle, method, mPhantomPower.Get());
        break;
    case P_PAD:
        mMessages.SendUBYTE(connectionId, handle, method, mPad.Get());
        break;
    default:
        cNetObject::UpdateNewObject(connectionId, handle, method, parameter);
        break;
    }
}
