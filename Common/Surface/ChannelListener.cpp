#include "Common/Surface/ChannelListener.h"

#include "Common/Surface/BankSwitcher.h"
#include "Common/Surface/ChannelStripControl.h"
#include "Common/Surface/FaderLaw.h"
#include "Common/Surface/OruDisplayADriver.h"

cChannelListener::cChannelListener(cBankSwitcher* bank, UBYTE position, UBYTE surfaceStrip,
                                   cOruDisplayADriver* display, UBYTE displayCell)
    : mBank(bank)
    , mPosition(position)
    , mSurfaceStrip(surfaceStrip)
    , mDisplay(display)
    , mDisplayCell(displayCell)
{
}

cChannelListener::~cChannelListener()
{
    if (mStrip)
    {
        mStrip->Disconnect(this);
    }
}

void cChannelListener::StripGone(cChannelStripControl* strip)
{
    if (mStrip == strip)
    {
        mStrip = nullptr;
    }
}

void cChannelListener::SetFaderLevel(UWORD gain)
{
    SetFaderPosition(FaderLaw::PositionOfGain(gain));
}

void cChannelListener::SetFaderPosition(UWORD position)
{
    mBank->SendFaderPosition(mPosition, position);
}

void cChannelListener::SetMuteLED(UBYTE on)
{
    mBank->SendPositionByte(cBankSwitcher::kMuteSwitch, mPosition, on);
}

void cChannelListener::SetPAFLLED(UBYTE on)
{
    mBank->SendPositionByte(cBankSwitcher::kPAFLSwitch, mPosition, on);
}

void cChannelListener::SetStripType(eChannelStripType type)
{
    mBank->SendPositionByte(cBankSwitcher::kStripType, mPosition, type);
}

void cChannelListener::SetName(const char* name)
{
    if (mDisplay)
    {
        mDisplay->SetText(mDisplayCell, 1, name);
    }
}
