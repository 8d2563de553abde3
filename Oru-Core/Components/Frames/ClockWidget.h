#pragma once

#include "KivNet/Core/KivNetTypes.h"

#include <QTime>
#include <QWidget>

class cFormRows;
class cTextDisplay;
class QTimer;

// A digital clock of hours, minutes and seconds in the seven-segment font, refreshed twice a second; a field is
// written (and repainted) only when its value changed. 215 x 63. GUI thread.
class cClockWidget : public QWidget
{
    Q_OBJECT

public:
    static constexpr int kUpdateMs = 500;

    explicit cClockWidget(QWidget* parent = nullptr);

    cTextDisplay* GetHoursField() const;
    cTextDisplay* GetMinutesField() const;
    cTextDisplay* GetSecondsField() const;

    // Shows the time given (UpdateTime shows the current one).
    void ShowTime(const QTime& time);

public slots:
    void UpdateTime();

private:
    cFormRows* mRows;
    QTimer* mTimer;
    UBYTE mHour = 25;
    UBYTE mMinute = 60;
    UBYTE mSecond = 60;
};
