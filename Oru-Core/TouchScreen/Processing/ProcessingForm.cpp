/*
 * Runs the processing screen: a toolbar, a tab bar and the pages behind its tabs, driven by
 * constant tables of tabs, groups and channel kinds. A newly selected channel reaches
 * ChangeChannel, which picks the tab group for its kind; the tab widget's TabChanged signal then
 * leads to ShowActiveTab, which creates the page on first use. Created pages are kept in mPages
 * and may serve more than one tab, until ReleaseMemory deletes those not visible. The Show...Tab
 * methods ask for a tab by name and do nothing when the selected channel's kind does not suit it.
 */
#include "Oru-Core/TouchScreen/Processing/ProcessingForm.h"

#include "Common/Shared/TextStyles.h"
#include "KivNet/Core/LogRoutines.h"
#include "Oru-Core/Components/Binding/TranslationContexts.h"
#include "Oru-Core/Components/Controls/SwitchWidget.h"
#include "Oru-Core/Components/Frames/FormRows.h"
#include "Oru-Core/Components/Frames/FormWindow.h"
#include "Oru-Core/Components/Frames/PermissionBlockingWidget.h"
#include "Oru-Core/Components/Frames/Tab.h"
#include "Oru-Core/Components/Frames/TabBar.h"
#include "Oru-Core/Components/Frames/TabWidget.h"
#include "Oru-Core/Components/Frames/ToolbarWidget.h"
#include "Oru-Core/Components/Help/HelpPopup.h"
#include "Oru-Core/Components/Help/InterfaceLanguage.h"
#include "Oru-Core/Components/Pictures/ImageManager.h"
#include "Oru-Core/Components/Pictures/TextDisplay.h"
#include "Oru-Core/Holder/OruUIManagerHolder.h"
#include "Oru-Core/Managers/UIUnitNameManager.h"
#include "Oru-Core/Managers/UIUserProfileManager.h"
#include "Oru-Core/TouchScreen/Forms/BlankPage.h"
#include "Oru-Core/TouchScreen/Forms/FormRowHelpers.h"
#include "Oru-Core/TouchScreen/Forms/HomeScreen.h"
#include "Oru-Core/TouchScreen/Forms/LanguageSetupForm.h"
#include "Oru-Core/TouchScreen/Forms/LoginForm.h"
#include "Oru-Core/TouchScreen/Forms/PageTabStyles.h"
#include "Oru-Core/TouchScreen/Forms/ToolbarChannelInfoDisplay.h"
#include "Oru-Core/TouchScreen/Processing/CompressorForm.h"
#include "Oru-Core/TouchScreen/Processing/FXUnitForm.h"
#include "Oru-Core/TouchScreen/Processing/GateForm.h"
#include "Oru-Core/TouchScreen/Processing/GraphicEQForm.h"
#include "Oru-Core/TouchScreen/Processing/InputDelayForm.h"
#include "Oru-Core/TouchScreen/Processing/InsertForm.h"
#include "Oru-Core/TouchScreen/Processing/MIDIStripForm.h"
#include "Oru-Core/TouchScreen/Processing/MixDelayForm.h"
#include "Oru-Core/TouchScreen/Processing/OverviewForms.h"
#include "Oru-Core/TouchScreen/Processing/ParametricForm.h"
#include "Oru-Core/TouchScreen/Processing/PreampForm.h"
#include "Oru-Core/TouchScreen/Processing/RoutingForm.h"
#include "Oru-Core/UIModel/Channels/Channel.h"

#include <iterator>

namespace
{
using namespace FormRow;

// The names are the keys by which the getters below find the widgets, so a rename must be made in
// both places. The channel display and the unit name label overlap at the toolbar's left end;
// ChangeChannel shows one of them at a time.
const sFormRow kRows[] = {
    Made("mNorthToolbar", nullptr, 5, 0, 190, 40, &MakeFormRowWidget<cNorthToolbar>),
    MadeWith("mChannelInfoDisplay", "mNorthToolbar", 5, 5, 140, 30, &MadeWithHolder<cToolbarChannelInfoDisplay>),
    Switch("mNameAndColourButton", "mNorthToolbar", 150, 0, 40, 40, KEYBOARD_BUTTON_STYLE, nullptr,
           FORM_ROW_MOMENTARY),
    Text("mUnitNameLabel", "mNorthToolbar", 5, 5, 180, 30, TEXT_STYLE_SWISS_BLACK_CONDENSED_16_WHITE, nullptr,
         FORM_ROW_ALIGN_LEFT),
    Made("mTabWidget", nullptr, 5, 45, 790, 510, &MakeFormRowWidget<cTabWidget>),
    Made("mTabBar", nullptr, 200, 0, 595, 40, &MakeFormRowWidget<cTabBar>),
};
const sFormRowTable kTable = Table("Processing", "cProcessingForm", kRows);

// One tab: its label (in the common context, "Tab label"), the page it shows and the name of that page.
struct sTabRow
{
    // Null for the Languages tab, which MakeTabs gives an icon in place of a text.
    const char* mLabel;
    cProcessingForm::ePage mPage;
    const char* mPageName;
    // The help tag the page sets for itself.
    const char* mHelpTag;
};

// Indexed by tab number, so the rows must keep the order of the tab enum. Two rows may name the
// same page, as Preamp and Ext In do; MakePage takes the first match, so such rows need the same
// page name and help tag.
const sTabRow kTabRows[cProcessingForm::NUMBER_OF_TABS] = {
    {"Home", cProcessingForm::PAGE_HOME, "Home Page", ""},
    {"Quick Start", cProcessingForm::PAGE_QUICK_START, "Quick Start Page", "MetaQuickStart"},
    {"Help", cProcessingForm::PAGE_HELP, "Help Page", "MetaMetaHelp"},
    {"Users", cProcessingForm::PAGE_USERS, "Users Page", ""},
    {nullptr, cProcessingForm::PAGE_LANGUAGES, "Languages Page", "Languages"},
    {"Overview", cProcessingForm::PAGE_INPUT_OVERVIEW, "Input Overview Page", "InputOverview"},
    {"Overview", cProcessingForm::PAGE_MIX_OVERVIEW, "Mix Overview Page", "MixOverview"},
    {"Preamp", cProcessingForm::PAGE_PREAMP, "Preamp Page", "ExtIn"},
    {"Ext In", cProcessingForm::PAGE_PREAMP, "Preamp Page", "ExtIn"},
    {"Insert", cProcessingForm::PAGE_INSERT, "Insert Page", "Insert"},
    {"Routing", cProcessingForm::PAGE_ROUTING, "Routing Page", "Routing"},
    {"FX Unit", cProcessingForm::PAGE_FX_UNIT, "FX Unit Page", "FX"},
    {"Gate", cProcessingForm::PAGE_GATE, "Gate Page", "Gate"},
    {"PEQ", cProcessingForm::PAGE_PEQ, "PEQ Page", "PEQ"},
    {"GEQ", cProcessingForm::PAGE_GEQ, "GEQ Page", "GEQ"},
    {"Comp", cProcessingForm::PAGE_COMP, "Comp Page", "Compressor"},
    {"Delay", cProcessingForm::PAGE_INPUT_DELAY, "Input Delay Page", "InputDelay"},
    {"Delay", cProcessingForm::PAGE_MIX_DELAY, "Mix Delay Page", "MixDelay"},
    {"MIDI Strip", cProcessingForm::PAGE_MIDI_STRIP, "MIDI Strip Page", "MIDIStrip"},
};

using P = cProcessingForm;
// The tabs of each group, in bar order; -1 ends a group.
const int kGroupTabs[P::NUMBER_OF_GROUPS][9] = {
    {P::TAB_HOME, P::TAB_USERS, P::TAB_QUICK_START, P::TAB_HELP, P::TAB_LANGUAGES, -1},
    {P::TAB_INPUT_OVERVIEW, P::TAB_PREAMP, P::TAB_GATE, P::TAB_INSERT, P::TAB_PEQ, P::TAB_COMP, P::TAB_INPUT_DELAY,
     P::TAB_ROUTING, -1},
    {P::TAB_MIX_OVERVIEW, P::TAB_EXT_IN, P::TAB_INSERT, P::TAB_PEQ, P::TAB_GEQ, P::TAB_COMP, P::TAB_MIX_DELAY,
     P::TAB_ROUTING, -1},
    {P::TAB_ROUTING, -1},
    {P::TAB_FX_UNIT, P::TAB_ROUTING, -1},
    {P::TAB_FX_UNIT, P::TAB_PEQ, P::TAB_ROUTING, -1},
    {P::TAB_MIDI_STRIP, -1},
};

// The order in which ReleaseMemory looks at the pages (never the Home and Insert pages).
const P::ePage kReleaseOrder[] = {
    P::PAGE_USERS,       P::PAGE_QUICK_START, P::PAGE_HELP,          P::PAGE_LANGUAGES, P::PAGE_PREAMP,
    P::PAGE_GATE,        P::PAGE_PEQ,         P::PAGE_GEQ,           P::PAGE_COMP,      P::PAGE_INPUT_DELAY,
    P::PAGE_MIX_DELAY,   P::PAGE_ROUTING,     P::PAGE_MIDI_STRIP,    P::PAGE_INPUT_OVERVIEW,
    P::PAGE_MIX_OVERVIEW, P::PAGE_FX_UNIT,
};

// Channel kinds as bits, for the show-tab operations.
constexpr unsigned Kind(eChannelKind kind)
{
    // Lets several kinds be combined in one mask: kind 0 gives 1 and kind 3 gives 8, so together
    // they make 9. The kind must be below the number of bits in an unsigned.
    return 1u << static_cast<unsigned>(kind);
}

// Each channel kind's tab group and help tag, in the kinds' order (a main has a tag of its own).
const struct
{
    P::eGroup mGroup;
    const char* mHelpTag;
} kKindPages[] = {
    {P::GROUP_INPUT, "InputChannelProcessing"},   {P::GROUP_MIX, "MixChannelProcessing"},
    {P::GROUP_FX_SEND, "FXSendProcessing"},       {P::GROUP_FX_RETURN, "FXReturnProcessing"},
    {P::GROUP_DCA, "DCAProcessing"},              {P::GROUP_DCA, "MonitorProcessing"},
    {P::GROUP_MIDI_STRIP, "MIDIStripProcessing"},
};

// The one permission that PermissionChanged acts on.
constexpr int kLanguagePermission = 38;
} // namespace

// The steps build on one another: the rows supply the widgets, mFullMode decides which tabs exist,
// the groups need the tabs, and ChangeChannel needs the groups to be in the tab widget. A null
// holder is accepted and leaves the form on its home tabs.
cProcessingForm::cProcessingForm(cOruUIManagerHolder* holder, QWidget* parent)
    : cFormBase(parent)
    , mHolder(holder)
{
    SetHelpTag(QStringLiteral("Processing"));
    if (objectName().isEmpty())
    {
        setObjectName(QStringLiteral("cProcessingForm"));
    }
    resize(800, 560);
    mRows = new cFormRows(kTable, this, FormRow::WithHolder(mHolder));
    // Without a form window as the user interface dialog, mFullMode keeps its initial value.
    if (auto* dialog = mHolder ? qobject_cast<cFormWindow*>(mHolder->GetUserInterfaceDialog()) : nullptr)
    {
        mFullMode = dialog->GetMode() == 0;
    }
    GetChannelInfoDisplay()->SetParentForm(this);
    connect(GetNameAndColourButton(), &cSwitchWidget::Pressed, GetChannelInfoDisplay(),
            &cToolbarChannelInfoDisplay::ShowNameAndColourPopup);
    cUIUnitNameManager* unitName = holder ? holder->GetUnitNameManager() : nullptr;
    if (unitName)
    {
        GetUnitNameLabel()->SetText(unitName->GetUnitName());
        connect(unitName, &cUIUnitNameManager::UnitNameChanged, this, &cProcessingForm::UnitNameChanged);
    }
    mNameAndColourBlocker = new cPermissionBlockingWidget(GetNameAndColourButton(), this,
                                                          static_cast<eUserPermissions>(9));
    // No channel has been looked at yet, so there is no permission to check; ChangeChannel
    // switches the check on when the channel's strip type has one.
    mNameAndColourBlocker->SetPermissionCheckEnabled(false);
    MakeTabs();
    MakeGroups();
    GetTabBar()->SetStyle(ProcessingTabStyle());
    GetTabWidget()->Setup(GetTabBar(), ProcessingTabStyle());
    for (cTabGroup* group : mGroups)
    {
        GetTabWidget()->AddTabGroup(group);
    }
    cUIUserProfileManager* profiles = holder ? holder->GetUserProfileManager() : nullptr;
    if (profiles)
    {
        connect(profiles, &cUIUserProfileManager::PermissionChanged, this, &cProcessingForm::PermissionChanged);
    }
    // The signal reports later changes, so the present state is fed in by hand through the same
    // slot. Without a profile manager each permission counts as refused, which hides the Languages
    // tab.
    for (int permission = 0; permission < NUMBER_OF_USER_PERMISSIONS; ++permission)
    {
        const auto which = static_cast<eUserPermissions>(permission);
        PermissionChanged(profiles && profiles->CurrentUserHasPermission(which), which);
    }
    // Connected after the groups are added, so that tab changes during the set-up above do not
    // create pages.
    connect(GetTabWidget(), &cTabControllerAbstractQWidget::TabChanged, this, &cProcessingForm::ShowActiveTab);
    if (holder)
    {
        connect(holder, &cOruUIManagerHolder::ChannelChanged, this, &cProcessingForm::ChangeChannel);
    }
    // Every page of the screen edits the selected channel.
    SetFollowsSelectedChannel(true);
    ChangeChannel(holder ? holder->GetSelectedChannel() : nullptr);
    // The home tabs are shown at once even when their group was already the shown one.
    ShowActiveTab();
}

cProcessingForm::~cProcessingForm() = default;

// The getters look their widget up in the rows by name and need mRows, so they can be used only
// after the constructor has built it.
cTabWidget* cProcessingForm::GetTabWidget() const
{
    return mRows->Get<cTabWidget>("mTabWidget");
}

cTabBar* cProcessingForm::GetTabBar() const
{
    return mRows->Get<cTabBar>("mTabBar");
}

cNorthToolbar* cProcessingForm::GetNorthToolbar() const
{
    return mRows->Get<cNorthToolbar>("mNorthToolbar");
}

cToolbarChannelInfoDisplay* cProcessingForm::GetChannelInfoDisplay() const
{
    return mRows->Get<cToolbarChannelInfoDisplay>("mChannelInfoDisplay");
}

cSwitchWidget* cProcessingForm::GetNameAndColourButton() const
{
    return mRows->Get<cSwitchWidget>("mNameAndColourButton");
}

cTextDisplay* cProcessingForm::GetUnitNameLabel() const
{
    return mRows->Get<cTextDisplay>("mUnitNameLabel");
}

// Creates the tabs in table order. Outside full mode the Users and Languages tabs are skipped and
// their entries in mTabs stay null, which is why MakeGroups, PermissionChanged and ReleaseMemory
// test an entry before using it.
void cProcessingForm::MakeTabs()
{
    for (int i = 0; i < NUMBER_OF_TABS; ++i)
    {
        const sTabRow& row = kTabRows[i];
        if (!mFullMode && (i == TAB_USERS || i == TAB_LANGUAGES))
        {
            continue;
        }
        if (i == TAB_USERS)
        {
            mTabs[i] = cTab::CreateFormTab(cUICommonTr::tr(row.mLabel, "Tab label"), mPages[PAGE_USERS]);
        }
        else
        {
            mTabs[i] = new cTab(row.mLabel ? cUICommonTr::tr(row.mLabel, "Tab label") : QString());
        }
        // The tab has no label to be known by, so it gets an object name along with its icon.
        if (i == TAB_LANGUAGES)
        {
            mTabs[i]->setObjectName(QStringLiteral("Languages Tab"));
            mTabs[i]->SetIcon(cImageManager::Instance()->mIconImages->mLanguagesIcon_24x24);
        }
    }
}

// Fills the groups from kGroupTabs. The same tab object may go into several groups, as Routing
// does in five, and so takes its page along from one group to the next.
void cProcessingForm::MakeGroups()
{
    for (int group = 0; group < NUMBER_OF_GROUPS; ++group)
    {
        mGroups[group] = new cTabGroup;
        for (const int tab : kGroupTabs[group])
        {
            if (tab < 0)
            {
                // The end mark is needed because unused places in a row are zero, which would be
                // read as the Home tab. The longest rows hold eight tabs and the mark, filling the
                // nine places, so a ninth tab needs a wider array.
                break;
            }
            if (mTabs[tab])
            {
                mGroups[group]->AddTab(mTabs[tab]);
            }
        }
    }
}

// Searches the table for the page's first row, which supplies the name and help tag for pages that
// take them, then picks the class by page number. A page that no row names gives null. The form is
// only created here; ShowActiveTab stores and registers it.
cFormBase* cProcessingForm::MakePage(ePage page)
{
    for (const sTabRow& row : kTabRows)
    {
        if (row.mPage != page)
        {
            continue;
        }
        switch (page)
        {
        case PAGE_HOME:
            return new cHomeScreen(mHolder);
        case PAGE_USERS:
            return new cLoginForm(mHolder, cLoginForm::MODE_PAGE);
        case PAGE_QUICK_START:
            return new cStaticHelpForm(QStringLiteral("QuickStart"), QString::fromLatin1(row.mHelpTag), nullptr);
        case PAGE_HELP:
            return new cStaticHelpForm(QStringLiteral("MetaHelp"), QString::fromLatin1(row.mHelpTag), nullptr);
        case PAGE_LANGUAGES:
            return new cLanguageSetupForm(mHolder);
        case PAGE_GEQ:
            return new cGraphicEQForm(mHolder);
        case PAGE_INPUT_DELAY:
            return new cInputDelayForm(mHolder);
        case PAGE_MIX_DELAY:
            return new cMixDelayForm(mHolder);
        case PAGE_ROUTING:
            return new cRoutingForm(mHolder);
        case PAGE_PEQ:
            return new cParametricForm(mHolder);
        case PAGE_PREAMP:
            return new cPreampForm(mHolder);
        case PAGE_COMP:
            return new cCompressorForm(mHolder);
        case PAGE_GATE:
            return new cGateForm(mHolder);
        case PAGE_MIDI_STRIP:
            return new cMIDIStripForm(mHolder);
        case PAGE_INSERT:
            return new cInsertForm(mHolder);
        case PAGE_FX_UNIT:
            return new cFXUnitForm(mHolder, GetTabWidget());
        case PAGE_INPUT_OVERVIEW:
            // The overviews are given this form rather than the holder, which puts the Show...Tab
            // methods within their reach.
            return new cInputOverviewForm(this);
        case PAGE_MIX_OVERVIEW:
            return new cMixOverviewForm(this);
        default:
            // A page in the table without a case of its own still gets a form, a blank one
            // carrying its name and tag.
            return new cBlankPage(QString::fromLatin1(row.mPageName), QString::fromLatin1(row.mHelpTag));
        }
    }
    return nullptr;
}

// Starts from the home group and an empty help tag, and keeps both if there is no channel or its
// kind is not in the table. Called by the constructor for the first channel and by the holder's
// signal after that.
void cProcessingForm::ChangeChannel(cChannel* Channel)
{
    mChannel = Channel;
    eGroup group = GROUP_HOME;
    QString tag;
    if (mChannel)
    {
        const eChannelStripType type = mChannel->GetChannelStripType();
        const ULONG kind = mChannel->GetKind();
        // A main is a mix by kind and is told apart by its strip type. A stereo main thus gets the
        // mix tabs but the "MainChannelProcessing" help tag.
        const bool main = kind == CHANNEL_KIND_MIX && (type == STRIP_MONO_MAIN || type == STRIP_STEREO_MAIN);
        // Guards the table lookup: it has seven entries, so a kind of 7 or more stays with the
        // home group.
        if (kind < std::size(kKindPages))
        {
            group = kKindPages[kind].mGroup;
            tag = main ? QStringLiteral("MainChannelProcessing") : QString::fromLatin1(kKindPages[kind].mHelpTag);
        }
    }
    SetHelpSubTag(tag);
    GetTabWidget()->ShowTabGroup(mGroups[group]);
    const bool selected = mChannel != nullptr;
    GetUnitNameLabel()->setVisible(!selected);
    GetChannelInfoDisplay()->setVisible(selected);
    GetNameAndColourButton()->setVisible(selected);
    // The count serves as a start value that is no real permission; it is read only if the call
    // below returns true and has filled it in.
    eUserPermissions permission = NUMBER_OF_USER_PERMISSIONS;
    if (selected && NameColourPermissionOf(mChannel->GetChannelStripType(), &permission))
    {
        // The permission is set before the check is enabled, so the blocker does not test the new
        // channel against the previous one's permission.
        mNameAndColourBlocker->SetPermission(permission);
        mNameAndColourBlocker->SetPermissionCheckEnabled(true);
    }
    else
    {
        mNameAndColourBlocker->SetPermissionCheckEnabled(false);
    }
}

// Gives the current tab its page, creating it if needed, then shows it and makes it the active
// sub-form. When TabStillWithoutPage returns null there is nothing to do. Pages are thus built on
// first showing, and again after ReleaseMemory has taken them away.
void cProcessingForm::ShowActiveTab()
{
    cTabWidget* tabs = GetTabWidget();
    cTab* tab = TabStillWithoutPage(tabs);
    if (!tab)
    {
        return;
    }
    for (int i = 0; i < NUMBER_OF_TABS; ++i)
    {
        if (mTabs[i] != tab)
        {
            continue;
        }
        const ePage page = kTabRows[i].mPage;
        // The page may exist although this tab has none, since pages are kept per page and not per
        // tab. Registering it only on creation keeps AddSubForm paired with the RemoveSubForm in
        // ReleaseMemory.
        if (!mPages[page])
        {
            mPages[page] = MakePage(page);
            AddSubForm(mPages[page]);
        }
        tab->SetPage(mPages[page]);
        if (page == PAGE_PREAMP)
        {
            // The Preamp and Ext In tabs share their page.
            for (eTab shared : {TAB_PREAMP, TAB_EXT_IN})
            {
                // Giving the page to both at once means that moving from an input's Preamp to a
                // mix's Ext In finds it already in place.
                mTabs[shared]->SetPage(mPages[page]);
            }
        }
        break;
    }
    tabs->AddAndShowTabPage(tab);
    // Done after the page is shown; the cast turns the tab's page back into the form that MakePage
    // created.
    SetActiveSubForm(qobject_cast<cFormBase*>(tab->GetPage()));
}

void cProcessingForm::UnitNameChanged(QString UnitName)
{
    // The label is updated even while a channel hides it, so the name is right when it reappears.
    GetUnitNameLabel()->SetText(UnitName);
}

// Runs for each permission but acts on one. The tab is missing outside full mode, hence the null
// test.
void cProcessingForm::PermissionChanged(bool Granted, eUserPermissions Permission)
{
    if (Permission != kLanguagePermission || !mTabs[TAB_LANGUAGES])
    {
        return;
    }
    // Shown only while a language other than the built-in one can be chosen.
    mTabs[TAB_LANGUAGES]->SetVisible(Granted && cInterfaceLanguage::HasLanguageChoices());
}

// Accepts the home state alone; another value is logged and leaves the current tab as it is.
void cProcessingForm::SetScreenState(eScreenState state)
{
    if (state != SCREEN_STATE_HOME)
    {
        LOG_ERROR("Unknown screen state %d", static_cast<int>(state));
        return;
    }
    GetTabWidget()->RequestTabChange(mTabs[TAB_HOME]);
}

// Frees pages that exist and are not on screen; ShowActiveTab rebuilds them on demand. A form is
// first unregistered, then taken from its tabs, and deleted last, so neither the form base nor a
// tab is left pointing at a deleted page.
void cProcessingForm::ReleaseMemory()
{
    for (const ePage page : kReleaseOrder)
    {
        cFormBase* form = mPages[page];
        // Skips pages not created so far and the one the user is looking at.
        if (!form || form->isVisible())
        {
            continue;
        }
        RemoveSubForm(form);
        for (int i = 0; i < NUMBER_OF_TABS; ++i)
        {
            // Goes through the whole tab list without stopping at the first match, because Preamp
            // and Ext In both point at the same page.
            if (mTabs[i] && kTabRows[i].mPage == page)
            {
                mTabs[i]->SetPage(nullptr);
            }
        }
        delete form;
        // A null entry tells ShowActiveTab to create the page afresh.
        mPages[page] = nullptr;
    }
}

// Asks for a tab if the selected channel's kind is in the mask, otherwise does nothing. For PEQ
// the mask is 1 | 2 | 8 = 11: an FX return, kind 3, gives 8 and passes, while a MIDI strip, kind
// 6, gives 64 and is turned away. The test also keeps a tab from being requested while a group
// without it is shown.
void cProcessingForm::ShowTabFor(eTab tab, unsigned kinds)
{
    if (!mChannel || !(kinds & Kind(mChannel->GetKind())))
    {
        return;
    }
    GetTabWidget()->RequestTabChange(mTabs[tab]);
}

// Preamp and Ext In lead to the same page but sit in different groups, so inputs use this method
// and mixes ShowExtInTab.
void cProcessingForm::ShowPreampTab()
{
    ShowTabFor(TAB_PREAMP, Kind(CHANNEL_KIND_INPUT));
}

void cProcessingForm::ShowExtInTab()
{
    ShowTabFor(TAB_EXT_IN, Kind(CHANNEL_KIND_MIX));
}

void cProcessingForm::ShowInsertTab()
{
    ShowTabFor(TAB_INSERT, Kind(CHANNEL_KIND_INPUT) | Kind(CHANNEL_KIND_MIX));
}

void cProcessingForm::ShowGateTab()
{
    ShowTabFor(TAB_GATE, Kind(CHANNEL_KIND_INPUT));
}

// The mask matches the groups that list the PEQ tab: input, mix and FX return.
void cProcessingForm::ShowPEQTab()
{
    ShowTabFor(TAB_PEQ, Kind(CHANNEL_KIND_INPUT) | Kind(CHANNEL_KIND_MIX) | Kind(CHANNEL_KIND_FX_RETURN));
}

void cProcessingForm::ShowGEQTab()
{
    ShowTabFor(TAB_GEQ, Kind(CHANNEL_KIND_MIX));
}

void cProcessingForm::ShowCompTab()
{
    ShowTabFor(TAB_COMP, Kind(CHANNEL_KIND_INPUT) | Kind(CHANNEL_KIND_MIX));
}

// Inputs and mixes have separate delay tabs and pages, so the kind decides which one is asked for.
// With no channel, or another kind, control reaches the last call, whose mask turns it down.
void cProcessingForm::ShowDelayTab()
{
    if (mChannel && mChannel->GetKind() == CHANNEL_KIND_MIX)
    {
        ShowTabFor(TAB_MIX_DELAY, Kind(CHANNEL_KIND_MIX));
        return;
    }
    ShowTabFor(TAB_INPUT_DELAY, Kind(CHANNEL_KIND_INPUT));
}

// The four kinds make the mask 1 | 2 | 4 | 8 = 15, so kinds from 4 upwards are ignored.
void cProcessingForm::ShowRoutingTab()
{
    ShowTabFor(TAB_ROUTING, Kind(CHANNEL_KIND_INPUT) | Kind(CHANNEL_KIND_MIX) | Kind(CHANNEL_KIND_FX_SEND) |
                                Kind(CHANNEL_KIND_FX_RETURN));
}
