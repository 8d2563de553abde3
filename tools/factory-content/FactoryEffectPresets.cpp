#include "FactoryEffectPresets.h"

#include "Common/Audio/Effects/FXManagerNetObject.h"
#include "Common/Audio/Effects/FXProgramDefine.h"
#include "Common/Audio/Engine/StatusRecord.h"
#include "Common/Shared/FXUnitTypes.h"

#include <QSet>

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
        values[slot] = parameter.mMode == sIFXCCParameter::kModeFixed
                           ? parameter.mFixedValue
                           : FactoryEffectPresets::StartingValue(parameter.mParameterType);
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
UWORD StartingValue(ULONG parameterType)
{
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
