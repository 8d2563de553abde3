// The date and time page on the whole console: what Apply runs through the command runner, the buttons that
// follow the edits, and every showing of the page taking the clock's time again.

#include "Oru-Core/Components/Binding/UserControlDriverWrapper.h"
#include "Oru-Core/Components/Controls/SwitchWidget.h"
#include "Oru-Core/Components/Frames/CalendarWidget.h"
#include "Oru-Core/TouchScreen/Forms/DateTimeForm.h"
#include "Oru-Core/TouchScreen/Forms/IOListItem.h"
#include "kit/ConsoleScreenFixture.h"
#include "kit/Touches.h"

#include <QDateTime>

namespace
{
class DateTimeFormTest : public cConsoleScreenFixture
{
protected:
    void SetUp() override
    {
        cConsoleScreenFixture::SetUp();
        ASSERT_TRUE(StartConsole());
        mForm = new cDateTimeForm(mHolder);
        ShowForm(mForm);
        // Drops what was recorded while the console started and the page was first shown, so the
        // tests see only commands from their own actions.
        mRunner.Clear();
    }
    // Field 0 is the hour, 1 the minute and 2 the second. The value goes in through the field's
    // driver, as a control's would, and the page needs the settling time to take it over.
    void SetField(int field, int value)
    {
        mForm->GetDriver(field)->PostContinuousControllerValue(static_cast<UWORD>(value));
        Settle(2);
    }
    // Apply and Cancel must be enabled or disabled together, and every call checks that as well as
    // returning the state.
    bool ButtonsEnabled() const
    {
        EXPECT_EQ(mForm->GetApplyButton()->isEnabled(), mForm->GetCancelButton()->isEnabled());
        return mForm->GetApplyButton()->isEnabled();
    }

    cDateTimeForm* mForm = nullptr;
};
} // namespace

TEST(DateTimeArgumentTest, MonthDayHourMinuteYearPointSecond)
{
    // The fields are padded with zeros and joined as 03 05 09 07 2031, then the second after the
    // point. This is the order the date command reads.
    EXPECT_EQ(cDateTimeForm::DateArgument(QDate(2031, 3, 5), 9, 7, 3), "030509072031.03");
    EXPECT_EQ(cDateTimeForm::DateArgument(QDate(2012, 12, 31), 0, 0, 59), "123100002012.59");
}

TEST_F(DateTimeFormTest, ApplyRunsTheDateAndTheHardwareClockAsArgumentLists)
{
    mForm->GetCalendar()->SetSelectedDate(QDate(2031, 3, 5));
    SetField(0, 9);
    SetField(1, 7);
    SetField(2, 3);
    ASSERT_TRUE(ButtonsEnabled());
    Touches::Tap(mForm->GetApplyButton());
    const QList<sRecordedCommand> commands = mRunner.Commands();
    // The order matters: hwclock -w copies the system time to the hardware clock, so run first it
    // would store the time from before the change.
    ASSERT_EQ(commands.size(), 2);
    EXPECT_EQ(commands[0].mProgram, "sudo");
    EXPECT_EQ(commands[0].mArguments, (QStringList{"date", "030509072031.03"}));
    EXPECT_EQ(commands[1].mProgram, "sudo");
    EXPECT_EQ(commands[1].mArguments, (QStringList{"hwclock", "-w", "--utc"}));
    // The page then shows the clock's time again.
    Settle(2);
    // The runner only records the commands, so the machine's clock has not moved and the page
    // returns to today instead of the date applied.
    EXPECT_EQ(mForm->GetCalendar()->GetSelectedDate(), QDate::currentDate());
    EXPECT_FALSE(ButtonsEnabled());
}

TEST_F(DateTimeFormTest, TheButtonsFollowTheEditsAndAShowingDiscardsThem)
{
    EXPECT_FALSE(ButtonsEnabled()) << "right after a reset";
    const QDate today = mForm->GetCalendar()->GetSelectedDate();
    // Takes the day before as the edit, or the day after when the clock stands at the earliest
    // date the page allows.
    mForm->GetCalendar()->SetSelectedDate(today.addDays(-1) < cDateTimeForm::kEarliestDate ? today.addDays(1)
                                                                                           : today.addDays(-1));
    EXPECT_TRUE(ButtonsEnabled());
    mForm->GetCalendar()->SetSelectedDate(today);
    // The buttons depend on comparing the edit with the clock's date, not on whether something was
    // touched, so undoing the edit by hand disables them again.
    EXPECT_FALSE(ButtonsEnabled()) << "back to today";
    EXPECT_EQ(mForm->GetCalendar()->GetMinimumDate(), QDate(2011, 7, 22));

    // Half a minute away from the current second, wrapped at 60 (45 becomes 15), so the value
    // still differs if the clock moves on a little during the test.
    SetField(2, (QTime::currentTime().second() + 30) % 60);
    EXPECT_TRUE(ButtonsEnabled()) << "only the second changed";
    Touches::Tap(mForm->GetCancelButton());
    Settle(2);
    EXPECT_FALSE(ButtonsEnabled());

    SetField(0, (QTime::currentTime().hour() + 5) % 24);
    // Hiding and showing are called directly, with the changed hour neither applied nor cancelled,
    // to show that the edit does not survive.
    mForm->FormHidden();
    mForm->FormShown();
    Settle(2);
    EXPECT_FALSE(ButtonsEnabled()) << "a showing takes the clock again";
    EXPECT_TRUE(mRunner.Commands().isEmpty()) << "nothing was applied";
}

TEST(IOListItemTest, EachConstructorSetsItsCodeAndTheTextIsShown)
{
    // Number and source type are both plain integers, so each has its own wrapper type to select
    // the constructor. The one not given keeps its default: 0 for the number, kNoSourceType for
    // the source type.
    const cIOListItem plain("Unassigned", 7);
    EXPECT_EQ(plain.GetSourceType(), cIOListItem::kNoSourceType);
    EXPECT_EQ(plain.GetNumber(), 0);
    EXPECT_EQ(plain.GetIdentifier(), 7);
    EXPECT_EQ(plain.GetDescription(), "Unassigned");
    const cIOListItem numbered("Output 3", cIOListItem::sNumber{3}, 9);
    EXPECT_EQ(numbered.GetNumber(), 3);
    EXPECT_EQ(numbered.GetSourceType(), cIOListItem::kNoSourceType);
    const cIOListItem source("Mic 1", cIOListItem::sSourceType{1}, 11);
    EXPECT_EQ(source.GetSourceType(), 1);
    EXPECT_EQ(source.GetNumber(), 0);
    EXPECT_EQ(source.GetIdentifier(), 11);
}
