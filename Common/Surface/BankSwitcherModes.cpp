// The bank's keys and modes: the select, mix and PAFL switches of the positions, the pre and assign toggles,
// the bank's own switches (assign, pre/post, copy, paste, reset, freeze, safes) and the hiding of strips whose
// effect unit is not in use.
#include "Common/Surface/BankSwitcher.h"

#include "Common/Surface/BankHost.h"
#include "Common/Surface/ChannelListener.h"
#include "Common/Surface/ChannelStripControl.h"
#include "Common/Surface/SurfaceChannels.h"
#include "Common/Surface/SurfacePermissions.h"
#include "KivNet/Core/ValueConversions.h"

#include <cstring>

namespace
{
// Assignment and pre switches ("Channel Routing").
constexpr int kPermissionChannelRouting = 27;

// Sources and mix masters follow separate PAFL preferences in PAFLSwitch; an effects return counts
// as a source here.
bool IsSource(eChannelStripType type)
{
    return type == STRIP_INPUT || type == STRIP_MONO_GROUP || type == STRIP_STEREO_GROUP || type == STRIP_FX_RETURN;
}

bool IsMixMaster(eChannelStripType type)
{
    // A range test, so it depends on the order of the eChannelStripType values: a type inserted
    // between these two becomes a mix master as well.
    return type >= STRIP_MONO_AUX && type <= STRIP_STEREO_MATRIX;
}
} // namespace

// A null strip is never hidden, nor is one whose number lies beyond the flag arrays. Mono and
// stereo effects sends share mFXSendInUse, with the mono ones first.
bool cBankSwitcher::IsHidden(const cChannelStripControl* strip) const
{
    if (!strip)
    {
        return false;
    }
    const UBYTE n = strip->GetNumber();
    switch (strip->GetStripType())
    {
    case STRIP_FX_RETURN:
        return n < kFXUnits && !mFXReturnInUse[n];
    case STRIP_MONO_FX_SEND:
        return n < kFXUnits && !mFXSendInUse[n];
    case STRIP_STEREO_FX_SEND:
    {
        // With 4 mono sends, stereo send 2 uses flag 6. FXUseReceived maps flags back to strips by
        // the same rule, so the two must change together.
        const int flag = (mManager ? mManager->GetMixerConfiguration().mMonoFXSends : 0) + n;
        return flag < kFXUnits && !mFXSendInUse[flag];
    }
    default:
        return false;
    }
}

void cBankSwitcher::SendKey(UWORD method, eChannelStripType type, UBYTE number)
{
    cKivNetMessage& message = StartOwnChange(method, 2);
    message.SetUBYTE(type, 0);
    message.SetUBYTE(number, 1);
    InformListeners(&message);
}

// Limited to the left bank, so that the request goes out once even when several banks receive the
// same switch.
void cBankSwitcher::SendClearSceneSafes()
{
    if (mBank == BANK_LEFT)
    {
        InformListeners(&StartOwnChange(kClearSceneSafes, 0));
    }
}

// The order of the tests is the priority of the modes: permission, fader flip, copy/paste/reset,
// empty position, pre/post, and last the plain selection.
void cBankSwitcher::SelectSwitch(UBYTE position, UBYTE value)
{
    // A key the user may not use goes back to its former state, and nothing else happens.
    if (!SurfaceUserHasPermission(PERMISSION_SELECT_KEYS))
    {
        // The inverse of the received value is sent: a refused press (1) is answered with 0.
        // mSelectStates is written only after this check, so it keeps its former entry.
        InformOwnUBYTE(static_cast<UWORD>(kSelectSwitch + position), BoolToUBYTE(value == 0));
        return;
    }
    mSelectStates[position] = value;
    cChannelStripControl* strip = mListeners[position]->GetStrip();
    const bool copyPasteReset = IsCopyPasteResetMode();
    // Sent for value 0 as well as 1, and before the LED is put right below. In fader flip no key
    // is sent, even for an exempt position.
    if (copyPasteReset && strip && strip->GetStripType() != STRIP_NONE && !IsInFaderFlip())
    {
        SendKey(kCopyPasteResetSelectKey, strip->GetStripType(), strip->GetNumber());
    }
    if (IsInFaderFlip() && !IsExempt(position))
    {
        FlipSelectPressed(position);
        return;
    }
    const cChannelStripControl* selected = mManager ? mManager->GetSelectedStrip() : nullptr;
    if (copyPasteReset)
    {
        // The key must not alter the selection in this mode, so the LED is set again from the
        // manager's selected strip.
        SetSelectLED(position, BoolToUBYTE(strip && strip == selected && strip->GetStripType() != STRIP_NONE));
        return;
    }
    if (!strip || strip->GetStripType() == STRIP_NONE)
    {
        SetSelectLED(position, 0);
        return;
    }
    if (IsPrePostMode())
    {
        if (value != 0)
        {
            strip->TogglePre();
        }
        SetSelectLED(position, 0);
        return;
    }
    if (mManager)
    {
        // Switching off selects the factory's unused channel, because SelectChannel refuses null.
        mManager->SelectChannel(value != 0 ? strip : mFactory->GetUnusedChannel());
    }
}

// Acts by the first mode that applies: assign, copy/paste/reset, freeze, safes. Without a mode, a
// MIDI strip handles its own switch and another strip becomes the mix selection, or gives it up
// for the default.
void cBankSwitcher::MixSwitch(UBYTE position, UBYTE value)
{
    if (!SurfaceUserHasPermission(PERMISSION_MIX_KEYS))
    {
        InformOwnUBYTE(static_cast<UWORD>(kMixSwitch + position), BoolToUBYTE(value == 0));
        return;
    }
    const bool on = UBYTEToBool(value);
    cChannelListener* listener = mListeners[position].get();
    cChannelStripControl* strip = listener->GetStrip();
    const eChannelStripType type = strip ? strip->GetStripType() : STRIP_NONE;
    // Freeze mode lets an empty position through, as that can be frozen too. The safes and later
    // branches use the strip without a null check; they rely on this test and on freeze being
    // handled before them.
    if (!mFreezeMode && type == STRIP_NONE)
    {
        InformOwnUBYTE(static_cast<UWORD>(kMixSwitch + position), 0);
        return;
    }
    if (IsAssignMode())
    {
        if (strip)
        {
            strip->ToggleMixAssign(listener);
        }
        // In assign mode the switch is a trigger, not a state: the inverse goes back, so a
        // received 1 is answered with 0.
        InformOwnUBYTE(static_cast<UWORD>(kMixSwitch + position), BoolToUBYTE(!on));
    }
    else if (IsCopyPasteResetMode())
    {
        if (!IsInFaderFlip())
        {
            // The key names what is recorded for the position on its displayed layer, not the
            // connected strip's own type and number.
            const UBYTE layer = DisplayedLayer(position);
            SendKey(kCopyPasteResetMixKey, GetRecordType(layer, position), GetRecordNumber(layer, position));
        }
        InformOwnUBYTE(static_cast<UWORD>(kMixSwitch + position), BoolToUBYTE(!on));
    }
    else if (mFreezeMode)
    {
        FreezePosition(position, on);
    }
    else if (mSafesMode)
    {
        strip->SafeSwitchChanged(BoolToUBYTE(on), listener);
    }
    else if (type == STRIP_MIDI_STRIP)
    {
        strip->MixSwitchChanged(BoolToUBYTE(on), listener);
    }
    else if (mManager)
    {
        if (on)
        {
            mManager->SetMixSelection(type, strip->GetNumber(), strip->GetBusIndex());
        }
        else
        {
            mManager->RestoreDefaultMixSelection();
        }
    }
}

// The strip handles the switch first; the channel and mix selections then follow it, each under
// its own preference and permission.
void cBankSwitcher::PAFLSwitch(UBYTE position, UBYTE value)
{
    cChannelStripControl* strip = mListeners[position]->GetStrip();
    if (!strip)
    {
        return;
    }
    strip->PAFLSwitchChanged(value, mListeners[position].get());
    if (!mManager)
    {
        return;
    }
    const eChannelStripType type = strip->GetStripType();
    // A strip of type STRIP_NONE is treated as a release, so it can't become the selection.
    const bool pressed = UBYTEToBool(value) && type != STRIP_NONE;
    if (mManager->PAFLSelectsChannel() && SurfaceUserHasPermission(PERMISSION_SELECT_KEYS) && !IsInFaderFlip() &&
        type != STRIP_MIDI_STRIP)
    {
        if (pressed)
        {
            // A release deselects only while this strip is still the selected one. If A and then B
            // are pressed, releasing A leaves B selected.
            mManager->SelectChannel(strip);
        }
        else if (mManager->GetSelectedStrip() == strip)
        {
            mManager->SelectChannel(mFactory->GetUnusedChannel());
        }
    }
    const bool selects = (mManager->PAFLSelectsSource() && IsSource(type)) || (mManager->PAFLSelectsMix() && IsMixMaster(type));
    if (selects && SurfaceUserHasPermission(PERMISSION_MIX_KEYS))
    {
        if (pressed)
        {
            mManager->SetMixSelection(type, strip->GetNumber(), strip->GetBusIndex());
        }
        else if (mManager->IsMixSelection(type, strip->GetNumber()))
        {
            mManager->RestoreDefaultMixSelection();
        }
    }
}

// Acts on the press alone; a release is ignored. A base other than kPreToggle is taken as the
// assign toggle.
void cBankSwitcher::PositionToggle(UWORD base, UBYTE position, UBYTE value)
{
    cChannelStripControl* strip = mListeners[position]->GetStrip();
    if (!strip || value == 0 || !SurfaceUserHasPermission(kPermissionChannelRouting))
    {
        return;
    }
    if (base == kPreToggle)
    {
        strip->TogglePre();
    }
    else
    {
        strip->ToggleMixAssign(mListeners[position].get());
    }
}

void cBankSwitcher::FreezePosition(UBYTE position, bool frozen)
{
    // A frozen position remembers the layer it was frozen on: frozen on layer 2, its entry stays 2
    // when mLayer changes. The entry is written before the position is connected again.
    mFreeze[position] = frozen ? mLayer : kNotFrozen;
    ConnectPosition(position);
    SendVisibleSettings(0, 0, 0, true);
}

void cBankSwitcher::ResetFreezes()
{
    // memset counts bytes, so this fills the array correctly only while an mFreeze entry is one
    // byte wide.
    std::memset(mFreeze, kNotFrozen, mPositions);
    for (UBYTE p = 0; p < mPositions; ++p)
    {
        ConnectPosition(p);
        InformOwnUBYTE(static_cast<UWORD>(kMixSwitch + p), 0);
    }
    SendVisibleSettings(0, 0, 0, true);
}

// Returns false for a method outside the switch range, so that the caller can tell it was not
// handled. A switch ignored because of the current mode still returns true.
bool cBankSwitcher::BankSwitchReceived(UWORD method, UBYTE value)
{
    if (method < kLeftAssignSwitch || method > kSafesSwitch)
    {
        return false;
    }
    const bool on = UBYTEToBool(value);
    switch (method)
    {
    case kLeftAssignSwitch:
    case kMiddleAssignSwitch:
        // The method's distance from the left switch is the index, so the left switch uses entry
        // 0.
        mAssignSwitches[method - kLeftAssignSwitch] = on;
        break;
    case kLeftPrePostSwitch:
    case kMiddlePrePostSwitch:
        mPrePostSwitches[method - kLeftPrePostSwitch] = on;
        if (!IsInFaderFlip())
        {
            // The LEDs follow IsPrePostMode rather than the value just received, since the bank
            // keeps two of these switches. They are dark in the mode, as SelectSwitch leaves them.
            if (IsPrePostMode())
            {
                for (UBYTE p = 0; p < mPositions; ++p)
                {
                    SetSelectLED(p, 0);
                }
            }
            else
            {
                RefreshSelectLEDs();
            }
        }
        break;
    case kCopySwitch:
        mCopyHeld = on;
        break;
    case kPasteSwitch:
        mPasteHeld = on;
        break;
    case kResetSwitch:
        mResetHeld = on;
        // Reset acts on its press, by the mode in force. Freeze and safes refuse to start while
        // the other is on, so one branch at most applies.
        if (on && mSafesMode)
        {
            SendClearSceneSafes();
        }
        else if (on && mFreezeMode)
        {
            ResetFreezes();
        }
        break;
    case kFreezeSwitch:
        if (IsInFaderFlip() || mSafesMode)
        {
            break;
        }
        mFreezeMode = on;
        if (on)
        {
            // Holding reset while switching freeze on clears the freezes, just as pressing reset
            // within freeze mode does.
            if (mResetHeld)
            {
                ResetFreezes();
            }
            for (UBYTE p = 0; p < mPositions; ++p)
            {
                // In freeze mode the mix switches show which positions are frozen, in place of the
                // mix selection.
                InformOwnUBYTE(static_cast<UWORD>(kMixSwitch + p), BoolToUBYTE(mFreeze[p] != kNotFrozen));
            }
        }
        else if (mBank == BANK_LEFT && mManager)
        {
            // The manager refreshes every strip, not just this bank's, so one bank asking is
            // enough.
            mManager->RefreshStripMixLEDs();
        }
        break;
    default: // the safes switch
        if (IsInFaderFlip() || mFreezeMode)
        {
            break;
        }
        mSafesMode = on;
        if (mBank == BANK_LEFT && mManager)
        {
            // Safes mode is shared through the manager, so the left bank alone sets it there,
            // while each bank keeps its own mSafesMode for its switches.
            mManager->SetSafesMode(on);
        }
        if (on && mResetHeld)
        {
            SendClearSceneSafes();
        }
        break;
    }
    return true;
}

// Stores the flag of one effects unit and reconnects the displayed positions it concerns. In fader
// flip the flag is stored but no position is reconnected.
bool cBankSwitcher::FXUseReceived(UWORD method, UBYTE value)
{
    const bool returns = method >= kFXReturnInUse && method < kFXReturnInUse + kFXUnits;
    const bool sends = method >= kFXSendInUse && method < kFXSendInUse + kFXUnits;
    if (!returns && !sends)
    {
        return false;
    }
    const UBYTE n = static_cast<UBYTE>(method - (returns ? kFXReturnInUse : kFXSendInUse));
    (returns ? mFXReturnInUse : mFXSendInUse)[n] = UBYTEToBool(value);
    if (!IsInFaderFlip())
    {
        const int monoSends = mManager ? mManager->GetMixerConfiguration().mMonoFXSends : 0;
        for (UBYTE p = 0; p < mPositions; ++p)
        {
            // mResolved is one flat array with a row of mPositions entries per layer: with 12
            // positions, layer 2 and position 3 give entry 27.
            const cChannelStripControl* strip = mResolved[static_cast<size_t>(DisplayedLayer(p)) * mPositions + p];
            if (!strip)
            {
                continue;
            }
            const eChannelStripType type = strip->GetStripType();
            const int number = strip->GetNumber();
            // A send flag may mean a mono or a stereo strip: with 4 mono sends, flag 5 matches
            // stereo send 1.
            const bool matches = returns ? type == STRIP_FX_RETURN && number == n
                                         : (type == STRIP_MONO_FX_SEND && number == n) ||
                                               (type == STRIP_STEREO_FX_SEND && monoSends + number == n);
            if (matches)
            {
                ConnectPosition(p);
            }
        }
    }
    SendVisibleSettings(0, 0, 0, true);
    return true;
}
