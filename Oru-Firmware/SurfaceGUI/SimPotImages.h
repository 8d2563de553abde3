#pragma once

struct sRotaryImageSet;

// The picture set of the simulator's touch-and-turn knob: a dark pot without a pointer, its knurled rim the part
// that turns (4 degrees per step), a lit ring while it is attached, and a grey veil while disabled. Painted once
// on first use, on the GUI thread, and kept for the run.
const sRotaryImageSet* SimPotImages();
