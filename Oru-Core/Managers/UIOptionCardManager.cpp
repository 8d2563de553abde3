#include "Oru-Core/Managers/UIOptionCardManager.h"

#include "Common/Audio/Engine/EngineObjectNames.h"
#include "KivNet/Core/LogRoutines.h"
#include "KivNet/Core/SystemBuilder.h"
#include "Oru-Core/Common/OptionCards/PalloOptionCard.h"

namespace
{
constexpr UWORD kCardCodeParameter = 0x1000;
constexpr UBYTE kPalloCardCode = 3;

// The card type each card code stands for (codes 0 to 15; any other is no card).
constexpr eOptionCardType kTypeOfCode[] = {
    OPTION_CARD_NONE,       // 0
    OPTION_CARD_NONE,       // 1
    OPTION_CARD_ETHERSOUND, // 2
    OPTION_CARD_PALLO,      // 3
    OPTION_CARD_MADI,       // 4
    OPTION_CARD_NONE,       // 5
    OPTION_CARD_MMO,        // 6
    OPTION_CARD_NONE,       // 7
    OPTION_CARD_ETHERSOUND, // 8
    OPTION_CARD_NONE,       // 9
    OPTION_CARD_NONE,       // 10
    OPTION_CARD_DANTE,      // 11
    OPTION_CARD_NONE,       // 12
    OPTION_CARD_NONE,       // 13
    OPTION_CARD_WAVES,      // 14
    OPTION_CARD_WAVES,      // 15
};
constexpr size_t kNumberOfCodes = sizeof kTypeOfCode / sizeof kTypeOfCode[0];
} // namespace

cUIOptionCardManager::cUIOptionCardManager(const QString& unitPathPrefix)
    : cNetObject(kObjectName, 1, false, false)
    , mUnitPathPrefix(unitPathPrefix)
{
    const std::string slot = unitPathPrefix.toStdString() + ObjectName(OBJECT_OPTION_CARD_NET_OBJECT);
    AddParameterLink(slot.c_str(), kCardCodeParameter, GetName(), kCardCodeParameter, false, false, true);
}

cUIOptionCardManager::~cUIOptionCardManager()
{
    Unregister();
    mCard.reset();
}

cPalloOptionCard* cUIOptionCardManager::GetPalloOptionCard() const
{
    if (!mCard || mCard->GetOptionCardType() != OPTION_CARD_PALLO)
    {
        LOG_ERROR("Option card is not Pallo");
        return nullptr;
    }
    return static_cast<cPalloOptionCard*>(mCard.get());
}

void cUIOptionCardManager::SetCardType(UBYTE cardCode)
{
    mCardCode = cardCode;
    // The old object leaves the registry before its successor takes a name.
    mCard.reset();
    if (cardCode == kPalloCardCode)
    {
        mCard = std::make_unique<cPalloOptionCard>(nullptr, mUnitPathPrefix);
        return;
    }
    const eOptionCardType type = cardCode < kNumberOfCodes ? kTypeOfCode[cardCode] : OPTION_CARD_NONE;
    mCard = std::make_unique<cOptionCard>(type, kNoCardObjectName, 1);
}

void cUIOptionCardManager::EntrypointMessage(cKivNetMessage* message)
{
    if (message->mMethod == kCardCodeParameter)
    {
        if (RequireLength(message, 1))
        {
            SetCardType(message->GetUBYTE(0));
        }
        return;
    }
    cNetObject::EntrypointMessage(message);
}
