#include "FactoryEffectPresets.h"

#include "Common/Audio/Effects/FXManagerNetObject.h"
#include "Common/Audio/Effects/FXProgramDefine.h"
#include "Common/Audio/Engine/StatusRecord.h"
#include "Common/Shared/FXUnitTypes.h"

#include <QSet>

#include <algorithm>
#include <iterator>
#include <vector>

#include <cstring>

namespace
{
// The value formats whose raw values count steps of 16 from 0x8000.
bool IsStepEncoded(ULONG format)
{
    switch (format)
    {
    case 4:
    case 5:
    case 6:
    case 7:
    case 9:
    case 20:
        return true;
    default:
        return false;
    }
}

// The parameters whose conversion defines fewer steps than their type's range offers: the preset's value lies in
// the middle of the steps the conversion defines. The flanger's pre-delay has three rows (steps 1 to 3); its type,
// which the other modulation programs share, runs to step 20.
struct sDefinedSteps
{
    eIFXDSPParamType mType;
    eIFXDSPParamSubType mSubType;
    int mFirst;
    int mLast;
};
constexpr sDefinedSteps kDefinedSteps[] = {
    {IFX_PARAM_MOD_PREDELAY, IFX_SUB_FLANGER_PREDELAY, 1, 3},
};

// The frequencies a panel draws side by side (a dynamic EQ's bands, a multiband compressor's crossovers): spread
// over their range in slot order, the k-th of n at (k + 1) / (n + 1) of it, so that they neither meet nor sit on
// one another.
constexpr eIFXDSPParamType kSpreadFrequencies[] = {IFX_PARAM_DYNAMIC_EQ_FREQUENCY, IFX_PARAM_MULTIBAND_FREQ_0,
                                                   IFX_PARAM_MULTIBAND_FREQ_1, IFX_PARAM_MULTIBAND_FREQ_2};

bool IsSpreadFrequency(eIFXDSPParamType type)
{
    return std::find(std::begin(kSpreadFrequencies), std::end(kSpreadFrequencies), type) !=
           std::end(kSpreadFrequencies);
}

// The switches that put a band or a channel in: a factory preset has every one in (the middle of a two-state
// range would leave them out).
constexpr eIFXDSPParamType kSwitchedIn[] = {IFX_PARAM_DYNAMIC_EQ_BAND_IN, IFX_PARAM_MULTIBAND_BAND_IN,
                                            IFX_PARAM_TRANSIENT_IN};

bool IsSwitchedIn(eIFXDSPParamType type)
{
    return std::find(std::begin(kSwitchedIn), std::end(kSwitchedIn), type) != std::end(kSwitchedIn);
}

// The maker's test programs (the memory tests and the FX version 3 test rack): loadable, but no effect a user
// would pick from the factory library.
bool IsTestProgram(ULONG program)
{
    const int type = cFXProgramDefine::GetFXUnitTypeNumber(program);
    return type >= FX_UNIT_TYPE_FX_V3_TEST && type <= FX_UNIT_TYPE_SDRAM_TEST_V4;
}

bool HasExtraSlots(ULONG program)
{
    for (ULONG slot = kIFXDefinitionSlots; slot < kIFXSlots; ++slot)
    {
        if (cFXProgramDefine::GetProgramParameterDefinition(program, slot).mParameterType != IFX_PARAM_NULL)
        {
            return true;
        }
    }
    return false;
}

QByteArray Status(ULONG program, const QString& name)
{
    UWORD values[kIFXSlots] = {};
    for (ULONG slot = 0; slot < kIFXSlots; ++slot)
    {
        const sIFXCCParameter parameter = cFXProgramDefine::GetProgramParameterDefinition(program, slot);
        if (parameter.mParameterType == IFX_PARAM_NULL)
        {
            continue;
        }
        if (parameter.mMode == sIFXCCParameter::kModeFixed)
        {
            values[slot] = parameter.mFixedValue;
        }
        else if (IsSwitchedIn(parameter.mParameterType))
        {
            values[slot] = cFXProgramDefine::GetParameterTypeDefinition(parameter.mParameterType).mMaximum;
        }
        else
        {
            values[slot] = FactoryEffectPresets::StartingValue(parameter.mParameterType, parameter.mParameterSubType);
        }
    }
    std::vector<ULONG> spread;
    for (ULONG slot = 0; slot < kIFXSlots; ++slot)
    {
        const sIFXCCParameter parameter = cFXProgramDefine::GetProgramParameterDefinition(program, slot);
        if (parameter.mMode != sIFXCCParameter::kModeFixed && IsSpreadFrequency(parameter.mParameterType))
        {
            spread.push_back(slot);
        }
    }
    for (size_t k = 0; k < spread.size(); ++k)
    {
        const sIFXDSPParameterType type = cFXProgramDefine::GetProgramParameterTypeDefinition(program, spread[k]);
        const long span = type.mMaximum - type.mMinimum;
        values[spread[k]] = static_cast<UWORD>(type.mMinimum + span * static_cast<long>(k + 1) /
                                                                   static_cast<long>(spread.size() + 1));
    }
    char unitName[cFXManagerNetObject::kNameLength] = {};
    const QByteArray latin = name.toLatin1().left(cFXManagerNetObject::kNameLength - 1);
    std::memcpy(unitName, latin.constData(), static_cast<size_t>(latin.size()));
    const bool full = HasExtraSlots(program);
    QByteArray status(cFXManagerNetObject::StatusLength(full), '\0');
    cStatusWriter writer(reinterpret_cast<UBYTE*>(status.data()), static_cast<size_t>(status.size()));
    cFXManagerNetObject::WriteStatus(writer, full, static_cast<UWORD>(program), unitName, values,
                                     cFXManagerNetObject::kDefaultWetDry);
    return writer.Complete("factory effect preset") ? status : QByteArray();
}
} // namespace

namespace FactoryEffectPresets
{
UWORD StartingValue(ULONG parameterType, ULONG subType)
{
    for (const sDefinedSteps& defined : kDefinedSteps)
    {
        if (defined.mType == parameterType && defined.mSubType == subType)
        {
            return cFXProgramDefine::StepToRaw((defined.mFirst + defined.mLast) / 2);
        }
    }
    const sIFXDSPParameterType type = cFXProgramDefine::GetParameterTypeDefinition(parameterType);
    if (type.mMaximum <= type.mMinimum)
    {
        return type.mMinimum;
    }
    const int span = type.mMaximum - type.mMinimum;
    if (IsStepEncoded(type.mFormat))
    {
        const int step = cFXProgramDefine::kStepSize;
        return static_cast<UWORD>(type.mMinimum + step * ((span / step) / 2));
    }
    return static_cast<UWORD>(type.mMinimum + span / 2);
}

QList<sLibrary> Build()
{
    QList<sLibrary> presets;
    QSet<QString> names;
    for (ULONG program = 0; program < IFX_PROG_COUNT; ++program)
    {
        if (IsTestProgram(program))
        {
            continue;
        }
        QString name = QString::fromLatin1(cFXProgramDefine::GetProgramName(program));
        if (names.contains(name))
        {
            name = cFXProgramDefine::GetFXUnitType(program).mProgramName;
        }
        names.insert(name);
        sLibrary preset;
        preset.mKey = sLibraryKey(name, LIBRARY_LOCATION_FACTORY, QLatin1String(kLibraryType));
        preset.mData = {Status(program, name)};
        presets.append(preset);
    }
    return presets;
}
} // namespace FactoryEffectPresets
