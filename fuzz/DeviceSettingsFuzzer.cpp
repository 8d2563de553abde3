// Fuzz target: the outside bytes of the device settings: an interfaces file's text (the network settings
// reader), and messages of any method, length and content into the "Firmware Versions Master" and a remote
// device's status driver (each message goes to both).
//
// The input: a byte choosing the part (even: the interfaces text, odd: messages), then for the text everything
// that follows; for messages a list of steps, each a method word and a length-counted data run.
//
// Besides the sanitizers, the run checks that a parsed file written again parses to the same values, and that
// every version text stays NUL-terminated within its 30 bytes.

#include "FuzzGround.h"
#include "FuzzMessages.h"
#include "FuzzTarget.h"

#include "KivNet/Core/RegistryRouter.h"
#include "Oru-Core/Common/Devices/FirmwareVersionsMaster.h"
#include "Oru-Core/Common/Devices/NetworkInterface.h"
#include "Oru-Core/Common/Devices/RivloDeviceStatusDriver.h"
#include "kit/RecordingListener.h"

#include <cstring>
#include <memory>
#include <vector>

namespace
{
constexpr int kMaximumSteps = 32;

void FuzzInterfacesText(cFuzzInput& input)
{
    const cNetworkInterface::sSettings settings = cNetworkInterface::Parse(input.Rest());
    if (settings.mAddress.isNull() || settings.mSubnetMask.isNull() || settings.mGateway.isNull())
    {
        return;
    }
    const cNetworkInterface::sSettings again = cNetworkInterface::Parse(cNetworkInterface::Compose(settings));
    if (again.mDHCP != settings.mDHCP || again.mAddress != settings.mAddress ||
        again.mSubnetMask != settings.mSubnetMask || again.mGateway != settings.mGateway)
    {
        FuzzSupport::Fail("written settings read back differently");
    }
}

void FuzzVersionMessages(cFuzzInput& input)
{
    {
        std::unique_ptr<cFirmwareVersionsMaster> master;
        std::unique_ptr<cRecordingListener> page;
        std::unique_ptr<cRivloDeviceStatusDriver> driver;
        {
            cRegistryLocker lock;
            master = std::make_unique<cFirmwareVersionsMaster>(nullptr, "P1", nullptr);
            driver = std::make_unique<cRivloDeviceStatusDriver>(1);
            page = std::make_unique<cRecordingListener>("Fuzz Firmware Page");
        }
        for (UWORD method = 0x1000; method <= 0x1004; ++method)
        {
            page->ListenTo(*master, method, true);
        }
        FuzzSupport::Drain();
        for (int step = 0; step < kMaximumSteps && !input.AtEnd(); ++step)
        {
            const UWORD method = input.Word();
            const QByteArray counted = input.Counted();
            const std::vector<UBYTE> bytes(counted.begin(), counted.end());
            page->Send(master->GetHandle(), method, bytes);
            page->Send(driver->GetHandle(), method, bytes);
            FuzzSupport::Drain();
        }
        for (int n = 0; n < 4; ++n)
        {
            if (std::strlen(master->GetText(n)) >= static_cast<size_t>(cFirmwareVersionsMaster::kTextSize))
            {
                FuzzSupport::Fail("a version text lost its NUL");
            }
        }
        cRegistryLocker lock;
        page.reset();
        driver.reset();
        master.reset();
    }
    FuzzSupport::ForgetRun();
}
} // namespace

const FuzzTarget::tStart FuzzTarget::kStart = &FuzzGround::Start<FuzzGround::REGISTRY>;

void FuzzTarget::Run(cFuzzInput& input)
{
    if (input.Byte() % 2 == 0)
    {
        FuzzInterfacesText(input);
    }
    else
    {
        FuzzVersionMessages(input);
    }
}
