/*
 * Splits a driver's value text into its first four characters and shows each in a display of its
 * own. The driver's text signal reaches TextChanged, which emits one signal for each place, and
 * each signal feeds the display that GetFigure returns for it. Nothing arrives until
 * ConnectFiguresToDriver has been called.
 */
#include "Oru-Core/FXUnits/FX4FigureValueWidget.h"

#include "KivNet/Core/LogRoutines.h"
#include "Oru-Core/Components/Pictures/TextDisplay.h"

cFX4FigureValueWidget::cFX4FigureValueWidget(const sTextStyle* style, const QImage* images, QWidget* parent)
    : cValueWidget(style, style, images, parent)
{
    mFirst = new cTextDisplay(QString(), style, this);
    mSecond = new cTextDisplay(QString(), style, this);
    // A changed figure never moves the figures.
    disconnect(GetTextDisplay(), &cTextDisplay::UpdateVisuals, this, nullptr);
    // A null slot removes all connections from this signal to the widget, whichever base slot they
    // lead to.
    disconnect(GetUnitsTextDisplay(), &cTextDisplay::UpdateVisuals, this, nullptr);
    // A virtual call made in the base constructor would not reach this override, so the cells are
    // laid out here, once both displays exist.
    LayoutTextDisplays();
}

cFX4FigureValueWidget::~cFX4FigureValueWidget() = default;

cTextDisplay* cFX4FigureValueWidget::GetFigure(int figure)
{
    switch (figure)
    {
    case 0:
        return mFirst;
    case 1:
        return mSecond;
    case 2:
        return GetTextDisplay();
    case 3:
        return GetUnitsTextDisplay();
    default:
        return nullptr;
    }
}

void cFX4FigureValueWidget::ConnectFiguresToDriver(QObject* driver)
{
    if (!driver)
    {
        LOG_ERROR("ConnectFiguresToDriver without a driver");
        return;
    }
    connect(driver, SIGNAL(ValueTextChanged(QString)), this, SLOT(TextChanged(QString)));
    // The order must match GetFigure: entry k carries character k to display k.
    void (cFX4FigureValueWidget::*const figureSignals[kFigures])(QString) = {
        &cFX4FigureValueWidget::FirstValueTextChanged, &cFX4FigureValueWidget::SecondValueTextChanged,
        &cFX4FigureValueWidget::ThirdValueTextChanged, &cFX4FigureValueWidget::FourthValueTextChanged};
    for (int figure = 0; figure < kFigures; ++figure)
    {
        if (cTextDisplay* display = GetFigure(figure))
        {
            connect(this, figureSignals[figure], display, &cTextDisplay::TextChanged);
        }
    }
    // Asked for after the connections are made, or the text it brings would reach no figure.
    QMetaObject::invokeMethod(driver, "Interpret", Qt::DirectConnection);
}

void cFX4FigureValueWidget::TextChanged(QString Text)
{
    // Checked before the first emit, so old and new figures never mix. "0850" gives 0, 8, 5 and 0,
    // and "12" is refused.
    if (Text.size() < kFigures)
    {
        LOG_ERROR("TextChanged: %s", Text.toLocal8Bit().constData());
        return;
    }
    emit FirstValueTextChanged(Text.mid(0, 1));
    emit SecondValueTextChanged(Text.mid(1, 1));
    emit ThirdValueTextChanged(Text.mid(2, 1));
    emit FourthValueTextChanged(Text.mid(3, 1));
}

void cFX4FigureValueWidget::LayoutTextDisplays()
{
    const int margin = GetTextMargin();
    // Whole pixels only: a width of 103 with a margin of 2 gives 99 / 4 = 24, and 3 pixels stay
    // free on the right.
    const int cell = (width() - 2 * margin) / kFigures;
    Qt::Alignment alignment;
    int offset = 0;
    switch (GetTextAlignment())
    {
    case 0:
        alignment = Qt::AlignLeft | Qt::AlignVCenter;
        break;
    case 1:
        alignment = Qt::AlignCenter;
        break;
    case 2:
        alignment = Qt::AlignRight | Qt::AlignVCenter;
        // With that width of 103 the cells start at 3, 27, 51 and 75.
        offset = width() % 2 != 0 ? 1 : 0;
        break;
    default:
        break;
    }
    for (int figure = 0; figure < kFigures; ++figure)
    {
        if (cTextDisplay* display = GetFigure(figure))
        {
            display->SetAlignment(alignment);
            display->setGeometry(margin + offset + figure * cell, 0, cell, height());
        }
    }
}
