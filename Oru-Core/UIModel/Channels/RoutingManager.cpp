/*
 * Works out which mixer object and which methods carry the routing between two channels. The
 * constructor expands a list of rows into numbered entries; a lookup turns each channel's strip
 * type into a category, and the two categories pick an entry number from a square table. The
 * caller gets a copy of that entry and asks it for the offset to add to its base methods. The
 * stored main mix mode also affects the lookup, so it must be up to date first.
 */
#include "Oru-Core/UIModel/Channels/RoutingManager.h"

#include "Common/Shared/MixerConfigurationSettings.h"
#include "KivNet/Core/LogRoutines.h"
#include "Oru-Core/UIModel/Channels/Channel.h"
#include "Oru-Core/UIModel/Channels/ChannelModelConfiguration.h"

#include <cstring>

namespace
{
// Entries 1 to 28: the entry, its contents (or the entry it repeats: the other orientation of a pair), its
// rule and the assignment method of its mono-main entry (0 for none).
struct sEntryRow
{
    int mEntry;
    // 0 for a row with its own contents, otherwise the entry to copy. That entry must come earlier
    // in the list, because the constructor fills entries in row order.
    int mSameAs;
    UWORD mAssign;
    UWORD mLevel;
    UWORD mPrePost;
    UWORD mPan;
    eRoutingCategory mDestination;
    eRoutingCategory mSource;
    ULONG mRule;
    UWORD mMonoMainAssign;
};

// A base method and the counts in SideOf belong together. In entry 2, 48 inputs times 30 buses
// make 1440 (0x5A0) methods: the assignments start at 0x1CC0 and reach 0x225F, and the pre/post
// block starts at 0x2260.
const sEntryRow kEntryRows[] = {
    {1, 0, 0x1720, 0, 0, 0, ROUTING_GROUPS, ROUTING_INPUTS, 0, 0},
    {2, 0, 0x1CC0, 0x2800, 0x2260, 0x2DA0, ROUTING_AUXES, ROUTING_INPUTS, 0, 0},
    {3, 0, 0x1CC0, 0x2800, 0x2260, 0x2DA0, ROUTING_FX_SENDS, ROUTING_INPUTS, 0, 0},
    {4, 0, 0x1098, 0, 0, 0, ROUTING_GROUPS, ROUTING_FX_RETURNS, 0, 0},
    {5, 0, 0x1110, 0x1200, 0x1188, 0x1278, ROUTING_AUXES, ROUTING_FX_RETURNS, 0, 0},
    {6, 0, 0x1110, 0x1200, 0x1188, 0x1278, ROUTING_FX_SENDS, ROUTING_FX_RETURNS, 0, 0},
    {7, 1, 0, 0, 0, 0, ROUTING_NONE, ROUTING_NONE, 0, 0},
    {8, 4, 0, 0, 0, 0, ROUTING_NONE, ROUTING_NONE, 0, 0},
    {9, 0, 0x12F8, 0x1618, 0x1488, 0x17A8, ROUTING_AUXES, ROUTING_GROUPS, 2, 0},
    {10, 2, 0, 0, 0, 0, ROUTING_NONE, ROUTING_NONE, 0, 0},
    {11, 5, 0, 0, 0, 0, ROUTING_NONE, ROUTING_NONE, 0, 0},
    {12, 9, 0, 0, 0, 0, ROUTING_NONE, ROUTING_NONE, 0, 0},
    {13, 0, 0x1938, 0x1C58, 0x1AC8, 0x1DE8, ROUTING_MATRICES, ROUTING_GROUPS, 4, 0},
    {14, 0, 0x1938, 0x1C58, 0x1AC8, 0x1DE8, ROUTING_MATRICES, ROUTING_AUXES, 4, 0},
    {15, 0, 0x1938, 0x1C58, 0x1AC8, 0x1DE8, ROUTING_MATRICES, ROUTING_MAINS, 4, 0},
    {16, 3, 0, 0, 0, 0, ROUTING_NONE, ROUTING_NONE, 0, 0},
    {17, 6, 0, 0, 0, 0, ROUTING_NONE, ROUTING_NONE, 0, 0},
    {18, 0, 0x3340, 0, 0, 0, ROUTING_DCAS, ROUTING_INPUTS, 0, 0},
    {19, 0, 0x12F0, 0, 0, 0, ROUTING_DCAS, ROUTING_FX_RETURNS, 0, 0},
    {20, 0, 0x1F8C, 0, 0, 0, ROUTING_DCAS, ROUTING_ANY_MIX, 5, 0},
    {21, 0, 0x1006, 0, 0, 0, ROUTING_DCAS, ROUTING_FX_SENDS, 6, 0},
    {22, 0, 0x1630, 0x1600, 0, 0x16C0, ROUTING_MAINS, ROUTING_INPUTS, 0, 0x1660},
    {23, 0, 0x1084, 0x1080, 0, 0x1090, ROUTING_MAINS, ROUTING_FX_RETURNS, 0, 0x1088},
    {24, 0, 0x12BC, 0, 0, 0x12E4, ROUTING_MAINS, ROUTING_GROUPS, 0, 0x12D0},
    {25, 0, 0x3670, 0, 0, 0, ROUTING_MONITOR_MIXES, ROUTING_INPUTS, 1, 0},
    {26, 0, 0x1334, 0, 0, 0, ROUTING_MONITOR_MIXES, ROUTING_FX_RETURNS, 1, 0},
    {27, 0, 0x20E6, 0, 0, 0, ROUTING_MONITOR_MIXES, ROUTING_ANY_MIX, 1, 0},
    {28, 0, 0x1028, 0, 0, 0, ROUTING_MONITOR_MIXES, ROUTING_FX_SENDS, 7, 0},
};

// Row: the category of the channel given as the mix channel; column: the other channel's.
const UBYTE kRoutingTable[cRoutingManager::kCategories][cRoutingManager::kCategories] = {
    {0, 0, 1, 2, 0, 0, 3, 18, 0},
    {0, 0, 4, 5, 0, 0, 6, 19, 0},
    {7, 8, 0, 9, 0, 0, 0, 20, 0},
    {10, 11, 12, 0, 0, 0, 0, 20, 0},
    {0, 0, 13, 14, 0, 15, 0, 20, 0},
    {22, 23, 24, 0, 0, 0, 0, 20, 0},
    {16, 17, 0, 0, 0, 0, 0, 21, 0},
    {18, 19, 20, 20, 20, 20, 21, 0, 0},
    {25, 26, 27, 27, 27, 27, 28, 0, 0},
};

const eRoutingCategory kCategoryOfStrip[] = {
    ROUTING_NONE,          // 0
    ROUTING_INPUTS,        // 1 input
    ROUTING_GROUPS,        // 2 mono group
    ROUTING_GROUPS,        // 3 stereo group
    ROUTING_AUXES,         // 4 mono aux
    ROUTING_AUXES,         // 5 stereo aux
    ROUTING_FX_SENDS,      // 6 mono FX send
    ROUTING_FX_SENDS,      // 7 stereo FX send
    ROUTING_MAINS,         // 8 mono main
    ROUTING_MAINS,         // 9 stereo main
    ROUTING_MATRICES,      // 10 mono matrix
    ROUTING_MATRICES,      // 11 stereo matrix
    ROUTING_FX_RETURNS,    // 12 FX return
    ROUTING_DCAS,          // 13 DCA
    ROUTING_MONITOR_MIXES, // 14 wedge
    ROUTING_MONITOR_MIXES, // 15 IEM
};

// A side's index and count in a category, as destination or as source.
struct sSide
{
    int mIndex = 0;
    int mCount = 0;
};

// Gives the index and count that the offset rules combine. The flag matters for mains and FX
// sends: a main as destination is index 0 of 1, so input 5 gives 1 * 5 + 0 = 5, while as a source
// it is one of 20 mixes.
sSide SideOf(const cChannel* channel, eRoutingCategory category, bool destination)
{
    const int index = channel->GetIndex();
    const int mix = channel->GetMixChannelNumber();
    const int bus = channel->GetBusNumber();
    switch (category)
    {
    case ROUTING_INPUTS:
        return {index, 48};
    case ROUTING_FX_RETURNS:
        return {index % 4, 4};
    case ROUTING_GROUPS:
        return {mix, 30};
    case ROUTING_AUXES:
        return {bus, 30};
    case ROUTING_MATRICES:
    case ROUTING_ANY_MIX:
        return {mix, 20};
    case ROUTING_MAINS:
        return destination ? sSide{0, 1} : sSide{mix, 20};
    case ROUTING_FX_SENDS:
        return destination ? sSide{bus, 30} : sSide{index % 2, 2};
    case ROUTING_DCAS:
        return {index, 16};
    case ROUTING_MONITOR_MIXES:
        return {channel->GetChannelStripType() == STRIP_STEREO_IEM ? 1 : 0, 1};
    default:
        return {0, 0};
    }
}
} // namespace

sRoutingParams::sRoutingParams(UWORD assign, UWORD level, UWORD prePost, UWORD pan, eRoutingCategory destination,
                               eRoutingCategory source)
    : mAssignParam(assign)
    , mLevelParam(level)
    , mPrePostParam(prePost)
    , mPanParam(pan)
    , mDestinationCategory(destination)
    , mSourceCategory(source)
{
}

// Needed because the unique_ptr member can't be copied, while GetRoutingParams returns entries by
// value. A new field must be added here and in operator=, or copies lose it.
sRoutingParams::sRoutingParams(const sRoutingParams& other)
    : mAssignParam(other.mAssignParam)
    , mLevelParam(other.mLevelParam)
    , mPrePostParam(other.mPrePostParam)
    , mPanParam(other.mPanParam)
    , mDestinationCategory(other.mDestinationCategory)
    , mSourceCategory(other.mSourceCategory)
    , mOffsetRule(other.mOffsetRule)
{
}

sRoutingParams& sRoutingParams::operator=(const sRoutingParams& other)
{
    // The error doesn't stop the copy: the plain fields are still taken over, and this entry keeps
    // the mono-main entry it has.
    if (mMonoMainParams || other.mMonoMainParams)
    {
        LOG_ERROR("Assignment of a routing entry that holds a mono-main entry");
    }
    mAssignParam = other.mAssignParam;
    mLevelParam = other.mLevelParam;
    mPrePostParam = other.mPrePostParam;
    mPanParam = other.mPanParam;
    mDestinationCategory = other.mDestinationCategory;
    mSourceCategory = other.mSourceCategory;
    mOffsetRule = other.mOffsetRule;
    return *this;
}

int sRoutingParams::GetParamOffset(const cChannel* first, const cChannel* second, char* nameBuffer) const
{
    if (!first || !second)
    {
        LOG_ERROR("No channel");
        return 0;
    }
    // Only the second channel is tested. If it isn't of the destination category, the first is
    // taken as the destination unchecked, so the entry must be one looked up for these two
    // channels.
    const bool secondIsDestination =
        cRoutingManager::GetRoutingChannelIndex(second->GetChannelStripType()) == mDestinationCategory;
    const cChannel* d = secondIsDestination ? second : first;
    const cChannel* s = secondIsDestination ? first : second;
    if (nameBuffer)
    {
        // strncpy writes no terminator when the name fills all 127 characters, hence the next
        // line. It pads a shorter name with zeros, so the buffer must really hold 128.
        std::strncpy(nameBuffer, s->GetMixerObjectName(), cRoutingManager::kNameSize - 1);
        nameBuffer[cRoutingManager::kNameSize - 1] = '\0';
    }
    sSide dSide;
    sSide sSide_;
    if (mDestinationCategory > ROUTING_ANY_MIX)
    {
        LOG_ERROR("Invalid ChannelType");
    }
    else
    {
        dSide = SideOf(d, mDestinationCategory, true);
    }
    if (mSourceCategory > ROUTING_ANY_MIX)
    {
        LOG_ERROR("Invalid MixChannelType");
    }
    else
    {
        sSide_ = SideOf(s, mSourceCategory, false);
    }
    // Rule 1 groups by destination: a stereo IEM (index 1) with input 5 gives 1 * 48 + 5 = 53.
    // Rule 2 with group mix 3 and aux mix 10 gives 20 * 3 + 10 = 70. Rule 6 takes FX sends two by
    // two: DCA 3 with send index 6 gives 2 * 3 + (6 / 2) % 2 = 7. The default groups by source:
    // input 2 to group mix 4 gives 30 * 2 + 4 = 64.
    switch (mOffsetRule)
    {
    case 1:
        return dSide.mIndex * sSide_.mCount + sSide_.mIndex;
    case 2:
        return 20 * s->GetMixChannelNumber() + d->GetMixChannelNumber();
    case 3:
        return 4 * d->GetIndex() + s->GetIndex() % 4;
    case 4:
        return 20 * s->GetIndex() + d->GetIndex();
    case 5:
        return 20 * d->GetIndex() + sSide_.mIndex;
    case 6:
        return 2 * d->GetIndex() + (s->GetIndex() / 2) % 2;
    case 7:
        return 2 * dSide.mIndex + (s->GetIndex() / 2) % 2;
    default:
        return dSide.mCount * sSide_.mIndex + dSide.mIndex;
    }
}

cRoutingManager::cRoutingManager()
{
    for (const sEntryRow& row : kEntryRows)
    {
        sRoutingParams& entry = mEntries[row.mEntry];
        if (row.mSameAs != 0)
        {
            entry = mEntries[row.mSameAs];
            continue;
        }
        entry = sRoutingParams(row.mAssign, row.mLevel, row.mPrePost, row.mPan, row.mDestination, row.mSource);
        entry.mOffsetRule = row.mRule;
        if (row.mMonoMainAssign != 0)
        {
            // Made after the assignment above, which logs an error for an entry that already owns
            // one. Its rule stays 0, as in rows 22 to 24.
            entry.mMonoMainParams = std::make_unique<sRoutingParams>(row.mMonoMainAssign, row.mLevel, row.mPrePost,
                                                                     row.mPan, row.mDestination, row.mSource);
        }
    }
}

cRoutingManager::~cRoutingManager()
{
    for (int entry = kEntries - 1; entry >= 0; --entry)
    {
        mEntries[entry].mMonoMainParams.reset();
    }
}

eRoutingCategory cRoutingManager::GetRoutingChannelIndex(eChannelStripType type)
{
    return type < sizeof kCategoryOfStrip / sizeof kCategoryOfStrip[0] ? kCategoryOfStrip[type] : ROUTING_NONE;
}

const UBYTE* cRoutingManager::GetRoutingTableRow(int row) const
{
    if (row < 0 || row >= kCategories)
    {
        LOG_ERROR("Invalid routing table row %d", row);
        return nullptr;
    }
    return kRoutingTable[row];
}

sRoutingParams cRoutingManager::GetRoutingParams(const cChannel* channel, const cChannel* mixChannel) const
{
    if (!channel || !mixChannel)
    {
        LOG_ERROR("No channel");
        return sRoutingParams();
    }
    const eRoutingCategory c = GetRoutingChannelIndex(channel->GetChannelStripType());
    const eRoutingCategory m = GetRoutingChannelIndex(mixChannel->GetChannelStripType());
    // ROUTING_NONE is 9, one past the last row and column, so a type without a category has to
    // leave before the table is read. Entry 0 has no row and keeps its zero methods.
    if (c >= kCategories || m >= kCategories)
    {
        return mEntries[0];
    }
    // The mix channel picks the row. A main with an input must be passed as mixChannel: row 5,
    // column 0 is entry 22, while the other way round gives 0, the empty entry. Inputs and groups
    // work both ways, as entry 7 repeats entry 1.
    const sRoutingParams& entry = mEntries[kRoutingTable[m][c]];
    // In LR+M mode the assignments of inputs to the mono main start at 0x1660 instead of 0x1630;
    // in other modes a mono main shares the stereo main's entry.
    if (m == ROUTING_MAINS && !mixChannel->IsStereo() && mMainMixMode == MAIN_MIX_LR_M && entry.mMonoMainParams)
    {
        return *entry.mMonoMainParams;
    }
    return entry;
}

void cRoutingManager::UpdateMainMixMode()
{
    // A snapshot, so a later change of the configuration counts only after another call.
    mMainMixMode = cChannelModelConfiguration::Current()->MixerConfiguration().mMainMixMode;
}
