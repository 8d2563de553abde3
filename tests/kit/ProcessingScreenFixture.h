#pragma once

// The processing screen of the whole console in this process (cShellFixture): the screen's form, the channels, and
// a channel selected as the surface or a screen selects it, with the queued signals let through. Header only:
// tests that include it link OruFirmware.

#include "Oru-Core/Common/Channels/ChannelManager.h"
#include "Oru-Core/Managers/Holder/OruUIChannelListeners.h"
#include "Oru-Core/Managers/Holder/OruUIManagerHolder.h"
#include "Oru-Core/TouchScreen/Processing/ProcessingForm.h"
#include "Oru-Core/TouchScreen/Shell/MenuHandlers.h"
#include "kit/ShellFixture.h"

class cProcessingScreenFixture : public cShellFixture
{
protected:
    cProcessingForm* Processing() const { return mDialog->GetProcessingHandler()->GetForm(); }
    cChannelManager* Channels() const { return cOruUIManagerHolder::Instance()->GetChannelManager(); }
    void Select(cChannel* channel)
    {
        cOruUIManagerHolder::Instance()->SetSelectedChannel(channel);
        Settle(2);
    }
    // A channel selected as the channel select form selects it: the bank switcher and the engine's channel selector
    // follow, so the processing pages show that channel's values.
    void SelectOnEngine(cChannel* channel)
    {
        cOruUIManagerHolder::Instance()->GetChannelSelectListener()->SelectChannel(channel->GetChannelStripKey());
        Settle(3);
    }
};
