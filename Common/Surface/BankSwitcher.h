#pragma once

#include "Common/AddressBook/SurfaceParameters.h"
#include "Common/Shared/ChannelStripType.h"
#include "Common/Shared/Discovery/OruSurfaceHardwareDiscoveryBase.h"
#include "Common/Shared/MixerConfigurationSettings.h"
#include "Common/Surface/ChannelListenerLinks.h"
#include "KivNet/Core/ParameterTable.h"

#include <memory>
#include <vector>

class cBankHost;
class cBatteryBackedSRAMManager;
class cChannelListener;
class cChannelStripControl;
class cOruDisplayADriver;
class cSurfaceChannels;
class cSwitchLEDUSBDriver;

// One fader bank of the surface: a run of adjacent strip positions with four layers, each layer assigning a
// strip (type and number) to every position. The assignments and the per-position freeze layer are kept in
// battery-backed memory. The strip of the visible assignment at each position is connected to the position's
// channel listener; the position's controls reach the bank through its per-position parameters (28 reserved
// per kind), which are linked to the surface's fader, key and LED objects.
//
// Handled here: the layer (0x1004, linked with the bank's layer radio group), the motor faders (0x100F + p:
// the fader law turns a position into a gain for the strip, and the strip's level back into a position), the
// mute and PAFL keys (0x102B + p, 0x1143 + p), the reset key (0x100C: a fader moved while it is held jumps to
// 0 dB or off), the frozen flag (0x12C4 + p), and the status (10 set, 11 get, 14 scene recall) of all
// assignments. Dispatch thread only.
class cBankSwitcher : public cNetObject, public cPositionOutput, public sBankSwitcherParameters
{
public:
    static constexpr UWORD kNumberOfParameters = 881;
    static constexpr UWORD kCopyPasteResetSelectKey = PARAMETER_BASE + 0;
    static constexpr UWORD kAllAssignments = PARAMETER_BASE + 0x1;
    static constexpr UWORD kCopyPasteResetMixKey = PARAMETER_BASE + 0x3;
    static constexpr UWORD kFaderFlip = PARAMETER_BASE + 0x5;
    static constexpr UWORD kLeftAssignSwitch = PARAMETER_BASE + 0x6;
    static constexpr UWORD kMiddleAssignSwitch = PARAMETER_BASE + 0x7;
    static constexpr UWORD kLeftPrePostSwitch = PARAMETER_BASE + 0x8;
    static constexpr UWORD kMiddlePrePostSwitch = PARAMETER_BASE + 0x9;
    static constexpr UWORD kCopySwitch = PARAMETER_BASE + 0xA;
    static constexpr UWORD kPasteSwitch = PARAMETER_BASE + 0xB;
    static constexpr UWORD kResetSwitch = PARAMETER_BASE + 0xC;
    static constexpr UWORD kFreezeSwitch = PARAMETER_BASE + 0xD;
    static constexpr UWORD kSafesSwitch = PARAMETER_BASE + 0xE;
    static constexpr UWORD kPreToggle = PARAMETER_BASE + 0x197;
    static constexpr UWORD kAssignToggle = PARAMETER_BASE + 0x1EB;
    static constexpr UWORD kGEQBandGain = PARAMETER_BASE + 0x23F;
    static constexpr UBYTE kBands = 28;
    static constexpr UWORD kClearSceneSafes = PARAMETER_BASE + 0x25E;
    static constexpr UWORD kAnalyser = PARAMETER_BASE + 0x26F;
    // The graphic-EQ fader flip: the last strip of the right bank keeps the selected strip.
    static constexpr UBYTE kExemptPosition = 7;
    static constexpr UBYTE kFlatFaderPosition = 127;
    static constexpr UWORD kFXReturnInUse = PARAMETER_BASE + 0x25F;
    static constexpr UWORD kFXSendInUse = PARAMETER_BASE + 0x267;
    static constexpr UBYTE kFXUnits = 8;
    static constexpr UWORD kLayerPeakLED = PARAMETER_BASE + 0x334;
    static constexpr UWORD kVisibleSettings = PARAMETER_BASE + 0x370;
    static constexpr UWORD kFirstValidityWord = 0xC0ED;
    static constexpr UWORD kSecondValidityWord = 0xBABE;
    static constexpr UBYTE kNotFrozen = 255;
    static constexpr UBYTE kStatusVersion = 1;

    cBankSwitcher(const char* name, cBankHost* manager, cSwitchLEDUSBDriver* leds, eBank bank,
                  const std::vector<cOruDisplayADriver*>& displays, cBatteryBackedSRAMManager* sram, UBYTE positions,
                  UBYTE firstIndex, cSurfaceChannels* factory);
    ~cBankSwitcher() override;

    void EntrypointMessage(cKivNetMessage* message) override;
    void UpdateNewObject(UWORD connectionId, UWORD handle, UWORD method, UWORD parameter) override;
    // Sends every layer's peak LED: lit while a visible strip of that layer reports a peak.
    void ActionTick() override;

    // Once the factory has built the strips: default assignments on a first start, the links to the surface's
    // objects, resolving and connecting every position.
    void Initialise(const sInputConfigurationSettings& inputs);
    // Looks up every assignment's strip again (input configuration changed, strips rebuilt) and reconnects.
    void Resolve(const sInputConfigurationSettings& inputs);
    // Forgets every resolved strip (before the strips are rebuilt).
    void ForgetStrips();
    // Connects every position again to the strip it shows (not while the GEQ fader flip shows bands).
    void Reconnect();
    // Shows a layer (0 to 3; another is refused), as a press of its layer key does.
    void SetLayer(UBYTE layer);
    // Every position back to the current layer.
    void UnfreezeAll();
    // The select LEDs show which position holds the selected strip (sent only where they change).
    void RefreshSelectLEDs();

    // From the positions' listeners.
    void SendFaderPosition(UBYTE position, UWORD faderPosition) override;
    void SendPositionByte(UWORD base, UBYTE position, UBYTE value) override;
    void SendPositionWord(UWORD base, UBYTE position, UWORD value) override;
    void SendRotaryRange(UWORD base, UBYTE position, UWORD lower, UWORD upper) override;
    void UpdateCustomRotaryValue(UBYTE id, UBYTE position, UWORD value) override;
    void UpdateCustomRotaryRange(UBYTE id, UBYTE position, UWORD lower, UWORD upper, bool levelType) override;
    void SendDisplayName(UBYTE position, const char* name) override;
    void SendMeter(UBYTE position, SWORD level, bool first) override;
    UWORD GetFaderPosition(UBYTE position) const override;

    UBYTE GetPositions() const { return mPositions; }
    // The scene-safe or the recall-filter flag of the strip assignments: while either is set a scene recall
    // leaves the assignments alone.
    void SetRecallFlag(bool recallFilter, bool on) { (recallFilter ? mRecallFilter : mSceneSafe) = on; }
    bool IsAssignMode() const { return mAssignSwitches[0] || mAssignSwitches[1]; }
    bool IsPrePostMode() const { return mPrePostSwitches[0] || mPrePostSwitches[1]; }
    bool IsCopyPasteResetMode() const { return mCopyHeld || mPasteHeld || mResetHeld; }
    bool IsFreezeMode() const { return mFreezeMode; }
    bool IsSafesMode() const { return mSafesMode; }
    bool IsInFaderFlip() const { return mFlipPage != 0; }
    // The graphic-EQ fader flip (pages 1 and 2 of the selected mix's 28 bands on the faders): a press of its
    // switch steps the page of a bank that can show it; a new selection keeps it on page 1 or ends it.
    void FaderFlipPressed();
    void FaderFlipSelectionChanged(cChannelStripControl* strip);
    void LeaveFaderFlip();
    void ShowFaderFlipPage();
    UBYTE GetFaderFlipPage() const { return mFlipPage; }
    UWORD GetBandGain(UBYTE band) const { return band < kBands ? mBandGains[band] : 0; }
    // Band gain and fader position: -12 dB to +12 dB over the travel.
    static UWORD BandGainOfPosition(UWORD position);
    static UBYTE PositionOfBandGain(UWORD gain);
    static const char* BandLabel(UBYTE band);
    // A strip whose effect unit is not in use (FX return, FX send) is shown as the unused strip.
    bool IsHidden(const cChannelStripControl* strip) const;
    UBYTE GetLayer() const { return mLayer; }
    cChannelListener* GetListener(UBYTE position) const;
    // The assignment record of a layer and position: type and number.
    eChannelStripType GetRecordType(UBYTE layer, UBYTE position) const;
    UBYTE GetRecordNumber(UBYTE layer, UBYTE position) const;

private:
    UBYTE* Record(UBYTE layer, UBYTE position) const;
    void SetRecord(UBYTE layer, UBYTE position, eChannelStripType type, UBYTE number);
    void WriteDefaultAssignments(const sInputConfigurationSettings& inputs);
    void QueueLinks();
    void Relink();
    void ConnectPosition(UBYTE position);
    UBYTE DisplayedLayer(UBYTE position) const;
    void LayerReceived(cKivNetMessage* message);
    void FaderMoved(UBYTE position, UWORD faderPosition);
    void SelectSwitch(UBYTE position, UBYTE value);
    void MixSwitch(UBYTE position, UBYTE value);
    void PAFLSwitch(UBYTE position, UBYTE value);
    // The bank's own switches (assign, pre/post, copy, paste, reset, freeze, safes); false for another method.
    bool BankSwitchReceived(UWORD method, UBYTE value);
    // Pre toggle and assign toggle of a position, with the routing permission.
    void PositionToggle(UWORD base, UBYTE position, UBYTE value);
    // An FX unit's use flag; false for another method.
    bool FXUseReceived(UWORD method, UBYTE value);
    void FreezePosition(UBYTE position, bool frozen);
    // Every position unfrozen and reconnected, the mix LEDs off, the visible settings sent.
    void ResetFreezes();
    void SendClearSceneSafes();
    void SendKey(UWORD method, eChannelStripType type, UBYTE number);
    void SetPageRanges();
    bool IsExempt(UBYTE position) const { return mBank == BANK_RIGHT && position == kExemptPosition; }
    // The band at a position on the current page, or -1.
    int BandOfPosition(UBYTE position) const;
    void EnterFirstPage(bool announce);
    void ShowBand(UBYTE position, UBYTE band);
    void FlipFaderMoved(UBYTE position, UWORD faderPosition);
    void FlipSelectPressed(UBYTE position);
    void BandGainReceived(UBYTE band, UWORD gain);
    void AnalyserReceived(const cKivNetMessage* message);
    void QueueFaderFlipLinks();
    void SetSelectLED(UBYTE position, UBYTE on);
    // The per-position parameters a new listener is told.
    static const cParameterTable<cBankSwitcher>& Parameters();
    void ApplyStatus(const cKivNetMessage* message);
    // A whole layout of assignments from the screens (0x1001): stored, resolved and passed on to the other
    // listeners when it changes anything.
    void AssignmentsReceived(cKivNetMessage* message);
    void SendStatus(const cKivNetMessage* request);
    void SendAllAssignments(UWORD connectionId, UWORD handle, UWORD method, bool toListeners);
    void SendVisibleSettings(UWORD connectionId, UWORD handle, UWORD method, bool toListeners);
    // Is this method one of the per-position group starting at base?
    bool InGroup(UWORD method, UWORD base, UBYTE* position) const;
    // The bank's own methods (layer, assignments, analyser, graphic-EQ bands); false for another method.
    bool BankMessage(UWORD method, cKivNetMessage* message);
    // The per-position methods (one byte at least), by group; another method does nothing.
    void PositionMessage(UWORD method, cKivNetMessage* message);
    void FaderMessage(UBYTE position, UBYTE which, cKivNetMessage* message);
    void StripSwitchMessage(UBYTE position, UBYTE which, cKivNetMessage* message);
    void PositionSwitchMessage(UBYTE position, UBYTE which, cKivNetMessage* message);
    void ToggleMessage(UBYTE position, UBYTE which, cKivNetMessage* message);
    void RotaryMessage(UBYTE position, UBYTE which, cKivNetMessage* message);
    void CustomRotaryMessage(UBYTE position, UBYTE which, cKivNetMessage* message);
    void CustomRangeMessage(UBYTE position, UBYTE which, cKivNetMessage* message);

    cBankHost* mManager;
    eBank mBank;
    UBYTE mPositions;
    UBYTE mFirstIndex;
    cSurfaceChannels* mFactory;
    UBYTE* mFirstValidity = nullptr;
    UBYTE* mRecords = nullptr;
    UBYTE* mFreeze = nullptr;
    UBYTE* mSecondValidity = nullptr;
    std::unique_ptr<UBYTE[]> mUnkeptMemory;
    std::vector<std::unique_ptr<cChannelListener>> mListeners;
    std::vector<UWORD> mFaderPositions;
    std::vector<cChannelStripControl*> mResolved;
    std::vector<UBYTE> mSelectStates;
    sInputConfigurationSettings mInputs;
    bool mRecordsValid = false;
    UBYTE mLayer = 0;
    bool mResetHeld = false;
    bool mAssignSwitches[2] = {};
    bool mPrePostSwitches[2] = {};
    bool mCopyHeld = false;
    bool mPasteHeld = false;
    bool mFreezeMode = false;
    bool mSafesMode = false;
    // The page of the graphic-EQ fader flip; 0 while it is off.
    UBYTE mFlipPage = 0;
    bool mSceneSafe = false;
    bool mRecallFilter = false;
    // First and last band of pages 1 and 2; 0 .. 0 is no band on this bank.
    UBYTE mPageRanges[2][2] = {};
    UWORD mBandGains[kBands] = {};
    bool mFirstBlock = false;
    // Effect units in use until their owner tells otherwise.
    bool mFXReturnInUse[kFXUnits] = {true, true, true, true, true, true, true, true};
    bool mFXSendInUse[kFXUnits] = {true, true, true, true, true, true, true, true};
};
