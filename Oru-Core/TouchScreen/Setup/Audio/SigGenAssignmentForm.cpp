/*
 * Builds the page in code: the row table supplies just the settings panel, and the constructor
 * puts it beside an empty box for the mains, with a second box for the other mixes below. The
 * constructor fills both boxes through MixerConfigurationChanged, the slot that also rebuilds them
 * when the holder reports a new configuration. That slot finds the boxes by object name, so the
 * names set in the constructor and those looked up there must stay the same.
 */
#include "Oru-Core/TouchScreen/Setup/Audio/SigGenAssignmentForm.h"

#include "Common/AddressBook/EngineParameters.h"
#include "Oru-Core/Components/ChannelStrips/ChannelStripWithAssignmentSwitch.h"
#include "Oru-Core/Components/Frames/FormRows.h"
#include "Oru-Core/Components/Frames/StyledPanel.h"
#include "Oru-Core/Holder/OruUIManagerHolder.h"
#include "Oru-Core/TouchScreen/Forms/FormRowHelpers.h"
#include "Oru-Core/TouchScreen/Forms/SigGenSettingsForm.h"
#include "Oru-Core/TouchScreen/Setup/Audio/MixAssignmentPanels.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

namespace
{
using namespace FormRow;

// The generator's assignment to mix channel 0; mix channel n is the parameter n further on.
constexpr UWORD kFirstAssignment = sChannelMapperParameters::kSignalGeneratorAssign;

// The settings panel; the two assignment panels are built from the channel manager's mixes.
const sFormRow kRows[] = {
    MadeWith("mSettingsPanel", nullptr, 0, 0, 340, 161, &MadeWithHolder<cSigGenSettingsForm>),
};
const sFormRowTable kTable = Table("SigGen Assignment", "cSigGenAssignmentForm", kRows);
} // namespace

cSigGenAssignmentForm::cSigGenAssignmentForm(cOruUIManagerHolder* holder, QWidget* parent)
    : cFormBase(parent)
{
    if (objectName().isEmpty())
    {
        setObjectName(QStringLiteral("cSigGenAssignmentForm"));
    }
    resize(681, 540);
    SetHelpTag(QStringLiteral("SigGen"));
    // The rows create the settings panel, so they must exist before GetSettingsPanel is called for
    // the layout below.
    mRows = new cFormRows(kTable, this, FormRow::WithHolder(holder));

    auto* layout = new QVBoxLayout(this);
    layout->setObjectName(QStringLiteral("verticalLayout"));
    layout->setSpacing(5);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* top = new QHBoxLayout;
    top->setObjectName(QStringLiteral("horizontalLayout"));
    top->setSpacing(5);
    // addLayout makes the nested layout a child of the outer one, which is what lets findChild
    // reach the inner boxes later.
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
    // MixerConfigurationChanged dereferences mPanels, so the panels object has to be made before
    // that first call.
    mPanels = std::make_unique<cMixAssignmentPanels>(holder, this, "SigGen Assign Switch", kFirstAssignment);
    MixerConfigurationChanged();
    // Without a holder the panels are built once and no later change is followed.
    if (holder)
    {
        connect(holder, &cOruUIManagerHolder::MixerConfigurationChanged, this,
                &cSigGenAssignmentForm::MixerConfigurationChanged);
    }
}

// Defaulted here because the unique_ptr member needs the complete cMixAssignmentPanels, which the
// header only forward declares.
cSigGenAssignmentForm::~cSigGenAssignmentForm() = default;

cSigGenSettingsForm* cSigGenAssignmentForm::GetSettingsPanel() const
{
    return mRows->Get<cSigGenSettingsForm>("mSettingsPanel");
}

QList<cChannelStripWithAssignmentSwitch*> cSigGenAssignmentForm::GetTiles(const cStyledPanel* panel) const
{
    return cMixAssignmentPanels::GetTiles(panel);
}

cStyledPanel* cSigGenAssignmentForm::GetMixesPanel() const { return mPanels->GetMixesPanel(); }

cStyledPanel* cSigGenAssignmentForm::GetMainsPanel() const { return mPanels->GetMainsPanel(); }

void cSigGenAssignmentForm::MixerConfigurationChanged()
{
    mPanels->Rebuild(findChild<QVBoxLayout*>(QStringLiteral("mMixesLayout")), tr("Mixes"),
                     findChild<QHBoxLayout*>(QStringLiteral("mMainsLayout")), tr("Mains"));
}
