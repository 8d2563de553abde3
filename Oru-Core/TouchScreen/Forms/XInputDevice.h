#pragma once

#include <QByteArray>
#include <QRect>

class cXInputLayer;

// The touch screen as an X Input device: found among the extension's devices (an absolute pointing device with
// two real axes), opened, and its "Evdev Axis Calibration" (minimum x, maximum x, minimum y, maximum y) read and
// written. It talks to X through the calibration's own layer (the stand-in device in the sandbox build and the
// tests); without an X server or a device it says so on its diagnostics and every write fails. Its diagnostics go
// to standard output and standard error only. GUI thread.
class cXInputDevice
{
public:
    static constexpr const char* kCalibrationProperty = "Evdev Axis Calibration";

    // The layer tests installed, else the build's own (the X server on the console, the stand-in otherwise).
    static cXInputLayer& Layer();

    cXInputDevice();
    virtual ~cXInputDevice();

    cXInputDevice(const cXInputDevice&) = delete;
    cXInputDevice& operator=(const cXInputDevice&) = delete;

    // The number of calibratable devices; the last one listed becomes the chosen name.
    int FindCalibratableDevice();
    // A name of decimal digits is an identifier, any other a device name; the first match is taken.
    void SelectDevice(const char* nameOrId);
    void ReadCalibration();
    // Writes the property and reads it back; false (nothing written) without an open device.
    bool SetCalibration(int minimumX, int maximumX, int minimumY, int maximumY);
    bool SetCalibrationRect(const QRect& calibration);
    // A name of decimal digits is an atom number; any other is looked up by name (made if needed).
    unsigned long ParseAtom(const char* name);

    const char* GetDeviceName() const { return mDeviceName; }
    bool IsDeviceOpen() const { return mDeviceOpen; }
    bool HasDisplay() const { return mDisplay; }
    bool HasSelectedDevice() const { return mSelected; }
    unsigned long GetSelectedDeviceId() const { return mSelectedId; }
    // Minimum x, maximum x, minimum y, maximum y as last read; -1 each until read.
    const int* GetCalibration() const { return mCalibration; }

private:
    bool SetIntegerProperty(const char* property, const char* type, int format, const QByteArray values[4]);

    cXInputLayer& mLayer;
    bool mDisplay = false;
    bool mSelected = false;
    unsigned long mSelectedId = 0;
    bool mDeviceOpen = false;
    char mDeviceName[256];
    int mCalibration[4] = {-1, -1, -1, -1};
};
