/*
 * Drives a character display of four strips from an image held in memory. The setters change text,
 * icons or custom characters under mMutex and set bits in mDirty; USBSetup sends the marked parts
 * and clears each bit once its part has gone out. One ticker, shared by all displays, counts poll
 * ticks and gives the rhythm for blinking status icons.
 */
#include "Common/Surface/OruDisplayADriver.h"

#include "Common/Audio/BoardLink/USBManager.h"
#include "KivNet/Core/LogRoutines.h"
#include "Platform/BoardDevice.h"

#include <chrono>
#include <cstring>
#include <mutex>
#include <thread>

namespace
{
// In mDirty, bits 0 to 11 stand for the upper text fields (3 * strip + line), bits 12 to 15 for
// the strips' lower lines, bit 16 for the icons and bit 31 for the start-up sequence.
constexpr ULONG kInitialise = 1u << 31;
constexpr ULONG kIconsDirty = 1u << 16;
constexpr int kLowerFirstBit = 12;

// Guards the pointer to the shared ticker, not the ticker's count.
std::mutex gTickerMutex;
cOccultTicker* gTicker = nullptr;

// Icon i of strip s: byte and mask of the icon memory.
const UBYTE kIconPlaces[4][6][2] = {
    {{0, 0x10}, {2, 0x10}, {2, 0x08}, {1, 0x10}, {3, 0x01}, {3, 0x02}},
    {{5, 0x10}, {7, 0x10}, {7, 0x08}, {6, 0x10}, {8, 0x01}, {8, 0x02}},
    {{10, 0x10}, {12, 0x10}, {12, 0x08}, {11, 0x10}, {13, 0x01}, {13, 0x02}},
    {{15, 0x10}, {12, 0x02}, {12, 0x04}, {13, 0x08}, {12, 0x01}, {13, 0x10}},
};

// These two go into character slots 4 and 5 at start-up; slots 0 to 3 belong to the strips' own
// lower-line characters. The codes 0x04 and 0x05 in kLowerTypes show them.
const UBYTE kFixedCharacter4[7] = {0x00, 0x00, 0x00, 0x00, 0x08, 0x00, 0x1F};
const UBYTE kFixedCharacter5[7] = {0x00, 0x00, 0x00, 0x00, 0x04, 0x00, 0x1F};

// Per lower-line type: left cap, the three cells' defaults, right cap, fill (0: none), bar (or dot) glyphs,
// and the positions whose tick mark is 0x04 and 0x08 (bit p set).
struct sLowerType
{
    UBYTE mLeftCap;
    UBYTE mCells[3];
    UBYTE mRightCap;
    UBYTE mFill;
    bool mBar;
    UWORD mTick04;
    UWORD mTick08;
};
// Builds a bit set at compile time: positions 5 and 6 give 0x60. Positions run from 0 to 14, so a
// UWORD holds them.
constexpr UWORD Positions(std::initializer_list<int> positions)
{
    UWORD bits = 0;
    for (const int p : positions)
    {
        bits = static_cast<UWORD>(bits | (1u << p));
    }
    return bits;
}
const sLowerType kLowerTypes[6] = {
    {0x20, {0x20, 0x20, 0x20}, 0x20, 0, false, 0, 0},
    {0x34, {0x5F, 0x5F, 0x5F}, 0x10, 0xFF, true, Positions({7, 8, 9}), Positions({11, 12, 13, 14})},
    {0x34, {0x5F, 0x05, 0x5F}, 0x10, 0x5A, true, Positions({5, 6}), Positions({11, 12, 13, 14})},
    {0x10, {0x5F, 0x05, 0x5F}, 0x34, 0, false, Positions({5, 6, 8, 9}), Positions({11})},
    {0x10, {0x5F, 0x5F, 0x04}, 0x4B, 0xFF, true, Positions({7, 8, 9}), Positions({10})},
    {0x10, {0x5F, 0x5F, 0x5F}, 0x10, 0, false, Positions({7}), Positions({11})},
};
// The bar fills the columns up to the position and the dot lights one: for the third column the
// bar is 0x1C and the dot 0x04.
const UBYTE kBarRow[5] = {0x10, 0x18, 0x1C, 0x1E, 0x1F};
const UBYTE kDotRow[5] = {0x10, 0x08, 0x04, 0x02, 0x01};

void Wait(int milliseconds)
{
    std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds));
}
} // namespace

cOccultTicker::cOccultTicker(cUSBManager* manager)
    : cUSBDriverBase(manager)
{
}

cOccultTicker::~cOccultTicker()
{
    RemoveDriver();
}

// Counts 0 to 9 and wraps, one step per pending tick. It returns false because it writes no frame.
bool cOccultTicker::USBSetup()
{
    if (IsPending())
    {
        SetPending(false);
        const UWORD count = mCount.load();
        mCount.store(count >= 9 ? 0 : static_cast<UWORD>(count + 1));
    }
    return false;
}

cOruDisplayADriver::cOruDisplayADriver(cUSBManager* manager, UBYTE deviceAddress)
    : cUSBDriverBase(manager)
    , mDeviceAddress(deviceAddress)
{
    // The table walk takes the ticker's mutex under the manager's, so the manager's is never taken under the
    // ticker's.
    cOccultTicker* created = nullptr;
    {
        std::lock_guard<std::mutex> lock(gTickerMutex);
        if (!gTicker)
        {
            created = new cOccultTicker(manager);
            gTicker = created;
        }
    }
    if (created)
    {
        created->AddDriver(kPriority, kPeriod);
        created->USBStart();
    }
    // The text fields are not marked dirty here, so they are first sent after a setter has changed
    // them.
    std::memset(mText, ' ', sizeof mText);
    mDirty = kInitialise | kIconsDirty;
    AddDriver(kPriority, kPeriod);
    USBStart();
}

cOruDisplayADriver::~cOruDisplayADriver()
{
    RemoveDriver();
    cOccultTicker* doomed = nullptr;
    {
        // The pointer is taken under the mutex and the ticker deleted after it is released,
        // because its destructor calls RemoveDriver. A later display's destructor finds null,
        // which delete ignores.
        std::lock_guard<std::mutex> lock(gTickerMutex);
        doomed = gTicker;
        gTicker = nullptr;
    }
    delete doomed;
}

cOccultTicker* cOruDisplayADriver::GetTicker()
{
    std::lock_guard<std::mutex> lock(gTickerMutex);
    return gTicker;
}

void cOruDisplayADriver::USBReturn()
{
}

void cOruDisplayADriver::USBWrite(const UBYTE* bytes, UBYTE length)
{
    // Ten header bytes come before the payload. The first two hold the total length, high byte
    // first: 5 payload bytes give 0x00 0x0F, and the largest payload, 255, gives 0x01 0x09.
    UBYTE frame[10 + 255] = {static_cast<UBYTE>((length + 10) >> 8), static_cast<UBYTE>(length + 10), 0x02, 0, 0, 0,
                             length, mDeviceAddress, kOperation, 0x00};
    std::memcpy(frame + 10, bytes, length);
    WriteFrame(frame, static_cast<ULONG>(length + 10));
    if (mDevice && !mDevice->Flush())
    {
        LOG_ERROR("Flush failed");
    }
}

void cOruDisplayADriver::Command(UBYTE command)
{
    USBWrite(&command, 1);
}

void cOruDisplayADriver::Commands(std::initializer_list<UBYTE> commands)
{
    for (const UBYTE command : commands)
    {
        Command(command);
    }
}

// Announces the length as 0x80 + length - 1, so five bytes give 0x84; the length must be at least
// 1. The closing 0x30 undoes the opening 0x34 so that ordinary commands can follow.
void cOruDisplayADriver::DataBlock(const UBYTE* bytes, UBYTE length)
{
    Command(0x34);
    Command(static_cast<UBYTE>(0x80 + length - 1));
    USBWrite(bytes, length);
    Command(0x30);
}

// Acts on the change of phase alone, so the icons are not resent on every tick. Counts 0 to 3 hide
// the icon and 4 to 9 show it; without a ticker the count is taken as 0.
void cOruDisplayADriver::Blink()
{
    cOccultTicker* ticker = GetTicker();
    const UWORD count = ticker ? ticker->GetCount() : 0;
    bool show;
    if (count > 3 && mBlinkPhase)
    {
        mBlinkPhase = false;
        show = true;
    }
    else if (count <= 3 && !mBlinkPhase)
    {
        mBlinkPhase = true;
        show = false;
    }
    else
    {
        return;
    }
    for (UBYTE strip = 0; strip < kStrips; ++strip)
    {
        if (mStatusBlink[strip])
        {
            SetIcon(strip, 2, show);
        }
    }
}

bool cOruDisplayADriver::USBSetup()
{
    // Held during the whole transfer, so setters on other threads wait. The mutex must be
    // recursive, since Blink calls SetIcon, which locks it again.
    std::lock_guard<std::recursive_mutex> lock(mMutex);
    // Runs before the dirty test so that an icon switched here goes out in the same call.
    Blink();
    if (mDirty == 0)
    {
        return false;
    }
    if (mDirty & kInitialise)
    {
        Command(0x33);
        Wait(1);
        Command(0x0C);
        Wait(1);
        Command(0x01);
        Wait(10);
        // The last command, 0x60, is 0x40 + 8 * 4 and so selects character slot 4 for the block
        // that follows; 0x68 selects slot 5.
        Commands({0x06, 0x34, 0x34, 0x09, 0x30, 0x30, 0x60});
        DataBlock(kFixedCharacter4, 7);
        Command(0x68);
        DataBlock(kFixedCharacter5, 7);
        mDirty &= ~kInitialise;
    }
    for (int bit = 0; bit < 12; ++bit)
    {
        if ((mDirty & (1u << bit)) == 0)
        {
            continue;
        }
        const int strip = bit / 3;
        const int line = bit % 3;
        Commands({0x34, 0x11, 0x30});
        // The third line starts one cell further in, at 0x41, because it uses the middle three of
        // a strip's five cells.
        static const UBYTE kLineAddress[3] = {0x80, 0x80 + 0x20, 0x80 + 0x41};
        Command(static_cast<UBYTE>(kLineAddress[line] + 5 * strip));
        if (line == 2)
        {
            DataBlock(&mText[2][5 * strip + 1], 3);
        }
        else
        {
            DataBlock(&mText[line][5 * strip], 5);
        }
        mDirty &= ~(1u << bit);
    }
    for (int strip = 0; strip < kStrips; ++strip)
    {
        const ULONG bit = 1u << (kLowerFirstBit + strip);
        if ((mDirty & bit) == 0)
        {
            continue;
        }
        // The strip's character is loaded before the text that shows it. For strip 2 the slot
        // command is 0x50 and the text address command 0xEA.
        Command(static_cast<UBYTE>(0x40 + 8 * strip));
        DataBlock(mCustomCharacters[strip], 7);
        Commands({0x34, 0x10, 0x30});
        Command(static_cast<UBYTE>(0x80 + 0x60 + 5 * strip));
        DataBlock(&mText[3][5 * strip], 5);
        mDirty &= ~bit;
    }
    if (mDirty & kIconsDirty)
    {
        // By the rule in DataBlock, 0x8F announces 16 bytes: the icon memory is sent whole even
        // when a single icon has changed.
        Commands({0x34, 0x40, 0x8F});
        USBWrite(mIcons, sizeof mIcons);
        Command(0x30);
        mDirty &= ~kIconsDirty;
    }
    return true;
}

void cOruDisplayADriver::SetText(UBYTE strip, UBYTE line, const char* text)
{
    if (strip >= kStrips || line > 2)
    {
        return;
    }
    std::lock_guard<std::recursive_mutex> lock(mMutex);
    const int length = line == 2 ? 3 : 5;
    UBYTE* field = line == 2 ? &mText[2][5 * strip + 1] : &mText[line][5 * strip];
    int i = 0;
    for (; text && text[i] != '\0' && i < length; ++i)
    {
        field[i] = static_cast<UBYTE>(text[i]);
    }
    for (; i < length; ++i)
    {
        field[i] = 0;
    }
    mDirty |= 1u << (3 * strip + line);
}

void cOruDisplayADriver::SetIcon(UBYTE strip, UBYTE icon, bool on)
{
    if (strip >= kStrips || icon > 5)
    {
        return;
    }
    std::lock_guard<std::recursive_mutex> lock(mMutex);
    const UBYTE byte = kIconPlaces[strip][icon][0];
    const UBYTE mask = kIconPlaces[strip][icon][1];
    mIcons[byte] = static_cast<UBYTE>(on ? (mIcons[byte] | mask) : (mIcons[byte] & ~mask));
    mDirty |= kIconsDirty;
}

void cOruDisplayADriver::SetStatusIcon(UBYTE strip, bool on)
{
    if (strip >= kStrips)
    {
        return;
    }
    std::lock_guard<std::recursive_mutex> lock(mMutex);
    // Kept apart from the icon memory, which blinking overwrites, so that SetStatusIconBlink can
    // bring back the steady state.
    mStatusIcon[strip] = on;
    SetIcon(strip, 2, on);
}

void cOruDisplayADriver::SetStatusIconBlink(UBYTE strip, bool on)
{
    if (strip >= kStrips)
    {
        return;
    }
    std::lock_guard<std::recursive_mutex> lock(mMutex);
    mStatusBlink[strip] = on;
    if (on)
    {
        if (cOccultTicker* ticker = GetTicker())
        {
            // Count 8 lies in the shown phase and two ticks before the wrap to 0, so the icon is
            // soon hidden and the blink is seen early. The count is shared, so other blinking
            // icons shift with it.
            ticker->SetCount(8);
        }
    }
    else
    {
        SetIcon(strip, 2, mStatusIcon[strip]);
    }
}

// Draws the one character cell that contains the position: bar or dot in the top row, tick mark in
// row 4, a full line in row 6. If a position were in both tick sets, 0x04 would win.
void cOruDisplayADriver::LowerGlyph(eLowerType type, UBYTE position, UBYTE* rows)
{
    const sLowerType& row = kLowerTypes[type];
    const int k = position % 5;
    std::memset(rows, 0, 7);
    rows[0] = row.mBar ? kBarRow[k] : kDotRow[k];
    rows[4] = (row.mTick04 >> position) & 1 ? 0x04 : (row.mTick08 >> position) & 1 ? 0x08 : 0x00;
    rows[6] = 0x1F;
}

// Fifteen positions spread over three cells of five columns. Position 7 with fill 0xFF puts 0xFF
// in the first cell and the strip's own character in the second, with 0x1C as its top row if the
// type draws a bar.
void cOruDisplayADriver::SetLower(UBYTE strip, eLowerType type, UBYTE position)
{
    if (strip >= kStrips)
    {
        return;
    }
    if (position > 14)
    {
        position = 14;
    }
    std::lock_guard<std::recursive_mutex> lock(mMutex);
    const sLowerType& row = kLowerTypes[type];
    UBYTE* cells = &mText[3][5 * strip];
    cells[0] = row.mLeftCap;
    cells[4] = row.mRightCap;
    for (int cell = 0; cell < 3; ++cell)
    {
        cells[1 + cell] = row.mCells[cell];
    }
    if (type != LOWER_BLANK)
    {
        LowerGlyph(type, position, mCustomCharacters[strip]);
        const int holding = position / 5;
        // A type without a fill keeps the default characters in the cells before the position.
        for (int cell = 0; cell < holding && row.mFill != 0; ++cell)
        {
            cells[1 + cell] = row.mFill;
        }
        // The strip number is also the code of its custom character, which USBSetup loads at 0x40
        // + 8 * strip.
        cells[1 + holding] = strip;
    }
    mDirty |= 1u << (kLowerFirstBit + strip);
}

void cOruDisplayADriver::SetLowerBlank(UBYTE strip)
{
    SetLower(strip, LOWER_BLANK, 0);
}

// Position runs from 0 to 14 and higher values count as 14, as in the four setters that follow.
void cOruDisplayADriver::SetLowerPreampGain(UBYTE strip, UBYTE position)
{
    SetLower(strip, LOWER_PREAMP_GAIN, position);
}

void cOruDisplayADriver::SetLowerTrim(UBYTE strip, UBYTE position)
{
    SetLower(strip, LOWER_TRIM, position);
}

void cOruDisplayADriver::SetLowerPan(UBYTE strip, UBYTE position)
{
    SetLower(strip, LOWER_PAN, position);
}

void cOruDisplayADriver::SetLowerSendLevel(UBYTE strip, UBYTE position)
{
    SetLower(strip, LOWER_SEND_LEVEL, position);
}

void cOruDisplayADriver::SetLowerCustomValue(UBYTE strip, UBYTE position)
{
    SetLower(strip, LOWER_CUSTOM_VALUE, position);
}
