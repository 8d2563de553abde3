/*
 * Lays an unpainted child over a widget and swallows mouse input while blocking is active,
 * answering a press with a permission popup. The event filter on the blocked widget does the
 * swallowing and keeps the overlay's size in step; SetBlocking and the Show and Hide events go
 * through UpdateVisibility. The popup needs a form, the blocking does not.
 */
#include "Oru-Core/Components/Frames/BlockingWidget.h"

#include "KivNet/Core/LogRoutines.h"
#include "Oru-Core/Components/Frames/FormBase.h"
#include "Oru-Core/Components/Frames/PopupMessage.h"

#include <QEvent>

cBlockingWidget::cBlockingWidget(QWidget* blocked, cFormBase* form)
    : QWidget(blocked)
    , mBlocked(blocked)
    , mForm(form)
{
    // An explicitly hidden child stays hidden when its parent is shown, so the overlay waits for
    // UpdateVisibility to show it.
    hide();
    if (!blocked)
    {
        LOG_ERROR("Blocking widget made without a widget to block");
        return;
    }
    resize(blocked->size());
    blocked->installEventFilter(this);
}

cBlockingWidget::cBlockingWidget(QWidget* blocked)
    : cBlockingWidget(blocked, qobject_cast<cFormBase*>(blocked))
{
}

void cBlockingWidget::SetBlocking(bool blocking)
{
    if (blocking == mBlocking)
    {
        return;
    }
    mBlocking = blocking;
    UpdateVisibility();
}

void cBlockingWidget::SetParentForm(cFormBase* form)
{
    if (form == mForm)
    {
        return;
    }
    mForm = form;
    // This popup was made for the old form; the next blocked press makes one for the new form.
    delete mPopup.data();
}

cPopupMessage* cBlockingWidget::GetPopup() const
{
    return mPopup.data();
}

void cBlockingWidget::UpdateVisibility()
{
    const bool shown = mBlocked && mBlocking && mBlocked->isVisible();
    setVisible(shown);
    if (shown)
    {
        // Above every control of the blocked widget, also those added after the overlay.
        raise();
    }
}

bool cBlockingWidget::eventFilter(QObject* watched, QEvent* event)
{
    if (watched != mBlocked)
    {
        return false;
    }
    switch (event->type())
    {
    case QEvent::MouseButtonPress:
    // Qt reports the second press of a double-click as this type, which would otherwise get
    // through.
    case QEvent::MouseButtonDblClick:
        if (IsBlockingActive())
        {
            Pressed();
            // Consumed even when no form is set and no popup can appear.
            return true;
        }
        return false;
    case QEvent::MouseButtonRelease:
    case QEvent::MouseMove:
        return IsBlockingActive();
    case QEvent::Resize:
        resize(mBlocked->size());
        return false;
    case QEvent::Show:
    case QEvent::Hide:
        UpdateVisibility();
        return false;
    default:
        return false;
    }
}

void cBlockingWidget::Pressed()
{
    if (!IsBlockingActive())
    {
        return;
    }
    if (!mForm)
    {
        LOG_ERROR("Parent form has not been set yet, cannot display popup");
        return;
    }
    if (!mPopup)
    {
        mPopup = new cPopupMessage(mForm, tr("User Permissions"),
                                   tr("Current user does not have permission to modify these settings"),
                                   PopupButtonSet(POPUP_BUTTONS_OK), POPUP_ICON_WARNING, true, true);
    }
    mPopup->Display();
}

void cBlockingWidget::paintEvent(QPaintEvent* event)
{
    // Invisible: the blocked controls stay in sight.
    (void)event;
}
