/*
 * Turns opening and closing the drop-down into attachment requests, while the connected flag
 * changes only through the two slots, so a request alone does not count as a connection.
 */
#include "Oru-Core/Components/Controls/ComboBoxWidget.h"

#include "Oru-Core/Components/Pictures/DrawingUtility.h"

cComboBoxWidget::cComboBoxWidget(QWidget* parent)
    : QComboBox(parent)
{
}

cComboBoxWidget::~cComboBoxWidget()
{
    emit AboutToBeDeleted();
}

void cComboBoxWidget::showPopup()
{
    QComboBox::showPopup();
    emit UserControl(true);
}

void cComboBoxWidget::hidePopup()
{
    QComboBox::hidePopup();
    emit UserControl(false);
}

void cComboBoxWidget::ConnectedToExternalControl()
{
    // Only the flag and a repaint request; no signal goes out.
    mConnectedToExternalController = true;
    cDrawingUtility::UpdateLater(this);
}

void cComboBoxWidget::DisconnectedFromExternalControl()
{
    mConnectedToExternalController = false;
    cDrawingUtility::UpdateLater(this);
}
