/*
 * Binds the polarity switch, the stereo-link switch and the monitor-mode buttons to engine
 * parameters through a private table of form rows. The first two follow the selection: Link and
 * Unlink flip mLinked and ask the rows to follow again, and the rows call back into Target, which
 * names the engine object or reports none. Stereo-link presses go the other way, from the switch
 * into a state mask, whose changes set the switch again. Build has to run first, since Link and
 * Unlink do nothing before mControls exists.
 */
#include "Oru-Core/TouchScreen/Forms/OutputsSocketControls.h"

#include "Common/AddressBook/EngineObjectNameTable.h"
#include "Common/AddressBook/EngineParameters.h"
#include "KivNet/Core/SwitchObject.h"
#include "Oru-Core/Components/Binding/SwitchControl.h"
#include "Oru-Core/Components/Binding/SwitchControlDriverWrapper.h"
#include "Oru-Core/Components/Controls/RadioButtonContainer.h"
#include "Oru-Core/Components/Controls/SwitchWidget.h"
#include "Oru-Core/Components/Frames/FormRows.h"
#include "Oru-Core/Components/Frames/SocketWidget.h"
#include "Oru-Core/TouchScreen/Forms/OutputsSelection.h"
#include "Oru-Core/TouchScreen/Forms/UnitStatus.h"
#include "Oru-Core/UIModel/Channels/ChannelModelConfiguration.h"
#include "Oru-Core/UIModel/Channels/Socket.h"

namespace
{
constexpr const char* kPolarityObject = ObjectNameFormat(OBJECT_OUTPUT_SOCKET_POLARITY);
constexpr const char* kMasterNode = ObjectNameFormat(OBJECT_RIVLO_MASTER_NODE);
constexpr UWORD kMonitorModeParam = sRivloMasterNodeParameters::P_MONITOR_MODE;
constexpr UWORD kDriverState = M_SWITCH_STATE;
constexpr const char* kStereoLinkDriverName = "UI_IO_StereoLinkSwitchDriver";

QByteArray EnginePrefix()
{
    return ChannelModelUnitPrefix();
}

// The polarity switch and the stereo link's state follow the one selected socket (the socket names its
// parameters); the monitor-mode buttons' radio group is bound to the master node once.
const sFormRow kRows[] = {
    BindRow("mPolaritySwitch", {FORM_DRIVER_SWITCH, "UI_IO_PolaritySwitchDriver", "", 0, FORM_LINK_BOTH_WAYS, false,
                                {}, 0, 0, 0, 0, kDriverState, FORM_FOLLOW_SOCKET}),
    {"mStereoLinkState", FORM_ROW_STATE, nullptr, 0, 0, 0, 0, 0, nullptr, nullptr, 0,
     {FORM_DRIVER_SWITCH, kStereoLinkDriverName, "", 0, FORM_LINK_BOTH_WAYS, false, {}, 0, 0, 0, 0, kDriverState,
      FORM_FOLLOW_SOCKET},
     nullptr},
    BindRow("mMonitorModeButtons", {FORM_DRIVER_SWITCH, "Outputs Form Monitor Mode Switch", kMasterNode,
                                    kMonitorModeParam, FORM_LINK_BOTH_WAYS, true, {}, 0, 0, 0, 0}),
};
// The row count is computed from the array, so rows can be added to kRows without touching this
// line.
const sFormRowTable kTable = {"Outputs Socket Controls", "cOutputsForm", kRows, sizeof kRows / sizeof kRows[0]};
} // namespace

// Being a QObject child of the page, the object is deleted with it. The form and the rows are only
// borrowed and must outlive it.
cOutputsSocketControls::cOutputsSocketControls(IcOutputsSelection* form, cFormRows* rows)
    : QObject(form->PageWidget())
    , mForm(form)
    , mRows(rows)
{
}

// Null for an empty selection and for several tiles, so callers treat both as nothing to link.
const cSocket* cOutputsSocketControls::SingleSocket() const
{
    cSocketWidget* primary = mForm->GetSelectedSocketWidget();
    return primary && mForm->GetSelectedSocketWidgets().size() == 1 ? primary->GetSocket() : nullptr;
}

void cOutputsSocketControls::Build()
{
    auto* kelo = mRows->Get<cSwitchWidget>("mKeloOneModeButton");
    auto* aviom = mRows->Get<cSwitchWidget>("mAviomModeButton");
    if (kelo && aviom)
    {
        mMonitorModeButtons = new cRadioButtonContainer(mForm->PageWidget());
        // The name is that of the row in kRows that binds the group, so the container is made and
        // named before mControls is built.
        mMonitorModeButtons->setObjectName(QStringLiteral("mMonitorModeButtons"));
        mMonitorModeButtons->AddButton(kelo);
        mMonitorModeButtons->AddButton(aviom);
    }
    sFormRowContext context;
    context.mEnginePrefix = EnginePrefix();
    // The rows keep this callback, which captures this. Until Link sets mLinked it answers false,
    // so the following rows have no target after Build.
    context.mFollower = [this](const cFormRows&, const sFormRow& row, sFormRowTarget& target) {
        return Target(row, target);
    };
    mControls = new cFormRows(kTable, mForm->PageWidget(), context);
    mStereoLinkState = mControls->Get<cSwitchState>("mStereoLinkState");
    // The cast gives null if the row has no binding or one of another kind; the switch then gets
    // no state changes from the engine side.
    if (auto* stereoLink = dynamic_cast<cSwitchControlDriverWrapper*>(mControls->Binding("mStereoLinkState")))
    {
        connect(stereoLink, &cSwitchControlDriverWrapper::Pressed, this,
                &cOutputsSocketControls::StereoLinkDriverChanged);
    }
    if (auto* stereo = mRows->Get<cSwitchWidget>("mStereoLinkSwitch"))
    {
        connect(stereo, &cSwitchWidget::Pressed, this, &cOutputsSocketControls::StereoLinkSwitchPressed);
    }
}

// Answers the rows' question of what to link to now; false means no link. Clearing mLinked is
// therefore enough to make both following rows let go, even with a socket still selected.
bool cOutputsSocketControls::Target(const sFormRow& row, sFormRowTarget& target) const
{
    const cSocket* socket = mLinked ? SingleSocket() : nullptr;
    if (!socket)
    {
        return false;
    }
    // Only two rows follow the socket, and the stereo link is the one of state kind; the other is
    // the polarity switch.
    if (row.mKind == FORM_ROW_STATE)
    {
        // Both are needed: the mask picks the socket's bits, and parameter 0 means there is
        // nothing to link to.
        if (socket->GetStereoLinkMask() == 0 || socket->GetAviomRelativeParam() == 0)
        {
            return false;
        }
        // The object and its parameter are those of the socket selected now.
        target.mObject = (EnginePrefix() + socket->GetAviomSourceName().toLatin1()).left(127);
        target.mParameter = socket->GetAviomRelativeParam();
        return true;
    }
    if (socket->GetPolarityParam() == 0)
    {
        return false;
    }
    target.mObject = EnginePrefix() + kPolarityObject;
    target.mParameter = socket->GetPolarityParam();
    return true;
}

void cOutputsSocketControls::UpdateVisibility()
{
    auto* polarity = mRows->Get<cSwitchWidget>("mPolaritySwitch");
    auto* stereo = mRows->Get<cSwitchWidget>("mStereoLinkSwitch");
    if (!polarity || !stereo)
    {
        return;
    }
    const cSocket* socket = SingleSocket();
    const bool showPolarity = socket && socket->GetPolarityParam() != 0;
    const bool showStereo = socket && socket->GetStereoLinkMask() != 0;
    const QWidget* page = mForm->PageWidget();
    // Visibility is measured relative to the page, so a hidden page does not look like a change.
    // If both switches already stand as wanted, the links are not touched.
    if (showPolarity == polarity->isVisibleTo(page) && showStereo == stereo->isVisibleTo(page))
    {
        return;
    }
    // Link returns early while mLinked is set, so the old link has to go first.
    Unlink();
    polarity->setVisible(showPolarity);
    stereo->setVisible(showStereo);
    Link();
}

void cOutputsSocketControls::Link()
{
    if (mLinked || !SingleSocket() || !mControls)
    {
        return;
    }
    // Set before Follow, because Target reads it during that call and would otherwise report no
    // target.
    mLinked = true;
    mControls->Follow(FORM_FOLLOW_SOCKET);
    if (mStereoLinkState && SingleSocket()->GetStereoLinkMask() != 0)
    {
        // Brings the switch in line at once instead of waiting for the next change of the state.
        StereoLinkDriverChanged(mStereoLinkState->GetCurrentState());
    }
}

// Needs no selection, so it also works after the socket has been deselected. A second call does
// nothing.
void cOutputsSocketControls::Unlink()
{
    if (!mLinked || !mControls)
    {
        return;
    }
    mLinked = false;
    mControls->Follow(FORM_FOLLOW_SOCKET);
}

void cOutputsSocketControls::StereoLinkDriverChanged(UBYTE Pressed)
{
    auto* stereo = mRows->Get<cSwitchWidget>("mStereoLinkSwitch");
    cSocketWidget* primary = mForm->GetSelectedSocketWidget();
    if (!primary || !stereo)
    {
        return;
    }
    // The state holds bits of more than one socket. With mask 0x02, state 0x03 shows on and 0x01
    // shows off.
    stereo->SetState((primary->GetSocket()->GetStereoLinkMask() & Pressed) != 0 ? 1 : 0);
}

void cOutputsSocketControls::StereoLinkSwitchPressed()
{
    cSocketWidget* primary = mForm->GetSelectedSocketWidget();
    if (!primary || !mStereoLinkState)
    {
        return;
    }
    // Flips only the selected socket's bits: mask 0x02 turns state 0x03 into 0x01 and back. The
    // cast is needed because XOR yields an int.
    mStereoLinkState->SetState(
        static_cast<UBYTE>(mStereoLinkState->GetCurrentState() ^ primary->GetSocket()->GetStereoLinkMask()));
}
