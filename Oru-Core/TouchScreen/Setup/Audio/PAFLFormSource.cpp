/*
 * Lets the user choose a kind of source and a number within it, and holds that choice on screen
 * until Apply routes it or Cancel reloads the routed one. The kind decides which labels and
 * sockets the number field runs over, so it has to be set before the number. A change of routing
 * arrives through ExtIpSendPointHasChanged, which unlinks the old pre-amp, refreshes the page and
 * links the new one. mSocket follows the routed source, not the choice being edited, so the
 * pre-amp controls stay on the socket in use.
 */
#include "Oru-Core/TouchScreen/Setup/Audio/PAFLForm.h"

#include "Common/Shared/TextStyles.h"
#include "KivNet/Core/LogRoutines.h"
#include "KivNet/Core/RegistryRouter.h"
#include "Oru-Core/Common/Channels/AudioRecievePoint.h"
#include "Oru-Core/Common/Channels/AudioSendPoint.h"
#include "Oru-Core/Common/Channels/AudioSendRecievePointManager.h"
#include "Oru-Core/Common/Channels/ChannelModelConfiguration.h"
#include "Oru-Core/Common/Channels/Socket.h"
#include "Oru-Core/Common/Channels/SocketManager.h"
#include "Oru-Core/Components/Binding/ExponentSwitcher.h"
#include "Oru-Core/Components/Binding/SwitchControlDriverWrapper.h"
#include "Oru-Core/Components/Binding/TranslationContexts.h"
#include "Oru-Core/Components/Binding/UserControlDriverWrapper.h"
#include "Oru-Core/Components/Binding/ValueInterpreterQObject.h"
#include "Oru-Core/Components/Controls/SwitchWidget.h"
#include "Oru-Core/Components/Controls/ValueWidget.h"
#include "Oru-Core/Components/Frames/FormRows.h"
#include "Oru-Core/Components/Frames/FormShell.h"
#include "Oru-Core/Components/Frames/ListSelectionPopup.h"
#include "Oru-Core/Components/Frames/ListSelectionWidget.h"
#include "Oru-Core/Components/Frames/StyledPanel.h"
#include "Oru-Core/Components/Lists/ListboxControlDriverWrapper.h"
#include "Oru-Core/Components/Lists/ListboxWidget.h"
#include "Oru-Core/Components/Pictures/TextDisplay.h"
#include "Oru-Core/Managers/ExternalControllerManagerBase.h"
#include "Oru-Core/Managers/Holder/OruUIManagerHolder.h"
#include "Oru-Core/Managers/OruUIUtility.h"

#include <utility>

// The PAFL page's external talk input: its source as a working copy against the PAFL bus's receive point, and
// the pre-amp of the socket that feeds it.

namespace
{
constexpr int kActivePanel = 8;
constexpr int kInactivePanel = 3;
constexpr sKivCCFormat kGainFormat{2, 0, 0};
// The pre-amp parameters of a socket's analogue input.
constexpr UWORD kPreampGain = 0x1001;
constexpr UWORD kPreampPhantom = 0x1002;
constexpr UWORD kPreampPad = 0x1003;

// May be null; the callers here test it before asking for a manager.
cOruUIManagerHolder* Holder() { return cOruUIManagerHolder::ExistingInstance(); }

QByteArray UnitPrefix()
{
    return QByteArray::fromStdString(cChannelModelConfiguration::Current()->UnitPathPrefix());
}

// Null for a null point, for a point whose parent is not a socket, and when the parent fails the
// cast.
cSocket* SocketOf(const cAudioSendPoint* point)
{
    return point && point->GetParentType() == PARENT_SOCKET ? dynamic_cast<cSocket*>(point->GetParent()) : nullptr;
}

UBYTE KindOfLocation(eSocketLocation location)
{
    // Relies on the order of eSocketLocation: each value up to and including SOCKET_LOCATION_LOCAL
    // counts as an input socket. A location added below it would silently join that kind.
    if (location <= SOCKET_LOCATION_LOCAL)
    {
        return cPAFLForm::SOURCE_KIND_INPUT_SOCKET;
    }
    if (location == SOCKET_LOCATION_IO_PORT)
    {
        return cPAFLForm::SOURCE_KIND_IO_PORT;
    }
    if (location == SOCKET_LOCATION_USB)
    {
        return cPAFLForm::SOURCE_KIND_USB;
    }
    return cPAFLForm::SOURCE_KIND_UNKNOWN;
}
} // namespace

// Creates the drivers but links none of them to a socket; LinkPreamp and LinkSceneSafe do that
// once a source is known. Each control is optional: one that is not found is skipped, and later
// code tests for it again.
void cPAFLForm::MakeSourceControls()
{
    for (size_t i = 0; i < mNumberKeys.size(); ++i)
    {
        // Keys count from 0 and texts from 1, so key 0 reads "1" and a key can serve directly as
        // an index into mSockets.
        mNumberKeys[i] = static_cast<UWORD>(i);
        mNumberTexts[i] = QString::number(i + 1);
    }
    // The table only points into the two member arrays, and so does its copy in mSocketLabels, so
    // the arrays must stay in place as long as a driver uses either table.
    mNumbers = {mNumberKeys.data(), mNumberTexts.data(), static_cast<UWORD>(mNumberKeys.size())};
    mSocketLabels = mNumbers;
    cExternalControllerManagerBase* manager = cFormShell::GetExternalControllerManager();
    if (cValueWidget* field = GetValue("mExtIpSocket"))
    {
        // The driver gets the address of mSocketLabels. A change of kind refills that same member
        // and then hands it over again with a new selection.
        mSocketDriver = new cUserControlDataRepresenter(field, "PAFL Ext Ip Source Socket Textfield", &mSocketLabels,
                                                        manager, LINEAR, 0);
        field->ConnectTextToDriver(mSocketDriver->GetDriverQObject());
        connect(mSocketDriver, &cUserControlDataRepresenter::SelectedDataChanged, this,
                &cPAFLForm::ExtIpSocketTextfieldChanged);
    }
    if (cListSelectionWidget* list = GetSourceList())
    {
        if (cListboxWidget* box = list->GetList())
        {
            new cListboxControlDriverWrapper(box, "PAFL Ext Ip Source Combo", manager,
                                             cListboxControlDriverWrapper::KIND_SWITCH);
        }
        if (list->GetPopup())
        {
            list->GetPopup()->SetHelpTag(QStringLiteral("SocketTypeSelect"));
        }
        connect(list, &cListSelectionWidget::CurrentIndexChanged, this, &cPAFLForm::ExtIpSocketTypeComboChanged);
    }
    if (cSwitchWidget* apply = GetSwitch("mExtIpApplyButton"))
    {
        connect(apply, &cSwitchWidget::Released, this, &cPAFLForm::ExtIpApplyPressed);
    }
    if (cSwitchWidget* cancel = GetSwitch("mExtIpCancelButton"))
    {
        connect(cancel, &cSwitchWidget::Released, this, &cPAFLForm::ExtIpCancelPressed);
    }
    if (cValueWidget* gain = GetValue("mExtIpGainValue"))
    {
        // Not kept in a member: LinkPreamp and MakePadExponentSwitcher find this driver again with
        // findChild on the gain field. The two switch drivers below are found the same way.
        auto* driver = new cUserControlDriverWrapper(kGainFormat, gain, "PAFL Ext Ip Source Gain Textfield", 0x8500,
                                                     0xBC00, 0, manager, LINEAR);
        gain->ConnectTextToDriver(driver->GetDriverQObject());
        gain->ConnectTextDisplaysToConnection();
    }
    if (cSwitchWidget* phantom = GetSwitch("mExtIp48VSwitch"))
    {
        phantom->SetPressAndHold(true);
        new cSwitchControlDriverWrapper(phantom, "PAFL Ext Ip Source Phantom Power Switch");
    }
    if (cSwitchWidget* pad = GetSwitch("mExtIpPadSwitch"))
    {
        new cSwitchControlDriverWrapper(pad, "PAFL Ext Ip Source Pad Switch");
    }
    if (cSwitchWidget* safe = GetSwitch("mExtIpSceneSafeSwitch"))
    {
        const QString text = cUICommonTr::tr("Safe", "Processing control");
        safe->SetLabel(text, text, SharedTextStyle(TEXT_STYLE_SWISS_BLACK_CONDENSED_12_WHITE),
                       SharedTextStyle(TEXT_STYLE_SWISS_BLACK_CONDENSED_12_BLACK),
                       SharedTextStyle(TEXT_STYLE_SWISS_BLACK_CONDENSED_12_GREY));
        mSceneSafe = new cSwitchControlDriverWrapper(safe, "PAFL Ext Ip Scene Safe Switch");
    }
}

// Must run after MakeSourceControls, which creates the gain driver looked up here. Without that
// driver an error is logged and mPadExponent is not set, a case LinkPreamp allows for.
void cPAFLForm::MakePadExponentSwitcher()
{
    // With the pad in, the gain reads 20 dB lower.
    auto* gain = GetValue("mExtIpGainValue");
    auto* driver = gain ? gain->findChild<cUserControlDriverWrapper*>() : nullptr;
    auto* interpreter = driver ? dynamic_cast<cKivCCValueInterpreterQObject*>(driver->GetDriverQObject()) : nullptr;
    if (!interpreter)
    {
        LOG_ERROR("PAFL source gain field without a value interpreter");
        return;
    }
    // Held to the end of the function, so it covers the construction of the switcher.
    cRegistryLocker lock;
    // The -5120 stands for the 20 dB of the pad, so 256 units make one dB.
    mPadExponent = new cKivCCExponentSwitcher("PAFL Ext Ip Source Pad Exponent Switcher", interpreter, 0.0, -5120.0,
                                              nullptr);
}

// Rebuilds the number field for the chosen kind and puts it on its first entry. In the socket
// cases mSockets is replaced before the driver gets its new data, because a selection change
// reported by the driver runs ExtIpSocketTextfieldChanged, which looks the value up in mSockets.
void cPAFLForm::ExtIpSocketTypeComboChanged(int index)
{
    ValidateExtIp();
    auto* label = mRows->Get<cTextDisplay>("mExtIpSocketLabel");
    QWidget* frame = Widget("mExtIpSocketFrame");
    cSocketManager* sockets = Holder() ? Holder()->GetSocketManager() : nullptr;
    if (!label || !frame || !mSocketDriver)
    {
        return;
    }
    switch (index)
    {
    case SOURCE_KIND_NONE:
        frame->hide();
        // The external controller may still be attached to the number field, which has just been
        // hidden; it is released so that it cannot go on changing a value nobody sees.
        if (cExternalControllerManagerBase* manager = cFormShell::GetExternalControllerManager();
            manager && manager->GetConnectedWidget() == GetValue("mExtIpSocket"))
        {
            manager->DisconnectCurrentWidget();
        }
        mSockets.clear();
        mSocketLabels = mNumbers;
        // Selecting 0 matches the {SOURCE_KIND_NONE, 0} from ExpectedSource, so choosing no source
        // when none is routed does not count as a difference.
        mSocketDriver->SetDataAndSelect(&mSocketLabels, 0);
        break;
    case SOURCE_KIND_INPUT_SOCKET:
    {
        frame->show();
        label->SetText(cUICommonTr::tr("Socket"));
        mSockets = mInputSockets;
        const sDataRepresenterTable* table = cOruUIUtility::GetInputSocketLabels();
        mSocketLabels = table ? sLabelTable{table->mKeys, table->mTexts, table->mCount} : mNumbers;
        // Starts at the first key of the table, or at 0 when the table is empty, since keys[0]
        // does not exist then.
        mSocketDriver->SetDataAndSelect(&mSocketLabels, mSocketLabels.count ? mSocketLabels.keys[0] : 0);
        break;
    }
    case SOURCE_KIND_IO_PORT:
    case SOURCE_KIND_USB:
    {
        frame->show();
        label->SetText(cUICommonTr::tr("Socket"));
        const eSocketLocation location = index == SOURCE_KIND_USB ? SOCKET_LOCATION_USB : SOCKET_LOCATION_IO_PORT;
        mSockets = sockets ? sockets->GetSockets(location, true) : QList<cSocket*>();
        mSocketLabels = mNumbers;
        // The last selectable key, held within 0 to 63: 8 sockets give 7, 100 sockets give 63, and
        // an empty list gives 0 rather than -1.
        const UWORD last = static_cast<UWORD>(qBound(0, mSockets.size() - 1, 63));
        mSocketDriver->SetDataWithRange(&mSocketLabels, 0, last, 0);
        break;
    }
    case SOURCE_KIND_FX:
    {
        frame->show();
        label->SetText(cUICommonTr::tr("FX Output"));
        const sDataRepresenterTable* table = cOruUIUtility::GetFXUnitOutputLabels();
        mSocketLabels = table ? sLabelTable{table->mKeys, table->mTexts, table->mCount} : mNumbers;
        // The selected key is the number of the FX send point, not an index into mSockets:
        // ChosenSendPoint passes it on as it is, and UpdateExtIpSource sets it from the point's
        // number.
        mSocketDriver->SetDataAndSelect(&mSocketLabels, mSocketLabels.count ? mSocketLabels.keys[0] : 0);
        break;
    }
    default:
        LOG_ERROR("Unhandled source type selection");
        break;
    }
}

// Runs for user edits and at the end of UpdateExtIpSource. A socket kind shows the full name of
// the socket at the selected index, and other kinds clear the text. When a socket kind's value
// lies outside mSockets, the text stays as it was.
void cPAFLForm::ExtIpSocketTextfieldChanged()
{
    ValidateExtIp();
    auto* description = mRows->Get<cTextDisplay>("mExtIpSocketDescription");
    cListSelectionWidget* list = GetSourceList();
    if (!description || !list || !mSocketDriver)
    {
        return;
    }
    const int index = list->GetCurrentIndex();
    const int value = mSocketDriver->GetSelectedData();
    const bool socket = index == SOURCE_KIND_INPUT_SOCKET || index == SOURCE_KIND_IO_PORT || index == SOURCE_KIND_USB;
    if (socket && value >= 0 && value < mSockets.size())
    {
        description->SetText(mSockets.at(value)->GetFullName());
    }
    else if (!socket)
    {
        description->SetText(QString());
    }
}

// Turns the choice on screen into a send point. Choosing no source yields the muted source, a real
// point that can be assigned, so null means that the choice could not be resolved, for example an
// index past the end of mSockets.
cAudioSendPoint* cPAFLForm::ChosenSendPoint(int kind) const
{
    cAudioSendRecievePointManager* points = Holder() ? Holder()->GetPointManager() : nullptr;
    if (!points || !mSocketDriver)
    {
        return nullptr;
    }
    const int value = mSocketDriver->GetSelectedData();
    switch (kind)
    {
    case SOURCE_KIND_NONE:
        return points->GetMutedSource();
    case SOURCE_KIND_FX:
        return points->GetSendPoint(SOURCE_FX_OUTPUT, static_cast<UBYTE>(value));
    default:
        return value >= 0 && value < mSockets.size() ? mSockets.at(value)->GetSendPoint() : nullptr;
    }
}

void cPAFLForm::ExtIpApplyPressed()
{
    cListSelectionWidget* list = GetSourceList();
    const int kind = list ? list->GetCurrentIndex() : -1;
    // Relies on SOURCE_KIND_NONE and SOURCE_KIND_USB being the ends of the enum's range of
    // selectable kinds. A missing list gives -1 and is turned away here as well.
    if (kind < SOURCE_KIND_NONE || kind > SOURCE_KIND_USB)
    {
        LOG_ERROR("Unhandled source type selection");
        return;
    }
    cAudioSendPoint* source = ChosenSendPoint(kind);
    cAudioSendRecievePointManager* points = Holder() ? Holder()->GetPointManager() : nullptr;
    if (!source || !points || !mRecievePoint)
    {
        LOG_ERROR("No send point for source type %d", kind);
        return;
    }
    // The point reports the change, which updates the page.
    points->AssignSendPointToRecievePoint(mRecievePoint, source);
}

// Discards the edit by reloading what the receive point has now. The pre-amp links need no change,
// because editing never moved them from the routed socket.
void cPAFLForm::ExtIpCancelPressed()
{
    UpdateExtIpSource(mRecievePoint ? mRecievePoint->GetSendPoint() : nullptr);
    ValidateExtIp();
}

void cPAFLForm::ExtIpSendPointHasChanged()
{
    // The unlink has to come first: linking overwrites mLinkedPreamp, the only record of which
    // socket the controls are still linked to.
    LinkPreamp(true);
    UpdateExtIpSource(mRecievePoint ? mRecievePoint->GetSendPoint() : nullptr);
    LinkPreamp(false);
    ValidateExtIp();
}

// Gives -1 when the socket is not in mSockets, which holds the sockets of the kind last set up.
int cPAFLForm::PositionOf(cSocket* socket) const
{
    return mSockets.indexOf(socket);
}

// Brings the page in line with the given point; null is treated as no source. The scene safe
// switch is unlinked before mSocket is replaced and linked again at the end, when mSocket is
// final. The pre-amp links are left to the caller.
void cPAFLForm::UpdateExtIpSource(cAudioSendPoint* point)
{
    LinkSceneSafe(true);
    cListSelectionWidget* list = GetSourceList();
    mSocket = nullptr;
    bool routed = true;
    const eAudioPointParentType parent = point ? point->GetParentType() : PARENT_NONE;
    switch (parent)
    {
    case PARENT_NONE:
        routed = false;
        if (list)
        {
            list->SetCurrentIndex(SOURCE_KIND_NONE);
        }
        // Called directly as well as through the list's signal, so the number field is rebuilt
        // even if the list already stood at this kind and reports no change. The other cases do
        // the same.
        ExtIpSocketTypeComboChanged(SOURCE_KIND_NONE);
        break;
    case PARENT_FX_UNIT:
        if (list)
        {
            list->SetCurrentIndex(SOURCE_KIND_FX);
        }
        ExtIpSocketTypeComboChanged(SOURCE_KIND_FX);
        if (mSocketDriver)
        {
            // Has to follow the change of kind, which resets the field to its first entry.
            mSocketDriver->SetSelectedData(point->GetNumber());
        }
        break;
    case PARENT_SOCKET:
    {
        mSocket = SocketOf(point);
        const UBYTE kind = mSocket ? KindOfLocation(mSocket->GetLocation()) : UBYTE(SOURCE_KIND_UNKNOWN);
        if (kind != SOURCE_KIND_UNKNOWN && list)
        {
            list->SetCurrentIndex(kind);
            ExtIpSocketTypeComboChanged(kind);
        }
        if (mSocketDriver && mSocket)
        {
            // A socket that is not in the list has position -1, which would wrap to a large number
            // in the unsigned key, so it selects entry 0.
            mSocketDriver->SetSelectedData(static_cast<UWORD>(qMax(0, PositionOf(mSocket))));
        }
        break;
    }
    default:
        LOG_ERROR("Unhandled cAudioSendPoint ParentType");
        break;
    }
    if (QWidget* trim = Widget("mExtIpTrim"))
    {
        trim->setVisible(routed);
    }
    if (QWidget* meter = Widget("mExtIpMeter"))
    {
        meter->setVisible(routed);
    }
    // An unrouted or FX source leaves mSocket null, which hides the pre-amp controls; the trim and
    // meter depend on routed alone.
    const bool preamp = mSocket && mSocket->HasPreamp();
    for (const char* name : {"mExtIpGain", "mExtIp48V", "mExtIpPad", "mExtIpSceneRecall"})
    {
        if (QWidget* control = Widget(name))
        {
            control->setVisible(preamp);
        }
    }
    if (cStyledPanel* panel = GetPanel("mExtIpPreampPanel"))
    {
        panel->SetStyle(routed ? kActivePanel : kInactivePanel);
        panel->SetTitle(preamp ? tr("Ext Ip To PAFL Preamp / Trim") : tr("Ext Ip To PAFL Trim"), 32,
                        cStyledPanel::TITLE_TOP, Qt::AlignCenter);
    }
    ExtIpSocketTextfieldChanged();
    LinkSceneSafe(false);
}

// The kind and number the page would show for the current routing; the third USB socket gives
// {SOURCE_KIND_USB, 2}. The position is looked up in mSockets, so it only means something while
// the list shows the same kind. Otherwise the kinds differ already and the number does not matter.
cPAFLForm::sExpected cPAFLForm::ExpectedSource() const
{
    const cAudioSendPoint* point = mRecievePoint ? mRecievePoint->GetSendPoint() : nullptr;
    switch (point ? point->GetParentType() : PARENT_NONE)
    {
    case PARENT_NONE:
        return {SOURCE_KIND_NONE, 0};
    case PARENT_FX_UNIT:
        return {SOURCE_KIND_FX, point->GetNumber()};
    case PARENT_SOCKET:
        if (cSocket* socket = SocketOf(point))
        {
            const UBYTE kind = KindOfLocation(socket->GetLocation());
            if (kind != SOURCE_KIND_UNKNOWN)
            {
                return {kind, PositionOf(socket)};
            }
        }
        break;
    default:
        break;
    }
    LOG_ERROR("Unhandled cAudioSendPoint ParentType");
    return {SOURCE_KIND_UNKNOWN, -1};
}

// Enables Apply and Cancel only while the screen differs from the routing. With FX output 2
// routed, selecting 3 enables both, and going back to 2 disables them again.
void cPAFLForm::ValidateExtIp()
{
    cListSelectionWidget* list = GetSourceList();
    if (!list || !mSocketDriver)
    {
        return;
    }
    const sExpected expected = ExpectedSource();
    const bool differs = list->GetCurrentIndex() != expected.mKind ||
                         static_cast<int>(mSocketDriver->GetSelectedData()) != expected.mValue;
    for (const char* name : {"mExtIpApplyButton", "mExtIpCancelButton"})
    {
        if (QWidget* button = Widget(name))
        {
            button->setEnabled(differs);
        }
    }
}

void cPAFLForm::LinkPreamp(bool unlink)
{
    // Unlinking works on the remembered socket, because mSocket may already be another one by
    // then.
    cSocket* socket = unlink ? mLinkedPreamp : mSocket;
    if (!socket || !socket->HasPreamp() || !socket->GetPreampObjectName()[0])
    {
        // With nothing to link, the record is left alone; only an unlink clears it.
        mLinkedPreamp = unlink ? nullptr : mLinkedPreamp;
        return;
    }
    const char* preamp = socket->GetPreampObjectName();
    const UBYTE off = unlink ? 1 : 0;
    if (auto* gain = GetValue("mExtIpGainValue"); gain)
    {
        if (auto* driver = gain->findChild<cUserControlDriverWrapper*>())
        {
            driver->Link(preamp, kPreampGain, off);
        }
    }
    const std::pair<const char*, UWORD> switches[] = {{"mExtIp48VSwitch", kPreampPhantom},
                                                      {"mExtIpPadSwitch", kPreampPad}};
    for (const auto& entry : switches)
    {
        cSwitchWidget* button = GetSwitch(entry.first);
        if (auto* driver = button ? button->findChild<cSwitchControlDriverWrapper*>() : nullptr)
        {
            driver->Link(preamp, entry.second, off, 1);
        }
    }
    if (mPadExponent)
    {
        // Linked to the same parameter as the pad switch, so the gain reading shifts when the pad
        // is switched.
        mPadExponent->Link(preamp, kPreampPad, unlink);
    }
    mLinkedPreamp = unlink ? nullptr : socket;
}

// Zero in mSceneSafeParameter means not linked, so a second unlink does nothing. The parameter is
// remembered so that the unlink names exactly what was linked, whatever mSocket has become.
void cPAFLForm::LinkSceneSafe(bool unlink)
{
    if (!mSceneSafe)
    {
        return;
    }
    // A local keeps the joined name alive while Link reads it through constData().
    const QByteArray manager = UnitPrefix() + "Scene safe manager";
    if (unlink)
    {
        if (mSceneSafeParameter != 0)
        {
            mSceneSafe->Link(manager.constData(), mSceneSafeParameter, 1, 1);
        }
        mSceneSafeParameter = 0;
        return;
    }
    if (mSocket && mSocket->HasPreamp())
    {
        mSceneSafeParameter = mSocket->GetSceneSafeParam();
        mSceneSafe->Link(manager.constData(), mSceneSafeParameter, 0, 1);
    }
}
