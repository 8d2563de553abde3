/*
 * Runs the automatic mic mixer page: a top bar, a strip of tiles for the inputs, a window of
 * columns onto them, and a setup panel that covers the columns. A touch on the strip becomes a
 * first input, and SetFirstActiveInput moves the window there. The NOM switch is the source of the
 * mode: NOMModeChanged passes it to the tiles and columns and keeps the Pelmic switch opposite,
 * while GainSharingChanged carries a press on Pelmic back to it. The filter fields and the graph
 * select each other through signals. Tiles and columns must be built before the mode is applied
 * and the first window shown.
 */
#include "Oru-Core/TouchScreen/Setup/Audio/AMMSetupForm.h"

#include "Common/Shared/TextStyles.h"
#include "KivNet/Core/LogRoutines.h"
#include "Oru-Core/Components/Controls/SwitchWidget.h"
#include "Oru-Core/Components/Controls/ValueWidget.h"
#include "Oru-Core/Components/Frames/ColouredWidget.h"
#include "Oru-Core/Components/Frames/FormRows.h"
#include "Oru-Core/Components/Frames/PermissionBlockingWidget.h"
#include "Oru-Core/Components/Frames/StyledPanel.h"
#include "Oru-Core/Components/Graphs/ParametricWidget.h"
#include "Oru-Core/Components/Graphs/ParametricWidgetDriver.h"
#include "Oru-Core/Components/Pictures/ImageWidget.h"
#include "Oru-Core/Components/Services/ExternalControllerManagerBase.h"
#include "Oru-Core/Holder/OruUIManagerHolder.h"
#include "Oru-Core/Managers/UIUserProfileManager.h"
#include "Oru-Core/TouchScreen/Forms/FormRowHelpers.h"
#include "Oru-Core/TouchScreen/Setup/Audio/AMMChannelControls.h"
#include "Oru-Core/TouchScreen/Setup/Audio/AMMChannelOverview.h"
#include "Oru-Core/TouchScreen/Setup/Audio/AMMParts.h"
#include "Oru-Core/UIModel/Channels/ChannelManager.h"

namespace
{
using namespace FormRow;
using namespace AMMParts;

constexpr int kLabelStyle = TEXT_STYLE_SWISS_BLACK_CONDENSED_12_WHITE;
constexpr int kValueStyle = TEXT_STYLE_SWISS_BLACK_CONDENSED_12_WHITE;
constexpr sKivCCFormat kFrequencyFormat{7, 0, 0};
constexpr sKivCCFormat kIndexFormat{17, 0, 0};
constexpr sKivCCFormat kDBFormat{1, 1, 0};
constexpr sKivCCFormat kSecondsFormat{24, 2, 0};
// The tiles' pitch and the strip's edges for paging by touch.
constexpr int kTilePitch = 16;
// Touches up to this x give first input 0; beyond it the window moves by one input for each 16
// pixels, the pitch of the tiles.
constexpr int kStripLeft = 69;
constexpr int kStripRight = 693;
// A column is 92 wide, which leaves 6 pixels for the groove before the next one.
constexpr int kColumnPitch = 98;

QWidget* MakeBlack(QWidget* parent, const sFormRow&) { return new cColouredWidget(parent, QColor(0, 0, 0)); }

QWidget* MakeChannelArea(QWidget* parent, const sFormRow&)
{
    return new cColouredWidget(parent, QColor(165, 174, 189));
}

QWidget* MakeOverlay(QWidget* parent, const sFormRow&) { return new cColouredWidget(parent, QColor(60, 60, 60)); }

// The base of the overview strip and the widget that receives its touches. The tiles and the
// highlight box ignore the mouse so that a press on them can get here.
QWidget* MakeTouchStrip(QWidget* parent, const sFormRow&)
{
    auto* strip = new cColouredWidget(parent, QColor(0, 0, 0));
    strip->SetTouchEnabled(true);
    return strip;
}

QWidget* MakeImage(QWidget* parent, const sFormRow&) { return new cImageWidget(parent); }

QWidget* MakeGraph(QWidget* parent, const sFormRow& row)
{
    auto* graph = new cParametricWidget(parent);
    graph->resize(row.mWidth, row.mHeight);
    // The link rows below address the graph by this name, so the two must be changed together.
    graph->Setup("AMM Parametric Widget", cParametricWidget::PEQ_MODE_SIDE_CHAIN, nullptr);
    graph->SetFillSeparateCurves(true);
    graph->SetBypassed(false);
    return graph;
}

constexpr sFormRow Switch34(const char* name, const char* parent, int x, int y, int width, int height,
                            const char* label, const char* driver, UWORD parameter, UWORD flags = 0)
{
    return {name,  FORM_ROW_SWITCH, parent, x, y, width, height, 34, label, nullptr, flags,
            {FORM_DRIVER_SWITCH, driver, kMixerName, parameter, FORM_LINK_BOTH_WAYS, true, {}, 0, 0, 0, 0},
            nullptr};
}

constexpr sFormRow Labelled(const char* name, const char* parent, int x, int y, int width, int height,
                            const char* label)
{
    return {name, FORM_ROW_LABELLED, parent, x, y, width, height, kLabelStyle, label, nullptr, 0, {}, nullptr};
}

// The minimum and maximum are raw parameter values and the format decides how they read, so a new
// range has to be given in the parameter's own units.
constexpr sFormRow Field(const char* name, const char* parent, int x, int y, eFormRowDriver driver,
                         const char* driverName, UWORD parameter, sKivCCFormat format, UWORD minimum, UWORD maximum)
{
    return {name,  FORM_ROW_VALUE, parent, x, y, 80, 41, kValueStyle, nullptr, nullptr, FORM_ROW_FIXED_SIZE,
            {driver, driverName, kMixerName, parameter, FORM_LINK_BOTH_WAYS, true, format, minimum, maximum, 0, 0},
            nullptr};
}

// The position in the list is the value of the parameter, so "4.5 dB" is 1. The driver's range of
// 0 to 2 in the table must grow with the list, and the null ends it.
const char* const kNOMAttenuations[] = {"3 dB", "4.5 dB", "6 dB", nullptr};

// The rows name their parents, so hiding mSetupOverlay hides the panels and fields placed in it.
// The overlay has the rectangle of mChannelArea (1, 161, 778 x 298) but sits outside mRoot, so it
// can cover the columns while the top bar with the Setup switch stays in reach.
const sFormRow kRows[] = {
    Made("mRoot", nullptr, 0, 0, 780, 460, &MakeBlack),
    Made("mTopImage", "mRoot", 0, 0, 780, 62, &MakeImage),
    Made("mNOMLogo", "mTopImage", 180, 20, 100, 30, &MakeImage, FORM_ROW_TRANSPARENT),
    Made("mPelmicLogo", "mTopImage", 180, 16, 110, 36, &MakeImage, FORM_ROW_TRANSPARENT),
    Switch34("mBestMicSwitch", "mTopImage", 300, 19, 89, 24, nullptr, "AMM NOM Best Mic On Driver",
             cAutoMicMixer::P_BEST_MIC),
    Switch34("mBypassSwitch", "mTopImage", 499, 16, 100, 30, nullptr, "AMM Global Bypass Driver",
             cAutoMicMixer::P_BYPASS),
    Switch("mSetupSwitch", "mTopImage", 655, 16, 100, 30, 34, nullptr),
    Made("mOverviewArea", "mRoot", 0, 62, 780, 100, &MakeTouchStrip),
    Made("mMiddleImage", "mOverviewArea", 0, 0, 780, 99, &MakeImage, FORM_ROW_TRANSPARENT),
    Made("mChannelArea", "mRoot", 1, 161, 778, 298, &MakeChannelArea),
    // The setup panel over the channel area.
    Made("mSetupOverlay", nullptr, 1, 161, 778, 298, &MakeOverlay, FORM_ROW_HIDDEN),
    Panel("ModePanel", "mSetupOverlay", 8, 19, 120, 167, 6),
    Text("mModeTitle", "ModePanel", 0, 7, 120, 20, kLabelStyle, QT_TRANSLATE_NOOP("cAMMSetupForm", "Mode")),
    Switch34("mNOMSwitch", "ModePanel", 10, 39, 100, 30, QT_TRANSLATE_NOOP("cAMMSetupForm", "NOM"),
             "AMM NOM Mode Driver", cAutoMicMixer::P_MODE),
    Switch("mPelmicSwitch", "ModePanel", 10, 107, 100, 30, 34, QT_TRANSLATE_NOOP("cAMMSetupForm", "Pelmic")),
    Panel("FollowFaderPanel", "mSetupOverlay", 8, 196, 120, 83, 6),
    Text("mFollowFaderTitle", "FollowFaderPanel", 0, 7, 120, 20, kLabelStyle,
         QT_TRANSLATE_NOOP("cAMMSetupForm", "Follow Fader")),
    Switch34("mFollowFaderSwitch", "FollowFaderPanel", 10, 35, 100, 30, nullptr, "AMM follow fader driver",
             cAutoMicMixer::P_FOLLOW_FADER),
    Text("mSideChainTitle", "mSetupOverlay", 185, 21, 160, 30, kLabelStyle,
         QT_TRANSLATE_NOOP("cAMMSetupForm", "AMM Side Chain Filter")),
    Made("mGraph", "mSetupOverlay", 160, 51, 211, 141, &MakeGraph),
    Panel("mHPFPanel", "mSetupOverlay", 165, 211, 90, 50, 11),
    Field("mHPFField", "mHPFPanel", 5, 5, FORM_DRIVER_LINEAR, "AMM HPF TextField", cAutoMicMixer::P_HPF,
          kFrequencyFormat, 10699, 47406),
    Panel("mLPFPanel", "mSetupOverlay", 276, 211, 90, 50, 11),
    Field("mLPFField", "mLPFPanel", 5, 5, FORM_DRIVER_LINEAR, "AMM LPF TextField", cAutoMicMixer::P_LPF,
          kFrequencyFormat, 22611, 56622),
    Labelled("Off Attenuation", "mSetupOverlay", 395, 60, 120, 62,
             QT_TRANSLATE_NOOP("cAMMSetupForm", "Off Attenuation")),
    Field("mDepthField", "Off Attenuation", 0, 0, FORM_DRIVER_LINEAR, "AMM Depth TextField",
          cAutoMicMixer::P_OFF_ATTENUATION, kDBFormat, 9728, 30208),
    Labelled("On Hold Time", "mSetupOverlay", 520, 60, 120, 62, QT_TRANSLATE_NOOP("cAMMSetupForm", "On Hold Time")),
    Field("mHoldField", "On Hold Time", 0, 0, FORM_DRIVER_DELTA, "AMM Hold TextField", cAutoMicMixer::P_HOLD,
          kSecondsFormat, 100, 500),
    Labelled("NOM Attenuation", "mSetupOverlay", 458, 168, 120, 52,
             QT_TRANSLATE_NOOP("cAMMSetupForm", "NOM Attenuation")),
    {"mNOMAttenuationList", FORM_ROW_LIST_SELECTION, "NOM Attenuation", 0, 0, 120, 30, kValueStyle, nullptr,
     kNOMAttenuations, UWORD(FORM_ROW_FIXED_SIZE | FORM_ROW_SELECT_FIRST),
     {FORM_DRIVER_LIST, "AMM NOM Attenuation Combo", kMixerName, cAutoMicMixer::P_NOM_ATTENUATION, FORM_LINK_BOTH_WAYS,
      true, {}, 0, 2, 0, 0},
     nullptr},
    Panel("mChairPanel", "mSetupOverlay", 650, 19, 120, 260, 6),
    Text("mChairTitle", "mChairPanel", 0, 7, 120, 20, kLabelStyle,
         QT_TRANSLATE_NOOP("cAMMSetupForm", "Chair Settings")),
    Labelled("Chair Sensitivity", "mSetupOverlay", 650, 60, 120, 62,
             QT_TRANSLATE_NOOP("cAMMSetupForm", "Chair Sensitivity")),
    Field("mChairSensitivityField", "Chair Sensitivity", 0, 0, FORM_DRIVER_LINEAR, "AMM Chair Threshold TextField",
          cAutoMicMixer::P_CHAIR_SENSITIVITY, kIndexFormat, 32784, 32928),
    Labelled("Chair Duck Level", "mSetupOverlay", 650, 168, 120, 62,
             QT_TRANSLATE_NOOP("cAMMSetupForm", "Chair Duck Level")),
    Field("mChairDuckField", "Chair Duck Level", 0, 0, FORM_DRIVER_LINEAR, "AMM Chair Override TextField",
          cAutoMicMixer::P_CHAIR_DUCK, kDBFormat, 22528, 32000),
};
// The graph's two bands follow the mixer's high-pass and low-pass frequencies both ways.
constexpr UWORD GraphFrequency(int band)
{
    // Band 0 is the high-pass and band 1 the low-pass, giving kFirstBlock + 2 and kFirstBlock + 3.
    return static_cast<UWORD>(cParametricWidgetDriver::kFirstBlock + 2 + band);
}
// A table of its own because the links are made in a second step, after the graph they refer to
// has been built from the main table.
const sFormRow kLinkRows[] = {
    LinkRow("mGraphHighPassLink", "mGraph", "AMM Parametric Widget", GraphFrequency(0), kMixerName,
            cAutoMicMixer::P_HPF, FORM_LINK_BOTH_WAYS, true),
    LinkRow("mGraphLowPassLink", "mGraph", "AMM Parametric Widget", GraphFrequency(1), kMixerName,
            cAutoMicMixer::P_LPF, FORM_LINK_BOTH_WAYS, true),
};
const sFormRowTable kLinkTable = Table("AMM Links", "cAMMSetupForm", kLinkRows);

const sFormRowTable kTable = Table("AMMSetup", "cAMMSetupForm", kRows);

// What only NOM mode shows.
const char* const kNOMWidgets[] = {"Off Attenuation", "On Hold Time",      "NOM Attenuation",
                                   "Chair Duck Level", "Chair Sensitivity", "mChairPanel"};
// The index is the graph's band, 0 high-pass and 1 low-pass. Both directions of the selection use
// it, so the order must match the link rows.
const char* const kFilterFields[] = {"mHPFField", "mLPFField"};
// Groove n stands at 92 + 98n, in the gap to the right of a column: 92, 190, 288 and so on. A
// change of the column width or pitch has to be repeated here.
const int kGrooves[] = {92, 190, 288, 386, 484, 582, 680};
} // namespace

// The order of the steps matters: the rows come first because the rest looks widgets up in them,
// and the strips come before NOMModeChanged so that there are tiles and columns to receive the
// mode. A null holder is accepted and leaves the page without channels or controller.
cAMMSetupForm::cAMMSetupForm(cOruUIManagerHolder* holder, QWidget* parent)
    : cFormBase(parent)
    , mHolder(holder)
{
    setObjectName(QStringLiteral("cAMMSetupForm"));
    SetHelpTag(QStringLiteral("AMM"));
    resize(780, 460);
    mRows = new cFormRows(kTable, this, MixerContext(mHolder ? mHolder->GetExternalControllerManager() : nullptr));
    SetPictures();
    BuildStrips();
    Connect();
    // Called by hand because the signal reports only later changes; it brings the logos, the setup
    // fields and the Pelmic switch in line with the mode.
    NOMModeChanged();
    new cFormRows(kLinkTable, this, MixerContext(nullptr));
    // SetFirstActiveInput returns at once when the input is already the first, so a different
    // value is set to make the call below do its work and show the first columns.
    mFirstInput = 1;
    SetFirstActiveInput(0);
    if (holder)
    {
        if (cUIUserProfileManager* profiles = holder->GetUserProfileManager())
        {
            connect(profiles, &cUIUserProfileManager::PermissionChanged, this, &cAMMSetupForm::PermissionChanged);
        }
    }
    // Only the top bar and the columns are covered. The overview strip is left open, so a user
    // without the permission can still page through the inputs.
    for (const char* covered : {"mTopImage", "mChannelArea"})
    {
        if (QWidget* widget = GetWidget(covered))
        {
            new cPermissionBlockingWidget(widget, this, static_cast<eUserPermissions>(kPermission));
        }
    }
}

cAMMSetupForm::~cAMMSetupForm() = default;

void cAMMSetupForm::SetPictures()
{
    cAMMImages* images = cAMMImages::Installed();
    if (!images)
    {
        return;
    }
    SetPicture(mRows->Get<cImageWidget>("mTopImage"), images, cAMMImages::TOP);
    SetPicture(mRows->Get<cImageWidget>("mNOMLogo"), images, cAMMImages::NOM_LOGO);
    SetPicture(mRows->Get<cImageWidget>("mPelmicLogo"), images, cAMMImages::PELMIC_LOGO);
    SetPicture(mRows->Get<cImageWidget>("mMiddleImage"), images, cAMMImages::MIDDLE);
    const struct
    {
        const char* mRow;
        cAMMImages::eSet mSet;
    } sets[] = {{"mBestMicSwitch", cAMMImages::BEST_MIC_SET},
                {"mBypassSwitch", cAMMImages::IN_OUT_SET},
                {"mSetupSwitch", cAMMImages::SETUP_SET}};
    for (const auto& set : sets)
    {
        if (cSwitchWidget* button = GetSwitch(set.mRow))
        {
            button->SetImages(images->GetSet(set.mSet));
        }
    }
    if (cSwitchWidget* bypass = GetSwitch("mBypassSwitch"))
    {
        // The parameter is a bypass while the pictures are an in/out set, so the display has to be
        // the reverse of the state.
        bypass->SetInvertedDisplay(true);
    }
    if (cSwitchWidget* follow = GetSwitch("mFollowFaderSwitch"))
    {
        follow->SetLabel(tr("Off"), tr("On"), SharedTextStyle(TEXT_STYLE_SWISS_BLACK_CONDENSED_12_WHITE),
                         SharedTextStyle(TEXT_STYLE_SWISS_BLACK_CONDENSED_12_BLACK),
                         SharedTextStyle(TEXT_STYLE_SWISS_BLACK_CONDENSED_12_GREY));
    }
    if (auto* high = mRows->Get<cStyledPanel>("mHPFPanel"))
    {
        high->SetBorderColour(QColor(0, 255, 0));
    }
    if (auto* low = mRows->Get<cStyledPanel>("mLPFPanel"))
    {
        low->SetBorderColour(QColor(255, 0, 0));
    }
}

// Creates a tile and a column for each of the kInputs inputs once; paging later only moves and
// shows them. The images may be missing, in which case SetPicture does nothing.
void cAMMSetupForm::BuildStrips()
{
    cChannelManager* channels = mHolder ? mHolder->GetChannelManager() : nullptr;
    const QList<cChannel*> inputs = channels ? channels->GetInputChannels() : QList<cChannel*>();
    QWidget* middle = GetWidget("mMiddleImage");
    QWidget* area = GetWidget("mChannelArea");
    // Checked before anything is made, so the strips are built completely or not at all. The other
    // methods test each tile and column before use for this reason.
    if (inputs.size() < kInputs || !middle || !area)
    {
        LOG_ERROR("The automixer page has no input channels to show");
        return;
    }
    for (int n = 0; n < kInputs; ++n)
    {
        mTiles[n] = new cAMMChannelOverview(inputs[n], middle);
        // Tile 0 starts at x 7 and tile 3 at 3 * 16 + 7 = 55; a tile is 13 wide, which leaves 3
        // pixels between neighbours.
        mTiles[n]->move(n * kTilePitch + 7, 10);
    }
    auto* box = new cImageWidget(middle);
    // The box is not a row of the table, so GetHighlightBox finds it by this name.
    box->setObjectName(QStringLiteral("mHighlightBox"));
    box->setAttribute(Qt::WA_TransparentForMouseEvents);
    SetPicture(box, cAMMImages::Installed(), cAMMImages::HIGHLIGHT_BOX);
    // Two pixels left of tile 0, the same offset SetFirstActiveInput uses when it moves the box.
    box->move(5, 4);
    cExternalControllerManagerBase* controller = mHolder ? mHolder->GetExternalControllerManager() : nullptr;
    for (int n = 0; n < kInputs; ++n)
    {
        mColumns[n] = new cAMMChannelControls(inputs[n], controller, area);
        // The columns start on top of one another but hidden; SetFirstActiveInput gives those in
        // view their places.
        mColumns[n]->move(0, 0);
    }
    for (int x : kGrooves)
    {
        auto* groove = new cImageWidget(area);
        SetPicture(groove, cAMMImages::Installed(), cAMMImages::GROOVE);
        groove->move(x, 0);
    }
}

void cAMMSetupForm::Connect()
{
    if (mHolder)
    {
        connect(mHolder, &cOruUIManagerHolder::InputConfigurationChanged, this,
                &cAMMSetupForm::InputConfigurationChanged);
    }
    if (cSwitchWidget* pelmic = GetSwitch("mPelmicSwitch"))
    {
        // This switch has no driver, so its two states are set up here and its value is kept
        // opposite to the NOM switch by the two slots.
        pelmic->SetNumberOfStates(2);
        connect(pelmic, &cSwitchWidget::StateChangedSignal, this, &cAMMSetupForm::GainSharingChanged);
    }
    if (cSwitchWidget* nom = GetSwitch("mNOMSwitch"))
    {
        connect(nom, &cSwitchWidget::StateChangedSignal, this, &cAMMSetupForm::NOMModeChanged);
    }
    if (cParametricWidget* graph = GetGraph())
    {
        connect(graph, &cParametricWidget::PEQBandSelected, this, &cAMMSetupForm::GraphBandSelected);
        // Together with the connection above this ties graph and fields both ways: a band picked
        // on the graph selects its field, and a selected field picks its band.
        connect(this, &cAMMSetupForm::RequestGraphBandSelection, graph, &cParametricWidget::ExternalSelectPEQBand);
    }
    for (const char* name : kFilterFields)
    {
        if (cValueWidget* field = GetField(name))
        {
            connect(field, &cUserControl::ConnectionChanged, this, &cAMMSetupForm::GraphRepresentedTextFieldSelected);
        }
    }
    if (cSwitchWidget* setup = GetSwitch("mSetupSwitch"))
    {
        connect(setup, &cSwitchWidget::StateChangedSignal, this, &cAMMSetupForm::SetupState);
    }
    if (auto* strip = mRows->Get<cColouredWidget>("mOverviewArea"))
    {
        // Press, move and release share one slot, so a tap jumps to a place and a drag scrolls
        // along the strip.
        connect(strip, &cColouredWidget::Pressed, this, &cAMMSetupForm::CheckMousePosition);
        connect(strip, &cColouredWidget::Released, this, &cAMMSetupForm::CheckMousePosition);
        connect(strip, &cColouredWidget::Moved, this, &cAMMSetupForm::CheckMousePosition);
    }
}

cAMMChannelControls* cAMMSetupForm::GetColumn(int input) const
{
    // An input outside 0 to kInputs - 1 gives null, so callers need not check the range but must
    // check the result.
    return input >= 0 && input < kInputs ? mColumns[input] : nullptr;
}

cAMMChannelOverview* cAMMSetupForm::GetTile(int input) const
{
    return input >= 0 && input < kInputs ? mTiles[input] : nullptr;
}

cSwitchWidget* cAMMSetupForm::GetSwitch(const char* row) const { return mRows->Get<cSwitchWidget>(row); }
cValueWidget* cAMMSetupForm::GetField(const char* row) const { return mRows->Get<cValueWidget>(row); }
QWidget* cAMMSetupForm::GetWidget(const char* row) const { return mRows->Widget(row); }
cParametricWidget* cAMMSetupForm::GetGraph() const { return mRows->Get<cParametricWidget>("mGraph"); }
QWidget* cAMMSetupForm::GetSetupOverlay() const { return mRows->Widget("mSetupOverlay"); }
QWidget* cAMMSetupForm::GetOverviewArea() const { return mRows->Widget("mOverviewArea"); }

cImageWidget* cAMMSetupForm::GetHighlightBox() const
{
    return findChild<cImageWidget*>(QStringLiteral("mHighlightBox"));
}

// Releases whichever control holds the touch-and-turn encoder, used before controls are covered or
// moved out of view.
void cAMMSetupForm::DetachExternalController() const
{
    if (cExternalControllerManagerBase* manager = mHolder ? mHolder->GetExternalControllerManager() : nullptr)
    {
        manager->DisconnectCurrentWidget();
    }
}

// Moves the window of visible columns. The old columns are hidden using the old mFirstInput, then
// the value changes, then the new ones are placed and shown; a column in both windows is hidden
// and shown again at its new place.
void cAMMSetupForm::SetFirstActiveInput(UBYTE first)
{
    // A drag sends many positions within one 16 pixel step; this spares the page a new layout and
    // keeps the encoder attached for each of them.
    if (first == mFirstInput)
    {
        return;
    }
    // The second loop below has no bound of its own and relies on this check to keep first + j
    // inside the array.
    if (first > kLastFirstInput)
    {
        LOG_ERROR("First input out of range: %d", first);
        return;
    }
    // Done while the old columns are still shown, as the encoder may be attached to one of them.
    DetachExternalController();
    for (int j = 0; j < kVisibleColumns && mFirstInput + j < kInputs; ++j)
    {
        if (cAMMChannelControls* column = mColumns[mFirstInput + j])
        {
            column->SetShown(false);
        }
    }
    mFirstInput = first;
    for (int j = 0; j < kVisibleColumns; ++j)
    {
        if (cAMMChannelControls* column = mColumns[first + j])
        {
            // Placed before it is shown, so it does not appear for a moment at the position it had
            // in an earlier window.
            column->move(j * kColumnPitch, 0);
            column->SetShown(true);
        }
    }
    if (cImageWidget* box = GetHighlightBox())
    {
        // For first input 3 the box goes to 3 * 16 + 5 = 53, just left of tile 3 at 55.
        box->move(first * kTilePitch + 5, 4);
        box->raise();
    }
}

// Columns out of view are left alone; they are laid out by SetShown(true) when they are paged in,
// so they pick up a change then.
void cAMMSetupForm::RecheckVisibleColumns()
{
    for (int j = 0; j < kVisibleColumns; ++j)
    {
        if (cAMMChannelControls* column = mColumns[mFirstInput + j])
        {
            column->CheckStereo();
        }
    }
}

// Turns a touch into a first input. At x 200 it is (131 >> 4) + 1 = 9, at 70 it is 1, and at 69 or
// less, including a drag off the left edge, it is 0.
void cAMMSetupForm::CheckMousePosition(QPoint position)
{
    const int x = position.x();
    UBYTE first = 0;
    if (x > kStripRight)
    {
        // Everything right of the edge means the last window, so a drag past the end stops there.
        // The branch below reaches (624 >> 4) + 1 = 40 at x 693.
        first = kLastFirstInput;
    }
    else if (x > kStripLeft)
    {
        first = static_cast<UBYTE>(((x - kStripLeft) >> 4) + 1);
    }
    SetFirstActiveInput(first);
}

void cAMMSetupForm::SetupState(UBYTE state)
{
    // Opening the panel covers the columns and closing it hides the panel's fields, so the encoder
    // is released either way.
    DetachExternalController();
    if (QWidget* overlay = GetSetupOverlay())
    {
        overlay->setVisible(state != 0);
        overlay->raise();
    }
}

// Applies the mode held by the NOM switch, which is bound to the mixer, so a change made elsewhere
// arrives here too. If the switch is missing, the page counts as Pelmic.
void cAMMSetupForm::NOMModeChanged()
{
    cSwitchWidget* nomSwitch = GetSwitch("mNOMSwitch");
    const bool nom = nomSwitch && nomSwitch->GetCurrentState() != 0;
    auto show = [this](const char* row, bool visible) {
        if (QWidget* widget = GetWidget(row))
        {
            widget->setVisible(visible);
        }
    };
    show("mNOMLogo", nom);
    show("mBestMicSwitch", nom);
    show("mPelmicLogo", !nom);
    for (const char* row : kNOMWidgets)
    {
        show(row, nom);
    }
    if (cSwitchWidget* pelmic = GetSwitch("mPelmicSwitch"))
    {
        const UBYTE wanted = nom ? 0 : 1;
        // The comparison ends the exchange between the two switches. When NOM goes to 1, Pelmic is
        // set to 0, and GainSharingChanged then finds them opposite and does nothing.
        if (pelmic->GetCurrentState() != wanted)
        {
            pelmic->SetState(wanted);
        }
    }
    for (int n = 0; n < kInputs; ++n)
    {
        if (mTiles[n])
        {
            mTiles[n]->SetNOMMode(nom);
        }
        if (mColumns[n])
        {
            // Only stores the mode in the column, whereas the tile redraws itself at once. The
            // visible columns are therefore laid out after the loop, when they all have the new
            // mode.
            mColumns[n]->SetNOMMode(nom);
        }
    }
    RecheckVisibleColumns();
}

// Carries a change of the Pelmic switch over to NOM, and acts only when the two agree. Pressing
// Pelmic in NOM mode makes both 1, so NOM goes to 0; pressing it again makes both 0, so NOM goes
// to 1. Thus one of the two modes is selected at any time.
void cAMMSetupForm::GainSharingChanged()
{
    cSwitchWidget* pelmic = GetSwitch("mPelmicSwitch");
    cSwitchWidget* nomSwitch = GetSwitch("mNOMSwitch");
    if (!pelmic || !nomSwitch)
    {
        return;
    }
    const bool pelmicOn = pelmic->GetCurrentState() != 0;
    const bool nomOn = nomSwitch->GetCurrentState() != 0;
    if (pelmicOn && nomOn)
    {
        nomSwitch->SetState(0);
    }
    else if (!pelmicOn && !nomOn)
    {
        nomSwitch->SetState(1);
    }
}

void cAMMSetupForm::GraphBandSelected(SBYTE band)
{
    // Any other band, a negative one included, has no field and would index outside kFilterFields.
    if (band == 0 || band == 1)
    {
        if (cValueWidget* field = GetField(kFilterFields[band]))
        {
            field->PublicRequestConnection();
        }
    }
}

void cAMMSetupForm::GraphRepresentedTextFieldSelected(bool connected)
{
    // A field that loses the connection leaves the graph's selection as it was.
    if (!connected)
    {
        return;
    }
    for (UBYTE band = 0; band < 2; ++band)
    {
        // Both fields share this slot, so sender() tells which one was connected. It is null when
        // the slot is called directly, and then no band is requested.
        if (sender() && sender() == GetField(kFilterFields[band]))
        {
            emit RequestGraphBandSelection(band);
        }
    }
}

// The tiles are all updated because the strip shows every input at once, but only the columns in
// view need it now.
void cAMMSetupForm::InputConfigurationChanged()
{
    for (cAMMChannelOverview* tile : mTiles)
    {
        if (tile)
        {
            tile->UpdateVisibility();
        }
    }
    RecheckVisibleColumns();
}

void cAMMSetupForm::PermissionChanged(bool permitted, eUserPermissions permission)
{
    // Only the loss of this page's own permission matters; gaining it, or a change of another one,
    // leaves the panel as it is.
    if (permission != static_cast<eUserPermissions>(kPermission) || permitted)
    {
        return;
    }
    if (cSwitchWidget* setup = GetSwitch("mSetupSwitch"))
    {
        // The panel is closed through its switch and not hidden directly, so that the switch and
        // the overlay stay in step through SetupState.
        setup->SetState(0);
    }
}
