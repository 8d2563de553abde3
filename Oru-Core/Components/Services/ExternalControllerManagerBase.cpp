/*
 * Keeps the single attachment between a screen control and the encoder. ConnectWidget records the
 * control, links its parameters to the encoder's and then signals it; Detach undoes the links from
 * those recorded values, and ClearState forgets them and leaves the rights watch. A living control
 * goes through Detach and then ClearState, whereas one being destroyed gets ClearState without
 * links being touched or signals sent.
 */
#include "Oru-Core/Components/Services/ExternalControllerManagerBase.h"

#include "KivNet/Core/ContinuousController.h"
#include "KivNet/Core/LogRoutines.h"
#include "KivNet/Core/SystemBuilder.h"

namespace
{
constexpr UWORD kControllerValue = M_CONTINUOUS_CONTROLLER_VALUE;
constexpr UWORD kControllerRange = M_CONTINUOUS_CONTROLLER_RANGE;
constexpr UWORD kControllerDelta = M_CONTINUOUS_CONTROLLER_DELTA;
} // namespace

cExternalControllerManagerBase::cExternalControllerManagerBase(QWidget* parent)
    : QWidget(parent)
{
}

cExternalControllerManagerBase::~cExternalControllerManagerBase() = default;

void cExternalControllerManagerBase::ConnectWidget(QWidget* widget, const char* objectName, UWORD valueParameter,
                                                   UWORD rangeParameter, eControlType type)
{
    // Has to come before the members are overwritten, because Detach unlinks by the old names and
    // parameters. ClearState is not needed, as each member is assigned anew below.
    if (mWidget)
    {
        Detach();
    }
    mWidget = widget;
    mObjectName = objectName ? objectName : "";
    mValueParameter = valueParameter;
    mRangeParameter = rangeParameter;
    mType = type;
    // Connected by name because QWidget itself declares no such slots; they are looked up in the
    // widget's own class at run time.
    mConnections[0] = connect(this, SIGNAL(ConnectedToExternalControlSignal()), widget,
                              SLOT(ConnectedToExternalControl()));
    mConnections[1] = connect(this, SIGNAL(DisconnectedFromExternalControlSignal()), widget,
                              SLOT(DisconnectedFromExternalControl()));
    mConnections[2] = connect(widget, &QObject::destroyed, this, &cExternalControllerManagerBase::WidgetDeleted);
    const char* controller = GetControllerObjectName();
    // A range parameter of 0 means the control has no range to link; Detach makes the same test,
    // so the two stay in step.
    if (mRangeParameter != 0)
    {
        AddParameterLink(mObjectName.c_str(), mRangeParameter, controller, kControllerRange, false, false, true);
    }
    switch (type)
    {
    case CONTROL_ABSOLUTE:
        // The method is remembered, since Detach must name the same one to remove the link.
        mControllerMethod = kControllerValue;
        break;
    case CONTROL_RELATIVE:
        mControllerMethod = kControllerDelta;
        break;
    default:
        LOG_ERROR("Unhandled eControlType");
        mControllerMethod = 0;
        break;
    }
    AddParameterLink(mObjectName.c_str(), mValueParameter, controller, mControllerMethod, true, false,
                     type == CONTROL_ABSOLUTE);
    // The pages detach it themselves when the selected channel changes.
    cRightsWatch::Opened(this, cRightsWatch::SCOPE_RIGHTS);
    // Sent last, so the control's slot already finds the links made and itself as the connected
    // widget.
    emit ConnectedToExternalControlSignal();
}

void cExternalControllerManagerBase::CloseOnRightsChange()
{
    DisconnectCurrentWidget();
}

void cExternalControllerManagerBase::Detach()
{
    const char* controller = GetControllerObjectName();
    if (mRangeParameter != 0)
    {
        // The arguments repeat those of ConnectWidget except the sixth, which is false there and
        // true here. A change to one call needs the same change in the other.
        AddParameterLink(mObjectName.c_str(), mRangeParameter, controller, kControllerRange, false, true, true);
    }
    AddParameterLink(mObjectName.c_str(), mValueParameter, controller, mControllerMethod, true, true,
                     mType == CONTROL_ABSOLUTE);
    // Must be sent before the connections are dropped below, or the control would never hear that
    // it lost the encoder.
    emit DisconnectedFromExternalControlSignal();
    for (QMetaObject::Connection& connection : mConnections)
    {
        disconnect(connection);
    }
}

void cExternalControllerManagerBase::ClearState()
{
    cRightsWatch::Closed(this);
    mWidget = nullptr;
    mObjectName.clear();
    mValueParameter = 0;
    mRangeParameter = 0;
    mControllerMethod = 0;
    mType = CONTROL_ABSOLUTE;
}

void cExternalControllerManagerBase::DisconnectWidget(QWidget* widget)
{
    if (!widget || widget != mWidget)
    {
        LOG_ERROR("Attempt to disconnect widget which is not currently connected");
        return;
    }
    Detach();
    ClearState();
}

void cExternalControllerManagerBase::DisconnectCurrentWidget()
{
    if (mWidget)
    {
        DisconnectWidget(mWidget);
    }
}

void cExternalControllerManagerBase::DisconnectWidgetIfCurrent(QWidget* widget)
{
    if (widget && widget == mWidget)
    {
        DisconnectWidget(widget);
    }
}

void cExternalControllerManagerBase::ForgetWidget(QWidget* widget)
{
    if (widget && widget == mWidget)
    {
        // With the connections gone, the widget's later destroyed signal no longer reaches
        // WidgetDeleted.
        for (QMetaObject::Connection& connection : mConnections)
        {
            disconnect(connection);
        }
        ClearState();
    }
}

void cExternalControllerManagerBase::WidgetDeleted(QObject* object)
{
    // By the time destroyed is sent only the QObject part of the widget is left, so the pointer is
    // compared and not used.
    if (object && object == mWidget)
    {
        ClearState();
    }
}
