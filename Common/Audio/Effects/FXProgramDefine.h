#pragma once

#include "Common/Audio/Effects/FXDefinitionTypes.h"

struct sFXUnitType;

// The static catalogue of the effects engine: for each program, its DSP code image, its initialisation
// routine and which parameter sits in which of its 48 slots; for each parameter type, its name, raw range and
// value format. The slot index of a parameter is part of the protocol: a unit's parameter n is method
// 0x1002 + n, and scenes and battery-backed memory keep the 48 values by slot. Constant data and pure
// functions; program and type numbers outside the tables are logged and answered with Null or zero records.
class cFXProgramDefine
{
public:
    // Raw values of step encodings: raw = kStepZero + kStepSize x step.
    static constexpr UWORD kStepZero = 0x8000;
    static constexpr int kStepSize = 16;
    static constexpr ULONG kLastImageNumber = 30;

    static sIFXProgramDefinition GetProgramDefinition(ULONG programType);
    static sIFXExtraParameterDefinitions GetExtraParameterDefinitions(ULONG programType);
    static ULONG GetDSPCodeNumber(ULONG programType);
    static ULONG GetDSPInitialisationType(ULONG programType);
    static const char* GetProgramName(ULONG programType);

    // Slots 0-23 from the program definition, 24-47 from the extra table, 48 and above a Null slot.
    static sIFXCCParameter GetProgramParameterDefinition(ULONG programType, ULONG slot);
    static sIFXDSPParameterType GetParameterTypeDefinition(ULONG parameterType);
    static sIFXDSPParameterType GetProgramParameterTypeDefinition(ULONG programType, ULONG slot);
    // The name the user interface shows for a sub-type; "" (logged) for one outside the table.
    static const char* GetParameterSubTypeName(ULONG subType);

    // The first slot (0-47) whose type and sub-type both match. Without a match logs
    // "IFX GetParameterIndex(...) ParameterType %d: %s, SubType 0x%X not matched" and answers 0.
    static UBYTE GetParameterIndex(ULONG programType, ULONG parameterType, ULONG subType);
    static bool HasParameter(ULONG programType, ULONG parameterType, ULONG subType);

    // The effect panel family (eFXUnitType) of a program, and its record.
    static int GetFXUnitTypeNumber(ULONG programType);
    static const sFXUnitType& GetFXUnitType(ULONG programType);
    static const sFXUnitType& GetFXUnitTypeFromUnitType(int unitType);

    // The types the user interface's generic parameter panel drives with relative controls.
    static bool IsDeltaParameterType(ULONG parameterType);
    static bool IsDeltaParameterType(ULONG programType, ULONG slot);

    // The step count of a raw value: (raw - 0x8000) as a signed 16-bit number / 16, truncated toward zero.
    static int RawToStep(UWORD raw);
    // The real value of a step encoding: the step / 2.
    static double RawToReal(UWORD raw);
    // maximum if value > maximum, else value if value > minimum, else minimum (unsigned comparisons).
    static UWORD ForceIntoRange(UWORD value, UWORD minimum, UWORD maximum);
    // The raw value of a step count.
    static UWORD StepToRaw(int step);
};
