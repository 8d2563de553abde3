// The rotary value widget: the driver's texts over the knob, their layout within the margins, PositionUpdated
// from the network and from a drag, and the connected look of its texts.

#include "Oru-Core/Components/Binding/UserControlDriverWrapper.h"
#include "Oru-Core/Components/Binding/ValueInterpreterQObject.h"
#include "Oru-Core/Components/Controls/RotaryValueWidget.h"
#include "Oru-Core/Components/Pictures/TextDisplay.h"
#include "kit/RecordingListener.h"

#include "../ComponentsTestSupport.h"
#include "BindingTestSupport.h"

#include <memory>
#include <vector>

namespace
{
// Exercises a knob that carries a value text and a units text, fed by a driver, by direct calls or
// by mouse drags. In the driver test a value travels from a router message through the wrapper to
// the knob's position, angle and text, and the GUI side catches up when posted events run. The
// other tests need no driver: they check signal order, text geometry and the texts' active look on
// the bare widget.
const sTextStyle* Style()
{
    return SharedTextStyle(TEXT_STYLE_SWISS_BLACK_CONDENSED_12_WHITE);
}

class RotaryValueWidget : public cBindingRouterFixture
{
protected:
    void TearDown() override
    {
        // The knob goes while the base fixture is still set up, since a wrapper made on it has an
        // object in that fixture's router.
        mKnob.reset();
        cBindingRouterFixture::TearDown();
    }
    std::unique_ptr<cRotaryValueWidget> mKnob = std::make_unique<cRotaryValueWidget>(Style(), nullptr);
};

TEST_F(RotaryValueWidget, TheDriversTextsShowAtOnceAndFollowTheValue)
{
    mKnob->resize(60, 60);
    auto* wrapper = new cUserControlDriverWrapper(sKivCCFormat{0, 0, 0}, mKnob.get(), "Knob Value", 0, 100, 0,
                                                  nullptr, LINEAR);
    mKnob->ConnectTextToDriver(wrapper->GetDriverQObject());
    EXPECT_EQ(mKnob->GetTextDisplay()->GetText(), "0");
    std::vector<float> updates;
    QObject::connect(mKnob.get(), &cRotaryValueWidget::PositionUpdated, [&](float p) { updates.push_back(p); });
    Tick();
    auto listener = std::make_unique<cRecordingListener>("Elsewhere");
    // The two payload bytes form one word, 0 x 256 + 25 = 25. On the range 0 to 100 that is
    // position 0.25, the value expected in the signal and in the angle.
    listener->Send(wrapper->GetNetObject()->GetHandle(), M_CONTINUOUS_CONTROLLER_VALUE, {0, 25});
    Drain();
    RunPostedEvents();
    EXPECT_EQ(mKnob->GetTextDisplay()->GetText(), "25");
    EXPECT_EQ(updates, (std::vector<float>{0.25f})) << "a position from the network is announced";
    EXPECT_EQ(mKnob->GetAngle(), mKnob->AngleOfPosition(0.25f));
    {
        cRegistryLocker lock;
        listener.reset();
    }
}

TEST_F(RotaryValueWidget, ADragAnnouncesTheStoredPositionBeforeThePositionChange)
{
    mKnob->resize(60, 60);
    // Both signals write to one list, so it shows their order as well as their values.
    // std::to_string prints six decimals, hence 0.500000.
    std::vector<std::string> order;
    QObject::connect(mKnob.get(), &cRotaryValueWidget::PositionUpdated,
                     [&](float p) { order.push_back("updated " + std::to_string(p)); });
    QObject::connect(mKnob.get(), &cUserControl::PositionChanged,
                     [&](float p) { order.push_back("changed " + std::to_string(p)); });
    SendMouse(mKnob.get(), QEvent::MouseButtonPress, QPoint(30, 30));
    // The drag is 135 pixels to the right from position 0. Half of a 270 pixel sweep gives 0.5.
    SendMouse(mKnob.get(), QEvent::MouseMove, QPoint(30 + 135, 30));
    SendMouse(mKnob.get(), QEvent::MouseButtonRelease, QPoint(30 + 135, 30));
    EXPECT_EQ(order, (std::vector<std::string>{"updated 0.500000", "changed 0.500000"}));
    mKnob->UpdateToPosSlot(0.5f);
    EXPECT_EQ(order.size(), 2u) << "the same position again is not announced";
}

TEST_F(RotaryValueWidget, TextsAreLaidOutWithinTheMargins)
{
    mKnob->resize(60, 40);
    mKnob->SetTextLayout(0, 10);
    mKnob->GetTextDisplay()->TextChanged("12");
    mKnob->GetUnitsTextDisplay()->TextChanged("dB");
    RunPostedEvents();
    const QRect value = mKnob->GetTextDisplay()->geometry();
    const QRect units = mKnob->GetUnitsTextDisplay()->geometry();
    EXPECT_EQ(value.left(), 10) << "left aligned at the margin";
    // QRect::right() is left + width - 1, so adding 1 places the units directly after the value
    // with no gap or overlap.
    EXPECT_EQ(units.left(), value.right() + 1);
    mKnob->SetTextLayout(2, 10);
    // With a width of 60 and a margin of 10, the last usable pixel is 60 - 1 - 10 = 49.
    EXPECT_EQ(mKnob->GetUnitsTextDisplay()->geometry().right(), 49) << "right aligned at width - 1 - margin";

    // A knob built without a text style has no text display, so callers must expect null here.
    cRotaryValueWidget bare(nullptr);
    bare.resize(50, 50);
    EXPECT_EQ(bare.GetTextDisplay(), nullptr);
}

TEST_F(RotaryValueWidget, TheTextsLookActiveWhileTheEncoderIsAttached)
{
    mKnob->ConnectTextDisplaysToConnection();
    // Connecting twice is deliberate: the texts must still follow the attachment correctly after a
    // repeated call.
    mKnob->ConnectTextDisplaysToConnection();
    int connections = 0;
    QObject::connect(mKnob.get(), &cUserControl::ConnectionChanged, [&](bool) { ++connections; });
    mKnob->ExternalControlSlaved(true);
    // Repeating the same state must not announce it again, so the counter stays at 1.
    mKnob->ExternalControlSlaved(true);
    EXPECT_EQ(connections, 1);
    EXPECT_TRUE(mKnob->GetTextDisplay()->IsActive());
    EXPECT_TRUE(mKnob->GetUnitsTextDisplay()->IsActive());
    mKnob->ExternalControlSlaved(false);
    EXPECT_FALSE(mKnob->GetTextDisplay()->IsActive());
}
} // namespace
