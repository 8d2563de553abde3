/*
 * Declares one accessor for each effect family, returning its conversions as a reference to the
 * base class, so that a family's own class can stay private to its source file. A new family needs
 * an accessor here, an enumerator, a case in FamilyConversions and its rows in the program and
 * routine tables; without the case its accessor is never called from there.
 */
#pragma once

#include "Common/Audio/Effects/FXEffectConversions.h"

// The conversions of each effect family, one file each (FX<Family>Conversions.cpp). The default table of
// FXEffectConversions.cpp hands them to every unit's driver.
const cFXEffectConversions& FXBucketBrigadeConversions();
const cFXEffectConversions& FXDeEsserConversions();
const cFXEffectConversions& FXDimensionChorusConversions();
const cFXEffectConversions& FXDistortionConversions();
const cFXEffectConversions& FXDynamicEQConversions();
const cFXEffectConversions& FXEchoConversions();
const cFXEffectConversions& FXSpeakerMatrixConversions();
const cFXEffectConversions& FXGatedReverbConversions();
const cFXEffectConversions& FXMultibandConversions();
const cFXEffectConversions& FXTwoTapDelayConversions();
const cFXEffectConversions& FXModulationConversions();
const cFXEffectConversions& FXSubHarmonicConversions();
const cFXEffectConversions& FXMemoryTestConversions();
const cFXEffectConversions& FXPitchShiftConversions();
const cFXEffectConversions& FXReverbConversions();
const cFXEffectConversions& FXRotarySpeakerConversions();
const cFXEffectConversions& FXStereoDelayConversions();
const cFXEffectConversions& FXTransientConversions();
const cFXEffectConversions& FXOverdriveConversions();
