#pragma once

#include "Common/AddressBook/SurfaceParameters.h"
#include "Common/Surface/MixStrip.h"
#include "KivNet/Core/ParameterTable.h"

#include <string>

// The strip of an aux mix or an FX send (types 4 mono aux, 5 stereo aux, 6 mono FX send, 7 stereo FX send).
// Beside its mix's master controls it keeps a copy of the send of every source into this mix: the 48 inputs,
// the 16 FX return channels (the first of each stereo return linked) and, on aux strips, the groups. While a
// source is the selected mix, the fader, mix switch, pre/post and pan rotary show and change that source's
// send into this mix; while its own mix is selected, one press of the mix switch or of pre/post sets every
// source at once.
//
// Aux strips link their master controls on the "Mix Mixer" by their mix number; FX-send strips theirs on
// the "FX Send Mixer %02d" that holds them, and have no group sources. Own parameters past the mix strip's:
// 0x1087 + ch input send on, 0x10B7 + ch pre, 0x10E7 + ch level, 0x1117 + ch pan; 0x1147 + r FX return send
// on, 0x1157 + r pre, 0x1167 + r level, 0x1177 + r pan; 0x1187 + g group send on, 0x11A5 + g pre, 0x11C3 + g
// level, 0x11E1 + g pan (g below 20; the rest of each 30-wide block is ignored). They are taken through the
// strip's table before the mix strip's parameters. Dispatch thread only.
class cStripAuxChannel : public cMixStrip, public sAuxStripParameters
{
public:
    static constexpr UWORD kNumberOfParameters = 511;
    // Start values of a send before the engine's value arrives.
    static constexpr UWORD kStartLevel = 0x8001;

    // What a source block keeps per source.
    enum eSendField : UBYTE
    {
        SEND_ON = 0,
        SEND_PRE = 1,
        SEND_LEVEL = 2,
        SEND_PAN = 3,
    };
    enum eSourceKind : UBYTE
    {
        SOURCE_INPUT = 0,
        SOURCE_FX_RETURN = 1,
        SOURCE_GROUP = 2,
    };

    cStripAuxChannel(const char* name, eChannelStripType type, UBYTE number, cStripHost* manager,
                     const sMixerConfigurationSettings& mixer, const std::string& unitPrefix);
    ~cStripAuxChannel() override;

    void EntrypointMessage(cKivNetMessage* message) override;
    void Connect(cChannelListener* listener) override;
    void SelectMixChannel(eChannelStripType type, UBYTE number, UBYTE busIndex) override;
    void RefreshLowerDisplay() override;
    void FaderMoved(UWORD gain, cChannelListener* listener) override;
    void PanRotaryMoved(UWORD value, cChannelListener* listener) override;
    void ToggleMixAssign(cChannelListener* listener) override;
    void TogglePre() override;

    bool IsFXSend() const { return mFXSend; }
    // The index among all FX sends (mono ones first); an aux strip logs and gives 0.
    UBYTE GetFXChannelNumber() const;
    // The pan the pan rotary shows: a stereo strip's send pan of the selected source; none otherwise.
    bool GetSendPan(UWORD* pan) const override;
    // A custom rotary in mode 5 turns the selected source's send into this aux.
    bool SelectedSourceSendLevel(UWORD* level) const override;
    void SetSelectedSourceSendLevel(UWORD level) override;

    // The copy/paste/reset side's accessors. The on setters publish only a change, level and pan setters always;
    // none redraws the positions. Out-of-range indices read 0 and write nothing.
    UBYTE GetInputSendOn(UBYTE ch) const { return Get(SOURCE_INPUT, SEND_ON, ch); }
    void SetInputSendOn(UBYTE value, UBYTE ch) { Set(SOURCE_INPUT, SEND_ON, ch, value, true); }
    UWORD GetInputSendLevel(UBYTE ch) const { return Get(SOURCE_INPUT, SEND_LEVEL, ch); }
    void SetInputSendLevel(UWORD value, UBYTE ch) { Set(SOURCE_INPUT, SEND_LEVEL, ch, value, false); }
    UWORD GetInputSendPan(UBYTE ch) const { return Get(SOURCE_INPUT, SEND_PAN, ch); }
    void SetInputSendPan(UWORD value, UBYTE ch) { Set(SOURCE_INPUT, SEND_PAN, ch, value, false); }
    UBYTE GetGroupSendOn(UBYTE g) const { return Get(SOURCE_GROUP, SEND_ON, g); }
    void SetGroupSendOn(UBYTE value, UBYTE g) { Set(SOURCE_GROUP, SEND_ON, g, value, true); }
    UWORD GetGroupSendLevel(UBYTE g) const { return Get(SOURCE_GROUP, SEND_LEVEL, g); }
    void SetGroupSendLevel(UWORD value, UBYTE g) { Set(SOURCE_GROUP, SEND_LEVEL, g, value, false); }
    UWORD GetGroupSendPan(UBYTE g) const { return Get(SOURCE_GROUP, SEND_PAN, g); }
    void SetGroupSendPan(UWORD value, UBYTE g) { Set(SOURCE_GROUP, SEND_PAN, g, value, false); }
    UBYTE GetFXReturnSendOn(UBYTE r) const { return Get(SOURCE_FX_RETURN, SEND_ON, r); }
    void SetFXReturnSendOn(UBYTE value, UBYTE r) { Set(SOURCE_FX_RETURN, SEND_ON, r, value, true); }
    UWORD GetFXReturnSendLevel(UBYTE r) const { return Get(SOURCE_FX_RETURN, SEND_LEVEL, r); }
    void SetFXReturnSendLevel(UWORD value, UBYTE r) { Set(SOURCE_FX_RETURN, SEND_LEVEL, r, value, false); }
    UWORD GetFXReturnSendPan(UBYTE r) const { return Get(SOURCE_FX_RETURN, SEND_PAN, r); }
    void SetFXReturnSendPan(UWORD value, UBYTE r) { Set(SOURCE_FX_RETURN, SEND_PAN, r, value, false); }
    UBYTE GetInputSendPre(UBYTE ch) const { return Get(SOURCE_INPUT, SEND_PRE, ch); }
    UBYTE GetFXReturnSendPre(UBYTE r) const { return Get(SOURCE_FX_RETURN, SEND_PRE, r); }
    UBYTE GetGroupSendPre(UBYTE g) const { return Get(SOURCE_GROUP, SEND_PRE, g); }

    // The copy/paste/reset manager's view of the same values: the input, FX return and group sends' on, level
    // and pan (the on published only when it changes).
    UWORD GetSendAssignment(eMixAssignmentValue value, UBYTE index) const override;
    void SetSendAssignment(eMixAssignmentValue value, UBYTE index, UWORD setting) override;

    // One value into every source's on (or pre) flag: all inputs, all FX return entries and, on aux strips,
    // each mono group and the first channel of each stereo group; only changes are published.
    void SetAllSourcesOn(UBYTE value);
    void SetAllSourcesPre(UBYTE value);

    // The method of a source's field (0 when the entry does not exist).
    static UWORD Parameter(eSourceKind kind, eSendField field, UBYTE index);

private:
    struct sSend
    {
        UWORD mValue[4] = {0, 0, kStartLevel, 0};
    };

    void LinkToMixer();
    void LinkFXSendMaster();
    sSend* Entry(eSourceKind kind, UBYTE index);
    const sSend* Entry(eSourceKind kind, UBYTE index) const;
    UWORD Get(eSourceKind kind, eSendField field, UBYTE index) const;
    void Set(eSourceKind kind, eSendField field, UBYTE index, UWORD value, bool onlyChanges);
    // The selected source's kind and entry index, when the selected mix is a source of this mix.
    bool SelectedSource(eSourceKind* kind) const;
    bool OwnMixSelected() const { return mSelectedMixType == mType && mSelectedMixNumber == mNumber; }
    bool SendsOnRotariesForOwnMix() const;
    // The table of what a position shows for the selected mix: to one position (Connect) or to all (null).
    void ShowForSelectedMix(cChannelListener* only, bool ownLevelWithSendsOnRotaries);
    // Applies a value from the engine to a source entry and shows it where it is the selected source's.
    void SourceValueArrived(eSourceKind kind, eSendField field, UBYTE index, UWORD value);
    // The sends as the engine brings them, each field's run to SourceValueArrived.
    static const cParameterTable<cStripAuxChannel>& Parameters();
    template <eSourceKind tKind, eSendField tField>
    static void SendArrived(cStripAuxChannel& strip, UWORD index, SLONG value);
    // A group entry this strip does not keep (20 to 29 of a field, every one on an FX send): dropped unread.
    bool IgnoredGroupEntry(UWORD method) const;
    // The groups that feed this aux: each mono group and the first channel of each stereo group.
    template <typename tFunction>
    void ForEachGroupSource(tFunction function) const;
    void SetAllSources(eSendField field, UBYTE value);
    // The source kind and field of a copy/paste/reset value; false for a value this strip does not keep.
    static bool Locate(eMixAssignmentValue value, eSourceKind* kind, eSendField* field);

    sMixerConfigurationSettings mMixer;
    bool mFXSend;
    UBYTE mFXNumber = 0;
    sSend mInputSends[kInputs];
    sSend mFXReturnSends[kFXReturnChannels];
    sSend mGroupSends[kGroupEntries];
    UBYTE mAllOnValue = 0;
    UBYTE mAllPreValue = 1;
};
