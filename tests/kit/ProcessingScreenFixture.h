#pragma once

// The processing screen of the whole console in this process (cShellFixture): the screen's form, the channels, and
// a channel selected as the surface or a screen selects it, with the queued signals let through. Header only:
// tests that include it link OruFirmware.

#include "Oru-Core/Common/Channels/ChannelManager.h"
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
};
