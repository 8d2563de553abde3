// The four-figure value widget: its cells by width, margin and layout mode, the first four characters of a value
// text one to a cell, a short text refused, and the figures fed from a driver object's value text.

#include "Common/Shared/TextStyles.h"
#include "Oru-Core/Components/Pictures/TextDisplay.h"
#include "Oru-Core/FXUnits/FX4FigureValueWidget.h"
#include "kit/LogCapture.h"

#include <QApplication>

#include <gtest/gtest.h>

namespace
{
// A driver object as the value interpreters are one: a value text, sent again on Interpret.
class cTextSource : public QObject
{
    Q_OBJECT

public:
    QString mText;
    Q_INVOKABLE void Interpret() { emit ValueTextChanged(mText); }

signals:
    void ValueTextChanged(QString ValueText);
    void UnitsTextChanged(QString UnitsText);
};

QStringList Figures(cFX4FigureValueWidget& widget)
{
    QStringList figures;
    for (int k = 0; k < cFX4FigureValueWidget::kFigures; ++k)
    {
        figures << widget.GetFigure(k)->GetText();
    }
    return figures;
}
} // namespace

// Cell width d = (W - 2m) / 4; cell k at m + o + k x d, o = 1 for a right-aligned layout of odd width.
TEST(FX4FigureValueWidgetTest, TheFourCellsShareTheWidthInsideTheMargin)
{
    struct sCase
    {
        int mWidth;
        int mMode;
        int mFirstX;
        Qt::Alignment mAlignment;
    };
    const sCase cases[] = {
        {71, 2, 7, Qt::AlignRight | Qt::AlignVCenter},
        {70, 2, 6, Qt::AlignRight | Qt::AlignVCenter},
        {71, 0, 6, Qt::AlignLeft | Qt::AlignVCenter},
        {71, 1, 6, Qt::AlignCenter},
    };
    for (const sCase& test : cases)
    {
        cFX4FigureValueWidget widget(SharedTextStyle(TEXT_STYLE_SWISS_BLACK_CONDENSED_16_WHITE), nullptr, nullptr);
        widget.resize(test.mWidth, 46);
        widget.SetTextLayout(test.mMode, 6);
        const int cell = (test.mWidth - 2 * 6) / 4;
        for (int k = 0; k < cFX4FigureValueWidget::kFigures; ++k)
        {
            cTextDisplay* figure = widget.GetFigure(k);
            EXPECT_EQ(figure->geometry(), QRect(test.mFirstX + k * cell, 0, cell, 46)) << test.mWidth << " " << k;
            EXPECT_EQ(figure->GetAlignment(), test.mAlignment) << test.mMode;
        }
    }
}

TEST(FX4FigureValueWidgetTest, AValueTextGoesOneCharacterToEachFigureAndAShortOneIsRefused)
{
    cFX4FigureValueWidget widget(SharedTextStyle(TEXT_STYLE_SWISS_BLACK_CONDENSED_16_WHITE), nullptr, nullptr);
    widget.resize(71, 46);
    cTextSource source;
    source.mText = QStringLiteral("0250");
    widget.ConnectFiguresToDriver(&source);
    EXPECT_EQ(Figures(widget), (QStringList{"0", "2", "5", "0"})) << "the current value at once";
    const QRect third = widget.GetFigure(2)->geometry();

    emit source.ValueTextChanged(QStringLiteral("12345"));
    EXPECT_EQ(Figures(widget), (QStringList{"1", "2", "3", "4"}));
    emit source.UnitsTextChanged(QStringLiteral("ms"));
    EXPECT_EQ(widget.GetFigure(3)->GetText(), QStringLiteral("4")) << "the units never reach a figure";
    QApplication::processEvents();
    EXPECT_EQ(widget.GetFigure(2)->geometry(), third) << "a new text moves no figure";

    cLogCapture log;
    emit source.ValueTextChanged(QStringLiteral("25"));
    EXPECT_TRUE(log.Contains("TextChanged: 25"));
    EXPECT_EQ(Figures(widget), (QStringList{"1", "2", "3", "4"}));
}

#include "FX4FigureValueWidgetTest.moc"
