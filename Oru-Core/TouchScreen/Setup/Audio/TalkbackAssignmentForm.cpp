/*
 * Joins two kinds of content on one page: a fixed row table supplies the settings panel with the
 * trim, while cMixAssignmentPanels supplies tile panels that follow the mixer configuration. The
 * constructor builds the rows, the source menu and the layouts, and then fills them by calling
 * MixerConfigurationChanged() itself before connecting the signal to it. Permissions go the same
 * way, with the present state replayed through PermissionChanged() and later changes arriving by
 * signal. The slot finds its layouts by object name, so those names must stay the same in both
 * places.
 */
#include "Oru-Core/TouchScreen/Setup/Audio/TalkbackAssignmentForm.h"

#include "Common/AddressBook/EngineObjectNameTable.h"
#include "Common/AddressBook/EngineParameters.h"
#include "Common/Shared/TextStyles.h"
#include "Oru-Core/Components/Binding/TranslationContexts.h"
#include "Oru-Core/Components/ChannelStrips/ChannelStripWithAssignmentSwitch.h"
#include "Oru-Core/Components/Controls/ValueWidget.h"
#include "Oru-Core/Components/Frames/FormRows.h"
#include "Oru-Core/Components/Frames/FormShell.h"
#include "Oru-Core/Components/Frames/SouthToolbarContextMenu.h"
#include "Oru-Core/Components/Frames/StyledPanel.h"
#include "Oru-Core/Components/Services/ExternalControllerManagerBase.h"
#include "Oru-Core/Holder/OruUIManagerHolder.h"
#include "Oru-Core/Managers/UIUserProfileManager.h"
#include "Oru-Core/TouchScreen/Forms/FormRowHelpers.h"
#include "Oru-Core/TouchScreen/Forms/UnitStatus.h"
#include "Oru-Core/TouchScreen/Setup/Audio/MixAssignmentPanels.h"
#include "Oru-Core/TouchScreen/Setup/Audio/TalkbackSourceSelectForm.h"
#include "Oru-Core/UIModel/Channels/ChannelModelConfiguration.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

namespace
{
using namespace FormRow;

// The talkback attenuator's gain, the trim: its range and format are the parameter's own.
constexpr const sParameterDescriptor& kTrim = sDigitalAttenuatorParameters::kGain;

// Talkback's assignment to mix channel 0; mix channel n is the parameter n further on.
constexpr UWORD kFirstAssignment = sChannelMapperParameters::kTalkbackAssign;
// Shared by the settings panel and cMixAssignmentPanels, so that the panels side by side in the
// top row work from one figure.
constexpr int kMainsHeight = 161;
constexpr int kPanelPreset = 8;
constexpr auto kAudioSettings = static_cast<eUserPermissions>(0);

// The "General" panel with the trim; the two assignment panels are built from the channel manager's mixes.
const sFormRow kRows[] = {
    Panel("mSettingsPanel", nullptr, 0, 0, 200, kMainsHeight, kPanelPreset),
    {"mTrim", FORM_ROW_LABELLED, "mSettingsPanel", 50, 50, 100, 70, TEXT_STYLE_SWISS_BLACK_CONDENSED_12_WHITE,
     QT_TRANSLATE_NOOP("cTalkbackAssignmentForm", "Trim"), nullptr, 0, {}, nullptr},
    {"mTrimValue", FORM_ROW_VALUE, "mTrim", 0, 0, 90, 40, TEXT_STYLE_SWISS_BLACK_CONDENSED_16_WHITE, nullptr, nullptr,
     FORM_ROW_FIXED_SIZE,
     {FORM_DRIVER_LINEAR, "Trim Texfield Name", ObjectNameFormat(OBJECT_TALKBACK_ATTENUATOR), kTrim,
      FORM_LINK_BOTH_WAYS, true, kTrim.mFormat, kTrim.WireMinimum(), kTrim.WireMaximum(), 0, 0},
     nullptr},
};
const sFormRowTable kTable = Table("Talkback Assignment", "cTalkbackAssignmentForm", kRows);
} // namespace

// A null holder is tolerated by the code in this body: the profile and configuration connections
// are then left out, and the page keeps the state of its first build.
cTalkbackAssignmentForm::cTalkbackAssignmentForm(cOruUIManagerHolder* holder, QWidget* parent)
    : cFormBase(parent)
{
    setObjectName(QStringLiteral("cTalkbackAssignmentForm"));
    resize(681, 540);
    SetHelpTag(QStringLiteral("Talkback"));
    sFormRowContext context = FormRow::OnScreen(holder, ChannelModelUnitPrefix());
    mRows = new cFormRows(kTable, this, context);

    mContextMenu = new cSouthToolbarContextMenu(555, 545, this);
    SetContextMenuLabel(tr("SOURCE", "Context menu label"));
    // Built inside the menu's panel, so the menu has to exist first.
    mSourceForm = new cTalkbackSourceSelectForm(holder, mContextMenu->GetStyledPanel());
    mSourceForm->move(10, 10);
    mSourceForm->show();
    AddSubForm(mSourceForm);
    SetSouthToolbarContextMenu(mContextMenu);
    SetContextMenuRight(kAudioSettings);

    // Given the form as parent, the layout takes over the placing of whatever is added to it; the
    // position in the row table then no longer decides.
    auto* layout = new QVBoxLayout(this);
    layout->setObjectName(QStringLiteral("verticalLayout"));
    layout->setSpacing(5);
    layout->setContentsMargins(0, 0, 0, 0);
    // Created without a parent. addLayout() makes it a child of the outer layout, which is how
    // findChild() reaches it later.
    auto* mains = new QHBoxLayout;
    mains->setObjectName(QStringLiteral("mMainsLayout"));
    mains->setSpacing(5);
    layout->addLayout(mains);
    if (cStyledPanel* settings = GetSettingsPanel())
    {
        settings->setMinimumWidth(200);
        settings->setFixedHeight(kMainsHeight);
        settings->SetTitle(tr("General"), 32, cStyledPanel::TITLE_TOP, Qt::AlignCenter);
        mains->addWidget(settings);
    }
    auto* assign = new QWidget(this);
    assign->setObjectName(QStringLiteral("mAssignPanel"));
    assign->setMinimumHeight(150);
    // Stretch 1 gives the tiles the height left over: with a top row of 161 and the form at 540,
    // that is 540 - 161 - 5 = 374.
    layout->addWidget(assign, 1);
    auto* mixes = new QVBoxLayout(assign);
    mixes->setObjectName(QStringLiteral("mMixesLayout"));
    mixes->setContentsMargins(0, 0, 0, 0);

    // Has to precede the first MixerConfigurationChanged(), which uses mPanels without a null
    // check.
    mPanels = std::make_unique<cMixAssignmentPanels>(holder, this, "Talkback Assign Switch", kFirstAssignment,
                                                     kMainsHeight);
    MixerConfigurationChanged();
    if (cUIUserProfileManager* profiles = holder ? holder->GetUserProfileManager() : nullptr)
    {
        connect(profiles, &cUIUserProfileManager::PermissionChanged, this, &cTalkbackAssignmentForm::PermissionChanged);
        // The signal tells of changes only, so each permission's present state is passed through
        // the slot once.
        for (int p = 0; p < NUMBER_OF_USER_PERMISSIONS; ++p)
        {
            const auto permission = static_cast<eUserPermissions>(p);
            PermissionChanged(profiles->CurrentUserHasPermission(permission), permission);
        }
    }
    if (holder)
    {
        connect(holder, &cOruUIManagerHolder::MixerConfigurationChanged, this,
                &cTalkbackAssignmentForm::MixerConfigurationChanged);
    }
}

void cTalkbackAssignmentForm::PermissionChanged(bool active, eUserPermissions permission)
{
    // Without "Audio Settings" the source menu stays shut; the trim stays usable.
    if (permission == kAudioSettings)
    {
        SetSouthToolbarContextMenuEnabled(active);
    }
}

// Defaulted here and not in the header, because the unique_ptr needs the complete
// cMixAssignmentPanels to delete it.
cTalkbackAssignmentForm::~cTalkbackAssignmentForm() = default;

cStyledPanel* cTalkbackAssignmentForm::GetMixesPanel() const { return mPanels->GetMixesPanel(); }

cStyledPanel* cTalkbackAssignmentForm::GetMainsPanel() const { return mPanels->GetMainsPanel(); }

cStyledPanel* cTalkbackAssignmentForm::GetSettingsPanel() const { return mRows->Get<cStyledPanel>("mSettingsPanel"); }

cValueWidget* cTalkbackAssignmentForm::GetTrim() const { return mRows->Get<cValueWidget>("mTrimValue"); }

QList<cChannelStripWithAssignmentSwitch*> cTalkbackAssignmentForm::GetTiles(const cStyledPanel* panel) const
{
    return cMixAssignmentPanels::GetTiles(panel);
}

void cTalkbackAssignmentForm::MixerConfigurationChanged()
{
    // The mains panel goes in front of the "General" panel.
    auto* mains = findChild<QHBoxLayout*>(QStringLiteral("mMainsLayout"));
    auto* mixes = findChild<QVBoxLayout*>(QStringLiteral("mMixesLayout"));
    // Rebuild() may replace the panels, so a pointer from GetMainsPanel() or GetMixesPanel()
    // should be fetched again after this call.
    mPanels->Rebuild(mixes, tr("Mixes"), mains, tr("Mains"));
    if (cStyledPanel* panel = GetMainsPanel())
    {
        // The panel is taken out first so that the layout holds it once. At index 0 with stretch 2
        // it stands left of the settings panel, whose stretch is 0, and so receives the spare
        // width.
        mains->removeWidget(panel);
        mains->insertWidget(0, panel, 2);
    }
}
