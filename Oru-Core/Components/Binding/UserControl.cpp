/*
 * Holds the state that touch controls share and turns requests about the external controller into
 * signals. A request changes no connection state itself: mConnected moves only when
 * ConnectedToExternalControl or DisconnectedFromExternalControl reports the outcome. The connected
 * look is kept apart in mShownAsConnected, so a control can look connected without being so, and
 * these reports redraw only when the look changes.
 */
#include "Oru-Core/Components/Binding/UserControl.h"

#include "KivNet/Core/LogRoutines.h"
#include "Oru-Core/Components/Services/ComponentManagers.h"
#include "Oru-Core/Components/Pictures/DrawingUtility.h"

cUserControl::cUserControl(QWidget* parent)
    : QWidget(parent)
    , mConnectable(cComponentManagers::IsExternalControllerAvailable())
{
    // Any thread may show or hide the control through these signals; the change runs on the GUI thread.
    connect(this, &cUserControl::RequestShow, this, &QWidget::show);
    connect(this, &cUserControl::RequestHide, this, &QWidget::hide);
}

cUserControl::~cUserControl()
{
    // The subclass parts are already destroyed here, so a directly connected slot may use the
    // sender only as a cUserControl. After an earlier EmitAboutToBeDeleted, listeners hear the
    // signal a second time.
    emit AboutToBeDeleted();
}

int cUserControl::GetPositionProperty() const
{
    // Adding 0.5 before the cast rounds to the nearest step: position 0.5 gives 128, and position
    // 1 gives 255.5, cut to 255.
    return static_cast<int>(mPosition.load() * 255.0f + 0.5f);
}

void cUserControl::SetBypassed(bool bypassed)
{
    mBypassed = bypassed;
    Redraw();
}

cTextDisplay* cUserControl::GetTextDisplay()
{
    LOG_ERROR("GetTextDisplay was not overloaded");
    return nullptr;
}

void cUserControl::SetControlName(const QString& name)
{
    setObjectName(name);
}

void cUserControl::Redraw()
{
    cDrawingUtility::UpdateLater(this);
}

void cUserControl::SetToggleOnlyConnects(bool toggleOnlyConnects)
{
    mToggleOnlyConnects = toggleOnlyConnects;
}

void cUserControl::SetPressTogglesConnection(bool pressTogglesConnection)
{
    mPressTogglesConnection = pressTogglesConnection;
}

void cUserControl::SetAlwaysDrag(bool alwaysDrag)
{
    mAlwaysDrag = alwaysDrag;
}

void cUserControl::SetExternalControlBlocked(bool blocked)
{
    mExternalControlBlocked = blocked;
    // mConnected stays true until the detachment is reported back.
    if (blocked && mConnected)
    {
        emit DisconnectionRequested();
    }
}

void cUserControl::EmitAboutToBeDeleted()
{
    emit AboutToBeDeleted();
}

void cUserControl::ConnectedToExternalControl()
{
    if (mConnected)
    {
        return;
    }
    mConnected = true;
    // The look may already be on through DisplayAsConnectedToExternalControl; the redraw is then
    // skipped, but ConnectionChanged still goes out.
    if (!mShownAsConnected)
    {
        mShownAsConnected = true;
        Redraw();
    }
    emit ConnectionChanged(true);
}

void cUserControl::DisconnectedFromExternalControl()
{
    if (!mConnected)
    {
        return;
    }
    mConnected = false;
    if (mShownAsConnected)
    {
        mShownAsConnected = false;
        Redraw();
    }
    emit ConnectionChanged(false);
}

void cUserControl::DisplayAsConnectedToExternalControl()
{
    if (!mShownAsConnected)
    {
        mShownAsConnected = true;
        Redraw();
    }
}

void cUserControl::DisplayAsDisconnectedFromExternalControl()
{
    if (mShownAsConnected)
    {
        mShownAsConnected = false;
        Redraw();
    }
}

void cUserControl::PublicToggleConnection()
{
    // With mToggleOnlyConnects set, a toggle on a connected control does nothing.
    if (mConnectable && !mExternalControlBlocked && (!mToggleOnlyConnects || !mConnected))
    {
        emit ToggleConnection();
    }
}

void cUserControl::PublicRequestConnection()
{
    if (mConnectable && !mExternalControlBlocked)
    {
        emit ConnectionRequested();
    }
}

void cUserControl::PublicRequestDisconnection()
{
    // The block is not tested here, so a blocked control can still be let go.
    if (mConnectable)
    {
        emit DisconnectionRequested();
    }
}

bool cUserControl::BeginLeftButtonPress()
{
    if (mAlwaysDrag || !mPressTogglesConnection)
    {
        SetTouched(true);
        return true;
    }
    SetTouched(false);
    PublicToggleConnection();
    return false;
}

void cUserControl::EndLeftButtonPress()
{
    SetTouched(false);
}
