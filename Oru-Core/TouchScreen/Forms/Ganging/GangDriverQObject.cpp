/*
 * Keeps a local copy of one channel gang in step with the engine, in both directions. The setters
 * change the copy and raise a pending flag, and ActionTick later turns the whole copy into one
 * message. EntrypointMessage parses what the engine sends, replaces the copy and signals the page.
 * WriteGang and ParseGang share one byte layout, so a change to one needs the same change in the
 * other.
 */
#include "Oru-Core/TouchScreen/Forms/Ganging/GangDriverQObject.h"

#include "Common/AddressBook/EngineParameters.h"
#include "KivNet/Core/KivNetMessage.h"
#include "KivNet/Core/SystemBuilder.h"
#include "KivNet/Core/ValueConversions.h"
#include "Oru-Core/UIModel/Channels/ChannelModelConfiguration.h"


namespace
{
QByteArray DriverName(UBYTE gang)
{
    return QByteArrayLiteral("Ganging Form Gang Driver ") + QByteArray::number(gang);
}

// Byte 0 holds the strip type, so the members start at 1. With eight members the attributes start
// at 1 + 8 = 9, and the 13th flag is byte 21, the last of the 22.
constexpr int kMembersOffset = 1;
constexpr int kAttributesOffset = kMembersOffset + sChannelGang::kMembers;
} // namespace

cGangDriverQObject::cGangDriverQObject(UBYTE gang, QObject* parent)
    : QObject(parent)
    , cNetObject(DriverName(gang).constData(), 1, true, false)
    , mGang(gang)
{
    setObjectName(QString::fromLatin1(GetName()));
    // GetGangMembers ends its list only at kEmpty, so a slot left at 0 would count as channel
    // number 0.
    std::fill(std::begin(mSettings.mMembers), std::end(mSettings.mMembers), sChannelGang::kEmpty);
    mSettings.mAttributes[GANG_FADER] = 1;
    mSettings.mAttributes[GANG_MUTE] = 1;
    const std::string source = cChannelModelConfiguration::Current()->UnitPathPrefix() + kGangingObject;
    // By hand: a driver of no form, one a gang, whose method of the ganging object is counted from the gang.
    AddParameterLink(source.c_str(), static_cast<UWORD>(sChannelGangingParameters::P_FIRST_GANG + gang), GetName(),
                     M_GANG, true, false, true);
}

cGangDriverQObject::~cGangDriverQObject()
{
    // Done here while the locks and the settings still exist; the base class destructors run only
    // after they are gone.
    Unregister();
}

QList<sChannelStripKey> cGangDriverQObject::GetGangMembers() const
{
    const std::lock_guard<std::mutex> lock(mSettingsLock);
    QList<sChannelStripKey> keys;
    for (UBYTE member : mSettings.mMembers)
    {
        // The members are packed from the front, so the first empty slot ends the list: 3, 7, 255,
        // 9 gives channels 3 and 7.
        if (member == sChannelGang::kEmpty)
        {
            break;
        }
        sChannelStripKey key;
        key.mType = static_cast<eChannelStripType>(mSettings.mStripType & 0xFF);
        key.mNumber = member;
        keys.append(key);
    }
    return keys;
}

cGangDriverQObject::tAttributes cGangDriverQObject::GetGangAttributes() const
{
    const std::lock_guard<std::mutex> lock(mSettingsLock);
    tAttributes attributes{};
    for (int i = 0; i < GANG_ATTRIBUTE_COUNT; ++i)
    {
        attributes[i] = mSettings.mAttributes[i] != 0;
    }
    return attributes;
}

sChannelGang cGangDriverQObject::GetGangSettings() const
{
    const std::lock_guard<std::mutex> lock(mSettingsLock);
    return mSettings;
}

bool cGangDriverQObject::IsChannelInGang(const sChannelStripKey& key) const
{
    // Searches a copy. GetGangMembers takes the settings lock itself, and as that mutex is not
    // recursive, holding it here as well would deadlock.
    const QList<sChannelStripKey> members = GetGangMembers();
    return members.contains(key);
}

void cGangDriverQObject::StoreMembers(const QList<sChannelStripKey>& keys)
{
    // Cleared first, so a list shorter than the last one leaves no old members behind it.
    std::fill(std::begin(mSettings.mMembers), std::end(mSettings.mMembers), sChannelGang::kEmpty);
    if (keys.isEmpty())
    {
        mSettings.mStripType = STRIP_NONE;
        return;
    }
    // Only the first key's type is kept, so the keys have to be of one type. Of ten keys, the last
    // two are dropped.
    mSettings.mStripType = keys.first().mType;
    for (int i = 0; i < keys.size() && i < sChannelGang::kMembers; ++i)
    {
        mSettings.mMembers[i] = keys.at(i).mNumber;
    }
}

void cGangDriverQObject::StoreAttributes(const tAttributes& attributes)
{
    for (int i = 0; i < GANG_ATTRIBUTE_COUNT; ++i)
    {
        mSettings.mAttributes[i] = BoolToUBYTE(attributes[i]);
    }
}

// Called with the settings lock held, which gives the same lock order as the tick. A second change
// before the tick finds the flag already up, and one message carries both.
void cGangDriverQObject::MarkSendPending()
{
    const std::lock_guard<std::mutex> lock(mSendLock);
    mSendPending = true;
}

void cGangDriverQObject::SetGangMembers(const QList<sChannelStripKey>& keys)
{
    const std::lock_guard<std::mutex> lock(mSettingsLock);
    StoreMembers(keys);
    MarkSendPending();
}

void cGangDriverQObject::SetGangAttributes(const tAttributes& attributes)
{
    const std::lock_guard<std::mutex> lock(mSettingsLock);
    StoreAttributes(attributes);
    MarkSendPending();
}

void cGangDriverQObject::SetGangMembersAndAttributes(const QList<sChannelStripKey>& keys, const tAttributes& attributes)
{
    // One hold of the lock covers both parts, so the tick cannot send the new members with the old
    // attributes.
    const std::lock_guard<std::mutex> lock(mSettingsLock);
    StoreMembers(keys);
    StoreAttributes(attributes);
    MarkSendPending();
}

bool cGangDriverQObject::IsSendPending() const
{
    const std::lock_guard<std::mutex> lock(mSendLock);
    return mSendPending;
}

void cGangDriverQObject::WriteGang(const sChannelGang& gang, cKivNetMessage& message)
{
    message.SetUBYTE(static_cast<UBYTE>(gang.mStripType & 0xFF), 0);
    for (int i = 0; i < sChannelGang::kMembers; ++i)
    {
        message.SetUBYTE(gang.mMembers[i], kMembersOffset + i);
    }
    for (int i = 0; i < GANG_ATTRIBUTE_COUNT; ++i)
    {
        message.SetUBYTE(BoolToUBYTE(gang.mAttributes[i] != 0), kAttributesOffset + i);
    }
}

bool cGangDriverQObject::ParseGang(const cKivNetMessage& message, sChannelGang* gang)
{
    // Checked before the first write, so a short message leaves the caller's gang as it was.
    if (!message.HasBytes(sChannelGang::kWireSize))
    {
        return false;
    }
    gang->mStripType = message.GetUBYTE(0);
    for (int i = 0; i < sChannelGang::kMembers; ++i)
    {
        gang->mMembers[i] = message.GetUBYTE(kMembersOffset + i);
    }
    for (int i = 0; i < GANG_ATTRIBUTE_COUNT; ++i)
    {
        gang->mAttributes[i] = BoolToUBYTE(UBYTEToBool(message.GetUBYTE(kAttributesOffset + i)));
    }
    return true;
}

void cGangDriverQObject::ActionTick()
{
    // The dispatch thread never waits for the page: a busy lock leaves the send to the next tick. The settings are
    // held while the message is made, so it never mixes old and new settings, and a change made meanwhile stays
    // pending.
    if (!IsSendPending() || !mSettingsLock.try_lock())
    {
        return;
    }
    if (!mSendLock.try_lock())
    {
        // The settings lock was taken by try_lock without a guard, so this early way out has to
        // release it by hand.
        mSettingsLock.unlock();
        return;
    }
    cKivNetMessage& message = StartOwnChange(M_GANG, sChannelGang::kWireSize);
    WriteGang(mSettings, message);
    InformListeners(&message);
    // Lowered before the locks are released: a setter waiting for the settings lock raises it
    // again afterwards, and its change goes out on a later tick.
    mSendPending = false;
    mSendLock.unlock();
    mSettingsLock.unlock();
}

void cGangDriverQObject::EntrypointMessage(cKivNetMessage* message)
{
    if (message->mMethod != M_GANG)
    {
        cNetObject::EntrypointMessage(message);
        return;
    }
    // A short message is refused whole (logged), so nothing is read past its data.
    if (!RequireLength(message, sChannelGang::kWireSize))
    {
        return;
    }
    // Parsed into a local, so the settings lock is held only for the copy.
    sChannelGang received;
    ParseGang(*message, &received);
    {
        const std::lock_guard<std::mutex> lock(mSettingsLock);
        mSettings = received;
    }
    // Emitted after the lock is released, because a slot run directly from here may call the
    // getters, which take the same lock.
    emit ReceivedNewGangSettings();
}
