#pragma once

#include "Oru-Core/FXUnits/StateMapable.h"

#include <QPixmap>
#include <QStringList>

#include <vector>

// The pictures of a note-value selector: one per state in two lists (the second the selector's other look),
// each loaded the first time it is drawn, and an overlay drawn over them; its state map places the states on
// the selector's range. GUI thread.
class cFXTapNoteWidgetImages : public cStateMapable
{
public:
    cFXTapNoteWidgetImages(UWORD numberOfStates, const QPixmap& overlay, const QStringList& firstFiles,
                           const QStringList& secondFiles, bool invert);
    ~cFXTapNoteWidgetImages() override;

    const QPixmap& GetOverlay() const { return mOverlay; }
    bool IsInverted() const { return mInvert; }
    const QStringList& GetFiles(bool second) const { return second ? mSecondFiles : mFirstFiles; }
    // A state's picture of one list (null beyond the list or for a file that cannot be read).
    const QPixmap& GetPixmap(UWORD state, bool second) const;

private:
    QPixmap mOverlay;
    QStringList mFirstFiles;
    QStringList mSecondFiles;
    bool mInvert;
    mutable std::vector<QPixmap> mPixmaps[2];
    mutable std::vector<bool> mLoaded[2];
};
