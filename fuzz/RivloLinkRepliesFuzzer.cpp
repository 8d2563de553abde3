// Fuzz target: the stage-box link's device manager under any bytes the master node hands back. The input is a
// list of steps: op 0 is an action tick (the periodic work, then the queue drained as the driver does); op 1
// hands over one reply as it comes (a length byte and the bytes); op 2 delivers one device message the way
// the master node does (its length in a first reply, then the message in the reply to the read request); op 3
// flips a link port. Besides the sanitizers, the run checks that the queue and the awaiting list stay within
// their limits, that present devices sit in the slots the rules allow, and that every message handed to the
// driver fits the link.

#include "FuzzTarget.h"

#include "Common/Audio/IO/RivloDeviceManager.h"

#include <vector>

namespace
{
class cFuzzOwner : public cRivloLinkOwner
{
public:
    void SendRivloMessage(const sRivloMessage& message) override
    {
        if (message.mLength == 0 || message.mLength > sRivloMessage::kMaximumLength)
        {
            FuzzSupport::Fail("a link message of an impossible length");
        }
    }
    bool IsPortUp(int port) const override { return mPorts[port & 1]; }
    UWORD GetPreampWord(UBYTE input) const override { return input; }
    UBYTE GetStereoLinkByte(int index) const override { return static_cast<UBYTE>(index); }
    UBYTE GetMonitorsPortMode() const override { return 1; }
    void DeviceChanged(UBYTE slot) override
    {
        if (slot >= cRivloDeviceManager::kSlots)
        {
            FuzzSupport::Fail("a change of a slot that does not exist");
        }
    }
    void RequestLocalStatus() override {}
    void SetRemoteMAC(const UBYTE* mac) override { (void)mac; }

    bool mPorts[2] = {true, true};
};

void Drain(cRivloDeviceManager& manager, bool due)
{
    bool more = manager.SetupUSBMessageIfRequired(due);
    for (int i = 0; i < 1000 && more; ++i)
    {
        more = manager.SetupUSBMessageIfRequired(false);
    }
}
} // namespace

const FuzzTarget::tStart FuzzTarget::kStart = &FuzzTarget::StartNothing;

void FuzzTarget::Run(cFuzzInput& input)
{
    cFuzzOwner owner;
    cRivloDeviceManager manager(&owner);
    for (int step = 0; step < 200 && !input.AtEnd(); ++step)
    {
        switch (input.Byte() % 4)
        {
        case 0:
            Drain(manager, true);
            break;
        case 1: {
            const QByteArray reply = input.Bytes(input.Byte());
            manager.ProcessReply(reinterpret_cast<const UBYTE*>(reply.constData()), static_cast<ULONG>(reply.size()));
            Drain(manager, false);
            break;
        }
        case 2: {
            const QByteArray message = input.Bytes(input.Byte() % 26);
            const UBYTE count[2] = {0, static_cast<UBYTE>(message.size())};
            manager.ProcessReply(count, 2);
            manager.SetupUSBMessageIfRequired(false);
            QByteArray reply(1, '\0');
            reply.append(message);
            manager.ProcessReply(reinterpret_cast<const UBYTE*>(reply.constData()), static_cast<ULONG>(reply.size()));
            Drain(manager, false);
            break;
        }
        default:
            owner.mPorts[input.Byte() & 1] ^= true;
            break;
        }
        if (manager.QueuedMessages() > cRivloDeviceManager::kQueueLimit + 1 ||
            manager.AwaitingReply() > cRivloDeviceManager::kQueueLimit + 1)
        {
            FuzzSupport::Fail("the queue or the awaiting list grew past its limit");
        }
        for (UBYTE slot = 0; slot < cRivloDeviceManager::kSlots; ++slot)
        {
            const sRivloDevice device = manager.GetDevice(slot);
            if (device.mPresent && (slot == 2 || !FindRivloBoardType(device.mBoardId)))
            {
                FuzzSupport::Fail("a device in a slot the rules do not allow");
            }
        }
    }
}
