/*
 * Holds a fitted card's type and turns it into a translated display name by using the type as an
 * index into a table of names.
 */
#include "Oru-Core/Common/OptionCards/OptionCard.h"

#include "KivNet/Core/LogRoutines.h"

#include <QCoreApplication>

namespace
{
#define CARD_NAME(text) QT_TRANSLATE_NOOP("I/O Port Card Status", text)
// The order must follow eOptionCardType, whose value is the index: type 5 gives "Dante". A new
// type needs its name at the same position.
const char* const kCardNames[] = {CARD_NAME("No I/O Port Card Fitted"),
                                  CARD_NAME("Ethersound"),
                                  CARD_NAME("Pallo"),
                                  CARD_NAME("MADI"),
                                  CARD_NAME("MMO"),
                                  CARD_NAME("Dante"),
                                  CARD_NAME("Waves")};
#undef CARD_NAME
constexpr ULONG kNumberOfCardTypes = sizeof kCardNames / sizeof kCardNames[0];
} // namespace

cOptionCard::cOptionCard(eOptionCardType type, const char* name, UWORD numberOfParameters, bool tick)
    : cNetObject(name, numberOfParameters, tick, false)
    , mType(type)
{
}

cOptionCard::~cOptionCard()
{
    Unregister();
}

QString cOptionCard::GetOptionCardName() const
{
    return GetOptionCardName(mType);
}

QString cOptionCard::GetOptionCardName(eOptionCardType type)
{
    // The enum is unsigned, so this one comparison covers the whole range; with seven names, 7 is
    // the first value refused.
    if (type >= kNumberOfCardTypes)
    {
        LOG_ERROR("Invalid Option Card Type = %d", static_cast<int>(type));
        return QString();
    }
    return QCoreApplication::translate("I/O Port Card Status", kCardNames[type]);
}
