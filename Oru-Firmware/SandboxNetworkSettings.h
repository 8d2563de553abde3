#pragma once

#include <QByteArray>

// Ports of the connection layer for programs running side by side in sandboxes on one machine (several
// tests at once, or a console beside a test unit). In the sandbox build the environment may set them before
// the connection table, the TCP servers and the finders exist:
//   ORU_KIVNET_TCP_PORT        the port this unit's TCP server listens on, and the port it connects to on
//                              other units (0: the server takes any free port)
//   ORU_KIVNET_DISCOVERY_PORT  the port of the unit finders' broadcasts and the find-me responder
//   ORU_MIDI_TCP_PORT          the port the TCP MIDI server listens on (0: any free port)
// A value that is not a port number is reported and ignored. The console build keeps the fixed ports.
void ApplySandboxNetworkSettings();

// A port number text (decimal, 0-65535); false for anything else.
bool ParsePortNumber(const QByteArray& text, quint16* port);
