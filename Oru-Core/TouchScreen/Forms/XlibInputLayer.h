#pragma once

#include "Platform/XInputLayer.h"

// The X Input layer of the console: a display connection of its own (the default display), the extension's
// device list, one opened device and its properties. Only the console build uses it.
class cXlibInputLayer : public cXInputLayer
{
public:
    cXlibInputLayer();
    ~cXlibInputLayer() override;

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

private:
    // Xlib's Display and XDevice, kept opaque so that the X headers stay in the implementation.
    void* mDisplay = nullptr;
    void* mDevice = nullptr;
};
