#pragma once

#include "KivNet/Core/NetObject.h"

#include <QObject>
#include <QString>

// The state of a device or of a notification about it, from OK to error; higher is more severe.
enum eDeviceStatus : ULONG
{
    DEVICE_STATUS_OK = 0,
    DEVICE_STATUS_INFORMATION = 1,
    DEVICE_STATUS_WARNING = 2,
    DEVICE_STATUS_ERROR = 3,
};

// Mirrors one remote audio link's device (stage box or expander) from the engine's "Rivlo Device Status
// Repeater": connected (0x1000), board id (0x1001), position (0x1002) and description (0x1003, a text ended by a
// NUL), each turned into a Qt signal with the link id. Signals come for every message, changed or not; the
// messages are not passed on.
class cRivloDeviceStatusDriver : public QObject, public cNetObject
{
    Q_OBJECT

public:
    static constexpr const char* kRepeaterName = "Rivlo Device Status Repeater";
    static constexpr int kDescriptionSize = 64;

    // Named "Rivlo Device <link id> Status Driver" unless a name is given.
    explicit cRivloDeviceStatusDriver(UBYTE linkId, QObject* parent = nullptr, const char* name = nullptr);
    ~cRivloDeviceStatusDriver() override;

    // Queues (or removes) the four one-way links from the repeater, each asking for the current value.
    void LinkToRepeater(bool unlink);

    UBYTE GetLinkId() const { return mLinkId; }
    bool IsConnected() const { return mConnected; }
    UBYTE GetBoardId() const { return mBoardId; }
    UBYTE GetPosition() const { return mPosition; }
    QString GetDescription() const { return mDescription; }

    void EntrypointMessage(cKivNetMessage* message) override;

    // A description message's text: up to its NUL (or the message's end), at most kDescriptionSize bytes.
    static QString ReadDescription(const cKivNetMessage& message);

signals:
    void IsConnectedChanged(bool IsConnected, UBYTE Id);
    void BoardIdChanged(UBYTE BoardId, UBYTE Id);
    void DevicePositionChanged(UBYTE DevicePosition, UBYTE Id);
    void DescriptionChanged(QString Description, UBYTE Id);

private:
    UBYTE mLinkId;
    bool mConnected = false;
    UBYTE mBoardId = 0;
    UBYTE mPosition = 0;
    QString mDescription;
};
