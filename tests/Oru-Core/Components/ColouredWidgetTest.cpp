/*
 * Checks a coloured overlay widget for how it paints and how it reports touches. The fixture lays
 * a 100-pixel grey square over a white parent and turns each of its signals into a text line, so a
 * test can compare a whole sequence of events at once. The parent counts the presses that reach
 * it, which shows whether the overlay kept a press or let it through.
 */
#include "Oru-Core/Components/Frames/ColouredWidget.h"

#include "ComponentsTestSupport.h"

#include <QPaintEvent>
#include <QPainter>

#include <string>
#include <vector>

namespace
{
// A parent painted white that notes the presses that reach it.
class cWhiteParent : public QWidget
{
public:
    int mPressesReceived = 0;

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.fillRect(rect(), Qt::white);
    }
    void mousePressEvent(QMouseEvent*) override { ++mPressesReceived; }
};

class ColouredWidgetTest : public cComponentsTest
{
protected:
    void SetUp() override
    {
        cComponentsTest::SetUp();
        mParent.resize(200, 200);
        // The parent owns the shade as its Qt child, so the fixture never deletes it.
        mShade = new cColouredWidget(&mParent, QColor(155, 155, 155));
        mShade->setGeometry(50, 50, 100, 100);
        QObject::connect(mShade, &cColouredWidget::Pressed, [this](QPoint p) { Note("pressed", p); });
        QObject::connect(mShade, &cColouredWidget::Released, [this](QPoint p) { Note("released", p); });
        QObject::connect(mShade, &cColouredWidget::Moved, [this](QPoint p) { Note("moved", p); });
        mParent.show();
        RunPostedEvents();
    }
    // Gives for example "pressed 10,10", in the shade's own coordinates.
    void Note(const char* what, QPoint point)
    {
        mEvents.push_back(std::string(what) + " " + std::to_string(point.x()) + "," + std::to_string(point.y()));
    }

    cWhiteParent mParent;
    cColouredWidget* mShade = nullptr;
    std::vector<std::string> mEvents;
};
} // namespace

TEST_F(ColouredWidgetTest, TranslucentColourBlendsWithWhatLiesBeneath)
{
    mShade->setProperty("Alpha", 150);
    EXPECT_EQ(mShade->property("Alpha").toInt(), 150);
    const QImage image = mParent.grab().toImage();
    // Source-over: 155 at alpha 150 over opaque white.
    const int expected = (155 * 150 + 255 * (255 - 150) + 127) / 255;
    // The shade covers 50 to 149 both ways, so (100, 100) is blended, here to 196, and (10, 10)
    // stays white.
    const QRgb inside = image.pixel(100, 100);
    EXPECT_NEAR(qRed(inside), expected, 1);
    EXPECT_NEAR(qGreen(inside), expected, 1);
    EXPECT_EQ(qAlpha(inside), 255);
    EXPECT_EQ(image.pixel(10, 10), qRgb(255, 255, 255));

    // The new colour brings its own full alpha; were 150 kept, the pixel would not be pure blue.
    mShade->SetColour(QColor(0, 0, 255));
    EXPECT_EQ(mShade->grab().toImage().pixel(5, 5), qRgb(0, 0, 255));
}

TEST_F(ColouredWidgetTest, WithTouchDisabledNothingIsReportedAndPressesPassToTheParent)
{
    SendMouse(mShade, QEvent::MouseButtonPress, QPoint(10, 10));
    SendMouse(mShade, QEvent::MouseMove, QPoint(12, 10));
    SendMouse(mShade, QEvent::MouseButtonRelease, QPoint(12, 10));
    EXPECT_TRUE(mEvents.empty());
    EXPECT_FALSE(mShade->IsPressed());
    // Qt offers a mouse event that a widget ignores to its parent.
    EXPECT_EQ(mParent.mPressesReceived, 1);
}

TEST_F(ColouredWidgetTest, ReleaseCountsOnlyWithinTwentyPixelsOfTheWidget)
{
    mShade->SetTouchEnabled(true);
    SendMouse(mShade, QEvent::MouseButtonPress, QPoint(10, 10), Qt::RightButton);
    EXPECT_TRUE(mEvents.empty()) << "only the left button";

    SendMouse(mShade, QEvent::MouseButtonPress, QPoint(10, 10));
    SendMouse(mShade, QEvent::MouseMove, QPoint(20, 30));
    // The last column is 99, so x = 124 is 25 too far: nothing is reported and the press stays
    // held for the next release.
    SendMouse(mShade, QEvent::MouseButtonRelease, QPoint(124, 50)); // 25 pixels beyond the right edge
    EXPECT_TRUE(mShade->IsPressed());
    SendMouse(mShade, QEvent::MouseButtonRelease, QPoint(114, 50)); // 15 pixels beyond
    EXPECT_FALSE(mShade->IsPressed());
    SendMouse(mShade, QEvent::MouseMove, QPoint(40, 40)); // not pressed: no move
    const std::vector<std::string> expected{"pressed 10,10", "moved 20,30", "released 114,50"};
    EXPECT_EQ(mEvents, expected);
    EXPECT_EQ(mParent.mPressesReceived, 1) << "the right-button press passed on";
}
