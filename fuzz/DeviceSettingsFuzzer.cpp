// Fuzz target: the outside bytes of the device settings: an interfaces file's text (the network settings
// reader); messages of any method, length and content into the "Firmware Versions Master" and a remote
// device's status driver (each message goes to both); the files the console reads as it starts (the network
// interfaces file, read by the network interface, and the operating system's and the help set's version files,
// read by the screens' firmware versions and the help viewer); and the touch screen's calibration as X reports
// it (the input devices, the calibration property's values at every read), the touches of a calibration run and
// the calibration script it rewrites.
//
// The input: a byte choosing the part (modulo 4): 0 the interfaces text, everything that follows; 1 messages, a
// list of steps, each a method word and a length-counted data run; 2 the three files, each length-counted (the
// interfaces file, the operating system's version file, the help set's "Version.txt"); 3 a calibration: a
// device count byte (modulo 4) and each device (identifier word, use byte, length-counted name, valuator count
// byte modulo 3, each an absolute flag byte, an axis count byte modulo 4 and each axis's minimum and maximum as
// 32-bit words), an answer count byte (modulo 8) and each answer the property gives a read in turn (an item count
// byte modulo 6, each item a signed 32-bit word; the last answer stays), four touches (x and y as signed
// 16-bit words), a byte whose bit 0 confirms the new calibration, and the rest the calibration script.
//
// Besides the sanitizers, the run checks that a parsed file written again parses to the same values, that every
// version text stays NUL-terminated within its 30 bytes, that a read network interfaces file's values are the
// values the file gives (or the defaults where it gives none) and that a version read from a file is one line.

#include "FuzzGround.h"
#include "FuzzMessages.h"
#include "FuzzTarget.h"

#include "Common/Shared/FileLocations.h"
#include "KivNet/Core/RegistryRouter.h"
#include "Oru-Core/Components/Controls/SwitchWidget.h"
#include "Oru-Core/Components/Help/HelpViewer.h"
#include "Oru-Core/TouchScreen/Forms/CalibrateWidget.h"
#include "Oru-Core/UIModel/Devices/FirmwareVersionsMaster.h"
#include "Oru-Core/UIModel/Devices/NetworkInterface.h"
#include "Oru-Core/UIModel/Devices/RivloDeviceStatusDriver.h"
#include "Oru-Core/UIModel/Devices/UIFirmwareVersions.h"
#include "Platform/SystemRoot.h"
#include "Platform/XInputLayer.h"
#include "kit/RecordingListener.h"

#include <cstdint>
#include <cstring>
#include <deque>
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

// The network interfaces file and the two version files, read as the console starts.
void FuzzStartFiles(cFuzzInput& input)
{
    const QByteArray interfaces = input.Counted();
    FuzzSupport::WriteFileOrFail(cSystemRoot::Path(QString::fromLatin1(cNetworkInterface::kSystemFile)), interfaces,
                                 "the interfaces file could not be written");
    FuzzSupport::WriteFileOrFail(GetOSVersionFile(), input.Counted(), "the version file could not be written");
    FuzzSupport::WriteFileOrFail(GetHelpDirectory() + QStringLiteral("Version.txt"), input.Counted(),
                                 "the help set's version file could not be written");
    {
        cRegistryLocker lock;
        const cNetworkInterface* network = cNetworkInterface::Instance();
        const cNetworkInterface::sSettings given = cNetworkInterface::Parse(interfaces);
        if ((!given.mAddress.isNull() && network->GetIPAddress() != given.mAddress) ||
            (!given.mSubnetMask.isNull() && network->GetSubnetMask() != given.mSubnetMask) ||
            (!given.mGateway.isNull() && network->GetGateway() != given.mGateway) || network->GetIPAddress().isNull() ||
            network->GetSubnetMask().isNull() || network->GetGateway().isNull())
        {
            FuzzSupport::Fail("the network interface's settings are not the file's");
        }
        cNetworkInterface::Destroy();
    }
    {
        std::unique_ptr<cUIFirmwareVersions> versions;
        {
            cRegistryLocker lock;
            versions = std::make_unique<cUIFirmwareVersions>();
        }
        for (cUIFirmwareVersions::eText text :
             {cUIFirmwareVersions::TEXT_HELP_SET, cUIFirmwareVersions::TEXT_OPERATING_SYSTEM})
        {
            const QString version = versions->GetText(text);
            if (version.contains(QLatin1Char('\n')) || version.contains(QLatin1Char('\0')))
            {
                FuzzSupport::Fail("a version read from a file is not one line");
            }
        }
        cRegistryLocker lock;
        versions.reset();
    }
    // The help viewer's page shows the help set's version from the same file.
    cHelpViewer::GetHelpVersion();
    FuzzSupport::ForgetRun();
}

// The X server's side of a calibration: the devices it lists and the calibration property's values at each read.
class cFuzzXInputLayer : public cStandInXInputLayer
{
public:
    bool GetIntegerProperty(unsigned long property, QVector<long>& items) override
    {
        if (!cStandInXInputLayer::GetIntegerProperty(property, items))
        {
            return false;
        }
        if (!mAnswers.empty())
        {
            items = mAnswers.front();
            if (mAnswers.size() > 1)
            {
                mAnswers.pop_front();
            }
        }
        return true;
    }

    std::deque<QVector<long>> mAnswers;
};

sXInputDevice ReadDevice(cFuzzInput& input)
{
    sXInputDevice device;
    device.mId = input.Word();
    device.mUse = input.Byte();
    device.mName = input.Counted();
    const int valuators = input.Byte() % 3;
    for (int v = 0; v < valuators; ++v)
    {
        sXInputValuatorClass valuator;
        valuator.mAbsolute = (input.Byte() & 1) != 0;
        const int axes = input.Byte() % 4;
        for (int a = 0; a < axes; ++a)
        {
            sXInputAxis axis;
            axis.mMinimum = static_cast<std::int32_t>(static_cast<std::uint32_t>(input.Word()) << 16 | input.Word());
            axis.mMaximum = static_cast<std::int32_t>(static_cast<std::uint32_t>(input.Word()) << 16 | input.Word());
            valuator.mAxes.append(axis);
        }
        device.mValuators.append(valuator);
    }
    return device;
}

// A calibration run on what X reports, with the touches of the input, kept or not in the calibration script.
void FuzzCalibration(cFuzzInput& input)
{
    cFuzzXInputLayer layer;
    QList<sXInputDevice> devices;
    const int deviceCount = input.Byte() % 4;
    for (int d = 0; d < deviceCount; ++d)
    {
        devices.append(ReadDevice(input));
    }
    layer.SetDevices(devices);
    const int answers = input.Byte() % 8;
    for (int a = 0; a < answers; ++a)
    {
        QVector<long> items;
        const int count = input.Byte() % 6;
        for (int i = 0; i < count; ++i)
        {
            items.append(static_cast<std::int32_t>(static_cast<std::uint32_t>(input.Word()) << 16 | input.Word()));
        }
        layer.mAnswers.push_back(items);
    }
    QPoint touches[cCalibrateWidget::kPointsNeeded];
    for (QPoint& touch : touches)
    {
        touch.setX(static_cast<std::int16_t>(input.Word()));
        touch.setY(static_cast<std::int16_t>(input.Word()));
    }
    const bool confirm = (input.Byte() & 1) != 0;
    FuzzSupport::WriteFileOrFail(GetScreenCalibrationScriptFile(), input.Rest(),
                                 "the calibration script could not be written");
    cXInputLayer::SetInstance(&layer);
    {
        cCalibrateWidget widget;
        widget.StartCalibration();
        for (const QPoint& touch : touches)
        {
            widget.TouchReceived(touch.x(), touch.y(), true);
            widget.TouchReceived(touch.x(), touch.y(), false);
        }
        if (confirm && widget.GetConfirmButton()->isVisibleTo(&widget))
        {
            widget.ConfirmEvent();
        }
    }
    cXInputLayer::SetInstance(nullptr);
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

const FuzzTarget::tStart FuzzTarget::kStart =
    &FuzzGround::Start<FuzzGround::WIDGETS | FuzzGround::REGISTRY | FuzzGround::TEMPORARY_ROOT>;

void FuzzTarget::Run(cFuzzInput& input)
{
    switch (input.Byte() % 4)
    {
    case 0:
        FuzzInterfacesText(input);
        break;
    case 1:
        FuzzVersionMessages(input);
        break;
    case 2:
        FuzzStartFiles(input);
        break;
    default:
        FuzzCalibration(input);
        break;
    }
}
