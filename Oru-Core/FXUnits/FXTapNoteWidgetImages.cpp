/*
 * Supplies a selector's pictures from two file lists, reading a file only when its state is first
 * asked for and keeping the result for later draws.
 */
#include "Oru-Core/FXUnits/FXTapNoteWidgetImages.h"

cFXTapNoteWidgetImages::cFXTapNoteWidgetImages(UWORD numberOfStates, const QPixmap& overlay,
                                               const QStringList& firstFiles, const QStringList& secondFiles,
                                               bool invert)
    : cStateMapable(numberOfStates)
    , mOverlay(overlay)
    , mFirstFiles(firstFiles)
    , mSecondFiles(secondFiles)
    , mInvert(invert)
{
    for (int list = 0; list < 2; ++list)
    {
        mPixmaps[list].resize(numberOfStates);
        mLoaded[list].assign(numberOfStates, false);
    }
}

cFXTapNoteWidgetImages::~cFXTapNoteWidgetImages() = default;

const QPixmap& cFXTapNoteWidgetImages::GetPixmap(UWORD state, bool second) const
{
    static const QPixmap kNone;
    const int list = second ? 1 : 0;
    const QStringList& files = GetFiles(second);
    if (state >= mPixmaps[list].size() || state >= files.size())
    {
        return kNone;
    }
    // The flag records the attempt, not its success, so a file that cannot be read leaves a null
    // picture and is not tried again on each repaint.
    if (!mLoaded[list][state])
    {
        mPixmaps[list][state] = QPixmap(files[state]);
        mLoaded[list][state] = true;
    }
    return mPixmaps[list][state];
}
