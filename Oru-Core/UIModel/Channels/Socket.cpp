/*
 * Ties a physical connector to the one audio point behind it and answers questions about its
 * patching and parameters. Both public constructors lead to a private one that sets the connector,
 * builds the names and then has the manager create the point with the socket as its parent.
 * Changes of the point come back through the two update callbacks, which emit one common signal.
 * Patching is only described: the task functions return tasks for the caller to run. Two
 * numberings run side by side, the point number for addressing and the socket number for what the
 * user reads.
 */
#include "Oru-Core/UIModel/Channels/Socket.h"

#include "KivNet/Core/LogRoutines.h"
#include "Oru-Core/UIModel/Channels/AudioSendRecievePointManager.h"
#include "Oru-Core/UIModel/Channels/Channel.h"
#include "Oru-Core/UIModel/Channels/ChannelModelConfiguration.h"

#include <QCoreApplication>

#include <cstdio>

namespace
{
// Holds the source texts of one location: the format with a place for the direction, and the words
// for an input and an output. They are translated when used, not when the table is built.
struct sLocationText
{
    const char* mText;
    const char* mInput;
    const char* mOutput;
};

const char* const kLocationComment = "%1:'Input'/'Output'";

// Indexed directly by eSocketLocation, so the rows must keep the order of that enum and a new
// location needs its row here. The macro only marks a literal for the translation tools; marking
// "Input" and "Output" once is enough for the rows that repeat them.
const sLocationText kLocationTexts[SOCKET_LOCATIONS] = {
    {QT_TRANSLATE_NOOP("cSocket", "Rivlo %1"), QT_TRANSLATE_NOOP("cSocket", "Input"),
     QT_TRANSLATE_NOOP("cSocket", "Output")},
    {QT_TRANSLATE_NOOP("cSocket", "Rivlo Exp %1"), "Input", "Output"},
    {QT_TRANSLATE_NOOP("cSocket", "Local Exp %1"), "Input", "Output"},
    {QT_TRANSLATE_NOOP("cSocket", "Local %1"), "Input", "Output"},
    {QT_TRANSLATE_NOOP("cSocket", "Mon %1"), "Input", "Output"},
    {QT_TRANSLATE_NOOP("cSocket", "I/O Port %1"), "Input", "Output"},
    {QT_TRANSLATE_NOOP("cSocket", "USB %1"), QT_TRANSLATE_NOOP("cSocket", "Play"),
     QT_TRANSLATE_NOOP("cSocket", "Rec")},
};

// The context has to be the same as in the marked literals of the table, otherwise no translation
// is found.
QString Translate(const char* text, const char* comment = nullptr)
{
    return QCoreApplication::translate("cSocket", text, comment);
}

// Tells whether a location is one of the three whose input points share a single range, 0 to 47.
bool IsRivloLocation(eSocketLocation location)
{
    return location == SOCKET_LOCATION_STAGE_BOX || location == SOCKET_LOCATION_STAGE_BOX_EXPANDER ||
           location == SOCKET_LOCATION_LOCAL_EXPANDER;
}
} // namespace

bool cSocketEnvironment::CurrentUserHasPermission(int permission) const
{
    return !mPermissionCheck || mPermissionCheck(permission);
}

// The direction a socket does not have gets a neutral type: an invalid target here, the muted
// channel in the constructor for outputs.
cSocket::cSocket(eAudioSourceType sendType, UBYTE pointNumber, eSocketLocation location, int socketNumber,
                 cAudioSendRecievePointManager* manager, const cSocketEnvironment* environment)
    : cSocket(true, sendType, INVALID_TARGET, pointNumber, location, socketNumber, manager, environment)
{
}

cSocket::cSocket(eAudioTargetType recieveType, UBYTE pointNumber, eSocketLocation location, int socketNumber,
                 cAudioSendRecievePointManager* manager, const cSocketEnvironment* environment)
    : cSocket(false, SOURCE_MUTED_CHANNEL, recieveType, pointNumber, location, socketNumber, manager, environment)
{
}

cSocket::cSocket(bool input, eAudioSourceType sendType, eAudioTargetType recieveType, UBYTE pointNumber,
                 eSocketLocation location, int socketNumber, cAudioSendRecievePointManager* manager,
                 const cSocketEnvironment* environment)
    : QObject(nullptr)
    , cAudioRecievePointParent(PARENT_SOCKET)
    , cAudioSendPointParent(PARENT_SOCKET)
    , mManager(manager)
    , mEnvironment(environment)
    , mSendPointType(sendType)
    , mRecievePointType(recieveType)
    , mPointNumber(pointNumber)
    , mSocketNumber(socketNumber)
    , mInput(input)
    , mLocation(location)
{
    // The order counts. SetConnector reads the direction, location and point number, which are set
    // by now, and CreatePoints uses the full name in its error message, so the names are built
    // before it.
    SetConnector(SOCKET_CONNECTOR_XLR);
    BuildNames();
    CreatePoints();
}

cSocket::~cSocket()
{
    ReleaseSendPoints();
    ReleaseRecievePoints();
}

QString cSocket::LocationName(eSocketLocation location, bool input, bool withDirection)
{
    // Checked before the table is indexed, since a value past the last location has no row.
    if (location >= SOCKET_LOCATIONS)
    {
        return QStringLiteral("Unknown");
    }
    const sLocationText& text = kLocationTexts[location];
    const QString direction = withDirection ? Translate(input ? text.mInput : text.mOutput) : QString();
    // Without a direction the place in the format is filled with nothing, and trimming removes the
    // space left over: "Rivlo %1" becomes "Rivlo".
    return Translate(text.mText, kLocationComment).arg(direction).trimmed();
}

// Runs once, from the constructor, so the names stay in the language active at that moment. The
// socket number is zero-based: local input 40 reads "Local Input 41".
void cSocket::BuildNames()
{
    mLocationNameWithDirection = LocationName(mLocation, mInput, true);
    mLocationName = LocationName(mLocation, mInput, false);
    mFullName = QStringLiteral("%1 %2").arg(mLocationNameWithDirection).arg(mSocketNumber + 1);
}

// Releases what is there before adding, so the socket never ends up with more than one point.
// Without a manager it stays without a point, and the point getters then return null.
void cSocket::CreatePoints()
{
    ReleaseSendPoints();
    ReleaseRecievePoints();
    if (!mManager)
    {
        LOG_ERROR("No point manager for socket %s", qPrintable(mFullName));
        return;
    }
    if (mInput)
    {
        AddSendPoint(mSendPointType, static_cast<UBYTE>(mPointNumber), mManager, false);
    }
    else
    {
        AddRecievePoint(mRecievePointType, static_cast<UBYTE>(mPointNumber), mManager, false);
    }
}

// Clears everything derived from the previous connector before setting the new one. This matters
// because the constructor starts every socket as XLR: a local phono input briefly counts as having
// a preamp and loses it with the second call.
void cSocket::SetConnector(eSocketConnector connector)
{
    mPreampObjectName[0] = '\0';
    mHasPreamp = false;
    mPairedConnector = false;
    mConnector = connector;
    if (connector == SOCKET_CONNECTOR_XLR && mInput)
    {
        mHasPreamp = true;
        BuildPreampObjectName();
    }
    if (connector == SOCKET_CONNECTOR_PHONO_PAIR || connector == SOCKET_CONNECTOR_XLR_PAIR ||
        connector == SOCKET_CONNECTOR_USB)
    {
        mPairedConnector = true;
    }
}

// Numbers the preamp by point, not by socket: the first expander input has socket number 0 but
// point 24, and its object ends in 25. Inputs matching neither branch keep the empty name set by
// SetConnector.
void cSocket::BuildPreampObjectName()
{
    if (mLocation == SOCKET_LOCATION_LOCAL && mPointNumber < 4)
    {
        std::snprintf(mPreampObjectName, sizeof mPreampObjectName, "Surface Analogue Input, Number %02d",
                      static_cast<int>(mPointNumber + 1));
    }
    else if (IsRivloLocation(mLocation))
    {
        const std::string prefix = cChannelModelConfiguration::Current()->UnitPathPrefix();
        std::snprintf(mPreampObjectName, sizeof mPreampObjectName, "%sRemote Rivlo Analogue Input, Number %02d",
                      prefix.c_str(), static_cast<int>(mPointNumber + 1));
    }
}

// An output socket, or an input without its point, answers with the manager's muted source, so
// null comes back directly only when there is no manager. GetRecievePoint does the same with the
// invalid target.
cAudioSendPoint* cSocket::GetSendPoint() const
{
    if (mInput && !GetSendPoints().isEmpty())
    {
        return GetSendPoints().first();
    }
    return mManager ? mManager->GetMutedSource() : nullptr;
}

cAudioRecievePoint* cSocket::GetRecievePoint() const
{
    if (!mInput && !GetRecievePoints().isEmpty())
    {
        return GetRecievePoints().first();
    }
    return mManager ? mManager->GetInvalidTarget() : nullptr;
}

// Only outputs have a parameter; inputs and USB give 0. The four locations in the middle share one
// block because their points do not overlap: the highest, 63, gives 0x1057, just below the I/O
// port block.
UWORD cSocket::GetPolarityParam() const
{
    if (mInput)
    {
        return 0;
    }
    switch (mLocation)
    {
    case SOCKET_LOCATION_LOCAL:
        return static_cast<UWORD>(0x1000 + mPointNumber);
    case SOCKET_LOCATION_STAGE_BOX:
    case SOCKET_LOCATION_STAGE_BOX_EXPANDER:
    case SOCKET_LOCATION_LOCAL_EXPANDER:
    case SOCKET_LOCATION_PERSONAL_MONITOR:
        return static_cast<UWORD>(0x1018 + mPointNumber);
    case SOCKET_LOCATION_IO_PORT:
        return static_cast<UWORD>(0x1058 + mPointNumber);
    default:
        return 0;
    }
}

// The counterpart for inputs. The two blocks adjoin: point 47 of the shared range gives 0x1555 and
// local point 0 gives 0x1556, so raising the limit of 48 would run into the local inputs.
UWORD cSocket::GetSceneSafeParam() const
{
    if (!mInput)
    {
        LOG_ERROR("Can't GetSceneSafeParam for output socket");
        return 0;
    }
    if (mLocation == SOCKET_LOCATION_LOCAL && mPointNumber < 4)
    {
        return static_cast<UWORD>(0x1556 + mPointNumber);
    }
    if (IsRivloLocation(mLocation) && mPointNumber < 48)
    {
        return static_cast<UWORD>(0x1526 + mPointNumber);
    }
    LOG_ERROR("Can't GetSceneSafeParam for unhandled socket location");
    return 0;
}

// The card type is read on each call, so the answer changes when another card is fitted. Without
// an environment it is false.
bool cSocket::IsMiniMultiOutMonitorPort() const
{
    return !mInput && mLocation == SOCKET_LOCATION_IO_PORT && mSocketNumber >= 40 && mSocketNumber <= 55 &&
           mEnvironment && mEnvironment->GetOptionCardType() == cSocketEnvironment::kMiniMultiOutCard;
}

// One bit per stereo pair, in groups of sixteen sockets. Monitor socket 19 is the fourth of its
// group, so pair 1 and mask 0x02; socket 55 on the card is pair 7 and mask 0x80. A result of 0
// means the socket has no stereo link.
UBYTE cSocket::GetStereoLinkMask() const
{
    if (mLocation == SOCKET_LOCATION_PERSONAL_MONITOR)
    {
        return static_cast<UBYTE>(1u << ((mSocketNumber % 16) / 2));
    }
    if (IsMiniMultiOutMonitorPort())
    {
        return static_cast<UBYTE>(1u << ((mSocketNumber - 40) / 2));
    }
    return 0;
}

// Selects the parameter in which the bit from GetStereoLinkMask lies, so the two belong together:
// monitor socket 19 gives 0x1001. The card's sixteen sockets fill one mask of eight bits and need
// just one parameter.
UWORD cSocket::GetAviomRelativeParam() const
{
    if (mLocation == SOCKET_LOCATION_PERSONAL_MONITOR)
    {
        return static_cast<UWORD>(0x1000 + mSocketNumber / 16);
    }
    if (IsMiniMultiOutMonitorPort())
    {
        return 0x1000;
    }
    LOG_ERROR("Invalid socket for GetAviomRelativeParam");
    return 0;
}

QString cSocket::GetAviomSourceName() const
{
    if (mLocation == SOCKET_LOCATION_PERSONAL_MONITOR)
    {
        return QStringLiteral("Rivlo Master Node");
    }
    if (IsMiniMultiOutMonitorPort())
    {
        return QStringLiteral("Mini Multi-Out Set-up Option Card");
    }
    LOG_ERROR("Invalid socket for GetAviomSourceName");
    return QString();
}

sASRPMTask cSocket::CreateAssignTask(cAudioSendPoint* source) const
{
    sASRPMTask task;
    task.mKind = ASRPM_TASK_ASSIGN;
    task.mTarget = GetRecievePoint();
    task.mSource = source;
    return task;
}

// A real target gives one assign task. The invalid target means unpatching: one task that frees
// the whole source if the user may use the patch bay, otherwise one task for each destination that
// may be freed.
QList<sASRPMTask> cSocket::CreatePatchTasks(cAudioRecievePoint* target) const
{
    QList<sASRPMTask> tasks;
    cAudioSendPoint* own = GetSendPoint();
    if (target != (mManager ? mManager->GetInvalidTarget() : nullptr))
    {
        tasks.append(sASRPMTask{ASRPM_TASK_ASSIGN, target, own});
        return tasks;
    }
    if (!mEnvironment || mEnvironment->CurrentUserHasPermission(cSocketEnvironment::kPatchbayPermission))
    {
        tasks.append(sASRPMTask{ASRPM_TASK_UNASSIGN_SOURCE, nullptr, own});
        return tasks;
    }
    // Without the patch-bay permission the insert returns stay patched.
    for (cAudioRecievePoint* fed : own->GetRecievePoints())
    {
        const eAudioTargetType type = fed->GetType();
        // The second test relies on the enum order of the target types, with the insert returns of
        // the mixes lying together between these two values.
        if (type == TARGET_INPUT_INSERT_RETURNS ||
            (type >= TARGET_MONO_GROUP_INSERT_RETURNS && type <= TARGET_STEREO_MATRIX_INSERT_RETURNS_RIGHT))
        {
            continue;
        }
        tasks.append(sASRPMTask{ASRPM_TASK_UNASSIGN_TARGET, fed, nullptr});
    }
    return tasks;
}

// For an input this follows the first destination only, for an output the source feeding it. The
// parent type is checked first, so a point that belongs to something other than a channel gives
// null.
cChannel* cSocket::GetPatchedChannel() const
{
    if (mInput)
    {
        const cAudioSendPoint* own = GetSendPoint();
        if (!own || own->GetRecievePoints().isEmpty())
        {
            return nullptr;
        }
        const cAudioRecievePoint* first = own->GetRecievePoints().first();
        return first->GetParentType() == PARENT_CHANNEL ? dynamic_cast<cChannel*>(first->GetParent()) : nullptr;
    }
    const cAudioRecievePoint* own = GetRecievePoint();
    const cAudioSendPoint* feeding = own ? own->GetSendPoint() : nullptr;
    if (!feeding || feeding->GetParentType() != PARENT_CHANNEL)
    {
        return nullptr;
    }
    return dynamic_cast<cChannel*>(feeding->GetParent());
}

// True for any number of destinations other than one, so an unpatched input gives true as well.
bool cSocket::HasSeveralDestinations() const
{
    return mInput && GetSendPoint() && GetSendPoint()->GetRecievePoints().size() != 1;
}

void cSocket::RecievePointsUpdated()
{
    emit SocketAudioChanged();
}

void cSocket::SendPointsUpdated()
{
    emit SocketAudioChanged();
}
