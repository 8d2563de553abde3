#pragma once

// The mode the program runs in, as the application object hands it to the engine root and the user-interface
// managers. The console program always runs in mode 0; in mode 1 the engine root answers no network search
// and serves no TCP MIDI.
enum eApplicationMode
{
    APPLICATION_MODE_CONSOLE = 0,
    APPLICATION_MODE_WITHOUT_NETWORK_SERVICES = 1,
};
