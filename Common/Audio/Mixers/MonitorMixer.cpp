/*
 * Keeps the wedge, IEM, PFL trim and talkback dim settings in battery-backed records and turns
 * them into three DSP gain words. A parameter message runs a setter from the table, which edits a
 * record and lets the driver rewrite the word concerned; the records are committed once the
 * message has been taken. PAFL changes come in through SetMonitorFlags and UpdatePFLTrim instead.
 * The driver owns the mixer, and the mixer calls back into it for each DSP write.
 */
#include "Common/Audio/Mixers/MonitorMixer.h"

#include "Common/AddressBook/EngineObjectNames.h"
#include "Common/Audio/Engine/DSPSymbols.h"
#include "Common/Audio/BoardLink/DSPM5637x.h"
#include "Common/Audio/BoardLink/MardoDSPs.h"
#include "Common/Audio/Mixers/DCALevelsAndMutes.h"
#include "Common/Audio/Mixers/GainSums.h"
#include "Common/Audio/Mixers/MixerDSPWords.h"
#include "KivNet/Core/SystemBuilder.h"
#include "KivNet/Core/ValueConversions.h"
#include "KivNet/Core/StatusMethods.h"

namespace
{
constexpr UWORD kChannelMapperTalkbackRouted = PARAMETER_BASE + sChannelMapperParameters::P_TALKBACK_ROUTED;
constexpr UWORD kWedgeEquate = SYMBOL_WEDGE_GAIN;
constexpr UWORD kIEMEquate = SYMBOL_IEM_GAIN;
constexpr UWORD kPFLTrimEquate = SYMBOL_PFL_TRIM_GAIN;
} // namespace

const cMonitorMixer::tRow cMonitorMixer::kParameterRows[] = {
    tRow::Calls<&cMonitorMixer::SetWedgeLevel, &cMonitorMixer::WedgeLevel>(kWedgeLevel, PARAMETER_PASSED_ON),
    tRow::Calls<&cMonitorMixer::SetWedgeMute, &cMonitorMixer::WedgeMute>(kWedgeMute, PARAMETER_PASSED_ON),
    tRow::Calls<&cMonitorMixer::SetIEMLevel, &cMonitorMixer::IEMLevel>(kIEMLevel, PARAMETER_PASSED_ON),
    tRow::Calls<&cMonitorMixer::SetIEMMute, &cMonitorMixer::IEMMute>(kIEMMute, PARAMETER_PASSED_ON),
    tRow::Calls<&cMonitorMixer::SetPFLTrim, &cMonitorMixer::PFLTrim>(kPFLTrim, PARAMETER_PASSED_ON),
    // Named by its struct: the class's kTalkbackDim is the gain the dim takes off.
    tRow::Calls<&cMonitorMixer::SetTalkbackDim, &cMonitorMixer::TalkbackDim>(sMonitorMixerParameters::kTalkbackDim,
                                                                              PARAMETER_PASSED_ON),
    // Taken from the channel mapper; a new listener is not answered.
    tRow::Calls<&cMonitorMixer::SetTalkbackRouted, nullptr>(kTalkbackRouted, PARAMETER_PASSED_ON),
};
// Built from the rows above and so defined after them; statics of one source file are initialised
// in order of definition.
const cParameterTable<cMonitorMixer> cMonitorMixer::kParameters(cMonitorMixer::kParameterRows);

cMonitorMixer::cMonitorMixer(cMonitorMixerDriver* driver, cBatteryBackedSRAMManager* sram,
                             const sMixerConfigurationSettings& configuration, cDCALevelsAndMutes* dcaLevelsAndMutes)
    : cNetObject(ObjectName(OBJECT_MONITOR_MIXER), kParameters.NumberOfParameters(), false, false)
    , mParameters(this)
    , mDriver(driver)
    , mConfiguration(configuration)
    , mDCALevelsAndMutes(dcaLevelsAndMutes)
    , mRegions(sram, ObjectName(OBJECT_MONITOR_MIXER))
    , mValidity(kFirstValidityWord, kSecondValidityWord)
{
    UseParameterTable(kParameters);
    // The DCA object is optional. Without it CalculatePFLTrim takes PAFL as inactive, and the
    // stored trim is not applied.
    if (mDCALevelsAndMutes)
    {
        mDCALevelsAndMutes->RegisterMonitorMixer(this);
    }
    mValidity.TakeFirst(mRegions);
    mWedgeLevel.Attach(mRegions, 1);
    mWedgeMute.Attach(mRegions, 1);
    mIEMLevel.Attach(mRegions, 1);
    mIEMMute.Attach(mRegions, 1);
    mPFLTrim.Attach(mRegions, 1);
    mTalkbackDim.Attach(mRegions, 1);
    // The records are attached by now, so the reset can edit them. Zero means 0 dB for the two
    // levels and no trim, not GAIN_OFF; both mutes and the dim are cleared.
    mValidity.TakeSecondOrReset(mRegions, [&] {
        mWedgeLevel.Edit(0) = 0;
        mWedgeMute.Edit(0) = 0;
        mIEMLevel.Edit(0) = 0;
        mIEMMute.Edit(0) = 0;
        mPFLTrim.Edit(0) = 0;
        mTalkbackDim.Edit(0) = 0;
        Commit();
    });
    // Restored or reset, the settings have to reach the DSP. mTalkbackRouted is still false here,
    // so the first trim word carries no dim.
    WriteWedge();
    WriteIEM();
    UpdatePFLTrim();
    AddParameterLink(ObjectName(OBJECT_CHANNEL_MAPPER), kChannelMapperTalkbackRouted, GetName(), PARAM_TALKBACK_ROUTED,
                     false, false, true);
}

cMonitorMixer::~cMonitorMixer()
{
    Unregister();
    // The destructor body runs before the members are destroyed, so the mixer is taken off the DCA
    // object while its records still exist.
    if (mDCALevelsAndMutes)
    {
        mDCALevelsAndMutes->UnregisterMixer(this);
    }
}

// The setters only edit. A new record has to be added here as well as to the reset in the
// constructor, or its edits stay uncommitted.
void cMonitorMixer::Commit()
{
    mWedgeLevel.Commit();
    mWedgeMute.Commit();
    mIEMLevel.Commit();
    mIEMMute.Commit();
    mPFLTrim.Commit();
    mTalkbackDim.Commit();
}

// A mute replaces the gain written but leaves the stored level alone: with level -2560, mute 1
// writes GAIN_OFF and mute 0 brings -2560 back.
void cMonitorMixer::WriteWedge()
{
    if (mDriver)
    {
        mDriver->WriteWedgeGain(mWedgeMute[0] != 0 ? GAIN_OFF : mWedgeLevel[0]);
    }
}

void cMonitorMixer::WriteIEM()
{
    if (mDriver)
    {
        mDriver->WriteIEMGain(mIEMMute[0] != 0 ? GAIN_OFF : mIEMLevel[0]);
    }
}

// The stored trim counts only while a PFL is active, the dim only while it is on and talkback is
// routed. With trim -1280 and both conditions met the sum is -1280 - 5120 = -6400; with no PFL
// active the dim alone gives -5120.
GAIN cMonitorMixer::CalculatePFLTrim() const
{
    GAIN trim = mDCALevelsAndMutes && mDCALevelsAndMutes->IsPFLActive() ? mPFLTrim[0] : 0;
    if (mTalkbackDim[0] != 0 && mTalkbackRouted)
    {
        // A gain sum: a trim that is off stays off, and one already near the bottom goes off instead of
        // wrapping round to full level.
        trim = GainSums::Add(trim, kTalkbackDim);
    }
    return trim;
}

// Nothing is cached, so this has to run after a change of the trim, the dim, the talkback routing
// or the PAFL state.
void cMonitorMixer::UpdatePFLTrim()
{
    if (mDriver)
    {
        mDriver->WritePFLTrim(CalculatePFLTrim());
    }
}

// Only the two words formed with headroom are written again; the PFL trim word has none and stays
// as it is.
void cMonitorMixer::ApplyMixerConfiguration(const sMixerConfigurationSettings& configuration)
{
    mConfiguration = configuration;
    WriteWedge();
    WriteIEM();
}

// Compared as on or off, so an unchanged mute causes neither a DSP write nor a message. The
// parameter must belong to the record passed in: it picks the output to rewrite, and anything but
// the wedge mute means the IEM. The caller commits.
void cMonitorMixer::SetMute(cBatteryBackedRecords<UBYTE>& mute, bool value, UWORD parameter)
{
    if ((mute[0] != 0) == value)
    {
        return;
    }
    mute.Edit(0) = value ? 1 : 0;
    if (parameter == PARAM_WEDGE_MUTE)
    {
        WriteWedge();
    }
    else
    {
        WriteIEM();
    }
    // This change did not come from a parameter message, so listeners have to be told here.
    mParameters.InformBool(parameter, value);
}

// Wedge alone mutes the IEM, IEM alone mutes the wedge, and both flags open both outputs. With
// neither flag the mutes stay as they were. The selected output is opened before the other is
// muted.
void cMonitorMixer::SetMonitorFlags(bool wedge, bool iem)
{
    if (wedge)
    {
        SetMute(mWedgeMute, false, PARAM_WEDGE_MUTE);
        SetMute(mIEMMute, !iem, PARAM_IEM_MUTE);
    }
    else if (iem)
    {
        SetMute(mIEMMute, false, PARAM_IEM_MUTE);
        SetMute(mWedgeMute, true, PARAM_WEDGE_MUTE);
    }
    Commit();
}

void cMonitorMixer::EntrypointMessage(cKivNetMessage* message)
{
    // The monitor mixer keeps no scene status.
    if (HandleStatusMethods(
            message, [](bool) {}, [] {}))
    {
        return;
    }
    // One commit here covers whichever setter the message ran.
    if (ReceiveParameter(message))
    {
        Commit();
        return;
    }
    cNetObject::EntrypointMessage(message);
}

void cMonitorMixer::SetWedgeLevel(SLONG level)
{
    mWedgeLevel.Edit(0) = static_cast<GAIN>(level);
    // While muted the DSP already holds GAIN_OFF; the new level is only stored and goes out with
    // the unmute.
    if (mWedgeMute[0] == 0)
    {
        WriteWedge();
    }
}

void cMonitorMixer::SetWedgeMute(SLONG mute)
{
    mWedgeMute.Edit(0) = static_cast<UBYTE>(mute);
    WriteWedge();
}

void cMonitorMixer::SetIEMLevel(SLONG level)
{
    mIEMLevel.Edit(0) = static_cast<GAIN>(level);
    if (mIEMMute[0] == 0)
    {
        WriteIEM();
    }
}

void cMonitorMixer::SetIEMMute(SLONG mute)
{
    mIEMMute.Edit(0) = static_cast<UBYTE>(mute);
    WriteIEM();
}

void cMonitorMixer::SetPFLTrim(SLONG trim)
{
    mPFLTrim.Edit(0) = static_cast<GAIN>(trim);
    UpdatePFLTrim();
}

void cMonitorMixer::SetTalkbackDim(SLONG dim)
{
    mTalkbackDim.Edit(0) = static_cast<UBYTE>(dim);
    UpdatePFLTrim();
}

void cMonitorMixer::SetTalkbackRouted(SLONG routed)
{
    // Held in a plain member, not in a battery-backed record, so it starts as false until the
    // channel mapper reports.
    mTalkbackRouted = routed != 0;
    UpdatePFLTrim();
}

// Driver ----------------------------------------------------------------------------------------------------

cMonitorMixerDriver::cMonitorMixerDriver(cDSPM5637x* dsp, cBatteryBackedSRAMManager* sram,
                                         const sMixerConfigurationSettings& configuration,
                                         cDCALevelsAndMutes* dcaLevelsAndMutes)
    : mDSP(dsp)
    , mWedgeAddress(cMardoDSPs::GetEquateValue(kWedgeEquate))
    , mIEMAddress(cMardoDSPs::GetEquateValue(kIEMEquate))
    , mPFLTrimAddress(cMardoDSPs::GetEquateValue(kPFLTrimEquate))
{
    // The mixer's constructor already writes gains through this driver, so mDSP and the three
    // addresses must be set before it is created.
    mMixer = new cMonitorMixer(this, sram, configuration, dcaLevelsAndMutes);
}

cMonitorMixerDriver::~cMonitorMixerDriver()
{
    delete mMixer;
    mMixer = nullptr;
}

void cMonitorMixerDriver::WriteWedgeGain(GAIN gain)
{
    // Without a DSP the write is dropped, and the setting lives on only in the mixer's record.
    if (mDSP)
    {
        mDSP->WriteULONGYMem(mWedgeAddress, MixerDSPWords::HeadroomGainWord(gain, false));
    }
}

void cMonitorMixerDriver::WriteIEMGain(GAIN gain)
{
    if (mDSP)
    {
        mDSP->WriteULONGYMem(mIEMAddress, MixerDSPWords::HeadroomGainWord(gain, false));
    }
}

void cMonitorMixerDriver::WritePFLTrim(GAIN gain)
{
    if (mDSP)
    {
        mDSP->WriteULONGYMem(mPFLTrimAddress, MixerDSPWords::PlainGainWord(gain));
    }
}
