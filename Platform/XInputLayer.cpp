/*
 * Holds the process-wide pointer to the input layer in use and simulates a touch device in memory
 * behind the same interface. A caller opens the display, opens a device by its id, turns a
 * property name into an atom and then reads or replaces the property's integers through that atom.
 * Property calls fail until a device is open, and a device opens only while the display is. The
 * scripting setters and the interface calls share one state under one mutex, so a test may inspect
 * it from another thread.
 */
#include "Platform/XInputLayer.h"

#include "Platform/SystemRoot.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMutexLocker>
#include <QPair>

#include <atomic>

namespace
{
// Atomic so that one thread may read the pointer while another replaces it. That covers the
// pointer alone: whoever installs a layer keeps it alive until it is replaced or set to null.
std::atomic<cXInputLayer*> sInstalled{nullptr};
} // namespace

cXInputLayer::~cXInputLayer() = default;

cXInputLayer* cXInputLayer::Installed()
{
    return sInstalled.load();
}

void cXInputLayer::SetInstance(cXInputLayer* layer)
{
    sInstalled.store(layer);
}

cStandInXInputLayer::cStandInXInputLayer(const QString& logFile)
    : mLogFile(logFile)
    , mCalibration({0, 4095, 0, 4095})
{
    sXInputDevice device;
    device.mId = 7;
    device.mName = kDeviceName;
    device.mUse = sXInputDevice::USE_EXTENSION_POINTER;
    sXInputValuatorClass valuator;
    valuator.mAbsolute = true;
    valuator.mAxes = {{0, 4095}, {0, 4095}};
    device.mValuators = {valuator};
    mDevices = {device};
}

cStandInXInputLayer::~cStandInXInputLayer() = default;

cStandInXInputLayer& cStandInXInputLayer::SandboxDefault()
{
    // Built on the first call, which also fixes the log path: a root set later no longer moves
    // this file.
    static cStandInXInputLayer layer(cSystemRoot::Path(QStringLiteral("/var/log/oru-xinput.log")));
    return layer;
}

bool cStandInXInputLayer::OpenDisplay()
{
    QMutexLocker lock(&mMutex);
    mDisplayOpen = mDisplayAvailable;
    return mDisplayOpen;
}

void cStandInXInputLayer::CloseDisplay()
{
    QMutexLocker lock(&mMutex);
    mDisplayOpen = false;
    mDeviceOpen = false;
}

bool cStandInXInputLayer::HasInputExtension()
{
    QMutexLocker lock(&mMutex);
    return mDisplayOpen;
}

QList<sXInputDevice> cStandInXInputLayer::ListDevices()
{
    QMutexLocker lock(&mMutex);
    return mDisplayOpen ? mDevices : QList<sXInputDevice>();
}

bool cStandInXInputLayer::OpenDevice(unsigned long id)
{
    QMutexLocker lock(&mMutex);
    // qAsConst keeps the loop from detaching the list, which may be shared with copies that
    // ListDevices handed out.
    for (const sXInputDevice& device : qAsConst(mDevices))
    {
        if (device.mId == id && mDisplayOpen)
        {
            mDeviceOpen = true;
        }
    }
    return mDeviceOpen;
}

void cStandInXInputLayer::CloseDevice()
{
    QMutexLocker lock(&mMutex);
    mDeviceOpen = false;
}

unsigned long cStandInXInputLayer::InternAtom(const QByteArray& name)
{
    QMutexLocker lock(&mMutex);
    // An atom is the name's position plus one. Names are only appended, so a number once given
    // stays valid, and asking again for a name returns the same number.
    if (!mAtoms.contains(name))
    {
        mAtoms.append(name);
    }
    // Atom 0 means none in X: the numbers start at 1.
    return static_cast<unsigned long>(mAtoms.indexOf(name) + 1);
}

bool cStandInXInputLayer::GetIntegerProperty(unsigned long property, QVector<long>& items)
{
    QMutexLocker lock(&mMutex);
    // Undoes the numbering of InternAtom: atom 1 is index 0, and atom 0 becomes -1, which the
    // range test rejects.
    const int index = static_cast<int>(property) - 1;
    if (!mDeviceOpen || index < 0 || index >= mAtoms.size() || mAtoms[index] != kCalibrationProperty)
    {
        return false;
    }
    items = mCalibration;
    return true;
}

bool cStandInXInputLayer::ChangeIntegerProperty(unsigned long property, unsigned long type, int format,
                                                const QVector<long>& items)
{
    Q_UNUSED(type);
    Q_UNUSED(format);
    QMutexLocker lock(&mMutex);
    const int index = static_cast<int>(property) - 1;
    if (!mDeviceOpen || index < 0 || index >= mAtoms.size())
    {
        return false;
    }
    const QByteArray name = mAtoms[index];
    if (name == kCalibrationProperty)
    {
        mCalibration = items;
    }
    // Properties other than the calibration are recorded here but their values cannot be read
    // back.
    mChanges.append(qMakePair(name, items));
    // The lock is still held, so lines reach the log in the order of mChanges. A log that cannot
    // be opened does not fail the change.
    if (!mLogFile.isEmpty())
    {
        QDir().mkpath(QFileInfo(mLogFile).absolutePath());
        QFile log(mLogFile);
        if (log.open(QIODevice::WriteOnly | QIODevice::Append))
        {
            QByteArray line = "\"" + name + "\"";
            for (long item : items)
            {
                // The cast selects one overload of number, as a plain long can be ambiguous. A
                // finished line reads "Evdev Axis Calibration" 0 4095 0 4095.
                line += " " + QByteArray::number(static_cast<qlonglong>(item));
            }
            log.write(line + "\n");
        }
    }
    return true;
}

QByteArray cStandInXInputLayer::DisplayName() const
{
    return QByteArrayLiteral(":stand-in");
}

void cStandInXInputLayer::SetDevices(const QList<sXInputDevice>& devices)
{
    QMutexLocker lock(&mMutex);
    mDevices = devices;
}

void cStandInXInputLayer::SetDisplayAvailable(bool available)
{
    QMutexLocker lock(&mMutex);
    // Read only by OpenDisplay: a display that is already open stays open until it is closed or
    // opened again.
    mDisplayAvailable = available;
}

void cStandInXInputLayer::SetCalibration(const QVector<long>& items)
{
    QMutexLocker lock(&mMutex);
    // Bypasses mChanges and the log, so a test can set the starting values without them showing up
    // as a change.
    mCalibration = items;
}

QVector<long> cStandInXInputLayer::GetCalibration() const
{
    QMutexLocker lock(&mMutex);
    return mCalibration;
}

QList<QPair<QByteArray, QVector<long>>> cStandInXInputLayer::Changes() const
{
    QMutexLocker lock(&mMutex);
    return mChanges;
}

bool cStandInXInputLayer::IsDeviceOpen() const
{
    QMutexLocker lock(&mMutex);
    return mDeviceOpen;
}
