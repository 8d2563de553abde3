/*
 * Turns channel strip types, stereo sides and a few common words into translated display text. The
 * functions keep no state and look the translation up on each call, so a newly installed
 * translator takes effect at the next call. Mono and stereo variants mostly share one word;
 * ShortTypeNamePlus or the caller adds the stereo prefix, and Pair joins two finished texts in an
 * order the translator can change. The context and source strings together form the lookup key, so
 * editing one without the translation files brings back the untranslated text.
 */
#include "Oru-Core/UIModel/Channels/ChannelTypeWords.h"

#include <QCoreApplication>

namespace ChannelTypeWords
{
QString TypeName(eChannelStripType type)
{
    switch (type)
    {
    case STRIP_INPUT:
        return QCoreApplication::translate("Channel Types", "Input");
    case STRIP_MONO_GROUP:
    case STRIP_STEREO_GROUP:
        return QCoreApplication::translate("Channel Types", "Group");
    case STRIP_MONO_AUX:
    case STRIP_STEREO_AUX:
        return QCoreApplication::translate("Channel Types", "Aux");
    case STRIP_MONO_FX_SEND:
    case STRIP_STEREO_FX_SEND:
        return QCoreApplication::translate("Channel Types", "FX Send");
    case STRIP_MONO_MAIN:
    case STRIP_STEREO_MAIN:
        return QCoreApplication::translate("Channel Types", "Main");
    case STRIP_MONO_MATRIX:
    case STRIP_STEREO_MATRIX:
        return QCoreApplication::translate("Channel Types", "Matrix");
    case STRIP_FX_RETURN:
        return QCoreApplication::translate("Channel Types", "FX Return");
    case STRIP_DCA:
        return QCoreApplication::translate("Channel Types", "DCA");
    case STRIP_MONO_WEDGE:
        return QCoreApplication::translate("Channel Types", "Wedge");
    case STRIP_STEREO_IEM:
        return QCoreApplication::translate("Channel Types", "IEM");
    case STRIP_MIDI_STRIP:
        return QCoreApplication::translate("Channel Types", "MIDI");
    default:
        // Types without a word give a null QString, for which isEmpty() is true; nothing is
        // logged.
        return QString();
    }
}

// Here wedge and IEM share "PAFL", so unlike with TypeName the result can't tell those two apart.
QString ShortTypeName(eChannelStripType type)
{
    switch (type)
    {
    case STRIP_INPUT:
        return QCoreApplication::translate("Channel Types", "Ip");
    case STRIP_MONO_GROUP:
    case STRIP_STEREO_GROUP:
        return QCoreApplication::translate("Channel Types", "Grp");
    case STRIP_MONO_AUX:
    case STRIP_STEREO_AUX:
        return QCoreApplication::translate("Channel Types", "Aux");
    case STRIP_MONO_FX_SEND:
    case STRIP_STEREO_FX_SEND:
        return QCoreApplication::translate("Channel Types", "FX");
    case STRIP_MONO_MAIN:
    case STRIP_STEREO_MAIN:
        return QCoreApplication::translate("Channel Types", "Main");
    case STRIP_MONO_MATRIX:
    case STRIP_STEREO_MATRIX:
        return QCoreApplication::translate("Channel Types", "Mtx");
    case STRIP_FX_RETURN:
        return QCoreApplication::translate("Channel Types", "FXRet");
    case STRIP_DCA:
        return QCoreApplication::translate("Channel Types", "DCA");
    case STRIP_MONO_WEDGE:
    case STRIP_STEREO_IEM:
        return QCoreApplication::translate("Channel Types", "PAFL");
    case STRIP_MIDI_STRIP:
        return QCoreApplication::translate("Channel Types", "MIDI");
    default:
        return QString();
    }
}

// STRIP_STEREO_GROUP gives "StGrp" in the source language, joined without a space, and
// STRIP_MONO_GROUP gives "Grp". Stereo main and stereo IEM take the default path and stay "Main"
// and "PAFL".
QString ShortTypeNamePlus(eChannelStripType type)
{
    switch (type)
    {
    case STRIP_STEREO_GROUP:
    case STRIP_STEREO_AUX:
    case STRIP_STEREO_FX_SEND:
    case STRIP_STEREO_MATRIX:
        return StereoPrefix() + ShortTypeName(type);
    default:
        return ShortTypeName(type);
    }
}

QString Side(bool right)
{
    // The third argument is a disambiguation text that also takes part in the lookup, so it must
    // match the translation entry exactly.
    return right ? QCoreApplication::translate("cUICommonTr", "Right", "Channel name suffix")
                 : QCoreApplication::translate("cUICommonTr", "Left", "Channel name suffix");
}

QString ShortSide(bool right)
{
    return right ? QCoreApplication::translate("cUICommonTr", "R", "Short channel name suffix")
                 : QCoreApplication::translate("cUICommonTr", "L", "Short channel name suffix");
}

QString StereoPrefix()
{
    return QCoreApplication::translate("Channel Types", "St");
}

QString Mono()
{
    return QCoreApplication::translate("Channel Types", "Mono");
}

QString Stereo()
{
    return QCoreApplication::translate("Channel Types", "Stereo");
}

QString Unassigned()
{
    return QCoreApplication::translate("cUICommonTr", "Unassigned", "Audio source/destination");
}

QString Pair(const QString& first, const QString& second)
{
    // The two-argument arg() fills both places in one pass, so a marker inside a name is left
    // alone: "A%2" with "B" gives "A%2 B". Chained arg() calls would replace the %2 inside the
    // first name as well. A translation may use "%2 %1" to swap the order.
    return QCoreApplication::translate("cUIArgumentOrderTr", "%1 %2").arg(first, second);
}
} // namespace ChannelTypeWords
