/*
 * Answers questions about channel strip types: their full and short names, how many of each there
 * can be, their default backlight colour and whether a given channel exists. The words come from
 * ChannelTypeWords, and the functions here decide which prefix or suffix goes with them. The order
 * in which pieces are joined is itself a translatable pattern, so a language can turn it round.
 * Several tests rely on the numeric order of eChannelStripType.
 */
#include "KivNet/Core/LogRoutines.h"
#include "Oru-Core/Components/Services/OruUIUtility.h"
#include "Oru-Core/UIModel/Channels/ChannelModelConfiguration.h"
#include "Oru-Core/UIModel/Channels/ChannelTypeWords.h"

#include <QCoreApplication>

namespace
{
bool IsMonoOrStereoType(eChannelStripType type)
{
    // The range takes in whatever lies between the two enumerators, so a type inserted there gains
    // a mono or stereo prefix. The wedge and the IEM are named separately.
    return (type >= STRIP_MONO_GROUP && type <= STRIP_STEREO_MATRIX) || type == STRIP_MONO_WEDGE ||
           type == STRIP_STEREO_IEM;
}
} // namespace

QString cOruUIUtility::GetMonoPrefix()
{
    return ChannelTypeWords::Mono();
}

QString cOruUIUtility::GetStereoPrefix()
{
    return ChannelTypeWords::Stereo();
}

QString cOruUIUtility::GetShortStereoPrefix()
{
    return ChannelTypeWords::StereoPrefix();
}

QString cOruUIUtility::GetStereoSideSuffix(bool isStereo, bool isLeft)
{
    // Side takes the opposite flag, true for the right side, hence the negation; a mono channel
    // gets an empty string.
    return isStereo ? ChannelTypeWords::Side(!isLeft) : QString();
}

QString cOruUIUtility::GetShortStereoSideSuffix(bool isStereo, bool isLeft)
{
    return isStereo ? ChannelTypeWords::ShortSide(!isLeft) : QString();
}

QString cOruUIUtility::GetChannelTypeName(eChannelStripType type, bool withMonoStereoPrefix, bool withMainModeSuffix)
{
    if (type == STRIP_NONE || type > STRIP_MIDI_STRIP)
    {
        return QCoreApplication::translate("Channel Types", "Unused");
    }
    // Tested before the prefix, so a stereo main asked for with both options gets "(LR)" and no
    // stereo prefix.
    if (withMainModeSuffix && (type == STRIP_MONO_MAIN || type == STRIP_STEREO_MAIN))
    {
        const QString suffix = type == STRIP_MONO_MAIN ? QCoreApplication::translate("Channel Types", "(M/C)")
                                                       : QCoreApplication::translate("Channel Types", "(LR)");
        // Both texts go into one arg call, which fills the places in a single pass, so a percent
        // sign in a name is not taken for another place.
        return QCoreApplication::translate("cUIArgumentOrderTr", "%1%2", "%1:Main, %2:Main mode suffix")
            .arg(ChannelTypeWords::TypeName(type), suffix);
    }
    if (!withMonoStereoPrefix || !IsMonoOrStereoType(type))
    {
        return ChannelTypeWords::TypeName(type);
    }
    return QCoreApplication::translate("cUIArgumentOrderTr", "%1 %2", "%1:Stereo prefix, %2:Channel type")
        .arg(IsStereoStripType(type) ? GetStereoPrefix() : GetMonoPrefix(), ChannelTypeWords::TypeName(type));
}

QString cOruUIUtility::GetShortChannelTypeName(eChannelStripType type, bool withStereoPrefix)
{
    // Narrower than the test for the full name: mono types get no short prefix, and neither do the
    // stereo main and the IEM.
    const bool prefixed = type == STRIP_STEREO_GROUP || type == STRIP_STEREO_AUX || type == STRIP_STEREO_FX_SEND ||
                          type == STRIP_STEREO_MATRIX;
    if (!withStereoPrefix || !prefixed)
    {
        return ChannelTypeWords::ShortTypeName(type);
    }
    return QCoreApplication::translate("cUIArgumentOrderTr", "%1%2", "%1:Short stereo prefix, %2:Short channel type")
        .arg(GetShortStereoPrefix(), ChannelTypeWords::ShortTypeName(type));
}

// BuildLabelTables also uses these numbers as record lengths. For types other than the input and
// the mono main they must not exceed the 32 channel numbers stored there, or a record would reach
// past its arrays.
UBYTE cOruUIUtility::GetMaximumNumberOfChannelStripType(eChannelStripType type)
{
    switch (type)
    {
    case STRIP_NONE:
        return 0;
    case STRIP_INPUT:
        return 48;
    case STRIP_MONO_GROUP:
    case STRIP_MONO_AUX:
    case STRIP_MONO_MATRIX:
        return 20;
    case STRIP_STEREO_GROUP:
    case STRIP_STEREO_AUX:
    case STRIP_STEREO_MATRIX:
        return 10;
    case STRIP_MONO_FX_SEND:
    case STRIP_STEREO_FX_SEND:
    case STRIP_FX_RETURN:
        return 8;
    case STRIP_DCA:
        return 16;
    case STRIP_MIDI_STRIP:
        return 32;
    case STRIP_MONO_MAIN:
    case STRIP_STEREO_MAIN:
    case STRIP_MONO_WEDGE:
    case STRIP_STEREO_IEM:
        return 1;
    default:
        LOG_ERROR("Unhandled ChannelStripType:%d", type);
        return 0;
    }
}

eLCDBacklightColours cOruUIUtility::GetDefaultBacklightColour(eChannelStripType type)
{
    // Indexed by the type's numeric value, so the entries must follow the order of the
    // enumeration. There are 17, and a type of 17 or above gets the backlight off.
    static const UBYTE kDefaults[] = {0, 2, 4, 4, 6, 6, 6, 6, 3, 3, 5, 5, 2, 1, 1, 1, 7};
    if (type >= sizeof kDefaults)
    {
        return LCD_BACKLIGHT_OFF;
    }
    return static_cast<eLCDBacklightColours>(kDefaults[type]);
}

const QColor& cOruUIUtility::GetBacklightQColor(eLCDBacklightColours colour)
{
    return BacklightScreenColour(colour);
}

bool cOruUIUtility::DoesChannelExist(const sChannelStripKey& key)
{
    if (key.mType == STRIP_NONE)
    {
        return false;
    }
    // Only types in this range depend on the mixer configuration. Any other type except STRIP_NONE
    // counts as existing, whatever the rest of the key holds.
    if (key.mType >= STRIP_MONO_GROUP && key.mType <= STRIP_STEREO_MATRIX)
    {
        return cChannelModelConfiguration::Current()->MixerConfiguration().DoesMixChannelExist(key);
    }
    return true;
}
