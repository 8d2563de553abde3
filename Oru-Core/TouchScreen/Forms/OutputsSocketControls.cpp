#include "Oru-Core/TouchScreen/Forms/OutputsSocketControls.h"

#include "Common/AddressBook/EngineParameters.h"
#include "KivNet/Core/RegistryRouter.h"
#include "KivNet/Core/SwitchObject.h"
#include "KivNet/Core/SystemBuilder.h"
#include "Oru-Core/Common/Channels/ChannelModelConfiguration.h"
#include "Oru-Core/Common/Channels/Socket.h"
#include "Oru-Core/Components/Binding/SwitchControlDriverWrapper.h"
#include "Oru-Core/Components/Binding/SwitchWidgetDriver.h"
#include "Oru-Core/Components/Controls/RadioButtonContainer.h"
#include "Oru-Core/Components/Controls/SwitchWidget.h"
#include "Oru-Core/Components/Frames/FormRows.h"
#include "Oru-Core/Components/Frames/SocketWidget.h"
#include "Oru-Core/TouchScreen/Forms/OutputsSelection.h"
#include "Oru-Core/TouchScreen/Forms/UnitStatus.h"

namespace
{
constexpr const char* kPolarityObject = "Output Socket Polarity";
constexpr const char* kMasterNode = "Rivlo Master Node";
constexpr UWORD kMonitorModeParam = sRivloMasterNodeParameters::P_MONITOR_MODE;
constexpr UWORD kDriverState = M_SWITCH_STATE;
constexpr const char* kStereoLinkDriverName = "UI_IO_StereoLinkSwitchDriver";

QByteArray EnginePrefix()
{
    return ChannelModelUnitPrefix();
}
} // namespace

cOutputsSocketControls::cOutputsSocketControls(IcOutputsSelection* form, cFormRows* rows)
    : QObject(form->PageWidget())
    , mForm(form)
    , mRows(rows)
{
}

const cSocket* cOutputsSocketControls::SingleSocket() const
{
    cSocketWidget* primary = mForm->GetSelectedSocketWidget();
    return primary && mForm->GetSelectedSocketWidgets().size() == 1 ? primary->GetSocket() : nullptr;
}

void cOutputsSocketControls::Build()
{
    auto* polarity = mRows->Get<cSwitchWidget>("mPolaritySwitch");
    if (polarity)
    {
        mPolarityDriver = new cSwitchControlDriverWrapper(polarity, "UI_IO_PolaritySwitchDriver");
    }
    {
        cRegistryLocker lock;
        mStereoLinkDriver = new cSwitchWidgetDriver(kStereoLinkDriverName, nullptr, nullptr);
    }
    connect(mStereoLinkDriver, &cSwitchWidgetDriver::StateChanged, this,
            &cOutputsSocketControls::StereoLinkDriverChanged);
    if (auto* stereo = mRows->Get<cSwitchWidget>("mStereoLinkSwitch"))
    {
        connect(stereo, &cSwitchWidget::Pressed, this, &cOutputsSocketControls::StereoLinkSwitchPressed);
    }
    auto* kelo = mRows->Get<cSwitchWidget>("mKeloOneModeButton");
    auto* aviom = mRows->Get<cSwitchWidget>("mAviomModeButton");
    if (kelo && aviom)
    {
        mMonitorModeButtons = new cRadioButtonContainer(mForm->PageWidget());
        mMonitorModeButtons->AddButton(kelo);
        mMonitorModeButtons->AddButton(aviom);
        mMonitorModeDriver = new cSwitchControlDriverWrapper(mMonitorModeButtons, "Outputs Form Monitor Mode Switch");
        mMonitorModeDriver->Link((EnginePrefix() + kMasterNode).constData(), kMonitorModeParam, 0, 1);
    }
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
    if (showPolarity == polarity->isVisibleTo(page) && showStereo == stereo->isVisibleTo(page))
    {
        return;
    }
    Unlink();
    polarity->setVisible(showPolarity);
    stereo->setVisible(showStereo);
    Link();
}

void cOutputsSocketControls::Link()
{
    const cSocket* socket = SingleSocket();
    if (!socket || mLinkedPolarityParam != 0 || mLinkedStereoLinkParam != 0)
    {
        return;
    }
    mLinkedPolarityParam = socket->GetPolarityParam();
    if (mPolarityDriver && mLinkedPolarityParam != 0)
    {
        mPolarityDriver->Link((EnginePrefix() + kPolarityObject).constData(), mLinkedPolarityParam, 0, 1);
    }
    if (socket->GetStereoLinkMask() != 0)
    {
        mLinkedStereoLinkParam = socket->GetAviomRelativeParam();
        mStereoLinkObjectName = (EnginePrefix() + socket->GetAviomSourceName().toLatin1()).left(127);
        if (mLinkedStereoLinkParam != 0)
        {
            // By hand: the object and its parameter are those of the socket selected now.
            AddParameterLink(mStereoLinkObjectName.constData(), mLinkedStereoLinkParam, kStereoLinkDriverName,
                             kDriverState, true, false, true);
            StereoLinkDriverChanged(mStereoLinkDriver->GetState());
        }
    }
}

void cOutputsSocketControls::Unlink()
{
    if (mPolarityDriver && mLinkedPolarityParam != 0)
    {
        mPolarityDriver->Link((EnginePrefix() + kPolarityObject).constData(), mLinkedPolarityParam, 1, 0);
    }
    if (mStereoLinkDriver && mLinkedStereoLinkParam != 0)
    {
        // By hand: the link made for the socket that was selected.
        AddParameterLink(mStereoLinkObjectName.constData(), mLinkedStereoLinkParam, kStereoLinkDriverName,
                         kDriverState, true, true, false);
    }
    mLinkedPolarityParam = 0;
    mLinkedStereoLinkParam = 0;
    mStereoLinkObjectName.clear();
}

void cOutputsSocketControls::StereoLinkDriverChanged(UBYTE Pressed)
{
    auto* stereo = mRows->Get<cSwitchWidget>("mStereoLinkSwitch");
    cSocketWidget* primary = mForm->GetSelectedSocketWidget();
    if (!primary || !stereo)
    {
        return;
    }
    stereo->SetState((primary->GetSocket()->GetStereoLinkMask() & Pressed) != 0 ? 1 : 0);
}

void cOutputsSocketControls::StereoLinkSwitchPressed()
{
    cSocketWidget* primary = mForm->GetSelectedSocketWidget();
    if (!primary || !mStereoLinkDriver)
    {
        return;
    }
    mStereoLinkDriver->SetState(
        static_cast<UBYTE>(mStereoLinkDriver->GetState() ^ primary->GetSocket()->GetStereoLinkMask()));
}

void cOutputsSocketControls::DeleteStereoLinkDriver()
{
    delete mStereoLinkDriver;
    mStereoLinkDriver = nullptr;
}
