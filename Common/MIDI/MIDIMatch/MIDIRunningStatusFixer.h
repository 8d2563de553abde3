#pragma once

#include "KivNet/Core/KivNetTypes.h"

#include <vector>

// Expands running status, so that every channel message carries its own status byte. The state persists
// across calls until Reset: a message may be split between two inputs. Real-time bytes (and 0xFF) pass
// through without touching the state; SysEx data is copied as it stands.
class cMIDIRunningStatusFixer
{
public:
    void Reset();
    void ExpandRunningStatus(const std::vector<UBYTE>& input, std::vector<UBYTE>& output);

private:
    UBYTE mRunningStatus = 0;
    int mDataBytesNeeded = -1;
    int mDataBytesSeen = 0;
    bool mInSysEx = false;
};

// The running-status expansion of configured messages: 0xFF stands for a free byte.
class cVariableMIDIRunningStatusFixer : public cMIDIRunningStatusFixer
{
public:
    virtual ~cVariableMIDIRunningStatusFixer() = default;
    virtual bool IsVariableByte(UBYTE byte) const { return byte == 0xFF; }
};
