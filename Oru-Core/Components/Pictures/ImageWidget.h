#pragma once

#include <QPixmap>
#include <QWidget>

class QImage;

// A plain widget that shows one pixmap, at its natural size or stretched over the whole widget (pictures of
// effect panels and pages, the picture that follows the finger while a strip is dragged).
class cImageWidget : public QWidget
{
public:
    enum eScaleMode
    {
        SCALE_FIXED_SIZE = 0,   // the widget is fixed to the pixmap's size
        SCALE_STRETCH = 1,      // the pixmap is stretched over the whole widget
        SCALE_NATURAL_SIZE = 2, // natural size at the top left; the widget's size is left alone
    };

    explicit cImageWidget(QWidget* parent = nullptr);

    // A null pixmap is ignored. With SCALE_FIXED_SIZE the widget's minimum size becomes the pixmap's and its
    // size policy fixed.
    void SetPixmap(const QPixmap& pixmap, int scaleMode);
    void SetImage(const QImage& image, int scaleMode);

    const QPixmap& GetPixmap() const { return mPixmap; }
    int GetScaleMode() const { return mScaleMode; }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    QPixmap mPixmap;
    int mScaleMode = SCALE_NATURAL_SIZE;
};
