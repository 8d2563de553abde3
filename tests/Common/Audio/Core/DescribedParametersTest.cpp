// The engine objects whose parameters the address book describes, on the whole engine: each one, found under its
// address-book name, describes every run of its parameters with the address book's descriptor, and a descriptor
// and a new listener's reply have the width the wire has always had.

#include "Common/AddressBook/EngineObjectNames.h"
#include "Common/AddressBook/EngineParameters.h"
#include "kit/EngineRootFixture.h"
#include "kit/RecordingListener.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
// A parameter and the bytes its value takes on the wire, as the peers of every version know it; a value of
// bytes of its own whose length its object gives (all bands of an EQ) is described without a width.
struct sWire
{
    const sParameterDescriptor* mParameter;
    UWORD mWidth;
    bool mObjectsLength = false;
    // The last method's width, when the run's values differ in length (0: the same as the first's).
    UWORD mLastWidth = 0;
};

struct sDescribedObject
{
    std::string mName;
    std::vector<sWire> mParameters;
    // Parameters the object describes but answers no new listener of (a scene's recalled values, a band message
    // that is only ever sent, what a legacy object only tells).
    std::vector<const sParameterDescriptor*> mUnanswered;
    // The positions of a run of one method per position (the bands of a graphic EQ, the channels of a legacy
    // delay).
    UWORD mPositions = 0;
};

std::vector<sDescribedObject> DescribedObjects()
{
    using D = sDirectOutputParameters;
    using G = sDirectOutputGlobalParameters;
    using P = sPreAmpParameters;
    using A = sDigitalAttenuatorParameters;
    using I = sInsertParameters;
    using L = sDelayParameters;
    using T = sGateParameters;
    using S = sFXSendMixerParameters;
    using O = sOutputPolarityParameters;
    using E = sDelaySettingsParameters;
    using H = sHighPassFilterParameters;
    using HI = sHighPassFilterIntermediateParameters;
    using C = sCompressorParameters;
    using Q = sParametricEQParameters;
    using QI = sParametricEqIntermediateParameters;
    using Q4 = sParametricEqBandParameters<4>;
    using Q2 = sParametricEqBandParameters<2>;
    using QA = sPEQAttributesParameters;
    using R = sGraphicEqParameters;
    using RI = sGraphicEqIntermediateParameters;
    using Z = sZerodBInputParameters;
    using Y = sLegacyDelayParameters;
    using MP = sMainPAFLGainsParameters;
    using MM = sMonitorMixerParameters;
    using MS = sMonitorManagerParameters;
    using DC = sDCALevelsAndMutesParameters;
    using SS = sSourceSelectParameters;
    using MG = sMeteringSourcesGlobalParameters;
    using TT = sFXGlobalTapTempoParameters;
    using CT = sFXChannelsTypesParameters;
    using CS = sClockSourceParameters;
    using RM = sRivloMasterNodeParameters;
    using SG = sSignalGeneratorParameters;
    using PO = sPreAmpOptionParameters;
    using OC = sOptionCardParameters;
    using MC = sMIDIMMCMediatorParameters;
    using MI = sMIDIManagerParameters;
    using SB = sStageBoxMIDIManagerParameters;
    using CG = sChannelGangingParameters;
    using IM = sInputMixerParameters;
    using FR = sFXMixerParameters;
    using CM = sChannelMapperParameters;
    using XM = sMixMixerParameters;
    using SM = sPatchManagerParameters;
    using AM = sAutoMicMixerParameters;
    using NC = sNameColourParameters;
    using FM = sFXManagerParameters;
    using SF = sSceneSafeParameters;
    using UI = sUnitIdentificationParameters;
    using EI = sMardoIdentificationParameters;
    using EC = sEditorConnectionManagerParameters;
    using UP = sUserProfileManagerParameters;
    using ME = sMeteringSourcesParameters;
    using SX = sMIDIStripMatcherParameters;
    const std::vector<sWire> compressor = {
        {&C::kThreshold, 2}, {&C::kSoftKnee, 1}, {&C::kRatio, 2}, {&C::kAttack, 2},
        {&C::kRelease, 2},   {&C::kGainRange, 5}, {&C::kGain, 2},  {&C::kIn, 1},
        {&C::kType, 1},      {&C::kWet, 2},       {&C::kDry, 2},   {&C::kParallel, 1},
    };
    const std::vector<sWire> parametricEQ = {{&QI::kUserBypass, 1},     {&Q4::kGain, 2},          {&Q4::kFrequency, 2},
                                             {&Q4::kWidth, 2},          {&Q4::kType, 1},          {&Q4::kBellForm, 1},
                                             {&Q4::kFrequencyRange, 5}, {&Q4::kWidthRange, 5}};
    const std::vector<const sParameterDescriptor*> fromPrimary = {&Q::kBandSet, &Q::kAllBands, &Q::kBypass,
                                                                  &QI::kAllowFullRange};
    return {
        {ObjectName(OBJECT_INPUT_DIRECT_OUTPUT, 5),
         {{&D::kTapPoint, 1}, {&D::kLevel, 2}, {&D::kFollowFader, 1}, {&D::kFollowMute, 1},
          {&D::kPreampCompensation, 1}},
         {}},
        {ObjectName(OBJECT_GLOBAL_DIRECT_OUTPUTS),
         {{&G::kTapPoint, 1}, {&G::kFollowFader, 1}, {&G::kFollowMute, 1}, {&G::kPreampCompensation, 1}},
         {}},
        {ObjectName(OBJECT_SURFACE_ANALOGUE_INPUT, 2), {{&P::kGain, 2}, {&P::kPhantomPower, 1}, {&P::kPad, 1}}, {}},
        {ObjectName(OBJECT_INPUT_DIGITAL_ATTENUATOR, 7), {{&A::kGain, 2}, {&A::kPolarity, 1}, {&A::kMute, 1}}, {}},
        {ObjectName(OBJECT_INPUT_INSERT, 3), {{&I::kAssigned, 1}, {&I::kBypass, 1}, {&I::kLevel, 1}}, {}},
        {ObjectName(OBJECT_INPUT_DELAY, 11),
         {{&L::kDelay, 2}, {&L::kBypass, 1}, {&L::kMuteWhileChanging, 1}},
         {&L::kRecalledDelay, &L::kRecalledBypass}},
        {ObjectName(OBJECT_INPUT_GATE, 0),
         {{&T::kThreshold, 2}, {&T::kAttack, 2}, {&T::kHold, 2}, {&T::kGain, 2}, {&T::kRelease, 2}, {&T::kIn, 1}},
         {}},
        {ObjectName(OBJECT_FX_SEND_MIXER, 1),
         {{&S::kFader, 2}, {&S::kMute, 1}, {&S::kPAFL, 1}, {&S::kDCAAssign, 1}, {&S::kDCAMuted, 1},
          {&S::kWedgeFlag, 1}, {&S::kIEMFlag, 1}},
         {}},
        {ObjectName(OBJECT_OUTPUT_SOCKET_POLARITY),
         {{&O::kLocalInvert, 1}, {&O::kRivloInvert, 1}, {&O::kIOPortInvert, 1}},
         {}},
        {ObjectName(OBJECT_DELAY_SETTINGS),
         {{&E::kInputUnits, 1}, {&E::kInputMuteWhileChanging, 1}, {&E::kMixUnits, 1}, {&E::kMixMuteWhileChanging, 1},
          {&E::kPAFLUnits, 1}, {&E::kPAFLMuteWhileChanging, 1}, {&E::kTemperature, 2}},
         {}},
        {ObjectName(OBJECT_INPUT_HIGH_PASS_FILTER, 4), {{&H::kFilterSet, 44}}, {}},
        {ObjectName(OBJECT_INPUT_HIGH_PASS_FILTER_INTERMEDIATE, 4),
         {{&HI::kBypass, 1}, {&HI::kFrequency, 2}, {&HI::kSlope, 1}},
         {&H::kFilterSet}},
        {ObjectName(OBJECT_INPUT_COMPRESSOR, 6), compressor, {}},
        {ObjectName(OBJECT_INPUT_COMPRESSOR_INTERMEDIATE, 6), compressor, {}},
        {ObjectName(OBJECT_INPUT_GATE_INTERMEDIATE, 1),
         {{&T::kThreshold, 2}, {&T::kAttack, 2}, {&T::kHold, 2}, {&T::kGain, 2}, {&T::kRelease, 2}, {&T::kIn, 1}},
         {}},
        {ObjectName(OBJECT_INPUT_INSERT_INTERMEDIATE, 2), {{&I::kAssigned, 1}, {&I::kBypass, 1}, {&I::kLevel, 1}}, {}},
        {ObjectName(OBJECT_INPUT_DELAY_INTERMEDIATE, 2), {{&L::kDelay, 2}, {&L::kBypass, 1}}, {}},
        {ObjectName(OBJECT_INPUT_PARAMETRIC_EQ, 8),
         {{&Q::kAllBands, 4 * 28 + 1, true}, {&Q::kBypass, 1}},
         {&Q::kBandSet}},
        {ObjectName(OBJECT_INPUT_GATE_SIDE_CHAIN_FILTER, 8),
         {{&Q::kAllBands, 2 * 28 + 1, true}, {&Q::kBypass, 1}},
         {&Q::kBandSet}},
        {ObjectName(OBJECT_INPUT_PARAMETRIC_EQ_INTERMEDIATE, 8), parametricEQ, fromPrimary},
        {ObjectName(OBJECT_INPUT_GATE_SIDE_CHAIN_FILTER_INTERMEDIATE, 8),
         {{&QI::kUserBypass, 1},
          {&Q2::kGain, 2},
          {&Q2::kFrequency, 2},
          {&Q2::kWidth, 2},
          {&Q2::kType, 1},
          {&Q2::kBellForm, 1},
          {&Q2::kFrequencyRange, 5},
          {&Q2::kWidthRange, 5}},
         fromPrimary},
        {ObjectName(OBJECT_MIX_PEQ_ATTRIBUTES), {{&QA::kAllowFullRange, 1}}, {}},
        {MixObjectName(OBJECT_MIX_GRAPHIC_EQ, "Stereo Group", 0, "Right"),
         {{&R::kIn, 1}, {&R::kAllBands, 22 * 28 + 2, true}, {&R::kType, 1}, {&R::kBand, 22}},
         {},
         28},
        {ObjectName(OBJECT_MIX_GRAPHIC_EQ_INTERMEDIATE, 2),
         {{&RI::kIn, 1},
          {&RI::kType, 1},
          {&RI::kNarrowCut, 1},
          {&RI::kBandCoefficients, 21},
          {&RI::kChangeNotice, 1},
          {&RI::kUserGain, 2},
          {&RI::kCorrectedGain, 2},
          {&RI::kFrequency, 2}},
         {&RI::kFlatten, &R::kAllBands, &RI::kBandMessage}},
        {ObjectName(OBJECT_ZERO_DB_MIC_PRE),
         {{&Z::kGain, 2}, {&Z::kPhantomPower, 1}, {&Z::kPad, 1}, {&Z::kUnlinked, 2}},
         {}},
        {ObjectName(OBJECT_INPUT_LEGACY_DELAY),
         {},
         {&Y::kUnits, &Y::kTemperature, &Y::kMuteWhileChanging, &Y::kBypassAll, &Y::kDelay},
         48},
        {ObjectName(OBJECT_MAIN_PAFL_GAINS), {{&MP::kLeftGain, 2}, {&MP::kRightGain, 2}}, {}},
        {ObjectName(OBJECT_MONITOR_MIXER),
         {{&MM::kWedgeLevel, 2}, {&MM::kWedgeMute, 1}, {&MM::kIEMLevel, 2}, {&MM::kIEMMute, 1}, {&MM::kPFLTrim, 2},
          {&MM::kTalkbackDim, 1}},
         {&MM::kTalkbackRouted}},
        {ObjectName(OBJECT_MONITOR_MANAGER), {}, {&MS::kSource}},
        {ObjectName(OBJECT_INPUT_MIXER),
         {{&IM::kSendGain, 2},   {&IM::kFader, 2},      {&IM::kMainAssign, 1}, {&IM::kMonoAssign, 1},
          {&IM::kMute, 1},       {&IM::kMainPan, 2},    {&IM::kPAFL, 1},       {&IM::kBussAssign, 1},
          {&IM::kSendOn, 1},     {&IM::kSendPre, 1},    {&IM::kSendLevel, 2},  {&IM::kSendPan, 2},
          {&IM::kDCAAssign, 1},  {&IM::kDCAMuted, 1},   {&IM::kWedgeFlag, 1},  {&IM::kIEMFlag, 1}},
         {&IM::kAllBussAssign, &IM::kAllSendOn, &IM::kAllSendPre, &IM::kLevelOffset}},
        {ObjectName(OBJECT_FX_RETURN_MIXER, 3),
         {{&FR::kSendGain, 2},   {&FR::kFader, 2},      {&FR::kMainAssign, 1}, {&FR::kMonoAssign, 1},
          {&FR::kMute, 1},       {&FR::kMainPan, 2},    {&FR::kPAFL, 1},       {&FR::kBussAssign, 1},
          {&FR::kSendOn, 1},     {&FR::kSendPre, 1},    {&FR::kSendLevel, 2},  {&FR::kSendPan, 2},
          {&FR::kDCAAssign, 1},  {&FR::kDCAMuted, 1},   {&FR::kWedgeFlag, 1},  {&FR::kIEMFlag, 1}},
         {&FR::kAllBussAssign, &FR::kAllSendOn, &FR::kAllSendPre}},
        {ObjectName(OBJECT_MIX_MIXER),
         {{&XM::kMatrixGain, 2},      {&XM::kFader, 2},          {&XM::kPhase, 1},
          {&XM::kMute, 1},            {&XM::kMainAssign, 1},     {&XM::kMonoAssign, 1},
          {&XM::kMainPan, 2},         {&XM::kAuxSendOn, 1},      {&XM::kAuxSendPre, 1},
          {&XM::kAuxSendLevel, 2},    {&XM::kAuxSendPan, 2},     {&XM::kMatrixSendOn, 1},
          {&XM::kMatrixSendPre, 1},   {&XM::kMatrixSendLevel, 2}, {&XM::kMatrixSendPan, 2},
          {&XM::kPAFL, 1},            {&XM::kDCAAssign, 1},      {&XM::kDCAMuted, 1},
          {&XM::kWedgeFlag, 1},       {&XM::kIEMFlag, 1},        {&XM::kBalance, 2}},
         {&XM::kMainsToPAFLLeft, &XM::kMainsToPAFLRight, &XM::kAllAuxSendOn, &XM::kAllMatrixSendOn,
          &XM::kAllAuxSendPre, &XM::kAllMatrixSendPre}},
        {ObjectName(OBJECT_DCA_LEVELS_AND_MUTES),
         {{&DC::kLevel, 2},
          {&DC::kMute, 1},
          {&DC::kPAFL, 1},
          {&DC::kPAFLAdditive, 1},
          {&DC::kPAFLState, 4},
          {&DC::kMixSidePAFL, 1},
          {&DC::kAnyPAFL, 1},
          {&DC::kInputAFL, 1},
          {&DC::kOutputAFL, 1},
          {&DC::kLevelLock, 1}},
         {&DC::kClearAllPAFL}},
        {MixObjectName(OBJECT_SEND_SOURCE_SELECT, "Stereo Group", 0, "Right"), {{&SS::kSource, 1}}, {}},
        {ObjectName(OBJECT_INPUT_GATE_SIDE_CHAIN_SOURCE, 9), {{&SS::kSideChainSource, 2}}, {}},
        {ObjectName(OBJECT_MIX_COMPRESSOR_SIDE_CHAIN_SOURCE, 3), {{&SS::kSideChainSource, 2}}, {}},
        {ObjectName(OBJECT_GLOBAL_METERING_SOURCES), {{&MG::kInputPoint, 1}, {&MG::kMixPoint, 1}}, {}},
        {ObjectName(OBJECT_FX_GLOBAL_TAP_TEMPO), {{&TT::kTempo, 2}, {&TT::kTempoFlag, 1}}, {}},
        {ObjectName(OBJECT_FX_CHANNELS_TYPES),
         {{&CT::kReturnInUse, 1}, {&CT::kSendInUse, 1}, {&CT::kUnitEnabled, 1}},
         {}},
        {ObjectName(OBJECT_AUDIO_CLOCK_SOURCE), {{&CS::kSource, 1}}, {}},
        {ObjectName(OBJECT_RIVLO_MASTER_NODE),
         {{&RM::kStereoLinks, 1},
          {&RM::kMonitorMode, 1},
          {&RM::kPort1MAC, 6, true},
          {&RM::kPort2MAC, 6, true},
          {&RM::kLinkFlags, 4},
          {&RM::kDeviceRecords, 20}},
         {}},
        {ObjectName(OBJECT_SIGNAL_GENERATOR_MANAGER),
         {{&SG::kType, 1}, {&SG::kFrequency, 2}, {&SG::kLevel, 2}, {&SG::kMute, 1}},
         {}},
        {ObjectName(OBJECT_PREAMP_OPTION_MANAGER), {{&PO::kTrimOnSurface, 1}}, {}},
        {ObjectName(OBJECT_OPTION_CARD_NET_OBJECT), {{&OC::kIdentity, 1}}, {}},
        // A new listener of the mediator hears a message without data.
        {ObjectName(OBJECT_MIDI_MMC_MEDIATOR), {}, {&MC::kTransportKeys, &MC::kMMCMessage, &MC::kDeviceID}},
        // A new listener of the MIDI manager's scene or raw MIDI hears nothing; the selection it hears is longer
        // than the one it takes.
        {ObjectName(OBJECT_MIDI_MANAGER),
         {{&SB::kStoredChannel, 1}, {&SB::kSelectedStrip, 3, true}, {&SB::kTempo, 2}},
         {&MI::kScene, &MI::kRawMIDI, &MI::kRawMIDIFromStrips}},
        // A new listener of a pattern of the unit's strip matcher hears the count byte and the bytes it keeps (none
        // yet); of a value, nothing.
        {ObjectName(OBJECT_MIDI_STRIP_MATCHER), {{&SX::kPattern, 1, true}}, {&SX::kValue}},
        {ObjectName(OBJECT_CHANNEL_GANGING), {{&CG::kGang, 22}}, {}},
        // A mix table has the entries of its kind: 20 mono groups first, 10 stereo matrices last. Clearing and
        // unassigning talkback are commands with nothing to answer.
        {ObjectName(OBJECT_CHANNEL_MAPPER),
         {{&CM::kSelectedBlock, 1},
          {&CM::kSourceBlock, 1},
          {&CM::kSourceChannel, 1},
          {&CM::kInputSources, 96, true},
          {&CM::kLocalOutputs, 48, true},
          {&CM::kInputInsertReturns, 96, true},
          {&CM::kRivloOutputs, 128, true},
          {&CM::kIOPortOutputs, 128, true},
          {&CM::kMixExternalInputs, 40, true, 20},
          {&CM::kMixInsertReturns, 40, true, 20},
          {&CM::kFXInputs, 64, true},
          {&CM::kTalkbackInput, 2, true},
          {&CM::kTalkbackAssign, 1},
          {&CM::kTalkbackSurface, 1},
          {&CM::kTalkbackEditor, 1},
          {&CM::kTalkbackRouted, 1},
          {&CM::kSignalGeneratorAssign, 1},
          {&CM::kIEMToHeadphones, 1},
          {&CM::kExternalPAFLInput, 4, true}},
         {&CM::kClearTalkback, &CM::kUnassignTalkback}},
        // A new listener of the scene manager hears the current scene and the has-data flags (with the refresh
        // byte); of a parameter the manager only takes, or tells as it happens, nothing.
        {ObjectName(OBJECT_PATCH_MANAGER),
         {{&SM::kCurrentScene, 2}, {&SM::kHasData, 501}},
         {&SM::kAllDeleted, &SM::kName, &SM::kDescription, &SM::kCrossfade, &SM::kRecallComplete, &SM::kRecallLocal,
          &SM::kRecallRemote, &SM::kContentsChanged, &SM::kFilterChanged}},
        // A new listener of the automixer's levels or of its copies of the channels' faders hears nothing.
        {ObjectName(OBJECT_AUTO_MIC_MIXER),
         {{&AM::kOn, 1},         {&AM::kMode, 1},         {&AM::kHPF, 2},          {&AM::kLPF, 2},
          {&AM::kOffAttenuation, 2}, {&AM::kHold, 2},     {&AM::kNOMAttenuation, 1}, {&AM::kPriority, 2},
          {&AM::kChair, 1},      {&AM::kChairDuck, 2},    {&AM::kBestMic, 1},      {&AM::kChairSensitivity, 2},
          {&AM::kBypass, 1},     {&AM::kFollowFader, 1},  {&AM::kMute, 1},         {&AM::kSolo, 1},
          {&AM::kGain, 2},       {&AM::kOnCount, 1},      {&AM::kFaderReset, 2}},
         {&AM::kLevels, &AM::kFader}},
        // A new listener of a name hears its 9-byte slot. The colours' run, placed after the 48 names, is the
        // manager's own placing of the address book's colour.
        {ObjectName(OBJECT_INPUT_NAME_COLOURS), {{&NC::kName, 9, true}}, {}, 48},
        // A new listener of an FX unit's status hears it whole (version 2 on a fresh unit); of its listen
        // requests, nothing.
        {ObjectName(OBJECT_FX_MANAGER, 3),
         {{&FM::kProgramType, 2},
          {&FM::kName, 19},
          {&FM::kValue, 2},
          {&FM::kRange, 5},
          {&FM::kWetDry, 2},
          {&FM::kStatusMessage, 72, true}},
         {&FM::kListen}},
        // Every run of scene-safe flags and "all" parameters answers a new listener with its one byte; clear-all,
        // a command, answers none.
        {ObjectName(OBJECT_SCENE_SAFE_MANAGER),
         {{&SF::kInputAll, 1},           {&SF::kInputTrim, 1},          {&SF::kInputHPF, 1},
          {&SF::kInputInsAttr, 1},       {&SF::kInputPEQ, 1},           {&SF::kInputDynamics, 1},
          {&SF::kInputLevel, 1},         {&SF::kInputMute, 1},          {&SF::kInputPan, 1},
          {&SF::kInputRouting, 1},       {&SF::kInputDelay, 1},         {&SF::kInputDirectOut, 1},
          {&SF::kInputDCA, 1},           {&SF::kInputNameColour, 1},    {&SF::kFXUnit, 1},
          {&SF::kFXReturnAll, 1},        {&SF::kFXReturnPEQ, 1},        {&SF::kFXReturnLevel, 1},
          {&SF::kFXReturnMute, 1},       {&SF::kFXReturnPan, 1},        {&SF::kFXReturnRouting, 1},
          {&SF::kFXReturnDCA, 1},        {&SF::kFXReturnNameColour, 1}, {&SF::kFXSendAll, 1},
          {&SF::kFXSendLevel, 1},        {&SF::kFXSendMute, 1},         {&SF::kFXSendRouting, 1},
          {&SF::kFXSendDCA, 1},          {&SF::kFXSendNameColour, 1},   {&SF::kMixAll, 1},
          {&SF::kMixTrim, 1},            {&SF::kMixInsAttr, 1},         {&SF::kMixPEQ, 1},
          {&SF::kMixDynamics, 1},        {&SF::kMixGEQ, 1},             {&SF::kMixLevel, 1},
          {&SF::kMixMute, 1},            {&SF::kMixPan, 1},             {&SF::kMixRouting, 1},
          {&SF::kMixDCA, 1},             {&SF::kMixDelay, 1},           {&SF::kMixNameColour, 1},
          {&SF::kDCAAll, 1},             {&SF::kDCAAssigns, 1},         {&SF::kDCALevel, 1},
          {&SF::kDCAMute, 1},            {&SF::kDCANameColour, 1},      {&SF::kPatchbay, 1},
          {&SF::kIOPort, 1},             {&SF::kOutputPolarity, 1},     {&SF::kTalkbackHPF, 1},
          {&SF::kStripAssignsBank1, 1},  {&SF::kStripAssignsBank2, 1},  {&SF::kStripAssignsBank3, 1},
          {&SF::kChannelGanging, 1},     {&SF::kRivloMonitorMode, 1},   {&SF::kGlobalDirectOutputSource, 1},
          {&SF::kAMM, 1},                {&SF::kFXGlobalTap, 1},        {&SF::kSoftKey, 1},
          {&SF::kMIDIStripAll, 1},       {&SF::kMIDIStripMIDI, 1},      {&SF::kMIDIStripNameColour, 1},
          {&SF::kPreamp, 1}},
         {&SF::kClearAll}},
        // The engine's identification object: the parameters of every unit's, then the engine's configurations
        // (a new listener hears the mixer configuration's flag byte as 0) and engine ready.
        {"Mardo Box Identification",
         {{&UI::kParameterZero, 1},
          {&UI::kConnections, 1},
          {&UI::kUnitName, 16},
          {&EI::kMixerConfiguration, 10},
          {&EI::kInputConfiguration, 24},
          {&EI::kEngineReady, 1}},
         {}},
        // A new listener of the metering sources hears nothing: the levels are told on every tick, the switch is
        // only taken.
        {ObjectName(OBJECT_METERING_SOURCES), {}, {&ME::kLevelSlices, &ME::kBlocks3And7, &ME::kEnable}},
        // A new listener of the editor connection manager hears nothing.
        {"Editor Connection Manager", {}, {&EC::kHoldRegistrations, &EC::kEditorTalkback}},
        // A new listener of a profile hears it as it is kept: the administrator's first, "User 10"'s last.
        {"User Profile Manager", {{&UP::kProfile, 54, true, 56}}, {}},
    };
}

// The last method of a run, a run of one method per position counting the positions given.
UWORD LastMethod(const sParameterDescriptor& parameter, UWORD positions)
{
    return parameter.Method(static_cast<UWORD>((parameter.mCount == 0 ? positions : parameter.mCount) - 1));
}

using DescribedParametersTest = cEngineRootFixture;
} // namespace

TEST_F(DescribedParametersTest, EachObjectDescribesItsParametersAndANewListenerHearsTheDescribedWidth)
{
    BuildEngine();
    Drain();
    cRecordingListener listener("listener", 0x400);
    for (const sDescribedObject& described : DescribedObjects())
    {
        SCOPED_TRACE(described.mName);
        cNetObject* object = Router()->FindObject(described.mName.c_str());
        ASSERT_NE(object, nullptr);
        for (const sParameterDescriptor* parameter : described.mUnanswered)
        {
            EXPECT_EQ(object->DescribeParameter(*parameter), parameter) << parameter->mName;
            EXPECT_EQ(object->DescribeParameter(LastMethod(*parameter, described.mPositions)), parameter)
                << parameter->mName;
        }
        for (const sWire& wire : described.mParameters)
        {
            const sParameterDescriptor* parameter = wire.mParameter;
            SCOPED_TRACE(parameter->mName);
            EXPECT_EQ(parameter->Width(), wire.mObjectsLength ? 0 : wire.mWidth);
            // The first and the last method of the run.
            const UWORD lastMethod = LastMethod(*parameter, described.mPositions);
            for (UWORD method : {parameter->Method(), lastMethod})
            {
                const UWORD width = method == lastMethod && wire.mLastWidth != 0 ? wire.mLastWidth : wire.mWidth;
                EXPECT_EQ(object->DescribeParameter(method), parameter);
                EXPECT_LT(method - PARAMETER_BASE, object->GetNumberOfParameters());
                listener.Clear();
                listener.ListenTo(*object, method, true);
                Drain();
                const std::vector<cKivNetMessage> replies = listener.WithMethod(method);
                ASSERT_FALSE(replies.empty()) << method;
                EXPECT_EQ(replies.back().GetLength(), width) << method;
                listener.StopListening(*object, method);
                Drain();
            }
        }
    }
}
