/*
 * Lets the user compose a custom meter layout by dragging strips from source frames into a
 * destination grid, and hands the result to the metering manager of one index. The manager's saved
 * rows are the reference: Load copies them into the destination, and ValidateState compares the
 * two after edits to decide whether Apply is enabled. Apply sends the destination's layout out by
 * signal, while Reset loads the saved one again. Changes of the input or mixer configuration
 * refill the source frames and leave the destination as it is.
 */
#include "Oru-Core/TouchScreen/Forms/CustomMeteringEditMenu.h"

#include "Common/Shared/TextStyles.h"
#include "Oru-Core/Components/Binding/TranslationContexts.h"
#include "Oru-Core/Components/ChannelStrips/ChannelStripWidget.h"
#include "Oru-Core/Components/ChannelStrips/StripLayoutManager.h"
#include "Oru-Core/Components/Controls/SwitchWidget.h"
#include "Oru-Core/Components/Frames/FormRows.h"
#include "Oru-Core/Components/Frames/Tab.h"
#include "Oru-Core/Components/Frames/TabWidget.h"
#include "Oru-Core/Holder/OruUIManagerHolder.h"
#include "Oru-Core/TouchScreen/Forms/FXStripVisibility.h"
#include "Oru-Core/TouchScreen/Forms/FormRowHelpers.h"
#include "Oru-Core/TouchScreen/Forms/PageTabStyles.h"
#include "Oru-Core/UIModel/Channels/Channel.h"
#include "Oru-Core/UIModel/Channels/ChannelManager.h"

namespace
{
using namespace FormRow;

QWidget* MakeExtras(QWidget* parent, const sFormRow&)
{
    return new cStripDragSourcesFrame(true, parent);
}

QWidget* MakeDestination(QWidget* parent, const sFormRow&)
{
    // The grid takes its limits from the same constants that Load uses to cut off a larger stored
    // view, so the two must stay in step.
    return new cStripLayoutManager(false, cCustomMeteringEditMenu::kStripsPerRow, cCustomMeteringEditMenu::kRows,
                                   false, true, true, true, parent);
}

// The sources above (the tabs and the empty strip beside them), the two destination rows below with the row and
// apply buttons at their right.
const sFormRow kRows[] = {
    Made("mSourceTabWidget", nullptr, 5, 5, 683, 303, &MakeFormRowWidget<cTabWidget>),
    Made("mExtrasWidget", nullptr, 691, 5, 84, 303, &MakeExtras),
    Panel("mDestinationPanel", nullptr, 41, 308, 647, 187, 3),
    Made("mDestination", "mDestinationPanel", 4, 4, 639, 179, &MakeDestination),
    Switch("mRemoveRowButton", nullptr, 691, 308, 84, 30, LED_GREY_STYLE, nullptr, FORM_ROW_FIXED_SIZE),
    Switch("mAddRowButton", nullptr, 691, 341, 84, 30, LED_GREY_STYLE, nullptr, FORM_ROW_FIXED_SIZE),
    Made("mIconsFrame", nullptr, 691, 374, 84, 55, &MakePlainWidget),
    Switch("mApplyButton", nullptr, 691, 432, 84, 30, LED_GREEN_STYLE, nullptr, FORM_ROW_FIXED_SIZE),
    Switch("mResetButton", nullptr, 691, 465, 84, 30, LED_RED_STYLE, nullptr, FORM_ROW_FIXED_SIZE),
};
const sFormRowTable kTable = Table("Custom Meter Editor", "cCustomMeteringEditMenu", kRows);

cCustomMeteringManager* Manager(const cOruUIManagerHolder* holder, UBYTE index)
{
    return holder->GetCustomMeteringManager(index);
}

// Calls the given getters in the order listed and joins their results, so that order is also the
// order of the strips in a frame. Without a channel manager the list is empty.
QList<cChannel*> Channels(const cOruUIManagerHolder* holder,
                          std::initializer_list<QList<cChannel*> (cChannelManager::*)() const> lists)
{
    QList<cChannel*> channels;
    if (cChannelManager* manager = holder->GetChannelManager())
    {
        for (auto list : lists)
        {
            channels += (manager->*list)();
        }
    }
    return channels;
}
} // namespace

// Builds the rows first, since the getters used below look their widgets up in them. The sources
// are filled before they go on tabs, and the saved layout is loaded before the first
// ValidateState.
cCustomMeteringEditMenu::cCustomMeteringEditMenu(cOruUIManagerHolder* holder, UBYTE index, QWidget* parent)
    : cFormBase(parent)
    , mHolder(holder)
    , mIndex(index)
{
    SetHelpTag(QStringLiteral("CustomMetersSetup"));
    if (objectName().isEmpty())
    {
        setObjectName(QStringLiteral("cCustomMeteringEditMenu"));
    }
    resize(780, 505);
    setAcceptDrops(true);
    mRows = new cFormRows(kTable, this, sFormRowContext());
    const sTextStyle* white = SharedTextStyle(TEXT_STYLE_SWISS_BLACK_CONDENSED_12_WHITE);
    const sTextStyle* black = SharedTextStyle(TEXT_STYLE_SWISS_BLACK_CONDENSED_12_BLACK);
    const sTextStyle* grey = SharedTextStyle(TEXT_STYLE_SWISS_BLACK_CONDENSED_12_GREY);
    GetApplyButton()->SetLabel(cUICommonTr::tr("Apply", "Button label"), white, black, grey);
    GetResetButton()->SetLabel(cUICommonTr::tr("Cancel", "Button label"), white, black, grey);
    // The row buttons' longer labels in the smaller size.
    const sTextStyle* smallWhite = SharedTextStyle(TEXT_STYLE_SWISS_BLACK_CONDENSED_8_WHITE);
    const sTextStyle* smallGrey = SharedTextStyle(TEXT_STYLE_SWISS_BLACK_CONDENSED_8_LIGHT_GREY);
    GetRemoveRowButton()->SetLabel(tr("Remove Row"), smallWhite, smallWhite, smallGrey);
    GetAddRowButton()->SetLabel(tr("Add Row"), smallWhite, smallWhite, smallGrey);

    cStripLayoutManager* destination = GetDestination();
    // Qt calls the slots of one signal in the order they were connected. The row is therefore
    // already gone when ValidateState compares the layouts; swapped, Apply would reflect the state
    // before the touch. The same holds for Add Row below.
    connect(GetRemoveRowButton(), &cSwitchWidget::Released, destination, &cStripLayoutManager::DeleteLastRow);
    connect(GetRemoveRowButton(), &cSwitchWidget::Released, this, &cCustomMeteringEditMenu::ValidateState);
    connect(GetAddRowButton(), &cSwitchWidget::Released, destination, &cStripLayoutManager::AddNextRow);
    connect(GetAddRowButton(), &cSwitchWidget::Released, this, &cCustomMeteringEditMenu::ValidateState);
    // The signal's flag goes straight to setDisabled: true at the row limit turns the button off,
    // false turns it on again.
    connect(destination, &cStripLayoutManager::AtMaxNumberOfRows, GetAddRowButton(), &QWidget::setDisabled);
    connect(GetApplyButton(), &cSwitchWidget::Released, this, &cCustomMeteringEditMenu::Apply);
    // Connected before RequestClose, so the saved layout is back in place by the time the menu is
    // asked to close.
    connect(GetResetButton(), &cSwitchWidget::Released, this, &cCustomMeteringEditMenu::Reset);
    connect(GetResetButton(), &cSwitchWidget::Released, this, &cCustomMeteringEditMenu::RequestClose);

    // A default key stands for no channel, which makes this the empty strip that can be dragged in
    // as a gap.
    GetExtrasFrame()->InsertSourceStrip(
        0, new cChannelStripWidget(sChannelStripKey(), true, true, true, cChannelStripWidget::kNarrowStyle, GetExtrasFrame()),
        QPoint(25, 95));
    GetExtrasFrame()->SetDropConsumer(destination);

    // Made without a parent, so until something takes them over they belong to this menu; the
    // destructor relies on this.
    mInputsFrame = new cStripDragSourcesFrame(true);
    mFXFrame = new cStripDragSourcesFrame(true);
    mMixFrame = new cStripDragSourcesFrame(true);
    for (cStripDragSourcesFrame* frame : {mInputsFrame, mFXFrame, mMixFrame})
    {
        frame->SetDropConsumer(destination);
    }
    // The first fill goes through the same slots that later follow the holder's signals, so both
    // give the same strips in the same order.
    InputConfigurationChanged();
    MixerConfigurationChanged();

    auto* group = new cTabGroup;
    // The macro only marks the words for translation; the actual lookup is the tr call in the
    // loop, which has to use the same context for a match.
    const std::pair<const char*, cStripDragSourcesFrame*> tabs[] = {
        {QT_TRANSLATE_NOOP("cUICommonTr", "Inputs"), mInputsFrame},
        {QT_TRANSLATE_NOOP("cUICommonTr", "FX"), mFXFrame},
        {QT_TRANSLATE_NOOP("cUICommonTr", "Mix/PAFL"), mMixFrame},
    };
    for (const auto& tab : tabs)
    {
        auto* made = new cTab(cUICommonTr::tr(tab.first, "Tab label"), tab.second);
        made->setObjectName(made->GetLabel() + QStringLiteral(" Tab"));
        group->AddTab(made);
    }
    cTabWidget* sources = GetSourceTabWidget();
    sources->Setup(35, 0, StripSourceTabStyle());
    sources->AddTabGroup(group);
    sources->ShowTabGroup(group);

    connect(mHolder, &cOruUIManagerHolder::MixerConfigurationChanged, this,
            &cCustomMeteringEditMenu::MixerConfigurationChanged);
    connect(mHolder, &cOruUIManagerHolder::InputConfigurationChanged, this,
            &cCustomMeteringEditMenu::InputConfigurationChanged);

    // Called directly because the manager's signal reports only later changes; without it the
    // editor would start empty although a view is saved.
    SavedStateHasChanged(SavedLayout());
    // With no manager for this index, SavedLayout answers with no rows and RequestSaveChanges is
    // not connected here.
    if (cCustomMeteringManager* manager = Manager(mHolder, mIndex))
    {
        connect(this, &cCustomMeteringEditMenu::RequestSaveChanges, manager, &cCustomMeteringManager::SaveState);
        connect(manager, &cCustomMeteringManager::SavedStateHasChanged, this,
                &cCustomMeteringEditMenu::SavedStateHasChanged);
    }
    ValidateState();
    // Drops change the destination without passing through this class, so this signal is what
    // keeps the Apply button up to date with them.
    connect(destination, &cStripLayoutManager::DropOperationChangedInternalState, this,
            &cCustomMeteringEditMenu::ValidateState);
}

cCustomMeteringEditMenu::~cCustomMeteringEditMenu()
{
    // The frames not shown on a tab have no parent.
    for (cStripDragSourcesFrame* frame : {mInputsFrame, mFXFrame, mMixFrame})
    {
        // A frame that has a parent is deleted by it, as Qt does for child objects; deleting it
        // here as well would be wrong, and skipping a parentless one would leak it.
        if (!frame->parent())
        {
            delete frame;
        }
    }
}

cStripLayoutManager* cCustomMeteringEditMenu::GetDestination() const
{
    return mRows->Get<cStripLayoutManager>("mDestination");
}

cStripDragSourcesFrame* cCustomMeteringEditMenu::GetExtrasFrame() const
{
    return mRows->Get<cStripDragSourcesFrame>("mExtrasWidget");
}

cTabWidget* cCustomMeteringEditMenu::GetSourceTabWidget() const
{
    return mRows->Get<cTabWidget>("mSourceTabWidget");
}

cSwitchWidget* cCustomMeteringEditMenu::GetApplyButton() const
{
    return mRows->Get<cSwitchWidget>("mApplyButton");
}

cSwitchWidget* cCustomMeteringEditMenu::GetResetButton() const
{
    return mRows->Get<cSwitchWidget>("mResetButton");
}

cSwitchWidget* cCustomMeteringEditMenu::GetAddRowButton() const
{
    return mRows->Get<cSwitchWidget>("mAddRowButton");
}

cSwitchWidget* cCustomMeteringEditMenu::GetRemoveRowButton() const
{
    return mRows->Get<cSwitchWidget>("mRemoveRowButton");
}

// Asks the manager afresh on each call and keeps no copy, so comparisons always use the rows it
// holds at that moment.
tMeteringViewRows cCustomMeteringEditMenu::SavedLayout() const
{
    cCustomMeteringManager* manager = Manager(mHolder, mIndex);
    return manager ? manager->GetRows() : tMeteringViewRows();
}

// Rebuilds the frame from nothing: the old strips are cleared and each channel gets a new one,
// numbered by its place in the list.
void cCustomMeteringEditMenu::FillFrame(cStripDragSourcesFrame* frame, const QList<cChannel*>& channels)
{
    frame->Clear();
    for (int i = 0; i < channels.size(); ++i)
    {
        auto* strip =
            new cChannelStripWidget(channels.at(i), true, true, true, cChannelStripWidget::kNarrowStyle, frame);
        // Fills the grid left to right, then down, with gaps of 2 pixels. With 16 columns, channel
        // 18 lands in column 2 of row 1; for a strip of 40 x 90 that is the point (84, 92).
        frame->InsertSourceStrip(static_cast<UBYTE>(i), strip,
                                 QPoint((i % kSourceColumns) * (strip->width() + 2), (i / kSourceColumns) * (strip->height() + 2)));
        // An FX send or return is offered while its unit (a pair of channels each) takes the short path.
        const eChannelKind kind = channels.at(i)->GetKind();
        if (kind == CHANNEL_KIND_FX_SEND || kind == CHANNEL_KIND_FX_RETURN)
        {
            // Whole-number division maps channel pairs to units: indexes 4 and 5 both give unit 2.
            FXStripVisibility::Follow(mHolder->GetFXRack(), strip, channels.at(i)->GetIndex() / 2,
                                      kind == CHANNEL_KIND_FX_SEND ? FXStripVisibility::FX_SEND
                                                                   : FXStripVisibility::FX_RETURN);
        }
    }
}

void cCustomMeteringEditMenu::InputConfigurationChanged()
{
    FillFrame(mInputsFrame, Channels(mHolder, {&cChannelManager::GetActiveInputChannels}));
}

void cCustomMeteringEditMenu::MixerConfigurationChanged()
{
    // Sends come before returns in the FX frame, and mixes before monitors in the other one. The
    // inputs are left out because they have a signal and slot of their own.
    FillFrame(mFXFrame, Channels(mHolder, {&cChannelManager::GetActiveFXSendChannels,
                                           &cChannelManager::GetActiveFXReturnChannels}));
    FillFrame(mMixFrame,
              Channels(mHolder, {&cChannelManager::GetActiveMixChannels, &cChannelManager::GetMonitorChannels}));
}

// Replaces the whole content of the destination. Strips beyond the last column are dropped, and no
// stored rows leave it cleared.
void cCustomMeteringEditMenu::Load(const tMeteringViewRows& rows)
{
    cStripLayoutManager* destination = GetDestination();
    destination->ClearRows();
    // A stored view larger than the two rows of 16 is shown as far as it fits.
    const int count = std::min<int>(rows.size(), kRows);
    for (int r = 0; r < count; ++r)
    {
        const QList<sChannelStripKey>& keys = rows.at(r);
        for (int p = 0; p < keys.size() && p < kStripsPerRow; ++p)
        {
            destination->AddStrip(keys.at(p), static_cast<UBYTE>(r), static_cast<UBYTE>(p));
        }
        // The first row is used without being added, so one is added only between rows: two stored
        // rows need one call, made after row 0 is filled.
        if (r < count - 1)
        {
            destination->AddNextRow();
        }
    }
}

// Runs at construction and whenever the manager reports a new saved view. It replaces whatever the
// editor shows, edits not yet applied included.
void cCustomMeteringEditMenu::SavedStateHasChanged(tMeteringViewRows rows)
{
    Load(rows);
    ValidateState();
}

// Compares whole layouts, not a changed flag, so dragging a strip away and back to its place
// disables Apply again.
void cCustomMeteringEditMenu::ValidateState()
{
    GetApplyButton()->setEnabled(GetDestination()->GetStripLayout() != SavedLayout());
}

// Answers false while the editor holds changes that are not saved, by the same comparison that
// enables Apply.
bool cCustomMeteringEditMenu::CanChangeTab()
{
    return GetDestination()->GetStripLayout() == SavedLayout();
}

// The layout is read and sent before the close request, so nothing that closing sets off can alter
// what is saved.
void cCustomMeteringEditMenu::Apply()
{
    emit RequestSaveChanges(GetDestination()->GetStripLayout());
    emit RequestClose();
}

void cCustomMeteringEditMenu::Reset()
{
    const tMeteringViewRows saved = SavedLayout();
    // Loading rebuilds every strip, so it is skipped when nothing differs.
    if (GetDestination()->GetStripLayout() != saved)
    {
        Load(saved);
    }
    ValidateState();
}

void cCustomMeteringEditMenu::IsOpenHasChanged(bool open)
{
    // Dragging works only while the menu is open; the empty strip's frame too, so that no closed menu takes drops.
    for (cStripDragProducer* producer : std::initializer_list<cStripDragProducer*>{
             mInputsFrame, mFXFrame, mMixFrame, GetExtrasFrame(), GetDestination()})
    {
        producer->SetDragBlocked(!open);
    }
}
