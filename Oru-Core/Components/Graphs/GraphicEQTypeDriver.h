#pragma once

#include "KivNet/Core/NetObject.h"
#include "Oru-Core/Components/Pictures/FaderStyle.h"

// The four graphic-EQ types: 0 constant-Q, 1 proportional-Q, 2 digital, 3 hybrid.
enum eGEQType : int
{
    GEQ_TYPE_CONSTANT_Q = 0,
    GEQ_TYPE_PROPORTIONAL_Q = 1,
    GEQ_TYPE_DIGITAL = 2,
    GEQ_TYPE_HYBRID = 3,
};

// A network object that hears a graphic-EQ type on method 4096 (one byte) and hands it to its owner's
// GEQTypeChanged (dispatch thread); its static functions give the band faders' look for a type.
class cGraphicEQTypeDriver : public cNetObject
{
public:
    static constexpr UWORD M_TYPE = PARAMETER_BASE + 0;

    explicit cGraphicEQTypeDriver(const char* name);
    ~cGraphicEQTypeDriver() override;

    void EntrypointMessage(cKivNetMessage* message) override;

    // The look of the large, the editor and the overview fader bank: type t gives 3 + 3t, 4 + 3t and 5 + 3t; an
    // unknown type is logged and gives the constant-Q look.
    static eFaderStyle GetFaderStyleFromGEQType(eGEQType type);
    static eFaderStyle GetEditorFaderStyleFromGEQType(eGEQType type);
    static eFaderStyle GetOverviewFaderStyleFromGEQType(eGEQType type);

protected:
    virtual void GEQTypeChanged(UBYTE type) = 0;
};
