#pragma once

#include "Oru-Core/Components/Frames/FormBase.h"

#include <QDate>
#include <QDateTime>
#include <QStringList>

class cCalendarWidget;
class cFormRows;
class cOruUIManagerHolder;
class cPaddedValueWidget;
class cSwitchWidget;
class cUserControlDriverWrapper;

// The "Date/Time" page of the Setup screen: a month calendar for the date and three two-digit fields for hour,
// minute and second (turned by touch or the surface's encoder). Apply sets the computer's clock and then the
// hardware clock through the command runner ("sudo date MMDDhhmmYYYY.ss", "sudo hwclock -w --utc", each an
// argument list); Cancel, Apply and every showing of the page take the clock's time again. GUI thread.
class cDateTimeForm : public cFormBase
{
    Q_OBJECT

public:
    static constexpr int kCommandTimeoutMs = 30000;
    static const QDate kEarliestDate;

    explicit cDateTimeForm(cOruUIManagerHolder* holder, QWidget* parent = nullptr);
    ~cDateTimeForm() override;

    void FormShown() override;

    // The date command's argument for a date and time: month, day, hour, minute, the year in four digits, a point
    // and the second.
    static QString DateArgument(const QDate& date, int hour, int minute, int second);
    // The arguments of the two commands Apply runs through "sudo".
    static QList<QStringList> ClockCommands(const QDate& date, int hour, int minute, int second);


    cCalendarWidget* GetCalendar() const;
    cPaddedValueWidget* GetField(int field) const;
    cUserControlDriverWrapper* GetDriver(int field) const { return mDrivers[field]; }
    cSwitchWidget* GetApplyButton() const;
    cSwitchWidget* GetCancelButton() const;
    bool HasChanged() const { return mChanged; }

private slots:
    void HourChanged();
    void MinuteChanged();
    void SecondChanged();
    void SelectedDateChanged();
    void SetFormToCurrentDateTime();
    void ApplyButtonPressed();
    void ResetButtonPressed();

private:
    enum eField
    {
        FIELD_HOUR = 0,
        FIELD_MINUTE = 1,
        FIELD_SECOND = 2,
        NUMBER_OF_FIELDS = 3
    };

    void LayOut();
    void SetSystemDateTime();
    void CheckChanged();
    int FieldValue(int field) const;

    cFormRows* mRows = nullptr;
    cUserControlDriverWrapper* mDrivers[NUMBER_OF_FIELDS] = {};
    int mShown[NUMBER_OF_FIELDS] = {0, 0, 0};
    int mOriginal[NUMBER_OF_FIELDS] = {0, 0, 0};
    QDate mDate;
    bool mChanged = false;
};
