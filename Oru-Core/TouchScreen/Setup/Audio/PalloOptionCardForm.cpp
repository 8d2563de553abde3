/*
 * Shows the redundancy mode of the option card in a list, with a text below that explains the
 * selected mode. The rows are built from a table whose list driver links the selection to the
 * card's mode parameter in both directions. The constructor then fills the list and selects the
 * mode the card has now. From there each change of index runs ModeSelectionChanged, which takes
 * the text from the selected item's entry.
 */
#include "Oru-Core/TouchScreen/Setup/Audio/PalloOptionCardForm.h"

#include "Common/Shared/TextStyles.h"
#include "KivNet/Core/RegistryRouter.h"
#include "Oru-Core/Components/Controls/LabeledComponent.h"
#include "Oru-Core/Components/Frames/FormBase.h"
#include "Oru-Core/Components/Frames/FormRows.h"
#include "Oru-Core/Components/Frames/FormShell.h"
#include "Oru-Core/Components/Frames/ListSelectionPopup.h"
#include "Oru-Core/Components/Frames/ListSelectionWidget.h"
#include "Oru-Core/Components/Services/ExternalControllerManagerBase.h"
#include "Oru-Core/Holder/OruUIManagerHolder.h"
#include "Oru-Core/Managers/UIOptionCardManager.h"
#include "Oru-Core/TouchScreen/Forms/FormRowHelpers.h"

#include <QCoreApplication>
#include <QTextEdit>

namespace
{
using namespace FormRow;

// Sets its own size, because the row that uses it has zeros for position and size.
QWidget* MakeModeList(QWidget* parent, const sFormRow&)
{
    auto* list = new cListSelectionWidget(parent);
    list->SetTextStyle(SharedTextStyle(TEXT_STYLE_SWISS_BLACK_CONDENSED_14_WHITE));
    list->setFixedWidth(375);
    list->setMinimumHeight(36);
    return list;
}

// Purely a display: it takes no focus and no interaction. With both scroll bars off, a text longer
// than the row's 200 pixels is cut off, which matters for long translations.
QWidget* MakeDescription(QWidget* parent, const sFormRow&)
{
    auto* text = new QTextEdit(parent);
    text->setReadOnly(true);
    text->setTextInteractionFlags(Qt::NoTextInteraction);
    text->setFocusPolicy(Qt::NoFocus);
    text->setAcceptRichText(false);
    text->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    text->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    text->setStyleSheet(QStringLiteral(
        "QTextEdit { border: 2px solid black; border-radius: 10px; padding: 0px 8px; color: black;"
        " background: qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 #f6f7fa, stop:1 #dadbde);"
        " selection-background-color: qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 #f6f7fa, stop:1 #dadbde); }"));
    return text;
}

// The mode's index in the list is the value of the card's mode parameter.
const sFormRow kRows[] = {
    {"mModeLabeledComponent", FORM_ROW_LABELLED, nullptr, 20, 20, 375, 70, TEXT_STYLE_SWISS_BLACK_CONDENSED_14_WHITE,
     "Mode", nullptr, 0, {}, nullptr},
    {"mModeListSelection", FORM_ROW_MADE, "mModeLabeledComponent", 0, 0, 0, 0, 0, nullptr, nullptr, 0,
     {FORM_DRIVER_LIST, "Pallo Redundancy Mode Combo", cPalloOptionCard::kObjectName,
      cPalloOptionCard::M_Pallo_OPTION_CARD_MODE, FORM_LINK_BOTH_WAYS, false, {}, 0, 0, 0, 0},
     &MakeModeList},
    Made("mDescriptionLabel", nullptr, 20, 110, 595, 200, &MakeDescription),
};
const sFormRowTable kTable = Table("Pallo Option Card", "cPalloOptionCardForm", kRows);
} // namespace

cPalloModeListItem::cPalloModeListItem(const cPalloOptionCard::sPalloModeEntry& entry, QObject* parent)
    : cAbstractListItem(parent)
    , mEntry(entry)
{
}

// Translated on each call, with the untranslated name as the result when no translation is
// installed.
QString cPalloModeListItem::GetDescription() const
{
    return QCoreApplication::translate("Pallo Mode Names", mEntry.mName);
}

cPalloOptionCardForm::cPalloOptionCardForm(cOruUIManagerHolder* holder, cFormBase* host, QWidget* parent)
    : QWidget(parent)
    , mHost(host)
{
    setObjectName(QStringLiteral("cPalloOptionCardForm"));
    resize(635, 411);
    sFormRowContext context = FormRow::OnScreen(holder);
    // Must come before GetModeList and GetDescription, which look the widgets up in mRows.
    mRows = new cFormRows(kTable, this, context);

    cListSelectionWidget* list = GetModeList();
    if (!list)
    {
        return;
    }
    list->CreatePopup(mHost);
    // Shown when there is no holder, no card manager or no card.
    ULONG mode = PALLO_MODE_REDUNDANCY_ON;
    if (cUIOptionCardManager* manager = holder ? holder->GetOptionCardManager() : nullptr)
    {
        // Held across both the card lookup and the reading of its mode, and released before the
        // list is filled.
        cRegistryLocker lock;
        if (const cPalloOptionCard* card = manager->GetPalloOptionCard())
        {
            mode = card->GetMode();
        }
    }
    // Items go in by enum value, starting at 0, so that an item's index equals its mode. Sorting
    // or skipping entries would make the list select, and send to the card, the wrong mode.
    for (ULONG entry = 0; entry < PALLO_MODES; ++entry)
    {
        list->AddListItem(
            new cPalloModeListItem(cPalloOptionCard::GetModeEntry(static_cast<ePalloMode>(entry)), list), true);
    }
    list->UpdateList();
    if (cListSelectionPopup* popup = list->GetPopup())
    {
        popup->SetListWidth(370);
    }
    connect(list, &cListSelectionWidget::CurrentIndexChanged, this, &cPalloOptionCardForm::ModeSelectionChanged);
    list->SetCurrentIndex(static_cast<int>(mode));
    // Fills in the description even if SetCurrentIndex changed nothing and so sent no signal, as
    // can happen when the mode is already the current index.
    ModeSelectionChanged();
}

cPalloOptionCardForm::~cPalloOptionCardForm() = default;

cListSelectionWidget* cPalloOptionCardForm::GetModeList() const
{
    return mRows->Get<cListSelectionWidget>("mModeListSelection");
}

QTextEdit* cPalloOptionCardForm::GetDescription() const { return mRows->Get<QTextEdit>("mDescriptionLabel"); }

// Without a selected item of the expected type the previous text stays. The description is set as
// plain text, so markup characters in a translation appear literally.
void cPalloOptionCardForm::ModeSelectionChanged()
{
    cListSelectionWidget* list = GetModeList();
    QTextEdit* description = GetDescription();
    if (!list || !description)
    {
        return;
    }
    if (const auto* item = dynamic_cast<const cPalloModeListItem*>(list->GetSelectedItem()))
    {
        description->setPlainText(QCoreApplication::translate("Pallo Mode Descriptions", item->GetEntry().mDescription));
    }
}
