#pragma once

#include "Common/Surface/SoftControl.h"

#include <memory>

// Makes the control of a setting (none: an unused one): the one place that knows every kind of soft control.
std::unique_ptr<cSoftControl> CreateSoftControl(const cSoftSetting* setting, UWORD key, cSoftLEDCallback* led);
