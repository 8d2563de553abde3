/*
 * Exercises the endless knob on its own, without a bus or a real control. Deltas are applied
 * directly or made by mouse drags, and the resulting angle, signals and listener calls are
 * compared with values worked out separately. The attachment is tested from the knob's side only:
 * it emits requests, and the test plays the part of the control by telling it that it was
 * connected or disconnected. Layout and painting use plain coloured squares, so one pixel
 * identifies the layer on top.
 */
#include "Oru-Core/Components/Controls/InfiniteRotaryWidget.h"

#include "ComponentsTestSupport.h"

#include <vector>

namespace
{
// The angle after a delta, as one turn of the knob is defined: angle + delta x degrees per step, brought into
// 0..359 by adding or subtracting 360 as often as needed.
int Turned(int angle, int delta, int degreesPerStep)
{
    // Works in int, so large deltas do not overflow before wrapping. From 0, a delta of -1000 at 3
    // degrees per step gives -3000, and adding 360 nine times brings it to 240.
    int turned = angle + delta * degreesPerStep;
    while (turned >= 360)
    {
        turned -= 360;
    }
    while (turned < 0)
    {
        turned += 360;
    }
    return turned;
}

QImage Plain(const QColor& colour, int width, int height)
{
    QImage image(width, height, QImage::Format_ARGB32);
    image.fill(colour);
    return image;
}

// A stand-in image set: plain squares, the base 40 x 40, the pointer 20 x 20 at (10, 10).
sRotaryImageSet StandInImages(UWORD degreesPerStep)
{
    sRotaryImageSet set;
    set.mBaseImage = Plain(Qt::red, 40, 40);
    set.mAttachedBaseImage = Plain(Qt::green, 40, 40);
    // Black at about half opacity darkens whatever lies under it, so a covered base no longer
    // shows its pure colour.
    set.mDisabledOverlay = Plain(QColor(0, 0, 0, 128), 40, 40);
    set.mPointerImage = Plain(Qt::blue, 20, 20);
    set.mPointerZeroAngle = 45;
    set.mPointerLeft = 10;
    set.mPointerTop = 10;
    set.mDegreesPerStep = degreesPerStep;
    return set;
}

// Keeps the sender and the delta of each call in two lists of equal length, in the order of
// arrival.
class cRecordingDeltaListener : public cDeltaChangeListener
{
public:
    void DeltaChanged(cInfiniteRotaryWidget* rotary, SWORD delta) override
    {
        mRotaries.push_back(rotary);
        mDeltas.push_back(delta);
    }
    std::vector<cInfiniteRotaryWidget*> mRotaries;
    std::vector<SWORD> mDeltas;
};

class InfiniteRotaryWidgetTest : public cComponentsTest
{
};
} // namespace

TEST_F(InfiniteRotaryWidgetTest, DeltasTurnTheKnobAndWrapAroundTheCircle)
{
    struct sCase
    {
        UWORD mStep;
        std::vector<SWORD> mDeltas;
    } cases[] = {
        {15, {10}},       // 150
        {15, {23, 2}},    // past 359
        {7, {-1}},        // below 0
        {3, {500}},       // more than one turn
        {3, {-1000, 7}},  // several turns down
        {90, {4, 0, 8}},  // whole turns: no movement
    };
    for (const sCase& c : cases)
    {
        SCOPED_TRACE(testing::Message() << "step " << c.mStep);
        // The knob is given the address of the image set, so the set is declared first and
        // outlives it.
        const sRotaryImageSet images = StandInImages(c.mStep);
        cInfiniteRotaryWidget knob(&images, true);
        cRecordingDeltaListener listener;
        knob.AddListener(&listener);
        std::vector<float> moved;
        QObject::connect(&knob, &cInfiniteRotaryWidget::PositionChanged, [&](float p) { moved.push_back(p); });
        int angle = 0;
        int moves = 0;
        for (SWORD delta : c.mDeltas)
        {
            const int next = Turned(angle, delta, c.mStep);
            // Counts only the deltas that change the angle. In the last case 4 x 90 and 8 x 90
            // degrees are whole turns and 0 is no turn, so no signal is expected at all.
            moves += next != angle ? 1 : 0;
            angle = next;
            knob.ApplyDelta(delta);
            EXPECT_EQ(knob.GetAngle(), angle);
        }
        EXPECT_EQ(static_cast<int>(moved.size()), moves) << "no position signal for a delta that leaves the angle";
        EXPECT_EQ(listener.mDeltas, c.mDeltas) << "every delta reaches the listeners";
        // The case of whole turns leaves the list empty, and calling back() on an empty vector is
        // undefined.
        if (!moved.empty())
        {
            EXPECT_EQ(moved.back(), static_cast<float>(angle));
        }
    }
}

TEST_F(InfiniteRotaryWidgetTest, ListenersAreHeldOnceAndInOrder)
{
    cInfiniteRotaryWidget knob;
    cRecordingDeltaListener first;
    cRecordingDeltaListener second;
    knob.AddListener(&first);
    knob.AddListener(&second);
    // A second registration is ignored, as is a null listener. Otherwise the next delta would be
    // recorded twice by the first listener.
    knob.AddListener(&first);
    knob.AddListener(nullptr);
    knob.ApplyDelta(3); // no image set: the knob cannot turn, the listeners still hear it
    EXPECT_EQ(knob.GetAngle(), 0);
    EXPECT_EQ(first.mDeltas, std::vector<SWORD>{3});
    EXPECT_EQ(second.mDeltas, std::vector<SWORD>{3});
    EXPECT_EQ(first.mRotaries, std::vector<cInfiniteRotaryWidget*>{&knob});
    knob.RemoveListener(&first);
    // Removing a listener that is no longer registered has no effect, and the other one goes on
    // hearing deltas.
    knob.RemoveListener(&first);
    knob.ApplyDelta(-1);
    EXPECT_EQ(first.mDeltas.size(), 1u);
    EXPECT_EQ(second.mDeltas, (std::vector<SWORD>{3, -1}));
}

TEST_F(InfiniteRotaryWidgetTest, DraggingRightAndUpTurnsForwardAndLeavesTheLastDeltaPending)
{
    const sRotaryImageSet images = StandInImages(2);
    cInfiniteRotaryWidget knob(&images, true);
    knob.SetExternalControlBlocked(true); // no attachment asked for here
    SendMouse(&knob, QEvent::MouseButtonPress, QPoint(10, 10));
    EXPECT_TRUE(knob.IsDragging());
    EXPECT_EQ(knob.cursor().shape(), Qt::BlankCursor);
    // (x - last x) - (y - last y): right 5 and up 2 is 7; then left 1 and down 3 is -4.
    SendMouse(&knob, QEvent::MouseMove, QPoint(15, 8));
    SendMouse(&knob, QEvent::MouseMove, QPoint(14, 11));
    // At 2 degrees per step, 7 turns the knob to 14, and -4 takes it back to 6.
    EXPECT_EQ(knob.GetAngle(), Turned(Turned(0, 7, 2), -4, 2));
    // A new move replaces the pending delta instead of adding to it; the sum would be 3. Taking
    // the delta clears it, so the next call returns 0.
    EXPECT_EQ(static_cast<SWORD>(knob.TakeDelta()), -4) << "only the second move's delta is pending";
    EXPECT_EQ(knob.TakeDelta(), 0);
    SendMouse(&knob, QEvent::MouseButtonRelease, QPoint(14, 11));
    EXPECT_FALSE(knob.IsDragging());
    EXPECT_NE(knob.cursor().shape(), Qt::BlankCursor);
    // Moving without a button after the release must not turn the knob, so the angle stays at 6.
    SendMouse(&knob, QEvent::MouseMove, QPoint(30, 11), Qt::NoButton);
    EXPECT_EQ(knob.GetAngle(), Turned(Turned(0, 7, 2), -4, 2));
}

TEST_F(InfiniteRotaryWidgetTest, APressTogglesTheAttachmentInsteadOfDragging)
{
    const sRotaryImageSet images = StandInImages(1);
    cInfiniteRotaryWidget knob(&images, true);
    ASSERT_TRUE(knob.IsConnectable());
    knob.SetPressTogglesConnection(true);
    int toggles = 0;
    QObject::connect(&knob, &cInfiniteRotaryWidget::ToggleConnection, [&] { ++toggles; });
    SendMouse(&knob, QEvent::MouseButtonPress, QPoint(10, 10));
    EXPECT_FALSE(knob.IsDragging());
    // In a drag these 10 pixels would turn the knob by 10 degrees. Here the press only asked for
    // the toggle, so the angle stays 0.
    SendMouse(&knob, QEvent::MouseMove, QPoint(20, 10));
    EXPECT_EQ(knob.GetAngle(), 0);
    SendMouse(&knob, QEvent::MouseButtonRelease, QPoint(20, 10));
    EXPECT_EQ(toggles, 1);

    knob.SetExternalControlBlocked(true);
    SendMouse(&knob, QEvent::MouseButtonPress, QPoint(10, 10));
    SendMouse(&knob, QEvent::MouseButtonRelease, QPoint(10, 10));
    EXPECT_EQ(toggles, 1) << "a blocked knob asks for nothing";
}

TEST_F(InfiniteRotaryWidgetTest, AttachmentIsReportedOnceAndBlockingAnAttachedKnobDetachesIt)
{
    cInfiniteRotaryWidget knob;
    std::vector<bool> changed;
    int requested = 0;
    int released = 0;
    QObject::connect(&knob, &cInfiniteRotaryWidget::ConnectionChanged, [&](bool c) { changed.push_back(c); });
    QObject::connect(&knob, &cInfiniteRotaryWidget::ConnectionRequested, [&] { ++requested; });
    QObject::connect(&knob, &cInfiniteRotaryWidget::DisconnectionRequested, [&] { ++released; });
    knob.SetExternalControlBlocked(true); // detached: nothing else
    EXPECT_EQ(released, 0);
    // A blocked knob drops the request; it is not kept for later, as the count after unblocking is
    // 1 and not 2.
    knob.RequestConnection();
    EXPECT_EQ(requested, 0);
    knob.SetExternalControlBlocked(false);
    knob.RequestConnection();
    EXPECT_EQ(requested, 1);
    // The repeated call stands for a second report of the same state, which must not emit the
    // change signal again.
    knob.ConnectedToExternalControl();
    knob.ConnectedToExternalControl();
    EXPECT_TRUE(knob.IsAttachedToExternalControl());
    // Blocking an attached knob emits a request for its release. The control then answers with the
    // disconnection calls below.
    knob.SetExternalControlBlocked(true);
    EXPECT_EQ(released, 1);
    knob.DisconnectedFromExternalControl();
    knob.DisconnectedFromExternalControl();
    EXPECT_EQ(changed, (std::vector<bool>{true, false}));
}

TEST_F(InfiniteRotaryWidgetTest, ThePointerSquareFollowsTheSizeOrTheImages)
{
    cInfiniteRotaryWidget plain;
    EXPECT_EQ(plain.minimumSizeHint(), QSize(15, 15));
    EXPECT_EQ(plain.sizeHint(), QSize(15, 15));
    EXPECT_EQ(plain.sizePolicy().horizontalPolicy(), QSizePolicy::MinimumExpanding);
    plain.resize(41, 30);
    plain.show(); // a hidden window gets its resize event when shown
    // radius floor(0.45 x min(w, h)), top h/2 - d/2 and left w/2 - d/2 with integer halves of the size.
    const float radius = 13; // floor(13.5)
    EXPECT_EQ(plain.GetRadius(), radius);
    EXPECT_EQ(plain.GetDiameter(), 2 * radius);
    // For 41 x 30 the top is 15 - 13 = 2 and the left is 20 - 13 = 7. 41 / 2 is an integer
    // division, so the odd pixel is dropped before the radius is subtracted.
    EXPECT_EQ(plain.GetPointerTop(), 30 / 2 - radius);
    EXPECT_EQ(plain.GetPointerLeft(), 41 / 2 - radius);

    const sRotaryImageSet images = StandInImages(1);
    cInfiniteRotaryWidget pictured(&images, true);
    EXPECT_EQ(pictured.size(), QSize(40, 40));
    // With images, the pointer picture decides instead of the widget's size: 20 pixels wide makes
    // a radius of 10, where the 0.45 rule would give 18 for 40 x 40.
    EXPECT_EQ(pictured.GetRadius(), 10);
    EXPECT_EQ(pictured.GetPointerLeft(), 10);
    EXPECT_EQ(pictured.GetPointerTop(), 10);
    EXPECT_EQ(pictured.GetPointerPixmap().size(), QSize(20, 20));
}

TEST_F(InfiniteRotaryWidgetTest, PaintsTheBaseForItsStateAndThePointerOnlyWhenEnabled)
{
    cInfiniteRotaryWidget plain;
    plain.resize(30, 30);
    EXPECT_TRUE(PaintedArea(plain.grab().toImage()).isEmpty()) << "no image set, nothing painted";

    const sRotaryImageSet images = StandInImages(1);
    cInfiniteRotaryWidget knob(&images, true);
    QImage shown = knob.grab().toImage();
    // (2, 2) lies outside the pointer square, which starts at (10, 10), so it shows the base. (20,
    // 20) is the middle of the pointer, which stays covered however far it is rotated.
    EXPECT_EQ(QColor(shown.pixel(2, 2)), QColor(Qt::red));
    EXPECT_EQ(QColor(shown.pixel(20, 20)), QColor(Qt::blue));
    knob.ConnectedToExternalControl();
    shown = knob.grab().toImage();
    EXPECT_EQ(QColor(shown.pixel(2, 2)), QColor(Qt::green));
    knob.setEnabled(false);
    shown = knob.grab().toImage();
    EXPECT_FALSE(HasPixelOfColour(shown, Qt::blue)) << "no pointer while disabled";
    EXPECT_FALSE(HasPixelOfColour(shown, Qt::red)) << "the overlay lies over the base";
}
