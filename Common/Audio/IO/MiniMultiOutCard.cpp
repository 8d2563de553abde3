/*
 * Runs the card's exchanges and keeps its two settings. The status object hands the stereo links
 * to the driver through SetSetting, which marks a configuration to be written; USBSetup sends that
 * first, and polls begin after USBReturn has read its reply. Each poll serves the link at
 * mLinkIndex, and its return switches to the other one. The setting and the pending flag cross
 * from the dispatch thread to the action-tick thread as atomics.
 */
#include "Common/Audio/IO/MiniMultiOutCard.h"

#include "Common/Audio/BoardLink/FPGALoader.h"
#include "Common/Audio/Engine/StatusRecord.h"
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
    // The loader is constructed before the driver enters the table, so no exchange of this driver
    // comes ahead of it.
    cFPGALoader loader(manager, kFPGADataDevice, cOptionCardImages::MiniMultiOutFPGAImage(),
                       cOptionCardImages::kLargeFPGAImageLength, true, kDevice, kFPGAControlLength, 1, 1, 2, 0);
    AddDriver(kPriority, 1);
    USBStart();
}

cMiniMultiOutCardDriver::~cMiniMultiOutCardDriver()
{
    RemoveDriver();
    // The status object holds a plain pointer to this driver and is owned by the base class.
    // Without the reset it would outlive the driver's own members.
    mStatusObject.reset();
}

bool cMiniMultiOutCardDriver::USBSetup()
{
    // Both marks are cleared first, so USBReturn acts on nothing but the exchange this call
    // starts.
    mConfigurationAwaited.store(false);
    mPollAwaited = false;
    // The flag is taken before the setting is read. A setting stored after this point raises the
    // flag again and is written by a later call, so no change is lost.
    if (mConfigurationPending.exchange(false))
    {
        mConfigurationAwaited.store(true);
        const UBYTE payload[] = {0x01, mSetting.load(), 0x00, 0xF0, 0xFD, 0x00, 0x00};
        WriteCardTransfer(kDevice, kMode, payload, sizeof payload, "Error Tx File");
        return true;
    }
    // mConfigured is never cleared again, so a later setting change takes one exchange and the
    // polling then goes on.
    if (!mConfigured.load() || !IsPending())
    {
        return false;
    }
    SetPending(false);
    const int link = mLinkIndex.load();
    UBYTE payload[1 + cMardoLink::kLongestRequest];
    payload[0] = kLinkByte[link];
    const UBYTE length = mLinks[link].BuildRequest(payload + 1);
    // The reply is read at the length of the request: the link byte plus what BuildRequest wrote.
    // A 20-byte request makes 21 bytes both ways.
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
    // The index has not moved since USBSetup, so it still names the link that was asked.
    const int link = mLinkIndex.load();
    const ULONG received = ReadReply(reply, mReplyLength);
    // The parser gets the reply from its first byte, whereas BuildRequest wrote behind the link
    // byte.
    mLinks[link].ParseReply(reply, received);
    mLinkIndex.store(1 - link);
}

void cMiniMultiOutCardDriver::SetSetting(UBYTE setting)
{
    // Swaps the two halves: 0x2C gives 0x2C0 | 0x02, and the cast keeps 0xC2. The store must
    // precede the flag, or USBSetup could see the flag and send the old setting.
    mSetting.store(static_cast<UBYTE>((setting << 4) | (setting >> 4)));
    mConfigurationPending.store(true);
}

void cMiniMultiOutCardDriver::CreateStatusObject(cBatteryBackedSRAMManager& sram)
{
    if (!mStatusObject)
    {
        // Constructing the object already calls SetSetting, which is what brings about the first
        // configuration. A repeated call keeps the existing object.
        mStatusObject = std::make_unique<cMiniMultiOutput>(sram, this, ObjectName(OBJECT_MINI_MULTI_OUT_OPTION_CARD));
    }
}

const cMiniMultiOutput::tRow cMiniMultiOutput::kParameterRows[] = {
    tRow::Kept<&cMiniMultiOutput::mStereoLinks, &cMiniMultiOutput::HandStereoLinksToDriver>(
        kStereoLinks, PARAMETER_PASSED_ON | PARAMETER_RECALL_ALWAYS),
    tRow::Kept<&cMiniMultiOutput::mSecondSetting>(kSecondSetting, PARAMETER_PASSED_ON | PARAMETER_RECALL_ALWAYS),
};
const cParameterTable<cMiniMultiOutput> cMiniMultiOutput::kParameters(cMiniMultiOutput::kParameterRows);

cMiniMultiOutput::cMiniMultiOutput(cBatteryBackedSRAMManager& sram, cMiniMultiOutCardDriver* driver,
                                   const char* name)
    : cNetObject(name, kParameters.NumberOfParameters(), false, false)
    , mDriver(driver)
    , mRegions(&sram, name)
    , mValidity(kFirstValidityWord, kSecondValidityWord)
{
    UseParameterTable(kParameters);
    mValidity.TakeFirst(mRegions);
    mStereoLinks.Take(mRegions);
    mSecondSetting.Take(mRegions);
    // The settings are taken between the two validity words; the reset puts both to 0.
    mValidity.TakeSecondOrReset(mRegions, [&] {
        mStereoLinks = 0;
        mSecondSetting = 0;
    });
    // Done after the validity check, so the driver gets the value that was finally settled on.
    HandStereoLinksToDriver();
}

cMiniMultiOutput::~cMiniMultiOutput()
{
    Unregister();
}

void cMiniMultiOutput::HandStereoLinksToDriver()
{
    mDriver->SetSetting(GetStereoLinks());
}

void cMiniMultiOutput::SetStatus(const cKivNetMessage* message)
{
    // A refused status leaves both settings as they were.
    if (AcceptStatus(message, {{kStatusVersion, kStatusLength}}, "Mismatched version numbers") < 0)
    {
        return;
    }
    cStatusReader reader(*message);
    // Steps over the version byte. The fields are then read by the same table that WriteStatus
    // uses, which keeps both orders alike.
    reader.Skip(1);
    kParameters.ReadStatus(*this, reader);
}

void cMiniMultiOutput::ReplyStatus(const cKivNetMessage* request)
{
    cStatusWriter writer(mControlMessage, kStatusLength);
    writer.Byte(kStatusVersion);
    kParameters.WriteStatus(*this, writer);
    if (writer.Complete(GetName()))
    {
        SendControlMessage(request->mConnectionId, request->mSource, M_REPLY_OK, kStatusLength);
    }
}

void cMiniMultiOutput::EntrypointMessage(cKivNetMessage* message)
{
    if (!HandleBlockedStatusMethods(message, mRecallBlock, this))
    {
        cNetObject::EntrypointMessage(message);
    }
}
