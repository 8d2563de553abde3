#pragma once

#include <QPixmap>
#include <QPolygon>
#include <QWidget>

// A panel of any outline: it takes the bounding box of its polygon as its fixed size, lets touches outside the
// polygon fall through (widget mask), and paints the polygon with a vertical grey gradient and a black outline
// into a cached picture, painted again only after a new polygon or a resize.
class cPolygonPanel : public QWidget
{
public:
    explicit cPolygonPanel(QWidget* parent = nullptr);

    // The outline in the panel's coordinates.
    void SetPolygon(const QPolygon& polygon);

    const QPolygon& GetPolygon() const { return mPolygon; }
    // The cached picture (null until first painted).
    const QPixmap& GetPixmap() const { return mPixmap; }
    bool IsPixmapStale() const { return mStale; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void RebuildPixmap();

    QPolygon mPolygon;
    bool mStale = true;
    QPixmap mPixmap;
};
