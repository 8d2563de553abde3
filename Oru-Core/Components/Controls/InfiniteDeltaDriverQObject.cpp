/*
 * Couples one knob to one network object in both directions. Deltas that arrive go straight to the
 * knob, while the knob's signals are turned into calls on the attachment, which joins the knob to
 * the external control or releases it. The knob's own attached flag is the only connection state
 * consulted, so the driver keeps none itself. Either pointer may be null, and every path checks
 * what it needs before acting.
 */
#include "Oru-Core/Components/Controls/InfiniteDeltaDriverQObject.h"

#include "KivNet/Core/LogRoutines.h"
#include "Oru-Core/Components/Services/InfiniteRotaryAttachment.h"
#include "Oru-Core/Components/Controls/InfiniteRotaryWidget.h"

cInfiniteDeltaDriverQObject::cInfiniteDeltaDriverQObject(cInfiniteRotaryWidget* knob, const char* name,
                                                         cInfiniteRotaryAttachment* attachment)
    : QObject(knob)
    , cInfiniteDeltaDriver(name)
    , mKnob(knob)
    , mAttachment(attachment)
{
    if (!mKnob)
    {
        LOG_ERROR("Delta driver %s without a rotary", name);
        return;
    }
    // Without an attachment the driver is still wired up: received deltas turn the knob, while
    // connection requests end at the checks in the slots.
    if (!mAttachment)
    {
        LOG_ERROR("Delta driver %s without an external-controller manager", name);
    }
    mKnob->setObjectName(QString::fromLatin1(name));
    // Read once, here. When it is true, a press on the knob no longer starts a drag.
    mKnob->SetPressTogglesConnection(mAttachment && mAttachment->HasExternalController());
    connect(mKnob, &cInfiniteRotaryWidget::ToggleConnection, this, &cInfiniteDeltaDriverQObject::ToggleConnection);
    connect(mKnob, &cInfiniteRotaryWidget::ConnectionRequested, this,
            &cInfiniteDeltaDriverQObject::ConnectionRequested);
    connect(mKnob, &cInfiniteRotaryWidget::DisconnectionRequested, this,
            &cInfiniteDeltaDriverQObject::DisconnectionRequested);
}

cInfiniteDeltaDriverQObject::~cInfiniteDeltaDriverQObject()
{
    if (mAttachment && mKnob)
    {
        mAttachment->ForgetWidget(mKnob);
    }
}

void cInfiniteDeltaDriverQObject::DeltaReceived(SWORD delta)
{
    if (mKnob)
    {
        mKnob->ApplyDelta(delta);
    }
}

void cInfiniteDeltaDriverQObject::ConnectionRequested()
{
    if (mAttachment && mKnob && !mKnob->IsAttachedToExternalControl())
    {
        // The control is told to send to this driver's own network object, so its deltas come back
        // through DeltaReceived.
        mAttachment->ConnectWidget(mKnob, GetNetObject()->GetName(), cInfiniteDeltaNetObject::M_DELTA, 0,
                                   cInfiniteRotaryAttachment::kControlTypeDelta);
    }
}

void cInfiniteDeltaDriverQObject::DisconnectionRequested()
{
    if (mAttachment && mKnob && mKnob->IsAttachedToExternalControl())
    {
        mAttachment->DisconnectWidget(mKnob);
    }
}

void cInfiniteDeltaDriverQObject::ToggleConnection()
{
    // The flag changes only when the knob is told of the outcome, so until then a repeated toggle
    // repeats the same request.
    if (mKnob && mKnob->IsAttachedToExternalControl())
    {
        DisconnectionRequested();
    }
    else
    {
        ConnectionRequested();
    }
}

tDriverBinding<cInfiniteDeltaDriverQObject>* BindInfiniteDeltaDriver(cInfiniteRotaryWidget* knob, const char* name,
                                                                     cInfiniteRotaryAttachment* attachment)
{
    if (!knob || !name)
    {
        LOG_ERROR("Delta driver binding %s without a rotary", name ? name : "");
        return nullptr;
    }
    return BindChildDriver<cInfiniteDeltaDriverQObject>(
        knob, [&] { return new cInfiniteDeltaDriverQObject(knob, name, attachment); });
}
