/*
 * Gives a fixed engine slot the strip that the current configuration assigns to it, and keeps its
 * audio points, listeners and signals in step. UpdateChannelStripKey is the centre: it derives key
 * and stereo side, moves the name and colour listeners, claims the audio points and only then
 * emits signals. Patch changes are built as task lists and handed to the point manager's
 * PerformTasks. The point lookups search the claimed points, so they depend on ClaimAudioParentage
 * having run for the present strip. For linked assignments a right-hand slot defers to its primary
 * partner.
 */
#include "Oru-Core/UIModel/Channels/Channel.h"

#include "Common/AddressBook/EngineObjectNames.h"
#include "KivNet/Core/LogRoutines.h"
#include "Oru-Core/UIModel/Channels/AudioSendRecievePointManager.h"
#include "Oru-Core/UIModel/Channels/ChannelModelConfiguration.h"

#include <QCoreApplication>

#include <cstdio>
#include <string>

namespace
{
// The size counts the terminator, so a name keeps at most 127 characters.
constexpr size_t kMixerObjectNameSize = 128;

// The caller owns the array and frees it with delete[]. snprintf cuts a name that does not fit and
// still terminates it, which needs a size of at least 1.
char* CopyName(const std::string& name, size_t size)
{
    char* buffer = new char[size];
    snprintf(buffer, size, "%s", name.c_str());
    return buffer;
}

// The range test relies on the order of eAudioTargetType. An enumerator placed between the two
// bounds counts as a channel start, whatever it stands for.
bool IsChannelStartTarget(eAudioTargetType type)
{
    return type == TARGET_INPUT_CHANNEL_SOURCES || type == TARGET_FX_RETURN_INPUTS ||
           (type >= TARGET_MONO_GROUP_EXT_INS && type <= TARGET_STEREO_MATRIX_EXT_INS_RIGHT);
}

// This range depends on the enum order too. SetInserts uses the test to decide which targets of an
// FX unit it may unassign, so a wrong member in the range would lose its source there.
bool IsInsertReturnTarget(eAudioTargetType type)
{
    return type == TARGET_INPUT_INSERT_RETURNS ||
           (type >= TARGET_MONO_GROUP_INSERT_RETURNS && type <= TARGET_STEREO_MATRIX_INSERT_RETURNS_RIGHT);
}

bool IsInsertSendSource(eAudioSourceType type)
{
    return type == SOURCE_INPUT_INSERT_SEND ||
           (type >= SOURCE_MONO_GROUP_INSERT_SEND && type <= SOURCE_STEREO_MATRIX_INSERT_SEND);
}
} // namespace

// Needs an installed model configuration and the point manager, since both are used while the
// object is built.
cChannel::cChannel(eChannelKind kind, UBYTE index, cAudioSendRecievePointManager* manager)
    : QObject(nullptr)
    , cAudioRecievePointParent(PARENT_CHANNEL)
    , cAudioSendPointParent(PARENT_CHANNEL)
    , mKind(kind)
    , mIndex(index)
    , mManager(manager)
    , mMixChannelNumber(kind == CHANNEL_KIND_MIX ? index : 255)
{
    const std::string prefix = cChannelModelConfiguration::Current()->UnitPathPrefix();
    std::string name;
    switch (kind)
    {
    case CHANNEL_KIND_INPUT:
        name = prefix + ObjectName(OBJECT_INPUT_MIXER);
        break;
    case CHANNEL_KIND_MIX:
        name = prefix + ObjectName(OBJECT_MIX_MIXER);
        break;
    case CHANNEL_KIND_FX_SEND:
        // Four slots share one FX send mixer object, so slots 4 to 7 give object index 1.
        // GetMuteParam tells the two sends within that object apart.
        name = prefix + ObjectName(OBJECT_FX_SEND_MIXER, index / 4);
        break;
    case CHANNEL_KIND_FX_RETURN:
        name = prefix + ObjectName(OBJECT_FX_RETURN_MIXER, index / 4);
        break;
    case CHANNEL_KIND_DCA:
        name = prefix + ObjectName(OBJECT_DCA_LEVELS_AND_MUTES);
        break;
    case CHANNEL_KIND_MONITOR:
        name = prefix + ObjectName(OBJECT_MONITOR_MIXER);
        break;
    // MIDI slots come here and keep an empty mixer name, so the pointer stored below is still not
    // null.
    default:
        break;
    }
    mMixerObjectName = CopyName(name, kMixerObjectNameSize);
    // Nothing can be connected to the signals yet, so the comparison of old and new name and
    // colour is skipped.
    UpdateChannelStripKey(true);
}

cChannel::~cChannel()
{
    DropIntermediateNames();
    delete[] mMixerObjectName;
    // The listeners were registered under the current key, so the same key is needed to remove
    // them before the object goes away. If no source is installed any more, there is nothing to
    // remove.
    if (cChannelNameColourSource* names = cChannelNameColourSource::Current())
    {
        names->RemoveNameChangeListener(this, GetChannelStripKey());
        names->RemoveColourChangeListener(this, GetChannelStripKey());
    }
}

sChannelStripKey cChannel::GetChannelStripKey() const
{
    sChannelStripKey key;
    key.mType = mStripType;
    key.mNumber = mNumber;
    return key;
}

// Works from the slot's kind and index and the given configuration, not from the present strip
// fields, so the caller can compare the result with the old key. A slot without a strip returns
// the untouched default key.
sChannelStripKey cChannel::DeriveStripKey(const sMixerConfigurationSettings& configuration) const
{
    sChannelStripKey key;
    auto set = [&key](eChannelStripType type, int number) {
        key.mType = type;
        key.mNumber = static_cast<UBYTE>(number);
    };
    switch (mKind)
    {
    case CHANNEL_KIND_INPUT:
        set(STRIP_INPUT, mIndex);
        break;
    case CHANNEL_KIND_MIX:
    {
        sChannelStripKey mix;
        mix.mType = configuration.GetChannelStripTypeOfMixChannel(mIndex);
        mix.mNumber = configuration.GetMixIndexOfMixChannel(mIndex);
        // A mix slot that the configuration does not use keeps the default key instead of a type
        // and number that lead nowhere.
        if (mix.mType != STRIP_NONE && configuration.DoesMixChannelExist(mix))
        {
            key = mix;
        }
        break;
    }
    case CHANNEL_KIND_FX_SEND:
    {
        // Two slots make one send and the mono sends come first. With 2 mono sends and 1 stereo
        // send, slot 2 is mono send 1, slot 3 gets no strip, slots 4 and 5 both become stereo send
        // 0, and slots from 6 up get no strip.
        const int pair = mIndex / 2;
        if (pair < configuration.mMonoFXSends)
        {
            if (mIndex % 2 == 0)
            {
                set(STRIP_MONO_FX_SEND, pair);
            }
        }
        else if (pair < configuration.mMonoFXSends + configuration.mStereoFXSends)
        {
            set(STRIP_STEREO_FX_SEND, pair - configuration.mMonoFXSends);
        }
        break;
    }
    // Both slots of a pair get the same number: slots 6 and 7 are the two sides of FX return 3.
    case CHANNEL_KIND_FX_RETURN:
        set(STRIP_FX_RETURN, mIndex / 2);
        break;
    case CHANNEL_KIND_DCA:
        set(STRIP_DCA, mIndex);
        break;
    case CHANNEL_KIND_MONITOR:
        if (mIndex == 0)
        {
            set(STRIP_MONO_WEDGE, 0);
        }
        else if (mIndex == 1)
        {
            set(STRIP_STEREO_IEM, 0);
        }
        break;
    case CHANNEL_KIND_MIDI:
        set(STRIP_MIDI_STRIP, mIndex);
        break;
    }
    return key;
}

// Inputs are linked in pairs of slots, so inputs 4 and 5 both read mStereoLinked[2]. The bound is
// tested first to keep the array access in range. FX returns count as stereo whatever
// IsStereoStripType says of them.
bool cChannel::DeriveStereo(eChannelStripType type, const sInputConfigurationSettings& inputs) const
{
    if (type == STRIP_INPUT)
    {
        return mIndex / 2 < sInputConfigurationSettings::kNumberOfPairs && inputs.mStereoLinked[mIndex / 2];
    }
    return IsStereoStripType(type) || type == STRIP_FX_RETURN;
}

// Derives the slot's role again and reports what changed. The signals come last, so a connected
// slot finds the key, side and points already final. Points are only added here, so on a
// configuration change those of the old role have to be released first, as cChannelManager does.
void cChannel::UpdateChannelStripKey(bool initialise)
{
    const cChannelModelConfiguration* source = cChannelModelConfiguration::Current();
    const sMixerConfigurationSettings configuration = source->MixerConfiguration();
    const sInputConfigurationSettings inputs = source->InputConfiguration();
    const sChannelStripKey key = DeriveStripKey(configuration);

    // Strip types outside the group to main range keep bus 0.
    UBYTE bus = 0;
    if (key.mType >= STRIP_MONO_GROUP && key.mType <= STRIP_STEREO_MAIN)
    {
        bus = configuration.GetBusNumberForMix(key);
    }

    bool numberChanged = false;
    bool nameChanged = false;
    bool colourChanged = false;
    bool stereoChanged = false;
    QString newName;
    eLCDBacklightColours newColour = LCD_BACKLIGHT_OFF;
    if (key != GetChannelStripKey())
    {
        numberChanged = key.mNumber != mNumber;
        DropIntermediateNames();
        // GetName and GetLCDBacklightColour look up the current key, so the old values can only be
        // read before mStripType and mNumber change.
        const QString oldName = GetName();
        const eLCDBacklightColours oldColour = GetLCDBacklightColour();
        cChannelNameColourSource* names = cChannelNameColourSource::Current();
        if (names)
        {
            // Removal has to name the key used at registration, so it comes before the switch.
            // Otherwise the channel would go on listening to a strip it no longer shows.
            names->RemoveNameChangeListener(this, GetChannelStripKey());
            names->RemoveColourChangeListener(this, GetChannelStripKey());
        }
        mStripType = key.mType;
        mNumber = key.mNumber;
        if (names)
        {
            names->AddNameChangeListener(this, key);
            names->AddColourChangeListener(this, key);
        }
        if (!initialise)
        {
            newName = GetName();
            newColour = GetLCDBacklightColour();
            nameChanged = newName != oldName;
            colourChanged = newColour != oldColour;
        }
    }
    // Set even when the key is unchanged, because the same mix can have another bus number in a
    // new configuration.
    mBusNumber = bus;
    const bool stereo = DeriveStereo(key.mType, inputs);
    if (stereo != mStereo)
    {
        mStereo = stereo;
        // The stereo IEM sits in slot 1 but has strip number 0. Its slot index would make it a
        // right side, so its number is used and it becomes primary. Other stereo strips go by the
        // slot index, where even means left.
        const UBYTE position = key.mType == STRIP_STEREO_IEM ? key.mNumber : mIndex;
        mPrimary = !stereo || position % 2 == 0;
        stereoChanged = true;
    }
    // Type, number and side together choose the points, so this has to wait until all three are
    // set.
    ClaimAudioParentage();
    if (nameChanged)
    {
        emit ChannelNameChanged(newName, this);
    }
    if (colourChanged)
    {
        emit ChannelColourChanged(newColour, BacklightScreenColour(newColour), this);
    }
    // The text of an input also changes with its link: number 4 shows as 5 alone and as 5/6 when
    // linked. A new strip type with the same number sends nothing, since the text stays the same.
    if (numberChanged || (mStripType == STRIP_INPUT && stereoChanged))
    {
        emit ChannelNumberStringChanged(GetChannelNumberText());
    }
}

// Adds the points that belong to the present strip type, number and side. The numbers passed here
// are what the point lookups and the linked assignments later work with.
void cChannel::ClaimAudioParentage()
{
    const UBYTE q = mNumber;
    const int s = mPrimary ? 0 : 1;
    auto send = [this](eAudioSourceType type, int number) {
        AddSendPoint(type, static_cast<UBYTE>(number), mManager, false);
    };
    auto recieve = [this](eAudioTargetType type, int number, bool followUp) {
        AddRecievePoint(type, static_cast<UBYTE>(number), mManager, followUp);
    };
    // Stereo mixes: the left side claims the left tables, the right side the right tables.
    auto stereoMix = [&](eAudioSourceType out, eAudioSourceType insertSend, eAudioTargetType extLeft,
                         eAudioTargetType returnLeft) {
        // Sources number both sides in one sequence, while targets have a table for each side. For
        // number 3 the right side sends from 2 * 3 + 1 = 7 but receives at number 3 of the right
        // table. This needs each right enumerator to follow its left one directly.
        send(out, 2 * q + s);
        send(insertSend, 2 * q + s);
        recieve(static_cast<eAudioTargetType>(extLeft + s), q, true);
        recieve(static_cast<eAudioTargetType>(returnLeft + s), q, true);
    };
    switch (mStripType)
    {
    case STRIP_INPUT:
        send(SOURCE_DIRECT_OUTPUT, q);
        send(SOURCE_INPUT_INSERT_SEND, q);
        recieve(TARGET_INPUT_CHANNEL_SOURCES, q, true);
        recieve(TARGET_INPUT_INSERT_RETURNS, q, true);
        break;
    case STRIP_MONO_GROUP:
        send(SOURCE_MONO_GROUP, q);
        send(SOURCE_MONO_GROUP_INSERT_SEND, q);
        recieve(TARGET_MONO_GROUP_EXT_INS, q, false);
        recieve(TARGET_MONO_GROUP_INSERT_RETURNS, q, false);
        break;
    case STRIP_STEREO_GROUP:
        stereoMix(SOURCE_STEREO_GROUP, SOURCE_STEREO_GROUP_INSERT_SEND, TARGET_STEREO_GROUP_EXT_INS_LEFT,
                  TARGET_STEREO_GROUP_INSERT_RETURNS_LEFT);
        break;
    case STRIP_MONO_AUX:
        send(SOURCE_MONO_AUX, q);
        send(SOURCE_MONO_AUX_INSERT_SEND, q);
        recieve(TARGET_MONO_AUX_EXT_INS, q, false);
        recieve(TARGET_MONO_AUX_INSERT_RETURNS, q, false);
        break;
    case STRIP_STEREO_AUX:
        stereoMix(SOURCE_STEREO_AUX, SOURCE_STEREO_AUX_INSERT_SEND, TARGET_STEREO_AUX_EXT_INS_LEFT,
                  TARGET_STEREO_AUX_INSERT_RETURNS_LEFT);
        break;
    case STRIP_MONO_FX_SEND:
    case STRIP_STEREO_FX_SEND:
        // Both slots of a stereo send lead to the same source number, for example 4 / 2 and 5 / 2
        // are both 2, so only the left one claims it.
        if (mPrimary)
        {
            send(SOURCE_FX_SEND, mIndex / 2);
        }
        break;
    case STRIP_MONO_MAIN:
    case STRIP_STEREO_MAIN:
    {
        // False for a mono main, true for either side of a stereo main.
        const bool followUp = mPrimary ? mStereo : true;
        // The sides of a stereo main have consecutive numbers, q and q + 1, not the doubled
        // numbering of the other stereo mixes.
        send(SOURCE_MAIN, q + s);
        send(SOURCE_MAIN_INSERT_SEND, q + s);
        recieve(TARGET_MAIN_EXT_INS, q + s, followUp);
        recieve(TARGET_MAIN_INSERT_RETURNS, q + s, followUp);
        break;
    }
    case STRIP_MONO_MATRIX:
        send(SOURCE_MONO_MATRIX, q);
        send(SOURCE_MONO_MATRIX_INSERT_SEND, q);
        recieve(TARGET_MONO_MATRIX_EXT_INS, q, false);
        recieve(TARGET_MONO_MATRIX_INSERT_RETURNS, q, false);
        break;
    case STRIP_STEREO_MATRIX:
        stereoMix(SOURCE_STEREO_MATRIX, SOURCE_STEREO_MATRIX_INSERT_SEND, TARGET_STEREO_MATRIX_EXT_INS_LEFT,
                  TARGET_STEREO_MATRIX_INSERT_RETURNS_LEFT);
        break;
    case STRIP_FX_RETURN:
        // FX return 3 receives on input 6 for its left side and input 7 for its right side.
        recieve(TARGET_FX_RETURN_INPUTS, 2 * q + s, false);
        break;
    // These strips claim no points, so the point lookups below log an error for them and return
    // the manager's invalid target or muted source.
    case STRIP_NONE:
    case STRIP_DCA:
    case STRIP_MONO_WEDGE:
    case STRIP_STEREO_IEM:
    case STRIP_MIDI_STRIP:
        break;
    default:
        LOG_ERROR("Unhandled Channel Type %d", static_cast<int>(mStripType));
        break;
    }
}

// Does not look at the strip type, so it suits a slot whose role is about to change. Key and
// listeners stay as they are.
void cChannel::ReleaseAudioParentage()
{
    ReleaseRecievePoints();
    ReleaseSendPoints();
}

// The number follows the slot and not the strip, so a new mixer configuration does not alter it.
// FX send slot 6 gives 6 / 2 = 3, then 3 % 2 = 1, so 0x1003; FX return slot 5 gives 0x108C + 1 =
// 0x108D. MIDI slots and monitor slots above 1 log an error and return 0.
UWORD cChannel::GetMuteParam() const
{
    switch (mKind)
    {
    case CHANNEL_KIND_INPUT:
        return static_cast<UWORD>(0x1690 + mIndex);
    case CHANNEL_KIND_MIX:
        return static_cast<UWORD>(0x12A8 + mIndex);
    case CHANNEL_KIND_FX_SEND:
        return static_cast<UWORD>(0x1002 + ((mIndex / 2) % 2));
    case CHANNEL_KIND_FX_RETURN:
        return static_cast<UWORD>(0x108C + (mIndex % 4));
    case CHANNEL_KIND_DCA:
        return static_cast<UWORD>(0x1010 + mIndex);
    case CHANNEL_KIND_MONITOR:
        if (mIndex == 0)
        {
            return 0x1001;
        }
        if (mIndex == 1)
        {
            return 0x1003;
        }
        LOG_ERROR("Unhandled Monitor Number %d", mIndex);
        return 0;
    default:
        LOG_ERROR("Unhandled Type %d, Number %d", static_cast<int>(mKind), mIndex);
        return 0;
    }
}

// The channel keeps no copy of its name, so the result depends on the current key and on the
// source installed at the time of the call.
QString cChannel::GetName() const
{
    const cChannelNameColourSource* names = cChannelNameColourSource::Current();
    return names ? names->GetChannelStripName(GetChannelStripKey()) : QString();
}

eLCDBacklightColours cChannel::GetLCDBacklightColour() const
{
    const cChannelNameColourSource* names = cChannelNameColourSource::Current();
    return names ? names->GetChannelStripBacklightColour(GetChannelStripKey()) : LCD_BACKLIGHT_OFF;
}

QColor cChannel::GetColour() const
{
    return BacklightScreenColour(GetLCDBacklightColour());
}

// Only passes the name on under the current key. ChannelNameChanged is emitted from NameChanged,
// not from here.
void cChannel::SetName(const QString& name)
{
    if (cChannelNameColourSource* names = cChannelNameColourSource::Current())
    {
        names->SetName(GetChannelStripKey(), name);
    }
}

void cChannel::ResetName()
{
    if (cChannelNameColourSource* names = cChannelNameColourSource::Current())
    {
        names->ResetName(GetChannelStripKey());
    }
}

void cChannel::SetLCDBacklightColour(eLCDBacklightColours colour)
{
    if (cChannelNameColourSource* names = cChannelNameColourSource::Current())
    {
        names->SetLCDBacklightColour(GetChannelStripKey(), colour);
    }
}

QString cChannel::GetChannelNumberText() const
{
    if (mStripType == STRIP_INPUT && mStereo)
    {
        // A translation may place %1 and %2 in another order, so the arguments below must stay
        // left number first, right number second.
        return QCoreApplication::translate("cUIArgumentOrderTr", "%1/%2",
                                           "Stereo channel separator - %1:Left channel number, %2:Right channel number")
            .arg(mNumber + 1)
            .arg(mNumber + 2);
    }
    return QString::number(mNumber + 1);
}

// Returns the first claimed point of a start type. If there is none, the result is the manager's
// invalid target, so callers test the type for INVALID_TARGET and not the pointer for null.
cAudioRecievePoint* cChannel::GetChannelStart() const
{
    for (cAudioRecievePoint* point : GetRecievePoints())
    {
        if (IsChannelStartTarget(point->GetType()))
        {
            return point;
        }
    }
    LOG_ERROR("no channel start found");
    return mManager->GetInvalidTarget();
}

// Falls back to the muted source when nothing is assigned, so the caller can read the result like
// a patched source.
cAudioSendPoint* cChannel::GetInputSource() const
{
    cAudioSendPoint* source = GetChannelStart()->GetSendPoint();
    if (!source)
    {
        LOG_ERROR("no input source found");
        return mManager->GetMutedSource();
    }
    return source;
}

cAudioRecievePoint* cChannel::GetInsertReturnPoint() const
{
    for (cAudioRecievePoint* point : GetRecievePoints())
    {
        if (IsInsertReturnTarget(point->GetType()))
        {
            return point;
        }
    }
    LOG_ERROR("no insert return point found");
    return mManager->GetInvalidTarget();
}

// The fallback has type SOURCE_MUTED_CHANNEL, which is what CreateSetInsertSendTargetTask tests to
// detect a channel without an insert send.
cAudioSendPoint* cChannel::GetInsertSendPoint() const
{
    for (cAudioSendPoint* point : GetSendPoints())
    {
        if (IsInsertSendSource(point->GetType()))
        {
            return point;
        }
    }
    LOG_ERROR("no insert send point found");
    return mManager->GetMutedSource();
}

void cChannel::PrintSendRecievePoints() const
{
    // The temporary byte array lives until the end of this statement, which is long enough for the
    // log call to read its pointer.
    LOG_ERROR("%s %s", GetChannelTypeShortName() ? GetChannelTypeShortName() : "",
              GetName().toLocal8Bit().constData());
    PrintRecievePoints();
    PrintSendPoints();
    LOG_ERROR("----");
}

// Builds the task without running it, so SetInputSources can join both sides in one PerformTasks
// call. A missing start point or a null source gives an empty list, which leaves the present patch
// as it is.
QList<sASRPMTask> cChannel::CreateSetInputTask(cAudioSendPoint* source) const
{
    QList<sASRPMTask> tasks;
    cAudioRecievePoint* start = GetChannelStart();
    if (start->GetType() == INVALID_TARGET || !source)
    {
        LOG_ERROR("Input source not set. %s", source ? source->GetDescription().toLocal8Bit().constData() : "");
        return tasks;
    }
    // No unassign is needed first: a receive point holds a single send point, so the new source
    // takes the place of the old one.
    tasks.append({ASRPM_TASK_ASSIGN, start, source});
    return tasks;
}

QList<sASRPMTask> cChannel::CreateSetInsertSendTargetTask(cAudioRecievePoint* target) const
{
    QList<sASRPMTask> tasks;
    cAudioSendPoint* insertSend = GetInsertSendPoint();
    if (insertSend->GetType() == SOURCE_MUTED_CHANNEL || !target)
    {
        LOG_ERROR("Insert Send target not set. %s", target ? target->GetDescription().toLocal8Bit().constData() : "");
        return tasks;
    }
    // A send point can feed several receive points. Without this step the old insert target would
    // stay connected beside the new one.
    tasks.append({ASRPM_TASK_UNASSIGN_SOURCE, nullptr, insertSend});
    tasks.append({ASRPM_TASK_ASSIGN, target, insertSend});
    return tasks;
}

QList<sASRPMTask> cChannel::CreateSetInsertReturnSourceTask(cAudioSendPoint* source) const
{
    QList<sASRPMTask> tasks;
    cAudioRecievePoint* insertReturn = GetInsertReturnPoint();
    if (insertReturn->GetType() == INVALID_TARGET || !source)
    {
        LOG_ERROR("Insert Return source not set. %s",
                  source ? source->GetDescription().toLocal8Bit().constData() : "");
        return tasks;
    }
    tasks.append({ASRPM_TASK_ASSIGN, insertReturn, source});
    return tasks;
}

// Collects every task from the routing as it stands and runs them as one list, so their order in
// the list matters: first the FX unit's old returns are cleared, then the insert sends are set,
// then the insert returns. A null point adds no task for its own connection and the others still
// run. Left means the channel the call is made on, so a stereo pair has to be set up through its
// primary slot.
void cChannel::SetInserts(const sChannelInsertTargetAndSourcePoints& points)
{
    QList<sASRPMTask> tasks;
    cAudioRecievePoint* left = points.mLeftTarget;
    if (mStereo && left && left->GetType() != INVALID_TARGET && left == points.mRightTarget)
    {
        LOG_ERROR("Attempt to setup insert for %s :  %d,  with LHS == RHS",
                  GetChannelTypeName() ? GetChannelTypeName() : "", mNumber + 1);
    }
    const bool toFXUnit = left && left->GetParentType() == PARENT_FX_UNIT;
    if (toFXUnit)
    {
        // The unit gives up the insert returns its outputs feed now.
        const auto* unit = dynamic_cast<const cAudioSendPointParent*>(left->GetParent());
        // The cast above crosses from the receive side of the unit to its send side. If the parent
        // has no send side it gives null, and the loop runs over an empty list.
        for (cAudioSendPoint* output : unit ? unit->GetSendPoints() : QList<cAudioSendPoint*>())
        {
            for (cAudioRecievePoint* fed : output->GetRecievePoints())
            {
                if (IsInsertReturnTarget(fed->GetType()))
                {
                    tasks.append({ASRPM_TASK_UNASSIGN_TARGET, fed, nullptr});
                }
            }
        }
    }
    // Begins by clearing the insert send, so it has to precede the extra assign for a mono channel
    // below. That one is a bare assign for the same reason: a second call of this method would
    // clear the left input again.
    tasks += CreateSetInsertSendTargetTask(left);
    // Null for a mono channel even though the neighbouring slot exists, so the neighbour's inserts
    // are left alone.
    cChannel* partner = GetStereoPartner();
    if (partner)
    {
        tasks += partner->CreateSetInsertSendTargetTask(points.mRightTarget);
    }
    else if (toFXUnit && points.mRightTarget)
    {
        // A mono insert send feeds both inputs of the unit.
        tasks.append({ASRPM_TASK_ASSIGN, points.mRightTarget, GetInsertSendPoint()});
    }
    // Has to follow the clearing of the unit's old returns. If this channel's return is already
    // fed by the unit, the reverse order would assign it and then clear it.
    tasks += CreateSetInsertReturnSourceTask(points.mLeftSource);
    if (partner)
    {
        tasks += partner->CreateSetInsertReturnSourceTask(points.mRightSource);
    }
    mManager->PerformTasks(tasks);
}

// The right source is ignored unless the channel is stereo. As in SetInserts, the left source goes
// to the channel the call is made on.
void cChannel::SetInputSources(cAudioSendPoint* left, cAudioSendPoint* right)
{
    QList<sASRPMTask> tasks = CreateSetInputTask(left);
    cChannel* partner = GetStereoPartner();
    if (partner)
    {
        tasks += partner->CreateSetInputTask(right);
    }
    mManager->PerformTasks(tasks);
}

// The key is not checked, because this channel registers as a listener under its own key only.
void cChannel::NameChanged(sChannelStripKey, QString name)
{
    emit ChannelNameChanged(name, this);
}

void cChannel::ColourChanged(sChannelStripKey, eLCDBacklightColours colour)
{
    emit ChannelColourChanged(colour, BacklightScreenColour(colour), this);
}

void cChannel::RecievePointsUpdated()
{
    bool start = false;
    bool insertReturn = false;
    for (cAudioRecievePoint* point : GetRecievePoints())
    {
        if (IsChannelStartTarget(point->GetType()))
        {
            // TakeChangedFlag stands before the || so that it runs for every matching point.
            // Placed after it, the call would be skipped as soon as start is true.
            start = point->TakeChangedFlag(static_cast<cAudioRecievePointParent*>(this)) || start;
        }
        else if (IsInsertReturnTarget(point->GetType()))
        {
            insertReturn = point->TakeChangedFlag(static_cast<cAudioRecievePointParent*>(this)) || insertReturn;
        }
    }
    // Sent on every call, whether a flag was set or not. The narrower signals wait until the flags
    // of all points have been read.
    emit RecievePointUpdated(this);
    if (start)
    {
        emit ChannelStartRecievePointUpdated(this);
    }
    if (insertReturn)
    {
        emit InsertReturnRecievePointUpdated(this);
    }
}

void cChannel::SendPointsUpdated()
{
    bool insertSend = false;
    for (cAudioSendPoint* point : GetSendPoints())
    {
        if (IsInsertSendSource(point->GetType()))
        {
            insertSend = point->TakeChangedFlag(static_cast<cAudioSendPointParent*>(this)) || insertSend;
        }
    }
    emit SendPointUpdated(this);
    if (insertSend)
    {
        emit InsertSendPointUpdated(this);
    }
}

// Works out which assignments the right side needs to follow the left, and changes nothing itself.
// Only stereo inputs and mixes with a partner take part. A right side that already matches gives
// no task, so calling this again after the assignments adds nothing.
QList<sASRPMTask> cChannel::FollowUpTasks() const
{
    QList<sASRPMTask> tasks;
    if (!mStereo || (mKind != CHANNEL_KIND_INPUT && mKind != CHANNEL_KIND_MIX) || !mStereoPartner)
    {
        return tasks;
    }
    if (!mPrimary)
    {
        // The left side leads, so a call on either slot gives the same list. The recursion ends
        // there, because the partner of an odd slot is even and therefore primary.
        return mStereoPartner->FollowUpTasks();
    }
    const cChannel* right = mStereoPartner;
    // The right side's expected source: the next number of the left side's, except for the muted source
    // and the signal generator, which both sides share.
    auto expected = [](const cAudioSendPoint* left, bool channelStart) {
        sAudioSource source = MakeAudioSource(left->GetType(), left->GetNumber());
        if (left->GetType() == SOURCE_MUTED_CHANNEL)
        {
            return source;
        }
        // The generator is shared only at the channel start. At an insert return it is treated
        // like other sources and the right side expects the next number.
        if (channelStart && left->GetType() == SOURCE_UTILITY && left->GetNumber() == UTILITY_SIGNAL_GENERATOR)
        {
            return source;
        }
        // With the left side on number 4, the right side is expected on number 5 of the same
        // source type.
        source.mSourceNumber = static_cast<UBYTE>(source.mSourceNumber + 1);
        return source;
    };
    auto follow = [&](cAudioRecievePoint* leftPoint, cAudioRecievePoint* rightPoint, bool channelStart) {
        // If either point is missing or the left side has no source, the right side keeps what it
        // has.
        if (leftPoint->GetType() == INVALID_TARGET || rightPoint->GetType() == INVALID_TARGET ||
            !leftPoint->GetSendPoint())
        {
            return;
        }
        const sAudioSource want = expected(leftPoint->GetSendPoint(), channelStart);
        cAudioSendPoint* source = mManager->GetSendPoint(want.mSourceType, want.mSourceNumber);
        if (!rightPoint->GetSendPoint() || !rightPoint->GetSendPoint()->IsSamePoint(source))
        {
            tasks.append({ASRPM_TASK_ASSIGN, rightPoint, source});
        }
    };
    follow(GetChannelStart(), right->GetChannelStart(), true);
    follow(GetInsertReturnPoint(), right->GetInsertReturnPoint(), false);
    return tasks;
}

// Runs on either slot of a pair with the same effect. The list is handed over even when it is
// empty.
void cChannel::UpdateLinkedAssignments()
{
    QList<sASRPMTask> tasks = FollowUpTasks();
    mManager->PerformTasks(tasks);
}
