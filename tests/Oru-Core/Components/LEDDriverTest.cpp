// LED drivers against the engine on the simulated board: an indicator follows a pre-amp's phantom power as the
// engine changes it.

#include "Oru-Core/Components/Meters/LEDWidget.h"
#include "Oru-Core/Components/Meters/LEDWidgetDriver.h"

#include "Common/Audio/IO/AnalogueInput.h"
#include "ComponentsTestSupport.h"
#include "KivNet/Core/SystemBuilder.h"
#include "kit/EngineRootFixture.h"
#include "kit/LogCapture.h"
#include "kit/MessagePump.h"
#include "kit/WaitUntil.h"

#include <QApplication>

#include <atomic>
#include <thread>

namespace
{
constexpr const char* kPreamp = "Surface Analogue Input, Number 01";

// Counts the paint events a widget receives.
class cPaintCounter : public QObject
{
public:
    bool eventFilter(QObject*, QEvent* event) override
    {
        mPaints += event->type() == QEvent::Paint ? 1 : 0;
        return false;
    }
    int mPaints = 0;
};

class LEDDriverTest : public cEngineRootFixture
{
protected:
    void SetUp() override
    {
        cEngineRootFixture::SetUp();
        ASSERT_EQ(BuildEngine().GetStatus(), cMardoBox::STATUS_STARTED);
        mPreamp = dynamic_cast<cAnalogueInput*>(Router()->FindObject(kPreamp));
        ASSERT_NE(mPreamp, nullptr);
        mLED.resize(16, 16);
        mLED.show();
        RunPostedEvents();
    }
    void TearDown() override
    {
        {
            cRegistryLocker lock;
            delete mDriver;
            mDriver = nullptr;
        }
        cEngineRootFixture::TearDown();
    }

    void Bind(const char* name)
    {
        cRegistryLocker lock;
        mDriver = new cLEDWidgetDriver(&mLED, name);
        mDriver->Link(kPreamp, sPreAmpParameters::P_PHANTOM_POWER, false);
    }
    // The engine switches phantom power, as a recall or the surface would.
    void SetPhantom(bool on)
    {
        cRegistryLocker lock;
        mPreamp->SetPhantomPower(on);
    }

    cAnalogueInput* mPreamp = nullptr;
    cLEDWidget mLED;
    cLEDWidgetDriver* mDriver = nullptr;
};
} // namespace

TEST_F(LEDDriverTest, TheLampFollowsTheEnginesParameterAndRepaintsOncePerBurst)
{
    SetPhantom(true);
    Drain();
    Bind("Input 1 Phantom LED");
    EXPECT_EQ(mLED.objectName(), "Input 1 Phantom LED");
    EXPECT_EQ(Router()->FindObject("Input 1 Phantom LED"), mDriver->GetNetObject());
    LinkAll(200);
    EXPECT_TRUE(mLED.GetState()) << "the link delivers the current state at once";

    cPaintCounter counter;
    RunPostedEvents();
    mLED.installEventFilter(&counter);
    for (bool on : {false, true, false, true, false})
    {
        SetPhantom(on);
    }
    Drain();
    EXPECT_FALSE(mLED.GetState());
    EXPECT_EQ(counter.mPaints, 0) << "nothing is painted at once";
    RunPostedEvents();
    EXPECT_EQ(counter.mPaints, 1) << "one repaint for the burst";

    // Unlinked, the lamp no longer follows.
    mDriver->Link(kPreamp, sPreAmpParameters::P_PHANTOM_POWER, true);
    LinkAll(200);
    SetPhantom(true);
    Drain();
    EXPECT_FALSE(mLED.GetState());
    {
        cRegistryLocker lock;
        delete mDriver;
        mDriver = nullptr;
    }
    EXPECT_EQ(Router()->FindObject("Input 1 Phantom LED"), nullptr);
}

TEST_F(LEDDriverTest, StatesFromTheDispatchThreadRepaintOnTheGuiThread)
{
    Bind("Threaded Phantom LED");
    LinkAll(200);
    cPaintCounter counter;
    mLED.installEventFilter(&counter);
    // A paint still owed to the lamp's showing (a slow run can deliver it late) is no change: the lamp is painted
    // at once here, which leaves nothing owed, and what is painted before the changes is left out of the bound.
    mLED.repaint();
    for (int i = 0; i < 5; ++i)
    {
        RunPostedEvents();
        QApplication::processEvents();
    }
    const int beforeChanges = counter.mPaints;
    std::atomic<bool> done{false};
    std::thread dispatch([&] {
        // 201 changes from off: the lamp ends lit, so the merged repaints cannot all fall away.
        for (int i = 0; i < 201; ++i)
        {
            SetPhantom(i % 2 == 0);
            DrainMessages(100000);
        }
        done = true;
    });
    while (!done)
    {
        QApplication::processEvents();
    }
    dispatch.join();
    // The lamp's repaint hops through the event loop (a posted update, then the paint): it is waited for.
    EXPECT_TRUE(WaitUntil([&] { return counter.mPaints > beforeChanges; }, 5000, [] { RunPostedEvents(); }));
    for (int i = 0; i < 5; ++i)
    {
        RunPostedEvents();
    }
    EXPECT_TRUE(mLED.GetState()); // the last change switched it on
    EXPECT_LE(counter.mPaints - beforeChanges, 201) << "repaints are merged, never more than the changes";
}

TEST_F(LEDDriverTest, TheSignalDriverPublishesTheStateAndMisuseIsLogged)
{
    cLEDDriverQObject* driver = nullptr;
    {
        cRegistryLocker lock;
        driver = new cLEDDriverQObject("Phantom State");
    }
    std::vector<int> states;
    QObject::connect(driver, &cLEDDriverQObject::StateChanged, [&](UBYTE state) { states.push_back(state); });
    driver->Link(kPreamp, sPreAmpParameters::P_PHANTOM_POWER, false);
    LinkAll(200);
    SetPhantom(true);
    Drain();
    EXPECT_EQ(driver->GetState(), 1);
    EXPECT_EQ(states, (std::vector<int>{0, 1}));

    cLogCapture log;
    driver->Link(nullptr, sPreAmpParameters::P_PHANTOM_POWER, false);
    EXPECT_TRUE(log.Contains("LED link without a path"));
    {
        cRegistryLocker lock;
        cLEDWidgetDriver orphan(nullptr, "Orphan LED");
        orphan.SetState(1); // dropped
    }
    EXPECT_TRUE(log.Contains("LED driver Orphan LED without a widget"));
    cRegistryLocker lock;
    delete driver;
}
