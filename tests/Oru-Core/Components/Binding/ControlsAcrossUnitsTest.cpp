// A bound control and another unit on the bus over TCP: the other unit (tests/helpers/KivNetTestUnit.cpp, in a
// process of its own) changes the parameter the control is linked to; the control moves, its driver passes the
// value on to its other listeners once and never sends it again; a drag afterwards does go out.

#include "KivNet/Core/SystemBuilder.h"
#include "Oru-Core/Components/Binding/UserControlDriverWrapper.h"
#include "Oru-Core/Components/Binding/ValueInterpreterQObject.h"
#include "Oru-Core/Components/Controls/ValueWidget.h"
#include "kit/ServedUnitConnection.h"
#include "kit/WaitUntil.h"

#include "../ComponentsTestSupport.h"
#include "BindingTestSupport.h"

#include <cmath>
#include <memory>

namespace
{
constexpr UWORD kValue = PARAMETER_BASE + 0;

class ControlsAcrossUnits : public cBindingRouterFixture
{
protected:
    void SetUp() override
    {
        mUnit = cTestUnitProcess::StartServing(QStringLiteral(KIVNET_TEST_UNIT), QStringLiteral("Other Screen"),
                                               {"--object", "Echo", "--hello-timeout-ms", "30000"});
        ASSERT_TRUE(mUnit->IsReady());
        ConnectToServedUnit(*mUnit);
        cBindingRouterFixture::SetUp();
    }
    void TearDown() override
    {
        mWidget.reset();
        cBindingRouterFixture::TearDown();
        DisconnectFromServedUnit(mUnit);
    }
    void Pass()
    {
        Tick();
        Drain();
        RunPostedEvents();
    }

    std::unique_ptr<cTestUnitProcess> mUnit;
    std::unique_ptr<cValueWidget> mWidget;
};

TEST_F(ControlsAcrossUnits, AChangeFromAnotherUnitMovesTheControlAndIsNotSentBack)
{
    mWidget = std::make_unique<cValueWidget>(SharedTextStyle(TEXT_STYLE_ARIAL_12_WHITE), cValueWidget::LAYOUT_PLAIN,
                                             nullptr);
    mWidget->resize(120, 40);
    auto* wrapper =
        new cUserControlDriverWrapper(sKivCCFormat{0, 0, 0}, mWidget.get(), "Screen Delay", 0, 4800, 0, nullptr, LINEAR);
    // Both ways with the other unit's value; the other unit's echo watcher hears whatever the driver sends.
    wrapper->Link("127.0.0.1/Test Object", kValue, 0);
    AddParameterLink("Screen Delay", kValue, "127.0.0.1/Echo", kValue, false, false, false);
    ASSERT_TRUE(WaitUntil([] { return !GetSystemBuilder()->IsLinking(); }, 15000, [this] { Pass(); }));
    ASSERT_TRUE(mUnit->AskUntil("count 0", "count (\\d+)", "1", 15000)) << "the driver listens to the other unit";

    mUnit->Send("set 0|2400");
    EXPECT_TRUE(WaitUntil([this] { return mWidget->GetPosition() == 0.5f; }, 10000, [this] { Pass(); }))
        << "the other unit's 2400 of 0 to 4800 moves the control to its middle";
    for (int i = 0; i < 10; ++i)
    {
        Pass();
    }

    // A drag of 27 pixels of 270 from the middle: a tenth of the range more, sent on the next tick.
    SendMouse(mWidget.get(), QEvent::MouseButtonPress, QPoint(50, 20));
    SendMouse(mWidget.get(), QEvent::MouseMove, QPoint(77, 20));
    SendMouse(mWidget.get(), QEvent::MouseButtonRelease, QPoint(77, 20));
    const UWORD dragged = static_cast<UWORD>(std::floor(0.6 * 4800 + 0.5));
    const QString draggedLine = QStringLiteral("got 1000 %1").arg(dragged, 4, 16, QLatin1Char('0'));
    EXPECT_TRUE(WaitUntil([&] { return mUnit->Printed(draggedLine); }, 10000, [this] { Pass(); }))
        << "the drag goes out";
    // The driver tells its other listeners of the new value once, when it arrives; a tick sending it again would
    // have reached the watcher before the drag, on the same connection.
    EXPECT_EQ(mUnit->Lines().count(QStringLiteral("got 1000 0960")), 1) << "the other unit's 2400 was sent again";
}
} // namespace
