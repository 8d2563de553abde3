/*
 * Shows a warning button when the logger signals an error and hides it once it has been dealt
 * with. A press also leads the user to the diagnostics page through the holder.
 */
#include "Oru-Core/TouchScreen/Forms/WarningNotificationButton.h"

#include "KivNet/Core/EventLogger.h"
#include "Oru-Core/Components/Frames/FormWindow.h"
#include "Oru-Core/Components/Pictures/SwitchImages.h"
#include "Oru-Core/Holder/OruUIManagerHolder.h"
#include "Oru-Core/TouchScreen/Forms/UnitStatus.h"

cWarningNotificationButtonWidget::cWarningNotificationButtonWidget(cOruUIManagerHolder* holder, QWidget* parent)
    : cSwitchWidget(parent)
    , mHolder(holder)
    , mImages(cSwitchImageFiles::CreateSingleImage(":/Buttons/WarningButton_40x40.png", QSize(40, 40)))
{
    SetImages(mImages.get());
    hide();
    connect(this, &cSwitchWidget::Released, this, &cWarningNotificationButtonWidget::WarningButtonPressed);
    if (QObject* logger = cEventLogger::InstanceObject())
    {
        // Queued, so show() runs from this widget's event loop and not inside the logger's call.
        connect(logger, SIGNAL(ErrorEventOccurred(sTraceEvent)), this, SLOT(ErrorEventSlot()), Qt::QueuedConnection);
    }
}

cWarningNotificationButtonWidget::~cWarningNotificationButtonWidget() = default;

void cWarningNotificationButtonWidget::ErrorEventSlot()
{
    show();
}

void cWarningNotificationButtonWidget::WarningButtonPressed()
{
    cOruUIManagerHolder* holder = mHolder;
    if (holder)
    {
        holder->PressTFTSwitch(TFT_SWITCH_SETUP);
        // Fetched after the Setup press, so that the dialog asked is the one this press brings up;
        // any other window type casts to null.
        if (auto* dialog = qobject_cast<cFormWindow*>(holder->GetUserInterfaceDialog()))
        {
            dialog->SetScreenState(SCREEN_STATE_DIAGNOSTICS);
        }
    }
    hide();
}

void cWarningNotificationButtonWidget::OnEventLogChecked()
{
    if (UnitBootFailureCode() == 0)
    {
        hide();
    }
}
