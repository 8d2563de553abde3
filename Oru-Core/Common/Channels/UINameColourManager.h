#pragma once

#include "Common/Shared/ChannelStripType.h"

#include <QColor>
#include <QString>

#include <map>
#include <mutex>
#include <utility>
#include <vector>

// Backlight colours of a strip's display.
enum eLCDBacklightColours : UBYTE
{
    LCD_BACKLIGHT_OFF = 0,
    LCD_BACKLIGHT_WHITE = 7,
};

// Told when the name of a channel strip changes.
class cNameChangeListener
{
public:
    virtual ~cNameChangeListener() = default;
    virtual void StripNameChanged(const sChannelStripKey& key, const QString& name) = 0;
};

// Told when the colour of a channel strip changes.
class cColourChangeListener
{
public:
    virtual ~cColourChangeListener() = default;
    virtual void StripColourChanged(const sChannelStripKey& key, eLCDBacklightColours colour) = 0;
};

// The user-interface side's names and colours of the channel strips, with their listeners. This holds what
// the channel model needs of it: names and colours by key (the default name is empty), and listeners
// registered once per key, told after the lock is released.
class cUINameColourManager
{
public:
    static cUINameColourManager* Instance();

    QString GetChannelStripName(const sChannelStripKey& key) const;
    eLCDBacklightColours GetLCDBacklightColour(const sChannelStripKey& key) const;
    static QColor GetBacklightQColor(eLCDBacklightColours colour);

    void SetChannelStripName(const sChannelStripKey& key, const QString& name);
    void ResetChannelStripName(const sChannelStripKey& key) { SetChannelStripName(key, QString()); }
    void SetLCDBacklightColour(const sChannelStripKey& key, eLCDBacklightColours colour);
    // Forgets every name and colour (listeners stay).
    void Clear();

    void AddNameChangeListener(const sChannelStripKey& key, cNameChangeListener* listener);
    void RemoveNameChangeListener(const sChannelStripKey& key, cNameChangeListener* listener);
    void AddColourChangeListener(const sChannelStripKey& key, cColourChangeListener* listener);
    void RemoveColourChangeListener(const sChannelStripKey& key, cColourChangeListener* listener);

private:
    using tKey = std::pair<int, int>;
    static tKey Key(const sChannelStripKey& key) { return {key.mType, key.mNumber}; }

    mutable std::mutex mMutex;
    std::map<tKey, QString> mNames;
    std::map<tKey, eLCDBacklightColours> mColours;
    std::map<tKey, std::vector<cNameChangeListener*>> mNameListeners;
    std::map<tKey, std::vector<cColourChangeListener*>> mColourListeners;
};
