/*
 * Runs the MADI option card. The status object keeps the settings in battery-backed memory and
 * deals with listeners; the driver packs them into bytes and exchanges transfers with the card. A
 * setting goes from Store to the driver's setter, which marks a request, and the next USBSetup
 * sends it. In state 0 a transfer only writes settings; in state 1 it also brings back the card's
 * status. The mutex guards the separate settings and the card status, while the finished bytes and
 * flags are atomic.
 */
#include "Common/Audio/IO/MADIOptionCard.h"

#include "Common/Audio/BoardLink/FPGALoader.h"
#include "Common/Audio/Engine/StatusRecord.h"
#include "Common/Audio/IO/OptionCardImages.h"
#include "Common/AddressBook/EngineObjectNames.h"

namespace
{
constexpr UBYTE kModeWrite = 0x11;
constexpr UBYTE kModeRead = 0x10;
constexpr ULONG kStatusReplyLength = 7;
constexpr UBYTE kStatusVersion = 1;
constexpr UWORD kStatusLength = 6;
constexpr UWORD kCardStatusLength = 4;
// A received setting goes on to the other listeners; a recalled one is told to every listener, changed or not.
constexpr UBYTE kSettingFlags = PARAMETER_PASSED_ON | PARAMETER_RECALL_ALWAYS;

// The card's FPGA: data device 0x19, control register 0 of device 0x16 in 3-byte transfers.
constexpr UBYTE kFPGADataDevice = 0x19;
constexpr UBYTE kFPGAControlLength = 3;

// An aux BNC mode of 2 is taken as 3.
UBYTE AuxBNCMode(UBYTE mode)
{
    return mode == 2 ? 3 : mode;
}
} // namespace

cMADIOptionCardDriver::cMADIOptionCardDriver(cUSBManager* manager)
    : tOptionCardWithStatus(manager, 1)
{
    // The configuration byte is built and the FPGA loader constructed before the driver joins the
    // board's table, so no run reaches USBSetup earlier.
    Rebuild();
    cFPGALoader loader(manager, kFPGADataDevice, cOptionCardImages::MADIFPGAImage(),
                       cOptionCardImages::kLargeFPGAImageLength, true, kDevice, kFPGAControlLength, 1, 1, 2, 0);
    AddDriver(kPriority, 1);
}

cMADIOptionCardDriver::~cMADIOptionCardDriver()
{
    RemoveDriver();
    // The status object holds a plain pointer to this driver, so it goes while the driver still
    // exists.
    mStatusObject.reset();
}

void cMADIOptionCardDriver::Rebuild()
{
    std::lock_guard<std::mutex> lock(mMutex);
    // Bits 0 and 1 are mode A, bit 2 the redundant link, bits 3 and 4 the aux BNC mode, bit 5 flag
    // B. The status object's defaults (0, on, 3, off) give 0x04 | 0x18 = 0x1C.
    mConfiguration.store(static_cast<UBYTE>((mModeA & 3) | (mRedundantLink ? 0x04 : 0) | ((mAuxBNCMode & 3) << 3) |
                                            (mFlagB ? 0x20 : 0)));
}

bool cMADIOptionCardDriver::USBSetup()
{
    // Cleared first, so that after a run that sends nothing USBReturn does not take a reply.
    mAwaitingReply.store(false);
    // Takes the request in one step. Changes made between two runs merge into one transfer with
    // the latest bytes.
    if (!mRequestPending.exchange(false))
    {
        return false;
    }
    if (mState.load() == 0)
    {
        const UBYTE payload[] = {0x01, mConfiguration.load(), mRouting.load()};
        WriteCardTransfer(kDevice, kModeWrite, payload, sizeof payload, "Error TxFile");
    }
    else
    {
        // The status read also ends with the two setting bytes, so settings changed in state 1
        // still reach the card.
        const UBYTE payload[] = {0x01, 0x00, 0x00, 0x00, 0x00, mConfiguration.load(), mRouting.load()};
        WriteCardTransfer(kDevice, kModeRead, payload, sizeof payload, "Error Tx File");
    }
    mAwaitingReply.store(true);
    return true;
}

void cMADIOptionCardDriver::USBReturn()
{
    if (!mAwaitingReply.load())
    {
        return;
    }
    if (mState.load() == 0)
    {
        if (!mFirstStatusReceived.load())
        {
            // Once the first settings write has come back, the driver moves on to status reads and
            // asks for one without waiting for the status object.
            mState.store(1);
            MarkRequest();
        }
    }
    else
    {
        UBYTE reply[kStatusReplyLength] = {};
        ReadReply(reply, kStatusReplyLength);
        {
            std::lock_guard<std::mutex> lock(mMutex);
            // Reply bytes 3 and 4 change places: 00 00 0A 0B 0C 00 00 is kept as 0A 0C 0B. The
            // lock keeps RequestStatus from copying a mix of two replies.
            mCardStatus = {reply[2], reply[4], reply[3]};
        }
        mFirstStatusReceived.store(true);
    }
    mAwaitingReply.store(false);
}

void cMADIOptionCardDriver::ServiceAtOnce()
{
    USBStart();
}

void cMADIOptionCardDriver::CreateStatusObject(cBatteryBackedSRAMManager& sram)
{
    // A second call keeps the object that is already there.
    if (!mStatusObject)
    {
        mStatusObject = std::make_unique<cMADIOptionCardStatus>(sram, ObjectName(OBJECT_MADI_OPTION_CARD_STATUS), this);
    }
}

template <typename T>
void cMADIOptionCardDriver::ChangeSetting(T& setting, T value)
{
    {
        // The inner block lets go of the mutex before Rebuild takes it again; a std::mutex held
        // twice by one thread would deadlock. The request is marked last, so the run that takes it
        // finds the new byte.
        std::lock_guard<std::mutex> lock(mMutex);
        setting = value;
    }
    Rebuild();
    MarkRequest();
}

void cMADIOptionCardDriver::SetModeA(UBYTE mode)
{
    ChangeSetting(mModeA, static_cast<UBYTE>(mode & 3));
}

void cMADIOptionCardDriver::SetRedundantLink(bool on)
{
    ChangeSetting(mRedundantLink, on);
}

void cMADIOptionCardDriver::SetAuxBNCMode(UBYTE mode)
{
    ChangeSetting(mAuxBNCMode, static_cast<UBYTE>(mode & 3));
}

void cMADIOptionCardDriver::SetFlagB(bool on)
{
    ChangeSetting(mFlagB, on);
}

void cMADIOptionCardDriver::SetInputRouting(UBYTE mask)
{
    // Routing travels as a byte of its own, so it needs neither the lock nor a rebuild.
    mRouting.store(mask);
    MarkRequest();
}

// Returns the status of the last reply and asks for a fresh one, so the caller sees the answer to
// an earlier request. Before any reply it gets the initial bytes.
std::array<UBYTE, 3> cMADIOptionCardDriver::RequestStatus()
{
    std::array<UBYTE, 3> status;
    {
        std::lock_guard<std::mutex> lock(mMutex);
        status = mCardStatus;
    }
    mState.store(1);
    MarkRequest();
    return status;
}

// The template argument ties each row's function to its parameter, so the number passed in is not
// used.
template <UWORD tParameter>
void cMADIOptionCardStatus::StoreValue(cMADIOptionCardStatus& status, UWORD, SLONG value)
{
    status.Store(tParameter, static_cast<UBYTE>(value));
}

template <UWORD tParameter>
SLONG cMADIOptionCardStatus::SettingValue(const cMADIOptionCardStatus& status, UWORD)
{
    return status.GetSetting(tParameter);
}

// Handles a setting that may be stored differently from how it came. An aux BNC mode of 2 is kept
// as 3: listeners are sent a copy carrying 3, and false is returned because they have already been
// told. An unaltered value returns true.
template <UWORD tParameter>
bool cMADIOptionCardStatus::TakeSetting(cMADIOptionCardStatus& status, UWORD, const cKivNetMessage& message)
{
    const UBYTE received = message.GetUBYTE(0);
    const UBYTE stored = status.Store(tParameter, received);
    if (stored == received)
    {
        return true;
    }
    cKivNetMessage kept(message);
    kept.SetUBYTE(stored, 0);
    status.InformListeners(&kept);
    return false;
}

const cMADIOptionCardStatus::tRow cMADIOptionCardStatus::kParameterRows[] = {
    tRow::Bytes(kCardStatus, 0, nullptr),
    tRow::Of(kModeA, kSettingFlags, &StoreValue<P_MODE_A>, &SettingValue<P_MODE_A>),
    tRow::Of(kRedundantLink, kSettingFlags, &StoreValue<P_REDUNDANT_LINK>, &SettingValue<P_REDUNDANT_LINK>),
    tRow::Of(kAuxBNCMode, kSettingFlags, &StoreValue<P_AUX_BNC_MODE>, &SettingValue<P_AUX_BNC_MODE>)
        .Taking(&TakeSetting<P_AUX_BNC_MODE>),
    tRow::Of(kFlagB, kSettingFlags, &StoreValue<P_FLAG_B>, &SettingValue<P_FLAG_B>),
    tRow::Of(kInputRouting, kSettingFlags, &StoreValue<P_INPUT_ROUTING>, &SettingValue<P_INPUT_ROUTING>),
};
const cParameterTable<cMADIOptionCardStatus> cMADIOptionCardStatus::kParameters(cMADIOptionCardStatus::kParameterRows);

cMADIOptionCardStatus::cMADIOptionCardStatus(cBatteryBackedSRAMManager& sram, const char* name,
                                             cMADIOptionCardDriver* driver)
    : cOptionCardStatusBase(sram, name, kParameters.NumberOfParameters(), kFirstValidityWord, kSecondValidityWord)
    , mDriver(driver)
{
    UseParameterTable(kParameters);
    mValidity.TakeFirst(mRegions);
    mModeA.Take(mRegions);
    mRedundantLink.Take(mRegions);
    mAuxBNCMode.Take(mRegions);
    mFlagB.Take(mRegions);
    mInputRouting.Take(mRegions);
    mValidity.TakeSecondOrReset(mRegions, [&] {
        mModeA = 0;
        mRedundantLink = 1;
        mAuxBNCMode = 3;
        mFlagB = 0;
        mInputRouting = 0;
    });
    // Storing each value hands it to the driver and turns a kept aux BNC mode of 2 into 3. The
    // driver pointer is used unchecked, so it must not be null. The loop relies on the five
    // parameter numbers being consecutive.
    for (UWORD parameter = P_MODE_A; parameter <= P_INPUT_ROUTING; ++parameter)
    {
        Store(parameter, GetSetting(parameter));
    }
}

cMADIOptionCardStatus::~cMADIOptionCardStatus()
{
    Unregister();
}

UBYTE cMADIOptionCardStatus::GetSetting(UWORD parameter) const
{
    switch (parameter)
    {
    case P_MODE_A:
        return static_cast<UBYTE>(mModeA.Get());
    case P_REDUNDANT_LINK:
        return mRedundantLink.Get();
    case P_AUX_BNC_MODE:
        return static_cast<UBYTE>(mAuxBNCMode.Get());
    case P_FLAG_B:
        return static_cast<UBYTE>(mFlagB.Get());
    // Any number not named above counts as input routing, here and in Store, so a new parameter
    // needs its own case in both.
    default:
        return mInputRouting.Get();
    }
}

// Returns the value as kept, which differs from the one passed in only for an aux BNC mode of 2.
UBYTE cMADIOptionCardStatus::Store(UWORD parameter, UBYTE value)
{
    switch (parameter)
    {
    case P_MODE_A:
        mModeA = value;
        mDriver->SetModeA(value);
        break;
    case P_REDUNDANT_LINK:
        mRedundantLink = value;
        mDriver->SetRedundantLink(value != 0);
        break;
    case P_AUX_BNC_MODE:
        value = AuxBNCMode(value);
        mAuxBNCMode = value;
        mDriver->SetAuxBNCMode(value);
        break;
    case P_FLAG_B:
        mFlagB = value;
        mDriver->SetFlagB(value != 0);
        break;
    default:
        mInputRouting = value;
        mDriver->SetInputRouting(value);
        break;
    }
    return value;
}

void cMADIOptionCardStatus::SetStatus(const cKivNetMessage* message)
{
    if (AcceptStatus(message, {{kStatusVersion, kStatusLength}}, "Mismatched version numbers") < 0)
    {
        return;
    }
    cStatusReader reader(*message);
    // After the version byte come five settings of one byte each, which makes the 6 bytes.
    reader.Skip(1);
    kParameters.ReadStatus(*this, reader);
}

void cMADIOptionCardStatus::ActionTick()
{
    if (!StatusDue())
    {
        return;
    }
    const std::array<UBYTE, 3> status = mDriver->RequestStatus();
    cStatusWriter writer(mMessages.Message(), kCardStatusLength);
    // A leading 1 and the three status bytes fill the 4-byte report.
    writer.Byte(1);
    writer.Bytes(status.data(), status.size());
    mMessages.InformMessage(P_CARD_STATUS);
}

void cMADIOptionCardStatus::ReplyStatus(const cKivNetMessage* request)
{
    cStatusWriter writer(mControlMessage, kStatusLength);
    writer.Byte(kStatusVersion);
    kParameters.WriteStatus(*this, writer);
    // The reply goes out only if the writer finds the record complete.
    if (writer.Complete(GetName()))
    {
        SendControlMessage(request->mConnectionId, request->mSource, M_REPLY_OK, kStatusLength);
    }
}

void cMADIOptionCardStatus::EntrypointMessage(cKivNetMessage* message)
{
    if (!HandleBlockedStatusMethods(message, mRecallBlock, this))
    {
        cNetObject::EntrypointMessage(message);
    }
}
