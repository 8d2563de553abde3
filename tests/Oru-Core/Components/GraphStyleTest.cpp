// The look records of the gain/frequency graphs: the style owns a deep copy of its font and measures the font
// once on demand.

#include "Oru-Core/Components/Graphs/GraphStyle.h"

#include <QFont>
#include <QFontMetrics>

#include <gtest/gtest.h>

namespace
{
sGraphStyleData MakeStyle(QFont* font, bool metricsKnown)
{
    const sFontEntry entry{font, metricsKnown, 11, 3, 15};
    return sGraphStyleData(entry, 4, 3, 2, 1, QColor(60, 60, 60), QColor(90, 90, 90), QColor(0, 0, 0, 180),
                           QColor(255, 255, 255));
}
} // namespace

TEST(GraphStyle, OwnsADeepCopyOfItsFont)
{
    QFont font(QStringLiteral("Arial"), 9);
    sGraphStyleData style = MakeStyle(&font, true);
    ASSERT_NE(style.mFont, &font);
    EXPECT_EQ(*style.mFont, font);
    EXPECT_EQ(style.mLeftMargin, 4);
    EXPECT_EQ(style.mBottomMargin, 1);
    EXPECT_EQ(style.mBackgroundColour, QColor(0, 0, 0, 180));

    const sGraphStyleData copy(style);
    EXPECT_NE(copy.mFont, style.mFont);
    EXPECT_EQ(*copy.mFont, font);
    EXPECT_EQ(copy.mTextColour, style.mTextColour);
    sGraphStyleData assigned = MakeStyle(&font, false);
    style.mFont->setPointSize(20);
    assigned = style;
    EXPECT_NE(assigned.mFont, style.mFont);
    EXPECT_EQ(assigned.mFont->pointSize(), 20);
    EXPECT_TRUE(assigned.mMetricsKnown);
}

// Metrics that are known are kept; unknown ones are measured from the font once.
TEST(GraphStyle, MeasuresItsFontOnce)
{
    QFont font(QStringLiteral("Arial"), 12);
    sGraphStyleData known = MakeStyle(&font, true);
    known.EnsureMetrics();
    EXPECT_EQ(known.mAscent, 11);
    EXPECT_EQ(known.mTextHeight, 15);

    sGraphStyleData style = MakeStyle(&font, false);
    style.EnsureMetrics();
    const QFontMetrics metrics(font);
    EXPECT_TRUE(style.mMetricsKnown);
    EXPECT_EQ(style.mAscent, metrics.ascent());
    EXPECT_EQ(style.mDescent, metrics.descent());
    EXPECT_EQ(style.mTextHeight, metrics.ascent() + metrics.descent() + 1);
    style.mFont->setPointSize(30);
    style.EnsureMetrics();
    EXPECT_EQ(style.mAscent, metrics.ascent()) << "not measured again";
}
