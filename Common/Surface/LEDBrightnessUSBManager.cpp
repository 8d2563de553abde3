#include "Common/Surface/LEDBrightnessUSBManager.h"

#include "Common/AddressBook/ConsoleObjectNames.h"
#include "Common/Surface/SurfaceMemory.h"

namespace
{
constexpr UBYTE kCommandBrightness = 0x0D;
constexpr UBYTE kInvertedGroup = 3;
} // namespace

const cLEDBrightnessNetObject::tRow cLEDBrightnessNetObject::kParameterRows[] = {
    tRow::Calls<&cLEDBrightnessNetObject::SetBrightness, &cLEDBrightnessNetObject::Brightness>(kBrightness),
    tRow::Calls<&cLEDBrightnessNetObject::SetBacklight, &cLEDBrightnessNetObject::Backlight>(kBacklight),
};
const cParameterTable<cLEDBrightnessNetObject> cLEDBrightnessNetObject::kParameters(
    cLEDBrightnessNetObject::kParameterRows);

cLEDBrightnessNetObject::cLEDBrightnessNetObject(cLEDBrightnessUSBManager* owner)
    : cNetObject(sConsoleObjectNames::kLEDBrightness, kParameters.NumberOfParameters())
    , mOwner(owner)
{
    UseParameterTable(kParameters);
}

cLEDBrightnessNetObject::~cLEDBrightnessNetObject()
{
    Unregister();
}

void cLEDBrightnessNetObject::SetBrightness(UWORD group, SLONG value)
{
    mOwner->SetBrightness(static_cast<UBYTE>(group), Clipped(value));
}

void cLEDBrightnessNetObject::SetBacklight(SLONG value)
{
    mOwner->SetInvertedBrightness(Clipped(value));
}

SLONG cLEDBrightnessNetObject::Brightness(UWORD group) const
{
    return mOwner->GetStoredValue(static_cast<UBYTE>(group));
}

SLONG cLEDBrightnessNetObject::Backlight() const
{
    return 100 - mOwner->GetStoredValue(kInvertedGroup);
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
    mDirty.store(0x0F);
    AddDriver(32, 0);
    USBStart();
    mNetObject = std::make_unique<cLEDBrightnessNetObject>(this);
}

cLEDBrightnessUSBManager::~cLEDBrightnessUSBManager()
{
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
    mDirty.fetch_or(static_cast<UBYTE>(1u << group));
}

void cLEDBrightnessUSBManager::SetInvertedBrightness(UBYTE value)
{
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
