#pragma once

#include "KivNet/Core/KivNetTypes.h"

#include <QWidget>

#include <atomic>

class cTextDisplay;

// The base of every touch-screen control that stands for one continuous value (sliders, pan, rotaries, faders,
// list boxes, bar meters). It holds the position (0 bottom or left, 1 top or right) and the touched flag, which
// the control's driver reads on every action tick on the dispatch thread and writes when the bound parameter
// changes elsewhere: both are atomic and read and written whole. It also carries the control's side of
// touch-and-turn: it asks for, toggles and shows the attachment of the console's one external controller; the
// attaching itself is done by the external-controller manager on request of the control's driver.
class cUserControl : public QWidget
{
    Q_OBJECT
    Q_PROPERTY(int Position READ GetPositionProperty)
    Q_PROPERTY(bool ControlConnected READ IsConnected)

public:
    explicit cUserControl(QWidget* parent);
    ~cUserControl() override;

    // Stores the position through StorePosition and emits PositionChanged with the stored value when it differs
    // from the previous one (an unordered comparison counts as different).
    virtual void SetPosition(float position) = 0;
    // Stores the position and schedules the redraw, without PositionChanged: the drivers move a control only this
    // way, so a change from the network is not taken for a user gesture. May run on the dispatch thread.
    virtual void StorePosition(float position) = 0;
    virtual void SetBypassed(bool bypassed);
    // The control's text display; the base has none (logged, null).
    virtual cTextDisplay* GetTextDisplay();
    virtual void SetControlName(const QString& name);
    // A deferred, coalesced repaint of the whole control.
    virtual void Redraw();

    float GetPosition() const { return mPosition.load(); }
    bool IsTouched() const { return mTouched.load() != 0; }
    bool IsConnected() const { return mConnected; }
    bool IsShownAsConnected() const { return mShownAsConnected; }
    bool IsBypassed() const { return mBypassed; }
    bool IsConnectable() const { return mConnectable; }
    bool IsExternalControlBlocked() const { return mExternalControlBlocked; }
    bool IsAlwaysDrag() const { return mAlwaysDrag; }
    bool IsPressTogglesConnection() const { return mPressTogglesConnection; }
    // The position as 0 to 255: the whole part of position x 255 + 0.5.
    int GetPositionProperty() const;

    void SetToggleOnlyConnects(bool toggleOnlyConnects);
    void SetPressTogglesConnection(bool pressTogglesConnection);
    void SetAlwaysDrag(bool alwaysDrag);
    // Blocking a connected control asks for its detachment.
    void SetExternalControlBlocked(bool blocked);
    void EmitAboutToBeDeleted();

signals:
    void ToggleConnection();
    void ConnectionRequested();
    void DisconnectionRequested();
    void ConnectionChanged(bool ConnectedToExternalControl);
    void PositionChanged(float Position);
    void RequestShow();
    void RequestHide();
    void AboutToBeDeleted();

public slots:
    // The external-controller manager's reports.
    void ConnectedToExternalControl();
    void DisconnectedFromExternalControl();
    // The connected look alone, for a group of controls shown together.
    void DisplayAsConnectedToExternalControl();
    void DisplayAsDisconnectedFromExternalControl();
    // Requests from the control or its form; each does nothing when its conditions are not met.
    void PublicToggleConnection();
    void PublicRequestConnection();
    void PublicRequestDisconnection();

protected:
    // The press and release of the left button for dragging subclasses: a press starts a drag (sets the touched
    // flag, true) when mAlwaysDrag is set or mPressTogglesConnection is clear, otherwise it clears the flag and
    // toggles the connection (false). A release clears the flag.
    bool BeginLeftButtonPress();
    void EndLeftButtonPress();
    void SetTouched(bool touched) { mTouched.store(touched ? 1 : 0); }
    // For subclasses' StorePosition.
    void StorePositionValue(float position) { mPosition.store(position); }

private:
    std::atomic<float> mPosition{0.0f};
    std::atomic<UBYTE> mTouched{0};
    bool mConnected = false;
    bool mShownAsConnected = false;
    bool mExternalControlBlocked = false;
    bool mToggleOnlyConnects = false;
    bool mPressTogglesConnection = false;
    bool mAlwaysDrag = false;
    bool mBypassed = false;
    const bool mConnectable;
};
