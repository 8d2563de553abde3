#pragma once

#include "Common/Shared/ChannelStripType.h"

#include <QColor>
#include <QString>

// Backlight colours of a strip's display: 1 to 7 are strip colours.
enum eLCDBacklightColours : UBYTE
{
    LCD_BACKLIGHT_OFF = 0,
    LCD_BACKLIGHT_WHITE = 7,
};

// The screen colour of a backlight colour (opaque); a value beyond 7 gives that of 0. The colours live for the
// whole run.
const QColor& BacklightScreenColour(eLCDBacklightColours colour);

// Told when the name of a channel strip changes.
class cNameChangeListener
{
public:
    virtual ~cNameChangeListener() = default;
    virtual void NameChanged(sChannelStripKey key, QString name) = 0;
};

// Told when the colour of a channel strip changes.
class cColourChangeListener
{
public:
    virtual ~cColourChangeListener() = default;
    virtual void ColourChanged(sChannelStripKey key, eLCDBacklightColours colour) = 0;
};

// Where the channel model reads and changes the names and colours of the channel strips, and hears of their
// changes: the user interface's name and colour manager, which its owner installs here once it exists and
// removes before it goes. While none is installed, channels and points have no names (empty) and no colour,
// and their changes go nowhere.
//
// Current may be asked from any thread; Install belongs to the owner's set-up and tear-down, while nothing of
// the channel model uses the source.
class cChannelNameColourSource
{
public:
    virtual ~cChannelNameColourSource() = default;

    virtual QString GetChannelStripName(const sChannelStripKey& key) const = 0;
    virtual eLCDBacklightColours GetChannelStripBacklightColour(const sChannelStripKey& key) const = 0;

    virtual void SetName(const sChannelStripKey& key, const QString& name) = 0;
    virtual void ResetName(const sChannelStripKey& key) = 0;
    virtual void SetLCDBacklightColour(const sChannelStripKey& key, eLCDBacklightColours colour) = 0;

    virtual void AddNameChangeListener(cNameChangeListener* listener, const sChannelStripKey& key) = 0;
    virtual void RemoveNameChangeListener(cNameChangeListener* listener, const sChannelStripKey& key) = 0;
    virtual void AddColourChangeListener(cColourChangeListener* listener, const sChannelStripKey& key) = 0;
    virtual void RemoveColourChangeListener(cColourChangeListener* listener, const sChannelStripKey& key) = 0;

    // The installed source, or null.
    static cChannelNameColourSource* Current();
    // Installs a source (null removes the installed one).
    static void Install(cChannelNameColourSource* source);
    // Removes the source when it is the installed one (a source going away calls it first).
    static void Uninstall(cChannelNameColourSource* source);
};
