/*
 * Gives a fader the automixer's pictures for cap and ground. ApplyTo installs the style, and the
 * constructor passes it to the fader and sets the fader's size and travel from the pictures. The
 * ground is chosen again when CreateBackground runs.
 */
#include "Oru-Core/TouchScreen/Setup/Audio/AMMFaderStyle.h"

#include "Oru-Core/Components/Controls/FaderWidget.h"
#include "Oru-Core/Components/Pictures/AMMImages.h"

namespace
{
// The cap's left edge and the rows above and below its travel on the fader picture.
constexpr UWORD kCapLeft = 11;
constexpr UWORD kTopMargin = 47;
constexpr UWORD kBottomMargin = 1;

QPixmap Picture(cAMMImages::ePicture picture)
{
    cAMMImages* images = cAMMImages::Installed();
    return images ? images->GetPixmap(picture) : QPixmap();
}
} // namespace

cAMMFaderStyle::cAMMFaderStyle(cFaderWidget* fader)
{
    mCap = Picture(cAMMImages::FADER_KNOB);
    mNormalBackground = Picture(cAMMImages::FADER);
    mSelectedBackground = Picture(cAMMImages::FADER_SELECTED);
    if (!fader)
    {
        return;
    }
    fader->SetImageData(this);
    fader->SetShowCapWhenDisabled(true);
    // The cap's height comes from its picture, so the pictures have to be fetched before this.
    fader->SetTravelGeometry(static_cast<UBYTE>(mCap.height()), kCapLeft, kTopMargin, kBottomMargin);
    if (!mNormalBackground.isNull())
    {
        fader->setFixedSize(mNormalBackground.size());
    }
    fader->RefreshPixmaps();
}

void cAMMFaderStyle::CreateFader() {}

void cAMMFaderStyle::CreateBackground()
{
    const cFaderWidget* fader = GetOwner();
    mBackground = fader && fader->IsShownAsConnected() ? mSelectedBackground : mNormalBackground;
}

void cAMMFaderStyle::ApplyTo(cFaderWidget* fader)
{
    if (fader && !dynamic_cast<cAMMFaderStyle*>(fader->GetImageData()))
    {
        // The pointer is not kept, because the constructor hands the object to the fader.
        new cAMMFaderStyle(fader);
    }
}
