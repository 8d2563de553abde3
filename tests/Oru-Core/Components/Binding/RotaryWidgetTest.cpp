// The rotary widget: position to angle in steps, the drag over its sweep, its sizes and geometry, the image set's
// angles, the press that always asks for the attachment, and a knob that is drawn even without an image set.

#include "Oru-Core/Components/Controls/RotaryWidget.h"

#include "../ComponentsTestSupport.h"

#include <cmath>

namespace
{
class RotaryWidget : public cComponentsTest
{
protected:
    static void Move(QWidget* widget, QPoint to, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        QMouseEvent event(QEvent::MouseMove, to, widget->mapToGlobal(to), Qt::NoButton, Qt::LeftButton, modifiers);
        QApplication::sendEvent(widget, &event);
    }
};

TEST_F(RotaryWidget, PositionsTurnTheKnobInStepsOfItsSweep)
{
    cRotaryWidget knob(nullptr);
    // angle = 45 + 2 x min(trunc(135 p), 135), within 45 to 315.
    for (float p : {0.0f, 0.5f, 1.0f, 0.013f, -0.5f, 2.0f})
    {
        knob.StorePosition(p);
        const float clamped = std::min(1.0f, std::max(0.0f, p));
        EXPECT_EQ(knob.GetAngle(), 45 + 2 * static_cast<int>(clamped * 135)) << p;
        EXPECT_EQ(knob.GetPosition(), clamped);
    }
    knob.StorePosition(0.5f);
    EXPECT_EQ(knob.GetAngle(), 179);

    sRotaryImages images{QImage(60, 60, QImage::Format_ARGB32), QImage(60, 60, QImage::Format_ARGB32),
                         QImage(60, 60, QImage::Format_ARGB32), QImage(20, 20, QImage::Format_ARGB32), 135, 225, 20,
                         20, 2};
    images.mPointer.fill(Qt::white);
    knob.SetRotaryImages(&images, true);
    EXPECT_EQ(knob.size(), QSize(60, 60));
    knob.StorePosition(1.0f);
    EXPECT_EQ(knob.GetAngle(), 270);
    knob.StorePosition(0.0f);
    EXPECT_EQ(knob.GetAngle(), 0);
}

TEST_F(RotaryWidget, ADragOfTheSweepTakesTheWholeRangeAndAPressAlwaysAsksForTheAttachment)
{
    struct sCase
    {
        QPoint move;
        Qt::KeyboardModifiers modifiers;
        float expected;
    };
    const sCase cases[] = {{{270, 0}, Qt::NoModifier, 1.0f},
                           {{270, 0}, Qt::ControlModifier, 0.125f},
                           {{10, 10}, Qt::NoModifier, 0.0f},
                           {{0, -27}, Qt::NoModifier, 0.1f}};
    for (const sCase& c : cases)
    {
        cRotaryWidget knob(nullptr);
        knob.resize(40, 40);
        knob.StorePosition(0.0f);
        int toggles = 0;
        QObject::connect(&knob, &cUserControl::ToggleConnection, [&] { ++toggles; });
        SendMouse(&knob, QEvent::MouseButtonPress, QPoint(20, 20));
        EXPECT_TRUE(knob.IsTouched());
        Move(&knob, QPoint(20, 20) + c.move, c.modifiers);
        SendMouse(&knob, QEvent::MouseButtonRelease, QPoint(20, 20) + c.move);
        EXPECT_NEAR(knob.GetPosition(), c.expected, 1e-6f) << c.move.x() << "," << c.move.y();
        EXPECT_EQ(toggles, 1) << "a press asks to toggle even when it drags";
    }
}

TEST_F(RotaryWidget, SizesGeometryAndAKnobDrawnWithoutImages)
{
    cRotaryWidget knob(nullptr);
    const QSize before = knob.size();
    knob.SetRotarySize(4);
    EXPECT_EQ(knob.size(), before);
    knob.SetRotarySize(1);
    EXPECT_EQ(knob.size(), QSize(40, 40));

    cRotaryWidget wide(nullptr);
    wide.resize(80, 40);
    wide.StorePosition(0.5f);
    RunPostedEvents();
    const QImage picture = Rendered(wide);
    EXPECT_EQ(wide.GetRadius(), 16.0f);
    EXPECT_EQ(wide.GetKnobCorner(), QPointF(24, 4));
    // The gloss at (r - 5, r - 5) of the widget, r = floor(0.4 x min(80, 40)).
    const double r = std::floor(0.4 * 40);
    EXPECT_EQ(wide.GetGlossCentre(), QPointF(r - 5, r - 5));
    // The pointer at 179 degrees points up from the centre: bright pixels above the centre, a dark disc around
    // (the gloss, up and left of the knob, dims the pointer of a knob off to the right, but not into the disc).
    EXPECT_GT(qGray(picture.pixel(40, 10)), qGray(picture.pixel(30, 26)) + 60) << "a bright pointer";
    EXPECT_LT(qGray(picture.pixel(30, 26)), 140) << "on a dark knob";
}
} // namespace
