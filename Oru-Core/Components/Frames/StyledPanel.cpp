/*
 * Keeps the look of a framed panel as plain fields and decides when its cached picture must be
 * painted again. SetStyle copies a row of a preset table into those fields; the single setters
 * then overwrite one or a few of them, so a preset has to be applied before the adjustments meant
 * to survive it. A change sets mPixmapStale, and the next paint event rebuilds the pixmap before
 * copying it to the screen. Several changes between two paints therefore cost one rebuild. Hiding
 * the panel drops the pixmap but keeps the fields, which are enough to paint it anew.
 */
#include "Oru-Core/Components/Frames/StyledPanel.h"

#include "KivNet/Core/LogRoutines.h"
#include "Oru-Core/Components/Pictures/DrawingUtility.h"
#include "Oru-Core/Support/WidgetUtility.h"

#include <QImage>

namespace
{
// Plain numbers that a constexpr table can hold; Colour() makes the QColor when a preset is
// applied.
struct sRgba
{
    int mRed;
    int mGreen;
    int mBlue;
    int mAlpha;

    QColor Colour() const { return QColor(mRed, mGreen, mBlue, mAlpha); }
};

enum ePresetBackground
{
    PRESET_SOLID,
    PRESET_GRADIENT_A, // (90, 90, 90) at the top to (37, 37, 37) at the bottom
    PRESET_GRADIENT_B, // (90, 90, 90, 210) at the top to that colour darkened by 350 at the bottom
    PRESET_BORDER_TINT,
};

// Three states, because a preset must be able to leave a flag as an earlier preset set it, which a
// bool can't express.
enum eSwitch
{
    KEEP,
    OFF,
    ON,
};

// One preset: the fields it sets. KEEP and kKeepTextStyle leave the current value.
struct sPanelPreset
{
    bool mTitleShown;
    eSwitch mSeparator;
    bool mTitleBandShown;
    eSwitch mBorderStroked;
    eSharedTextStyle mTitleTextStyle;
    ePresetBackground mBackground;
    sRgba mSolidColour;
    sRgba mBorderColour;
    UBYTE mBorderWidth;
    UBYTE mCornerRadius;
};

// The enum's count serves as the "leave it" marker, so it must be tested for before
// SharedTextStyle is asked for a style.
constexpr eSharedTextStyle kKeepTextStyle = NUMBER_OF_SHARED_TEXT_STYLES;
constexpr sRgba kNone{0, 0, 0, 0};
constexpr sRgba kBlack{0, 0, 0, 255};
constexpr sRgba kTranslucentRed{255, 0, 0, 130};
constexpr sRgba kTranslucentGrey{40, 40, 40, 130};
constexpr sRgba kTitleBandGrey{70, 70, 70, 210};

// A row's position is its preset number, so inserting or reordering rows changes the look of
// panels that ask by number. The solid colour is read for PRESET_SOLID rows only; there kNone
// means no visible fill, as in preset 10, while in gradient and tint rows it is just a filler.
constexpr sPanelPreset kPresets[cStyledPanel::kNumberOfPresets] = {
    {true, ON, false, KEEP, TEXT_STYLE_ARIAL_12_WHITE, PRESET_SOLID, {0, 0, 0, 150}, {255, 255, 255, 180}, 2, 7},
    {true, ON, false, KEEP, TEXT_STYLE_SWISS_CONDENSED_10_BOLD_PALE_GREY, PRESET_SOLID, {47, 27, 54, 255},
     {200, 200, 200, 255}, 2, 7},
    {true, ON, false, KEEP, TEXT_STYLE_SWISS_BLACK_CONDENSED_13_WHITE, PRESET_GRADIENT_A, kNone, kBlack, 1, 5},
    {false, KEEP, false, KEEP, kKeepTextStyle, PRESET_GRADIENT_A, kNone, kBlack, 1, 5},
    {false, KEEP, false, OFF, kKeepTextStyle, PRESET_GRADIENT_A, kNone, kBlack, 1, 5},
    {true, OFF, false, KEEP, TEXT_STYLE_SWISS_BLACK_CONDENSED_12_WHITE, PRESET_SOLID, kTranslucentGrey, kBlack, 1, 5},
    {false, KEEP, false, KEEP, kKeepTextStyle, PRESET_SOLID, kTranslucentGrey, kBlack, 1, 5},
    {false, KEEP, false, KEEP, kKeepTextStyle, PRESET_BORDER_TINT, kNone, kTranslucentRed, 1, 5},
    {true, KEEP, true, KEEP, TEXT_STYLE_SWISS_BLACK_CONDENSED_13_PALE_GREY, PRESET_GRADIENT_A, kNone, kBlack, 1, 5},
    {false, KEEP, false, KEEP, kKeepTextStyle, PRESET_GRADIENT_B, kNone, {255, 255, 255, 150}, 2, 5},
    {false, KEEP, false, KEEP, kKeepTextStyle, PRESET_SOLID, kNone, kBlack, 1, 0},
    {false, KEEP, false, KEEP, kKeepTextStyle, PRESET_BORDER_TINT, kNone, kTranslucentRed, 1, 10},
};

// Must stay the index of the row that shows the title band, since ApplyPreset sets the band colour
// for this number alone.
constexpr int kTitleBandPreset = 8;
} // namespace

cStyledPanel::cStyledPanel(QWidget* parent)
    : QWidget(parent)
    , mTitle("Title")
{
    setSizePolicy(QSizePolicy::MinimumExpanding, QSizePolicy::MinimumExpanding);
    cWidgetUtility::ApplyBackgroundPalette(this);
    // Preset 3 keeps the separator, the border switch and the title text style, so these start
    // from the member initialisers: no separator, a stroked border, no text style. No repaint is
    // asked for during construction; the picture is stale anyway and gets built at the first
    // paint.
    SetStyle(3, false);
}

void cStyledPanel::SetStyle(int preset, bool redraw)
{
    if (preset < 0 || preset >= kNumberOfPresets)
    {
        LOG_ERROR("Styled panel preset %d is out of range (use 0 - %d), preset 0 used", preset, kNumberOfPresets - 1);
        ApplyPreset(0);
    }
    else
    {
        ApplyPreset(preset);
    }
    mStyleNumber = preset;
    mPixmapStale = true;
    if (redraw)
    {
        cDrawingUtility::UpdateLater(this);
    }
}

// Some results depend on the preset applied before. Preset 8 shows a title but keeps the
// separator: after preset 0 the line is drawn, after preset 5 it is not. Title text, height,
// inset, offset, orientation and the rounded-corner mask are not touched by any preset.
void cStyledPanel::ApplyPreset(int preset)
{
    const sPanelPreset& row = kPresets[preset];
    mTitleShown = row.mTitleShown;
    if (row.mSeparator != KEEP)
    {
        mSeparator = row.mSeparator == ON;
    }
    mTitleBandShown = row.mTitleBandShown;
    // Other presets leave the band colour alone, so a colour from SetTitleBandColour survives them
    // but is replaced when preset 8 is applied again.
    if (preset == kTitleBandPreset)
    {
        mTitleBandColour = kTitleBandGrey.Colour();
    }
    if (row.mBorderStroked != KEEP)
    {
        mBorderStroked = row.mBorderStroked == ON;
    }
    if (row.mTitleTextStyle != kKeepTextStyle)
    {
        mTitleTextStyle = SharedTextStyle(row.mTitleTextStyle);
    }
    // No preset uses a picture, so one left from SetBackgroundImage is released here.
    mBackgroundImage = QPixmap();
    switch (row.mBackground)
    {
    case PRESET_SOLID:
        mBackgroundKind = BACKGROUND_SOLID;
        mBackgroundColour = row.mSolidColour.Colour();
        break;
    case PRESET_GRADIENT_A:
        SetGradient(0.0, QColor(90, 90, 90), 1.0, QColor(37, 37, 37));
        break;
    case PRESET_GRADIENT_B:
    {
        const QColor top(90, 90, 90, 210);
        // A factor of 350 divides the brightness by 3.5, so 90 falls to about 25; the alpha of 210
        // stays.
        SetGradient(0.0, top, 1.0, top.darker(350));
        break;
    }
    case PRESET_BORDER_TINT:
        // No colour is stored: the tint is worked out from mBorderColour while painting, so a
        // later SetBorderColour changes the fill as well.
        mBackgroundKind = BACKGROUND_BORDER_TINT;
        break;
    }
    mBorderColour = row.mBorderColour.Colour();
    mBorderWidth = row.mBorderWidth;
    mCornerRadius = row.mCornerRadius;
}

// Stores the fields without marking the picture stale; both callers see to that themselves, and
// both also drop the background picture.
void cStyledPanel::SetGradient(qreal topPosition, const QColor& topColour, qreal bottomPosition,
                               const QColor& bottomColour)
{
    mBackgroundKind = BACKGROUND_GRADIENT;
    mGradientTopPosition = topPosition;
    mGradientTopColour = topColour;
    mGradientBottomPosition = bottomPosition;
    mGradientBottomColour = bottomColour;
}

void cStyledPanel::LookChanged()
{
    mPixmapStale = true;
    cDrawingUtility::UpdateLater(this);
}

void cStyledPanel::SetTitle(const QString& title, UBYTE titleHeight, int orientation, Qt::Alignment alignment)
{
    mTitle = title;
    mTitleHeight = titleHeight;
    mTitleOrientation = orientation;
    mTitleAlignment = alignment;
    LookChanged();
}

void cStyledPanel::SetBackgroundColour(const QColor& colour)
{
    mBackgroundKind = BACKGROUND_SOLID;
    mBackgroundColour = colour;
    mBackgroundImage = QPixmap();
    LookChanged();
}

void cStyledPanel::SetBackground(qreal topPosition, const QColor& topColour, qreal bottomPosition,
                                 const QColor& bottomColour)
{
    // The two positions are checked separately, so one bad value does not discard the other: -0.2
    // and 0.8 become 0.0 and 0.8.
    if (topPosition < 0.0 || topPosition > 1.0)
    {
        LOG_ERROR("Gradient Top Y is out of range (use 0. - 1.)");
        topPosition = 0.0;
    }
    if (bottomPosition < 0.0 || bottomPosition > 1.0)
    {
        LOG_ERROR("Gradient Bottom Y is out of range (use 0. - 1.)");
        bottomPosition = 1.0;
    }
    SetGradient(topPosition, topColour, bottomPosition, bottomColour);
    mBackgroundImage = QPixmap();
    LookChanged();
}

// The solid colour field is shared with BACKGROUND_SOLID. A null image gives a null pixmap, and
// then just the colour fill shows.
void cStyledPanel::SetBackgroundImage(const QImage& image, const QColor& colour)
{
    mBackgroundKind = BACKGROUND_IMAGE;
    mBackgroundImage = QPixmap::fromImage(image);
    mBackgroundColour = colour;
    LookChanged();
}

// The background kind is not switched, so the new colour is seen only while the background is a
// gradient.
void cStyledPanel::SetGradientTopColour(const QColor& colour)
{
    mGradientTopColour = colour;
    LookChanged();
}

void cStyledPanel::SetGradientBottomColour(const QColor& colour)
{
    mGradientBottomColour = colour;
    LookChanged();
}

void cStyledPanel::SetTitleBandColour(const QColor& colour)
{
    mTitleBandColour = colour;
    LookChanged();
}

void cStyledPanel::SetBorderColour(const QColor& colour)
{
    mBorderColour = colour;
    LookChanged();
}

void cStyledPanel::SetBorderWidth(UBYTE width)
{
    mBorderWidth = width;
    LookChanged();
}

void cStyledPanel::SetCornerRadius(UBYTE radius)
{
    mCornerRadius = radius;
    LookChanged();
}

void cStyledPanel::SetTitleInset(UBYTE inset)
{
    mTitleInset = inset;
    LookChanged();
}

void cStyledPanel::SetTitleOffset(UBYTE offset)
{
    mTitleOffset = offset;
    LookChanged();
}

// The pointer is kept, not a copy, and is read at each rebuild, so the style must outlive its use
// by the panel. Null leaves out the title text.
void cStyledPanel::SetTitleTextStyle(const sTextStyle* style)
{
    mTitleTextStyle = style;
    LookChanged();
}

void cStyledPanel::SetRoundedCorners(int mask)
{
    if (mask == mRoundedCorners)
    {
        return;
    }
    mRoundedCorners = mask;
    LookChanged();
}

// QWidget's setter is not virtual, so this one is reached only by calls made through the
// cStyledPanel type.
void cStyledPanel::setStyleSheet(const QString& styleSheet)
{
    (void)styleSheet;
}

void cStyledPanel::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    // The pixmap has the size of the widget at the time it was built, so a new size needs a new
    // picture.
    LookChanged();
}

void cStyledPanel::hideEvent(QHideEvent* event)
{
    QWidget::hideEvent(event);
    mPixmap = QPixmap();
    // Without the flag the next paint would find a null pixmap and draw nothing.
    mPixmapStale = true;
}

void cStyledPanel::paintEvent(QPaintEvent* event)
{
    (void)event;
    if (mPixmapStale)
    {
        RebuildPixmap();
    }
    DrawPanelPixmap(this, mPixmap);
}
