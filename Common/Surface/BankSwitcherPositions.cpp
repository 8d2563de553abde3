// What the positions' listeners send out through the bank: the per-position parameters, each sent only for a
// position the bank has.
#include "Common/Surface/BankSwitcher.h"

#include "KivNet/Core/LogRoutines.h"
#include "KivNet/Core/ValueConversions.h"

#include <cstring>

// Sends only a changed position. mFaderPositions is written before the message goes out, since
// GetFaderPosition and the reply to a new listener both read it.
void cBankSwitcher::SendFaderPosition(UBYTE position, UWORD faderPosition)
{
    // The range test has to stay first: it keeps an unknown position from indexing
    // mFaderPositions.
    if (position >= mPositions || mFaderPositions[position] == faderPosition)
    {
        return;
    }
    mFaderPositions[position] = faderPosition;
    InformOwnUWORD(static_cast<UWORD>(kMotorFader + position), faderPosition);
}

void cBankSwitcher::SendDisplayName(UBYTE position, const char* name)
{
    if (position >= mPositions)
    {
        return;
    }
    // The terminating zero is counted, so "Kick" takes 5 bytes and an empty name 1.
    const UWORD length = static_cast<UWORD>(std::strlen(name) + 1);
    cKivNetMessage& message = StartOwnChange(static_cast<UWORD>(kDisplayName + position), length);
    message.SetString(name, 0);
    InformListeners(&message);
}

// Unlike the fader, a repeated level is sent again. The level fills bytes 0 and 1, the first flag
// byte 2.
void cBankSwitcher::SendMeter(UBYTE position, SWORD level, bool first)
{
    if (position >= mPositions)
    {
        return;
    }
    cKivNetMessage& message = StartOwnChange(static_cast<UWORD>(kMeter + position), 3);
    message.SetSWORD(level, 0);
    message.SetUBYTE(BoolToUBYTE(first), 2);
    InformListeners(&message);
}

UWORD cBankSwitcher::GetFaderPosition(UBYTE position) const
{
    // 0xFFFF stands for a position the bank does not have.
    return position < mPositions ? mFaderPositions[position] : 0xFFFF;
}

void cBankSwitcher::SendPositionByte(UWORD base, UBYTE position, UBYTE value)
{
    if (position < mPositions)
    {
        InformOwnUBYTE(static_cast<UWORD>(base + position), value);
    }
}

void cBankSwitcher::SendPositionWord(UWORD base, UBYTE position, UWORD value)
{
    if (position < mPositions)
    {
        InformOwnUWORD(static_cast<UWORD>(base + position), value);
    }
}

void cBankSwitcher::SendRotaryRange(UWORD base, UBYTE position, UWORD lower, UWORD upper)
{
    if (position >= mPositions)
    {
        return;
    }
    // Two words and a flag byte: lower at 0, upper at 2, level type at 4. The flag is 0 here; only
    // the custom rotaries set it.
    cKivNetMessage& message = StartOwnChange(static_cast<UWORD>(base + position), 5);
    message.SetUWORD(lower, 0);
    message.SetUWORD(upper, 2);
    message.SetUBYTE(0, 4);
    InformListeners(&message);
}

void cBankSwitcher::UpdateCustomRotaryValue(UBYTE id, UBYTE position, UWORD value)
{
    // The id picks an entry of kCustomRotaryValue, so it is refused before it is used as an index.
    if (id > 1)
    {
        LOG_ERROR("Unknown Custom Rotary ID: %d", id);
        return;
    }
    SendPositionWord(kCustomRotaryValue[id], position, value);
}

void cBankSwitcher::UpdateCustomRotaryRange(UBYTE id, UBYTE position, UWORD lower, UWORD upper, bool levelType)
{
    if (id > 1)
    {
        LOG_ERROR("Unknown Custom Rotary ID: %d", id);
        return;
    }
    // Checked here because this message is built directly and does not pass through
    // SendPositionWord, which tests the position itself.
    if (position >= mPositions)
    {
        return;
    }
    cKivNetMessage& message = StartOwnChange(static_cast<UWORD>(kCustomRotaryRange[id] + position), 5);
    message.SetUWORD(lower, 0);
    message.SetUWORD(upper, 2);
    message.SetUBYTE(BoolToUBYTE(levelType), 4);
    InformListeners(&message);
}
