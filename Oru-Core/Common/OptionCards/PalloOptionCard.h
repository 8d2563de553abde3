#pragma once

#include "Oru-Core/Common/OptionCards/OptionCard.h"

#include <QMetaType>
#include <QObject>

// The operating modes of the maker's own audio-network card.
enum ePalloMode : int
{
    PALLO_MODE_REDUNDANCY_ON = 0,
    PALLO_MODE_ALL_INPUTS_LINK_1 = 1,
    PALLO_MODE_SPLIT_INPUTS = 2,
    NUMBER_OF_PALLO_MODES = 3,
};

// One row of the mode table: what the card is set to in that mode, and how the option-card page shows it.
struct sPalloModeEntry
{
    ePalloMode mMode;
    bool mRedundancy;
    ULONG mInputRoutingMode;
    const char* mName;
    const char* mDescription;
};

// The screens' object for the maker's audio-network card, "Pallo Option Card" (type 2): its redundancy
// (0x1000) and input routing (0x1001) are linked both ways to the card's status object on the engine side
// (its 0x1003 and 0x1004), and the mode (0x1002) is the table entry matching both. The user chooses a mode on
// 0x1002; the card is then sent that entry's redundancy and routing.
class cPalloOptionCard : public QObject, public cOptionCard
{
    Q_OBJECT

public:
    static constexpr const char* kObjectName = "Pallo Option Card";

    // unitPathPrefix: empty, or the engine unit's name and "/", in front of the status object's name (the address
    // book's).
    explicit cPalloOptionCard(QObject* parent = nullptr, const QString& unitPathPrefix = QString());
    ~cPalloOptionCard() override;

    ePalloMode GetMode() const { return mMode; }
    bool IsRedundancyEnabled() const { return mRedundancy; }
    ULONG GetInputRoutingMode() const { return mInputRoutingMode; }
    // A copy of a mode's table entry (an unknown mode gives entry 0, logged).
    static sPalloModeEntry GetModeEntry(ePalloMode mode);
    sPalloModeEntry GetCurrentModeEntry() const { return GetModeEntry(mMode); }

    void EntrypointMessage(cKivNetMessage* message) override;
    void UpdateNewObject(UWORD connectionId, UWORD handle, UWORD method, UWORD parameter) override;

signals:
    void ModeChanged(ePalloMode Mode);

private:
    void FindMode();
    void ChooseMode(UBYTE mode);

    ePalloMode mMode = PALLO_MODE_SPLIT_INPUTS;
    bool mRedundancy = false;
    ULONG mInputRoutingMode = 1;
};

Q_DECLARE_METATYPE(ePalloMode)
