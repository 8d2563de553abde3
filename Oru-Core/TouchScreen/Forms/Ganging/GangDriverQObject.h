#pragma once

#include "Common/AddressBook/EngineObjectNameTable.h"
#include "Common/Audio/Routing/ChannelGanging.h"
#include "Common/Shared/ChannelStripType.h"
#include "KivNet/Core/NetObject.h"

#include <QList>
#include <QObject>

#include <array>
#include <mutex>

// The ganging page's link to one of the engine's eight channel gangs ("Channel Ganging", parameter 0x1000 + gang):
// it keeps a copy of the gang, takes every gang message the engine sends for it (announced by
// ReceivedNewGangSettings) and sends what the page applies on the next action tick, at most one message a tick
// with the latest settings. A received message is never sent back.
//
// Gang message, 22 bytes both ways: the strip type (its low byte), the eight members (255: empty) and the 13
// attribute flags (0 or 1). The page calls the getters and setters on the GUI thread; the messages and the tick run
// on the dispatch thread. The settings lock guards the copy, the send lock the pending send; the tick only tries
// them, settings first. Both are standard mutexes, so the thread checker sees the hand-over they make.
class cGangDriverQObject : public QObject, public cNetObject
{
    Q_OBJECT

public:
    static constexpr const char* kGangingObject = ObjectNameFormat(OBJECT_CHANNEL_GANGING);
    static constexpr UWORD M_GANG = PARAMETER_BASE + 0;
    using tAttributes = std::array<bool, GANG_ATTRIBUTE_COUNT>;

    // Create it under the registry lock.
    explicit cGangDriverQObject(UBYTE gang, QObject* parent = nullptr);
    ~cGangDriverQObject() override;

    UBYTE GetGangNumber() const { return mGang; }
    // One key per member up to the first empty entry.
    QList<sChannelStripKey> GetGangMembers() const;
    tAttributes GetGangAttributes() const;
    bool IsChannelInGang(const sChannelStripKey& key) const;
    sChannelGang GetGangSettings() const;

    // The strip type of the first key and the numbers of the first eight keys; an empty list empties the gang.
    void SetGangMembers(const QList<sChannelStripKey>& keys);
    void SetGangAttributes(const tAttributes& attributes);
    void SetGangMembersAndAttributes(const QList<sChannelStripKey>& keys, const tAttributes& attributes);
    bool IsSendPending() const;

    void EntrypointMessage(cKivNetMessage* message) override;
    void ActionTick() override;

    // The gang of a 22-byte message (false for a shorter one), and the message of a gang.
    static bool ParseGang(const cKivNetMessage& message, sChannelGang* gang);
    static void WriteGang(const sChannelGang& gang, cKivNetMessage& message);

signals:
    void ReceivedNewGangSettings();

private:
    // Both under the settings lock.
    void StoreMembers(const QList<sChannelStripKey>& keys);
    void StoreAttributes(const tAttributes& attributes);
    void MarkSendPending();

    UBYTE mGang;
    sChannelGang mSettings;
    mutable std::mutex mSendLock;
    bool mSendPending = false;
    mutable std::mutex mSettingsLock;
};
