#pragma once

#include "Common/Shared/TextStyles.h"
#include "KivNet/Core/KivNetTypes.h"

#include <QColor>
#include <QPixmap>
#include <QString>
#include <QWidget>

class QImage;
class QPainter;
class QPainterPath;

// A paint of a panel: the picture copied to the widget at (0, 0); nothing for a null picture.
void DrawPanelPixmap(QWidget* widget, const QPixmap& pixmap);

// The framed background of the touch-screen forms and popups: a rounded rectangle with a border, a solid,
// gradient or picture background, and an optional title with an optional shaded band and a separator line.
// The look starts from one of twelve numbered presets and can then be changed field by field. The whole
// panel is painted once into a cached pixmap, painted again only after a change of look or a resize; a paint
// event only copies the pixmap. Style sheets are ignored.
class cStyledPanel : public QWidget
{
public:
    // Presets 0 to 11; any other number falls back to preset 0 (and is logged).
    static constexpr int kNumberOfPresets = 12;

    enum eBackgroundKind
    {
        BACKGROUND_BORDER_TINT = 0, // the border colour, made 230 more transparent
        BACKGROUND_SOLID = 1,
        BACKGROUND_GRADIENT = 2,    // vertical, between the two gradient positions
        BACKGROUND_IMAGE = 3,       // a picture centred on a solid fill
    };

    enum eTitleOrientation
    {
        TITLE_TOP = 1, // any other value puts the title along the left edge, reading upwards
        TITLE_LEFT = 2,
    };

    // Rounded-corner mask bits; a cleared bit makes that corner square.
    enum eCorner
    {
        CORNER_TOP_LEFT = 1,
        CORNER_TOP_RIGHT = 2,
        CORNER_BOTTOM_LEFT = 4,
        CORNER_BOTTOM_RIGHT = 8,
        CORNERS_ALL = 15,
    };

    explicit cStyledPanel(QWidget* parent = nullptr);

    // Applies a preset (only the fields of its row change), stores its number and marks the picture stale;
    // with redraw, asks for a deferred repaint.
    void SetStyle(int preset, bool redraw = true);
    // Stores the title, band thickness, orientation and alignment; whether the title shows is the preset's.
    void SetTitle(const QString& title, UBYTE titleHeight, int orientation, Qt::Alignment alignment);
    // Solid background; a background picture is dropped.
    void SetBackgroundColour(const QColor& colour);
    // Vertical gradient between two fractions of the height; a fraction outside 0 to 1 is logged and replaced
    // by 0 (top) or 1 (bottom). A background picture is dropped.
    void SetBackground(qreal topPosition, const QColor& topColour, qreal bottomPosition, const QColor& bottomColour);
    // The picture centred on a solid fill of the colour.
    void SetBackgroundImage(const QImage& image, const QColor& colour);
    void SetGradientTopColour(const QColor& colour);
    void SetGradientBottomColour(const QColor& colour);
    void SetTitleBandColour(const QColor& colour);
    void SetBorderColour(const QColor& colour);
    void SetBorderWidth(UBYTE width);
    void SetCornerRadius(UBYTE radius);
    void SetTitleInset(UBYTE inset);
    void SetTitleOffset(UBYTE offset);
    void SetTitleTextStyle(const sTextStyle* style);
    // Mask of eCorner bits; nothing happens when it is unchanged.
    void SetRoundedCorners(int mask);

    // Hides the widget's style-sheet setter: the panel's look is set in code only.
    void setStyleSheet(const QString& styleSheet);

    int GetStyle() const { return mStyleNumber; }
    const QString& GetTitle() const { return mTitle; }
    bool IsTitleShown() const { return mTitleShown; }
    bool HasSeparator() const { return mSeparator; }
    bool IsTitleBandShown() const { return mTitleBandShown; }
    bool IsBorderStroked() const { return mBorderStroked; }
    int GetTitleHeight() const { return mTitleHeight; }
    UBYTE GetTitleInset() const { return mTitleInset; }
    UBYTE GetTitleOffset() const { return mTitleOffset; }
    int GetTitleOrientation() const { return mTitleOrientation; }
    Qt::Alignment GetTitleAlignment() const { return mTitleAlignment; }
    const sTextStyle* GetTitleTextStyle() const { return mTitleTextStyle; }
    int GetBackgroundKind() const { return mBackgroundKind; }
    const QColor& GetBackgroundColour() const { return mBackgroundColour; }
    qreal GetGradientTopPosition() const { return mGradientTopPosition; }
    qreal GetGradientBottomPosition() const { return mGradientBottomPosition; }
    const QColor& GetGradientTopColour() const { return mGradientTopColour; }
    const QColor& GetGradientBottomColour() const { return mGradientBottomColour; }
    const QPixmap& GetBackgroundImage() const { return mBackgroundImage; }
    const QColor& GetBorderColour() const { return mBorderColour; }
    const QColor& GetTitleBandColour() const { return mTitleBandColour; }
    UBYTE GetBorderWidth() const { return mBorderWidth; }
    UBYTE GetCornerRadius() const { return mCornerRadius; }
    int GetRoundedCorners() const { return mRoundedCorners; }
    // The cached picture of the panel (null until first painted, while the panel has no area and while it is
    // hidden: a hidden panel, such as one of a page in the background, lets its picture go and paints it anew when
    // it shows again).
    const QPixmap& GetPixmap() const { return mPixmap; }
    bool IsPixmapStale() const { return mPixmapStale; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    // Marks the picture stale and asks for a deferred repaint.
    void LookChanged();
    void ApplyPreset(int preset);
    void SetGradient(qreal topPosition, const QColor& topColour, qreal bottomPosition, const QColor& bottomColour);

    void RebuildPixmap();
    QPainterPath OutlinePath() const;
    void PaintBackground(QPainter& painter, const QPainterPath& outline) const;
    void PaintTitleBand(QPainter& painter) const;
    void PaintTitle(QPainter& painter) const;

    QPixmap mPixmap;
    bool mPixmapStale = true;
    bool mTitleShown = false;
    QString mTitle;
    bool mSeparator = false;
    int mTitleHeight = 40;
    UBYTE mTitleInset = 10;
    UBYTE mTitleOffset = 0;
    int mTitleOrientation = TITLE_TOP;
    Qt::Alignment mTitleAlignment = Qt::AlignCenter;
    const sTextStyle* mTitleTextStyle = nullptr;
    int mStyleNumber = 3;
    QColor mBackgroundColour;
    int mBackgroundKind = BACKGROUND_GRADIENT;
    bool mBorderStroked = true;
    bool mTitleBandShown = false;
    qreal mGradientTopPosition = 0.0;
    qreal mGradientBottomPosition = 1.0;
    QColor mGradientTopColour;
    QColor mGradientBottomColour;
    QPixmap mBackgroundImage;
    QColor mBorderColour;
    QColor mTitleBandColour;
    UBYTE mBorderWidth = 1;
    UBYTE mCornerRadius = 5;
    int mRoundedCorners = CORNERS_ALL;
};
