// The aux and FX-send strip: its numbers, its links to the engine, its source entries and their accessors.
#include "Common/Surface/StripAuxChannel.h"

#include "Common/AddressBook/ConsoleObjectNames.h"
#include "Common/AddressBook/EngineObjectNames.h"
#include "Common/Surface/ChannelListener.h"
#include "KivNet/Core/LogRoutines.h"
#include "KivNet/Core/SystemBuilder.h"
#include "KivNet/Core/ValueConversions.h"

#include <cstdio>

namespace
{
// Each source block holds four fields (on, pre, level, pan), each a run of `width` parameters.
struct sSourceBlock
{
    // The number of the block's first parameter, which is the "on" flag of source 0.
    UWORD mFirst;
    UBYTE mWidth;
    // How many indices of each run are kept. The group block keeps 20 of its 30, so the last ten
    // numbers of each run have no entry behind them.
    UBYTE mEntries;
};
using sAux = sAuxStripParameters;
// Parameter() indexes this by eSourceKind, so the rows must stay in the order input, FX return,
// group.
constexpr sSourceBlock kBlocks[3] = {
    {sAux::kInputSendOn, sAux::kInputs, sAux::kInputs},
    {sAux::kFXReturnSendOn, sAux::kFXReturnChannels, sAux::kFXReturnChannels},
    {sAux::kGroupSendOn, sAux::kGroupBlock, sAux::kGroupEntries},
};
// The runs of each kind's fields lie one block width apart.
static_assert(sAux::kInputSendPan == sAux::kInputSendOn + 3 * sAux::kInputs, "the input block");
// The three blocks must also follow each other without a gap: 0x1087 plus 4 runs of 48 gives
// 0x1147, where the FX return block starts.
static_assert(sAux::kFXReturnSendOn == sAux::kInputSendOn + 4 * sAux::kInputs, "the FX return block");
static_assert(sAux::kFXReturnSendPan == sAux::kFXReturnSendOn + 3 * sAux::kFXReturnChannels, "the FX return block");
static_assert(sAux::kGroupSendOn == sAux::kFXReturnSendOn + 4 * sAux::kFXReturnChannels, "the group block");
static_assert(sAux::kGroupSendPan == sAux::kGroupSendOn + 3 * sAux::kGroupBlock, "the group block");

// "Input Mixer": a channel's send to bus b at base + 30 ch + b, per field.
using sInputs = sInputMixerParameters;
// Indexed by eSendField, as are the two tables below, so the order on, pre, level, pan must match
// that enum.
constexpr UWORD kInputMixerSend[4] = {sInputs::kSendOn, sInputs::kSendPre, sInputs::kSendLevel, sInputs::kSendPan};
// "FX Return Mixer %02d": channel c (0..3) of the mixer to bus b at base + 30 c + b, per field.
using sFXReturns = sFXMixerParameters;
constexpr UWORD kFXReturnMixerSend[4] = {sFXReturns::kSendOn, sFXReturns::kSendPre, sFXReturns::kSendLevel,
                                         sFXReturns::kSendPan};
// "Mix Mixer": mix channel g's send to mix channel m at base + 20 g + m, per field.
using sMixes = sMixMixerParameters;
constexpr UWORD kMixMixerAuxSend[4] = {sMixes::kAuxSendOn, sMixes::kAuxSendPre, sMixes::kAuxSendLevel,
                                       sMixes::kAuxSendPan};
constexpr UWORD kBusStride = 30;
constexpr UWORD kMixStride = 20;

// "FX Send Mixer %02d": send k (0, 1) of the mixer.
using sFXSends = sFXSendMixerParameters;
// Each of these is the number for send 0 of a mixer. Send 1 follows directly, except among the DCA
// assigns, where the two sends alternate DCA by DCA.
constexpr UWORD kFXSendFader = sFXSends::kFader;
constexpr UWORD kFXSendMute = sFXSends::kMute;
constexpr UWORD kFXSendPAFL = sFXSends::kPAFL;
constexpr UWORD kFXSendDCAAssign = sFXSends::kDCAAssign;
constexpr UWORD kFXSendDCAMuted = sFXSends::kDCAMuted;
constexpr UWORD kFXSendWedge = sFXSends::kWedgeFlag;
constexpr UWORD kFXSendIEM = sFXSends::kIEMFlag;
// "Scene safe manager": the channel safe of FX send f; "Metering Repeater": its meters and peak.
constexpr UWORD kSceneSafeFXSend = sSceneSafeParameters::kFXSendAll;
constexpr UWORD kRepeaterFXSendMeter = sMeteringRepeaterParameters::P_FX_SEND_METERS;
constexpr UWORD kRepeaterFXSendPeak = sMeteringRepeaterParameters::P_FX_SEND_PEAKS;
const char* const kRepeater = sConsoleObjectNames::kMeteringRepeater;

bool IsFXSendType(eChannelStripType type)
{
    return type == STRIP_MONO_FX_SEND || type == STRIP_STEREO_FX_SEND;
}

// The FX number of an FX send: its index among all FX sends, mono ones first.
UBYTE FXNumberOf(eChannelStripType type, UBYTE n, const sMixerConfigurationSettings& mixer)
{
    // With 4 mono FX sends, stereo FX send 1 gets FX number 5. The number picks both the FX send
    // mixer and the send within it.
    return static_cast<UBYTE>(type == STRIP_MONO_FX_SEND ? n : mixer.mMonoFXSends + n);
}

// An FX send's mix number counts within its width (n, or 2n for a stereo one); an aux's is its first mix
// channel.
UBYTE MixNumberOf(eChannelStripType type, UBYTE n, const sMixerConfigurationSettings& mixer)
{
    if (type == STRIP_MONO_FX_SEND)
    {
        return n;
    }
    if (type == STRIP_STEREO_FX_SEND)
    {
        // Stereo FX send 3 takes mix number 6, because each stereo send before it uses up two.
        return static_cast<UBYTE>(2 * n);
    }
    return mixer.GetNumberOfMixChannel(type, n);
}

// Works out the fader, mute and PAFL links that the base class needs. It runs while the
// constructor is still initialising its base, before any member of the strip exists, so it is a
// free function that works from its arguments alone.
cChannelStripControl::sMixerLinks MasterLinks(eChannelStripType type, UBYTE n,
                                              const sMixerConfigurationSettings& mixer, const std::string& prefix)
{
    cChannelStripControl::sMixerLinks links;
    if (IsFXSendType(type))
    {
        const UBYTE f = FXNumberOf(type, n, mixer);
        char name[32];
        cChannelStripControl::FXSendMixerName(f, name, sizeof name);
        links.mMixer = prefix + name;
        // Two FX sends share a mixer, so the remainder picks the send: FX number 5 is the second
        // send of its mixer and uses kFXSendFader + 1.
        links.mLevel = static_cast<UWORD>(kFXSendFader + f % 2);
        links.mMute = static_cast<UWORD>(kFXSendMute + f % 2);
        links.mPAFL = static_cast<UWORD>(kFXSendPAFL + f % 2);
        return links;
    }
    return cMixStrip::MixChannelLinks(prefix, mixer.GetNumberOfMixChannel(type, n));
}
} // namespace

cStripAuxChannel::cStripAuxChannel(const char* name, eChannelStripType type, UBYTE number,
                                   cStripHost* manager, const sMixerConfigurationSettings& mixer,
                                   const std::string& unitPrefix)
    : cMixStrip(name, kNumberOfParameters, type, number, manager, MasterLinks(type, number, mixer, unitPrefix))
    , mMixer(mixer)
    , mFXSend(IsFXSendType(type))
{
    // The prefix, bus index, mix number, stereo flag and FX number must all be set before
    // LinkToMixer(), which builds object names and parameter numbers from them. A link made
    // earlier would point at the wrong object or bus.
    mUnitPrefix = unitPrefix;
    mBusIndex = mixer.GetBusNumberForMix(type, number);
    mMixNumber = MixNumberOf(type, number, mixer);
    mStereo = type == STRIP_STEREO_AUX || type == STRIP_STEREO_FX_SEND;
    if (mFXSend)
    {
        mFXNumber = FXNumberOf(type, number, mixer);
        std::snprintf(mPatchLabel, sizeof mPatchLabel, "     ");
    }
    UpdateNumberText();
    LinkToMixer();
    if (!mFXSend)
    {
        // An aux's custom rotaries turn its compressor and its send to the selected matrix; its gain rotary its
        // source.
        LinkMixRotaries(mixer);
    }
}

// Leaving the registry makes the engine's objects forget the links.
cStripAuxChannel::~cStripAuxChannel() = default;

// Ties each source's four send fields on the engine's mixers to this strip's own parameters, after
// linking the master controls. Inputs and FX returns are addressed by the bus index, groups by the
// mix number.
void cStripAuxChannel::LinkToMixer()
{
    const char* self = GetName();
    const UBYTE b = mBusIndex;
    if (mFXSend)
    {
        LinkFXSendMaster();
    }
    else
    {
        LinkMixChannelMaster(mMixNumber, false);
    }
    const std::string inputMixer = mUnitPrefix + ObjectName(OBJECT_INPUT_MIXER);
    // Counting through the fields relies on SEND_ON to SEND_PAN being 0 to 3 without a gap. They
    // index the engine's parameter tables and, through Parameter(), the strip's own runs.
    for (UBYTE field = SEND_ON; field <= SEND_PAN; ++field)
    {
        for (UBYTE ch = 0; ch < kInputs; ++ch)
        {
            // For the level of channel 2 on bus 5, the engine's number is the level base + 30 * 2
            // + 5 = base + 65, and the strip's own is 0x10E7 + 2.
            AddParameterLink(inputMixer.c_str(), static_cast<UWORD>(kInputMixerSend[field] + kBusStride * ch + b), self,
                             Parameter(SOURCE_INPUT, static_cast<eSendField>(field), ch), true, false, true);
        }
    }
    // Only the first channel of each stereo FX return is linked.
    for (UBYTE field = SEND_ON; field <= SEND_PAN; ++field)
    {
        // Stepping by two visits returns 0, 2 and so on up to 14. The odd entries exist in the
        // strip, but these links bring them no value.
        for (UBYTE r = 0; r < kFXReturnChannels; r = static_cast<UBYTE>(r + 2))
        {
            char mixer[32];
            FXReturnMixerName(r, mixer, sizeof mixer);
            const std::string fxMixer = mUnitPrefix + mixer;
            // The mixer's name comes from r, the channel within it from r % 4. Return 6 is channel
            // 2 of its mixer, so its numbers lie at base + 60 + b, while the strip's own parameter
            // keeps the full index 6.
            AddParameterLink(fxMixer.c_str(), static_cast<UWORD>(kFXReturnMixerSend[field] + kBusStride * (r % 4) + b),
                             self, Parameter(SOURCE_FX_RETURN, static_cast<eSendField>(field), r), true, false, true);
        }
    }
    if (!mFXSend)
    {
        const std::string mixMixer = mUnitPrefix + ObjectName(OBJECT_MIX_MIXER);
        const UBYTE m = mMixNumber;
        ForEachGroupSource([&](UBYTE g) {
            for (UBYTE field = SEND_ON; field <= SEND_PAN; ++field)
            {
                // The stride here is 20, not the 30 of the bus sends: group 3 into mix channel 7
                // is base + 67.
                AddParameterLink(mixMixer.c_str(), static_cast<UWORD>(kMixMixerAuxSend[field] + kMixStride * g + m),
                                 self, Parameter(SOURCE_GROUP, static_cast<eSendField>(field), g), true, false, true);
            }
        });
        if (mStereo)
        {
            LinkNameColour(ObjectName(OBJECT_STEREO_AUX_NAME_COLOURS), 15, mNumber, false);
        }
        else
        {
            LinkNameColour(ObjectName(OBJECT_MONO_AUX_NAME_COLOURS), 30, mNumber, false);
        }
    }
}

// Links what only an FX send takes from its mixer, the scene safes and the metering repeater. The
// fader, mute and PAFL numbers are not linked here, as MasterLinks() has already handed them to
// the base class.
void cStripAuxChannel::LinkFXSendMaster()
{
    const char* self = GetName();
    const UBYTE f = mFXNumber;
    const UBYTE k = static_cast<UBYTE>(f % 2);
    char name[32];
    FXSendMixerName(f, name, sizeof name);
    const std::string mixer = mUnitPrefix + name;
    AddParameterLink(mixer.c_str(), static_cast<UWORD>(kFXSendDCAMuted + k), self, kDCAMute, false, false, true);
    for (UBYTE d = 0; d < kDCAs; ++d)
    {
        // The assigns of the two sends alternate, so DCA 3 of the mixer's second send is at 1 + 2
        // * 3 = 7 past the base.
        AddParameterLink(mixer.c_str(), static_cast<UWORD>(kFXSendDCAAssign + k + 2 * d), self,
                         static_cast<UWORD>(kDCAAssign + d), true, false, true);
    }
    AddParameterLink(mixer.c_str(), static_cast<UWORD>(kFXSendWedge + k), self, kWedgeAssign, true, false, true);
    AddParameterLink(mixer.c_str(), static_cast<UWORD>(kFXSendIEM + k), self, kIEMAssign, true, false, true);
    const std::string safes = mUnitPrefix + ObjectName(OBJECT_SCENE_SAFE_MANAGER);
    // The safes run through all FX sends in one row, so this adds the full FX number f, not the
    // send k within a mixer.
    AddParameterLink(safes.c_str(), static_cast<UWORD>(kSceneSafeFXSend + f), self, kChannelSafe, true, false, true);
    LinkNameColour(ObjectName(mStereo ? OBJECT_STEREO_FX_SEND_NAME_COLOURS : OBJECT_MONO_FX_SEND_NAME_COLOURS), 8,
                   mNumber, false);
    if (HasMeteringRepeater())
    {
        // Each mixer's pair of sends takes 20 numbers, and the second send starts 3 after the
        // first. FX number 5 gives 3 * 1 + 20 * 2 = 43 past the base.
        const UWORD meter = static_cast<UWORD>(kRepeaterFXSendMeter + 3 * k + 20 * (f / 2));
        AddParameterLink(kRepeater, meter, self, kMeterLeft, false, false, false);
        // Peaks lie one per FX number, unlike the meters. A stereo send therefore links one peak,
        // the left, but two meters.
        AddParameterLink(kRepeater, static_cast<UWORD>(kRepeaterFXSendPeak + f), self, kPeakLeft, false,
                         false, true);
        if (mStereo)
        {
            AddParameterLink(kRepeater, static_cast<UWORD>(meter + 1), self, kMeterRight, false, false,
                             false);
        }
    }
}

// Calls the function with the first channel of each group, mono groups first. LinkToMixer() and
// SetAllSources() both use it, so the groups that are linked are the same ones that are set
// together.
template <typename tFunction>
void cStripAuxChannel::ForEachGroupSource(tFunction function) const
{
    for (UBYTE g = 0; g < mMixer.mMonoGroups && g < kGroupEntries; ++g)
    {
        function(g);
    }
    for (UBYTE s = 0; s < mMixer.mStereoGroups; ++s)
    {
        // Stereo groups follow the mono ones and take two channels each: with 8 mono groups, the
        // second stereo group starts at 10. The sum stays an int until it is checked against
        // kGroupEntries, so a large configuration can't wrap round to a valid index.
        const int g = mMixer.mMonoGroups + 2 * s;
        if (g < kGroupEntries)
        {
            function(static_cast<UBYTE>(g));
        }
    }
}

// Gives the strip's own parameter number for a field of a source. The level of group 4 is 0x1187 +
// 30 * 2 + 4 = 0x11C7.
UWORD cStripAuxChannel::Parameter(eSourceKind kind, eSendField field, UBYTE index)
{
    const sSourceBlock& block = kBlocks[kind];
    // The limit is the number of entries kept, not the width of the run, so group 25 gives 0
    // although its number lies inside the block.
    if (index >= block.mEntries)
    {
        return 0;
    }
    return static_cast<UWORD>(block.mFirst + block.mWidth * field + index);
}

cStripAuxChannel::sSend* cStripAuxChannel::Entry(eSourceKind kind, UBYTE index)
{
    return const_cast<sSend*>(static_cast<const cStripAuxChannel*>(this)->Entry(kind, index));
}

// The one place that decides whether a source exists on this strip. Get() and Set() rely on its
// null, so a bad index, or a group on an FX send, reads as 0 and is not written.
const cStripAuxChannel::sSend* cStripAuxChannel::Entry(eSourceKind kind, UBYTE index) const
{
    switch (kind)
    {
    case SOURCE_INPUT:
        return index < kInputs ? &mInputSends[index] : nullptr;
    case SOURCE_FX_RETURN:
        return index < kFXReturnChannels ? &mFXReturnSends[index] : nullptr;
    case SOURCE_GROUP:
        // FX sends have no group sources.
        return !mFXSend && index < kGroupEntries ? &mGroupSends[index] : nullptr;
    }
    return nullptr;
}

UWORD cStripAuxChannel::Get(eSourceKind kind, eSendField field, UBYTE index) const
{
    const sSend* entry = Entry(kind, index);
    return entry ? entry->mValue[field] : 0;
}

// Stores a value in the strip's copy, then publishes it under the source's own parameter number.
// With onlyChanges set, a value equal to the stored one is not published.
void cStripAuxChannel::Set(eSourceKind kind, eSendField field, UBYTE index, UWORD value, bool onlyChanges)
{
    sSend* entry = Entry(kind, index);
    if (!entry)
    {
        return;
    }
    const bool flag = field == SEND_ON || field == SEND_PRE;
    if (flag)
    {
        // Flags are reduced to a plain true or false before the comparison below. Otherwise
        // writing 5 over a flag that is already on would count as a change and be published again.
        value = BoolToUBYTE(value != 0);
    }
    if (onlyChanges && entry->mValue[field] == value)
    {
        return;
    }
    entry->mValue[field] = value;
    // This can't be 0 here: Entry() has accepted the index, and Parameter() uses the same limits.
    const UWORD method = Parameter(kind, field, index);
    if (flag)
    {
        InformOwnUBYTE(method, static_cast<UBYTE>(value));
    }
    else
    {
        InformOwnUWORD(method, value);
    }
}

// Meant for the on and pre flags, as the value is a UBYTE. The inputs and FX returns are walked
// entry by entry, including the odd returns that have no engine link.
void cStripAuxChannel::SetAllSources(eSendField field, UBYTE value)
{
    for (UBYTE ch = 0; ch < kInputs; ++ch)
    {
        Set(SOURCE_INPUT, field, ch, value, true);
    }
    for (UBYTE r = 0; r < kFXReturnChannels; ++r)
    {
        Set(SOURCE_FX_RETURN, field, r, value, true);
    }
    if (!mFXSend)
    {
        ForEachGroupSource([this, field, value](UBYTE g) { Set(SOURCE_GROUP, field, g, value, true); });
    }
}

void cStripAuxChannel::SetAllSourcesOn(UBYTE value)
{
    SetAllSources(SEND_ON, value);
}

void cStripAuxChannel::SetAllSourcesPre(UBYTE value)
{
    SetAllSources(SEND_PRE, value);
}

// Splits a copy/paste/reset value into source kind and field. It depends on the nine enum values
// being contiguous and in source kind order. Both outputs are left untouched when it returns
// false.
bool cStripAuxChannel::Locate(eMixAssignmentValue value, eSourceKind* kind, eSendField* field)
{
    if (value < MIX_VALUE_INPUT_SEND_ON || value > MIX_VALUE_GROUP_SEND_PAN)
    {
        return false;
    }
    // Three values (on, level, pan) for each kind of source, in the order of the source kinds.
    const int offset = value - MIX_VALUE_INPUT_SEND_ON;
    // There is no pre value in this set, so the remainder can't be used as an eSendField directly.
    // Offset 4 gives kind 1, FX return, and place 1, which is SEND_LEVEL.
    static const eSendField kFields[3] = {SEND_ON, SEND_LEVEL, SEND_PAN};
    *kind = static_cast<eSourceKind>(offset / 3);
    *field = kFields[offset % 3];
    return true;
}

UWORD cStripAuxChannel::GetSendAssignment(eMixAssignmentValue value, UBYTE index) const
{
    eSourceKind kind = SOURCE_INPUT;
    eSendField field = SEND_ON;
    // A group value on an FX send is still located here, so it reads 0 and does not reach the base
    // class.
    return Locate(value, &kind, &field) ? Get(kind, field, index) : cMixStrip::GetSendAssignment(value, index);
}

void cStripAuxChannel::SetSendAssignment(eMixAssignmentValue value, UBYTE index, UWORD setting)
{
    eSourceKind kind = SOURCE_INPUT;
    eSendField field = SEND_ON;
    if (Locate(value, &kind, &field))
    {
        // The last argument is true for the on flag alone, so a level or pan is published even
        // when it equals the stored value.
        Set(kind, field, index, setting, field == SEND_ON);
        return;
    }
    cMixStrip::SetSendAssignment(value, index, setting);
}

UBYTE cStripAuxChannel::GetFXChannelNumber() const
{
    if (!mFXSend)
    {
        LOG_ERROR("Aux channels do not have an FX number");
        return 0;
    }
    return mFXNumber;
}

// The kind and field are template arguments, so each table row gets a plain function that already
// knows them and receives just the index within its run. The cast keeps the low 16 bits of the
// value.
template <cStripAuxChannel::eSourceKind tKind, cStripAuxChannel::eSendField tField>
void cStripAuxChannel::SendArrived(cStripAuxChannel& strip, UWORD index, SLONG value)
{
    strip.SourceValueArrived(tKind, tField, static_cast<UBYTE>(index), static_cast<UWORD>(value));
}

const cParameterTable<cStripAuxChannel>& cStripAuxChannel::Parameters()
{
    using tRow = sParameterRow<cStripAuxChannel>;
    // One row for each kind and field, twelve in all. A row that names the wrong pair would store
    // values in another source's field without any error.
    static const tRow kRows[] = {
        tRow::Of(kInputSendOn, 0, &SendArrived<SOURCE_INPUT, SEND_ON>),
        tRow::Of(kInputSendPre, 0, &SendArrived<SOURCE_INPUT, SEND_PRE>),
        tRow::Of(kInputSendLevel, 0, &SendArrived<SOURCE_INPUT, SEND_LEVEL>),
        tRow::Of(kInputSendPan, 0, &SendArrived<SOURCE_INPUT, SEND_PAN>),
        tRow::Of(kFXReturnSendOn, 0, &SendArrived<SOURCE_FX_RETURN, SEND_ON>),
        tRow::Of(kFXReturnSendPre, 0, &SendArrived<SOURCE_FX_RETURN, SEND_PRE>),
        tRow::Of(kFXReturnSendLevel, 0, &SendArrived<SOURCE_FX_RETURN, SEND_LEVEL>),
        tRow::Of(kFXReturnSendPan, 0, &SendArrived<SOURCE_FX_RETURN, SEND_PAN>),
        tRow::Of(kGroupSendOn, 0, &SendArrived<SOURCE_GROUP, SEND_ON>),
        tRow::Of(kGroupSendPre, 0, &SendArrived<SOURCE_GROUP, SEND_PRE>),
        tRow::Of(kGroupSendLevel, 0, &SendArrived<SOURCE_GROUP, SEND_LEVEL>),
        tRow::Of(kGroupSendPan, 0, &SendArrived<SOURCE_GROUP, SEND_PAN>),
    };
    // Built on the first call and shared by all strips. It must come after the rows it is made
    // from.
    static const cParameterTable<cStripAuxChannel> kTable(kRows);
    return kTable;
}

bool cStripAuxChannel::IgnoredGroupEntry(UWORD method) const
{
    if (method < kGroupSendOn || method >= kGroupSendOn + 4 * kGroupBlock)
    {
        return false;
    }
    // Offset 55 in the block is index 25 of the pre run and is ignored; offset 49 is index 19 and
    // is kept. An FX send ignores the whole block.
    return mFXSend || (method - kGroupSendOn) % kGroupBlock >= kGroupEntries;
}

void cStripAuxChannel::EntrypointMessage(cKivNetMessage* message)
{
    // Checked before the length, so that even a short message to an entry not kept is dropped unread.
    if (IgnoredGroupEntry(message->mMethod))
    {
        return;
    }
    // The strip's own sends are tried first, and what the table does not take goes on to the mix
    // strip.
    if (Parameters().Receive(*this, message))
    {
        return;
    }
    cMixStrip::EntrypointMessage(message);
}
