#pragma once

#include "KivNet/Core/KivNetTypes.h"

#include <QObject>
#include <QWidget>

#include <atomic>

// Registers the switch state's type (UBYTE) for the signals that carry a state across threads; done by every
// switch control and driver when it is made (once is enough, again does no harm).
void RegisterSwitchStateType();

// The interface of every control that holds a small state number mirroring a network parameter (buttons, radio
// groups, coloured panels). The state byte is atomic: the switch's driver reads it on the dispatch thread.
class cSwitchControl
{
public:
    virtual ~cSwitchControl() = default;

    virtual void SetState(UBYTE state) = 0;
    virtual void SetName(const char* name) = 0;

    UBYTE GetCurrentState() const { return mCurrentState.load(); }
    // A press of a touch is kept until the driver has read it once: a press and its release that both come
    // between two reads of the driver still reach the network as a press, then a release.
    void HoldPressUntilRead(UBYTE pressed) { mUnreadPress.store(pressed); }
    // What the driver sends next: a press not yet read, else the current state.
    UBYTE TakeStateToSend()
    {
        const UBYTE pressed = mUnreadPress.exchange(0);
        return pressed != 0 ? pressed : mCurrentState.load();
    }

protected:
    std::atomic<UBYTE> mCurrentState{0};
    std::atomic<UBYTE> mUnreadPress{0};
};

// A switch control that is a widget. Its destructor announces the deletion; subclasses announce it first in
// their own destructors (EmitAboutToBeDeleted) so listeners see them whole.
class cSwitchControlWidget : public QWidget, public cSwitchControl
{
    Q_OBJECT

public:
    explicit cSwitchControlWidget(QWidget* parent);
    ~cSwitchControlWidget() override;

    // Sets the object name.
    void SetName(const char* name) override;
    void EmitAboutToBeDeleted();

signals:
    void AboutToBeDeleted();
};

// A switch control without a picture of its own (a radio group), a plain object.
class cSwitchControlObject : public QObject, public cSwitchControl
{
    Q_OBJECT

public:
    explicit cSwitchControlObject(QObject* parent);
    ~cSwitchControlObject() override;

    void SetName(const char* name) override;

signals:
    void AboutToBeDeleted();
};

// A switch state without a picture: it keeps the state it is set to, a form's setting that a switch driver carries
// to and from the engine (the form sets it; a state from the engine reaches the form as the binding's Pressed).
class cSwitchState : public cSwitchControlObject
{
public:
    explicit cSwitchState(QObject* parent) : cSwitchControlObject(parent) {}
    void SetState(UBYTE state) override { mCurrentState.store(state); }
};
