#pragma once

#include "Common/AddressBook/SurfaceParameters.h"
#include "Common/Shared/MixerConfigurationSettings.h"
#include "Common/Surface/BankHost.h"
#include "KivNet/Core/ParameterTable.h"

#include <memory>
#include <string>
#include <vector>

class cBankSwitcher;
class cBatteryBackedSRAMManager;
class cChannelStripControl;
class cOruDisplayADriver;
class cOruSurfaceHardwareDiscoveryBase;
class cSendOnRotariesManager;
class cSurfaceChannels;
class cSwitchLEDUSBDriver;

// "Bank Switcher Manager": owns the surface's strip factory and its three bank switchers (left, middle, right;
// the middle one without positions on the compact console) and holds what they share, kept in battery-backed
// memory: the PAFL preferences, the alternative view mode, the analyser peak indication, the two custom
// rotaries' modes and targets, the display of parameter values, the encoder function and the layer link of
// the banks. It also holds the selected strip (0x1005) and the mix selection (0x1006).
//
// Every value received is checked before it is stored, whether it comes as a parameter or in a status; a
// status shorter than its version's form is refused whole. Dispatch thread only.
class cBankSwitcherManager : public cNetObject, public cBankHost, public sBankSwitcherManagerParameters
{
public:
    static constexpr UWORD kNumberOfParameters = 18;
    static constexpr UWORD kFirstValidityWord = 0xABCD;
    static constexpr UWORD kSecondValidityWord = 0xFEAD;
    static constexpr UBYTE kStatusVersion = 3;
    static constexpr UBYTE kCustomRotaryModes = 6;
    static constexpr UBYTE kModeSendToMix = 2;

    cBankSwitcherManager(const cOruSurfaceHardwareDiscoveryBase* discovery, cSwitchLEDUSBDriver* leds,
                         const std::vector<cOruDisplayADriver*>& displays, cBatteryBackedSRAMManager* sram,
                         const std::string& unitPrefix, const sMixerConfigurationSettings& mixer,
                         const sInputConfigurationSettings& inputs);
    ~cBankSwitcherManager() override;

    void EntrypointMessage(cKivNetMessage* message) override;
    void UpdateNewObject(UWORD connectionId, UWORD handle, UWORD method, UWORD parameter) override;

    // Builds the strips and initialises every bank in bank order.
    void Start();
    // Every strip is made again for the new configuration and every bank reconnected.
    void NewMixerConfiguration(const sMixerConfigurationSettings& mixer);
    void NewInputConfiguration(const sInputConfigurationSettings& previous, const sInputConfigurationSettings& now);

    // A strip becomes the selected one (null is refused); 0x1005 is sent.
    void SelectChannel(cChannelStripControl* strip) override;
    // The mix whose sends the strips show (sent on 0x1006), and back to the default: the main where the main
    // mode has mains, else none.
    void SetMixSelection(eChannelStripType type, UBYTE number, UBYTE busIndex) override;
    void RestoreDefaultMixSelection() override;
    // Every bank connects its positions again (after the strips' assignments were pasted or reset), so that
    // each position shows its strip's new state.
    void ReconnectAllBanks();
    // The layer of a bank changed: the other linked banks follow when that bank is linked.
    void BankLayerChanged(int bank, UBYTE layer) override;

    cSurfaceChannels* GetStripFactory() const override { return mFactory.get(); }
    cSendOnRotariesManager* GetSendOnRotariesManager() const override { return mSendOnRotaries.get(); }
    cBankSwitcher* GetBankSwitcher(int bank) const;
    cChannelStripControl* GetSelectedStrip() const override { return mSelected; }
    UBYTE GetEncoderFunction() const override { return mEncoderFunction[0]; }
    UBYTE GetCustomRotaryMode(UBYTE id) const override;
    eChannelStripType GetCustomRotaryTargetType(UBYTE id) const override;
    UBYTE GetCustomRotaryTargetNumber(UBYTE id) const override;
    bool IsLayerLinked(int bank) const { return bank >= 0 && bank < 3 && mLayerLink[bank] != 0; }
    const sMixerConfigurationSettings& GetMixerConfiguration() const override { return mMixer; }

    // What the strips read directly: the safes mode (every strip shows its scene safe on its mix LED), the
    // alternative view (the strips' display names show the alternative view mode's text) and the preference to
    // show parameter values for a moment while a control moves.
    bool IsSafesMode() const override { return mSafesMode; }
    void SetSafesMode(bool on) override;
    // Bytes 4, 5 and 6 of the scene-safe (or recall-filter) flags to the banks 0, 1 and 2.
    void SetStripAssignsFlags(const UBYTE* flags, bool recallFilter);
    // Every strip shows its normal mix LED again (the scene safe in safes mode, else the mix selection).
    void RefreshStripMixLEDs() override;
    bool IsWideConsole() const override { return mConsoleId == 3; }
    ULONG GetConsoleID() const override { return mConsoleId; }
    bool ShowsAnalyserPeak() const override { return *mAnalyserPeak != 0; }
    bool PAFLSelectsChannel() const override { return *mPAFLSelectsChannel != 0; }
    bool PAFLSelectsSource() const override { return *mPAFLSelectsSource != 0; }
    bool PAFLSelectsMix() const override { return *mPAFLSelectsMix != 0; }
    bool IsMixSelection(eChannelStripType type, UBYTE number) const override
    {
        return mMixSelection[0] == type && mMixSelection[1] == number;
    }
    bool IsAlternativeViewOn() const override { return mAlternativeView; }
    void SetAlternativeView(bool on);
    UBYTE GetAlternativeViewMode() const override { return mAlternativeViewMode[0]; }
    bool DisplaysParameterValues() const override { return *mDisplayValues != 0; }

private:
    void ResetMemory();
    // Stores the mix selection and tells every strip.
    void ApplyMixSelection(eChannelStripType type, UBYTE number, UBYTE busIndex);
    void SendByte(UWORD method, UBYTE value);
    // The checks of a custom rotary mode message; true when it was taken.
    bool ApplyCustomRotaryMode(UBYTE id, const UBYTE* bytes, int length);
    void SendCustomRotaryMode(UBYTE id, UWORD connectionId, UWORD handle, UWORD method, bool toListeners);
    void ApplyLayerLink();
    // The preferences every message, reply and status carries alike.
    static const cParameterTable<cBankSwitcherManager>& Parameters();
    void ApplyStatus(const cKivNetMessage* message);
    // The parameters that act on the banks and the selection rather than being kept (switches, the selected
    // strip and mix, the encoder function, the custom rotaries, the layer link).
    void ControlParameterReceived(UWORD method, cKivNetMessage* message);
    // The manager's one-byte methods, each from ControlParameterReceived once the length is checked.
    void FaderFlipSwitchReceived(UBYTE pressed, cKivNetMessage* message);
    void MixSelectionReceived(cKivNetMessage* message);
    void EncoderFunctionReceived(UBYTE function, cKivNetMessage* message);
    void CustomRotaryReceived(UBYTE id, cKivNetMessage* message);
    void LayerLinkReceived(cKivNetMessage* message);
    void SendStatus(const cKivNetMessage* request);

    std::unique_ptr<cSurfaceChannels> mFactory;
    std::unique_ptr<cSendOnRotariesManager> mSendOnRotaries;
    std::vector<std::unique_ptr<cBankSwitcher>> mBanks;
    sMixerConfigurationSettings mMixer;
    sInputConfigurationSettings mInputs;
    cChannelStripControl* mSelected = nullptr;
    UBYTE mMixSelection[3] = {};
    bool mFollowingLink = false;
    bool mSafesMode = false;
    ULONG mConsoleId = 0;
    bool mAlternativeView = false;

    // Battery-backed regions, in their order.
    UBYTE* mFirstValidity = nullptr;
    UBYTE* mPAFLSelectsChannel = nullptr;
    UBYTE* mPAFLSelectsSource = nullptr;
    UBYTE* mPAFLSelectsMix = nullptr;
    UBYTE* mRelay = nullptr;
    UBYTE* mAlternativeViewMode = nullptr;
    UBYTE* mAnalyserPeak = nullptr;
    UBYTE* mCustomRotaryModes = nullptr;
    UBYTE* mCustomRotaryTargets = nullptr;
    UBYTE* mDisplayValues = nullptr;
    UBYTE* mEncoderFunction = nullptr;
    UBYTE* mLayerLink = nullptr;
    UBYTE* mSecondValidity = nullptr;
    std::unique_ptr<UBYTE[]> mUnkeptMemory;
};
