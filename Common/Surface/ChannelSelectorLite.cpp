/*
 * Turns the engine's channel selection into a channel kind, and from that kind and the channel's
 * source works out the visible controls, the rotary's range and value and the trim LED. Messages
 * arrive through the rows of a parameter table, which also answers requests; most of what is sent
 * out is computed in the row's getter at that moment and not stored. HasPreAmp is the one switch
 * behind rotary, range and LED, so whoever changes a source must call InputChanged or
 * MixOutputsChanged, or the three go on showing the former source. Both gains are kept at all
 * times, so switching between them needs no new value from the engine.
 */
#include "Common/Surface/ChannelSelectorLite.h"

#include "Common/AddressBook/ConsoleParameters.h"
#include "Common/AddressBook/EngineObjectNames.h"
#include "KivNet/Core/ContinuousController.h"
#include "KivNet/Core/LEDObject.h"
#include "KivNet/Core/SystemBuilder.h"
#include "KivNet/Core/ValueConversions.h"

namespace
{
// The rotary's two ranges, sent as lower and upper by the kRotaryRange row. They match the gain
// and trim ranges in cChannelStripControl, so a change here belongs there too.
constexpr UWORD kPreampLower = 0x8500;
constexpr UWORD kPreampUpper = 0xBC00;
constexpr UWORD kTrimLower = 0x6800;
constexpr UWORD kTrimUpper = 0x9800;
} // namespace

const cChannelSelectorLite::tRow cChannelSelectorLite::kParameterRows[] = {
    tRow::Bytes(kSelectedChannel, 0,
                [](cChannelSelectorLite& lite, UWORD, const cKivNetMessage& message) {
                    return lite.TakeSelection(message);
                }),
    tRow::Of(kFirstEQType, 0,
             &tRow::KeepThen<&cChannelSelectorLite::mFirstEQType, &cChannelSelectorLite::UpdateVisibility>),
    tRow::Of(kSecondEQType, 0,
             &tRow::KeepThen<&cChannelSelectorLite::mSecondEQType, &cChannelSelectorLite::UpdateVisibility>),
    tRow::Of(kPreampGain, 0,
             [](cChannelSelectorLite& lite, UWORD, SLONG value) {
                 lite.GainReceived(kPreampGain, static_cast<UWORD>(value));
             }),
    tRow::Of(kTrim, 0,
             [](cChannelSelectorLite& lite, UWORD, SLONG value) {
                 lite.GainReceived(kTrim, static_cast<UWORD>(value));
             }),
    tRow::Of(kRotaryValue, 0,
             [](cChannelSelectorLite& lite, UWORD, SLONG value) {
                 // The rotary uses the same function as the two gains; the method passed along
                 // tells GainReceived which of the three sent the value.
                 lite.GainReceived(kRotaryValue, static_cast<UWORD>(value));
             },
             &tRow::CallGetter<&cChannelSelectorLite::RotaryValue>),
    tRow::Bytes(kRotaryRange, 0, nullptr,
                [](const cChannelSelectorLite& lite, UWORD, cKivNetMessage& message) {
                    // The source is asked for each time a range is written, so SendRange needs no
                    // arguments and a new listener gets the range that fits at that moment.
                    const bool preamp = lite.HasPreAmp();
                    ParameterValues::WriteRange(message, preamp ? kPreampLower : kTrimLower,
                                                preamp ? kPreampUpper : kTrimUpper, false);
                }),
    tRow::Of(kTrimLED, 0, nullptr,
             [](const cChannelSelectorLite& lite, UWORD) -> SLONG { return BoolToUBYTE(!lite.HasPreAmp()); }),
    // Told only, and not answered.
    tRow::Bytes(kBeforeUpdate, 0, nullptr),
};
// Built from the rows above, so it must stay below them: static objects of one source file are
// initialised in the order of their definitions.
const cParameterTable<cChannelSelectorLite> cChannelSelectorLite::kParameters(cChannelSelectorLite::kParameterRows);

cChannelSelectorLite::cChannelSelectorLite(const char* name, cProcessingSurfaceVisibilityActuatorInterface* actuator,
                                           const IcProcessingSourceQuery* sources, const std::string& unitPrefix)
    : cNetObject(name, kParameters.NumberOfParameters())
    , mVisibility(std::make_unique<cProcessingSurfaceVisibilityManager>(actuator, sources))
    , mSources(sources)
{
    UseParameterTable(kParameters);
    using sSelector = sChannelSelectorParameters;
    const std::string selector = unitPrefix + ObjectName(OBJECT_CHANNEL_SELECTOR);
    // The selection and the band types come one way from the selector, while both gains and the
    // rotary's range and value are linked both ways. The band types are the two links that do not
    // ask for the current value at once.
    AddParameterLink(selector.c_str(), sSelector::P_SELECTION, GetName(), kSelectedChannel, false, false, true);
    AddParameterLink(selector.c_str(), sSelector::P_PREAMP_GAIN, GetName(), kPreampGain, true, false, true);
    AddParameterLink(selector.c_str(), sSelector::P_TRIM, GetName(), kTrim, true, false, true);
    AddParameterLink(GetName(), kRotaryRange, "Control Surface Preamp Gain Rotary", M_CONTINUOUS_CONTROLLER_RANGE, true,
                     false, true);
    AddParameterLink(GetName(), kRotaryValue, "Control Surface Preamp Gain Rotary", M_CONTINUOUS_CONTROLLER_VALUE, true,
                     false, true);
    AddParameterLink(GetName(), kTrimLED, "Control Surface Trim LED", M_LED_STATE, false, false, true);
    AddParameterLink(selector.c_str(), sSelector::P_PEQ_LOW_MODE, GetName(), kFirstEQType, false, false, false);
    AddParameterLink(selector.c_str(), sSelector::P_PEQ_HIGH_MODE, GetName(), kSecondEQType, false, false, false);
}

cChannelSelectorLite::~cChannelSelectorLite()
{
    // Goes off the network first, because a selection or band type message ends in
    // UpdateVisibility, which uses mVisibility without a null check.
    Unregister();
    mVisibility.reset();
}

// The number is tested before the type, so 255 gives kKindNone even for a valid type:
// STRIP_STEREO_IEM with number 3 is kKindMonitor (4), with number 255 it is kKindNone (5).
UBYTE cChannelSelectorLite::KindOf(eChannelStripType type, UBYTE number)
{
    if (number == 255)
    {
        return kKindNone;
    }
    if (IsMixStripType(type))
    {
        return kKindMixOutput;
    }
    switch (type)
    {
    case STRIP_INPUT:
        return kKindInput;
    case STRIP_FX_RETURN:
        return kKindFXReturn;
    case STRIP_MONO_WEDGE:
    case STRIP_STEREO_IEM:
        return kKindMonitor;
    default:
        return kKindNone;
    }
}

bool cChannelSelectorLite::HasPreAmp() const
{
    // Without a source query the channel counts as having no pre-amp, so the rotary works on the
    // trim and the trim LED is on.
    if (!mSources || !mSources->HasPreAmpSource(mKind, mNumber))
    {
        return false;
    }
    // An input has one more condition: its pre-amp option must be 0. For the other kinds a pre-amp
    // source is enough.
    return mKind != kKindInput || mSources->GetPreAmpOption(mNumber) == 0;
}

void cChannelSelectorLite::UpdateVisibility()
{
    // Listeners are told before the controls change, so this must stay ahead of the visibility
    // call.
    InformOwnUBYTE(kBeforeUpdate, 0);
    mVisibility->UpdateSurfaceControls(mKind, mType, mNumber, mFirstEQType, mSecondEQType);
}

void cChannelSelectorLite::SendRange()
{
    kParameters.Inform(*this, kRotaryRange);
}

void cChannelSelectorLite::SendRotaryValue()
{
    kParameters.Inform(*this, kRotaryValue);
}

void cChannelSelectorLite::Refresh()
{
    // The range goes out before the value, so that the rotary already has the right scale when the
    // value arrives.
    UpdateVisibility();
    SendRange();
    kParameters.Inform(*this, kTrimLED);
    SendRotaryValue();
}

// A selection from the engine: type, number and mix number of the channel. Its kind decides the controls
// shown; the rotary and the LED follow the channel's source.
bool cChannelSelectorLite::TakeSelection(const cKivNetMessage& message)
{
    mType = static_cast<eChannelStripType>(message.GetUBYTE(0));
    mNumber = message.GetUBYTE(2);
    // Needs the new type and number, and must be set before the calls below, which all read mKind
    // directly or through HasPreAmp.
    mKind = KindOf(mType, mNumber);
    UpdateVisibility();
    SendRange();
    SendRotaryValue();
    kParameters.Inform(*this, kTrimLED);
    return true;
}

void cChannelSelectorLite::InputChanged(UBYTE input)
{
    // A number alone does not identify the channel: FX return 3 and input 3 share it, so the kind
    // is compared as well.
    if (mKind == kKindInput && input == mNumber)
    {
        Refresh();
    }
}

void cChannelSelectorLite::MixOutputsChanged()
{
    if (mKind == kKindMixOutput)
    {
        Refresh();
    }
}

// The pre-amp gain or the trim from the engine (the rotary shows the one the channel's source has), or the
// rotary turned (it sets that one).
void cChannelSelectorLite::GainReceived(UWORD method, UWORD value)
{
    if (method == kPreampGain)
    {
        // Stored even when the rotary is showing the trim, so that a later change of source can
        // show the right gain. With a pre-amp, a trim of 0x7000 only updates mTrim, and the rotary
        // stays where it is.
        mPreampGain = value;
        if (HasPreAmp())
        {
            InformOwnUWORD(kRotaryValue, value);
        }
    }
    else if (method == kTrim)
    {
        mTrim = value;
        if (!HasPreAmp())
        {
            InformOwnUWORD(kRotaryValue, value);
        }
    }
    else if (HasPreAmp())
    {
        // The rotary was turned by the user: its value becomes the gain in use and goes to the
        // engine under that gain's method. Turned to 0x9000 with a pre-amp, it sets mPreampGain
        // and publishes kPreampGain; mTrim is untouched.
        mPreampGain = value;
        InformOwnUWORD(kPreampGain, value);
    }
    else
    {
        mTrim = value;
        InformOwnUWORD(kTrim, value);
    }
}
