// The FX return EQ popup of the rack page: one EQ block per unit on one popup
// panel, the selected unit's shown while its return strip's PEQ button is on.

#include "Common/Shared/TextStyles.h"
#include "Oru-Core/Components/Binding/TranslationContexts.h"
#include "Oru-Core/Components/Controls/LabeledComponent.h"
#include "Oru-Core/Components/Controls/SwitchWidget.h"
#include "Oru-Core/Components/Frames/ColouredWidget.h"
#include "Oru-Core/Components/Frames/PermissionBlockingWidget.h"
#include "Oru-Core/Components/Frames/StyledPanel.h"
#include "Oru-Core/Components/Pictures/SwitchStyle.h"
#include "Oru-Core/Components/Pictures/TextDisplay.h"
#include "Oru-Core/TouchScreen/Forms/FXForm.h"
#include "Oru-Core/TouchScreen/Forms/FXPEQObject.h"
#include "Oru-Core/TouchScreen/Forms/FXStrips.h"

#include <QSignalMapper>

namespace
{
// The frame's place on the page. The styled panel of 650 by 246 placed at (5, 5) leaves a coloured
// border of 5 pixels on each side.
const QRect kPopupRect(70, 136, 660, 256);
constexpr auto kEQPermission = static_cast<eUserPermissions>(12);
} // namespace

// Needs mStrips, whose mapper turns a press of any unit's PEQ button into that unit's number. The
// blocks of the eight units share one panel and one graph switch.
void cFXForm::CreatePEQPopup()
{
    mPEQPopup = new cColouredWidget(this, QColor(138, 251, 132));
    mPEQPopup->setFixedSize(kPopupRect.size());
    mPEQPopup->hide();
    mPEQPopupPanel = new cStyledPanel(mPEQPopup);
    mPEQPopupPanel->setGeometry(5, 5, 650, 246);
    mPEQPopupPanel->SetStyle(3);
    mPEQGraphSwitch = new cSwitchWidget(nullptr);
    mPEQGraphSwitch->SetStyle(ROUNDED_GREEN_STYLE);
    mPEQGraphSwitch->setFixedSize(50, 30);
    auto* graph = new cLabeledComponent(mPEQPopupPanel);
    mPEQGraphLabel =
        graph->Setup(tr("Graph"), SharedTextStyle(TEXT_STYLE_SWISS_BLACK_CONDENSED_12_WHITE), mPEQGraphSwitch, 0, 2);
    graph->setGeometry(15, 10, 50, 55);
    for (UBYTE n = 0; n < kUnits; ++n)
    {
        mPEQBlocks[n] = new cFXPEQObject(mHolder, mPEQPopupPanel, n);
    }
    new cPermissionBlockingWidget(mPEQPopupPanel, this, kEQPermission);
    connect(mStrips->GetPEQButtonMapper(), &QSignalMapper::mappedInt, this, &cFXForm::PEQButtonPressedRequested);
    connect(mPEQGraphSwitch, &cSwitchWidget::StateChangedSignal, this, &cFXForm::PopupPEQGraphModeSwitchChanged);
}

cFXPEQObject* cFXForm::GetPEQBlock(int unit) const
{
    return unit >= 0 && unit < kUnits ? mPEQBlocks[unit] : nullptr;
}

// Brings the popup in line with the unit's PEQ button, whose state is read here rather than passed
// in. It serves both a press and a change of unit, and ignores units that are not selected.
void cFXForm::PEQButtonPressedRequested(int unit)
{
    if (unit != mSelectedUnit)
    {
        return;
    }
    if (mStrips->Strips(unit).mPEQButton->GetCurrentState() == 0)
    {
        ClosePEQPopup(static_cast<UBYTE>(unit));
        return;
    }
    // The graph switch is shared, so the block takes over the mode that may have been set while
    // another unit was on show.
    mPEQBlocks[unit]->Show(mPEQGraphSwitch->GetCurrentState() != 0);
    // The popup joins the layer once; when it is already up, only the block changes.
    if (!mPEQPopupShown)
    {
        AddToLocalLayer(mPEQPopup, kPopupRect, static_cast<eUILayer>(2), false);
        mPEQPopupShown = true;
    }
}

// Takes down the shared popup whichever unit is named, then puts that unit's button off.
void cFXForm::ClosePEQPopup(UBYTE unit)
{
    if (unit >= kUnits)
    {
        return;
    }
    mPEQBlocks[unit]->Hide();
    if (mPEQPopupShown)
    {
        RemoveFromLocalLayer(mPEQPopup);
        mPEQPopupShown = false;
    }
    mStrips->Strips(unit).mPEQButton->SetState(0);
}

void cFXForm::PopupPEQGraphModeSwitchChanged()
{
    const bool graph = mPEQGraphSwitch->GetCurrentState() != 0;
    // The label names the mode the next press leads to, not the current one.
    mPEQGraphLabel->SetText(graph ? tr("Param") : tr("Graph"));
    mPEQBlocks[mSelectedUnit]->SetGraphMode(graph);
}

// The other units are closed first, because each close also removes the shared popup. Going from
// unit 2 with its popup open to unit 5 with its button on, the loop closes 2 and the last call
// opens the popup again for 5.
void cFXForm::FollowPEQButtons()
{
    for (UBYTE n = 0; n < kUnits; ++n)
    {
        if (n != mSelectedUnit && mStrips->Strips(n).mPEQButton->GetCurrentState() != 0)
        {
            ClosePEQPopup(n);
        }
    }
    PEQButtonPressedRequested(mSelectedUnit);
}
