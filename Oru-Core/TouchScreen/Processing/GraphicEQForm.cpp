/*
 * Builds the graphic EQ page for the selected mix in two passes: a first table makes the widgets,
 * and a second links their drivers once Setup has prepared the graph, fader bank and meter. The
 * controls are bound to the channel selector, so ChangeChannel has no controls to bind again; it
 * clears levels and updates the library name, the stereo display and the permission guards. The
 * form is itself a network driver for the EQ type: GEQTypeChanged turns the type into a fader
 * style and passes it to the GUI thread. UpdateGuards chooses the permission from the strip type.
 */
#include "Oru-Core/TouchScreen/Processing/GraphicEQForm.h"

#include "Common/AddressBook/ConsoleObjectNames.h"
#include "Common/AddressBook/EngineObjectNameTable.h"
#include "Common/AddressBook/SurfaceParameters.h"
#include "Common/Shared/TextStyles.h"
#include "KivNet/Core/SwitchObject.h"
#include "KivNet/Core/SystemBuilder.h"
#include "Oru-Core/Components/Binding/ControlBinding.h"
#include "Oru-Core/Components/Binding/UserControlDriverWrapper.h"
#include "Oru-Core/Components/Controls/SwitchWidget.h"
#include "Oru-Core/Components/Frames/FormRows.h"
#include "Oru-Core/Components/Frames/GraphicEQFreqResponseGraph.h"
#include "Oru-Core/Components/Frames/ListSelectionWidget.h"
#include "Oru-Core/Components/Frames/PermissionBlockingWidget.h"
#include "Oru-Core/Components/Graphs/GraphicEQWidget.h"
#include "Oru-Core/Components/Meters/StereoReadyMeterContainer.h"
#include "Oru-Core/Components/Services/ExternalControllerManagerBase.h"
#include "Oru-Core/Holder/OruUIManagerHolder.h"
#include "Oru-Core/TouchScreen/Forms/FormRowHelpers.h"
#include "Oru-Core/TouchScreen/Forms/InterfaceMode.h"
#include "Oru-Core/TouchScreen/Forms/LibraryForm.h"
#include "Oru-Core/TouchScreen/Forms/StripPermissionSide.h"
#include "Oru-Core/TouchScreen/Forms/UnitStatus.h"
#include "Oru-Core/UIModel/Channels/Channel.h"
#include "Oru-Core/UIModel/Channels/ChannelModelConfiguration.h"
#include "Oru-Core/UIModel/Metering/MardoMeteringRepeater.h"

#include <QMetaObject>

namespace
{
using namespace FormRow;

constexpr const char* kForm = "cGraphicEQForm";
constexpr eUserPermissions kEQPermission = static_cast<eUserPermissions>(12);
// The constructor also gives this permission to both guards at first; UpdateGuards then replaces
// or confirms it by strip type.
constexpr eUserPermissions kGEQPermission = static_cast<eUserPermissions>(19);
constexpr const char* kFaderFlipObject = sConsoleObjectNames::kGEQFaderFlipSwitch;
constexpr const char* kSelector = ObjectNameFormat(OBJECT_CHANNEL_SELECTOR);

// The three makers below return bare widgets and ignore the row they are handed. Names, bands and
// metering come later, in the constructor's Setup calls. The minimum height of 95 leaves room
// below the row's 110.
QWidget* MakeGraph(QWidget* parent, const sFormRow&)
{
    auto* graph = new cGraphicEQFreqResponseGraph(parent);
    graph->setMinimumHeight(95);
    return graph;
}

QWidget* MakeFaderBank(QWidget* parent, const sFormRow&)
{
    return new cGraphicEQWidget(parent);
}

// The minimum width of 11 is below the 14 the row gives, so the row's size holds.
QWidget* MakeMeter(QWidget* parent, const sFormRow&)
{
    auto* meter = new cStereoReadyMeterContainer(parent);
    meter->setMinimumWidth(11);
    return meter;
}

// The list is bound to the selector's type parameter, the same one that reaches GEQTypeChanged, so
// the order of the entries has to follow the type numbers. Counting from 0, entry 2 is Digi-GEQ.
// The closing nullptr marks the end for the code that reads the list.
const char* const kTypes[] = {QT_TRANSLATE_NOOP("cGraphicEQForm", "Constant-Q"),
                              QT_TRANSLATE_NOOP("cGraphicEQForm", "Proportional-Q"),
                              QT_TRANSLATE_NOOP("cGraphicEQForm", "Digi-GEQ"), QT_TRANSLATE_NOOP("cGraphicEQForm", "Hybrid"),
                              nullptr};

// Shortens the switch rows that are bound to the selector. The in/out switch takes the default
// link, while the select switch asks for the variant without a value.
sFormRowBinding SelectorSwitch(const char* driver, UWORD parameter, eFormRowLink link = FORM_LINK_BOTH_WAYS)
{
    return {FORM_DRIVER_SWITCH, driver, kSelector, parameter, link, true, {}, 0, 0, 0, 0};
}

// A parent's row stands before the rows placed in it. Across the main panel the fader bank runs
// from 8 to 764 and the meter from 768 to 782, which is also where the graph above ends (8 + 774).
// The lower panels start at 340 and end at 510, the height of the form.
const sFormRow kRows[] = {
    Panel("mMainPanel", nullptr, 0, 0, 790, 335, 3),
    Made("mGEQPlot", "mMainPanel", 8, 8, 774, 110, &MakeGraph),
    Made("mGEQWidget", "mMainPanel", 8, 122, 756, 206, &MakeFaderBank),
    Made("mGEQOutputMeter", "mMainPanel", 768, 122, 14, 206, &MakeMeter),
    MadeWith("mLibraryPanel", nullptr, 0, 340, 230, 170, &FormRow::MadeWithHolder<cLibraryForm>),
    Panel("mInOutComponentPanel", nullptr, 235, 340, 555, 170, 3),
    Made("mInOutComponentFrame", "mInOutComponentPanel", 8, 15, 539, 140, &MakePlainWidget),
    {"mInOutLEDSwitch", FORM_ROW_LABELLED, "mInOutComponentFrame", 10, 1, 60, 60,
     TEXT_STYLE_SWISS_BLACK_CONDENSED_12_WHITE, QT_TRANSLATE_NOOP("cGraphicEQForm", "IN"), nullptr, 0, {}, nullptr},
    {"mInOutSwitch", FORM_ROW_SWITCH, "mInOutLEDSwitch", 0, 0, 60, 40, ROUNDED_GREEN_STYLE, nullptr, nullptr,
     FORM_ROW_FIXED_SIZE, SelectorSwitch("GEQ In Out Switch", cGraphicEQForm::kSelectorInOut), nullptr},
    {"mSelectSwitch", FORM_ROW_LABELLED, "mInOutComponentFrame", 10, 71, 60, 60,
     TEXT_STYLE_SWISS_BLACK_CONDENSED_12_WHITE, QT_TRANSLATE_NOOP("cGraphicEQForm", "SEL"), nullptr, 0, {}, nullptr},
    {"mSelectButton", FORM_ROW_SWITCH, "mSelectSwitch", 0, 0, 40, 40, ROUND_GREEN_STYLE, nullptr, nullptr,
     FORM_ROW_FIXED_SIZE | FORM_ROW_MOMENTARY, SelectorSwitch("GEQ Select Switch", cGraphicEQForm::kSelectorSelect,
                                                               FORM_LINK_BOTH_WAYS_NO_VALUE),
     nullptr},
    {"mGEQTypeCombo", FORM_ROW_LABELLED, "mInOutComponentFrame", 126, 71, 150, 60,
     TEXT_STYLE_SWISS_BLACK_CONDENSED_12_WHITE, QT_TRANSLATE_NOOP("cGraphicEQForm", "GEQ Type"), nullptr, 0, {},
     nullptr},
    {"mGEQTypeList", FORM_ROW_LIST_SELECTION, "mGEQTypeCombo", 0, 0, 150, 40, TEXT_STYLE_SWISS_BLACK_CONDENSED_12_WHITE,
     nullptr, kTypes, FORM_ROW_FIXED_SIZE | FORM_ROW_SELECT_FIRST,
     {FORM_DRIVER_LIST, "GEQ Type Select Combo", kSelector, cGraphicEQForm::kSelectorType,
      FORM_LINK_BOTH_WAYS, true, {}, 0, 0, 0, 0},
     nullptr},
    {"mFaderFlipSwitch", FORM_ROW_LABELLED, "mInOutComponentFrame", 449, 52, 70, 81,
     TEXT_STYLE_SWISS_BLACK_CONDENSED_12_WHITE, QT_TRANSLATE_NOOP("cGraphicEQForm", "GEQ\nFader Flip"), nullptr, 0,
     {}, nullptr},
    {"mFaderFlipButton", FORM_ROW_SWITCH, "mFaderFlipSwitch", 0, 0, 40, 40, ROUND_GREEN_STYLE, nullptr, nullptr,
     FORM_ROW_FIXED_SIZE,
     {FORM_DRIVER_SWITCH, "GEQ Fader Flip Switch", kFaderFlipObject, M_SWITCH_STATE, FORM_LINK_BOTH_WAYS, false, {}, 0,
      0, 0, 0},
     nullptr},
};
const sFormRowTable kTable = Table("GEQ", kForm, kRows);

// What follows the selector once the graph, the fader bank and the analyser are set up: the faders' and the graph's
// bypass, the graph's band records and redraws, the analyser's peak band and meter block, and the type list's
// driver (the form) both ways.
constexpr const char* kFaderBank = "Processing GEQ Widget";
// The links find drivers by these names. kFaderBank repeats the text that the constructor passes
// to the fader bank's Setup, so change both together or the bypass link no longer meets its
// driver.
constexpr const char* kResponseGraph = "Processing GEQ Freq Response Graph";
constexpr const char* kAnalyser = "Processing GEQ Freq Response Graph RTA Widget Driver";
const sFormRow kLinkRows[] = {
    LinkRow("mFaderBypassLink", "mGEQWidget", kFaderBank, cGraphicEQWidgetDriver::M_BYPASS, kSelector,
            cGraphicEQForm::kSelectorInOut, FORM_LINK_FROM_TARGET, true),
    LinkRow("mGraphBypassLink", "mGEQPlot", kResponseGraph, cGraphicEQWidgetDriver::M_BYPASS, kSelector,
            cGraphicEQForm::kSelectorInOut, FORM_LINK_FROM_TARGET, true),
    LinkRow("mGraphBandLink", "mGEQPlot", kResponseGraph, cGraphicEQWidgetDriver::M_BAND_DATA, kSelector,
            cGraphicEQForm::kSelectorBandRecord, FORM_LINK_FROM_TARGET, true),
    LinkRow("mGraphUpdateLink", "mGEQPlot", kResponseGraph, cGraphicEQWidgetDriver::M_INVALIDATE, kSelector,
            cGraphicEQForm::kSelectorUpdate, FORM_LINK_FROM_TARGET, true),
    LinkRow("mAnalyserPeakLink", "mGEQPlot", kAnalyser, cRTAWidgetDriver::M_SHOW_PEAK_BAND,
            sConsoleObjectNames::kBankSwitcherManager, sBankSwitcherManagerParameters::kAnalyserPeak,
            FORM_LINK_FROM_TARGET),
    LinkRow("mAnalyserBlockLink", "mGEQPlot", kAnalyser, cRTAWidgetDriver::M_BLOCK,
            sConsoleObjectNames::kMeteringRepeater, cMardoMeteringRepeater::M_RTA_SUMMARY,
            FORM_LINK_FROM_TARGET_NO_VALUE),
    LinkRow("mTypeLink", nullptr, "GEQ Form Type Driver", cGraphicEQTypeDriver::M_TYPE, kSelector,
            cGraphicEQForm::kSelectorType, FORM_LINK_BOTH_WAYS, true),
};
// Kept apart from kTable because these rows name drivers, which have to be ready before they can
// be linked; QueueLinks makes them after the Setup calls.
const sFormRowTable kLinkTable = Table("GEQ Links", kForm, kLinkRows);

// The full name with the unit's prefix, for the fader links made by hand. The table rows use
// kSelector instead and are given the prefix through their context.
QByteArray SelectorName()
{
    return ChannelModelUnitPrefix() + ObjectName(OBJECT_CHANNEL_SELECTOR);
}
} // namespace

// The name given to the type driver base is the one mTypeLink looks for, so the two texts must
// stay equal. A null holder is allowed: the page is then built without a controller manager or
// channel changes.
cGraphicEQForm::cGraphicEQForm(cOruUIManagerHolder* holder, QWidget* parent)
    : cFormBase(parent)
    , cGraphicEQTypeDriver("GEQ Form Type Driver")
    , mHolder(holder)
{
    SetHelpTag(QStringLiteral("GEQ"));
    setObjectName(QString::fromLatin1(kForm));
    resize(790, 510);
    sFormRowContext context = FormRow::OnScreen(mHolder, ChannelModelUnitPrefix());
    mRows = new cFormRows(kTable, this, context);
    mGraph = mRows->Get<cGraphicEQFreqResponseGraph>("mGEQPlot");
    mFaders = mRows->Get<cGraphicEQWidget>("mGEQWidget");
    mMeter = mRows->Get<cStereoReadyMeterContainer>("mGEQOutputMeter");
    // The parameter behind this switch is also linked to the bypass of the faders and the graph,
    // so a set value means bypassed. The display is inverted to let the IN lamp show the opposite:
    // value 0 lights it, value 1 puts it out.
    if (cSwitchWidget* inOut = GetInOutSwitch())
    {
        inOut->SetInvertedDisplay(true);
    }
    if (cSwitchWidget* flip = GetFaderFlipSwitch())
    {
        // Hides the labelled frame, not just the button, so that the caption disappears with it.
        // Interface mode 1 is the one that does not show it.
        mRows->Widget("mFaderFlipSwitch")->setVisible(UserInterfaceMode(mHolder) != 1);
        flip->setObjectName(QStringLiteral("mFaderFlipButton"));
    }
    if (mMeter)
    {
        mMeter->Setup("Processing GEQ Out Meter", static_cast<GAIN>(0xD000), 0, 0x7FFF, static_cast<GAIN>(0xFD00));
        // These meters stand for the selected channel, so they are linked once. A channel change
        // just clears the levels and chooses between mono and stereo.
        mMeter->LinkToMeteringRepeater(cMardoMeteringRepeater::M_SELECTED_GEQ_LEFT,
                                       cMardoMeteringRepeater::M_SELECTED_GEQ_RIGHT, 0, true);
    }
    if (mFaders)
    {
        // Setup has to come before QueueLinks, which asks the bank for the driver of each band's
        // fader.
        mFaders->Setup("Processing GEQ Widget", kBands, FADER_STYLE_DBX2231_LARGE, true,
                       mHolder ? mHolder->GetExternalControllerManager() : nullptr);
    }
    if (mGraph)
    {
        mGraph->Setup(QStringLiteral("Processing"), kBands);
    }
    if (cLibraryForm* library = GetLibraryPanel())
    {
        library->SetOwnerForm(this);
        library->SetLibraryType(QStringLiteral("GEQ"), tr("GEQ"));
    }
    // Called after the graph and the fader bank are set up, since it links the drivers they make.
    QueueLinks();
    // Both guards must exist before the first ChangeChannel or UpdateGuards call below, which sets
    // their permission and switches their check on or off.
    mMainGuard = new cPermissionBlockingWidget(mRows->Widget("mMainPanel"), this, kGEQPermission);
    mInOutGuard = new cPermissionBlockingWidget(mRows->Widget("mInOutComponentPanel"), this, kGEQPermission);
    if (mHolder)
    {
        // The signal reports later changes, so the channel that is already selected is passed in
        // by hand straight after connecting. Without a holder there is no channel, and the guards
        // are set for STRIP_NONE.
        connect(mHolder, &cOruUIManagerHolder::ChannelChanged, this, &cGraphicEQForm::ChangeChannel);
        ChangeChannel(holder->GetSelectedChannel());
    }
    else
    {
        UpdateGuards();
    }
}

cGraphicEQForm::~cGraphicEQForm()
{
    // The widgets and their drivers go first; the form's own network object leaves the registry after them.
    cRegistryLocker lock;
    Unregister();
}

// For the labelled switches the rows hold a caption frame and, inside it, the control.
// mInOutLEDSwitch, mSelectSwitch and mFaderFlipSwitch are frames; the getters here and below ask
// for the control inside, because the frame is not a cSwitchWidget.
cSwitchWidget* cGraphicEQForm::GetInOutSwitch() const
{
    return mRows->Get<cSwitchWidget>("mInOutSwitch");
}

cSwitchWidget* cGraphicEQForm::GetSelectSwitch() const
{
    return mRows->Get<cSwitchWidget>("mSelectButton");
}

cSwitchWidget* cGraphicEQForm::GetFaderFlipSwitch() const
{
    return mRows->Get<cSwitchWidget>("mFaderFlipButton");
}

cLibraryForm* cGraphicEQForm::GetLibraryPanel() const
{
    return mRows->Get<cLibraryForm>("mLibraryPanel");
}

cListSelectionWidget* cGraphicEQForm::GetTypeList() const
{
    return mRows->Get<cListSelectionWidget>("mGEQTypeList");
}

// Makes two sorts of links: one per band for the faders, whose number comes from kBands, and the
// fixed set in kLinkTable. Both need the drivers to exist already.
void cGraphicEQForm::QueueLinks()
{
    const QByteArray selector = SelectorName();
    // The pointer looks into the byte array above, which therefore has to live until the loop has
    // finished.
    const char* cs = selector.constData();
    if (mFaders)
    {
        for (UBYTE band = 0; band < kBands; ++band)
        {
            // By hand: the fader bank makes its faders' drivers, one per band of the selected channel's EQ.
            if (cUserControlDriverWrapper* driver = mFaders->GetFaderDriver(band))
            {
                // The bands' gains lie one after another in the selector, so the band number is
                // simply added: band 0 uses kSelectorBandGain itself and band 5 uses
                // kSelectorBandGain + 5. A band without a driver is passed over.
                driver->Link(cs, static_cast<UWORD>(kSelectorBandGain + band), 0);
            }
        }
    }
    mLinks = new cFormRows(kLinkTable, this, FormRow::OnScreen(mHolder, ChannelModelUnitPrefix()));
}

// Reacts to channels of mix kind. For null or another kind it returns before changing anything, so
// the page stays on the last mix with its levels and library intact.
void cGraphicEQForm::ChangeChannel(cChannel* Channel)
{
    if (!Channel || Channel->GetKind() != CHANNEL_KIND_MIX)
    {
        return;
    }
    // Meter and graph are cleared before the new channel is taken over, so the old mix's levels do
    // not stand under the new one.
    if (mMeter)
    {
        mMeter->ResetLevelsAndRedraw();
    }
    if (mGraph)
    {
        mGraph->ResetLevels();
    }
    mChannel = Channel;
    if (cLibraryForm* library = GetLibraryPanel())
    {
        // The list has a single name, since the graphic EQ is one audio object of the channel.
        library->SetLibraryObjectNames({Channel->GetGEQAudioObjectName()});
    }
    if (mMeter)
    {
        mMeter->SetStereo(Channel->IsStereo());
    }
    // Has to come before the test below, which asks whether the main guard blocks under the new
    // channel's permission.
    UpdateGuards();
    cExternalControllerManagerBase* manager = mHolder ? mHolder->GetExternalControllerManager() : nullptr;
    // A control of this page may still be attached to the external controller from the previous
    // mix. If the new mix is blocked for the user, it is detached, or the controller could go on
    // moving a value behind the guard. isAncestorOf leaves controls of other pages attached.
    QWidget* attached = manager ? manager->GetConnectedWidget() : nullptr;
    if (attached && isAncestorOf(attached) && mMainGuard && mMainGuard->IsBlockingActive())
    {
        manager->DisconnectCurrentWidget();
    }
}

// Sets both guards from the strip type of mChannel, with STRIP_NONE standing for no channel. It
// can be called again at will, as it keeps no state of its own.
void cGraphicEQForm::UpdateGuards()
{
    const eChannelStripType type = mChannel ? mChannel->GetChannelStripType() : STRIP_NONE;
    // A group's graphic EQ falls under the EQ permission, a mix's under its own; an input has none to guard.
    const eStripPermissionSide side = StripPermissionSide(type);
    // A group is recognised as a strip on the input side that is not itself an input. It gets
    // kEQPermission with the check on; a strip on the mix side gets kGEQPermission with the check
    // on; STRIP_INPUT also gets kGEQPermission, but with the check off, so the permission has no
    // effect.
    const bool group = side == PERMISSION_SIDE_INPUT && type != STRIP_INPUT;
    const bool check = group || side == PERMISSION_SIDE_MIX;
    const eUserPermissions permission = group ? kEQPermission : kGEQPermission;
    for (cPermissionBlockingWidget* guard : {mMainGuard, mInOutGuard})
    {
        if (!guard)
        {
            continue;
        }
        // The permission is set before the check is switched, so that a check being turned on does
        // not start with the permission of the previous strip.
        guard->SetPermission(permission);
        guard->SetPermissionCheckEnabled(check);
    }
}

// Any state other than 0 counts as on.
void cGraphicEQForm::FillCurvesSwitchStateChanged(UBYTE State)
{
    if (mGraph)
    {
        mGraph->SetFillSeparateCurves(State != 0);
    }
}

void cGraphicEQForm::GEQTypeChanged(UBYTE type)
{
    if (!mFaders)
    {
        return;
    }
    // The style is worked out here and captured by value, so the queued call does not depend on
    // the type parameter. Qt drops the call if the form is destroyed before it runs, because the
    // form is its context object. Two quick type changes queue two calls in order, and the later
    // style remains.
    const eFaderStyle style = GetFaderStyleFromGEQType(static_cast<eGEQType>(type));
    // The bank restyles on the GUI thread; the hook runs on the dispatch thread.
    QMetaObject::invokeMethod(
        this, [this, style] { mFaders->SetStyle(style); }, Qt::QueuedConnection);
}
