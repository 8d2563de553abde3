// The I/O patching page: its layout, the INFO popup, the selection of tiles with what follows it (the socket
// description, the permission blocking), and the page's lifecycle. The tabs, the device panels, the socket
// controls and the editing panel are classes of their own beside this one.

#include "Oru-Core/TouchScreen/Forms/OutputsForm.h"

#include "Common/Shared/TextStyles.h"
#include "KivNet/Core/LogRoutines.h"
#include "KivNet/Core/RegistryRouter.h"
#include "Oru-Core/Components/Binding/TranslationContexts.h"
#include "Oru-Core/Components/ChannelStrips/SocketGroupWidget.h"
#include "Oru-Core/Components/Controls/SwitchWidget.h"
#include "Oru-Core/Components/Frames/FormRows.h"
#include "Oru-Core/Components/Frames/PermissionBlockingWidget.h"
#include "Oru-Core/Components/Frames/SocketWidget.h"
#include "Oru-Core/Components/Frames/SouthToolbarContextMenu.h"
#include "Oru-Core/Components/Frames/StyledPanel.h"
#include "Oru-Core/Components/Frames/TabBar.h"
#include "Oru-Core/Components/Frames/TabWidget.h"
#include "Oru-Core/Components/Frames/ToolbarWidget.h"
#include "Oru-Core/Components/Pictures/TextDisplay.h"
#include "Oru-Core/Holder/OruUIManagerHolder.h"
#include "Oru-Core/TouchScreen/Forms/FormRowHelpers.h"
#include "Oru-Core/TouchScreen/Forms/IOListItem.h"
#include "Oru-Core/TouchScreen/Forms/OutputsDevicePanels.h"
#include "Oru-Core/TouchScreen/Forms/OutputsEditingPanel.h"
#include "Oru-Core/TouchScreen/Forms/OutputsSocketControls.h"
#include "Oru-Core/UIModel/Channels/AudioRecievePoint.h"
#include "Oru-Core/UIModel/Channels/AudioSendPoint.h"
#include "Oru-Core/UIModel/Channels/SocketManager.h"

namespace
{
using namespace FormRow;

// One permission for each direction of patching. The output one also guards the two mode buttons.
const auto kInputPatchbay = static_cast<eUserPermissions>(30);
const auto kOutputPatchbay = static_cast<eUserPermissions>(31);

// The page's layout. The tabs, the editing panel and the socket controls read their rows through their names.
const sFormRow kRows[] = {
    Made("mTabBar", nullptr, 200, 0, 595, 40, &MakeFormRowWidget<cTabBar>),
    Made("mTabWidget", nullptr, 5, 45, 790, 400, &MakeFormRowWidget<cTabWidget>),
    Made("mNorthToolbar", nullptr, 5, 0, 190, 40, &MakeFormRowWidget<cNorthToolbar>),
    Panel("mControlPanel", nullptr, 5, 447, 790, 108, 3),
    Text("mSocketDescription", "mControlPanel", 10, 10, 240, 16, TEXT_STYLE_SWISS_BLACK_CONDENSED_12_WHITE, nullptr,
         FORM_ROW_ALIGN_LEFT),
    // The start and end fields keep their full 80 x 40 under their labels.
    {"mSourceStartLabel", FORM_ROW_LABELLED, "mControlPanel", 465, 14, 80, 62,
     TEXT_STYLE_SWISS_BLACK_CONDENSED_12_WHITE, QT_TRANSLATE_NOOP("cUICommonTr", "Start"), nullptr, 0, {}, nullptr},
    Value("mSourceStartIndexValue", "mSourceStartLabel", 0, 0, 80, 40, TEXT_STYLE_SWISS_BLACK_CONDENSED_16_WHITE,
          UWORD(FORM_ROW_DISABLED | FORM_ROW_FIXED_SIZE)),
    ListSelection("mSourceTypeSelect", "mControlPanel", 265, 36, 186, 40, TEXT_STYLE_SWISS_BLACK_CONDENSED_12_WHITE,
                  nullptr, FORM_ROW_DISABLED, EncoderList("OutputsChannelSelectDriver", false)),
    Switch("mCancelButton", "mControlPanel", 670, 60, 100, 30, 30, QT_TRANSLATE_NOOP("cUICommonTr", "Cancel"),
           FORM_ROW_DISABLED | FORM_ROW_ONE_STATE),
    Switch("mApplyButton", "mControlPanel", 670, 20, 100, 30, 29, QT_TRANSLATE_NOOP("cUICommonTr", "Apply"),
           FORM_ROW_DISABLED | FORM_ROW_ONE_STATE),
    {"mSourceStopLabel", FORM_ROW_LABELLED, "mControlPanel", 550, 14, 80, 62,
     TEXT_STYLE_SWISS_BLACK_CONDENSED_12_WHITE, QT_TRANSLATE_NOOP("cUICommonTr", "End"), nullptr, 0, {}, nullptr},
    Value("mSourceStopIndexValue", "mSourceStopLabel", 0, 0, 80, 40, TEXT_STYLE_SWISS_BLACK_CONDENSED_16_WHITE,
          UWORD(FORM_ROW_DISABLED | FORM_ROW_FIXED_SIZE)),
    Text("mStereoWarningTextField", "mControlPanel", 265, 80, 361, 16, TEXT_STYLE_SWISS_BLACK_CONDENSED_12_WHITE,
         nullptr),
    Text("mSourceStartDescription", "mControlPanel", 465, 80, 80, 15, TEXT_STYLE_SWISS_BLACK_CONDENSED_12_WHITE,
         nullptr),
    Text("mSourceStopDescription", "mControlPanel", 550, 80, 80, 15, TEXT_STYLE_SWISS_BLACK_CONDENSED_12_WHITE,
         nullptr),
    Switch("mPolaritySwitch", "mControlPanel", 15, 35, 100, 40, 4,
           QT_TRANSLATE_NOOP("cUICommonTr", "Polarity"), FORM_ROW_HIDDEN),
    Switch("mStereoLinkSwitch", "mControlPanel", 120, 35, 100, 40, 1, QT_TRANSLATE_NOOP("cOutputsForm", "Stereo Link"),
           FORM_ROW_HIDDEN | FORM_ROW_MOMENTARY),
    Switch("mAviomModeButton", nullptr, 680, 350, 100, 35, 34, QT_TRANSLATE_NOOP("cOutputsForm", "Aviom Mode"),
           FORM_ROW_HIDDEN),
    Switch("mKeloOneModeButton", nullptr, 680, 390, 100, 35, 34, QT_TRANSLATE_NOOP("cOutputsForm", "Kelo-1 Mode"),
           FORM_ROW_HIDDEN),
};
const sFormRowTable kTable = Table("I/O Screen", "cOutputsForm", kRows);
} // namespace

// The order matters: the rows come first because the socket controls and the editing panel are
// handed them, and all three helpers must exist before Deselect() calls into them. The info popup
// is also built before Deselect(), which switches its menu off.
cOutputsForm::cOutputsForm(cOruUIManagerHolder* holder, QWidget* parent)
    : cFormBase(parent)
    , mHolder(holder)
{
    setObjectName(QStringLiteral("cOutputsForm"));
    SetHelpTag(QStringLiteral("IO"));
    SetHelpSubTag(QStringLiteral("Rivlo"));
    resize(800, 560);
    mRows = new cFormRows(kTable, this, FormRow::OnScreen(mHolder));
    mDevicePanels = new cOutputsDevicePanels(this);
    mSocketControls = new cOutputsSocketControls(this, mRows);
    mEditingPanel = new cOutputsEditingPanel(holder, this, mRows);
    if (auto* toolbar = mRows->Get<cNorthToolbar>("mNorthToolbar"))
    {
        toolbar->SetTitle(tr("I/O", "Page title"));
    }
    BuildTabs();
    mEditingPanel->Build();
    mSocketControls->Build();
    BuildInfoPopup();
    if (QWidget* panel = mRows->Widget("mControlPanel"))
    {
        // Both blockers cover the same control panel. UpdatePermissionBlocking() turns on the one
        // that matches the selected socket's direction.
        mInputPatchBlocker = new cPermissionBlockingWidget(panel, this, kInputPatchbay);
        mOutputPatchBlocker = new cPermissionBlockingWidget(panel, this, kOutputPatchbay);
    }
    // These buttons lie outside the control panel, so its blockers do not cover them and each gets
    // its own. The page keeps no pointer to them, and their check does not follow the selection.
    for (const char* name : {"mAviomModeButton", "mKeloOneModeButton"})
    {
        if (QWidget* button = mRows->Widget(name))
        {
            new cPermissionBlockingWidget(button, this, kOutputPatchbay);
        }
    }
    // Puts the page into its empty state: no tile selected, blank descriptions, Apply and Cancel
    // disabled.
    Deselect();
    mDevicePanels->CreateDrivers();
    if (holder)
    {
        connect(holder, &cOruUIManagerHolder::MixerConfigurationChanged, this,
                &cOutputsForm::MixerConfigurationChanged);
    }
}

// The socket controls are unlinked before the registry lock is taken. The lock then lasts to the
// end of the body, so the drivers of both helpers and, after them, the editing panel's items are
// deleted under it.
cOutputsForm::~cOutputsForm()
{
    mSocketControls->Unlink();
    cRegistryLocker lock;
    mEditingPanel->DeleteDrivers();
    mDevicePanels->DeleteDrivers();
    mEditingPanel->DeleteItems();
}

cSocketGroupWidget* cOutputsForm::GetDeviceGroup(int position) const
{
    return mDevicePanels->GetGroup(position);
}

// The page holds no copy of the type, the range or the drivers. This getter and the ones after it
// read the editing panel, so they need it to have been made.
cIOListItem* cOutputsForm::GetSelectedTypeItem() const
{
    return mEditingPanel->GetSelectedTypeItem();
}

int cOutputsForm::GetSourceStartIndex() const
{
    return mEditingPanel->GetSourceStartIndex();
}

int cOutputsForm::GetSourceStopIndex() const
{
    return mEditingPanel->GetSourceStopIndex();
}

bool cOutputsForm::IsStereoAssignment() const
{
    return mEditingPanel->IsStereoAssignment();
}

cUserControlDataRepresenter* cOutputsForm::GetStartDriver() const
{
    return mEditingPanel->GetStartDriver();
}

cUserControlDataRepresenter* cOutputsForm::GetStopDriver() const
{
    return mEditingPanel->GetStopDriver();
}

// Builds the popup as a titled container holding one text field. Both stay empty here;
// UpdateSocketDescription() fills in the title and the text for the selected socket.
void cOutputsForm::BuildInfoPopup()
{
    mInfoMenu = new cSouthToolbarContextMenu(400, 300, this);
    SetContextMenuLabel(tr("INFO", "Context menu label"));
    QWidget* popup = mInfoMenu->GetStyledPanel();
    popup->setObjectName(QStringLiteral("cOutputsFormPopup"));
    mContainer = new cStyledPanel(popup);
    mContainer->setObjectName(QStringLiteral("mContainer"));
    mContainer->setGeometry(10, 10, 380, 270);
    mContainer->SetStyle(8);
    mTextDisplay = new cTextDisplay(mContainer);
    mTextDisplay->setObjectName(QStringLiteral("mTextDisplay"));
    mTextDisplay->setGeometry(0, 40, 381, 211);
    mTextDisplay->SetAlignment(Qt::AlignLeft | Qt::AlignTop);
    mTextDisplay->setStyleSheet(QStringLiteral("background-color: rgb(61, 61, 61);"));
    SetSouthToolbarContextMenu(mInfoMenu);
    // The menu stays off until a single tile with a socket is selected.
    SetSouthToolbarContextMenuEnabled(false);
}

// Handles three cases. The selected tile reported with IsSelected false changes nothing, the same
// tile with true clears the selection, and another tile replaces it. The socket controls are
// unlinked while the old selection still stands and linked again once everything shows the new
// one.
void cOutputsForm::SocketWidgetTouched(cSocketWidget* SocketWidget, bool IsSelected)
{
    if (SocketWidget == mSelectedSocketWidget && !IsSelected)
    {
        return;
    }
    mSocketControls->Unlink();
    // The whole run is unmarked, not just the touched tile, since a range may have marked more
    // tiles after it.
    for (cSocketWidget* tile : mSelectedSocketWidgets)
    {
        tile->SetSelected(false);
    }
    mSelectedSocketWidgets.clear();
    // With a run of tiles 4 to 7 begun at 4, touching 4 leaves nothing selected, while touching 6
    // leaves 6 alone selected.
    if (SocketWidget == mSelectedSocketWidget)
    {
        mSelectedSocketWidget = nullptr;
    }
    else
    {
        mSelectedSocketWidget = SocketWidget;
        mSelectedSocketWidgets.append(SocketWidget);
        SocketWidget->SetSelected(true);
    }
    // The editing panel loads its type and range first, because the stereo check and the button
    // states further down are worked out from them.
    mEditingPanel->UpdateSourceTypeAndIndexValuesForSelectedSocket();
    UpdateSocketDescription();
    UpdatePermissionBlocking();
    mSocketControls->UpdateVisibility();
    mEditingPanel->UpdateStereoWarningAndButtons();
    mSocketControls->Link();
}

void cOutputsForm::SocketWidgetAudioChanged(cSocketWidget* SocketWidget)
{
    // With a run of two or more tiles the reload is skipped, as loading one socket's patch would
    // replace the range being edited. Changes on tiles other than the touched one are ignored.
    if (SocketWidget != mSelectedSocketWidget || mSelectedSocketWidgets.size() != 1)
    {
        return;
    }
    mEditingPanel->UpdateSourceTypeAndIndexValuesForSelectedSocket();
    UpdateSocketDescription();
    mEditingPanel->UpdateStereoWarningAndButtons();
}

void cOutputsForm::UpdateSocketDescription()
{
    auto* description = mRows->Get<cTextDisplay>("mSocketDescription");
    if (!description)
    {
        return;
    }
    const cSocket* socket = mSelectedSocketWidget ? mSelectedSocketWidget->GetSocket() : nullptr;
    // The description and the popup speak of one socket, so no socket or a run of two or more
    // blanks both and switches the menu off.
    if (!socket || mSelectedSocketWidgets.size() >= 2)
    {
        description->SetText(QString());
        if (mTextDisplay)
        {
            mTextDisplay->SetText(QString());
        }
        SetSouthToolbarContextMenuEnabled(false);
        return;
    }
    QString title;
    QString text;
    if (socket->IsInput())
    {
        title = tr("Destinations");
        // An input socket feeds the desk through its send point, which can have several receive
        // points; each gets a line of its own.
        if (const cAudioSendPoint* own = socket->GetSendPoint())
        {
            for (const cAudioRecievePoint* point : own->GetRecievePoints())
            {
                text += point->GetDescription() + QLatin1Char('\n');
            }
        }
    }
    else
    {
        title = tr("Source");
        // An output socket is the receiving end and has at most one source. When it is not patched
        // the text stays empty.
        const cAudioRecievePoint* own = socket->GetRecievePoint();
        if (own && own->GetSendPoint())
        {
            text = own->GetSendPoint()->GetDescription();
        }
    }
    if (mContainer && mTextDisplay)
    {
        mContainer->SetTitle(title, 32, cStyledPanel::TITLE_TOP, Qt::AlignCenter);
        mTextDisplay->SetText(text);
    }
    // The menu is switched on even when the text is empty, so an unpatched socket still opens a
    // popup with its title.
    SetSouthToolbarContextMenuEnabled(true);
    // Socket numbers count from zero inside and from one on screen, so number 7 is shown as 8.
    description->SetText(tr("Socket: %1, %2", "%1:Socket description, %2:Socket number")
                             .arg(socket->GetLocationNameWithDirection())
                             .arg(socket->GetSocketNumber() + 1));
}

void cOutputsForm::UpdatePermissionBlocking()
{
    // Both blockers are missing when the layout has no control panel, and then there is nothing to
    // switch.
    if (!mInputPatchBlocker || !mOutputPatchBlocker)
    {
        return;
    }
    const cSocket* socket = mSelectedSocketWidget ? mSelectedSocketWidget->GetSocket() : nullptr;
    // At most one of the two checks is on at a time. With no socket selected both are off.
    mInputPatchBlocker->SetPermissionCheckEnabled(socket && socket->IsInput());
    mOutputPatchBlocker->SetPermissionCheckEnabled(socket && !socket->IsInput());
}

// Takes over the run the editing panel has worked out. The caller has already marked and unmarked
// the tiles, and the touched tile stays as it was. The switches are updated because they depend on
// how many tiles are selected.
void cOutputsForm::SetSelectedRun(const QList<cSocketWidget*>& run)
{
    mSelectedSocketWidgets = run;
    mSocketControls->UpdateVisibility();
}

// Refreshes the page's own parts after the editing panel has reloaded its values. It does not call
// back into that panel, which updates its warning and buttons itself afterwards.
void cOutputsForm::SelectionReloaded()
{
    UpdateSocketDescription();
    UpdatePermissionBlocking();
    mSocketControls->UpdateVisibility();
}

// Clears the selection in the same order as a touch does, but does not link the socket controls
// again, as no socket is left for them.
void cOutputsForm::Deselect()
{
    mSocketControls->Unlink();
    for (cSocketWidget* tile : mSelectedSocketWidgets)
    {
        tile->SetSelected(false);
    }
    mSelectedSocketWidgets.clear();
    mSelectedSocketWidget = nullptr;
    mEditingPanel->UpdateSourceTypeAndIndexValuesForSelectedSocket();
    UpdateSocketDescription();
    UpdatePermissionBlocking();
    mSocketControls->UpdateVisibility();
    mEditingPanel->UpdateStereoWarningAndButtons();
    // With no touched tile this writes blank texts, so the names of the last range do not stay on
    // the panel.
    mEditingPanel->UpdateSourceIndexDescriptions();
}

void cOutputsForm::MixerConfigurationChanged(bool /*ShowRestore*/)
{
    // The selection goes first, so an audio change reported by a tile during the loop matches no
    // selected tile and SocketWidgetAudioChanged() returns at once.
    Deselect();
    // Tiles on all tabs are refreshed, not just those on the current one, so a tab opened later
    // does not show the old configuration.
    for (const sTabTiles& tiles : mTabSocketWidgets)
    {
        for (cSocketWidget* tile : tiles.mInputs + tiles.mOutputs)
        {
            tile->SocketAudioChanged();
        }
    }
}
