/*
 * Turns soft key assignments into bytes and back, in a message form and in a record form for
 * battery-backed memory. The pack, unpack and BBSRAM calls set an sSoftCursor over the caller's
 * buffer, run the virtual Write or Read, and hand the cursor's position back. In both forms the
 * function byte comes first, and a class's own values follow those it inherits. The cursor carries
 * the bounds, the byte order and a short flag that stays set, so the field code runs straight
 * through and the flag is tested once at the end. The older message forms have their own Read,
 * which converts to the current values.
 */
#include "Common/Surface/SoftSetting.h"

#include "KivNet/Core/KivNetMessage.h"
#include "KivNet/Core/LogRoutines.h"
#include "KivNet/Core/ValueConversions.h"

#include <cstring>

// A null buffer gets size 0, so a read or write through it marks the cursor short instead of
// touching memory. The size is an end offset counted from bytes, not the room left after position.
sSoftCursor::sSoftCursor(UBYTE* bytes, UWORD size, UWORD position, bool messageForm)
    : mBytes(bytes)
    , mSize(bytes ? size : 0)
    , mPosition(position)
    , mMessageForm(messageForm)
{
}

UBYTE sSoftCursor::Byte()
{
    if (!Has(1))
    {
        mShort = true;
        return 0;
    }
    return mBytes[mPosition++];
}

// Takes both bytes or neither: with one byte left the position stays where it is. The bytes 01 F4
// give 500 in the message form, while the record form stores 500 as F4 01.
UWORD sSoftCursor::Word()
{
    if (!Has(2))
    {
        mShort = true;
        return 0;
    }
    const UBYTE first = mBytes[mPosition];
    const UBYTE second = mBytes[mPosition + 1];
    mPosition = static_cast<UWORD>(mPosition + 2);
    return mMessageForm ? static_cast<UWORD>((first << 8) | second) : static_cast<UWORD>(first | (second << 8));
}

void sSoftCursor::PutByte(UBYTE value)
{
    if (!Has(1))
    {
        mShort = true;
        return;
    }
    mBytes[mPosition++] = value;
}

// Unlike Word(), this is bounded byte by byte, so with room for only one byte the first is still
// written and the second marks the cursor short.
void sSoftCursor::PutWord(UWORD value)
{
    const UBYTE high = static_cast<UBYTE>(value >> 8);
    const UBYTE low = static_cast<UBYTE>(value & 0xFF);
    PutByte(mMessageForm ? high : low);
    PutByte(mMessageForm ? low : high);
}

void cSoftSetting::PackMessage(cKivNetMessage* message) const
{
    // The length has to be set before the cursor is built, because the cursor takes its bound from
    // the message. GetPackedSize() must therefore agree with what Write() puts out in the message
    // form.
    message->SetLength(GetPackedSize());
    UWORD position = 0;
    PackMessage(message, &position);
}

// Writes into the length the message already has and does not grow it. False means the setting did
// not fit; the bytes that did fit have been written and the position has moved past them.
bool cSoftSetting::PackMessage(cKivNetMessage* message, UWORD* position) const
{
    sSoftCursor cursor(message->GetDataPointer(0), message->GetLength(), *position, true);
    Write(cursor);
    *position = cursor.mPosition;
    return !cursor.mShort;
}

bool cSoftSetting::UnpackMessage(const cKivNetMessage* message, UWORD* position)
{
    // The cursor only reads through this pointer.
    sSoftCursor cursor(const_cast<UBYTE*>(message->GetDataPointer(0)), message->GetLength(), *position, true);
    Read(cursor);
    *position = cursor.mPosition;
    return !cursor.mShort;
}

void cSoftSetting::WriteToBBSRAM(UBYTE* memory, UWORD* position, UWORD size) const
{
    std::memset(memory + *position, 0, size);
    // The bound is an absolute offset: a record of 34 bytes at position 68 ends at 102. Afterwards
    // the position stands behind the bytes written, not at the end of the cleared area.
    sSoftCursor cursor(memory, static_cast<UWORD>(*position + size), *position, false);
    Write(cursor);
    *position = cursor.mPosition;
}

bool cSoftSetting::ReadFromBBSRAM(const UBYTE* memory, UWORD* position, UWORD size)
{
    sSoftCursor cursor(const_cast<UBYTE*>(memory), static_cast<UWORD>(*position + size), *position, false);
    Read(cursor);
    *position = cursor.mPosition;
    return !cursor.mShort;
}

void cSoftSetting::Write(sSoftCursor& cursor) const
{
    cursor.PutByte(mFunction);
}

void cSoftSetting::Read(sSoftCursor& cursor)
{
    // The enum is based on UBYTE, so any byte can be held here, even one that names no function.
    // CheckFunction() only logs a mismatch and reading goes on.
    mFunction = static_cast<eSoftFunction>(cursor.Byte());
}

void cSoftSetting::CheckFunction(eSoftFunction expected) const
{
    if (mFunction != expected)
    {
        LOG_ERROR("mFunction = %d", mFunction);
    }
}

bool cSoftSetting::ReadBool(sSoftCursor& cursor)
{
    return UBYTEToBool(cursor.Byte());
}

std::unique_ptr<cSoftSetting> cUnusedSoftSetting::Clone() const
{
    // Copying the object keeps the function byte as it was read, even one that CheckFunction()
    // logged.
    return std::make_unique<cUnusedSoftSetting>(*this);
}

void cUnusedSoftSetting::Read(sSoftCursor& cursor)
{
    cSoftSetting::Read(cursor);
    CheckFunction(SOFT_FUNCTION_UNUSED);
}

std::unique_ptr<cSoftSetting> cPAFLClearSoftSetting::Clone() const
{
    return std::make_unique<cPAFLClearSoftSetting>(*this);
}

void cPAFLClearSoftSetting::Read(sSoftCursor& cursor)
{
    cSoftSetting::Read(cursor);
    CheckFunction(SOFT_FUNCTION_PAFL_CLEAR);
}

void cChannelBasedSoftSetting::Write(sSoftCursor& cursor) const
{
    cSoftSetting::Write(cursor);
    cursor.PutByte(mStrip.mType);
    cursor.PutByte(mStrip.mNumber);
}

// No function check here, since one class serves several functions and the byte read decides which
// one this is.
void cChannelBasedSoftSetting::Read(sSoftCursor& cursor)
{
    cSoftSetting::Read(cursor);
    mStrip.mType = static_cast<eChannelStripType>(cursor.Byte());
    mStrip.mNumber = cursor.Byte();
}

// The base part goes first, giving function, strip type, strip number, lower, upper: 1 + 2 + 4 = 7
// bytes, as GetPackedSize() states.
void cLevelSoftSetting::Write(sSoftCursor& cursor) const
{
    cChannelBasedSoftSetting::Write(cursor);
    cursor.PutWord(mLower);
    cursor.PutWord(mUpper);
}

void cLevelSoftSetting::Read(sSoftCursor& cursor)
{
    cChannelBasedSoftSetting::Read(cursor);
    mLower = cursor.Word();
    mUpper = cursor.Word();
}

void cSendLevelSoftSetting::Write(sSoftCursor& cursor) const
{
    cLevelSoftSetting::Write(cursor);
    cursor.PutByte(mDestination.mType);
    cursor.PutByte(mDestination.mNumber);
}

void cSendLevelSoftSetting::Read(sSoftCursor& cursor)
{
    cLevelSoftSetting::Read(cursor);
    mDestination.mType = static_cast<eChannelStripType>(cursor.Byte());
    mDestination.mNumber = cursor.Byte();
}

// Every combo is kept in the current form; one made from the older form keeps its "no scene".
std::unique_ptr<cSoftSetting> cPAFLComboSoftSetting::Clone() const
{
    // The constructor with a scene sets function 18, so cloning a combo of function 6 raises its
    // packed size from 4 to 6 bytes.
    return std::make_unique<cPAFLComboSoftSetting>(mStrip, mMode, mScene);
}

// Either form of the combo matches either.
bool cPAFLComboSoftSetting::operator==(const cSoftSetting& other) const
{
    // The base comparison is not used because it needs equal function bytes, and a combo of
    // function 6 would then differ from its own clone of function 18. The cast gives null for
    // another class, so combo is tested before its members are read.
    const auto* combo = dynamic_cast<const cPAFLComboSoftSetting*>(&other);
    const eSoftFunction function = other.GetFunction();
    return combo && (function == SOFT_FUNCTION_SEL_MIX_PAFL_OLD || function == SOFT_FUNCTION_SEL_MIX_PAFL_SCENE) &&
           combo->mStrip == mStrip && combo->mMode == mMode && combo->mScene == mScene;
}

void cPAFLComboSoftSetting::Write(sSoftCursor& cursor) const
{
    cChannelBasedSoftSetting::Write(cursor);
    cursor.PutByte(mMode);
    if (mFunction == SOFT_FUNCTION_SEL_MIX_PAFL_SCENE)
    {
        cursor.PutWord(mScene);
    }
}

void cPAFLComboSoftSetting::Read(sSoftCursor& cursor)
{
    cChannelBasedSoftSetting::Read(cursor);
    mMode = cursor.Byte();
    // The base Read has just replaced mFunction, so the incoming byte, not the constructor used,
    // decides whether a scene word follows.
    if (mFunction == SOFT_FUNCTION_SEL_MIX_PAFL_SCENE)
    {
        mScene = cursor.Word();
    }
    else
    {
        // Resets the scene, so an object that held one before does not keep it after reading the
        // shorter form.
        mScene = kNoScene;
    }
}

cSceneRecallSoftSetting::cSceneRecallSoftSetting(UWORD scene)
    : tSoftSettingOf(SOFT_FUNCTION_SCENE_RECALL)
    , mScene(scene)
{
    if (scene > kMaximumScene)
    {
        LOG_ERROR("Scene exceeds maximum");
    }
}

std::unique_ptr<cSoftSetting> cSceneRecallSoftSetting::Clone() const
{
    // Goes through the constructor, so a scene above 500 that came in through Read() is logged
    // when it is cloned.
    return std::make_unique<cSceneRecallSoftSetting>(mScene);
}

void cSceneRecallSoftSetting::Write(sSoftCursor& cursor) const
{
    cSoftSetting::Write(cursor);
    cursor.PutWord(mScene);
}

void cSceneRecallSoftSetting::Read(sSoftCursor& cursor)
{
    cSoftSetting::Read(cursor);
    CheckFunction(SOFT_FUNCTION_SCENE_RECALL);
    mScene = cursor.Word();
}

void cSceneSelectSoftSetting::Write(sSoftCursor& cursor) const
{
    cSoftSetting::Write(cursor);
    cursor.PutByte(mDirection);
}

void cSceneSelectSoftSetting::Read(sSoftCursor& cursor)
{
    cSoftSetting::Read(cursor);
    CheckFunction(SOFT_FUNCTION_SCENE_SELECT);
    mDirection = cursor.Byte();
}

namespace
{
// The version byte of a versioned message form: 0 or 1 read on, anything else logged and reading stops.
bool AcceptVersion(sSoftCursor& cursor)
{
    // With no byte left this reads 0 and passes as a version, but the cursor is then short and the
    // outer call still returns false. A refused version does not mark the cursor short.
    const UBYTE version = cursor.Byte();
    if (version >= 2)
    {
        LOG_ERROR("Invalid Version: %d", version);
        return false;
    }
    return true;
}
} // namespace

std::unique_ptr<cSoftSetting> cSceneGoSoftSetting::Clone() const
{
    return std::make_unique<cSceneGoSoftSetting>(mMode);
}

void cSceneGoSoftSetting::Write(sSoftCursor& cursor) const
{
    cSoftSetting::Write(cursor);
    // Only the message form has the version byte: 3 bytes there, 2 in the record form.
    if (cursor.mMessageForm)
    {
        cursor.PutByte(kVersion);
    }
    cursor.PutByte(mMode);
}

void cSceneGoSoftSetting::Read(sSoftCursor& cursor)
{
    cSoftSetting::Read(cursor);
    CheckFunction(SOFT_FUNCTION_SCENE_GO);
    if (cursor.mMessageForm && !AcceptVersion(cursor))
    {
        return;
    }
    mMode = cursor.Byte();
}

void cSceneGoSoftSettingUnversioned::Read(sSoftCursor& cursor)
{
    // Only the message form has an older layout to convert; a record is left to the current
    // reader.
    if (!cursor.mMessageForm)
    {
        cSceneGoSoftSetting::Read(cursor);
        return;
    }
    cSoftSetting::Read(cursor);
    CheckFunction(SOFT_FUNCTION_SCENE_GO_OLD);
    // The old flag becomes a mode: 0 stays 0, and any other value becomes 2. Mode 1 cannot come
    // from this form.
    mMode = cursor.Byte() != 0 ? 2 : 0;
}

cCustomMIDISoftSetting::cCustomMIDISoftSetting(const std::vector<UBYTE>& press, const std::vector<UBYTE>& release)
    : tSoftSettingOf(SOFT_FUNCTION_CUSTOM_MIDI)
{
    // 15 bytes pass and 16 do not. A press string that is too long leaves both strings empty,
    // while a release string that is too long still leaves the press string in place.
    if (press.size() > kMaximumLength)
    {
        LOG_ERROR("Press length %d greater max allowed MIDI string length", static_cast<int>(press.size()));
        return;
    }
    mPress = press;
    if (release.size() > kMaximumLength)
    {
        LOG_ERROR("Release length %d greater max allowed MIDI string length", static_cast<int>(release.size()));
        return;
    }
    mRelease = release;
}

UWORD cCustomMIDISoftSetting::GetPackedSize() const
{
    // The 4 are the function, the version and two length bytes. Two full strings give 15 + 15 + 4
    // = 34; the record form has no version and needs at most 33, which fits kRecordSize.
    return static_cast<UWORD>(mPress.size() + mRelease.size() + 4);
}

// The clone keeps the function byte read (14 stays 14); it is always written as 20.
std::unique_ptr<cSoftSetting> cCustomMIDISoftSetting::Clone() const
{
    auto clone = std::make_unique<cCustomMIDISoftSetting>();
    clone->mFunction = mFunction;
    clone->mPress = mPress;
    clone->mRelease = mRelease;
    return clone;
}

void cCustomMIDISoftSetting::Write(sSoftCursor& cursor) const
{
    cursor.PutByte(SOFT_FUNCTION_CUSTOM_MIDI);
    if (cursor.mMessageForm)
    {
        cursor.PutByte(kVersion);
    }
    // Press must come before release, as Read() expects. An empty string still writes its length
    // byte, 0.
    for (const std::vector<UBYTE>* bytes : {&mPress, &mRelease})
    {
        cursor.PutByte(static_cast<UBYTE>(bytes->size()));
        for (const UBYTE byte : *bytes)
        {
            cursor.PutByte(byte);
        }
    }
}

bool cCustomMIDISoftSetting::ReadString(sSoftCursor& cursor, std::vector<UBYTE>* bytes)
{
    const UBYTE length = cursor.Byte();
    if (length > kMaximumLength)
    {
        LOG_ERROR("Length %d greater max allowed MIDI string length", length);
        return false;
    }
    // The length is checked against what remains before a byte is taken.
    if (!cursor.Has(length))
    {
        cursor.mShort = true;
        return false;
    }
    // Copies the bytes, so the setting keeps no pointer into the message or record. On the failing
    // paths above, the vector is left as it was.
    bytes->assign(cursor.mBytes + cursor.mPosition, cursor.mBytes + cursor.mPosition + length);
    cursor.mPosition = static_cast<UWORD>(cursor.mPosition + length);
    return true;
}

void cCustomMIDISoftSetting::Read(sSoftCursor& cursor)
{
    cSoftSetting::Read(cursor);
    CheckFunction(SOFT_FUNCTION_CUSTOM_MIDI);
    if (cursor.mMessageForm && !AcceptVersion(cursor))
    {
        return;
    }
    // Cleared first because ReadString() leaves its target alone on failure. If the press string
    // fails, the start of the release string is unknown, so reading stops and mRelease keeps its
    // earlier value.
    mPress.clear();
    if (!ReadString(cursor, &mPress))
    {
        return;
    }
    mRelease.clear();
    ReadString(cursor, &mRelease);
}

void cCustomMIDISoftSettingUnversioned::Read(sSoftCursor& cursor)
{
    if (!cursor.mMessageForm)
    {
        cCustomMIDISoftSetting::Read(cursor);
        return;
    }
    cSoftSetting::Read(cursor);
    CheckFunction(SOFT_FUNCTION_CUSTOM_MIDI_OLD);
    // Read into a local, so a failure keeps the earlier press and release bytes, unlike the
    // current form, which clears first.
    std::vector<UBYTE> press;
    if (!ReadString(cursor, &press))
    {
        return;
    }
    mPress = press;
    mRelease.clear();
}

std::unique_ptr<cSoftSetting> cTapTempoSoftSetting::Clone() const
{
    // The constructor sets function 21, so a clone of the older form is a current setting with the
    // same three values.
    return std::make_unique<cTapTempoSoftSetting>(mGlobal, mUnit, mFirstDelay);
}

void cTapTempoSoftSetting::Write(sSoftCursor& cursor) const
{
    cSoftSetting::Write(cursor);
    cursor.PutByte(BoolToUBYTE(mGlobal));
    cursor.PutByte(mUnit);
    cursor.PutByte(BoolToUBYTE(mFirstDelay));
}

void cTapTempoSoftSetting::Read(sSoftCursor& cursor)
{
    cSoftSetting::Read(cursor);
    CheckFunction(SOFT_FUNCTION_TAP_TEMPO);
    mGlobal = ReadBool(cursor);
    mUnit = cursor.Byte();
    mFirstDelay = ReadBool(cursor);
}

void cTapTempoSoftSettingUnversioned::Read(sSoftCursor& cursor)
{
    if (!cursor.mMessageForm)
    {
        cTapTempoSoftSetting::Read(cursor);
        return;
    }
    cSoftSetting::Read(cursor);
    CheckFunction(SOFT_FUNCTION_TAP_TEMPO_OLD);
    mUnit = cursor.Byte();
    mFirstDelay = ReadBool(cursor);
    // The older message has no global flag, so it is set here rather than left from an earlier
    // value.
    mGlobal = false;
}
