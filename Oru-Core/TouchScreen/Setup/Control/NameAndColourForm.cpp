/*
 * Lets the user pick a channel type and a range of its channels, then rename, recolour or reset
 * them. The selection lives in mType, mStart and mEnd; the type list and the two range
 * representers change it through slots that call UpdateSelection. That method shows the selection
 * and, for a single channel, registers the form with the name and colour manager to hear later
 * changes. Edits reach the manager through EditableNames, which checks the user's permission each
 * time. Resets are first confirmed in a popup, whose answer arrives in ActionPopupResult.
 */
#include "Oru-Core/TouchScreen/Setup/Control/NameAndColourForm.h"

#include "Common/Shared/TextStyles.h"
#include "KivNet/Core/LogRoutines.h"
#include "Oru-Core/Components/Binding/DataRepresenter.h"
#include "Oru-Core/Components/Binding/TranslationContexts.h"
#include "Oru-Core/Components/Binding/ValueInterpreterQObject.h"
#include "Oru-Core/Components/Controls/ChannelColourSelectWidget.h"
#include "Oru-Core/Components/Controls/LabeledComponent.h"
#include "Oru-Core/Components/Controls/SwitchWidget.h"
#include "Oru-Core/Components/Controls/ValueWidget.h"
#include "Oru-Core/Components/Frames/FormRows.h"
#include "Oru-Core/Components/Frames/ListSelectionWidget.h"
#include "Oru-Core/Components/Frames/PopupMessage.h"
#include "Oru-Core/Components/Frames/StyledPanel.h"
#include "Oru-Core/Components/Keyboards/NameEditWidget.h"
#include "Oru-Core/Components/Pictures/TextDisplay.h"
#include "Oru-Core/Components/Services/ExternalControllerManagerBase.h"
#include "Oru-Core/Components/Services/OruUIUtility.h"
#include "Oru-Core/Holder/OruUIManagerHolder.h"
#include "Oru-Core/Managers/UINameColourManager.h"
#include "Oru-Core/Managers/UIUserProfileManager.h"
#include "Oru-Core/TouchScreen/Forms/FormRowHelpers.h"
#include "Oru-Core/TouchScreen/Forms/PopupRows.h"
#include "Oru-Core/UIModel/Channels/ChannelModelConfiguration.h"

#include <iterator>
#include <utility>
#include <vector>

namespace
{
using namespace FormRow;

constexpr int kStyle = TEXT_STYLE_SWISS_BLACK_CONDENSED_13_WHITE;
constexpr int kTitleHeight = 32;

// Used in place of MakeFormRowWidget because the button height has to be set as well; the row's
// own fields are not needed.
QWidget* MakeColourSelect(QWidget* parent, const sFormRow&)
{
    auto* select = new cChannelColourSelectWidget(parent);
    select->SetButtonHeight(50);
    return select;
}

// The channel selection on the left; the name and the colour on the right. The labels and button texts that
// come from the common texts are set by the form.
const sFormRow kRows[] = {
    Panel("mChannelPanel", nullptr, 5, 5, 300, 450, 8),
    Panel("mTypePanel", "mChannelPanel", 10, 42, 280, 90, 3),
    {"mTypeSelectEdit", FORM_ROW_LABELLED, "mTypePanel", 55, 10, 170, 65, kStyle, "Type", nullptr, 0, {}, nullptr},
    {"mTypeSelect", FORM_ROW_MADE, "mTypeSelectEdit", 0, 0, 170, 35, 0, nullptr, nullptr, FORM_ROW_FIXED_SIZE,
     EncoderList("ColourForm Type Select Driver", false), &MakeFormRowWidget<cListSelectionWidget>},
    Panel("mRangePanel", "mChannelPanel", 10, 142, 280, 200, 3),
    {"mRangeStartEdit", FORM_ROW_LABELLED, "mRangePanel", 20, 10, 110, 90, kStyle, "", nullptr, 0, {}, nullptr},
    Value("mRangeStartValue", "mRangeStartEdit", 0, 0, 110, 60, TEXT_STYLE_SWISS_BLACK_CONDENSED_20_WHITE,
          FORM_ROW_FIXED_SIZE),
    {"mRangeEndEdit", FORM_ROW_LABELLED, "mRangePanel", 150, 10, 110, 90, kStyle, "", nullptr, 0, {}, nullptr},
    Value("mRangeEndValue", "mRangeEndEdit", 0, 0, 110, 60, TEXT_STYLE_SWISS_BLACK_CONDENSED_20_WHITE,
          FORM_ROW_FIXED_SIZE),
    Switch("mSelectAllButton", "mRangePanel", 65, 130, 150, 44, LED_GREY_STYLE, nullptr),
    Panel("mNamePanel", nullptr, 315, 5, 460, 140, 8),
    Switch("mNameEditButton", "mNamePanel", 20, 56, 260, 50, GRADIENT_GREEN_STYLE, nullptr, FORM_ROW_ONE_STATE),
    Switch("mNameResetButton", "mNamePanel", 300, 59, 140, 44, LED_GREY_STYLE, nullptr),
    Panel("mColourPanel", nullptr, 315, 155, 460, 300, 8),
    Made("mColourSelect", "mColourPanel", 12, 70, 435, 50, &MakeColourSelect),
    Switch("mColourResetButton", "mColourPanel", 160, 170, 140, 44, LED_GREY_STYLE, nullptr),
};
// The row names are the keys by which the getters below find their widgets, so a name has to be
// changed in both places.
const sFormRowTable kTable = Table("Name And Colour", "cNameAndColourForm", kRows);

// The names of the strip colours as the reset question shows them.
const char* const kColourNames[] = {"Off", "Red", "Green", "Yellow", "Blue", "Purple", "Light Blue", "White"};

// Gives null without a holder, so callers test the result. The manager is asked for on each use
// and not kept.
cUINameColourManager* Names(const cOruUIManagerHolder* holder)
{
    return holder ? holder->GetNameColourManager() : nullptr;
}

// The manager to change names and colours through, asked as the change is applied: null (logged) while the
// logged-in user lacks "Control Setup", the right of the page's tab.
cUINameColourManager* EditableNames(const cOruUIManagerHolder* holder)
{
    constexpr auto kControlSetup = static_cast<eUserPermissions>(1);
    const cUIUserProfileManager* profiles = holder ? holder->GetUserProfileManager() : nullptr;
    // A missing holder or profile manager is refused in the same way as a missing right.
    if (!profiles || !profiles->CurrentUserHasPermission(kControlSetup))
    {
        LOG_ERROR("Name and colour change refused: the logged-in user lacks permission %d",
                  static_cast<int>(kControlSetup));
        return nullptr;
    }
    return Names(holder);
}

cExternalControllerManagerBase* Encoder(const cOruUIManagerHolder* holder)
{
    return holder ? holder->GetExternalControllerManager() : nullptr;
}

// Sets the label of a row that was made with an empty text. A null widget, or one without a text
// display, is skipped.
void SetLabelText(QWidget* labelled, const QString& text)
{
    if (auto* label = labelled ? labelled->findChild<cTextDisplay*>() : nullptr)
    {
        label->SetText(text);
    }
}

// The names of these two types cannot be edited here, so UpdateSelection disables both name
// buttons for them. Their colour can still be changed.
bool HasNoNames(eChannelStripType type)
{
    return type == STRIP_MONO_WEDGE || type == STRIP_STEREO_IEM;
}
} // namespace

// The order is that of the type list: CreateUI fills the list from this array, and
// ChannelTypeChanged uses the list's index to look the type up again. A type added here therefore
// appears in both.
const eChannelStripType cNameAndColourForm::kTypes[] = {
    STRIP_INPUT,          STRIP_MONO_GROUP, STRIP_STEREO_GROUP, STRIP_MONO_AUX,   STRIP_STEREO_AUX, STRIP_MONO_FX_SEND,
    STRIP_STEREO_FX_SEND, STRIP_STEREO_MAIN, STRIP_MONO_MAIN,   STRIP_MONO_MATRIX, STRIP_STEREO_MATRIX,
    STRIP_FX_RETURN,      STRIP_DCA,        STRIP_MONO_WEDGE,   STRIP_STEREO_IEM, STRIP_MIDI_STRIP,
};
const int cNameAndColourForm::kTypeCount = static_cast<int>(std::size(cNameAndColourForm::kTypes));

cNameAndColourForm::cNameAndColourForm(cOruUIManagerHolder* holder, QWidget* parent)
    : cFormBase(parent)
    , mHolder(holder)
{
    setObjectName(QStringLiteral("cNameAndColourForm"));
    resize(780, 460);
    SetHelpTag(QStringLiteral("NameAndColour"));
    CreateUI();
}

cNameAndColourForm::~cNameAndColourForm()
{
    // The manager holds a pointer to this form as a listener, so it has to be taken back before
    // the form is gone.
    StopListening();
}

// The order of the steps matters: the rows come first because the getters search them, then the
// label table and the representers that point to it, and last the first ChannelTypeChanged, which
// uses all of these.
void cNameAndColourForm::CreateUI()
{
    sFormRowContext context;
    context.mManager = Encoder(mHolder);
    mRows = new cFormRows(kTable, this, context);
    // QT_TR_NOOP only marks the texts for translation; the tr call in the loop looks them up when
    // the form is made.
    const struct
    {
        const char* mPanel;
        const char* mTitle;
    } kTitles[] = {{"mNamePanel", QT_TR_NOOP("Name")},
                   {"mColourPanel", QT_TR_NOOP("Colour")},
                   {"mChannelPanel", QT_TR_NOOP("Channel Selection")}};
    for (const auto& title : kTitles)
    {
        mRows->Get<cStyledPanel>(title.mPanel)
            ->SetTitle(tr(title.mTitle), kTitleHeight, cStyledPanel::TITLE_TOP, Qt::AlignHCenter | Qt::AlignVCenter);
    }

    // The range controls over the input channels' number labels until a type is chosen.
    SetLabelText(mRows->Widget("mRangeStartEdit"), cUICommonTr::tr("Start"));
    SetLabelText(mRows->Widget("mRangeEndEdit"), cUICommonTr::tr("End"));
    const sDataRepresenterTable* inputs = cOruUIUtility::GetChannelNumberLabels(STRIP_INPUT);
    // A member and not a local, because the representers are given its address.
    mLabels = LabelsOf(inputs);
    mStartRepresenter = new cUserControlDataRepresenter(GetStartEdit(), "ColourForm Range Lower Edit", &mLabels,
                                                        context.mManager, DELTA, 0);
    GetStartEdit()->ConnectTextToDriver(mStartRepresenter->GetDriverQObject());
    GetStartEdit()->ConnectTextDisplaysToConnection();
    mEndRepresenter = new cUserControlDataRepresenter(GetEndEdit(), "ColourForm Range Upper Edit", &mLabels,
                                                      context.mManager, DELTA, 0);
    GetEndEdit()->ConnectTextToDriver(mEndRepresenter->GetDriverQObject());
    GetEndEdit()->ConnectTextDisplaysToConnection();

    const sTextStyle* white = SharedTextStyle(TEXT_STYLE_SWISS_BLACK_CONDENSED_12_WHITE);
    const sTextStyle* black = SharedTextStyle(TEXT_STYLE_SWISS_BLACK_CONDENSED_12_BLACK);
    const sTextStyle* grey = SharedTextStyle(TEXT_STYLE_SWISS_BLACK_CONDENSED_12_GREY);
    GetSelectAllButton()->SetLabel(cUICommonTr::tr("Select All", "Button label"), white, black, grey);

    cListSelectionWidget* types = GetTypeSelect();
    types->SetTextStyle(SharedTextStyle(TEXT_STYLE_SWISS_BLACK_CONDENSED_12_WHITE));
    types->CreatePopup(this);
    // Items are added without a refresh, and UpdateList then refreshes once for all of them.
    for (const eChannelStripType type : kTypes)
    {
        types->AddItemNoRefresh(cOruUIUtility::GetChannelTypeName(type, true, false), true);
    }
    types->UpdateList();

    GetColourResetButton()->SetLabel(cUICommonTr::tr("Reset", "Button label"), white, black, grey);
    GetNameResetButton()->SetLabel(cUICommonTr::tr("Reset", "Button label"), white, black, grey);
    // This text is soon replaced: the ChannelTypeChanged call below ends up in UpdateSelection,
    // which puts the first channel's name on the button.
    GetNameEditButton()->SetLabel(tr("Channel Name"), black, black, grey);
    connect(GetColourSelect(), &cChannelColourSelectWidget::UserColourSelection, this,
            &cNameAndColourForm::ApplyColour);
    connect(GetColourResetButton(), &cSwitchWidget::Released, this, &cNameAndColourForm::ColourResetButtonPressed);
    connect(GetNameResetButton(), &cSwitchWidget::Released, this, &cNameAndColourForm::NameResetButtonPressed);
    connect(GetNameEditButton(), &cSwitchWidget::Released, this, &cNameAndColourForm::NameEditButtonPressed);
    connect(GetSelectAllButton(), &cSwitchWidget::Released, this, &cNameAndColourForm::SelectAllChannels);

    // Made once and reused; NameEditButtonPressed fills in the current name each time before
    // opening it.
    mNamePopup = new cNamePopup(this);
    mNamePopup->Setup(this);
    mNamePopup->hide();
    connect(mNamePopup, &cNamePopup::NameApplied, this, &cNameAndColourForm::ApplyName);

    connect(types, &cListSelectionWidget::CurrentIndexChanged, this, &cNameAndColourForm::ChannelTypeChanged);
    types->SetCurrentIndex(0);
    // Called directly as well, so the first selection is set up even if the list does not report
    // index 0 as a change.
    ChannelTypeChanged(0);
    // Connected after the first setup, so filling the representers is not taken for a change of
    // the range.
    connect(mStartRepresenter, &cUserControlDataRepresenter::SelectedDataChanged, this,
            &cNameAndColourForm::StartChannelChanged);
    connect(mEndRepresenter, &cUserControlDataRepresenter::SelectedDataChanged, this,
            &cNameAndColourForm::EndChannelChanged);
}

cListSelectionWidget* cNameAndColourForm::GetTypeSelect() const
{
    return mRows->Get<cListSelectionWidget>("mTypeSelect");
}

cValueWidget* cNameAndColourForm::GetStartEdit() const
{
    return mRows->Get<cValueWidget>("mRangeStartValue");
}

cValueWidget* cNameAndColourForm::GetEndEdit() const
{
    return mRows->Get<cValueWidget>("mRangeEndValue");
}

cSwitchWidget* cNameAndColourForm::GetSelectAllButton() const
{
    return mRows->Get<cSwitchWidget>("mSelectAllButton");
}

cSwitchWidget* cNameAndColourForm::GetNameEditButton() const
{
    return mRows->Get<cSwitchWidget>("mNameEditButton");
}

cSwitchWidget* cNameAndColourForm::GetNameResetButton() const
{
    return mRows->Get<cSwitchWidget>("mNameResetButton");
}

cSwitchWidget* cNameAndColourForm::GetColourResetButton() const
{
    return mRows->Get<cSwitchWidget>("mColourResetButton");
}

cChannelColourSelectWidget* cNameAndColourForm::GetColourSelect() const
{
    return mRows->Get<cChannelColourSelectWidget>("mColourSelect");
}

QWidget* cNameAndColourForm::GetRangePanel() const
{
    return mRows->Widget("mRangePanel");
}

// A value past the end of the table, 8 or more, gives "Off" instead of reading beyond it.
const char* cNameAndColourForm::ColourName(eLCDBacklightColours colour)
{
    return colour < std::size(kColourNames) ? kColourNames[colour] : kColourNames[0];
}

// Inputs are linked in pairs of an even channel and the odd one after it, counted from 0: channels
// 4 and 5 both divide to pair 2. Without a current configuration no pair counts as linked.
bool cNameAndColourForm::IsLinkedInputPair(int channel)
{
    const cChannelModelConfiguration* configuration = cChannelModelConfiguration::Current();
    // Negative channels have to be refused before the division, because -1 / 2 is 0 in C++ and
    // would read the first pair.
    if (!configuration || channel < 0)
    {
        return false;
    }
    const int pair = channel / 2;
    return pair < sInputConfigurationSettings::kNumberOfPairs && configuration->InputConfiguration().mStereoLinked[pair];
}

// Finds the second half of a linked input pair when the range stops on the first half, so that
// both halves get the same treatment. With inputs 4 and 5 linked, an end of 4 gives 5. An end of 5
// gives -1, as the pair is already complete, and so does any type other than inputs.
int cNameAndColourForm::PartnerAfterEnd() const
{
    const int next = mEnd + 1;
    if (mType != STRIP_INPUT || next >= cOruUIUtility::GetMaximumNumberOfChannelStripType(STRIP_INPUT) ||
        !IsLinkedInputPair(mEnd) || mEnd % 2 != 0)
    {
        return -1;
    }
    return next;
}

void cNameAndColourForm::ChannelTypeChanged(int Index)
{
    if (Index < 0 || Index >= kTypeCount)
    {
        LOG_ERROR("Unknown channel type entry %d", Index);
        return;
    }
    mType = kTypes[Index];
    const sDataRepresenterTable* labels = cOruUIUtility::GetChannelNumberLabels(mType);
    // The representers are given the same address again because the table behind it now holds the
    // labels of another type.
    mLabels = LabelsOf(labels);
    mStartRepresenter->SetData(&mLabels);
    mEndRepresenter->SetData(&mLabels);
    // Set after SetData, so the new type starts at its first channel whatever the representers
    // report while they are refilled.
    mStart = 0;
    mEnd = 0;
    UpdateSelection();
    // A type with a single channel leaves nothing to choose, so the range controls are hidden.
    GetRangePanel()->setVisible(cOruUIUtility::GetMaximumNumberOfChannelStripType(mType) > 1);
}

// Runs for moves by the user and for changes made in code, and tells them apart by whether the
// start edit is connected. With a range of 2 to 9, a user who turns the start to 4 gets 4 to 4,
// and can then raise the end again. A change from SelectAllChannels leaves the end alone.
void cNameAndColourForm::StartChannelChanged()
{
    mStart = mStartRepresenter->GetSelectedData();
    // A start moved by the user narrows the range to that one channel: the end may not go below it.
    if (GetStartEdit()->IsConnected())
    {
        mEndRepresenter->SetMinimumData(static_cast<UWORD>(mStart));
        mEnd = mStart;
    }
    UpdateSelection();
}

void cNameAndColourForm::EndChannelChanged()
{
    mEnd = mEndRepresenter->GetSelectedData();
    UpdateSelection();
}

void cNameAndColourForm::SelectAllChannels()
{
    if (cExternalControllerManagerBase* encoder = Encoder(mHolder))
    {
        // Needed before the start is moved: while the edit is connected, StartChannelChanged would
        // take SelectLowest for a move by the user and pull the end down to the start.
        encoder->DisconnectWidgetIfCurrent(GetStartEdit());
    }
    mEndRepresenter->SetData(&mLabels);
    mEndRepresenter->SelectHighest();
    mStartRepresenter->SelectLowest();
}

// Brings the controls in line with the selection. One channel shows its name and colour and is
// listened to; several channels show no name, are not listened to, and show the default colour of
// their type. Every change of type or range has to come through here, or the form would go on
// listening to the old channel.
void cNameAndColourForm::UpdateSelection()
{
    // The representers report after the driver took a value: before that the end may read below the start.
    if (mEnd < mStart)
    {
        // A start of 5 with an end still at 3 becomes 5 to 5, so the loops over the range have at
        // least one channel.
        mEnd = mStart;
    }
    cUINameColourManager* names = Names(mHolder);
    const bool one = mStart == mEnd;
    if (one)
    {
        const sChannelStripKey key = Key(mStart);
        // Without a manager the name is empty and the colour shown stays as it was.
        const QString name = names ? names->GetChannelStripName(key) : QString();
        GetNameEditButton()->SetLabelText(name, name);
        GetNameEditButton()->setEnabled(true);
        if (names)
        {
            GetColourSelect()->SetSelectedColour(names->GetChannelStripBacklightColour(key));
        }
        ListenToChannel(key);
    }
    else
    {
        // A new name is applied to one channel or one linked pair, so the button is disabled for a
        // range.
        GetNameEditButton()->SetLabelText(QString(), QString());
        GetNameEditButton()->setEnabled(false);
        StopListening();
        GetColourSelect()->SetSelectedColour(cOruUIUtility::GetDefaultBacklightColour(mType));
    }
    // Has to follow the branches above, because the one for a single channel enables the name
    // button for every type.
    if (HasNoNames(mType))
    {
        GetNameEditButton()->setEnabled(false);
        GetNameResetButton()->setEnabled(false);
    }
    else
    {
        GetNameResetButton()->setEnabled(true);
    }
}

void cNameAndColourForm::ListenToChannel(const sChannelStripKey& key)
{
    // Drops the previous channel first, so the form is registered for one channel at a time, even
    // when the same key is chosen again.
    StopListening();
    cUINameColourManager* names = Names(mHolder);
    if (!names)
    {
        return;
    }
    // Stored before the form is registered, since the listener functions compare against it and
    // StopListening needs the same key for the removal.
    mListenedKey = key;
    mListening = true;
    names->AddColourChangeListener(this, key);
    names->AddNameChangeListener(this, key);
}

void cNameAndColourForm::StopListening()
{
    // The flag makes a repeated call harmless, such as the one from the destructor after a range
    // was selected.
    if (!mListening)
    {
        return;
    }
    mListening = false;
    if (cUINameColourManager* names = Names(mHolder))
    {
        names->RemoveColourChangeListener(this, mListenedKey);
        names->RemoveNameChangeListener(this, mListenedKey);
    }
}

// Takes the encoder off both range edits before a popup opens, so that turning it does not change
// the selection the popup is about.
void cNameAndColourForm::ReleaseRangeControls()
{
    if (cExternalControllerManagerBase* encoder = Encoder(mHolder))
    {
        encoder->DisconnectWidgetIfCurrent(GetStartEdit());
        encoder->DisconnectWidgetIfCurrent(GetEndEdit());
    }
}

void cNameAndColourForm::NameEditButtonPressed()
{
    ReleaseRangeControls();
    const cUINameColourManager* names = Names(mHolder);
    // The button is enabled for a single channel only, so the start stands for the whole
    // selection.
    mNamePopup->SetText(names ? names->GetChannelStripName(Key(mStart)) : QString());
    mNamePopup->Open();
}

void cNameAndColourForm::ApplyName(QString Name)
{
    ApplyNameToSelection(Name);
    mNamePopup->Close();
}

void cNameAndColourForm::ApplyNameToSelection(const QString& name)
{
    cUINameColourManager* names = EditableNames(mHolder);
    if (!names)
    {
        return;
    }
    std::vector<std::pair<sChannelStripKey, QString>> changes;
    int channel = mStart;
    // Both halves of a linked pair get the same name, whichever half is selected: 5 - 5 % 2 is 4,
    // so channels 4 and 5 are renamed. An unlinked 5 is renamed alone.
    if (mType == STRIP_INPUT && IsLinkedInputPair(channel))
    {
        channel -= channel % 2;
        changes.emplace_back(Key(channel), name);
        changes.emplace_back(Key(channel + 1), name);
    }
    else
    {
        changes.emplace_back(Key(channel), name);
    }
    // The manager gets the changes as one list, so a pair is renamed in a single call.
    names->SetNamesAndColours(changes);
}

void cNameAndColourForm::ApplyColour(eLCDBacklightColours Colour)
{
    ApplyColourToSelection(Colour);
    // Shown directly because a range of several channels has no listener that would bring the new
    // colour back.
    GetColourSelect()->SetSelectedColour(Colour);
}

void cNameAndColourForm::ApplyColourToSelection(eLCDBacklightColours colour)
{
    cUINameColourManager* names = EditableNames(mHolder);
    if (!names)
    {
        return;
    }
    std::vector<std::pair<sChannelStripKey, eLCDBacklightColours>> changes;
    // The end is included: a range of 0 to 4 gives five entries, and a linked partner at 5 is
    // added below as the sixth.
    for (int channel = mStart; channel <= mEnd; ++channel)
    {
        changes.emplace_back(Key(channel), colour);
    }
    if (const int partner = PartnerAfterEnd(); partner >= 0)
    {
        changes.emplace_back(Key(partner), colour);
    }
    names->SetLCDBacklightColours(changes);
}

void cNameAndColourForm::ResetNamesOfSelection()
{
    cUINameColourManager* names = EditableNames(mHolder);
    if (!names)
    {
        return;
    }
    std::vector<std::pair<sChannelStripKey, QString>> changes;
    for (int channel = mStart; channel <= mEnd; ++channel)
    {
        // The default name is the channel's number counted from 1, so channel 0 becomes "1".
        changes.emplace_back(Key(channel), QStringLiteral("%1").arg(channel + 1));
    }
    if (const int partner = PartnerAfterEnd(); partner >= 0)
    {
        changes.emplace_back(Key(partner), QStringLiteral("%1").arg(partner + 1));
    }
    names->SetNamesAndColours(changes);
    // Reads the names back from the manager, so the name button is refreshed without waiting for a
    // listener call.
    UpdateSelection();
}

// Uses the texts of the range controls and not mStart and mEnd, so the question names the channels
// as the user sees them.
QString cNameAndColourForm::GetSelectionDescription() const
{
    const QString type = cOruUIUtility::GetChannelTypeName(mType, true, false);
    if (mStart == mEnd)
    {
        return tr("%1 Channel %2", "%1:Channel type, %2:Channel number").arg(type, mStartRepresenter->GetSelectedText());
    }
    // Passing all three texts in one arg call replaces the markers in a single pass, so a percent
    // sign inside a label is not taken for a marker.
    return tr("%1 Channels %2 to %3", "%1:Channel type, %2%3:Channel number")
        .arg(type, mStartRepresenter->GetSelectedText(), mEndRepresenter->GetSelectedText());
}

void cNameAndColourForm::ColourResetButtonPressed()
{
    ReleaseRangeControls();
    // At most one colour question exists at a time. Deleting null does nothing, so the first press
    // needs no test, and the pointer is set again below before an answer can be compared with it.
    delete mColourQuestion;
    const QString colour = QString::fromLatin1(ColourName(cOruUIUtility::GetDefaultBacklightColour(mType)));
    mColourQuestion = PopupRows::MakeOne(
        this, tr("Reset Colour?"),
        tr("Reset the colour of %1 to %2.\nContinue?", "%1:Channel description, %2:Colour")
            .arg(GetSelectionDescription(), colour),
        POPUP_BUTTONS_YES_NO, POPUP_ICON_QUESTION);
    mColourQuestion->Display();
}

void cNameAndColourForm::NameResetButtonPressed()
{
    ReleaseRangeControls();
    // Replaced in the same way as the colour question, but kept in a pointer of its own so that
    // the answer can be told apart.
    delete mNameQuestion;
    mNameQuestion = PopupRows::MakeOne(
        this, tr("Reset Name?"),
        tr("Reset the name of %1 to default.\nContinue?", "%1:Channel description").arg(GetSelectionDescription()),
        POPUP_BUTTONS_YES_NO, POPUP_ICON_QUESTION);
    mNameQuestion->Display();
}

// Both questions answer here, and the sender's address decides which reset is meant. The reset
// works on the selection as it is when the answer comes.
void cNameAndColourForm::ActionPopupResult(cPopupMessage* source, eMessageResult result)
{
    if (result != MESSAGE_RESULT_POSITIVE)
    {
        return;
    }
    // The test for null matters: a question that was not yet asked may itself be null and would
    // otherwise match a null source.
    if (source && source == mColourQuestion)
    {
        ApplyColour(cOruUIUtility::GetDefaultBacklightColour(mType));
    }
    else if (source && source == mNameQuestion)
    {
        ResetNamesOfSelection();
    }
}

// Called by the manager, possibly outside the GUI thread, so the work is queued to the form's own
// thread. The lambda copies key and name because it runs after this call has returned. With the
// form as context, Qt drops the queued call if the form is destroyed first.
void cNameAndColourForm::NameChanged(sChannelStripKey key, QString name)
{
    QMetaObject::invokeMethod(
        this, [this, key, name] { ShowListenedName(key, name); }, Qt::QueuedConnection);
}

// Queued like NameChanged, for the same reasons.
void cNameAndColourForm::ColourChanged(sChannelStripKey key, eLCDBacklightColours colour)
{
    QMetaObject::invokeMethod(
        this, [this, key, colour] { ShowListenedColour(key, colour); }, Qt::QueuedConnection);
}

void cNameAndColourForm::ShowListenedName(const sChannelStripKey& key, const QString& name)
{
    if (key != mListenedKey)
    {
        LOG_ERROR("Listening to wrong channel strip key");
    }
    GetNameEditButton()->SetLabelText(name, name);
}

void cNameAndColourForm::ShowListenedColour(const sChannelStripKey& key, eLCDBacklightColours colour)
{
    if (key != mListenedKey)
    {
        LOG_ERROR("Listening to wrong channel strip key");
    }
    GetColourSelect()->SetSelectedColour(colour);
}
