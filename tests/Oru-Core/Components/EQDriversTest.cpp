// The EQ control drivers: the high-pass band of a parametric graph mirrored both ways without echo, and the
// controls of an EQ band shown and hidden by the band type.

#include "Oru-Core/Components/Binding/EQUserControlVisibility.h"
#include "Oru-Core/Components/Graphs/HPFWidgetDriver.h"
#include "kit/LogCapture.h"
#include "kit/RecordingListener.h"
#include "kit/RouterFixture.h"

#include "Binding/BindingTestSupport.h"
#include "ComponentsTestSupport.h"

#include <memory>

namespace
{
// A graph's high-pass band as the user and the driver see it.
class cBandGraph : public QWidget, public cHPFBandInterface
{
public:
    // The setters only store and tell nobody, so the driver has to read the getters to notice a
    // change. There is no getter for the in state, which therefore travels only from the network
    // to the graph.
    void SetHPFIn(bool in) override { mIn = in; }
    void SetHPFFrequency(UWORD frequencyCode) override { mFrequency = frequencyCode; }
    void SetHPFType(int type) override { mType = type; }
    UWORD GetHPFFrequency() const override { return mFrequency; }
    int GetHPFType() const override { return mType; }

    bool mIn = false;
    UWORD mFrequency = 0;
    int mType = 0;
};

// Pairs the driver under test with a recording listener that plays the network side; both are
// created and destroyed under the registry lock.
class HPFWidgetDriver : public cRouterFixture
{
protected:
    void SetUp() override
    {
        cRouterFixture::SetUp();
        cRegistryLocker lock;
        // The graph is passed twice because it is both the widget and the band interface. The
        // driver also gives the widget its own name, as the first test checks.
        mDriver = std::make_unique<cHPFWidgetDriver>("Input HPF Graph", &mGraph, &mGraph);
        mBand = std::make_unique<cRecordingListener>("HPF Band");
    }
    void TearDown() override
    {
        {
            // The inner block releases the lock before the base TearDown runs, and both objects
            // are gone by then.
            cRegistryLocker lock;
            mDriver.reset();
            mBand.reset();
        }
        cRouterFixture::TearDown();
    }
    // Drains before returning, so a caller can look at the graph straight away.
    void Receive(UWORD method, const std::vector<UBYTE>& data)
    {
        mBand->Send(mDriver->GetHandle(), method, data);
        Drain();
    }

    cBandGraph mGraph;
    std::unique_ptr<cHPFWidgetDriver> mDriver;
    std::unique_ptr<cRecordingListener> mBand;
};

TEST_F(HPFWidgetDriver, TheBandFollowsTheNetworkAndTheUsersChangesGoOutWithoutEcho)
{
    EXPECT_EQ(mGraph.objectName(), "Input HPF Graph");
    mBand->ListenTo(*mDriver, cHPFWidgetDriver::P_FREQUENCY);
    mBand->ListenTo(*mDriver, cHPFWidgetDriver::P_TYPE);
    Drain();
    // Clears whatever subscribing brought in, so the two messages counted below come from SendAll
    // alone.
    mBand->Clear();
    mDriver->SendAll();
    Drain();
    ASSERT_EQ(mBand->Messages().size(), 2u);
    EXPECT_EQ(mBand->Messages()[0].mMethod, cHPFWidgetDriver::P_TYPE) << "the type goes before the frequency";
    EXPECT_EQ(mBand->Messages()[1].mMethod, cHPFWidgetDriver::P_FREQUENCY);

    mBand->Clear();
    Receive(cHPFWidgetDriver::P_HPF_IN, {1});
    // The high byte comes first: 0x12, 0x34 is read as 0x1234.
    Receive(cHPFWidgetDriver::P_FREQUENCY, {0x12, 0x34});
    Receive(cHPFWidgetDriver::P_TYPE, {2});
    EXPECT_TRUE(mGraph.mIn);
    EXPECT_EQ(mGraph.mFrequency, 0x1234);
    EXPECT_EQ(mGraph.mType, 2);
    // A tick makes the driver compare the graph with the values it last knew. Received values must
    // count as known, or this tick would send them straight back.
    Tick();
    Drain();
    EXPECT_TRUE(mBand->Messages().empty()) << "values from the network are not sent back";

    // Writing the fields directly stands for the user moving the band; nothing goes out until the
    // next tick.
    mGraph.mFrequency = 0x2000;
    mGraph.mType = 1;
    Tick();
    Drain();
    ASSERT_EQ(mBand->Count(cHPFWidgetDriver::P_FREQUENCY), 1);
    EXPECT_EQ(mBand->WithMethod(cHPFWidgetDriver::P_FREQUENCY)[0].GetUWORD(0), 0x2000);
    ASSERT_EQ(mBand->Count(cHPFWidgetDriver::P_TYPE), 1);
    EXPECT_EQ(mBand->WithMethod(cHPFWidgetDriver::P_TYPE)[0].GetUBYTE(0), 1);
    Tick();
    Drain();
    // The list has not been cleared since the user's change, so 2 is still the one frequency and
    // the one type from the tick before.
    EXPECT_EQ(mBand->Messages().size(), 2u) << "an unchanged band sends nothing";

    Receive(cHPFWidgetDriver::P_HPF_IN, {0});
    EXPECT_FALSE(mGraph.mIn);
}

TEST_F(HPFWidgetDriver, ShortMessagesChangeNothing)
{
    cLogCapture log;
    // One byte is too few for a UWORD, and the empty message below too few for a UBYTE. Neither
    // may be applied in part.
    Receive(cHPFWidgetDriver::P_FREQUENCY, {0x12});
    Receive(cHPFWidgetDriver::P_TYPE, {});
    EXPECT_EQ(mGraph.mFrequency, 0);
    EXPECT_EQ(mGraph.mType, 0);
    // Subscribed before the tick, since without a listener the count of 0 below would prove
    // nothing.
    mBand->ListenTo(*mDriver, cHPFWidgetDriver::P_FREQUENCY);
    Drain();
    Tick();
    Drain();
    EXPECT_EQ(mBand->Count(cHPFWidgetDriver::P_FREQUENCY), 0);
}

TEST(EQUserControlVisibility, TheBandTypeShowsItsControls)
{
    QWidget form;
    form.resize(100, 100);
    // The form owns the controls as their Qt parent and deletes them when it goes out of scope.
    cPlainUserControl* controls[3] = {new cPlainUserControl(&form), new cPlainUserControl(&form),
                                      new cPlainUserControl(&form)};
    form.show();
    cEQUserControlVisibilityManager manager(nullptr);
    // Type 3 hides the third control once the controls are set, as the first case below shows, so
    // seeing it here means the call did nothing.
    manager.SetVisibility(3);
    RunPostedEvents();
    EXPECT_TRUE(controls[2]->isVisible()) << "controls not yet set ignore every band type";

    manager.SetUserControls(controls[0], controls[1], controls[2]);
    struct sCase
    {
        UBYTE type;
        bool shown[3];
    };
    // Types 3 and 4 leave only the first control, 1 and 2 hide just the second, and the others
    // show all three. The order alternates between hiding and showing, so a manager that only ever
    // hid controls would fail at the second row.
    const sCase cases[] = {{3, {true, false, false}}, {0, {true, true, true}},  {1, {true, false, true}},
                           {4, {true, false, false}}, {2, {true, false, true}},  {5, {true, true, true}},
                           {7, {true, true, true}},   {6, {true, true, true}}};
    for (const sCase& c : cases)
    {
        manager.SetVisibility(c.type);
        RunPostedEvents();
        for (int i = 0; i < 3; ++i)
        {
            EXPECT_EQ(controls[i]->isVisible(), c.shown[i]) << int(c.type) << " control " << i;
        }
    }
}
} // namespace
