#pragma once

#include <QWidget>

class cFXRack;

// The meter strip of an FX send or an FX return is shown only while its FX unit's send (or return) takes the
// short path: the strip takes the unit's state now and follows the unit's FXSendIsShort or FXReturnIsShort
// signal from then on. Without the effect rack (null) or without that unit the strip is left as it is. GUI thread.
namespace FXStripVisibility
{
enum eSide
{
    FX_SEND,
    FX_RETURN
};

void Follow(cFXRack* rack, QWidget* strip, int unit, eSide side);
} // namespace FXStripVisibility
