/*
 * Builds both layouts of a routing tile from row tables and keeps them bound to one pair of
 * channels. SetChannel fills in the source's number and name, then SetMixChannel picks the layout
 * from the pair's parameters and makes the rows look up their targets again through
 * RoutingParameterTarget. That order matters: SetMixChannel refuses to work without a channel, and
 * SetChannel alone does not rebind the rows. Touches leave as the Touched signal, and selection
 * comes back through SetSelected. Colour, selection and layout are read again at paint time, so
 * changes to them just schedule a repaint.
 */
#include "Oru-Core/TouchScreen/Processing/RoutingWidget.h"

#include "Common/Shared/ColourPalette.h"
#include "Common/Shared/TextStyles.h"
#include "KivNet/Core/LogRoutines.h"
#include "Oru-Core/Components/Binding/SwitchControlDriverWrapper.h"
#include "Oru-Core/Components/Binding/UserControlDriverWrapper.h"
#include "Oru-Core/Components/Controls/PanWidget.h"
#include "Oru-Core/Components/Controls/RotaryWidget.h"
#include "Oru-Core/Components/Controls/SwitchWidget.h"
#include "Oru-Core/Components/Frames/BlockingWidget.h"
#include "Oru-Core/Components/Frames/FormRows.h"
#include "Oru-Core/Components/Frames/StyledPanel.h"
#include "Oru-Core/Components/Pictures/DrawingUtility.h"
#include "Oru-Core/Components/Pictures/SwitchStyle.h"
#include "Oru-Core/Components/Pictures/TextDisplay.h"
#include "Oru-Core/Components/Services/ExternalControllerManagerBase.h"
#include "Oru-Core/Holder/OruUIManagerHolder.h"
#include "Oru-Core/Managers/UIUserProfileManager.h"
#include "Oru-Core/UIModel/Channels/Channel.h"
#include "Oru-Core/UIModel/Channels/RoutingManager.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>

#include <cmath>

// Counts up with each tile built and never goes down, so a rebuilt page gives its tiles new driver
// numbers instead of reusing old ones. A plain int is enough because tiles are built on the GUI
// thread.
int cRoutingWidget::sInstances = 0;

namespace
{
constexpr int kPanelPreset = 4;
constexpr int kNameStyle = TEXT_STYLE_SWISS_BLACK_CONDENSED_10_WHITE;
constexpr int kTransparent = FORM_ROW_TRANSPARENT;

// What the tile's controls are bound to: the routing manager names the object and the parameters of the pair
// (RoutingParameterTarget), so the rows carry which of the pair's parameters each control shows.
constexpr UWORD kAssign = cRoutingWidget::ROUTING_ASSIGN;
constexpr UWORD kLevel = cRoutingWidget::ROUTING_LEVEL;
constexpr UWORD kPrePost = cRoutingWidget::ROUTING_PRE_POST;
constexpr UWORD kPan = cRoutingWidget::ROUTING_PAN;

// The main layout: the controls show the routing; a touch anywhere on it reaches the tile.
const sFormRow kMainRows[] = {
    {"mMainPanel", FORM_ROW_PANEL, nullptr, 2, 2, 77, 72, kPanelPreset, nullptr, nullptr, 0, {}, nullptr},
    {"mPanRotary", FORM_ROW_MADE, "mMainPanel", 3, 0, 41, 15, 0, nullptr, nullptr, kTransparent,
     cRoutingWidget::PairLevel("RoutingWidget_PanDriver %d", kPan, 0, cRoutingWidget::kPanMaximum, 0),
     MakeFormRowWidget<cPanWidget>},
    {"mNumberField", FORM_ROW_TEXT, "mMainPanel", 48, 0, 25, 15, kNameStyle, nullptr, nullptr, 0, {}, nullptr},
    {"mSendRotary", FORM_ROW_MADE, "mMainPanel", 3, 18, 40, 40, 0, nullptr, nullptr, kTransparent,
     cRoutingWidget::PairLevel("RoutingWidget_SendDriver %d", kLevel, cRoutingWidget::kSendMinimum, cRoutingWidget::kSendMaximum, 1),
     MakeFormRowWidget<cRotaryWidget>},
    {"mPrePostSwitch", FORM_ROW_SWITCH, "mMainPanel", 46, 18, 27, 20, FLAT_GREEN_STYLE,
     QT_TRANSLATE_NOOP("cRoutingWidget", "Pre"), nullptr, kTransparent,
     cRoutingWidget::PairSwitch("RoutingWidget_PrePostDriver %d", kPrePost), nullptr},
    {"mOnSwitch", FORM_ROW_SWITCH, "mMainPanel", 46, 38, 27, 20, FLAT_GREEN_STYLE,
     QT_TRANSLATE_NOOP("cRoutingWidget", "On"), nullptr, kTransparent,
     cRoutingWidget::PairSwitch("RoutingWidget_AssignDriver %d", kAssign), nullptr},
    {"mTextDisplay", FORM_ROW_TEXT, "mMainPanel", -2, 56, 77, 15, kNameStyle, nullptr, nullptr, kTransparent, {},
     nullptr},
};
// The row count is computed from the array, so a row can be added without changing a number here.
const sFormRowTable kMainTable = {"cRoutingWidget", "cRoutingWidget", kMainRows,
                                  sizeof kMainRows / sizeof kMainRows[0]};

// The alternate layout of an on/off-only routing: its one large switch takes the touch.
const sFormRow kAltRows[] = {
    {"mMainPanel", FORM_ROW_PANEL, nullptr, 2, 2, 77, 72, kPanelPreset, nullptr, nullptr, FORM_ROW_HIDDEN, {},
     nullptr},
    {"mNumberField", FORM_ROW_TEXT, "mMainPanel", 48, 0, 25, 15, kNameStyle, nullptr, nullptr, 0, {}, nullptr},
    {"mOnSwitch", FORM_ROW_SWITCH, "mMainPanel", 12, 18, 51, 36, FLAT_GREEN_STYLE,
     QT_TRANSLATE_NOOP("cRoutingWidget", "On"), nullptr, 0, cRoutingWidget::PairSwitch("RoutingWidget_AltAssignDriver %d", kAssign),
     nullptr},
    {"mTextDisplay", FORM_ROW_TEXT, "mMainPanel", -2, 56, 77, 15, kNameStyle, nullptr, nullptr, 0, {}, nullptr},
};
// Row names may repeat those of the main table, because each table gets its own cFormRows and is
// searched separately.
const sFormRowTable kAltTable = {"cRoutingWidgetAlt", "cRoutingWidget", kAltRows,
                                 sizeof kAltRows / sizeof kAltRows[0]};

// The small labels of the main layout's switches: 9 pt, white when off and black when on.
const sTextStyle* SmallLabel(bool on)
{
    // Static because callers receive a pointer: both styles are built on the first call and stay
    // valid for the rest of the program.
    static const sTextStyle off = {SharedFontEntry(FONT_SWISS_BLACK_CONDENSED_9), &PaletteColour(PALETTE_WHITE)};
    static const sTextStyle lit = {SharedFontEntry(FONT_SWISS_BLACK_CONDENSED_9), &PaletteColour(PALETTE_BLACK)};
    return on ? &lit : &off;
}

cRoutingManager* Routing(const cOruUIManagerHolder* holder)
{
    return holder ? holder->GetRoutingManager() : nullptr;
}

// Denies by default: without a holder or a profile manager the answer is false, the same as for a
// user who lacks the permission.
bool UserHas(const cOruUIManagerHolder* holder, eUserPermissions permission)
{
    cUIUserProfileManager* profiles = holder ? holder->GetUserProfileManager() : nullptr;
    return profiles && profiles->CurrentUserHasPermission(permission);
}

// Qt's single-roundness rule: the roundness along the longer side is scaled so that the corners come out round.
void AddRoundedRect(QPainterPath& path, int x, int y, int width, int height)
{
    // An empty or negative rectangle adds nothing to the path, which also keeps zero out of the
    // divisions below.
    if (width <= 0 || height <= 0)
    {
        return;
    }
    // Integer division, so the scaled value is rounded down. A 77 x 72 outline gets xRound = 3 *
    // 72 / 77 = 2 and yRound = 3; a square gets 3 for both.
    const int xRound = width > height ? 3 * height / width : 3;
    const int yRound = width > height ? 3 : 3 * width / height;
    path.addRoundedRect(QRectF(x, y, width, height), xRound, yRound, Qt::RelativeSize);
}
} // namespace

// Turns one of the eRoutingParameter selectors into the object and parameter number that the pair
// really uses. On false the target is left untouched, so callers must check the result before
// reading it.
bool cRoutingWidget::RoutingParameterTarget(const cOruUIManagerHolder* holder, const cChannel* channel,
                                            const cChannel* mix, UWORD routing, bool pan, sFormRowTarget& target)
{
    cRoutingManager* manager = Routing(holder);
    if (!manager || !channel || !mix)
    {
        return false;
    }
    const sRoutingParams params = manager->GetRoutingParams(channel, mix);
    char name[cRoutingManager::kNameSize] = {};
    // One call gives both halves of the address: the offset is returned and the object's name goes
    // into the buffer.
    const int offset = params.GetParamOffset(channel, mix, name);
    UWORD parameter = 0;
    switch (routing)
    {
    case ROUTING_ASSIGN:
        parameter = params.mAssignParam;
        break;
    case ROUTING_LEVEL:
        parameter = params.mLevelParam;
        break;
    case ROUTING_PRE_POST:
        parameter = params.mPrePostParam;
        break;
    case ROUTING_PAN:
        // A pan that is not shown is treated like a missing parameter, so its control gets no
        // target.
        parameter = pan ? params.mPanParam : 0;
        break;
    default:
        break;
    }
    // Zero means that the routing lacks this parameter. The test has to come before the offset is
    // added: with an offset of 20, a missing parameter would otherwise become 20 and look like a
    // real one.
    if (parameter == 0)
    {
        return false;
    }
    // QByteArray copies the characters, so the target stays usable after the local buffer is gone.
    target.mObject = QByteArray(name);
    target.mParameter = static_cast<UWORD>(offset + parameter);
    return true;
}

cRoutingWidget::cRoutingWidget(cOruUIManagerHolder* holder, cFormBase* form, QWidget* parent)
    : QWidget(parent)
    , mHolder(holder)
{
    if (objectName().isEmpty())
    {
        setObjectName(QStringLiteral("cRoutingWidget"));
    }
    resize(kWidth, kHeight);
    BuildLayouts();
    mBlocker = new cBlockingWidget(this, form);
    // Starts open, since there is no pair yet to judge; UpdateBlock decides once both channels are
    // set.
    mBlocker->SetBlocking(false);
    mBlocked = false;
    if (cUIUserProfileManager* profiles = holder ? holder->GetUserProfileManager() : nullptr)
    {
        connect(profiles, &cUIUserProfileManager::PermissionChanged, this, &cRoutingWidget::PermissionChanged);
    }
}

cRoutingWidget::~cRoutingWidget() = default;

void cRoutingWidget::BuildLayouts()
{
    // Each tile's drivers carry its number; they follow the tile's pair.
    sFormRowContext context;
    // Both layouts share this number; their driver names stay apart through the "Alt" in the
    // alternate switch's name.
    context.mNumber = sInstances++;
    context.mManager = mHolder ? mHolder->GetExternalControllerManager() : nullptr;
    // The pair and mPanShown are read when the rows ask, not when the lambda is made. They must
    // therefore be up to date before Follow is called. The row's mParameter is a selector here,
    // not a parameter number of the mixer.
    context.mFollower = [this](const cFormRows&, const sFormRow& row, sFormRowTarget& target) {
        return RoutingParameterTarget(mHolder, mChannel, mMixChannel, row.mBinding.mParameter, mPanShown, target);
    };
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
        // Fully transparent, so that the outline and highlight drawn by paintEvent show through
        // the panels lying over them.
        panel->SetBackgroundColour(QColor(0, 0, 0, 0));
    }
    mPanRotary->Setup();
    mSendRotary->SetArcType(1);
    mSendRotary->SetColour(QColor(255, 0, 0));
    // As a fraction of the send range of -40 dB to +10 dB, 0.8 falls at 0 dB: 40 of 50 dB.
    mSendRotary->SetMarkerPosition(0.8f);
    const sTextStyle* disabled = SharedTextStyle(TEXT_STYLE_SWISS_BLACK_CONDENSED_12_GREY);
    mPrePostSwitch->SetLabel(tr("Pre"), SmallLabel(false), SmallLabel(true), disabled);
    mOnSwitch->SetLabel(tr("On"), SmallLabel(false), SmallLabel(true), disabled);
}

// The value is not clamped, so one outside the range gives a result outside 0 to span. For the
// send range, 0x8000 with a span of 100 gives (0x8000 - 0x5800) * 100 / (0x8A00 - 0x5800) = 10240
// * 100 / 12800 = 80.
int cRoutingWidget::ScaleToRange(int value, int minimum, int maximum, int span)
{
    // An empty range has no scale; without this the division would give infinity, which cannot be
    // converted to int.
    if (maximum == minimum)
    {
        return 0;
    }
    return static_cast<int>(
        std::floor((value - minimum) * (static_cast<double>(span) / static_cast<double>(maximum - minimum))));
}

void cRoutingWidget::SetChannel(cChannel* channel)
{
    // Without this a former channel would go on renaming the tile, and setting the same channel
    // twice would deliver its signals twice.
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
    // Channel numbers count from zero, so channel 0 is shown as "1".
    const QString number = QStringLiteral("%1").arg(mChannel->GetNumber() + 1);
    for (cTextDisplay* text : {mTextDisplay, mAltTextDisplay})
    {
        text->SetText(mChannel->GetName());
    }
    for (cTextDisplay* text : {mNumberField, mAltNumberField})
    {
        text->SetText(number);
    }
    // Has no effect until a mix channel is set as well.
    UpdateBlock();
    update();
}

void cRoutingWidget::SetMixChannel(cChannel* mix)
{
    if (!mChannel)
    {
        LOG_ERROR("Routing Widget Channel cannot be NULL!");
        return;
    }
    mMixChannel = mix;
    if (mMixChannel)
    {
        cRoutingManager* routing = Routing(mHolder);
        // Without a routing manager this is false too, and the tile falls back to the alternate
        // layout.
        const bool hasLevel = routing && routing->GetRoutingParams(mChannel, mMixChannel).mLevelParam != 0;
        mMainPanel->setVisible(hasLevel);
        mAltPanel->setVisible(!hasLevel);
        mAlternate = !hasLevel;
        if (mAlternate)
        {
            cDrawingUtility::UpdateLater(this);
        }
        // Must run before the rows follow: it sets mPanShown, which the follower reads to decide
        // whether the pan has a target.
        ShowPairControls();
    }
    // The controls follow the new pair (the old one's links undone), or none.
    mMainRows->Follow(FORM_FOLLOW_PAIR);
    // Both sets follow whichever layout is visible. With a null mix channel the lookup fails and
    // the rows have no target.
    mAltRows->Follow(FORM_FOLLOW_PAIR);
    UpdateBlock();
}

void cRoutingWidget::ShowPairControls()
{
    cRoutingManager* routing = Routing(mHolder);
    if (!routing || !mChannel || !mMixChannel)
    {
        return;
    }
    const sRoutingParams params = routing->GetRoutingParams(mChannel, mMixChannel);
    mSendRotary->setVisible(params.mLevelParam != 0);
    mPrePostSwitch->setVisible(params.mPrePostParam != 0);
    // The pan is the stereo source's when the mix channel owns the parameters, else the stereo mix's.
    mPanShown = cRoutingManager::GetRoutingChannelIndex(mMixChannel->GetChannelStripType()) ==
                        params.mDestinationCategory
                    ? mChannel->IsStereo()
                    : mMixChannel->IsStereo();
    // Stereo alone is not enough: the routing must also have a pan parameter.
    mPanRotary->setVisible(params.mPanParam != 0 && mPanShown);
}

void cRoutingWidget::UpdateBlock()
{
    if (!mMixChannel || !mChannel)
    {
        return;
    }
    // A DCA on either side makes this an assignment, which is governed by a different permission
    // from ordinary routing.
    const bool dca = mChannel->GetChannelStripType() == STRIP_DCA || mMixChannel->GetChannelStripType() == STRIP_DCA;
    mBlocked = !UserHas(mHolder, dca ? kAssignmentsPermission : kRoutingPermission);
    // mBlocked records the missing permission for both layouts, but only the alternate one is
    // covered. Its switch changes the routing directly, while the main layout must stay touchable
    // so that the tile can be selected.
    mBlocker->SetBlocking(mAlternate && mBlocked);
}

// Does not emit Touched, so a receiver of that signal can call it without starting a loop.
void cRoutingWidget::SetSelected(bool selected)
{
    mSelected = selected;
    cDrawingUtility::UpdateLater(this);
}

void cRoutingWidget::ChannelNameChanged(QString Name, cChannel*)
{
    // Both layouts are updated, so the hidden one is already right when SetMixChannel switches to
    // it.
    mTextDisplay->SetText(Name);
    mAltTextDisplay->SetText(Name);
}

void cRoutingWidget::ChannelColourChanged(eLCDBacklightColours, QColor, cChannel*)
{
    // The new colour is not stored; paintEvent asks the channel for it.
    cDrawingUtility::UpdateLater(this);
}

void cRoutingWidget::PermissionChanged(bool, eUserPermissions Permission)
{
    if (Permission == kRoutingPermission || Permission == kAssignmentsPermission)
    {
        // The granted flag is ignored because which of the two permissions counts depends on the
        // pair; UpdateBlock asks for the right one again.
        UpdateBlock();
    }
}

void cRoutingWidget::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton)
    {
        return;
    }
    // Carries the selection as it was before this touch. The tile does not toggle itself; the
    // receiver decides and calls SetSelected.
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
        // On an 81 x 76 tile this inset gives 77 x 72 at (2, 2), the same rectangle as the layout
        // panels.
        AddRoundedRect(outline, 2, 2, w - 4, h - 4);
        painter.fillPath(outline, QColor(0, 0, 0, 64));
        painter.setPen(QPen(mChannel->GetColour().darker(150), 1, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin));
        painter.drawPath(outline);
    }
    // An alternate tile is never highlighted, even if mSelected is set, because it is operated by
    // its own switch.
    if (mSelected && !mAlternate)
    {
        QPainterPath highlight;
        AddRoundedRect(highlight, 4, 4, w - 8, h - 8);
        painter.fillPath(highlight, QColor(255, 165, 0, 190));
    }
}

cSwitchControlDriverWrapper* cRoutingWidget::GetAssignDriver() const
{
    // The name must match a row of the main table. The result is null if the binding is not a
    // switch driver, so callers should check it.
    return dynamic_cast<cSwitchControlDriverWrapper*>(mMainRows->Binding("mOnSwitch"));
}

cSwitchControlDriverWrapper* cRoutingWidget::GetAltAssignDriver() const
{
    // Same row name as in GetAssignDriver, but looked up in the alternate rows, which have a
    // driver of their own.
    return dynamic_cast<cSwitchControlDriverWrapper*>(mAltRows->Binding("mOnSwitch"));
}

cSwitchControlDriverWrapper* cRoutingWidget::GetPrePostDriver() const
{
    return dynamic_cast<cSwitchControlDriverWrapper*>(mMainRows->Binding("mPrePostSwitch"));
}

cUserControlDriverWrapper* cRoutingWidget::GetSendDriver() const
{
    return dynamic_cast<cUserControlDriverWrapper*>(mMainRows->Binding("mSendRotary"));
}

cUserControlDriverWrapper* cRoutingWidget::GetPanDriver() const
{
    return dynamic_cast<cUserControlDriverWrapper*>(mMainRows->Binding("mPanRotary"));
}
