/*
 * Checks how cExternalControllerManager ties one screen control at a time to the rotary encoder.
 * Recording listeners stand for the encoder and two controls, and the number of entries in their
 * inform lists shows which parameters are linked. ConnectWidget and the disconnect calls only take
 * full effect on the links once LinkAll() has run, so the counts are read after it.
 */
#include "KivNet/Core/SystemBuilder.h"
#include "Oru-Core/Components/Services/ExternalControllerManagerBase.h"
#include "kit/LogCapture.h"
#include "kit/RecordingListener.h"
#include "kit/RouterFixture.h"

#include <QWidget>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace
{
// A screen control that keeps what it is told.
class cTouchControl : public QWidget
{
    Q_OBJECT

public:
    // The event list belongs to the caller and must outlive the control. Because this Q_OBJECT
    // class is defined in a .cpp file, the .moc file has to be included at its end.
    explicit cTouchControl(std::vector<std::string>* events, const char* name)
        : mEvents(events)
        , mName(name)
    {
    }

public slots:
    void ConnectedToExternalControl() { mEvents->push_back(mName + " connected"); }
    void DisconnectedFromExternalControl() { mEvents->push_back(mName + " disconnected"); }

private:
    std::vector<std::string>* mEvents;
    std::string mName;
};

class ExternalControllerManagerTest : public cRouterFixture
{
protected:
    void SetUp() override
    {
        cRouterFixture::SetUp();
        mRotary = std::make_unique<cRecordingListener>("Control Surface TFT Rotary", 8);
        mA = std::make_unique<cRecordingListener>("Control A", 8);
        mB = std::make_unique<cRecordingListener>("Control B", 8);
    }
    // The listeners go before the base class takes down the router they were created under.
    void TearDown() override
    {
        mB.reset();
        mA.reset();
        mRotary.reset();
        cRouterFixture::TearDown();
    }
    std::unique_ptr<cRecordingListener> mRotary;
    std::unique_ptr<cRecordingListener> mA;
    std::unique_ptr<cRecordingListener> mB;
    cExternalControllerManager mManager;
    std::vector<std::string> mEvents;
};
} // namespace

TEST_F(ExternalControllerManagerTest, TouchingAnotherControlDetachesTheFirstBeforeTheSecondIsLinked)
{
    cTouchControl a(&mEvents, "A");
    cTouchControl b(&mEvents, "B");
    mManager.ConnectWidget(&a, "Control A", 0x1003, 0x1004, cExternalControllerManagerBase::CONTROL_ABSOLUTE);
    LinkAll();
    // The value both ways with the encoder's value, the range one way to the encoder's range.
    EXPECT_EQ(mA->GetNumberOfInformListItems(0x1003), 1);
    EXPECT_EQ(mRotary->GetNumberOfInformListItems(0x1000), 1);
    EXPECT_EQ(mA->GetNumberOfInformListItems(0x1004), 1);
    // The range is 0 here: a relative control has none to pass on.
    mManager.ConnectWidget(&b, "Control B", 0x1001, 0, cExternalControllerManagerBase::CONTROL_RELATIVE);
    LinkAll();
    EXPECT_EQ(mA->GetNumberOfInformListItems(0x1003), 0);
    EXPECT_EQ(mA->GetNumberOfInformListItems(0x1004), 0);
    EXPECT_EQ(mRotary->GetNumberOfInformListItems(0x1000), 0);
    // A relative control: its value both ways with the encoder's delta.
    EXPECT_EQ(mB->GetNumberOfInformListItems(0x1001), 1);
    // The same number means different things on different listeners: 0x1004 is the encoder's delta
    // here, but the range on Control A.
    EXPECT_EQ(mRotary->GetNumberOfInformListItems(0x1004), 1);
    // The first control is told that it has lost the encoder before the second is told that it has
    // it.
    EXPECT_EQ(mEvents, (std::vector<std::string>{"A connected", "A disconnected", "B connected"}));
    EXPECT_EQ(mManager.GetConnectedWidget(), &b);

    cLogCapture log;
    // Control A was already replaced by B, so this request is only logged and B stays connected.
    mManager.DisconnectWidget(&a);
    EXPECT_EQ(log.Count("Attempt to disconnect widget which is not currently connected"), 1);
    mManager.DisconnectCurrentWidget();
    LinkAll();
    EXPECT_EQ(mEvents.back(), "B disconnected");
    EXPECT_EQ(mRotary->GetNumberOfInformListItems(0x1004), 0);
    EXPECT_EQ(mManager.GetConnectedWidget(), nullptr);
}

TEST_F(ExternalControllerManagerTest, ADestroyedControlIsForgotten)
{
    {
        // The inner block destroys the control while it is still connected.
        cTouchControl a(&mEvents, "A");
        mManager.ConnectWidget(&a, "Control A", 0x1003, 0, cExternalControllerManagerBase::CONTROL_ABSOLUTE);
    }
    EXPECT_EQ(mManager.GetConnectedWidget(), nullptr);
    mManager.DisconnectCurrentWidget();
    // The later disconnect finds no control, so no "A disconnected" is added.
    EXPECT_EQ(mEvents, std::vector<std::string>{"A connected"});
    LinkAll();
}

#include "ExternalControllerManagerTest.moc"
