/*
 * Fits a fader to the cap picture of a style and composes its cap and track. The constructor hands
 * the set to the fader first and then calls SetStyle, which derives the cap height from the
 * picture and asks for a refresh. The fader's UpdatePixmaps calls CreateFader and
 * CreateBackground, which read the fader's current size and state.
 */
#include "Oru-Core/Components/Controls/FaderStyles.h"

#include "KivNet/Core/LogRoutines.h"
#include "Oru-Core/Components/Controls/FaderWidget.h"
#include "Oru-Core/Components/Pictures/GraphicsFactory.h"
#include "Oru-Core/Components/Pictures/ImageManager.h"

#include <QPainter>

#include <array>

namespace
{
// The marker across the middle of a cap: its size and colour; a zero width means none.
struct sCapMarker
{
    int mWidth;
    int mHeight;
    int mAlpha;
};

// Alpha out of 255: at 200 about a fifth of the cap shows through the marker.
constexpr int kTranslucent = 200;
constexpr int kOpaque = 255;

// Indexed by the style's value, so the rows must keep the order of the styles; styles 0 to 2 have
// no marker.
const sCapMarker kMarkers[kFaderStyleCount] = {
    {0, 0, 0},           {0, 0, 0},           {0, 0, 0},           {21, 4, kTranslucent}, {14, 3, kTranslucent},
    {9, 2, kTranslucent}, {10, 4, kTranslucent}, {6, 3, kTranslucent}, {5, 2, kTranslucent}, {15, 2, kOpaque},
    {12, 2, kOpaque},    {5, 2, kOpaque},     {19, 4, kTranslucent}, {15, 3, kTranslucent}, {7, 2, kTranslucent},
};

bool ValidStyle(eFaderStyle style)
{
    return style >= 0 && style < kFaderStyleCount;
}

// The small styles show their cap also while the fader is disabled.
bool ShowsCapWhenDisabled(eFaderStyle style)
{
    switch (style)
    {
    case FADER_STYLE_OVERVIEW:
    case FADER_STYLE_FCS960_SMALL:
    case FADER_STYLE_DBX2231_OVERVIEW:
    case FADER_STYLE_DN360_OVERVIEW:
    case FADER_STYLE_MINORITY_REPORT_OVERVIEW:
    case FADER_STYLE_BAD_SCIENCE_OVERVIEW:
        return true;
    default:
        return false;
    }
}
} // namespace

cFaderStyles::cFaderStyles(cFaderWidget* owner, eFaderStyle style)
{
    if (!owner)
    {
        LOG_ERROR("Fader style without a fader");
        // The fader takes ownership only through SetImageData, so here the set still belongs to
        // whoever made it.
        mStyle = style;
        return;
    }
    // Must precede SetStyle, which needs the owner that this call sets.
    owner->SetImageData(this);
    SetStyle(style);
}

QImage cFaderStyles::GetFaderImage(eFaderStyle style)
{
    if (!ValidStyle(style))
    {
        LOG_ERROR("No image for this fader style");
        return QImage();
    }
    return cImageManager::Instance()->mFaderImages->Image(style).copy();
}

void cFaderStyles::SetStyle(eFaderStyle style)
{
    // Stored even when invalid; CreateFader then logs and leaves an empty cap.
    mStyle = style;
    if (!ValidStyle(style))
    {
        LOG_ERROR("Unhandled skin");
        return;
    }
    cFaderWidget* owner = CheckedOwner();
    if (!owner)
    {
        return;
    }
    if (ShowsCapWhenDisabled(style))
    {
        owner->SetShowCapWhenDisabled(true);
    }
    mClipTrackAroundCap = false;
    // The cast keeps eight bits, so a cap picture may be at most 255 pixels high. With no margins,
    // a fader 200 high and a picture 30 high leave a travel of 170.
    owner->SetTravelGeometry(static_cast<UBYTE>(GetFaderImage(style).height()), 0, 0, 0);
    owner->RefreshPixmaps();
}

void cFaderStyles::ChangeStyle(eFaderStyle style)
{
    if (style != mStyle)
    {
        SetStyle(style);
    }
}

void cFaderStyles::CreateFader()
{
    const cFaderWidget* owner = CheckedOwner();
    if (!owner)
    {
        return;
    }
    const int capState = owner->GetCapState();
    sCapMarker marker{0, 0, 0};
    if (ValidStyle(mStyle))
    {
        marker = kMarkers[mStyle];
    }
    else
    {
        LOG_ERROR("Unhandled style");
    }
    const QImage image = GetFaderImage(mStyle);
    // An empty cap is a valid result: the fader's paintEvent skips it.
    if (image.isNull() || owner->width() <= 0)
    {
        mCap = QPixmap();
        return;
    }
    QPixmap cap(owner->width(), image.height());
    cap.fill(QColor(0, 0, 0, 0));
    QPainter painter(&cap);
    // Centres the picture: width 41 and picture 20 give x = 10. A picture wider than the fader
    // gets a negative x and is cropped on both sides.
    painter.drawImage(QPoint(owner->width() / 2 - image.width() / 2, 0), image);
    // State 3 is what the fader reports during a pressed drag; in states other than 0 and 3 the
    // marker is left out.
    if (marker.mWidth > 0 && (capState == 0 || capState == 3))
    {
        const int x = static_cast<int>(cap.width() * 0.5 - marker.mWidth * 0.5);
        const int y = static_cast<int>(cap.height() * 0.5 - marker.mHeight * 0.5);
        painter.fillRect(QRect(x, y, marker.mWidth, marker.mHeight), QColor(255, 200, 0, marker.mAlpha));
    }
    // Painting ends before the pixmap is copied, so mCap takes the finished picture.
    painter.end();
    mCap = cap;
}

void cFaderStyles::CreateBackground()
{
    const cFaderWidget* owner = CheckedOwner();
    if (owner)
    {
        mTrack = cGraphicsFactory::Instance()->GetFaderBackground(owner->width(), owner->height(), PlainFlag(), mStyle);
    }
}
