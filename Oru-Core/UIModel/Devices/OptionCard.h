#pragma once

#include "KivNet/Core/NetObject.h"

#include <QString>

// The fitted audio-network option card as the user interface knows it: its type and display name. The types:
// 0 none, 1 Ethersound, 2 Pallo, 3 MADI, 4 MMO (Mini Multi-Out), 5 Dante, 6 Waves.
class cOptionCard : public cNetObject
{
public:
    enum eOptionCardType : ULONG
    {
        OPTION_CARD_NONE = 0,
        OPTION_CARD_ETHERSOUND = 1,
        OPTION_CARD_PALLO = 2,
        OPTION_CARD_MADI = 3,
        OPTION_CARD_MMO = 4,
        OPTION_CARD_DANTE = 5,
        OPTION_CARD_WAVES = 6,
        OPTION_CARD_TYPES = 7,
    };

    cOptionCard(ULONG type, const char* name, UWORD numberOfParameters, bool tick = false);
    ~cOptionCard() override;

    ULONG GetOptionCardType() const { return mType; }
    // The display name, translated in the context "I/O Port Card Status".
    QString GetOptionCardName() const { return GetOptionCardName(mType); }
    // The display name of a type; another value is logged and gives the empty text.
    static QString GetOptionCardName(ULONG type);

private:
    ULONG mType;
};
