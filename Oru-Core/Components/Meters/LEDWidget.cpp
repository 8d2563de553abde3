/*
 * Builds and paints an indicator lamp. Changes of colour, caption or images emit
 * RequestPixmapUpdate, which leads to CreateLED; that builds a whole off and on pair and then
 * swaps it in, so the paint only has to pick one by the lit state. Both SetLED forms end in the
 * bool one, which applies the inversion, announces a change and asks for a redraw. In text mode
 * the pair is still built, but the paint draws the text box instead.
 */
#include "Oru-Core/Components/Meters/LEDWidget.h"

#include "KivNet/Core/ValueConversions.h"
#include "Oru-Core/Components/Pictures/DrawingUtility.h"
#include "Oru-Core/Support/WidgetUtility.h"

#include <QFontMetrics>
#include <QImage>
#include <QPainter>
#include <QRadialGradient>

#include <algorithm>
#include <cstring>

namespace
{
// The offset that centres a length inside another where it is smaller, else 0.
int CentredOffset(int outer, int inner)
{
    return inner < outer ? (outer - inner) / 2 : 0;
}

QPixmap TransparentPixmap(const QSize& size)
{
    QPixmap pixmap(size);
    pixmap.fill(Qt::transparent);
    return pixmap;
}
} // namespace

cLEDWidget::cLEDWidget(QWidget* parent)
    : QWidget(parent)
{
    cWidgetUtility::ApplyBackgroundPalette(this);
    // The connection has to exist before SetColour, whose signal starts the first build.
    connect(this, &cLEDWidget::RequestPixmapUpdate, this, &cLEDWidget::CreateLED);
    SetColour(mColour);
}

cLEDWidget::~cLEDWidget()
{
    emit AboutToBeDeleted();
}

void cLEDWidget::SetLabel(const char* label, bool visible)
{
    // Clearing the whole buffer supplies the terminating zero, which strncpy does not write for a
    // label of 15 characters or more. The label must not be the pointer from GetLabel, as it would
    // be cleared before the copy.
    std::memset(mLabel, 0, sizeof(mLabel));
    if (label)
    {
        std::strncpy(mLabel, label, kLabelSize - 1);
    }
    mLabelVisible = visible;
    emit RequestPixmapUpdate();
}

void cLEDWidget::SetLabelVisible(bool visible)
{
    mLabelVisible = visible;
    emit RequestPixmapUpdate();
}

void cLEDWidget::SetColour(const QColor& colour)
{
    mColour = colour;
    emit RequestPixmapUpdate();
}

void cLEDWidget::SetImage(const QImage* images, bool resize)
{
    // Only the pointer is kept and each rebuild reads both images again, so the array of two has
    // to outlive its use here. It is set before the resize because a resize event rebuilds from
    // it.
    mImages = images;
    if (resize && images)
    {
        setFixedSize(images[0].width(), images[0].height());
        setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    }
    emit RequestPixmapUpdate();
}

void cLEDWidget::SetText(const QFont& font, const QString& text)
{
    // Nothing in this class sets this back to false, so text mode stays on for the widget's life.
    mTextMode = true;
    mTextFont = font;
    mText = text;
}

void cLEDWidget::SetMask(UBYTE mask)
{
    mMask.store(mask);
    cDrawingUtility::UpdateLater(this);
}

void cLEDWidget::SetInverted(bool inverted)
{
    mInverted.store(inverted);
}

void cLEDWidget::SetLED(bool NewState)
{
    // Not-equal acts as an exclusive or: while inverted, true gives unlit and false gives lit.
    const bool lit = NewState != mInverted.load();
    if (lit != mState.load())
    {
        // Listeners run before the new state is stored.
        emit StateChanged();
    }
    mState.store(lit);
    cDrawingUtility::UpdateLater(this);
}

void cLEDWidget::SetLED(UBYTE NewState)
{
    const UBYTE mask = mMask.load();
    // All bits of the mask must be set: with mask 0x06, state 0x07 is lit and 0x02 is not. A mask
    // of 0 switches the test off and UBYTEToBool decides.
    const bool lit = mask != 0 ? (NewState & mask) == mask : UBYTEToBool(NewState);
    // The argument is a bool, so this picks the other overload and does not call itself.
    SetLED(lit);
}

void cLEDWidget::CreateLED()
{
    auto pair = std::make_unique<sPixmapPair>();
    if (size().isEmpty())
    {
        // Nothing to draw into: an empty pair until the widget has a size.
        mCaptionHeight = 0;
    }
    else if (mImages)
    {
        CreateFromImages(*pair);
    }
    else
    {
        CreateGenerated(*pair);
    }
    // The old pair is deleted here, which ends the life of pointers got earlier from GetOffPixmap
    // and GetOnPixmap.
    mPixmaps = std::move(pair);
    cDrawingUtility::UpdateLater(this);
}

void cLEDWidget::CreateFromImages(sPixmapPair& pair) const
{
    pair.mOff = TransparentPixmap(size());
    pair.mOn = TransparentPixmap(size());
    QPixmap* targets[2] = {&pair.mOff, &pair.mOn};
    for (int i = 0; i < 2; ++i)
    {
        const QImage& image = mImages[i];
        QPainter painter(targets[i]);
        cDrawingUtility::SetRenderHints(&painter);
        // Images are not scaled: a smaller one is centred, a larger one starts at 0 and loses its
        // right or bottom part.
        painter.drawImage(CentredOffset(width(), image.width()), CentredOffset(height(), image.height()), image);
    }
}

void cLEDWidget::CreateGenerated(sPixmapPair& pair)
{
    const int w = width();
    const int h = height();
    QColor dark = mColour.darker(200);
    // The unlit colour is darker and also half as opaque: alpha 255 becomes 127.
    dark.setAlpha(dark.alpha() / 2);
    // Both pixmaps must be in place before the painters open on them.
    pair.mOff = TransparentPixmap(size());
    pair.mOn = TransparentPixmap(size());
    QPainter off(&pair.mOff);
    QPainter on(&pair.mOn);
    QPainter* painters[2] = {&off, &on};
    for (QPainter* painter : painters)
    {
        cDrawingUtility::SetRenderHints(painter);
    }

    int captionHeight = 0;
    if (mLabelVisible)
    {
        const QFont font(QStringLiteral("Arial"), mLabelPointSize);
        const QString label = QString::fromLatin1(mLabel);
        QRect caption = QFontMetrics(font).boundingRect(label);
        // The rectangle from QFontMetrics is relative to the text's baseline, so it is moved to
        // the top edge and centred.
        caption.moveLeft(w / 2 - caption.width() / 2);
        caption.moveTop(0);
        for (QPainter* painter : painters)
        {
            painter->setFont(font);
            painter->setPen(Qt::white);
            painter->setBrush(Qt::white);
            painter->drawText(caption, Qt::AlignCenter, label);
        }
        captionHeight = caption.height();
    }

    // The circle: below the caption when a label is drawn, else in the middle.
    const int d = std::min(w, mLabelVisible ? h - captionHeight : h) - 2;
    // The diameter is 2 less than the smaller side: a 20 x 30 widget without a label gets d = 18,
    // left = 1 and top = 6.
    const int left = w / 2 - d / 2;
    const int top = mLabelVisible ? captionHeight : h / 2 - d / 2;
    // Stored before the early return, so the caption height is right even when no room is left for
    // a circle.
    mCaptionHeight = captionHeight;
    if (d <= 0)
    {
        return;
    }

    const QRect circle(left, top, d, d);
    off.setPen(Qt::black);
    off.setBrush(dark);
    off.drawEllipse(circle);
    on.setPen(Qt::black);
    on.setBrush(mColour);
    on.drawEllipse(circle);

    // The highlight is centred near the top left of the caption's foot; without a label that foot is the
    // widget's bottom.
    const int highlightTop = mLabelVisible ? captionHeight : h;
    QRadialGradient highlight(3, highlightTop + 3, d);
    highlight.setColorAt(0.0, QColor(255, 255, 255, 200));
    highlight.setColorAt(1.0, QColor(255, 255, 255, 50));
    // The same translucent white goes over both circles, so the unlit lamp has the highlight too.
    for (QPainter* painter : painters)
    {
        painter->setPen(Qt::NoPen);
        painter->setBrush(highlight);
        painter->drawEllipse(circle);
    }
}

void cLEDWidget::paintEvent(QPaintEvent* /*event*/)
{
    QPainter painter(this);
    cDrawingUtility::SetRenderHints(&painter);
    const bool lit = mState.load();
    if (!mTextMode)
    {
        if (mPixmaps)
        {
            painter.drawPixmap(0, 0, lit ? mPixmaps->mOn : mPixmaps->mOff);
        }
        return;
    }
    // Unlit text mode paints nothing, which leaves just the widget's background.
    if (!lit)
    {
        return;
    }
    QPen frame(QColor(0, 0, 0, 60));
    frame.setWidthF(0.5);
    painter.setPen(frame);
    painter.setBrush(QColor(0, 0, 0, 60));
    painter.drawRoundedRect(QRectF(1, 1, width() - 2, height() - 2), 2, 2);
    QPen text(mColour);
    text.setWidthF(0.5);
    painter.setPen(text);
    painter.setFont(mTextFont);
    painter.drawText(rect(), Qt::AlignCenter, mText);
}

void cLEDWidget::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    // The paint draws the pixmaps unscaled at 0, 0, so a new size needs a new pair.
    CreateLED();
}
