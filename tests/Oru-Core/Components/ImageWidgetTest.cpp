/*
 * Checks which picture an image widget keeps, which size limits it takes on and what it paints in
 * each tested scale mode. The test picture is red on one side and blue on the other, so a sampled
 * pixel shows both whether the picture was scaled and where it landed. Painting is judged by
 * rendering the widget into a transparent image, where alpha 0 means that nothing was drawn.
 * Repainting is judged by counting paints in a shown window while the event loop runs.
 */
#include "Oru-Core/Components/Pictures/ImageWidget.h"

#include "ComponentsTestSupport.h"

#include <QPainter>

namespace
{
// A 60 x 63 picture: red on the left half, blue on the right half.
QPixmap HalfAndHalf()
{
    QImage image(60, 63, QImage::Format_ARGB32);
    image.fill(Qt::blue);
    QPainter painter(&image);
    painter.fillRect(0, 0, 30, 63, Qt::red);
    painter.end();
    return QPixmap::fromImage(image);
}

// What the widget paints, over a transparent background.
QImage Painted(cImageWidget& widget)
{
    // A new QImage has uninitialised pixels, so it must be cleared before rendering or leftover
    // data could pass for paint.
    QImage image(widget.size(), QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    // Empty flags leave out the window background that render() draws by default, so only the
    // widget's own painting lands in the image.
    widget.render(&image, QPoint(), QRegion(), QWidget::RenderFlags());
    return image;
}
} // namespace

using ImageWidget = cComponentsTest;

TEST_F(ImageWidget, StartsEmptyAtNaturalSizeWithAOnePixelMinimum)
{
    cImageWidget widget;
    EXPECT_TRUE(widget.GetPixmap().isNull());
    EXPECT_EQ(widget.GetScaleMode(), cImageWidget::SCALE_NATURAL_SIZE);
    EXPECT_EQ(widget.minimumSize(), QSize(1, 1));
    EXPECT_EQ(widget.minimumSizeHint(), QSize(1, 1));
    EXPECT_EQ(widget.sizeHint(), QSize(1, 1));
    widget.resize(20, 20);
    EXPECT_TRUE(PaintedArea(Painted(widget)).isEmpty());
}

TEST_F(ImageWidget, ANullPixmapKeepsThePreviousPictureAndMode)
{
    cImageWidget widget;
    const QPixmap picture = HalfAndHalf();
    widget.SetPixmap(picture, cImageWidget::SCALE_STRETCH);
    widget.SetPixmap(QPixmap(), cImageWidget::SCALE_FIXED_SIZE);
    widget.SetImage(QImage(), cImageWidget::SCALE_FIXED_SIZE);
    // Equal cache keys mean the very same pixmap contents, which is stricter than comparing the
    // size.
    EXPECT_EQ(widget.GetPixmap().cacheKey(), picture.cacheKey());
    EXPECT_EQ(widget.GetScaleMode(), cImageWidget::SCALE_STRETCH);
    EXPECT_EQ(widget.minimumSize(), QSize(1, 1));
}

TEST_F(ImageWidget, FixedModeFixesTheWidgetToThePicture)
{
    cImageWidget widget;
    widget.SetImage(HalfAndHalf().toImage(), cImageWidget::SCALE_FIXED_SIZE);
    EXPECT_EQ(widget.GetScaleMode(), cImageWidget::SCALE_FIXED_SIZE);
    EXPECT_EQ(widget.minimumSize(), QSize(60, 63));
    EXPECT_EQ(widget.sizeHint(), QSize(60, 63));
    EXPECT_EQ(widget.sizePolicy().horizontalPolicy(), QSizePolicy::Fixed);
    EXPECT_EQ(widget.sizePolicy().verticalPolicy(), QSizePolicy::Fixed);
    // Qt clamps a resize to the minimum size, so asking for 10 x 10 cannot shrink the widget below
    // the picture.
    widget.resize(10, 10);
    EXPECT_GE(widget.width(), 60);
    EXPECT_GE(widget.height(), 63);
}

TEST_F(ImageWidget, StretchModeFillsTheWidgetAndOtherModesDrawAtNaturalSize)
{
    cImageWidget widget;
    widget.resize(120, 63);
    widget.SetPixmap(HalfAndHalf(), cImageWidget::SCALE_STRETCH);
    QImage painted = Painted(widget);
    // Twice as wide: red up to x = 60, blue from there to 120.
    EXPECT_EQ(painted.pixelColor(5, 30), QColor(Qt::red));
    // The samples stay 5 pixels away from the colour border at x = 60, so smoothing during scaling
    // cannot upset them.
    EXPECT_EQ(painted.pixelColor(55, 30), QColor(Qt::red));
    EXPECT_EQ(painted.pixelColor(65, 30), QColor(Qt::blue));
    EXPECT_EQ(painted.pixelColor(115, 30), QColor(Qt::blue));

    widget.SetPixmap(HalfAndHalf(), cImageWidget::SCALE_NATURAL_SIZE);
    painted = Painted(widget);
    EXPECT_EQ(painted.pixelColor(25, 30), QColor(Qt::red));
    EXPECT_EQ(painted.pixelColor(35, 30), QColor(Qt::blue));
    // x = 65 lies past the 60 pixel wide picture, so it stays transparent although the widget is
    // 120 wide.
    EXPECT_EQ(painted.pixelColor(65, 30).alpha(), 0);
    EXPECT_EQ(widget.size(), QSize(120, 63));
    EXPECT_EQ(widget.minimumSize(), QSize(1, 1));
}

TEST_F(ImageWidget, ANewPictureIsPaintedAtTheNextPassOfTheEventLoop)
{
    QWidget window;
    window.resize(200, 100);
    auto* widget = new cPaintCounted<cImageWidget>;
    widget->setParent(&window);
    widget->setGeometry(0, 0, 120, 63);
    window.show();
    RunPostedEvents();
    // The baseline is taken after the paints caused by showing the window.
    const int paints = widget->mPaints;
    widget->SetPixmap(HalfAndHalf(), cImageWidget::SCALE_STRETCH);
    widget->SetPixmap(HalfAndHalf(), cImageWidget::SCALE_NATURAL_SIZE);
    // Setting a picture only schedules a repaint, and two calls in a row are merged into one
    // paint.
    EXPECT_EQ(widget->mPaints, paints);
    RunPostedEvents();
    EXPECT_EQ(widget->mPaints, paints + 1);
    widget->resize(100, 63);
    RunPostedEvents();
    EXPECT_EQ(widget->mPaints, paints + 2);
}
