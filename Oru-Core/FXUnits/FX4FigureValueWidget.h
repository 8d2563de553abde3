#pragma once

#include "Oru-Core/Components/Controls/ValueWidget.h"

// A value control that shows its value as four figures in four equal cells side by side, like a four-digit
// display: the first four characters of the driver's value text, one a cell. The first two cells are displays of
// its own, the last two the value and units displays of the value widget; the units text is not shown. The
// driver's format must write at least four characters (the delay formats write four digits with leading zeros).
// GUI thread.
class cFX4FigureValueWidget : public cValueWidget
{
    Q_OBJECT

public:
    static constexpr int kFigures = 4;

    cFX4FigureValueWidget(const sTextStyle* style, const QImage* images, QWidget* parent);
    ~cFX4FigureValueWidget() override;

    // In place of ConnectTextToDriver: the driver's value text feeds the four figures, which show the current value
    // at once.
    virtual void ConnectFiguresToDriver(QObject* driver);

    // The display of figure k (0 to 3).
    cTextDisplay* GetFigure(int figure);

public slots:
    // The first four characters, one to each figure; a shorter text is logged and changes nothing.
    void TextChanged(QString Text);

signals:
    void FirstValueTextChanged(QString ValueText);
    void SecondValueTextChanged(QString ValueText);
    void ThirdValueTextChanged(QString ValueText);
    void FourthValueTextChanged(QString ValueText);

protected slots:
    // Four cells of (width - 2 x margin) / 4 from the margin, each aligned by the text layout mode: 0 left, 1 centred,
    // 2 right (one pixel further right on an odd width), any other none.
    void LayoutTextDisplays() override;

private:
    cTextDisplay* mFirst = nullptr;
    cTextDisplay* mSecond = nullptr;
};
