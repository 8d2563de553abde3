#pragma once

#include <QDate>
#include <QPixmap>
#include <QWidget>

#include <array>

class QVBoxLayout;
class cSwitchWidget;
class cTextDisplay;

// One day cell of the month calendar: its day number on a white frame, transparent when out of range, black when
// it can be picked and red when picked; an empty cell shows nothing. A touch on a cell that can be picked reports
// its day. GUI thread.
class cCalendarCellWidget : public QWidget
{
    Q_OBJECT

public:
    enum eState
    {
        STATE_EMPTY = 0,
        STATE_OUT_OF_RANGE = 1,
        STATE_SELECTABLE = 2,
        STATE_SELECTED = 3,
    };

    explicit cCalendarCellWidget(QWidget* parent);
    ~cCalendarCellWidget() override;

    void SetDay(int day);
    void SetState(int state);
    int GetDay() const { return mDay; }
    int GetState() const { return mState; }
    cTextDisplay* GetTextDisplay() const { return mTextDisplay; }
    const QPixmap& GetLook(int state) const { return mLooks[static_cast<size_t>(state)]; }
    virtual void CellHook();

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

signals:
    void CellSelected(int Day);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    cTextDisplay* mTextDisplay;
    int mDay = 0;
    int mState = STATE_EMPTY;
    std::array<QPixmap, 4> mLooks;
};

// A touch month calendar for picking a date: the selected date written out, the day names, 6 x 7 day cells and
// "<<" and ">>" buttons that page through the months. Dates outside the minimum and maximum cannot be picked.
// GUI thread.
class cCalendarWidget : public QWidget
{
    Q_OBJECT

public:
    static constexpr int kCells = 42;

    explicit cCalendarWidget(QWidget* parent = nullptr);
    ~cCalendarWidget() override;

    QDate GetSelectedDate() const { return mSelected; }
    void SetMinimumDate(const QDate& date);
    void SetMaximumDate(const QDate& date);
    QDate GetMinimumDate() const { return mMinimum; }
    QDate GetMaximumDate() const { return mMaximum; }
    void SetFirstDayOfWeek(int day);
    int GetFirstDayOfWeek() const { return mFirstDayOfWeek; }
    void SetCellsSelectable(bool selectable) { mCellsSelectable = selectable; }
    bool GetCellsSelectable() const { return mCellsSelectable; }

    cCalendarCellWidget* GetCell(int index) const { return mCells[static_cast<size_t>(index)]; }
    // The cell showing a day of the shown month (null for a day it does not have).
    cCalendarCellWidget* CellOfDay(int day) const;
    cTextDisplay* GetHeader() const { return mHeader; }
    cTextDisplay* GetDayName(int column) const { return mDayNames[static_cast<size_t>(column)]; }
    cSwitchWidget* GetPreviousButton() const { return mPrevious; }
    cSwitchWidget* GetNextButton() const { return mNext; }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

signals:
    void CurrentPageChanged(int Year, int Month);
    void SelectedDateChanged();

public slots:
    void SetSelectedDate(QDate date);
    void SetCurrentPage(int year, int month);
    void SetDateRange(QDate minimum, QDate maximum);
    void ShowNextMonth();
    void ShowNextYear();
    void ShowPreviousMonth();
    void ShowPreviousYear();
    void ShowToday();
    void SetSelectedCell(int day);

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void WriteDayNames();
    void FillCells();
    QDate Clamped(const QDate& date) const;

    QVBoxLayout* mLayout;
    cTextDisplay* mHeader;
    std::array<cTextDisplay*, 7> mDayNames{};
    std::array<cCalendarCellWidget*, kCells> mCells{};
    cSwitchWidget* mNext;
    cSwitchWidget* mPrevious;
    bool mCellsSelectable = true;
    QDate mMinimum;
    QDate mMaximum;
    QDate mSelected;
    int mFirstDayOfWeek = 1;
    int mOffset = 0;
    int mLastCell = 0;
    int mLastRow = 0;
};
