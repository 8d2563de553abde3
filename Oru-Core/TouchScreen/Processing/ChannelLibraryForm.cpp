/*
 * Lets the user recall, store and overwrite channel libraries of one type from a popup beside the
 * form. SetLibraryType comes first in use, because channels are ignored while the type is empty;
 * ChangeChannel then sets the channel that the actions work on. A library is a list of data
 * blocks, and the group functions turn a block's index into the engine objects it belongs to.
 * Storing collects these names in group order, and recall walks the blocks by the same index.
 * Overwriting acts on the list's selection after a confirmed question.
 */
#include "Oru-Core/TouchScreen/Processing/ChannelLibraryForm.h"

#include "Common/AddressBook/EngineObjectNames.h"
#include "Common/Shared/TextStyles.h"
#include "KivNet/Core/LogRoutines.h"
#include "Oru-Core/Components/Controls/SwitchWidget.h"
#include "Oru-Core/Components/Frames/PermissionBlockingWidget.h"
#include "Oru-Core/Components/Frames/PolygonPanel.h"
#include "Oru-Core/Components/Frames/PopupMessage.h"
#include "Oru-Core/Components/Frames/StyledPanel.h"
#include "Oru-Core/Components/Lists/ListboxWidget.h"
#include "Oru-Core/Components/Pictures/SwitchStyle.h"
#include "Oru-Core/Components/Services/ExternalControllerManagerBase.h"
#include "Oru-Core/FXUnits/FXPermissions.h"
#include "Oru-Core/Holder/OruUIManagerHolder.h"
#include "Oru-Core/Managers/UIUserProfileManager.h"
#include "Oru-Core/TouchScreen/Forms/FormRowHelpers.h"
#include "Oru-Core/TouchScreen/Forms/LibraryListing.h"
#include "Oru-Core/UIModel/Channels/AudioSendPoint.h"
#include "Oru-Core/UIModel/Channels/Channel.h"
#include "Oru-Core/UIModel/Channels/ChannelModelConfiguration.h"
#include "Oru-Core/UIModel/Channels/Socket.h"
#include "Oru-Core/UIModel/Storage/LibraryManager.h"

#include <QCoreApplication>
#include <QPolygon>
#include <QResizeEvent>

using namespace FormRow;

namespace
{
constexpr int kSwitchWidth = 110;
constexpr int kSwitchHeight = 30;

// The row names are the keys for GetButton, GetList and GetPopupArea, and also name the parent of
// other rows. Renaming one means changing those strings too. Rows with a null text get their
// labels in CreateWidgets.
const sFormRow kRows[] = {
    Panel("mLibraryPanel", nullptr, 0, 0, 154, 120, 3),
    Switch("mLibraryButton", "mLibraryPanel", 22, 45, kSwitchWidth, kSwitchHeight, BUTTON_STYLE, nullptr,
           FORM_ROW_FIXED_SIZE),
    Made("mPopupArea", nullptr, 0, 0, cChannelLibraryForm::kPopupWidth, cChannelLibraryForm::kPopupHeight,
         &MakeFormRowWidget<cPolygonPanel>, FORM_ROW_HIDDEN | FORM_ROW_FIXED_SIZE),
    Made("mLibraryList", "mPopupArea", 5, 5, 170, 500, &MakeFormRowWidget<cListboxWidget>),
    Switch("mRecallButton", "mPopupArea", 200, 9, kSwitchWidth, kSwitchHeight, LED_GREY_STYLE,
           QT_TRANSLATE_NOOP("cUICommonTr", "Recall"), FORM_ROW_ONE_STATE),
    Switch("mStoreButton", "mPopupArea", 200, 45, kSwitchWidth, kSwitchHeight, LED_GREY_STYLE,
           QT_TRANSLATE_NOOP("cUICommonTr", "Store New"), FORM_ROW_ONE_STATE),
    Switch("mOverwriteButton", "mPopupArea", 200, 81, kSwitchWidth, kSwitchHeight, LED_GREY_STYLE,
           QT_TRANSLATE_NOOP("cUICommonTr", "Overwrite"), FORM_ROW_ONE_STATE),
    Switch("mPreAmpSwitch", "mPopupArea", 200, 340, kSwitchWidth, kSwitchHeight, BUTTON_STYLE, nullptr),
};
const sFormRowTable kTable = Table("Channel Library", "cUICommonTr", kRows);

QString Common(const char* text, const char* comment = nullptr)
{
    return QCoreApplication::translate("cUICommonTr", text, comment);
}

// Puts the channel model's unit prefix before a bare object name, so that the name addresses the
// right engine.
QString EngineName(const char* name)
{
    return QString::fromStdString(cChannelModelConfiguration::Current()->UnitPathPrefix()) + QLatin1String(name);
}

// The pre-amp of the socket that feeds the channel; empty when the channel's source is no socket with one.
QString SourcePreAmp(const cChannel* channel)
{
    // Accepts a null channel, so callers can pass a stereo partner without testing it.
    cAudioSendPoint* source = channel ? channel->GetInputSource() : nullptr;
    if (!source || source->GetParentType() != PARENT_SOCKET)
    {
        return QString();
    }
    auto* socket = dynamic_cast<cSocket*>(source->GetParent());
    return socket && socket->HasPreamp() ? QString::fromLatin1(socket->GetPreampObjectName()) : QString();
}

// The first byte of a stored status is its version; delay blocks of versions 1 and 2 hold the delays of every
// channel of the kind in one object.
bool IsSharedDelayBlock(const QByteArray& block)
{
    // The empty test guards at(0), which must not be used on an empty array.
    return !block.isEmpty() && (static_cast<UBYTE>(block.at(0)) == 1 || static_cast<UBYTE>(block.at(0)) == 2);
}
} // namespace

cChannelLibraryForm::cChannelLibraryForm(cOruUIManagerHolder* holder, QWidget* parent)
    : cFormBase(parent)
    , cLibraryPanelParts(holder)
{
    CreateWidgets();
    // The type is still empty here; SetLibraryType fills the list again once it is known.
    RefreshLibraryList();
    ConnectSignals();
    new cPermissionBlockingWidget(this, this, FXPermissions::kLibraries);
    if (holder && holder->GetUserProfileManager())
    {
        connect(holder->GetUserProfileManager(), &cUIUserProfileManager::CurrentUserChanged, this,
                &cChannelLibraryForm::UserChanged);
    }
}

cChannelLibraryForm::~cChannelLibraryForm()
{
    ReleaseList(GetList());
}

void cChannelLibraryForm::CreateWidgets()
{
    mRows = new cFormRows(kTable, this, sFormRowContext());
    const sTextStyle* white = SharedTextStyle(TEXT_STYLE_SWISS_BLACK_CONDENSED_12_WHITE);
    const sTextStyle* black = SharedTextStyle(TEXT_STYLE_SWISS_BLACK_CONDENSED_12_BLACK);
    const sTextStyle* grey = SharedTextStyle(TEXT_STYLE_SWISS_BLACK_CONDENSED_12_GREY);
    GetButton("mLibraryButton")
        ->SetLabel(Common("Library", "Button label"), Common("Exit Library", "Button label"), white, black, grey);
    // The same text serves both states, so only the button's look tells on from off.
    const QString preAmp = QCoreApplication::translate("cChannelLibraryForm", "Recall PreAmp");
    GetButton("mPreAmpSwitch")->SetLabel(preAmp, preAmp, white, black, grey);
    // Starts off, so recalling an input library leaves the attenuator and the pre-amp alone until
    // the user asks for them.
    GetButton("mPreAmpSwitch")->SetState(0);
}

void cChannelLibraryForm::ConnectSignals()
{
    connect(GetButton("mLibraryButton"), &cSwitchWidget::StateChangedSignal, this,
            &cChannelLibraryForm::LibraryButtonClicked);
    connect(GetButton("mStoreButton"), &cSwitchWidget::Released, this, &cChannelLibraryForm::StoreNewButtonClicked);
    connect(GetButton("mRecallButton"), &cSwitchWidget::Released, this, &cChannelLibraryForm::RecallButtonClicked);
    connect(GetButton("mOverwriteButton"), &cSwitchWidget::Released, this,
            &cChannelLibraryForm::OverwriteButtonClicked);
    if (cLibraryManager* libraries = Libraries())
    {
        connect(libraries, &cLibraryManager::LibraryChangedSignal, this, &cChannelLibraryForm::LibrariesChanged);
    }
    connect(GetList(), &cListboxWidget::SelectedItemChanged, this, &cChannelLibraryForm::SelectedLibraryChanged);
    if (cOruUIManagerHolder* holder = mHolder)
    {
        connect(holder, &cOruUIManagerHolder::ChannelChanged, this, &cChannelLibraryForm::ChangeChannel);
    }
}

cPolygonPanel* cChannelLibraryForm::GetPopupArea() const
{
    return mRows->Get<cPolygonPanel>("mPopupArea");
}

cListboxWidget* cChannelLibraryForm::GetList() const
{
    return mRows->Get<cListboxWidget>("mLibraryList");
}

cSwitchWidget* cChannelLibraryForm::GetButton(const char* row) const
{
    return mRows->Get<cSwitchWidget>(row);
}

void cChannelLibraryForm::SetLibraryType(const QString& type)
{
    // Set before ChangeChannel, which returns at once while the type is empty. The list is
    // refreshed afterwards because its entries depend on the type.
    mLibraryType = type;
    if (cOruUIManagerHolder* holder = mHolder)
    {
        ChangeChannel(holder->GetSelectedChannel());
    }
    RefreshLibraryList();
    MakeDriverAndWarnings(GetList(), type, this, type, nullptr);
}

bool cChannelLibraryForm::IsInput() const
{
    // Without a channel both this and IsMix are false, which makes GroupNames and StoreNames
    // return empty lists.
    return mChannel && mChannel->GetKind() == CHANNEL_KIND_INPUT;
}

bool cChannelLibraryForm::IsMix() const
{
    return mChannel && mChannel->GetKind() == CHANNEL_KIND_MIX;
}

bool cChannelLibraryForm::PreAmpOn() const
{
    return GetButton("mPreAmpSwitch")->GetCurrentState() == 1;
}

// Gives the engine objects behind one block of an input library. Storing names at most one object
// per group, the channel's own. Recall can name two, as the attenuator and pre-amp settings also
// go to the stereo partner, or none when the pre-amp switch is off. The remaining groups name the
// channel's own object in both directions.
QStringList cChannelLibraryForm::GetInputLibraryObjectNames(eInputChannelLibraryObjects group, bool recall) const
{
    if (!mChannel)
    {
        return {};
    }
    cChannel* partner = mChannel->GetStereoPartner();
    switch (group)
    {
    case INPUT_DIGITAL_ATTENUATOR:
        // Storing ignores the pre-amp switch, so the attenuator is in the library whichever way
        // the switch stands.
        if (!recall)
        {
            return {mChannel->GetDigitalAttenuatorName()};
        }
        if (!PreAmpOn())
        {
            return {};
        }
        return partner ? QStringList{mChannel->GetDigitalAttenuatorName(), partner->GetDigitalAttenuatorName()}
                       : QStringList{mChannel->GetDigitalAttenuatorName()};
    case INPUT_HPF:
        return {mChannel->GetHPFAudioObjectName()};
    case INPUT_GATE:
        return {mChannel->GetGateAudioObjectName()};
    case INPUT_GATE_SCF:
        return {mChannel->GetGateSCFAudioObjectName()};
    case INPUT_PEQ:
        return {mChannel->GetPEQAudioObjectName()};
    case INPUT_COMP:
        return {mChannel->GetCompAudioObjectName()};
    case INPUT_COMP_SCF:
        return {mChannel->GetCompSCFAudioObjectName()};
    case INPUT_DELAY:
        return {mChannel->GetDelayAudioObjectName()};
    case INPUT_PREAMP:
    {
        const QString own = SourcePreAmp(mChannel);
        // No pre-amp means no name in either direction; the switch matters for recall only.
        if (own.isEmpty() || (recall && !PreAmpOn()))
        {
            return {};
        }
        QStringList names{own};
        // The partner may be fed by a source without a pre-amp, and then only the own name is
        // returned.
        const QString other = recall ? SourcePreAmp(partner) : QString();
        if (!other.isEmpty())
        {
            names.append(other);
        }
        return names;
    }
    default:
        LOG_ERROR("Unhandeled eInputChannelLibraryObjects in GetInputLibraryObjectName");
        return {};
    }
}

QStringList cChannelLibraryForm::GetMixLibraryObjectNames(eMixChannelLibraryObjects group, bool recall) const
{
    if (!mChannel)
    {
        return {};
    }
    cChannel* partner = mChannel->GetStereoPartner();
    switch (group)
    {
    case MIX_DIGITAL_ATTENUATOR:
        // Unlike the input attenuator, this one does not depend on the pre-amp switch; a recall
        // writes it to both halves of a stereo pair.
        return recall && partner
                   ? QStringList{mChannel->GetDigitalAttenuatorName(), partner->GetDigitalAttenuatorName()}
                   : QStringList{mChannel->GetDigitalAttenuatorName()};
    case MIX_PEQ:
        return {mChannel->GetPEQAudioObjectName()};
    case MIX_COMP:
        return {mChannel->GetCompAudioObjectName()};
    case MIX_COMP_SCF:
        return {mChannel->GetCompSCFAudioObjectName()};
    case MIX_GEQ:
        return {mChannel->GetGEQAudioObjectName()};
    case MIX_DELAY:
        return {mChannel->GetDelayAudioObjectName()};
    case MIX_PREAMP:
        // Shares the input rule, including the switch and the stereo partner.
        return GetInputLibraryObjectNames(INPUT_PREAMP, recall);
    default:
        LOG_ERROR("Unhandeled eMixChannelLibraryObjects in GetMixLibraryObjectName");
        return {};
    }
}

// The same number means different groups for inputs and mixes, so the channel's kind picks the
// enumeration before the cast.
QStringList cChannelLibraryForm::GroupNames(int group, bool recall) const
{
    if (IsInput())
    {
        return GetInputLibraryObjectNames(static_cast<eInputChannelLibraryObjects>(group), recall);
    }
    if (IsMix())
    {
        return GetMixLibraryObjectNames(static_cast<eMixChannelLibraryObjects>(group), recall);
    }
    return {};
}

QStringList cChannelLibraryForm::StoreNames() const
{
    QStringList names;
    const int groups = IsInput() ? INPUT_GROUPS : IsMix() ? MIX_GROUPS : 0;
    // The order matters: recall takes a block's position as its group number.
    for (int group = 0; group < groups; ++group)
    {
        names.append(GroupNames(group, false));
    }
    return names;
}

// Builds a bit mask with one bit per channel, 6 bytes (48 bits) for inputs and 3 bytes (24 bits)
// for mixes. Channel 9 sets bit 9 % 8 = 1 of byte 9 / 8 = 1, so the input mask is 00 02 00 00 00
// 00. With partner set the next bit is used: channel 7 then gives bit 8, which is 01 in byte 1.
// Other library types get no bytes at all.
cPatchFlags cChannelLibraryForm::GetDelayPatchFlags(UBYTE channel, bool partner) const
{
    cPatchFlags flags;
    const int bytes = mLibraryType == QLatin1String("Input") ? 6 : mLibraryType == QLatin1String("Mix") ? 3 : 0;
    const int bit = channel + (partner ? 1 : 0);
    for (int i = 0; i < bytes; ++i)
    {
        // A byte is added on each pass, zero or not, since a byte's position in the mask says
        // which channels it covers. A bit beyond the mask leaves it all zero.
        flags.AddFlag(i == bit / 8 ? static_cast<UBYTE>(1u << (bit % 8)) : 0);
    }
    return flags;
}

void cChannelLibraryForm::RefreshLibraryList()
{
    ListEntries(GetList(), mLibraryType, {LIBRARY_LOCATION_FACTORY, LIBRARY_LOCATION_USB, LIBRARY_LOCATION_USER});
}

void cChannelLibraryForm::UpdateButtons()
{
    EnableButtons(GetList(), mChannel != nullptr, GetButton("mStoreButton"), GetButton("mRecallButton"),
                  GetButton("mOverwriteButton"));
    if (mChannel)
    {
        // The switch is usable only when the channel's source has a pre-amp. Without a channel its
        // enabled state is left as it was.
        GetButton("mPreAmpSwitch")->setEnabled(!SourcePreAmp(mChannel).isEmpty());
    }
}

void cChannelLibraryForm::SelectLibrary(const sLibraryKey& key)
{
    SelectEntry(GetList(), key);
}

void cChannelLibraryForm::resizeEvent(QResizeEvent* event)
{
    cFormBase::resizeEvent(event);
    const int w = width();
    const int h = height();
    mRows->Widget("mLibraryPanel")->setGeometry(0, 0, w, h);
    cSwitchWidget* button = GetButton("mLibraryButton");
    // Centres the button: a form of 154 by 120 puts the 110 by 30 button at 77 - 55 = 22 and 60 -
    // 15 = 45, the position given in the row table.
    button->move(w / 2 - button->width() / 2, h / 2 - button->height() / 2);
    // Only remembered here; LibraryButtonClicked uses it the next time the popup opens.
    mPopupRect = QRect(w + 298, h - 75, kPopupWidth, kPopupHeight);
    UpdatePopupPolygon();
}

void cChannelLibraryForm::UpdatePopupPolygon()
{
    const int w = width();
    const int h = height();
    // An L shape in the popup's own coordinates: full width at the top, a narrow column below. For
    // a form of 154 by 120 the wide part ends at 505 - 120 = 385, under the pre-amp switch that
    // ends at 370. The column is 336 - 154 = 182 wide, enough for the list, which ends at 175.
    GetPopupArea()->SetPolygon(QPolygon({QPoint(0, 0), QPoint(kPopupWidth, 0), QPoint(kPopupWidth, 505 - h),
                                         QPoint(336 - w, 505 - h), QPoint(336 - w, kPopupHeight),
                                         QPoint(0, kPopupHeight), QPoint(0, 0)}));
}

void cChannelLibraryForm::LibraryButtonClicked(UBYTE State)
{
    const bool open = State != 0;
    // A repeated state is dropped, so the popup is not added to or removed from the layer twice.
    if (open == mPopupShown)
    {
        return;
    }
    if (open)
    {
        AddToLocalLayer(GetPopupArea(), mPopupRect, eUILayerSidePanel, false);
        // The channel or its source may have changed while the popup was closed.
        UpdateButtons();
    }
    else
    {
        RemoveFromLocalLayer(GetPopupArea());
        // A hidden list must not stay attached to the external controller, whose movements would
        // otherwise go on changing the selection.
        if (cExternalControllerManagerBase* manager = mHolder ? mHolder->GetExternalControllerManager() : nullptr)
        {
            manager->DisconnectWidgetIfCurrent(GetList());
        }
    }
    mPopupShown = open;
}

void cChannelLibraryForm::FormShown()
{
    // With the popup closed this can wait, as opening it updates the buttons anyway.
    if (mPopupShown)
    {
        UpdateButtons();
    }
    cFormBase::FormShown();
}

void cChannelLibraryForm::ChangeChannel(cChannel* channel)
{
    // Selecting any other kind of channel, or none, keeps the previous one, so mChannel is null
    // only until the first input or mix arrives.
    if (!channel || mLibraryType.isEmpty() ||
        (channel->GetKind() != CHANNEL_KIND_INPUT && channel->GetKind() != CHANNEL_KIND_MIX))
    {
        return;
    }
    mChannel = channel;
    UpdateButtons();
}

void cChannelLibraryForm::UserChanged()
{
    // State 0 is the one LibraryButtonClicked takes as closed.
    GetButton("mLibraryButton")->SetState(0);
}

void cChannelLibraryForm::RecallButtonClicked()
{
    RecallSelectedLibrary();
}

void cChannelLibraryForm::RecallSelectedLibrary()
{
    cLibraryManager* libraries = Libraries();
    // The button's enabled state is tested here as well, so that a call from elsewhere obeys the
    // same conditions as a press.
    if (!mChannel || !GetButton("mRecallButton")->isEnabled() || !libraries)
    {
        return;
    }
    const sLibraryKey key = SelectedKeyOrWarn(GetList(), mPopups.mRecall);
    if (!key.IsValid())
    {
        return;
    }
    const tLibraryData blocks = libraries->GetCopyOfLibraryDataList(key);
    const int delayGroup = IsInput() ? static_cast<int>(INPUT_DELAY) : static_cast<int>(MIX_DELAY);
    // The index is handed on as a UBYTE, so it stops at 255; a larger one would wrap round to
    // block 0.
    for (int i = 0; i < blocks.size() && i <= 0xFF; ++i)
    {
        // Blocks beyond the known groups, as well as groups held back by the pre-amp switch, give
        // no names and are passed over.
        QStringList names = GroupNames(i, true);
        QList<cPatchFlags> flags;
        // Older delay blocks do not fit the channel's own delay object. They go to the one object
        // shared by all channels of the kind, with a mask that marks this channel.
        if ((IsInput() || IsMix()) && i == delayGroup && IsSharedDelayBlock(blocks.at(i)))
        {
            const eEngineObject delay = IsInput() ? OBJECT_INPUT_LEGACY_DELAY : OBJECT_MIX_LEGACY_DELAY;
            names = QStringList{EngineName(ObjectName(delay))};
            flags.append(GetDelayPatchFlags(mChannel->GetNumber(), false));
            if (mChannel->GetStereoPartner())
            {
                flags.append(GetDelayPatchFlags(mChannel->GetNumber(), true));
            }
        }
        for (int j = 0; j < names.size(); ++j)
        {
            // Ordinary objects have no mask and get a null pointer.
            libraries->RecallObjectFromLibrary(key, names.at(j), static_cast<UBYTE>(i),
                                               j < flags.size() ? &flags.at(j) : nullptr);
        }
    }
}

void cChannelLibraryForm::StoreNewButtonClicked()
{
    // The name arrives through the callback, so StoreLibrary tests the channel, button and manager
    // for itself.
    AskForName(this, this, [this](const QString& name) { StoreLibrary(name); });
}

void cChannelLibraryForm::StoreLibrary(const QString& name)
{
    cLibraryManager* libraries = Libraries();
    if (!mChannel || !GetButton("mStoreButton")->isEnabled() || !libraries)
    {
        return;
    }
    sLibraryKey existing;
    // Three outcomes: the name is free and is stored, it belongs to an existing entry that is then
    // offered for overwriting, or it is refused and nothing further happens here.
    if (LibraryListing::MayStoreNew(Libraries(), mLibraryType, name, mPopups, existing))
    {
        CreateLibrary(name);
    }
    else if (existing.IsValid())
    {
        // The selection has to come before the question, because OverwriteSelectedLibrary takes
        // its key from the list and not from the name.
        SelectLibrary(existing);
        AskBeforeOverwriting(name);
    }
}

void cChannelLibraryForm::CreateLibrary(const QString& name)
{
    if (cLibraryManager* libraries = Libraries())
    {
        // New libraries always go to the user location, also when the entry being replaced came
        // from elsewhere.
        libraries->CreateLibrary(sLibraryKey(name, LIBRARY_LOCATION_USER, mLibraryType), StoreNames());
    }
}

void cChannelLibraryForm::OverwriteButtonClicked()
{
    const sLibraryKey key = SelectedKeyOrWarn(GetList(), mPopups.mOverwrite);
    // Factory entries are refused before the question is asked; OverwriteSelectedLibrary tests for
    // them again.
    if (key.IsValid() && key.mLocation != LIBRARY_LOCATION_FACTORY)
    {
        AskBeforeOverwriting(key.mName);
    }
}

void cChannelLibraryForm::AskBeforeOverwriting(const QString& name)
{
    // Sets the current question before it is displayed; ActionPopupResult later recognises the
    // answer by this pointer.
    ReplaceOverwriteQuestion(LibraryListing::MakeOverwriteQuestion(this, name, "cChannelLibraryForm", false, nullptr));
    GetList()->PublicRequestDisconnection();
    mOverwriteQuestion->Display();
}

void cChannelLibraryForm::ActionPopupResult(cPopupMessage* source, eMessageResult result)
{
    // Other popups report here too, so the source must be the current question. Any answer but the
    // positive one leaves the library alone.
    if (source && source == mOverwriteQuestion && result == MESSAGE_RESULT_POSITIVE)
    {
        OverwriteSelectedLibrary();
    }
}

void cChannelLibraryForm::OverwriteSelectedLibrary()
{
    cLibraryManager* libraries = Libraries();
    if (!mChannel || !libraries)
    {
        return;
    }
    // The key is read at the time of the answer, so whoever asks the question must have selected
    // the entry beforehand.
    const sLibraryKey key = SelectedKeyOrWarn(GetList(), mPopups.mOverwrite);
    // A factory entry is never removed; a stick entry that would move onto a console entry of its name stays.
    if (!key.IsValid() || key.mLocation == LIBRARY_LOCATION_FACTORY)
    {
        return;
    }
    // With "Vox" both on the stick and on the console, overwriting the stick entry would create a
    // second console "Vox", so it ends here. With "Vox" on the stick alone, the entry is deleted
    // there and created on the console.
    if (key.mLocation != LIBRARY_LOCATION_USER &&
        LibraryListing::FindUserEntry(Libraries(), mLibraryType, key.mName).IsValid())
    {
        LOG_ERROR("Library \"%s\" not overwritten: a console library of that name exists",
                  key.mName.toLocal8Bit().constData());
        return;
    }
    // Deletion comes first, because for a user entry the new library has the same key and would be
    // the one removed. The local key remains valid even if the list is refreshed in between.
    libraries->DeleteLibrary(key);
    CreateLibrary(key.mName);
}

void cChannelLibraryForm::LibrariesChanged()
{
    RefreshLibraryList();
}

void cChannelLibraryForm::SelectedLibraryChanged()
{
    // Which buttons can be used depends on the selected entry, so each change of selection
    // evaluates them again.
    UpdateButtons();
}
