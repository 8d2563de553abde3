#pragma once

#include "Common/Shared/MixAssignmentStrips.h"

class cBankSwitcherManager;
class cChannelStripControl;

// The surface's strips as the mix-assignment copy, paste and reset manager sees them: a strip exists when the
// strip factory has it for the key, the values every strip keeps (main and mono main assignment, main pan,
// fader level, DCA, wedge and IEM assignments) go through the strip's own getters and setters, which publish to
// the linked engine, and the sends through the strip type's send accessors. Pasting and resetting end with
// every bank reconnecting its positions. Dispatch thread only.
class cSurfaceMixAssignmentStrips : public cMixAssignmentStrips
{
public:
    explicit cSurfaceMixAssignmentStrips(cBankSwitcherManager* manager);

    bool HasStrip(const sChannelStripKey& key, eMixAssignmentStripClass stripClass) const override;
    UWORD GetValue(const sChannelStripKey& key, eMixAssignmentValue value, UBYTE index) const override;
    void SetValue(const sChannelStripKey& key, eMixAssignmentValue value, UBYTE index, UWORD setting) override;
    eChannelStripType GetMixTypeForMixNumber(UBYTE mixNumber) const override;
    // A group's mix-channel number; a matrix's number among the matrices (mono ones first, a stereo one
    // counting two).
    UBYTE GetMixNumber(const sChannelStripKey& key) const override;
    // The FX send's index among the FX sends (mono ones first), which is the effect unit it feeds.
    UBYTE GetFXChannelNumber(const sChannelStripKey& key) const override;
    void ReconnectAllBanks() override;

private:
    cChannelStripControl* Strip(const sChannelStripKey& key) const;

    cBankSwitcherManager* mManager;
};
