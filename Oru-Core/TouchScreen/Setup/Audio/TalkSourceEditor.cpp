/*
 * Keeps an unapplied choice of source in the widgets alone: the source list holds the kind, the
 * number field holds a key, and mSockets maps that key to a socket. Showing the routing runs
 * UpdateSource, which sets the list, lets SocketTypeComboChanged refill the field for that kind
 * and then selects the routed entry. User edits reach Validate, which compares the widgets with
 * ExpectedSource. ApplyPressed hands the chosen send point to the point manager, and the receive
 * point's change signal then leads back to UpdateSource. Target names the parameters for the rows
 * that follow the routed socket.
 */
#include "Oru-Core/TouchScreen/Setup/Audio/TalkSourceEditor.h"

#include "Common/AddressBook/EngineObjectNameTable.h"
#include "Common/AddressBook/EngineParameters.h"
#include "Common/Shared/TextStyles.h"
#include "KivNet/Core/LogRoutines.h"
#include "KivNet/Core/RegistryRouter.h"
#include "Oru-Core/Components/Binding/ExponentSwitcher.h"
#include "Oru-Core/Components/Binding/TranslationContexts.h"
#include "Oru-Core/Components/Binding/UserControlDriverWrapper.h"
#include "Oru-Core/Components/Binding/ValueInterpreterQObject.h"
#include "Oru-Core/Components/Controls/SwitchWidget.h"
#include "Oru-Core/Components/Controls/ValueWidget.h"
#include "Oru-Core/Components/Frames/FormRows.h"
#include "Oru-Core/Components/Frames/ListSelectionPopup.h"
#include "Oru-Core/Components/Frames/ListSelectionWidget.h"
#include "Oru-Core/Components/Frames/StyledPanel.h"
#include "Oru-Core/Components/Lists/ListboxWidget.h"
#include "Oru-Core/Components/Pictures/TextDisplay.h"
#include "Oru-Core/Components/Services/ExternalControllerManagerBase.h"
#include "Oru-Core/Components/Services/OruUIUtility.h"
#include "Oru-Core/Holder/OruUIManagerHolder.h"
#include "Oru-Core/Managers/UIUserProfileManager.h"
#include "Oru-Core/TouchScreen/Forms/UnitStatus.h"
#include "Oru-Core/UIModel/Channels/AudioRecievePoint.h"
#include "Oru-Core/UIModel/Channels/AudioSendPoint.h"
#include "Oru-Core/UIModel/Channels/AudioSendRecievePointManager.h"
#include "Oru-Core/UIModel/Channels/ChannelModelConfiguration.h"
#include "Oru-Core/UIModel/Channels/Socket.h"
#include "Oru-Core/UIModel/Channels/SocketManager.h"

#include <utility>

// A talk input's source edited as a working copy against its receive point, and the pre-amp of its socket.

namespace
{
// The pre-amp parameters of a socket's analogue input.
constexpr UWORD kPreampGain = sPreAmpParameters::P_GAIN;
constexpr UWORD kPreampPhantom = sPreAmpParameters::P_PHANTOM_POWER;
constexpr UWORD kPreampPad = sPreAmpParameters::P_PAD;

// Null for a null point, for a point whose parent is not a socket, and when the cast fails, so
// callers need just one null check.
cSocket* SocketOf(const cAudioSendPoint* point)
{
    return point && point->GetParentType() == PARENT_SOCKET ? dynamic_cast<cSocket*>(point->GetParent()) : nullptr;
}

// Relies on the order of eSocketLocation: every value up to SOCKET_LOCATION_LOCAL counts as an
// input socket, so the I/O port and USB values must come after it to reach their own tests.
UBYTE KindOfLocation(eSocketLocation location)
{
    if (location <= SOCKET_LOCATION_LOCAL)
    {
        return cTalkSourceEditor::SOURCE_KIND_INPUT_SOCKET;
    }
    if (location == SOCKET_LOCATION_IO_PORT)
    {
        return cTalkSourceEditor::SOURCE_KIND_IO_PORT;
    }
    if (location == SOCKET_LOCATION_USB)
    {
        return cTalkSourceEditor::SOURCE_KIND_USB;
    }
    return cTalkSourceEditor::SOURCE_KIND_UNKNOWN;
}
} // namespace

// QT_TRANSLATE_NOOP only marks the texts for translation, so they must be translated in the
// context cUICommonTr when shown. A kind is used directly as a list index: kind 3, SOURCE_KIND_FX,
// is "Rack FX". A new kind needs its name at the same position here, a case in
// SocketTypeComboChanged, and a place within the range that ApplyPressed accepts.
const char* const cTalkSourceEditor::kSourceNames[] = {
    QT_TRANSLATE_NOOP("cUICommonTr", "Unassigned"),
    QT_TRANSLATE_NOOP("cUICommonTr", "Input Sockets"),
    QT_TRANSLATE_NOOP("cUICommonTr", "I/O Port In"),
    QT_TRANSLATE_NOOP("cUICommonTr", "Rack FX"),
    QT_TRANSLATE_NOOP("cUICommonTr", "USB"), nullptr};

cTalkSourceEditor::cTalkSourceEditor(cOruUIManagerHolder* holder, cFormRows* rows, const sTalkSourceNames& names,
                                     eAudioTargetType target, QObject* parent)
    : QObject(parent)
    , mHolder(holder)
    , mRows(rows)
    , mNames(names)
{
    // The rows call back here for the target of each row that follows the socket. The callback
    // captures this object, so the rows must not be followed once the editor is gone.
    mRows->SetFollower([this](const cFormRows&, const sFormRow& row, sFormRowTarget& target) {
        return Target(row, target);
    });
    MakeControls();
    MakePadExponentSwitcher();
    if (holder)
    {
        if (cSocketManager* sockets = holder->GetSocketManager())
        {
            mInputSockets = sockets->GetInputSockets();
        }
        if (cAudioSendRecievePointManager* points = holder->GetPointManager())
        {
            mRecievePoint = points->GetRecievePoint(target, 0);
        }
    }
    if (mRecievePoint)
    {
        // Queued, so the page is refreshed from the event loop and not inside the call that
        // changed the routing; ApplyPressed has returned by then if it runs in this thread.
        connect(mRecievePoint, &cAudioRecievePoint::SendPointHasChanged, this, &cTalkSourceEditor::SendPointHasChanged,
                Qt::QueuedConnection);
    }
    else
    {
        LOG_ERROR("No receive point of type %u", static_cast<unsigned>(target));
    }
}

cTalkSourceEditor::~cTalkSourceEditor()
{
    // The exponent switcher is deleted under the registry lock, just as it is created under it. If
    // it was never made, the pointer is null and the delete does nothing.
    cRegistryLocker lock;
    delete mPadExponent;
    mPadExponent = nullptr;
}

QWidget* cTalkSourceEditor::Widget(const char* name) const { return mRows->Widget(name); }

cSwitchWidget* cTalkSourceEditor::GetSwitch(const char* name) const { return mRows->Get<cSwitchWidget>(name); }

cValueWidget* cTalkSourceEditor::GetValue(const char* name) const { return mRows->Get<cValueWidget>(name); }

cListSelectionWidget* cTalkSourceEditor::GetSourceList() const
{
    return mRows->Get<cListSelectionWidget>(mNames.mList);
}

void cTalkSourceEditor::MakeControls()
{
    // Keys count from 0 and texts from 1: key 0 reads "1" and key 63 reads "64". The keys can
    // therefore serve as positions in mSockets.
    for (size_t i = 0; i < mNumberKeys.size(); ++i)
    {
        mNumberKeys[i] = static_cast<UWORD>(i);
        mNumberTexts[i] = QString::number(i + 1);
    }
    // The table holds pointers into the two member arrays, which never change size, so it stays
    // valid as long as the editor lives.
    mNumbers = {mNumberKeys.data(), mNumberTexts.data(), static_cast<UWORD>(mNumberKeys.size())};
    mSocketLabels = mNumbers;
    // Each control is looked up by name and left out if the form has none. Without the number
    // field mSocketDriver stays null, and the methods that use it check for that.
    if (cValueWidget* field = GetValue(mNames.mField))
    {
        mSocketDriver = new cUserControlDataRepresenter(field, mNames.mFieldDriver, &mSocketLabels,
                                                        mHolder ? mHolder->GetExternalControllerManager() : nullptr, LINEAR, 0);
        field->ConnectTextToDriver(mSocketDriver->GetDriverQObject());
        connect(mSocketDriver, &cUserControlDataRepresenter::SelectedDataChanged, this,
                &cTalkSourceEditor::SocketTextfieldChanged);
    }
    if (cListSelectionWidget* list = GetSourceList())
    {
        if (list->GetPopup())
        {
            list->GetPopup()->SetHelpTag(QStringLiteral("SocketTypeSelect"));
        }
        connect(list, &cListSelectionWidget::CurrentIndexChanged, this, &cTalkSourceEditor::SocketTypeComboChanged);
    }
    if (cSwitchWidget* apply = GetSwitch(mNames.mApply))
    {
        connect(apply, &cSwitchWidget::Released, this, &cTalkSourceEditor::ApplyPressed);
    }
    if (cSwitchWidget* cancel = GetSwitch(mNames.mCancel))
    {
        connect(cancel, &cSwitchWidget::Released, this, &cTalkSourceEditor::CancelPressed);
    }
    if (cSwitchWidget* phantom = GetSwitch(mNames.mPhantom))
    {
        phantom->SetPressAndHold(true);
    }
    if (cSwitchWidget* safe = GetSwitch(mNames.mSafe))
    {
        const QString text = cUICommonTr::tr("Safe", "Processing control");
        safe->SetLabel(text, text, SharedTextStyle(TEXT_STYLE_SWISS_BLACK_CONDENSED_12_WHITE),
                       SharedTextStyle(TEXT_STYLE_SWISS_BLACK_CONDENSED_12_BLACK),
                       SharedTextStyle(TEXT_STYLE_SWISS_BLACK_CONDENSED_12_GREY));
    }
}

// Attaches the switcher to the value interpreter of the gain row's binding. The pad's link row
// drives its state, and Target points that link at the pad parameter, so the gain display follows
// the pad of the routed socket.
void cTalkSourceEditor::MakePadExponentSwitcher()
{
    // With the pad in, the gain reads 20 dB lower.
    auto* interpreter = dynamic_cast<cUserControlDriverWrapper*>(mRows->Binding(mNames.mGain));
    if (!interpreter)
    {
        LOG_ERROR("Talk source gain field without a value interpreter");
        return;
    }
    cRegistryLocker lock;
    mPadExponent = new cKivCCExponentSwitcher(mNames.mPadExponentDriver, interpreter, 0.0, -5120.0,
                                              nullptr);
}

// Refills the number field for a kind of source and sets mSockets for the kinds that pick a
// socket. The index must already be the list's current one, because SocketTextfieldChanged reads
// the kind from the list and not from this argument.
void cTalkSourceEditor::SocketTypeComboChanged(int index)
{
    Validate();
    auto* label = mRows->Get<cTextDisplay>(mNames.mLabel);
    QWidget* frame = Widget(mNames.mFrame);
    cSocketManager* sockets = mHolder ? mHolder->GetSocketManager() : nullptr;
    if (!label || !frame || !mSocketDriver)
    {
        return;
    }
    switch (index)
    {
    case SOURCE_KIND_NONE:
        frame->hide();
        // The field is about to be hidden, so an external controller still connected to it is
        // released first. A controller connected to another widget is left alone.
        if (cExternalControllerManagerBase* manager = mHolder ? mHolder->GetExternalControllerManager() : nullptr;
            manager && manager->GetConnectedWidget() == GetValue(mNames.mField))
        {
            manager->DisconnectCurrentWidget();
        }
        mSockets.clear();
        mSocketLabels = mNumbers;
        // Key 0 is also what ExpectedSource gives for no source, so an unrouted input shown as
        // unassigned counts as unchanged.
        mSocketDriver->SetDataAndSelect(&mSocketLabels, 0);
        break;
    case SOURCE_KIND_INPUT_SOCKET:
    {
        frame->show();
        label->SetText(cUICommonTr::tr("Socket"));
        mSockets = mInputSockets;
        const sDataRepresenterTable* table = cOruUIUtility::GetInputSocketLabels();
        // The keys of this table are used as positions in mSockets when the description is shown
        // and when the choice is applied, so they must follow the order of mInputSockets. Without
        // a table the plain numbers stand in, and an empty table selects 0.
        mSocketLabels = table ? sLabelTable{table->mKeys, table->mTexts, table->mCount} : mNumbers;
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
        // The last key is the socket count less one, held within the 64 numbers: 8 sockets give 7
        // and the labels "1" to "8", while 100 sockets give 63. An empty list gives 0, not -1,
        // which the unsigned cast would turn into a huge key; ChosenSendPoint then finds no socket
        // for key 0.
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
        // Here the key is the number of the effect output itself, not a position in a list;
        // ChosenSendPoint and ExpectedSource use it in that sense.
        mSocketDriver->SetDataAndSelect(&mSocketLabels, mSocketLabels.count ? mSocketLabels.keys[0] : 0);
        break;
    }
    // An index outside the five kinds leaves the field and its socket list as they were.
    default:
        LOG_ERROR("Unhandled source type selection");
        return;
    }
    // The field may keep its key (and so say nothing) while the kind changes: the description and the buttons
    // follow the new kind here.
    SocketTextfieldChanged();
}

// Runs when the field's key changes and at the end of each handled change of kind. Validate comes
// first, so the buttons are updated even if the form has no description widget.
void cTalkSourceEditor::SocketTextfieldChanged()
{
    Validate();
    auto* description = mRows->Get<cTextDisplay>(mNames.mDescription);
    cListSelectionWidget* list = GetSourceList();
    if (!description || !list || !mSocketDriver)
    {
        return;
    }
    const int index = list->GetCurrentIndex();
    const int value = mSocketDriver->GetSelectedData();
    // Only these three kinds read mSockets. For the others the key means something else, so the
    // description is cleared.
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

// Turns the kind and the field's key into a send point. No source is a point too, the muted
// source, so unassigning goes through the same assignment as any other choice. Null means that a
// manager or the field is missing, or that the key lies outside mSockets.
cAudioSendPoint* cTalkSourceEditor::ChosenSendPoint(int kind) const
{
    cAudioSendRecievePointManager* points = mHolder ? mHolder->GetPointManager() : nullptr;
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

void cTalkSourceEditor::ApplyPressed()
{
    // The user who chose the source may have gone, or lost the right, since the choice began.
    const cUIUserProfileManager* profiles = mHolder ? mHolder->GetUserProfileManager() : nullptr;
    // With no right set (-1) the check is skipped. Once a right is set, a missing profile manager
    // refuses the change just as a missing permission does.
    if (mApplyRight >= 0 &&
        !(profiles && profiles->CurrentUserHasPermission(static_cast<eUserPermissions>(mApplyRight))))
    {
        LOG_ERROR("Talk source change refused: the logged-in user lacks permission %d", mApplyRight);
        return;
    }
    cListSelectionWidget* list = GetSourceList();
    // A missing list gives -1, which the range check below turns away together with any index past
    // the last kind.
    const int kind = list ? list->GetCurrentIndex() : -1;
    if (kind < SOURCE_KIND_NONE || kind > SOURCE_KIND_USB)
    {
        LOG_ERROR("Unhandled source type selection");
        return;
    }
    cAudioSendPoint* source = ChosenSendPoint(kind);
    cAudioSendRecievePointManager* points = mHolder ? mHolder->GetPointManager() : nullptr;
    if (!source || !points || !mRecievePoint)
    {
        LOG_ERROR("No send point for source type %d", kind);
        return;
    }
    // The point reports the change, which updates the page.
    points->AssignSendPointToRecievePoint(mRecievePoint, source);
}

// Nothing has to be undone in the model, since the choice lives in the widgets; showing the
// present routing again discards it. A missing receive point shows as no source.
void cTalkSourceEditor::CancelPressed()
{
    UpdateSource(mRecievePoint ? mRecievePoint->GetSendPoint() : nullptr);
    Validate();
}

// Also drops a choice that the user has begun but not applied, because the widgets are set to the
// new routing.
void cTalkSourceEditor::SendPointHasChanged()
{
    UpdateSource(mRecievePoint ? mRecievePoint->GetSendPoint() : nullptr);
    Validate();
}

// The order matters: the list takes the kind, SocketTypeComboChanged then fills the field and
// mSockets for it, and only then is the routed entry selected. Selecting it earlier would be
// undone, as the refill selects a default key.
void cTalkSourceEditor::UpdateSource(cAudioSendPoint* point)
{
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
        // Called directly so that the field is refilled even when the list already stood at this
        // kind and has no change to report.
        SocketTypeComboChanged(SOURCE_KIND_NONE);
        break;
    case PARENT_FX_UNIT:
        if (list)
        {
            list->SetCurrentIndex(SOURCE_KIND_FX);
        }
        SocketTypeComboChanged(SOURCE_KIND_FX);
        if (mSocketDriver)
        {
            mSocketDriver->SetSelectedData(point->GetNumber());
        }
        break;
    case PARENT_SOCKET:
    {
        mSocket = SocketOf(point);
        // A socket that cannot be resolved, or one at a location without a kind, leaves the list
        // and the offered sockets as they are.
        const UBYTE kind = mSocket ? KindOfLocation(mSocket->GetLocation()) : UBYTE(SOURCE_KIND_UNKNOWN);
        if (kind != SOURCE_KIND_UNKNOWN && list)
        {
            list->SetCurrentIndex(kind);
            SocketTypeComboChanged(kind);
        }
        if (mSocketDriver && mSocket)
        {
            // A routed socket that is not offered has index -1 and shows as key 0. ExpectedSource
            // still reports -1 for it, so Validate sees a difference and keeps Apply and Cancel
            // enabled.
            mSocketDriver->SetSelectedData(static_cast<UWORD>(qMax(0, mSockets.indexOf(mSocket))));
        }
        break;
    }
    default:
        LOG_ERROR("Unhandled cAudioSendPoint ParentType");
        break;
    }
    // mSocket was cleared at the start and is set only for a socket source, so the pre-amp rows
    // are hidden for every other kind.
    const bool preamp = mSocket && mSocket->HasPreamp();
    for (const char* name : mNames.mPreampRows)
    {
        if (QWidget* control = Widget(name))
        {
            control->setVisible(preamp);
        }
    }
    SocketTextfieldChanged();
    // The pre-amp's controls and the scene safe follow the socket that feeds the input.
    mRows->Follow(FORM_FOLLOW_SOCKET);
    emit SourceShown(routed, preamp);
}

// The position is looked up in the list offered now. While the user looks at another kind it may
// be -1, but the kinds differ then anyway, so the result of Validate is the same.
cTalkSourceEditor::sExpected cTalkSourceEditor::ExpectedSource() const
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
                return {kind, mSockets.indexOf(socket)};
            }
        }
        break;
    default:
        break;
    }
    // Kind 255 and value -1 match no entry that the editor offers, so an unrecognised routing
    // counts as different from the widgets.
    LOG_ERROR("Unhandled cAudioSendPoint ParentType");
    return {SOURCE_KIND_UNKNOWN, -1};
}

// Enables Apply and Cancel only while the widgets differ from the routing. With the third input
// socket routed, ExpectedSource gives kind 1 and value 2: key 2 disables both buttons, key 3
// enables them, and so does key 2 under another kind. Going back to the routed entry disables them
// again.
void cTalkSourceEditor::Validate()
{
    cListSelectionWidget* list = GetSourceList();
    if (!list || !mSocketDriver)
    {
        return;
    }
    const sExpected expected = ExpectedSource();
    const bool differs = list->GetCurrentIndex() != expected.mKind ||
                         static_cast<int>(mSocketDriver->GetSelectedData()) != expected.mValue;
    for (const char* name : {mNames.mApply, mNames.mCancel})
    {
        if (QWidget* button = Widget(name))
        {
            button->setEnabled(differs);
        }
    }
}

// False means that the row has no target now. That holds for all following rows, the scene safe
// included, while no socket with a pre-amp feeds the input.
bool cTalkSourceEditor::Target(const sFormRow& row, sFormRowTarget& target) const
{
    if (!mSocket || !mSocket->HasPreamp())
    {
        return false;
    }
    // The scene safe belongs to another object than the pre-amp, so it is settled before the
    // pre-amp's name is needed. Wrapping the name in QByteArray compares the text and not the
    // pointers.
    if (QByteArray(row.mName) == mNames.mSafe)
    {
        target.mObject = ChannelModelUnitPrefix() + ObjectNameFormat(OBJECT_SCENE_SAFE_MANAGER);
        target.mParameter = mSocket->GetSceneSafeParam();
        return true;
    }
    const char* preamp = mSocket->GetPreampObjectName();
    if (!preamp[0])
    {
        return false;
    }
    target.mObject = QByteArray(preamp);
    // The exponent switcher's link row is recognised by its kind, not its name, and shares the pad
    // parameter with the pad switch, so the two follow the same state. Another link row that
    // follows the socket would get this parameter too.
    if (row.mKind == FORM_ROW_LINK || QByteArray(row.mName) == mNames.mPad)
    {
        target.mParameter = kPreampPad;
    }
    else if (QByteArray(row.mName) == mNames.mPhantom)
    {
        target.mParameter = kPreampPhantom;
    }
    else
    {
        // Every remaining row gets the gain, so a new row that follows the socket for something
        // else needs its own branch before this one.
        target.mParameter = kPreampGain;
    }
    return true;
}
