#pragma once

#include "Common/AddressBook/EngineParameters.h"
#include "Common/Audio/Engine/BatteryBackedRecords.h"
#include "Common/Audio/Engine/ParameterMessages.h"
#include "Common/Audio/Mixers/DCAMember.h"
#include "Common/Shared/MixerConfigurationSettings.h"
#include "KivNet/Core/NetObject.h"
#include "KivNet/Core/ParameterTable.h"

class cBatteryBackedSRAMManager;
class cDCALevelsAndMutes;
class cDSPM5637x;
class cMonitorMixerDriver;

// "Monitor Mixer": the wedge and IEM output levels and mutes and the PFL trim of the listen path, written as
// DSP gains on DSP 11. It follows the PAFL state: the flags of the channel being PAFLed decide which of the
// wedge and IEM outputs is live.
//
// Parameters: 0x1000 wedge level, 0x1001 wedge mute, 0x1002 IEM level, 0x1003 IEM mute, 0x1004 PFL trim,
// 0x1005 talkback dim, 0x1006 talkback routed (fed by the channel mapper). Levels in wire form.
class cMonitorMixer : public cNetObject, public sMonitorMixerParameters, public cPAFLMonitor
{
public:
    static constexpr UWORD kFirstValidityWord = 21522;
    static constexpr UWORD kSecondValidityWord = 64178;
    // Talkback dim takes 20 dB off the PFL trim.
    static constexpr GAIN kTalkbackDim = -5120;

    cMonitorMixer(cMonitorMixerDriver* driver, cBatteryBackedSRAMManager* sram,
                  const sMixerConfigurationSettings& configuration, cDCALevelsAndMutes* dcaLevelsAndMutes);
    ~cMonitorMixer() override;

    void EntrypointMessage(cKivNetMessage* message) override;

    // The wedge and IEM flags of the channel that has just been PAFLed.
    void SetMonitorFlags(bool wedge, bool iem) override;
    // The PAFL state changed: the PFL trim word is written again.
    void UpdatePFLTrim() override;
    void ApplyMixerConfiguration(const sMixerConfigurationSettings& configuration);

    GAIN GetWedgeLevel() const { return mWedgeLevel[0]; }
    bool GetWedgeMute() const { return mWedgeMute[0] != 0; }
    GAIN GetIEMLevel() const { return mIEMLevel[0]; }
    bool GetIEMMute() const { return mIEMMute[0] != 0; }
    // The gain the PFL trim word carries.
    GAIN CalculatePFLTrim() const;

private:
    // The parameters: message decoding and the answer to a new listener walk this table; a received value is
    // kept and passed on.
    using tRow = sParameterRow<cMonitorMixer>;
    static const tRow kParameterRows[];
    static const cParameterTable<cMonitorMixer> kParameters;

    void SetWedgeLevel(SLONG level);
    void SetWedgeMute(SLONG mute);
    void SetIEMLevel(SLONG level);
    void SetIEMMute(SLONG mute);
    void SetPFLTrim(SLONG trim);
    void SetTalkbackDim(SLONG dim);
    void SetTalkbackRouted(SLONG routed);
    SLONG WedgeLevel() const { return mWedgeLevel[0]; }
    SLONG WedgeMute() const { return mWedgeMute[0]; }
    SLONG IEMLevel() const { return mIEMLevel[0]; }
    SLONG IEMMute() const { return mIEMMute[0]; }
    SLONG PFLTrim() const { return mPFLTrim[0]; }
    SLONG TalkbackDim() const { return mTalkbackDim[0]; }

    void WriteWedge();
    void WriteIEM();
    void SetMute(cBatteryBackedRecords<UBYTE>& mute, bool value, UWORD parameter);
    void Commit();

    cParameterMessages mParameters;
    cMonitorMixerDriver* mDriver;
    sMixerConfigurationSettings mConfiguration;
    cDCALevelsAndMutes* mDCALevelsAndMutes;
    bool mTalkbackRouted = false;
    cRegionSource mRegions;
    cValidityWords mValidity;
    cBatteryBackedRecords<GAIN> mWedgeLevel;
    cBatteryBackedRecords<UBYTE> mWedgeMute;
    cBatteryBackedRecords<GAIN> mIEMLevel;
    cBatteryBackedRecords<UBYTE> mIEMMute;
    cBatteryBackedRecords<GAIN> mPFLTrim;
    cBatteryBackedRecords<UBYTE> mTalkbackDim;
};

// The DSP side of the monitor mixer on DSP 11: wedge output (symbol 201) and IEM output (202) with the
// mixers' headroom, the PFL trim word (203) without.
class cMonitorMixerDriver
{
public:
    cMonitorMixerDriver(cDSPM5637x* dsp, cBatteryBackedSRAMManager* sram,
                        const sMixerConfigurationSettings& configuration, cDCALevelsAndMutes* dcaLevelsAndMutes);
    virtual ~cMonitorMixerDriver();

    cMonitorMixerDriver(const cMonitorMixerDriver&) = delete;
    cMonitorMixerDriver& operator=(const cMonitorMixerDriver&) = delete;

    void WriteWedgeGain(GAIN gain);
    void WriteIEMGain(GAIN gain);
    void WritePFLTrim(GAIN gain);

    cMonitorMixer* GetMonitorMixer() const { return mMixer; }

private:
    cDSPM5637x* mDSP;
    ULONG mWedgeAddress;
    ULONG mIEMAddress;
    ULONG mPFLTrimAddress;
    cMonitorMixer* mMixer = nullptr;
};
