#include "Common/AddressBook/EngineObjectNames.h"
#include "Common/Audio/IO/RivloDeviceStatusRepeater.h"
#include "Oru-Core/UIModel/Devices/RivloDeviceStatusDriver.h"
#include "kit/LogCapture.h"
#include "kit/RecordingListener.h"
#include "kit/RouterFixture.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace
{
class RivloDeviceStatusDriverTest : public cRouterFixture
{
protected:
    void SetUp() override
    {
        cRouterFixture::SetUp();
        mRepeater = std::make_unique<cRecordingListener>(cRivloDeviceStatusDriver::kRepeaterName, 0x30);
        mDriver = std::make_unique<cRivloDeviceStatusDriver>(2);
        QObject::connect(mDriver.get(), &cRivloDeviceStatusDriver::IsConnectedChanged,
                         [this](bool connected, UBYTE id) { mEvents.push_back("connected " + std::to_string(connected) + " " + std::to_string(id)); });
        QObject::connect(mDriver.get(), &cRivloDeviceStatusDriver::BoardIdChanged,
                         [this](UBYTE board, UBYTE id) { mEvents.push_back("board " + std::to_string(board) + " " + std::to_string(id)); });
        QObject::connect(mDriver.get(), &cRivloDeviceStatusDriver::DevicePositionChanged,
                         [this](UBYTE position, UBYTE id) { mEvents.push_back("position " + std::to_string(position) + " " + std::to_string(id)); });
        QObject::connect(mDriver.get(), &cRivloDeviceStatusDriver::DescriptionChanged,
                         [this](QString text, UBYTE id) { mEvents.push_back("description " + text.toStdString() + " " + std::to_string(id)); });
    }
    void TearDown() override
    {
        mDriver.reset();
        mRepeater.reset();
        cRouterFixture::TearDown();
    }
    void FromRepeater(UWORD method, const std::vector<UBYTE>& data)
    {
        mRepeater->Send(mDriver->GetHandle(), method, data);
        Drain();
    }

    std::unique_ptr<cRecordingListener> mRepeater;
    std::unique_ptr<cRivloDeviceStatusDriver> mDriver;
    std::vector<std::string> mEvents;
};
} // namespace

// The four links of link 2 ask the repeater for 0x1006, 0x1012, 0x100E and 0x1022, each with the current value.
TEST_F(RivloDeviceStatusDriverTest, LinksToItsLinksParametersOfTheRepeater)
{
    mDriver->LinkToRepeater(false);
    LinkAll();
    std::vector<std::pair<int, int>> links;
    for (const cKivNetMessage& message : mRepeater->WithMethod(M_OBJECT_ADD_TO_INFORM_LIST))
    {
        EXPECT_EQ(message.GetUWORD(2), mDriver->GetHandle());
        EXPECT_EQ(message.GetUBYTE(9), 1);
        links.emplace_back(message.GetUWORD(6), message.GetUWORD(4));
    }
    const std::vector<std::pair<int, int>> expected = {
        {0x1006, 0x1000}, {0x1012, 0x1001}, {0x100E, 0x1002}, {0x1022, 0x1003}};
    EXPECT_EQ(links, expected);
    EXPECT_EQ(mDriver->GetName(), std::string("Rivlo Device 2 Status Driver"));
}

// Every message gives its signal with the link id, changed or not; a description ends at its NUL or at the end
// of the message; a message without data changes nothing.
TEST_F(RivloDeviceStatusDriverTest, MessagesBecomeSignals)
{
    FromRepeater(0x1000, {1});
    FromRepeater(0x1000, {1});
    FromRepeater(0x1001, {7});
    FromRepeater(0x1002, {3});
    FromRepeater(0x1003, {'S', 'B', '1', 0, 'x'});
    FromRepeater(0x1003, {'E', 'X'});
    cLogCapture log;
    FromRepeater(0x1001, {});
    EXPECT_EQ(log.Count("Device status message 0x1001 without data"), 1);
    const std::vector<std::string> expected = {"connected 1 2", "connected 1 2", "board 7 2", "position 3 2",
                                               "description SB1 2", "description EX 2"};
    EXPECT_EQ(mEvents, expected);
    EXPECT_TRUE(mDriver->IsConnected());
    EXPECT_EQ(mDriver->GetBoardId(), 7);
    EXPECT_EQ(mDriver->GetDescription(), "EX");
}

// Against the engine's own repeater: a device record of the master node on link 1 reaches the driver of link 1
// as connected, board id, position and the repeater's description of the device.
class RivloDeviceStatusDriverAndRepeaterTest : public cRouterFixture
{
};

TEST_F(RivloDeviceStatusDriverAndRepeaterTest, ARecordReachesTheDriverOfItsLink)
{
    {
        // The master node the repeater takes its records from.
        cRecordingListener node(ObjectName(OBJECT_RIVLO_MASTER_NODE));
        cRivloDeviceStatusRepeater repeater;
        cRivloDeviceStatusDriver driver(1);
        std::vector<std::string> descriptions;
        QObject::connect(&driver, &cRivloDeviceStatusDriver::DescriptionChanged,
                         [&descriptions](QString text, UBYTE) { descriptions.push_back(text.toStdString()); });
        driver.LinkToRepeater(false);
        LinkAll();
        std::vector<UBYTE> record(20, 0);
        record[0] = 1;  // slot
        record[7] = 1;  // present
        record[8] = 1;  // board id
        record[10] = 1; // link port
        record[11] = 1; // position
        node.Send(repeater.GetHandle(), static_cast<UWORD>(cRivloDeviceStatusRepeater::P_RECORD + 1), record);
        Drain();
        EXPECT_TRUE(driver.IsConnected());
        EXPECT_EQ(driver.GetBoardId(), 1);
        EXPECT_EQ(driver.GetPosition(), 1);
        ASSERT_FALSE(descriptions.empty());
        EXPECT_EQ(driver.GetDescription().toStdString(), repeater.GetDeviceDescription(1));
        EXPECT_FALSE(driver.GetDescription().isEmpty());
    }
}
