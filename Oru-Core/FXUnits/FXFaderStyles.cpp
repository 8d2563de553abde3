/*
 * Draws an effect panel fader's cap and scale in one of two sizes by acting as the fader's image
 * data. ApplyStyle reuses the skin it finds on the fader or creates one; the constructor installs
 * it before SetStyle, which reaches the fader through CheckedOwner. SetStyle then loads the caps,
 * sets size and travel and asks for a refresh, and CreateFader and CreateBackground turn that
 * state into the cap and track pixmaps.
 */
#include "Oru-Core/FXUnits/FXFaderStyles.h"

#include "KivNet/Core/LogRoutines.h"
#include "Oru-Core/Components/Controls/FaderWidget.h"
#include "Oru-Core/FXUnits/FXImages.h"

#include <QPainter>

namespace
{
constexpr UWORD kWidth = 58;
const QColor kWhite(255, 255, 255, 255);
const QColor kGrey(230, 230, 230, 255);

// The marks of a skin: its rows, major (three rows) or minor (one row).
struct sMark
{
    // A major mark also paints the rows above and below, so its row has to lie between 1 and
    // height - 2.
    UWORD mRow;
    bool mMajor;
};
// Rows 13 to 81 in five steps of 13.6, rounded up: 26.6 gives 27 and 40.2 gives 41.
const sMark kShortMarks[] = {{13, true}, {27, false}, {41, false}, {54, false}, {68, false}, {81, true}};
const sMark kTallMarks[] = {{13, true},  {28, false}, {42, false},  {57, false},  {71, false}, {85, true},
                            {100, false}, {114, false}, {129, false}, {143, false}, {157, true}};

// A minor mark is two white lines beside the slot; a major one has grey lines above and below and a white line
// one pixel longer on the outside.
sFXFaderBackground Scale(UWORD height, const sMark* marks, size_t count)
{
    sFXFaderBackground background{kWidth, height, {}};
    for (size_t i = 0; i < count; ++i)
    {
        const UWORD y = marks[i].mRow;
        if (!marks[i].mMajor)
        {
            // Columns 1 to 23 and 33 to 56 are painted, so 24 to 32 stay clear for the slot.
            background.mRects.push_back({1, y, 23, 1, kWhite});
            background.mRects.push_back({33, y, 24, 1, kWhite});
            continue;
        }
        background.mRects.push_back({1, static_cast<UWORD>(y - 1), 23, 1, kGrey});
        background.mRects.push_back({33, static_cast<UWORD>(y - 1), 24, 1, kGrey});
        background.mRects.push_back({0, y, 24, 1, kWhite});
        background.mRects.push_back({33, y, 25, 1, kWhite});
        background.mRects.push_back({1, static_cast<UWORD>(y + 1), 23, 1, kGrey});
        background.mRects.push_back({33, static_cast<UWORD>(y + 1), 24, 1, kGrey});
    }
    return background;
}
} // namespace

const sFXFaderBackground* cFXFaderStyles::Background(int style)
{
    // Built on the first call and shared by all skins; callers get a pointer they must not delete.
    static const sFXFaderBackground kShort = Scale(97, kShortMarks, sizeof kShortMarks / sizeof kShortMarks[0]);
    static const sFXFaderBackground kTall = Scale(173, kTallMarks, sizeof kTallMarks / sizeof kTallMarks[0]);
    switch (style)
    {
    case FX_FADER_STYLE_SHORT:
        return &kShort;
    case FX_FADER_STYLE_TALL:
        return &kTall;
    default:
        return nullptr;
    }
}

cFXFaderStyles::cFXFaderStyles(cFaderWidget* fader, int style, cFXImages* images)
    : mImages(images)
{
    if (!fader)
    {
        LOG_ERROR("FX fader style without a fader");
        return;
    }
    fader->SetImageData(this);
    SetStyle(style);
}

cFXFaderStyles::~cFXFaderStyles() = default;

void cFXFaderStyles::ApplyStyle(cFaderWidget* fader, int style, cFXImages* images)
{
    if (!fader)
    {
        LOG_ERROR("FX fader style without a fader");
        return;
    }
    // The cast gives null for no image data or for another class, and both lead to a new skin; a
    // reused skin keeps the images pointer it already has.
    if (auto* skin = dynamic_cast<cFXFaderStyles*>(fader->GetImageData()))
    {
        skin->SetStyleIfChanged(style);
        return;
    }
    new cFXFaderStyles(fader, style, images);
}

void cFXFaderStyles::SetStyleIfChanged(int style)
{
    if (style != mStyle)
    {
        SetStyle(style);
    }
}

void cFXFaderStyles::SetStyle(int style)
{
    // Stored before the check, so SetStyleIfChanged does not retry or log a repeated unknown
    // style.
    mStyle = style;
    const sFXFaderBackground* background = Background(style);
    cFaderWidget* fader = CheckedOwner();
    if (!background)
    {
        LOG_ERROR("Unhandled skin");
        return;
    }
    if (!fader)
    {
        return;
    }
    fader->SetShowCapWhenDisabled(true);
    mClipTrackAroundCap = false;
    mCapPicture = mImages ? QPixmap::fromImage(mImages->GetPitchDoublerFader()) : QPixmap();
    mCapSelectPicture = mImages ? QPixmap::fromImage(mImages->GetPitchDoublerFaderSelect()) : QPixmap();
    mCapX = 4;
    // Without a cap picture the height is 0; the cast limits a cap to 255 pixels.
    fader->SetTravelGeometry(static_cast<UBYTE>(mCapPicture.height()), 0, 0, 0);
    fader->setFixedSize(kWidth, background->mHeight);
    // The travel follows the new height at once, also while the fader waits to be shown.
    fader->UpdateTravel();
    // Last, because CreateFader reads the size and the caps set above.
    fader->RefreshPixmaps();
}

void cFXFaderStyles::CreateFader()
{
    cFaderWidget* fader = CheckedOwner();
    if (!fader || fader->width() == 0 || fader->height() == 0)
    {
        return;
    }
    const QPixmap& picture = fader->IsShownAsConnected() ? mCapSelectPicture : mCapPicture;
    if (picture.isNull())
    {
        mCap = QPixmap();
        return;
    }
    QPixmap cap(fader->width(), picture.height());
    // A new QPixmap holds undefined pixels, so the margins beside the picture must be cleared
    // first.
    cap.fill(QColor(0, 0, 0, 0));
    QPainter painter(&cap);
    painter.drawPixmap(mCapX, 0, picture);
    painter.end();
    mCap = cap;
}

void cFXFaderStyles::CreateBackground()
{
    const sFXFaderBackground* background = Background(mStyle);
    if (!background)
    {
        LOG_ERROR("Unhandled skin");
        return;
    }
    QPixmap scale(background->mWidth, background->mHeight);
    scale.fill(QColor(0, 0, 0, 0));
    QPainter painter(&scale);
    for (const sFXFaderRect& rect : background->mRects)
    {
        painter.fillRect(rect.mX, rect.mY, rect.mWidth, rect.mHeight, rect.mColour);
    }
    mTrack = scale;
}
