#pragma once

#include "KivNet/Core/KivNetMessage.h"

// Whether a message came from the object registered under the name on this unit (local connection and that
// object's handle). Managers that take values only from the objects they are linked to check this, so that
// no other sender can set them. Call under the registry mutex (every handler runs under it).
bool IsMessageFromObject(const cKivNetMessage* message, const char* objectName);
