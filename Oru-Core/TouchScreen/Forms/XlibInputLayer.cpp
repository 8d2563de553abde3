/*
 * Carries the input layer's calls to Xlib over one display connection and at most one open device.
 * OpenDisplay has to come first: without a connection the other calls return false, 0 or something
 * empty. Device handles belong to the connection, so closing the display closes the device before
 * it. Lists and property data from Xlib are copied into Qt containers and released before
 * returning.
 */
#include "Oru-Core/TouchScreen/Forms/XlibInputLayer.h"

// The X headers define words (None, Bool, Status) that the Qt headers use: they come last.
#include <X11/Xlib.h>
#include <X11/extensions/XInput.h>

namespace
{
Display* AsDisplay(void* display)
{
    return static_cast<Display*>(display);
}
XDevice* AsDevice(void* device)
{
    return static_cast<XDevice*>(device);
}
} // namespace

cXlibInputLayer::cXlibInputLayer() = default;

cXlibInputLayer::~cXlibInputLayer()
{
    CloseDisplay();
}

bool cXlibInputLayer::OpenDisplay()
{
    // An existing connection is reused, so repeated calls do not open further ones and a single
    // CloseDisplay ends it.
    if (!mDisplay)
    {
        mDisplay = XOpenDisplay(nullptr);
    }
    return mDisplay != nullptr;
}

void cXlibInputLayer::CloseDisplay()
{
    // Must precede XCloseDisplay, since XCloseDevice sends its request over this connection.
    CloseDevice();
    if (mDisplay)
    {
        XCloseDisplay(AsDisplay(mDisplay));
        mDisplay = nullptr;
    }
}

bool cXlibInputLayer::HasInputExtension()
{
    int opcode = 0;
    int event = 0;
    int error = 0;
    return mDisplay && XQueryExtension(AsDisplay(mDisplay), "XInputExtension", &opcode, &event, &error);
}

QList<sXInputDevice> cXlibInputLayer::ListDevices()
{
    QList<sXInputDevice> devices;
    if (!mDisplay)
    {
        return devices;
    }
    int count = 0;
    XDeviceInfo* list = XListInputDevices(AsDisplay(mDisplay), &count);
    // XListInputDevices may return null; the list test then skips the loop and the result is
    // empty.
    for (int i = 0; list && i < count; ++i)
    {
        const XDeviceInfo& info = list[i];
        sXInputDevice device;
        device.mId = info.id;
        // Copied, as the name's memory goes away with XFreeDeviceList below.
        device.mName = QByteArray(info.name ? info.name : "");
        device.mUse = info.use;
        // Each class record gives its own length.
        auto* any = reinterpret_cast<XAnyClassPtr>(info.inputclassinfo);
        for (int c = 0; any && c < info.num_classes; ++c)
        {
            if (any->c_class == ValuatorClass)
            {
                auto* valuator = reinterpret_cast<XValuatorInfoPtr>(any);
                sXInputValuatorClass kept;
                kept.mAbsolute = valuator->mode == Absolute;
                for (int a = 0; a < valuator->num_axes; ++a)
                {
                    kept.mAxes.append({valuator->axes[a].min_value, valuator->axes[a].max_value});
                }
                device.mValuators.append(kept);
            }
            // The class records lie back to back with differing sizes, so the step is made in
            // bytes. Ordinary pointer arithmetic would advance by the size of the generic header
            // and land inside the same record.
            any = reinterpret_cast<XAnyClassPtr>(reinterpret_cast<char*>(any) + any->length);
        }
        devices.append(device);
    }
    if (list)
    {
        XFreeDeviceList(list);
    }
    return devices;
}

bool cXlibInputLayer::OpenDevice(unsigned long id)
{
    // Only one device is held at a time; opening another, or the same one again, closes the
    // earlier handle first.
    CloseDevice();
    if (mDisplay)
    {
        mDevice = XOpenDevice(AsDisplay(mDisplay), id);
    }
    return mDevice != nullptr;
}

void cXlibInputLayer::CloseDevice()
{
    if (mDisplay && mDevice)
    {
        XCloseDevice(AsDisplay(mDisplay), AsDevice(mDevice));
    }
    // Cleared even when there was nothing to close, so a second call does nothing.
    mDevice = nullptr;
}

unsigned long cXlibInputLayer::InternAtom(const QByteArray& name)
{
    // False for only_if_exists makes the server create an unknown atom, so 0 here stands for no
    // display.
    return mDisplay ? XInternAtom(AsDisplay(mDisplay), name.constData(), False) : 0;
}

bool cXlibInputLayer::GetIntegerProperty(unsigned long property, QVector<long>& items)
{
    if (!mDisplay || !mDevice)
    {
        return false;
    }
    Atom type = 0;
    int format = 0;
    unsigned long count = 0;
    unsigned long after = 0;
    unsigned char* data = nullptr;
    // Reads from offset 0 at most 1000 units of 32 bits, of whatever type, and leaves the property
    // in place.
    const int result = XGetDeviceProperty(AsDisplay(mDisplay), AsDevice(mDevice), property, 0, 1000, False,
                                          AnyPropertyType, &type, &format, &count, &after, &data);
    const bool read = result == Success && format == 32 && data;
    if (read)
    {
        // Xlib delivers format 32 data as an array of C longs, even where a long has 64 bits.
        // Reading it as 32-bit integers would give wrong values there.
        const long* values = reinterpret_cast<const long*>(data);
        items.clear();
        for (unsigned long i = 0; i < count; ++i)
        {
            items.append(values[i]);
        }
    }
    // Released whether or not the format was accepted; on a rejected read the caller's items stay
    // untouched.
    if (data)
    {
        XFree(data);
    }
    return read;
}

bool cXlibInputLayer::ChangeIntegerProperty(unsigned long property, unsigned long type, int format,
                                            const QVector<long>& items)
{
    if (!mDisplay || !mDevice)
    {
        return false;
    }
    // Xlib takes a non-const pointer, so a copy is passed. Its long elements are the layout that
    // format 32 expects.
    QVector<long> values = items;
    XChangeDeviceProperty(AsDisplay(mDisplay), AsDevice(mDevice), property, type, format, PropModeReplace,
                          reinterpret_cast<unsigned char*>(values.data()), values.size());
    // Xlib buffers requests; this sends the change and waits until the server has processed it.
    XSync(AsDisplay(mDisplay), False);
    return true;
}

QByteArray cXlibInputLayer::DisplayName() const
{
    return mDisplay ? QByteArray(DisplayString(AsDisplay(mDisplay))) : QByteArray();
}
