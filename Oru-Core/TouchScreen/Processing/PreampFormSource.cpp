// The pre-amp page's source select: the list and the number field that choose what feeds the channel, the
// bus name under the field, and Apply (patching the channel) and Cancel (showing its real source again).

#include "Oru-Core/TouchScreen/Processing/PreampForm.h"

#include "Common/Audio/Routing/AudioSource.h"
#include "KivNet/Core/LogRoutines.h"
#include "Oru-Core/Components/Binding/TranslationContexts.h"
#include "Oru-Core/Components/Controls/SwitchWidget.h"
#include "Oru-Core/Components/Controls/ValueWidget.h"
#include "Oru-Core/Components/Frames/FormRows.h"
#include "Oru-Core/Components/Frames/ListSelectionWidget.h"
#include "Oru-Core/Components/Lists/ListboxWidget.h"
#include "Oru-Core/Components/Pictures/TextDisplay.h"
#include "Oru-Core/Components/Services/ExternalControllerManagerBase.h"
#include "Oru-Core/Components/Services/OruUIUtility.h"
#include "Oru-Core/Holder/OruUIManagerHolder.h"
#include "Oru-Core/Managers/UINameColourManager.h"
#include "Oru-Core/UIModel/Channels/AudioSendPoint.h"
#include "Oru-Core/UIModel/Channels/AudioSendRecievePointManager.h"
#include "Oru-Core/UIModel/Channels/Channel.h"
#include "Oru-Core/UIModel/Channels/Socket.h"
#include "Oru-Core/UIModel/Channels/SocketManager.h"

namespace
{
// The source list's entries.
enum eSourceEntry : int
{
    // These values are list positions, compared with and switched on GetCurrentIndex, so they must
    // keep the order of the list's entries. The first six mean the same in the mono and the stereo
    // list; from 6 on, the two lists differ and BusOf resolves the position.
    ENTRY_UNASSIGNED = 0,
    ENTRY_INPUT_SOCKETS = 1,
    ENTRY_IO_PORT = 2,
    ENTRY_RACK_FX = 3,
    ENTRY_USB = 4,
    ENTRY_SIGNAL_GENERATOR = 5,
    ENTRY_FIRST_BUS = 6,
};

// The mono list's bus entries (6 to 13): the strip type listed and the source type patched.
struct sMonoBus
{
    // The strip type serves names and number labels, the source type serves the lookup of send
    // points. They are kept apart because both mains share SOURCE_MAIN and differ there by send
    // point number.
    eChannelStripType mStrip;
    eAudioSourceType mSource;
};
constexpr sMonoBus kMonoBuses[] = {
    {STRIP_MONO_GROUP, SOURCE_MONO_GROUP},     {STRIP_STEREO_GROUP, SOURCE_STEREO_GROUP},
    {STRIP_MONO_AUX, SOURCE_MONO_AUX},         {STRIP_STEREO_AUX, SOURCE_STEREO_AUX},
    {STRIP_STEREO_MAIN, SOURCE_MAIN},          {STRIP_MONO_MAIN, SOURCE_MAIN},
    {STRIP_MONO_MATRIX, SOURCE_MONO_MATRIX},   {STRIP_STEREO_MATRIX, SOURCE_STEREO_MATRIX},
};
// The stereo list's bus entries (6 to 9).
constexpr sMonoBus kStereoBuses[] = {
    {STRIP_STEREO_GROUP, SOURCE_STEREO_GROUP},
    {STRIP_STEREO_AUX, SOURCE_STEREO_AUX},
    {STRIP_STEREO_MAIN, SOURCE_MAIN},
    {STRIP_STEREO_MATRIX, SOURCE_STEREO_MATRIX},
};
// The mono main is the main's third send point.
constexpr UBYTE kMonoMainNumber = 2;
// On a mono channel the stereo buses offer their sides: the main's two, the others' 20 (10 pairs).
constexpr UWORD kLastMainSide = 1;
constexpr UWORD kLastBusSide = 19;

// Maps a list position to its bus, or to null below 6 and past the end of the table. Position 8,
// for example, is bus 2: the mono aux in the mono list but the stereo main in the stereo list.
// Callers therefore have to pass the stereo state of the channel whose list is shown.
const sMonoBus* BusOf(int index, bool stereo)
{
    const int bus = index - ENTRY_FIRST_BUS;
    if (bus < 0)
    {
        return nullptr;
    }
    if (stereo)
    {
        return bus < static_cast<int>(std::size(kStereoBuses)) ? &kStereoBuses[bus] : nullptr;
    }
    return bus < static_cast<int>(std::size(kMonoBuses)) ? &kMonoBuses[bus] : nullptr;
}

cSocketManager* Sockets(const cOruUIManagerHolder* holder)
{
    return holder ? holder->GetSocketManager() : nullptr;
}
} // namespace

// Rebuilds both lists, keeping the texts of the first six entries and generating the bus entries
// from the tables. The row order thus follows kMonoBuses and kStereoBuses, which BusOf relies on.
// Running it again gives the same rows, since old bus entries are not read back.
void cPreampForm::NameBusEntries()
{
    for (bool stereo : {false, true})
    {
        cListSelectionWidget* list = GetSourceList(stereo);
        cListboxWidget* entries = list ? list->GetList() : nullptr;
        if (!entries)
        {
            continue;
        }
        QStringList texts;
        // The fixed texts are collected before the list is emptied below, as the list is the place
        // they are read from.
        for (int i = 0; i < ENTRY_FIRST_BUS && i < entries->GetItemCount(); ++i)
        {
            texts.append(entries->GetItemText(i));
        }
        // The mono list holds both mains: their mode suffixes tell them apart.
        for (int i = ENTRY_FIRST_BUS; const sMonoBus* bus = BusOf(i, stereo); ++i)
        {
            texts.append(cOruUIUtility::GetChannelTypeName(bus->mStrip, true, !stereo));
        }
        list->RemoveAllItems();
        for (const QString& text : texts)
        {
            list->AddItem(text, true);
        }
    }
}

// A newly chosen entry starts at data value 0. If showing it leads to SocketViewChanged, that
// nested call finds mUpdating set, leaves it set and skips the buttons, so Apply and Cancel are
// evaluated once, when the outermost call is done.
void cPreampForm::SocketSelectChanged(int index)
{
    const bool outer = !mUpdating;
    mUpdating = true;
    ShowSelection(index, 0);
    mUpdating = !outer;
    if (outer)
    {
        UpdateApplyCancel();
    }
}

// Sets up the number field for a list entry in three steps: the sockets or labels to pick from,
// the driver's data and range, then which of the caption, field, description and bus name are
// visible. An empty caption stands for an entry without a number, and hides the field. Nothing is
// patched here.
void cPreampForm::ShowSelection(int index, UWORD data)
{
    if (!mChannel || !mSocketDriver)
    {
        return;
    }
    const bool stereo = mChannel->IsStereo();
    cSocketManager* sockets = Sockets(mHolder);
    QString caption;
    bool channelName = false;
    switch (index)
    {
    case ENTRY_UNASSIGNED:
    case ENTRY_SIGNAL_GENERATOR:
        // The field is about to be hidden for this entry, so it must not stay connected to the
        // external controller.
        DetachSocketField();
        UseLabels(stereo ? cOruUIUtility::GetStereoPairLabels() : cOruUIUtility::GetNumberLabels());
        mSocketDriver->SetDataAndSelect(&mSocketLabels, data);
        break;
    case ENTRY_INPUT_SOCKETS:
        caption = cUICommonTr::tr("Socket");
        // The list is replaced before the driver is set, because a change of the field's text can
        // lead to ShowDescription, which looks the socket up in it.
        mSocketList = sockets ? sockets->GetInputSockets() : QList<cSocket*>();
        UseLabels(stereo ? cOruUIUtility::GetStereoInputSocketLabels() : cOruUIUtility::GetInputSocketLabels());
        mSocketDriver->SetDataAndSelect(&mSocketLabels, data);
        break;
    case ENTRY_IO_PORT:
    case ENTRY_USB:
    {
        caption = cUICommonTr::tr("Socket");
        const eSocketLocation location = index == ENTRY_IO_PORT ? SOCKET_LOCATION_IO_PORT : SOCKET_LOCATION_USB;
        mSocketList = sockets ? sockets->GetSockets(location, true) : QList<cSocket*>();
        UseLabels(stereo ? cOruUIUtility::GetStereoPairLabels() : cOruUIUtility::GetNumberLabels());
        // A stereo channel takes a pair: its left socket is at most the last but one.
        const int last = mSocketList.size() - (stereo ? 2 : 1);
        // With 8 sockets a mono channel can pick 0 to 7 and a stereo one 0 to 6, where 6 stands
        // for the pair 6 and 7. An empty list would give a negative end, so it is raised to 0;
        // SocketPoint then finds no socket at 0 and ApplyPressed patches nothing.
        mSocketDriver->SetDataWithRange(&mSocketLabels, 0, static_cast<UWORD>(qMax(0, last)), data);
        break;
    }
    case ENTRY_RACK_FX:
        caption = cUICommonTr::tr("FX Output");
        UseLabels(stereo ? cOruUIUtility::GetFXUnitStereoOutputLabels() : cOruUIUtility::GetFXUnitOutputLabels());
        mSocketDriver->SetDataAndSelect(&mSocketLabels, data);
        break;
    default:
    {
        const sMonoBus* bus = BusOf(index, stereo);
        if (!bus)
        {
            LOG_ERROR("Unhandled selection");
            return;
        }
        caption = cUICommonTr::tr("Channel Number");
        channelName = true;
        // A mono channel takes one side of a stereo bus, so the field counts sides instead of
        // buses: data 4 and 5 are the left and right side of the third aux. GetNameKey halves the
        // value again to find the bus.
        const bool sides = !stereo && (bus->mStrip == STRIP_STEREO_MAIN || bus->mStrip == STRIP_STEREO_GROUP ||
                                       bus->mStrip == STRIP_STEREO_AUX || bus->mStrip == STRIP_STEREO_MATRIX);
        if (sides)
        {
            UseLabels(cOruUIUtility::GetPairSideLabels());
            const UWORD last = bus->mStrip == STRIP_STEREO_MAIN ? kLastMainSide : kLastBusSide;
            mSocketDriver->SetDataWithRange(&mSocketLabels, 0, last, data);
        }
        else if (bus->mStrip == STRIP_MONO_MAIN)
        {
            // The mono main's field holds its send point's number, so that what is shown is what Apply patches.
            const sDataRepresenterTable* numbers = cOruUIUtility::GetChannelNumberLabels(STRIP_MONO_MAIN);
            mMonoMainKey[0] = kMonoMainNumber;
            mMonoMainText[0] = numbers && numbers->mCount > 0 ? numbers->mTexts[0] : QStringLiteral("1");
            mSocketLabels = {mMonoMainKey.data(), mMonoMainText.data(), 1};
            mSocketDriver->SetDataAndSelect(&mSocketLabels, kMonoMainNumber);
        }
        else
        {
            UseLabels(cOruUIUtility::GetChannelNumberLabels(bus->mStrip));
            mSocketDriver->SetDataAndSelect(&mSocketLabels, data);
        }
        break;
    }
    }
    auto* label = mRows->Get<cTextDisplay>("mSocketLabel");
    if (label)
    {
        label->SetText(caption);
        label->setVisible(!caption.isEmpty());
    }
    if (QWidget* field = Widget("mSocketField"))
    {
        field->setVisible(!caption.isEmpty());
    }
    if (auto* description = mRows->Get<cTextDisplay>("mSocketDescription"))
    {
        description->setVisible(caption == cUICommonTr::tr("Socket"));
    }
    if (auto* name = mRows->Get<cTextDisplay>("mChannelName"))
    {
        name->setVisible(channelName);
    }
    mSelectedData = data;
    ShowDescription(index);
}

// Fills the text under the field from mSelectedData, not from the field itself, so callers have to
// store the new value first. The visibility of both texts is left to ShowSelection.
void cPreampForm::ShowDescription(int index)
{
    auto* description = mRows->Get<cTextDisplay>("mSocketDescription");
    auto* name = mRows->Get<cTextDisplay>("mChannelName");
    if (description)
    {
        const bool socket = index == ENTRY_INPUT_SOCKETS || index == ENTRY_USB;
        // The bounds test covers an empty list and a value left from a longer one. Without a
        // socket the text is cleared, so that no earlier name stays on show.
        cSocket* shown = socket && mSelectedData < mSocketList.size() ? mSocketList.at(mSelectedData) : nullptr;
        description->SetText(shown ? shown->GetFullName() : QString());
    }
    if (index >= ENTRY_FIRST_BUS && name)
    {
        const sChannelStripKey key = GetNameKey();
        cChannelNameColourSource* names = mHolder ? mHolder->GetNameColourManager() : nullptr;
        name->SetText(cOruUIUtility::DoesChannelExist(key) && names ? names->GetChannelStripName(key)
                                                                     : tr("Unavailable"));
    }
}

// Copies the table's pointers and count into the member handed to the driver, so the label arrays
// themselves must outlive their use. A null table falls back to the plain numbers.
void cPreampForm::UseLabels(const sDataRepresenterTable* table)
{
    mSocketLabels = table ? sLabelTable{table->mKeys, table->mTexts, table->mCount} : mNumbers;
}

// The text is ignored because it is a label; the driver supplies the data value behind it. It uses
// the same mUpdating pattern as SocketSelectChanged, so a change made by the page itself leaves
// the buttons to the outer call.
void cPreampForm::SocketViewChanged(QString)
{
    if (!mSocketDriver || !mChannel)
    {
        return;
    }
    const bool outer = !mUpdating;
    mUpdating = true;
    mSelectedData = mSocketDriver->GetSelectedData();
    ShowDescription(GetSourceList(mChannel->IsStereo())->GetCurrentIndex());
    mUpdating = !outer;
    if (outer)
    {
        UpdateApplyCancel();
    }
}

// Turns the list position and mSelectedData into the strip whose name is shown. Without a channel
// the index counts as -1, which gives the default key, as do the entries below the buses.
sChannelStripKey cPreampForm::GetNameKey() const
{
    sChannelStripKey key;
    const int index = mChannel ? GetSourceList(mChannel->IsStereo())->GetCurrentIndex() : -1;
    if (index < ENTRY_FIRST_BUS)
    {
        return key;
    }
    const bool stereo = mChannel->IsStereo();
    const sMonoBus* bus = BusOf(index, stereo);
    if (!bus)
    {
        LOG_ERROR("Unhandled selection");
        return key;
    }
    key.mType = bus->mStrip;
    UWORD number = mSelectedData;
    if (!stereo)
    {
        switch (bus->mStrip)
        {
        case STRIP_STEREO_GROUP:
        case STRIP_STEREO_AUX:
        case STRIP_STEREO_MATRIX:
            // From side to bus: sides 6 and 7 both give number 3, the fourth bus.
            number = static_cast<UWORD>(number / 2);
            break;
        case STRIP_STEREO_MAIN:
        case STRIP_MONO_MAIN:
            // Left and right of the main belong to one strip, so the side must not end up in the
            // strip number.
            number = 0;
            break;
        default:
            break;
        }
    }
    key.mNumber = static_cast<UBYTE>(number);
    return key;
}

// Compares the list position and data value with what the channel is really fed from. Without a
// channel nothing counts as changed, which keeps Apply and Cancel disabled.
bool cPreampForm::IsSelectionChanged() const
{
    if (!mChannel)
    {
        return false;
    }
    const sSourceSettings current = CalculateCurrentSourceSettings();
    // A source that has no list entry gives kNoIndex and counts as changed whatever is selected,
    // so Apply and Cancel stay available.
    return current.mIndex == kNoIndex || current.mIndex != GetSourceList(mChannel->IsStereo())->GetCurrentIndex() ||
           current.mData != mSelectedData;
}

// Does nothing while mUpdating is set, because list and field may then be halfway between two
// selections and compare as changed.
void cPreampForm::UpdateApplyCancel()
{
    if (mUpdating)
    {
        return;
    }
    const bool changed = IsSelectionChanged();
    for (const char* name : {"mApplyButton", "mCancelButton"})
    {
        if (cSwitchWidget* button = GetSwitch(name))
        {
            button->setEnabled(changed);
        }
    }
    // The name listener follows the channel's real source, not a bus that is merely being browsed,
    // so it moves when the selection matches again. For entries below the buses the key has no
    // type and listening ends.
    if (!changed)
    {
        ListenToName(GetNameKey());
    }
}

// Keeps at most one registration, described by mListenedKey. The same key returns early, so the
// page is not added twice for one bus.
void cPreampForm::ListenToName(const sChannelStripKey& key)
{
    if (key == mListenedKey)
    {
        return;
    }
    cChannelNameColourSource* names = mHolder ? mHolder->GetNameColourManager() : nullptr;
    if (names && mListenedKey.mType != STRIP_NONE)
    {
        names->RemoveNameChangeListener(this, mListenedKey);
    }
    // Stored after the old key has been used for removal, and before NameChanged below, which
    // ignores keys other than this one.
    mListenedKey = key;
    if (names && key.mType != STRIP_NONE)
    {
        names->AddNameChangeListener(this, key);
        NameChanged(key, names->GetChannelStripName(key));
    }
}

// While another selection is being browsed, the display shows that bus's name, so a rename of the
// real source must not overwrite it. ShowDescription reads the current name when the selection
// comes back.
void cPreampForm::NameChanged(sChannelStripKey key, QString name)
{
    if (key != mListenedKey || IsSelectionChanged())
    {
        return;
    }
    if (auto* display = mRows->Get<cTextDisplay>("mChannelName"))
    {
        display->SetText(cOruUIUtility::DoesChannelExist(key) ? name : tr("Unavailable"));
    }
}

cAudioSendPoint* cPreampForm::SendPoint(int type, int number) const
{
    cAudioSendRecievePointManager* points = mHolder ? mHolder->GetPointManager() : nullptr;
    return points ? points->GetSendPoint(static_cast<eAudioSourceType>(type), static_cast<UBYTE>(number)) : nullptr;
}

// Gives null for a position outside the list and for an empty slot. ApplyPressed counts on this
// when it asks for data + 1, which may lie one past the end.
cAudioSendPoint* cPreampForm::SocketPoint(int position) const
{
    return position >= 0 && position < mSocketList.size() && mSocketList.at(position)
               ? mSocketList.at(position)->GetSendPoint()
               : nullptr;
}

// Resolves the selection to a left and a right send point and patches both in one call, after
// checking that both exist. The selection comes from the list and mSelectedData, so nothing
// changes on the channel before this point.
void cPreampForm::ApplyPressed()
{
    if (!mChannel)
    {
        return;
    }
    DetachSocketField();
    const bool stereo = mChannel->IsStereo();
    // The muted source stands for no signal. It fills both sides for Unassigned and the right side
    // of a mono channel, so a null pointer below can be read as a failed lookup.
    cAudioSendPoint* none = SendPoint(SOURCE_MUTED_CHANNEL, 0);
    cAudioSendPoint* left = none;
    cAudioSendPoint* right = none;
    const int index = GetSourceList(stereo)->GetCurrentIndex();
    const int data = mSelectedData;
    switch (index)
    {
    case ENTRY_UNASSIGNED:
        break;
    case ENTRY_INPUT_SOCKETS:
    case ENTRY_IO_PORT:
    case ENTRY_USB:
        // For sockets and FX outputs the data value is the left position itself: 4 on a stereo
        // channel patches 4 and 5. Stereo buses further down count in pairs instead.
        left = SocketPoint(data);
        right = stereo ? SocketPoint(data + 1) : none;
        break;
    case ENTRY_RACK_FX:
        left = SendPoint(SOURCE_FX_OUTPUT, data);
        right = stereo ? SendPoint(SOURCE_FX_OUTPUT, data + 1) : none;
        break;
    case ENTRY_SIGNAL_GENERATOR:
        // The generator is one signal: it feeds both sides (a mono channel takes only the left one).
        left = mSignalGenerator;
        right = mSignalGenerator;
        break;
    default:
    {
        const sMonoBus* bus = BusOf(index, stereo);
        if (!bus)
        {
            LOG_ERROR("Unhandled selection");
            return;
        }
        if (!stereo)
        {
            // On a mono channel the value is already a send point number, so side 7 of the stereo
            // groups is passed on as 7.
            left = SendPoint(bus->mSource, data);
        }
        else if (bus->mSource == SOURCE_MAIN)
        {
            left = SendPoint(SOURCE_MAIN, 0);
            right = SendPoint(SOURCE_MAIN, 1);
        }
        else
        {
            // Here the field holds a bus number, and each bus has two consecutive send points: bus
            // 3 gives 6 and 7.
            left = SendPoint(bus->mSource, 2 * data);
            right = SendPoint(bus->mSource, 2 * data + 1);
        }
        break;
    }
    }
    if (!left || !right)
    {
        // A position beyond the list or a number the point manager does not have: nothing to patch.
        LOG_ERROR("Preamp source %d/%d has no send point", index, data);
        return;
    }
    mChannel->SetInputSources(left, right);
}

// Drops the selection by loading the channel's source again. The field is released first, so the
// external controller does not hold it during the reload, and the buttons are evaluated once at
// the end.
void cPreampForm::CancelPressed()
{
    const bool outer = !mUpdating;
    mUpdating = true;
    DetachSocketField();
    RefreshSource();
    mUpdating = !outer;
    if (outer)
    {
        UpdateApplyCancel();
    }
}

// Releases the number field if the external controller currently holds it; another connected
// widget is left alone. Without a holder, a manager or the field it does nothing.
void cPreampForm::DetachSocketField()
{
    cExternalControllerManagerBase* manager = mHolder ? mHolder->GetExternalControllerManager() : nullptr;
    if (QWidget* field = Widget("mSocketField"); manager && field)
    {
        manager->DisconnectWidgetIfCurrent(field);
    }
}
