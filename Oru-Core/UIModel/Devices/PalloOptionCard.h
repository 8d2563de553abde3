#pragma once

#include "Oru-Core/UIModel/Devices/OptionCard.h"

#include <QObject>
#include <QString>

enum ePalloMode : ULONG
{
    PALLO_MODE_REDUNDANCY_ON = 0,
    PALLO_MODE_LINK1_ALL_INPUTS = 1,
    PALLO_MODE_SPLIT_INPUTS = 2,
    PALLO_MODES = 3,
};

// "Pallo Option Card": the maker's own audio-network card with its operating mode (redundancy and input
// routing), mirrored both ways with the card's status object on the engine side ("<prefix>Pallo Option Card
// Status. Option Card", its 0x1003 and 0x1004). Parameters: 0x1000 redundancy (one byte), 0x1001 the input routing
// mode (one byte), 0x1002 the mode (one byte). A mode chosen on 0x1002 sends its redundancy and routing to the
// card; values from the card select the mode whose redundancy and routing match, when one does.
class cPalloOptionCard : public QObject, public cOptionCard
{
    Q_OBJECT

public:
    static constexpr const char* kObjectName = "Pallo Option Card";
    static constexpr const char* kStatusObjectName = "Pallo Option Card Status. Option Card";
    enum : UWORD
    {
        M_Pallo_OPTION_CARD_ENABLE_REDUNDANT = 0x1000,
        M_Pallo_OPTION_CARD_INPUT_ROUTING_MODE = 0x1001,
        M_Pallo_OPTION_CARD_MODE = 0x1002,
    };

    struct sPalloModeEntry
    {
        ePalloMode mMode;
        bool mRedundancy;
        ULONG mInputRoutingMode;
        const char* mName;
        const char* mDescription;
    };

    // Links to the card's status object of the unit with that path prefix (empty on the console).
    explicit cPalloOptionCard(QObject* parent, const char* unitPathPrefix = "");
    ~cPalloOptionCard() override;

    ePalloMode GetMode() const { return mMode; }
    bool IsRedundancyEnabled() const { return mRedundancy; }
    ULONG GetInputRoutingMode() const { return mInputRoutingMode; }
    // The table entry of a mode (of mode 0 for another value, logged) and of the current mode.
    static sPalloModeEntry GetModeEntry(ePalloMode mode);
    sPalloModeEntry GetCurrentModeEntry() const { return GetModeEntry(mMode); }

    void EntrypointMessage(cKivNetMessage* message) override;
    void UpdateNewObject(UWORD connectionId, UWORD handle, UWORD method, UWORD parameter) override;

signals:
    void ModeChanged(ePalloMode mode);

private:
    void FindMode();

    ePalloMode mMode = PALLO_MODE_SPLIT_INPUTS;
    bool mRedundancy = false;
    ULONG mInputRoutingMode = 1;
};
