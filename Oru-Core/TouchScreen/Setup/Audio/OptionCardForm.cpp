/*
 * Shows which option card is fitted and puts the matching settings form into an otherwise empty
 * panel. The constructor does all the work: it creates the rows, reads the card's type and name
 * under the registry lock, then picks the form by type. The accessors find their widgets by row
 * name, so those names must match the table's.
 */
#include "Oru-Core/TouchScreen/Setup/Audio/OptionCardForm.h"

#include "Common/Shared/TextStyles.h"
#include "KivNet/Core/RegistryRouter.h"
#include "Oru-Core/Components/Frames/FormRows.h"
#include "Oru-Core/Components/Pictures/TextDisplay.h"
#include "Oru-Core/Holder/OruUIManagerHolder.h"
#include "Oru-Core/Managers/UIOptionCardManager.h"
#include "Oru-Core/TouchScreen/Forms/FormRowHelpers.h"
#include "Oru-Core/TouchScreen/Setup/Audio/MADIOptionCardForm.h"
#include "Oru-Core/TouchScreen/Setup/Audio/PalloOptionCardForm.h"
#include "Oru-Core/UIModel/Devices/OptionCard.h"

namespace
{
using namespace FormRow;

const sFormRow kRows[] = {
    Text("mOptionCardTypeLabel", nullptr, 5, 5, 635, 28, TEXT_STYLE_SWISS_BLACK_CONDENSED_16_WHITE, nullptr,
         FORM_ROW_ALIGN_LEFT),
    Made("mOptionCardPanel", nullptr, 5, 38, 635, 411, &MakePlainWidget),
};
const sFormRowTable kTable = Table("Option Card", "cOptionCardForm", kRows);
} // namespace

cOptionCardForm::cOptionCardForm(cOruUIManagerHolder* holder, QWidget* parent)
    : cFormBase(parent)
{
    setObjectName(QStringLiteral("cOptionCardForm"));
    resize(645, 449);
    SetHelpTag(QStringLiteral("IOPort"));
    mRows = new cFormRows(kTable, this, sFormRowContext());

    // These defaults stand when there is no holder, manager or card: the label gets an empty name
    // and mSettings stays null.
    ULONG type = cOptionCard::OPTION_CARD_NONE;
    QString name;
    if (cUIOptionCardManager* manager = holder ? holder->GetOptionCardManager() : nullptr)
    {
        // The card object is replaced on the dispatch thread when the slot reports another card.
        cRegistryLocker lock;
        // Type and name are copied out while the lock is held, so the code below never touches the
        // card object and builds its widgets without the lock.
        if (const cOptionCard* card = manager->GetOptionCard())
        {
            type = card->GetOptionCardType();
            name = card->GetOptionCardName();
        }
    }
    if (cTextDisplay* label = GetCardTypeLabel())
    {
        label->SetText(name);
    }
    QWidget* panel = GetCardPanel();
    if (type == cOptionCard::OPTION_CARD_PALLO)
    {
        mSettings = new cPalloOptionCardForm(holder, this, panel);
    }
    else if (type == cOptionCard::OPTION_CARD_MADI)
    {
        mSettings = new cMADIOptionCardForm(holder, this, panel);
    }
}

cOptionCardForm::~cOptionCardForm() = default;

cTextDisplay* cOptionCardForm::GetCardTypeLabel() const { return mRows->Get<cTextDisplay>("mOptionCardTypeLabel"); }

QWidget* cOptionCardForm::GetCardPanel() const { return mRows->Widget("mOptionCardPanel"); }
