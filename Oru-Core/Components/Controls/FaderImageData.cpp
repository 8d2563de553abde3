/*
 * Fetches the generic cap and track from the graphics factory, reading size and state from the
 * owning fader at each call; without an owner both creators log and keep the previous picture.
 */
#include "Oru-Core/Components/Controls/FaderImageData.h"

#include "KivNet/Core/LogRoutines.h"
#include "Oru-Core/Components/Controls/FaderWidget.h"
#include "Oru-Core/Components/Pictures/GraphicsFactory.h"

cFaderWidget* cFaderImageData::CheckedOwner() const
{
    if (!mOwner)
    {
        LOG_ERROR("Fader images without a fader");
    }
    return mOwner;
}

int cFaderImageData::PlainFlag() const
{
    // The condition covers both tests, so a missing owner also gives 1.
    return mOwner && mOwner->IsShownAsConnected() ? 0 : 1;
}

void cFaderImageData::CreateFader()
{
    const cFaderWidget* owner = CheckedOwner();
    if (owner)
    {
        mCap = cGraphicsFactory::Instance()->GetFaderCap(owner->width(), owner->GetCapHeight(), owner->GetCapState());
    }
}

void cFaderImageData::CreateBackground()
{
    const cFaderWidget* owner = CheckedOwner();
    if (owner)
    {
        mTrack = cGraphicsFactory::Instance()->GetDefaultFaderBackground(owner->width(), owner->height(), PlainFlag());
    }
}
