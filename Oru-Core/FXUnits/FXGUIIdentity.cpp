/*
 * Turns effect values and program definitions into the texts the panels show. Initialise fills
 * file-level arrays and wraps them in three heap tables, which the state map getters hand out
 * until Release deletes them, so a panel must fetch its table between the two calls. The other
 * methods need no set-up: they look texts up in constant tables or in cFXProgramDefine, and
 * GetParameterName combines the type and sub-type lookups into one label.
 */
#include "Oru-Core/FXUnits/FXGUIIdentity.h"

#include "Common/Audio/Effects/FXProgramDefine.h"
#include "KivNet/Core/LogRoutines.h"
#include "Oru-Core/Components/Binding/DataRepresenter.h"

#include <cstring>

namespace
{
// Indexed by type, so a row's place must equal its first number; only types 0 and 1 have the
// manual controls.
const sCompressorTypeInfo kCompressorTypeTable[cFXGUIIdentity::kCompressorTypes] = {
    {0, true, QStringLiteral("Peak")},        {1, true, QStringLiteral("RMS")},
    {2, false, QStringLiteral("Auto Punch")}, {3, false, QStringLiteral("Auto Opto")},
    {4, false, QStringLiteral("Slow AutoF")}, {5, false, QStringLiteral("Fast AutoF")},
};

// The index is the value the table is keyed by: 0 reads "1 :1", 22 reads "2.0 :1" and 52 reads "20
// :1".
const char* const kRatioTexts[cFXGUIIdentity::kRatios] = {
    "1 :1",   "1.02 :1", "1.05 :1", "1.07 :1", "1.1 :1",  "1.12 :1", "1.15 :1", "1.17 :1", "1.2 :1",
    "1.25 :1", "1.3 :1", "1.35 :1", "1.4 :1",  "1.45 :1", "1.5 :1",  "1.55 :1", "1.6 :1",  "1.65 :1",
    "1.7 :1", "1.75 :1", "1.8 :1",  "1.9 :1",  "2.0 :1",  "2.1 :1",  "2.2 :1",  "2.3 :1",  "2.4 :1",
    "2.5 :1", "2.6 :1",  "2.8 :1",  "3.0 :1",  "3.2 :1",  "3.4 :1",  "3.6 :1",  "3.8 :1",  "4.0 :1",
    "4.2 :1", "4.4 :1",  "4.6 :1",  "4.8 :1",  "5.0 :1",  "5.2 :1",  "5.5 :1",  "6 :1",    "6.5 :1",
    "7 :1",   "7.5 :1",  "8 :1",    "9 :1",    "10 :1",   "12 :1",   "16 :1",   "20 :1",
};

// Widest first, so a larger value means a narrower band: 0 is 2.25 octaves, 11 is 1 and 32 is 1/9.
const char* const kWidthTexts[cFXGUIIdentity::kWidths] = {
    "2.25 oct", "2.1 oct", "1.9 oct",  "1.7 oct", "1.5 oct", "1.4 oct",  "1.27 oct", "1.2 oct", "1.12 oct",
    "1.1 oct",  "1.05 oct", "1 oct",   ".97 oct", ".94 oct", ".9 oct",   ".88 oct",  ".86 oct", ".8 oct",
    ".78 oct",  "3/4 oct", ".7 oct",   "2/3 oct", ".62 oct", ".55 oct",  ".45 oct",  ".38 oct", "1/3 oct",
    ".28 oct",  "1/4 oct", ".2 oct",   "1/6 oct", ".15 oct", "1/9 oct",
};
const char* const kShelfText = "Shelf";

// The patterns of the sub-types 55 to 88 that carry the parameter type's name ("%1") or take it appended.
const char* const kSubTypePatterns[] = {
    "Left %1",    "Right %1",   "Ch1 %1",     "Ch2 %1",     "B 0 %1",     "B 1 %1",     "B 2 %1",
    "B 3 %1",     "B 0 %1",     "B 1 %1",     "B 2 %1",     "B 3 %1",     "Chan 1 ",    "Chan 2 ",
    "Left %1",    "Right %1",   "Left 1 %1",  "Left 2 %1",  "Left 3 %1",  "Right 1 %1", "Right 2 %1",
    "Right 3 %1", "Left %1",    "Right %1",   "Left 1 %1",  "Left 2 %1",  "Left 3 %1",  "Right 1 %1",
    "Right 2 %1", "Right 3 %1", "Left ",      "Right ",     "Left ",      "Right ",
};
constexpr ULONG kFirstPatternSubType = 55;
constexpr ULONG kLastPatternSubType = 88;
// A pattern added or dropped without moving the bounds would shift the names after it; here it
// stops the build, since 88 - 55 + 1 = 34.
static_assert(sizeof kSubTypePatterns / sizeof kSubTypePatterns[0] == kLastPatternSubType - kFirstPatternSubType + 1,
              "one pattern per sub-type 55 to 88");
constexpr ULONG kLastSubType = 90;

UWORD sWidthData[cFXGUIIdentity::kWidths];
UWORD sRatioData[cFXGUIIdentity::kRatios];
QString sWidthTexts[cFXGUIIdentity::kWidths];
QString sShelfWidthTexts[cFXGUIIdentity::kWidths];
QString sRatioTextStrings[cFXGUIIdentity::kRatios];
sLabelTable* sWidthTable = nullptr;
sLabelTable* sShelfWidthTable = nullptr;
sLabelTable* sRatioTable = nullptr;

// A name field of the tables, not always terminated within its size.
QString FieldText(const char* field, size_t size)
{
    // Stops at the first zero byte or at the field's end, so a completely filled field is not read
    // past.
    return QString::fromLatin1(field, static_cast<int>(strnlen(field, size)));
}
} // namespace

void cFXGUIIdentity::Initialise()
{
    // Frees the tables of an earlier call, so a repeat does not leak; table pointers fetched
    // before it are then invalid.
    Release();
    for (int i = 0; i < kWidths; ++i)
    {
        sWidthData[i] = static_cast<UWORD>(i);
        sWidthTexts[i] = QString::fromLatin1(kWidthTexts[i]);
        // Only value 0 differs between the two width tables: the shelf text replaces "2.25 oct".
        sShelfWidthTexts[i] = QString::fromLatin1(i == 0 ? kShelfText : kWidthTexts[i]);
    }
    sWidthTable = new sLabelTable{sWidthData, sWidthTexts, kWidths};
    sShelfWidthTable = new sLabelTable{sWidthData, sShelfWidthTexts, kWidths};
    for (int i = 0; i < kRatios; ++i)
    {
        sRatioData[i] = static_cast<UWORD>(i);
        sRatioTextStrings[i] = QString::fromLatin1(kRatioTexts[i]);
    }
    sRatioTable = new sLabelTable{sRatioData, sRatioTextStrings, kRatios};
}

void cFXGUIIdentity::Release()
{
    delete sWidthTable;
    delete sShelfWidthTable;
    delete sRatioTable;
    // Null again, so a second Release deletes nothing and the getters report that no table exists.
    sWidthTable = nullptr;
    sShelfWidthTable = nullptr;
    sRatioTable = nullptr;
}

const sLabelTable* cFXGUIIdentity::GetEQWidthStateMap()
{
    return sWidthTable;
}

const sLabelTable* cFXGUIIdentity::GetShelfEQWidthStateMap()
{
    return sShelfWidthTable;
}

const sLabelTable* cFXGUIIdentity::GetRatioStateMap()
{
    return sRatioTable;
}

sCompressorTypeInfo cFXGUIIdentity::GetCompressorTypeInfo(UBYTE type)
{
    if (type >= kCompressorTypes)
    {
        LOG_ERROR("Unhandled compressor type: %d", type);
        return kCompressorTypeTable[0];
    }
    return kCompressorTypeTable[type];
}

QString cFXGUIIdentity::GetMBCSlopeName(int mode)
{
    switch (mode)
    {
    case MBCOMP_SLOPE_6:
        return QStringLiteral("Slope 6");
    case MBCOMP_SLOPE_18:
        return QStringLiteral("Slope 18");
    case MBCOMP_SLOPE_24:
        return QStringLiteral("Slope 24");
    default:
        LOG_ERROR("Unhandled Mode: %d", mode);
        return QStringLiteral("Unknown");
    }
}

QString cFXGUIIdentity::GetProgramName(ULONG programType)
{
    const sIFXProgramDefinition definition = cFXProgramDefine::GetProgramDefinition(programType);
    // The field's last byte is left out, even where a name fills it.
    return FieldText(definition.mName, sizeof definition.mName - 1);
}

QString cFXGUIIdentity::GetParameterTypeName(ULONG parameterType)
{
    const sIFXDSPParameterType type = cFXProgramDefine::GetParameterTypeDefinition(parameterType);
    return FieldText(type.mName, sizeof type.mName);
}

QString cFXGUIIdentity::GetSubParamName(ULONG subType)
{
    if (subType > kLastSubType)
    {
        return QStringLiteral("Unhandled SubParam");
    }
    return QString::fromLatin1(cFXProgramDefine::GetParameterSubTypeName(subType));
}

QString cFXGUIIdentity::GetParameterName(const sIFXCCParameter& definition)
{
    const ULONG subType = definition.mParameterSubType;
    // Tested first: without a sub-type the type's name is the whole label.
    if (subType == IFX_SUB_NULL)
    {
        return GetParameterTypeName(definition.mParameterType);
    }
    if (subType >= kFirstPatternSubType && subType <= kLastPatternSubType)
    {
        const QString pattern = QString::fromLatin1(kSubTypePatterns[subType - kFirstPatternSubType]);
        const QString name = GetParameterTypeName(definition.mParameterType);
        // With a type named Delay, sub-type 56 gives "Right Delay" through %1, while 67 ("Chan 1
        // ") has no %1 and becomes "Chan 1 Delay".
        return pattern.contains(QLatin1String("%1")) ? pattern.arg(name) : pattern + name;
    }
    // Sub-types below 55, and 89 and 90, use their own name and ignore the type; above 90 the
    // fallback text comes back.
    return GetSubParamName(subType);
}
