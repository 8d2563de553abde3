#pragma once

#include "KivNet/Core/KivNetTypes.h"

#include <QColor>
#include <QTime>
#include <QWidget>

class QTimer;
class cStyledPanel;
class cTextDisplay;

// A colour with each of red, green and blue raised by the amount, at most 255, fully opaque.
QColor BrightenColour(QColor colour, int amount);

// The home screen's digital clock: hours and minutes, then seconds, in a seven-segment font, refreshed twice a
// second; a field is rewritten only when its value changes. GUI thread.
class cClockWidget : public QWidget
{
    Q_OBJECT

public:
    explicit cClockWidget(QWidget* parent = nullptr);
    ~cClockWidget() override;

    cTextDisplay* GetHoursField() const { return mHoursField; }
    cTextDisplay* GetMinutesField() const { return mMinutesField; }
    cTextDisplay* GetSecondsField() const { return mSecondsField; }
    int GetFieldWrites() const { return mFieldWrites; }

public slots:
    void UpdateTime();

protected:
    // The time shown; the clock reads it at every update.
    virtual QTime CurrentTime() const;

private:
    void Show(UBYTE& shown, int value, cTextDisplay* field);

    QTimer* mTimer;
    UBYTE mShownHour = 25;
    UBYTE mShownMinute = 60;
    UBYTE mShownSecond = 60;
    cStyledPanel* mFrame = nullptr;
    cStyledPanel* mHoursMinutesPanel = nullptr;
    cStyledPanel* mSecondsPanel = nullptr;
    cTextDisplay* mHoursField = nullptr;
    cTextDisplay* mSeparator = nullptr;
    cTextDisplay* mMinutesField = nullptr;
    cTextDisplay* mSecondsField = nullptr;
    int mFieldWrites = 0;
};
