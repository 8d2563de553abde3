// The note-value selector: the limit mark against the tempo (the longest note that fits 2700 ms and every longer
// one), the position the driver stores without a signal, and drags of 270 pixels a range (one eighth with Ctrl),
// inverted, clamped at the ends; other buttons do nothing.

#include "Common/Audio/Effects/FXTapUtility.h"
#include "Oru-Core/FXUnits/FXTapNoteWidget.h"
#include "Oru-Core/FXUnits/FXTapNoteWidgetImages.h"

#include <QApplication>
#include <QMouseEvent>
#include <QSignalSpy>

#include <gtest/gtest.h>

namespace
{
class FXTapNoteWidgetTest : public ::testing::Test
{
protected:
    FXTapNoteWidgetTest()
        : mImages(15, QPixmap(48, 76), Files("N"), Files("M"), true)
        , mWidget(nullptr)
    {
        mWidget.SetImages(&mImages, false);
        mWidget.resize(48, 76);
    }
    static QStringList Files(const char* look)
    {
        QStringList files;
        for (int i = 0; i < 15; ++i)
        {
            files << QStringLiteral(":/none/%1-%2.png").arg(QLatin1String(look)).arg(i);
        }
        return files;
    }
    void Send(QEvent::Type type, Qt::MouseButton button, const QPoint& at, Qt::KeyboardModifiers modifiers = {})
    {
        QMouseEvent event(type, at, mWidget.mapToGlobal(at), button,
                          type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::MouseButtons(Qt::LeftButton),
                          modifiers);
        QApplication::sendEvent(&mWidget, &event);
    }
    // A left-button drag of dx pixels to the right.
    void Drag(int dx, Qt::KeyboardModifiers modifiers = {})
    {
        Send(QEvent::MouseButtonPress, Qt::LeftButton, {10, 30}, modifiers);
        Send(QEvent::MouseMove, Qt::NoButton, {10 + dx, 30}, modifiers);
        Send(QEvent::MouseButtonRelease, Qt::LeftButton, {10 + dx, 30}, modifiers);
    }

    cFXTapNoteWidgetImages mImages;
    cFXTapNoteWidget mWidget;
};
} // namespace

// Marked: the note index is at least the longest note at the tempo (below 30 BPM 7, ... 134 and above 14).
TEST_F(FXTapNoteWidgetTest, ANoteIsMarkedFromTheLongestThatFitsTheTempoUp)
{
    EXPECT_EQ(mWidget.GetState(), 14);
    EXPECT_FALSE(mWidget.IsLimitMarked()) << "no mark until a tempo or a note changes";
    struct sCase
    {
        UWORD mBPM;
        int mNote;
        bool mMarked;
    };
    const sCase cases[] = {{120, 13, true}, {120, 14, true}, {120, 12, false}, {29, 7, true},  {30, 7, false},
                           {30, 8, true},   {134, 13, false}, {134, 14, true}, {133, 13, true}, {60, 10, false}};
    for (const sCase& test : cases)
    {
        mWidget.SetBPM(1);
        mWidget.StorePosition(test.mNote / 14.0f);
        ASSERT_EQ(mWidget.GetState(), test.mNote);
        mWidget.SetBPM(test.mBPM);
        EXPECT_EQ(mWidget.IsLimitMarked(), test.mMarked) << test.mBPM << " " << test.mNote;
        // The same from the tempo table's own rule: the note's length at the tempo against 2700 ms.
        const UBYTE longest = cFXTapUtility::GetLongestNote(test.mBPM);
        EXPECT_LE(cFXTapUtility::BPMToMs(test.mBPM, longest), 2700.0L) << test.mBPM;
        if (longest < 14)
        {
            EXPECT_GT(cFXTapUtility::BPMToMs(test.mBPM, static_cast<UBYTE>(longest + 1)), 2700.0L) << test.mBPM;
        }
    }
}

TEST_F(FXTapNoteWidgetTest, TheDriversPositionSignalsNothingAndDragsMoveInvertedWithinTheRange)
{
    QSignalSpy moved(&mWidget, &cUserControl::PositionChanged);
    QSignalSpy pressed(&mWidget, &cFXTapNoteWidget::Pressed);
    mWidget.StorePosition(0.5f);
    EXPECT_EQ(mWidget.GetState(), 7);
    EXPECT_EQ(moved.count(), 0);

    Drag(27);
    ASSERT_EQ(moved.count(), 1);
    EXPECT_NEAR(mWidget.GetPosition(), 0.4f, 1e-6) << "27 pixels right is a tenth down";
    Drag(27, Qt::ControlModifier);
    EXPECT_NEAR(mWidget.GetPosition(), 0.4f - 0.0125f, 1e-6) << "with Ctrl an eighth of it";

    Drag(300);
    EXPECT_EQ(mWidget.GetPosition(), 0.0f);
    EXPECT_EQ(mWidget.GetState(), 0);
    const int before = moved.count();
    Drag(30);
    EXPECT_EQ(moved.count(), before) << "nothing below the first note";
    Drag(-540);
    EXPECT_EQ(mWidget.GetPosition(), 1.0f);

    const int presses = pressed.count();
    Send(QEvent::MouseButtonPress, Qt::RightButton, {10, 30});
    Send(QEvent::MouseButtonPress, Qt::MiddleButton, {10, 30});
    EXPECT_EQ(pressed.count(), presses);
}
