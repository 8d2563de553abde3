#pragma once

#include "Common/Shared/TextStyles.h"

class QWidget;

// The text styles of the factory test dialogs and the surface simulator: one label style for captions and
// value texts, and the three switch-label styles (off, on, disabled).
namespace TestDialogStyles
{
const sTextStyle* Label();
// The captions of the surface simulator's small controls (a rotary of 40 pixels, a key beside the screen).
const sTextStyle* SmallLabel();
const sTextStyle* SwitchOff();
const sTextStyle* SwitchOn();
const sTextStyle* SwitchDisabled();
// Gives a window of the toolkit's controls the console's dark ground, behind their light texts.
void UseConsoleGround(QWidget* window);
} // namespace TestDialogStyles
