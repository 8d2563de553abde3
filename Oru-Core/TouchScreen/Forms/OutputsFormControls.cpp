// The I/O patching page's switches for one output socket (its polarity and the stereo link of a personal-monitor
// pair) and the personal-monitor mode buttons.

#include "Oru-Core/TouchScreen/Forms/OutputsForm.h"

#include "KivNet/Core/RegistryRouter.h"
#include "KivNet/Core/SystemBuilder.h"
#include "Oru-Core/Common/Channels/ChannelModelConfiguration.h"
#include "Oru-Core/Common/Channels/Socket.h"
#include "Oru-Core/Components/Binding/SwitchControlDriverWrapper.h"
#include "Oru-Core/Components/Binding/SwitchWidgetDriver.h"
#include "Oru-Core/Components/Controls/RadioButtonContainer.h"
#include "Oru-Core/Components/Controls/SwitchWidget.h"
#include "Oru-Core/Components/Frames/FormRows.h"
#include "Oru-Core/Components/Frames/SocketWidget.h"
#include "Oru-Core/TouchScreen/Forms/UnitStatus.h"

namespace
{
constexpr const char* kPolarityObject = "Output Socket Polarity";
constexpr const char* kMasterNode = "Rivlo Master Node";
constexpr UWORD kMonitorModeParam = 4099;
constexpr UWORD kDriverState = 0x1000;
constexpr const char* kStereoLinkDriverName = "UI_IO_StereoLinkSwitchDriver";

QByteArray EnginePrefix()
{
    return ChannelModelUnitPrefix();
}
} // namespace

// Expects mRows to hold the page's switches already. A switch that is missing there leaves its
// binding out, so later methods test the polarity driver and the widgets for null before use.
void cOutputsForm::BuildSocketControls()
{
    auto* polarity = mRows->Get<cSwitchWidget>("mPolaritySwitch");
    if (polarity)
    {
        mPolarityDriver = new cSwitchControlDriverWrapper(polarity, "UI_IO_PolaritySwitchDriver");
    }
    {
        // The braces end the locker's life as soon as the driver is made, so the connect below
        // runs without it.
        cRegistryLocker lock;
        mStereoLinkDriver = new cSwitchWidgetDriver(kStereoLinkDriverName, nullptr, nullptr);
    }
    // The stereo-link driver is given no switch: its state is a mask, which
    // StereoLinkDriverChanged turns into on or off for the selected socket.
    connect(mStereoLinkDriver, &cSwitchWidgetDriver::StateChanged, this, &cOutputsForm::StereoLinkDriverChanged);
    if (auto* stereo = mRows->Get<cSwitchWidget>("mStereoLinkSwitch"))
    {
        connect(stereo, &cSwitchWidget::Pressed, this, &cOutputsForm::StereoLinkSwitchPressed);
    }
    auto* kelo = mRows->Get<cSwitchWidget>("mKeloOneModeButton");
    auto* aviom = mRows->Get<cSwitchWidget>("mAviomModeButton");
    if (kelo && aviom)
    {
        mMonitorModeButtons = new cRadioButtonContainer(this);
        mMonitorModeButtons->AddButton(kelo);
        mMonitorModeButtons->AddButton(aviom);
        mMonitorModeDriver = new cSwitchControlDriverWrapper(mMonitorModeButtons, "Outputs Form Monitor Mode Switch");
        // Unlike the socket switches, this link does not depend on the selection, so it is made
        // once here and UnlinkSocketControls leaves it alone.
        mMonitorModeDriver->Link((EnginePrefix() + kMasterNode).constData(), kMonitorModeParam, 0, 1);
    }
}

void cOutputsForm::UpdateSocketControlVisibility()
{
    auto* polarity = mRows->Get<cSwitchWidget>("mPolaritySwitch");
    auto* stereo = mRows->Get<cSwitchWidget>("mStereoLinkSwitch");
    if (!polarity || !stereo)
    {
        return;
    }
    // Zero or several selected tiles give null, which hides both switches.
    const cSocket* socket =
        mSelectedSocketWidget && mSelectedSocketWidgets.size() == 1 ? mSelectedSocketWidget->GetSocket() : nullptr;
    const bool showPolarity = socket && socket->GetPolarityParam() != 0;
    const bool showStereo = socket && socket->GetStereoLinkMask() != 0;
    // isVisibleTo ignores whether the page itself is hidden, so the comparison also holds while
    // the page is not shown. With neither visibility changing, the links stay as they are.
    if (showPolarity == polarity->isVisibleTo(this) && showStereo == stereo->isVisibleTo(this))
    {
        return;
    }
    // Must come before LinkSocketControls, which returns at once while either linked parameter is
    // non-zero.
    UnlinkSocketControls();
    polarity->setVisible(showPolarity);
    stereo->setVisible(showStereo);
    LinkSocketControls();
}

void cOutputsForm::LinkSocketControls()
{
    const cSocket* socket =
        mSelectedSocketWidget && mSelectedSocketWidgets.size() == 1 ? mSelectedSocketWidget->GetSocket() : nullptr;
    if (!socket || mLinkedPolarityParam != 0 || mLinkedStereoLinkParam != 0)
    {
        return;
    }
    // The linked parameters double as the record of what is linked, 0 meaning nothing. They are
    // kept so that unlinking names the same targets after the selection has moved.
    mLinkedPolarityParam = socket->GetPolarityParam();
    if (mPolarityDriver && mLinkedPolarityParam != 0)
    {
        mPolarityDriver->Link((EnginePrefix() + kPolarityObject).constData(), mLinkedPolarityParam, 0, 1);
    }
    if (socket->GetStereoLinkMask() != 0)
    {
        mLinkedStereoLinkParam = socket->GetAviomRelativeParam();
        // Cut to at most 127 bytes and stored, because UnlinkSocketControls must pass exactly this
        // name again.
        mStereoLinkObjectName = (EnginePrefix() + socket->GetAviomSourceName().toLatin1()).left(127);
        if (mLinkedStereoLinkParam != 0)
        {
            AddParameterLink(mStereoLinkObjectName.constData(), mLinkedStereoLinkParam, kStereoLinkDriverName,
                             kDriverState, true, false, true);
            // Shows the driver's present state at once, as the switch may still show that of the
            // socket selected before.
            StereoLinkDriverChanged(mStereoLinkDriver->GetState());
        }
    }
}

void cOutputsForm::UnlinkSocketControls()
{
    if (mPolarityDriver && mLinkedPolarityParam != 0)
    {
        // The same call as in LinkSocketControls with the last two arguments swapped, which takes
        // the link away instead of making it.
        mPolarityDriver->Link((EnginePrefix() + kPolarityObject).constData(), mLinkedPolarityParam, 1, 0);
    }
    if (mStereoLinkDriver && mLinkedStereoLinkParam != 0)
    {
        AddParameterLink(mStereoLinkObjectName.constData(), mLinkedStereoLinkParam, kStereoLinkDriverName,
                         kDriverState, true, true, false);
    }
    // Cleared last, since the calls above still need them; only then can LinkSocketControls link
    // again.
    mLinkedPolarityParam = 0;
    mLinkedStereoLinkParam = 0;
    mStereoLinkObjectName.clear();
}

void cOutputsForm::StereoLinkDriverChanged(UBYTE Pressed)
{
    auto* stereo = mRows->Get<cSwitchWidget>("mStereoLinkSwitch");
    if (!mSelectedSocketWidget || !stereo)
    {
        return;
    }
    // Only the selected socket's bits count: with mask 0x04, a state of 0x06 shows on and 0x03
    // shows off.
    stereo->SetState((mSelectedSocketWidget->GetSocket()->GetStereoLinkMask() & Pressed) != 0 ? 1 : 0);
}

void cOutputsForm::StereoLinkSwitchPressed()
{
    if (!mSelectedSocketWidget || !mStereoLinkDriver)
    {
        return;
    }
    // XOR flips this socket's bits and leaves the other bits alone: with mask 0x04, state 0x05
    // becomes 0x01 and a second press restores 0x05. The switch itself is set in
    // StereoLinkDriverChanged, not here.
    mStereoLinkDriver->SetState(
        static_cast<UBYTE>(mStereoLinkDriver->GetState() ^ mSelectedSocketWidget->GetSocket()->GetStereoLinkMask()));
}
