#include "Common/Surface/ChannelStripControl.h"

#include "Common/Surface/ChannelListener.h"
#include "KivNet/Core/SystemBuilder.h"
#include "KivNet/Core/ValueConversions.h"

#include <algorithm>
#include <cstring>

cChannelStripControl::cChannelStripControl(const char* name, eChannelStripType type, UBYTE number,
                                           cBankSwitcherManager* manager)
    : cNetObject(name, kNumberOfParameters)
    , mManager(manager)
    , mType(type)
    , mNumber(number)
{
}

cChannelStripControl::~cChannelStripControl()
{
    // Every position forgets this strip.
    for (cChannelListener* listener : mListeners)
    {
        listener->StripGone(this);
    }
    mListeners.clear();
    Unregister();
}

void cChannelStripControl::EntrypointMessage(cKivNetMessage* message)
{
    switch (message->mMethod)
    {
    case kLevel:
        if (RequireLength(message, 2))
        {
            mLevel = message->GetUWORD(0);
            InformFaderLevel(nullptr, mLevel);
        }
        return;
    case kMute:
        if (RequireLength(message, 1))
        {
            mMute = BoolToUBYTE(UBYTEToBool(message->GetUBYTE(0)));
            InformMute(nullptr, mMute);
        }
        return;
    case kPeakLeft:
    case kPeakRight:
        if (RequireLength(message, 1))
        {
            (message->mMethod == kPeakLeft ? mPeakLeft : mPeakRight) = BoolToUBYTE(UBYTEToBool(message->GetUBYTE(0)));
        }
        return;
    case kPAFL:
        if (RequireLength(message, 1))
        {
            mPAFL = BoolToUBYTE(UBYTEToBool(message->GetUBYTE(0)));
            InformPAFL(nullptr, mPAFL);
        }
        return;
    case kName:
    {
        // Up to eight characters; the message's own length bounds the copy.
        const UWORD length = std::min<UWORD>(message->GetLength(), 8);
        std::memset(mName, 0, sizeof mName);
        for (UWORD i = 0; i < length && message->GetUBYTE(i) != 0; ++i)
        {
            mName[i] = static_cast<char>(message->GetUBYTE(i));
        }
        RefreshDisplayName();
        return;
    }
    default:
        cNetObject::EntrypointMessage(message);
        return;
    }
}

void cChannelStripControl::Connect(cChannelListener* listener)
{
    if (cChannelStripControl* old = listener->GetStrip())
    {
        if (old != this)
        {
            old->Disconnect(listener);
        }
    }
    if (std::find(mListeners.begin(), mListeners.end(), listener) == mListeners.end())
    {
        mListeners.push_back(listener);
    }
    listener->SetStrip(this);
    listener->SetMuteLED(mMute);
    listener->SetPAFLLED(mPAFL);
    listener->SetStripType(mType);
    listener->SetName(GetDisplayName());
    listener->SetFaderLevel(mLevel);
}

void cChannelStripControl::Disconnect(cChannelListener* listener)
{
    mListeners.erase(std::remove(mListeners.begin(), mListeners.end(), listener), mListeners.end());
    if (listener->GetStrip() == this)
    {
        listener->SetStrip(nullptr);
    }
}

void cChannelStripControl::FaderMoved(UWORD gain, cChannelListener* listener)
{
    // A strip whose level lives in the mixer model takes the fader's gain as its level.
    if (!mMixerLinks.mMixer.empty())
    {
        SetFaderLevel(gain);
        InformFaderLevel(listener, gain);
    }
}

void cChannelStripControl::SetMixerLinks(const sMixerLinks& links)
{
    mMixerLinks = links;
    LinkToMixer(false);
}

void cChannelStripControl::LinkToMixer(bool unlink)
{
    if (mMixerLinks.mMixer.empty())
    {
        return;
    }
    const char* mixer = mMixerLinks.mMixer.c_str();
    AddParameterLink(mixer, mMixerLinks.mLevel, GetName(), kLevel, true, unlink, true);
    AddParameterLink(mixer, mMixerLinks.mMute, GetName(), kMute, true, unlink, true);
    AddParameterLink(mixer, mMixerLinks.mPAFL, GetName(), kPAFL, true, unlink, true);
}

void cChannelStripControl::FaderPositionMoved(UWORD position, cChannelListener* listener)
{
    (void)position;
    (void)listener;
}

void cChannelStripControl::MuteSwitchChanged(UBYTE value, cChannelListener* listener)
{
    mMute = BoolToUBYTE(UBYTEToBool(value));
    InformOwnUBYTE(kMute, mMute);
    InformMute(listener, mMute);
}

void cChannelStripControl::PAFLSwitchChanged(UBYTE value, cChannelListener* listener)
{
    mPAFL = BoolToUBYTE(UBYTEToBool(value));
    InformOwnUBYTE(kPAFL, mPAFL);
    InformPAFL(listener, mPAFL);
}

void cChannelStripControl::SetFaderLevel(UWORD level)
{
    mLevel = level;
    InformOwnUWORD(kLevel, mLevel);
}

void cChannelStripControl::InformFaderLevel(cChannelListener* except, UWORD level)
{
    for (cChannelListener* listener : mListeners)
    {
        if (listener != except)
        {
            listener->SetFaderLevel(level);
        }
    }
}

void cChannelStripControl::InformMute(cChannelListener* except, UBYTE mute)
{
    for (cChannelListener* listener : mListeners)
    {
        if (listener != except)
        {
            listener->SetMuteLED(mute);
        }
    }
}

void cChannelStripControl::InformPAFL(cChannelListener* except, UBYTE pafl)
{
    for (cChannelListener* listener : mListeners)
    {
        if (listener != except)
        {
            listener->SetPAFLLED(pafl);
        }
    }
}

void cChannelStripControl::RefreshDisplayName()
{
    for (cChannelListener* listener : mListeners)
    {
        listener->SetName(GetDisplayName());
    }
}

cStripUnusedChannel::cStripUnusedChannel(cBankSwitcherManager* manager)
    : cChannelStripControl("Surface Strip, Unused Channel", STRIP_NONE, 0, manager)
{
}

cStripUnusedChannel::~cStripUnusedChannel() = default;
