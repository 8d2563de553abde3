#pragma once

#include "KivNet/Core/KivNetTypes.h"

#include <array>
#include <memory>

class cAudioSendRecievePointManager;
class cFXUnit;

// The eight units of the effect rack on the screens' side, "FX Unit 01" to "FX Unit 08", made in order when the
// first enquiry of the network side has completed. GUI thread.
class cFXRack
{
public:
    static constexpr UBYTE kUnits = 8;

    explicit cFXRack(cAudioSendRecievePointManager* manager);
    virtual ~cFXRack();

    cFXRack(const cFXRack&) = delete;
    cFXRack& operator=(const cFXRack&) = delete;

    // Links every unit with the engine's objects behind the prefix (empty: this unit's engine).
    void Attach(const char* prefix);
    // Unit n (0 to 7); another n is logged and gives null.
    cFXUnit* GetFXUnit(UBYTE n) const;

private:
    std::array<std::unique_ptr<cFXUnit>, kUnits> mUnits;
};
