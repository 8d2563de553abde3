/*
 * Holds a name and a backlight colour per strip and keeps them in step with the engine's objects
 * through two parameters per strip. kTables drives the mapping: strip key to slot, slot to
 * parameter number, and parameter number back to key. Screen changes and network messages follow
 * one path: store under the change mutex, build the events there, tell the listeners after it is
 * released. Screen changes are also queued for ActionTick to send. Reads of a linked stereo input
 * pair go to the left input, so both sides show one name and colour.
 */
#include "Oru-Core/Managers/UINameColourManager.h"

#include "Common/AddressBook/EngineObjectNames.h"
#include "KivNet/Core/LogRoutines.h"
#include "KivNet/Core/SystemBuilder.h"
#include "Oru-Core/UIModel/Channels/ChannelModelConfiguration.h"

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

// The row order matters, because kRowOfType and the slots hold row numbers as plain indices. The
// parameter blocks follow one another without gaps or overlap: the 48 inputs take 0x1000 to 0x102F
// for names and 0x1030 to 0x105F for colours, so the mono groups start at 0x1060. The wedge and
// the IEM interleave, with names at 0x11A6 and 0x11A7 and colours at 0x11A8 and 0x11A9.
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

// The sizes follow the order of kTables, so that a slot's row number picks the matching table in
// both stores.
std::vector<int> TableSizes()
{
    std::vector<int> sizes;
    for (const sTableRow& table : kTables)
    {
        sizes.push_back(table.mChannels);
    }
    return sizes;
}
} // namespace

cUINameColourManager::cUINameColourManager(const QString& unitPathPrefix, const char* name)
    : QObject(nullptr)
    , cNetObject(name, kNumberOfParameters, true, false)
    , mNames(TableSizes(), QStringLiteral("NoName"), "Not tracking name changes", &cNameChangeListener::NameChanged)
    , mColours(TableSizes(), LCD_BACKLIGHT_OFF, "Not tracking colour changes", &cColourChangeListener::ColourChanged)
{
    QueueLinks(unitPathPrefix);
}

cUINameColourManager::~cUINameColourManager()
{
    Uninstall(this);
    Unregister();
}

int cUINameColourManager::GetChannelCount(eChannelStripType type)
{
    return type < kNumberOfTypes && kRowOfType[type] >= 0 ? kTables[kRowOfType[type]].mChannels : 0;
}

void cUINameColourManager::QueueLinks(const QString& unitPathPrefix)
{
    const std::string prefix = unitPathPrefix.toStdString();
    for (const sTableRow& table : kTables)
    {
        const std::string object = (table.mWithUnitPrefix ? prefix : std::string()) + ObjectName(table.mObject);
        // The monitor's names are the engine's: they come here and never go back.
        const bool nameBothWays = !IsMonitor(table.mType);
        for (UWORD n = 0; n < table.mChannels; ++n)
        {
            // Mono group index 3 links the object's 0x1003 with our 0x1063 for the name, and
            // 0x1021 with 0x1081 for the colour. GetName() without arguments is this object's own
            // network name, not a strip's.
            AddParameterLink(object.c_str(), static_cast<UWORD>(table.mObjectFirstName + n), GetName(),
                             static_cast<UWORD>(table.mFirstName + n), nameBothWays, false, true);
            AddParameterLink(object.c_str(), static_cast<UWORD>(table.mObjectFirstColour + n), GetName(),
                             static_cast<UWORD>(table.mFirstColour + n), true, false, true);
        }
    }
}

// Gives an invalid slot when the type has no table or the number is too high, so keys from outside
// need a Valid() test. The stereo-pair rule is not applied here: input index 5 keeps slot 5 even
// while its name is read from index 4.
sNameColourSlot cUINameColourManager::SlotOf(const sChannelStripKey& key)
{
    sSlot slot;
    if (key.mType >= kNumberOfTypes || kRowOfType[key.mType] < 0)
    {
        return slot;
    }
    const int row = kRowOfType[key.mType];
    const int index = IsMonitor(key.mType) ? 0 : key.mNumber;
    if (index >= kTables[row].mChannels)
    {
        return slot;
    }
    slot.mRow = row;
    slot.mSlot = index;
    return slot;
}

// Gives the one key that stands for a slot. In the shared main table, places 0 and 1 are stereo
// mains and place 2 is the mono main, whose key keeps number 2 so that SlotOf leads back to the
// same place.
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

// The right input of a linked pair borrows the left one's values: with pair 2 stereo, input index
// 5 is read as 4. Its own stored values stay in their slot and are read again once the pair is
// unlinked.
sChannelStripKey cUINameColourManager::ReadKey(eChannelStripType type, UBYTE number)
{
    sChannelStripKey key{type, number};
    if (type == STRIP_INPUT && number % 2 != 0 && cChannelModelConfiguration::Current()->IsInputPairStereo(number / 2))
    {
        key.mNumber = static_cast<UBYTE>(number - 1);
    }
    return key;
}

// The counterpart of ReadKey for events: with pair 2 stereo, a change to input index 4 also
// changes what is read for 5, so the key moves to 5 and the result is true. On false the key is
// untouched.
bool cUINameColourManager::RightOfLinkedPair(sChannelStripKey& key)
{
    if (key.mType != STRIP_INPUT || key.mNumber % 2 != 0 ||
        !cChannelModelConfiguration::Current()->IsInputPairStereo(key.mNumber / 2))
    {
        return false;
    }
    key.mNumber = static_cast<UBYTE>(key.mNumber + 1);
    return true;
}

QString cUINameColourManager::GetName(eChannelStripType type, UBYTE number) const
{
    if (type == STRIP_NONE)
    {
        return QStringLiteral("Unused");
    }
    const sSlot slot = SlotOf(ReadKey(type, number));
    if (!slot.Valid())
    {
        LOG_ERROR("Unhandled channel strip type, %d, %d", static_cast<int>(type), static_cast<int>(number));
        return QStringLiteral("NoName");
    }
    return mNames.Read(slot);
}

eLCDBacklightColours cUINameColourManager::GetLCDBacklightColour(eChannelStripType type, UBYTE number) const
{
    if (type == STRIP_NONE)
    {
        return LCD_BACKLIGHT_OFF;
    }
    const sSlot slot = SlotOf(ReadKey(type, number));
    if (!slot.Valid())
    {
        LOG_ERROR("Unhandeled channel strip type, %d, %d", static_cast<int>(type), static_cast<int>(number));
        return LCD_BACKLIGHT_OFF;
    }
    return mColours.Read(slot);
}

QColor cUINameColourManager::GetColour(eChannelStripType type, UBYTE number) const
{
    return BacklightScreenColour(GetLCDBacklightColour(type, number));
}

// Local changes.

void cUINameColourManager::SetName(const sChannelStripKey& key, const QString& name)
{
    SetNamesAndColours({{key, name}});
}

void cUINameColourManager::ResetName(const sChannelStripKey& key)
{
    // Relies on the enum order from STRIP_INPUT to STRIP_DCA. Key numbers start at 0, so number 0
    // is reset to "1". The wedge and the IEM get "NoName", which the setter then drops.
    const bool numbered = (key.mType >= STRIP_INPUT && key.mType <= STRIP_DCA) || key.mType == STRIP_MIDI_STRIP;
    SetName(key, numbered ? QString::number(key.mNumber + 1) : QStringLiteral("NoName"));
}

// Takes names only; colours go through SetLCDBacklightColours. The whole batch is stored under one
// lock, so an incoming name cannot land in the middle of it.
void cUINameColourManager::SetNamesAndColours(const std::vector<std::pair<sChannelStripKey, QString>>& names)
{
    std::vector<sNameChangeEvent> events;
    {
        std::lock_guard<std::mutex> lock(mNames.ChangeMutex());
        mNames.Begin(true);
        for (const auto& pair : names)
        {
            // The wedge's and the IEM's names are the engine's only.
            const sSlot slot = SlotOf(pair.first);
            if (slot.Valid() && !IsMonitor(pair.first.mType))
            {
                // The key is rebuilt from the slot instead of taken from the caller, so a stereo
                // main with number 2 is stored as the mono main.
                mNames.Store(slot, KeyOf(slot.mRow, slot.mSlot), pair.second);
            }
        }
        mNames.MoveSendsToPending();
        events = CreateNameChangeEvents();
    }
    // Told after unlocking, because a listener that sets a name in its callback would otherwise
    // block on the change mutex.
    mNames.Tell(events);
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
        std::lock_guard<std::mutex> lock(mColours.ChangeMutex());
        mColours.Begin(true);
        for (const auto& pair : colours)
        {
            const sSlot slot = SlotOf(pair.first);
            // Unlike their names, the colours of the wedge and the IEM pass, matching their
            // two-way colour links.
            if (slot.Valid())
            {
                mColours.Store(slot, KeyOf(slot.mRow, slot.mSlot), pair.second);
            }
        }
        mColours.MoveSendsToPending();
        events = CreateColourChangeEvents();
    }
    mColours.Tell(events);
}

// Called with the change mutex held and after the stores, so the lambda reads the batch's final
// values. As it goes through GetName, mNames.Read must not take that mutex.
std::vector<cUINameColourManager::sNameChangeEvent> cUINameColourManager::CreateNameChangeEvents()
{
    return mNames.CreateEvents(SlotOf, [this](const sChannelStripKey& key) { return GetName(key.mType, key.mNumber); },
                               RightOfLinkedPair);
}

std::vector<cUINameColourManager::sColourChangeEvent> cUINameColourManager::CreateColourChangeEvents()
{
    return mColours.CreateEvents(
        SlotOf, [this](const sChannelStripKey& key) { return GetLCDBacklightColour(key.mType, key.mNumber); },
        RightOfLinkedPair);
}

// Listeners.

void cUINameColourManager::AddNameChangeListener(cNameChangeListener* listener, const sChannelStripKey& key)
{
    // Listeners are kept by slot, so a removal must use a key that leads to the same slot. A key
    // without a slot is ignored silently.
    const sSlot slot = SlotOf(key);
    if (slot.Valid())
    {
        mNames.AddListener(slot, listener);
    }
}

void cUINameColourManager::RemoveNameChangeListener(cNameChangeListener* listener, const sChannelStripKey& key)
{
    const sSlot slot = SlotOf(key);
    if (slot.Valid())
    {
        mNames.RemoveListener(slot, listener);
    }
}

void cUINameColourManager::AddColourChangeListener(cColourChangeListener* listener, const sChannelStripKey& key)
{
    const sSlot slot = SlotOf(key);
    if (slot.Valid())
    {
        mColours.AddListener(slot, listener);
    }
}

void cUINameColourManager::RemoveColourChangeListener(cColourChangeListener* listener, const sChannelStripKey& key)
{
    const sSlot slot = SlotOf(key);
    if (slot.Valid())
    {
        mColours.RemoveListener(slot, listener);
    }
}

// Messages.

void cUINameColourManager::EntrypointMessage(cKivNetMessage* message)
{
    const UWORD method = message->mMethod;
    for (int row = 0; row < kNumberOfTables; ++row)
    {
        const sTableRow& table = kTables[row];
        // At most one row matches, as the blocks do not overlap. 0x1081 falls in the mono group
        // colours from 0x107E and gives place 3; 0x1136 is place 2 of the main names, the mono
        // main.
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
    // Missing data counts as length 0, so the null pointer is not read and the name is empty.
    const int length = data ? message->GetLength() : 0;
    int end = 0;
    while (end < length && data[end] != 0)
    {
        ++end;
    }
    // The length is passed because the data need not end in a NUL.
    const QString name = QString::fromLatin1(reinterpret_cast<const char*>(data), end);
    std::vector<sNameChangeEvent> events;
    {
        // Only a name that differs from the stored one is told; nothing is queued, so nothing is echoed.
        std::lock_guard<std::mutex> lock(mNames.ChangeMutex());
        mNames.Begin(false);
        mNames.Store(SlotOf(key), key, name);
        events = CreateNameChangeEvents();
    }
    mNames.Tell(events);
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
        std::lock_guard<std::mutex> lock(mColours.ChangeMutex());
        // False marks a received colour, which is not queued for sending back.
        mColours.Begin(false);
        mColours.Store(SlotOf(key), key, colour);
        events = CreateColourChangeEvents();
    }
    mColours.Tell(events);
    InformListeners(message);
}

// Sending.

void cUINameColourManager::ActionTick()
{
    mNames.SendPending([this](const sChannelStripKey& key) { SendName(key); });
    mColours.SendPending([this](const sChannelStripKey& key) { SendColour(key); });
}

void cUINameColourManager::SendName(const sChannelStripKey& key)
{
    const sSlot slot = SlotOf(key);
    if (!slot.Valid())
    {
        return;
    }
    // The name is read now, not when the change was queued, so the latest value goes out. Through
    // GetName, the right input of a linked pair sends the left one's name.
    const QByteArray name = GetName(key.mType, key.mNumber).toLatin1().left(kMaximumNameLength);
    cKivNetMessage& message =
        StartOwnChange(static_cast<UWORD>(kTables[slot.mRow].mFirstName + slot.mSlot), kNameMessageLength);
    for (int i = 0; i < kNameMessageLength; ++i)
    {
        // The message has a fixed length; the bytes after the name are zero, which is where
        // NameMessage stops reading.
        message.SetUBYTE(i < name.size() ? static_cast<UBYTE>(name.at(i)) : 0, i);
    }
    InformListeners(&message);
}

void cUINameColourManager::SendColour(const sChannelStripKey& key)
{
    const sSlot slot = SlotOf(key);
    if (!slot.Valid())
    {
        return;
    }
    // DCA index 2 goes out on 0x1198, the table's first colour parameter 0x1196 plus its place.
    InformOwnUBYTE(static_cast<UWORD>(kTables[slot.mRow].mFirstColour + slot.mSlot),
                   GetLCDBacklightColour(key.mType, key.mNumber));
}
