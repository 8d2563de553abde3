/*
 * Shows a position from 0 to 1 as a red vertical line over a background picture. The pictures are
 * prepared ahead: Relayout makes three backgrounds and the marker for the current size, and
 * paintEvent only chooses among them. A changed connection leads to UpdateSliderPixmap through
 * RequestSliderPixmapUpdate. Nothing is built before Setup has run, and resizes are ignored until
 * then.
 */
#include "Oru-Core/Components/Controls/PanWidget.h"

#include "Oru-Core/Components/Pictures/DrawingUtility.h"
#include "Oru-Core/Components/Pictures/GraphicsFactory.h"

#include <QEvent>
#include <QPainter>
#include <QPainterPath>

#include <cmath>

cPanWidget::cPanWidget(QWidget* parent)
    : cDraggedUserControl(parent)
{
    setSizePolicy(QSizePolicy::MinimumExpanding, QSizePolicy::Maximum);
}

cPanWidget::~cPanWidget()
{
    // Announced here, while the members of this class still exist; they are destroyed once this
    // body has ended.
    EmitAboutToBeDeleted();
}

void cPanWidget::Setup()
{
    if (mSetUp)
    {
        return;
    }
    mSetUp = true;
    connect(this, &cUserControl::ConnectionChanged, this, &cPanWidget::RequestSliderPixmapUpdate);
    connect(this, &cPanWidget::RequestSliderPixmapUpdate, this, &cPanWidget::UpdateSliderPixmap);
    StorePositionValue(1.0f);
    Relayout();
}

double cPanWidget::MarkerFraction(float position)
{
    // NaN needs its own test: it fails both range comparisons, and converting it to int below
    // would be undefined.
    if (position <= 0.0f || std::isnan(position))
    {
        return 0.0;
    }
    if (position >= 1.0f)
    {
        return 1.0;
    }
    // The fraction is cut off, so nearby positions share a place: 0.25 gives k = 18 and 0.2496,
    // 0.5 gives k = 37 and the centre, 0.75 gives k = 56 and about 0.737.
    const int k = static_cast<int>(75.0 * static_cast<double>(position));
    if (k <= 34)
    {
        return 1.04 * k / 75.0;
    }
    if (k <= 38)
    {
        return 0.5;
    }
    return (1.04 * k - 3.0) / 75.0;
}

double cPanWidget::MarkerX(int markerWidth, float position)
{
    return std::floor((markerWidth - 3) * MarkerFraction(position) + 1.5) + 0.5;
}

void cPanWidget::Relayout()
{
    updateGeometry();
    CreateBackgroundPixmaps();
    UpdateSliderPixmap();
}

void cPanWidget::CreateBackgroundPixmaps()
{
    if (size().isEmpty())
    {
        return;
    }
    cGraphicsFactory* factory = cGraphicsFactory::Instance();
    mNormalBackground = factory->GetPanBackground(size(), CONTROL_NORMAL);
    mConnectedBackground = factory->GetPanBackground(size(), CONTROL_ATTACHED);
    mDisabledBackground = factory->GetPanBackground(size(), CONTROL_DISABLED);
}

void cPanWidget::UpdateSliderPixmap()
{
    // The marker picture is 2 pixels smaller than the widget on each side, which matches its
    // drawing offset of (2, 2) in paintEvent.
    const int w = width() - 4;
    const int h = height() - 4;
    if (w <= 3 || h <= 0)
    {
        mMarker = QPixmap();
        Redraw();
        return;
    }
    QPixmap marker(w, h);
    marker.fill(Qt::transparent);
    {
        QPainter painter(&marker);
        cDrawingUtility::SetRenderHints(&painter);
        QPainterPath clip;
        clip.addRoundedRect(0, 0, w, h, 4, 4);
        painter.setClipPath(clip);
        painter.setPen(QPen(QColor(255, 0, 0), 3, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin));
        const double x = MarkerX(w, GetPosition());
        painter.drawLine(QPointF(x, 0), QPointF(x, h));
    }
    mMarker = marker;
    Redraw();
}

void cPanWidget::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    const QPixmap& background =
        !isEnabled() ? mDisabledBackground : (IsShownAsConnected() ? mConnectedBackground : mNormalBackground);
    if (!background.isNull())
    {
        painter.drawPixmap(0, 0, background);
    }
    if (isEnabled() && !mMarker.isNull())
    {
        painter.drawPixmap(2, 2, mMarker);
    }
}

void cPanWidget::resizeEvent(QResizeEvent* event)
{
    cDraggedUserControl::resizeEvent(event);
    if (mSetUp)
    {
        Relayout();
    }
}

void cPanWidget::changeEvent(QEvent* event)
{
    cDraggedUserControl::changeEvent(event);
    if (event->type() == QEvent::EnabledChange)
    {
        // The enabled state selects the background and hides the marker, so a repaint is enough
        // and no picture has to be rebuilt.
        Redraw();
    }
}
