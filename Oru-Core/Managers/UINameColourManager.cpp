#include "Oru-Core/Managers/UINameColourManager.h"

#include "Common/Audio/Engine/EngineObjectNames.h"
#include "KivNet/Core/LogRoutines.h"
#include "KivNet/Core/SystemBuilder.h"
#include "Oru-Core/Common/Channels/ChannelModelConfiguration.h"
#include "Oru-Core/Managers/OruUIUtility.h"

#include <algorithm>

namespace
{
// One table per strip type (the two main types share one): its channels, this manager's first name and colour
// parameters, the engine object it links to and that object's first name and colour parameters.
struct sTableRow
{
    eChannelStripType mType;
    UBYTE mChannels;
    UWORD mFirstName;
    UWORD mFirstColour;
    eEngineObject mObject;
    bool mWithUnitPrefix;
    UWORD mObjectFirstName;
    UWORD mObjectFirstColour;
};

constexpr sTableRow kTables[] = {
    {STRIP_INPUT, 48, 0x1000, 0x1030, OBJECT_INPUT_NAME_COLOURS, true, 0x1000, 0x1030},
    {STRIP_MONO_GROUP, 30, 0x1060, 0x107E, OBJECT_MONO_GROUP_NAME_COLOURS, true, 0x1000, 0x101E},
    {STRIP_STEREO_GROUP, 15, 0x109C, 0x10AB, OBJECT_STEREO_GROUP_NAME_COLOURS, true, 0x1000, 0x100F},
    {STRIP_MONO_AUX, 30, 0x10BA, 0x10D8, OBJECT_MONO_AUX_NAME_COLOURS, true, 0x1000, 0x101E},
    {STRIP_STEREO_AUX, 15, 0x10F6, 0x1105, OBJECT_STEREO_AUX_NAME_COLOURS, true, 0x1000, 0x100F},
    {STRIP_MONO_FX_SEND, 8, 0x1114, 0x111C, OBJECT_MONO_FX_SEND_NAME_COLOURS, true, 0x1000, 0x1008},
    {STRIP_STEREO_FX_SEND, 8, 0x1124, 0x112C, OBJECT_STEREO_FX_SEND_NAME_COLOURS, true, 0x1000, 0x1008},
    {STRIP_STEREO_MAIN, 3, 0x1134, 0x1137, OBJECT_MAIN_NAME_COLOURS, true, 0x1000, 0x1003},
    {STRIP_MONO_MATRIX, 20, 0x113A, 0x114E, OBJECT_MONO_MATRIX_NAME_COLOURS, true, 0x1000, 0x1014},
    {STRIP_STEREO_MATRIX, 10, 0x1162, 0x116C, OBJECT_STEREO_MATRIX_NAME_COLOURS, true, 0x1000, 0x100A},
    {STRIP_FX_RETURN, 8, 0x1176, 0x117E, OBJECT_FX_RETURN_NAME_COLOURS, true, 0x1000, 0x1008},
    {STRIP_DCA, 16, 0x1186, 0x1196, OBJECT_DCA_NAME_COLOURS, true, 0x1000, 0x1010},
    {STRIP_MONO_WEDGE, 1, 0x11A6, 0x11A8, OBJECT_MONITOR_NAME_COLOURS, true, 0x1000, 0x1002},
    {STRIP_STEREO_IEM, 1, 0x11A7, 0x11A9, OBJECT_MONITOR_NAME_COLOURS, true, 0x1001, 0x1003},
    {STRIP_MIDI_STRIP, 32, 0x11AA, 0x11CA, OBJECT_MIDI_STRIP_NAME_COLOURS, false, 0x1000, 0x1020},
};
constexpr int kNumberOfTables = static_cast<int>(sizeof kTables / sizeof kTables[0]);

// The row of each strip type 0 to 16 (-1: no table).
constexpr int kRowOfType[] = {-1, 0, 1, 2, 3, 4, 5, 6, 7, 7, 8, 9, 10, 11, 12, 13, 14};
constexpr int kNumberOfTypes = static_cast<int>(sizeof kRowOfType / sizeof kRowOfType[0]);

bool IsMonitor(eChannelStripType type)
{
    return type == STRIP_MONO_WEDGE || type == STRIP_STEREO_IEM;
}

template <typename T> void AppendOnce(std::vector<T>& list, const T& item)
{
    if (std::find(list.begin(), list.end(), item) == list.end())
    {
        list.push_back(item);
    }
}

template <typename T> void RemoveFirst(std::vector<T*>& list, T* item)
{
    const auto found = std::find(list.begin(), list.end(), item);
    if (found != list.end())
    {
        list.erase(found);
    }
}

// The even input of a stereo-linked pair, whose odd partner must hear of its changes too.
bool IsLinkedLeftInput(const sChannelStripKey& key)
{
    return key.mType == STRIP_INPUT && key.mNumber % 2 == 0 &&
           cChannelModelConfiguration::Current()->IsInputPairStereo(key.mNumber / 2);
}

std::atomic<cUINameColourManager*> sInstance{nullptr};
} // namespace

cUINameColourManager::cUINameColourManager(const QString& unitPathPrefix, const char* name)
    : QObject(nullptr)
    , cNetObject(name, kNumberOfParameters, true, false)
{
    mTables.resize(kNumberOfTables);
    for (int row = 0; row < kNumberOfTables; ++row)
    {
        mTables[row].resize(kTables[row].mChannels);
    }
    QueueLinks(unitPathPrefix);
    sInstance.store(this);
}

cUINameColourManager::~cUINameColourManager()
{
    cUINameColourManager* self = this;
    sInstance.compare_exchange_strong(self, nullptr);
    Unregister();
}

int cUINameColourManager::GetChannelCount(eChannelStripType type)
{
    return type < kNumberOfTypes && kRowOfType[type] >= 0 ? kTables[kRowOfType[type]].mChannels : 0;
}

cUINameColourManager* cUINameColourManager::Instance()
{
    return sInstance.load();
}

void cUINameColourManager::QueueLinks(const QString& unitPathPrefix)
{
    const std::string prefix = unitPathPrefix.toStdString();
    for (int row = 0; row < kNumberOfTables; ++row)
    {
        const sTableRow& table = kTables[row];
        const std::string object = (table.mWithUnitPrefix ? prefix : std::string()) + ObjectName(table.mObject);
        // The monitor's names are the engine's: they come here and never go back.
        const bool nameBothWays = !IsMonitor(table.mType);
        for (UWORD n = 0; n < table.mChannels; ++n)
        {
            AddParameterLink(object.c_str(), static_cast<UWORD>(table.mObjectFirstName + n), GetName(),
                             static_cast<UWORD>(table.mFirstName + n), nameBothWays, false, true);
            AddParameterLink(object.c_str(), static_cast<UWORD>(table.mObjectFirstColour + n), GetName(),
                             static_cast<UWORD>(table.mFirstColour + n), true, false, true);
        }
    }
}

cUINameColourManager::sSlot cUINameColourManager::SlotOf(eChannelStripType type, UBYTE number)
{
    sSlot slot;
    if (type >= kNumberOfTypes || kRowOfType[type] < 0)
    {
        return slot;
    }
    const int row = kRowOfType[type];
    const int index = IsMonitor(type) ? 0 : number;
    if (index >= kTables[row].mChannels)
    {
        return slot;
    }
    slot.mRow = row;
    slot.mSlot = index;
    return slot;
}

sChannelStripKey cUINameColourManager::KeyOf(int row, int slot)
{
    sChannelStripKey key;
    key.mType = kTables[row].mType;
    key.mNumber = static_cast<UBYTE>(slot);
    if (key.mType == STRIP_STEREO_MAIN && slot == 2)
    {
        key.mType = STRIP_MONO_MAIN;
    }
    return key;
}

sChannelStripKey cUINameColourManager::ReadKey(eChannelStripType type, UBYTE number)
{
    sChannelStripKey key{type, number};
    if (type == STRIP_INPUT && number % 2 != 0 && cChannelModelConfiguration::Current()->IsInputPairStereo(number / 2))
    {
        key.mNumber = static_cast<UBYTE>(number - 1);
    }
    return key;
}

QString cUINameColourManager::GetName(eChannelStripType type, UBYTE number) const
{
    if (type == STRIP_NONE)
    {
        return QStringLiteral("Unused");
    }
    const sChannelStripKey key = ReadKey(type, number);
    const sSlot slot = SlotOf(key.mType, key.mNumber);
    if (!slot.Valid())
    {
        LOG_ERROR("Unhandled channel strip type, %d, %d", static_cast<int>(type), static_cast<int>(number));
        return QStringLiteral("NoName");
    }
    std::lock_guard<std::mutex> lock(mValueMutex);
    return Entry(slot).mName;
}

eLCDBacklightColours cUINameColourManager::GetLCDBacklightColour(eChannelStripType type, UBYTE number) const
{
    if (type == STRIP_NONE)
    {
        return LCD_BACKLIGHT_OFF;
    }
    const sChannelStripKey key = ReadKey(type, number);
    const sSlot slot = SlotOf(key.mType, key.mNumber);
    if (!slot.Valid())
    {
        LOG_ERROR("Unhandeled channel strip type, %d, %d", static_cast<int>(type), static_cast<int>(number));
        return LCD_BACKLIGHT_OFF;
    }
    std::lock_guard<std::mutex> lock(mValueMutex);
    return Entry(slot).mColour;
}

QColor cUINameColourManager::GetColour(eChannelStripType type, UBYTE number) const
{
    return cOruUIUtility::GetBacklightQColor(GetLCDBacklightColour(type, number));
}

// Local changes.

void cUINameColourManager::SetName(const sChannelStripKey& key, const QString& name)
{
    SetNamesAndColours({{key, name}});
}

void cUINameColourManager::ResetName(const sChannelStripKey& key)
{
    const bool numbered = (key.mType >= STRIP_INPUT && key.mType <= STRIP_DCA) || key.mType == STRIP_MIDI_STRIP;
    SetName(key, numbered ? QString::number(key.mNumber + 1) : QStringLiteral("NoName"));
}

void cUINameColourManager::SetNamesAndColours(const std::vector<std::pair<sChannelStripKey, QString>>& names)
{
    std::vector<sNameChangeEvent> events;
    {
        std::lock_guard<std::mutex> lock(mNamesMutex);
        mNameTracking = true;
        mNameSending = true;
        for (const auto& pair : names)
        {
            StoreLocalName(pair.first, pair.second);
        }
        MoveNameSendsToPending();
        events = CreateNameChangeEvents();
    }
    TellNameListeners(events);
}

void cUINameColourManager::SetLCDBacklightColour(const sChannelStripKey& key, eLCDBacklightColours colour)
{
    SetLCDBacklightColours({{key, colour}});
}

void cUINameColourManager::SetLCDBacklightColours(
    const std::vector<std::pair<sChannelStripKey, eLCDBacklightColours>>& colours)
{
    std::vector<sColourChangeEvent> events;
    {
        std::lock_guard<std::mutex> lock(mColoursMutex);
        mColourTracking = true;
        mColourSending = true;
        for (const auto& pair : colours)
        {
            StoreColour(pair.first, pair.second, true);
        }
        MoveColourSendsToPending();
        events = CreateColourChangeEvents();
    }
    TellColourListeners(events);
}

void cUINameColourManager::StoreLocalName(const sChannelStripKey& key, const QString& name)
{
    if (IsMonitor(key.mType))
    {
        return;
    }
    StoreName(key, name, true);
}

void cUINameColourManager::StoreName(const sChannelStripKey& key, const QString& name, bool send)
{
    const sSlot slot = SlotOf(key.mType, key.mNumber);
    if (!slot.Valid())
    {
        return;
    }
    {
        std::lock_guard<std::mutex> lock(mValueMutex);
        if (Entry(slot).mName == name)
        {
            return;
        }
        Entry(slot).mName = name;
    }
    const sChannelStripKey stored = KeyOf(slot.mRow, slot.mSlot);
    if (mNameTracking)
    {
        std::lock_guard<std::mutex> lock(mNameListenerMutex);
        AppendOnce(mNameEvents, stored);
    }
    if (send && mNameSending)
    {
        AppendOnce(mNameSends, stored);
    }
}

void cUINameColourManager::StoreColour(const sChannelStripKey& key, eLCDBacklightColours colour, bool send)
{
    const sSlot slot = SlotOf(key.mType, key.mNumber);
    if (!slot.Valid())
    {
        return;
    }
    {
        std::lock_guard<std::mutex> lock(mValueMutex);
        if (Entry(slot).mColour == colour)
        {
            return;
        }
        Entry(slot).mColour = colour;
    }
    const sChannelStripKey stored = KeyOf(slot.mRow, slot.mSlot);
    if (mColourTracking)
    {
        std::lock_guard<std::mutex> lock(mColourListenerMutex);
        AppendOnce(mColourEvents, stored);
    }
    if (send && mColourSending)
    {
        AppendOnce(mColourSends, stored);
    }
}

void cUINameColourManager::MoveNameSendsToPending()
{
    {
        std::lock_guard<std::mutex> lock(mPendingNamesMutex);
        mPendingNames.insert(mPendingNames.end(), mNameSends.begin(), mNameSends.end());
        mNamesPending.store(true);
    }
    mNameSends.clear();
    mNameSending = false;
}

void cUINameColourManager::MoveColourSendsToPending()
{
    {
        std::lock_guard<std::mutex> lock(mPendingColoursMutex);
        mPendingColours.insert(mPendingColours.end(), mColourSends.begin(), mColourSends.end());
        mColoursPending.store(true);
    }
    mColourSends.clear();
    mColourSending = false;
}

// Events.

std::vector<cUINameColourManager::sNameChangeEvent> cUINameColourManager::CreateNameChangeEvents()
{
    std::vector<sNameChangeEvent> events;
    std::lock_guard<std::mutex> lock(mNameListenerMutex);
    if (!mNameTracking)
    {
        LOG_ERROR("Not tracking name changes");
    }
    for (size_t i = 0; i < mNameEvents.size(); ++i)
    {
        const sChannelStripKey key = mNameEvents[i];
        if (IsLinkedLeftInput(key))
        {
            AppendOnce(mNameEvents, sChannelStripKey{STRIP_INPUT, static_cast<UBYTE>(key.mNumber + 1)});
        }
        const sSlot slot = SlotOf(key.mType, key.mNumber);
        if (!slot.Valid())
        {
            continue;
        }
        const QString name = GetName(key.mType, key.mNumber);
        for (cNameChangeListener* listener : Entry(slot).mNameListeners)
        {
            events.push_back({listener, key.mType, key.mNumber, name});
        }
    }
    mNameEvents.clear();
    mNameTracking = false;
    return events;
}

std::vector<cUINameColourManager::sColourChangeEvent> cUINameColourManager::CreateColourChangeEvents()
{
    std::vector<sColourChangeEvent> events;
    std::lock_guard<std::mutex> lock(mColourListenerMutex);
    if (!mColourTracking)
    {
        LOG_ERROR("Not tracking colour changes");
    }
    for (size_t i = 0; i < mColourEvents.size(); ++i)
    {
        const sChannelStripKey key = mColourEvents[i];
        if (IsLinkedLeftInput(key))
        {
            AppendOnce(mColourEvents, sChannelStripKey{STRIP_INPUT, static_cast<UBYTE>(key.mNumber + 1)});
        }
        const sSlot slot = SlotOf(key.mType, key.mNumber);
        if (!slot.Valid())
        {
            continue;
        }
        const eLCDBacklightColours colour = GetLCDBacklightColour(key.mType, key.mNumber);
        for (cColourChangeListener* listener : Entry(slot).mColourListeners)
        {
            events.push_back({listener, key.mType, key.mNumber, colour});
        }
    }
    mColourEvents.clear();
    mColourTracking = false;
    return events;
}

void cUINameColourManager::TellNameListeners(const std::vector<sNameChangeEvent>& events)
{
    for (const sNameChangeEvent& event : events)
    {
        event.mListener->NameChanged(sChannelStripKey{event.mType, event.mNumber}, event.mName);
    }
}

void cUINameColourManager::TellColourListeners(const std::vector<sColourChangeEvent>& events)
{
    for (const sColourChangeEvent& event : events)
    {
        event.mListener->ColourChanged(sChannelStripKey{event.mType, event.mNumber}, event.mColour);
    }
}

// Listeners.

void cUINameColourManager::AddNameChangeListener(cNameChangeListener* listener, const sChannelStripKey& key)
{
    const sSlot slot = SlotOf(key.mType, key.mNumber);
    if (!slot.Valid())
    {
        return;
    }
    std::lock_guard<std::mutex> lock(mNameListenerMutex);
    AppendOnce(Entry(slot).mNameListeners, listener);
}

void cUINameColourManager::RemoveNameChangeListener(cNameChangeListener* listener, const sChannelStripKey& key)
{
    const sSlot slot = SlotOf(key.mType, key.mNumber);
    if (!slot.Valid())
    {
        return;
    }
    std::lock_guard<std::mutex> lock(mNameListenerMutex);
    RemoveFirst(Entry(slot).mNameListeners, listener);
}

void cUINameColourManager::AddColourChangeListener(cColourChangeListener* listener, const sChannelStripKey& key)
{
    const sSlot slot = SlotOf(key.mType, key.mNumber);
    if (!slot.Valid())
    {
        return;
    }
    std::lock_guard<std::mutex> lock(mColourListenerMutex);
    AppendOnce(Entry(slot).mColourListeners, listener);
}

void cUINameColourManager::RemoveColourChangeListener(cColourChangeListener* listener, const sChannelStripKey& key)
{
    const sSlot slot = SlotOf(key.mType, key.mNumber);
    if (!slot.Valid())
    {
        return;
    }
    std::lock_guard<std::mutex> lock(mColourListenerMutex);
    RemoveFirst(Entry(slot).mColourListeners, listener);
}

// Messages.

void cUINameColourManager::EntrypointMessage(cKivNetMessage* message)
{
    const UWORD method = message->mMethod;
    for (int row = 0; row < kNumberOfTables; ++row)
    {
        const sTableRow& table = kTables[row];
        if (method >= table.mFirstName && method < table.mFirstName + table.mChannels)
        {
            NameMessage(message, KeyOf(row, method - table.mFirstName));
            return;
        }
        if (method >= table.mFirstColour && method < table.mFirstColour + table.mChannels)
        {
            ColourMessage(message, KeyOf(row, method - table.mFirstColour));
            return;
        }
    }
    cNetObject::EntrypointMessage(message);
}

void cUINameColourManager::NameMessage(cKivNetMessage* message, const sChannelStripKey& key)
{
    // The name runs to its first NUL or to the message's end, whichever comes first.
    const UBYTE* data = message->GetDataPointer();
    const int length = message->GetLength();
    int end = 0;
    while (end < length && data[end] != 0)
    {
        ++end;
    }
    const QString name = QString::fromLatin1(reinterpret_cast<const char*>(data), end);
    std::vector<sNameChangeEvent> events;
    {
        // Only a name that differs from the stored one is recorded; nothing is queued, so nothing is echoed.
        std::lock_guard<std::mutex> lock(mNamesMutex);
        mNameTracking = true;
        StoreName(key, name, false);
        events = CreateNameChangeEvents();
    }
    TellNameListeners(events);
    InformListeners(message);
}

void cUINameColourManager::ColourMessage(cKivNetMessage* message, const sChannelStripKey& key)
{
    if (!RequireLength(message, 1))
    {
        return;
    }
    const auto colour = static_cast<eLCDBacklightColours>(message->GetUBYTE(0));
    std::vector<sColourChangeEvent> events;
    {
        std::lock_guard<std::mutex> lock(mColoursMutex);
        mColourTracking = true;
        StoreColour(key, colour, false);
        events = CreateColourChangeEvents();
    }
    TellColourListeners(events);
    InformListeners(message);
}

// Sending.

void cUINameColourManager::ActionTick()
{
    if (mNamesPending.load())
    {
        std::unique_lock<std::mutex> lock(mPendingNamesMutex, std::try_to_lock);
        if (lock.owns_lock())
        {
            mNamesPending.store(false);
            while (!mPendingNames.empty())
            {
                const sChannelStripKey key = mPendingNames.front();
                mPendingNames.pop_front();
                SendName(key);
            }
        }
    }
    if (mColoursPending.load())
    {
        std::unique_lock<std::mutex> lock(mPendingColoursMutex, std::try_to_lock);
        if (lock.owns_lock())
        {
            mColoursPending.store(false);
            while (!mPendingColours.empty())
            {
                const sChannelStripKey key = mPendingColours.front();
                mPendingColours.pop_front();
                SendColour(key);
            }
        }
    }
}

void cUINameColourManager::SendName(const sChannelStripKey& key)
{
    const sSlot slot = SlotOf(key.mType, key.mNumber);
    if (!slot.Valid())
    {
        return;
    }
    const QByteArray name = GetName(key.mType, key.mNumber).toLatin1().left(kMaximumNameLength);
    cKivNetMessage& message =
        StartOwnChange(static_cast<UWORD>(kTables[slot.mRow].mFirstName + slot.mSlot), kNameMessageLength);
    for (int i = 0; i < kNameMessageLength; ++i)
    {
        message.SetUBYTE(i < name.size() ? static_cast<UBYTE>(name.at(i)) : 0, i);
    }
    InformListeners(&message);
}

void cUINameColourManager::SendColour(const sChannelStripKey& key)
{
    const sSlot slot = SlotOf(key.mType, key.mNumber);
    if (!slot.Valid())
    {
        return;
    }
    InformOwnUBYTE(static_cast<UWORD>(kTables[slot.mRow].mFirstColour + slot.mSlot),
                   GetLCDBacklightColour(key.mType, key.mNumber));
}
