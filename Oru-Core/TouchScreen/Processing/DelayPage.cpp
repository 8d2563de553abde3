/*
 * Holds what the delay pages have in common: building tabs and fields, showing delays in the
 * chosen units, and tying the selected channel's field to the encoder. A rebuild runs
 * NewTabWidget, then AddTab and MakeField, then ShowTabs. The units and the speed of sound are
 * kept on the page, outside the tab widget, so new fields can take them over. A selected channel
 * passes through ChangeChannel to its tab and on to ConnectCurrentField, which checks afresh
 * whether editing is possible.
 */
#include "Oru-Core/TouchScreen/Processing/DelayPage.h"

#include "Common/Shared/TextStyles.h"
#include "Oru-Core/Components/Binding/SwitchControlDriverWrapper.h"
#include "Oru-Core/Components/Binding/TranslationContexts.h"
#include "Oru-Core/Components/Binding/UserControlDriverWrapper.h"
#include "Oru-Core/Components/Binding/ValueInterpreterQObject.h"
#include "Oru-Core/Components/Controls/LabeledComponent.h"
#include "Oru-Core/Components/Controls/SwitchWidget.h"
#include "Oru-Core/Components/Controls/ValueWidget.h"
#include "Oru-Core/Components/Frames/FormRows.h"
#include "Oru-Core/Components/Frames/PermissionBlockingWidget.h"
#include "Oru-Core/Components/Frames/SouthToolbarContextMenu.h"
#include "Oru-Core/Components/Frames/StyledPanel.h"
#include "Oru-Core/Components/Frames/Tab.h"
#include "Oru-Core/Components/Frames/TabWidget.h"
#include "Oru-Core/Components/Pictures/TextDisplay.h"
#include "Oru-Core/Components/Services/ExternalControllerManagerBase.h"
#include "Oru-Core/Holder/OruUIManagerHolder.h"
#include "Oru-Core/Managers/UIUserProfileManager.h"
#include "Oru-Core/TouchScreen/Forms/DelayUnitsForm.h"
#include "Oru-Core/TouchScreen/Forms/FormRowHelpers.h"
#include "Oru-Core/TouchScreen/Forms/PageTabStyles.h"
#include "Oru-Core/TouchScreen/Forms/SelectedChannelTracking.h"
#include "Oru-Core/TouchScreen/Forms/UnitStatus.h"
#include "Oru-Core/UIModel/Channels/Channel.h"
#include "Oru-Core/UIModel/Channels/ChannelModelConfiguration.h"

#include <QGridLayout>
#include <QVBoxLayout>

#include <functional>

namespace
{
// The position is the units index. The limit of four is repeated in DelayUnitsFormat, in
// DelayUnitsChanged and in the overview tile's SetUnits, so a further entry needs all three
// changed.
const sKivCCFormat kUnitFormats[] = {{9, 2, 0}, {11, 2, 0}, {10, 2, 0}, {8, 2, 0}};

// Runs the change on the field's value interpreter, and does nothing for a field without a delay
// driver or with a driver object of another type.
void ApplyToInterpreter(const cDelayPage::sField& field,
                        const std::function<void(cKivCCValueInterpreterQObject*)>& apply)
{
    if (!field.mDelayDriver)
    {
        return;
    }
    if (auto* interpreter = dynamic_cast<cKivCCValueInterpreterQObject*>(field.mDelayDriver->GetDriverQObject()))
    {
        apply(interpreter);
    }
}
} // namespace

cDelayPage::cDelayPage(cOruUIManagerHolder* holder, int unitsKind, QWidget* parent)
    : cFormBase(parent)
    , mHolder(holder)
    , mLayout(new QVBoxLayout(this))
    , mSpeedOfSound(SpeedOfSound(20.0f))
{
    SetHelpTag(QStringLiteral("Delay"));
    resize(790, 510);
    mLayout->setSpacing(5);
    mLayout->setContentsMargins(0, 0, 0, 0);
    CreateDelayUnitsMenu(unitsKind);
}

cDelayPage::~cDelayPage() = default;

sKivCCFormat cDelayPage::DelayUnitsFormat(int index)
{
    return index >= 0 && index < 4 ? kUnitFormats[index] : kUnitFormats[0];
}

double cDelayPage::SpeedOfSound(float celsius)
{
    // For example 0 degrees gives 331.3 and 20 degrees gives 0.606 * 20 + 331.3 = 343.42, the
    // value a page starts with.
    return static_cast<double>(0.606f * celsius + 331.3f);
}

// The pointer is into mFields, so it must not be kept across NewTabWidget or another change of the
// list. A null channel matches nothing, even a field whose own channel is null.
const cDelayPage::sField* cDelayPage::FieldOf(const cChannel* channel) const
{
    for (const sField& field : mFields)
    {
        if (channel && field.mChannel == channel)
        {
            return &field;
        }
    }
    return nullptr;
}

sFormRowContext cDelayPage::FieldContext() const
{
    return FormRow::OnScreen(mHolder, ChannelModelUnitPrefix());
}

cChannelManager* cDelayPage::Channels() const
{
    return mHolder ? mHolder->GetChannelManager() : nullptr;
}

void cDelayPage::FollowSelectedChannel()
{
    // Leads to ChangeChannel, which calls the pure virtual TakesChannel, so this cannot be called
    // from this class's constructor; it is left to the derived page.
    TrackSelectedChannel(mHolder, this, &cDelayPage::ChangeChannel);
}

void cDelayPage::CreateDelayUnitsMenu(int unitsKind)
{
    mContextMenu = new cSouthToolbarContextMenu(230, 250, this);
    mContextMenu->SetHelpTag(QStringLiteral("DelayUnits"));
    mContextMenu->SetConsoleWide(true);
    SetContextMenuLabel(cUICommonTr::tr("SETUP", "Context menu label"));
    mDelayUnits = new cDelayUnitsForm(mHolder, unitsKind, mContextMenu->GetStyledPanel());
    mDelayUnits->setGeometry(0, 0, 230, 250);
    mDelayUnits->show();
    AddSubForm(mDelayUnits);
    // Through these two signals the menu's choices reach the fields: the units as the
    // interpreters' format, the temperature as their exponent.
    connect(mDelayUnits, &cDelayUnitsForm::DelayUnitsChanged, this, &cDelayPage::DelayUnitsChanged);
    connect(mDelayUnits, &cDelayUnitsForm::TemperatureChanged, this, &cDelayPage::SetTemperature);
    SetSouthToolbarContextMenu(mContextMenu);
    SetSouthToolbarContextMenuEnabled(true);
}

void cDelayPage::NewTabWidget()
{
    // The lists hold plain pointers to things inside the tab widget, so they are emptied before it
    // is deleted and nothing can find a dead field through them. On the first call the delete acts
    // on null and does nothing; later Qt takes the deleted widget out of the layout by itself.
    mFields.clear();
    mTabs.clear();
    mTabGroup = nullptr;
    delete mTabWidget;
    mTabWidget = new cTabWidget(this);
    mTabWidget->Setup(40, 0, PageTabStyle());
    mTabWidget->SetPaneContentsMargins(0, 0, 0, 0);
    mLayout->addWidget(mTabWidget);
    mTabGroup = new cTabGroup;
}

// Needs NewTabWidget first, which makes the tab group used here. The page widget is not returned,
// but the grid's parentWidget() gives it, as MakeField wants it. A label "Mixes" names the tab
// "Mixes Tab".
QGridLayout* cDelayPage::AddTab(const QString& label)
{
    auto* page = new QWidget(mTabWidget);
    auto* grid = new QGridLayout(page);
    auto* tab = new cTab(label, page);
    tab->setObjectName(label + QStringLiteral(" Tab"));
    mTabGroup->AddTab(tab);
    mTabs.append(tab);
    return grid;
}

void cDelayPage::ShowTabs()
{
    // With no tabs the empty group is still put on the widget, just without a current tab.
    if (!mTabs.isEmpty())
    {
        mTabGroup->SetCurrentTab(mTabs.first());
    }
    mTabWidget->AddTabGroup(mTabGroup);
    mTabWidget->ShowTabGroup(mTabGroup);
}

// The field is returned, not added to mFields: until the caller puts it there, FieldOf and later
// changes of units or temperature pass it by.
cDelayPage::sField cDelayPage::MakeField(const sFormRowTable& table, const sFormRowContext& context, QWidget* page,
                                         cChannel* channel, const QString& typeNumber, eUserPermissions permission,
                                         cTab* tab)
{
    auto* rows = new cFormRows(table, page, context);
    sField field;
    field.mChannel = channel;
    field.mTab = tab;
    // These strings are the row names in DELAY_FIELD_ROWS; a row renamed there has to be renamed
    // here.
    field.mTypeNumber = rows->Get<cTextDisplay>("mTypeNumber");
    field.mName = rows->Get<cTextDisplay>("mName");
    field.mValue = rows->Get<cValueWidget>("mValue");
    field.mBypass = rows->Get<cSwitchWidget>("mBypass");
    field.mDelayDriver = dynamic_cast<cUserControlDriverWrapper*>(rows->Binding("mValue"));
    field.mBypassDriver = dynamic_cast<cSwitchControlDriverWrapper*>(rows->Binding("mBypass"));
    // If a widget is missing, the field goes back half filled, with null block and guards, so
    // users of a field test its pointers first. The two drivers are not part of this test.
    if (!field.mTypeNumber || !field.mName || !field.mValue || !field.mBypass)
    {
        return field;
    }
    field.mTypeNumber->SetText(typeNumber);
    field.mName->SetText(channel->GetName());
    // SetText gave the present name, this brings later ones. Qt drops the connection when the
    // label is deleted, so a rebuild needs no disconnect.
    connect(channel, &cChannel::ChannelNameChanged, field.mName, &cTextDisplay::TextChanged);
    auto* label = new cLabeledComponent(field.mTypeNumber, field.mName, page);
    field.mBlock = new cLabeledComponent(label, field.mValue, page);
    field.mValueGuard = new cPermissionBlockingWidget(field.mValue, this, permission);
    field.mBypassGuard = new cPermissionBlockingWidget(field.mBypass, this, permission);
    // A field made after the user chose the units and the temperature shows them at once.
    ApplyToInterpreter(field, [this](cKivCCValueInterpreterQObject* interpreter) {
        interpreter->SetExponent(mSpeedOfSound);
        interpreter->SetFormat(DelayUnitsFormat(mUnits));
    });
    return field;
}

void cDelayPage::DelayUnitsChanged(UBYTE Units)
{
    // An index above 3 falls back to 0, milliseconds, unlike on the overview tile, which ignores
    // it. The value is stored even when there are no fields yet, for MakeField to use.
    mUnits = Units < 4 ? Units : 0;
    for (const sField& field : mFields)
    {
        ApplyToInterpreter(field, [this](cKivCCValueInterpreterQObject* interpreter) {
            interpreter->SetFormat(DelayUnitsFormat(mUnits));
        });
    }
}

void cDelayPage::SetTemperature(float Celsius)
{
    mSpeedOfSound = SpeedOfSound(Celsius);
    for (const sField& field : mFields)
    {
        ApplyToInterpreter(field, [this](cKivCCValueInterpreterQObject* interpreter) {
            interpreter->SetExponent(mSpeedOfSound);
        });
    }
}

void cDelayPage::ChangeChannel(cChannel* Channel)
{
    // A channel the page does not take leaves the earlier selection, its tab and its encoder
    // connection as they are.
    if (!Channel || !TakesChannel(Channel))
    {
        return;
    }
    // Set before the two calls below, as both work on mChannel and not on an argument.
    mChannel = Channel;
    ShowCurrentChannelTab();
    ConnectCurrentField();
}

void cDelayPage::ShowCurrentChannelTab()
{
    if (!mChannel || !mTabWidget)
    {
        return;
    }
    if (cTab* tab = TabOf(mChannel))
    {
        mTabWidget->RequestTabChange(tab);
    }
}

bool cDelayPage::UserHasPermission(eUserPermissions permission) const
{
    // Without a holder or a profile manager the answer is no, so the encoder is not connected.
    cUIUserProfileManager* profiles = mHolder ? mHolder->GetUserProfileManager() : nullptr;
    return profiles && profiles->CurrentUserHasPermission(permission);
}

bool cDelayPage::MayConnectCurrentField() const
{
    // The order counts: mContextMenu and mChannel are tested for null before they are used, and
    // PermissionOf is asked only about a real channel.
    return IsShown() && mContextMenu && mContextMenu->IsFullyClosed() && mChannel &&
           UserHasPermission(PermissionOf(mChannel));
}

void cDelayPage::ConnectCurrentField()
{
    if (!MayConnectCurrentField())
    {
        return;
    }
    const sField* current = FieldOf(mChannel);
    if (!current || !current->mValue)
    {
        return;
    }
    // With an external controller present the field only requests the connection. Otherwise the
    // page does the switching itself in the lines below.
    cExternalControllerManagerBase* manager = mHolder ? mHolder->GetExternalControllerManager() : nullptr;
    if (manager && manager->HasExternalController())
    {
        current->mValue->PublicRequestConnection();
        return;
    }
    // Every field is released first, the current one included, and then the current one is
    // connected. The other way round, this loop would undo the new connection.
    for (const sField& field : mFields)
    {
        if (field.mValue)
        {
            field.mValue->DisconnectedFromExternalControl();
        }
    }
    current->mValue->ConnectedToExternalControl();
}

void cDelayPage::FormShown()
{
    cFormBase::FormShown();
    // A channel selected while the page was hidden was stored, but failed the IsShown test, so its
    // field is connected now.
    ConnectCurrentField();
}
