/*
 * Shows a text through a cached pixmap that is rebuilt only when something it depends on has
 * changed. Setters that affect the layout drop the size hints and announce new geometry, while
 * colour changes ask for a repaint alone. Both end in UpdateVisuals, which marks the pixmap stale,
 * and the next paint event rebuilds it, so several changes before a paint cost one rebuild. Size
 * hints are likewise worked out on demand and kept until the layout or the size policy changes.
 * Styles are held by pointer and must outlive the displays using them.
 */
#include "Oru-Core/Components/Pictures/TextDisplay.h"

#include "Oru-Core/Components/Pictures/DrawingUtility.h"
#include "Oru-Core/Components/Pictures/FontManager.h"

#include <QFontMetrics>
#include <QPainter>
#include <QStyle>

#include <algorithm>

namespace
{
// The font's size in points (in pixels for a font sized so), as one byte.
UBYTE FontSizeOf(const QFont& font)
{
    // Qt returns -1 as the point size of a font set in pixels, hence the fallback. The clamp keeps
    // the byte from wrapping: 300 gives 255, not 44.
    const int size = font.pointSize() > 0 ? font.pointSize() : font.pixelSize();
    return static_cast<UBYTE>(std::clamp(size, 0, 255));
}

// Text boxes are measured 2000 pixels high, and 2000 wide when the width is free.
constexpr int kMeasureExtent = 2000;
constexpr int kLargestWidth = 16777215;
} // namespace

const sFontEntry& MeasuredFontEntry(sFontEntry& entry)
{
    // Measured on first use and then kept, so the entry's font must not change afterwards.
    if (!entry.mMetricsKnown)
    {
        const QFontMetrics metrics(*entry.mFont);
        entry.mAscent = metrics.ascent();
        entry.mDescent = metrics.descent();
        // An ascent of 12 and a descent of 3 give 16.
        entry.mHeight = entry.mAscent + entry.mDescent + 1;
        entry.mMetricsKnown = true;
    }
    return entry;
}

// The style is const but its entry is not, so this call may still fill in the entry's metrics.
const sFontEntry& MeasuredFontEntry(const sTextStyle* style)
{
    return MeasuredFontEntry(*style->mFontEntry);
}

const sTextStyle* DefaultTextStyle()
{
    // Built on first use, on the GUI thread: the default font needs the application.
    static sFontEntry entry = [] {
        sFontEntry built;
        InitFontEntry(built, QFont());
        return built;
    }();
    static const QColor black(0, 0, 0);
    // Holds the addresses of the two statics above, so the returned pointer stays valid for the
    // rest of the program.
    static const sTextStyle style{&entry, &black};
    return &style;
}

const QColor& DefaultActiveColour()
{
    static const QColor colour(255, 165, 0);
    return colour;
}

cTextDisplay::cTextDisplay(const QString& text, const sTextStyle* style, QWidget* parent)
    : QWidget(parent)
    , mText(text)
    , mStyle(style ? style : DefaultTextStyle())
    , mActiveColour(DefaultActiveColour())
    , mSizePolicySeen(QSizePolicy::Fixed, QSizePolicy::Fixed)
{
    setSizePolicy(QSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred, QSizePolicy::Label));
    connect(this, &cTextDisplay::UpdateVisuals, this, &cTextDisplay::UpdatePixmap);
    // Queued, so a call from another thread reaches setVisible on the widget's own thread. Even on
    // that thread the change waits for the event loop.
    connect(this, &cTextDisplay::CallSetVisible, this, &QWidget::setVisible, Qt::QueuedConnection);
}

cTextDisplay::cTextDisplay(QWidget* parent)
    : cTextDisplay(QString(), nullptr, parent)
{
}

void cTextDisplay::TextChanged(QString text)
{
    SetText(text);
}

void cTextDisplay::SetText(QString text)
{
    mText = text;
    TextLayoutChanged();
}

void cTextDisplay::SetStyle(const sTextStyle* style)
{
    if (!style)
    {
        style = DefaultTextStyle();
    }
    // Compares pointers, not contents. A new font entry needs a new layout, which repaints as well
    // and so covers a colour that changed with it.
    if (style->mFontEntry != mStyle->mFontEntry)
    {
        mStyle = style;
        TextLayoutChanged();
    }
    else if (style->mColour != mStyle->mColour)
    {
        mStyle = style;
        emit UpdateVisuals();
    }
}

void cTextDisplay::SetActive(bool active)
{
    if (active != mActive)
    {
        mActive = active;
        emit UpdateVisuals();
    }
}

void cTextDisplay::SetActiveColour(const QColor& colour)
{
    if (colour == mActiveColour)
    {
        return;
    }
    mActiveColour = colour;
    // While inactive the colour is only stored, since the text is then drawn in the style's
    // colour.
    if (mActive)
    {
        emit UpdateVisuals();
    }
}

void cTextDisplay::SetAlignment(Qt::Alignment alignment)
{
    // The horizontal and vertical flags fit in the low byte (Qt::AlignCenter is 0x84);
    // Qt::AlignBaseline, 0x100, is cut off.
    const UBYTE value = static_cast<UBYTE>(alignment & 0xFF);
    if (value != mAlignment)
    {
        mAlignment = value;
        TextLayoutChanged();
    }
}

void cTextDisplay::SetMargin(int margin)
{
    if (margin != mMargin)
    {
        mMargin = margin;
        TextLayoutChanged();
    }
}

void cTextDisplay::SetOrientation(int orientation)
{
    mOrientation = orientation;
    TextLayoutChanged();
}

void cTextDisplay::SetTextFlags(int flags)
{
    mTextFlags = flags;
}

int cTextDisplay::GetFontAscent() const
{
    return MeasuredFontEntry(mStyle).mAscent;
}

void cTextDisplay::ThreadSafeSetVisible(bool visible)
{
    emit CallSetVisible(visible);
}

void cTextDisplay::TextLayoutChanged()
{
    mHintsValid = false;
    updateGeometry();
    emit UpdateVisuals();
}

void cTextDisplay::UpdatePixmap()
{
    // Marked even when the widget has no area; resizeEvent then asks for the repaint once it gains
    // a size.
    mPixmapStale = true;
    if (!rect().isEmpty())
    {
        cDrawingUtility::UpdateLater(this);
    }
}

void cTextDisplay::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    UpdatePixmap();
}

void cTextDisplay::hideEvent(QHideEvent* event)
{
    QWidget::hideEvent(event);
    // Frees the pixmap while hidden; the stale mark makes the first paint after showing build it
    // again.
    mPixmap = QPixmap();
    mPixmapStale = true;
}

void cTextDisplay::paintEvent(QPaintEvent* event)
{
    (void)event;
    if (mPixmapStale)
    {
        RebuildPixmap();
        mPixmapStale = false;
    }
    if (!mPixmap.isNull())
    {
        QPainter painter(this);
        painter.drawPixmap(0, 0, mPixmap);
    }
}

void cTextDisplay::RebuildPixmap()
{
    if (rect().isEmpty())
    {
        mPixmap = QPixmap();
        return;
    }
    mPixmap = QPixmap(size());
    mPixmap.fill(QColor(0, 0, 0, 0));
    if (mText.isEmpty())
    {
        return;
    }
    QRect textRect = contentsRect().adjusted(mMargin, mMargin, -mMargin, -mMargin);
    QPainter painter(&mPixmap);
    // A copy, so the letter spacing set below does not reach the font shared through the entry.
    QFont font = *mStyle->mFontEntry->mFont;
    if (mOrientation == ORIENTATION_VERTICAL)
    {
        // Moves the origin to the top right corner and then turns clockwise, so text runs
        // downwards: in a widget 20 wide, the point (10, 0) lands at (20, 10). The order matters,
        // since the turn is about the moved origin.
        painter.translate(width(), 0);
        painter.rotate(90);
        textRect = QRect(0, 0, textRect.height(), textRect.width());
        font.setLetterSpacing(QFont::AbsoluteSpacing, 1);
    }
    // A text without a capital, a digit or a tall letter leaves the space above its x-height empty: it is placed
    // lower by that space, as the font manager estimates it for the font's size.
    textRect.translate(0, cFontManager::GetTextTopOffset(mText, FontSizeOf(font)));
    painter.setFont(font);
    painter.setPen(mActive ? mActiveColour : *mStyle->mColour);
    // Swaps left and right for right-to-left layouts, unless the alignment is absolute.
    const Qt::Alignment alignment = QStyle::visualAlignment(layoutDirection(), Qt::Alignment(mAlignment));
    painter.drawText(textRect, mTextFlags | static_cast<int>(alignment), mText);
}

// A negative width means the width is free. The result includes the margins and is never below the
// widget's minimum size.
QSize cTextDisplay::SizeForWidth(int width) const
{
    if (minimumWidth() > 0)
    {
        // This also replaces the -1 of a free width: with a minimum width of 80 the text is
        // measured for 80.
        width = std::max(width, minimumWidth());
    }
    const QMargins margins = contentsMargins();
    const int extraWidth = margins.left() + margins.right() + 2 * mMargin;
    const int extraHeight = margins.top() + margins.bottom() + 2 * mMargin;
    // With mMargin 3 and no contents margins, a width of 100 leaves a box of 94, and the 6 are
    // added back to the measured text below.
    const int boxWidth = (width < 0 ? kMeasureExtent : width) - extraWidth;
    const QFontMetrics metrics(*mStyle->mFontEntry->mFont);
    const QRect bounds = metrics.boundingRect(QRect(0, 0, boxWidth, kMeasureExtent), mAlignment, mText);
    const QSize minimum = minimumSize();
    return QSize(std::max(bounds.width() + extraWidth, minimum.width()),
                 std::max(bounds.height() + extraHeight, minimum.height()));
}

void cTextDisplay::RefreshSizeHints() const
{
    // A changed size policy does not pass through TextLayoutChanged, so it is compared here.
    if (mHintsValid && sizePolicy() == mSizePolicySeen)
    {
        return;
    }
    mSizeHint = SizeForWidth(-1);
    const int narrowestWidth = SizeForWidth(0).width();
    const int widestHeight = SizeForWidth(kLargestWidth).height();
    // Taking the smaller height keeps the minimum from exceeding the preferred height.
    mMinimumSizeHint = QSize(narrowestWidth, std::min(mSizeHint.height(), widestHeight));
    mSizePolicySeen = sizePolicy();
    mHintsValid = true;
}

QSize cTextDisplay::sizeHint() const
{
    RefreshSizeHints();
    return mSizeHint;
}

QSize cTextDisplay::minimumSizeHint() const
{
    RefreshSizeHints();
    return mMinimumSizeHint;
}

int cTextDisplay::heightForWidth(int width) const
{
    return SizeForWidth(width).height();
}
