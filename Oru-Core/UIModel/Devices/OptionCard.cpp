/*
 * Translates option card type numbers into display names and holds the type for the card classes
 * derived from it.
 */
#include "Oru-Core/UIModel/Devices/OptionCard.h"

#include "KivNet/Core/LogRoutines.h"

#include <QCoreApplication>

namespace
{
// Indexed by type, so the order must follow eOptionCardType. The macro only marks the texts for
// translation; the lookup happens on each call and so follows the current language. Its context
// must equal the one passed to translate.
const char* const kOptionCardNames[cOptionCard::OPTION_CARD_TYPES] = {
    QT_TRANSLATE_NOOP("I/O Port Card Status", "No I/O Port Card Fitted"),
    QT_TRANSLATE_NOOP("I/O Port Card Status", "Ethersound"),
    QT_TRANSLATE_NOOP("I/O Port Card Status", "Pallo"),
    QT_TRANSLATE_NOOP("I/O Port Card Status", "MADI"),
    QT_TRANSLATE_NOOP("I/O Port Card Status", "MMO"),
    QT_TRANSLATE_NOOP("I/O Port Card Status", "Dante"),
    QT_TRANSLATE_NOOP("I/O Port Card Status", "Waves"),
};
} // namespace

cOptionCard::cOptionCard(ULONG type, const char* name, UWORD numberOfParameters, bool tick)
    : cNetObject(name, numberOfParameters, tick)
    , mType(type)
{
}

cOptionCard::~cOptionCard()
{
    Unregister();
}

QString cOptionCard::GetOptionCardName(ULONG type)
{
    if (type >= OPTION_CARD_TYPES)
    {
        LOG_ERROR("Invalid Option Card Type = %d", static_cast<int>(type));
        return QString();
    }
    return QCoreApplication::translate("I/O Port Card Status", kOptionCardNames[type]);
}
