/*
 * Turns the present routing of each effect unit into link records between engine parameters and
 * the rack page's strip drivers. The Create methods read a unit's first source or target, pick the
 * matching mixer and parameter numbers and append the records to mLists; Follow then has the
 * strips look their rows up again, which leads back through the callback to StripTarget. That
 * method only reads mLists, so a list must be in its final state before Follow runs. The Rebuild
 * methods clear a list before filling it, because creation appends. The current-mix lists also
 * depend on mCurrentMix, which MixChannelChanged replaces before it builds them.
 */
#include "Oru-Core/TouchScreen/Forms/FXRoutingLinks.h"

#include "Common/AddressBook/EngineObjectNames.h"
#include "Common/AddressBook/EngineParameters.h"
#include "Common/Shared/MixerConfigurationSettings.h"
#include "KivNet/Core/ContinuousController.h"
#include "KivNet/Core/LogRoutines.h"
#include "KivNet/Core/RegistryRouter.h"
#include "Oru-Core/Components/Frames/FormRows.h"
#include "Oru-Core/Components/Services/OruUIUtility.h"
#include "Oru-Core/FXUnits/FXRack.h"
#include "Oru-Core/FXUnits/FXUnit.h"
#include "Oru-Core/Holder/OruUIManagerHolder.h"
#include "Oru-Core/Managers/UINameColourManager.h"
#include "Oru-Core/TouchScreen/Forms/FXStrips.h"
#include "Oru-Core/UIModel/Channels/AudioRecievePoint.h"
#include "Oru-Core/UIModel/Channels/AudioSendPoint.h"
#include "Oru-Core/UIModel/Channels/Channel.h"
#include "Oru-Core/UIModel/Channels/ChannelModelConfiguration.h"

#include <cstdio>
#include <cstring>

namespace
{
// The strip drivers' value, a direct output's level and an insert's In.
constexpr UWORD kDriverValue = M_CONTINUOUS_CONTROLLER_VALUE;
constexpr UWORD kLevel = sDirectOutputParameters::P_LEVEL;
constexpr UWORD kInsertIn = sInsertParameters::P_BYPASS;
// The mix mixer's parameters of mix channel m.
constexpr UWORD kMixFader = sMixMixerParameters::Method(sMixMixerParameters::PARAM_FADER);
constexpr UWORD kMixMute = sMixMixerParameters::Method(sMixMixerParameters::PARAM_MUTE);
constexpr UWORD kMixPAFL = sMixMixerParameters::Method(sMixMixerParameters::PARAM_PAFL);
// Twenty sends per mix channel: m = 2 with bus 3 gives an offset of 43.
constexpr UWORD kMixSend = sMixMixerParameters::Method(sMixMixerParameters::PARAM_AUX_SEND_LEVEL); // + 20 m + bus
// The input mixer's of input k.
constexpr UWORD kInputFader = sInputMixerParameters::FADER_BASE;
constexpr UWORD kInputMute = sInputMixerParameters::MUTE_BASE;
constexpr UWORD kInputPAFL = sInputMixerParameters::PAFL_BASE;
constexpr UWORD kInputSend = sInputMixerParameters::SEND_LEVEL_BASE; // + 30 k + bus
// An FX return mixer's of side s; an FX send mixer's.
constexpr UWORD kReturnFader = sFXMixerParameters::kFader;
constexpr UWORD kReturnMute = sFXMixerParameters::kMute;
constexpr UWORD kReturnPAFL = sFXMixerParameters::kPAFL;
constexpr UWORD kReturnSend = sFXMixerParameters::SEND_LEVEL_BASE; // + 60 s + bus
constexpr UWORD kSendFader = sFXSendMixerParameters::kFader;
constexpr UWORD kSendMute = sFXSendMixerParameters::kMute;
constexpr UWORD kSendPAFL = sFXSendMixerParameters::kPAFL;

QByteArray Prefix()
{
    // The prefix is read from the current configuration on each call, so names built after a
    // configuration change carry the new one.
    return QByteArray::fromStdString(cChannelModelConfiguration::Current()->UnitPathPrefix());
}

QByteArray Fixed(eEngineObject object)
{
    return Prefix() + ObjectName(object);
}

QByteArray Numbered(eEngineObject object, int index)
{
    return Prefix() + QByteArray::fromStdString(ObjectName(object, index));
}

// Units count from 0 in this class and from 1 in driver names: unit 0 with "FXSend %d Control" and
// "Fader" gives "FXSend 1 Control Fader". StripTarget compares this text with the filled name of a
// row, so the two must agree to the letter.
QByteArray Strip(const char* pattern, UBYTE unit, const char* item)
{
    char name[96];
    std::snprintf(name, sizeof name, pattern, unit + 1);
    return QByteArray(name) + ' ' + item;
}

// The mix of a point of the mixes' order (mono group, stereo group, mono aux, stereo aux, main, mono matrix,
// stereo matrix) as a strip type and number: the main's number 2 is the mono main.
bool MixOfOrder(int order, UBYTE number, eChannelStripType& type, UBYTE& index)
{
    static const eChannelStripType kTypes[] = {STRIP_MONO_GROUP, STRIP_STEREO_GROUP, STRIP_MONO_AUX,
                                               STRIP_STEREO_AUX, STRIP_STEREO_MAIN,  STRIP_MONO_MATRIX,
                                               STRIP_STEREO_MATRIX};
    // Also turns away the -1 that ExternalInputOrder gives for a kind that isn't a mix's external
    // input. The outputs are left untouched then.
    if (order < 0 || order > 6)
    {
        return false;
    }
    type = kTypes[order];
    index = number;
    if (type == STRIP_STEREO_MAIN)
    {
        type = number == 2 ? STRIP_MONO_MAIN : STRIP_STEREO_MAIN;
        // The main's number has served to choose between stereo and mono, so the strip number is 0
        // for both.
        index = 0;
    }
    return true;
}

// The order of a target among the mixes' external inputs (14 to 23: mono group, stereo group left and right,
// mono aux, stereo aux left and right, main, mono matrix, stereo matrix left and right).
int ExternalInputOrder(int kind)
{
    // Indexed by kind - 14; left and right of a stereo mix share one order. Kind 18 reads entry 4
    // and gives 3, the stereo aux, and so does kind 19.
    static const int kOrders[] = {0, 1, 1, 2, 3, 3, 4, 5, 6, 6};
    return kind >= 14 && kind <= 23 ? kOrders[kind - 14] : -1;
}

sMixerConfigurationSettings Mixes()
{
    return cChannelModelConfiguration::Current()->MixerConfiguration();
}
} // namespace

// The callback holds a plain pointer to this object, so the strips may call it only while this
// object lives.
cFXRoutingLinks::cFXRoutingLinks(cOruUIManagerHolder* holder, QObject* parent, cFXRack* rack, cFXStrips* strips)
    : QObject(parent)
    , mHolder(holder)
    , mRack(rack)
    , mStrips(strips)
{
    // The strips' links are computed from each unit's routing: the rows follow these lists.
    mStrips->SetFollower([this](const cFormRows& rows, const sFormRow& row, sFormRowTarget& target) {
        return StripTarget(rows, row, target);
    });
}

cFXRoutingLinks::~cFXRoutingLinks() = default;

// Null without a rack. The Create methods check for it before they read the routing.
cFXUnit* cFXRoutingLinks::Unit(UBYTE unit) const
{
    return mRack ? mRack->GetFXUnit(unit) : nullptr;
}

void cFXRoutingLinks::Start()
{
    for (UBYTE n = 0; n < kUnits; ++n)
    {
        CreateDynamicSendAssignments(n);
        CreateDynamicReturnAssignments(n);
        CreateInsertInAssignments(n);
    }
    if (cOruUIManagerHolder* holder = mHolder)
    {
        connect(holder, &cOruUIManagerHolder::MixChannelChanged, this, &cFXRoutingLinks::MixChannelChanged);
        // The signal reports only later changes, so the mix already selected is taken over by
        // hand.
        MixChannelChanged(holder->GetSelectedMixChannel());
    }
}

// m may be used only after a true result: it stays unset when the mix doesn't exist, and it holds
// 0xFF when the mix has no mixer channel.
bool cFXRoutingLinks::MixChannel(eChannelStripType type, UBYTE number, UBYTE& m)
{
    const sMixerConfigurationSettings mixes = Mixes();
    if (!mixes.DoesMixChannelExist(type, number))
    {
        return false;
    }
    m = mixes.GetNumberOfMixChannel(type, number);
    return m != 0xFF;
}

void cFXRoutingLinks::Append(tAssignments& list, const QByteArray& object, UWORD parameter, const QByteArray& driver)
{
    // The engine object is the source and the driver the destination. StripTarget relies on this
    // direction to tell a row's main link from its partner.
    list.append(MakeParameterLinkingCommand(object.constData(), parameter, driver.constData(), kDriverValue, true,
                                            false, true));
}

// The three parameters come in the order fader, PAFL, mute; all are plain numbers, so a swapped
// pair would compile and link the wrong control.
void cFXRoutingLinks::AppendStrip(tAssignments& list, const QByteArray& object, UWORD fader, UWORD pafl, UWORD mute,
                                  const char* strip, UBYTE unit)
{
    Append(list, object, fader, Strip(strip, unit, "Fader"));
    Append(list, object, pafl, Strip(strip, unit, "PAFL"));
    Append(list, object, mute, Strip(strip, unit, "Mute"));
}

namespace
{
// Which list a strip driver's links are in, by the strip its name begins with.
int ListOfDriver(const char* driver)
{
    // Each prefix ends before the unit number, so a row's name can be sorted before Fill has put
    // the number in. A null name or another strip gives -1.
    static const struct
    {
        const char* mStrip;
        int mList;
    } kStrips[] = {{"FXSend ", cFXRoutingLinks::LIST_SEND},
                   {"FXReturn ", cFXRoutingLinks::LIST_RETURN},
                   {"FXCurrent Mix ", cFXRoutingLinks::LIST_CURRENT_MIX},
                   {"FXInsert ", cFXRoutingLinks::LIST_INSERT_IN}};
    for (const auto& strip : kStrips)
    {
        if (driver && std::strncmp(driver, strip.mStrip, std::strlen(strip.mStrip)) == 0)
        {
            return strip.mList;
        }
    }
    return -1;
}
} // namespace

bool cFXRoutingLinks::StripTarget(const cFormRows& rows, const sFormRow& row, sFormRowTarget& target) const
{
    // The rows' context counts units from 1, mLists from 0. A context outside the eight units, or
    // a driver of no list, has no target.
    const int unit = rows.GetContext().mNumber - 1;
    const int list = ListOfDriver(row.mBinding.mDriverName);
    if (unit < 0 || unit >= kUnits || list < 0)
    {
        return false;
    }
    // The records hold complete driver names, so the row's pattern must be filled before the
    // comparison.
    const QByteArray driver = cFormRows::Fill(row.mBinding.mDriverName, rows.GetContext());
    bool found = false;
    for (const sParameterLinkingCommand& command : mLists[unit][list])
    {
        // A driver can appear in two records. With unit 0 fed by direct output 4 of a stereo pair,
        // the record ending at "FXSend 1 Control Fader" gives output 4 as the object, and the one
        // starting there gives output 5 as the partner. Only the first kind counts as found.
        if (driver == command.mDestinationPath)
        {
            target.mObject = QByteArray(command.mSourcePath);
            target.mParameter = command.mSourceMethod;
            found = true;
        }
        else if (driver == command.mSourcePath)
        {
            target.mPartner = QByteArray(command.mDestinationPath);
            target.mPartnerParameter = command.mDestinationMethod;
        }
    }
    return found;
}

void cFXRoutingLinks::Follow(UBYTE unit, eList list)
{
    // Rows are chosen with the same prefix test that StripTarget uses, so a row asked to follow
    // reads the very list that was changed.
    mStrips->Follow(unit, [list](const sFormRow& row) { return ListOfDriver(row.mBinding.mDriverName) == list; });
}

// Expects an empty list: the check only logs, and new records would join the old ones. A unit
// without a source, or with a source of another kind, keeps an empty list.
void cFXRoutingLinks::CreateDynamicSendAssignments(UBYTE unit)
{
    tAssignments& list = mLists[unit][LIST_SEND];
    if (!list.isEmpty())
    {
        LOG_ERROR("CreateDynamicSendAssignments called for FXUnit:%d but the QList was not empty", unit);
    }
    cFXUnit* fx = Unit(unit);
    const cAudioSendPoint* source = fx ? fx->GetFirstInputSource() : nullptr;
    if (source)
    {
        const char* strip = "FXSend %d Control";
        const int kind = static_cast<int>(source->GetType());
        const UBYTE number = source->GetNumber();
        eChannelStripType type = STRIP_NONE;
        UBYTE index = 0;
        UBYTE m = 0;
        if (kind == SOURCE_DIRECT_OUTPUT)
        {
            Append(list, Numbered(OBJECT_INPUT_DIRECT_OUTPUT, number), kLevel, Strip(strip, unit, "Fader"));
            if (cChannelModelConfiguration::Current()->IsInputPairStereo(number / 2))
            {
                // The fader sets the pair's other direct output as well.
                const QByteArray driver = Strip(strip, unit, "Fader");
                // For direct output 4 the pair is 4 / 2 = 2 and the other output is 5.
                const QByteArray other = Numbered(OBJECT_INPUT_DIRECT_OUTPUT, number + 1);
                // Here the driver is the source, the reverse of Append, so StripTarget reports
                // this output as the partner and not as the row's own object.
                list.append(MakeParameterLinkingCommand(driver.constData(), kDriverValue, other.constData(), kLevel,
                                                        false, false, false));
            }
        }
        else if (kind >= 8 && kind <= 14 && MixOfOrder(kind - 8, number, type, index) &&
                 MixChannel(type, index, m))
        {
            const QByteArray mixer = Fixed(OBJECT_MIX_MIXER);
            AppendStrip(list, mixer, static_cast<UWORD>(kMixFader + m), static_cast<UWORD>(kMixPAFL + m),
                        static_cast<UWORD>(kMixMute + m), strip, unit);
        }
        else if (kind == SOURCE_FX_SEND)
        {
            // One send mixer serves two units: unit 5 is side 1 of mixer 2. Sides are one
            // parameter apart here.
            const QByteArray mixer = Numbered(OBJECT_FX_SEND_MIXER, unit / 2);
            const UWORD s = unit % 2;
            AppendStrip(list, mixer, static_cast<UWORD>(kSendFader + s), static_cast<UWORD>(kSendPAFL + s),
                        static_cast<UWORD>(kSendMute + s), strip, unit);
        }
    }
    // Runs for an empty list too, so that the rows learn that their former links are gone.
    Follow(unit, LIST_SEND);
}

void cFXRoutingLinks::CreateDynamicReturnAssignments(UBYTE unit)
{
    tAssignments& list = mLists[unit][LIST_RETURN];
    if (!list.isEmpty())
    {
        LOG_ERROR("CreateDynamicReturnAssignments called for FXUnit:%d but the QList was not empty", unit);
    }
    cFXUnit* fx = Unit(unit);
    // Without a unit a default target is used, and its kind goes through the same tests below.
    const sAudioTarget target = fx ? fx->GetFirstOutputDestinationTarget() : sAudioTarget();
    const int kind = target.mTargetType;
    const char* strip = "FXReturn %d Control";
    eChannelStripType type = STRIP_NONE;
    UBYTE index = 0;
    UBYTE m = 0;
    // Kinds 16, 19 and 23, the right sides of stereo mixes, are left out, so a strip is linked to
    // a mix only when the first target is a mono input or a left side.
    const bool leftHand = kind == 14 || kind == 15 || kind == 17 || kind == 18 || kind == 20 || kind == 21 || kind == 22;
    if (leftHand && MixOfOrder(ExternalInputOrder(kind), target.mTargetNumber, type, index) &&
        MixChannel(type, index, m))
    {
        const QByteArray mixer = Fixed(OBJECT_MIX_MIXER);
        AppendStrip(list, mixer, static_cast<UWORD>(kMixFader + m), static_cast<UWORD>(kMixPAFL + m),
                    static_cast<UWORD>(kMixMute + m), strip, unit);
    }
    else if (kind == TARGET_FX_RETURN_INPUTS)
    {
        const QByteArray mixer = Numbered(OBJECT_FX_RETURN_MIXER, unit / 2);
        // Sides of a return mixer are two parameters apart, unlike those of a send mixer: unit 5
        // is on mixer 2 with s = 2.
        const UWORD s = 2 * (unit % 2);
        AppendStrip(list, mixer, static_cast<UWORD>(kReturnFader + s), static_cast<UWORD>(kReturnPAFL + s),
                    static_cast<UWORD>(kReturnMute + s), strip, unit);
    }
    else if (kind == TARGET_INPUT_CHANNEL_SOURCES)
    {
        const QByteArray mixer = Fixed(OBJECT_INPUT_MIXER);
        const UBYTE k = target.mTargetNumber;
        AppendStrip(list, mixer, static_cast<UWORD>(kInputFader + k), static_cast<UWORD>(kInputPAFL + k),
                    static_cast<UWORD>(kInputMute + k), strip, unit);
    }
    Follow(unit, LIST_RETURN);
}

bool cFXRoutingLinks::CurrentMixQualifies() const
{
    if (!mCurrentMix)
    {
        return false;
    }
    const eChannelStripType type = mCurrentMix->GetChannelStripType();
    // The range test depends on the declared order of eChannelStripType: a type inserted between
    // STRIP_MONO_AUX and STRIP_STEREO_FX_SEND would qualify as well.
    return type != STRIP_NONE && mCurrentMix->IsPrimary() && type >= STRIP_MONO_AUX && type <= STRIP_STEREO_FX_SEND;
}

void cFXRoutingLinks::CreateCurrentMixSendAssignments(UBYTE unit)
{
    tAssignments& list = mLists[unit][LIST_CURRENT_MIX];
    if (!list.isEmpty())
    {
        LOG_ERROR("CreateCurrentMixSendAssignments called for FXUnit:%d but the QList was not empty", unit);
    }
    if (!CurrentMixQualifies())
    {
        // Leaves without Follow. RebuildCurrentMix and MixChannelChanged test the mix first and
        // call Follow themselves when it doesn't qualify.
        return;
    }
    cFXUnit* fx = Unit(unit);
    const sAudioTarget target = fx ? fx->GetFirstOutputDestinationTarget() : sAudioTarget();
    const int kind = target.mTargetType;
    const QByteArray driver = Strip("FXCurrent Mix %d Control", unit, "Current Mix Send Level");
    const UBYTE bus = Mixes().GetBusNumberForMix(mCurrentMix->GetChannelStripType(), mCurrentMix->GetNumber());
    eChannelStripType type = STRIP_NONE;
    UBYTE index = 0;
    UBYTE m = 0;
    if (kind == TARGET_INPUT_CHANNEL_SOURCES)
    {
        // Thirty sends per input: input 3 with bus 5 is 95 past the base.
        Append(list, Fixed(OBJECT_INPUT_MIXER), static_cast<UWORD>(kInputSend + 30 * target.mTargetNumber + bus),
               driver);
    }
    else if (kind == TARGET_FX_RETURN_INPUTS)
    {
        // Sixty parameters per side: unit 5 with bus 4 is on mixer 2, 64 past the base.
        Append(list, Numbered(OBJECT_FX_RETURN_MIXER, unit / 2), static_cast<UWORD>(kReturnSend + 60 * (unit % 2) + bus),
               driver);
    }
    else if ((kind == 14 || kind == 15) && MixOfOrder(ExternalInputOrder(kind), target.mTargetNumber, type, index) &&
             MixChannel(type, index, m))
    {
        Append(list, Fixed(OBJECT_MIX_MIXER), static_cast<UWORD>(kMixSend + 20 * m + mCurrentMix->GetBusNumber()),
               driver);
    }
    Follow(unit, LIST_CURRENT_MIX);
}

void cFXRoutingLinks::CreateInsertInAssignments(UBYTE unit)
{
    tAssignments& list = mLists[unit][LIST_INSERT_IN];
    if (!list.isEmpty())
    {
        LOG_ERROR("CreateInsertInAssignments called for FXUnit:%d but the QList was not empty", unit);
    }
    cFXUnit* fx = Unit(unit);
    if (!fx)
    {
        return;
    }
    // Finds the insert object behind a source and returns false when the source is no insert send.
    // The object is written only on success.
    const auto insertIn = [](const cAudioSendPoint* source, bool checkPair, QByteArray& object) {
        if (!source)
        {
            return false;
        }
        const int kind = static_cast<int>(source->GetType());
        const UBYTE number = source->GetNumber();
        eChannelStripType type = STRIP_NONE;
        UBYTE index = 0;
        UBYTE m = 0;
        if (kind == SOURCE_INPUT_INSERT_SEND)
        {
            // With checkPair, the odd input of a stereo pair is refused: input 5 of stereo pair 2
            // gets no link, while input 4 does.
            if (checkPair && number % 2 == 1 && cChannelModelConfiguration::Current()->IsInputPairStereo(number / 2))
            {
                return false;
            }
            object = Numbered(OBJECT_INPUT_INSERT_INTERMEDIATE, number);
            return true;
        }
        // Kinds 17 to 23 are the mixes' insert sends in the mixes' order: kind 20 gives order 3, a
        // stereo aux.
        if (kind >= 17 && kind <= 23 &&
            MixOfOrder(kind - 17, number, type, index) && MixChannel(type, index, m))
        {
            object = Numbered(OBJECT_MIX_INSERT_INTERMEDIATE, m);
            return true;
        }
        return false;
    };
    QByteArray object;
    if (insertIn(fx->GetFirstInputSource(), true, object))
    {
        Append(list, object, kInsertIn, Strip("FXInsert %d Control", unit, "In"));
    }
    const cAudioRecievePoint* second = fx->GetAudioRecievePoint(1);
    // The second In is linked only when the unit has two separate sources. The pair check is off
    // here, so the odd input of a stereo pair can be linked as the second one.
    if (fx->HasTwoSeparateInputSources() && second && insertIn(second->GetSendPoint(), false, object))
    {
        Append(list, object, kInsertIn, Strip("FXInsert %d Control", unit, "Second In"));
    }
    Follow(unit, LIST_INSERT_IN);
}

void cFXRoutingLinks::RebuildSend(UBYTE unit)
{
    // Clearing comes first; otherwise the records of the old routing would stay in the list beside
    // the new ones.
    mLists[unit][LIST_SEND].clear();
    CreateDynamicSendAssignments(unit);
}

void cFXRoutingLinks::RebuildReturn(UBYTE unit)
{
    mLists[unit][LIST_RETURN].clear();
    CreateDynamicReturnAssignments(unit);
}

void cFXRoutingLinks::RebuildCurrentMix(UBYTE unit)
{
    mLists[unit][LIST_CURRENT_MIX].clear();
    if (CurrentMixQualifies())
    {
        CreateCurrentMixSendAssignments(unit);
    }
    else
    {
        // The list is empty now, and the rows still have to be told, since creation is skipped.
        Follow(unit, LIST_CURRENT_MIX);
    }
}

void cFXRoutingLinks::RebuildInsertIn(UBYTE unit)
{
    mLists[unit][LIST_INSERT_IN].clear();
    CreateInsertInAssignments(unit);
}

void cFXRoutingLinks::MixChannelChanged(cChannel* Channel)
{
    // The same mix again changes nothing and sends no signal. This includes null while no mix has
    // been set.
    if (Channel == mCurrentMix)
    {
        return;
    }
    if (mCurrentMix)
    {
        // Must happen while mCurrentMix still points to the old mix, or its later name changes
        // would still reach this object. Qt accepts the call when no connection was made, as for a
        // mix that didn't qualify.
        disconnect(mCurrentMix, &cChannel::ChannelNameChanged, this, &cFXRoutingLinks::CurrentMixChannelNameChanged);
    }
    for (UBYTE n = 0; n < kUnits; ++n)
    {
        // Emptied before the new mix is stored, as CreateCurrentMixSendAssignments expects empty
        // lists.
        mLists[n][LIST_CURRENT_MIX].clear();
    }
    // CurrentMixQualifies reads this member, so it has to be set before the test.
    mCurrentMix = Channel;
    if (CurrentMixQualifies())
    {
        connect(mCurrentMix, &cChannel::ChannelNameChanged, this, &cFXRoutingLinks::CurrentMixChannelNameChanged);
        // Sets the name at once, as the connection only brings later changes.
        CurrentMixChannelNameChanged();
        for (UBYTE n = 0; n < kUnits; ++n)
        {
            CreateCurrentMixSendAssignments(n);
        }
    }
    else
    {
        for (UBYTE n = 0; n < kUnits; ++n)
        {
            Follow(n, LIST_CURRENT_MIX);
        }
    }
    mStrips->SetCurrentMixQualifies(CurrentMixQualifies());
    // Sent last, so that a slot called directly finds the new mix and its lists in place.
    emit CurrentMixChanged();
}

void cFXRoutingLinks::CurrentMixChannelNameChanged()
{
    cOruUIManagerHolder* holder = mHolder;
    if (!mCurrentMix || !holder || !holder->GetNameColourManager())
    {
        return;
    }
    const QString name = holder->GetNameColourManager()->GetChannelStripName(mCurrentMix->GetChannelStripKey());
    const QString type = cOruUIUtility::GetShortChannelTypeName(mCurrentMix->GetChannelStripType(), true);
    // Both texts go in with one arg call: a channel name that contains "%2" is kept as it is,
    // where two chained calls would replace it with the type.
    mStrips->SetCurrentMixName(tr("%1 - %2", "%1:Channel name, %2:Channel type").arg(name, type));
}
