// The month calendar (paging, clamping to the range, the first day of the week, touches on cells) and the digital
// clock with its colour helper.

#include "Oru-Core/Components/Controls/SwitchWidget.h"
#include "Oru-Core/Components/Frames/CalendarWidget.h"
#include "Oru-Core/Components/Frames/ClockWidget.h"
#include "Oru-Core/Components/Pictures/TextDisplay.h"

#include "../FormRig.h"
#include "ComponentsTestSupport.h"

#include <QLocale>

#include <memory>

namespace
{
// Operates a shown month calendar through its buttons, cells and setters, then a digital clock
// whose time the test sets, and last a colour helper. In the calendar the selected date leads:
// paging moves the date, the date is clamped to the range, and the page follows the result. The
// fixture logs page changes and counts selection changes, and tests reset these after their own
// preparation. Cells are looked up by day, since a day's cell depends on the month and on the
// first day of the week.
class Calendar : public cComponentsTest
{
protected:
    void SetUp() override
    {
        cComponentsTest::SetUp();
        mCalendar = std::make_unique<cCalendarWidget>();
        mCalendar->resize(400, 400);
        mCalendar->show();
        // A page is logged as one number, year x 100 + month, so February 2024 is 202402.
        QObject::connect(mCalendar.get(), &cCalendarWidget::CurrentPageChanged,
                         [this](int year, int month) { mPages.push_back(year * 100 + month); });
        QObject::connect(mCalendar.get(), &cCalendarWidget::SelectedDateChanged, [this] { ++mSelections; });
    }
    void Touch(QWidget* widget)
    {
        SendMouse(widget, QEvent::MouseButtonPress, QPoint(5, 5));
        SendMouse(widget, QEvent::MouseButtonRelease, QPoint(5, 5));
    }
    // Declared before the calendar, so the rig exists before the calendar is made and is destroyed
    // after it.
    cShownFormRig mRig;
    std::unique_ptr<cCalendarWidget> mCalendar;
    std::vector<int> mPages;
    int mSelections = 0;
};
} // namespace

TEST_F(Calendar, PagingKeepsTheDayOrTakesTheMonthsLastDay)
{
    mCalendar->SetSelectedDate(QDate(2024, 1, 31));
    mPages.clear();
    Touch(mCalendar->GetNextButton());
    // February 2024 has no 31st, so the day drops to the 29th of the leap year.
    EXPECT_EQ(mCalendar->GetSelectedDate(), QDate(2024, 2, 29));
    EXPECT_EQ(mPages, std::vector<int>{202402});
    Touch(mCalendar->GetPreviousButton());
    Touch(mCalendar->GetPreviousButton());
    // The day lost in February is not restored: two steps back from 29 February give 29 January
    // and then 29 December, not the 31st.
    EXPECT_EQ(mCalendar->GetSelectedDate(), QDate(2023, 12, 29)) << "January goes to December of the year before";
    mCalendar->ShowNextYear();
    EXPECT_EQ(mCalendar->GetSelectedDate(), QDate(2024, 12, 29));
    mCalendar->SetCurrentPage(2024, 13);
    EXPECT_EQ(mCalendar->GetSelectedDate(), QDate(2024, 12, 29)) << "no month 13";
    EXPECT_EQ(mCalendar->GetHeader()->GetText(), QLocale::system().toString(QDate(2024, 12, 29), QLocale::LongFormat));
}

TEST_F(Calendar, TheRangeHoldsTheSelectionAndTheCells)
{
    // The selection is made before the maximum is set and lies within it, so the counters can be
    // cleared with the date still at 10 June.
    mCalendar->SetSelectedDate(QDate(2024, 6, 10));
    mCalendar->SetMaximumDate(QDate(2024, 6, 15));
    mPages.clear();
    mSelections = 0;
    Touch(mCalendar->GetNextButton());
    EXPECT_EQ(mCalendar->GetSelectedDate(), QDate(2024, 6, 15)) << "10 July is clamped to 15 June";
    EXPECT_TRUE(mPages.empty()) << "the page stays on June";
    // The touch still moves the date from the 10th to the 15th, so one selection change is
    // reported although the page did not turn.
    EXPECT_EQ(mSelections, 1);

    // Days past the maximum show their number but take no touch (the cells were filled before the maximum was
    // set, so page to refill them).
    mCalendar->SetCurrentPage(2024, 5);
    mCalendar->SetCurrentPage(2024, 6);
    cCalendarCellWidget* twenty = mCalendar->CellOfDay(20);
    // CellOfDay gives null for a day that no cell shows, so the test stops here before using the
    // pointer.
    ASSERT_NE(twenty, nullptr);
    EXPECT_EQ(twenty->GetState(), cCalendarCellWidget::STATE_OUT_OF_RANGE);
    EXPECT_TRUE(twenty->GetTextDisplay()->isVisibleTo(twenty));
    Touch(twenty);
    EXPECT_EQ(mCalendar->GetSelectedDate(), QDate(2024, 6, 15));
    Touch(mCalendar->CellOfDay(3));
    EXPECT_EQ(mCalendar->GetSelectedDate(), QDate(2024, 6, 3));
    EXPECT_EQ(mCalendar->CellOfDay(3)->GetState(), cCalendarCellWidget::STATE_SELECTED);
    // The maximum itself is still selectable: the 15th is inside the range and the 20th is not.
    EXPECT_EQ(mCalendar->CellOfDay(15)->GetState(), cCalendarCellWidget::STATE_SELECTABLE);

    mCalendar->SetCellsSelectable(false);
    Touch(mCalendar->CellOfDay(4));
    EXPECT_EQ(mCalendar->GetSelectedDate(), QDate(2024, 6, 3));

    // A maximum before the minimum leaves both on the maximum.
    mCalendar->SetDateRange(QDate(2024, 6, 20), QDate(2024, 6, 5));
    EXPECT_EQ(mCalendar->GetMinimumDate(), QDate(2024, 6, 5));
    EXPECT_EQ(mCalendar->GetMaximumDate(), QDate(2024, 6, 5));
}

TEST_F(Calendar, TheFirstDayOfTheWeekShiftsNamesAndDays)
{
    mCalendar->SetSelectedDate(QDate(2024, 9, 15)); // 1 September 2024 is a Sunday
    EXPECT_EQ(mCalendar->GetDayName(0)->GetText(), "Mon");
    // With Monday in column 0, a Sunday falls in column 6, so the 1st sits in cell 6 and cells 0
    // to 5 come before the month.
    EXPECT_EQ(mCalendar->CellOfDay(1), mCalendar->GetCell(6));
    mCalendar->SetFirstDayOfWeek(7);
    EXPECT_EQ(mCalendar->GetDayName(0)->GetText(), "Sun");
    EXPECT_EQ(mCalendar->GetDayName(6)->GetText(), "Sat");
    EXPECT_EQ(mCalendar->CellOfDay(1), mCalendar->GetCell(0));
    EXPECT_EQ(mCalendar->GetCell(0)->GetDay(), 1);
    // From cell 0 the 30 days of September fill cells 0 to 29, so cell 35 holds no day.
    EXPECT_EQ(mCalendar->GetCell(35)->GetState(), cCalendarCellWidget::STATE_EMPTY);
}

TEST_F(Calendar, CellLooksAreFramedWhiteAndFilledByState)
{
    cCalendarCellWidget* cell = mCalendar->CellOfDay(1);
    ASSERT_NE(cell, nullptr);
    const QImage selectable = cell->GetLook(cCalendarCellWidget::STATE_SELECTABLE).toImage();
    const QImage selected = cell->GetLook(cCalendarCellWidget::STATE_SELECTED).toImage();
    const QImage empty = cell->GetLook(cCalendarCellWidget::STATE_EMPTY).toImage();
    // The middle samples the fill and x = 0 samples the frame, which together tell the three looks
    // apart.
    const QPoint middle(cell->width() / 2, cell->height() / 2);
    EXPECT_EQ(selectable.pixelColor(middle), QColor(Qt::black));
    EXPECT_EQ(selected.pixelColor(middle), QColor(255, 0, 0));
    EXPECT_EQ(selected.pixelColor(0, middle.y()), QColor(Qt::white));
    // An empty cell has no frame: its edge pixel is fully transparent.
    EXPECT_EQ(qAlpha(empty.pixel(0, middle.y())), 0);
}

namespace
{
// Replaces the clock's time source with a settable member, so UpdateTime can be tested without
// waiting for real seconds.
class cSetClock : public cClockWidget
{
public:
    QTime mTime = QTime(21, 9, 30);

protected:
    QTime CurrentTime() const override { return mTime; }
};
} // namespace

TEST(ClockWidget, ShowsTwoDigitFieldsAndRewritesOnlyWhatChanged)
{
    cShownFormRig rig;
    cSetClock clock;
    clock.UpdateTime();
    EXPECT_EQ(clock.GetHoursField()->GetText(), "21");
    EXPECT_EQ(clock.GetMinutesField()->GetText(), "09");
    EXPECT_EQ(clock.GetSecondsField()->GetText(), "30");
    // The first update has already written the fields, so later writes are counted from here.
    const int writes = clock.GetFieldWrites();
    clock.mTime = QTime(21, 9, 31);
    clock.UpdateTime();
    EXPECT_EQ(clock.GetFieldWrites(), writes + 1) << "only the seconds";
    // Updating again with the same time writes nothing, so the count stays one above the start.
    clock.UpdateTime();
    EXPECT_EQ(clock.GetFieldWrites(), writes + 1);
    EXPECT_EQ(clock.size(), QSize(215, 63));
}

TEST(BrightenColour, RaisesEachComponentUpToWhite)
{
    // 10 + 30 = 40 and 200 + 30 = 230, while 250 + 30 = 280 stops at 255. The input's alpha of 40
    // is not kept: the result is opaque.
    EXPECT_EQ(BrightenColour(QColor(10, 200, 250, 40), 30), QColor(40, 230, 255, 255));
    EXPECT_EQ(BrightenColour(QColor(0, 0, 0), 0), QColor(0, 0, 0));
}
