#pragma once

#include "KivNet/Core/NetObject.h"

#include <QString>

// The kinds of card in the console's audio-network option slot.
enum eOptionCardType : ULONG
{
    OPTION_CARD_NONE = 0,
    OPTION_CARD_ETHERSOUND = 1,
    OPTION_CARD_PALLO = 2,
    OPTION_CARD_MADI = 3,
    OPTION_CARD_MMO = 4,
    OPTION_CARD_DANTE = 5,
    OPTION_CARD_WAVES = 6,
};

// The screens' object for the fitted option card: its type and display name. The network name and number of
// parameters are the creator's.
class cOptionCard : public cNetObject
{
public:
    cOptionCard(eOptionCardType type, const char* name, UWORD numberOfParameters, bool tick = false);
    ~cOptionCard() override;

    eOptionCardType GetOptionCardType() const { return mType; }
    // Translated (context "I/O Port Card Status"); a type outside 0 to 6 logs "Invalid Option Card Type = %d"
    // and gives the empty text.
    QString GetOptionCardName() const;
    static QString GetOptionCardName(eOptionCardType type);

private:
    const eOptionCardType mType;
};
