/*
 * Finds a touch device through an X input layer, opens it and keeps its axis calibration in step
 * with the device property. The constructor runs the whole chain: open the display, find a device
 * name, select its identifier, open it, read the calibration. Later writes go through
 * SetIntegerProperty and are followed by a fresh read. Each stage leaves a flag behind (mDisplay,
 * mSelected, mDeviceOpen) that the later stages and the destructor test.
 */
#include "Oru-Core/TouchScreen/Forms/XInputDevice.h"

#include "Oru-Core/TouchScreen/Forms/XlibInputLayer.h"
#include "Platform/XInputLayer.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace
{
// Decides between number and name for both device and atom arguments. Null, empty and signed text
// are not decimal: "12" is, "-12" and "12a" are not.
bool IsDecimal(const char* text)
{
    if (!text || *text == '\0')
    {
        return false;
    }
    for (const char* c = text; *c != '\0'; ++c)
    {
        if (*c < '0' || *c > '9')
        {
            return false;
        }
    }
    return true;
}

// A valuator class in absolute mode with two axes, neither of which reports -1 as both its ends.
bool IsCalibratable(const sXInputDevice& device)
{
    // The core pointer and keyboard are ruled out before their axes are looked at.
    if (device.mUse == sXInputDevice::USE_POINTER || device.mUse == sXInputDevice::USE_KEYBOARD)
    {
        return false;
    }
    for (const sXInputValuatorClass& valuator : device.mValuators)
    {
        if (!valuator.mAbsolute || valuator.mAxes.size() < 2)
        {
            continue;
        }
        // Both ends must be -1 for an axis to count as unknown: -1 to 4095 is accepted, -1 to -1
        // is not. One unknown axis of the first two rejects this valuator, but a later one may
        // still qualify.
        const bool firstUnknown = valuator.mAxes[0].mMinimum == -1 && valuator.mAxes[0].mMaximum == -1;
        const bool secondUnknown = valuator.mAxes[1].mMinimum == -1 && valuator.mAxes[1].mMaximum == -1;
        if (!firstUnknown && !secondUnknown)
        {
            return true;
        }
    }
    return false;
}
} // namespace

cXInputLayer& cXInputDevice::Layer()
{
    if (cXInputLayer* installed = cXInputLayer::Installed())
    {
        return *installed;
    }
#ifdef ORU_CONSOLE_BUILD
    // Created on the first call and shared by each later one. An object keeps the layer it got at
    // construction, so a test has to install its own before that.
    static cXlibInputLayer console;
    return console;
#else
    return cStandInXInputLayer::SandboxDefault();
#endif
}

cXInputDevice::cXInputDevice()
    : mLayer(Layer())
{
    mDisplay = mLayer.OpenDisplay();
    // Stands as the device name until a search finds something, so GetDeviceName is valid text
    // even without a display.
    std::strcpy(mDeviceName, "NO_DEVICE");
    if (FindCalibratableDevice() > 0)
    {
        std::printf("Found device: %s\n", mDeviceName);
        SelectDevice(mDeviceName);
        // Opening needs the identifier, so it is tried only after a selection succeeded.
        mDeviceOpen = mSelected && mLayer.OpenDevice(mSelectedId);
        ReadCalibration();
    }
    else
    {
        std::printf("No device found\n");
    }
}

cXInputDevice::~cXInputDevice()
{
    if (mDisplay)
    {
        // The device goes first because closing it still needs the display connection.
        if (mDeviceOpen)
        {
            mLayer.CloseDevice();
        }
        mLayer.CloseDisplay();
    }
}

int cXInputDevice::FindCalibratableDevice()
{
    if (!mDisplay)
    {
        std::fprintf(stderr, "Unable to connect to X server\n");
        return 0;
    }
    if (!mLayer.HasInputExtension())
    {
        std::fprintf(stderr, "X Input extension not available.\n");
        return 0;
    }
    int found = 0;
    for (const sXInputDevice& device : mLayer.ListDevices())
    {
        if (IsCalibratable(device))
        {
            ++found;
            // Overwritten on each hit, so the last one wins. strncpy leaves no terminator when the
            // name fills the buffer, hence the explicit one below.
            std::strncpy(mDeviceName, device.mName.constData(), sizeof(mDeviceName) - 1);
            mDeviceName[sizeof(mDeviceName) - 1] = '\0';
        }
    }
    return found;
}

void cXInputDevice::SelectDevice(const char* nameOrId)
{
    const bool byId = IsDecimal(nameOrId);
    const unsigned long id = byId ? std::strtoul(nameOrId, nullptr, 10) : 0;
    bool matched = false;
    for (const sXInputDevice& device : mLayer.ListDevices())
    {
        const bool match = byId ? device.mId == id : device.mName == nameOrId;
        if (!match)
        {
            continue;
        }
        // On a second match the first selection stands and the search ends with a warning.
        if (matched)
        {
            std::fprintf(stderr,
                         "Warning: There are multiple devices named \"%s\".\nTo ensure the correct one is selected, "
                         "please use the device ID instead.\n\n",
                         nameOrId);
            return;
        }
        matched = true;
        mSelected = true;
        mSelectedId = device.mId;
    }
}

unsigned long cXInputDevice::ParseAtom(const char* name)
{
    if (IsDecimal(name))
    {
        return std::strtoul(name, nullptr, 10);
    }
    return mLayer.InternAtom(QByteArray(name));
}

void cXInputDevice::ReadCalibration()
{
    QVector<long> items;
    // A property that is missing or does not hold exactly four items leaves the previous
    // calibration as it was.
    if (mDeviceOpen && mLayer.GetIntegerProperty(ParseAtom(kCalibrationProperty), items) && items.size() == 4)
    {
        for (int i = 0; i < 4; ++i)
        {
            mCalibration[i] = static_cast<int>(items[i]);
        }
    }
    std::printf("New Calibration: %d %d %d %d\n", mCalibration[0], mCalibration[1], mCalibration[2],
                mCalibration[3]);
}

bool cXInputDevice::SetIntegerProperty(const char* property, const char* type, int format,
                                       const QByteArray values[4])
{
    const unsigned long atom = ParseAtom(property);
    QVector<long> items;
    for (int i = 0; i < 4; ++i)
    {
        // The values arrive as decimal text, and strtol turns text without a leading number into
        // 0.
        items.append(std::strtol(values[i].constData(), nullptr, 10));
        std::printf("%ld\n", items.back());
    }
    if (!mDeviceOpen || !mLayer.ChangeIntegerProperty(atom, ParseAtom(type), format, items))
    {
        return false;
    }
    std::printf("Device %s (%lu) on display %s\n", mDeviceName, mSelectedId, mLayer.DisplayName().constData());
    std::printf("Success! %lu T %lu Num %d F %d\n", atom, ParseAtom(type), static_cast<int>(items.size()), format);
    return true;
}

bool cXInputDevice::SetCalibration(int minimumX, int maximumX, int minimumY, int maximumY)
{
    const QByteArray values[4] = {QByteArray::number(minimumX), QByteArray::number(maximumX),
                                  QByteArray::number(minimumY), QByteArray::number(maximumY)};
    if (!SetIntegerProperty(kCalibrationProperty, "INTEGER", 32, values))
    {
        std::printf("Calibration Failed!\n");
        return false;
    }
    // Reading back makes mCalibration hold what the device reports, not merely what was asked for.
    // The true result speaks for the write alone.
    ReadCalibration();
    return true;
}

bool cXInputDevice::SetCalibrationRect(const QRect& calibration)
{
    // QRect's right() and bottom() are inclusive: QRect(0, 0, 800, 480) writes 0, 799, 0, 479.
    return SetCalibration(calibration.left(), calibration.right(), calibration.top(), calibration.bottom());
}
