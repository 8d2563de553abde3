/*
 * Takes brightness changes as messages, keeps them in memory and forwards them to the board. A
 * setter stores the value and sets the group's bit in mDirty; USBSetup later collects the bits and
 * writes one frame per marked group. The atomics carry values and bits between the two threads,
 * while the kept bytes are used only by the constructor and the setters.
 */
#include "Common/Surface/LEDBrightnessUSBManager.h"

#include "Common/AddressBook/ConsoleObjectNames.h"
#include "Common/Surface/SurfaceMemory.h"
#include "KivNet/Core/LogRoutines.h"

namespace
{
constexpr UBYTE kCommandBrightness = 0x0D;
constexpr UBYTE kInvertedGroup = 3;
} // namespace

cLEDBrightnessNetObject::cLEDBrightnessNetObject(cLEDBrightnessUSBManager* owner)
    : cNetObject(sConsoleObjectNames::kLEDBrightness, cLEDBrightnessUSBManager::kGroups)
    , mOwner(owner)
{
}

cLEDBrightnessNetObject::~cLEDBrightnessNetObject()
{
    Unregister();
}

void cLEDBrightnessNetObject::EntrypointMessage(cKivNetMessage* message)
{
    const UWORD method = message->mMethod;
    if (method < 0x1000 || method >= 0x1000 + cLEDBrightnessUSBManager::kGroups)
    {
        cNetObject::EntrypointMessage(message);
        return;
    }
    if (!RequireLength(message, 2))
    {
        return;
    }
    const UWORD value = message->GetUWORD(0);
    // Clipped before the cast, so that 256 becomes 255 and not 0.
    const UBYTE clipped = static_cast<UBYTE>(value > 255 ? 255 : value);
    if (method - 0x1000 == kInvertedGroup)
    {
        mOwner->SetInvertedBrightness(clipped);
    }
    else
    {
        mOwner->SetBrightness(static_cast<UBYTE>(method - 0x1000), clipped);
    }
}

void cLEDBrightnessNetObject::UpdateNewObject(UWORD connectionId, UWORD handle, UWORD method, UWORD parameter)
{
    if (parameter < 0x1000 || parameter >= 0x1000 + cLEDBrightnessUSBManager::kGroups)
    {
        LOG_ERROR("UpdateNewObject called for method: 0x%X", parameter);
        return;
    }
    const UBYTE group = static_cast<UBYTE>(parameter - 0x1000);
    const UBYTE stored = mOwner->GetStoredValue(group);
    // Undoes the inversion, so a listener sees the scale it sets: 70 is stored as 30 and reported
    // as 70.
    SendOwnUWORD(connectionId, handle, method, group == kInvertedGroup ? static_cast<UWORD>(100 - stored) : stored);
}

cLEDBrightnessUSBManager::cLEDBrightnessUSBManager(cUSBManager* manager, cBatteryBackedSRAMManager* sram)
    : cUSBDriverBase(manager)
{
    const sSurfaceMemoryRegions regions(sram, "cLEDBrightnessUSBManager", &mUnkeptMemory, {2, 1, 1, 1, 1, 2});
    mFirstValidity = regions.Region(0);
    for (int group = 0; group < kGroups; ++group)
    {
        mGroups[group] = regions.Region(static_cast<size_t>(1 + group));
    }
    mSecondValidity = regions.Region(5);
    // Unless both validity words hold, all four groups start at 50. The words are written after
    // the groups, so they do not vouch for bytes that are still unfilled.
    if (!ValidityWordsHold(mFirstValidity, kFirstValidityWord, mSecondValidity, kSecondValidityWord))
    {
        for (UBYTE* group : mGroups)
        {
            *group = kDefault;
        }
        PutValidityWord(mFirstValidity, kFirstValidityWord);
        PutValidityWord(mSecondValidity, kSecondValidityWord);
    }
    for (int group = 0; group < kGroups; ++group)
    {
        mValues[group].store(*mGroups[group]);
    }
    // One bit per group: 0x0F queues all four for the first send.
    mDirty.store(0x0F);
    AddDriver(32, 0);
    USBStart();
    mNetObject = std::make_unique<cLEDBrightnessNetObject>(this);
}

cLEDBrightnessUSBManager::~cLEDBrightnessUSBManager()
{
    // The net object reaches this manager through a raw pointer, so it goes before the rest is
    // taken down.
    mNetObject.reset();
    RemoveDriver();
}

UBYTE cLEDBrightnessUSBManager::GetStoredValue(UBYTE group) const
{
    return group < kGroups ? mValues[group].load() : 0;
}

void cLEDBrightnessUSBManager::SetBrightness(UBYTE group, UBYTE value)
{
    if (group >= kInvertedGroup || value == mValues[group].load())
    {
        return;
    }
    const UBYTE stored = value == 0 ? 1 : value >= 100 ? 99 : value;
    mValues[group].store(stored);
    *mGroups[group] = stored;
    // Set after the value, so a tick that sees the bit also loads the new value.
    mDirty.fetch_or(static_cast<UBYTE>(1u << group));
}

void cLEDBrightnessUSBManager::SetInvertedBrightness(UBYTE value)
{
    // Keeps the stored byte within 1 to 99: 30 gives 70, 0 gives 99, and 100 or more gives 1.
    const UBYTE stored = value == 0 ? 99 : value >= 100 ? 1 : static_cast<UBYTE>(100 - value);
    if (stored == mValues[kInvertedGroup].load())
    {
        return;
    }
    mValues[kInvertedGroup].store(stored);
    *mGroups[kInvertedGroup] = stored;
    mDirty.fetch_or(static_cast<UBYTE>(1u << kInvertedGroup));
}

bool cLEDBrightnessUSBManager::USBSetup()
{
    // Reads and clears the bits in one step: a change arriving while the frames go out sets its
    // bit again and is sent by the next call.
    const UBYTE dirty = mDirty.exchange(0);
    if (dirty == 0)
    {
        return false;
    }
    for (UBYTE group = 0; group < kGroups; ++group)
    {
        if (dirty & (1u << group))
        {
            const UBYTE frame[] = {0x00, 0x05, kCommandBrightness, group, mValues[group].load()};
            WriteFrame(frame, sizeof frame);
        }
    }
    return true;
}
