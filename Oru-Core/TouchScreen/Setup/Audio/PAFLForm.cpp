/*
 * Builds the PAFL setup page from a constant table of rows, most of which bind themselves to
 * engine or surface parameters. The constructor adds what the table can't express: the layout of
 * the mains, the talk source editor, the delay units menu, the permission blocker and the extra
 * delay and meter links. After that the page is driven by signals: a new mixer configuration
 * rebuilds the mains columns, the source editor reports what the pre-amp panel should show, and
 * the units menu changes how the delay is displayed. The methods share mRows and look controls up
 * in it by row name, so it has to exist before the rest.
 */
#include "Oru-Core/TouchScreen/Setup/Audio/PAFLForm.h"

#include "Common/AddressBook/ConsoleObjectNames.h"
#include "Common/AddressBook/EngineObjectNameTable.h"
#include "Common/AddressBook/EngineObjectNames.h"
#include "Common/AddressBook/EngineParameters.h"
#include "Common/AddressBook/SurfaceParameters.h"
#include "Common/Shared/MeteringUtility.h"
#include "Common/Shared/MixerConfigurationSettings.h"
#include "Common/Shared/TextStyles.h"
#include "KivNet/Core/LogRoutines.h"
#include "KivNet/Core/RegistryRouter.h"
#include "Oru-Core/Components/Binding/ExponentSwitcher.h"
#include "Oru-Core/Components/Binding/TranslationContexts.h"
#include "Oru-Core/Components/Binding/UserControlDriverWrapper.h"
#include "Oru-Core/Components/Binding/ValueInterpreterQObject.h"
#include "Oru-Core/Components/Controls/LabeledComponent.h"
#include "Oru-Core/Components/Controls/SwitchWidget.h"
#include "Oru-Core/Components/Controls/ValueWidget.h"
#include "Oru-Core/Components/Frames/FormRows.h"
#include "Oru-Core/Components/Frames/FormShell.h"
#include "Oru-Core/Components/Frames/ListSelectionPopup.h"
#include "Oru-Core/Components/Frames/ListSelectionWidget.h"
#include "Oru-Core/Components/Frames/PanelStateWords.h"
#include "Oru-Core/Components/Frames/PermissionBlockingWidget.h"
#include "Oru-Core/Components/Frames/SouthToolbarContextMenu.h"
#include "Oru-Core/Components/Frames/StyledPanel.h"
#include "Oru-Core/Components/Lists/ListboxWidget.h"
#include "Oru-Core/Components/Meters/MeterWidget.h"
#include "Oru-Core/Components/Pictures/SwitchStyle.h"
#include "Oru-Core/Components/Pictures/TextDisplay.h"
#include "Oru-Core/Components/Services/ExternalControllerManagerBase.h"
#include "Oru-Core/Components/Services/OruUIUtility.h"
#include "Oru-Core/Holder/OruUIManagerHolder.h"
#include "Oru-Core/TouchScreen/Forms/DelayUnitsForm.h"
#include "Oru-Core/TouchScreen/Forms/FormRowHelpers.h"
#include "Oru-Core/TouchScreen/Forms/UnitStatus.h"
#include "Oru-Core/UIModel/Channels/AudioRecievePoint.h"
#include "Oru-Core/UIModel/Channels/AudioSendPoint.h"
#include "Oru-Core/UIModel/Channels/AudioSendRecievePointManager.h"
#include "Oru-Core/UIModel/Channels/ChannelManager.h"
#include "Oru-Core/UIModel/Channels/ChannelModelConfiguration.h"
#include "Oru-Core/UIModel/Channels/ChannelSelectorBlocks.h"
#include "Oru-Core/UIModel/Channels/Socket.h"
#include "Oru-Core/UIModel/Channels/SocketManager.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

#include <string>

namespace
{
using namespace FormRow;

constexpr auto kAudioSettings = static_cast<eUserPermissions>(0);
constexpr int kActivePanel = 8;
// The pre-amp panel starts in this style, and SourceShown swaps it for kActivePanel while a source
// is routed. The trim and delay panel keeps it.
constexpr int kInactivePanel = 3;
constexpr int kInnerPanel = 6;
constexpr int kLabelStyle = TEXT_STYLE_SWISS_BLACK_CONDENSED_14_WHITE;
constexpr int kSmallStyle = TEXT_STYLE_SWISS_BLACK_CONDENSED_12_WHITE;
constexpr int kValueStyle = TEXT_STYLE_SWISS_BLACK_CONDENSED_16_WHITE;
// Shared by the PFL trim and the mains gains, though their ranges differ: the trim starts at
// 0x6800, the gains at 0x5800, and both end at 0x8000.
constexpr sKivCCFormat kTrimFormat{4, 1, 0};

// One attenuator serves two controls of the page: its mute is the talk switch and its gain is the
// trim field.
constexpr const char* kTalkAttenuator = ObjectNameFormat(OBJECT_EXTERNAL_TALK_ATTENUATOR);
constexpr const char* kMainGains = ObjectNameFormat(OBJECT_MAIN_PAFL_GAINS);
constexpr const char* kDCAs = ObjectNameFormat(OBJECT_DCA_LEVELS_AND_MUTES);
constexpr const char* kBanks = sConsoleObjectNames::kBankSwitcherManager;
constexpr UWORD kDelayParameter = sDelayParameters::P_DELAY;
constexpr UWORD kMaximumDelay = 8188; // samples, not a method
// The PFL delay of the first PFL bus (made before the rows below, which name it).
const std::string kPFLDelay = ObjectName(OBJECT_PFL_DELAY, 0);
constexpr UWORD kIEMToHeadphones = PARAMETER_BASE + sChannelMapperParameters::P_IEM_TO_HEADPHONES;

// The link runs both ways, so the control follows changes made elsewhere as well as sending its
// own. Switches leave the format and range at their defaults; value fields pass their own.
constexpr sFormRowBinding Engine(eFormRowDriver driver, const char* name, const char* object, UWORD parameter,
                                 sKivCCFormat format = {}, UWORD minimum = 0, UWORD maximum = 0)
{
    return {driver, name, object, parameter, FORM_LINK_BOTH_WAYS, true, format, minimum, maximum, 0, 0};
}
// A row whose range and format are its parameter's own.
constexpr sFormRowBinding Described(eFormRowDriver driver, const char* name, const char* object,
                                    const sParameterDescriptor& parameter)
{
    // Taking range and format from the descriptor keeps the field in step with the parameter's
    // definition, with no second copy of the limits here.
    return Engine(driver, name, object, parameter, parameter.mFormat, parameter.WireMinimum(),
                  parameter.WireMaximum());
}
// For the surface's bank switcher options, which are all switches. Apart from the driver being
// fixed, it differs from Engine in the flag after the link direction, which is false here.
constexpr sFormRowBinding Surface(const char* name, const char* object, UWORD parameter)
{
    return {FORM_DRIVER_SWITCH, name, object, parameter, FORM_LINK_BOTH_WAYS, false, {}, 0, 0, 0, 0};
}
// Only the height on the panel varies. A label ends at x 242 (12 + 230), which leaves it clear of
// the option switches at x 289 and 295.
constexpr sFormRow OptionLabel(const char* name, const char* parent, int y, const char* text)
{
    return {name, FORM_ROW_TEXT, parent, 12, y, 230, 30, kLabelStyle, text, nullptr, FORM_ROW_ALIGN_LEFT, {}, nullptr};
}
constexpr sFormRow Option(const char* name, const char* parent, int x, int y, sFormRowBinding binding)
{
    return {name, FORM_ROW_SWITCH, parent, x, y, 70, 30, BUTTON_STYLE, nullptr, nullptr, FORM_ROW_FIXED_SIZE,
            binding, nullptr};
}
constexpr sFormRow Labelled(const char* name, const char* parent, int x, int y, int width, int height,
                            const char* label)
{
    return {name, FORM_ROW_LABELLED, parent, x, y, width, height, kSmallStyle, label, nullptr, 0, {}, nullptr};
}
// Position 0, 0 is relative to the labelled frame named as parent, so the frame's row decides
// where the field appears on the page.
constexpr sFormRow Field(const char* name, const char* parent, sFormRowBinding binding = {})
{
    return {name, FORM_ROW_VALUE, parent, 0, 0, 70, 40, kValueStyle, nullptr, nullptr, FORM_ROW_FIXED_SIZE, binding,
            nullptr};
}
constexpr sFormRow Key(const char* name, const char* parent, int style, sFormRowBinding binding = {})
{
    return {name, FORM_ROW_SWITCH, parent, 0, 0, 60, 35, style, nullptr, nullptr, FORM_ROW_FIXED_SIZE, binding,
            nullptr};
}

// The row argument goes unused because the meter needs nothing from it; the parameter is there to
// fit the factory signature that Made expects. The ends of the scale are written as multiples of
// 256, from -90 to 2.
QWidget* MakeMeter(QWidget* parent, const sFormRow&)
{
    auto* meter = new cMeterWidget(parent);
    meter->Setup("PAFL Ext Ip Source Trim Meter", GAIN(-90 * 256), GAIN(2 * 256), 0, nullptr, GAIN(0x7FFF),
                 GAIN(-768));
    return meter;
}


// Left: the options and the PFL trim and delay. Right: mains to PAFL, the external input's source, its pre-amp.
const sFormRow kRows[] = {
    Panel("mSettingsPanel", nullptr, 0, 0, 385, 345, kActivePanel),
    OptionLabel("mAdditiveModeLabel", "mSettingsPanel", 40, QT_TRANSLATE_NOOP("cPAFLForm", "Additive Mode")),
    Option("mAdditiveModeSwitch", "mSettingsPanel", 295, 40,
           Engine(FORM_DRIVER_SWITCH, "PAFL Additive Mode Switch", kDCAs,
                  sDCALevelsAndMutesParameters::PARAM_PAFL_ADDITIVE)),
    OptionLabel("mIEMToHeadphonesLabel", "mSettingsPanel", 74,
                QT_TRANSLATE_NOOP("cPAFLForm", "IEM Mix To Headphones")),
    Option("mIEMToHeadphonesSwitch", "mSettingsPanel", 295, 74,
           Engine(FORM_DRIVER_SWITCH, "PAFL IEM To Headphones Switch", ObjectNameFormat(OBJECT_CHANNEL_MAPPER),
                  kIEMToHeadphones)),
    OptionLabel("mMixFollowsMixPAFLLabel", "mSettingsPanel", 108,
                QT_TRANSLATE_NOOP("cPAFLForm", "Mix Follows Mix PAFL")),
    Option("mMixFollowsMixPAFLSwitch", "mSettingsPanel", 295, 108,
           Surface("PAFL Mix Follows Mix PAFL Switch", kBanks, sBankSwitcherManagerParameters::kPAFLSelectsMix)),
    OptionLabel("mMixFollowsInputPAFLLabel", "mSettingsPanel", 142,
                QT_TRANSLATE_NOOP("cPAFLForm", "Mix Follows Input PAFL")),
    Option("mMixFollowsInputPAFLSwitch", "mSettingsPanel", 295, 142,
           Surface("PAFL Mix Follows Input PAFL Switch", kBanks, sBankSwitcherManagerParameters::kPAFLSelectsSource)),
    OptionLabel("mSelFollowsPAFLLabel", "mSettingsPanel", 176, QT_TRANSLATE_NOOP("cPAFLForm", "Sel Follows PAFL")),
    Option("mSelFollowsPAFLSwitch", "mSettingsPanel", 295, 176,
           Surface("PAFL Sel Follows PAFL Switch", kBanks, sBankSwitcherManagerParameters::kPAFLSelectsChannel)),
    OptionLabel("mDisablePAFLonSelLabel", "mSettingsPanel", 210,
                QT_TRANSLATE_NOOP("cPAFLForm", "Disable PFL on Sel")),
    Option("mDisablePAFLonSelSwitch", "mSettingsPanel", 295, 210,
           Engine(FORM_DRIVER_SWITCH, "PAFL Disable PFL SEL Switch", ObjectNameFormat(OBJECT_CHANNEL_SELECTOR),
                  ChannelSelectorMap::Method(ChannelSelectorMap::SEL_DISABLE_PFL))),
    Panel("mAFLPanel", "mSettingsPanel", 6, 248, 373, 88, kInnerPanel),
    OptionLabel("mOutputAFLLabel", "mAFLPanel", 8, QT_TRANSLATE_NOOP("cPAFLForm", "Output AFL")),
    Option("mOutputAFLSwitch", "mAFLPanel", 289, 8,
           Engine(FORM_DRIVER_SWITCH, "PAFL Output AFL Switch", kDCAs, sDCALevelsAndMutesParameters::PARAM_OUTPUT_AFL)),
    OptionLabel("mInputAFLLabel", "mAFLPanel", 48, QT_TRANSLATE_NOOP("cPAFLForm", "Input AFL")),
    Option("mInputAFLSwitch", "mAFLPanel", 289, 48,
           Engine(FORM_DRIVER_SWITCH, "PAFL Input AFL Switch", kDCAs, sDCALevelsAndMutesParameters::PARAM_INPUT_AFL)),

    Panel("mTrimDelayPanel", nullptr, 0, 350, 385, 110, kInactivePanel),
    Labelled("mTrim", "mTrimDelayPanel", 60, 20, 100, 70, QT_TRANSLATE_NOOP("cPAFLForm", "PFL Trim")),
    {"mTrimValue", FORM_ROW_VALUE, "mTrim", 0, 0, 90, 40, kValueStyle, nullptr, nullptr, FORM_ROW_FIXED_SIZE,
     Engine(FORM_DRIVER_LINEAR, "PAFL Trim TextField", ObjectNameFormat(OBJECT_MONITOR_MIXER),
            sMonitorMixerParameters::PARAM_PFL_TRIM, kTrimFormat, 0x6800, 0x8000),
     nullptr},
    Labelled("mDelay", "mTrimDelayPanel", 225, 20, 100, 70, QT_TRANSLATE_NOOP("cUICommonTr", "Delay")),
    {"mDelayValue", FORM_ROW_VALUE, "mDelay", 0, 0, 90, 40, kValueStyle, nullptr, nullptr, FORM_ROW_FIXED_SIZE,
     Engine(FORM_DRIVER_DELTA, "PAFL Delay TextField", kPFLDelay.c_str(), kDelayParameter, {9, 2, 0}, 0,
            kMaximumDelay),
     nullptr},

    Panel("mMainsToPAFLPanel", nullptr, 390, 0, 390, 170, kActivePanel),
    Text("mMainsToPAFLLeftLabel", nullptr, 0, 0, 90, 36, kSmallStyle, QT_TRANSLATE_NOOP("cPAFLForm", "PAFL Left"),
         UWORD(FORM_ROW_ALIGN_RIGHT | FORM_ROW_FIXED_SIZE)),
    Text("mMainsToPAFLRightLabel", nullptr, 0, 0, 90, 36, kSmallStyle,
         QT_TRANSLATE_NOOP("cPAFLForm", "PAFL Right"), UWORD(FORM_ROW_ALIGN_RIGHT | FORM_ROW_FIXED_SIZE)),
    Made("mMainsToPAFLHolder", nullptr, 0, 0, 0, 0, &MakePlainWidget),

    Panel("mExtIpToPAFLPanel", nullptr, 390, 175, 390, 158, kActivePanel),
    OptionLabel("mExtIpToPAFLLabel", "mExtIpToPAFLPanel", 38, QT_TRANSLATE_NOOP("cPAFLForm", "Ext Ip Talk To PAFL")),
    Option("mExtIpToPAFLSwitch", "mExtIpToPAFLPanel", 300, 38,
           Engine(FORM_DRIVER_SWITCH, "PAFL Ext Ip To PAFL Switch", kTalkAttenuator,
                  sDigitalAttenuatorParameters::kMute)),
    Panel("mExtIpSourcePanel", "mExtIpToPAFLPanel", 6, 72, 378, 80, kInnerPanel),
    {"mExtIpSourceSelect", FORM_ROW_LIST_SELECTION, "mExtIpSourcePanel", 8, 20, 140, 40, kSmallStyle, nullptr,
     cTalkSourceEditor::kSourceNames, FORM_ROW_SELECT_FIRST, TalkSourceRows::SourceList("PAFL Ext Ip Source Combo"),
     nullptr},
    Made("mExtIpSocketFrame", "mExtIpSourcePanel", 152, 0, 124, 80, &MakePlainWidget),
    Text("mExtIpSocketLabel", "mExtIpSocketFrame", 0, 2, 124, 15, kSmallStyle, nullptr),
    Value("mExtIpSocket", "mExtIpSocketFrame", 22, 18, 80, 40, kValueStyle, FORM_ROW_FIXED_SIZE),
    Text("mExtIpSocketDescription", "mExtIpSocketFrame", 0, 61, 124, 15, kSmallStyle, nullptr),
    Switch("mExtIpApplyButton", "mExtIpSourcePanel", 282, 6, 88, 30, LED_GREEN_STYLE,
           QT_TRANSLATE_NOOP("cUICommonTr", "Apply"), FORM_ROW_DISABLED),
    Switch("mExtIpCancelButton", "mExtIpSourcePanel", 282, 43, 88, 30, LED_RED_STYLE,
           QT_TRANSLATE_NOOP("cUICommonTr", "Cancel"), FORM_ROW_DISABLED),

    Panel("mExtIpPreampPanel", nullptr, 390, 338, 390, 122, kInactivePanel),
    Labelled("mExtIpGain", "mExtIpPreampPanel", 6, 40, 70, 62, QT_TRANSLATE_NOOP("cUICommonTr", "Gain")),
    Field("mExtIpGainValue", "mExtIpGain", TalkSourceRows::PreampGain("PAFL Ext Ip Source Gain Textfield")),
    Labelled("mExtIp48V", "mExtIpPreampPanel", 80, 40, 66, 62, QT_TRANSLATE_NOOP("cUICommonTr", "48V (Hold)")),
    Key("mExtIp48VSwitch", "mExtIp48V", ROUNDED_RED_STYLE,
        TalkSourceRows::PreampSwitch("PAFL Ext Ip Source Phantom Power Switch")),
    Labelled("mExtIpPad", "mExtIpPreampPanel", 148, 40, 66, 62, QT_TRANSLATE_NOOP("cUICommonTr", "PAD")),
    Key("mExtIpPadSwitch", "mExtIpPad", ROUNDED_GREEN_STYLE,
        TalkSourceRows::PreampSwitch("PAFL Ext Ip Source Pad Switch")),
    Labelled("mExtIpSceneRecall", "mExtIpPreampPanel", 214, 40, 90, 62,
             QT_TRANSLATE_NOOP("cUICommonTr", "Scene Recall")),
    Key("mExtIpSceneSafeSwitch", "mExtIpSceneRecall", ROUNDED_BLUE_STYLE,
        TalkSourceRows::PreampSwitch("PAFL Ext Ip Scene Safe Switch")),
    TalkSourceRows::PadExponentLink("mExtIpPadExponentLink", "PAFL Ext Ip Source Pad Exponent Switcher"),
    Labelled("mExtIpTrim", "mExtIpPreampPanel", 304, 40, 70, 62, QT_TRANSLATE_NOOP("cUICommonTr", "Trim")),
    Field("mExtIpTrimValue", "mExtIpTrim",
          Described(FORM_DRIVER_LINEAR, "PAFL Ext Ip Source Trim Textfield", kTalkAttenuator,
                    sDigitalAttenuatorParameters::kGain)),
    Made("mExtIpMeter", "mExtIpPreampPanel", 378, 36, 7, 80, &MakeMeter),
};
// The row names in kRows are keys: the constructor, SourceShown, the accessors and the talk source
// editor look controls up by these strings. A renamed row therefore has to be renamed there too,
// as the compiler can't notice a mismatch.
const sFormRowTable kTable = Table("PAFL", "cPAFLForm", kRows);

// One column of the mains to PAFL: the main's name over its left and right gains.
const sFormRow kColumnRows[] = {
    Text("mName", nullptr, 0, 0, 78, 22, kSmallStyle, nullptr),
    {"mLeft", FORM_ROW_VALUE, nullptr, 0, 24, 78, 36, kValueStyle, nullptr, nullptr, FORM_ROW_FIXED_SIZE,
     Engine(FORM_DRIVER_LINEAR, "Mains Ch%d To Left PAFL Textfield", kMainGains,
            sMainPAFLGainsParameters::P_FIRST_LEFT_GAIN, kTrimFormat, 0x5800, 0x8000),
     nullptr},
    {"mRight", FORM_ROW_VALUE, nullptr, 0, 62, 78, 36, kValueStyle, nullptr, nullptr, FORM_ROW_FIXED_SIZE,
     Engine(FORM_DRIVER_LINEAR, "Mains Ch%d To Right PAFL Textfield", kMainGains,
            sMainPAFLGainsParameters::P_FIRST_RIGHT_GAIN, kTrimFormat, 0x5800, 0x8000),
     nullptr},
};
// The bindings in kColumnRows are those of column 0, and MixerConfigurationChanged shifts them for
// the others. The last row ends at 98 (62 + 36), which is the fixed height given to each column
// widget.
const sFormRowTable kColumnTable = Table("Mains To PAFL", "cUICommonTr", kColumnRows);

// Monitors are numbered from 1 but delay objects from 0, so monitor 2 uses object index 1. Index 0
// is the one kPFLDelay names, bound directly to the field. The unit prefix is added here because
// LinkOneWay is called by hand, outside the row context that is given the prefix.
QByteArray DelayObject(int number)
{
    return ChannelModelUnitPrefix() + QByteArray(ObjectName(OBJECT_PFL_DELAY, number - 1).c_str());
}

} // namespace

// The order matters: the rows come first because everything below looks controls up in them, and
// the source editor is connected before it is asked for its first state. A null holder is allowed;
// the page is then built without the configuration signal and without the extra delay links.
cPAFLForm::cPAFLForm(cOruUIManagerHolder* holder, QWidget* parent)
    : cFormBase(parent)
    , mHolder(holder)
{
    setObjectName(QStringLiteral("cPAFLForm"));
    resize(780, 460);
    SetHelpTag(QStringLiteral("PAFL"));
    sFormRowContext context = FormRow::OnScreen(mHolder, ChannelModelUnitPrefix());
    mRows = new cFormRows(kTable, this, context);

    for (const char* name : {"mAdditiveModeSwitch", "mIEMToHeadphonesSwitch", "mMixFollowsMixPAFLSwitch",
                             "mMixFollowsInputPAFLSwitch", "mSelFollowsPAFLSwitch", "mDisablePAFLonSelSwitch",
                             "mOutputAFLSwitch", "mInputAFLSwitch", "mExtIpToPAFLSwitch"})
    {
        if (cSwitchWidget* option = GetSwitch(name))
        {
            LabelOffOn(option);
        }
    }
    // The attenuator's parameter is a mute: talk is on while it is 0.
    if (cSwitchWidget* talk = GetSwitch("mExtIpToPAFLSwitch"))
    {
        talk->SetInvertedDisplay(true);
    }
    TitlePanels(mRows, {{"mSettingsPanel", tr("PAFL Settings")},
                        {"mMainsToPAFLPanel", tr("Mains To PAFL")},
                        {"mExtIpToPAFLPanel", tr("Ext Ip To PAFL Source")}});
    // The two labels and the holder were created as children of the form at 0, 0. Adding them to
    // this layout makes them children of the mains panel and gives them their real positions.
    if (cStyledPanel* mains = GetPanel("mMainsToPAFLPanel"))
    {
        auto* layout = new QHBoxLayout(mains);
        layout->setObjectName(QStringLiteral("horizontalLayout"));
        layout->setContentsMargins(7, 34, 7, 4);
        layout->addStretch(1);
        auto* labels = new QVBoxLayout;
        labels->setObjectName(QStringLiteral("mMainsToPAFLLabelLayout"));
        // Beside the columns' left and right rows.
        labels->setContentsMargins(0, 24, 6, 0);
        // Matches kColumnRows: the top margin of 24 is where mLeft starts, and a label height of
        // 36 plus this spacing of 2 puts the second label at 62, where mRight starts. A change to
        // one set of numbers needs the same change in the other.
        labels->setSpacing(2);
        labels->addWidget(Widget("mMainsToPAFLLeftLabel"));
        labels->addWidget(Widget("mMainsToPAFLRightLabel"));
        labels->addStretch(1);
        layout->addLayout(labels);
        // Aligned to the top so that the columns start level with the label layout; centred
        // columns would slide away from their "PAFL Left" and "PAFL Right" labels.
        layout->addWidget(Widget("mMainsToPAFLHolder"), 0, Qt::AlignTop);
        layout->addStretch(1);
    }
    // The values are given by position, so their order has to follow the members of
    // sTalkSourceNames. The inner list holds the labelled frames around the four pre-amp controls;
    // the trim and the meter are left out because SourceShown handles them.
    const sTalkSourceNames names{"mExtIpSourceSelect", "mExtIpSocketFrame", "mExtIpSocketLabel", "mExtIpSocket",
                                 "mExtIpSocketDescription", "mExtIpApplyButton", "mExtIpCancelButton",
                                 "mExtIpGainValue", "mExtIp48VSwitch", "mExtIpPadSwitch", "mExtIpSceneSafeSwitch",
                                 {"mExtIpGain", "mExtIp48V", "mExtIpPad", "mExtIpSceneRecall"},
                                 "PAFL Ext Ip Source Socket Textfield", "PAFL Ext Ip Source Pad Exponent Switcher"};
    mSource = new cTalkSourceEditor(holder, mRows, names, TARGET_PAFL, this);
    connect(mSource, &cTalkSourceEditor::SourceShown, this, &cPAFLForm::SourceShown);
    MakeDelayUnitsMenu();
    // Made after the panels, since Qt stacks later siblings above earlier ones. The mains columns
    // built next go inside an existing panel, so they don't rise above it.
    mBlocker = new cPermissionBlockingWidget(this, kAudioSettings);

    // The signal only reports later changes, so the first set of columns is built by a direct
    // call.
    MixerConfigurationChanged();
    if (holder)
    {
        connect(holder, &cOruUIManagerHolder::MixerConfigurationChanged, this, &cPAFLForm::MixerConfigurationChanged);
    }
    LinkDelays();
    LinkMeter();
    // Comes last, when the panels exist and SourceShown is connected, so that the first report of
    // the source already reaches the pre-amp panel.
    mSource->SendPointHasChanged();
}

cPAFLForm::~cPAFLForm()
{
    // The pad's exponent switcher goes before the gain field's interpreter that it switches.
    delete mSource;
    // A QObject deleted by hand removes itself from its parent's list of children, so the base
    // class destructor doesn't delete it a second time.
    mSource = nullptr;
}

// Trim and meter depend on routed alone, because the trim belongs to the attenuator and not to a
// pre-amp. A routed source without a pre-amp therefore gives an active panel titled "Ext Ip To
// PAFL Trim" with both of them visible.
void cPAFLForm::SourceShown(bool routed, bool preamp)
{
    for (const char* name : {"mExtIpTrim", "mExtIpMeter"})
    {
        if (QWidget* control = Widget(name))
        {
            control->setVisible(routed);
        }
    }
    if (cStyledPanel* panel = GetPanel("mExtIpPreampPanel"))
    {
        panel->SetStyle(routed ? kActivePanel : kInactivePanel);
        panel->SetTitle(preamp ? tr("Ext Ip To PAFL Preamp / Trim") : tr("Ext Ip To PAFL Trim"), 32,
                        cStyledPanel::TITLE_TOP, Qt::AlignCenter);
        // Without a source the panel has no controls to show: it says so.
        PanelStateWords::Show(panel, routed ? QString() : cUICommonTr::tr("Unassigned", "Audio source/destination"));
    }
}

// The usual linear approximation for air, in metres per second: 20 degrees Celsius gives 331.3 +
// 0.606 * 20 = 343.42.
double cPAFLForm::SpeedOfSound(float celsius)
{
    return 331.3 + 0.606 * static_cast<double>(celsius);
}

// The units form fills the context menu's panel, so its 230 by 250 geometry has to change together
// with the size passed to the menu. Its two signals reach the delay field through
// DelayUnitsChanged and SetTemperature.
void cPAFLForm::MakeDelayUnitsMenu()
{
    mContextMenu = new cSouthToolbarContextMenu(230, 250, this);
    mContextMenu->SetHelpTag(QStringLiteral("DelayUnits"));
    SetContextMenuLabel(cUICommonTr::tr("SETUP", "Context menu label"));
    mDelayUnits = new cDelayUnitsForm(mHolder, cDelayUnitsForm::KIND_PAFL, mContextMenu->GetStyledPanel());
    mDelayUnits->setGeometry(0, 0, 230, 250);
    mDelayUnits->show();
    AddSubForm(mDelayUnits);
    connect(mDelayUnits, &cDelayUnitsForm::DelayUnitsChanged, this, &cPAFLForm::DelayUnitsChanged);
    connect(mDelayUnits, &cDelayUnitsForm::TemperatureChanged, this, &cPAFLForm::SetTemperature);
    SetSouthToolbarContextMenu(mContextMenu);
    SetSouthToolbarContextMenuEnabled(true);
}

// The first PFL delay is the field's; every further monitor's delay follows it one way.
void cPAFLForm::LinkDelays()
{
    cUserControlDriverWrapper* delay = GetDelayDriver();
    // Without a delay driver there is nothing to link from, and without a channel manager the
    // number of monitors is unknown.
    if (!delay || !mHolder || !mHolder->GetChannelManager())
    {
        return;
    }
    const int monitors = mHolder->GetChannelManager()->GetMonitorChannels().size();
    // Starts at 2 because the field itself is bound to the first delay. With three monitors,
    // numbers 2 and 3 are linked, which are object indexes 1 and 2; with one monitor the loop
    // doesn't run.
    for (int number = 2; number <= monitors; ++number)
    {
        delay->LinkOneWay(DelayObject(number).constData(), kDelayParameter, 0);
    }
}

void cPAFLForm::LinkMeter()
{
    if (auto* meter = mRows->Get<cMeterWidget>("mExtIpMeter"))
    {
        meter->LinkToMeteringRepeater(cMeteringUtility::GetParamPoint(METER_PAFL_EXTERNAL_TALK, 0), 0);
    }
}

// Runs once from the constructor and again on each configuration signal, throwing the old columns
// away and building new ones. Pointers from an earlier GetMainFields must not be used after it.
void cPAFLForm::MixerConfigurationChanged()
{
    QWidget* holder = Widget("mMainsToPAFLHolder");
    if (!holder)
    {
        return;
    }
    // A widget can have only one layout, so the outer one is made on the first run and reused;
    // only mMainsHolder inside it is replaced.
    if (!holder->layout())
    {
        auto* outer = new QVBoxLayout(holder);
        outer->setContentsMargins(0, 0, 0, 0);
    }
    delete mMainsHolder;
    // The listed rows were built on widgets under the holder just deleted, so the list is emptied
    // before an accessor can reach through it.
    mMainColumns.clear();
    mMainsHolder = new QWidget(holder);
    auto* columns = new QHBoxLayout(mMainsHolder);
    columns->setSpacing(1);
    columns->setContentsMargins(0, 0, 60, 0);
    holder->layout()->addWidget(mMainsHolder);
    // In Qt a child added to a parent that is already visible stays hidden until it is shown,
    // which is the case when the configuration changes while the page is open.
    mMainsHolder->show();

    const sMixerConfigurationSettings configuration = cChannelModelConfiguration::Current()->MixerConfiguration();
    const bool mains = configuration.mMainMixMode != MAIN_MIX_NONE;
    Widget("mMainsToPAFLLeftLabel")->setVisible(mains);
    Widget("mMainsToPAFLRightLabel")->setVisible(mains);
    // With no main mix the new holder stays empty and the side labels are hidden, so the accessors
    // return empty lists.
    if (!mains)
    {
        return;
    }
    QStringList names = {cUICommonTr::tr("Left"), cUICommonTr::tr("Right")};
    const int count = configuration.GetNumberOfActiveMainMixChannels();
    // Only a third channel has a name that depends on the mode. Skipping the switch for two
    // channels or fewer also keeps a plain stereo mode from reaching the error in the default
    // case.
    if (count > 2)
    {
        switch (configuration.mMainMixMode)
        {
        case MAIN_MIX_LR_MSUM:
            names << cUICommonTr::tr("Mono Sum");
            break;
        case MAIN_MIX_LR_M:
            names << cUICommonTr::tr("Mono");
            break;
        case MAIN_MIX_LCR:
            names << cUICommonTr::tr("Center");
            break;
        default:
            LOG_ERROR("Unhandled eMainMixMode");
            // An empty name still counts as an entry, so the third column is built with working
            // gains and no caption.
            names << QString();
            break;
        }
    }
    // Bounded by both numbers, so names.at can't run past its end. In MAIN_MIX_LCR with three
    // channels this gives Left, Right and Center as columns 0 to 2.
    for (int column = 0; column < count && column < names.size(); ++column)
    {
        auto* widget = new QWidget(mMainsHolder);
        widget->setFixedSize(78, 98);
        sFormRowContext context = FormRow::OnScreen(mHolder, ChannelModelUnitPrefix());
        context.mNumber = column;
        // Shifts each binding from the first gain to this column's own: column 2 binds mLeft to
        // P_FIRST_LEFT_GAIN + 2 and mRight to P_FIRST_RIGHT_GAIN + 2. The constant table stays
        // unchanged for the next column. The column is captured by value, so the function doesn't
        // depend on the loop variable.
        context.mTarget = [column](const sFormRow&, sFormRowBinding& binding, QByteArray&) {
            binding.mParameter = static_cast<UWORD>(binding.mParameter + column);
            return true;
        };
        auto* rows = new cFormRows(kColumnTable, widget, context);
        if (auto* name = rows->Get<cTextDisplay>("mName"))
        {
            name->SetText(names.at(column));
        }
        // Appended in column order, which the name and field accessors rely on to list the mains
        // from left to right.
        mMainColumns.append(rows);
        columns->addWidget(widget);
        widget->show();
    }
}

// Reads the text back from the displays instead of working the names out again, so it reports what
// the page shows.
QStringList cPAFLForm::GetMainColumnNames() const
{
    QStringList names;
    for (const cFormRows* rows : mMainColumns)
    {
        if (auto* name = rows->Get<cTextDisplay>("mName"))
        {
            names << name->GetText();
        }
    }
    return names;
}

// Returns one entry per column, so the position in the list is the column number and matches the
// offset added to the gain parameter.
QList<cValueWidget*> cPAFLForm::GetMainFields(bool right) const
{
    QList<cValueWidget*> fields;
    for (const cFormRows* rows : mMainColumns)
    {
        fields << rows->Get<cValueWidget>(right ? "mRight" : "mLeft");
    }
    return fields;
}

// Changes only the format in which the delay is shown, and sends no new delay itself. An index of
// 4 or more falls back to the first unit, so 7 is treated as 0. The remaining format values, 2 and
// 0, repeat those in the row table.
void cPAFLForm::DelayUnitsChanged(UBYTE index)
{
    cUserControlDriverWrapper* delay = GetDelayDriver();
    if (auto* interpreter = delay ? dynamic_cast<cKivCCValueInterpreterQObject*>(delay->GetDriverQObject()) : nullptr)
    {
        const int type = cDelayUnitsForm::UnitFormatType(index < 4 ? index : 0);
        interpreter->SetFormat(sKivCCFormat{static_cast<UBYTE>(type), 2, 0});
    }
}

// The interpreter takes the speed of sound through its exponent, so a new temperature changes the
// conversion of the delay and not the delay parameter. For 20 degrees the exponent becomes 343.42.
void cPAFLForm::SetTemperature(float celsius)
{
    cUserControlDriverWrapper* delay = GetDelayDriver();
    if (auto* interpreter = delay ? dynamic_cast<cKivCCValueInterpreterQObject*>(delay->GetDriverQObject()) : nullptr)
    {
        interpreter->SetExponent(SpeedOfSound(celsius));
    }
}

QWidget* cPAFLForm::Widget(const char* name) const { return mRows->Widget(name); }
cSwitchWidget* cPAFLForm::GetSwitch(const char* name) const { return mRows->Get<cSwitchWidget>(name); }
cValueWidget* cPAFLForm::GetValue(const char* name) const { return mRows->Get<cValueWidget>(name); }
cStyledPanel* cPAFLForm::GetPanel(const char* name) const { return mRows->Get<cStyledPanel>(name); }
cListSelectionWidget* cPAFLForm::GetSourceList() const
{
    return mRows->Get<cListSelectionWidget>("mExtIpSourceSelect");
}
// The cast gives null when the row has no binding or one of another class. LinkDelays,
// DelayUnitsChanged and SetTemperature test for that and then do nothing.
cUserControlDriverWrapper* cPAFLForm::GetDelayDriver() const
{
    return dynamic_cast<cUserControlDriverWrapper*>(mRows->Binding("mDelayValue"));
}
