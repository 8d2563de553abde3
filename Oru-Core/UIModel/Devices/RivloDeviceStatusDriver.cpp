/*
 * Mirrors the status of one device link: connection, board id, position and description.
 * LinkToRepeater connects four repeater parameters to the driver's methods 0x1000 to 0x1003; the
 * constructor does not do this, so the owner has to call it. Each message then updates the stored
 * value and emits its signal with the link id, which lets one slot serve several drivers.
 */
#include "Oru-Core/UIModel/Devices/RivloDeviceStatusDriver.h"

#include "Common/Audio/Engine/StatusRecord.h"
#include "KivNet/Core/LogRoutines.h"
#include "KivNet/Core/SystemBuilder.h"

#include <QByteArray>

namespace
{
// A given name is used as it is; otherwise link 3 gives "Rivlo Device 3 Status Driver".
QByteArray DriverName(UBYTE linkId, const char* name)
{
    return name ? QByteArray(name) : QByteArray("Rivlo Device ") + QByteArray::number(linkId) + " Status Driver";
}

// The repeater's parameters of link 0, and the driver's method each feeds.
struct sRepeaterLink
{
    UWORD mRepeaterBase;
    UWORD mOwnMethod;
};
// The link id is added to the repeater's base, so link 2 uses 0x1006, 0x1012, 0x100E and 0x1022.
// The bases 0x100C and 0x1010 are four apart, which keeps ids 0 to 3 from overlapping.
const sRepeaterLink kLinks[] = {{0x1004, 0x1000}, {0x1010, 0x1001}, {0x100C, 0x1002}, {0x1020, 0x1003}};
} // namespace

cRivloDeviceStatusDriver::cRivloDeviceStatusDriver(UBYTE linkId, QObject* parent, const char* name)
    : QObject(parent)
    , cNetObject(DriverName(linkId, name).constData(), 4)
    , mLinkId(linkId)
{
}

cRivloDeviceStatusDriver::~cRivloDeviceStatusDriver()
{
    Unregister();
}

void cRivloDeviceStatusDriver::LinkToRepeater(bool unlink)
{
    for (const sRepeaterLink& link : kLinks)
    {
        AddParameterLink(kRepeaterName, static_cast<UWORD>(link.mRepeaterBase + mLinkId), GetName(), link.mOwnMethod,
                         false, unlink, true);
    }
}

void cRivloDeviceStatusDriver::EntrypointMessage(cKivNetMessage* message)
{
    const UWORD method = message->mMethod;
    if (method < 0x1000 || method > 0x1003)
    {
        cNetObject::EntrypointMessage(message);
        return;
    }
    cStatusReader reader(*message);
    // An empty message leaves the stored value alone; a description is cleared by a single zero
    // byte instead.
    if (!reader.Has(1))
    {
        LOG_ERROR("Device status message 0x%04X without data", method);
        return;
    }
    switch (method)
    {
    case 0x1000:
        mConnected = reader.Flag();
        emit IsConnectedChanged(mConnected, mLinkId);
        break;
    case 0x1001:
        mBoardId = reader.Byte();
        emit BoardIdChanged(mBoardId, mLinkId);
        break;
    case 0x1002:
        mPosition = reader.Byte();
        emit DevicePositionChanged(mPosition, mLinkId);
        break;
    default:
    {
        mDescription = ReadDescription(*message);
        emit DescriptionChanged(mDescription, mLinkId);
        break;
    }
    }
}

// Stops at a zero byte, at the end of the message or at kDescriptionSize characters, so the text
// needs no terminator.
QString cRivloDeviceStatusDriver::ReadDescription(const cKivNetMessage& message)
{
    cStatusReader reader(message);
    QByteArray text;
    while (reader.Has(1) && text.size() < kDescriptionSize)
    {
        const UBYTE byte = reader.Byte();
        if (byte == 0)
        {
            break;
        }
        text.append(static_cast<char>(byte));
    }
    return QString::fromLatin1(text);
}
