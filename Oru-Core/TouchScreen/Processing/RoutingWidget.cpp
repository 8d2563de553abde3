#include "Oru-Core/TouchScreen/Processing/RoutingWidget.h"

#include "Common/Shared/ColourPalette.h"
#include "Common/Shared/TextStyles.h"
#include "KivNet/Core/LogRoutines.h"
#include "Oru-Core/Common/Channels/Channel.h"
#include "Oru-Core/Common/Channels/RoutingManager.h"
#include "Oru-Core/Components/Binding/SwitchControlDriverWrapper.h"
#include "Oru-Core/Components/Binding/UserControlDriverWrapper.h"
#include "Oru-Core/Components/Controls/PanWidget.h"
#include "Oru-Core/Components/Controls/RotaryWidget.h"
#include "Oru-Core/Components/Controls/SwitchWidget.h"
#include "Oru-Core/Components/Frames/BlockingWidget.h"
#include "Oru-Core/Components/Frames/FormRows.h"
#include "Oru-Core/Components/Frames/FormShell.h"
#include "Oru-Core/Components/Frames/StyledPanel.h"
#include "Oru-Core/Components/Pictures/DrawingUtility.h"
#include "Oru-Core/Components/Pictures/SwitchStyle.h"
#include "Oru-Core/Components/Pictures/TextDisplay.h"
#include "Oru-Core/Components/Services/ExternalControllerManagerBase.h"
#include "Oru-Core/Managers/Holder/OruUIManagerHolder.h"
#include "Oru-Core/Managers/UIUserProfileManager.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>

#include <cmath>
#include <cstdio>

int cRoutingWidget::sInstances = 0;

namespace
{
constexpr int kPanelPreset = 4;
constexpr int kNameStyle = TEXT_STYLE_SWISS_BLACK_CONDENSED_10_WHITE;
constexpr int kTransparent = FORM_ROW_TRANSPARENT;
const sKivCCFormat kValueFormat{1, 1, 0};

// The main layout: the controls show the routing; a touch anywhere on it reaches the tile.
const sFormRow kMainRows[] = {
    {"mMainPanel", FORM_ROW_PANEL, nullptr, 2, 2, 77, 72, kPanelPreset, nullptr, nullptr, 0, {}, nullptr},
    {"mPanRotary", FORM_ROW_MADE, "mMainPanel", 3, 0, 41, 15, 0, nullptr, nullptr, kTransparent, {},
     MakeFormRowWidget<cPanWidget>},
    {"mNumberField", FORM_ROW_TEXT, "mMainPanel", 48, 0, 25, 15, kNameStyle, nullptr, nullptr, 0, {}, nullptr},
    {"mSendRotary", FORM_ROW_MADE, "mMainPanel", 3, 18, 40, 40, 0, nullptr, nullptr, kTransparent, {},
     MakeFormRowWidget<cRotaryWidget>},
    {"mPrePostSwitch", FORM_ROW_SWITCH, "mMainPanel", 46, 18, 27, 20, FLAT_GREEN_STYLE,
     QT_TRANSLATE_NOOP("cRoutingWidget", "Pre"), nullptr, kTransparent, {}, nullptr},
    {"mOnSwitch", FORM_ROW_SWITCH, "mMainPanel", 46, 38, 27, 20, FLAT_GREEN_STYLE,
     QT_TRANSLATE_NOOP("cRoutingWidget", "On"), nullptr, kTransparent, {}, nullptr},
    {"mTextDisplay", FORM_ROW_TEXT, "mMainPanel", -2, 56, 77, 15, kNameStyle, nullptr, nullptr, kTransparent, {},
     nullptr},
};
const sFormRowTable kMainTable = {"cRoutingWidget", "cRoutingWidget", kMainRows,
                                  sizeof kMainRows / sizeof kMainRows[0]};

// The alternate layout of an on/off-only routing: its one large switch takes the touch.
const sFormRow kAltRows[] = {
    {"mMainPanel", FORM_ROW_PANEL, nullptr, 2, 2, 77, 72, kPanelPreset, nullptr, nullptr, FORM_ROW_HIDDEN, {},
     nullptr},
    {"mNumberField", FORM_ROW_TEXT, "mMainPanel", 48, 0, 25, 15, kNameStyle, nullptr, nullptr, 0, {}, nullptr},
    {"mOnSwitch", FORM_ROW_SWITCH, "mMainPanel", 12, 18, 51, 36, FLAT_GREEN_STYLE,
     QT_TRANSLATE_NOOP("cRoutingWidget", "On"), nullptr, 0, {}, nullptr},
    {"mTextDisplay", FORM_ROW_TEXT, "mMainPanel", -2, 56, 77, 15, kNameStyle, nullptr, nullptr, 0, {}, nullptr},
};
const sFormRowTable kAltTable = {"cRoutingWidgetAlt", "cRoutingWidget", kAltRows,
                                 sizeof kAltRows / sizeof kAltRows[0]};

// The small labels of the main layout's switches: 9 pt, white when off and black when on.
const sTextStyle* SmallLabel(bool on)
{
    static const sTextStyle off = {SharedFontEntry(FONT_SWISS_BLACK_CONDENSED_9), &PaletteColour(PALETTE_WHITE)};
    static const sTextStyle lit = {SharedFontEntry(FONT_SWISS_BLACK_CONDENSED_9), &PaletteColour(PALETTE_BLACK)};
    return on ? &lit : &off;
}

cRoutingManager* Routing()
{
    cOruUIManagerHolder* holder = cOruUIManagerHolder::ExistingInstance();
    return holder ? holder->GetRoutingManager() : nullptr;
}

bool UserHas(eUserPermissions permission)
{
    cOruUIManagerHolder* holder = cOruUIManagerHolder::ExistingInstance();
    cUIUserProfileManager* profiles = holder ? holder->GetUserProfileManager() : nullptr;
    return profiles && profiles->CurrentUserHasPermission(permission);
}

QByteArray DriverName(const char* pattern, int number)
{
    char name[64];
    std::snprintf(name, sizeof name, pattern, number);
    return QByteArray(name);
}

// Qt's single-roundness rule: the roundness along the longer side is scaled so that the corners come out round.
void AddRoundedRect(QPainterPath& path, int x, int y, int width, int height)
{
    if (width <= 0 || height <= 0)
    {
        return;
    }
    const int xRound = width > height ? 3 * height / width : 3;
    const int yRound = width > height ? 3 : 3 * width / height;
    path.addRoundedRect(QRectF(x, y, width, height), xRound, yRound, Qt::RelativeSize);
}
} // namespace

cRoutingWidget::cRoutingWidget(cFormBase* form, QWidget* parent)
    : QWidget(parent)
{
    if (objectName().isEmpty())
    {
        setObjectName(QStringLiteral("cRoutingWidget"));
    }
    resize(kWidth, kHeight);
    BuildLayouts();
    CreateDrivers();
    mBlocker = new cBlockingWidget(this, form);
    mBlocker->SetBlocking(false);
    mBlocked = false;
    cOruUIManagerHolder* holder = cOruUIManagerHolder::ExistingInstance();
    if (cUIUserProfileManager* profiles = holder ? holder->GetUserProfileManager() : nullptr)
    {
        connect(profiles, &cUIUserProfileManager::PermissionChanged, this, &cRoutingWidget::PermissionChanged);
    }
}

cRoutingWidget::~cRoutingWidget() = default;

void cRoutingWidget::BuildLayouts()
{
    sFormRowContext context;
    mMainRows = new cFormRows(kMainTable, this, context);
    mMainPanel = mMainRows->Get<cStyledPanel>("mMainPanel");
    mPanRotary = mMainRows->Get<cPanWidget>("mPanRotary");
    mNumberField = mMainRows->Get<cTextDisplay>("mNumberField");
    mSendRotary = mMainRows->Get<cRotaryWidget>("mSendRotary");
    mPrePostSwitch = mMainRows->Get<cSwitchWidget>("mPrePostSwitch");
    mOnSwitch = mMainRows->Get<cSwitchWidget>("mOnSwitch");
    mTextDisplay = mMainRows->Get<cTextDisplay>("mTextDisplay");
    mAltRows = new cFormRows(kAltTable, this, context);
    mAltPanel = mAltRows->Get<cStyledPanel>("mMainPanel");
    mAltNumberField = mAltRows->Get<cTextDisplay>("mNumberField");
    mAltOnSwitch = mAltRows->Get<cSwitchWidget>("mOnSwitch");
    mAltTextDisplay = mAltRows->Get<cTextDisplay>("mTextDisplay");

    for (cStyledPanel* panel : {mMainPanel, mAltPanel})
    {
        panel->SetBackgroundColour(QColor(0, 0, 0, 0));
    }
    mPanRotary->Setup();
    mSendRotary->SetArcType(1);
    mSendRotary->SetColour(QColor(255, 0, 0));
    mSendRotary->SetMarkerPosition(0.8f);
    const sTextStyle* disabled = SharedTextStyle(TEXT_STYLE_SWISS_BLACK_CONDENSED_12_GREY);
    mPrePostSwitch->SetLabel(tr("Pre"), SmallLabel(false), SmallLabel(true), disabled);
    mOnSwitch->SetLabel(tr("On"), SmallLabel(false), SmallLabel(true), disabled);
}

void cRoutingWidget::CreateDrivers()
{
    cExternalControllerInterface* manager = cFormShell::GetExternalControllerManager();
    mAssignDriver = new cSwitchControlDriverWrapper(
        mOnSwitch, DriverName("RoutingWidget_AssignDriver %d", sInstances).constData());
    mAltAssignDriver = new cSwitchControlDriverWrapper(
        mAltOnSwitch, DriverName("RoutingWidget_AltAssignDriver %d", sInstances).constData());
    mPrePostDriver = new cSwitchControlDriverWrapper(
        mPrePostSwitch, DriverName("RoutingWidget_PrePostDriver %d", sInstances).constData());
    mSendDriver = new cUserControlDriverWrapper(kValueFormat, mSendRotary,
                                                DriverName("RoutingWidget_SendDriver %d", sInstances).constData(),
                                                kSendMinimum, kSendMaximum, 1, manager, LINEAR);
    mPanDriver = new cUserControlDriverWrapper(kValueFormat, mPanRotary,
                                               DriverName("RoutingWidget_PanDriver %d", sInstances).constData(), 0,
                                               kPanMaximum, 0, manager, LINEAR);
    ++sInstances;
}

int cRoutingWidget::ScaleToRange(int value, int minimum, int maximum, int span)
{
    if (maximum == minimum)
    {
        return 0;
    }
    return static_cast<int>(
        std::floor((value - minimum) * (static_cast<double>(span) / static_cast<double>(maximum - minimum))));
}

void cRoutingWidget::SetChannel(cChannel* channel)
{
    if (mChannel)
    {
        disconnect(mChannel, &cChannel::ChannelNameChanged, this, &cRoutingWidget::ChannelNameChanged);
        disconnect(mChannel, &cChannel::ChannelColourChanged, this, &cRoutingWidget::ChannelColourChanged);
    }
    mChannel = channel;
    if (!mChannel)
    {
        LOG_ERROR("Routing Widget Channel cannot be NULL!");
        return;
    }
    connect(mChannel, &cChannel::ChannelNameChanged, this, &cRoutingWidget::ChannelNameChanged);
    connect(mChannel, &cChannel::ChannelColourChanged, this, &cRoutingWidget::ChannelColourChanged);
    const QString number = QStringLiteral("%1").arg(mChannel->GetNumber() + 1);
    for (cTextDisplay* text : {mTextDisplay, mAltTextDisplay})
    {
        text->SetText(mChannel->GetName());
    }
    for (cTextDisplay* text : {mNumberField, mAltNumberField})
    {
        text->SetText(number);
    }
    UpdateBlock();
    update();
}

void cRoutingWidget::SetMixChannel(cChannel* mix)
{
    if (mMixChannel)
    {
        LinkDrivers(kUnlink);
    }
    if (!mChannel)
    {
        LOG_ERROR("Routing Widget Channel cannot be NULL!");
        return;
    }
    mMixChannel = mix;
    if (mMixChannel)
    {
        cRoutingManager* routing = Routing();
        const bool hasLevel = routing && routing->GetRoutingParams(mChannel, mMixChannel).mLevelParam != 0;
        mMainPanel->setVisible(hasLevel);
        mAltPanel->setVisible(!hasLevel);
        mAlternate = !hasLevel;
        if (mAlternate)
        {
            cDrawingUtility::UpdateLater(this);
        }
        LinkDrivers(kLink);
    }
    UpdateBlock();
}

void cRoutingWidget::LinkDrivers(UBYTE unlink)
{
    cRoutingManager* routing = Routing();
    if (!routing || !mChannel || !mMixChannel)
    {
        return;
    }
    const sRoutingParams params = routing->GetRoutingParams(mChannel, mMixChannel);
    char name[cRoutingManager::kNameSize] = {};
    const int offset = params.GetParamOffset(mChannel, mMixChannel, name);
    if (params.mAssignParam)
    {
        const auto parameter = static_cast<UWORD>(offset + params.mAssignParam);
        mAssignDriver->Link(name, parameter, unlink, 1);
        mAltAssignDriver->Link(name, parameter, unlink, 1);
    }
    mSendRotary->setVisible(params.mLevelParam != 0);
    if (params.mLevelParam)
    {
        mSendDriver->Link(name, static_cast<UWORD>(offset + params.mLevelParam), unlink ? 1 : 0);
    }
    mPrePostSwitch->setVisible(params.mPrePostParam != 0);
    if (params.mPrePostParam)
    {
        mPrePostDriver->Link(name, static_cast<UWORD>(offset + params.mPrePostParam), unlink, 1);
    }
    // The pan is the stereo source's when the mix channel owns the parameters, else the stereo mix's.
    mPanShown = cRoutingManager::GetRoutingChannelIndex(mMixChannel->GetChannelStripType()) ==
                        params.mDestinationCategory
                    ? mChannel->IsStereo()
                    : mMixChannel->IsStereo();
    const bool pan = params.mPanParam != 0 && mPanShown;
    mPanRotary->setVisible(pan);
    if (pan)
    {
        mPanDriver->Link(name, static_cast<UWORD>(offset + params.mPanParam), unlink ? 1 : 0);
    }
}

void cRoutingWidget::UpdateBlock()
{
    if (!mMixChannel || !mChannel)
    {
        return;
    }
    const bool dca = mChannel->GetChannelStripType() == STRIP_DCA || mMixChannel->GetChannelStripType() == STRIP_DCA;
    mBlocked = !UserHas(dca ? kAssignmentsPermission : kRoutingPermission);
    mBlocker->SetBlocking(mAlternate && mBlocked);
}

void cRoutingWidget::SetSelected(bool selected)
{
    mSelected = selected;
    cDrawingUtility::UpdateLater(this);
}

void cRoutingWidget::ChannelNameChanged(QString Name, cChannel*)
{
    mTextDisplay->SetText(Name);
    mAltTextDisplay->SetText(Name);
}

void cRoutingWidget::ChannelColourChanged(eLCDBacklightColours, QColor, cChannel*)
{
    cDrawingUtility::UpdateLater(this);
}

void cRoutingWidget::PermissionChanged(bool, eUserPermissions Permission)
{
    if (Permission == kRoutingPermission || Permission == kAssignmentsPermission)
    {
        UpdateBlock();
    }
}

void cRoutingWidget::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton)
    {
        return;
    }
    emit Touched(this, mSelected);
    cDrawingUtility::UpdateLater(this);
}

void cRoutingWidget::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    cDrawingUtility::SetRenderHints(&painter);
    const int w = width();
    const int h = height();
    if (mChannel)
    {
        QPainterPath outline;
        AddRoundedRect(outline, 2, 2, w - 4, h - 4);
        painter.fillPath(outline, QColor(0, 0, 0, 64));
        painter.setPen(QPen(mChannel->GetColour().darker(150), 1, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin));
        painter.drawPath(outline);
    }
    if (mSelected && !mAlternate)
    {
        QPainterPath highlight;
        AddRoundedRect(highlight, 4, 4, w - 8, h - 8);
        painter.fillPath(highlight, QColor(255, 165, 0, 190));
    }
}
