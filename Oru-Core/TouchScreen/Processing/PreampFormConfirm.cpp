// The pre-amp page while the input's option is Trim on Surface: the surface's gain control then works the trim,
// so a touch of the pre-amp's gain, pad, 48V or select is held back and asked about first.

#include "Oru-Core/TouchScreen/Processing/PreampForm.h"

#include "Common/Shared/PopupButtons.h"
#include "Oru-Core/Components/Controls/SwitchWidget.h"
#include "Oru-Core/Components/Controls/ValueWidget.h"
#include "Oru-Core/Components/Frames/PopupMessage.h"
#include "Oru-Core/Components/Services/ExternalControllerManagerBase.h"
#include "Oru-Core/Holder/OruUIManagerHolder.h"

#include <QCoreApplication>
#include <QMouseEvent>

namespace
{
// Widget names looked up by PreampOptionChanged to install or remove the filter. A name added here
// also needs its own branch in eventFilter, since a control without one falls through to the end
// and its press goes ahead unasked.
constexpr const char* kFiltered[] = {"m48VSwitch", "mPadSwitch", "mPreampSelSwitch", "mGainValue"};
} // namespace

// State 1 turns the question on, and other values turn it off. Installing the event filter is what
// makes touches reach eventFilter, so a control that Widget cannot find is skipped and stays
// unfiltered.
void cPreampForm::PreampOptionChanged(UBYTE state)
{
    const bool trim = state == 1;
    // A repeated state stops here. Otherwise a second call with 1 would take the gain off the
    // surface control again after the user had answered Yes for it.
    if (trim == mFiltering)
    {
        return;
    }
    mFiltering = trim;
    for (const char* name : kFiltered)
    {
        if (QWidget* control = Widget(name))
        {
            if (trim)
            {
                control->installEventFilter(this);
            }
            else
            {
                control->removeEventFilter(this);
            }
        }
    }
    if (cSwitchWidget* phantom = GetSwitch("m48VSwitch"))
    {
        // With the filter on, the popup is the confirmation for 48V; with it off, the switch goes
        // back to press and hold.
        phantom->SetPressAndHold(!trim);
    }
    cExternalControllerManagerBase* manager = mHolder ? mHolder->GetExternalControllerManager() : nullptr;
    if (trim && manager)
    {
        // eventFilter lets a press on the gain through while the gain is the connected widget, so
        // a connection left over from before the change would skip the question.
        manager->DisconnectWidgetIfCurrent(GetValue("mGainValue"));
    }
}

bool cPreampForm::eventFilter(QObject* watched, QEvent* event)
{
    // Qt delivers the second press of a quick double tap as MouseButtonDblClick, so it must be
    // held back too. Moves, releases and repaints pass.
    if (event->type() != QEvent::MouseButtonPress && event->type() != QEvent::MouseButtonDblClick)
    {
        return false;
    }
    // The press that the answer "Yes" posts; only a press uses the pass up, so that a repaint before it does not.
    if (mPassOneEvent)
    {
        mPassOneEvent = false;
        return false;
    }
    auto* control = qobject_cast<QWidget*>(watched);
    cSwitchWidget* phantom = GetSwitch("m48VSwitch");
    cSwitchWidget* pad = GetSwitch("mPadSwitch");
    cValueWidget* gain = GetValue("mGainValue");
    if (!control || !mFiltering)
    {
        return false;
    }
    if (control == phantom || control == pad)
    {
        // The question names the state the press would lead to: a pad that is on asks "Turn Pad
        // off?".
        const bool on = static_cast<cSwitchWidget*>(control)->IsOn();
        const QString state = on ? tr("off", "%1:'on'/'off'") : tr("on", "%1:'on'/'off'");
        if (control == phantom)
        {
            OpenWarning(control, tr("48V"), tr("Turn 48V %1?").arg(state));
        }
        else
        {
            OpenWarning(control, tr("Pad"), tr("Turn Pad %1?").arg(state));
        }
        return true;
    }
    if (control == gain)
    {
        cExternalControllerManagerBase* manager = mHolder ? mHolder->GetExternalControllerManager() : nullptr;
        // Once the gain is connected, further touches pass, so one Yes lasts until the connection
        // goes elsewhere.
        if (manager && manager->GetConnectedWidget() == gain)
        {
            return false;
        }
        OpenWarning(control, tr("Gain"), tr("Modify Preamp Gain?"));
        return true;
    }
    if (control == GetSwitch("mPreampSelSwitch"))
    {
        // Yes to this popup does not perform the press. It sets this flag, and the user's next
        // press on the switch uses it up.
        if (mOnePressAllowed)
        {
            mOnePressAllowed = false;
            return false;
        }
        mHeldBack = control;
        if (!mSelectPopup)
        {
            mSelectPopup = new cPopupMessage(this, tr("Preamp SEL"),
                                             tr("Trim On Surface Active\nEnable Preamp SEL for one press?"),
                                             PopupButtonSet(POPUP_BUTTONS_YES_NO), POPUP_ICON_WARNING, true, true);
        }
        mSelectPopup->Display();
        return true;
    }
    return false;
}

void cPreampForm::OpenWarning(QWidget* control, const QString& what, const QString& question)
{
    mHeldBack = control;
    if (mWarning)
    {
        return;
    }
    mWarning = new cPopupMessage(this, tr("Warning: Preamp %1").arg(what), tr("Trim on Surface is active.\n%1").arg(question),
                                 PopupButtonSet(POPUP_BUTTONS_YES_NO), POPUP_ICON_QUESTION, true, true);
    connect(mWarning, &QObject::destroyed, this, &cPreampForm::BlockedPopupDestroyed);
    mWarning->Display();
}

// Clears the pointer when the popup is destroyed without an answer. Otherwise OpenWarning would
// take it for an open question and show no new one.
void cPreampForm::BlockedPopupDestroyed()
{
    mWarning = nullptr;
}

void cPreampForm::ActionPopupResult(cPopupMessage* source, eMessageResult result)
{
    if (source != mWarning && source != mSelectPopup)
    {
        cFormBase::ActionPopupResult(source, result);
        return;
    }
    QWidget* control = mHeldBack;
    mHeldBack = nullptr;
    if (source == mSelectPopup)
    {
        // The new answer replaces the old permission, so No also withdraws a press granted earlier
        // but not used.
        mOnePressAllowed = result == MESSAGE_RESULT_POSITIVE;
        return;
    }
    if (result == MESSAGE_RESULT_POSITIVE && control)
    {
        // The posted press arrives through eventFilter later, from the event loop. Without this
        // pass it would open the same question again.
        mPassOneEvent = true;
        if (control == GetValue("mGainValue"))
        {
            // Pressed as the finger would have, so that the field takes the surface's gain control.
            QCoreApplication::postEvent(control, new QMouseEvent(QEvent::MouseButtonPress, QPointF(0, 0),
                                                                 Qt::LeftButton, Qt::LeftButton, Qt::NoModifier));
        }
        else if (auto* button = qobject_cast<cSwitchWidget*>(control))
        {
            // A switch is set directly, with no posted press to use up the pass. Left set, it
            // would let the next touch through unasked.
            mPassOneEvent = false;
            button->SetState(button->IsOn() ? 0 : 1);
        }
    }
    // Deletion is deferred because this may be running inside a call made by the popup itself.
    mWarning->deleteLater();
    mWarning = nullptr;
}

void cPreampForm::FormHidden()
{
    // An unused permission ends when the page is hidden, so SEL asks again the next time the page
    // is shown.
    mOnePressAllowed = false;
    cFormBase::FormHidden();
}
