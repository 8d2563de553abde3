#pragma once

// The processing screen of the whole console in this process (cShellFixture): the screen's form, the channels, a
// channel selected as the surface or a screen selects it, with the queued signals let through, the PEQ page opened
// and the console's local sockets. Header only: tests that include it link OruFirmware.

#include "Oru-Core/Holder/OruUIChannelListeners.h"
#include "Oru-Core/Holder/OruUIManagerHolder.h"
#include "Oru-Core/TouchScreen/Processing/ParametricForm.h"
#include "Oru-Core/TouchScreen/Processing/ProcessingForm.h"
#include "Oru-Core/TouchScreen/Shell/MenuHandlers.h"
#include "Oru-Core/UIModel/Channels/ChannelManager.h"
#include "Oru-Core/UIModel/Channels/Socket.h"
#include "Oru-Core/UIModel/Channels/SocketManager.h"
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
    // The PEQ tab shown; its page, null when it is not a PEQ page.
    cParametricForm* OpenPEQPage()
    {
        Processing()->ShowPEQTab();
        Settle();
        return dynamic_cast<cParametricForm*>(Processing()->GetPage(cProcessingForm::PAGE_PEQ));
    }
    // The console's local socket n, null past the last.
    cSocket* LocalSocket(int n) const
    {
        const QList<cSocket*>& local =
            cOruUIManagerHolder::Instance()->GetSocketManager()->GetSockets(SOCKET_LOCATION_LOCAL, true);
        return n < local.size() ? local.at(n) : nullptr;
    }
};
