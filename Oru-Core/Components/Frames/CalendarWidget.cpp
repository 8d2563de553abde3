/*
 * Shows one month as a grid of day cells and keeps one date picked in it. The picked date,
 * mSelected, also decides which month is shown, so paging is a change of selection. A touch
 * travels from a cell's CellSelected to SetSelectedCell, a page button through SetCurrentPage, and
 * both end in SetSelectedDate, which limits the date, rewrites the header, recolours or refills
 * the cells and then emits the signals. FillCells sets mOffset and mLastCell, on which CellOfDay
 * relies, so it must run whenever the month or the first day of the week changes.
 */
#include "Oru-Core/Components/Frames/CalendarWidget.h"

#include "Common/Shared/TextStyles.h"
#include "Oru-Core/Components/Controls/SwitchWidget.h"
#include "Oru-Core/Components/Pictures/TextDisplay.h"

#include <QCoreApplication>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLocale>
#include <QMouseEvent>
#include <QPainter>
#include <QVBoxLayout>

namespace
{
// Monday comes first, so an entry's index is Qt's day number (1 to 7) less one. The texts are only
// marked for translation here; WriteDayNames translates them and must use the same "Days" context.
const char* const kDayNames[] = {
    QT_TRANSLATE_NOOP("Days", "Mon"), QT_TRANSLATE_NOOP("Days", "Tue"), QT_TRANSLATE_NOOP("Days", "Wed"),
    QT_TRANSLATE_NOOP("Days", "Thu"), QT_TRANSLATE_NOOP("Days", "Fri"), QT_TRANSLATE_NOOP("Days", "Sat"),
    QT_TRANSLATE_NOOP("Days", "Sun"),
};

cSwitchWidget* PageButton(const QString& label, QWidget* parent)
{
    auto* button = new cSwitchWidget(parent);
    button->SetStyle(LED_GREY_STYLE);
    button->setFixedSize(100, 40);
    button->SetLabel(label, SharedTextStyle(TEXT_STYLE_SWISS_BLACK_CONDENSED_12_WHITE),
                     SharedTextStyle(TEXT_STYLE_SWISS_BLACK_CONDENSED_12_BLACK),
                     SharedTextStyle(TEXT_STYLE_SWISS_BLACK_CONDENSED_12_GREY));
    return button;
}
} // namespace

cCalendarCellWidget::cCalendarCellWidget(QWidget* parent)
    : QWidget(parent)
    , mTextDisplay(new cTextDisplay(QString(), SharedTextStyle(TEXT_STYLE_ARIAL_9_WHITE), this))
{
    mTextDisplay->SetAlignment(Qt::AlignCenter);
    // The number covers the whole cell, so it lets mouse events through for the press to reach the
    // cell itself.
    mTextDisplay->setAttribute(Qt::WA_TransparentForMouseEvents);
    mTextDisplay->hide();
}

cCalendarCellWidget::~cCalendarCellWidget() = default;

void cCalendarCellWidget::CellHook()
{
}

QSize cCalendarCellWidget::sizeHint() const
{
    return QSize(100, 100);
}

QSize cCalendarCellWidget::minimumSizeHint() const
{
    return QSize(100, 100);
}

void cCalendarCellWidget::SetDay(int day)
{
    mDay = day;
    mTextDisplay->SetText(QStringLiteral("%1").arg(day));
}

// A value outside the four states is stored, but the number's visibility stays as it was and no
// repaint is asked for; paintEvent draws nothing for such a value.
void cCalendarCellWidget::SetState(int state)
{
    mState = state;
    if (state >= STATE_EMPTY && state <= STATE_SELECTED)
    {
        mTextDisplay->setVisible(state != STATE_EMPTY);
        update();
    }
}

// Reports the day without changing the cell's own state: the calendar recolours the cells in
// answer, and may leave them alone when picking is switched off.
void cCalendarCellWidget::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton && (mState == STATE_SELECTABLE || mState == STATE_SELECTED))
    {
        emit CellSelected(mDay);
    }
}

void cCalendarCellWidget::paintEvent(QPaintEvent* event)
{
    (void)event;
    // The looks are null until the first resize event has drawn them, and stay null for a cell
    // without width or height; nothing is painted then.
    for (const QPixmap& look : mLooks)
    {
        if (look.isNull())
        {
            return;
        }
    }
    if (mState >= STATE_EMPTY && mState <= STATE_SELECTED)
    {
        QPainter painter(this);
        painter.drawPixmap(0, 0, mLooks[static_cast<size_t>(mState)]);
    }
}

// Draws all four looks once for each new size, so that a repaint or a change of state only has to
// copy a finished pixmap.
void cCalendarCellWidget::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    mTextDisplay->setGeometry(rect());
    const int w = width();
    const int h = height();
    // Indexed by eState, so the order must follow the enum: empty, out of range, selectable,
    // selected.
    const QColor fills[] = {Qt::transparent, Qt::transparent, Qt::black, QColor(255, 0, 0)};
    for (int state = 0; state < 4; ++state)
    {
        QPixmap look(w, h);
        look.fill(Qt::transparent);
        if (state != STATE_EMPTY)
        {
            QPainter painter(&look);
            painter.setPen(QPen(Qt::white, 2, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin));
            painter.setBrush(fills[state]);
            // A QRect made from two corner points includes both of them, so at w = 100 it is 100
            // wide and frames the whole pixmap.
            painter.drawRect(QRect(QPoint(0, 0), QPoint(w - 1, h - 1)));
        }
        mLooks[static_cast<size_t>(state)] = look;
    }
}

cCalendarWidget::cCalendarWidget(QWidget* parent)
    : QWidget(parent)
    , mLayout(new QVBoxLayout(this))
    , mHeader(new cTextDisplay(QString(), SharedTextStyle(TEXT_STYLE_SWISS_BLACK_CONDENSED_16_WHITE), this))
    , mNext(PageButton(QStringLiteral(">>"), this))
    , mPrevious(PageButton(QStringLiteral("<<"), this))
    , mMinimum(-4713, 1, 2)
    , mMaximum(7999, 12, 31) // the last date it offers, not a method
    , mSelected(QDate::currentDate())
{
    mLayout->setSpacing(4);
    mHeader->SetAlignment(Qt::AlignCenter);
    mLayout->addWidget(mHeader);
    auto* grid = new QGridLayout;
    grid->setSpacing(2);
    for (int column = 0; column < 7; ++column)
    {
        auto* name = new cTextDisplay(QString(), SharedTextStyle(TEXT_STYLE_SWISS_BLACK_CONDENSED_12_WHITE), this);
        name->SetMargin(10);
        name->SetAlignment(Qt::AlignCenter);
        grid->addWidget(name, 0, column);
        mDayNames[static_cast<size_t>(column)] = name;
    }
    for (int i = 0; i < kCells; ++i)
    {
        auto* cell = new cCalendarCellWidget(this);
        cell->setMinimumSize(0, 0);
        cell->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
        // Row 0 holds the day names, so the cells start in row 1: cell 10 goes to row 1 + 10 / 7 =
        // 2, column 10 % 7 = 3.
        grid->addWidget(cell, 1 + i / 7, i % 7);
        connect(cell, &cCalendarCellWidget::CellSelected, this, &cCalendarWidget::SetSelectedCell);
        mCells[static_cast<size_t>(i)] = cell;
    }
    mLayout->addLayout(grid, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(mPrevious);
    buttons->addStretch(1);
    buttons->addWidget(mNext);
    mLayout->addLayout(buttons);
    connect(mPrevious, &cSwitchWidget::Pressed, this, &cCalendarWidget::ShowPreviousMonth);
    connect(mNext, &cSwitchWidget::Pressed, this, &cCalendarWidget::ShowNextMonth);
    WriteDayNames();
    // Header and cells are written directly here. SetSelectedDate would find the month unchanged
    // and only recolour single cells, which needs a grid that is already filled.
    mHeader->SetText(QLocale::system().toString(mSelected, QLocale::LongFormat));
    FillCells();
}

cCalendarWidget::~cCalendarWidget() = default;

QSize cCalendarWidget::sizeHint() const
{
    return QSize(150, 150);
}

QSize cCalendarWidget::minimumSizeHint() const
{
    return QSize(150, 150);
}

void cCalendarWidget::resizeEvent(QResizeEvent* event)
{
    (void)event;
}

// Day 1 sits in cell mOffset. Day 0, or day 31 of a month with 30 days, gives null, so callers
// have to check the result.
cCalendarCellWidget* cCalendarWidget::CellOfDay(int day) const
{
    const int index = mOffset + day - 1;
    return day >= 1 && index <= mLastCell ? mCells[static_cast<size_t>(index)] : nullptr;
}

void cCalendarWidget::WriteDayNames()
{
    for (int column = 0; column < 7; ++column)
    {
        // With a week that starts on Sunday (7), column 0 gives (0 + 7 - 1) % 7 = 6, "Sun", and
        // column 1 gives 7 % 7 = 0, "Mon".
        const int weekday = (column + mFirstDayOfWeek - 1) % 7;
        mDayNames[static_cast<size_t>(column)]->SetText(QCoreApplication::translate("Days", kDayNames[weekday]));
    }
}

void cCalendarWidget::FillCells()
{
    const QDate first(mSelected.year(), mSelected.month(), 1);
    // The number of empty cells before day 1. For a month that starts on a Wednesday (3) it is 2
    // when weeks start on Monday and (3 - 7 + 7) % 7 = 3 when they start on Sunday; adding 7 keeps
    // the difference from going negative.
    mOffset = (first.dayOfWeek() - mFirstDayOfWeek + 7) % 7;
    // At worst the offset is 6 and the month has 31 days: the last cell is then 36, in row 5, so
    // six rows hold every month.
    mLastCell = mOffset + first.daysInMonth() - 1;
    mLastRow = mLastCell / 7;
    for (int i = 0; i < kCells; ++i)
    {
        const int day = i - mOffset + 1;
        cCalendarCellWidget* cell = mCells[static_cast<size_t>(i)];
        if (i < mOffset || i > mLastCell)
        {
            cell->SetDay(0);
            cell->SetState(cCalendarCellWidget::STATE_EMPTY);
            continue;
        }
        const QDate date(first.year(), first.month(), day);
        cell->SetDay(day);
        cell->SetState(date < mMinimum || date > mMaximum ? cCalendarCellWidget::STATE_OUT_OF_RANGE
                                                          : cCalendarCellWidget::STATE_SELECTABLE);
    }
    // Comes after the loop, which has just given the picked day an ordinary state.
    if (cCalendarCellWidget* selected = CellOfDay(mSelected.day()))
    {
        selected->SetState(cCalendarCellWidget::STATE_SELECTED);
    }
}

QDate cCalendarWidget::Clamped(const QDate& date) const
{
    if (date < mMinimum)
    {
        return mMinimum;
    }
    if (date > mMaximum)
    {
        return mMaximum;
    }
    return date;
}

// The date is limited and stored before anything is drawn or emitted, so receivers of the signals
// already read the new selection. SelectedDateChanged is emitted even when the date stays the
// same.
void cCalendarWidget::SetSelectedDate(QDate date)
{
    const QDate old = mSelected;
    mSelected = Clamped(date);
    mHeader->SetText(QLocale::system().toString(mSelected, QLocale::LongFormat));
    if (old.year() == mSelected.year() && old.month() == mSelected.month())
    {
        // The old cell is reset before the new one is marked; when the same day is picked again,
        // the second write wins and the cell stays red.
        if (cCalendarCellWidget* cell = CellOfDay(old.day()))
        {
            cell->SetState(cCalendarCellWidget::STATE_SELECTABLE);
        }
        if (cCalendarCellWidget* cell = CellOfDay(mSelected.day()))
        {
            cell->SetState(cCalendarCellWidget::STATE_SELECTED);
        }
        emit SelectedDateChanged();
        return;
    }
    FillCells();
    emit CurrentPageChanged(mSelected.year(), mSelected.month());
    emit SelectedDateChanged();
}

// A minimum later than the maximum takes the maximum along, which keeps the range in the order
// that Clamped relies on. SetMaximumDate does the same the other way round.
void cCalendarWidget::SetMinimumDate(const QDate& date)
{
    mMinimum = date;
    if (mMaximum < date)
    {
        mMaximum = date;
    }
}

void cCalendarWidget::SetMaximumDate(const QDate& date)
{
    mMaximum = date;
    if (mMinimum > date)
    {
        mMinimum = date;
    }
}

// When the two arrive in the wrong order, the maximum wins: a minimum of 10 May with a maximum of
// 1 May leaves both at 1 May.
void cCalendarWidget::SetDateRange(QDate minimum, QDate maximum)
{
    mMinimum = minimum;
    if (mMaximum < minimum)
    {
        mMaximum = minimum;
    }
    mMaximum = maximum;
    if (mMaximum < mMinimum)
    {
        mMinimum = mMaximum;
    }
}

// Takes Qt's day numbers, 1 for Monday to 7 for Sunday, and ignores others. Names and cells are
// rewritten together, since both depend on the first day.
void cCalendarWidget::SetFirstDayOfWeek(int day)
{
    if (day == mFirstDayOfWeek || day < 1 || day > 7)
    {
        return;
    }
    mFirstDayOfWeek = day;
    WriteDayNames();
    FillCells();
}

void cCalendarWidget::SetCurrentPage(int year, int month)
{
    if (month < 1 || month > 12)
    {
        return;
    }
    QDate date(year, month, mSelected.day());
    // The picked day may not exist in the new month: from 31 January, paging to February 2023
    // picks the 28th. The shorter day is then kept, so the next page shows 28 March.
    if (!date.isValid())
    {
        date = QDate(year, month, 1);
        date = QDate(year, month, date.daysInMonth());
    }
    SetSelectedDate(Clamped(date));
}

void cCalendarWidget::ShowNextMonth()
{
    const int month = mSelected.month();
    // SetCurrentPage ignores a month outside 1 to 12, so the turn of the year is made here: after
    // December 2023 comes month 1 of 2024.
    SetCurrentPage(month == 12 ? mSelected.year() + 1 : mSelected.year(), month == 12 ? 1 : month + 1);
}

void cCalendarWidget::ShowPreviousMonth()
{
    const int month = mSelected.month();
    SetCurrentPage(month == 1 ? mSelected.year() - 1 : mSelected.year(), month == 1 ? 12 : month - 1);
}

// 29 February 2024 becomes 28 February 2025 through the day correction in SetCurrentPage.
void cCalendarWidget::ShowNextYear()
{
    SetCurrentPage(mSelected.year() + 1, mSelected.month());
}

void cCalendarWidget::ShowPreviousYear()
{
    SetCurrentPage(mSelected.year() - 1, mSelected.month());
}

void cCalendarWidget::ShowToday()
{
    SetSelectedDate(QDate::currentDate());
}

// The cell knows only its day; year and month come from the selection, which is always in the
// shown month. Switching off mCellsSelectable stops picking by touch, while the page buttons go on
// working.
void cCalendarWidget::SetSelectedCell(int day)
{
    if (mCellsSelectable)
    {
        SetSelectedDate(QDate(mSelected.year(), mSelected.month(), day));
    }
}
