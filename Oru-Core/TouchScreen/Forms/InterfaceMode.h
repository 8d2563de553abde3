#pragma once

class cOruUIManagerHolder;

// The mode of the touch screen's top-level window as the managers' holder knows it: 0, the full touch-screen
// interface, also while there is no holder or no window.
int UserInterfaceMode(const cOruUIManagerHolder* holder);
