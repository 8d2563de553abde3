#pragma once

#include "Oru-Core/Components/Controls/FaderImageData.h"
#include "Oru-Core/Components/Pictures/FaderStyle.h"

#include <QImage>

// The image set of the graphic-EQ band faders: the cap is a fixed picture chosen by the style, with a marker
// across its middle for most styles; the track is the factory's track of the style.
class cFaderStyles : public cFaderImageData
{
public:
    // Hands itself to the fader (which deletes its previous set) and takes the style.
    cFaderStyles(cFaderWidget* owner, eFaderStyle style);

    // A copy of the style's cap picture; for a style outside 0 to 14 logged and null.
    static QImage GetFaderImage(eFaderStyle style);

    // Stores the style and fits the owner to its cap picture (cap height, no margins), then asks for new pictures.
    void SetStyle(eFaderStyle style);
    // SetStyle, only for a style other than the one held.
    void ChangeStyle(eFaderStyle style);
    eFaderStyle GetStyle() const { return mStyle; }

    void CreateFader() override;
    void CreateBackground() override;

private:
    eFaderStyle mStyle = FADER_STYLE_OVERVIEW;
};
