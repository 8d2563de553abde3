/*
 * Adds a value text and a units text to the rotary knob and reports changes of its position. The
 * driver's texts go to the two displays, whose UpdateVisuals signal leads back to
 * LayoutTextDisplays, so the pair is placed anew when a text display announces a change, as well
 * as on a resize or a new alignment. With the constructor that takes no style both display
 * pointers stay null, and the layout and connection methods then do nothing.
 */
#include "Oru-Core/Components/Controls/RotaryValueWidget.h"

#include "Oru-Core/Components/Controls/TwinTextLayout.h"
#include "Oru-Core/Components/Pictures/TextDisplay.h"

cRotaryValueWidget::cRotaryValueWidget(QWidget* parent) : cRotaryWidget(parent)
{
}

cRotaryValueWidget::cRotaryValueWidget(const sTextStyle* style, QWidget* parent) : cRotaryWidget(parent)
{
    CreateDisplays(style, style);
}

cRotaryValueWidget::cRotaryValueWidget(const sTextStyle* valueStyle, const sTextStyle* unitsStyle, QWidget* parent)
    : cRotaryWidget(parent)
{
    CreateDisplays(valueStyle, unitsStyle);
}

cRotaryValueWidget::~cRotaryValueWidget()
{
    // The driver goes before anything of the widget.
    EmitAboutToBeDeleted();
}

void cRotaryValueWidget::CreateDisplays(const sTextStyle* valueStyle, const sTextStyle* unitsStyle)
{
    mValueDisplay = new cTextDisplay(QString(), valueStyle, this);
    mUnitsDisplay = new cTextDisplay(QString(), unitsStyle, this);
    connect(mValueDisplay, &cTextDisplay::UpdateVisuals, this, &cRotaryValueWidget::LayoutTextDisplays);
    connect(mUnitsDisplay, &cTextDisplay::UpdateVisuals, this, &cRotaryValueWidget::LayoutTextDisplays);
    updateGeometry();
    LayoutTextDisplays();
}

void cRotaryValueWidget::StorePosition(float position)
{
    const float previous = GetPosition();
    cRotaryWidget::StorePosition(position);
    const float stored = GetPosition();
    // Compares what was stored, not what was asked for: at 1.0 a request for 1.4 is clamped to 1.0
    // and emits nothing. This also ends the exchange between two widgets that follow each other
    // through UpdateToPosSlot, as the echo brings no change.
    if (!(stored == previous))
    {
        emit PositionUpdated(stored);
    }
}

cTextDisplay* cRotaryValueWidget::GetTextDisplay()
{
    return mValueDisplay;
}

void cRotaryValueWidget::ConnectTextToDriver(QObject* driverObject)
{
    // The slot is named by its signature text, so the compiler does not notice when TextChanged is
    // renamed or its parameter changes.
    cTwinTextLayout::ConnectDriverTexts(driverObject, mValueDisplay, SLOT(TextChanged(QString)), mUnitsDisplay);
}

void cRotaryValueWidget::SetTextLayout(int alignment, UBYTE margin)
{
    mTextAlignment = alignment;
    mTextMargin = margin;
    LayoutTextDisplays();
}

void cRotaryValueWidget::ConnectTextDisplaysToConnection()
{
    if (!mValueDisplay)
    {
        return;
    }
    // Qt::UniqueConnection keeps a repeated call from connecting the displays twice.
    connect(this, &cUserControl::ConnectionChanged, mValueDisplay, &cTextDisplay::SetActive, Qt::UniqueConnection);
    connect(this, &cUserControl::ConnectionChanged, mUnitsDisplay, &cTextDisplay::SetActive, Qt::UniqueConnection);
}

void cRotaryValueWidget::ExternalControlSlaved(bool slaved)
{
    if (slaved)
    {
        ConnectedToExternalControl();
    }
    else
    {
        DisconnectedFromExternalControl();
    }
}

void cRotaryValueWidget::LayoutTextDisplays()
{
    if (!mValueDisplay)
    {
        return;
    }
    // The margin is taken off both sides: a width of 80 with a margin of 5 leaves an area from 5
    // that is 70 wide.
    const QRect area(mTextMargin, 0, width() - 2 * mTextMargin, height());
    cTwinTextLayout::PlaceTextDisplays(area, mValueDisplay, mUnitsDisplay, mTextAlignment);
}

void cRotaryValueWidget::resizeEvent(QResizeEvent* event)
{
    updateGeometry();
    LayoutTextDisplays();
    cRotaryWidget::resizeEvent(event);
}
