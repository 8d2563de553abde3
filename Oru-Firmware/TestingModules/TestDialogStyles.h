#pragma once

#include "Common/Shared/TextStyles.h"

// The text styles of the factory test dialogs and the surface simulator: one label style for captions and
// value texts, and the three switch-label styles (off, on, disabled).
namespace TestDialogStyles
{
const sTextStyle* Label();
const sTextStyle* SwitchOff();
const sTextStyle* SwitchOn();
const sTextStyle* SwitchDisabled();
} // namespace TestDialogStyles
