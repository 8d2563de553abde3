#pragma once

#include "Oru-Core/Components/Controls/FaderImageData.h"

#include <QPixmap>

class cFaderWidget;

// The look of the automatic mic mixer's priority faders: the fader picture as ground, the selected fader picture
// while the surface's touch-and-turn control drives the fader, and the fader knob as cap. GUI thread.
class cAMMFaderStyle : public cFaderImageData
{
public:
    // Hands itself to the fader, which owns it from then on.
    explicit cAMMFaderStyle(cFaderWidget* fader);
    ~cAMMFaderStyle() override = default;

    // The cap is the knob picture taken at construction.
    void CreateFader() override;
    void CreateBackground() override;

    // Gives the fader this look unless it has it already.
    static void ApplyTo(cFaderWidget* fader);

private:
    QPixmap mNormalBackground;
    QPixmap mSelectedBackground;
};
