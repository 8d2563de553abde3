/*
 * Holds one microphone pre-amp's gain, pad and phantom power and keeps the hardware in step with
 * them. The Store methods write the value to battery-backed memory and drive the pre-amp, but tell
 * no listener. The public setters and LoadDefaults add the telling themselves, while values that
 * arrive by message or status reach the same Store methods through the parameter table.
 */
#include "Common/Audio/IO/AnalogueInput.h"

#include "Common/Audio/IO/AnalogueInputDriverBase.h"
#include "Common/Audio/Engine/StatusRecord.h"
#include "KivNet/Core/ValueConversions.h"
#include "KivNet/Core/StatusMethods.h"

cAnalogueInput::cAnalogueInput(cBatteryBackedSRAMManager* sram, cAnalogueInputDriverBase* driver, UBYTE inputNumber,
                               const char* name)
    : cNetObject(name, kNumberOfParameters, false, false)
    , mDriver(driver)
    , mInputNumber(inputNumber)
    , mRegions(sram, name)
    , mValidity(kFirstValidityWord, kSecondValidityWord)
    , mMessages(this)
{
    UseParameterTable(kParameters);
    // The three values are taken between the two validity words, and the lambda replaces all of
    // them together, so a half-believed region is not used.
    mValidity.TakeFirst(mRegions);
    mGain.Take(mRegions);
    mPad.Take(mRegions);
    mPhantomPower.Take(mRegions);
    mValidity.TakeSecondOrReset(mRegions, [&] {
        mGain = kDefaultGain;
        mPad = 0;
        mPhantomPower = 0;
    });
    // Storing the values just read leaves them as they are but sends them to the driver, so the
    // pre-amp matches the memory from the start.
    StoreGain(GetGain());
    StorePad(GetPad());
    StorePhantomPower(GetPhantomPower());
}

// In the order of the status; a received value drives the pre-amp and is passed on.
const cAnalogueInput::tRow cAnalogueInput::kParameterRows[] = {
    tRow::Calls<&cAnalogueInput::StoreGain, &cAnalogueInput::GetGain>(kGain, PARAMETER_PASSED_ON),
    tRow::Calls<&cAnalogueInput::StorePad, &cAnalogueInput::GetPad>(kPad, PARAMETER_PASSED_ON),
    tRow::Calls<&cAnalogueInput::StorePhantomPower, &cAnalogueInput::GetPhantomPower>(kPhantomPower,
                                                                                      PARAMETER_PASSED_ON),
};
const cParameterTable<cAnalogueInput> cAnalogueInput::kParameters(cAnalogueInput::kParameterRows);

cAnalogueInput::~cAnalogueInput()
{
    Unregister();
}

void cAnalogueInput::StoreGain(GAIN gain)
{
    mGain = gain;
    // Without a driver the value is still kept.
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
    // The gain is signed but travels as an unsigned word: -256 goes out as 0xFF00.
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
    // All three values are stored and driven before the first listener is told.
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
    cStatusReader reader(*message);
    // The version byte is already checked, so the rows start at the gain: 1 + 2 + 1 + 1 = 5 bytes.
    reader.Skip(1);
    kParameters.ReadStatus(*this, reader);
}

void cAnalogueInput::EntrypointMessage(cKivNetMessage* message)
{
    const auto recallBlocked = [this] { return mSceneSafe || mRecallFilter; };
    const auto setStatus = [this, message] { SetStatus(message); };
    const auto getStatus = [this, message] {
        cStatusWriter writer(mControlMessage, kStatusLength);
        writer.Byte(kStatusVersion);
        kParameters.WriteStatus(*this, writer);
        SendControlMessage(message->mConnectionId, message->mSource, M_REPLY_OK, kStatusLength);
    };
    if (HandleStatusMethods(message, recallBlocked, setStatus, getStatus))
    {
        return;
    }
    // Defaults are not one of the status methods handled above, and the recall block is not asked
    // here.
    if (message->mMethod == M_ALL_COPY_DEFAULT_TO_CURRENT_STORE)
    {
        LoadDefaults();
        return;
    }
    cNetObject::EntrypointMessage(message);
}
