/*
 * Builds one delay field per active input channel and lays the fields out on two tabs.
 * InputConfigurationChanged makes the tabs, and CreateFields then walks the active inputs, asks
 * the base class for each field and places it in the grid of its tab. The overrides tell the base
 * class which channels belong here, which permission guards them and which tab holds them. TabOf
 * and CreateFields must split channels at the same number, or the selected channel would bring up
 * a tab without its field.
 */
#include "Oru-Core/TouchScreen/Processing/InputDelayForm.h"

#include "Common/AddressBook/EngineObjectNameTable.h"
#include "Common/Shared/TextStyles.h"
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
// Input and group delay settings.
const auto kDelayPermission = static_cast<eUserPermissions>(14);

const sFormRow kFieldRows[] = DELAY_FIELD_ROWS("Input Channel %d Delay TextField",
                                               "Input Channel %d Delay Bypass Switch",
                                               ObjectNameFormat(OBJECT_INPUT_DELAY_INTERMEDIATE), 4094);
const sFormRowTable kFieldTable = {"Input Delay Field", "cUICommonTr", kFieldRows,
                                   sizeof kFieldRows / sizeof kFieldRows[0]};
} // namespace

// The fields are built before FollowSelectedChannel runs, so the selected channel has a tab and a
// field to be shown on. This happens here and not in the base constructor, where virtual calls
// would not yet reach the overrides below.
cInputDelayForm::cInputDelayForm(cOruUIManagerHolder* holder, QWidget* parent)
    : cDelayPage(holder, cDelayUnitsForm::KIND_INPUT, parent)
{
    setObjectName(QStringLiteral("cInputDelayForm"));
    InputConfigurationChanged();
    if (holder)
    {
        connect(holder, &cOruUIManagerHolder::InputConfigurationChanged, this,
                &cInputDelayForm::InputConfigurationChanged);
    }
    FollowSelectedChannel();
}

cInputDelayForm::~cInputDelayForm() = default;

// Reads the channel without a null check, so callers must pass a real one.
bool cInputDelayForm::TakesChannel(const cChannel* channel) const
{
    return channel->GetKind() == CHANNEL_KIND_INPUT;
}

eUserPermissions cInputDelayForm::PermissionOf(const cChannel*) const
{
    return kDelayPermission;
}

// Channel numbers count from 0: 23 is the last on the first tab and 24 the first on the second.
cTab* cInputDelayForm::TabOf(const cChannel* channel) const
{
    return GetTab(channel->GetNumber() >= kChannelsPerTab ? 1 : 0);
}

void cInputDelayForm::InputConfigurationChanged()
{
    NewTabWidget();
    // The order of creation sets the tab index that GetTab takes later.
    for (int first : {1, kChannelsPerTab + 1})
    {
        QGridLayout* grid = AddTab(QCoreApplication::translate("cInputDelayForm", "Inputs %1-%2")
                                       .arg(first)
                                       .arg(first + kChannelsPerTab - 1));
        grid->setContentsMargins(0, 0, 0, 0);
        grid->setVerticalSpacing(0);
    }
    CreateFields();
    ShowTabs();
}

void cInputDelayForm::CreateFields()
{
    cChannelManager* channels = Channels();
    if (!channels)
    {
        return;
    }
    sFormRowContext context = FieldContext();
    // Cells are handed out by count and not by channel number, so stereo pairs and skipped fields
    // leave no holes.
    int placed[2] = {0, 0};
    for (cChannel* channel : channels->GetActiveInputChannels())
    {
        const int n = channel->GetNumber();
        const int tabIndex = n >= kChannelsPerTab ? 1 : 0;
        cTab* tab = GetTab(tabIndex);
        QWidget* page = tab->GetPage();
        auto* grid = static_cast<QGridLayout*>(page->layout());
        // A stereo channel numbered 4 reads "5/6", a mono one "5".
        const QString number = channel->IsStereo() ? QStringLiteral("%1/%2").arg(n + 1).arg(n + 2)
                                                   : QString::number(n + 1);
        const QString typeNumber =
            QCoreApplication::translate("cInputDelayForm", "%1 %2", "%1:Channel type, %2:Channel number")
                .arg(cOruUIUtility::GetShortChannelTypeName(channel->GetChannelStripType(), false), number);
        context.mNumber = n + 1;
        sField field = MakeField(kFieldTable, context, page, channel, typeNumber, kDelayPermission, tab);
        if (!field.mBlock)
        {
            continue;
        }
        const int k = placed[tabIndex]++;
        // A field takes three grid rows: block, bypass and a 15-pixel gap. The tenth field, k = 9,
        // lands in row 3, column 1.
        const int row = 3 * (k / kFieldsPerRow);
        grid->addWidget(field.mBlock, row, k % kFieldsPerRow);
        grid->addWidget(field.mBypass, row + 1, k % kFieldsPerRow);
        grid->setRowMinimumHeight(row + 2, 15);
        mFields.append(field);
    }
    for (int i = 0; i < 2; ++i)
    {
        // Takes away the gap below the last line of fields, which separates nothing.
        auto* grid = static_cast<QGridLayout*>(GetTab(i)->GetPage()->layout());
        grid->setRowMinimumHeight(grid->rowCount() - 1, 0);
    }
}
