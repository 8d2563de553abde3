#include "Oru-Core/FXUnits/FXMirroredKnob.h"

#include "Oru-Core/Components/Controls/RotaryValueWidget.h"
#include "Oru-Core/Components/Services/ExternalControllerManagerBase.h"

void MirrorKnob(cRotaryValueWidget* knob, cRotaryValueWidget* copy, cExternalControllerManagerBase* encoder)
{
    if (!knob || !copy)
    {
        return;
    }
    // The copy has no driver: its own moves go to the knob's, and the knob's come back through PositionUpdated.
    QObject::connect(knob, &cRotaryValueWidget::PositionUpdated, copy, &cRotaryValueWidget::UpdateToPosSlot);
    QObject::connect(copy, &cUserControl::PositionChanged, knob, &cUserControl::SetPosition);
    QObject::connect(knob, &cUserControl::ConnectionChanged, copy, &cRotaryValueWidget::ExternalControlSlaved);
    QObject::connect(copy, &cUserControl::ToggleConnection, knob, &cUserControl::ToggleConnection);
    copy->SetPressTogglesConnection(encoder && encoder->HasExternalController());
    copy->StorePosition(knob->GetPosition());
}
