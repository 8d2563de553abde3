/*
 * Turns what a strip wants shown into up to three outputs for one position: a bank parameter, a
 * cell of the character display and the strip's LEDs. The bank is used without a test, while the
 * display and the LEDs may be null and are then skipped. Values that the strip is not asked for
 * again, such as ranges, colour and indicators, are kept here so that the bank can answer new
 * listeners. All texts pass through ShowName, and a temporary one lasts until Tick has counted it
 * down.
 */
#include "Common/Surface/ChannelListener.h"

#include "Common/Shared/FaderLaw.h"
#include "Common/Surface/OruDisplayADriver.h"
#include "Common/Surface/SwitchLEDUSBDriver.h"
#include "KivNet/Core/LogRoutines.h"
#include "KivNet/Core/ValueConversions.h"

#include <cstdio>

namespace
{
// The display's icons of a strip.
constexpr UBYTE kIconStereo = 0;
constexpr UBYTE kIconSafe = 1;
constexpr UBYTE kIconAssign = 3;
constexpr UBYTE kIconPre = 4;
// Text fields of a strip: 0 type, 1 name, 2 mix type.
constexpr UBYTE kFieldType = 0;
constexpr UBYTE kFieldName = 1;
constexpr UBYTE kFieldMixType = 2;

// By strip type 0 to 16.
const char* const kTypeNames[] = {"",    "Ip",  "Grp", "Grp", "Aux", "Aux",   "FX",  "FX",  "Main",
                                  "Main", "Mtx", "Mtx", "FXRet", "DCA", "PAFL", "PAFL", "MIDI"};
// Both tables are indexed by the strip type and need an entry for each type up to
// STRIP_MIDI_STRIP, because the lookups test only that upper bound. A new type needs a text in
// both, at the same index.
const char* const kMixTypeAbbreviations[] = {"",    "Ip",  "Grp", "Grp", "Aux", "Aux", "FX",  "FX", "",
                                             "",    "Mtx", "Mtx", "FXR", "DCA", "Wdg", "IEM", ""};
} // namespace

cChannelListener::cChannelListener(cPositionOutput* bank, UBYTE position, UBYTE surfaceStrip,
                                   cOruDisplayADriver* display, UBYTE displayCell, cSwitchLEDUSBDriver* leds)
    : mBank(bank)
    , mPosition(position)
    , mSurfaceStrip(surfaceStrip)
    , mDisplay(display)
    , mDisplayCell(displayCell)
    , mLEDs(leds)
{
}

// Covers the listener going first, while it still shows a strip. If the strip goes first,
// StripGone has already cleared mShown and no call is made to a deleted object.
cChannelListener::~cChannelListener()
{
    if (mShown)
    {
        mShown->Disconnect(this);
    }
}

void cChannelListener::StripGone(cChannelStripControl* strip)
{
    // A notice about a strip that has since been replaced here is ignored. Both pointers name the
    // same object, so they are cleared together.
    if (mStrip == strip)
    {
        mStrip = nullptr;
        mShown = nullptr;
    }
}

const char* cChannelListener::TypeName(eChannelStripType type)
{
    return type <= STRIP_MIDI_STRIP ? kTypeNames[type] : "";
}

const char* cChannelListener::MixTypeAbbreviation(eChannelStripType type)
{
    return type <= STRIP_MIDI_STRIP ? kMixTypeAbbreviations[type] : "";
}

// Gain is in steps of 1/256 dB around 0x8000: 0x8000 gives "  0.0" and 0x7600 gives "-10.0". Five
// characters and the terminator make the 6 bytes asked for. When the output is too small it is
// left unwritten, so the caller must not read it.
void cChannelListener::GainToString(UWORD gain, char* output, size_t size)
{
    if (size < 6)
    {
        LOG_ERROR("OutputSize too small");
        return;
    }
    if (gain == 0)
    {
        // The trailing space pads the text to the five characters a number takes.
        std::snprintf(output, size, "-Inf ");
        return;
    }
    std::snprintf(output, size, "%5.1f", (static_cast<int>(gain) - 0x8000) / 256.0);
}

void cChannelListener::SetFaderLevel(UWORD gain)
{
    SetFaderPosition(FaderLaw::PositionOfGain(gain));
}

void cChannelListener::SetFaderPosition(UWORD position)
{
    mBank->SendFaderPosition(mPosition, position);
}

UWORD cChannelListener::GetFaderGain() const
{
    // The position is read back from the bank, as the listener keeps none, and only its low byte
    // goes into the fader law.
    return FaderLaw::GainOfPosition(static_cast<UBYTE>(mBank->GetFaderPosition(mPosition) & 0xFF));
}

// Any value but 0 lights the LED. As with the mute and PAFL LEDs below, the state is passed on and
// not kept here.
void cChannelListener::SetMixLED(UBYTE on)
{
    mBank->SendPositionByte(cPositionOutput::kMixSwitch, mPosition, BoolToUBYTE(on != 0));
}

void cChannelListener::SetMuteLED(UBYTE on)
{
    mBank->SendPositionByte(cPositionOutput::kMuteSwitch, mPosition, BoolToUBYTE(on != 0));
}

void cChannelListener::SetPAFLLED(UBYTE on)
{
    mBank->SendPositionByte(cPositionOutput::kPAFLSwitch, mPosition, BoolToUBYTE(on != 0));
}

void cChannelListener::SetStripType(eChannelStripType type)
{
    mStripType = type;
    mBank->SendPositionByte(cPositionOutput::kStripType, mPosition, type);
    if (mDisplay)
    {
        mDisplay->SetText(mDisplayCell, kFieldType, TypeName(type));
    }
}

void cChannelListener::SetMixTypeText(eChannelStripType type)
{
    if (mDisplay)
    {
        mDisplay->SetText(mDisplayCell, kFieldMixType, MixTypeAbbreviation(type));
    }
}

// Cuts the text to the five characters a position shows, so "Vocals" becomes "Vocal". The bank and
// the display are both given the cut text.
void cChannelListener::ShowName(const std::string& text)
{
    mName = text.substr(0, 5);
    mBank->SendDisplayName(mPosition, mName.c_str());
    if (mDisplay)
    {
        mDisplay->SetText(mDisplayCell, kFieldName, mName.c_str());
    }
}

// Sets a lasting text and cancels a temporary one, whose countdown could otherwise replace the new
// name later. A null name shows as empty.
void cChannelListener::SetName(const char* name)
{
    mHasRestore = false;
    mRestore.clear();
    mCountdown = 0;
    ShowName(name ? name : "");
}

void cChannelListener::ShowTemporaryText(const char* text, const char* restore)
{
    // A null restore text means that the strip's own name comes back, whereas an empty one is a
    // real text and leaves the position blank.
    mHasRestore = restore != nullptr;
    mRestore = restore ? restore : "";
    // 25 ticks of 40 ms keep the text for one second. A further temporary text starts the count
    // again.
    mCountdown = kTemporaryTicks;
    ShowName(text ? text : "");
}

void cChannelListener::ShowGain(UWORD gain)
{
    char text[8];
    GainToString(gain, text, sizeof text);
    SetName(text);
}

void cChannelListener::ShowTemporaryGain(UWORD gain, const char* restore)
{
    char text[8];
    GainToString(gain, text, sizeof text);
    ShowTemporaryText(text, restore);
}

void cChannelListener::Tick()
{
    // A count of 0 means that nothing is pending. The rest runs only on the tick that takes the
    // count from 1 to 0, so the name is restored once.
    if (mCountdown == 0 || --mCountdown != 0)
    {
        return;
    }
    if (mHasRestore)
    {
        // The copy is needed because SetName clears mRestore before it uses its argument, which
        // would otherwise point into that same string.
        const std::string restore = mRestore;
        SetName(restore.c_str());
    }
    else if (mShown)
    {
        SetName(mShown->GetDisplayName());
    }
}

void cChannelListener::SetLowerDisplay(UBYTE type, UBYTE value)
{
    mLowerType = type;
    mLowerValue = value;
    mBank->SendPositionByte(cPositionOutput::kLowerDisplayType, mPosition, type);
    // The display's bar ends at 14, so 15 is drawn as 14, while mLowerValue keeps the 15 for its
    // getter.
    const UBYTE position = value > 14 ? 14 : value;
    if (type > LOWER_CUSTOM_VALUE)
    {
        LOG_ERROR("Unknown LowerDisplayType");
        return;
    }
    if (!mDisplay)
    {
        return;
    }
    switch (type)
    {
    case LOWER_BLANK:
        mDisplay->SetLowerBlank(mDisplayCell);
        break;
    case LOWER_PREAMP_GAIN:
        mDisplay->SetLowerPreampGain(mDisplayCell, position);
        break;
    case LOWER_TRIM:
        mDisplay->SetLowerTrim(mDisplayCell, position);
        break;
    case LOWER_PAN:
        mDisplay->SetLowerPan(mDisplayCell, position);
        break;
    case LOWER_SEND_LEVEL:
        mDisplay->SetLowerSendLevel(mDisplayCell, position);
        break;
    // Types above LOWER_CUSTOM_VALUE have already returned, so only that type arrives here.
    default:
        mDisplay->SetLowerCustomValue(mDisplayCell, position);
        break;
    }
}

void cChannelListener::SetGainRotaryRange(UWORD lower, UWORD upper)
{
    // The range is kept before it is sent, so a listener that links later is told the same limits.
    mGainRange[0] = lower;
    mGainRange[1] = upper;
    mBank->SendRotaryRange(cPositionOutput::kGainRotaryRange, mPosition, lower, upper);
}

void cChannelListener::SetGainRotaryValue(UWORD value)
{
    mGainValue = value;
    mBank->SendPositionWord(cPositionOutput::kGainRotaryValue, mPosition, value);
}

void cChannelListener::SetCustomRotaryValue(UBYTE id, UWORD value)
{
    // An unknown id is not stored, but the call still goes on to the bank, whose own check logs
    // it.
    if (id < 2)
    {
        mCustom[id].mValue = value;
    }
    mBank->UpdateCustomRotaryValue(id, mPosition, value);
}

void cChannelListener::SetCustomRotaryRange(UBYTE id, UWORD lower, UWORD upper, bool levelType)
{
    if (id < 2)
    {
        mCustom[id].mLower = lower;
        mCustom[id].mUpper = upper;
        mCustom[id].mLevelType = levelType;
    }
    mBank->UpdateCustomRotaryRange(id, mPosition, lower, upper, levelType);
}

// The getters below turn the null into 0 or false, so an unknown id never reaches mCustom.
const cChannelListener::sCustomRotary* cChannelListener::CustomRotary(UBYTE id) const
{
    if (id > 1)
    {
        LOG_ERROR("Unknown Custom Rotary ID: %d", id);
        return nullptr;
    }
    return &mCustom[id];
}

UWORD cChannelListener::GetCustomRotaryValue(UBYTE id) const
{
    const sCustomRotary* rotary = CustomRotary(id);
    return rotary ? rotary->mValue : 0;
}

UWORD cChannelListener::GetCustomRotaryRangeLower(UBYTE id) const
{
    const sCustomRotary* rotary = CustomRotary(id);
    return rotary ? rotary->mLower : 0;
}

UWORD cChannelListener::GetCustomRotaryRangeUpper(UBYTE id) const
{
    const sCustomRotary* rotary = CustomRotary(id);
    return rotary ? rotary->mUpper : 0;
}

bool cChannelListener::GetCustomRotaryRangeLevelType(UBYTE id) const
{
    const sCustomRotary* rotary = CustomRotary(id);
    return rotary && rotary->mLevelType;
}

void cChannelListener::SetPanRotaryRange(UWORD lower, UWORD upper)
{
    mPanRange[0] = lower;
    mPanRange[1] = upper;
    mBank->SendRotaryRange(cPositionOutput::kPanRotaryRange, mPosition, lower, upper);
}

void cChannelListener::SetPanRotaryValue(UWORD value)
{
    mPanValue = value;
    mBank->SendPositionWord(cPositionOutput::kPanRotaryValue, mPosition, value);
}

// Goes to the display alone; it has no bank parameter and no kept flag.
void cChannelListener::SetStereoIndicator(bool on)
{
    if (mDisplay)
    {
        mDisplay->SetIcon(mDisplayCell, kIconStereo, on);
    }
}

// The caller passes its own flag by reference, so one routine keeps, sends and draws the assign,
// pre and safe indicators.
void cChannelListener::SetIconIndicator(bool& kept, UWORD output, UBYTE icon, bool on)
{
    kept = on;
    mBank->SendPositionByte(output, mPosition, BoolToUBYTE(on));
    if (mDisplay)
    {
        mDisplay->SetIcon(mDisplayCell, icon, on);
    }
}

void cChannelListener::SetAssignIndicator(bool on)
{
    SetIconIndicator(mAssign, cPositionOutput::kAssignIndicator, kIconAssign, on);
}

void cChannelListener::SetPreIndicator(bool on)
{
    SetIconIndicator(mPre, cPositionOutput::kPreIndicator, kIconPre, on);
}

void cChannelListener::SetAnyDCAIndicator(bool on)
{
    mAnyDCA = on;
    mBank->SendPositionByte(cPositionOutput::kAnyDCAIndicator, mPosition, BoolToUBYTE(on));
    if (mDisplay)
    {
        // Drawn with the cell's status icon and not a numbered one, which is why SetIconIndicator
        // does not serve here. SetDCAMuteLED makes the same icon blink.
        mDisplay->SetStatusIcon(mDisplayCell, on);
    }
}

void cChannelListener::SetDCAMuteLED(bool on)
{
    mBank->SendPositionByte(cPositionOutput::kDCAMuteLED, mPosition, BoolToUBYTE(on));
    if (mDisplay)
    {
        mDisplay->SetStatusIconBlink(mDisplayCell, on);
    }
}

void cChannelListener::SetSafeIndicator(bool on)
{
    SetIconIndicator(mSafe, cPositionOutput::kSafeIndicator, kIconSafe, on);
}

void cChannelListener::SetColour(UBYTE colour)
{
    mColour = colour;
    mBank->SendPositionByte(cPositionOutput::kColour, mPosition, colour);
    if (mLEDs)
    {
        // The LED driver counts by surface strip, while the bank counts by position, so the two
        // numbers must not be swapped.
        mLEDs->SetStripColour(mSurfaceStrip, colour);
    }
}

void cChannelListener::SetMeter(SWORD level, bool first)
{
    mBank->SendMeter(mPosition, level, first);
}

void cChannelListener::SetPeak(bool on)
{
    // The bank hears only of changes, and as mPeak starts false, a first call with false sends
    // nothing. The LED below is set on every call.
    if (on != mPeak)
    {
        mPeak = on;
        mBank->SendPositionByte(cPositionOutput::kPeak, mPosition, BoolToUBYTE(on));
    }
    if (mLEDs)
    {
        mLEDs->SetStripPeakLED(mSurfaceStrip, on);
    }
}

// The mode is kept and sent without a range check, so the caller must hold to 0, 1 or 2. Both
// modes start at 2.
void cChannelListener::SetFirstMixSwitchMode(UBYTE mode)
{
    mFirstMixSwitchMode = mode;
    mBank->SendPositionByte(cPositionOutput::kFirstMixSwitchMode, mPosition, mode);
}

void cChannelListener::SetSecondMixSwitchMode(UBYTE mode)
{
    mSecondMixSwitchMode = mode;
    mBank->SendPositionByte(cPositionOutput::kSecondMixSwitchMode, mPosition, mode);
}
