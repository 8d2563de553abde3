/*
 * Turns raw status reports about remote devices into calls on the group widgets that draw them.
 * The drivers made here signal connection, board id and position separately, and three slots keep
 * the latest value of each in arrays indexed by device id. A first position report puts the device
 * on its panel, using the board id stored before it; a later change of board or position clears
 * the panel and fills it again. The stored position is the link between both directions, since it
 * also tells a disconnect which panel to clear.
 */
#include "Oru-Core/TouchScreen/Forms/OutputsDevicePanels.h"

#include "KivNet/Core/LogRoutines.h"
#include "KivNet/Core/RegistryRouter.h"
#include "Oru-Core/Components/ChannelStrips/SocketGroupWidget.h"
#include "Oru-Core/UIModel/Devices/RivloDeviceStatusDriver.h"

#include <QString>

#include <cstdio>

namespace
{
// Marks a board id or position that is not reported. It lies outside the position range and
// matches no board row, so the later lookups reject it without a special case.
constexpr UBYTE kNone = 255;

// The devices the page knows by board id: shown name and socket counts.
struct sBoardRow
{
    const char* mName;
    UBYTE mInputs;
    UBYTE mOutputs;
};
const sBoardRow kBoards[] = {{"Velta1", 24, 12}, {"Velta2", 8, 4}, {"Velta3", 16, 8}};

// Two id ranges share the same three rows: id 1 and id 17 both give the Velta2 row (17 - 16 = 1).
// Other ids, kNone included, give null. The result points into kBoards itself, so callers may
// compare it by address.
const sBoardRow* BoardOf(UBYTE boardId)
{
    if (boardId <= 2)
    {
        return &kBoards[boardId];
    }
    if (boardId >= 16 && boardId <= 18)
    {
        return &kBoards[boardId - 16];
    }
    return nullptr;
}
} // namespace

cOutputsDevicePanels::cOutputsDevicePanels(QObject* parent)
    : QObject(parent)
{
    // The arrays start zeroed, but 0 is a real board id and a real position, so both are
    // overwritten with kNone before a report can arrive.
    mDeviceBoardId.fill(kNone);
    mDevicePosition.fill(kNone);
}

// The position is not checked here and must be 0 to 2. A position left without a widget stays
// null, which the two handlers at the end test for.
void cOutputsDevicePanels::SetGroup(int position, cSocketGroupWidget* group)
{
    mGroups[static_cast<size_t>(position)] = group;
}

void cOutputsDevicePanels::CreateDrivers()
{
    cRegistryLocker lock;
    char name[64];
    for (int id = 0; id < kDevices; ++id)
    {
        std::snprintf(name, sizeof name, "Outputs Screen Device Status %d", id);
        auto* driver = new cRivloDeviceStatusDriver(static_cast<UBYTE>(id), nullptr, name);
        connect(driver, &cRivloDeviceStatusDriver::IsConnectedChanged, this,
                &cOutputsDevicePanels::DeviceIsConnectedChanged);
        connect(driver, &cRivloDeviceStatusDriver::BoardIdChanged, this, &cOutputsDevicePanels::DeviceBoardIdChanged);
        connect(driver, &cRivloDeviceStatusDriver::DevicePositionChanged, this,
                &cOutputsDevicePanels::DevicePositionChanged);
        // Linking comes after the three connects, so a report raised by the link itself already
        // finds its slot.
        driver->LinkToRepeater(false);
        mDrivers[static_cast<size_t>(id)] = driver;
    }
}

void cOutputsDevicePanels::DeleteDrivers()
{
    // The loop takes a reference to the pointer, so the array entry itself becomes null and a
    // second call has nothing left to delete.
    for (cRivloDeviceStatusDriver*& driver : mDrivers)
    {
        delete driver;
        driver = nullptr;
    }
}

void cOutputsDevicePanels::DeviceIsConnectedChanged(bool IsConnected, UBYTE DeviceId)
{
    if (DeviceId >= kDevices)
    {
        return;
    }
    const size_t id = DeviceId;
    // A connect shows nothing by itself; the panel is filled from the position report. It just
    // checks that the 255 reports which end the previous session have cleared both flags.
    if (IsConnected)
    {
        if (mDeviceBoardIdReceived[id])
        {
            LOG_ERROR("DeviceId %d connected while BoardId was still active", static_cast<int>(DeviceId));
        }
        else if (mDevicePositionReceived[id])
        {
            LOG_ERROR("DeviceId %d connected while DevicePosition was still active", static_cast<int>(DeviceId));
        }
    }
    else if (mDeviceConnected[id])
    {
        // The panel is looked up by the stored position, so the disconnect has to be handled
        // before the position goes back to 255. The test on the old state keeps a repeated
        // disconnect from clearing the panel twice.
        HandleDeviceDisconnection(DeviceId);
    }
    mDeviceConnected[id] = IsConnected;
}

void cOutputsDevicePanels::DeviceBoardIdChanged(UBYTE BoardId, UBYTE DeviceId)
{
    if (DeviceId >= kDevices)
    {
        return;
    }
    const size_t id = DeviceId;
    const bool held = mDeviceBoardIdReceived[id];
    mDeviceBoardId[id] = BoardId;
    if (BoardId == kNone)
    {
        mDeviceBoardIdReceived[id] = false;
        return;
    }
    // A first board id is just stored; the position report that follows shows the device.
    if (!held)
    {
        mDeviceBoardIdReceived[id] = true;
        return;
    }
    if (mDevicePositionReceived[id])
    {
        // The new board id is already stored, which is harmless to the disconnect because it reads
        // just the position. The connect then fills the same panel with the new board's name and
        // socket counts.
        HandleDeviceDisconnection(DeviceId);
        HandleDeviceConnection(DeviceId);
    }
    else
    {
        LOG_ERROR("DeviceId %d changed to BoardId %d without disconnect, no DevicePosition received",
                  static_cast<int>(DeviceId), static_cast<int>(BoardId));
    }
}

void cOutputsDevicePanels::DevicePositionChanged(UBYTE DevicePosition, UBYTE DeviceId)
{
    if (DeviceId >= kDevices)
    {
        return;
    }
    const size_t id = DeviceId;
    if (DevicePosition == kNone)
    {
        mDevicePosition[id] = DevicePosition;
        mDevicePositionReceived[id] = false;
        return;
    }
    if (!mDevicePositionReceived[id])
    {
        mDevicePosition[id] = DevicePosition;
        mDevicePositionReceived[id] = true;
        HandleDeviceConnection(DeviceId);
        return;
    }
    if (!mDeviceBoardIdReceived[id])
    {
        mDevicePosition[id] = DevicePosition;
        LOG_ERROR("DeviceId %d changed to DevicePosition %d without disconnect, no BoardId received",
                  static_cast<int>(DeviceId), static_cast<int>(DevicePosition));
        return;
    }
    // The old position must still be stored during the disconnect. For a move from 0 to 2, group 0
    // is cleared first, then 2 is stored and group 2 is filled.
    HandleDeviceDisconnection(DeviceId);
    mDevicePosition[id] = DevicePosition;
    HandleDeviceConnection(DeviceId);
}

void cOutputsDevicePanels::HandleDeviceConnection(int device)
{
    const size_t id = static_cast<size_t>(device);
    const sBoardRow* board = BoardOf(mDeviceBoardId[id]);
    if (!board)
    {
        LOG_ERROR("Unhandled device board id:%d", static_cast<int>(mDeviceBoardId[id]));
        return;
    }
    // An expander-sized box reported as the stage box sits behind it.
    if (board == &kBoards[1] && mDevicePosition[id] == 0)
    {
        // The corrected position is written back and not just used here, so that a later
        // disconnect clears group 1, where the device was really shown.
        mDevicePosition[id] = 1;
    }
    const UBYTE position = mDevicePosition[id];
    // The range test must come first, because kNone would index past the end of mGroups.
    if (position >= kPositions || !mGroups[position])
    {
        LOG_ERROR("Unhandled device position");
        return;
    }
    mGroups[position]->HandleDeviceConnection(QString::fromLatin1(board->mName), board->mInputs,
                                                    board->mOutputs);
}

void cOutputsDevicePanels::HandleDeviceDisconnection(int device)
{
    const UBYTE position = mDevicePosition[static_cast<size_t>(device)];
    if (position >= kPositions || !mGroups[position])
    {
        LOG_ERROR("Unhandled device position");
        return;
    }
    mGroups[position]->HandleDeviceDisconnection();
}
