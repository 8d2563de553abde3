/*
 * Keeps an input strip in step with the engine by adding and removing registry parameter links.
 * There are two sets: the mixer set depends on the input number, stereo width and mixer
 * configuration, and the gain set on the patched source and the trim option. Either must be
 * removed with the same facts it was made with, so the class remembers the configuration and gain
 * targets it used. Events that change those facts therefore unlink first, update the state and
 * link again. The source text is worked out separately, from the same mapper.
 */
#include "Common/Surface/StripInputChannel.h"

#include "Common/AddressBook/ConsoleObjectNames.h"
#include "Common/AddressBook/ConsoleParameters.h"
#include "Common/AddressBook/EngineObjectNames.h"
#include "Common/Surface/ChannelListener.h"
#include "Common/Surface/PatchSourceMirror.h"
#include "KivNet/Core/LogRoutines.h"
#include "KivNet/Core/RegistryRouter.h"
#include "KivNet/Core/SystemBuilder.h"
#include "KivNet/Core/ValueConversions.h"

#include <cstdio>
#include <cstring>

namespace
{
// "Input Mixer" bases (c the input, b the bus, d the DCA).
using sInputs = sInputMixerParameters;
// Each base is the first method of a block; the code below adds the input, or input times block
// width plus bus or DCA, to reach one value.
constexpr UWORD kMixerMainPan = sInputs::kMainPan;
constexpr UWORD kMixerGroupAssign = sInputs::kBussAssign;
constexpr UWORD kMixerSendOn = sInputs::kSendOn;
constexpr UWORD kMixerSendPre = sInputs::kSendPre;
constexpr UWORD kMixerSendLevel = sInputs::kSendLevel;
constexpr UWORD kMixerSendPan = sInputs::kSendPan;
constexpr UWORD kMixerDCAAssign = sInputs::kDCAAssign;
constexpr UWORD kMixerDCAMuted = sInputs::kDCAMuted;
constexpr UWORD kMixerWedge = sInputs::kWedgeFlag;
constexpr UWORD kMixerIEM = sInputs::kIEMFlag;
// "Metering Repeater": the input meters and their peak indicators.
constexpr UWORD kRepeaterInputMeter = sMeteringRepeaterParameters::P_INPUT_METERS;
constexpr UWORD kRepeaterInputPeak = sMeteringRepeaterParameters::P_INPUT_PEAKS;
const char* const kRepeater = sConsoleObjectNames::kMeteringRepeater;
// The gain of a pre-amp and of a digital attenuator.
constexpr UWORD kPreampGain = sPreAmpParameters::kGain;
constexpr UWORD kAttenuatorGain = sDigitalAttenuatorParameters::kGain;
// Local inputs 0..3 and stage-box inputs 0..47 have a pre-amp; local input a is scene-safe socket 48 + a.
constexpr UBYTE kLocalPreamps = 4;
constexpr UBYTE kStageBoxPreamps = 48;
constexpr UBYTE kLocalSafeSockets = 48;
constexpr UBYTE kSourceLocal = 0;
constexpr UBYTE kSourceStageBox = 1;
// Also the starting value wherever a source is read, so a strip without a mapper behaves like an
// unpatched input.
constexpr UBYTE kSourceNone = 16;

// The source text of an input fed by (type, number), as cStripInputChannel::SourceText gives it.
void FormatSourceText(UBYTE type, UBYTE a, bool stereo, char* output, size_t size)
{
    // Marks a stereo pair. The bus sources (8 to 11, 13 and 14) leave it out, and case 12 has its
    // own stereo text.
    const char* slash = stereo ? "/" : "";
    switch (type)
    {
    case 0:
        // Numbers 0 to 7 show as L-41 to L-48; from 8 up the text is USB whatever the number.
        if (a <= 7)
        {
            std::snprintf(output, size, "L-%d%s", a + 41, slash);
        }
        else
        {
            std::snprintf(output, size, "USB");
        }
        return;
    case 1:
        // The number picks one of four labelled ranges: 0 to 23 give S-1 to S-24, 24 to 31 give
        // E-1 to E-8, 32 to 39 give e-1 to e-8, and 40 to 47 give E-9 to E-16.
        if (a <= 23)
        {
            std::snprintf(output, size, "S-%d%s", a + 1, slash);
        }
        else if (a <= 31)
        {
            std::snprintf(output, size, "E-%d%s", a - 23, slash);
        }
        else if (a <= 39)
        {
            std::snprintf(output, size, "e-%d%s", a - 31, slash);
        }
        else if (a <= 47)
        {
            // Subtracts 31, not 39, so that the numbering goes on after E-8: source 40 shows as
            // E-9.
            std::snprintf(output, size, "E-%d%s", a - 31, slash);
        }
        else
        {
            // Past the stage-box inputs: the number alone, which always fits.
            std::snprintf(output, size, "S%d", a + 1);
        }
        return;
    case 2:
        std::snprintf(output, size, "P-%d%s", a + 1, slash);
        return;
    case 8:
    case 10:
    case 13:
        std::snprintf(output, size, "%s%d", type == 8 ? "Gp" : type == 10 ? "Au" : "Mx", a + 1);
        return;
    case 9:
    case 11:
    case 14:
        // Two source numbers share one stereo bus, so 2 and 3 both give number 2.
        std::snprintf(output, size, "%s%d", type == 9 ? "sGp" : type == 11 ? "sAu" : "sMx", a / 2 + 1);
        return;
    case 12:
        // The test for 2 comes first, so that source reads M/C even on a stereo strip; otherwise
        // stereo gives LR, 0 gives L and other numbers give R.
        std::snprintf(output, size, "%s", a == 2 ? "M/C" : stereo ? "LR" : a == 0 ? "L" : "R");
        return;
    case 15:
        std::snprintf(output, size, "%s", a == 9 ? "SigGn" : "     ");
        return;
    case 16:
        std::snprintf(output, size, "NotAs");
        return;
    case 24:
        // Eight source numbers belong to one FX: 0 to 7 show as FX-1 and 8 to 15 as FX-2.
        std::snprintf(output, size, "FX-%d%s", a / 8 + 1, slash);
        return;
    default:
        // Blanks rather than an empty text, as wide as the other five-character labels.
        std::snprintf(output, size, "     ");
        return;
    }
}
} // namespace

cStripInputChannel::cStripInputChannel(UBYTE number, cStripHost* manager, const std::string& unitPrefix,
                                       bool stereo, const sMixerConfigurationSettings& mixer,
                                       IcPatchSourceMirror* mapper)
    : cChannelStripControl(SurfaceStripName("Input Channel", number + 1).c_str(), STRIP_INPUT, number, manager,
                           kInputParameters)
    , mMapper(mapper)
    , mLinkedMixer(mixer)
{
    // Prefix and width must be set before the link calls below, which build object names from the
    // one and decide on the right-hand links by the other.
    mUnitPrefix = unitPrefix;
    mStereo = stereo;
    mBusIndex = number;
    mMixNumber = number;
    std::snprintf(mName, sizeof mName, "%d", number + 1);
    UpdateNumberText();
    UpdateSourceText();
    // The level, mute and PAFL links, kept in the base's record for those who read them.
    sMixerLinks links;
    links.mMixer = unitPrefix + ObjectName(OBJECT_INPUT_MIXER);
    links.mLevel = static_cast<UWORD>(kMixerFaderLevel + number);
    links.mMute = static_cast<UWORD>(kMixerMute + number);
    links.mPAFL = static_cast<UWORD>(kMixerPAFL + number);
    mMixerLinks = links;
    LinkInputToMixer(false);
    // Without a mapper the source is unknown, so the gain stays unlinked until SetChannelMapper
    // supplies one.
    if (mMapper)
    {
        CreatePreAmpAssignments(false);
    }
}

// Leaving the registry makes every linked object forget the links.
cStripInputChannel::~cStripInputChannel() = default;

// Makes or removes the whole mixer set by walking the same list, with the unlink flag passed to
// each link. Removal matches only if mStereo and mLinkedMixer still hold what they held at
// linking, which is why the configuration is a copy in the strip and is not read from the manager
// here.
void cStripInputChannel::LinkInputToMixer(bool unlink)
{
    const std::string mixer = mUnitPrefix + ObjectName(OBJECT_INPUT_MIXER);
    const char* m = mixer.c_str();
    const char* strip = GetName();
    const int ch = mNumber;
    auto link = [&](const char* source, int sourceMethod, UWORD method, bool both, bool inform) {
        AddParameterLink(source, static_cast<UWORD>(sourceMethod), strip, method, both, unlink, inform);
    };
    for (int k = 0; k < 4; ++k)
    {
        // Four consecutive strip parameters pair with four consecutive mixer blocks of 48 inputs.
        // For input 5 and k = 2 the mixer method is the fader base plus 101.
        link(m, kMixerFaderLevel + 48 * k + ch, static_cast<UWORD>(kLevel + k), true, true);
    }
    link(m, kMixerDCAMuted + ch, kDCAMute, false, true);
    link(m, kMixerMainPan + ch, kPan, true, true);
    link(m, kMixerPAFL + ch, kPAFL, true, true);
    const sMixerConfigurationSettings& config = mLinkedMixer;
    // Groups: each mono group's bus and each stereo group's first bus.
    for (UBYTE g = 0; g < config.mMonoGroups; ++g)
    {
        const UBYTE bus = config.GetBusNumberForMix(STRIP_MONO_GROUP, g);
        // The mixer keeps 30 assigns per input, so input 2 on bus 4 is at offset 64; the strip
        // holds a single input and adds just the bus.
        link(m, kMixerGroupAssign + 30 * ch + bus, static_cast<UWORD>(kGroupAssign + bus), true, true);
    }
    for (UBYTE g = 0; g < config.mStereoGroups; ++g)
    {
        const UBYTE bus = config.GetBusNumberForMix(STRIP_STEREO_GROUP, g);
        link(m, kMixerGroupAssign + 30 * ch + bus, static_cast<UWORD>(kGroupAssign + bus), true, true);
    }
    // Sends: level, on and pre for every send; the pan for the stereo ones.
    const std::pair<eChannelStripType, UBYTE> sends[] = {
        {STRIP_MONO_FX_SEND, config.mMonoFXSends},
        {STRIP_MONO_AUX, config.mMonoAuxes},
        {STRIP_STEREO_FX_SEND, config.mStereoFXSends},
        {STRIP_STEREO_AUX, config.mStereoAuxes},
    };
    for (const auto& send : sends)
    {
        const bool stereoSend = send.first == STRIP_STEREO_FX_SEND || send.first == STRIP_STEREO_AUX;
        for (UBYTE n = 0; n < send.second; ++n)
        {
            const UBYTE bus = config.GetBusNumberForMix(send.first, n);
            // The strip has 30 methods per send parameter, one block right after the other. Bus 30
            // of send on (0x40 + 30 = 0x5E) would already be send pre of bus 0.
            if (bus >= kBuses)
            {
                continue;
            }
            link(m, kMixerSendLevel + 30 * ch + bus, static_cast<UWORD>(kSendLevel + bus), true, true);
            link(m, kMixerSendOn + 30 * ch + bus, static_cast<UWORD>(kSendOn + bus), true, true);
            link(m, kMixerSendPre + 30 * ch + bus, static_cast<UWORD>(kSendPre + bus), true, true);
            if (stereoSend)
            {
                link(m, kMixerSendPan + 30 * ch + bus, static_cast<UWORD>(kSendPan + bus), true, true);
            }
        }
    }
    for (int d = 0; d < kDCAs; ++d)
    {
        // Here the block is 16 wide per input: input 2 with DCA 3 is at offset 35.
        link(m, kMixerDCAAssign + 16 * ch + d, static_cast<UWORD>(kDCAAssign + d), true, true);
    }
    link(m, kMixerWedge + ch, kWedgeAssign, true, true);
    link(m, kMixerIEM + ch, kIEMAssign, true, true);
    const std::string safes = mUnitPrefix + ObjectName(OBJECT_SCENE_SAFE_MANAGER);
    link(safes.c_str(), sSceneSafeParameters::kInputAll.Method(static_cast<UWORD>(ch)), kChannelSafe, true, true);
    const std::string names = mUnitPrefix + ObjectName(OBJECT_INPUT_NAME_COLOURS);
    link(names.c_str(), sNameColourParameters::kName.Method(static_cast<UWORD>(ch)), kName, false, true);
    link(names.c_str(), sNameColourParameters::Colours(48).Method(static_cast<UWORD>(ch)), kColour, false, true);
    link(kRepeater, kRepeaterInputMeter + ch, kMeterLeft, false, false);
    link(kRepeater, kRepeaterInputPeak + ch, kPeakLeft, false, true);
    // A pair is shown by its left strip, so the right meter and peak come from the next input.
    if (mStereo)
    {
        link(kRepeater, kRepeaterInputMeter + ch + 1, kMeterRight, false, false);
        link(kRepeater, kRepeaterInputPeak + ch + 1, kPeakRight, false, true);
    }
    const std::string options = mUnitPrefix + ObjectName(OBJECT_PREAMP_OPTION_MANAGER);
    link(options.c_str(), sPreAmpOptionParameters::kTrimOnSurface.Method(static_cast<UWORD>(ch)), kTrimOnSurface, false,
         true);
    const std::string direct = mUnitPrefix + ObjectName(OBJECT_INPUT_DIRECT_OUTPUT, ch);
    link(direct.c_str(), sDirectOutputParameters::kLevel, kDirectOutputLevel, true, true);
    if (mStereo)
    {
        const std::string right = mUnitPrefix + ObjectName(OBJECT_INPUT_DIRECT_OUTPUT, ch + 1);
        // The strip is the source and the link is one way: the right input's direct output follows
        // the strip's level, but a change made there does not come back.
        AddParameterLink(strip, kDirectOutputLevel, right.c_str(), sDirectOutputParameters::kLevel, false, unlink,
                         false);
    }
    // The engine makes these two for the left input of a linked pair only: while the engine's stereo links
    // differ from the surface's for a moment, a missing one is dropped rather than holding every later link.
    const std::string compressor = mUnitPrefix + ObjectName(OBJECT_INPUT_COMPRESSOR_INTERMEDIATE, ch);
    LinkBothWaysUnlessMissing(compressor, sCompressorParameters::kThreshold, kCompressorThreshold, unlink);
    const std::string highPass = mUnitPrefix + ObjectName(OBJECT_INPUT_HIGH_PASS_FILTER_INTERMEDIATE, ch);
    LinkBothWaysUnlessMissing(highPass, sHighPassFilterIntermediateParameters::kFrequency, kHighPassFrequency, unlink);
}

// Links the gain to whatever feeds the input now, or removes the links made earlier. Stage-box
// source 5 on a stereo strip without trim gives remote pre-amp 5 as the main link, pre-amp 6 as
// the right one and safe socket 5. With trim on, the same source gives the input's digital
// attenuator, with no right link and no socket.
void cStripInputChannel::CreatePreAmpAssignments(bool unlink)
{
    if (unlink)
    {
        // Exactly what was linked, whatever the source is now.
        if (!mGainLinked)
        {
            return;
        }
        AddParameterLink(mLinkedGain.c_str(), mLinkedGainMethod, GetName(), kGainValue, true, true, true);
        if (!mLinkedRightPreamp.empty())
        {
            AddParameterLink(GetName(), kGainValue, mLinkedRightPreamp.c_str(), kPreampGain, true, true, false);
        }
        if (mLinkedSafeSocket >= 0)
        {
            LinkPreampSafe(static_cast<UBYTE>(mLinkedSafeSocket), true);
        }
        // Back to the unlinked state, so that a second unlink does nothing and a later attenuator
        // link does not inherit a right pre-amp or safe socket.
        mGainLinked = false;
        mLinkedGain.clear();
        mLinkedRightPreamp.clear();
        mLinkedSafeSocket = -1;
        return;
    }
    // Linking twice must not leave the former links behind, so any existing ones go first.
    if (mGainLinked)
    {
        CreatePreAmpAssignments(true);
    }
    mNoGainControl = false;
    UBYTE type = kSourceNone;
    UBYTE a = 0;
    if (mMapper)
    {
        mMapper->GetSource(0, mNumber, type, a);
    }
    // With trim on the surface the gain control works the digital attenuator even when the source
    // has a pre-amp.
    const bool trim = mTrimOnSurface != 0;
    mHasPreamp = false;
    if (type == kSourceLocal && a < kLocalPreamps && !trim)
    {
        // The surface's own pre-amps are objects of this unit.
        mLinkedGain = ObjectName(OBJECT_SURFACE_ANALOGUE_INPUT, a);
        if (mStereo)
        {
            mLinkedRightPreamp = ObjectName(OBJECT_SURFACE_ANALOGUE_INPUT, a + 1);
        }
        mHasPreamp = true;
        // Local sockets follow the 48 stage-box ones, so local input 2 uses safe socket 50.
        mLinkedSafeSocket = kLocalSafeSockets + a;
    }
    else if (type == kSourceStageBox && a < kStageBoxPreamps && !trim)
    {
        mLinkedGain = mUnitPrefix + ObjectName(OBJECT_REMOTE_ANALOGUE_INPUT, a);
        if (mStereo)
        {
            mLinkedRightPreamp = mUnitPrefix + ObjectName(OBJECT_REMOTE_ANALOGUE_INPUT, a + 1);
        }
        mHasPreamp = true;
        mLinkedSafeSocket = a;
    }
    else if (type == kSourceNone)
    {
        // Nothing is patched, so there is no gain to control and the method returns before
        // linking.
        mNoGainControl = true;
    }
    else if (type != kSourceLocal && type != kSourceStageBox && type != 2 && !(type >= 8 && type <= 15) && type != 24)
    {
        LOG_ERROR("Invalid source type AudioSource.mSourceType = %d", type);
        mNoGainControl = true;
    }
    if (mNoGainControl)
    {
        return;
    }
    if (mLinkedSafeSocket >= 0)
    {
        LinkPreampSafe(static_cast<UBYTE>(mLinkedSafeSocket), false);
    }
    // A pre-amp's gain, or the digital attenuator's.
    if (!mHasPreamp)
    {
        // The attenuator belongs to the input channel, so it is chosen by the strip's number and
        // not by the source's.
        mLinkedGain = mUnitPrefix + ObjectName(OBJECT_INPUT_DIGITAL_ATTENUATOR, mNumber);
    }
    mLinkedGainMethod = mHasPreamp ? kPreampGain : kAttenuatorGain;
    AddParameterLink(mLinkedGain.c_str(), mLinkedGainMethod, GetName(), kGainValue, true, false, true);
    if (!mLinkedRightPreamp.empty())
    {
        // Linked both ways through the strip's gain value, which thus ties the right pre-amp's
        // gain to the left one's.
        AddParameterLink(GetName(), kGainValue, mLinkedRightPreamp.c_str(), kPreampGain, true, false, false);
    }
    mGainLinked = true;
    // Pre-amp and attenuator have different ranges, so the gain rotary on every position gets the
    // range of the object just linked.
    const UWORD low = mHasPreamp ? kPreampGainLow : kTrimLow;
    const UWORD high = mHasPreamp ? kPreampGainHigh : kTrimHigh;
    ForEachPosition(nullptr, [low, high](cChannelListener* listener) { listener->SetGainRotaryRange(low, high); });
}

void cStripInputChannel::SetChannelMapper(IcPatchSourceMirror* mapper)
{
    mMapper = mapper;
    // The old links can go after the mapper is replaced because they are removed by their
    // remembered names; linking then reads the source from the new mapper.
    RelinkPreAmp(true);
    RelinkPreAmp(false);
    UpdateSourceText();
}

void cStripInputChannel::RelinkPreAmp(bool unlink)
{
    CreatePreAmpAssignments(unlink);
    // Checked after linking only, since that is when mNoGainControl is worked out again. In
    // encoder function 0 an input without gain control gets a blank lower line.
    if (!unlink && mManager && mManager->GetEncoderFunction() == 0 && mNoGainControl)
    {
        ShowLowerDisplay(cChannelListener::LOWER_BLANK, 0);
    }
}

void cStripInputChannel::SourcesChanged()
{
    UpdateSourceText();
}

// Called in pairs around a patch change: with before set it removes the gain links, and afterwards
// it links to the new source. The text waits for the second call, when the mapper can give the new
// source.
void cStripInputChannel::SourceChanging(UBYTE number, bool before)
{
    if (number != mNumber)
    {
        return;
    }
    RelinkPreAmp(before);
    if (!before)
    {
        UpdateSourceText();
    }
}

// Both sets are removed while mStereo and mLinkedMixer still describe them. If the width changed
// first, going from stereo to mono would leave the right meter and right direct-output links in
// place. A call with the present width changes nothing.
void cStripInputChannel::StereoConfigurationChanged(bool stereo)
{
    if (stereo == mStereo)
    {
        return;
    }
    CreatePreAmpAssignments(true);
    LinkInputToMixer(true);
    mStereo = stereo;
    // The new configuration is taken over between removing and making the links; without a manager
    // the former copy stays in use.
    if (mManager)
    {
        mLinkedMixer = mManager->GetMixerConfiguration();
    }
    LinkInputToMixer(false);
    CreatePreAmpAssignments(false);
    InformStereo(BoolToUBYTE(mStereo));
    UpdateNumberText();
    UpdateSourceText();
}

// Without a mapper the type stays at none and the label reads NotAs.
void cStripInputChannel::UpdateSourceText()
{
    UBYTE type = kSourceNone;
    UBYTE a = 0;
    if (mMapper)
    {
        mMapper->GetSource(0, mNumber, type, a);
    }
    SourceText(type, a, mStereo, mPatchLabel, sizeof mPatchLabel);
}

void cStripInputChannel::SourceText(UBYTE type, UBYTE a, bool stereo, char* output, size_t size)
{
    // With no room even for the terminator nothing may be written, and size - 1 below would wrap
    // round to a huge value.
    if (size == 0)
    {
        return;
    }
    // Formatted whole first (no number of a UBYTE makes it longer than this), then cut to the output.
    char text[16];
    FormatSourceText(type, a, stereo, text, sizeof text);
    // One byte is kept for the terminator: S-12/ into a buffer of 4 becomes S-1.
    const size_t length = strnlen(text, size - 1);
    memcpy(output, text, length);
    output[length] = '\0';
}

// The engine link is made on the kDirectOutputLevel parameter, so the level goes through
// PublishWord with that parameter. On a stereo strip the same parameter also drives the right
// input's direct output.
void cStripInputChannel::SetDirectOutputLevel(UWORD level)
{
    PublishWord(mDirectOutputLevel, kDirectOutputLevel, level);
}

void cStripInputChannel::SetCompressorThreshold(UWORD level)
{
    PublishWord(mCompressorThreshold, kCompressorThreshold, level);
}

void cStripInputChannel::SetHighPassFrequency(UWORD code)
{
    PublishWord(mHighPassFrequency, kHighPassFrequency, code);
}

// The helper gets the strip itself and picks the value by kind and bus. The strip's own getters,
// such as GetMixSendOn, answer 0 for bus 30 and above.
UWORD cStripInputChannel::GetSendAssignment(eMixAssignmentValue value, UBYTE bus) const
{
    return GetBusSendAssignment(*this, value, bus);
}

void cStripInputChannel::SetSendAssignment(eMixAssignmentValue value, UBYTE bus, UWORD setting)
{
    SetBusSendAssignment(*this, value, bus, setting);
}
