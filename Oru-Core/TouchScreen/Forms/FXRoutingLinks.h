#pragma once

#include "Common/Shared/ChannelStripType.h"
#include "KivNet/Core/KivNetTypes.h"
#include "KivNet/Core/SystemBuilder.h"

#include <QList>
#include <QObject>

#include <array>

class cChannel;
class cFormRows;
class cFXRack;
class cFXStrips;
class cFXUnit;
class cOruUIManagerHolder;
struct sFormRow;
struct sFormRowTarget;

// The links between the strip drivers of the rack page and the engine objects of each unit's current routing:
// per unit a send list (what feeds it: a mix's master, an FX send bus, a direct output), a return list (where
// it goes: a mix's external input, its FX return, an input channel), a current-mix list (the send from there
// to the mix selected for sends) and an insert-in list (the insert in of the channels it is inserted on). A list
// is built from the routing; the strips' rows follow the lists (each driver's link, and the pair's other direct
// output its fader drives), and follow them again when a list is built anew. GUI thread.
class cFXRoutingLinks : public QObject
{
    Q_OBJECT

public:
    static constexpr int kUnits = 8;
    enum eList
    {
        LIST_SEND,
        LIST_RETURN,
        LIST_CURRENT_MIX,
        LIST_INSERT_IN,
        LIST_COUNT
    };
    typedef QList<sParameterLinkingCommand> tAssignments;

    cFXRoutingLinks(cOruUIManagerHolder* holder, QObject* parent, cFXRack* rack, cFXStrips* strips);
    ~cFXRoutingLinks() override;

    // Builds the send, return and insert-in lists of every unit and takes the current mix from the holder.
    void Start();

    void CreateDynamicSendAssignments(UBYTE unit);
    void CreateDynamicReturnAssignments(UBYTE unit);
    void CreateCurrentMixSendAssignments(UBYTE unit);
    void CreateInsertInAssignments(UBYTE unit);
    // Build again (the strips follow the new list).
    void RebuildSend(UBYTE unit);
    void RebuildReturn(UBYTE unit);
    void RebuildCurrentMix(UBYTE unit);
    void RebuildInsertIn(UBYTE unit);

    bool CurrentMixQualifies() const;
    cChannel* GetCurrentMix() const { return mCurrentMix; }
    const tAssignments& GetList(int unit, eList list) const { return mLists[unit][list]; }

public slots:
    void MixChannelChanged(cChannel* Channel);
    void CurrentMixChannelNameChanged();

signals:
    // The current mix changed: the current-mix controls of the selected unit follow.
    void CurrentMixChanged();

private:
    cFXUnit* Unit(UBYTE unit) const;
    // What a strip row of a unit is linked to now: the record that links its driver from an engine object, and
    // the one its driver drives (the partner).
    bool StripTarget(const cFormRows& rows, const sFormRow& row, sFormRowTarget& target) const;
    // The unit's strip rows of that list follow it again.
    void Follow(UBYTE unit, eList list);
    // Parameter 4096 of the strip driver named by its strip prefix and item, joined to a parameter of an engine
    // object, both ways, inform now.
    void Append(tAssignments& list, const QByteArray& object, UWORD parameter, const QByteArray& driver);
    // A strip's fader, PAFL and mute joined to three parameters of one engine object.
    void AppendStrip(tAssignments& list, const QByteArray& object, UWORD fader, UWORD pafl, UWORD mute,
                     const char* strip, UBYTE unit);
    // The mix-mixer index of a mix of that strip type and number; false when the configuration has none.
    static bool MixChannel(eChannelStripType type, UBYTE number, UBYTE& m);

    cOruUIManagerHolder* const mHolder;
    cFXRack* mRack;
    cFXStrips* mStrips;
    std::array<std::array<tAssignments, LIST_COUNT>, kUnits> mLists;
    cChannel* mCurrentMix = nullptr;
};
