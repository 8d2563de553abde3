// The value widget and the pan widget as widgets: the drag distances, the ends, the touch-and-turn press, the
// texts and their padding, the disabled look and the pan marker's detent.

#include "Oru-Core/Components/Controls/PanWidget.h"
#include "Oru-Core/Components/Controls/ValueWidget.h"
#include "Oru-Core/Components/Pictures/TextDisplay.h"

#include "../ComponentsTestSupport.h"

#include <cmath>

namespace
{
// Counts the emissions of one signal.
struct sCount
{
    // The lambda takes no arguments, which Qt allows for a signal that has some, so one counter
    // fits them all. It keeps the counter's address: the counter must not be copied or moved, and
    // the sender must not emit the signal once the counter is gone.
    template <class tSender, class tSignal>
    sCount(tSender* sender, tSignal signal)
    {
        QObject::connect(sender, signal, [this] { ++mCount; });
    }
    int count() const { return mCount; }
    int mCount = 0;
};

class DraggedControls : public cComponentsTest
{
protected:
    // Built by hand to carry keyboard modifiers. A move reports no button of its own, only the
    // left one held down, which is what makes it a drag. sendEvent returns after the widget has
    // handled it, so results can be checked on the next line.
    static void Move(QWidget* widget, QPoint to, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        QMouseEvent event(QEvent::MouseMove, to, widget->mapToGlobal(to), Qt::NoButton, Qt::LeftButton, modifiers);
        QApplication::sendEvent(widget, &event);
    }
    // The style is shared, so a test can tell by the pointer alone whether a display has its own
    // style back.
    const sTextStyle* Style() const { return SharedTextStyle(TEXT_STYLE_ARIAL_12_WHITE); }
};

TEST_F(DraggedControls, ADragMovesByItsDistanceOverTheRangeAndAnEighthWithCtrl)
{
    struct sCase
    {
        int pixelsPerRange;
        Qt::KeyboardModifiers modifiers;
        // The change in position: 54 / 270 is 0.2, an eighth of it 0.025, and 54 / 540 is 0.1.
        float expected;
    };
    // 27 pixels right and 27 up: (27 - (-27)) / pixels per range, an eighth of that with Ctrl.
    const sCase cases[] = {{270, Qt::NoModifier, 0.2f}, {270, Qt::ControlModifier, 0.025f}, {540, Qt::NoModifier, 0.1f}};
    for (const sCase& c : cases)
    {
        cValueWidget widget(Style(), cValueWidget::LAYOUT_VALUE_BAR, nullptr);
        widget.resize(120, 40);
        widget.SetPixelsPerRange(c.pixelsPerRange);
        // The start is stored before the counter is connected, so only changes made by the drag
        // are counted.
        widget.StorePosition(0.5f);
        sCount changed(&widget, &cUserControl::PositionChanged);
        SendMouse(&widget, QEvent::MouseButtonPress, QPoint(40, 30));
        EXPECT_TRUE(widget.IsTouched());
        Move(&widget, QPoint(67, 3), c.modifiers);
        // Released where the last move ended, so the release adds no distance and the count stays
        // at one.
        SendMouse(&widget, QEvent::MouseButtonRelease, QPoint(67, 3));
        EXPECT_NEAR(widget.GetPosition(), 0.5f + c.expected, 1e-6f) << c.pixelsPerRange;
        EXPECT_EQ(changed.count(), 1);
        EXPECT_FALSE(widget.IsTouched());
    }
}

TEST_F(DraggedControls, DraggingBeyondAnEndStopsThereAndSignalsOnce)
{
    cPanWidget pan(nullptr);
    pan.resize(100, 40);
    pan.Setup();
    pan.StorePosition(0.9f);
    sCount changed(&pan, &cUserControl::PositionChanged);
    SendMouse(&pan, QEvent::MouseButtonPress, QPoint(10, 20));
    // 70 pixels of 270 are 0.26, which takes 0.9 past the end, so the position stops at 1. The
    // next move goes further right, changes nothing and must not signal.
    Move(&pan, QPoint(80, 20));
    Move(&pan, QPoint(150, 20));
    SendMouse(&pan, QEvent::MouseButtonRelease, QPoint(150, 20));
    EXPECT_EQ(pan.GetPosition(), 1.0f);
    EXPECT_EQ(changed.count(), 1);

    SendMouse(&pan, QEvent::MouseButtonPress, QPoint(90, 20));
    // 590 pixels to the left are more than two whole ranges, so this one move goes from 1 to 0.
    // The second again changes nothing, which leaves the total at two.
    Move(&pan, QPoint(-500, 20));
    Move(&pan, QPoint(-600, 20));
    EXPECT_EQ(pan.GetPosition(), 0.0f);
    EXPECT_EQ(changed.count(), 2);
}

TEST_F(DraggedControls, APressThatTogglesTheAttachmentDoesNotDragButStillSignals)
{
    cValueWidget widget(Style(), cValueWidget::LAYOUT_PLAIN, nullptr);
    widget.resize(120, 40);
    // In this mode a press asks for the attachment to be toggled. The 50 pixels below would
    // otherwise move the position by about 0.19.
    widget.SetPressTogglesConnection(true);
    widget.StorePosition(0.5f);
    sCount toggled(&widget, &cUserControl::ToggleConnection);
    sCount pressed(&widget, &cDraggedUserControl::Pressed);
    sCount released(&widget, &cDraggedUserControl::Released);
    SendMouse(&widget, QEvent::MouseButtonPress, QPoint(40, 20));
    Move(&widget, QPoint(90, 20));
    SendMouse(&widget, QEvent::MouseButtonRelease, QPoint(90, 20));
    EXPECT_EQ(widget.GetPosition(), 0.5f);
    EXPECT_EQ(toggled.count(), 1);
    EXPECT_EQ(pressed.count(), 1);
    EXPECT_EQ(released.count(), 1);
}

TEST_F(DraggedControls, TextsJoinPadAndVanishWhenDisabled)
{
    cValueWidget widget(Style(), cValueWidget::LAYOUT_PLAIN, nullptr);
    widget.resize(120, 40);
    widget.GetTextDisplay()->TextChanged("2.5");
    widget.GetUnitsTextDisplay()->TextChanged("dB");
    // The property joins value and units with a space, though two separate displays hold them.
    EXPECT_EQ(widget.property("Text").toString(), "2.5 dB");
    widget.SetControlName("Gain Value");
    EXPECT_EQ(widget.GetTextDisplay()->objectName(), "Gain Value ValueTextDisplay");
    EXPECT_EQ(widget.GetUnitsTextDisplay()->objectName(), "Gain Value UnitsTextDisplay");

    widget.setEnabled(false);
    // The text is hidden by a fully transparent colour in the display's style, while the display
    // itself remains.
    EXPECT_EQ(widget.GetTextDisplay()->GetStyle()->mColour->alpha(), 0) << "a disabled value widget shows no text";
    widget.setEnabled(true);
    EXPECT_EQ(widget.GetTextDisplay()->GetStyle(), Style());

    struct sCase
    {
        const char* text;
        // The width counts digits before the decimal point, without the sign: "-5.2" at width 3
        // becomes "-005.2". Truncation keeps the leading digits and the fraction, so "12345.6"
        // becomes "123.6". Without it a longer number is left whole.
        int width;
        bool truncate;
        const char* padded;
    };
    const sCase cases[] = {{"5.2", 3, false, "005.2"}, {"-5.2", 3, false, "-005.2"}, {"12345.6", 3, true, "123.6"},
                           {"12345.6", 3, false, "12345.6"}, {"7", 0, false, "7"}};
    for (const sCase& c : cases)
    {
        EXPECT_EQ(cPaddedValueWidget::PadValueText(c.text, c.width, c.truncate), c.padded) << c.text;
    }
}

TEST_F(DraggedControls, TheValueBarIsSolidUpToTheValueAndOrangeWhenAttached)
{
    cValueWidget widget(Style(), cValueWidget::LAYOUT_VALUE_BAR, nullptr);
    widget.resize(104, 40);
    widget.StorePosition(0.5f);
    // The picture is brought up to date through posted events, so they have to run before it is
    // read, here and again after the attachment.
    RunPostedEvents();
    const QImage bar = widget.GetValueBar().toImage();
    // n = trunc(100 x 0.5) = 50: rows 32 to 38, solid from x 1 to 51, beyond that a one-pixel frame.
    EXPECT_EQ(bar.pixelColor(30, 36), cValueWidget::kBarColour);
    // Row 36 lies between the frame's lines and x 70 is past the solid part, so nothing is painted
    // there.
    EXPECT_EQ(bar.pixelColor(70, 36).alpha(), 0);
    EXPECT_EQ(bar.pixelColor(70, 32), cValueWidget::kBarColour) << "the frame's top line";
    widget.ConnectedToExternalControl();
    RunPostedEvents();
    EXPECT_EQ(widget.GetValueBar().toImage().pixelColor(30, 36), cValueWidget::kConnectedColour);
}

TEST_F(DraggedControls, OnlyTheValueBarLayoutKeepsAPictureOfTheBar)
{
    // A picture of the widget's size for each value widget that never draws it is memory a page keeps for nothing.
    const struct
    {
        int layout;
        bool kept;
    } cases[] = {{cValueWidget::LAYOUT_PLAIN, false}, {cValueWidget::LAYOUT_VALUE_BAR, true},
                 {cValueWidget::LAYOUT_COMPACT, false}};
    for (const auto& c : cases)
    {
        cValueWidget widget(Style(), c.layout, nullptr);
        widget.resize(104, 40);
        widget.StorePosition(0.25f);
        // Storing a position and attaching both change how a bar looks, so each layout gets every
        // cause to draw one before the check.
        widget.ConnectedToExternalControl();
        RunPostedEvents();
        EXPECT_EQ(!widget.GetValueBar().isNull(), c.kept) << "layout " << c.layout;
    }
}

TEST_F(DraggedControls, ThePanMarkerSnapsToTheCentreDetent)
{
    // k = whole part of 75 p: up to 34, 1.04 k / 75; 35 to 38 the centre; from 39, (1.04 k - 3) / 75.
    for (int k = 0; k < 75; ++k)
    {
        // The middle of step k keeps 75 p well away from a whole number, so float rounding can't
        // tip it into a neighbouring step.
        const float p = (k + 0.5f) / 75.0f;
        // The marker hardly jumps at the detent's edges: step 34 gives 35.36 / 75, about 0.471,
        // and step 39 gives 37.56 / 75, about 0.501.
        const double expected = k <= 34 ? 1.04 * k / 75.0 : (k <= 38 ? 0.5 : (1.04 * k - 3.0) / 75.0);
        EXPECT_DOUBLE_EQ(cPanWidget::MarkerFraction(p), expected) << k;
    }
    EXPECT_EQ(cPanWidget::MarkerFraction(0.0f), 0.0);
    // Only exactly 1 reaches step 75, where (78 - 3) / 75 is 1. Just below it the step is 74 and
    // the fraction about 0.986.
    EXPECT_EQ(cPanWidget::MarkerFraction(1.0f), 1.0);
    EXPECT_DOUBLE_EQ(cPanWidget::MarkerFraction(0.9999f), (1.04 * 74 - 3) / 75.0);

    cPanWidget pan(nullptr);
    pan.resize(104, 40);
    pan.Setup();
    pan.StorePosition(0.5f);
    RunPostedEvents();
    const QImage marker = pan.GetMarker().toImage();
    // The marker picture is 4 pixels narrower than the widget, hence 100 for a width of 104. The
    // centre is 97 x 0.5 + 1.5, rounded down to 50.
    const int x = static_cast<int>(cPanWidget::MarkerX(100, 0.5f));
    EXPECT_EQ(x, 50);
    EXPECT_EQ(marker.pixelColor(x, 18), QColor(255, 0, 0));
    pan.setEnabled(false);
    // Something must still be painted, or the missing red below would prove nothing about the
    // marker.
    EXPECT_EQ(PaintedArea(Rendered(pan)).width() > 0, true);
    EXPECT_FALSE(HasPixelOfColour(Rendered(pan), QColor(255, 0, 0))) << "a disabled pan widget shows no marker";
}
} // namespace
