/*
 * Keeps a name label, a type label, an edit popup and a permission cover in step with one channel.
 * The constructor builds them and then starts tracking the selection, which leads to
 * ChangeChannel; that drops the old channel's signals, refills the labels, retargets popup and
 * cover, and connects the new channel. The popup is told of channels and their changes only after
 * SetParentForm has set it up, which mPopupSetUp records. The cover and the popup's edit check
 * both take their permission from NameColourPermissionOf, so they agree on what guards a channel.
 */
#include "Oru-Core/TouchScreen/Forms/ToolbarChannelInfoDisplay.h"

#include "Common/Shared/TextStyles.h"
#include "Oru-Core/Components/Frames/FormRows.h"
#include "Oru-Core/Components/Frames/PermissionBlockingWidget.h"
#include "Oru-Core/Components/Frames/StyledPanel.h"
#include "Oru-Core/Components/Keyboards/NameAndColourPopup.h"
#include "Oru-Core/Components/Pictures/TextDisplay.h"
#include "Oru-Core/Components/Services/OruUIUtility.h"
#include "Oru-Core/Holder/OruUIManagerHolder.h"
#include "Oru-Core/Managers/UIUserProfileManager.h"
#include "Oru-Core/TouchScreen/Forms/FormRowHelpers.h"
#include "Oru-Core/TouchScreen/Forms/SelectedChannelTracking.h"
#include "Oru-Core/TouchScreen/Forms/StripPermissionSide.h"
#include "Oru-Core/UIModel/Channels/Channel.h"

#include <QCoreApplication>
#include <QHBoxLayout>

namespace
{
using namespace FormRow;

// The rows give no positions or sizes, since the layouts made in the constructor place these
// widgets.
const sFormRow kRows[] = {
    Panel("Name and Colour Panel", nullptr, 0, 0, 0, 0, 7),
    Text("Name Label", "Name and Colour Panel", 0, 0, 0, 0, TEXT_STYLE_SWISS_BLACK_CONDENSED_13_WHITE, nullptr),
    Text("Type Label", nullptr, 0, 0, 0, 0, TEXT_STYLE_SWISS_BLACK_CONDENSED_12_WHITE, nullptr),
};
const sFormRowTable kTable = Table("Toolbar Channel Info", "cToolbarChannelInfoDisplay", kRows);

// The "Name and Colour" permissions of the input, mix, FX, DCA and MIDI groups.
constexpr int kInputNameColour = 9;
constexpr int kMixNameColour = 16;
constexpr int kFXNameColour = 25;
constexpr int kDCANameColour = 23;
constexpr int kMIDINameColour = 37;
} // namespace

// Returns false and leaves *permission untouched for an unguarded type; permission may be null if
// only the answer matters. STRIP_STEREO_AUX, for example, falls to the inner switch, lies on the
// mix side and yields 16.
bool NameColourPermissionOf(eChannelStripType type, eUserPermissions* permission)
{
    int found = -1;
    switch (type)
    {
    case STRIP_MONO_FX_SEND:
    case STRIP_STEREO_FX_SEND:
    case STRIP_FX_RETURN:
        found = kFXNameColour;
        break;
    case STRIP_DCA:
        found = kDCANameColour;
        break;
    case STRIP_MIDI_STRIP:
        found = kMIDINameColour;
        break;
    default:
        // Types not named above are sorted by console side; with no side, found stays -1.
        switch (StripPermissionSide(type))
        {
        case PERMISSION_SIDE_INPUT:
            found = kInputNameColour;
            break;
        case PERMISSION_SIDE_MIX:
            found = kMixNameColour;
            break;
        case PERMISSION_SIDE_NONE:
            break;
        }
        break;
    }
    if (found >= 0 && permission)
    {
        *permission = static_cast<eUserPermissions>(found);
    }
    return found >= 0;
}

cToolbarChannelInfoDisplay::cToolbarChannelInfoDisplay(cOruUIManagerHolder* holder, QWidget* parent)
    : QWidget(parent)
    , mHolder(holder)
{
    mRows = new cFormRows(kTable, this, sFormRowContext());
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(5);
    cStyledPanel* panel = GetPanel();
    panel->SetStyle(7, true);
    panel->SetCornerRadius(6);
    // White until ChangeChannel brings in a channel's own colour.
    panel->SetBorderColour(QColor(255, 255, 255));
    layout->addWidget(panel, 1);
    auto* inner = new QHBoxLayout(panel);
    inner->setContentsMargins(0, 0, 0, 0);
    inner->addWidget(GetNameLabel(), 1);
    // The type label keeps its width while the name panel, with stretch 1, takes the rest.
    GetTypeLabel()->setFixedWidth(58);
    layout->addWidget(GetTypeLabel(), 0, Qt::AlignCenter);
    mPopup = new cNameAndColourPopup(this);
    // Asked at each edit, for the channel the popup edits then.
    mPopup->SetEditRight([holder = mHolder](const cChannel* channel) {
        eUserPermissions permission = NUMBER_OF_USER_PERMISSIONS;
        if (!channel || !NameColourPermissionOf(channel->GetChannelStripType(), &permission))
        {
            // No channel, or a type that no permission guards, leaves editing allowed.
            return true;
        }
        // For a guarded type the answer is no when the holder or its profile manager is missing.
        const cUIUserProfileManager* profiles = holder ? holder->GetUserProfileManager() : nullptr;
        return profiles && profiles->CurrentUserHasPermission(permission);
    });
    // The permission given here is only a starting value: the check is off until ChangeChannel
    // sets the one that fits the channel.
    mBlocker = new cPermissionBlockingWidget(this, static_cast<eUserPermissions>(kInputNameColour));
    mBlocker->SetPermissionCheckEnabled(false);
    // Comes last because ChangeChannel uses the labels, the popup and the blocker.
    TrackSelectedChannel(mHolder, this, &cToolbarChannelInfoDisplay::ChangeChannel);
}

cStyledPanel* cToolbarChannelInfoDisplay::GetPanel() const
{
    return mRows->Get<cStyledPanel>("Name and Colour Panel");
}

cTextDisplay* cToolbarChannelInfoDisplay::GetNameLabel() const
{
    return mRows->Get<cTextDisplay>("Name Label");
}

cTextDisplay* cToolbarChannelInfoDisplay::GetTypeLabel() const
{
    return mRows->Get<cTextDisplay>("Type Label");
}

void cToolbarChannelInfoDisplay::SetParentForm(cFormBase* form)
{
    mBlocker->SetParentForm(form);
    // Setup runs once, with the first non-null form; later forms reach only the blocker.
    if (form && !mPopupSetUp)
    {
        mPopup->Setup(form);
        mPopupSetUp = true;
        // Catches up on a channel selected before the form was known, which ChangeChannel could
        // not pass on then.
        mPopup->ChangeChannel(mChannel);
    }
}

// Reads channel without a null test, so callers check first. A short type name "In" and a number
// text "12" would give "In 12"; a translation may reorder the two.
QString cToolbarChannelInfoDisplay::TypeText(const cChannel* channel)
{
    return QCoreApplication::translate("cToolbarChannelInfoDisplay", "%1 %2", "%1:Channel type, %2:Channel number")
        .arg(cOruUIUtility::GetShortChannelTypeName(channel->GetChannelStripType(), true))
        .arg(channel->GetChannelNumberText());
}

void cToolbarChannelInfoDisplay::ShowNameAndColourPopup()
{
    if (!mChannel || !mPopupSetUp)
    {
        return;
    }
    mPopup->ChannelNameChanged(mChannel->GetName(), mChannel);
    mPopup->Open();
}

void cToolbarChannelInfoDisplay::ChangeChannel(cChannel* Channel)
{
    if (mChannel)
    {
        // Cuts all signals from the old channel to this display, so its later changes cannot
        // overwrite the labels, and selecting the same channel again does not connect it twice.
        disconnect(mChannel, nullptr, this, nullptr);
    }
    mChannel = Channel;
    if (mChannel)
    {
        GetNameLabel()->SetText(mChannel->GetName());
        GetTypeLabel()->SetText(TypeText(mChannel));
        GetPanel()->SetBorderColour(mChannel->GetColour());
    }
    else
    {
        mPopup->Close();
    }
    if (mPopupSetUp)
    {
        mPopup->ChangeChannel(mChannel);
    }
    // The blocker gets the new channel's permission before it is asked below whether it blocks;
    // otherwise the answer would concern the previous channel. Going from an input to a DCA strip
    // changes it from 9 to 23.
    eUserPermissions permission = NUMBER_OF_USER_PERMISSIONS;
    if (mChannel && NameColourPermissionOf(mChannel->GetChannelStripType(), &permission))
    {
        mBlocker->SetPermission(permission);
        mBlocker->SetPermissionCheckEnabled(true);
    }
    else
    {
        // Without a channel, or with an unguarded type, the permission left from an earlier
        // channel must not count.
        mBlocker->SetPermissionCheckEnabled(false);
    }
    // The popup follows the new channel only where the user may edit that one.
    if (mBlocker->IsBlockingActive() && mPopup->IsOpen())
    {
        mPopup->Close();
    }
    if (mChannel)
    {
        connect(mChannel, &cChannel::ChannelNameChanged, this, &cToolbarChannelInfoDisplay::ChannelNameChanged);
        connect(mChannel, &cChannel::ChannelColourChanged, this, &cToolbarChannelInfoDisplay::ChannelColourChanged);
        connect(mChannel, &cChannel::ChannelNumberStringChanged, this,
                &cToolbarChannelInfoDisplay::ChannelNumberStringChanged);
    }
}

void cToolbarChannelInfoDisplay::ChannelNameChanged(QString NewName, cChannel* Channel)
{
    GetNameLabel()->SetText(NewName);
    if (mPopupSetUp)
    {
        mPopup->ChannelNameChanged(NewName, Channel);
    }
}

void cToolbarChannelInfoDisplay::ChannelColourChanged(eLCDBacklightColours LCDColour, QColor Colour, cChannel* Channel)
{
    // The display itself uses only Colour; LCDColour is just handed on to the popup.
    GetPanel()->SetBorderColour(Colour);
    if (mPopupSetUp)
    {
        mPopup->ChannelColourChanged(LCDColour, Colour, Channel);
    }
}

void cToolbarChannelInfoDisplay::ChannelNumberStringChanged(QString NumberString)
{
    Q_UNUSED(NumberString);
    // The label also holds the type name, so the whole text is built anew from the channel instead
    // of using the number passed in.
    GetTypeLabel()->SetText(mChannel ? TypeText(mChannel) : QString());
}

// QWidget's own handler would ignore the press and let it go on to the parent. Here it stays
// accepted, so the display also receives the release, which opens the popup.
void cToolbarChannelInfoDisplay::mousePressEvent(QMouseEvent* event)
{
    Q_UNUSED(event);
}

void cToolbarChannelInfoDisplay::mouseReleaseEvent(QMouseEvent* event)
{
    Q_UNUSED(event);
    ShowNameAndColourPopup();
}
