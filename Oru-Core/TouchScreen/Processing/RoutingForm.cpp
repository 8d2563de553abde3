/*
 * Shows how the selected channel is routed: tabs of tiles, one tile per channel that can be paired
 * with it, and controls for the pair made by the selected tile. ChangeChannel sets mChannel, links
 * the tiles and picks the tab group, while RoutingWidgetTouched sets mSelected. Both refresh the
 * panel and have the bound rows follow, which brings control back to Target to name the engine
 * parameters. The tabs must exist before the tiles and the direct-output rows, the rows before
 * anything that clears a selection, and the direct-output text before the context menu.
 */
#include "Oru-Core/TouchScreen/Processing/RoutingForm.h"

#include "Common/AddressBook/EngineObjectNames.h"
#include "Common/Shared/TextStyles.h"
#include "Oru-Core/Components/Binding/SwitchControl.h"
#include "Oru-Core/Components/Binding/SwitchControlDriverWrapper.h"
#include "Oru-Core/Components/Binding/TranslationContexts.h"
#include "Oru-Core/Components/Binding/UserControlDriverWrapper.h"
#include "Oru-Core/Components/Controls/FaderWidget.h"
#include "Oru-Core/Components/Controls/PanWidget.h"
#include "Oru-Core/Components/Controls/RotaryWidget.h"
#include "Oru-Core/Components/Controls/SwitchWidget.h"
#include "Oru-Core/Components/Controls/ValueWidget.h"
#include "Oru-Core/Components/Frames/BlockingWidget.h"
#include "Oru-Core/Components/Frames/FormRows.h"
#include "Oru-Core/Components/Frames/ListSelectionWidget.h"
#include "Oru-Core/Components/Frames/PermissionBlockingWidget.h"
#include "Oru-Core/Components/Frames/SouthToolbarContextMenu.h"
#include "Oru-Core/Components/Frames/StyledPanel.h"
#include "Oru-Core/Components/Frames/Tab.h"
#include "Oru-Core/Components/Frames/TabWidget.h"
#include "Oru-Core/Components/Pictures/SwitchStyle.h"
#include "Oru-Core/Components/Pictures/TextDisplay.h"
#include "Oru-Core/Components/Services/ExternalControllerManagerBase.h"
#include "Oru-Core/Components/Services/OruUIUtility.h"
#include "Oru-Core/Holder/OruUIManagerHolder.h"
#include "Oru-Core/Managers/UIUserProfileManager.h"
#include "Oru-Core/TouchScreen/Forms/FormRowHelpers.h"
#include "Oru-Core/TouchScreen/Forms/PageTabStyles.h"
#include "Oru-Core/TouchScreen/Forms/UnitStatus.h"
#include "Oru-Core/TouchScreen/Processing/DirectOutSourceSelectMenu.h"
#include "Oru-Core/TouchScreen/Processing/RoutingWidget.h"
#include "Oru-Core/UIModel/Channels/Channel.h"
#include "Oru-Core/UIModel/Channels/ChannelManager.h"
#include "Oru-Core/UIModel/Channels/ChannelModelConfiguration.h"
#include "Oru-Core/UIModel/Channels/RoutingManager.h"

#include <QCoreApplication>


namespace
{
constexpr int kLabelStyle = TEXT_STYLE_SWISS_BLACK_CONDENSED_12_WHITE;
// The direct output's level is shown as its description formats it.
constexpr sKivCCFormat kValueFormat = sDirectOutputParameters::kLevel.mFormat;
// "DCA/Mute Option".
const auto kDCAMutePermission = static_cast<eUserPermissions>(24);

// The rows of the send panel follow the selected tile's pair (which of its routing parameters each shows, the
// routing manager names); the DCA switch, the send source and the direct output follow the selected channel.
// A switch or fader-law level that follows the channel, the follower naming its target (and partner).
constexpr sFormRowBinding ChannelSwitch(const char* driver, UBYTE follow)
{
    return {FORM_DRIVER_SWITCH, driver, "", 0, FORM_LINK_BOTH_WAYS, false, {}, 0, 0, 0, 0, M_FORM_DRIVER_VALUE, follow};
}
constexpr sFormRowBinding ChannelLevel(const char* driver)
{
    // FORM_DRIVER_FADER_LAW is more than the driver type here: Target recognises the direct-output
    // rows by it. The partner flag is there because a stereo input drives two outputs.
    return {FORM_DRIVER_FADER_LAW, driver, "", 0, FORM_LINK_BOTH_WAYS, false, kValueFormat, 0, 255, 0, 0,
            M_FORM_DRIVER_VALUE, FORM_FOLLOW_CHANNEL | FORM_FOLLOW_PARTNER};
}

// The send panel and the DCA's fader-to-zero panel; what they bind to follows the selected pair and channel.
const sFormRow kRows[] = {
    {"mControlPanel", FORM_ROW_PANEL, nullptr, 695, 50, 60, 411, 8, nullptr, nullptr, FORM_ROW_HIDDEN, {}, nullptr},
    {"mPrePostSwitch", FORM_ROW_SWITCH, "mControlPanel", 5, 55, 50, 40, ROUNDED_GREEN_STYLE,
     QT_TRANSLATE_NOOP("cRoutingForm", "Pre"), nullptr, 0,
     cRoutingWidget::PairSwitch("RoutingForm_PrePostDriver", cRoutingWidget::ROUTING_PRE_POST), nullptr},
    {"mPanLabel", FORM_ROW_TEXT, "mControlPanel", 0, 110, 60, 26, kLabelStyle, QT_TRANSLATE_NOOP("cRoutingForm", "Pan"),
     nullptr, 0, {}, nullptr},
    {"mPanValue", FORM_ROW_MADE, "mControlPanel", 5, 145, 50, 40, 0, nullptr, nullptr, 0,
     cRoutingWidget::PairLevel("RoutingForm_PanDriver", cRoutingWidget::ROUTING_PAN, 0, cRoutingWidget::kPanMaximum, 0),
     MakeFormRowWidget<cPanWidget>},
    {"mSendLabel", FORM_ROW_TEXT, "mControlPanel", 0, 210, 60, 26, kLabelStyle,
     QT_TRANSLATE_NOOP("cRoutingForm", "Send"), nullptr, 0, {}, nullptr},
    {"mSendValue", FORM_ROW_MADE, "mControlPanel", 5, 245, 50, 40, 0, nullptr, nullptr, 0,
     cRoutingWidget::PairLevel("RoutingForm_SendLevelDriver", cRoutingWidget::ROUTING_LEVEL, cRoutingWidget::kSendMinimum,
               cRoutingWidget::kSendMaximum, 1),
     MakeFormRowWidget<cRotaryWidget>},
    {"mOnSwitch", FORM_ROW_SWITCH, "mControlPanel", 5, 310, 50, 40, ROUNDED_GREEN_STYLE,
     QT_TRANSLATE_NOOP("cRoutingForm", "On"), nullptr, 0,
     cRoutingWidget::PairSwitch("RoutingForm_AssignDriver", cRoutingWidget::ROUTING_ASSIGN), nullptr},
    // The touch-and-turn control scrolls the list; the state below carries the chosen tap point.
    {"mSourceSelect", FORM_ROW_LIST_SELECTION, nullptr, 660, 5, 126, 40, kLabelStyle, nullptr, nullptr,
     FORM_ROW_HIDDEN,
     {FORM_DRIVER_LIST, "AuxSendSourceListBoxDriver", nullptr, 0, FORM_LINK_BOTH_WAYS, false, {}, 0, 0, 0, 0},
     nullptr},
    {"mSourceSelectState", FORM_ROW_STATE, nullptr, 0, 0, 0, 0, 0, nullptr, nullptr, 0,
     ChannelSwitch("AuxSendSourceSelectDriver", FORM_FOLLOW_CHANNEL | FORM_FOLLOW_PARTNER), nullptr},
    {"mDCAZeroPanel", FORM_ROW_PANEL, nullptr, 664, 404, 121, 106, 8, nullptr, nullptr, FORM_ROW_HIDDEN, {},
     nullptr},
    {"mDCAZeroLabel", FORM_ROW_TEXT, "mDCAZeroPanel", 0, 15, 121, 36, kLabelStyle,
     QT_TRANSLATE_NOOP("cRoutingForm", "DCA Fader\n to Zero dB"), nullptr, 0, {}, nullptr},
    {"mDCAZeroSwitch", FORM_ROW_SWITCH, "mDCAZeroPanel", 35, 55, 50, 40, ROUNDED_GREEN_STYLE,
     QT_TRANSLATE_NOOP("cRoutingForm", "On"), nullptr, 0, ChannelSwitch("RoutingForm_DCAZeroDriver", FORM_FOLLOW_CHANNEL),
     nullptr},
};
// BuildControls and BuildSourceSelect fetch these rows by name, so a row renamed in the table must
// be renamed there too. The third field names the panel a row sits in.
const sFormRowTable kTable = {"Routing Page", "cRoutingForm", kRows, sizeof kRows / sizeof kRows[0]};

// The "Direct Out" tab of an input: the direct-output level's fader and value, and the outputs' source.
const sFormRow kDirectOutRows[] = {
    {"mMainSendLevelFader", FORM_ROW_MADE, nullptr, 305, 135, 45, 200, 0, nullptr, nullptr, 0,
     ChannelLevel("RoutingForm_MainSendLevelDriver"), MakeFormRowWidget<cFaderWidget>},
    {"mMainSendLevelValue", FORM_ROW_VALUE, nullptr, 290, 340, 75, 50, TEXT_STYLE_SWISS_BLACK_CONDENSED_16_WHITE,
     nullptr, nullptr, 0, ChannelLevel("RoutingForm_MainSendLevelValueDriver"), nullptr},
    {"mDirectOutSource", FORM_ROW_TEXT, nullptr, 290, 400, 75, 40, kLabelStyle, nullptr, nullptr, 0, {}, nullptr},
};
// A second table, because these rows live on the Direct Out tab's page and not on the form.
// FollowChannel therefore has to tell both sets of rows about a new channel.
const sFormRowTable kDirectOutTable = {"Routing Page Direct Out", "cRoutingForm", kDirectOutRows,
                                       sizeof kDirectOutRows / sizeof kDirectOutRows[0]};
// The tap point of an aux's or FX send's sources ("Send Source Select, <type> <nn> <side>").
constexpr UWORD kSendSourcePoint = sSourceSelectParameters::P_SOURCE;

// The side is "Left" or "Right" for a stereo channel, which has one such object per side, and an
// empty string for a mono one.
QByteArray SendSourceSelectName(const cChannel* channel, const char* side)
{
    return QByteArray(cChannelModelConfiguration::Current()->UnitPathPrefix().c_str()) +
           MixObjectName(OBJECT_SEND_SOURCE_SELECT, channel->GetChannelTypeName(), channel->GetNumber(), side).c_str();
}

// A range test on the strip types, so it relies on their order in the enum: a type inserted
// between the mono aux and the stereo FX send would be accepted too. A null channel is tested as
// STRIP_NONE.
bool TakesSendSource(const cChannel* channel)
{
    const eChannelStripType type = channel ? channel->GetChannelStripType() : STRIP_NONE;
    return type >= STRIP_MONO_AUX && type <= STRIP_STEREO_FX_SEND;
}

// The direct output's level parameter, and the name of an input's direct output (by its number from 1).
constexpr const sParameterDescriptor& kDirectOutLevel = sDirectOutputParameters::kLevel;

QByteArray DirectOutputName(int number)
{
    // The object index starts at 0: number 5 names the object with index 4. Target passes
    // GetIndex() + 1, so the channel with index 4 arrives here as 5 and its stereo partner as 6.
    return ChannelModelUnitPrefix() + ObjectName(OBJECT_INPUT_DIRECT_OUTPUT, number - 1).c_str();
}

// The tab order of a row's categories, and the order the tiles are built in.
const int kTabOrder[] = {0, 1, 2, 6, 3, 5, 4, 7, 8};
// Holds the categories 0 to 7 once each. One left out would have a tab without tiles, and one
// listed twice would get two tiles in the same place for each channel.
const int kBuildOrder[] = {0, 2, 6, 1, 3, 5, 4, 7};

// Null without a holder. The callers test the result and then go without the routing table.
cRoutingManager* Routing(const cOruUIManagerHolder* holder)
{
    return holder ? holder->GetRoutingManager() : nullptr;
}

// Groups, auxes and matrices mix mono and stereo channels on one tab and take the mono type's
// name; the mains take the stereo type's name.
QString CategoryLabel(int category)
{
    switch (category)
    {
    case ROUTING_INPUTS:
        return cOruUIUtility::GetChannelTypeName(STRIP_INPUT, false, false);
    case ROUTING_FX_RETURNS:
        return cOruUIUtility::GetChannelTypeName(STRIP_FX_RETURN, false, false);
    case ROUTING_GROUPS:
        return cOruUIUtility::GetChannelTypeName(STRIP_MONO_GROUP, false, false);
    case ROUTING_AUXES:
        return cOruUIUtility::GetChannelTypeName(STRIP_MONO_AUX, false, false);
    case ROUTING_MATRICES:
        return cOruUIUtility::GetChannelTypeName(STRIP_MONO_MATRIX, false, false);
    case ROUTING_MAINS:
        return cOruUIUtility::GetChannelTypeName(STRIP_STEREO_MAIN, false, false);
    case ROUTING_FX_SENDS:
        return cUICommonTr::tr("FX", "Tab label");
    case ROUTING_DCAS:
        return cOruUIUtility::GetChannelTypeName(STRIP_DCA, false, false);
    default:
        return QString();
    }
}

// The order of the returned list is the order of the tiles on the page. Without a holder or
// channel manager the list is empty, and the page is built without tiles.
QList<cChannel*> ChannelsOf(const cOruUIManagerHolder* holder, int category)
{
    cChannelManager* channels = holder ? holder->GetChannelManager() : nullptr;
    if (!channels)
    {
        return {};
    }
    // Joins two types into one list, the first type's channels ahead of the second's.
    const auto two = [channels](eChannelStripType first, eChannelStripType second) {
        return channels->GetChannels(first) + channels->GetChannels(second);
    };
    switch (category)
    {
    case ROUTING_INPUTS:
        return channels->GetActiveInputChannels();
    case ROUTING_FX_RETURNS:
        return channels->GetActiveFXReturnChannels();
    case ROUTING_GROUPS:
        return two(STRIP_MONO_GROUP, STRIP_STEREO_GROUP);
    case ROUTING_AUXES:
        return two(STRIP_MONO_AUX, STRIP_STEREO_AUX);
    case ROUTING_MATRICES:
        return two(STRIP_MONO_MATRIX, STRIP_STEREO_MATRIX);
    case ROUTING_MAINS:
        // Stereo goes first here, unlike the groups, auxes and matrices, so a stereo main's tile
        // stands ahead of the mono main's.
        return two(STRIP_STEREO_MAIN, STRIP_MONO_MAIN);
    case ROUTING_FX_SENDS:
        return channels->GetActiveFXSendChannels();
    case ROUTING_DCAS:
        return channels->GetDCAChannels();
    default:
        return {};
    }
}
} // namespace

cRoutingForm::cRoutingForm(cOruUIManagerHolder* holder, QWidget* parent)
    : cFormBase(parent)
    , mHolder(holder)
{
    setObjectName(QStringLiteral("cRoutingForm"));
    SetHelpTag(QStringLiteral("Routing"));
    resize(790, 510);
    // The order of the five steps matters: the tiles are children of the tab pages, the
    // direct-output rows stand on the Direct Out tab's page, and the context menu writes its
    // source text into one of those rows.
    BuildTabs();
    BuildTiles();
    BuildControls();
    BuildDirectOut();
    BuildContextMenu();
    if (cUIUserProfileManager* profiles = holder ? holder->GetUserProfileManager() : nullptr)
    {
        connect(profiles, &cUIUserProfileManager::PermissionChanged, this, &cRoutingForm::PermissionChanged);
    }
    // Gives the panel its state for no selection. Without a holder ChangeChannel is not called
    // below, so this is then the evaluation that counts.
    EvaluateControlPanel();
    if (holder)
    {
        connect(holder, &cOruUIManagerHolder::MixerConfigurationChanged, this,
                &cRoutingForm::MixerConfigurationChanged);
        // Direct, so that the slot has finished before the emitter goes on: mChannel must be
        // dropped while the old channels still exist, and a queued call could come after they are
        // gone.
        connect(holder, &cOruUIManagerHolder::ChannelManagerAboutToChange, this,
                &cRoutingForm::ChannelManagerAboutToChange, Qt::DirectConnection);
        connect(holder, &cOruUIManagerHolder::ChannelChanged, this, &cRoutingForm::ChangeChannel);
        // Takes up the channel that was selected before this form connected, for which no signal
        // will come.
        ChangeChannel(holder->GetSelectedChannel());
    }
}

cRoutingForm::~cRoutingForm() = default;

// A null channel gives ROUTING_NONE. ChangeChannel turns away results from kCategories upwards, so
// what passes is a valid row of mTabGroups.
int cRoutingForm::CategoryOf(const cChannel* channel)
{
    return channel ? static_cast<int>(cRoutingManager::GetRoutingChannelIndex(channel->GetChannelStripType()))
                   : static_cast<int>(ROUTING_NONE);
}

// Makes one tab per tile category and one group per kind of selected channel. A group takes the
// tabs whose byte in its routing table row is not zero, in the order of kTabOrder: a row with
// bytes 3 and 6 set shows category 6 before category 3.
void cRoutingForm::BuildTabs()
{
    mTabWidget = new cTabWidget(this);
    mTabWidget->setGeometry(0, 0, 655, 510);
    mTabWidget->Setup(40, 0, SharedBarTabStyle());
    mTabWidget->SetPaneContentsMargins(0, 0, 0, 0);
    for (int category = 0; category < kTileCategories; ++category)
    {
        const QString label = CategoryLabel(category);
        // One tab object is shared by the groups that list it, so its tiles are built once and
        // linked to another channel when the selection changes.
        mCategoryTabs[category] = new cTab(label, new QWidget(mTabWidget));
    }
    mDirectOutTab = new cTab(tr("Direct Out", "Tab label"), new QWidget(mTabWidget));
    cRoutingManager* routing = Routing(mHolder);
    for (int row = 0; row < kCategories; ++row)
    {
        mTabGroups[row] = new cTabGroup;
        // Without a routing manager the groups get no category tabs; the input row still gets its
        // Direct Out tab.
        const UBYTE* bytes = routing ? routing->GetRoutingTableRow(row) : nullptr;
        for (int category : kTabOrder)
        {
            // mCategoryTabs has no entry from kTileCategories upwards, so the bound keeps the
            // further entries of kTabOrder from being used as an index into it.
            if (bytes && bytes[category] && category < kTileCategories)
            {
                mTabGroups[row]->AddTab(mCategoryTabs[category]);
            }
        }
        if (row == ROUTING_INPUTS)
        {
            mTabGroups[row]->AddTab(mDirectOutTab);
        }
        mTabWidget->AddTabGroup(mTabGroups[row]);
    }
    // Connected after the groups are added: TabChanged can reach ClearSelection, which uses mRows,
    // and BuildControls has not made those yet.
    connect(mTabWidget, &cTabControllerAbstractQWidget::TabChanged, this, &cRoutingForm::TabChanged);
}

// Gives the labels in the order the tabs were added to the group, or an empty list for a row out
// of range.
QStringList cRoutingForm::TabLabels(int row) const
{
    QStringList labels;
    if (row >= 0 && row < kCategories)
    {
        for (const cTab* tab : mTabGroups[row]->GetTabs())
        {
            labels << tab->GetLabel();
        }
    }
    return labels;
}

// Runs in the constructor and again after a configuration change. It only appends to mTiles, so
// the lists must be emptied before a second run.
void cRoutingForm::BuildTiles()
{
    for (int category : kBuildOrder)
    {
        QWidget* page = mCategoryTabs[category]->GetPage();
        const QList<cChannel*> channels = ChannelsOf(mHolder, category);
        for (int i = 0; i < channels.size(); ++i)
        {
            // The page is the tile's parent and owns it; mTiles keeps plain pointers for lookup
            // and for deleting the tiles early.
            auto* tile = new cRoutingWidget(mHolder, this, page);
            // Fills the grid row by row: tile 0 is at the top left, and tile number kTilesPerRow
            // is the first of the second row.
            tile->setGeometry((i % kTilesPerRow) * cRoutingWidget::kWidth, (i / kTilesPerRow) * cRoutingWidget::kHeight,
                              cRoutingWidget::kWidth, cRoutingWidget::kHeight);
            tile->SetChannel(channels.at(i));
            // Null during construction, where ChangeChannel links the tiles later. After a rebuild
            // with the channel still set, this is the step that links them, as ChangeChannel is
            // not called then.
            tile->SetMixChannel(mChannel);
            connect(tile, &cRoutingWidget::Touched, this, &cRoutingForm::RoutingWidgetTouched);
            // Qt does not show a child added to a parent that is already visible, which matters
            // when the tiles are rebuilt on screen.
            tile->show();
            mTiles[category].append(tile);
        }
    }
}

void cRoutingForm::BuildControls()
{
    sFormRowContext context = FormRow::OnScreen(mHolder, ChannelModelUnitPrefix());
    // Has Target name the object and parameter of a following row, from mSelected and mChannel as
    // they are at the time of the call.
    context.mFollower = [this](const cFormRows&, const sFormRow& row, sFormRowTarget& target) {
        return Target(row, target);
    };
    mRows = new cFormRows(kTable, this, context);
    mControlPanel = mRows->Get<cStyledPanel>("mControlPanel");
    mPrePostSwitch = mRows->Get<cSwitchWidget>("mPrePostSwitch");
    mPanLabel = mRows->Get<cTextDisplay>("mPanLabel");
    mPanValue = mRows->Get<cPanWidget>("mPanValue");
    mSendLabel = mRows->Get<cTextDisplay>("mSendLabel");
    mSendValue = mRows->Get<cRotaryWidget>("mSendValue");
    mOnSwitch = mRows->Get<cSwitchWidget>("mOnSwitch");
    mDCAZeroPanel = mRows->Get<cStyledPanel>("mDCAZeroPanel");
    mDCAZeroSwitch = mRows->Get<cSwitchWidget>("mDCAZeroSwitch");
    mControlPanel->SetTitle(tr("Send"), 40, cStyledPanel::TITLE_TOP, Qt::AlignCenter);
    mDCAZeroPanel->SetTitle(QString(), 0, cStyledPanel::TITLE_TOP, Qt::AlignCenter);
    // The two blockers start open; UpdateSwitchBlocks closes them when the selected tile is
    // blocked.
    mOnBlocker = new cBlockingWidget(mOnSwitch, this);
    mOnBlocker->SetBlocking(false);
    mPrePostBlocker = new cBlockingWidget(mPrePostSwitch, this);
    mPrePostBlocker->SetBlocking(false);
    mPanValue->Setup();
    mSendValue->SetArcType(1);
    mSendValue->SetColour(QColor(255, 0, 0));
    // A finger drags the send level and the pan on the screen as well as the encoder turns them.
    mSendValue->SetAlwaysDrag(true);
    mPanValue->SetAlwaysDrag(true);
    mDCAZeroGuard = new cPermissionBlockingWidget(mDCAZeroSwitch, this, kDCAMutePermission);
    BuildSourceSelect();
}

// Tells what a following row binds to now, or returns false when it has no target. Rows that
// follow the pair are settled first. The others are told apart by kind and driver: the state row
// is the send source, a fader-law row the direct output, and whatever remains counts as the DCA
// switch, so a new row following the channel needs its own test before that.
bool cRoutingForm::Target(const sFormRow& row, sFormRowTarget& target) const
{
    if (row.mBinding.mFollow == FORM_FOLLOW_PAIR)
    {
        return mSelected && mSelected->GetChannel() &&
               cRoutingWidget::RoutingParameterTarget(mHolder, mSelected->GetChannel(), mChannel,
                                                      row.mBinding.mParameter, mSelected->IsPanShown(), target);
    }
    if (!mChannel)
    {
        return false;
    }
    if (row.mKind == FORM_ROW_STATE)
    {
        if (!TakesSendSource(mChannel))
        {
            return false;
        }
        const bool stereo = mChannel->IsStereo();
        // A stereo channel gets its Left object as target and its Right object as partner, so both
        // sides take the same tap point. A mono channel has an empty partner name.
        target = {SendSourceSelectName(mChannel, stereo ? "Left" : ""), kSendSourcePoint,
                  stereo ? SendSourceSelectName(mChannel, "Right") : QByteArray(), kSendSourcePoint};
        return true;
    }
    if (row.mBinding.mDriver == FORM_DRIVER_FADER_LAW)
    {
        if (mChannel->GetChannelStripType() != STRIP_INPUT)
        {
            return false;
        }
        // A stereo pair's level drives its partner's direct output too.
        target = {DirectOutputName(mChannel->GetIndex() + 1), kDirectOutLevel,
                  mChannel->IsStereo() ? DirectOutputName(mChannel->GetIndex() + 2) : QByteArray(), kDirectOutLevel};
        return true;
    }
    if (mChannel->GetChannelStripType() != STRIP_DCA)
    {
        return false;
    }
    target.mObject = ChannelModelUnitPrefix() + ObjectName(OBJECT_DCA_LEVELS_AND_MUTES);
    // The DCAs share one object and have consecutive parameters: the DCA with index 3 uses
    // kDCAZeroParameter + 3.
    target.mParameter = static_cast<UWORD>(kDCAZeroParameter + mChannel->GetIndex());
    return true;
}

void cRoutingForm::BuildSourceSelect()
{
    mSourceSelect = mRows->Get<cListSelectionWidget>("mSourceSelect");
    for (int entry = 0; entry < cDirectOutSourceSelectMenu::kEntries; ++entry)
    {
        mSourceSelect->AddItemNoRefresh(cDirectOutSourceSelectMenu::EntryText(entry), true);
    }
    // The entries were added without a refresh, so the list is updated once for all of them.
    mSourceSelect->UpdateList();
    mSourceSelect->SetCurrentIndex(0);
    mSourceState = mRows->Get<cSwitchState>("mSourceSelectState");
    if (auto* driver = dynamic_cast<cSwitchControlDriverWrapper*>(mRows->Binding("mSourceSelectState")))
    {
        connect(driver, &cSwitchControlDriverWrapper::Pressed, this, &cRoutingForm::RemoteSourceSelectPressed);
    }
    // Connected after the list is filled and set to entry 0; otherwise that first setting could
    // write a tap point to mSourceState as if the user had chosen it.
    connect(mSourceSelect, &cListSelectionWidget::CurrentIndexChanged, this, &cRoutingForm::SourceSelectChanged);
    mSourceGuard = new cPermissionBlockingWidget(mSourceSelect, this, cRoutingWidget::kRoutingPermission);
}

// Passes the user's choice on: the list entry is turned into its tap point, and setting the state
// sends that through the row's binding. A negative point writes nothing.
void cRoutingForm::SourceSelectChanged()
{
    const int point = cDirectOutSourceSelectMenu::SourcePointOfEntry(mSourceSelect->GetCurrentIndex());
    if (mSourceState && point >= 0 && !mShowingRemoteSource)
    {
        mSourceState->SetState(static_cast<UBYTE>(point));
    }
}

// The way back: a tap point received from the driver is turned into its entry and shown in the
// list. A point without an entry leaves the list as it is.
void cRoutingForm::RemoteSourceSelectPressed(UBYTE Pressed)
{
    const int entry = cDirectOutSourceSelectMenu::EntryOfSourcePoint(Pressed);
    if (entry < 0)
    {
        return;
    }
    // SetCurrentIndex can call SourceSelectChanged before it returns. The flag makes that call do
    // nothing, so a received value is not written back to mSourceState.
    mShowingRemoteSource = true;
    mSourceSelect->SetCurrentIndex(entry);
    mShowingRemoteSource = false;
}

void cRoutingForm::BuildDirectOut()
{
    sFormRowContext context = FormRow::OnScreen(mHolder, ChannelModelUnitPrefix());
    context.mFollower = [this](const cFormRows&, const sFormRow& row, sFormRowTarget& target) {
        return Target(row, target);
    };
    mDirectOutRows = new cFormRows(kDirectOutTable, mDirectOutTab->GetPage(), context);
    mDirectOutFader = mDirectOutRows->Get<cFaderWidget>("mMainSendLevelFader");
    mDirectOutValue = mDirectOutRows->Get<cValueWidget>("mMainSendLevelValue");
    mDirectOutSourceText = mDirectOutRows->Get<cTextDisplay>("mDirectOutSource");
    mDirectOutFader->UpdatePixmaps();
    mDirectOutFader->SetAlwaysDrag(true);
}

// Null when the row's binding is not of this driver type, so the result has to be tested. The same
// holds for GetSendLevelDriver.
cSwitchControlDriverWrapper* cRoutingForm::GetAssignDriver() const
{
    return dynamic_cast<cSwitchControlDriverWrapper*>(mRows->Binding("mOnSwitch"));
}

cUserControlDriverWrapper* cRoutingForm::GetSendLevelDriver() const
{
    return dynamic_cast<cUserControlDriverWrapper*>(mRows->Binding("mSendValue"));
}

void cRoutingForm::BuildContextMenu()
{
    mContextMenu = new cSouthToolbarContextMenu(270, 180, this);
    mContextMenu->SetHelpTag(QStringLiteral("DirectOutSourceSetup"));
    mContextMenu->SetConsoleWide(true);
    SetContextMenuLabel(tr("DIR OUT SRC", "Context menu label"));
    mDirectOutMenu = new cDirectOutSourceSelectMenu(mHolder, mContextMenu->GetStyledPanel());
    mDirectOutMenu->setGeometry(0, 0, 270, 180);
    mDirectOutMenu->show();
    AddSubForm(mDirectOutMenu);
    SetSouthToolbarContextMenu(mContextMenu);
    // Disabled until ChangeChannel finds an input selected, since the menu sets the source of the
    // direct outputs.
    SetSouthToolbarContextMenuEnabled(false);
    // Fills the text once by hand; SourcePointChanged keeps it up to date from then on.
    mDirectOutSourceText->SetText(mDirectOutMenu->GetSourceText());
    connect(mDirectOutMenu, &cDirectOutSourceSelectMenu::SourcePointChanged, this,
            &cRoutingForm::DirectSourcePointChanged);
}

cRoutingWidget* cRoutingForm::TileOf(const cChannel* channel) const
{
    for (const QList<cRoutingWidget*>& tiles : mTiles)
    {
        for (cRoutingWidget* tile : tiles)
        {
            // The null test keeps a null argument from matching a tile that has no channel itself.
            if (channel && tile->GetChannel() == channel)
            {
                return tile;
            }
        }
    }
    return nullptr;
}

void cRoutingForm::ChangeChannel(cChannel* Channel)
{
    // A channel without a routing row is ignored, and the page stays on the one before. Choosing
    // the same channel again does nothing, so the selected tile is kept.
    if (!Channel || Channel == mChannel || CategoryOf(Channel) >= kCategories)
    {
        return;
    }
    mChannel = Channel;
    const int row = CategoryOf(mChannel);
    const UBYTE* bytes = Routing(mHolder) ? Routing(mHolder)->GetRoutingTableRow(row) : nullptr;
    // Remembered here because ShowTabGroup may run TabChanged, which sets mSelected to null.
    cRoutingWidget* selected = mSelected;
    for (int category = 0; bytes && category < kTileCategories; ++category)
    {
        // Tiles of categories this row does not list keep their earlier mix channel. The
        // comparison of GetMixChannel with mChannel further down relies on that.
        if (!bytes[category])
        {
            continue;
        }
        for (cRoutingWidget* tile : mTiles[category])
        {
            tile->SetMixChannel(mChannel);
        }
    }
    // Showing the group may announce a tab change (which clears the selection) before it returns.
    cTab* before = mCurrentTab;
    mTabWidget->ShowTabGroup(mTabGroups[row]);
    const bool sameTab = mTabWidget->GetCurrentTab() == before;
    // The selection survives only if the tab stayed, a tile was selected, it is not in the
    // alternate layout, and the loop above linked it to the new channel.
    if (sameTab && selected && !selected->IsAlternateLayout() && selected->GetMixChannel() == mChannel)
    {
        // The same tab stays: the same tile stays selected, now for the new pair.
        selected->SetSelected(false);
        // Deselected first, because RoutingWidgetTouched returns early for a selected tile and the
        // send rows would stay bound to the old pair.
        mSelected = nullptr;
        RoutingWidgetTouched(selected, false);
    }
    else
    {
        // Records the tab now shown. It clears the selection only if the tab is new, so the call
        // after it covers a tab that stayed but whose tile could not.
        TabChanged();
        ClearSelection();
    }
    SetSouthToolbarContextMenuEnabled(mChannel->GetKind() == CHANNEL_KIND_INPUT);
    EvaluateControlPanel();
    FollowChannel();
}

// The comparison makes repeated calls harmless: ChangeChannel calls this directly as well, perhaps
// after the signal has already run it.
void cRoutingForm::TabChanged()
{
    cTab* shown = mTabWidget->GetCurrentTab();
    if (shown != mCurrentTab)
    {
        mCurrentTab = shown;
        ClearSelection();
    }
}

void cRoutingForm::RoutingWidgetTouched(cRoutingWidget* Widget, bool Selected)
{
    // A touch on the selected tile is ignored, so touching cannot deselect it. A tile in the
    // alternate layout cannot be selected.
    if (!Widget || Selected || Widget->IsSelected() || Widget->IsAlternateLayout())
    {
        return;
    }
    if (mSelected)
    {
        mSelected->SetSelected(false);
    }
    mSelected = Widget;
    mSelected->SetSelected(true);
    EvaluateControlPanel();
    UpdateSwitchBlocks();
    // Comes after mSelected is set, because Target reads it to bind the send rows to the new pair.
    mRows->Follow(FORM_FOLLOW_PAIR);
}

void cRoutingForm::ClearSelection()
{
    if (mSelected)
    {
        mSelected->SetSelected(false);
    }
    mSelected = nullptr;
    // With mSelected null, Target returns false for the rows that follow the pair, so they are
    // left without a target.
    mRows->Follow(FORM_FOLLOW_PAIR);
    EvaluateControlPanel();
    UpdateSwitchBlocks();
}

// Sets what is visible from the pair and the channel, then settles who holds the external
// controller. It can be called at any time, also with no channel, no tile or no holder.
void cRoutingForm::EvaluateControlPanel()
{
    const bool active = mChannel && mSelected && mSelected->IsSelected() && !mSelected->IsAlternateLayout();
    sRoutingParams params;
    if (active && Routing(mHolder))
    {
        params = Routing(mHolder)->GetRoutingParams(mSelected->GetChannel(), mChannel);
    }
    mControlPanel->setVisible(active);
    const bool send = active && params.mLevelParam;
    mSendValue->setVisible(send);
    mSendLabel->setVisible(send);
    mPrePostSwitch->setVisible(active && params.mPrePostParam);
    // Pan needs both a parameter for the pair and a tile that shows it at the moment.
    const bool pan = active && params.mPanParam && mSelected->IsPanShown();
    mPanValue->setVisible(pan);
    mPanLabel->setVisible(pan);
    const eChannelStripType type = mChannel ? mChannel->GetChannelStripType() : STRIP_NONE;
    // This panel and the source list depend on the kind of channel alone, so they show without a
    // selected tile.
    mDCAZeroPanel->setVisible(type == STRIP_DCA);
    mSourceSelect->setVisible(TakesSendSource(mChannel));

    cExternalControllerManagerBase* manager = mHolder ? mHolder->GetExternalControllerManager() : nullptr;
    if (!manager)
    {
        return;
    }
    // Asks for the controller only while the page is shown and no other widget has it, so a
    // control in use elsewhere is not cut off.
    if (send && IsShown() && !manager->GetConnectedWidget())
    {
        mSendValue->PublicRequestConnection();
    }
    else if (!send && mSendValue->IsConnected())
    {
        // Gives the controller up when the send level is hidden, or it would go on turning a value
        // nobody can see.
        mSendValue->PublicRequestDisconnection();
    }
}

void cRoutingForm::UpdateSwitchBlocks()
{
    // Without a selected tile nothing is blocked. Otherwise the tile's own state decides for both
    // switches.
    const bool blocked = mSelected && mSelected->IsBlocked();
    mOnBlocker->SetBlocking(blocked);
    mPrePostBlocker->SetBlocking(blocked);
}

void cRoutingForm::FollowChannel()
{
    mRows->Follow(FORM_FOLLOW_CHANNEL);
    mDirectOutRows->Follow(FORM_FOLLOW_CHANNEL);
}

void cRoutingForm::DirectSourcePointChanged()
{
    mDirectOutSourceText->SetText(mDirectOutMenu->GetSourceText());
}

void cRoutingForm::ChannelManagerAboutToChange()
{
    // Drops the pointer before the old channels go, then has the rows follow so that Target finds
    // no channel for them. The null also makes MixerConfigurationChanged take up the selected
    // channel again.
    mChannel = nullptr;
    FollowChannel();
}

void cRoutingForm::MixerConfigurationChanged(bool)
{
    // Must come before the tiles are deleted, since mSelected points to one of them.
    ClearSelection();
    for (int category = 0; category < kTileCategories; ++category)
    {
        qDeleteAll(mTiles[category]);
        mTiles[category].clear();
    }
    BuildTiles();
    // The channel manager's change forgot the current channel: the selected one is taken up again, so that the
    // new tiles are linked at once.
    if (!mChannel && mHolder)
    {
        ChangeChannel(mHolder->GetSelectedChannel());
    }
}

void cRoutingForm::PermissionChanged(bool Granted, eUserPermissions Permission)
{
    // Only these two permissions bear on the routing switches. The DCA switch has its own blocking
    // widget with its own permission.
    if (Permission == cRoutingWidget::kRoutingPermission || Permission == cRoutingWidget::kAssignmentsPermission)
    {
        // The tile decides its state first, whatever the order the two heard the change in.
        if (mSelected)
        {
            mSelected->PermissionChanged(Granted, Permission);
        }
        UpdateSwitchBlocks();
    }
}

void cRoutingForm::FormShown()
{
    cFormBase::FormShown();
    // Evaluated again because the request for the controller is skipped while the page is not
    // shown.
    EvaluateControlPanel();
}
