#pragma once

#include "Common/Surface/BankSwitcher.h"
#include "Common/Surface/SurfaceChannels.h"
#include "Common/Surface/SurfacePermissions.h"
#include "StripModelFixture.h"
#include "kit/MessageBytes.h"

#include <vector>

// The strip model alone under a mixer configuration, with the right bank on its second layer (the mono and
// stereo auxes and a stereo group by default), a way to post to any object and one permission the test can
// take away from the user.
class cMixStripModelFixture : public cStripModelFixture
{
protected:
    void Start(const sMixerConfigurationSettings& mixer)
    {
        mMixer = mixer;
        Make(sInputConfigurationSettings(), mixer);
        SetSurfacePermissionCheck(&AllButDenied);
        Bank()->SetLayer(1);
        Drain();
    }
    void TearDown() override
    {
        SetSurfacePermissionCheck(nullptr);
        sDenied() = -1;
        cStripModelFixture::TearDown();
    }
    cBankSwitcher* Bank() const { return mManager->GetBankSwitcher(BANK_RIGHT); }
    template <typename tStrip>
    tStrip* Strip(eChannelStripType type, UBYTE n) const
    {
        return dynamic_cast<tStrip*>(mManager->GetStripFactory()->GetChannel(type, n));
    }
    void Post(const cNetObject* to, UWORD method, const std::vector<UBYTE>& data)
    {
        mPeer->Send(to->GetHandle(), method, data);
        Drain();
    }
    // The selection of a mix by its type, number and bus index, as the surface's mix keys make it.
    void Select(eChannelStripType type, UBYTE number, UBYTE busIndex)
    {
        mManager->SetMixSelection(type, number, busIndex);
        Drain();
    }
    // The user lacks this permission (-1: none) until the end of the test.
    static void Deny(int permission) { sDenied() = permission; }
    static std::vector<UBYTE> Word(UWORD value) { return WordBytes(value); }

    sMixerConfigurationSettings mMixer;

private:
    static int& sDenied()
    {
        static int denied = -1;
        return denied;
    }
    static bool AllButDenied(int permission) { return permission != sDenied(); }
};
