#pragma once

#include "Oru-Core/UIModel/Channels/AudioRecievePoint.h"
#include "Oru-Core/UIModel/Channels/AudioSendPoint.h"
#include "Oru-Core/UIModel/Channels/AudioSendRecievePointTask.h"

#include <QList>
#include <QObject>
#include <QString>

#include <atomic>
#include <functional>
#include <utility>

class cAudioSendRecievePointManager;
class cChannel;

// Where a socket is.
enum eSocketLocation : ULONG
{
    SOCKET_LOCATION_STAGE_BOX = 0,
    SOCKET_LOCATION_STAGE_BOX_EXPANDER = 1,
    SOCKET_LOCATION_LOCAL_EXPANDER = 2,
    SOCKET_LOCATION_LOCAL = 3,
    SOCKET_LOCATION_PERSONAL_MONITOR = 4,
    SOCKET_LOCATION_IO_PORT = 5,
    SOCKET_LOCATION_USB = 6,
    SOCKET_LOCATIONS = 7,
};

// The connector drawn for a socket.
enum eSocketConnector : ULONG
{
    SOCKET_CONNECTOR_XLR = 0,
    SOCKET_CONNECTOR_PHONO = 1,
    SOCKET_CONNECTOR_NONE = 2,
    SOCKET_CONNECTOR_PHONO_PAIR = 3,
    SOCKET_CONNECTOR_XLR_PAIR = 4,
    SOCKET_CONNECTOR_USB = 5,
};

// What a socket asks of the rest of the user interface: the logged-in user's permissions and the type of the
// fitted option card. The owner of the sockets hands both down: a permission check (every permission is granted
// while there is none; set it before the sockets are used) and the card type whenever it changes (0, none,
// until then). Both are read on the screens' thread; the card type may be set on any thread.
class cSocketEnvironment
{
public:
    static constexpr int kPatchbayPermission = 31;
    static constexpr ULONG kMiniMultiOutCard = 4;

    using tPermissionCheck = std::function<bool(int permission)>;

    virtual ~cSocketEnvironment() = default;
    virtual bool CurrentUserHasPermission(int permission) const;
    void SetPermissionCheck(tPermissionCheck check) { mPermissionCheck = std::move(check); }
    // The fitted option card's type; 0 (none) while no card is known.
    virtual ULONG GetOptionCardType() const { return mOptionCardType.load(std::memory_order_relaxed); }
    void SetOptionCardType(ULONG type) { mOptionCardType.store(type, std::memory_order_relaxed); }

private:
    tPermissionCheck mPermissionCheck;
    std::atomic<ULONG> mOptionCardType{0};
};

// One physical audio input or output as the screens show it. An input socket owns one send point of the point
// manager, an output socket one receive point; around it the socket keeps its names ("Local Input 41"), its
// connector, the preamp object behind an XLR input and the parameter numbers of its polarity, scene safe and
// personal-monitor stereo link in other objects. Every change of its point's assignment emits
// SocketAudioChanged. Texts are translated in the context "cSocket".
class cSocket : public QObject, public cAudioRecievePointParent, public cAudioSendPointParent
{
    Q_OBJECT

public:
    static constexpr int kPreampNameSize = 128;

    // An input socket (send point of the type and number) or an output socket (receive point).
    cSocket(eAudioSourceType sendType, UBYTE pointNumber, eSocketLocation location, int socketNumber,
            cAudioSendRecievePointManager* manager, const cSocketEnvironment* environment);
    cSocket(eAudioTargetType recieveType, UBYTE pointNumber, eSocketLocation location, int socketNumber,
            cAudioSendRecievePointManager* manager, const cSocketEnvironment* environment);
    ~cSocket() override;

    void SetConnector(eSocketConnector connector);

    bool IsInput() const { return mInput; }
    bool HasPairedConnector() const { return mPairedConnector; }
    bool HasPreamp() const { return mHasPreamp; }
    eSocketLocation GetLocation() const { return mLocation; }
    eSocketConnector GetConnector() const { return mConnector; }
    int GetSocketNumber() const { return mSocketNumber; }
    ULONG GetPointNumber() const { return mPointNumber; }
    const QString& GetLocationNameWithDirection() const { return mLocationNameWithDirection; }
    const QString& GetFullName() const { return mFullName; }
    const QString& GetLocationName() const { return mLocationName; }
    const char* GetPreampObjectName() const { return mPreampObjectName; }

    // The location text ("Rivlo %1" with the direction word; "Unknown" for another location).
    static QString LocationName(eSocketLocation location, bool input, bool withDirection);

    cAudioSendPoint* GetSendPoint() const;
    cAudioRecievePoint* GetRecievePoint() const;

    UWORD GetPolarityParam() const;
    UWORD GetSceneSafeParam() const;
    bool IsMiniMultiOutMonitorPort() const;
    UBYTE GetStereoLinkMask() const;
    UWORD GetAviomRelativeParam() const;
    QString GetAviomSourceName() const;

    sASRPMTask CreateAssignTask(cAudioSendPoint* source) const;
    QList<sASRPMTask> CreatePatchTasks(cAudioRecievePoint* target) const;
    cChannel* GetPatchedChannel() const;
    bool HasSeveralDestinations() const;

    void RecievePointsUpdated() override;
    void SendPointsUpdated() override;
    QString GetSocketDisplayName() const override { return mFullName; }

signals:
    void SocketAudioChanged();

private:
    cSocket(bool input, eAudioSourceType sendType, eAudioTargetType recieveType, UBYTE pointNumber,
            eSocketLocation location, int socketNumber, cAudioSendRecievePointManager* manager,
            const cSocketEnvironment* environment);
    void BuildNames();
    void BuildPreampObjectName();
    void CreatePoints();

    cAudioSendRecievePointManager* mManager;
    const cSocketEnvironment* mEnvironment;
    eAudioSourceType mSendPointType;
    eAudioTargetType mRecievePointType;
    ULONG mPointNumber;
    int mSocketNumber;
    bool mInput;
    bool mPairedConnector = false;
    bool mHasPreamp = false;
    QString mLocationNameWithDirection;
    QString mFullName;
    QString mLocationName;
    char mPreampObjectName[kPreampNameSize] = {};
    eSocketLocation mLocation;
    eSocketConnector mConnector = SOCKET_CONNECTOR_XLR;
};
