#pragma once

#include "Common/Shared/ChannelStripType.h"
#include "KivNet/Core/KivNetTypes.h"

#include <memory>

class cChannel;

// The routing category of a channel strip type.
enum eRoutingCategory : ULONG
{
    ROUTING_INPUTS = 0,
    ROUTING_FX_RETURNS = 1,
    ROUTING_GROUPS = 2,
    ROUTING_AUXES = 3,
    ROUTING_MATRICES = 4,
    ROUTING_MAINS = 5,
    ROUTING_FX_SENDS = 6,
    ROUTING_DCAS = 7,
    ROUTING_MONITOR_MIXES = 8,
    ROUTING_NONE = 9,
    ROUTING_ANY_MIX = 10,
};

// One routing entry: the base methods of the assignment, send level, pre/post switch and send pan between two
// categories of channel (0 where the routing has none), and the rule that turns the two channels into the
// offset added to each. An entry may own the entry a mono main uses in main mix mode 3 (LR+M); a copy never
// owns one.
struct sRoutingParams
{
    sRoutingParams() = default;
    sRoutingParams(UWORD assign, UWORD level, UWORD prePost, UWORD pan, eRoutingCategory destination,
                   eRoutingCategory source);
    sRoutingParams(const sRoutingParams& other);
    sRoutingParams& operator=(const sRoutingParams& other);
    ~sRoutingParams() = default;

    // The offset to add to each base method for the two channels (in either order), and the name of the
    // mixer object that holds the parameters, copied into the buffer of 128 characters when one is given.
    int GetParamOffset(const cChannel* first, const cChannel* second, char* nameBuffer) const;

    UWORD mAssignParam = 0;
    UWORD mLevelParam = 0;
    UWORD mPrePostParam = 0;
    UWORD mPanParam = 0;
    eRoutingCategory mDestinationCategory = ROUTING_NONE;
    eRoutingCategory mSourceCategory = ROUTING_NONE;
    ULONG mOffsetRule = 0;
    std::unique_ptr<sRoutingParams> mMonoMainParams;
};

// Which mixer object and parameters carry the routing between any two channels: 81 entries and the 9 x 9 table
// that picks one from the categories of the two channels. The main mix mode (from the mixer configuration)
// decides whether a mono main uses its own entries.
class cRoutingManager
{
public:
    static constexpr int kEntries = 81;
    static constexpr int kCategories = 9;
    static constexpr int kNameSize = 128;

    cRoutingManager();
    virtual ~cRoutingManager();

    cRoutingManager(const cRoutingManager&) = delete;
    cRoutingManager& operator=(const cRoutingManager&) = delete;

    static eRoutingCategory GetRoutingChannelIndex(eChannelStripType type);
    // A copy of the entry for the channel and the mix channel (no mono-main entry in it).
    sRoutingParams GetRoutingParams(const cChannel* channel, const cChannel* mixChannel) const;
    // The nine entry numbers of a row of the table (null for a row outside it).
    const UBYTE* GetRoutingTableRow(int row) const;
    // Copies the main mix mode from the mixer configuration of this unit.
    void UpdateMainMixMode();
    void SetMainMixMode(UBYTE mode) { mMainMixMode = mode; }
    UBYTE GetMainMixMode() const { return mMainMixMode; }
    const sRoutingParams& GetEntry(int entry) const { return mEntries[entry]; }

private:
    sRoutingParams mEntries[kEntries];
    // No mode until the first update; only mode 3 changes the answers.
    UBYTE mMainMixMode = 0;
};
