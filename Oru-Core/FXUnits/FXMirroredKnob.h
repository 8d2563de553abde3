#pragma once

class cExternalControllerManagerBase;
class cRotaryValueWidget;

// A copy of a knob shown in the place of another while two channels are linked: the copy follows the knob, a turn
// of the copy is a turn of the knob (whose driver sends it), and the copy shows and toggles the knob's surface
// connection; with a touch-and-turn encoder on the console (the panel's encoder, null for none) a touch on the copy
// only toggles it. The copy takes the knob's position now. GUI thread.
void MirrorKnob(cRotaryValueWidget* knob, cRotaryValueWidget* copy, cExternalControllerManagerBase* encoder);
