#pragma once

#include "Common/Shared/ChannelStripType.h"
#include "KivNet/Core/NetObject.h"
#include "Oru-Core/Managers/NameColourSide.h"
#include "Oru-Core/UIModel/Channels/ChannelNameColourSource.h"

#include <QColor>
#include <QObject>
#include <QString>

#include <utility>
#include <vector>

// The user-interface side's copy of every channel's name and strip colour, "UI Name Colour Manager": one
// table per strip type, linked both ways to the engine's name colour manager of that type (and to the
// surface's MIDI strip names), so every current value arrives at once and every local change goes out on the
// next action tick. Listeners registered per channel are told of each change, always after every mutex of the
// manager is released, on the thread that made the change.
//
// A name travels as 9 bytes: at most 8 characters and a NUL; a colour as one byte. The right channel of a
// stereo-linked input pair reads as its left partner. The wedge and IEM names are the engine's only: a local
// change is refused and they are never sent from here.
//
// Getters take only a short value lock of their own, never the change mutexes, so they may be called from a
// listener, from the tick and from any thread (the locks are those of cNameColourSide). A number at or beyond a
// type's channel count reads as a type without table.
//
// It is the channel model's name and colour source: its owner installs it there (cChannelNameColourSource).
class cUINameColourManager : public QObject, public cNetObject, public cChannelNameColourSource
{
    Q_OBJECT

public:
    static constexpr const char* kObjectName = "UI Name Colour Manager";
    static constexpr UWORD kFirstParameter = 0x1000;
    static constexpr UWORD kNumberOfParameters = 490;
    static constexpr int kMaximumNameLength = 8;
    static constexpr int kNameMessageLength = kMaximumNameLength + 1;

    using cNames = cNameColourSide<QString, cNameChangeListener>;
    using cColours = cNameColourSide<eLCDBacklightColours, cColourChangeListener>;
    using sNameChangeEvent = cNames::sEvent;
    using sColourChangeEvent = cColours::sEvent;

    // unitPathPrefix: empty, or the engine unit's name and "/", put in front of the engine objects' names.
    explicit cUINameColourManager(const QString& unitPathPrefix = QString(), const char* name = kObjectName);
    ~cUINameColourManager() override;

    // The channels of a strip type's table (the two main types share three); 0 for a type without table.
    static int GetChannelCount(eChannelStripType type);

    using cNetObject::GetName;
    QString GetName(eChannelStripType type, UBYTE number) const;
    eLCDBacklightColours GetLCDBacklightColour(eChannelStripType type, UBYTE number) const;
    QColor GetColour(eChannelStripType type, UBYTE number) const;
    QString GetChannelStripName(const sChannelStripKey& key) const override
    {
        return GetName(key.mType, key.mNumber);
    }
    eLCDBacklightColours GetChannelStripBacklightColour(const sChannelStripKey& key) const override
    {
        return GetLCDBacklightColour(key.mType, key.mNumber);
    }
    QColor GetChannelStripColour(const sChannelStripKey& key) const { return GetColour(key.mType, key.mNumber); }

    void SetName(const sChannelStripKey& key, const QString& name) override;
    void ResetName(const sChannelStripKey& key) override;
    void SetLCDBacklightColour(const sChannelStripKey& key, eLCDBacklightColours colour) override;
    void SetNamesAndColours(const std::vector<std::pair<sChannelStripKey, QString>>& names);
    void SetLCDBacklightColours(const std::vector<std::pair<sChannelStripKey, eLCDBacklightColours>>& colours);

    void AddNameChangeListener(cNameChangeListener* listener, const sChannelStripKey& key) override;
    void RemoveNameChangeListener(cNameChangeListener* listener, const sChannelStripKey& key) override;
    void AddColourChangeListener(cColourChangeListener* listener, const sChannelStripKey& key) override;
    void RemoveColourChangeListener(cColourChangeListener* listener, const sChannelStripKey& key) override;

    void ActionTick() override;
    void EntrypointMessage(cKivNetMessage* message) override;

private:
    using sSlot = sNameColourSlot;

    static sSlot SlotOf(const sChannelStripKey& key);
    // The key the manager itself gives a slot (main slots 0 and 1 stereo, slot 2 mono; wedge and IEM 0).
    static sChannelStripKey KeyOf(int row, int slot);
    // The right channel of a stereo-linked input pair stands for its left partner.
    static sChannelStripKey ReadKey(eChannelStripType type, UBYTE number);
    // The right input of a linked pair hears of the changes of its left partner.
    static bool RightOfLinkedPair(sChannelStripKey& key);

    void QueueLinks(const QString& unitPathPrefix);
    std::vector<sNameChangeEvent> CreateNameChangeEvents();
    std::vector<sColourChangeEvent> CreateColourChangeEvents();
    void NameMessage(cKivNetMessage* message, const sChannelStripKey& key);
    void ColourMessage(cKivNetMessage* message, const sChannelStripKey& key);
    void SendName(const sChannelStripKey& key);
    void SendColour(const sChannelStripKey& key);

    cNames mNames;
    cColours mColours;
};
