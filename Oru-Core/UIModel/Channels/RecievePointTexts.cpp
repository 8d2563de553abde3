// The three texts of a receive point, by target type.
#include "Oru-Core/UIModel/Channels/AudioRecievePoint.h"
#include "Oru-Core/UIModel/Channels/ChannelModelConfiguration.h"
#include "Oru-Core/UIModel/Channels/ChannelTypeWords.h"

using namespace ChannelTypeWords;

namespace
{
// Numbers count from 0 and two neighbours form a pair, so inputs 6 and 7 both ask about pair 3. A
// channel model configuration must be current when this is called.
bool PairStereo(UBYTE n)
{
    return cChannelModelConfiguration::Current()->IsInputPairStereo(n / 2);
}

// The mix kind of a mix insert return or external input: its strip type for the words.
eChannelStripType MixKind(eAudioTargetType type)
{
    return AudioPoints::ChannelStripForAudioTarget(type, 0).mType;
}

enum eMixTargetShape
{
    MIX_MONO_RETURN,
    MIX_STEREO_RETURN,
    MIX_MONO_EXT_IN,
    MIX_STEREO_EXT_IN,
    MIX_NOT,
};

// Left and right targets are recognised by the AudioPoints helpers, so the switch lists only the
// mono ones. Main inserts and main external inputs don't reach this, since both callers return for
// them in their own switch first. A new mono mix target must be added here, or its texts become
// the unhandled one.
eMixTargetShape MixShape(eAudioTargetType type)
{
    if (AudioPoints::IsStereoMixInsertReturn(type))
    {
        return MIX_STEREO_RETURN;
    }
    if (AudioPoints::IsStereoMixExternalInput(type))
    {
        return MIX_STEREO_EXT_IN;
    }
    switch (type)
    {
    case TARGET_MONO_GROUP_INSERT_RETURNS:
    case TARGET_MONO_AUX_INSERT_RETURNS:
    case TARGET_MONO_MATRIX_INSERT_RETURNS:
        return MIX_MONO_RETURN;
    case TARGET_MONO_GROUP_EXT_INS:
    case TARGET_MONO_AUX_EXT_INS:
    case TARGET_MONO_MATRIX_EXT_INS:
        return MIX_MONO_EXT_IN;
    default:
        return MIX_NOT;
    }
}

QString Unhandled(eAudioTargetType type, UBYTE n)
{
    return QString("Unhandled Receive Point. TargetType: %1  Num: %2").arg(static_cast<int>(type)).arg(n);
}
} // namespace

// The name of the point's channel; the right input of a stereo pair takes its left partner's.
static QString ChannelName(const cAudioRecievePoint& point)
{
    sChannelStripKey key = point.GetChannelKey();
    // With inputs 6 and 7 as a stereo pair, the key of input 7 becomes 6 and both sides show one
    // name. An input that isn't paired keeps its own number and name.
    if (key.mType == STRIP_INPUT && (key.mNumber % 2) != 0 && PairStereo(key.mNumber))
    {
        key.mNumber = static_cast<UBYTE>(key.mNumber - 1);
    }
    const cChannelNameColourSource* names = cChannelNameColourSource::Current();
    return names ? names->GetChannelStripName(key) : QString();
}

// The first switch settles the types it names; whatever is left is worded by its mix shape.
// Channel names go in through a multi-argument arg(), which replaces its markers in one pass, so a
// name that itself holds "%1" isn't taken for a marker.
QString cAudioRecievePoint::CreateDescription() const
{
    const eAudioTargetType type = GetType();
    const UBYTE n = GetNumber();
    const QString name = ChannelName(*this);
    switch (type)
    {
    case INVALID_TARGET:
        return Unassigned();
    case TARGET_INPUT_CHANNEL_SOURCES:
        // Odd numbers are the right side. An unpaired input gets an empty side, so its text ends
        // with the space after the name.
        return tr("%1 Channel Source, %2 %3", "%1:Channel type, %2:Channel name, %3:Left/Right")
            .arg(TypeName(STRIP_INPUT), name, PairStereo(n) ? Side(n % 2) : QString());
    case TARGET_INPUT_INSERT_RETURNS:
        return tr("%1 Insert Return, %2 %3", "%1:Channel type, %2:Channel name, %3:Left/Right")
            .arg(TypeName(STRIP_INPUT), name, PairStereo(n) ? Side(n % 2) : QString());
    case TARGET_FX_RETURN_INPUTS:
        return tr("%1, %2 %3 %4", "%1:St %2:FX unit number, %3:Channel name, %4:Left/Right")
            .arg(TypeName(STRIP_FX_RETURN))
            .arg(n / 2 + 1)
            .arg(name, Side(n % 2));
    case TARGET_MAIN_INSERT_RETURNS:
        // Points 0 and 1 are the left and right of the stereo main; higher numbers belong to the
        // mono main, which has no side.
        if (n < 2)
        {
            return tr("%1 %2 Insert Return, %3 %4", "%1:St %2:Channel type, %3:Channel name, %4:Left/Right")
                .arg(StereoPrefix(), TypeName(STRIP_STEREO_MAIN), name, Side(n % 2));
        }
        return tr("%1 Insert Return, %2", "%1:Channel type, %2:Channel name").arg(TypeName(STRIP_MONO_MAIN), name);
    case TARGET_MAIN_EXT_INS:
        if (n < 2)
        {
            return tr("%1 %2 Ext In, %3 %4", "%1:St %2:Channel type, %3:Channel name, %4:Left/Right")
                .arg(StereoPrefix(), TypeName(STRIP_STEREO_MAIN), name, Side(n % 2));
        }
        return tr("%1 Ext In, %2", "%1:Channel type, %2:Channel name").arg(TypeName(STRIP_MONO_MAIN), name);
    case TARGET_LOCAL_OUTPUTS:
        // The number decides the wording: 0 to 9 show as 21 to 30, 22 and 23 are the left and
        // right of the USB pair, and the rest keep their raw number, so 10 shows as 10.
        if (n <= 9)
        {
            return tr("Tarvo Surface Output, %1", "%1:Output number").arg(n + 21);
        }
        if (n == 22 || n == 23)
        {
            return tr("USB Rec, %1", "%1:'Left'/'Right'").arg(Side(n == 23));
        }
        return tr("Local Output, Number: %1", "%1:Output number").arg(n);
    case TARGET_STAGEBOX_OUTPUTS:
        // Each block of outputs counts from 1 again, so a limit and the value subtracted after it
        // belong together: 0 to 11 show as 1 to 12, 12 to 19 as 1 to 8, 20 to 59 as 1 to 40 and 60
        // to 63 as 1 to 4. From 64 on the raw number is shown. The tests run upwards, and each
        // relies on the ones before it having returned.
        if (n <= 11)
        {
            return tr("Rivlo Output, %1", "%1:Output number").arg(n + 1);
        }
        if (n <= 19)
        {
            return tr("Rivlo Expander Output, %1", "%1:Output number").arg(n - 11);
        }
        if (n <= 59)
        {
            return tr("Monitor Output, %1", "%1:Output number").arg(n - 19);
        }
        if (n <= 63)
        {
            return tr("Expander Output, %1", "%1:Output number").arg(n - 59);
        }
        return tr("Remote A Output, %1", "%1:Output number").arg(n);
    case TARGET_IO_PORT_OUTPUTS:
        return tr("I/O Port Output, %1", "%1:Output number").arg(n + 1);
    case TARGET_FX_UNIT_INPUTS:
        // Four inputs to a unit: number 6 gives unit 2, input 3.
        return tr("FX Unit %1, Input %2").arg(n / 4 + 1).arg(n % 4 + 1);
    case TARGET_TALKBACK:
        return tr("Talkback");
    case TARGET_PAFL:
        if (n < 2)
        {
            return tr("PAFL, %1", "%1:'Left'/'Right'").arg(Side(n == 1));
        }
        return QString("PAFL, %1").arg(n);
    default:
        break;
    }
    const eChannelStripType kind = MixKind(type);
    // For these mixes left and right are separate target types, so the side is read from the type
    // and not from whether the number is odd.
    switch (MixShape(type))
    {
    case MIX_MONO_RETURN:
        return tr("%1 Insert Return, %2", "%1:Channel type, %2:Channel name").arg(TypeName(kind), name);
    case MIX_STEREO_RETURN:
        return tr("%1 %2 Insert Return, %3 %4", "%1:St %2:Channel type, %3:Channel name, %4:Left/Right")
            .arg(StereoPrefix(), TypeName(kind), name, Side(AudioPoints::IsRightSideTarget(type)));
    case MIX_MONO_EXT_IN:
        return tr("%1 Ext In, %2", "%1:Channel type, %2:Channel name").arg(TypeName(kind), name);
    case MIX_STEREO_EXT_IN:
        return tr("%1 %2 Ext In, %3 %4", "%1:St %2:Channel type, %3:Channel name, %4:Left/Right")
            .arg(StereoPrefix(), TypeName(kind), name, Side(AudioPoints::IsRightSideTarget(type)));
    case MIX_NOT:
        break;
    }
    return Unhandled(type, n);
}

// Uses channel numbers where the long text uses names, so it needs no name source. The outputs are
// split at the same numbers as in the long text; a limit changed in one must be changed in the
// other, or the two texts disagree.
QString cAudioRecievePoint::CreateShortDescription() const
{
    const eAudioTargetType type = GetType();
    const UBYTE n = GetNumber();
    const int number = n + 1;
    switch (type)
    {
    case INVALID_TARGET:
        return Unassigned();
    case TARGET_INPUT_CHANNEL_SOURCES:
        // A paired input shows its own number with its side, not the number of the pair: number 7
        // gives 8 and the right side.
        if (PairStereo(n))
        {
            return tr("%1 %2 %3 %4", "%1:St %2:Channel type, %3:Channel number, %4:L/R")
                .arg(StereoPrefix(), ShortTypeName(STRIP_INPUT))
                .arg(number)
                .arg(ShortSide(n % 2));
        }
        return tr("%1 %2", "%1:Channel type, %2:Channel number").arg(ShortTypeName(STRIP_INPUT)).arg(number);
    case TARGET_INPUT_INSERT_RETURNS:
        // Neither pairing nor side is shown for an insert return, unlike in the long text; the
        // channel number alone tells the two inputs of a pair apart.
        return tr("%1 Ins %2", "%1:Channel type, %2:Channel number").arg(ShortTypeName(STRIP_INPUT)).arg(number);
    case TARGET_FX_RETURN_INPUTS:
        return tr("%1 %2%3", "%1:Channel type, %2:Channel number, %3:L/R")
            .arg(ShortTypeName(STRIP_FX_RETURN))
            .arg(n / 2 + 1)
            .arg(ShortSide(n % 2));
    case TARGET_MAIN_INSERT_RETURNS:
        // The stereo main shows 1 or 2 in place of a side, and the mono main goes on from there,
        // so point 2 shows as 3.
        if (n < 2)
        {
            return tr("%1 %2 Ins %3", "%1:St %2:Channel type, %3:Channel number")
                .arg(StereoPrefix(), ShortTypeName(STRIP_STEREO_MAIN))
                .arg(number);
        }
        return tr("%1 Ins %2", "%1:Channel type, %2:Channel number").arg(ShortTypeName(STRIP_MONO_MAIN)).arg(number);
    case TARGET_MAIN_EXT_INS:
        if (n < 2)
        {
            return tr("%1 %2 %3", "%1:St %2:Channel type, %3:Channel number")
                .arg(StereoPrefix(), ShortTypeName(STRIP_STEREO_MAIN))
                .arg(number);
        }
        return tr("%1 %2", "%1:Channel type, %2:Channel number").arg(ShortTypeName(STRIP_MONO_MAIN)).arg(number);
    case TARGET_LOCAL_OUTPUTS:
        if (n <= 9)
        {
            return tr("Tarvo Out %1", "%1:Output number").arg(n + 21);
        }
        if (n == 22 || n == 23)
        {
            return tr("USB %1", "%1:'L'/'R'").arg(ShortSide(n == 23));
        }
        return tr("Local %1", "%1:Output number").arg(n);
    case TARGET_STAGEBOX_OUTPUTS:
        if (n <= 11)
        {
            return tr("Rivlo %1", "%1:Output number").arg(number);
        }
        if (n <= 19)
        {
            return tr("Rv Exp %1", "%1:Output number").arg(n - 11);
        }
        if (n <= 59)
        {
            return tr("Mon Out %1", "%1:Output number").arg(n - 19);
        }
        if (n <= 63)
        {
            return tr("Local Exp %1", "%1:Output number").arg(n - 59);
        }
        return tr("Remote A Output, %1", "%1:Output number").arg(n);
    case TARGET_IO_PORT_OUTPUTS:
        return tr("I/O Port %1", "%1:Output number").arg(number);
    case TARGET_FX_UNIT_INPUTS:
        return tr("FX %1 Ip %2").arg(n / 4 + 1).arg(n % 4 + 1);
    case TARGET_TALKBACK:
        return tr("Talkback");
    case TARGET_PAFL:
        if (n < 2)
        {
            return tr("PAFL %1", "%1:'L'/'R'").arg(ShortSide(n == 1));
        }
        return tr("PAFL");
    default:
        break;
    }
    const eChannelStripType kind = MixKind(type);
    switch (MixShape(type))
    {
    case MIX_MONO_RETURN:
        return tr("%1 Ins %2", "%1:Channel type, %2:Channel number").arg(ShortTypeName(kind)).arg(number);
    case MIX_STEREO_RETURN:
        return tr("%1 %2 Ins %3%4", "%1:St %2:Channel type, %3:Channel number, %4:L/R")
            .arg(StereoPrefix(), ShortTypeName(kind))
            .arg(number)
            .arg(ShortSide(AudioPoints::IsRightSideTarget(type)));
    case MIX_MONO_EXT_IN:
        return tr("%1 %2", "%1:Channel type, %2:Channel number").arg(ShortTypeName(kind)).arg(number);
    case MIX_STEREO_EXT_IN:
        return tr("%1 %2 %3%4", "%1:St %2:Channel type, %3:Channel number, %4:L/R")
            .arg(StereoPrefix(), ShortTypeName(kind))
            .arg(number)
            .arg(ShortSide(AudioPoints::IsRightSideTarget(type)));
    case MIX_NOT:
        break;
    }
    return Unhandled(type, n);
}

QString cAudioRecievePoint::CreateParentBasedName() const
{
    const eAudioTargetType type = GetType();
    const sChannelStripKey key = GetChannelKey();
    // The range tests lean on the order of the eAudioTargetType values: a type added between two
    // limits joins that branch without further change.
    if (type >= TARGET_INPUT_CHANNEL_SOURCES && type <= TARGET_FX_RETURN_INPUTS)
    {
        return tr("%1 - %2", "%1:Channel name, %2:Channel type").arg(ChannelName(*this), ShortTypeNamePlus(key.mType));
    }
    if (type >= TARGET_MONO_GROUP_INSERT_RETURNS && type <= TARGET_STEREO_MATRIX_EXT_INS_RIGHT)
    {
        if (key.mType == STRIP_NONE)
        {
            return tr("Bus Unavailable");
        }
        return tr("%1 - %2", "%1:Channel name, %2:Channel type").arg(ChannelName(*this), ShortTypeNamePlus(key.mType));
    }
    if (type >= TARGET_LOCAL_OUTPUTS && type <= TARGET_IO_PORT_OUTPUTS)
    {
        // GetParent() is used only once the parent is known to be a socket. An output with another
        // kind of parent falls back to its long text.
        if (GetParentType() == PARENT_SOCKET)
        {
            return GetParent()->GetSocketDisplayName();
        }
        return CreateDescription();
    }
    if (type == TARGET_FX_UNIT_INPUTS)
    {
        // Names the unit only, so points 4 to 7 all give unit 2.
        return tr("FX - %1", "%1:FX number").arg(GetNumber() / 4 + 1);
    }
    return CreateDescription();
}
