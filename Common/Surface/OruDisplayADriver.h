#pragma once

#include "Common/Audio/BoardLink/USBDriverBase.h"

#include <atomic>
#include <mutex>

// The shared blink clock of the strip displays: a counter that runs 0 to 9 and round again, one step per
// action tick (a 400 ms cycle). It never transfers anything.
class cOccultTicker : public cUSBDriverBase
{
public:
    explicit cOccultTicker(cUSBManager* manager);
    ~cOccultTicker() override;

    bool USBSetup() override;

    UWORD GetCount() const { return mCount.load(); }
    void SetCount(UWORD count) { mCount.store(count); }

private:
    std::atomic<UWORD> mCount{0};
};

// One four-line character display above four strips, on a bus of the surface processing board. It keeps what
// the display should show (per strip: two text lines of five characters, a three-character line, the lower
// line drawn as a 15-position indicator with a user-defined character, six icons with a blinking status icon)
// and on every action tick sends only what changed, as display command and data bytes.
//
// The refresh runs on the action-tick thread and the setters on the dispatch thread; one recursive mutex
// guards the whole picture, so a refresh never sends a half-written field.
class cOruDisplayADriver : public cUSBDriverBase
{
public:
    static constexpr int kStrips = 4;
    static constexpr int kLineLength = 20;
    static constexpr UBYTE kPriority = 32;
    static constexpr UBYTE kPeriod = 1;
    static constexpr UBYTE kOperation = 0xDD;

    // The lower-line indicator types (blank, pre-amp gain, trim, pan, send level, custom rotary value).
    enum eLowerType : UBYTE
    {
        LOWER_BLANK,
        LOWER_PREAMP_GAIN,
        LOWER_TRIM,
        LOWER_PAN,
        LOWER_SEND_LEVEL,
        LOWER_CUSTOM_VALUE,
    };

    cOruDisplayADriver(cUSBManager* manager, UBYTE deviceAddress);
    ~cOruDisplayADriver() override;

    bool USBSetup() override;
    void USBReturn() override;

    void SetText(UBYTE strip, UBYTE line, const char* text);
    void SetIcon(UBYTE strip, UBYTE icon, bool on);
    void SetStatusIcon(UBYTE strip, bool on);
    void SetStatusIconBlink(UBYTE strip, bool on);
    void SetLowerBlank(UBYTE strip);
    void SetLowerPreampGain(UBYTE strip, UBYTE position);
    void SetLowerTrim(UBYTE strip, UBYTE position);
    void SetLowerPan(UBYTE strip, UBYTE position);
    void SetLowerSendLevel(UBYTE strip, UBYTE position);
    void SetLowerCustomValue(UBYTE strip, UBYTE position);

    UBYTE GetDeviceAddress() const { return mDeviceAddress; }
    // The glyph (seven rows) of a lower-line type at a position, as the display is sent it.
    static void LowerGlyph(eLowerType type, UBYTE position, UBYTE* rows);

    // The ticker shared by all displays (null when none exists).
    static cOccultTicker* GetTicker();

private:
    void SetLower(UBYTE strip, eLowerType type, UBYTE position);
    void USBWrite(const UBYTE* bytes, UBYTE length);
    void Command(UBYTE command);
    void Commands(std::initializer_list<UBYTE> commands);
    void DataBlock(const UBYTE* bytes, UBYTE length);
    void Blink();

    std::recursive_mutex mMutex;
    UBYTE mDeviceAddress;
    ULONG mDirty = 0;
    UBYTE mCustomCharacters[kStrips][7] = {};
    UBYTE mIcons[16] = {};
    UBYTE mText[4][kLineLength];
    bool mStatusIcon[kStrips] = {};
    bool mStatusBlink[kStrips] = {};
    bool mBlinkPhase = false;
};
