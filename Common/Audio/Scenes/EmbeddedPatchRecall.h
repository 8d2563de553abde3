#pragma once

#include "KivNet/Core/SeekObject.h"

#include <QByteArray>

#include <functional>
#include <memory>
#include <string>
#include <vector>

// One unit another search found on the network, as the embedded recall needs it: the name it answered
// with, its address as text and the search text it answered.
struct sEmbeddedRecallUnit
{
    QByteArray mName;
    QByteArray mAddress;
    QByteArray mSearchText;
};

// Sends one embedded recall: seeks the target's scene manager, waits out the delay in action ticks and posts
// the recall message the target's kind understands, then marks itself finished; its owner deletes it on
// its next tick. Network object "Embedded Scene Recall Worker %02d" (its slot in the owner's list plus one),
// no parameters, on the tick list. Runs on the dispatch thread.
class cEmbeddedPatchRecallWorker : public cSeekObject
{
public:
    // Box types: this console, a PC editor and a stage box of the earlier mix-rack line, a console of this
    // product, not found.
    enum eBoxType : UBYTE
    {
        BOX_LOCAL = 0,
        BOX_EDITOR = 1,
        BOX_STAGE_BOX = 2,
        BOX_CONSOLE = 3,
        BOX_NOT_FOUND = 4,
    };
    static constexpr UWORD kMethodLocalRecall = 0x1008;
    static constexpr UWORD kMethodEditorRecall = 0x4002;
    static constexpr UWORD kMethodStageBoxRecall = 0x8000;
    static constexpr UWORD kMethodConsoleRecall = 0x1009;

    // The delay is in 1/256 s; it becomes delay x 25 / 256 ticks, truncated.
    cEmbeddedPatchRecallWorker(int number, const QByteArray& address, UBYTE boxType, UWORD scene, UWORD delay);
    ~cEmbeddedPatchRecallWorker() override;

    void ActionTick() override;
    void FoundObject(const char* path, UWORD connectionId, UWORD handle) override;

    bool IsFinished() const { return mFinished; }
    UWORD GetRemainingTicks() const { return mRemainingTicks; }

    // The name of the target's scene manager for a box type ("%s/%s" with the address for another unit),
    // empty for an unknown type.
    static std::string TargetPath(const QByteArray& address, UBYTE boxType);

private:
    void SendRecall();

    UBYTE mBoxType;
    UWORD mScene;
    UWORD mRemainingTicks;
    UWORD mFoundConnection = INVALID_CONNECTION;
    UWORD mFoundHandle = INVALID_HANDLE;
    bool mFinished = false;
    cKivNetMessage mRecallMessage;
};

// "Embedded Scene Recall": the scene entry that makes another unit, or this console, recall a scene when the
// scene holding the entry is recalled here. Method 256 stores a recall (scene, delay in 1/256 s, unit name),
// which get status (11) reports so that the scene manager can store it into a scene; a recall from a scene
// (14) or a set status (10) starts the recall its status describes through a new worker. No parameters, on
// the tick list; runs on the dispatch thread.
//
// Status, version 1: the version byte, the scene (big-endian UWORD), the delay (big-endian UWORD, 1/256 s)
// and the unit name (at most 16 characters) with its terminating zero byte. "Local Unit" names this console;
// this unit's own name is refused (a scene never recalls on its own unit by name); any other name is looked
// up among the units found on the network, the first one of that name with a known search text deciding the
// kind of target; an unknown name is ignored.
class cEmbeddedPatchRecall : public cNetObject
{
public:
    static constexpr UBYTE kStatusVersion = 1;
    static constexpr int kMaximumUnitNameLength = 16;
    static constexpr UWORD M_STORE_RECALL = 256;

    using tUnitNameSource = std::function<QByteArray()>;
    using tFoundUnitsSource = std::function<std::vector<sEmbeddedRecallUnit>()>;

    // The sources give this unit's own name and a copy of the units found on the network; either may be
    // empty (no name of its own, no unit found).
    cEmbeddedPatchRecall(tUnitNameSource unitName, tFoundUnitsSource foundUnits);
    ~cEmbeddedPatchRecall() override;

    void EntrypointMessage(cKivNetMessage* message) override;
    void ActionTick() override;

    UWORD GetScene() const { return mScene; }
    UWORD GetDelay() const { return mDelay; }
    const QByteArray& GetUnitName() const { return mUnitName; }
    // The workers in their slots (null for an emptied slot).
    size_t GetNumberOfSlots() const { return mWorkers.size(); }
    const cEmbeddedPatchRecallWorker* GetWorker(size_t slot) const;

    // The box type and address of a target unit name.
    UBYTE FindBoxType(const QByteArray& unitName, QByteArray& address) const;

private:
    void StoreRecall(const cKivNetMessage* message);
    void ReplyStatus(const cKivNetMessage* message);
    void StartRecall(const cKivNetMessage* message);
    // At most 16 characters from the offset up to a zero byte or the end of the message.
    static QByteArray ReadUnitName(const cKivNetMessage* message, SLONG offset);

    tUnitNameSource mOwnUnitName;
    tFoundUnitsSource mFoundUnits;
    UWORD mScene = 0;
    UWORD mDelay = 0;
    QByteArray mUnitName;
    std::vector<std::unique_ptr<cEmbeddedPatchRecallWorker>> mWorkers;
};
