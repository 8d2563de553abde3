/*
 * Shows a value text beside a units text and reports left presses. The styled constructor makes
 * both displays as children and lays them out; a driver then feeds their texts, and a control's
 * connection state switches their colour. The parent-only constructor leaves both display pointers
 * null.
 */
#include "Oru-Core/Components/Controls/TwinTextWidget.h"

#include "Oru-Core/Components/Binding/UserControl.h"
#include "Oru-Core/Components/Controls/TwinTextLayout.h"
#include "Oru-Core/Components/Pictures/TextDisplay.h"
#include "Oru-Core/Support/WidgetUtility.h"

#include <QMouseEvent>

cTwinTextWidget::cTwinTextWidget(QWidget* parent)
    : QWidget(parent)
{
}

cTwinTextWidget::cTwinTextWidget(const sTextStyle* valueStyle, const sTextStyle* unitsStyle, QWidget* parent)
    : QWidget(parent)
    , mValueDisplay(new cTextDisplay(QString(), valueStyle, this))
    , mUnitsDisplay(new cTextDisplay(QString(), unitsStyle, this))
{
    auto* layout = new cTwinTextLayout(nullptr);
    layout->SetWidgets(mValueDisplay, mUnitsDisplay, cTwinTextLayout::ALIGN_CENTRE);
    setLayout(layout);
    cWidgetUtility::ApplyBackgroundPalette(this);
}

void cTwinTextWidget::ConnectTextToDriver(QObject* driverObject)
{
    cTwinTextLayout::ConnectDriverTexts(driverObject, mValueDisplay, SLOT(TextChanged(QString)), mUnitsDisplay);
}

void cTwinTextWidget::ConnectTextDisplaysToConnection(cUserControl* control)
{
    // Both displays are made together, so the value display stands for the pair here.
    if (!control || !mValueDisplay)
    {
        return;
    }
    connect(control, &cUserControl::ConnectionChanged, mValueDisplay, &cTextDisplay::SetActive, Qt::UniqueConnection);
    connect(control, &cUserControl::ConnectionChanged, mUnitsDisplay, &cTextDisplay::SetActive, Qt::UniqueConnection);
}

// The base handler, which would ignore the event, is not called, so a press of any button stays
// accepted and does not go on to the parent.
void cTwinTextWidget::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton)
    {
        emit MousePressed();
    }
}
