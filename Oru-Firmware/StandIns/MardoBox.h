#pragma once

// Stand-in for the engine root until its own class joins the program: it builds no engine, reports the
// start-up status "started" and does nothing on the operations the application calls. It has the engine
// root's operations, so the application's code stays the same when the real one replaces it.

#include "KivNet/Core/KivNetTypes.h"

class cOruApplication;

enum eApplicationMode
{
    APPLICATION_MODE_CONSOLE = 0,
};

class cMardoBox
{
public:
    cMardoBox(cOruApplication*, eApplicationMode) {}
    SLONG GetStatus() const { return 0; }
    void Start() {}
    void ServiceUSB() {}
    void InitialiseSafes() {}
    void StopTCPMidiServer() {}
};
