#include "Common/Audio/IO/MiniMultiOutCard.h"

#include "Common/Audio/BoardLink/FPGALoader.h"
#include "Common/Audio/IO/OptionCardImages.h"
#include "Common/AddressBook/EngineObjectNames.h"
#include "KivNet/Core/LogRoutines.h"

#include <cstring>

namespace
{
constexpr UBYTE kStatusVersion = 1;
constexpr UWORD kStatusLength = 3;
constexpr UBYTE kFPGADataDevice = 0x19;
constexpr UBYTE kFPGAControlLength = 3;
// The link byte of a poll: 2 for link 0, 3 for link 1.
constexpr UBYTE kLinkByte[2] = {2, 3};
} // namespace

cMiniMultiOutCardDriver::cMiniMultiOutCardDriver(cUSBManager* manager)
    : tOptionCardWithStatus(manager, 1)
    , mLinks{cMardoLink(0, 3), cMardoLink(1, 4)}
{
    cFPGALoader loader(manager, kFPGADataDevice, cOptionCardImages::MiniMultiOutFPGAImage(),
                       cOptionCardImages::kLargeFPGAImageLength, true, kDevice, kFPGAControlLength, 1, 1, 2, 0);
    AddDriver(kPriority, 1);
    USBStart();
}

cMiniMultiOutCardDriver::~cMiniMultiOutCardDriver()
{
    RemoveDriver();
    mStatusObject.reset();
}

bool cMiniMultiOutCardDriver::USBSetup()
{
    mConfigurationAwaited.store(false);
    mPollAwaited = false;
    if (mConfigurationPending.exchange(false))
    {
        mConfigurationAwaited.store(true);
        const UBYTE payload[] = {0x01, mSetting.load(), 0x00, 0xF0, 0xFD, 0x00, 0x00};
        WriteCardTransfer(kDevice, kMode, payload, sizeof payload, "Error Tx File");
        return true;
    }
    if (!mConfigured.load() || !IsPending())
    {
        return false;
    }
    SetPending(false);
    const int link = mLinkIndex.load();
    UBYTE payload[1 + cMardoLink::kLongestRequest];
    payload[0] = kLinkByte[link];
    const UBYTE length = mLinks[link].BuildRequest(payload + 1);
    mReplyLength = length + 1u;
    mPollAwaited = true;
    WriteCardTransfer(kDevice, kMode, payload, mReplyLength, "Error Tx File");
    return true;
}

void cMiniMultiOutCardDriver::USBReturn()
{
    if (mConfigurationAwaited.exchange(false))
    {
        UBYTE reply[kConfigurationReplyLength] = {};
        ReadReply(reply, kConfigurationReplyLength);
        mConfigured.store(true);
        return;
    }
    if (!mPollAwaited)
    {
        return;
    }
    mPollAwaited = false;
    UBYTE reply[1 + cMardoLink::kLongestRequest] = {};
    const int link = mLinkIndex.load();
    const ULONG received = ReadReply(reply, mReplyLength);
    mLinks[link].ParseReply(reply, received);
    mLinkIndex.store(1 - link);
}

void cMiniMultiOutCardDriver::SetSetting(UBYTE setting)
{
    mSetting.store(static_cast<UBYTE>((setting << 4) | (setting >> 4)));
    mConfigurationPending.store(true);
}

void cMiniMultiOutCardDriver::CreateStatusObject(cBatteryBackedSRAMManager& sram)
{
    if (!mStatusObject)
    {
        mStatusObject = std::make_unique<cMiniMultiOutput>(sram, this, ObjectName(OBJECT_MINI_MULTI_OUT_OPTION_CARD));
    }
}

cMiniMultiOutput::cMiniMultiOutput(cBatteryBackedSRAMManager& sram, cMiniMultiOutCardDriver* driver,
                                   const char* name)
    : cNetObject(name, kNumberOfParameters, false, false)
    , mDriver(driver)
    , mRegions(&sram, name)
    , mValidity(kFirstValidityWord, kSecondValidityWord)
    , mMessages(this)
{
    mValidity.TakeFirst(mRegions);
    mStereoLinks.Take(mRegions);
    mSecondSetting.Take(mRegions);
    mValidity.TakeSecondOrReset(mRegions, [&] {
        mStereoLinks = 0;
        mSecondSetting = 0;
    });
    mDriver->SetSetting(GetStereoLinks());
}

cMiniMultiOutput::~cMiniMultiOutput()
{
    Unregister();
}

void cMiniMultiOutput::SetStatus(const cKivNetMessage* message)
{
    if (AcceptStatus(message, {{kStatusVersion, kStatusLength}}, "Mismatched version numbers") < 0)
    {
        return;
    }
    mStereoLinks = message->GetUBYTE(1);
    mDriver->SetSetting(GetStereoLinks());
    mMessages.InformUBYTE(P_STEREO_LINKS, GetStereoLinks());
    mSecondSetting = message->GetUBYTE(2);
    mMessages.InformUBYTE(P_SECOND_SETTING, GetSecondSetting());
}

void cMiniMultiOutput::ReplyStatus(const cKivNetMessage* request)
{
    mControlMessage.SetLength(kStatusLength);
    mControlMessage.SetUBYTE(kStatusVersion, 0);
    mControlMessage.SetUBYTE(GetStereoLinks(), 1);
    mControlMessage.SetUBYTE(GetSecondSetting(), 2);
    SendControlMessage(request->mConnectionId, request->mSource, M_REPLY_OK, kStatusLength);
}

void cMiniMultiOutput::EntrypointMessage(cKivNetMessage* message)
{
    if (HandleBlockedStatusMethods(message, mRecallBlock, this))
    {
        return;
    }
    switch (message->mMethod)
    {
    case P_STEREO_LINKS:
        if (RequireLength(message, 1))
        {
            mStereoLinks = message->GetUBYTE(0);
            mDriver->SetSetting(GetStereoLinks());
            InformListeners(message);
        }
        break;
    case P_SECOND_SETTING:
        if (RequireLength(message, 1))
        {
            mSecondSetting = message->GetUBYTE(0);
            InformListeners(message);
        }
        break;
    default:
        cNetObject::EntrypointMessage(message);
        break;
    }
}

void cMiniMultiOutput::UpdateNewObject(UWORD connectionId, UWORD handle, UWORD method, UWORD parameter)
{
    switch (parameter)
    {
    case P_STEREO_LINKS:
        mMessages.SendUBYTE(connectionId, handle, method, GetStereoLinks());
        break;
    case P_SECOND_SETTING:
        mMessages.SendUBYTE(connectionId, handle, method, GetSecondSetting());
        break;
    default:
        cNetObject::UpdateNewObject(connectionId, handle, method, parameter);
        break;
    }
}
