#pragma once

#include "Common/Shared/ChannelStripType.h"
#include "KivNet/Core/KivNetTypes.h"

#include <memory>
#include <vector>

class cKivNetMessage;

// The function of a user soft key: one byte in every stored and sent form. 6, 12, 14 and 16 are the older
// forms of 18, 21, 20 and 19; they are still read, but a kept setting is always in the current form.
enum eSoftFunction : UBYTE
{
    SOFT_FUNCTION_UNUSED = 0,
    SOFT_FUNCTION_ON = 1,
    SOFT_FUNCTION_MUTE = 2,
    SOFT_FUNCTION_SEL = 3,
    SOFT_FUNCTION_MIX = 4,
    SOFT_FUNCTION_PAFL = 5,
    SOFT_FUNCTION_SEL_MIX_PAFL_OLD = 6,
    SOFT_FUNCTION_LEVEL_UP = 7,
    SOFT_FUNCTION_LEVEL_DOWN = 8,
    SOFT_FUNCTION_SEND_LEVEL_UP = 9,
    SOFT_FUNCTION_SEND_LEVEL_DOWN = 10,
    SOFT_FUNCTION_TALKBACK_ASSIGN = 11,
    SOFT_FUNCTION_TAP_TEMPO_OLD = 12,
    SOFT_FUNCTION_SCENE_RECALL = 13,
    SOFT_FUNCTION_CUSTOM_MIDI_OLD = 14,
    SOFT_FUNCTION_PAFL_CLEAR = 15,
    SOFT_FUNCTION_SCENE_GO_OLD = 16,
    SOFT_FUNCTION_SCENE_SELECT = 17,
    SOFT_FUNCTION_SEL_MIX_PAFL_SCENE = 18,
    SOFT_FUNCTION_SCENE_GO = 19,
    SOFT_FUNCTION_CUSTOM_MIDI = 20,
    SOFT_FUNCTION_TAP_TEMPO = 21,
    SOFT_FUNCTION_COUNT = 22,
};

// A read or write position in one of the two serialised forms of a setting: the message form (words
// big-endian) or the record form of battery-backed memory (words little-endian). Every access is bounded by
// the size; an access past it reads 0, writes nothing and marks the cursor short.
struct sSoftCursor
{
    sSoftCursor(UBYTE* bytes, UWORD size, UWORD position, bool messageForm);

    UBYTE Byte();
    UWORD Word();
    void PutByte(UBYTE value);
    void PutWord(UWORD value);
    bool Has(UWORD count) const { return mPosition + count <= mSize; }

    UBYTE* mBytes;
    UWORD mSize;
    UWORD mPosition;
    bool mMessageForm;
    bool mShort = false;
};

// One soft key assignment: a function and its arguments, in two serialised forms. Readers of outside bytes
// return false when the bytes end before the form does (the caller drops the setting and the message);
// a wrong function byte, a bad version or an over-long MIDI string is logged and leaves the setting as far
// as it was read.
class cSoftSetting
{
public:
    static constexpr UWORD kRecordSize = 34;
    static constexpr UWORD kMaximumScene = 500;

    explicit cSoftSetting(eSoftFunction function)
        : mFunction(function)
    {
    }
    virtual ~cSoftSetting() = default;

    eSoftFunction GetFunction() const { return mFunction; }

    // Bytes of the message form.
    virtual UWORD GetPackedSize() const { return 1; }
    // A setting of the current form with the same values.
    virtual std::unique_ptr<cSoftSetting> Clone() const = 0;

    // The whole message: its length becomes the packed size.
    void PackMessage(cKivNetMessage* message) const;
    bool PackMessage(cKivNetMessage* message, UWORD* position) const;
    bool UnpackMessage(const cKivNetMessage* message, UWORD* position);
    // Clears size bytes at the position, then writes the record form.
    void WriteToBBSRAM(UBYTE* memory, UWORD* position, UWORD size) const;
    bool ReadFromBBSRAM(const UBYTE* memory, UWORD* position, UWORD size);

    virtual bool operator==(const cSoftSetting& other) const { return mFunction == other.mFunction; }
    bool operator!=(const cSoftSetting& other) const { return !(*this == other); }

    virtual void Write(sSoftCursor& cursor) const;
    virtual void Read(sSoftCursor& cursor);

protected:
    // Logs a function byte that does not belong to the class (the value is kept).
    void CheckFunction(eSoftFunction expected) const;
    static bool ReadBool(sSoftCursor& cursor);

    eSoftFunction mFunction;
};

// What a setting class with values of its own shares with every other: Clone as a copy of itself (a class whose
// older form must clone into the current form gives its own Clone), and the comparison: the base class's, the
// same class, and the class's own values (its SameValues).
template <class Own, class Base>
class tSoftSettingOf : public Base
{
public:
    using Base::Base;

    std::unique_ptr<cSoftSetting> Clone() const override
    {
        return std::make_unique<Own>(static_cast<const Own&>(*this));
    }
    bool operator==(const cSoftSetting& other) const override
    {
        const auto* same = dynamic_cast<const Own*>(&other);
        return Base::operator==(other) && same && static_cast<const Own*>(this)->SameValues(*same);
    }
};

class cUnusedSoftSetting : public cSoftSetting
{
public:
    cUnusedSoftSetting()
        : cSoftSetting(SOFT_FUNCTION_UNUSED)
    {
    }
    std::unique_ptr<cSoftSetting> Clone() const override;
    void Read(sSoftCursor& cursor) override;
};

class cPAFLClearSoftSetting : public cSoftSetting
{
public:
    cPAFLClearSoftSetting()
        : cSoftSetting(SOFT_FUNCTION_PAFL_CLEAR)
    {
    }
    std::unique_ptr<cSoftSetting> Clone() const override;
    void Read(sSoftCursor& cursor) override;
};

// On, mute, sel, mix, PAFL and talkback assign: a function on one channel strip.
class cChannelBasedSoftSetting : public tSoftSettingOf<cChannelBasedSoftSetting, cSoftSetting>
{
public:
    cChannelBasedSoftSetting(eSoftFunction function, const sChannelStripKey& strip)
        : tSoftSettingOf(function)
        , mStrip(strip)
    {
    }
    const sChannelStripKey& GetStrip() const { return mStrip; }

    UWORD GetPackedSize() const override { return 3; }
    bool SameValues(const cChannelBasedSoftSetting& other) const { return other.mStrip == mStrip; }
    void Write(sSoftCursor& cursor) const override;
    void Read(sSoftCursor& cursor) override;

protected:
    sChannelStripKey mStrip;
};

// Level up and down: fader gains (offset binary) between two limits.
class cLevelSoftSetting : public tSoftSettingOf<cLevelSoftSetting, cChannelBasedSoftSetting>
{
public:
    cLevelSoftSetting(eSoftFunction function, const sChannelStripKey& strip, UWORD lower, UWORD upper)
        : tSoftSettingOf(function, strip)
        , mLower(lower)
        , mUpper(upper)
    {
    }
    UWORD GetLowerLimit() const { return mLower; }
    UWORD GetUpperLimit() const { return mUpper; }

    UWORD GetPackedSize() const override { return 7; }
    bool SameValues(const cLevelSoftSetting& other) const { return other.mLower == mLower && other.mUpper == mUpper; }
    void Write(sSoftCursor& cursor) const override;
    void Read(sSoftCursor& cursor) override;

protected:
    UWORD mLower;
    UWORD mUpper;
};

// Send level up and down: the send from the strip to a destination mix.
class cSendLevelSoftSetting : public tSoftSettingOf<cSendLevelSoftSetting, cLevelSoftSetting>
{
public:
    cSendLevelSoftSetting(eSoftFunction function, const sChannelStripKey& source, const sChannelStripKey& destination,
                          UWORD lower, UWORD upper)
        : tSoftSettingOf(function, source, lower, upper)
        , mDestination(destination)
    {
    }
    const sChannelStripKey& GetDestination() const { return mDestination; }

    UWORD GetPackedSize() const override { return 9; }
    bool SameValues(const cSendLevelSoftSetting& other) const { return other.mDestination == mDestination; }
    void Write(sSoftCursor& cursor) const override;
    void Read(sSoftCursor& cursor) override;

private:
    sChannelStripKey mDestination;
};

// PAFL with, by mode, select and current mix (0 both, 1 mix only, 2 select only, else neither), and a scene
// 1 to 500 recalled with it.
class cPAFLComboSoftSetting : public cChannelBasedSoftSetting
{
public:
    static constexpr UWORD kNoScene = 0xFFFF;

    cPAFLComboSoftSetting(const sChannelStripKey& strip, UBYTE mode)
        : cChannelBasedSoftSetting(SOFT_FUNCTION_SEL_MIX_PAFL_OLD, strip)
        , mMode(mode)
        , mScene(kNoScene)
    {
    }
    cPAFLComboSoftSetting(const sChannelStripKey& strip, UBYTE mode, UWORD scene)
        : cChannelBasedSoftSetting(SOFT_FUNCTION_SEL_MIX_PAFL_SCENE, strip)
        , mMode(mode)
        , mScene(scene)
    {
    }
    UBYTE GetMode() const { return mMode; }
    UWORD GetScene() const { return mScene; }

    UWORD GetPackedSize() const override { return mFunction == SOFT_FUNCTION_SEL_MIX_PAFL_SCENE ? 6 : 4; }
    std::unique_ptr<cSoftSetting> Clone() const override;
    bool operator==(const cSoftSetting& other) const override;
    void Write(sSoftCursor& cursor) const override;
    void Read(sSoftCursor& cursor) override;

private:
    UBYTE mMode;
    UWORD mScene;
};

class cSceneRecallSoftSetting : public tSoftSettingOf<cSceneRecallSoftSetting, cSoftSetting>
{
public:
    // A scene above 500 is logged and kept all the same.
    explicit cSceneRecallSoftSetting(UWORD scene);
    UWORD GetScene() const { return mScene; }

    UWORD GetPackedSize() const override { return 3; }
    std::unique_ptr<cSoftSetting> Clone() const override;
    bool SameValues(const cSceneRecallSoftSetting& other) const { return other.mScene == mScene; }
    void Write(sSoftCursor& cursor) const override;
    void Read(sSoftCursor& cursor) override;

private:
    UWORD mScene;
};

// Direction 0 next, any other previous.
class cSceneSelectSoftSetting : public tSoftSettingOf<cSceneSelectSoftSetting, cSoftSetting>
{
public:
    explicit cSceneSelectSoftSetting(UBYTE direction)
        : tSoftSettingOf(SOFT_FUNCTION_SCENE_SELECT)
        , mDirection(direction)
    {
    }
    UBYTE GetDirection() const { return mDirection; }

    UWORD GetPackedSize() const override { return 2; }
    bool SameValues(const cSceneSelectSoftSetting& other) const { return other.mDirection == mDirection; }
    void Write(sSoftCursor& cursor) const override;
    void Read(sSoftCursor& cursor) override;

private:
    UBYTE mDirection;
};

// Mode 0 go; 1 step, then go; 2 go, then step; any other nothing. The message form carries a version.
class cSceneGoSoftSetting : public tSoftSettingOf<cSceneGoSoftSetting, cSoftSetting>
{
public:
    static constexpr UBYTE kVersion = 1;

    explicit cSceneGoSoftSetting(UBYTE mode)
        : tSoftSettingOf(SOFT_FUNCTION_SCENE_GO)
        , mMode(mode)
    {
    }
    UBYTE GetMode() const { return mMode; }

    UWORD GetPackedSize() const override { return 3; }
    std::unique_ptr<cSoftSetting> Clone() const override;
    bool SameValues(const cSceneGoSoftSetting& other) const { return other.mMode == mMode; }
    void Write(sSoftCursor& cursor) const override;
    void Read(sSoftCursor& cursor) override;

protected:
    UBYTE mMode;
};

// The older scene go: function 16 and a flag (go, then step when set).
class cSceneGoSoftSettingUnversioned : public cSceneGoSoftSetting
{
public:
    explicit cSceneGoSoftSettingUnversioned(UBYTE mode)
        : cSceneGoSoftSetting(mode)
    {
    }
    void Read(sSoftCursor& cursor) override;
};

// MIDI bytes sent on press and on release, at most 15 each. The message form carries a version.
class cCustomMIDISoftSetting : public tSoftSettingOf<cCustomMIDISoftSetting, cSoftSetting>
{
public:
    static constexpr UBYTE kVersion = 1;
    static constexpr size_t kMaximumLength = 15;

    cCustomMIDISoftSetting()
        : tSoftSettingOf(SOFT_FUNCTION_CUSTOM_MIDI)
    {
    }
    cCustomMIDISoftSetting(const std::vector<UBYTE>& press, const std::vector<UBYTE>& release);
    const std::vector<UBYTE>& GetPressBytes() const { return mPress; }
    const std::vector<UBYTE>& GetReleaseBytes() const { return mRelease; }

    UWORD GetPackedSize() const override;
    std::unique_ptr<cSoftSetting> Clone() const override;
    bool SameValues(const cCustomMIDISoftSetting& other) const
    {
        return other.mPress == mPress && other.mRelease == mRelease;
    }
    void Write(sSoftCursor& cursor) const override;
    void Read(sSoftCursor& cursor) override;

protected:
    // A length byte and that many bytes; false (logged) for a length above 15.
    static bool ReadString(sSoftCursor& cursor, std::vector<UBYTE>* bytes);

    std::vector<UBYTE> mPress;
    std::vector<UBYTE> mRelease;
};

// The older custom MIDI: function 14, one length and the press bytes.
class cCustomMIDISoftSettingUnversioned : public cCustomMIDISoftSetting
{
public:
    cCustomMIDISoftSettingUnversioned() = default;
    void Read(sSoftCursor& cursor) override;
};

// Tap the global tempo, or the first or second delay of an FX unit (0 to 7).
class cTapTempoSoftSetting : public tSoftSettingOf<cTapTempoSoftSetting, cSoftSetting>
{
public:
    cTapTempoSoftSetting(bool global, UBYTE unit, bool firstDelay)
        : tSoftSettingOf(SOFT_FUNCTION_TAP_TEMPO)
        , mGlobal(global)
        , mUnit(unit)
        , mFirstDelay(firstDelay)
    {
    }
    bool IsGlobal() const { return mGlobal; }
    UBYTE GetFXUnit() const { return mUnit; }
    bool IsFirstDelay() const { return mFirstDelay; }

    UWORD GetPackedSize() const override { return 4; }
    std::unique_ptr<cSoftSetting> Clone() const override;
    bool SameValues(const cTapTempoSoftSetting& other) const
    {
        return other.mGlobal == mGlobal && other.mUnit == mUnit && other.mFirstDelay == mFirstDelay;
    }
    void Write(sSoftCursor& cursor) const override;
    void Read(sSoftCursor& cursor) override;

protected:
    bool mGlobal;
    UBYTE mUnit;
    bool mFirstDelay;
};

// The older tap tempo: function 12, unit and first delay, never global.
class cTapTempoSoftSettingUnversioned : public cTapTempoSoftSetting
{
public:
    cTapTempoSoftSettingUnversioned(UBYTE unit, bool firstDelay)
        : cTapTempoSoftSetting(false, unit, firstDelay)
    {
    }
    void Read(sSoftCursor& cursor) override;
};
