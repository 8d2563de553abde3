#pragma once

#include "Common/Audio/Effects/FXDefinitionTypes.h"
#include "KivNet/Core/KivNetTypes.h"
#include "Oru-Core/FXUnits/MultiBCompCrossover.h"

#include <QString>

struct sLabelTable;

// One compressor type of the multiband compressors: its number, whether the panel's manual controls apply to it,
// and its display name.
struct sCompressorTypeInfo
{
    UBYTE mType = 0;
    bool mManualControls = false;
    QString mName;
};

// The display texts of the effect panels for values that are not plain numbers: the multiband compressors'
// types, slopes and ratios, the dynamic EQ's band widths, and the names of programs and of their parameters. The
// three label tables that panels bind to their controls are built once by Initialise (the user-interface holder's
// set-up) and released by Release. Static members only; GUI thread.
class cFXGUIIdentity
{
public:
    cFXGUIIdentity() = delete;

    static constexpr int kWidths = 33;
    static constexpr int kRatios = 53;
    static constexpr int kCompressorTypes = 6;

    static void Initialise();
    static void Release();

    // Null before Initialise and after Release.
    static const sLabelTable* GetEQWidthStateMap();
    static const sLabelTable* GetShelfEQWidthStateMap();
    static const sLabelTable* GetRatioStateMap();

    // Types 0 to 5; another logs and gives type 0's entry.
    static sCompressorTypeInfo GetCompressorTypeInfo(UBYTE type);
    // "Slope 6", "Slope 18", "Slope 24"; another mode logs "Unhandled Mode: %d" and gives "Unknown".
    static QString GetMBCSlopeName(int mode);

    // At most 19 characters of the program's name.
    static QString GetProgramName(ULONG programType);
    // At most 12 characters of the parameter type's name.
    static QString GetParameterTypeName(ULONG parameterType);
    // The sub-type's fixed text for 0 to 90, "Unhandled SubParam" above.
    static QString GetSubParamName(ULONG subType);
    // The name a panel labels a parameter with: the type's name alone, in a pattern of its sub-type, or the
    // sub-type's name alone.
    static QString GetParameterName(const sIFXCCParameter& definition);
};
