#pragma once

#include "Common/Shared/ChannelStripType.h"
#include "KivNet/Core/NetObject.h"

class cOruUIManagerHolder;

// "UI Channel Select Listener": follows the channel and the mix channel selected on the surface's bank
// switcher (its 0x1005 and 0x1006 with our 0x1000 and 0x1001) and passes selections made on the touch screen
// back to it.
class cOruUIChannelSelectListener : public cNetObject
{
public:
    static constexpr const char* kObjectName = "UI Channel Select Listener";

    explicit cOruUIChannelSelectListener(cOruUIManagerHolder* holder);
    ~cOruUIChannelSelectListener() override;

    void EntrypointMessage(cKivNetMessage* message) override;
    // Sends the selection to the surface (under the registry lock) and selects the channel at once.
    void SelectChannel(const sChannelStripKey& key);

private:
    cOruUIManagerHolder* mHolder;
};

// "UI Channel Mapper Listener": follows the talkback state of "Channel Mapper" (its 0x104D) and tells the
// screens through the holder's TalkbackStateChanged.
class cOruUIChannelMapperListener : public cNetObject
{
public:
    static constexpr const char* kObjectName = "UI Channel Mapper Listener";

    explicit cOruUIChannelMapperListener(cOruUIManagerHolder* holder);
    ~cOruUIChannelMapperListener() override;

    void EntrypointMessage(cKivNetMessage* message) override;

private:
    cOruUIManagerHolder* mHolder;
};
