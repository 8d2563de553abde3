/*
 * Lets the mix-assignment code read and write the surface's channel strips by key. Each access
 * looks the strip up in the bank switcher manager's strip factory and then calls the getter or
 * setter that matches the requested value. The class keeps no strip data of its own, and without a
 * manager its lookups find nothing and its writes do nothing.
 */
#include "Common/Surface/SurfaceMixAssignmentStrips.h"

#include "Common/Surface/BankSwitcherManager.h"
#include "Common/Surface/ChannelStripControl.h"
#include "Common/Surface/SurfaceChannels.h"

cSurfaceMixAssignmentStrips::cSurfaceMixAssignmentStrips(cBankSwitcherManager* manager)
    : mManager(manager)
{
}

// Screens out keys with no type or a type beyond STRIP_MIDI_STRIP before the factory is asked. The
// result may be null, and callers must check it.
cChannelStripControl* cSurfaceMixAssignmentStrips::Strip(const sChannelStripKey& key) const
{
    if (!mManager || key.mType == STRIP_NONE || key.mType > STRIP_MIDI_STRIP)
    {
        return nullptr;
    }
    return mManager->GetStripFactory()->GetChannel(key.mType, key.mNumber);
}

bool cSurfaceMixAssignmentStrips::HasStrip(const sChannelStripKey& key, eMixAssignmentStripClass stripClass) const
{
    const cChannelStripControl* strip = Strip(key);
    return strip && (stripClass == MIX_STRIP_ANY || MixAssignmentClassOf(strip->GetStripType()) == stripClass);
}

// A missing strip reads as 0, the same as an unassigned one, so use HasStrip to tell them apart.
UWORD cSurfaceMixAssignmentStrips::GetValue(const sChannelStripKey& key, eMixAssignmentValue value, UBYTE index) const
{
    const cChannelStripControl* strip = Strip(key);
    if (!strip)
    {
        return 0;
    }
    switch (value)
    {
    case MIX_VALUE_MAIN_ASSIGN:
        return strip->GetMainAssign();
    case MIX_VALUE_SECOND_MAIN_ASSIGN:
        return strip->GetMonoMainAssign();
    case MIX_VALUE_MAIN_PAN:
        return strip->GetPan();
    case MIX_VALUE_FADER_LEVEL:
        return strip->GetLevel();
    case MIX_VALUE_DCA_ASSIGN:
        return strip->GetDCAAssign(index);
    case MIX_VALUE_WEDGE_ASSIGN:
        return strip->GetWedgeAssign();
    case MIX_VALUE_IEM_ASSIGN:
        return strip->GetIEMAssign();
    // Whatever is not listed above is taken to be a send value, and the strip type's own accessor
    // interprets it.
    default:
        return strip->GetSendAssignment(value, index);
    }
}

void cSurfaceMixAssignmentStrips::SetValue(const sChannelStripKey& key, eMixAssignmentValue value, UBYTE index,
                                           UWORD setting)
{
    cChannelStripControl* strip = Strip(key);
    if (!strip)
    {
        return;
    }
    // Assignments are reduced to 0 or 1, so a setting of 5 is stored as 1. Pan, fader level and
    // sends take the full setting instead.
    const UBYTE flag = setting != 0 ? 1 : 0;
    switch (value)
    {
    case MIX_VALUE_MAIN_ASSIGN:
        strip->SetMainAssign(flag);
        return;
    case MIX_VALUE_SECOND_MAIN_ASSIGN:
        strip->SetMonoMainAssign(flag);
        return;
    case MIX_VALUE_MAIN_PAN:
        strip->SetMainPan(setting);
        return;
    case MIX_VALUE_FADER_LEVEL:
        strip->SetFaderLevel(setting);
        return;
    case MIX_VALUE_DCA_ASSIGN:
        strip->SetDCAAssign(flag, index);
        return;
    case MIX_VALUE_WEDGE_ASSIGN:
        strip->SetWedgeAssign(flag);
        return;
    case MIX_VALUE_IEM_ASSIGN:
        strip->SetIEMAssign(flag);
        return;
    default:
        strip->SetSendAssignment(value, index, setting);
        return;
    }
}

eChannelStripType cSurfaceMixAssignmentStrips::GetMixTypeForMixNumber(UBYTE mixNumber) const
{
    // The question depends only on the mix number, so the factory's unused channel answers it and
    // no real strip has to be found.
    return mManager ? mManager->GetStripFactory()->GetUnusedChannel()->GetMixTypeForMixNumber(mixNumber) : STRIP_NONE;
}

UBYTE cSurfaceMixAssignmentStrips::GetMixNumber(const sChannelStripKey& key) const
{
    if (!mManager)
    {
        return 0;
    }
    const sMixerConfigurationSettings& mixer = mManager->GetMixerConfiguration();
    switch (key.mType)
    {
    case STRIP_MONO_MATRIX:
        return key.mNumber;
    case STRIP_STEREO_MATRIX:
        // Stereo matrices follow the mono ones and take two numbers each: with 4 mono matrices,
        // stereo matrix 1 gets 4 + 2 = 6.
        return static_cast<UBYTE>(mixer.mMonoMatrices + 2 * key.mNumber);
    default:
        return mixer.GetNumberOfMixChannel(key);
    }
}

UBYTE cSurfaceMixAssignmentStrips::GetFXChannelNumber(const sChannelStripKey& key) const
{
    if (key.mType == STRIP_STEREO_FX_SEND && mManager)
    {
        // Unlike a stereo matrix, a stereo FX send counts as one: with 2 mono sends, stereo send 1
        // gets 3. Other types, or a missing manager, return the key's number unchanged.
        return static_cast<UBYTE>(mManager->GetMixerConfiguration().mMonoFXSends + key.mNumber);
    }
    return key.mNumber;
}

void cSurfaceMixAssignmentStrips::ReconnectAllBanks()
{
    if (mManager)
    {
        mManager->ReconnectAllBanks();
    }
}
