#pragma once

#include <QByteArray>

// The network side of a unit running in a sandbox beside others on one machine (several tests at once, two
// consoles of one system, a console beside a test unit). In the sandbox build, before the connection table, the
// TCP servers and the finders exist:
//   - the unit's own address is the static address of the sandbox's network settings ("/etc/network/interfaces"
//     under the system root, what the Network page shows) when that is a loopback address other than 127.0.0.0
//     and 127.255.255.255 (127.0.0.2, 127.0.0.3, ...: the run scripts and the test kit give each unit one); any
//     other address, or DHCP, leaves the default 127.0.0.1. Every socket of the unit binds it, so each unit
//     keeps the console's own ports and the others know it by its address.
//   - the environment may set:
//     ORU_KIVNET_TCP_PORT        the port this unit's TCP server listens on, and the port it connects to on
//                                other units (0: the server takes any free port)
//     ORU_KIVNET_DISCOVERY_PORT  the port of the unit finders' broadcasts and the find-me responder: the units of
//                                one system share one, and units of other systems on the machine use others
//     ORU_MIDI_TCP_PORT          the port the TCP MIDI server listens on (0: any free port)
//     ORU_KIVNET_HEARTBEAT_MS    the heartbeat period, 10 to 60000 ms (a link then counts as lost after 30 of
//                                them), so that a lost unit can be tried in seconds
// A value that is not a port number or a period is reported and ignored. The console build keeps its own.
void ApplySandboxNetworkSettings();

// A port number text (decimal, 0-65535); false for anything else.
bool ParsePortNumber(const QByteArray& text, quint16* port);
