#pragma once

#include "KivNet/Core/KivNetTypes.h"

#include <QObject>

#include <array>

class cRivloDeviceStatusDriver;
class cSocketGroupWidget;

// The I/O patching page's panels of the devices on the remote link. The engine's device status repeater reports
// each device id 0..3 with a connection, a board id and a position; a device is shown on the group widget of its
// position (0 the stage box, 1 its expander, 2 the local expander) once both are known, and leaves it when it
// disconnects or moves. Board id and position usually arrive in that order. GUI thread; the status drivers are
// made and deleted under the registry lock.
class cOutputsDevicePanels : public QObject
{
    Q_OBJECT

public:
    static constexpr int kDevices = 4;
    static constexpr int kPositions = 3;

    explicit cOutputsDevicePanels(QObject* parent);

    // The group widget that shows a device at a position 0..2.
    void SetGroup(int position, cSocketGroupWidget* group);
    cSocketGroupWidget* GetGroup(int position) const { return mGroups[static_cast<size_t>(position)]; }

    // Makes the four status drivers ("Outputs Screen Device Status %d") under the registry lock and links them to
    // the repeater.
    void CreateDrivers();
    // Deletes them; the caller holds the registry lock.
    void DeleteDrivers();

private slots:
    void DeviceIsConnectedChanged(bool IsConnected, UBYTE DeviceId);
    void DeviceBoardIdChanged(UBYTE BoardId, UBYTE DeviceId);
    void DevicePositionChanged(UBYTE DevicePosition, UBYTE DeviceId);

private:
    void HandleDeviceConnection(int device);
    void HandleDeviceDisconnection(int device);

    std::array<cSocketGroupWidget*, kPositions> mGroups{};
    std::array<cRivloDeviceStatusDriver*, kDevices> mDrivers{};
    std::array<bool, kDevices> mDeviceConnected{};
    std::array<UBYTE, kDevices> mDeviceBoardId{};
    std::array<bool, kDevices> mDeviceBoardIdReceived{};
    std::array<UBYTE, kDevices> mDevicePosition{};
    std::array<bool, kDevices> mDevicePositionReceived{};
};
