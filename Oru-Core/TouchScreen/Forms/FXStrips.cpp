/*
 * Builds the FX page's strips from a row table, one set of panels per FX unit, and keeps their
 * texts, meters and visible panels in step with the unit's routing. The constructor builds a
 * unit's widgets, wires its buttons and names, then creates the global direct-output states and
 * links the meters. After that the layout changes when UpdateRoutingLayout is called with the
 * selected unit, and the meters when LinkInputMeters or LinkOutputMeters is called. The methods
 * share mStrips, indexed from zero by unit, and a null FX unit is accepted throughout.
 */
#include "Oru-Core/TouchScreen/Forms/FXStrips.h"

#include "Common/AddressBook/EngineObjectNameTable.h"
#include "Common/AddressBook/EngineObjectNames.h"
#include "Common/AddressBook/EngineParameters.h"
#include "Common/Shared/TextStyles.h"
#include "KivNet/Core/LogRoutines.h"
#include "Oru-Core/Components/Binding/FaderLawTable.h"
#include "Oru-Core/Components/Binding/SwitchControl.h"
#include "Oru-Core/Components/Binding/SwitchControlDriverWrapper.h"
#include "Oru-Core/Components/Binding/TranslationContexts.h"
#include "Oru-Core/Components/Binding/UserControlDriverWrapper.h"
#include "Oru-Core/Components/Binding/ValueInterpreterQObject.h"
#include "Oru-Core/Components/Controls/FaderWidget.h"
#include "Oru-Core/Components/Controls/LabeledComponent.h"
#include "Oru-Core/Components/Controls/RotaryWidget.h"
#include "Oru-Core/Components/Controls/SwitchWidget.h"
#include "Oru-Core/Components/Controls/SwitchableColouredPanel.h"
#include "Oru-Core/Components/Controls/TwinTextLayout.h"
#include "Oru-Core/Components/Controls/WidgetWithValue.h"
#include "Oru-Core/Components/Frames/PanelStateWords.h"
#include "Oru-Core/Components/Frames/PermissionBlockingWidget.h"
#include "Oru-Core/Components/Frames/StyledPanel.h"
#include "Oru-Core/Components/Meters/StereoReadyMeterContainer.h"
#include "Oru-Core/Components/Pictures/SwitchStyle.h"
#include "Oru-Core/Components/Pictures/TextDisplay.h"
#include "Oru-Core/Components/Services/ExternalControllerManagerBase.h"
#include "Oru-Core/FXUnits/FXRack.h"
#include "Oru-Core/FXUnits/FXUnit.h"
#include "Oru-Core/TouchScreen/Forms/FormRowHelpers.h"
#include "Oru-Core/UIModel/Channels/AudioRecievePoint.h"
#include "Oru-Core/UIModel/Channels/AudioSendPoint.h"
#include "Oru-Core/UIModel/Channels/Channel.h"
#include "Oru-Core/UIModel/Channels/ChannelModelConfiguration.h"

#include <QCoreApplication>
#include <QSignalMapper>

#include <cstdio>

namespace
{
using namespace FormRow;

constexpr eSharedTextStyle kTitle = TEXT_STYLE_SWISS_BLACK_CONDENSED_12_WHITE;
constexpr eSharedTextStyle kValue = TEXT_STYLE_SWISS_BLACK_CONDENSED_10_WHITE;
constexpr eSharedTextStyle kInfo = TEXT_STYLE_SWISS_BLACK_CONDENSED_10_WHITE;
constexpr eSharedTextStyle kNote = TEXT_STYLE_SWISS_BLACK_CONDENSED_10_AMBER;
constexpr eSharedTextStyle kMixName = TEXT_STYLE_SWISS_BLACK_CONDENSED_12_GREEN;
constexpr int kPanelPreset = 3;
constexpr UWORD kLeft = FORM_ROW_ALIGN_LEFT;
constexpr UWORD kHidden = FORM_ROW_HIDDEN;
constexpr UWORD kFixed = FORM_ROW_FIXED_SIZE;
constexpr sKivCCFormat kLevelFormat{1, 1, 0};
const sKivCCFormat kWetDryFormat = sFXManagerParameters::kWetDry.mFormat;
// These two bound the linear driver of the send level rotary, so it covers 0x5800 to 0x8A00, a
// span of 0x3200 steps, and not the full 16-bit range.
constexpr UWORD kSendLevelMinimum = 0x5800;
constexpr UWORD kSendLevelMaximum = 0x8A00;
// Taken from the parameter's own definition, so the rotary's end stop moves with the parameter if
// its range is changed.
constexpr UWORD kWetDryMaximum = sFXManagerParameters::kWetDry.WireMaximum();
constexpr UWORD kPEQIn = sParametricEqIntermediateParameters::kUserBypass;
constexpr UWORD kWetDry = sFXManagerParameters::kWetDry;
// BuildUnit hands this to the cPermissionBlockingWidget it creates on the insert-in panel; no
// other panel here gets one.
const auto kPatchbayPermission = static_cast<eUserPermissions>(31);

// The maker functions share one signature because the row table stores them as pointers; the row
// argument is not needed here. The meter comes out bare: BuildUnit names and scales it, and
// LinkInputMeters or LinkOutputMeters gives it a meter point.
QWidget* MakeMeter(QWidget* parent, const sFormRow&)
{
    return new cStereoReadyMeterContainer(parent);
}

// Stays an empty holder until BuildUnit calls Setup on it with the fader and the fader's driver.
QWidget* MakeEmptyValue(QWidget* parent, const sFormRow&)
{
    return new cWidgetWithValue(parent);
}

QWidget* MakeRotary(QWidget* parent, const sFormRow&)
{
    return new cRotaryWidget(parent);
}

QWidget* MakePEQInPanel(QWidget* parent, const sFormRow&)
{
    return new cSwitchableColouredPanel(parent, QColor(60, 60, 60), QColor(0, 150, 60));
}

// The fader of a strip, inside its value texts.
QWidget* MakeStripFader(QWidget* parent, const sFormRow&)
{
    auto* fader = new cFaderWidget(parent);
    fader->SetTravelGeometry(15, 0, 0, 0);
    fader->setMinimumSize(30, 63);
    // Together with the minimum of 30 by 63 this lets the fader grow with its holder, most of all
    // in height, but not shrink below that size.
    fader->setSizePolicy(QSizePolicy::Minimum, QSizePolicy::MinimumExpanding);
    fader->UpdatePixmaps();
    return fader;
}

// The strips' controls follow the unit's routing: the routing links name what each is linked to (the send strip's
// fader also drives a stereo pair's other direct output, from its next move on).
constexpr sFormRowBinding StripSwitch(const char* driver)
{
    // Switch binding for a strip key, tagged FORM_FOLLOW_UNIT so that cFXStrips::Follow reaches
    // it. The driver text keeps a %d because one table serves every unit; BuildUnit supplies unit
    // + 1 as the number.
    return {FORM_DRIVER_SWITCH, driver, "", 0, FORM_LINK_BOTH_WAYS, false, {}, 0, 0, 0, 0, M_FORM_DRIVER_VALUE,
            FORM_FOLLOW_UNIT};
}
// The follow flags are a parameter because the two faders differ: the return fader follows the
// unit alone, while the send fader adds the two partner flags.
constexpr sFormRowBinding StripFader(const char* driver, UBYTE follow)
{
    return {FORM_DRIVER_FADER_LAW, driver, "", 0, FORM_LINK_BOTH_WAYS, false, kLevelFormat, 0, 255, 0, 0,
            M_FORM_DRIVER_VALUE, follow};
}
// Position and size default to zero for keys that sit inside a labelled component. Keys placed
// straight on the insert panel, such as mInsertIn at 45, 45 with 60 by 35, pass their own.
constexpr sFormRow StripKey(const char* name, const char* parent, int style, const char* driver, int x = 0, int y = 0,
                            int width = 0, int height = 0, UWORD flags = 0)
{
    return {name, FORM_ROW_SWITCH, parent, x, y, width, height, style, nullptr, nullptr, flags, StripSwitch(driver),
            nullptr};
}

// The texts of the rows are in the rack page's context.
#define FX_TR(text) QT_TRANSLATE_NOOP("cFXForm", text)

// One unit's seven strip panels; the return name area is made in code.
const sFormRow kRows[] = {
    Panel("mSendPanel", nullptr, 155, 400, 243, 155, kPanelPreset, kHidden),
    Text("mSendName", "mSendPanel", 5, 3, 233, 18, kTitle, nullptr, kLeft),
    {"mSendPAFL",
     FORM_ROW_LABELLED,
     "mSendPanel",
     13,
     107,
     40,
     41,
     kTitle,
     FX_TR("PAFL"),
     nullptr,
     kFixed,
     {},
     nullptr},
    StripKey("mSendPAFLSwitch", "mSendPAFL", ROUNDED_YELLOW_STYLE, "FXSend %d Control PAFL"),
    Made("mSendMeter", "mSendPanel", 75, 22, 11, 125, MakeMeter, kFixed),
    {"mSendMute", FORM_ROW_LABELLED, "mSendPanel", 108, 107, 40, 41, kTitle, FX_TR("Mute"), nullptr, 0, {}, nullptr},
    StripKey("mSendMuteSwitch", "mSendMute", ROUNDED_RED_STYLE, "FXSend %d Control Mute"),
    {"mSendFader", FORM_ROW_LABELLED, "mSendPanel", 170, 22, 60, 125, kValue, "", nullptr, 0, {}, nullptr},
    Made("mSendFaderValue", "mSendFader", 0, 0, 0, 0, MakeEmptyValue),
    {"mSendFaderControl", FORM_ROW_MADE, "mSendFaderValue", 0, 0, 0, 0, 0, nullptr, nullptr, 0,
     StripFader("FXSend %d Control Fader", FORM_FOLLOW_UNIT | FORM_FOLLOW_PARTNER | FORM_FOLLOW_PARTNER_QUIET),
     MakeStripFader},
    Text("mDirectOutSource", "mSendPanel", 10, 25, 128, 16, kInfo, nullptr, kLeft),
    Text("mDirectOutFollowFader", "mSendPanel", 10, 45, 128, 16, kInfo, nullptr, kLeft),
    Text("mDirectOutFollowMute", "mSendPanel", 10, 65, 128, 16, kInfo, nullptr, kLeft),

    Panel("mReturnPanel", nullptr, 403, 400, 243, 155, kPanelPreset, kHidden),
    Made("mReturnNameArea", "mReturnPanel", 5, 3, 233, 18, MakePlainWidget),
    {"mReturnPAFL", FORM_ROW_LABELLED, "mReturnPanel", 13, 107, 40, 41, kTitle, FX_TR("PAFL"), nullptr, 0, {}, nullptr},
    StripKey("mReturnPAFLSwitch", "mReturnPAFL", ROUNDED_YELLOW_STYLE, "FXReturn %d Control PAFL"),
    Made("mReturnMeter", "mReturnPanel", 75, 22, 11, 125, MakeMeter),
    {"mReturnMute",
     FORM_ROW_LABELLED,
     "mReturnPanel",
     108,
     107,
     40,
     41,
     kTitle,
     FX_TR("Mute"),
     nullptr,
     0,
     {},
     nullptr},
    StripKey("mReturnMuteSwitch", "mReturnMute", ROUNDED_RED_STYLE, "FXReturn %d Control Mute"),
    Made("mReturnFader", "mReturnPanel", 170, 43, 60, 104, MakeEmptyValue),
    {"mReturnFaderControl", FORM_ROW_MADE, "mReturnFader", 0, 0, 0, 0, 0, nullptr, nullptr, 0,
     StripFader("FXReturn %d Control Fader", FORM_FOLLOW_UNIT), MakeStripFader},
    // The return's PEQ In: a frame lit while the return's EQ is in, around its button.
    {"mPEQIn", FORM_ROW_MADE, "mReturnPanel", 13, 45, 50, 30, 0, nullptr, nullptr, kFixed,
     {FORM_DRIVER_SWITCH, "FXReturn %d Control PEQ In", ObjectNameFormat(OBJECT_FX_RETURN_PARAMETRIC_EQ_INTERMEDIATE),
      kPEQIn,
      FORM_LINK_BOTH_WAYS, true, {}, 0, 0, 0, 0},
     MakePEQInPanel},
    Switch("mPEQButton", "mPEQIn", 2, 2, 46, 26, ROUNDED_GREEN_STYLE, nullptr, kFixed),

    Panel("mCurrentMixPanel", nullptr, 651, 400, 144, 155, kPanelPreset, kHidden),
    Text("mCurrentMixTitle", "mCurrentMixPanel", 5, 3, 134, 18, kTitle, FX_TR("Current Mix"), kLeft),
    Text("mCurrentMixName", "mCurrentMixPanel", 5, 21, 134, 18, kMixName, nullptr, kLeft),
    {"mSendLevel",
     FORM_ROW_LABELLED,
     "mCurrentMixPanel",
     5,
     60,
     134,
     70,
     kTitle,
     FX_TR("Send level"),
     nullptr,
     0,
     {},
     nullptr},
    {"mSendLevelRotary", FORM_ROW_MADE, "mSendLevel", 0, 0, 50, 40, 0, nullptr, nullptr, kFixed,
     {FORM_DRIVER_LINEAR, "FXCurrent Mix %d Control Current Mix Send Level", "", 0, FORM_LINK_BOTH_WAYS, false,
      kLevelFormat, kSendLevelMinimum, kSendLevelMaximum, 0, 0, M_FORM_DRIVER_VALUE, FORM_FOLLOW_UNIT},
     MakeRotary},

    Panel("mInsertInPanel", nullptr, 155, 400, 150, 155, kPanelPreset, kHidden),
    Text("mInsertTitle", "mInsertInPanel", 5, 3, 140, 18, kTitle, FX_TR("Insert"), kLeft),
    Text("mInsertFirstName", "mInsertInPanel", 5, 21, 140, 18, kTitle, nullptr, kLeft),
    Text("mInsertSecondName", "mInsertInPanel", 5, 84, 140, 18, kTitle, FX_TR("Second Name"), kLeft),
    StripKey("mInsertIn", "mInsertInPanel", ROUNDED_GREEN_STYLE, "FXInsert %d Control In", 45, 45, 60, 35, kFixed),
    StripKey("mInsertSecondIn", "mInsertInPanel", ROUNDED_GREEN_STYLE, "FXInsert %d Control Second In", 45, 112, 60,
             35, kFixed),
    Text("mBypassText", "mInsertInPanel", 5, 110, 140, 18, kNote, nullptr),

    Panel("mInsertSendPanel", nullptr, 310, 400, 160, 155, kPanelPreset, kHidden),
    Text("mInsertSendInsert", "mInsertSendPanel", 5, 59, 110, 18, kTitle, FX_TR("Insert")),
    Text("mInsertSendSend", "mInsertSendPanel", 5, 77, 110, 18, kTitle, FX_TR("Send")),
    Made("mInsertSendMeter", "mInsertSendPanel", 95, 15, 11, 125, MakeMeter),
    Made("mInsertSecondSendMeter", "mInsertSendPanel", 120, 15, 11, 125, MakeMeter),

    Panel("mDryWetPanel", nullptr, 475, 400, 155, 155, kPanelPreset, kHidden),
    {"mDryWet", FORM_ROW_LABELLED, "mDryWetPanel", 5, 42, 145, 70, kTitle, FX_TR("Dry / Wet"), nullptr, 0, {}, nullptr},
    {"mDryWetRotary", FORM_ROW_MADE, "mDryWet", 0, 0, 40, 40, 0, nullptr, nullptr, kFixed,
     {FORM_DRIVER_LINEAR, "FXInsert %d Control Wet Dry", ObjectNameFormat(OBJECT_FX_MANAGER), kWetDry,
      FORM_LINK_BOTH_WAYS, true,
      kWetDryFormat, 0, kWetDryMaximum, 0, 0},
     MakeRotary},

    Panel("mInsertReturnPanel", nullptr, 635, 400, 160, 155, kPanelPreset, kHidden),
    Text("mInsertReturnInsert", "mInsertReturnPanel", 5, 59, 110, 18, kTitle, FX_TR("Insert")),
    Text("mInsertReturnReturn", "mInsertReturnPanel", 5, 77, 110, 18, kTitle, FX_TR("Return")),
    Made("mInsertReturnMeter", "mInsertReturnPanel", 95, 15, 11, 125, MakeMeter),
    Made("mInsertSecondReturnMeter", "mInsertReturnPanel", 120, 15, 11, 125, MakeMeter),
};
// One table serves all units, with a separate cFormRows made from it for each. The row names are
// lookup keys: BuildUnit, MakeSendStrip, MakeReturnStrip and kPanelRows find their widgets by
// these strings, so a row renamed here has to be renamed there as well.
const sFormRowTable kTable = Table("FX Strips", "cFXForm", kRows);

// The global direct-output settings the send strips show: switch states without a picture, bound to the engine's
// global direct outputs (the strips name which setting each carries).
const sFormRow kDirectOutRows[] = {
    {"mDirectOutSource", FORM_ROW_STATE, nullptr, 0, 0, 0, 0, 0, nullptr, nullptr, 0,
     {FORM_DRIVER_SWITCH, "FX Direct Out Source", "", sDirectOutputGlobalParameters::P_TAP_POINT, FORM_LINK_BOTH_WAYS, true, {}, 0, 0, 0, 0}, nullptr},
    {"mDirectOutFollowFader", FORM_ROW_STATE, nullptr, 0, 0, 0, 0, 0, nullptr, nullptr, 0,
     {FORM_DRIVER_SWITCH, "FX Direct Out Follow Fader", "", sDirectOutputGlobalParameters::P_FOLLOW_FADER,
      FORM_LINK_BOTH_WAYS, true, {}, 0, 0, 0, 0}, nullptr},
    {"mDirectOutFollowMute", FORM_ROW_STATE, nullptr, 0, 0, 0, 0, 0, nullptr, nullptr, 0,
     {FORM_DRIVER_SWITCH, "FX Direct Out Follow Mute", "", sDirectOutputGlobalParameters::P_FOLLOW_MUTE,
      FORM_LINK_BOTH_WAYS, true, {}, 0, 0, 0, 0}, nullptr},
};
// Instantiated once for the page, not per unit. Its row names repeat those of the three text rows
// in kRows, which does not clash because each table is searched through its own cFormRows.
const sFormRowTable kDirectOutTable = Table("FX Direct Outs", "cFXForm", kDirectOutRows);

// Indexed by the panel enum, so the order must match it. The layout code relies on two runs:
// PANEL_SEND to PANEL_CURRENT_MIX are the first three, and PANEL_INSERT_IN to the end are the four
// insert panels.
const char* const kPanelRows[cFXStrips::PANEL_COUNT] = {"mSendPanel",        "mReturnPanel",     "mCurrentMixPanel",
                                                        "mInsertInPanel",    "mInsertSendPanel", "mDryWetPanel",
                                                        "mInsertReturnPanel"};

// Indexed directly by the tap point value, so the order matters: value 2 gives Post Gate.
// DirectOutSource checks against the literal 8, which has to change along with the number of
// entries. The strings are only marked here and are translated when shown.
const char* const kTapPointNames[] = {
    QT_TRANSLATE_NOOP("Audio Source Points", "Post PreAmp"),  QT_TRANSLATE_NOOP("Audio Source Points", "Post HPF"),
    QT_TRANSLATE_NOOP("Audio Source Points", "Post Gate"),    QT_TRANSLATE_NOOP("Audio Source Points", "Post Ins Ret"),
    QT_TRANSLATE_NOOP("Audio Source Points", "Post PEQ"),     QT_TRANSLATE_NOOP("Audio Source Points", "Post Comp"),
    QT_TRANSLATE_NOOP("Audio Source Points", "Post Limiter"), QT_TRANSLATE_NOOP("Audio Source Points", "Post Delay"),
};

// Joins with one space, so "FXSend 1 Control" and "Meter" give "FXSend 1 Control Meter".
QByteArray DriverName(const QByteArray& prefix, const char* item)
{
    return prefix + ' ' + item;
}

// Reads the configuration on every call and keeps no copy, so a current channel model
// configuration must exist whenever this runs, including inside the constructor.
QByteArray EnginePrefix()
{
    return QByteArray::fromStdString(cChannelModelConfiguration::Current()->UnitPathPrefix());
}

// Besides the input insert send, this accepts the run from SOURCE_MONO_GROUP_INSERT_SEND up to and
// including 23, so it depends on the numeric order of the source enum. 24 is outside the run and
// belongs to IsSendReturnSource.
bool IsInsertSend(int kind)
{
    return kind == SOURCE_INPUT_INSERT_SEND || (kind >= static_cast<int>(SOURCE_MONO_GROUP_INSERT_SEND) && kind <= 23);
}

// Picks the sources that get the send, return and current mix panels. Kinds 14 and 24 pass, for
// example, while 15 and 23 do not. UpdateRoutingLayout tests this before IsInsertSend and filters
// out SOURCE_MUTED_CHANNEL beforehand.
bool IsSendReturnSource(int kind)
{
    return kind <= 3 || (kind >= 8 && kind <= 14) || kind == 24 || kind == 25;
}

// A point with any other parent, PARENT_NONE included, is treated by UpdateRoutingLayout as if
// nothing were connected there.
bool IsOwned(eAudioPointParentType owner)
{
    return owner == PARENT_CHANNEL || owner == PARENT_FX_UNIT || owner == PARENT_SOCKET;
}

// Looks at direct children only, so a text display nested deeper, inside the labelled control
// itself, is not mistaken for the caption. Gives null for a null widget or when there is no such
// child.
cTextDisplay* LabelOf(QWidget* labelled)
{
    return labelled ? labelled->findChild<cTextDisplay*>(QString(), Qt::FindDirectChildrenOnly) : nullptr;
}

// For the FX meter points, which are addressed by type and zero-based unit. Meters that show a
// channel's own level are linked to the channel's main meter point instead.
void LinkMeter(cStereoReadyMeterContainer* meter, int type, UBYTE unit)
{
    meter->LinkToMeterPoint(MakeMeterPoint(type, unit), 0, false);
}
} // namespace

// The page is the QObject parent and also the parent for the rows. The rack may be null: the
// strips are still built, but names, meter links and routing layout are then skipped.
cFXStrips::cFXStrips(QWidget* page, cFXRack* rack, cExternalControllerInterface* controller)
    : QObject(page), mRack(rack)
{
    // Both mappers must exist before the loop, because MakeDrivers registers each unit's buttons
    // with them.
    mPEQMapper = new QSignalMapper(this);
    mInsertMapper = new QSignalMapper(this);
    for (UBYTE n = 0; n < kUnits; ++n)
    {
        BuildUnit(n, page, controller);
        MakeDrivers(n);
        ConnectUnit(n);
    }
    // Made after the units are built; MakeDrivers has already called InsertStateChanged directly
    // for each unit, so the first bypass texts do not depend on this connection.
    connect(mInsertMapper, &QSignalMapper::mappedInt, this, &cFXStrips::InsertStateChanged);

    sFormRowContext context;
    context.mEnginePrefix = EnginePrefix();
    // Each state carries one setting of the global direct outputs, named by its row's parameter.
    context.mTarget = [](const sFormRow&, sFormRowBinding&, QByteArray& objectName) {
        // The prefix is asked for again here, so the callback captures nothing and stays valid
        // after the constructor has returned.
        objectName = EnginePrefix() + ObjectName(OBJECT_GLOBAL_DIRECT_OUTPUTS);
        return true;
    };
    mDirectOutRows = new cFormRows(kDirectOutTable, page, context);
    const auto directOut = [this](const char* row) {
        return dynamic_cast<cSwitchControlDriverWrapper*>(mDirectOutRows->Binding(row));
    };
    // Queued, so the text is rewritten from the event loop once the handling of the press is over,
    // not in the middle of it.
    connect(directOut("mDirectOutSource"), &cSwitchControlDriverWrapper::Pressed, this, &cFXStrips::DirectOutSource,
            Qt::QueuedConnection);
    connect(directOut("mDirectOutFollowFader"), &cSwitchControlDriverWrapper::Pressed, this,
            &cFXStrips::DirectOutFollowFader, Qt::QueuedConnection);
    connect(directOut("mDirectOutFollowMute"), &cSwitchControlDriverWrapper::Pressed, this,
            &cFXStrips::DirectOutFollowMute, Qt::QueuedConnection);
    // The connections report later presses only, so the three texts are filled once from the
    // present states. These calls write to mDirectOutTexts of every unit and therefore have to
    // come after the build loop.
    DirectOutSource(DirectOutState("mDirectOutSource"));
    DirectOutFollowFader(DirectOutState("mDirectOutFollowFader"));
    DirectOutFollowMute(DirectOutState("mDirectOutFollowMute"));
    // Needs the meters that BuildUnit created and set up. Units without a source or destination
    // simply end up with unlinked meters.
    for (UBYTE n = 0; n < kUnits; ++n)
    {
        LinkInputMeters(n);
        LinkOutputMeters(n);
    }
}

cFXStrips::~cFXStrips() = default;

// A missing state object reads as 0, which the texts then show as the first tap point, Post
// PreAmp, or as OFF.
UBYTE cFXStrips::DirectOutState(const char* row) const
{
    const auto* state = mDirectOutRows->Get<cSwitchState>(row);
    return state ? state->GetCurrentState() : 0;
}

// The index order is tap point, follow fader, follow mute, the same as in mDirectOutTexts. Gives
// null for an index outside 0 to 2, or when the row's binding is not a switch driver wrapper.
cSwitchControlDriverWrapper* cFXStrips::GetDirectOutDriver(int index) const
{
    static const char* const kStates[] = {"mDirectOutSource", "mDirectOutFollowFader", "mDirectOutFollowMute"};
    return index >= 0 && index < 3 ? dynamic_cast<cSwitchControlDriverWrapper*>(mDirectOutRows->Binding(kStates[index]))
                                   : nullptr;
}

// Every unit's rows get the same follower, so it has to tell from what it is handed which unit's
// control it is serving.
void cFXStrips::SetFollower(const tFormRowFollower& follower)
{
    for (sUnitStrips& s : mStrips)
    {
        s.mRows->SetFollower(follower);
    }
}

// The filter chooses which of the unit's rows are handled, which lets a caller refresh the send
// controls without touching the return ones. A unit out of range is ignored.
void cFXStrips::Follow(UBYTE unit, const std::function<bool(const sFormRow&)>& rows)
{
    if (unit < kUnits)
    {
        mStrips[unit].mRows->Follow(FORM_FOLLOW_UNIT, rows);
    }
}

// Null when there is no rack, and whatever the rack returns otherwise. Callers read null as a unit
// without routing: they either return early or carry on with a single source and target type 0.
cFXUnit* cFXStrips::Unit(UBYTE unit) const
{
    return mRack ? mRack->GetFXUnit(unit) : nullptr;
}

// The rows must be created first, since everything after that looks its widgets up by row name.
// The pointers are stored in the unit's sUnitStrips, and most are later used without a null check,
// so a row this method looks up cannot be dropped from the table alone.
void cFXStrips::BuildUnit(UBYTE unit, QWidget* page, cExternalControllerInterface* controller)
{
    sUnitStrips& s = mStrips[unit];
    sFormRowContext context;
    // Units count from 0 in the code and from 1 in driver names, so unit 0 drives "FXSend 1
    // Control" and the like.
    context.mNumber = unit + 1;
    context.mEnginePrefix = EnginePrefix();
    context.mManager = controller;
    s.mRows = new cFormRows(kTable, page, context);
    // The faders' texts: the value texts around each.
    const struct
    {
        const char* mHolder;
        const char* mFader;
    } faders[] = {{"mSendFaderValue", "mSendFaderControl"}, {"mReturnFader", "mReturnFaderControl"}};
    for (const auto& fader : faders)
    {
        auto* holder = s.mRows->Get<cWidgetWithValue>(fader.mHolder);
        auto* driver = dynamic_cast<cUserControlDriverWrapper*>(s.mRows->Binding(fader.mFader));
        // Both casts can give null. A fader row whose binding is not a user control wrapper leaves
        // its holder without value texts.
        if (holder && driver)
        {
            holder->Setup(s.mRows->Get<cFaderWidget>(fader.mFader), driver->GetDriverQObject(), SharedTextStyle(kValue),
                          4, 1);
            holder->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
        }
    }
    for (int p = 0; p < PANEL_COUNT; ++p)
    {
        s.mPanels[p] = s.mRows->Get<cStyledPanel>(kPanelRows[p]);
    }
    MakeSendStrip(s);
    MakeReturnStrip(s);

    s.mCurrentMixTitle = s.mRows->Get<cTextDisplay>("mCurrentMixTitle");
    s.mCurrentMixName = s.mRows->Get<cTextDisplay>("mCurrentMixName");
    s.mSendLevel = s.mRows->Get<cLabeledComponent>("mSendLevel");

    // The longest possible result, for unit 255, is "FXInsert 256 Control" with 20 characters,
    // well inside the buffer.
    char prefix[64];
    std::snprintf(prefix, sizeof prefix, "FXInsert %d Control", unit + 1);
    s.mInsertFirstName = s.mRows->Get<cTextDisplay>("mInsertFirstName");
    s.mInsertSecondName = s.mRows->Get<cTextDisplay>("mInsertSecondName");
    s.mInsertIn = s.mRows->Get<cSwitchWidget>("mInsertIn");
    s.mInsertSecondIn = s.mRows->Get<cSwitchWidget>("mInsertSecondIn");
    for (cSwitchWidget* in : {s.mInsertIn, s.mInsertSecondIn})
    {
        // The engine state means bypassed when it is non-zero, as InsertStateChanged shows, while
        // the key is labelled IN. Without the inversion the key would appear active while the
        // insert is bypassed.
        in->SetInvertedDisplay(true);
        LabelSwitch(in, cUICommonTr::tr("IN", "Processing control"));
    }
    s.mBypassText = s.mRows->Get<cTextDisplay>("mBypassText");
    s.mInsertSendMeter = s.mRows->Get<cStereoReadyMeterContainer>("mInsertSendMeter");
    s.mInsertSecondSendMeter = s.mRows->Get<cStereoReadyMeterContainer>("mInsertSecondSendMeter");
    s.mInsertReturnMeter = s.mRows->Get<cStereoReadyMeterContainer>("mInsertReturnMeter");
    s.mInsertSecondReturnMeter = s.mRows->Get<cStereoReadyMeterContainer>("mInsertSecondReturnMeter");
    s.mRows->Get<cRotaryWidget>("mDryWetRotary")->SetRotarySize(1);
    new cPermissionBlockingWidget(s.mPanels[PANEL_INSERT_IN], kPatchbayPermission);

    struct sMeterName
    {
        cStereoReadyMeterContainer* mMeter;
        const char* mPrefix;
        const char* mItem;
    };
    // Kept as named locals because the table below stores bare pointers into them; a temporary
    // would be gone before the loop reads it.
    const QByteArray send = QByteArray("FXSend ") + QByteArray::number(unit + 1) + " Control";
    const QByteArray ret = QByteArray("FXReturn ") + QByteArray::number(unit + 1) + " Control";
    const QByteArray ins = QByteArray(prefix);
    const sMeterName meters[] = {{s.mSendMeter, send.constData(), "Meter"},
                                 {s.mReturnMeter, ret.constData(), "Meter"},
                                 {s.mInsertSendMeter, ins.constData(), "Send Meter"},
                                 {s.mInsertSecondSendMeter, ins.constData(), "Send Second Meter"},
                                 {s.mInsertReturnMeter, ins.constData(), "Return Meter"},
                                 {s.mInsertSecondReturnMeter, ins.constData(), "Return Second Meter"}};
    for (const sMeterName& m : meters)
    {
        // The temporary name lives until Setup returns. All six meters get the same scale
        // arguments, so levels compare directly between strips.
        m.mMeter->Setup(DriverName(m.mPrefix, m.mItem).constData(), 0xD000, 0, 0x7FFF, 0xFD00);
    }
}

// Collects the send widgets that UpdateRoutingLayout later shows, hides or moves one by one
// depending on the kind of source.
void cFXStrips::MakeSendStrip(sUnitStrips& s)
{
    s.mSendName = s.mRows->Get<cTextDisplay>("mSendName");
    s.mSendPAFL = s.mRows->Get<cLabeledComponent>("mSendPAFL");
    s.mSendMute = s.mRows->Get<cLabeledComponent>("mSendMute");
    s.mSendMeter = s.mRows->Get<cStereoReadyMeterContainer>("mSendMeter");
    s.mSendFader = s.mRows->Get<cLabeledComponent>("mSendFader");
    // Fetched because the caption changes at run time: it reads Trim for a direct output and is
    // blank otherwise. It relies on mSendFader having been assigned on the line before.
    s.mSendFaderCaption = LabelOf(s.mSendFader);
    // The order is fixed: DirectOutSource writes entry 0, DirectOutFollowFader entry 1 and
    // DirectOutFollowMute entry 2.
    s.mDirectOutTexts = {s.mRows->Get<cTextDisplay>("mDirectOutSource"),
                         s.mRows->Get<cTextDisplay>("mDirectOutFollowFader"),
                         s.mRows->Get<cTextDisplay>("mDirectOutFollowMute")};
}

// The name and the amber note are made in code because the two share one area through a
// cTwinTextLayout. ConnectUnit fills the name, and ApplyReturnLayout fills the note when the unit
// has several destinations.
void cFXStrips::MakeReturnStrip(sUnitStrips& s)
{
    QWidget* area = s.mRows->Widget("mReturnNameArea");
    area->setAutoFillBackground(false);
    s.mReturnName = new cTextDisplay(QString(), SharedTextStyle(kTitle), area);
    s.mReturnNote = new cTextDisplay(QString(), SharedTextStyle(kNote), area);
    auto* names = new cTwinTextLayout(area);
    names->SetWidgets(s.mReturnName, s.mReturnNote, Qt::AlignLeft);

    s.mPEQIn = s.mRows->Get<cSwitchableColouredPanel>("mPEQIn");
    // The engine binding belongs to the mPEQIn frame around this button. A press of the button
    // goes to mPEQMapper instead, together with the unit index.
    s.mPEQButton = s.mRows->Get<cSwitchWidget>("mPEQButton");
    LabelSwitch(s.mPEQButton, cUICommonTr::tr("PEQ", "Processing control"));

    s.mReturnPAFL = s.mRows->Get<cLabeledComponent>("mReturnPAFL");
    s.mReturnMute = s.mRows->Get<cLabeledComponent>("mReturnMute");
    s.mReturnMeter = s.mRows->Get<cStereoReadyMeterContainer>("mReturnMeter");
    s.mReturnFader = s.mRows->Get<cWidgetWithValue>("mReturnFader");
}

// QSignalMapper identifies the unit by the sending widget, so setMapping has to be called for the
// same object that is connected to map. Must run after BuildUnit, which sets the button pointers.
void cFXStrips::MakeDrivers(UBYTE unit)
{
    sUnitStrips& s = mStrips[unit];
    mPEQMapper->setMapping(s.mPEQButton, unit);
    connect(s.mPEQButton, &cSwitchWidget::Pressed, mPEQMapper, QOverload<>::of(&QSignalMapper::map));
    mInsertMapper->setMapping(s.mInsertIn, unit);
    // Listens to the state change and not to the press, so the bypass text also follows changes
    // that do not come from a touch. The second insert key is not mapped, as the text is hidden
    // when there are two sources.
    connect(s.mInsertIn, &cSwitchWidget::StateChangedSignal, mInsertMapper, QOverload<>::of(&QSignalMapper::map));
    InsertStateChanged(unit);
}

// Sets the current names, then lets the unit's signals update them. Only names are followed this
// way; panels and meters wait for the routing and link methods to be called. Without a unit the
// names are not filled in.
void cFXStrips::ConnectUnit(UBYTE unit)
{
    cFXUnit* fx = Unit(unit);
    if (!fx)
    {
        return;
    }
    sUnitStrips& s = mStrips[unit];
    s.mSendName->SetText(fx->GetFirstInputSourceName());
    s.mInsertFirstName->SetText(fx->GetFirstInputSourceName());
    s.mInsertSecondName->SetText(fx->GetSecondInputSourceName());
    s.mReturnName->SetText(fx->GetFirstOutputDestinationName());
    // The first source name feeds two labels, one in the send strip and one in the insert strip,
    // since the same input appears in either layout.
    connect(fx, &cFXUnit::FirstRecievePointNameChanged, s.mSendName, &cTextDisplay::SetText);
    connect(fx, &cFXUnit::FirstRecievePointNameChanged, s.mInsertFirstName, &cTextDisplay::SetText);
    connect(fx, &cFXUnit::SecondRecievePointNameChanged, s.mInsertSecondName, &cTextDisplay::SetText);
    connect(fx, &cFXUnit::FirstSendPointNameChanged, s.mReturnName, &cTextDisplay::SetText);
}

// The index is used unchecked, so callers must pass a unit below kUnits.
void cFXStrips::HideAll(UBYTE unit)
{
    for (cStyledPanel* panel : mStrips[unit].mPanels)
    {
        panel->hide();
    }
}

// Swaps the unit to its four insert panels. The send panel and the insert-in panel both start at
// 155, 400, so the first group has to be hidden or the two would lie on top of each other.
void cFXStrips::ApplyInsertLayout(UBYTE unit)
{
    sUnitStrips& s = mStrips[unit];
    for (int p = PANEL_SEND; p <= PANEL_CURRENT_MIX; ++p)
    {
        s.mPanels[p]->hide();
    }
    for (int p = PANEL_INSERT_IN; p < PANEL_COUNT; ++p)
    {
        s.mPanels[p]->show();
    }
    cFXUnit* fx = Unit(unit);
    const bool two = fx && fx->HasTwoSeparateInputSources();
    // With two sources the first key sits at y 45 and the second, from the table, at 112. A single
    // key moves down to 60.
    s.mInsertIn->move(45, two ? 45 : 60);
    // The text occupies y 110 to 128 and the second key y 112 to 147, so the two must never be
    // visible together.
    s.mBypassText->setVisible(!two);
    for (QWidget* second : std::initializer_list<QWidget*>{s.mInsertSecondName, s.mInsertSecondIn,
                                                           s.mInsertSecondSendMeter, s.mInsertSecondReturnMeter})
    {
        second->setVisible(two);
    }
}

// Decides by the type of the first destination. A channel or an FX return input shows PAFL, meter,
// mute and fader, and the PEQ frame is added for FX return inputs. It changes controls inside the
// panel but never the panel's own visibility.
void cFXStrips::ApplyReturnLayout(UBYTE unit)
{
    sUnitStrips& s = mStrips[unit];
    cFXUnit* fx = Unit(unit);
    s.mReturnNote->SetText(fx && fx->HasMultipleOutputDestinations() ? QStringLiteral(" (Multiple)") : QString());
    // Without a unit the type counts as 0, which is not in the channel list below.
    const int d = fx ? static_cast<int>(fx->GetFirstOutputDestinationTarget().mTargetType) : 0;
    const bool toChannel = d == 1 || d == 14 || d == 15 || d == 17 || d == 18 || d == 20 || d == 21 || d == 22;
    const bool toReturn = d == TARGET_FX_RETURN_INPUTS;
    for (QWidget* control :
         std::initializer_list<QWidget*>{s.mReturnPAFL, s.mReturnMeter, s.mReturnMute, s.mReturnFader})
    {
        control->setVisible(toChannel || toReturn);
    }
    s.mPEQIn->setVisible(toReturn);
}

// Shows the strips of the selected unit and hides those of the others. Expanded IO hides
// everything, an owned send or return source brings up the first three panels, and an owned insert
// send brings up the four insert panels. If the first input is muted or has no owner, the second
// input decides.
void cFXStrips::UpdateRoutingLayout(UBYTE selected)
{
    for (UBYTE n = 0; n < kUnits; ++n)
    {
        if (n != selected)
        {
            HideAll(n);
        }
    }
    cFXUnit* fx = Unit(selected);
    // The other units are already hidden at this point, so a selected value of kUnits or more
    // leaves no strip showing.
    if (selected >= kUnits || !fx)
    {
        return;
    }
    sUnitStrips& s = mStrips[selected];
    const cAudioSendPoint* first = fx->GetFirstInputSource();
    // A missing source is treated as a muted channel, so both take the branch that looks at the
    // second input.
    const int kind = first ? static_cast<int>(first->GetType()) : static_cast<int>(SOURCE_MUTED_CHANNEL);
    const eAudioPointParentType owner = first ? first->GetParentType() : PARENT_NONE;
    if (fx->IsExpandedIO())
    {
        HideAll(selected);
    }
    else if (kind != SOURCE_MUTED_CHANNEL && IsOwned(owner))
    {
        if (IsSendReturnSource(kind))
        {
            for (int p = PANEL_INSERT_IN; p < PANEL_COUNT; ++p)
            {
                s.mPanels[p]->hide();
            }
            const bool direct = kind == SOURCE_DIRECT_OUTPUT;
            const bool fromUnit = kind == 24;
            const bool fromSocket = kind <= 2;
            // A bus is what remains after direct outputs, unit sources (24) and socket sources (up
            // to 2). Only a bus has PAFL and mute. Kind 24 therefore keeps just its meter, and
            // kind 1 shows neither meter nor fader.
            const bool bus = !direct && !fromUnit && !fromSocket;
            s.mSendPAFL->setVisible(bus);
            s.mSendMute->setVisible(bus);
            if (bus)
            {
                s.mSendPAFL->move(13, 107);
            }
            // The direct-output texts start at x 10 and are 128 wide, ending at 138. The meter
            // moves to 140 to clear them; at its usual 75 it would cut through the texts.
            s.mSendMeter->move(direct ? 140 : 75, 22);
            s.mSendMeter->setVisible(!fromSocket);
            for (cTextDisplay* text : s.mDirectOutTexts)
            {
                text->setVisible(direct);
            }
            s.mSendFaderCaption->SetText(direct ? cUICommonTr::tr("Trim", "Processing control") : QStringLiteral(" "));
            s.mSendFader->setVisible(direct || bus);
            // Settles the contents of the mix panel before the loop below shows it, as the panel
            // itself appears even when the mix controls do not.
            UpdateCurrentMixSendVisibility(selected);
            for (int p = PANEL_SEND; p <= PANEL_CURRENT_MIX; ++p)
            {
                s.mPanels[p]->show();
            }
        }
        else if (IsInsertSend(kind))
        {
            ApplyInsertLayout(selected);
        }
    }
    else
    {
        // An insert send may be patched to the second input alone, and the unit still needs its
        // insert panels then.
        const cAudioRecievePoint* second = fx->GetAudioRecievePoint(1);
        const cAudioSendPoint* source = second ? second->GetSendPoint() : nullptr;
        if (source && IsInsertSend(source->GetType()) && IsOwned(source->GetParentType()))
        {
            ApplyInsertLayout(selected);
        }
        else
        {
            HideAll(selected);
        }
    }
    // Runs in every case, even after HideAll. That is harmless to the layout, because making a
    // child visible does not show it while its panel is hidden.
    ApplyReturnLayout(selected);
}

// Also usable on its own when the current mix changes. mCurrentMixQualifies must be up to date
// before the call, since the method only reads it.
void cFXStrips::UpdateCurrentMixSendVisibility(UBYTE selected)
{
    if (selected >= kUnits)
    {
        return;
    }
    sUnitStrips& s = mStrips[selected];
    cFXUnit* fx = Unit(selected);
    const int d = fx ? static_cast<int>(fx->GetFirstOutputDestinationTarget().mTargetType) : 0;
    // Not the same list as toChannel in ApplyReturnLayout: type 3 counts here, while 17, 18 and 20
    // to 22 do not. A return to type 17, for example, has its fader but no send level.
    const bool feedsChannel = d == 1 || d == 3 || d == 14 || d == 15;
    const bool show = mCurrentMixQualifies && feedsChannel;
    s.mCurrentMixTitle->setVisible(show);
    s.mCurrentMixName->setVisible(show);
    s.mSendLevel->setVisible(show);
    // Without its controls the strip says why: no mix selected for sends, or a return that reaches no channel.
    QString words;
    // Tested first, so when both conditions fail the strip names the missing mix and not the
    // return.
    if (!mCurrentMixQualifies)
    {
        words = QCoreApplication::translate("cFXForm", "Current Mix: no aux or FX send selected");
    }
    else if (!feedsChannel)
    {
        words = QCoreApplication::translate("cFXForm", "Current Mix: this return feeds no channel");
    }
    PanelStateWords::Show(s.mPanels[PANEL_CURRENT_MIX], words);
}

// Relinks the input-side meters from the present first input. Old links are removed before
// anything else is decided, so a meter cannot go on showing a source that has been unpatched. With
// no source they stay unlinked.
void cFXStrips::LinkInputMeters(UBYTE unit)
{
    cFXUnit* fx = Unit(unit);
    if (!fx)
    {
        return;
    }
    sUnitStrips& s = mStrips[unit];
    const cAudioRecievePoint* input = fx->GetAudioRecievePoint(0);
    const cAudioSendPoint* source = input ? input->GetSendPoint() : nullptr;
    const auto kind = source ? source->GetType() : SOURCE_MUTED_CHANNEL;
    const bool stereo = source && cFXUnit::IsStereoSource(kind, source->GetNumber());
    s.mSendMeter->SetStereo(stereo);
    s.mInsertSendMeter->SetStereo(stereo);
    s.mSendMeter->UnlinkMeters();
    s.mInsertSendMeter->UnlinkMeters();
    s.mInsertSecondSendMeter->UnlinkMeters();
    if (!source)
    {
        return;
    }
    if (IsInsertSend(kind))
    {
        // A stereo source uses one two-sided meter from the left point. Two separate mono sources
        // use two meters, left and right. A single mono source has a meter point of its own.
        if (stereo)
        {
            LinkMeter(s.mInsertSendMeter, METER_FX_SEND_LEFT, unit);
        }
        else if (fx->HasTwoSeparateInputSources())
        {
            LinkMeter(s.mInsertSendMeter, METER_FX_SEND_LEFT, unit);
            LinkMeter(s.mInsertSecondSendMeter, METER_FX_SEND_RIGHT, unit);
        }
        else
        {
            LinkMeter(s.mInsertSendMeter, METER_FX_SEND_MONO, unit);
        }
        return;
    }
    const eAudioPointParentType owner = source->GetParentType();
    // For a unit's own output or a channel's direct output the level is taken at the FX send.
    // Other channel sources show the channel's main meter below, and a socket source gets no link.
    if (owner == PARENT_FX_UNIT || (owner == PARENT_CHANNEL && kind == SOURCE_DIRECT_OUTPUT))
    {
        LinkMeter(s.mSendMeter, s.mSendMeter->IsStereo() ? METER_FX_SEND_LEFT : METER_FX_SEND_MONO, unit);
    }
    else if (owner == PARENT_CHANNEL)
    {
        if (auto* channel = dynamic_cast<cChannel*>(source->GetParent()))
        {
            s.mSendMeter->LinkToMeterPoint(channel->GetMainMeterPoint(), 0, false);
        }
    }
}

// The output-side counterpart of LinkInputMeters, working from the first destination only; further
// destinations do not affect the meters.
void cFXStrips::LinkOutputMeters(UBYTE unit)
{
    cFXUnit* fx = Unit(unit);
    if (!fx)
    {
        return;
    }
    sUnitStrips& s = mStrips[unit];
    const cAudioRecievePoint* destination = fx->GetFirstOutputDestination();
    const auto kind = destination ? destination->GetType() : INVALID_TARGET;
    const bool stereo = destination && cFXUnit::IsStereoTarget(kind, destination->GetNumber());
    s.mReturnMeter->SetStereo(stereo);
    s.mInsertReturnMeter->SetStereo(stereo);
    s.mReturnMeter->UnlinkMeters();
    s.mInsertReturnMeter->UnlinkMeters();
    s.mInsertSecondReturnMeter->UnlinkMeters();
    if (!destination)
    {
        return;
    }
    // Insert returns are the input insert return and types 4 to 13. The first meter takes the left
    // point even for a single mono return, unlike the send side with its mono point. Whether a
    // second meter is linked depends on the unit's inputs, matching the test by which
    // ApplyInsertLayout shows it.
    if (kind == TARGET_INPUT_INSERT_RETURNS || (kind >= 4 && kind <= 13))
    {
        LinkMeter(s.mInsertReturnMeter, METER_FX_RETURN_PRE_FADE_PRE_EQ_LEFT, unit);
        if (!stereo && fx->HasTwoSeparateInputSources())
        {
            LinkMeter(s.mInsertSecondReturnMeter, METER_FX_RETURN_PRE_FADE_PRE_EQ_RIGHT, unit);
        }
    }
    else if (destination->GetParentType() == PARENT_CHANNEL)
    {
        // A parent that turns out not to be a cChannel leaves the meter unlinked.
        if (auto* channel = dynamic_cast<cChannel*>(destination->GetParent()))
        {
            s.mReturnMeter->LinkToMeterPoint(channel->GetMainMeterPoint(), 0, false);
        }
    }
}

// The setting is global, so every unit's text is rewritten, hidden or not. Value 2 gives "Source:
// Post Gate" before translation, and a value of 8 or more leaves the name blank.
void cFXStrips::DirectOutSource(UBYTE value)
{
    const QString tap =
        value < 8 ? QCoreApplication::translate("Audio Source Points", kTapPointNames[value]) : QString();
    const QString text = tr("Source: %1", "%1:Direct out source").arg(tap);
    for (sUnitStrips& s : mStrips)
    {
        s.mDirectOutTexts[0]->SetText(text);
    }
}

// Any non-zero value reads as ON.
void cFXStrips::DirectOutFollowFader(UBYTE value)
{
    const QString state = value ? cUICommonTr::tr("ON", "Button label") : cUICommonTr::tr("OFF", "Button label");
    for (sUnitStrips& s : mStrips)
    {
        s.mDirectOutTexts[1]->SetText(tr("Follow Fader: %1", "%1:'OFF'/'ON'").arg(state));
    }
}

// Works like DirectOutFollowFader but writes the third text.
void cFXStrips::DirectOutFollowMute(UBYTE value)
{
    const QString state = value ? cUICommonTr::tr("ON", "Button label") : cUICommonTr::tr("OFF", "Button label");
    for (sUnitStrips& s : mStrips)
    {
        s.mDirectOutTexts[2]->SetText(tr("Follow Mute: %1", "%1:'OFF'/'ON'").arg(state));
    }
}

// Takes an int because that is what mappedInt delivers, and checks it before using it as an index.
// A non-zero state of the first insert key means bypassed. ApplyInsertLayout decides whether the
// text is visible at all.
void cFXStrips::InsertStateChanged(int unit)
{
    if (unit < 0 || unit >= kUnits)
    {
        return;
    }
    sUnitStrips& s = mStrips[unit];
    s.mBypassText->SetText(s.mInsertIn->GetCurrentState() ? tr("Insert Bypassed") : QStringLiteral(" "));
}

// Written to all units, so selecting another one needs no refresh of the name. Whether it shows is
// up to UpdateCurrentMixSendVisibility.
void cFXStrips::SetCurrentMixName(const QString& text)
{
    for (sUnitStrips& s : mStrips)
    {
        s.mCurrentMixName->SetText(text);
    }
}
