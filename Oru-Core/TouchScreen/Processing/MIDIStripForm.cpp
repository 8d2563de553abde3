/*
 * Builds the MIDI strip page from two constant tables: one lays out the labels, message boxes and
 * local switches, the other links the rows' network objects to a strip. An edit goes from a box or
 * switch to its row's object and over the link to the strip, and a change in the strip comes back
 * the same way. The constructor makes the widgets, then the objects that need them, then the links
 * that name those objects, and only then starts following the selected channel. Selecting another
 * strip keeps widgets and objects and just points the links elsewhere.
 */
#include "Oru-Core/TouchScreen/Processing/MIDIStripForm.h"

#include "Common/AddressBook/EngineObjectNames.h"
#include "Common/AddressBook/SurfaceParameters.h"
#include "Common/Shared/TextStyles.h"
#include "KivNet/Core/RegistryRouter.h"
#include "Oru-Core/Components/Binding/TranslationContexts.h"
#include "Oru-Core/Components/Controls/SwitchWidget.h"
#include "Oru-Core/Components/Frames/FormRows.h"
#include "Oru-Core/Components/Frames/PermissionBlockingWidget.h"
#include "Oru-Core/TouchScreen/Forms/CustomMIDIForm.h"
#include "Oru-Core/TouchScreen/Forms/FormRowHelpers.h"
#include "Oru-Core/TouchScreen/Forms/SelectedChannelTracking.h"
#include "Oru-Core/TouchScreen/Processing/MIDIStripNetObject.h"
#include "Oru-Core/UIModel/Channels/Channel.h"


namespace
{
using namespace FormRow;

constexpr int kStyle = TEXT_STYLE_SWISS_BLACK_CONDENSED_14_WHITE;
constexpr int kLocalSwitchStyle = 34;
// The untitled backdrop of the page.
constexpr int kPanelStyle = 3;
// "MIDI"
const auto kMIDIPermission = static_cast<eUserPermissions>(36);
// Fills the local column of the rows without a switch. It is not linked to anything, because the
// local link rows name only rows 5 to 7.
constexpr UWORD kNoLocal = 0;

// Lays out one control at height y: a right-aligned label from x 20 to 160 and its message box
// from 170 to 620, which leaves the space from 635 on for the local label and switch.
#define MIDI_STRIP_ROW(label, box, y, text)                                                                     \
    Text(label, "mMainPanel", 20, y, 140, 40, kStyle, QT_TRANSLATE_NOOP("cMIDIStripForm", text),              \
         FORM_ROW_ALIGN_RIGHT),                                                                                \
        Made(box, "mMainPanel", 170, y, 450, 40, MakeFormRowWidget<cCustomMIDIForm>)
// The switch is 30 high beside a label of 40, so the 5 added to y centres it: at y 340 the label
// covers 340 to 380 and the switch 345 to 375.
#define MIDI_STRIP_LOCAL(label, local, y)                                                                       \
    Text(label, "mMainPanel", 635, y, 40, 40, kStyle, QT_TRANSLATE_NOOP("cMIDIStripForm", "Local")),          \
        Switch(local, "mMainPanel", 690, (y) + 5, 40, 30, kLocalSwitchStyle, nullptr)

// Rows of a group are 55 apart and groups 75 apart: 265 is the last rotary, 340 the first switch.
// The last row ends at 490, inside the panel's 510.
const sFormRow kFormRows[] = {
    Panel("mMainPanel", nullptr, 0, 0, 790, 510, kPanelStyle),
    MIDI_STRIP_ROW("mFaderLabel", "mFaderMIDI", 25, "Fader"),
    MIDI_STRIP_ROW("mGainRotaryLabel", "mGainRotaryMIDI", 100, "Gain Rotary"),
    MIDI_STRIP_ROW("mPanRotaryLabel", "mPanRotaryMIDI", 155, "Pan Rotary"),
    MIDI_STRIP_ROW("mCustom1RotaryLabel", "mCustom1RotaryMIDI", 210, "Custom 1 Rotary"),
    MIDI_STRIP_ROW("mCustom2RotaryLabel", "mCustom2RotaryMIDI", 265, "Custom 2 Rotary"),
    MIDI_STRIP_ROW("mMuteSwitchLabel", "mMuteSwitchMIDI", 340, "Mute Switch"),
    MIDI_STRIP_LOCAL("mMuteLocalLabel", "mMuteLocalSwitch", 340),
    MIDI_STRIP_ROW("mMixSwitchLabel", "mMixSwitchMIDI", 395, "Mix Switch"),
    MIDI_STRIP_LOCAL("mMixLocalLabel", "mMixLocalSwitch", 395),
    MIDI_STRIP_ROW("mPAFLSwitchLabel", "mPAFLSwitchMIDI", 450, "PAFL Switch"),
    MIDI_STRIP_LOCAL("mPAFLLocalLabel", "mPAFLLocalSwitch", 450),
};
#undef MIDI_STRIP_ROW
#undef MIDI_STRIP_LOCAL
const sFormRowTable kTable = Table("MIDI Strip", "cMIDIStripForm", kFormRows);

// Each row: its message box and local switch (rows of the table), its network object, and the strip's message
// and local parameters.
struct sStripRow
{
    const char* mBox;
    const char* mLocal;
    const char* mObject;
    UWORD mMessage;
    UWORD mLocalParameter;
};
using M = sMIDIStripParameters;
// The position here is the row number used by the accessors, by mObjects and by the literal
// indices in kLinkRows, so a row moved or inserted here has to be renumbered there. The box and
// switch names must equal those in kFormRows, since the widgets are looked up by them.
const sStripRow kStripRows[cMIDIStripForm::kRows] = {
    {"mFaderMIDI", nullptr, "Fader Midi Strip UI Object", M::Message(M::CONTROL_FADER), kNoLocal},
    {"mGainRotaryMIDI", nullptr, "Rotary Gain Midi Strip UI Object", M::Message(M::CONTROL_GAIN_ROTARY), kNoLocal},
    {"mPanRotaryMIDI", nullptr, "Rotary Pan Midi Strip UI Object", M::Message(M::CONTROL_PAN_ROTARY), kNoLocal},
    {"mCustom1RotaryMIDI", nullptr, "Rotary Custom 1 Midi Strip UI Object", M::Message(M::CONTROL_CUSTOM_1_ROTARY),
     kNoLocal},
    {"mCustom2RotaryMIDI", nullptr, "Rotary Custom 2 MIDI Strip UI Object", M::Message(M::CONTROL_CUSTOM_2_ROTARY),
     kNoLocal},
    {"mMuteSwitchMIDI", "mMuteLocalSwitch", "Switch Mute Midi Strip UI Object", M::Message(M::CONTROL_MUTE_SWITCH),
     M::Latch(M::CONTROL_MUTE_SWITCH)},
    {"mMixSwitchMIDI", "mMixLocalSwitch", "Switch Mix Midi Strip UI Object", M::Message(M::CONTROL_MIX_SWITCH),
     M::Latch(M::CONTROL_MIX_SWITCH)},
    {"mPAFLSwitchMIDI", "mPAFLLocalSwitch", "Switch PAFL Midi Strip UI Object", M::Message(M::CONTROL_PAFL_SWITCH),
     M::Latch(M::CONTROL_PAFL_SWITCH)},
};

// Every row object linked both ways to the shown strip's message, and the switches' to its local flag too.
#define MIDI_STRIP_LINK(name, row, method, parameter)                                                             \
    LinkRow(name, nullptr, kStripRows[row].mObject, cMIDIStripNetObject::method, "", kStripRows[row].parameter,  \
            FORM_LINK_BOTH_WAYS, false, FORM_FOLLOW_CHANNEL)
// Rows 5 to 7 appear twice because one object carries both the switch's message and its local
// flag, as two methods. The target object is not fixed in the table: the follower set in the
// constructor supplies it when the links follow a channel.
const sFormRow kLinkRows[] = {
    MIDI_STRIP_LINK("mFaderLink", 0, kMessage, mMessage),
    MIDI_STRIP_LINK("mGainRotaryLink", 1, kMessage, mMessage),
    MIDI_STRIP_LINK("mPanRotaryLink", 2, kMessage, mMessage),
    MIDI_STRIP_LINK("mCustom1RotaryLink", 3, kMessage, mMessage),
    MIDI_STRIP_LINK("mCustom2RotaryLink", 4, kMessage, mMessage),
    MIDI_STRIP_LINK("mMuteSwitchLink", 5, kMessage, mMessage),
    MIDI_STRIP_LINK("mMuteLocalLink", 5, kLocal, mLocalParameter),
    MIDI_STRIP_LINK("mMixSwitchLink", 6, kMessage, mMessage),
    MIDI_STRIP_LINK("mMixLocalLink", 6, kLocal, mLocalParameter),
    MIDI_STRIP_LINK("mPAFLSwitchLink", 7, kMessage, mMessage),
    MIDI_STRIP_LINK("mPAFLLocalLink", 7, kLocal, mLocalParameter),
};
#undef MIDI_STRIP_LINK
const sFormRowTable kLinkTable = Table("MIDI Strip Links", "cMIDIStripForm", kLinkRows);

// ChangeChannel admits channels by kind, so the strip type is tested separately here before a
// strip is named or the guard is switched on. A null channel gives false.
bool IsMIDIStrip(const cChannel* channel)
{
    return channel && channel->GetChannelStripType() == STRIP_MIDI_STRIP;
}
} // namespace

cMIDIStripForm::cMIDIStripForm(cOruUIManagerHolder* holder, QWidget* parent)
    : cFormBase(parent)
    , mHolder(holder)
{
    SetHelpTag(QStringLiteral("MIDIStrip"));
    setObjectName(QStringLiteral("cMIDIStripForm"));
    setWindowTitle(QString());
    resize(790, 510);
    mRows = new cFormRows(kTable, this, sFormRowContext());
    const QString off = cUICommonTr::tr("OFF", "Button label");
    const QString on = cUICommonTr::tr("ON", "Button label");
    // Only the last three rows have a local switch to label; the five before them stop at the
    // continue.
    for (const sStripRow& row : kStripRows)
    {
        if (cCustomMIDIForm* box = mRows->Get<cCustomMIDIForm>(row.mBox))
        {
            box->SetOwnerForm(this);
            box->AllowVariableBytes();
        }
        if (!row.mLocal)
        {
            continue;
        }
        if (cSwitchWidget* local = mRows->Get<cSwitchWidget>(row.mLocal))
        {
            LabelSwitch(local, off, on);
        }
    }
    {
        // The objects have to be created under the registry lock. The block ends it before the
        // link rows are built.
        cRegistryLocker lock;
        for (int i = 0; i < kRows; ++i)
        {
            // A row whose box is not found gets no object, and its entry in mObjects stays null.
            if (cCustomMIDIForm* box = GetMessageBox(i))
            {
                mObjects[i] = new cMIDIStripNetObject(kStripRows[i].mObject, box, GetLocalSwitch(i));
            }
        }
    }
    sFormRowContext links;
    // The follower reads mChannel when it is called, so one function serves every later strip.
    // While the links are being built mChannel is still null and it reports no target.
    links.mFollower = [this](const cFormRows&, const sFormRow&, sFormRowTarget& target) {
        if (!IsMIDIStrip(mChannel))
        {
            return false;
        }
        target.mObject = StripName();
        return true;
    };
    mLinks = new cFormRows(kLinkTable, this, links);
    mGuard = new cPermissionBlockingWidget(mRows->Widget("mMainPanel"), this, kMIDIPermission);
    // The permission check stays off until ChangeChannel shows a MIDI strip.
    mGuard->SetPermissionCheckEnabled(false);
    // Comes last because ChangeChannel uses mLinks and mGuard, which must exist by the first call.
    TrackSelectedChannel(mHolder, this, &cMIDIStripForm::ChangeChannel);
}

// The row objects go before their boxes: a message that the dispatch thread delivers meanwhile must not find a
// box half gone.
cMIDIStripForm::~cMIDIStripForm()
{
    cRegistryLocker lock;
    // The loop takes each pointer by reference so that the null is stored in the array itself.
    // Each object's destructor takes the registry lock again while it is held here, so the lock
    // must allow nesting on one thread.
    for (cMIDIStripNetObject*& object : mObjects)
    {
        delete object;
        object = nullptr;
    }
}

// Looks the box up by name on each call. A row outside 0 to 7 gives null.
cCustomMIDIForm* cMIDIStripForm::GetMessageBox(int row) const
{
    return row >= 0 && row < kRows ? mRows->Get<cCustomMIDIForm>(kStripRows[row].mBox) : nullptr;
}

cSwitchWidget* cMIDIStripForm::GetLocalSwitch(int row) const
{
    if (row < 0 || row >= kRows || !kStripRows[row].mLocal)
    {
        return nullptr;
    }
    return mRows->Get<cSwitchWidget>(kStripRows[row].mLocal);
}

// Null for a row out of range and for a row whose box was missing at construction.
cMIDIStripNetObject* cMIDIStripForm::GetRowObject(int row) const
{
    return row >= 0 && row < kRows ? mObjects[row] : nullptr;
}

void cMIDIStripForm::ChangeChannel(cChannel* channel)
{
    // A null channel or one of another kind returns before anything is touched, so links, guard
    // and mChannel keep agreeing on the last strip.
    if (!channel || channel->GetKind() != CHANNEL_KIND_MIDI)
    {
        return;
    }
    // Must be set before Follow, because the follower takes the strip's name from mChannel.
    mChannel = channel;
    // The rows' objects follow the strip shown.
    mLinks->Follow(FORM_FOLLOW_CHANNEL);
    mGuard->SetPermissionCheckEnabled(IsMIDIStrip(mChannel));
}

// Reads mChannel without a test, so the caller must know it is set; the follower makes sure
// through IsMIDIStrip. The QByteArray copies the characters, so the result outlives the temporary
// name.
QByteArray cMIDIStripForm::StripName() const
{
    return QByteArray(ObjectName(OBJECT_SURFACE_MIDI_STRIP, mChannel->GetNumber()).c_str());
}
