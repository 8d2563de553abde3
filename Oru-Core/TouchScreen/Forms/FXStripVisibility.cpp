/*
 * Ties a meter strip's visibility to its FX unit's send or return path, first directly and then by
 * signal.
 */
#include "Oru-Core/TouchScreen/Forms/FXStripVisibility.h"

#include "Oru-Core/FXUnits/FXRack.h"
#include "Oru-Core/FXUnits/FXUnit.h"

namespace FXStripVisibility
{
void Follow(cFXRack* rack, QWidget* strip, int unit, eSide side)
{
    if (!strip || !rack || unit < 0 || unit >= cFXRack::kUnits)
    {
        return;
    }
    cFXUnit* fxUnit = rack->GetFXUnit(static_cast<UBYTE>(unit));
    if (!fxUnit)
    {
        return;
    }
    if (side == FX_SEND)
    {
        strip->setVisible(fxUnit->IsSendShort());
        // The strip is the receiver, so Qt drops the connection with it; calling Follow again adds
        // a second connection.
        QObject::connect(fxUnit, &cFXUnit::FXSendIsShort, strip, &QWidget::setVisible);
    }
    else
    {
        strip->setVisible(fxUnit->IsReturnShort());
        QObject::connect(fxUnit, &cFXUnit::FXReturnIsShort, strip, &QWidget::setVisible);
    }
}
} // namespace FXStripVisibility
