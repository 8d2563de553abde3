#pragma once

#include "KivNet/Core/LEDObject.h"

#include <QObject>

#include <atomic>

class cLEDWidget;

// Queues the link that lets an LED object follow an indicator parameter: the parameter of the object at path
// informs the LED object's parameter 0x1000, one way, inform now (a new link delivers the current state at once).
void LinkLEDObject(const cLEDBaseDriver& driver, const char* path, UWORD parameter, bool unlink);

// Binds one LED widget to an indicator parameter of a named object: its LED object, registered under the name,
// hands every state it receives (on the dispatch thread) to the widget's SetLED(UBYTE). Create and delete it
// under the registry lock; it owns neither the widget nor anything of it.
class cLEDWidgetDriver : public cLEDBaseDriver
{
public:
    // The widget takes the name as its object name.
    cLEDWidgetDriver(cLEDWidget* widget, const char* name);
    ~cLEDWidgetDriver() override;

    // A state received by the LED object.
    void SetState(UBYTE state) override;

    void Link(const char* path, UWORD parameter, bool unlink);

    cLEDWidget* GetWidget() const { return mWidget; }

private:
    cLEDWidget* mWidget;
};

// The same binding without a widget: the state received is kept and published as a signal (queued to receivers
// on other threads).
class cLEDDriverQObject : public QObject, public cLEDBaseDriver
{
    Q_OBJECT

public:
    cLEDDriverQObject(const char* name, QObject* parent = nullptr);
    ~cLEDDriverQObject() override;

    void SetState(UBYTE state) override;
    UBYTE GetState() const { return mState.load(); }

    void Link(const char* path, UWORD parameter, bool unlink);

signals:
    void StateChanged(UBYTE State);

private:
    std::atomic<UBYTE> mState{0};
};
