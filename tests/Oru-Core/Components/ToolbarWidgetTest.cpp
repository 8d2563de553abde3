#include "Oru-Core/Components/Frames/ToolbarWidget.h"

#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

// The title's baseline lies at height / 2 + ascent / 2 and the subtitle starts at 1.35 times the title's width plus
// 8 + 3 pixels.
TEST(ToolbarWidgetTest, PlacesTheTextsByTheirRule)
{
    struct sCase
    {
        int mHeight;
        int mAscent;
        int mTitleWidth;
    };
    for (const sCase& c : {sCase{40, 20, 100}, sCase{41, 17, 37}, sCase{560, 0, 0}})
    {
        const int baseline = static_cast<int>(c.mHeight / 2.0 + c.mAscent / 2.0);
        const int subtitle = static_cast<int>(c.mTitleWidth * 1.35 + 11);
        EXPECT_EQ(cToolbarWidget::TitleBaseline(c.mHeight, c.mAscent), baseline) << c.mHeight;
        EXPECT_EQ(cToolbarWidget::SubtitleX(c.mTitleWidth), subtitle) << c.mTitleWidth;
    }
    EXPECT_EQ(cToolbarWidget::TitleBaseline(40, 20), 30);
}

// The north toolbar outlines its sides and rounds its bottom corners: the corner pixel stays clear, the side is
// black, the middle is the grey of its gradient; a style sheet changes nothing.
TEST(ToolbarWidgetTest, TheNorthToolbarIsOpenAtTheTopAndRoundedBelow)
{
    cNorthToolbar toolbar;
    toolbar.setStyleSheet(QStringLiteral("background-color: red;"));
    toolbar.resize(190, 40);
    toolbar.SetTitle(QStringLiteral("Boot Failure"));
    QImage image(toolbar.size(), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    toolbar.render(&image, QPoint(), QRegion(), QWidget::DrawChildren);
    EXPECT_EQ(qAlpha(image.pixel(0, 39)), 0);
    EXPECT_EQ(qAlpha(image.pixel(189, 39)), 0);
    const QRgb side = image.pixel(0, 10);
    EXPECT_LT(qRed(side) + qGreen(side) + qBlue(side), 60);
    const QRgb top = image.pixel(180, 1);
    EXPECT_EQ(qRed(top), qBlue(top));
    EXPECT_GT(qRed(top), 50);
    EXPECT_FALSE(toolbar.IsBackgroundStale());
}
