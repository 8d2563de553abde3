#pragma once

#include <QByteArray>
#include <QList>
#include <QMutex>
#include <QPair>
#include <QString>
#include <QVector>

// One axis of a device's valuator class: its reported range.
struct sXInputAxis
{
    int mMinimum = 0;
    int mMaximum = 0;
};

// One valuator class of an input device: absolute or relative, and its axes.
struct sXInputValuatorClass
{
    bool mAbsolute = false;
    QVector<sXInputAxis> mAxes;
};

// One input device as the X Input extension lists it: identifier, name, use and valuator classes.
struct sXInputDevice
{
    // The uses the extension reports: the core pointer and keyboard, and the extension devices.
    enum eUse
    {
        USE_POINTER = 0,
        USE_KEYBOARD = 1,
        USE_EXTENSION_DEVICE = 2,
        USE_EXTENSION_KEYBOARD = 3,
        USE_EXTENSION_POINTER = 4,
    };

    unsigned long mId = 0;
    QByteArray mName;
    int mUse = USE_POINTER;
    QVector<sXInputValuatorClass> mValuators;
};

// What the touch screen's calibration needs of X and its input extension, on a display connection of its own:
// the device list, one opened device, and the integer properties of that device by atom. The console build
// talks to the X server; the sandbox build and the tests use a stand-in device that records what would be set.
class cXInputLayer
{
public:
    virtual ~cXInputLayer();

    // False when no X server could be reached.
    virtual bool OpenDisplay() = 0;
    virtual void CloseDisplay() = 0;
    virtual bool HasInputExtension() = 0;
    virtual QList<sXInputDevice> ListDevices() = 0;
    virtual bool OpenDevice(unsigned long id) = 0;
    virtual void CloseDevice() = 0;
    // The atom of a name, made when it does not exist yet.
    virtual unsigned long InternAtom(const QByteArray& name) = 0;
    // The items of an integer property of the opened device; false when it cannot be read.
    virtual bool GetIntegerProperty(unsigned long property, QVector<long>& items) = 0;
    // Replaces the property's items; false when no device is open or the server refused.
    virtual bool ChangeIntegerProperty(unsigned long property, unsigned long type, int format,
                                       const QVector<long>& items) = 0;
    virtual QByteArray DisplayName() const = 0;

    // The layer tests installed (not owned), null when none; the calibration uses it when there is one.
    static cXInputLayer* Installed();
    static void SetInstance(cXInputLayer* layer);
};

// The stand-in: a console touch screen that no X server has. It lists one absolute pointing device,
// "MicroTouch Serial TouchScreen", whose "Evdev Axis Calibration" holds four integers, keeps every value set and
// records each change (in memory, and when a log file is given one line each: the property and its values).
class cStandInXInputLayer : public cXInputLayer
{
public:
    static constexpr const char* kDeviceName = "MicroTouch Serial TouchScreen";
    static constexpr const char* kCalibrationProperty = "Evdev Axis Calibration";

    explicit cStandInXInputLayer(const QString& logFile = QString());
    ~cStandInXInputLayer() override;

    // The sandbox build's layer, recording into "var/log/oru-xinput.log" of the system root.
    static cStandInXInputLayer& SandboxDefault();

    bool OpenDisplay() override;
    void CloseDisplay() override;
    bool HasInputExtension() override;
    QList<sXInputDevice> ListDevices() override;
    bool OpenDevice(unsigned long id) override;
    void CloseDevice() override;
    unsigned long InternAtom(const QByteArray& name) override;
    bool GetIntegerProperty(unsigned long property, QVector<long>& items) override;
    bool ChangeIntegerProperty(unsigned long property, unsigned long type, int format,
                               const QVector<long>& items) override;
    QByteArray DisplayName() const override;

    // Scripting and inspection.
    void SetDevices(const QList<sXInputDevice>& devices);
    void SetDisplayAvailable(bool available);
    void SetCalibration(const QVector<long>& items);
    QVector<long> GetCalibration() const;
    // Every change, in order: the property's name and its items.
    QList<QPair<QByteArray, QVector<long>>> Changes() const;
    bool IsDeviceOpen() const;

private:
    mutable QMutex mMutex;
    QString mLogFile;
    bool mDisplayAvailable = true;
    bool mDisplayOpen = false;
    bool mDeviceOpen = false;
    QList<sXInputDevice> mDevices;
    QList<QByteArray> mAtoms;
    QVector<long> mCalibration;
    QList<QPair<QByteArray, QVector<long>>> mChanges;
};
