#include "updater/USBVersionInterrogator.h"

#include "Platform/BoardDevice.h"

#include <QDebug>

#include <cstdint>

cUSBVersionInterrogator::cUSBVersionInterrogator(const QString& nodePath)
    : mDevice(cBoardDevice::Open(nodePath))
    , mOpened(mDevice != nullptr)
{
}

cUSBVersionInterrogator::~cUSBVersionInterrogator() = default;

QString cUSBVersionInterrogator::GetVersion()
{
    if (!mOpened)
    {
        return QString();
    }
    char reply[kReplyBytes + 1] = {};
    const std::uint8_t request[3] = {0x00, 0x03, 0x01};
    if (mDevice->Write(request, sizeof(request)) < static_cast<long>(sizeof(request)))
    {
        qDebug("Failed to write get version string");
    }
    if (!mDevice->Flush())
    {
        qDebug("Failed to flush get version request");
    }
    mDevice->Read(reinterpret_cast<std::uint8_t*>(reply), kReplyBytes, kReplyTimeoutMs);
    return QString::fromLatin1(reply);
}
