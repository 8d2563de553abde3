/*
 * Keeps the names and backlight colours of channel strips in maps keyed by strip type and number,
 * and tells listeners about changes. A setter stores the value and copies that key's listener list
 * under the one mutex, then makes the calls with the mutex free. Getters take the same mutex and
 * fall back to a default for a key that was not set. Listeners are held as plain pointers and are
 * not owned, so each must be removed before it is destroyed.
 */
#include "Oru-Core/Common/Channels/UINameColourManager.h"

#include <algorithm>

namespace
{
// Adding the same listener twice leaves one entry, so it is told once per change and one removal
// is enough.
template <typename T> void AddOnce(std::vector<T*>& list, T* item)
{
    if (std::find(list.begin(), list.end(), item) == list.end())
    {
        list.push_back(item);
    }
}
// std::remove only moves the kept items forward; erase then cuts the tail. An item that is not in
// the list changes nothing.
template <typename T> void RemoveItem(std::vector<T*>& list, T* item)
{
    list.erase(std::remove(list.begin(), list.end(), item), list.end());
}
} // namespace

cUINameColourManager* cUINameColourManager::Instance()
{
    static cUINameColourManager instance;
    return &instance;
}

QString cUINameColourManager::GetChannelStripName(const sChannelStripKey& key) const
{
    std::lock_guard<std::mutex> locker(mMutex);
    const auto found = mNames.find(Key(key));
    return found == mNames.end() ? QString() : found->second;
}

eLCDBacklightColours cUINameColourManager::GetLCDBacklightColour(const sChannelStripKey& key) const
{
    std::lock_guard<std::mutex> locker(mMutex);
    const auto found = mColours.find(Key(key));
    return found == mColours.end() ? LCD_BACKLIGHT_WHITE : found->second;
}

// Bit 0 is red, bit 1 green and bit 2 blue, each fully on or off. Colour 5 gives (255, 0, 255),
// and 7 gives white.
QColor cUINameColourManager::GetBacklightQColor(eLCDBacklightColours colour)
{
    return QColor((colour & 1) ? 255 : 0, (colour & 2) ? 255 : 0, (colour & 4) ? 255 : 0);
}

void cUINameColourManager::SetChannelStripName(const sChannelStripKey& key, const QString& name)
{
    // The copy lets the calls run without the lock. The mutex is not recursive, so a listener that
    // read a name from inside its callback would otherwise deadlock. Changes to the list during
    // the calls do not affect this round.
    std::vector<cNameChangeListener*> listeners;
    {
        std::lock_guard<std::mutex> locker(mMutex);
        mNames[Key(key)] = name;
        listeners = mNameListeners[Key(key)];
    }
    for (cNameChangeListener* listener : listeners)
    {
        listener->StripNameChanged(key, name);
    }
}

// Works like SetChannelStripName. The new colour is not compared with the old one, so setting the
// same colour again still tells the listeners.
void cUINameColourManager::SetLCDBacklightColour(const sChannelStripKey& key, eLCDBacklightColours colour)
{
    std::vector<cColourChangeListener*> listeners;
    {
        std::lock_guard<std::mutex> locker(mMutex);
        mColours[Key(key)] = colour;
        listeners = mColourListeners[Key(key)];
    }
    for (cColourChangeListener* listener : listeners)
    {
        listener->StripColourChanged(key, colour);
    }
}

// No listener is told, so a display keeps what it shows until it asks again or a setter runs.
void cUINameColourManager::Clear()
{
    std::lock_guard<std::mutex> locker(mMutex);
    mNames.clear();
    mColours.clear();
}

void cUINameColourManager::AddNameChangeListener(const sChannelStripKey& key, cNameChangeListener* listener)
{
    std::lock_guard<std::mutex> locker(mMutex);
    AddOnce(mNameListeners[Key(key)], listener);
}

void cUINameColourManager::RemoveNameChangeListener(const sChannelStripKey& key, cNameChangeListener* listener)
{
    std::lock_guard<std::mutex> locker(mMutex);
    RemoveItem(mNameListeners[Key(key)], listener);
}

void cUINameColourManager::AddColourChangeListener(const sChannelStripKey& key, cColourChangeListener* listener)
{
    std::lock_guard<std::mutex> locker(mMutex);
    AddOnce(mColourListeners[Key(key)], listener);
}

void cUINameColourManager::RemoveColourChangeListener(const sChannelStripKey& key, cColourChangeListener* listener)
{
    std::lock_guard<std::mutex> locker(mMutex);
    RemoveItem(mColourListeners[Key(key)], listener);
}
