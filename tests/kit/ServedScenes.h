#pragma once

// A unit's scene manager as far as its scenes go: it serves what the scene files of the current system root hold
// (and takes uploads into them) and stores nothing, having no scene objects. Header only: a test or program that
// includes it links CommonAudioScenes.

#include "Common/Audio/Scenes/PatchManager.h"

class cServedScenes : public cPatchManager
{
public:
    explicit cServedScenes(const char* name = "Patch Manager") : cPatchManager(name, nullptr, nullptr) {}
    bool GetNextObject(bool, std::string&, UBYTE*, UBYTE&) override { return false; }
};
