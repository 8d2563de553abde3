/*
 * Turns the one-byte card code received from the engine into a matching card object. A code passes
 * from EntrypointMessage through a length check to SetCardType, which swaps the object and then
 * calls the listener. The constructor's link brings the codes in, and the stored path prefix is
 * used again whenever a Pallo card is built. The code takes no lock of its own, so calls that
 * change or read the card must be serialised by the caller.
 */
#include "Oru-Core/Managers/UIOptionCardManager.h"

#include "Common/AddressBook/EngineObjectNames.h"
#include "KivNet/Core/LogRoutines.h"
#include "KivNet/Core/SystemBuilder.h"
#include "Oru-Core/UIModel/Devices/PalloOptionCard.h"

namespace
{
constexpr UWORD kCardCodeParameter = 0x1000;
constexpr UBYTE kPalloCardCode = 3;

// The card type each card code stands for (codes 0 to 15; any other is no card).
constexpr ULONG kTypeOfCode[] = {
    cOptionCard::OPTION_CARD_NONE,       // 0
    cOptionCard::OPTION_CARD_NONE,       // 1
    cOptionCard::OPTION_CARD_ETHERSOUND, // 2
    cOptionCard::OPTION_CARD_PALLO,      // 3
    cOptionCard::OPTION_CARD_MADI,       // 4
    cOptionCard::OPTION_CARD_NONE,       // 5
    cOptionCard::OPTION_CARD_MMO,        // 6
    cOptionCard::OPTION_CARD_NONE,       // 7
    cOptionCard::OPTION_CARD_ETHERSOUND, // 8
    cOptionCard::OPTION_CARD_NONE,       // 9
    cOptionCard::OPTION_CARD_NONE,       // 10
    cOptionCard::OPTION_CARD_DANTE,      // 11
    cOptionCard::OPTION_CARD_NONE,       // 12
    cOptionCard::OPTION_CARD_NONE,       // 13
    cOptionCard::OPTION_CARD_WAVES,      // 14
    cOptionCard::OPTION_CARD_WAVES,      // 15
};
constexpr size_t kNumberOfCodes = sizeof kTypeOfCode / sizeof kTypeOfCode[0];
} // namespace

cUIOptionCardManager::cUIOptionCardManager(const QString& unitPathPrefix)
    : cNetObject(kObjectName, 1, false, false)
    , mUnitPathPrefix(unitPathPrefix.toLatin1())
{
    const std::string slot = unitPathPrefix.toStdString() + ObjectName(OBJECT_OPTION_CARD_NET_OBJECT);
    AddParameterLink(slot.c_str(), kCardCodeParameter, GetName(), kCardCodeParameter, false, false, true);
}

cUIOptionCardManager::~cUIOptionCardManager()
{
    // Unregistering comes first, while the card and the listener still exist for a message that
    // arrives until then.
    Unregister();
    mCard.reset();
}

cPalloOptionCard* cUIOptionCardManager::GetPalloOptionCard() const
{
    // The cast below is unchecked and relies on this test: code 3 builds a cPalloOptionCard, and
    // no other code maps to the Pallo type.
    if (!mCard || mCard->GetOptionCardType() != cOptionCard::OPTION_CARD_PALLO)
    {
        LOG_ERROR("Option card is not Pallo");
        return nullptr;
    }
    return static_cast<cPalloOptionCard*>(mCard.get());
}

void cUIOptionCardManager::SetCardType(UBYTE cardCode)
{
    // Stored as received, even beyond the table, and before the listener runs, so GetCardCode
    // already gives the new code there.
    mCardCode = cardCode;
    // The old object leaves the registry before its successor takes a name.
    mCard.reset();
    if (cardCode == kPalloCardCode)
    {
        mCard = std::make_unique<cPalloOptionCard>(nullptr, mUnitPathPrefix.constData());
    }
    else
    {
        // Code 8 gives the same type as code 2, while 16 fails the bound and gives none. An object
        // is built even for none, so GetOptionCard is not null once a code has been handled.
        const ULONG type = cardCode < kNumberOfCodes ? kTypeOfCode[cardCode] : cOptionCard::OPTION_CARD_NONE;
        mCard = std::make_unique<cOptionCard>(type, kNoCardObjectName, 1);
    }
    // Called last, when the new object is in place. A repeated code is not filtered: it also
    // rebuilds the card and calls the listener.
    if (mCardTypeListener)
    {
        mCardTypeListener(CurrentCardType());
    }
}

void cUIOptionCardManager::SetCardTypeListener(tCardTypeListener listener)
{
    mCardTypeListener = std::move(listener);
    if (mCardTypeListener)
    {
        mCardTypeListener(CurrentCardType());
    }
}

ULONG cUIOptionCardManager::CurrentCardType() const
{
    return mCard ? mCard->GetOptionCardType() : static_cast<ULONG>(cOptionCard::OPTION_CARD_NONE);
}

void cUIOptionCardManager::EntrypointMessage(cKivNetMessage* message)
{
    if (message->mMethod == kCardCodeParameter)
    {
        // A message that fails the length check leaves the card as it was and is still not handed
        // to the base class.
        if (RequireLength(message, 1))
        {
            SetCardType(message->GetUBYTE(0));
        }
        return;
    }
    cNetObject::EntrypointMessage(message);
}
