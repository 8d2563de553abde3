/*
 * Builds a setup page where channel strips are dragged from source tabs onto the places of a
 * surface bank, with one editor per bank and one editor row per layer. A drop makes the current
 * bank's editor signal the form, which sends that bank's whole layout to the bank switcher manager
 * and keeps the returned list for undo. Changes the manager reports come back through a queued
 * signal and are written into the editors place by place. The bank tab and the layer buttons
 * decide which editor and row are in use, and each bank remembers its own layer. While layer sync
 * is on, the buttons are also linked to the current bank's switcher, and changing bank must drop
 * the old link before the new layer is shown.
 */
#include "Oru-Core/TouchScreen/Setup/Control/StripAssignmentsForm.h"

#include "Common/AddressBook/SurfaceParameters.h"
#include "Common/Shared/TextStyles.h"
#include "Common/Surface/OruSurface.h"
#include "KivNet/Core/LogRoutines.h"
#include "Oru-Core/Components/Binding/SystemBuilderWait.h"
#include "Oru-Core/Components/Binding/TranslationContexts.h"
#include "Oru-Core/Components/ChannelStrips/ChannelStripWidget.h"
#include "Oru-Core/Components/ChannelStrips/StripLayoutManager.h"
#include "Oru-Core/Components/Controls/LabeledComponent.h"
#include "Oru-Core/Components/Controls/RadioButtonContainer.h"
#include "Oru-Core/Components/Controls/SwitchWidget.h"
#include "Oru-Core/Components/Frames/FormRows.h"
#include "Oru-Core/Components/Frames/SouthToolbarContextMenu.h"
#include "Oru-Core/Components/Frames/StyledPanel.h"
#include "Oru-Core/Components/Frames/Tab.h"
#include "Oru-Core/Components/Frames/TabWidget.h"
#include "Oru-Core/Holder/OruUIManagerHolder.h"
#include "Oru-Core/TouchScreen/Forms/FormRowHelpers.h"
#include "Oru-Core/TouchScreen/Forms/PageTabStyles.h"
#include "Oru-Core/UIModel/Channels/Channel.h"
#include "Oru-Core/UIModel/Channels/ChannelManager.h"
#include "Oru-Core/UIModel/Storage/PreferencesManager.h"

namespace
{
using namespace FormRow;

constexpr const char* kLayerDriverName = "Strip Assigns Layer Radio";
constexpr UWORD kShownLayer = sBankSwitcherParameters::kLayer;
// The layer buttons' radio group, linked (while the layers follow the surface) to the edited bank's switcher.
const sFormRow kLayerRows[] = {
    BindRow("mLayerRadio", {FORM_DRIVER_SWITCH, kLayerDriverName, "", kShownLayer, FORM_LINK_BOTH_WAYS, false, {}, 0, 0,
                            0, 0, M_FORM_DRIVER_VALUE, FORM_FOLLOW_BANK}),
};
// Its single row binds to mLayerRadio by name, so the constructor creates and names that container
// before it builds mLayerRows from this table.
const sFormRowTable kLayerTable = {"Strip Assigns Layers", "cStripAssignmentsForm", kLayerRows, 1};
constexpr int kWarningStyle = TEXT_STYLE_SWISS_BLACK_CONDENSED_12_WHITE;
constexpr const char* kWarningIcon = ":/Icons/Warning_22x22.png";
const char* const kLayerLabels[cStripAssignmentsForm::kLayers] = {"A", "B", "C", "D"};

// The source tabs with the block-select switch and the warnings at their right, the bank tabs with the layer
// buttons below.
const sFormRow kRows[] = {
    Made("mSourceTabWidget", nullptr, 5, 0, 650, 320, &MakeFormRowWidget<cTabWidget>),
    Switch("mBlockSelectModeSwitch", nullptr, 665, 40, 110, 30, BUTTON_STYLE, nullptr),
    Made("mWarningsFrame", nullptr, 660, 90, 120, 180, &MakePlainWidget),
    Made("mWillWrapFrame", "mWarningsFrame", 0, 0, 120, 80, &MakePlainWidget, FORM_ROW_HIDDEN),
    Image("mWillWrapIcon", "mWillWrapFrame", 49, 0, 22, 22, kWarningIcon),
    Text("mWillWrapLabel", "mWillWrapFrame", 0, 24, 120, 50, kWarningStyle, "This will wrap to other layers"),
    Made("mWillCropFrame", "mWarningsFrame", 0, 90, 120, 80, &MakePlainWidget, FORM_ROW_HIDDEN),
    Image("mWillCropIcon", "mWillCropFrame", 49, 0, 22, 22, kWarningIcon),
    Text("mWillCropLabel", "mWillCropFrame", 0, 24, 120, 50, kWarningStyle, "Can't add all strips"),
    Panel("mStripPanel", nullptr, 5, 322, 650, 136, 3),
    Made("mDestinationTabWidget", "mStripPanel", 2, 2, 646, 132, &MakeFormRowWidget<cTabWidget>),
    Made("mLayerButtonsLayout", nullptr, 665, 330, 110, 125, &MakePlainWidget),
    Switch("mLayerAButton", "mLayerButtonsLayout", 0, 0, 52, 58, ROUNDED_GREEN_STYLE, nullptr),
    Switch("mLayerBButton", "mLayerButtonsLayout", 58, 0, 52, 58, ROUNDED_GREEN_STYLE, nullptr),
    Switch("mLayerCButton", "mLayerButtonsLayout", 0, 65, 52, 58, ROUNDED_GREEN_STYLE, nullptr),
    Switch("mLayerDButton", "mLayerButtonsLayout", 58, 65, 52, 58, ROUNDED_GREEN_STYLE, nullptr),
};
const sFormRowTable kTable = Table("Strip Assignments", "cStripAssignmentsForm", kRows);

// Indexed by layer, in the same order as kLayerLabels. Index 2 gives the button labelled C, which
// is also button 2 of the radio group and row 2 of an editor.
const char* const kLayerButtons[cStripAssignmentsForm::kLayers] = {"mLayerAButton", "mLayerBButton", "mLayerCButton",
                                                                    "mLayerDButton"};

// Holds a tab's label untranslated; the constructor translates it when it creates the tab.
struct sSourceTab
{
    const char* mLabel;
};
// The order must match eSourceTab, because the constructor uses one index for the label, the frame
// and the channel list. Swapping two entries here alone would put the wrong title above a set of
// strips.
const sSourceTab kSourceTabs[] = {
    {QT_TRANSLATE_NOOP("cUICommonTr", "Ip")},  {QT_TRANSLATE_NOOP("cUICommonTr", "FX")},
    {QT_TRANSLATE_NOOP("cUICommonTr", "Mix")}, {QT_TRANSLATE_NOOP("cUICommonTr", "Mon")},
    {QT_TRANSLATE_NOOP("cUICommonTr", "DCA")}, {QT_TRANSLATE_NOOP("cUICommonTr", "MIDI")},
};

void SetButtonLabel(cSwitchWidget* button, const QString& text)
{
    button->SetLabel(text, SharedTextStyle(TEXT_STYLE_SWISS_BLACK_CONDENSED_12_WHITE),
                     SharedTextStyle(TEXT_STYLE_SWISS_BLACK_CONDENSED_12_BLACK),
                     SharedTextStyle(TEXT_STYLE_SWISS_BLACK_CONDENSED_12_GREY));
}

// Null when the form has no holder, so callers test the result before using it.
cPreferencesManager* Preferences(const cOruUIManagerHolder* holder)
{
    return holder ? holder->GetPreferencesManager() : nullptr;
}
} // namespace

// The order of the steps matters: the rows come first because the getters look widgets up in them,
// the editors and layer buttons exist before a bank is selected, and the form registers with the
// manager last, when a callback finds everything built. A null holder is accepted and gives empty
// source tabs and the standard bank layout.
cStripAssignmentsForm::cStripAssignmentsForm(cOruUIManagerHolder* holder, QWidget* parent)
    : cFormBase(parent)
    , mHolder(holder)
{
    // BankConfigurationChangedSignal is delivered through a queued connection, and Qt has to know
    // this type by name to copy the list into the event.
    qRegisterMetaType<QList<sUIStripAssignmentEvent>>("QList<sUIStripAssignmentEvent>");
    // Only the base classes have run so far, so a name they have given is kept.
    if (objectName().isEmpty())
    {
        setObjectName(QStringLiteral("cStripAssignmentsForm"));
    }
    resize(780, 460);
    SetHelpTag(QStringLiteral("StripAssignment"));
    setFocusPolicy(Qt::ClickFocus);
    mRows = new cFormRows(kTable, this, sFormRowContext());
    GetBlockSelectSwitch()->SetLabel(tr("Block Select"), SharedTextStyle(TEXT_STYLE_SWISS_BLACK_CONDENSED_10_WHITE),
                                     SharedTextStyle(TEXT_STYLE_SWISS_BLACK_CONDENSED_10_WHITE),
                                     SharedTextStyle(TEXT_STYLE_SWISS_BLACK_CONDENSED_10_MID_GREY));

    // The sources.
    auto* sourceGroup = new cTabGroup;
    for (int tab = 0; tab < NUMBER_OF_SOURCE_TABS; ++tab)
    {
        // The frame must be stored first, since FillSourceFrame finds it through mSourceFrames.
        mSourceFrames[tab] = new cStripDragSourcesFrame(true);
        FillSourceFrame(static_cast<eSourceTab>(tab));
        auto* made = new cTab(cUICommonTr::tr(kSourceTabs[tab].mLabel, "Tab label"), mSourceFrames[tab]);
        made->setObjectName(made->GetLabel() + QStringLiteral(" Tab"));
        sourceGroup->AddTab(made);
        mSourceFrames[tab]->SetBlockSelectSwitch(GetBlockSelectSwitch());
    }
    cTabWidget* sources = GetSourceTabWidget();
    sources->Setup(35, 5, StripSourceTabStyle());
    sources->AddTabGroup(sourceGroup);
    sources->ShowTabGroup(sourceGroup);

    // The banks: the console model's, else the manager's.
    const cOruSurface* surface = mHolder ? mHolder->GetSurface() : nullptr;
    // The layout chosen here decides which banks get an editor and how many places each layer has.
    // The configuration slots further down reload strips into these editors and do not rebuild
    // them.
    if (surface && surface->GetHardwareDiscovery())
    {
        mLayout = cUIBankSwitcherManager::LayoutOf(*surface->GetHardwareDiscovery());
    }
    else
    {
        mLayout = cUIBankSwitcherManager::StandardLayout(false);
    }
    auto* bankGroup = new cTabGroup;
    // Bank, editor and tab are added in step, so a bank's number in mBankIndex is also its tab
    // number, which TabChanged relies on. The second bank gets index 1 and the label "Bank 2",
    // because the editor list has already grown when the label is made.
    for (const cUIBankSwitcherManager::sBankLayout& bank : mLayout)
    {
        mBanks.append(bank.mBank);
        CreateBankLayoutEditor(bank.mBank);
        cStripLayoutManager* editor = mEditors.last();
        connect(editor, &cStripLayoutManager::DropOperationChangedInternalState, this,
                &cStripAssignmentsForm::FormStripAssignmentsChanged);
        auto* tab = new cTab(cUICommonTr::tr("Bank %1", "%1:Bank number").arg(mEditors.size()), editor);
        tab->setObjectName(tab->GetLabel() + QStringLiteral(" Tab"));
        bankGroup->AddTab(tab);
    }
    cTabWidget* destinations = GetDestinationTabWidget();
    destinations->Setup(35, 0, PageTabStyle());
    destinations->AddTabGroup(bankGroup);
    destinations->ShowTabGroup(bankGroup);
    // Connected after the group is shown, so a tab change raised while showing it cannot reach
    // SelectBank before mLayerRadio exists.
    connect(destinations, &cTabControllerAbstractQWidget::TabChanged, this, &cStripAssignmentsForm::TabChanged);

    // The layer buttons, one radio group bound to the network by its driver.
    mLayerRadio = new cRadioButtonContainer(this);
    mLayerRadio->setObjectName(QStringLiteral("mLayerRadio"));
    // Adding the buttons in layer order makes the radio group's index equal to the layer number.
    for (int layer = 0; layer < kLayers; ++layer)
    {
        cSwitchWidget* button = GetLayerButton(layer);
        SetButtonLabel(button, tr(kLayerLabels[layer], "Layer label"));
        mLayerRadio->AddButton(button);
    }
    connect(mLayerRadio, qOverload<UBYTE>(&cRadioButtonContainer::SelectedButtonChanged), this,
            &cStripAssignmentsForm::LayerSelectionChanged);
    sFormRowContext layers;
    // Names the switcher that the layer row follows. LinkLayerSelectorToBank only changes
    // mLinkedBank and asks the rows to follow again; the answer is then the bank's switcher, or
    // false when no bank is to be linked.
    layers.mFollower = [this](const cFormRows&, const sFormRow&, sFormRowTarget& target) {
        if (mLinkedBank == kNoBank)
        {
            return false;
        }
        target.mObject = QByteArray(cUIBankSwitcherManager::SwitcherName(mLinkedBank));
        return true;
    };
    mLayerRows = new cFormRows(kLayerTable, this, layers);

    for (cStripLayoutManager* editor : mEditors)
    {
        connect(editor, &cStripLayoutManager::ReportDropWillWrap, GetWillWrapFrame(), &QWidget::setVisible);
        connect(editor, &cStripLayoutManager::ReportDropWillCrop, GetWillCropFrame(), &QWidget::setVisible);
    }

    // With no current bank, the unlink step of the first SelectBank returns at once, and
    // LayerSelectionChanged ignores calls until a bank is set.
    mCurrentBank = kNoBank;
    for (cStripLayoutManager* editor : mEditors)
    {
        editor->FocusOnRow(0);
    }

    // Must come before SelectBank, which reads the mSyncLayers value loaded here to decide whether
    // to link the layer buttons.
    BuildOptionsMenu();

    // Takes the first bank present in the order left, middle, right: a layout with only the middle
    // and right banks starts on the middle one. Each absent bank tried on the way is logged by
    // GetBankIndexForBank.
    eBank first = BANK_LEFT;
    for (eBank bank : {BANK_LEFT, BANK_MIDDLE, BANK_RIGHT})
    {
        if (GetBankIndexForBank(bank) >= 0)
        {
            first = bank;
            break;
        }
    }
    SelectBank(first);
    const int selected = mLayerRadio->GetCurrentState();
    // Brings the editor's focused row in line with the button already selected. If SelectBank had
    // to wait, there is no current bank yet and this does nothing. A state of -1 would become 255
    // in the cast and be rejected as no valid layer.
    LayerSelectionChanged(static_cast<UBYTE>(selected));

    // Queued so that the editors are updated later from the form's own event loop, whichever
    // thread the manager calls from, and not in the middle of the manager's call.
    connect(this, &cStripAssignmentsForm::BankConfigurationChangedSignal, this,
            &cStripAssignmentsForm::BankConfigurationChangedSlot, Qt::QueuedConnection);
    if (mHolder)
    {
        connect(mHolder, &cOruUIManagerHolder::MixerConfigurationChanged, this,
                &cStripAssignmentsForm::MixerConfigurationChanged);
        connect(mHolder, &cOruUIManagerHolder::InputConfigurationChanged, this,
                &cStripAssignmentsForm::InputConfigurationChanged);
    }
    if (cUIBankSwitcherManager* manager = Manager())
    {
        manager->AddBankConfigurationChangeListener(this);
    }
}

// The manager must not keep a pointer to a destroyed form. It is reached through the holder, so
// the holder has to outlive this form.
cStripAssignmentsForm::~cStripAssignmentsForm()
{
    if (cUIBankSwitcherManager* manager = Manager())
    {
        manager->RemoveBankConfigurationChangeListener(this);
    }
}

// Null without a holder; each user of the result checks for that and skips its work.
cUIBankSwitcherManager* cStripAssignmentsForm::Manager() const
{
    return mHolder ? mHolder->GetBankSwitcherManager() : nullptr;
}

cTabWidget* cStripAssignmentsForm::GetSourceTabWidget() const
{
    return mRows->Get<cTabWidget>("mSourceTabWidget");
}

cTabWidget* cStripAssignmentsForm::GetDestinationTabWidget() const
{
    return mRows->Get<cTabWidget>("mDestinationTabWidget");
}

cSwitchWidget* cStripAssignmentsForm::GetBlockSelectSwitch() const
{
    return mRows->Get<cSwitchWidget>("mBlockSelectModeSwitch");
}

// Null for a layer outside 0 to kLayers - 1.
cSwitchWidget* cStripAssignmentsForm::GetLayerButton(int layer) const
{
    return layer >= 0 && layer < kLayers ? mRows->Get<cSwitchWidget>(kLayerButtons[layer]) : nullptr;
}

QWidget* cStripAssignmentsForm::GetWillWrapFrame() const
{
    return mRows->Widget("mWillWrapFrame");
}

QWidget* cStripAssignmentsForm::GetWillCropFrame() const
{
    return mRows->Widget("mWillCropFrame");
}

// A bank missing from the layout has 0 places, so loops over its places do not run.
UBYTE cStripAssignmentsForm::PlacesOf(eBank bank) const
{
    for (const cUIBankSwitcherManager::sBankLayout& layout : mLayout)
    {
        if (layout.mBank == bank)
        {
            return layout.mStripCount;
        }
    }
    return 0;
}

// Returns the layer remembered for the bank, which need not be the current one. An unknown bank
// gives layer 0 without a log entry.
UBYTE cStripAssignmentsForm::GetSelectedLayer(eBank bank) const
{
    const int index = mBankIndex.value(bank, -1);
    return index >= 0 ? mSelectedLayers.at(index) : 0;
}

// Creates the sync switch and loads its state from the preferences; without a preferences manager
// sync starts off.
void cStripAssignmentsForm::BuildOptionsMenu()
{
    auto* menu = new cSouthToolbarContextMenu(200, 150, this);
    SetSouthToolbarContextMenu(menu);
    menu->SetHelpTag(QStringLiteral("StripAssignmentOptions"));
    SetContextMenuLabel(cUICommonTr::tr("OPTIONS", "Context menu label"));
    mSyncSwitch = new cSwitchWidget(menu->GetStyledPanel());
    mSyncSwitch->SetStyle(ROUNDED_GREEN_STYLE);
    mSyncSwitch->setFixedSize(60, 35);
    auto* component = new cLabeledComponent(menu->GetStyledPanel());
    component->Setup(tr("Sync Selected\nLayer With Surface"), SharedTextStyle(TEXT_STYLE_SWISS_BLACK_CONDENSED_12_WHITE),
                     mSyncSwitch, 0, 2);
    component->setGeometry(20, 20, 160, 100);

    cPreferencesManager* preferences = Preferences(mHolder);
    mSyncLayers = preferences && preferences->GetSyncStripAssignsLayersWithSurface();
    mSyncSwitch->SetState(mSyncLayers ? 1 : 0);
    if (preferences)
    {
        connect(preferences, &cPreferencesManager::SyncStripAssignsLayersWithSurfacePrefChange, this,
                &cStripAssignmentsForm::SetSyncLayersWithSurfacePref);
    }
    // Connected after SetState, so loading the stored value does not run SyncLayersSwitchChanged
    // and write the preference back.
    connect(mSyncSwitch, &cSwitchWidget::StateChangedSignal, this, &cStripAssignmentsForm::SyncLayersSwitchChanged);
}

// Replaces the frame's contents with one strip per channel, laid out row by row. The list index is
// also the number under which the frame knows the strip.
void cStripAssignmentsForm::FillSourceFrame(cStripDragSourcesFrame* frame, const QList<cChannel*>& channels)
{
    frame->Clear();
    for (int i = 0; i < channels.size(); ++i)
    {
        auto* strip =
            new cChannelStripWidget(channels.at(i), true, true, true, cChannelStripWidget::kNarrowStyle, frame);
        // Entry kSourceColumns + 1 lands in column 1 of row 1, one strip width plus 2 pixels from
        // the left and one strip height plus 5 from the top.
        const int column = i % kSourceColumns;
        const int row = i / kSourceColumns;
        frame->InsertSourceStrip(static_cast<UBYTE>(i), strip,
                                 QPoint(column * (strip->width() + 2), row * (strip->height() + 5)));
    }
}

// Picks the channels for a tab and rebuilds its frame. Without a channel manager the list stays
// empty, so the frame is just cleared. The FX tab shows the sends first, then the returns.
void cStripAssignmentsForm::FillSourceFrame(eSourceTab tab)
{
    cChannelManager* channels = mHolder ? mHolder->GetChannelManager() : nullptr;
    QList<cChannel*> list;
    if (channels)
    {
        switch (tab)
        {
        case SOURCE_INPUTS:
            list = channels->GetActiveInputChannels();
            break;
        case SOURCE_FX:
            list = channels->GetActiveFXSendChannels() + channels->GetActiveFXReturnChannels();
            break;
        case SOURCE_MIX:
            list = channels->GetActiveMixChannels();
            break;
        case SOURCE_MONITORS:
            list = channels->GetMonitorChannels();
            break;
        case SOURCE_DCAS:
            list = channels->GetDCAChannels();
            break;
        case SOURCE_MIDI:
            list = channels->GetMIDIChannels();
            break;
        default:
            break;
        }
    }
    FillSourceFrame(mSourceFrames[tab], list);
}

void cStripAssignmentsForm::CreateBankLayoutEditor(eBank bank)
{
    // Pre-filled rows (one per layer) whose places are replaced, not inserted. Strips without a channel are kept, so
    // that a place assigned to a mix the configuration lacks keeps its key.
    auto* editor = new cStripLayoutManager(true, PlacesOf(bank), kLayers, false, true, true, false);
    // The three containers must grow together, as one index serves the editor and the remembered
    // layer. They are filled before LoadBankLayout, which finds the editor through mBankIndex.
    mEditors.append(editor);
    mSelectedLayers.append(0);
    mBankIndex.insert(bank, mEditors.size() - 1);
    LoadBankLayout(bank);
}

// Logs a bank that has no editor. Code for which an absent bank is normal, such as
// BankConfigurationChangedSlot, reads mBankIndex directly instead.
int cStripAssignmentsForm::GetBankIndexForBank(eBank bank) const
{
    const int index = mBankIndex.value(bank, -1);
    if (index < 0)
    {
        LOG_ERROR("No Index Bank %d", static_cast<int>(bank));
    }
    return index;
}

cStripLayoutManager* cStripAssignmentsForm::GetStripLayoutManagerForBank(eBank bank) const
{
    const int index = GetBankIndexForBank(bank);
    if (index < 0)
    {
        LOG_ERROR("No Strip Layout Manager for Bank %d", static_cast<int>(bank));
        return nullptr;
    }
    return mEditors.at(index);
}

// Rebuilds an editor from the keys the manager holds, so it shows the manager's state and not its
// own earlier contents. The focused row is saved first and restored at the end, which keeps the
// user on the same layer after a configuration change.
void cStripAssignmentsForm::LoadBankLayout(eBank bank)
{
    cStripLayoutManager* editor = GetStripLayoutManagerForBank(bank);
    cUIBankSwitcherManager* manager = Manager();
    if (!editor || !manager)
    {
        return;
    }
    const int focused = editor->GetFocusedRowIndex();
    editor->ClearRows();
    const UBYTE places = PlacesOf(bank);
    for (UBYTE layer = 0; layer < kLayers; ++layer)
    {
        for (UBYTE place = 0; place < places; ++place)
        {
            editor->AddStrip(manager->GetAssignedChannelStripKey(bank, layer, place), layer, place);
        }
        // A row is added only between layers, three times for four layers. One more would leave an
        // extra row, and AssignStrips refuses a layout that does not have exactly kLayers rows.
        if (layer < kLayers - 1)
        {
            editor->AddNextRow();
        }
    }
    editor->FocusOnRow(static_cast<SBYTE>(focused));
}

// Turns the tab number back into a bank by searching mBankIndex for it; with no match the left
// bank is used.
void cStripAssignmentsForm::TabChanged(UBYTE tab)
{
    eBank bank = BANK_LEFT;
    for (auto it = mBankIndex.constBegin(); it != mBankIndex.constEnd(); ++it)
    {
        if (it.value() == tab)
        {
            bank = static_cast<eBank>(it.key());
        }
    }
    SelectBank(bank);
}

// Changes bank in two stages: the old link is dropped here, and ShowBankLayers finishes once the
// system builder is idle. A call made while an earlier one is pending queues itself again with its
// own bank, so quick tab changes run in order.
void cStripAssignmentsForm::SelectBank(eBank bank)
{
    // A selection goes after the one still waiting for its link, so each bank is unlinked only once it is linked.
    if (IsWaitingForSystemBuilder(this))
    {
        WhenSystemBuilderIdle(this, [this, bank] { SelectBank(bank); });
        return;
    }
    if (mSyncLayers)
    {
        LinkLayerSelectorToBank(true);
    }
    // The layer link works both ways, so moving the buttons too early would drive the old bank's
    // switcher. Going from a bank on layer A to one last left on layer C could then switch the
    // first bank to C.
    mCurrentBank = bank;
    // The old bank's link must be gone before the layer buttons show the new bank's layer.
    WhenSystemBuilderIdle(this, [this, bank] { ShowBankLayers(bank); });
}

// Second half of SelectBank: restores the bank's remembered layer, links the buttons to its
// switcher if sync is on, and makes its editor the target for strips dragged from the source tabs.
// For an unknown bank the previous drop target stays.
void cStripAssignmentsForm::ShowBankLayers(eBank bank)
{
    const int index = mBankIndex.value(bank, -1);
    if (index >= 0)
    {
        mLayerRadio->SetSelectedButtonIndex(mSelectedLayers.at(index));
    }
    if (mSyncLayers)
    {
        LinkLayerSelectorToBank(false);
    }
    if (cStripLayoutManager* editor = index >= 0 ? mEditors.at(index) : nullptr)
    {
        for (cStripDragSourcesFrame* frame : mSourceFrames)
        {
            frame->SetDropConsumer(editor);
        }
    }
}

// Links the layer buttons to the current bank, or to none when unlink is true. Follow makes the
// row ask the constructor's mFollower lambda again, so mLinkedBank has to be set before it.
void cStripAssignmentsForm::LinkLayerSelectorToBank(bool unlink)
{
    if (mCurrentBank == kNoBank || !mLayerRows)
    {
        return;
    }
    mLinkedBank = unlink ? kNoBank : mCurrentBank;
    mLayerRows->Follow(FORM_FOLLOW_BANK);
}

void cStripAssignmentsForm::SyncLayersSwitchChanged(UBYTE state)
{
    const bool sync = state != 0;
    // Ends the round trip when the switch was moved by SetSyncLayersWithSurfacePref, which has
    // already stored the value.
    if (sync == mSyncLayers)
    {
        return;
    }
    // Stored before the preference is written, so a change notice coming back from the preferences
    // finds the form already at that value.
    mSyncLayers = sync;
    if (cPreferencesManager* preferences = Preferences(mHolder))
    {
        preferences->SetSyncStripAssignsLayersWithSurface(sync);
    }
    LinkLayerSelectorToBank(!sync);
}

// Sets mSyncLayers before the switch, so that the switch's own signal is taken as no change and
// the preference is not written again.
void cStripAssignmentsForm::SetSyncLayersWithSurfacePref(bool value)
{
    mSyncLayers = value;
    mSyncSwitch->SetState(value ? 1 : 0);
}

void cStripAssignmentsForm::FormStripAssignmentsChanged()
{
    const int index = mBankIndex.value(mCurrentBank, -1);
    // Only a signal from the current bank's editor counts. Because of sender(), a direct call to
    // this slot is also logged and ignored.
    if (index < 0 || sender() != mEditors.at(index))
    {
        LOG_ERROR("Received FormStripAssignmentsChanged from unknown bank");
        return;
    }
    AssignStrips(mCurrentBank);
}

// Sends the whole bank and not just the place dropped on, since one drop can move several strips
// and wrap to other layers. With 8 places per layer that makes 32 events, and layer 1, place 0 is
// event 8.
void cStripAssignmentsForm::AssignStrips(eBank bank)
{
    cStripLayoutManager* editor = GetStripLayoutManagerForBank(bank);
    cUIBankSwitcherManager* manager = Manager();
    if (!editor || !manager)
    {
        return;
    }
    const QList<QList<sChannelStripKey>> layout = editor->GetStripLayout();
    if (layout.size() != kLayers)
    {
        LOG_ERROR("Wrong number of layers returned from StripLayoutManager");
        LOG_ERROR("Should be %d Actual count %d", kLayers, static_cast<int>(layout.size()));
        return;
    }
    const UBYTE places = PlacesOf(bank);
    QList<sUIStripAssignmentEvent> events;
    for (int layer = 0; layer < kLayers; ++layer)
    {
        const QList<sChannelStripKey>& keys = layout.at(layer);
        // Sizes are checked while the list is being built and the manager is called only after the
        // loop, so a mismatch in any layer sends nothing at all.
        if (keys.size() != places)
        {
            LOG_ERROR("Wrong number of strips in layer %d returned from StripLayoutManager", layer);
            LOG_ERROR("Should be %d Actual count %d", places, static_cast<int>(keys.size()));
            return;
        }
        for (int place = 0; place < places; ++place)
        {
            sUIStripAssignmentEvent event;
            event.mBank = bank;
            event.mLayer = static_cast<UBYTE>(layer);
            event.mStrip = static_cast<UBYTE>(place);
            event.mKey = keys.at(place);
            events.append(event);
        }
    }
    // Each drop overwrites mUndo, so just the latest assignment can be undone.
    mUndo = manager->PerformStripAssignTasks(events, this);
}

// Called by the manager as a listener callback. It touches no widget and only passes the events on
// to the queued slot.
void cStripAssignmentsForm::BankConfigurationChanged(const QList<sUIStripAssignmentEvent>& events)
{
    emit BankConfigurationChangedSignal(events);
}

void cStripAssignmentsForm::BankConfigurationChangedSlot(QList<sUIStripAssignmentEvent> events)
{
    for (const sUIStripAssignmentEvent& event : events)
    {
        // Events may name a bank this layout does not have; those are skipped without an error.
        const int index = mBankIndex.value(event.mBank, -1);
        if (index >= 0)
        {
            mEditors.at(index)->SetStripKeyAt(event.mKey, event.mLayer, event.mStrip);
        }
    }
}

// Plays back the stored list and keeps what the manager returns, so a second call sends that list
// in turn. The editors are not changed here; they follow through BankConfigurationChanged or a
// reload.
void cStripAssignmentsForm::UndoStripAssignments()
{
    if (cUIBankSwitcherManager* manager = Manager())
    {
        mUndo = manager->PerformStripAssignTasks(mUndo, nullptr);
    }
}

// Remembers the layer for the current bank and focuses its editor row. It runs for a press and for
// a selection set by ShowBankLayers alike. The range check protects the row index, and the bank
// check covers the time before the first selection.
void cStripAssignmentsForm::LayerSelectionChanged(UBYTE layer)
{
    const int index = mBankIndex.value(mCurrentBank, -1);
    if (index < 0 || layer >= kLayers)
    {
        return;
    }
    mSelectedLayers[index] = layer;
    mEditors.at(index)->FocusOnRow(static_cast<SBYTE>(layer));
}

// Refills just the FX and mix sources, then reloads each bank, because a place keeps its key even
// when its mix is absent and its strip may now gain or lose a channel.
void cStripAssignmentsForm::MixerConfigurationChanged()
{
    FillSourceFrame(SOURCE_FX);
    FillSourceFrame(SOURCE_MIX);
    for (eBank bank : mBanks)
    {
        LoadBankLayout(bank);
    }
}

// Same scheme for inputs: one source tab is refilled, but each bank is reloaded, as input strips
// can be assigned to any of them.
void cStripAssignmentsForm::InputConfigurationChanged()
{
    FillSourceFrame(SOURCE_INPUTS);
    for (eBank bank : mBanks)
    {
        LoadBankLayout(bank);
    }
}
