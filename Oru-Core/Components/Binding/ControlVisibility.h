#pragma once

#include "KivNet/Core/SwitchObject.h"

#include <QObject>

class cUserControl;

// Decides which controls are shown for each value of a parameter (the gain and width of an EQ band hide while the
// band is a shelf or a filter). SetVisibility runs on the dispatch thread: a manager shows and hides its controls
// only through ShowControl, whose signals reach the GUI thread queued. A manager ignores every state until it has
// been given its controls (configured).
class cUserControlVisibilityManagerInterface : public QObject
{
    Q_OBJECT

public:
    explicit cUserControlVisibilityManagerInterface(QObject* parent);
    ~cUserControlVisibilityManagerInterface() override;

    virtual void SetVisibility(UBYTE state) = 0;

    // Asks the control to show or hide itself on its own thread.
    static void ShowControl(cUserControl* control, bool visible);

    bool IsConfigured() const { return mConfigured; }

protected:
    void SetConfigured(bool configured) { mConfigured = configured; }

private:
    bool mConfigured = false;
};

// A switch driver whose switch object (named after the driver) receives the parameter that decides visibility,
// linked one way with inform-now; each state it receives goes to the manager. Its own state is always 0.
// Create and delete it under the registry lock.
class cUserControlVisibilityDriver : public cSwitchBaseDriver
{
public:
    // The manager takes the name as its Qt object name.
    cUserControlVisibilityDriver(cUserControlVisibilityManagerInterface* manager, const char* name);
    ~cUserControlVisibilityDriver() override;

    UBYTE GetState() override { return 0; }
    void SetState(UBYTE) override {}
    void SetStateFromNetwork(UBYTE state) override;

private:
    cUserControlVisibilityManagerInterface* mManager;
};
