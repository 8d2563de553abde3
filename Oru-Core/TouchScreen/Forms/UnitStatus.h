#pragma once

#include <QByteArray>

// What the shell's forms read of this unit's discovery object: its boot-failure code (0 when the console started
// normally, or when there is no discovery object) and the prefix of the mix engine's object names (empty on the
// console itself).
int UnitBootFailureCode();
QByteArray UnitObjectPrefix();
// The prefix of the engine's object names as the channel model names them.
QByteArray ChannelModelUnitPrefix();
