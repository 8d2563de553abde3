/*
 * Stores a pixmap for each pair of switch state and display state, and paints one of them into a
 * widget. The size and the UP pictures must be set before CreatePressedImages and
 * GenerateDisabledImages, which derive the DOWN and DISABLED pictures from them. The setters and
 * getters index directly, so their callers must keep the state below the number of states; Paint
 * tests it.
 */
#include "Oru-Core/Components/Pictures/SwitchImages.h"

#include "KivNet/Core/LogRoutines.h"
#include "Oru-Core/Components/Pictures/DrawingUtility.h"

#include <QPainter>
#include <QWidget>

#include <cmath>

namespace
{
QPixmap TransparentPixmap(int width, int height)
{
    // At least 1x1, because a painter cannot open on a null pixmap. The fill is needed as a new
    // pixmap's content is undefined.
    QPixmap pixmap(std::max(width, 1), std::max(height, 1));
    pixmap.fill(QColor(0, 0, 0, 0));
    return pixmap;
}
} // namespace

cSwitchImages::cSwitchImages(UBYTE numberOfStates)
    : mNumberOfStates(numberOfStates)
    , mPixmaps(numberOfStates)
{
}

cSwitchImages::~cSwitchImages() = default;

void cSwitchImages::SetSize(const QSize& size)
{
    SetSize(size.width(), size.height());
}

// Only records the size for pictures derived later; pixmaps already stored are not rescaled.
void cSwitchImages::SetSize(int width, int height)
{
    mWidth = width;
    mHeight = height;
}

void cSwitchImages::SetPixmap(UBYTE state, eDisplayState displayState, const QPixmap& pixmap)
{
    QPixmap& slot = mPixmaps[state][displayState];
    if (!slot.isNull())
    {
        LOG_ERROR("cSwitchImages::SetPixmap() where a Pixmap already exists! Are you sure you meant to do this?");
    }
    // The new pixmap replaces the old one even after the error is logged.
    slot = pixmap;
}

void cSwitchImages::LoadPixmap(UBYTE state, eDisplayState displayState, const char* fileName)
{
    mPixmaps[state][displayState] = QPixmap(QString::fromLatin1(fileName));
}

// One state whose display states all show the same file, so pressing or disabling changes nothing.
// The caller receives a new object that nothing here keeps or deletes.
cSwitchImages* cSwitchImages::CreateSingleImage(const char* fileName, const QSize& size)
{
    auto* images = new cSwitchImageFiles(1);
    images->SetSize(size);
    for (int displayState = 0; displayState < kDisplayStates; ++displayState)
    {
        images->LoadPixmap(0, static_cast<eDisplayState>(displayState), fileName);
    }
    return images;
}

QPixmap cSwitchImages::GetPixmap(UBYTE state) const
{
    return mPixmaps[state][UP];
}

QPixmap cSwitchImages::GetDownPixmap(UBYTE state) const
{
    return mPixmaps[state][DOWN];
}

QPixmap cSwitchImages::GetDisabledPixmap(UBYTE state) const
{
    return mPixmaps[state][DISABLED];
}

void cSwitchImages::CreatePressedImages(float factor)
{
    mPressedScale = factor;
    for (auto& pixmaps : mPixmaps)
    {
        const QPixmap& up = pixmaps[UP];
        QPixmap down = TransparentPixmap(mWidth, mHeight);
        QPainter painter(&down);
        cDrawingUtility::SetRenderHints(&painter);
        // Adding 0.5 before the floor rounds to the nearest pixel. A 40x40 picture with factor 0.9
        // becomes 36x36, and in a 40x40 size it is drawn at 2, 2, so it shrinks towards the
        // centre.
        const int scaledWidth = static_cast<int>(std::floor(factor * up.width() + 0.5f));
        const int scaledHeight = static_cast<int>(std::floor(factor * up.height() + 0.5f));
        painter.drawPixmap(QRect(mWidth / 2 - scaledWidth / 2, mHeight / 2 - scaledHeight / 2, scaledWidth,
                                 scaledHeight),
                           up);
        painter.end();
        pixmaps[DOWN] = down;
    }
}

void cSwitchImages::GenerateDisabledImages()
{
    for (auto& pixmaps : mPixmaps)
    {
        const QPixmap& up = pixmaps[UP];
        QPixmap silhouette = TransparentPixmap(mWidth, mHeight);
        {
            QPainter painter(&silhouette);
            painter.drawPixmap(0, 0, up);
            // SourceIn keeps the grey only where the picture has pixels, scaled by their opacity,
            // so transparent corners stay transparent.
            painter.setCompositionMode(QPainter::CompositionMode_SourceIn);
            painter.fillRect(silhouette.rect(), QColor(50, 50, 50, 180));
        }
        QPixmap disabled = TransparentPixmap(mWidth, mHeight);
        {
            QPainter painter(&disabled);
            painter.drawPixmap(0, 0, up);
            // Alpha 180 of 255 lets about 29% of the picture through: an opaque white channel of
            // 255 becomes about 110. The block above has ended its painter before the silhouette
            // is used as a source.
            painter.drawPixmap(0, 0, silhouette);
        }
        pixmaps[DISABLED] = disabled;
    }
}

void cSwitchImages::Paint(QWidget* widget, UBYTE state, eDisplayState displayState, int top, int right, int bottom,
                          int left) const
{
    if (displayState > DISABLED || state >= mNumberOfStates || !widget)
    {
        LOG_ERROR("cSwitchImages::Paint: mNumberOfStates: %d,  StateIndex: %d,  DisplayState: %d,  %s",
                  mNumberOfStates, state, static_cast<int>(displayState),
                  widget ? widget->objectName().toLatin1().constData() : "NULL");
        return;
    }
    const QPixmap& pixmap = mPixmaps[state][displayState];
    // A picture that was never set or failed to load draws nothing, without a log entry.
    if (pixmap.isNull())
    {
        return;
    }
    // Qt allows painting on a widget only during its paint event, so Paint has to be called from
    // there.
    QPainter painter(widget);
    // The pixmap is stretched to what the margins leave: a 50x30 widget with margins of 2 gets a
    // 46x26 picture at 2, 2.
    painter.drawPixmap(QRect(left, top, widget->width() - right - left, widget->height() - bottom - top), pixmap);
}

cSwitchImageFiles::cSwitchImageFiles(UBYTE numberOfStates)
    : cSwitchImages(numberOfStates)
{
}

cSwitchImageFiles::~cSwitchImageFiles() = default;
