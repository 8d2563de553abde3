/*
 * Builds the delay page for mixes by sorting the active mix channels onto four tabs and placing a
 * delay block and a bypass switch for each. A configuration change does not build at once: it
 * waits for the system builder to be idle, then makes the tabs and fields anew. Changes that
 * arrive during the wait share one rebuild. The overrides tell the base page which channels belong
 * here, which tab they are on and which permission guards them.
 */
#include "Oru-Core/TouchScreen/Processing/MixDelayForm.h"

#include "Common/AddressBook/EngineObjectNameTable.h"
#include "KivNet/Core/LogRoutines.h"
#include "KivNet/Core/RegistryRouter.h"
#include "Oru-Core/Components/Binding/SystemBuilderWait.h"
#include "Oru-Core/Components/Controls/LabeledComponent.h"
#include "Oru-Core/Components/Controls/SwitchWidget.h"
#include "Oru-Core/Components/Frames/FormRows.h"
#include "Oru-Core/Components/Frames/FormShell.h"
#include "Oru-Core/Components/Frames/Tab.h"
#include "Oru-Core/Components/Services/ExternalControllerManagerBase.h"
#include "Oru-Core/Components/Services/OruUIUtility.h"
#include "Oru-Core/Holder/OruUIManagerHolder.h"
#include "Oru-Core/TouchScreen/Forms/DelayUnitsForm.h"
#include "Oru-Core/TouchScreen/Processing/DelayFieldRows.h"
#include "Oru-Core/UIModel/Channels/Channel.h"
#include "Oru-Core/UIModel/Channels/ChannelManager.h"

#include <QCoreApplication>
#include <QGridLayout>

namespace
{
// Input and group delay settings; aux, main and matrix delay settings.
const auto kGroupDelayPermission = static_cast<eUserPermissions>(14);
const auto kMixDelayPermission = static_cast<eUserPermissions>(21);

// The type word of each tab's label.
const eChannelStripType kTabTypes[cMixDelayForm::NUMBER_OF_MIX_TABS] = {STRIP_MONO_GROUP, STRIP_MONO_AUX,
                                                                      STRIP_MONO_MAIN, STRIP_MONO_MATRIX};

constexpr UWORD kMaximumDelay = 8188; // samples, not a method
const sFormRow kFieldRows[] = DELAY_FIELD_ROWS("%s Channel %02d Delay TextField", "%s Channel %d Delay Bypass Switch",
                                               ObjectNameFormat(OBJECT_MIX_DELAY_INTERMEDIATE), kMaximumDelay);
const sFormRowTable kFieldTable = {"Mix Delay Field", "cUICommonTr", kFieldRows,
                                   sizeof kFieldRows / sizeof kFieldRows[0]};
} // namespace

cMixDelayForm::cMixDelayForm(cOruUIManagerHolder* holder, QWidget* parent)
    : cDelayPage(holder, cDelayUnitsForm::KIND_MIX, parent)
{
    setObjectName(QStringLiteral("cMixDelayForm"));
    // The first build takes the same waiting path as later ones, so the page may still have no tab
    // widget when the constructor returns. RebuildForConfiguration makes up for that.
    MixerConfigurationChanged();
    if (holder)
    {
        connect(holder, &cOruUIManagerHolder::MixerConfigurationChanged, this,
                &cMixDelayForm::MixerConfigurationChanged);
    }
    FollowSelectedChannel();
}

cMixDelayForm::~cMixDelayForm() = default;

// Mono and stereo strips of a kind share a tab. Callers have to test for -1 before they use the
// result as an index.
int cMixDelayForm::MixTabOf(eChannelStripType type)
{
    switch (type)
    {
    case STRIP_MONO_GROUP:
    case STRIP_STEREO_GROUP:
        return MIX_TAB_GROUPS;
    case STRIP_MONO_AUX:
    case STRIP_STEREO_AUX:
        return MIX_TAB_AUXES;
    case STRIP_MONO_MAIN:
    case STRIP_STEREO_MAIN:
        return MIX_TAB_MAINS;
    case STRIP_MONO_MATRIX:
    case STRIP_STEREO_MATRIX:
        return MIX_TAB_MATRICES;
    default:
        return -1;
    }
}

// A null channel counts as STRIP_NONE and so gets the permission of the other mixes, not that of
// the groups.
eUserPermissions cMixDelayForm::GetDelayPermission(const cChannel* channel)
{
    const eChannelStripType type = channel ? channel->GetChannelStripType() : STRIP_NONE;
    return type == STRIP_MONO_GROUP || type == STRIP_STEREO_GROUP ? kGroupDelayPermission : kMixDelayPermission;
}

bool cMixDelayForm::UserMayEditCurrentChannel() const
{
    // With no mix selected the answer is false, whatever the user's permissions.
    return GetSelectedChannel() && UserHasPermission(GetDelayPermission(GetSelectedChannel()));
}

bool cMixDelayForm::TakesChannel(const cChannel* channel) const
{
    // The channel is used without a null test here and in TabOf, so both need a real channel.
    return channel->GetKind() == CHANNEL_KIND_MIX;
}

eUserPermissions cMixDelayForm::PermissionOf(const cChannel* channel) const
{
    return GetDelayPermission(channel);
}

cTab* cMixDelayForm::TabOf(const cChannel* channel) const
{
    const int tab = MixTabOf(channel->GetChannelStripType());
    if (tab < 0)
    {
        LOG_ERROR("Unhandled enum value");
        return nullptr;
    }
    return GetTab(tab);
}

void cMixDelayForm::MixerConfigurationChanged()
{
    // The links of the new configuration are made on the dispatch thread; the fields link only once they are.
    if (mRebuildWaiting)
    {
        // The pending rebuild reads the active channels when it runs, so it also covers a change
        // that comes during the wait, and a second wait would only build the page twice.
        return;
    }
    mRebuildWaiting = true;
    WhenSystemBuilderIdle(
        this,
        [this] {
            // Cleared before the rebuild, so a change signalled while it runs starts a new wait
            // and is not lost.
            mRebuildWaiting = false;
            RebuildForConfiguration();
        },
        kSystemBuilderWaitForever);
}

void cMixDelayForm::RebuildForConfiguration()
{
    // Has to be read before Rebuild, which creates the tab widget and would make every build look
    // like a later one.
    const bool first = !GetTabWidget();
    Rebuild();
    if (first)
    {
        // The page's first build: it takes the selected mix as its construction does.
        ShowCurrentChannelTab();
        ConnectCurrentField();
    }
}

void cMixDelayForm::Rebuild()
{
    // The tabs must exist before CreateFields, which finds them by index.
    NewTabWidget();
    // The tab index is the order of adding, so kTabTypes must stay in the order of eMixTab, the
    // numbers MixTabOf returns.
    for (const eChannelStripType type : kTabTypes)
    {
        const QString word = cOruUIUtility::GetChannelTypeName(type, false, false);
        SetupGridLayout(AddTab(QCoreApplication::translate("cMixDelayForm", "%1 Delays", "%1:Channel type").arg(word)));
    }
    CreateFields();
    ShowTabs();
}

void cMixDelayForm::SetupGridLayout(QGridLayout* grid)
{
    grid->setContentsMargins(2, 2, 2, 2);
    grid->setHorizontalSpacing(8);
    // No spacing between rows, because CreateFields puts its own spacer rows of 2 and 15 between
    // them.
    grid->setVerticalSpacing(0);
}

void cMixDelayForm::CreateFields()
{
    cChannelManager* channels = Channels();
    if (!channels)
    {
        // Without a channel manager the tabs stay empty.
        return;
    }
    sFormRowContext context = FieldContext();
    // Counts the fields placed on each tab, so every tab fills from its own top left corner.
    int placed[NUMBER_OF_MIX_TABS] = {};
    for (cChannel* channel : channels->GetActiveMixChannels())
    {
        const eChannelStripType type = channel->GetChannelStripType();
        const int tabIndex = MixTabOf(type);
        if (tabIndex < 0)
        {
            LOG_ERROR("unrecognised mix channel type! %d", static_cast<int>(type));
            continue;
        }
        cTab* tab = GetTab(tabIndex);
        QWidget* page = tab->GetPage();
        // The cast relies on the page having the grid layout that SetupGridLayout received in
        // Rebuild.
        auto* grid = static_cast<QGridLayout*>(page->layout());
        const int n = channel->GetNumber();
        // The type word with its stereo prefix tells a stereo mix from the mono one of the same number, on the
        // label and in the driver names.
        const QString typeWord = cOruUIUtility::GetShortChannelTypeName(type, true);
        const QString typeNumber =
            QCoreApplication::translate("cMixDelayForm", "%1 %2", "%1:Channel type, %2:Channel number")
                .arg(typeWord)
                .arg(n + 1);
        context.mPrefix = typeWord.toLatin1();
        context.mNumber = n + 1;
        // The mix's intermediates are numbered by its mix channel.
        context.mObjectNumber = channel->GetIndex() + 1;
        sField field = MakeField(kFieldTable, context, page, channel, typeNumber, GetDelayPermission(channel), tab);
        // Tested before the count goes up, so a channel without a field leaves no gap in the grid.
        if (!field.mBlock)
        {
            continue;
        }
        const int v = ++placed[tabIndex];
        // A line of fields takes four grid rows: block, gap, bypass switch, gap. The eighth field
        // (v = 8) gets row 0, column 7; the ninth gets row 4, column 0, with its bypass switch in
        // row 6 and its gaps in rows 5 and 7.
        const int row = 4 * ((v - 1) / kFieldsPerRow);
        const int column = (v - 1) % kFieldsPerRow;
        grid->addWidget(field.mBlock, row, column);
        grid->setRowMinimumHeight(row + 1, 2);
        grid->addWidget(field.mBypass, row + 2, column);
        grid->setRowMinimumHeight(row + 3, 15);
        grid->setRowStretch(row + 3, 1);
        mFields.append(field);
    }
    for (int i = 0; i < NUMBER_OF_MIX_TABS; ++i)
    {
        auto* grid = static_cast<QGridLayout*>(GetTab(i)->GetPage()->layout());
        // The last grid row is the gap under the last line of fields. It loses its minimum height
        // and takes twice the stretch of the other gaps, so most of the spare height of a single
        // line goes below it. A tab without fields still has one grid row, so the index stays
        // valid.
        grid->setRowMinimumHeight(grid->rowCount() - 1, 0);
        grid->setRowStretch(grid->rowCount() - 1, 2);
        // An empty column after the last one keeps a short row at the left.
        grid->setColumnStretch(kFieldsPerRow, 1);
    }
}
