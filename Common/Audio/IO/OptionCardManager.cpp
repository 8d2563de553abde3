/*
 * Finds out which card is in the slot and owns the driver for it. The constructor enters the
 * table, starts the identity exchange and, once the identity is not 0, looks it up in kCards to
 * create the driver. CreateCardObjects is a separate later step, because the status object needs
 * the driver to exist.
 */
#include "Common/Audio/IO/OptionCardManager.h"

#include "Common/Audio/IO/MADIOptionCard.h"
#include "Common/Audio/IO/MiniMultiOutCard.h"
#include "Common/Audio/IO/PalloOptionCardDriver.h"
#include "Common/Audio/IO/SimpleOptionCardDrivers.h"
#include "KivNet/Core/LogRoutines.h"

std::atomic<int> cOptionCardManager::sIdentityAttempts{cOptionCardManager::kDefaultIdentityAttempts};

namespace
{
constexpr UBYTE kMADICard = 4;

typedef cOptionCardDriverBase* (*tCreateCardDriver)(cUSBManager* manager);

// Gives every driver type the same function signature, so that the table can hold its creator. The
// manager deletes the object made here.
template <typename tDriver>
cOptionCardDriverBase* Create(cUSBManager* manager)
{
    return new tDriver(manager);
}

enum eCardSupport
{
    // Rows with this value need a creator; the others hold nullptr, which is never called.
    CARD_DRIVER,      // the row's driver
    CARD_NOT_YET,     // a card of the product line the console does not support yet
};

struct sCardRow
{
    UBYTE mIdentity;
    eCardSupport mSupport;
    tCreateCardDriver mCreate;
};

// One row per known identity; an identity without a row is invalid.
const sCardRow kCards[] = {
    {2, CARD_DRIVER, &Create<cEthersoundOptionCardDriver>},
    {3, CARD_DRIVER, &Create<cPalloOptionCardDriver>},
    {4, CARD_DRIVER, &Create<cMADIOptionCardDriver>},
    {5, CARD_NOT_YET, nullptr},
    {6, CARD_DRIVER, &Create<cMiniMultiOutCardDriver>},
    {8, CARD_DRIVER, &Create<cEthersoundOptionCardDriver>},
    {9, CARD_NOT_YET, nullptr},
    {10, CARD_NOT_YET, nullptr},
    {11, CARD_DRIVER, &Create<cDanteOptionCardDriver>},
    {14, CARD_DRIVER, &Create<cWavesOptionCardDriver>},
    {15, CARD_DRIVER, &Create<cWavesOptionCardDriver>},
};
} // namespace

cOptionCardManager::cOptionCardManager(cUSBManager* manager, cBatteryBackedSRAMManager& sram)
    : cUSBDriverBase(manager)
    , mAttemptsLeft(GetIdentityAttempts())
    , mSRAM(sram)
{
    AddDriver(kPriority, 0);
    USBStart();
    // The identity is tested as soon as USBStart returns, so a read that ended later would not
    // lead to a driver.
    if (mOptionCardId == 0)
    {
        LOG_ERROR("Option card identity still 0 after %d reads, running without the card", GetIdentityAttempts());
        return;
    }
    CreateCardDriver();
}

cOptionCardManager::~cOptionCardManager()
{
    // The card's driver goes first, while this object is still in the table.
    delete mCardDriver;
    mCardDriver = nullptr;
    RemoveDriver();
}

void cOptionCardManager::CreateCardDriver()
{
    for (const sCardRow& row : kCards)
    {
        if (row.mIdentity != mOptionCardId)
        {
            continue;
        }
        switch (row.mSupport)
        {
        case CARD_DRIVER:
            mCardDriver = row.mCreate(mUSBManager);
            if (mOptionCardId == kMADICard)
            {
                // Runs on the finished object, when the virtual call reaches the derived driver.
                mCardDriver->ServiceAtOnce();
            }
            return;
        default:
            LOG_ERROR("Option card NYI, mOptionCardId = 0x%X", mOptionCardId);
            return;
        }
    }
    LOG_ERROR("Invalid mOptionCardId = 0x%X", mOptionCardId);
}

bool cOptionCardManager::USBSetup()
{
    // An identity of 0 counts as not read yet, so the request is repeated until another value
    // arrives or the attempts run out.
    if (mOptionCardId != 0 || mAttemptsLeft <= 0)
    {
        return false;
    }
    --mAttemptsLeft;
    // The same layout as WriteCardTransfer builds: total length, 2, a payload length of 1, device
    // 0x16, mode 0x0C, 0, then one payload byte of 0.
    const UBYTE frame[kFrameLength] = {0x00, kFrameLength, 0x02, 0x00, 0x00, 0x00, 0x01, 0x16, 0x0C, 0x00, 0x00};
    WriteFrame(frame, kFrameLength);
    return true;
}

void cOptionCardManager::USBReturn()
{
    ReadReply(&mOptionCardId, 1);
}

void cOptionCardManager::CreateCardObjects()
{
    // Without a driver, after a failed read or for an unsupported or unknown card, there is
    // nothing to create.
    if (mCardDriver)
    {
        mCardDriver->CreateStatusObject(mSRAM);
    }
}
