// The three texts of a send point, by source type.
#include "Oru-Core/UIModel/Channels/AudioSendPoint.h"
#include "Oru-Core/UIModel/Channels/ChannelModelConfiguration.h"
#include "Oru-Core/UIModel/Channels/ChannelTypeWords.h"

using namespace ChannelTypeWords;

namespace
{
// The model keeps one stereo flag per pair of neighbouring input channels, so the zero-based
// channel number is halved: channels 4 and 5 both ask for pair 2. A channel model configuration
// must be current when this is called.
bool PairStereo(UBYTE n)
{
    return cChannelModelConfiguration::Current()->IsInputPairStereo(n / 2);
}

// The mix kind of a mix output or insert send, and whether it is a stereo kind.
eChannelStripType MixKind(eAudioSourceType type)
{
    // Only the type of the returned strip key is read, so the number passed in can be a plain 0.
    return AudioPoints::ChannelStripForAudioSource(type, 0).mType;
}

// The long type of the mains with the main-mode suffix.
QString MainWithMode(bool stereo)
{
    return TypeName(STRIP_STEREO_MAIN) + (stereo ? QString("(LR)") : QString("(M/C)"));
}
} // namespace

// The long text of a mix's output or insert send, from its two formats: the mono one takes the type and the
// channel name, the stereo one the stereo prefix, the type, the name and the side. The mains' type carries their
// mode, and they are stereo when the point's channel is the stereo main.
static QString MixPointText(const cAudioSendPoint& point, const QString& name, bool right, const QString& monoText,
                            const QString& stereoText)
{
    const eAudioSourceType type = point.GetType();
    // One source type covers both the stereo and the mono main, so for the mains the channel key
    // decides. For the other kinds the source type itself already tells mono from stereo.
    const bool mains = type == SOURCE_MAIN || type == SOURCE_MAIN_INSERT_SEND;
    const bool stereo = mains ? point.GetChannelKey().mType == STRIP_STEREO_MAIN : IsStereoMixStripType(MixKind(type));
    const QString kind = mains ? MainWithMode(stereo) : TypeName(MixKind(type));
    // The strings go into one arg call, which fills the places in a single pass. A channel name
    // that happens to contain "%1" therefore stays as the user typed it.
    return stereo ? stereoText.arg(StereoPrefix(), kind, name, Side(right)) : monoText.arg(kind, name);
}

// The texts the long and the short description share: a utility output's and a muted channel's. False for
// every other type.
static bool SharedText(const cAudioSendPoint& point, QString& text)
{
    switch (point.GetType())
    {
    case SOURCE_UTILITY:
        text = point.CreateUtilityOutputDescription();
        return true;
    case SOURCE_MUTED_CHANNEL:
        text = Unassigned();
        return true;
    default:
        return false;
    }
}

// Gives the name a source's channel is shown under. The two halves of a stereo input pair share
// the name of the even one: with pair 2 stereo, channel 5 is looked up as channel 4. The change is
// made on a local key, so the point keeps its own channel.
static QString SourceChannelName(const cAudioSendPoint& point)
{
    sChannelStripKey key = point.GetChannelKey();
    // The order of the tests matters: the pair number is only meaningful for input strips, and an
    // even channel needs no change.
    if (key.mType == STRIP_INPUT && (key.mNumber % 2) != 0 && PairStereo(key.mNumber))
    {
        key.mNumber = static_cast<UBYTE>(key.mNumber - 1);
    }
    // There may be no name source yet; the texts are then built with an empty name.
    const cChannelNameColourSource* names = cChannelNameColourSource::Current();
    return names ? names->GetChannelStripName(key) : QString();
}

// Builds the long text. Shared texts come first, then one case per source type turns the
// zero-based number into what the user sees. Mix outputs and insert sends go through MixPointText,
// and a type or local input number with no text of its own ends in an untranslated diagnostic
// line.
QString cAudioSendPoint::CreateDescription() const
{
    QString text;
    if (SharedText(*this, text))
    {
        return text;
    }
    const eAudioSourceType type = GetType();
    const UBYTE n = GetNumber();
    const QString name = SourceChannelName(*this);
    // Stereo legs alternate from zero, so even numbers are left and odd ones right. Mono kinds
    // receive the flag too, but their format has no place for it.
    const bool right = (n % 2) != 0;
    switch (type)
    {
    case SOURCE_LOCAL_INPUT:
        // The first eight local inputs are numbered 41 to 48, so n = 0 reads 41. This agrees with
        // the socket set, where the local input sockets start at zero-based number 40.
        if (n <= 7)
        {
            return tr("Local Input, %1", "%1:Input number").arg(n + 41);
        }
        // These two numbers are the left and right USB playback legs; the other numbers above 7
        // fall through to the diagnostic text.
        if (n == 46 || n == 47)
        {
            return tr("USB Play, %1").arg(Side(n == 47));
        }
        return QString("Local Input, Number: %1").arg(n);
    case SOURCE_RIVLO_INPUT:
        // The tests run upwards and each relies on the ones before it, so a new range has to be
        // put in at its place in the order.
        if (n <= 23)
        {
            return tr("Rivlo Input, %1", "%1:Input number").arg(n + 1);
        }
        if (n <= 31)
        {
            return tr("Rivlo Exp Input, %1", "%1:Input number").arg(n - 23);
        }
        if (n <= 39)
        {
            return tr("Exp Input, %1", "%1:Input number").arg(n - 31);
        }
        // The second block of the same expander as 24 to 31, with the other expander's numbers in
        // between. Subtracting 31 carries the count on: n = 31 reads 8 and n = 40 reads 9.
        if (n <= 47)
        {
            return tr("Rivlo Exp Input, %1", "%1:Input number").arg(n - 31);
        }
        // The left monitor leg also serves as the mono input, so its text names both; 63 is the
        // right leg.
        if (n == 62)
        {
            return tr("Monitor Input, %1/%2", "%1:'Left', %2:'Mono'").arg(Side(false), Mono());
        }
        if (n == 63)
        {
            return tr("Monitor Input, %1", "%1:Input number").arg(Side(true));
        }
        // Reached by 48 to 61 and by numbers from 64 up, which are shown as they are, without
        // adding one.
        return tr("Remote A Input, %1", "%1:Input number").arg(n);
    case SOURCE_IO_PORT_INPUT:
        return tr("I/O Port Input, %1", "%1:Input number").arg(n + 1);
    // Both channels of a stereo pair carry the same name, so the side is what tells them apart. An
    // unpaired channel leaves the third place empty.
    case SOURCE_DIRECT_OUTPUT:
        return tr("%1 Direct Output, %2 %3", "%1:Channel type, %2:Channel name, %3:Left/Right")
            .arg(ShortTypeName(STRIP_INPUT), name, PairStereo(n) ? Side(right) : QString());
    case SOURCE_INPUT_INSERT_SEND:
        return tr("%1 Insert Send, %2 %3", "%1:Channel type, %2:Channel name, %3:Left/Right")
            .arg(TypeName(STRIP_INPUT), name, PairStereo(n) ? Side(right) : QString());
    case SOURCE_BUS_OUTPUT:
        return tr("Bus Outs, %1", "%1:Bus number").arg(n + 1);
    case SOURCE_MIX_OUTPUT:
        return tr("Mix Outs, %1", "%1:Mix number").arg(n + 1);
    case SOURCE_MIX_INSERT_SENDS:
        return tr("Mix Insert Send, %1", "%1:Mix number").arg(n + 1);
    case SOURCE_MONO_GROUP:
    case SOURCE_MONO_AUX:
    case SOURCE_MONO_MATRIX:
    case SOURCE_STEREO_GROUP:
    case SOURCE_STEREO_AUX:
    case SOURCE_STEREO_MATRIX:
    case SOURCE_MAIN:
        // The two formats are written as literals inside tr here, not in MixPointText, so that the
        // translation tools can collect them together with their comments.
        return MixPointText(*this, name, right, tr("%1 Out, %2", "%1:Channel type, %2:Channel name"),
                            tr("%1 %2 Out, %3 %4", "%1:St %2:Channel type, %3:Channel name, %4:Left/Right"));
    case SOURCE_MONO_GROUP_INSERT_SEND:
    case SOURCE_MONO_AUX_INSERT_SEND:
    case SOURCE_MONO_MATRIX_INSERT_SEND:
    case SOURCE_STEREO_GROUP_INSERT_SEND:
    case SOURCE_STEREO_AUX_INSERT_SEND:
    case SOURCE_STEREO_MATRIX_INSERT_SEND:
    case SOURCE_MAIN_INSERT_SEND:
        return MixPointText(*this, name, right, tr("%1 Insert Send, %2", "%1:Channel type, %2:Channel name"),
                            tr("%1 %2 Insert Send, %3 %4", "%1:St %2:Channel type, %3:Channel name, %4:Left/Right"));
    case SOURCE_FX_OUTPUT:
        // Each effects unit has eight consecutive outputs: n = 11 is unit 2, output 4.
        return tr("FX Unit %1, Output %2").arg(n / 8 + 1).arg(n % 8 + 1);
    case SOURCE_FX_SEND:
        return tr("%1 %2", "%1:Channel type, %2:Channel number").arg(TypeName(STRIP_MONO_FX_SEND)).arg(n + 1);
    case SOURCE_MONO_WEDGE:
        return tr("%1 %2", "%1:Channel type, %2:Stereo").arg(TypeName(STRIP_MONO_WEDGE), Stereo());
    case SOURCE_STEREO_IEM:
        // The side depends on zero or non-zero here, not on odd or even as in the other stereo
        // kinds.
        return tr("%1 %2 %3", "%1:Channel type, %2:Stereo, %3:Left/Right")
            .arg(TypeName(STRIP_STEREO_IEM), Stereo(), Side(n != 0));
    default:
        break;
    }
    // Ends here for every source type without a case above. The text is left untranslated and
    // carries the raw type and number for diagnosis.
    return QString("Unhandled Send Point. SourceType: %1  Num: %2").arg(static_cast<int>(type)).arg(n);
}

// The compact counterpart of CreateDescription, with the same number ranges but one-based numbers
// in place of channel names. A range changed in one of the two has to be changed in the other, or
// the long and short texts of a point disagree.
QString cAudioSendPoint::CreateShortDescription() const
{
    QString text;
    if (SharedText(*this, text))
    {
        return text;
    }
    const eAudioSourceType type = GetType();
    const UBYTE n = GetNumber();
    // Held as an int, so adding one to the largest byte value gives 256 and does not wrap to 0.
    const int number = n + 1;
    const bool right = (n % 2) != 0;
    switch (type)
    {
    case SOURCE_LOCAL_INPUT:
        if (n <= 7)
        {
            return tr("Local %1", "%1:Input number").arg(n + 41);
        }
        if (n == 46 || n == 47)
        {
            return tr("USB Play %1", "%1:'L'/'R'").arg(ShortSide(n == 47));
        }
        return QString("Local Input, Number: %1").arg(n);
    case SOURCE_RIVLO_INPUT:
        if (n <= 23)
        {
            return tr("Rivlo %1", "%1:Input number").arg(number);
        }
        if (n <= 31)
        {
            return tr("Rv Exp %1", "%1:Input number").arg(n - 23);
        }
        // As in the long text, the ranges 24 to 31 and 40 to 47 form one expander numbered 1 to
        // 16, and this range in between is a separate one numbered 1 to 8.
        if (n <= 39)
        {
            return tr("Local Exp %1", "%1:Input number").arg(n - 31);
        }
        if (n <= 47)
        {
            return tr("Rv Exp %1", "%1:Input number").arg(n - 31);
        }
        if (n == 62 || n == 63)
        {
            return tr("Mon %1", "%1:Input number").arg(ShortSide(n == 63));
        }
        return tr("Remote A Input, %1", "%1:Input number").arg(n);
    case SOURCE_IO_PORT_INPUT:
        return tr("I/O Port %1", "%1:Input number").arg(number);
    case SOURCE_DIRECT_OUTPUT:
        // Counts single channels even in a stereo pair, so channels 4 and 5 read 5 and 6 and no
        // side is needed.
        return tr("Dir Out %1", "%1:Ip number").arg(number);
    case SOURCE_INPUT_INSERT_SEND:
        return tr("%1 Ins %2", "%1:Channel type, %2:Channel number").arg(ShortTypeName(STRIP_INPUT)).arg(number);
    case SOURCE_BUS_OUTPUT:
        return tr("Bus Outs %1", "%1:Bus number").arg(number);
    case SOURCE_MIX_OUTPUT:
        return tr("Mix Outs %1", "%1:Mix number").arg(number);
    case SOURCE_MIX_INSERT_SENDS:
        return tr("Mix Ins %1", "%1:Mix number").arg(number);
    case SOURCE_MONO_GROUP:
    case SOURCE_MONO_AUX:
    case SOURCE_MONO_MATRIX:
        return tr("%1 %2", "%1:Channel type, %2:Channel number").arg(ShortTypeName(MixKind(type))).arg(number);
    // Stereo outputs are counted in pairs with the side added: n = 5 gives number 3 and the right
    // side.
    case SOURCE_STEREO_GROUP:
    case SOURCE_STEREO_AUX:
    case SOURCE_STEREO_MATRIX:
        return tr("%1 %2 %3 %4", "%1:'St', %2:Channel type, %3:Channel number, %4:'L'/'R'")
            .arg(StereoPrefix(), ShortTypeName(MixKind(type)))
            .arg(n / 2 + 1)
            .arg(ShortSide(right));
    case SOURCE_MAIN:
        // The key tells which main this is. The stereo main is identified by its side, the mono
        // main by its number.
        if (GetChannelKey().mType == STRIP_STEREO_MAIN)
        {
            return tr("%1 %2 %3", "%1:'St', %2:Channel type, %3:Channel number")
                .arg(StereoPrefix(), ShortTypeName(STRIP_STEREO_MAIN), ShortSide(right));
        }
        return tr("%1 %2", "%1:Channel type, %2:Channel number").arg(ShortTypeName(STRIP_MONO_MAIN)).arg(number);
    case SOURCE_MONO_GROUP_INSERT_SEND:
    case SOURCE_MONO_AUX_INSERT_SEND:
    case SOURCE_MONO_MATRIX_INSERT_SEND:
        return tr("%1 Ins %2", "%1:Channel type, %2:Channel number").arg(ShortTypeName(MixKind(type))).arg(number);
    // Insert sends count each leg and show no side: n = 5 gives 6, where the stereo output gives 3
    // with the right side.
    case SOURCE_STEREO_GROUP_INSERT_SEND:
    case SOURCE_STEREO_AUX_INSERT_SEND:
    case SOURCE_STEREO_MATRIX_INSERT_SEND:
        return tr("%1 %2 Ins %3", "%1:'St', %2:Channel type, %3:Channel number")
            .arg(StereoPrefix(), ShortTypeName(MixKind(type)))
            .arg(number);
    case SOURCE_MAIN_INSERT_SEND:
        if (GetChannelKey().mType == STRIP_STEREO_MAIN)
        {
            return tr("%1 %2 Ins %3", "%1:'St', %2:Channel type, %3:Channel number")
                .arg(StereoPrefix(), ShortTypeName(STRIP_STEREO_MAIN))
                .arg(number);
        }
        return tr("%1 Ins %2", "%1:Channel type, %2:Channel number").arg(ShortTypeName(STRIP_MONO_MAIN)).arg(number);
    case SOURCE_FX_OUTPUT:
        // The unit and output come from the same split by eight as in the long text: n = 8 is unit
        // 2, output 1.
        return tr("FX %1 Out %2").arg(n / 8 + 1).arg(n % 8 + 1);
    case SOURCE_FX_SEND:
        return tr("%1 %2", "%1:Channel type, %2:Channel number").arg(ShortTypeName(STRIP_MONO_FX_SEND)).arg(number);
    case SOURCE_MONO_WEDGE:
        return TypeName(STRIP_MONO_WEDGE);
    case SOURCE_STEREO_IEM:
        return tr("%1 %2 %3", "%1:'St', %2:Channel type, %3:'L'/'R'")
            .arg(StereoPrefix(), TypeName(STRIP_STEREO_IEM), ShortSide(n != 0));
    default:
        break;
    }
    return QString("Unhandled Send Point. SourceType: %1  Num: %2").arg(static_cast<int>(type)).arg(n);
}

// Names a utility output by its number, for both the long and the short text. A number without a
// case gives an untranslated text with the raw value.
QString cAudioSendPoint::CreateUtilityOutputDescription() const
{
    const UBYTE n = GetNumber();
    switch (n)
    {
    case UTILITY_PAFL_LEFT:
    case UTILITY_PAFL_RIGHT:
        // The case labels leave just two possible values here, so comparing with the right one is
        // enough to pick the side. The in-ear case below works the same way.
        return tr("PAFL - %1", "%1:'L'/'R'").arg(Side(n == UTILITY_PAFL_RIGHT));
    case UTILITY_MONO_WEDGE:
        return tr("%1 - %2", "%1:Channel type, %2:Stereo suffix").arg(TypeName(STRIP_MONO_WEDGE), Mono());
    case UTILITY_IEM_LEFT:
    case UTILITY_IEM_RIGHT:
        return tr("%1 - %2", "%1:Channel type, %2:Stereo suffix")
            .arg(TypeName(STRIP_STEREO_IEM), Side(n == UTILITY_IEM_RIGHT));
    case UTILITY_TALKBACK:
        return tr("Talkback");
    case UTILITY_SIGNAL_GENERATOR:
        return tr("SigGen");
    default:
        return QString("UtilityOut %1").arg(n);
    }
}

// Builds a text led by the name of what the point belongs to, a channel or a socket. Types that
// have no such name, utility outputs among them, drop through to the long description.
QString cAudioSendPoint::CreateParentBasedName() const
{
    const eAudioSourceType type = GetType();
    const sChannelStripKey key = GetChannelKey();
    switch (type)
    {
    case SOURCE_DIRECT_OUTPUT:
        // The name lookup folds a stereo pair onto its even channel and no side is added, so both
        // halves of the pair read alike.
        return tr("Direct Out - %1", "%1:Ip number").arg(SourceChannelName(*this));
    case SOURCE_INPUT_INSERT_SEND:
        return tr("%1 - %2", "%1:Channel name, %2:Channel type")
            .arg(SourceChannelName(*this), ShortTypeNamePlus(key.mType));
    case SOURCE_MUTED_CHANNEL:
        return Unassigned();
    case SOURCE_FX_OUTPUT:
        // All eight outputs of a unit give the same text: numbers 8 to 15 all read 2.
        return tr("FX - %1", "%1:FX number").arg(GetNumber() / 8 + 1);
    case SOURCE_MONO_WEDGE:
    case SOURCE_ALT_STEREO_MONITOR:
    case SOURCE_ALT_MONO_MONITOR:
    case SOURCE_STEREO_IEM:
        return SourceChannelName(*this);
    default:
        break;
    }
    // These range tests rely on the order of the source type enum: each first and last value must
    // enclose the mix kinds. A value inserted between them would be treated as a mix kind here.
    const bool mixKind = (type >= SOURCE_MONO_GROUP && type <= SOURCE_STEREO_MATRIX) ||
                         (type >= SOURCE_MONO_GROUP_INSERT_SEND && type <= SOURCE_STEREO_MATRIX_INSERT_SEND) ||
                         type == SOURCE_FX_SEND;
    if (mixKind)
    {
        // The bus has no channel behind it, so there is neither a name nor a type to show.
        if (key.mType == STRIP_NONE)
        {
            return tr("Bus Unavailable");
        }
        return tr("%1 - %2", "%1:Channel name, %2:Channel type")
            .arg(SourceChannelName(*this), ShortTypeNamePlus(key.mType));
    }
    const bool socketKind = type == SOURCE_LOCAL_INPUT || type == SOURCE_RIVLO_INPUT || type == SOURCE_IO_PORT_INPUT;
    // The parent is asked for its socket name only when it really is a socket. The result differs
    // from the long description: USB input 46 reads "USB Play 1" here and "USB Play, Left" there,
    // before translation.
    if (socketKind && GetParentType() == PARENT_SOCKET)
    {
        return GetParent()->GetSocketDisplayName();
    }
    return CreateDescription();
}
