/*
 * Draws one tab button and reports a left press on it. The setters store a flag and ask for a
 * repaint; a change of end position or size also marks the backgrounds stale, and the next
 * paintEvent rebuilds them before use. Selected and unselected backgrounds are both kept, so
 * selecting merely switches between them. The style is used without a null test and must outlive
 * the button.
 */
#include "Oru-Core/Components/Frames/TabStyledTab.h"

#include "Common/Shared/TextStyles.h"
#include "Oru-Core/Components/Pictures/DrawingUtility.h"
#include "Oru-Core/Components/Pictures/GraphicsFactory.h"
#include "Oru-Core/Components/Frames/Tab.h"
#include "Oru-Core/Components/Frames/TabWidgetStyle.h"
#include "Oru-Core/Components/Pictures/TextDisplay.h"

#include <QFontMetrics>
#include <QMouseEvent>
#include <QPainter>

namespace
{
// The room around a label across the bar.
constexpr int kLabelPadding = 10;
// The room between a label and the tab's ends along the bar.
constexpr int kLabelInset = 4;
// The smallest size a label is shrunk to.
constexpr int kSmallestLabelPoints = 6;
} // namespace

cStyledTab::cStyledTab(cTab* tab, const sTabWidgetStyle* style, QWidget* parent)
    : QWidget(parent)
    , mTab(tab)
    , mStyle(style)
{
    setObjectName((tab ? tab->objectName() : QString()) + " Styled");
    // Without a tab size the buttons share the space in both directions. Otherwise the size hint
    // is the upper limit along the bar, so a tab never grows past mTabSize, while across the bar
    // it may expand.
    if (mStyle->mTabSize == 0)
    {
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    }
    else if (!IsVertical())
    {
        setSizePolicy(QSizePolicy::Maximum, QSizePolicy::MinimumExpanding);
    }
    else
    {
        setSizePolicy(QSizePolicy::MinimumExpanding, QSizePolicy::Maximum);
    }
    if (tab)
    {
        // Naming this button as context ends the connections when it is deleted, though the tab
        // may live on.
        connect(tab, &cTab::LabelChanged, this, [this] { update(); });
        connect(tab, &cTab::IconChanged, this, [this] { update(); });
        connect(tab, &cTab::IsVisibleChanged, this, &QWidget::setVisible);
    }
}

cStyledTab::~cStyledTab()
{
    disconnect();
}

bool cStyledTab::IsVertical() const
{
    return mStyle->mOrientation == Qt::Vertical;
}

void cStyledTab::SetSelected(bool selected)
{
    mSelected = selected;
    cDrawingUtility::UpdateLater(this);
}

void cStyledTab::SetHighlighted(bool highlighted)
{
    mHighlighted = highlighted;
    cDrawingUtility::UpdateLater(this);
}

void cStyledTab::SetFirst(bool first)
{
    mFirst = first;
    mPixmapsStale = true;
    cDrawingUtility::UpdateLater(this);
}

void cStyledTab::SetLast(bool last)
{
    mLast = last;
    mPixmapsStale = true;
    cDrawingUtility::UpdateLater(this);
}

void cStyledTab::setStyleSheet(const QString& styleSheet)
{
    Q_UNUSED(styleSheet);
}

QSize cStyledTab::minimumSizeHint() const
{
    if (mTab && !mTab->GetIcon().isNull())
    {
        return mTab->GetIcon().size();
    }
    const sFontEntry& entry = MeasuredFontEntry(mStyle->mTextStyle);
    // Measured in the normal style even when selected or highlighted, so the hint does not change
    // with the state. An entry height of 14 gives 24 with the padding.
    const int width = QFontMetrics(*entry.mFont).horizontalAdvance(mTab ? mTab->GetLabel() : QString());
    return QSize(width, entry.mHeight + kLabelPadding);
}

QSize cStyledTab::sizeHint() const
{
    const QSize minimum = minimumSizeHint();
    // Only the length along the bar is replaced: a minimum of 50 by 24 with tab size 80 becomes 80
    // by 24 in a row and 50 by 80 in a column.
    if (IsVertical())
    {
        return QSize(minimum.width(), mStyle->mTabSize);
    }
    return QSize(mStyle->mTabSize, minimum.height());
}

void cStyledTab::mousePressEvent(QMouseEvent* event)
{
    // The button does not select itself; mSelected changes only when SetSelected is called.
    if (event->button() == Qt::LeftButton && !mSelected)
    {
        emit TabSelected(this);
    }
}

void cStyledTab::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    mPixmapsStale = true;
}

void cStyledTab::RebuildPixmaps()
{
    mPixmapsStale = false;
    eTabSubType subType = TAB_BETWEEN;
    // Tested before the single ends, since a lone visible tab is both and would otherwise be drawn
    // as a first tab.
    if (mFirst && mLast)
    {
        subType = TAB_ONLY;
    }
    else if (mFirst)
    {
        subType = mStyle->mFirstTabSubType;
    }
    else if (mLast)
    {
        subType = mStyle->mLastTabSubType;
    }
    // Backgrounds are requested lying flat because paintEvent turns them: a vertical tab 30 wide
    // and 100 high asks for 100 by 30.
    const QSize size = IsVertical() ? QSize(height(), width()) : QSize(width(), height());
    cGraphicsFactory* factory = cGraphicsFactory::Instance();
    mUnselectedBackground = factory->GetTabBackground(size, mStyle->mTabType, subType, TAB_NOT_SELECTED);
    mSelectedBackground = factory->GetTabBackground(size, mStyle->mTabType, subType, TAB_SELECTED);
}

void cStyledTab::paintEvent(QPaintEvent* event)
{
    Q_UNUSED(event);
    if (mPixmapsStale)
    {
        RebuildPixmaps();
    }
    QPainter painter(this);
    QSize extent = size();
    if (IsVertical())
    {
        // Moves the origin to the bottom left corner and turns the x axis upwards, so text reads
        // from bottom to top. With width and height swapped in extent, the drawing below is the
        // same for both orientations.
        painter.translate(0, height());
        painter.rotate(-90);
        extent.transpose();
    }
    const QRect area(QPoint(0, 0), extent);
    const QPixmap& background = mSelected ? mSelectedBackground : mUnselectedBackground;
    if (!background.isNull())
    {
        painter.drawPixmap(area, background, background.rect());
    }
    if (!mTab)
    {
        return;
    }
    const QImage& icon = mTab->GetIcon();
    if (icon.isNull())
    {
        // Highlighting wins over selection for the text, while the background depends on selection
        // alone.
        const sTextStyle* style = mHighlighted ? mStyle->mHighlightedTextStyle
                                  : mSelected  ? mStyle->mSelectedTextStyle
                                               : mStyle->mTextStyle;
        painter.setPen(*style->mColour);
        // A label as wide as the tab breaks onto a second line rather than running into the tab's edges; a word
        // that is wider still (a font wider than the style's) is drawn smaller until it fits.
        const QRect labelArea = area.adjusted(kLabelInset, 0, -kLabelInset, 0);
        const int flags = Qt::AlignHCenter | Qt::AlignVCenter | Qt::TextWordWrap;
        QFont font = *style->mFontEntry->mFont;
        // Tries one point less at a time and looks at the width only. From 9 points it measures 9,
        // 8 and 7, then settles for 6 without measuring. A font set in pixels has a point size of
        // -1, skips the loop and keeps its size.
        for (int size = font.pointSize(); size > kSmallestLabelPoints; --size)
        {
            const QRect needed = QFontMetrics(font).boundingRect(labelArea, flags, mTab->GetLabel());
            if (needed.width() <= labelArea.width())
            {
                break;
            }
            font.setPointSize(size - 1);
        }
        painter.setFont(font);
        painter.drawText(labelArea, flags, mTab->GetLabel());
    }
    else
    {
        // Centred without scaling: a 16 wide icon in an extent of 100 starts at 42. A larger icon
        // gets a negative corner and is cut off equally on both sides.
        const QPointF corner(extent.width() / 2.0 - icon.width() / 2.0, extent.height() / 2.0 - icon.height() / 2.0);
        painter.drawImage(corner, icon);
    }
}
