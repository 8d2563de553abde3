/*
 * Carries channel selection and talkback state between network messages and cOruUIManagerHolder.
 * The constructors link the remote parameters to local methods, EntrypointMessage turns those
 * methods into holder calls and passes others to cNetObject, and SelectChannel goes the opposite
 * way by informing the listeners.
 */
#include "Oru-Core/Holder/OruUIChannelListeners.h"

#include "KivNet/Core/RegistryRouter.h"
#include "KivNet/Core/SystemBuilder.h"
#include "KivNet/Core/ValueConversions.h"
#include "Oru-Core/Holder/OruUIManagerHolder.h"
#include "Oru-Core/UIModel/Channels/ChannelManager.h"

namespace
{
constexpr UWORD kChannelParameter = 0x1000;
constexpr UWORD kMixChannelParameter = 0x1001;
constexpr const char* kBankSwitcherName = "Bank Switcher Manager";

// Returns null without a channel manager, and the callers hand that on to the holder as the
// selection.
cChannel* LookUp(cOruUIManagerHolder* holder, UBYTE type, UBYTE number)
{
    cChannelManager* channels = holder->GetChannelManager();
    return channels ? channels->GetChannel(static_cast<eChannelStripType>(type), number) : nullptr;
}
} // namespace

cOruUIChannelSelectListener::cOruUIChannelSelectListener(cOruUIManagerHolder* holder)
    : cNetObject(kObjectName, 2)
    , mHolder(holder)
{
    AddParameterLink(kBankSwitcherName, 0x1005, kObjectName, kChannelParameter, true, false, true);
    AddParameterLink(kBankSwitcherName, 0x1006, kObjectName, kMixChannelParameter, true, false, true);
}

cOruUIChannelSelectListener::~cOruUIChannelSelectListener()
{
    // Unregistering happens while the object is still whole; once the base destructor runs,
    // EntrypointMessage no longer resolves to this class.
    Unregister();
}

void cOruUIChannelSelectListener::EntrypointMessage(cKivNetMessage* message)
{
    if (message->mMethod != kChannelParameter && message->mMethod != kMixChannelParameter)
    {
        cNetObject::EntrypointMessage(message);
        return;
    }
    // Byte 0 is the strip type and byte 1 its number; a message that fails the length check
    // changes no selection.
    if (!RequireLength(message, 2))
    {
        return;
    }
    cChannel* channel = LookUp(mHolder, message->GetUBYTE(0), message->GetUBYTE(1));
    if (message->mMethod == kChannelParameter)
    {
        mHolder->SetSelectedChannel(channel);
    }
    else
    {
        mHolder->SetSelectedMixChannel(channel);
    }
}

void cOruUIChannelSelectListener::SelectChannel(const sChannelStripKey& key)
{
    {
        // The lock covers filling the message and informing the listeners; the block ends before
        // the holder is called, so the selection does not run under this lock.
        cRegistryLocker lock;
        cKivNetMessage& message = StartOwnChange(kChannelParameter, 3);
        message.mSource = GetHandle();
        message.SetUBYTE(key.mType, 0);
        message.SetUBYTE(key.mNumber, 1);
        message.SetUBYTE(0, 2);
        InformListeners(&message);
    }
    mHolder->SetSelectedChannel(LookUp(mHolder, key.mType, key.mNumber));
}

cOruUIChannelMapperListener::cOruUIChannelMapperListener(cOruUIManagerHolder* holder)
    : cNetObject(kObjectName, 1)
    , mHolder(holder)
{
    AddParameterLink("Channel Mapper", 0x104D, kObjectName, 0x1000, false, false, true);
}

cOruUIChannelMapperListener::~cOruUIChannelMapperListener()
{
    Unregister();
}

void cOruUIChannelMapperListener::EntrypointMessage(cKivNetMessage* message)
{
    if (message->mMethod != 0x1000)
    {
        cNetObject::EntrypointMessage(message);
        return;
    }
    if (RequireLength(message, 1))
    {
        emit mHolder->TalkbackStateChanged(UBYTEToBool(message->GetUBYTE(0)));
    }
}
