#pragma once

#include "Common/Shared/ChannelStripType.h"
#include "KivNet/Core/KivNetTypes.h"
#include "KivNet/Core/SystemBuilder.h"

#include <QList>
#include <QObject>

#include <array>

class cChannel;
class cFXRack;
class cFXStrips;
class cFXUnit;

// The links between the strip drivers of the rack page and the engine objects of each unit's current routing:
// per unit a send list (what feeds it: a mix's master, an FX send bus, a direct output), a return list (where
// it goes: a mix's external input, its FX return, an input channel), a current-mix list (the send from there
// to the mix selected for sends) and an insert-in list (the insert in of the channels it is inserted on). A list
// is built from the routing, handed to the system builder and taken back (unlinked) before it is built again.
// GUI thread.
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

    cFXRoutingLinks(QObject* parent, cFXRack* rack, cFXStrips* strips);
    ~cFXRoutingLinks() override;

    // Builds the send, return and insert-in lists of every unit and takes the current mix from the holder.
    void Start();

    void CreateDynamicSendAssignments(UBYTE unit);
    void CreateDynamicReturnAssignments(UBYTE unit);
    void CreateCurrentMixSendAssignments(UBYTE unit);
    void CreateInsertInAssignments(UBYTE unit);
    // Queues every record with the system builder (the records stay); takes every record out and queues its
    // unlink (the list ends empty).
    static void ApplyAssignments(const tAssignments& list);
    static void RemoveAssignments(tAssignments& list);
    // Remove then build again.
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
    // Parameter 4096 of the strip driver named by its strip prefix and item, joined to a parameter of an engine
    // object, both ways, inform now.
    void Append(tAssignments& list, const QByteArray& object, UWORD parameter, const QByteArray& driver);
    // A strip's fader, PAFL and mute joined to three parameters of one engine object.
    void AppendStrip(tAssignments& list, const QByteArray& object, UWORD fader, UWORD pafl, UWORD mute,
                     const char* strip, UBYTE unit);
    // The mix-mixer index of a mix of that strip type and number; false when the configuration has none.
    static bool MixChannel(eChannelStripType type, UBYTE number, UBYTE& m);

    cFXRack* mRack;
    cFXStrips* mStrips;
    std::array<std::array<tAssignments, LIST_COUNT>, kUnits> mLists;
    cChannel* mCurrentMix = nullptr;
};
