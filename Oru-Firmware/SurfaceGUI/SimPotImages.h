#pragma once

#include "Oru-Core/Components/Controls/InfiniteRotaryWidget.h"

class cOruUIManagerHolder;

// The picture set of the simulator's touch-and-turn knob: the delay panels' pointerless pot, from the effect
// pictures of the managers' holder given. Where there are none (no holder, or no effect pictures made),
// the simulator's own painted pot: a dark pot without a pointer whose knurled rim is the part that turns (4
// degrees per step), a lit ring while attached and a grey veil while disabled. GUI thread.
sRotaryImageSet SimPotImages(const cOruUIManagerHolder* holder);
