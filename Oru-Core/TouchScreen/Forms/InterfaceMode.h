#pragma once

// The mode of the touch screen's top-level window as the user-interface manager holder knows it: 0, the full
// touch-screen interface, also while there is no window.
int UserInterfaceMode();
