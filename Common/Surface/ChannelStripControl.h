#pragma once

#include "Common/Shared/MixerConfigurationSettings.h"
#include "KivNet/Core/NetObject.h"

#include <string>
#include <vector>

class cBankSwitcherManager;
class cChannelListener;

// The base of every surface strip: one network object per mixer channel the surface can show, whose
// parameters mirror the channel's state in the mixer model (each strip type links them to the engine by name,
// both ways), and the list of strip positions (channel listeners) that show it. A change from the engine
// goes to every position; a control moved at one position goes to the engine and to every other position.
//
// Parameters handled here: 0x1000 level, 0x1003 mute, 0x1007 and 0x1008 peaks, 0x1009 PAFL,
// 0x101F name (up to 8 characters). The
// strip publishes 0x1000 (fader level), 0x1003 (mute) and 0x1009 (PAFL) to its linked listeners. Dispatch
// thread only.
class cChannelStripControl : public cNetObject
{
public:
    static constexpr UWORD kLevel = 0x1000;
    static constexpr UWORD kMute = 0x1003;
    static constexpr UWORD kPeakLeft = 0x1007;
    static constexpr UWORD kPeakRight = 0x1008;
    static constexpr UWORD kPAFL = 0x1009;
    static constexpr UWORD kName = 0x101F;
    static constexpr UWORD kNumberOfParameters = 0x22;

    cChannelStripControl(const char* name, eChannelStripType type, UBYTE number, cBankSwitcherManager* manager);
    ~cChannelStripControl() override;

    void EntrypointMessage(cKivNetMessage* message) override;

    // Attaches a position (taking it from the strip it showed before) and sends it the whole state.
    virtual void Connect(cChannelListener* listener);
    // Takes a position off the list (it no longer shows this strip).
    void Disconnect(cChannelListener* listener);

    // Control movements at a position.
    virtual void FaderMoved(UWORD gain, cChannelListener* listener);
    virtual void FaderPositionMoved(UWORD position, cChannelListener* listener);
    virtual void MuteSwitchChanged(UBYTE value, cChannelListener* listener);
    virtual void PAFLSwitchChanged(UBYTE value, cChannelListener* listener);

    // Stores the level and publishes it (0x1000) to the engine.
    void SetFaderLevel(UWORD level);

    // Where the strip's level, mute and PAFL live in the engine: an object and its three parameters, linked
    // both ways with the strip's 0x1000, 0x1003 and 0x1009. A strip without it is linked by its own Part.
    struct sMixerLinks
    {
        std::string mMixer;
        UWORD mLevel = 0;
        UWORD mMute = 0;
        UWORD mPAFL = 0;
    };
    // Makes (or with unlink set, takes away) the strip's links to the mixer model; nothing without any.
    void LinkToMixer(bool unlink);
    const sMixerLinks& GetMixerLinks() const { return mMixerLinks; }

    eChannelStripType GetStripType() const { return mType; }
    UBYTE GetNumber() const { return mNumber; }
    UWORD GetLevel() const { return mLevel; }
    UBYTE GetMute() const { return mMute; }
    UBYTE GetPAFL() const { return mPAFL; }
    // Peak left or right (0x1007, 0x1008).
    UBYTE GetPeak() const { return static_cast<UBYTE>(mPeakLeft | mPeakRight); }
    const char* GetDisplayName() const { return mName; }
    const std::vector<cChannelListener*>& GetListeners() const { return mListeners; }

protected:
    // Sets the links and makes them.
    void SetMixerLinks(const sMixerLinks& links);

    // Every position except the originator (null: all).
    void InformFaderLevel(cChannelListener* except, UWORD level);
    void InformMute(cChannelListener* except, UBYTE mute);
    void InformPAFL(cChannelListener* except, UBYTE pafl);
    void RefreshDisplayName();

    cBankSwitcherManager* mManager;
    eChannelStripType mType;
    UBYTE mNumber;
    std::vector<cChannelListener*> mListeners;
    UWORD mLevel = 0;
    UBYTE mMute = 0;
    UBYTE mPAFL = 0;
    UBYTE mPeakLeft = 0;
    UBYTE mPeakRight = 0;
    char mName[9] = {};
    sMixerLinks mMixerLinks;
};

// The strip shown where no channel is assigned: "Surface Strip, Unused Channel" (type 0).
class cStripUnusedChannel : public cChannelStripControl
{
public:
    explicit cStripUnusedChannel(cBankSwitcherManager* manager);
    ~cStripUnusedChannel() override;
};
