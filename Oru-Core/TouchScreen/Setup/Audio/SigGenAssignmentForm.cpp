#include "Oru-Core/TouchScreen/Setup/Audio/SigGenAssignmentForm.h"

#include "Common/Shared/MixerConfigurationSettings.h"
#include "KivNet/Core/LogRoutines.h"
#include "Oru-Core/Common/Channels/Channel.h"
#include "Oru-Core/Common/Channels/ChannelManager.h"
#include "Oru-Core/Common/Channels/ChannelModelConfiguration.h"
#include "Oru-Core/Components/Binding/SwitchControlDriverWrapper.h"
#include "Oru-Core/Components/ChannelStrips/ChannelStripWithAssignmentSwitch.h"
#include "Oru-Core/Components/Controls/SwitchWidget.h"
#include "Oru-Core/Components/Frames/FormRows.h"
#include "Oru-Core/Components/Frames/PermissionBlockingWidget.h"
#include "Oru-Core/Components/Frames/StyledPanel.h"
#include "Oru-Core/Managers/Holder/OruUIManagerHolder.h"
#include "Oru-Core/TouchScreen/Forms/FormRowHelpers.h"
#include "Oru-Core/TouchScreen/Forms/SigGenSettingsForm.h"
#include "Oru-Core/TouchScreen/Forms/UnitStatus.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>

namespace
{
using namespace FormRow;

constexpr int kPanelPreset = 8;
constexpr UBYTE kTitleHeight = 32;
constexpr auto kAudioSettings = static_cast<eUserPermissions>(0);
// The generator's assignment to mix channel 0; mix channel n is the parameter n further on.
constexpr UWORD kFirstAssignment = 0x104F;

// The settings panel; the two assignment panels are built from the channel manager's mixes.
const sFormRow kRows[] = {
    Made("mSettingsPanel", nullptr, 0, 0, 340, 161, &MakeFormRowWidget<cSigGenSettingsForm>),
};
const sFormRowTable kTable = Table("SigGen Assignment", "cSigGenAssignmentForm", kRows);

bool IsMain(const cChannel* channel)
{
    const eChannelStripType type = channel->GetChannelStripType();
    return type == STRIP_MONO_MAIN || type == STRIP_STEREO_MAIN;
}
} // namespace

cSigGenAssignmentForm::cSigGenAssignmentForm(QWidget* parent)
    : cFormBase(parent)
{
    if (objectName().isEmpty())
    {
        setObjectName(QStringLiteral("cSigGenAssignmentForm"));
    }
    resize(681, 540);
    SetHelpTag(QStringLiteral("SigGen"));
    mRows = new cFormRows(kTable, this, sFormRowContext());

    auto* layout = new QVBoxLayout(this);
    layout->setObjectName(QStringLiteral("verticalLayout"));
    layout->setSpacing(5);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* top = new QHBoxLayout;
    top->setObjectName(QStringLiteral("horizontalLayout"));
    top->setSpacing(5);
    layout->addLayout(top);
    cSigGenSettingsForm* settings = GetSettingsPanel();
    settings->setMinimumSize(340, 161);
    top->addWidget(settings);
    auto* mains = new QHBoxLayout;
    mains->setObjectName(QStringLiteral("mMainsLayout"));
    top->addLayout(mains, 1);
    auto* mixes = new QVBoxLayout;
    mixes->setObjectName(QStringLiteral("mMixesLayout"));
    layout->addLayout(mixes, 1);

    settings->Setup(QString::fromLatin1(kPrefix), this);
    AddSubForm(settings);
    BuildMixesPanel();
    BuildMainsPanel();
    connect(cOruUIManagerHolder::Instance(), &cOruUIManagerHolder::MixerConfigurationChanged, this,
            &cSigGenAssignmentForm::MixerConfigurationChanged);
}

cSigGenAssignmentForm::~cSigGenAssignmentForm() = default;

cSigGenSettingsForm* cSigGenAssignmentForm::GetSettingsPanel() const
{
    return mRows->Get<cSigGenSettingsForm>("mSettingsPanel");
}

QList<cChannelStripWithAssignmentSwitch*> cSigGenAssignmentForm::GetTiles(const cStyledPanel* panel) const
{
    QList<cChannelStripWithAssignmentSwitch*> tiles;
    if (!panel)
    {
        return tiles;
    }
    auto* grid = panel->findChild<QGridLayout*>();
    for (int i = 0; grid && i < grid->count(); ++i)
    {
        if (auto* tile = qobject_cast<cChannelStripWithAssignmentSwitch*>(grid->itemAt(i)->widget()))
        {
            tiles.append(tile);
        }
    }
    return tiles;
}

void cSigGenAssignmentForm::MixerConfigurationChanged()
{
    DeletePanels();
    BuildMixesPanel();
    BuildMainsPanel();
}

void cSigGenAssignmentForm::BuildMixesPanel()
{
    mMixesPanel = BuildPanel(findChild<QVBoxLayout*>(QStringLiteral("mMixesLayout")), tr("Mixes"), false);
}

void cSigGenAssignmentForm::BuildMainsPanel()
{
    mMainsPanel = BuildPanel(findChild<QHBoxLayout*>(QStringLiteral("mMainsLayout")), tr("Mains"), true);
}

cStyledPanel* cSigGenAssignmentForm::BuildPanel(QBoxLayout* layout, const QString& title, bool mains)
{
    if (!layout)
    {
        return nullptr;
    }
    auto* panel = new cStyledPanel(this);
    layout->addWidget(panel, 2);
    panel->SetStyle(kPanelPreset);
    panel->SetTitle(title, kTitleHeight, cStyledPanel::TITLE_LEFT, Qt::AlignHCenter);

    // The grid between stretches on all four sides, so that it sits in the middle of the panel with its rows
    // together.
    auto* row = new QHBoxLayout(panel);
    row->setContentsMargins(30, 10, 10, 10);
    row->addStretch();
    auto* column = new QVBoxLayout;
    column->addStretch();
    auto* grid = new QGridLayout;
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setHorizontalSpacing(5);
    grid->setVerticalSpacing(5);
    column->addLayout(grid);
    column->addStretch();
    row->addLayout(column);
    row->addStretch();

    cChannelManager* channels = cOruUIManagerHolder::Instance()->GetChannelManager();
    if (!channels)
    {
        return panel;
    }
    int kept = 0;
    for (cChannel* channel : channels->GetActiveMixChannels())
    {
        if (IsMain(channel) == mains)
        {
            AddTile(panel, grid, kept++, channel);
        }
    }
    panel->show();
    return panel;
}

void cSigGenAssignmentForm::AddTile(cStyledPanel* panel, QGridLayout* grid, int index, cChannel* channel)
{
    auto* tile = new cChannelStripWithAssignmentSwitch(channel, true, panel);
    cSwitchWidget* assign = tile->GetSwitch();
    assign->SetStyle(ROUNDED_GREEN_STYLE);
    assign->setFixedSize(40, 30);
    grid->addWidget(tile, index / kColumns, index % kColumns, Qt::AlignCenter);

    const QByteArray driver = QStringLiteral("SigGen Assign Switch %1 %2")
                                  .arg(QString::fromLatin1(channel->GetChannelTypeShortName()))
                                  .arg(channel->GetNumber())
                                  .toLatin1();
    tile->CreateSwitchWidgetDriver(driver.constData());
    const sMixerConfigurationSettings configuration = cChannelModelConfiguration::Current()->MixerConfiguration();
    const UBYTE mixChannel = configuration.GetNumberOfMixChannel(channel->GetChannelStripType(), channel->GetNumber());
    if (mixChannel == sMixerConfigurationSettings::kInvalidMixChannel)
    {
        LOG_ERROR("%s has no mix channel in the mixer configuration", driver.constData());
    }
    else if (cSwitchControlDriverWrapper* binding = tile->GetSwitchDriver())
    {
        const QByteArray mapper = UnitObjectPrefix() + "Channel Mapper";
        binding->Link(mapper.constData(), static_cast<UWORD>(kFirstAssignment + mixChannel), 0, 1);
    }
    new cPermissionBlockingWidget(tile, this, kAudioSettings);
}

void cSigGenAssignmentForm::DeletePanels()
{
    delete mMixesPanel;
    mMixesPanel = nullptr;
    delete mMainsPanel;
    mMainsPanel = nullptr;
}
