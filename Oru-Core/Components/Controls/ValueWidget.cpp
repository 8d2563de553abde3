/*
 * Shows a parameter's value and units as texts over a cached background, with an optional bar for
 * the position. The styled constructors delegate to the plain one and then run Construct, which
 * makes the displays and wires the signals; the plain one alone leaves the displays null. Relayout
 * places the texts and rebuilds the cached pictures in Construct and after a resize; paintEvent
 * then copies them, except in the compact layout. The padded variant puts itself between the
 * driver and the value display to fill in leading zeros.
 */
#include "Oru-Core/Components/Controls/ValueWidget.h"

#include "Oru-Core/Components/Pictures/DrawingUtility.h"
#include "Oru-Core/Components/Pictures/GraphicsFactory.h"
#include "Oru-Core/Components/Pictures/TextDisplay.h"
#include "Oru-Core/Components/Controls/TwinTextLayout.h"

#include <QEvent>
#include <QPainter>
#include <QPainterPath>
#include <QStringList>

#include <cmath>

namespace
{
const QColor kTransparentText(0, 0, 0, 0);
const QColor kDisabledText(128, 128, 128);
} // namespace

const QColor cValueWidget::kConnectedColour(255, 165, 0);
const QColor cValueWidget::kBarColour(189, 189, 189);

cValueWidget::cValueWidget(QWidget* parent)
    : cDraggedUserControl(parent)
{
    SetControlName(QStringLiteral("cValueWidget instance"));
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

cValueWidget::cValueWidget(const sTextStyle* style, int layout, QWidget* parent)
    : cValueWidget(parent)
{
    Construct(style, style, layout, nullptr);
}

cValueWidget::cValueWidget(const sTextStyle* valueStyle, const sTextStyle* unitsStyle, const QImage* images,
                           QWidget* parent)
    : cValueWidget(parent)
{
    Construct(valueStyle, unitsStyle, LAYOUT_PLAIN, images);
}

cValueWidget::cValueWidget(const sTextStyle* valueStyle, const sTextStyle* unitsStyle, int layout, QWidget* parent)
    : cValueWidget(parent)
{
    Construct(valueStyle, unitsStyle, layout, nullptr);
}

cValueWidget::~cValueWidget()
{
    // The driver goes before anything of the widget.
    EmitAboutToBeDeleted();
}

// The style and image pointers are kept and read again on enabling and resizing, so what they
// point to has to outlive the widget. As this runs inside a constructor, the virtual calls made
// through Relayout reach this class's versions; a subclass override takes part from the next
// resize on.
void cValueWidget::Construct(const sTextStyle* valueStyle, const sTextStyle* unitsStyle, int layout,
                             const QImage* images)
{
    connect(this, &cUserControl::ConnectionChanged, this, &cValueWidget::RequestSliderPixmapUpdate);
    connect(this, &cValueWidget::RequestSliderPixmapUpdate, this, &cValueWidget::UpdateSliderPixmap);
    // Set before the first bar is drawn, so that without a mapping the bar starts full.
    StorePositionValue(1.0f);
    mLayout = layout;
    mImages = images;
    mValueStyle = valueStyle;
    mUnitsStyle = unitsStyle;
    mValueDisplay = new cTextDisplay(QString(), valueStyle, this);
    mUnitsDisplay = new cTextDisplay(QString(), unitsStyle, this);
    mValueDisplay->setObjectName(objectName() + QStringLiteral(" ValueTextDisplay"));
    mUnitsDisplay->setObjectName(objectName() + QStringLiteral(" UnitsTextDisplay"));
    // The font of the enabled style, or none without a style. The colour is held by pointer, so
    // SetTextShownWhenDisabled can switch it in place.
    mDisabledValueStyle = {valueStyle ? valueStyle->mFontEntry : nullptr, &kTransparentText};
    mDisabledUnitsStyle = {unitsStyle ? unitsStyle->mFontEntry : nullptr, &kTransparentText};
    connect(mValueDisplay, &cTextDisplay::UpdateVisuals, this, &cValueWidget::LayoutTextDisplays);
    connect(mUnitsDisplay, &cTextDisplay::UpdateVisuals, this, &cValueWidget::LayoutTextDisplays);
    Relayout();
}

cTextDisplay* cValueWidget::GetTextDisplay()
{
    return mValueDisplay;
}

cTextDisplay* cValueWidget::GetUnitsTextDisplay()
{
    return mUnitsDisplay;
}

void cValueWidget::SetControlName(const QString& name)
{
    cUserControl::SetControlName(name);
    if (mValueDisplay)
    {
        mValueDisplay->setObjectName(name + QStringLiteral(" ValueTextDisplay"));
        mUnitsDisplay->setObjectName(name + QStringLiteral(" UnitsTextDisplay"));
    }
}


void cValueWidget::ConnectTextToDriver(QObject* driverObject)
{
    cTwinTextLayout::ConnectDriverTexts(driverObject, mValueDisplay, SLOT(TextChanged(QString)), mUnitsDisplay);
}

void cValueWidget::ConnectTextDisplaysToConnection()
{
    if (!mValueDisplay)
    {
        return;
    }
    connect(this, &cUserControl::ConnectionChanged, mValueDisplay, &cTextDisplay::SetActive, Qt::UniqueConnection);
    connect(this, &cUserControl::ConnectionChanged, mUnitsDisplay, &cTextDisplay::SetActive, Qt::UniqueConnection);
}

void cValueWidget::SetTextLayout(int alignment, UBYTE margin)
{
    mTextAlignment = alignment;
    mTextMargin = margin;
    LayoutTextDisplays();
}

QString cValueWidget::GetText() const
{
    const QString value = mValueDisplay ? mValueDisplay->GetText() : QString();
    const QString units = mUnitsDisplay ? mUnitsDisplay->GetText() : QString();
    return value + QLatin1Char(' ') + units;
}

QSize cValueWidget::sizeHint() const
{
    return mLayout == LAYOUT_COMPACT ? QSize(60, 25) : QSize(70, 60);
}

// Under the Fixed size policy a Qt layout goes by sizeHint, so the smaller height of 35 counts
// only once a caller sets a policy that may shrink.
QSize cValueWidget::minimumSizeHint() const
{
    return mLayout == LAYOUT_COMPACT ? QSize(60, 25) : QSize(70, 35);
}

void cValueWidget::Relayout()
{
    updateGeometry();
    LayoutTextDisplays();
    CreateBackgroundPixmaps();
    UpdateSliderPixmap();
}

void cValueWidget::LayoutTextDisplays()
{
    if (!mValueDisplay)
    {
        return;
    }
    const QRect area(mTextMargin, 0, width() - 2 * mTextMargin, height());
    cTwinTextLayout::PlaceTextDisplays(area, mValueDisplay, mUnitsDisplay, mTextAlignment);
}

void cValueWidget::CreateBackgroundPixmaps()
{
    const QSize size = this->size();
    if (mImages)
    {
        QPixmap* targets[3] = {&mNormalBackground, &mConnectedBackground, &mDisabledBackground};
        for (int i = 0; i < 3; ++i)
        {
            QPixmap pixmap(size);
            pixmap.fill(Qt::transparent);
            const QImage& image = mImages[i];
            // A smaller image is centred: 50 wide in a widget of 70 starts at x = 10. A larger one
            // starts at 0 and loses its right or bottom part.
            const int x = image.width() < size.width() ? (size.width() - image.width()) / 2 : 0;
            const int y = image.height() < size.height() ? (size.height() - image.height()) / 2 : 0;
            QPainter painter(&pixmap);
            painter.drawImage(x, y, image);
            *targets[i] = pixmap;
        }
        return;
    }
    if (mLayout == LAYOUT_COMPACT || size.isEmpty())
    {
        mNormalBackground = mConnectedBackground = mDisabledBackground = QPixmap();
        return;
    }
    cGraphicsFactory* factory = cGraphicsFactory::Instance();
    mNormalBackground = factory->GetListSelectionBackground(size, CONTROL_NORMAL);
    mConnectedBackground = factory->GetListSelectionBackground(size, CONTROL_ATTACHED);
    mDisabledBackground = factory->GetListSelectionBackground(size, CONTROL_DISABLED);
}

void cValueWidget::UpdateSliderPixmap()
{
    const int w = width();
    const int h = height();
    // Only the layout with a value bar draws it: the other layouts keep no picture of the widget's size (most value
    // widgets of a page are plain boxes, and each would otherwise hold one and paint it again at every change).
    if (mLayout != LAYOUT_VALUE_BAR || w <= 4 || h <= 8)
    {
        mValueBar = QPixmap();
        Redraw();
        return;
    }
    QPixmap bar(w, h);
    bar.fill(Qt::transparent);
    {
        QPainter painter(&bar);
        cDrawingUtility::SetRenderHints(&painter);
        const float position = mPositionMapping ? mPositionMapping(GetPosition()) : GetPosition();
        const int n = static_cast<int>(std::trunc((w - 4) * static_cast<double>(position)));
        QPainterPath path;
        // Where the two rectangles overlap, the odd-even rule leaves a hole, so the second cuts
        // the unfilled part out of the first. At w = 70 and position 0.5, n is trunc(66 * 0.5) =
        // 33 and the hole runs from x = 35 to 68; at n = 66 its width is 0 and the bar is solid.
        path.setFillRule(Qt::OddEvenFill);
        path.addRect(1, h - 8, w - 2, 7);
        path.addRect(n + 2, h - 7, w - 4 - n, 5);
        // The clip starts 2 pixels in, which takes the one-pixel rim off the left, right and
        // bottom; over the unfilled part just the line at h - 8 stays.
        QPainterPath clip;
        clip.addRoundedRect(2, 2, w - 4, h - 4, 3, 3);
        painter.setClipPath(clip);
        painter.fillPath(path, IsShownAsConnected() ? kConnectedColour : kBarColour);
    }
    mValueBar = bar;
    Redraw();
}

void cValueWidget::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    if (mLayout == LAYOUT_COMPACT)
    {
        cDrawingUtility::SetRenderHints(&painter);
        painter.setPen(QPen(Qt::black, 1));
        painter.setBrush(QColor(0, 0, 0, 60));
        painter.drawRoundedRect(QRectF(0.5, 0.5, width() - 1, height() - 1), 2, 2);
        return;
    }
    // The disabled look wins over the connected one, and the bar below is left out while disabled.
    const QPixmap& background =
        !isEnabled() ? mDisabledBackground : (IsShownAsConnected() ? mConnectedBackground : mNormalBackground);
    if (!background.isNull())
    {
        painter.drawPixmap(0, 0, background);
    }
    if (mLayout == LAYOUT_VALUE_BAR && isEnabled() && !mValueBar.isNull())
    {
        painter.drawPixmap(0, 0, mValueBar);
    }
}

void cValueWidget::resizeEvent(QResizeEvent* event)
{
    cDraggedUserControl::resizeEvent(event);
    if (mValueDisplay)
    {
        Relayout();
    }
}

// While the widget is enabled the displays use the other styles, so a colour chosen then shows at
// the next disabling.
void cValueWidget::SetTextShownWhenDisabled(bool shown)
{
    const QColor* colour = shown ? &kDisabledText : &kTransparentText;
    mDisabledValueStyle.mColour = colour;
    mDisabledUnitsStyle.mColour = colour;
    if (mValueDisplay && !isEnabled())
    {
        // The displays hold the disabled styles already: they paint the new colour.
        mValueDisplay->update();
        mUnitsDisplay->update();
        Redraw();
    }
}

void cValueWidget::changeEvent(QEvent* event)
{
    cDraggedUserControl::changeEvent(event);
    if (event->type() != QEvent::EnabledChange)
    {
        return;
    }
    if (mValueDisplay)
    {
        // A disabled value widget shows no text.
        mValueDisplay->SetStyle(isEnabled() ? mValueStyle : &mDisabledValueStyle);
        mUnitsDisplay->SetStyle(isEnabled() ? mUnitsStyle : &mDisabledUnitsStyle);
    }
    Redraw();
}

cPaddedValueWidget::cPaddedValueWidget(QWidget* parent)
    : cValueWidget(parent)
{
}

cPaddedValueWidget::cPaddedValueWidget(const sTextStyle* style, int layout, QWidget* parent)
    : cValueWidget(style, layout, parent)
{
}

// Applies to texts that arrive later; the one on show is not padded again. Set it before
// connecting the driver, which delivers the current value at once.
void cPaddedValueWidget::SetPadding(int width, bool truncate)
{
    if (width < 0)
    {
        return;
    }
    mPadWidth = width;
    mTruncate = truncate;
}

// The value text goes to this widget's own slot, which pads it and passes it on; the units text
// goes straight to its display. SLOT names the slot in a string, so renaming TextChanged or
// changing its parameter type would still compile and fail only at run time.
void cPaddedValueWidget::ConnectTextToDriver(QObject* driverObject)
{
    if (GetTextDisplay())
    {
        cTwinTextLayout::ConnectDriverTexts(driverObject, this, SLOT(TextChanged(QString)), GetUnitsTextDisplay());
    }
}

void cPaddedValueWidget::TextChanged(QString Text)
{
    if (cTextDisplay* display = GetTextDisplay())
    {
        display->TextChanged(PadValueText(Text, mPadWidth, mTruncate));
    }
}

// Splits at the points, then splits the first part at minus signs and pads only the last piece, so
// sign and decimals survive: "-12.50" at width 4 has "12" padded to "0012" and comes back as
// "-0012.50". With truncate, "1234.5" at width 3 becomes "123.5".
QString cPaddedValueWidget::PadValueText(const QString& text, int width, bool truncate)
{
    // Keeping empty parts preserves the empty piece before a minus sign, which join needs to put
    // the sign back. It also gives first() and last() an element for empty text, which turns into
    // width zeros.
    QStringList parts = text.split(QLatin1Char('.'), Qt::KeepEmptyParts);
    QStringList pieces = parts.first().split(QLatin1Char('-'), Qt::KeepEmptyParts);
    pieces.last() = pieces.last().rightJustified(width, QLatin1Char('0'), truncate);
    parts.first() = pieces.join(QLatin1Char('-'));
    return parts.join(QLatin1Char('.'));
}
