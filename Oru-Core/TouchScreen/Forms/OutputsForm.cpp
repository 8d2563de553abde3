#include "Oru-Core/TouchScreen/Forms/OutputsForm.h"

#include "Common/Shared/TextStyles.h"
#include "KivNet/Core/LogRoutines.h"
#include "KivNet/Core/RegistryRouter.h"
#include "Oru-Core/Common/Channels/AudioRecievePoint.h"
#include "Oru-Core/Common/Channels/AudioSendPoint.h"
#include "Oru-Core/Common/Channels/SocketManager.h"
#include "Oru-Core/Common/Devices/RivloDeviceStatusDriver.h"
#include "Oru-Core/Components/Binding/TranslationContexts.h"
#include "Oru-Core/Components/Binding/SwitchWidgetDriver.h"
#include "Oru-Core/Components/ChannelStrips/SocketGroupWidget.h"
#include "Oru-Core/Components/Controls/SwitchWidget.h"
#include "Oru-Core/Components/Frames/FormRows.h"
#include "Oru-Core/Components/Frames/PermissionBlockingWidget.h"
#include "Oru-Core/Components/Frames/SocketWidget.h"
#include "Oru-Core/Components/Frames/SouthToolbarContextMenu.h"
#include "Oru-Core/Components/Frames/StyledPanel.h"
#include "Oru-Core/Components/Frames/Tab.h"
#include "Oru-Core/Components/Frames/TabBar.h"
#include "Oru-Core/Components/Frames/TabWidget.h"
#include "Oru-Core/Components/Frames/ToolbarWidget.h"
#include "Oru-Core/Components/Pictures/TextDisplay.h"
#include "Oru-Core/Managers/Holder/OruUIManagerHolder.h"
#include "Oru-Core/TouchScreen/Forms/FormRowHelpers.h"
#include "Oru-Core/TouchScreen/Forms/IOListItem.h"
#include "Oru-Core/TouchScreen/Forms/PageTabStyles.h"

#include <cstdio>

namespace
{
using namespace FormRow;

const auto kInputPatchbay = static_cast<eUserPermissions>(30);
const auto kOutputPatchbay = static_cast<eUserPermissions>(31);
constexpr UBYTE kNone = 255;

// The page's layout. The editing panel's rows are read by OutputsFormEditing.cpp through their names.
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
                  nullptr, FORM_ROW_DISABLED),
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

// One group of a box: its direction, location, count, columns, row height and title.
struct sGroupRow
{
    bool mInput;
    eSocketLocation mLocation;
    int mCount;
    int mPerRow;
    int mTileHeight;
    const char* mName;
};

// One box of a tab: its tab, title, whether it starts connected, the device position it shows (-1 none), where it
// sits on its page and its groups.
struct sBoxRow
{
    int mTab;
    const char* mTitle;
    bool mConnected;
    int mPosition;
    int mY;
    sGroupRow mGroups[4];
    int mGroupCount;
};

const sBoxRow kBoxes[] = {
    {0, QT_TRANSLATE_NOOP("cOutputsForm", "Rivlo"), false, 0, 0,
     {{true, SOCKET_LOCATION_STAGE_BOX, 24, 8, 82, "INPUTS"}, {false, SOCKET_LOCATION_STAGE_BOX, 12, 4, 82, "OUTPUTS"}},
     2},
    {1, QT_TRANSLATE_NOOP("cOutputsForm", "Rivlo EXPANDER"), false, 1, 0,
     {{true, SOCKET_LOCATION_STAGE_BOX_EXPANDER, 16, 8, 82, "INPUTS"},
      {false, SOCKET_LOCATION_STAGE_BOX_EXPANDER, 8, 4, 82, "OUTPUTS"}},
     2},
    {2, QT_TRANSLATE_NOOP("cOutputsForm", "Tarvo SURFACE"), true, -1, 0,
     {{true, SOCKET_LOCATION_LOCAL, 8, 10, 82, "INPUTS"},
      {true, SOCKET_LOCATION_USB, 2, 2, 82, "USB"},
      {false, SOCKET_LOCATION_LOCAL, 10, 10, 82, "OUTPUTS"},
      {false, SOCKET_LOCATION_USB, 2, 2, 82, "USB"}},
     4},
    {2, QT_TRANSLATE_NOOP("cOutputsForm", "EXPANDER"), false, 2, 285,
     {{true, SOCKET_LOCATION_LOCAL_EXPANDER, 8, 8, 82, "INPUTS"},
      {false, SOCKET_LOCATION_LOCAL_EXPANDER, 4, 4, 82, "OUTPUTS"}},
     2},
    {3, QT_TRANSLATE_NOOP("cOutputsForm", "I/O PORT INPUTS"), true, -1, 0, {{true, SOCKET_LOCATION_IO_PORT, 64, 12, 60, ""}}, 1},
    {4, QT_TRANSLATE_NOOP("cOutputsForm", "I/O PORT OUTPUTS"), true, -1, 0, {{false, SOCKET_LOCATION_IO_PORT, 64, 12, 60, ""}}, 1},
    {5, QT_TRANSLATE_NOOP("cOutputsForm", "MONITOR OUTPUTS"), true, -1, 0,
     {{false, SOCKET_LOCATION_PERSONAL_MONITOR, 40, 12, 60, "OUTPUTS"}}, 1},
};

// The tabs: label (a line break in "\n") and help topic.
struct sTabRow
{
    const char* mLabel;
    const char* mTopic;
};
const sTabRow kTabRows[cOutputsForm::kTabs] = {
    {QT_TRANSLATE_NOOP("cOutputsForm", "Rivlo"), "Rivlo"},
    {QT_TRANSLATE_NOOP("cOutputsForm", "Rivlo EXP"), "RivloExpander"},
    {QT_TRANSLATE_NOOP("cOutputsForm", "Surface\n/EXP"), "Surface"},
    {QT_TRANSLATE_NOOP("cOutputsForm", "I/O Port In"), "IOPortIn"},
    {QT_TRANSLATE_NOOP("cOutputsForm", "I/O Port Out"), "IOPortOut"},
    {QT_TRANSLATE_NOOP("cOutputsForm", "Monitor"), "Monitor"},
};

// The devices the page knows by board id: shown name and socket counts.
struct sBoardRow
{
    const char* mName;
    UBYTE mInputs;
    UBYTE mOutputs;
};
const sBoardRow kBoards[] = {{"Velta1", 24, 12}, {"Velta2", 8, 4}, {"Velta3", 16, 8}};

const sBoardRow* BoardOf(UBYTE boardId)
{
    if (boardId <= 2)
    {
        return &kBoards[boardId];
    }
    if (boardId >= 16 && boardId <= 18)
    {
        return &kBoards[boardId - 16];
    }
    return nullptr;
}

cSocketManager* Sockets()
{
    cOruUIManagerHolder* holder = cOruUIManagerHolder::Instance();
    return holder ? holder->GetSocketManager() : nullptr;
}
} // namespace

cOutputsForm::cOutputsForm(QWidget* parent)
    : cFormBase(parent)
{
    setObjectName(QStringLiteral("cOutputsForm"));
    SetHelpTag(QStringLiteral("IO"));
    SetHelpSubTag(QStringLiteral("Rivlo"));
    resize(800, 560);
    mRows = new cFormRows(kTable, this, sFormRowContext());
    mDeviceBoardId.fill(kNone);
    mDevicePosition.fill(kNone);
    if (auto* toolbar = mRows->Get<cNorthToolbar>("mNorthToolbar"))
    {
        toolbar->SetTitle(tr("I/O", "Page title"));
    }
    BuildTabs();
    BuildEditingPanel();
    BuildSocketControls();
    BuildInfoPopup();
    if (QWidget* panel = mRows->Widget("mControlPanel"))
    {
        mInputPatchBlocker = new cPermissionBlockingWidget(panel, this, kInputPatchbay);
        mOutputPatchBlocker = new cPermissionBlockingWidget(panel, this, kOutputPatchbay);
    }
    for (const char* name : {"mAviomModeButton", "mKeloOneModeButton"})
    {
        if (QWidget* button = mRows->Widget(name))
        {
            new cPermissionBlockingWidget(button, this, kOutputPatchbay);
        }
    }
    Deselect();
    CreateDeviceDrivers();
    if (cOruUIManagerHolder* holder = cOruUIManagerHolder::Instance())
    {
        connect(holder, &cOruUIManagerHolder::MixerConfigurationChanged, this,
                &cOutputsForm::MixerConfigurationChanged);
    }
}

cOutputsForm::~cOutputsForm()
{
    UnlinkSocketControls();
    cRegistryLocker lock;
    delete mStereoLinkDriver;
    delete mSourceStartIndexDriver;
    delete mSourceStopIndexDriver;
    for (cRivloDeviceStatusDriver*& driver : mDeviceStatusDrivers)
    {
        delete driver;
        driver = nullptr;
    }
    qDeleteAll(mInputSocketTypeItems);
    qDeleteAll(mOutputSocketTypeItems);
}

cTabWidget* cOutputsForm::GetTabWidget() const
{
    return mRows->Get<cTabWidget>("mTabWidget");
}

const QList<cSocketWidget*>& cOutputsForm::GetTabTiles(int tab, bool inputs) const
{
    const sTabTiles& tiles = mTabSocketWidgets[static_cast<size_t>(tab)];
    return inputs ? tiles.mInputs : tiles.mOutputs;
}

void cOutputsForm::BuildTabs()
{
    cTabWidget* tabs = GetTabWidget();
    cTabBar* bar = mRows->Get<cTabBar>("mTabBar");
    if (!tabs || !bar)
    {
        return;
    }
    mTabGroup = new cTabGroup;
    std::array<QWidget*, kTabs> pages{};
    for (int i = 0; i < kTabs; ++i)
    {
        const QString label = tr(kTabRows[i].mLabel, "Tab label");
        auto* tab = new cTab(label);
        tab->setParent(this);
        tab->setObjectName(label + QStringLiteral(" Tab"));
        auto* page = new QWidget(tabs);
        page->resize(790, 400);
        tab->SetPage(page);
        pages[static_cast<size_t>(i)] = page;
        mTabs[static_cast<size_t>(i)] = tab;
        mTabGroup->AddTab(tab);
    }
    for (int box = 0; box < static_cast<int>(std::size(kBoxes)); ++box)
    {
        AddBox(box, pages[static_cast<size_t>(kBoxes[box].mTab)]);
    }
    bar->SetStyle(ProcessingTabStyle());
    tabs->Setup(bar, ProcessingTabStyle());
    tabs->SetPaneContentsMargins(0, 0, 0, 0);
    tabs->AddTabGroup(mTabGroup);
    connect(tabs, &cTabControllerAbstractQWidget::TabChanged, this, &cOutputsForm::TabChanged);
    tabs->ShowTabGroup(mTabGroup);
}

cSocketGroupWidget* cOutputsForm::AddBox(int box, QWidget* page)
{
    const sBoxRow& row = kBoxes[box];
    cSocketManager* sockets = Sockets();
    auto* widget = new cSocketGroupWidget(row.mConnected, page, this);
    widget->move(0, row.mY);
    cSocketGroupWidget::tGroups groups;
    for (int i = 0; i < row.mGroupCount; ++i)
    {
        const sGroupRow& groupRow = row.mGroups[i];
        auto group = std::make_shared<sSocketGroup>();
        group->mIsInput = groupRow.mInput;
        group->mCount = groupRow.mCount;
        if (sockets)
        {
            group->mSockets = sockets->GetSockets(groupRow.mLocation, groupRow.mInput);
        }
        group->mCount = std::min(group->mCount, static_cast<int>(group->mSockets.size()));
        group->mPerRow = groupRow.mPerRow;
        group->mTileHeight = groupRow.mTileHeight;
        group->mName = tr(groupRow.mName);
        groups.append(group);
    }
    widget->SetSocketGroups(groups, tr(row.mTitle, "Box label"));
    connect(widget, &cSocketGroupWidget::SocketTouched, this, &cOutputsForm::SocketWidgetTouched);
    connect(widget, &cSocketGroupWidget::SocketAudioChanged, this, &cOutputsForm::SocketWidgetAudioChanged);
    sTabTiles& tiles = mTabSocketWidgets[static_cast<size_t>(row.mTab)];
    tiles.mInputs += widget->GetInputTiles();
    tiles.mOutputs += widget->GetOutputTiles();
    if (row.mPosition >= 0)
    {
        mDeviceGroups[static_cast<size_t>(row.mPosition)] = widget;
    }
    mGroupWidgets.append(widget);
    return widget;
}

void cOutputsForm::CreateDeviceDrivers()
{
    cRegistryLocker lock;
    char name[64];
    for (int id = 0; id < kDevices; ++id)
    {
        std::snprintf(name, sizeof name, "Outputs Screen Device Status %d", id);
        auto* driver = new cRivloDeviceStatusDriver(static_cast<UBYTE>(id), nullptr, name);
        connect(driver, &cRivloDeviceStatusDriver::IsConnectedChanged, this, &cOutputsForm::DeviceIsConnectedChanged);
        connect(driver, &cRivloDeviceStatusDriver::BoardIdChanged, this, &cOutputsForm::DeviceBoardIdChanged);
        connect(driver, &cRivloDeviceStatusDriver::DevicePositionChanged, this,
                &cOutputsForm::DevicePositionChanged);
        driver->LinkToRepeater(false);
        mDeviceStatusDrivers[static_cast<size_t>(id)] = driver;
    }
}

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
    SetSouthToolbarContextMenuEnabled(false);
}

void cOutputsForm::SetScreenState(eScreenState state)
{
    if (state != SCREEN_STATE_SURFACE_EXP)
    {
        LOG_ERROR("Unknown Screen State %d", static_cast<int>(state));
        return;
    }
    if (cTabWidget* tabs = GetTabWidget())
    {
        tabs->RequestTabChange(mTabs[2]);
    }
}

void cOutputsForm::SocketWidgetTouched(cSocketWidget* SocketWidget, bool IsSelected)
{
    if (SocketWidget == mSelectedSocketWidget && !IsSelected)
    {
        return;
    }
    UnlinkSocketControls();
    for (cSocketWidget* tile : mSelectedSocketWidgets)
    {
        tile->SetSelected(false);
    }
    mSelectedSocketWidgets.clear();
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
    UpdateSourceTypeAndIndexValuesForSelectedSocket();
    UpdateSocketDescription();
    UpdatePermissionBlocking();
    UpdateSocketControlVisibility();
    UpdateStereoWarningAndButtons();
    LinkSocketControls();
}

void cOutputsForm::SocketWidgetAudioChanged(cSocketWidget* SocketWidget)
{
    if (SocketWidget != mSelectedSocketWidget || mSelectedSocketWidgets.size() != 1)
    {
        return;
    }
    UpdateSourceTypeAndIndexValuesForSelectedSocket();
    UpdateSocketDescription();
    UpdateStereoWarningAndButtons();
}

void cOutputsForm::UpdateSocketDescription()
{
    auto* description = mRows->Get<cTextDisplay>("mSocketDescription");
    if (!description)
    {
        return;
    }
    const cSocket* socket = mSelectedSocketWidget ? mSelectedSocketWidget->GetSocket() : nullptr;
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
    SetSouthToolbarContextMenuEnabled(true);
    description->SetText(tr("Socket: %1, %2", "%1:Socket description, %2:Socket number")
                             .arg(socket->GetLocationNameWithDirection())
                             .arg(socket->GetSocketNumber() + 1));
}

void cOutputsForm::UpdatePermissionBlocking()
{
    if (!mInputPatchBlocker || !mOutputPatchBlocker)
    {
        return;
    }
    const cSocket* socket = mSelectedSocketWidget ? mSelectedSocketWidget->GetSocket() : nullptr;
    mInputPatchBlocker->SetPermissionCheckEnabled(socket && socket->IsInput());
    mOutputPatchBlocker->SetPermissionCheckEnabled(socket && !socket->IsInput());
}

void cOutputsForm::TabChanged(UBYTE CurrentIndex)
{
    mCurrentTab = CurrentIndex;
    const bool monitor = CurrentIndex == kTabs - 1;
    for (const char* name : {"mAviomModeButton", "mKeloOneModeButton"})
    {
        if (QWidget* button = mRows->Widget(name))
        {
            button->setVisible(monitor);
        }
    }
    const cTab* tab = mTabGroup ? mTabGroup->GetTab(mTabGroup->GetCurrentIndex()) : nullptr;
    bool found = false;
    for (int i = 0; i < kTabs; ++i)
    {
        if (tab == mTabs[static_cast<size_t>(i)])
        {
            SetHelpSubTag(QString::fromLatin1(kTabRows[i].mTopic));
            mCurrentTab = i;
            found = true;
        }
    }
    if (!found)
    {
        LOG_ERROR("Unhandled IO tab change ('%s' at index %d)", tab ? qPrintable(tab->GetLabel()) : "",
                  static_cast<int>(CurrentIndex));
    }
    Deselect();
}

void cOutputsForm::Deselect()
{
    UnlinkSocketControls();
    for (cSocketWidget* tile : mSelectedSocketWidgets)
    {
        tile->SetSelected(false);
    }
    mSelectedSocketWidgets.clear();
    mSelectedSocketWidget = nullptr;
    UpdateSourceTypeAndIndexValuesForSelectedSocket();
    UpdateSocketDescription();
    UpdatePermissionBlocking();
    UpdateSocketControlVisibility();
    UpdateStereoWarningAndButtons();
    UpdateSourceIndexDescriptions();
}

void cOutputsForm::MixerConfigurationChanged(bool /*ShowRestore*/)
{
    Deselect();
    for (const sTabTiles& tiles : mTabSocketWidgets)
    {
        for (cSocketWidget* tile : tiles.mInputs + tiles.mOutputs)
        {
            tile->SocketAudioChanged();
        }
    }
}

void cOutputsForm::DeviceIsConnectedChanged(bool IsConnected, UBYTE DeviceId)
{
    if (DeviceId >= kDevices)
    {
        return;
    }
    const size_t id = DeviceId;
    if (IsConnected)
    {
        if (mDeviceBoardIdReceived[id])
        {
            LOG_ERROR("DeviceId %d connected while BoardId was still active", static_cast<int>(DeviceId));
        }
        else if (mDevicePositionReceived[id])
        {
            LOG_ERROR("DeviceId %d connected while DevicePosition was still active", static_cast<int>(DeviceId));
        }
    }
    else if (mDeviceConnected[id])
    {
        HandleDeviceDisconnection(DeviceId);
    }
    mDeviceConnected[id] = IsConnected;
}

void cOutputsForm::DeviceBoardIdChanged(UBYTE BoardId, UBYTE DeviceId)
{
    if (DeviceId >= kDevices)
    {
        return;
    }
    const size_t id = DeviceId;
    const bool held = mDeviceBoardIdReceived[id];
    mDeviceBoardId[id] = BoardId;
    if (BoardId == kNone)
    {
        mDeviceBoardIdReceived[id] = false;
        return;
    }
    if (!held)
    {
        mDeviceBoardIdReceived[id] = true;
        return;
    }
    if (mDevicePositionReceived[id])
    {
        HandleDeviceDisconnection(DeviceId);
        HandleDeviceConnection(DeviceId);
    }
    else
    {
        LOG_ERROR("DeviceId %d changed to BoardId %d without disconnect, no DevicePosition received",
                  static_cast<int>(DeviceId), static_cast<int>(BoardId));
    }
}

void cOutputsForm::DevicePositionChanged(UBYTE DevicePosition, UBYTE DeviceId)
{
    if (DeviceId >= kDevices)
    {
        return;
    }
    const size_t id = DeviceId;
    if (DevicePosition == kNone)
    {
        mDevicePosition[id] = DevicePosition;
        mDevicePositionReceived[id] = false;
        return;
    }
    if (!mDevicePositionReceived[id])
    {
        mDevicePosition[id] = DevicePosition;
        mDevicePositionReceived[id] = true;
        HandleDeviceConnection(DeviceId);
        return;
    }
    if (!mDeviceBoardIdReceived[id])
    {
        mDevicePosition[id] = DevicePosition;
        LOG_ERROR("DeviceId %d changed to DevicePosition %d without disconnect, no BoardId received",
                  static_cast<int>(DeviceId), static_cast<int>(DevicePosition));
        return;
    }
    HandleDeviceDisconnection(DeviceId);
    mDevicePosition[id] = DevicePosition;
    HandleDeviceConnection(DeviceId);
}

void cOutputsForm::HandleDeviceConnection(int device)
{
    const size_t id = static_cast<size_t>(device);
    const sBoardRow* board = BoardOf(mDeviceBoardId[id]);
    if (!board)
    {
        LOG_ERROR("Unhandled device board id:%d", static_cast<int>(mDeviceBoardId[id]));
        return;
    }
    // An expander-sized box reported as the stage box sits behind it.
    if (board == &kBoards[1] && mDevicePosition[id] == 0)
    {
        mDevicePosition[id] = 1;
    }
    const UBYTE position = mDevicePosition[id];
    if (position >= kPositions || !mDeviceGroups[position])
    {
        LOG_ERROR("Unhandled device position");
        return;
    }
    mDeviceGroups[position]->HandleDeviceConnection(QString::fromLatin1(board->mName), board->mInputs,
                                                    board->mOutputs);
}

void cOutputsForm::HandleDeviceDisconnection(int device)
{
    const UBYTE position = mDevicePosition[static_cast<size_t>(device)];
    if (position >= kPositions || !mDeviceGroups[position])
    {
        LOG_ERROR("Unhandled device position");
        return;
    }
    mDeviceGroups[position]->HandleDeviceDisconnection();
}
