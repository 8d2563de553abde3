/*
 * Builds the pre-amp page from one row table that makes the widgets and binds most of them to the
 * "Channel Selector", so a channel change needs no rebinding there. ChangeChannel() is the centre:
 * it stores the channel, relinks the meter and calls RefreshSource(), which reads the source and
 * its sockets, sets the source list and decides through ShowPreamp() which panels are active.
 * Bindings whose parameter depends on the channel or socket are resolved by Target(), so the
 * channel and socket members must be set before the rows are told to follow. The rows have to
 * exist before anything else in the constructor, because the controls are looked up by their row
 * names.
 */
#include "Oru-Core/TouchScreen/Processing/PreampForm.h"

#include "Common/AddressBook/EngineObjectNameTable.h"
#include "Common/AddressBook/EngineParameters.h"
#include "Common/Audio/Routing/AudioSource.h"
#include "Common/Shared/TextStyles.h"
#include "KivNet/Core/LogRoutines.h"
#include "KivNet/Core/RegistryRouter.h"
#include "KivNet/Core/SystemBuilder.h"
#include "Oru-Core/Components/Binding/ExponentSwitcher.h"
#include "Oru-Core/Components/Binding/SwitchControl.h"
#include "Oru-Core/Components/Binding/SwitchControlDriverWrapper.h"
#include "Oru-Core/Components/Binding/TranslationContexts.h"
#include "Oru-Core/Components/Binding/UserControlDriverWrapper.h"
#include "Oru-Core/Components/Binding/ValueInterpreterQObject.h"
#include "Oru-Core/Components/Controls/SwitchWidget.h"
#include "Oru-Core/Components/Controls/ValueWidget.h"
#include "Oru-Core/Components/Frames/FormRows.h"
#include "Oru-Core/Components/Frames/ListSelectionPopup.h"
#include "Oru-Core/Components/Frames/ListSelectionWidget.h"
#include "Oru-Core/Components/Frames/PanelStateWords.h"
#include "Oru-Core/Components/Frames/PermissionBlockingWidget.h"
#include "Oru-Core/Components/Frames/PopupMessage.h"
#include "Oru-Core/Components/Frames/SouthToolbarContextMenu.h"
#include "Oru-Core/Components/Frames/StyledPanel.h"
#include "Oru-Core/Components/Graphs/ParametricWidget.h"
#include "Oru-Core/Components/Graphs/ParametricWidgetDriver.h"
#include "Oru-Core/Components/Lists/ListboxWidget.h"
#include "Oru-Core/Components/Meters/StereoReadyMeterContainer.h"
#include "Oru-Core/Components/Pictures/SwitchStyle.h"
#include "Oru-Core/Components/Pictures/TextDisplay.h"
#include "Oru-Core/Components/Services/ExternalControllerManagerBase.h"
#include "Oru-Core/Components/Services/OruUIUtility.h"
#include "Oru-Core/Holder/OruUIManagerHolder.h"
#include "Oru-Core/Managers/UIUserProfileManager.h"
#include "Oru-Core/TouchScreen/Forms/FormRowHelpers.h"
#include "Oru-Core/TouchScreen/Forms/SelectedChannelTracking.h"
#include "Oru-Core/TouchScreen/Forms/UnitStatus.h"
#include "Oru-Core/TouchScreen/Processing/GlobalPreAmpOptions.h"
#include "Oru-Core/UIModel/Channels/AudioSendPoint.h"
#include "Oru-Core/UIModel/Channels/AudioSendRecievePointManager.h"
#include "Oru-Core/UIModel/Channels/Channel.h"
#include "Oru-Core/UIModel/Channels/ChannelModelConfiguration.h"
#include "Oru-Core/UIModel/Channels/ChannelSelectorBlocks.h"
#include "Oru-Core/UIModel/Channels/Socket.h"
#include "Oru-Core/UIModel/Channels/SocketManager.h"

#include <QByteArray>

namespace
{
using namespace FormRow;

// The selector's methods of the selected channel's high-pass filter, pre-amp and trim.
constexpr UWORD kHPFFrequency = ChannelSelectorMap::Method(ChannelSelectorMap::SEL_HPF_FREQUENCY);
constexpr UWORD kHPFIn = ChannelSelectorMap::Method(ChannelSelectorMap::SEL_HPF_IN);
constexpr UWORD kHPFSelect = ChannelSelectorMap::Method(ChannelSelectorMap::SEL_HPF_SELECT);
constexpr UWORD kHPFType = ChannelSelectorMap::Method(ChannelSelectorMap::SEL_HPF_3);
constexpr UWORD kPreampGain = ChannelSelectorMap::Method(ChannelSelectorMap::SEL_PREAMP_GAIN);
constexpr UWORD kTrim = ChannelSelectorMap::Method(ChannelSelectorMap::SEL_TRIM);
constexpr UWORD k48V = ChannelSelectorMap::Method(ChannelSelectorMap::SEL_48V);
constexpr UWORD kPad = ChannelSelectorMap::Method(ChannelSelectorMap::SEL_PAD);
constexpr UWORD kPolarity = ChannelSelectorMap::Method(ChannelSelectorMap::SEL_POLARITY);
constexpr UWORD kPreampSelect = ChannelSelectorMap::Method(ChannelSelectorMap::SEL_PREAMP_SELECT);
constexpr UWORD kTrimSelect = ChannelSelectorMap::Method(ChannelSelectorMap::SEL_TRIM_SELECT);
constexpr const char* kSelector = ObjectNameFormat(OBJECT_CHANNEL_SELECTOR);
// The signal generator's send point among the utility sources.
constexpr UBYTE kSignalGeneratorNumber = 9;

// These numbers select the permission each guard asks for. The control setup permission covers
// both the two option buttons and the OPTIONS menu, while the pre-amp guard switches between
// kPreampPermission and kExtInPermission with the channel's strip type.
constexpr eUserPermissions kControlSetupPermission = static_cast<eUserPermissions>(1);
constexpr eUserPermissions kPreampPermission = static_cast<eUserPermissions>(10);
constexpr eUserPermissions kEQPermission = static_cast<eUserPermissions>(12);
constexpr eUserPermissions kExtInPermission = static_cast<eUserPermissions>(17);
constexpr eUserPermissions kPatchbayPermission = static_cast<eUserPermissions>(30);

// ShowPanel() switches a panel between these two styles. In the table the pre-amp panel starts
// with the inactive one, since no socket is known until a channel arrives.
constexpr int kActivePanel = 8;
constexpr int kInactivePanel = 3;
constexpr int kValueStyle = TEXT_STYLE_SWISS_BLACK_CONDENSED_16_WHITE;
constexpr int kLabelStyle = TEXT_STYLE_SWISS_BLACK_CONDENSED_12_WHITE;
constexpr int kSmallStyle = TEXT_STYLE_SWISS_BLACK_CONDENSED_12_WHITE;
constexpr int kSlopeStyle = TEXT_STYLE_SWISS_BLACK_CONDENSED_10_WHITE;

// The position of an entry is its meaning: CalculateCurrentSourceSettings() returns these indexes
// as plain numbers, from 0 for "Unassigned" through 6 for "Mono Group" to 13 for "Stereo Matrix".
// Inserting or moving an entry means changing the numbers there too. The closing nullptr ends the
// list.
const char* const kMonoSources[] = {
    QT_TRANSLATE_NOOP("cUICommonTr", "Unassigned"), QT_TRANSLATE_NOOP("cUICommonTr", "Input Sockets"),
    QT_TRANSLATE_NOOP("cUICommonTr", "I/O Port In"), QT_TRANSLATE_NOOP("cUICommonTr", "Rack FX"),
    QT_TRANSLATE_NOOP("cUICommonTr", "USB"),         QT_TRANSLATE_NOOP("cUICommonTr", "SigGen"),
    // The buses: named at run time by their channel types.
    "Mono Group", "Stereo Group", "Mono Aux", "Stereo Aux", "Main", "Mono Main", "Mono Matrix", "Stereo Matrix",
    nullptr};
// The first six entries match the mono list, so indexes 0 to 5 hold for either one. After that
// they part: "Stereo Group" is 6 here but 7 in the mono list, "Main" is 8 against 10, and "Stereo
// Matrix" is 9 against 13. The mono buses and "Mono Main" have no entry, as they cannot feed a
// stereo channel as one source.
const char* const kStereoSources[] = {
    QT_TRANSLATE_NOOP("cUICommonTr", "Unassigned"), QT_TRANSLATE_NOOP("cUICommonTr", "Input Sockets"),
    QT_TRANSLATE_NOOP("cUICommonTr", "I/O Port In"), QT_TRANSLATE_NOOP("cUICommonTr", "Rack FX"),
    QT_TRANSLATE_NOOP("cUICommonTr", "USB"),         QT_TRANSLATE_NOOP("cUICommonTr", "SigGen"),
    "Stereo Group", "Stereo Aux", "Main", "Stereo Matrix", nullptr};
const char* const kHPFTypes[] = {QT_TRANSLATE_NOOP("cPreampForm", "12 dB Butterworth"),
                                 QT_TRANSLATE_NOOP("cPreampForm", "18 dB Butterworth"),
                                 QT_TRANSLATE_NOOP("cPreampForm", "24 dB Butterworth"),
                                 QT_TRANSLATE_NOOP("cPreampForm", "18 dB Bessel"), nullptr};

// The name has to agree with the "%s Preamp HPF Graph" of the three link rows at the end of kRows,
// which address the graph's driver by it. The size repeats the 250 by 140 of the mHPFGraph row.
QWidget* MakeGraph(QWidget* parent, const sFormRow&)
{
    auto* graph = new cParametricWidget(parent);
    const QByteArray name = QByteArray(cPreampForm::kPrefix) + " Preamp HPF Graph";
    graph->resize(250, 140);
    graph->Setup(name.constData(), cParametricWidget::PEQ_MODE_HPF_ONLY, name.constData());
    graph->SetFillSeparateCurves(true);
    return graph;
}

// The meter is made without a source. ChangeChannel() links it to the channel's post digital
// attenuation point and sets it to mono or stereo. The minimum width of 11 is the width given in
// the mTrimMeter row.
QWidget* MakeMeter(QWidget* parent, const sFormRow&)
{
    auto* meter = new cStereoReadyMeterContainer(parent);
    meter->setMinimumWidth(11);
    meter->Setup("Preamp Trim Meter", static_cast<GAIN>(0xD000), 0, 0x7FFF, static_cast<GAIN>(0xFD00));
    return meter;
}

// Makes a captioned frame that other rows name as their parent. The control inside then sits at 0,
// 0 of the frame, so moving a control on the page means moving its frame's row.
constexpr sFormRow Labelled(const char* name, const char* parent, int x, int y, int width, int height,
                            const char* label)
{
    return {name, FORM_ROW_LABELLED, parent, x, y, width, height, kLabelStyle, label, nullptr, 0, {}, nullptr};
}
constexpr sFormRowBinding SwitchBinding(const char* driver, UWORD method)
{
    return {FORM_DRIVER_SWITCH, driver, kSelector, method, FORM_LINK_BOTH_WAYS, true, {}, 0, 0, 0, 0};
}
// The fixed size flag is added here, so a caller passes only what is special to its switch, such
// as FORM_ROW_MOMENTARY for the SEL switches, or 0.
constexpr sFormRow BoundSwitch(const char* name, const char* parent, int style, UWORD flags, const char* driver,
                               UWORD method)
{
    return {name, FORM_ROW_SWITCH, parent, 0, 0, 60, 35, style, nullptr, nullptr, UWORD(FORM_ROW_FIXED_SIZE | flags),
            SwitchBinding(driver, method), nullptr};
}
// The input's surface option, the selected input's (the follower names its parameter); the socket's scene safe,
// and the stereo partner's socket's with it (given no value at once: a safe the partner keeps).
constexpr sFormRowBinding OptionBinding(const char* driver)
{
    // The parameter 0 is only a placeholder. FORM_FOLLOW_CHANNEL makes the rows ask Target(),
    // which supplies the parameter of the selected input. The three rows that use this binding
    // therefore end up on one and the same parameter.
    return {FORM_DRIVER_SWITCH, driver, ObjectNameFormat(OBJECT_PREAMP_OPTION_MANAGER), 0, FORM_LINK_BOTH_WAYS, true,
            {}, 0, 0, 0, 0, M_FORM_DRIVER_VALUE, FORM_FOLLOW_CHANNEL};
}
constexpr sFormRowBinding SourceListBinding(const char* driver)
{
    return {FORM_DRIVER_LIST, driver, nullptr, 0, FORM_LINK_BOTH_WAYS, false, {}, 0, 0, 0, 0};
}
// The driver kind matters beyond the display: MakePadExponentSwitcher() takes the value
// interpreter out of the driver that this row gives mGainValue, and without one the pad correction
// is not made.
constexpr sFormRow Field(const char* name, const char* parent, const char* driver, UWORD method, sKivCCFormat format,
                         UWORD minimum, UWORD maximum)
{
    return {name,    FORM_ROW_VALUE, parent, 0, 0, 80, 40, kValueStyle, nullptr, nullptr, FORM_ROW_FIXED_SIZE,
            {FORM_DRIVER_LINEAR, driver, kSelector, method, FORM_LINK_BOTH_WAYS, true, format, minimum, maximum, 0, 0},
            nullptr};
}

// The page: source select (top left), surface option (top right), pre-amp, trim and high-pass panels below.
const sFormRow kRows[] = {
    Panel("mSourceSelectPanel", nullptr, 0, 0, 475, 140, kActivePanel),
    // Unlinked: their drivers let the surface's external controller move the lists.
    {"mSourceSelectMono", FORM_ROW_LIST_SELECTION, "mSourceSelectPanel", 20, 65, 170, 40, kSmallStyle, nullptr,
     kMonoSources, 0, SourceListBinding("Preamp Mono Source Select"), nullptr},
    {"mSourceSelectStereo", FORM_ROW_LIST_SELECTION, "mSourceSelectPanel", 20, 65, 170, 40, kSmallStyle, nullptr,
     kStereoSources, FORM_ROW_HIDDEN, SourceListBinding("Preamp Stereo Source Select"), nullptr},
    Switch("mApplyButton", "mSourceSelectPanel", 345, 53, 100, 30, LED_GREEN_STYLE,
           QT_TRANSLATE_NOOP("cUICommonTr", "Apply"), FORM_ROW_DISABLED),
    Switch("mCancelButton", "mSourceSelectPanel", 345, 88, 100, 30, LED_RED_STYLE,
           QT_TRANSLATE_NOOP("cUICommonTr", "Cancel"), FORM_ROW_DISABLED),
    Text("mSocketLabel", "mSourceSelectPanel", 160, 45, 160, 15, kSmallStyle, nullptr),
    // Small enough for the effect outputs' two lines.
    Value("mSocketField", "mSourceSelectPanel", 200, 65, 80, 40, kSmallStyle, FORM_ROW_FIXED_SIZE),
    Text("mSocketDescription", "mSourceSelectPanel", 200, 110, 80, 15, kSmallStyle, nullptr),
    Text("mChannelName", "mSourceSelectPanel", 200, 110, 80, 15, kSmallStyle, nullptr, FORM_ROW_HIDDEN),

    Panel("mHPFPanel", nullptr, 480, 145, 310, 365, kActivePanel),
    Labelled("mHPFIn", "mHPFPanel", 40, 50, 80, 60, QT_TRANSLATE_NOOP("cUICommonTr", "IN")),
    BoundSwitch("mHPFInSwitch", "mHPFIn", ROUNDED_GREEN_STYLE, 0, "Preamp HPF In Switch", kHPFIn),
    Labelled("mHPFSel", "mHPFPanel", 190, 50, 80, 60, QT_TRANSLATE_NOOP("cUICommonTr", "SEL")),
    // The select switch only tells the selector of its presses: linked without asking for the current state.
    {"mHPFSelSwitch", FORM_ROW_SWITCH, "mHPFSel", 0, 0, 60, 35, ROUND_GREEN_STYLE, nullptr, nullptr,
     UWORD(FORM_ROW_FIXED_SIZE | FORM_ROW_MOMENTARY),
     {FORM_DRIVER_SWITCH, "Preamp HPF Sel Switch", kSelector, kHPFSelect, FORM_LINK_BOTH_WAYS_NO_VALUE, true, {}, 0, 0,
      0, 0},
     nullptr},
    Made("mHPFGraph", "mHPFPanel", 30, 120, 250, 140, &MakeGraph),
    Labelled("mHPFFreq", "mHPFPanel", 40, 270, 80, 62, QT_TRANSLATE_NOOP("cUICommonTr", "Freq")),
    Field("mHPFValue", "mHPFFreq", "%s Preamp Freq Textfield", kHPFFrequency, sKivCCFormat{7, 0, 0}, 10699, 41314),
    Labelled("mHPFSlope", "mHPFPanel", 163, 270, 117, 61, QT_TRANSLATE_NOOP("cUICommonTr", "Slope")),
    // The smaller type keeps each word of a slope whole beside the list's arrow ("18 dB" over "Butterworth").
    {"mHPFTypeCombo", FORM_ROW_LIST_SELECTION, "mHPFSlope", 0, 0, 117, 40, kSlopeStyle, nullptr, kHPFTypes,
     FORM_ROW_FIXED_SIZE,
     {FORM_DRIVER_LIST, "Preamp HPF Type Select", kSelector, kHPFType, FORM_LINK_BOTH_WAYS, true, {}, 0, 0, 0, 0},
     nullptr},

    Panel("mTrimPanel", nullptr, 335, 145, 140, 365, kActivePanel),
    Made("mTrimMeter", "mTrimPanel", 115, 50, 11, 280, &MakeMeter),
    Labelled("mPolarity", "mTrimPanel", 20, 50, 80, 60, QT_TRANSLATE_NOOP("cUICommonTr", "Polarity")),
    BoundSwitch("mPolaritySwitch", "mPolarity", ROUNDED_YELLOW_STYLE, 0, "%s Preamp Polarity Switch", kPolarity),
    Labelled("mTrim", "mTrimPanel", 20, 160, 80, 62, QT_TRANSLATE_NOOP("cUICommonTr", "Trim")),
    Field("mTrimValue", "mTrim", "%s Preamp Trim Textfield", kTrim, sKivCCFormat{4, 1, 0}, 0x6800, 0x9800),
    Labelled("mTrimSel", "mTrimPanel", 20, 270, 80, 60, QT_TRANSLATE_NOOP("cUICommonTr", "SEL")),
    BoundSwitch("mTrimSelSwitch", "mTrimSel", ROUND_GREEN_STYLE, FORM_ROW_MOMENTARY, "Preamp Polarity Sel Switch",
                kTrimSelect),

    Panel("mPreampPanel", nullptr, 0, 145, 330, 365, kInactivePanel),
    Labelled("mSceneRecall", "mPreampPanel", 40, 50, 100, 60, QT_TRANSLATE_NOOP("cUICommonTr", "Scene Recall")),
    {"mSceneSafeSwitch", FORM_ROW_SWITCH, "mSceneRecall", 0, 0, 60, 35, ROUNDED_BLUE_STYLE,
     QT_TRANSLATE_NOOP("cUICommonTr", "Safe"), nullptr, FORM_ROW_FIXED_SIZE,
     {FORM_DRIVER_SWITCH, "Preamp Scene Safe Switch", ObjectNameFormat(OBJECT_SCENE_SAFE_MANAGER), 0,
      FORM_LINK_BOTH_WAYS, true, {}, 0, 0, 0, 0, M_FORM_DRIVER_VALUE,
      FORM_FOLLOW_SOCKET | FORM_FOLLOW_PARTNER | FORM_FOLLOW_PARTNER_QUIET},
     nullptr},
    Labelled("m48V", "mPreampPanel", 200, 50, 80, 60, QT_TRANSLATE_NOOP("cUICommonTr", "48V (Hold)")),
    BoundSwitch("m48VSwitch", "m48V", ROUNDED_RED_STYLE, 0, "%s Preamp 48V Switch", k48V),
    Labelled("mGain", "mPreampPanel", 200, 160, 80, 62, QT_TRANSLATE_NOOP("cUICommonTr", "Gain")),
    Field("mGainValue", "mGain", "%s Preamp Gain Textfield", kPreampGain, sKivCCFormat{2, 0, 0}, 0x8500, 0xBC00),
    Labelled("mPreampSel", "mPreampPanel", 50, 270, 80, 60, QT_TRANSLATE_NOOP("cUICommonTr", "SEL")),
    BoundSwitch("mPreampSelSwitch", "mPreampSel", ROUND_GREEN_STYLE, FORM_ROW_MOMENTARY, "Preamp Sel Switch",
                kPreampSelect),
    Labelled("mPad", "mPreampPanel", 200, 270, 80, 60, QT_TRANSLATE_NOOP("cUICommonTr", "PAD")),
    BoundSwitch("mPadSwitch", "mPad", ROUNDED_GREEN_STYLE, 0, "Preamp Pad Switch", kPad),

    Panel("mPreampOptionPanel", nullptr, 480, 0, 310, 140, kActivePanel),
    {"mPreampOnSurfaceButton", FORM_ROW_SWITCH, "mPreampOptionPanel", 80, 50, 150, 30, BUTTON_STYLE,
     QT_TRANSLATE_NOOP("cPreampForm", "Preamp On Surface"), nullptr, 0,
     OptionBinding("Preamp Preamp On Surface Switch"), nullptr},
    {"mTrimOnSurfaceButton", FORM_ROW_SWITCH, "mPreampOptionPanel", 80, 90, 150, 30, BUTTON_STYLE,
     QT_TRANSLATE_NOOP("cPreampForm", "Trim On Surface"), nullptr, 0, OptionBinding("Preamp Trim On Surface Switch"),
     nullptr},
    // The option's state, which the page reads to decide whether a touch on the pre-amp asks first.
    {"mOptionState", FORM_ROW_STATE, nullptr, 0, 0, 0, 0, 0, nullptr, nullptr, 0,
     OptionBinding("Preamp Option Driver"), nullptr},
    // The HPF graph follows the selector's HPF in and type, and its frequency both ways (a drag moves it).
    LinkRow("mHPFGraphInLink", "mHPFGraph", "%s Preamp HPF Graph", cHPFWidgetDriver::P_HPF_IN, kSelector, kHPFIn,
            FORM_LINK_FROM_TARGET, true),
    LinkRow("mHPFGraphFrequencyLink", "mHPFGraph", "%s Preamp HPF Graph", cHPFWidgetDriver::P_FREQUENCY, kSelector,
            kHPFFrequency, FORM_LINK_BOTH_WAYS, true),
    LinkRow("mHPFGraphTypeLink", "mHPFGraph", "%s Preamp HPF Graph", cHPFWidgetDriver::P_TYPE, kSelector, kHPFType,
            FORM_LINK_FROM_TARGET, true),
};
// The row names are the keys by which the whole class finds its widgets, so renaming one means
// changing its look-ups and the rows that name it as parent. In the table a parent stands before
// its children, and the graph before its links; keep new rows in that order.
const sFormRowTable kTable = Table("Preamp", "cUICommonTr", kRows);

// With the pad in, the gain reads 20 dB lower: the page's exponent switcher follows the selector's pad. The
// switcher is made from the gain field's driver once the rows above are built, and is linked by a table of its
// own, built after it, so that the link finds it at once.
const sFormRow kPadRows[] = {
    LinkRow("mPadExponentLink", nullptr, "%s Preamp Pad Exponent Switcher", cKivCCExponentSwitcher::M_STATE,
            kSelector, kPad, FORM_LINK_FROM_TARGET, true),
};
const sFormRowTable kPadTable = Table("Preamp Pad", "cUICommonTr", kPadRows);

// Gives null for a null point as well as for one that belongs to something other than a socket,
// such as an effects unit or a channel. Callers read null as "no socket", and therefore as no
// pre-amp and no scene safe.
cSocket* SocketOf(cAudioSendPoint* point)
{
    return point && point->GetParentType() == PARENT_SOCKET ? dynamic_cast<cSocket*>(point->GetParent()) : nullptr;
}

// Only direct children are shown or hidden, because whatever lies inside a labelled frame follows
// the frame. An active panel gets every one of those children shown, so this does not suit a panel
// that keeps some of them hidden: on the source panel it would reveal the mono and stereo lists
// together.
void ShowPanel(cStyledPanel* panel, bool active, const QString& title)
{
    if (!panel)
    {
        return;
    }
    panel->SetStyle(active ? kActivePanel : kInactivePanel);
    panel->SetTitle(title, 32, cStyledPanel::TITLE_TOP, Qt::AlignCenter);
    for (QWidget* child : panel->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly))
    {
        // The guards and the state words keep their own visibility. Showing a guard here would
        // block a panel the user may operate, and hiding it would open one that is blocked.
        if (!qobject_cast<cPermissionBlockingWidget*>(child) &&
            child->objectName() != QLatin1String(PanelStateWords::kObjectName))
        {
            child->setVisible(active);
        }
    }
}

// An inactive panel says why it is empty; an active one shows its controls only.
void ShowPanel(cStyledPanel* panel, bool active, const QString& title, const QString& inactiveWords)
{
    // The controls come first and the words second. The loop passes over the words by object name,
    // so whether they appear is settled only by the call below, where an empty string stands for
    // an active panel.
    ShowPanel(panel, active, title);
    PanelStateWords::Show(panel, active ? QString() : inactiveWords);
}
} // namespace

// The order matters: the rows first, then the controls, guards and menu that are looked up in or
// placed over them, then the signal connections. Tracking of the selected channel starts last,
// because ChangeChannel() uses the guards, the lists and the menu without making them.
cPreampForm::cPreampForm(cOruUIManagerHolder* holder, QWidget* parent)
    : cFormBase(parent)
    , mHolder(holder)
{
    SetHelpTag(QStringLiteral("ExtIn"));
    if (holder && holder->GetPointManager())
    {
        mSignalGenerator = holder->GetPointManager()->GetSendPoint(SOURCE_UTILITY, kSignalGeneratorNumber);
    }
    setObjectName(QStringLiteral("cPreampForm"));
    resize(790, 510);
    setStyleSheet(QStringLiteral("color: rgb(208,208,208);\nfont: 13pt \"Swis721 BlkCn BT\";"));
    sFormRowContext context = FormRow::OnScreen(mHolder, ChannelModelUnitPrefix(), kPrefix);
    // Set before the rows are made, since the context is handed over in their constructor. The
    // lambda calls back into this page, and as long as no input or socket is known Target()
    // answers false, which leaves the following rows without a target.
    context.mFollower = [this](const cFormRows&, const sFormRow& row, sFormRowTarget& target) {
        return Target(row, target);
    };
    mRows = new cFormRows(kTable, this, context);
    // The lists' popups open their own help topics.
    static const char* const kPopupHelp[][2] = {{"mSourceSelectMono", "SocketTypeSelect"},
                                                {"mSourceSelectStereo", "SocketTypeSelect"},
                                                {"mHPFTypeCombo", "HPFTypeSelect"}};
    for (const auto& popupHelp : kPopupHelp)
    {
        cListSelectionWidget* list = mRows->Get<cListSelectionWidget>(popupHelp[0]);
        if (list && list->GetPopup())
        {
            list->GetPopup()->SetHelpTag(QString::fromLatin1(popupHelp[1]));
        }
    }
    if (cSwitchWidget* preampOption = GetSwitch("mPreampOnSurfaceButton"))
    {
        // Both option buttons are bound to the same parameter. Inverting the display of one makes
        // the pair read as alternatives: when one is shown as on, the other is shown as off, with
        // no code needed to keep them apart.
        preampOption->SetInvertedDisplay(true);
    }
    if (cSwitchWidget* hpfIn = GetSwitch("mHPFInSwitch"))
    {
        hpfIn->SetInvertedDisplay(true);
    }
    if (cSwitchWidget* phantom = GetSwitch("m48VSwitch"))
    {
        // Goes with the caption "48V (Hold)": phantom power takes a deliberate hold, so that a
        // brief touch does not switch it.
        phantom->SetPressAndHold(true);
    }
    // The panel look-ups here are used directly, so the names must match kRows. The pre-amp panel
    // gets no title at this point, because its title depends on the source and is set by
    // ShowPreamp().
    GetPanel("mSourceSelectPanel")->SetTitle(cUICommonTr::tr("Source Select", "Processing control"), 32, cStyledPanel::TITLE_TOP,
                                             Qt::AlignCenter);
    GetPanel("mHPFPanel")->SetTitle(cUICommonTr::tr("HPF"), 32, cStyledPanel::TITLE_TOP, Qt::AlignCenter);
    GetPanel("mTrimPanel")->SetTitle(cUICommonTr::tr("Trim"), 32, cStyledPanel::TITLE_TOP, Qt::AlignCenter);
    GetPanel("mPreampOptionPanel")->SetTitle(tr("Preamp Option"), 32, cStyledPanel::TITLE_TOP, Qt::AlignCenter);
    NameBusEntries();
    MakeSourceControls();
    MakePadExponentSwitcher();
    MakeGuards();
    CreateOptionsMenu();
    if (cParametricWidget* graph = GetGraph())
    {
        connect(graph, &cParametricWidget::HPFBandSelected, this, &cPreampForm::HPFGraphBandSelected);
    }
    if (cUIUserProfileManager* profiles = mHolder ? mHolder->GetUserProfileManager() : nullptr)
    {
        connect(profiles, &cUIUserProfileManager::PermissionChanged, this, &cPreampForm::PermissionChanged);
    }
    // Gives the menu its first state. Without an input channel it is disabled, and ChangeChannel()
    // and PermissionChanged() evaluate it again later.
    EvaluateOptionsMenu();
    for (bool stereo : {false, true})
    {
        // Both lists share one slot. They are connected this late so that index changes made while
        // the page is being built do not arrive there as a choice of the user.
        connect(GetSourceList(stereo), &cListSelectionWidget::CurrentIndexChanged, this,
                &cPreampForm::SocketSelectChanged);
    }
    if (mSocketDriver)
    {
        connect(mSocketDriver, &cUserControlDataRepresenter::TextChanged, this, &cPreampForm::SocketViewChanged);
    }
    connect(GetSwitch("mApplyButton"), &cSwitchWidget::Released, this, &cPreampForm::ApplyPressed);
    connect(GetSwitch("mCancelButton"), &cSwitchWidget::Released, this, &cPreampForm::CancelPressed);
    // Has to stay the last step, so that a channel reported from here on finds a complete page.
    TrackSelectedChannel(mHolder, this, &cPreampForm::ChangeChannel);
}

// The drivers go with their controls, and their links with them. The popups (a warning still open or waiting for
// its deferred deletion) go here, while the page is whole: QWidget would delete them after this destructor, and a
// warning's destroyed signal would then reach the page's slot.
cPreampForm::~cPreampForm()
{
    qDeleteAll(findChildren<cPopupMessage*>(QString(), Qt::FindDirectChildrenOnly));
    mWarning = nullptr;
    mSelectPopup = nullptr;
    ListenToName(sChannelStripKey());
    // The switcher works on the interpreter of the gain field's driver, which lives until the
    // child widgets go after this body. Deleting it here ends that use in time. The lock is the
    // same kind as the one held when it was made, and it is taken only after the popups are gone.
    cRegistryLocker lock;
    delete mPadExponent;
    mPadExponent = nullptr;
}

void cPreampForm::CreateOptionsMenu()
{
    // The options form below repeats the 210 by 200 so that it fills the menu exactly; change both
    // together.
    mOptionsMenu = new cSouthToolbarContextMenu(210, 200, this);
    mOptionsMenu->setObjectName(QStringLiteral("InputPreAmpOptions"));
    mOptionsMenu->SetHelpTag(QStringLiteral("InputPreAmpOptions"));
    mOptionsMenu->SetTitle(tr("Global Input Channels\nPreamp Option"));
    // Two lines, kept low in the panel clear of the menu's handle on the toolbar.
    mOptionsMenu->GetStyledPanel()->SetTitle(tr("Global Input Channels\nPreamp Option"), 62, cStyledPanel::TITLE_TOP,
                                             Qt::AlignHCenter | Qt::AlignBottom);
    SetContextMenuLabel(cUICommonTr::tr("OPTIONS", "Context menu label"));
    mGlobalOptions = new cGlobalPreAmpOptions(mHolder, mOptionsMenu->GetStyledPanel());
    mGlobalOptions->setGeometry(0, 0, 210, 200);
    mGlobalOptions->show();
    AddSubForm(mGlobalOptions);
    SetSouthToolbarContextMenu(mOptionsMenu);
}

void cPreampForm::EvaluateOptionsMenu()
{
    // The menu holds options for the input channels, so it needs an input on the page as well as
    // the control setup permission. With no channel, a mix, or no profile manager to ask, it is
    // disabled.
    const bool input = mChannel && mChannel->GetKind() == CHANNEL_KIND_INPUT;
    const cUIUserProfileManager* profiles = mHolder ? mHolder->GetUserProfileManager() : nullptr;
    const bool enabled = input && profiles && profiles->CurrentUserHasPermission(kControlSetupPermission);
    // The menu's own state too: showing the page again enables the menu button by it.
    if (mOptionsMenu)
    {
        mOptionsMenu->setEnabled(enabled);
    }
    SetSouthToolbarContextMenuEnabled(enabled);
}

// The flag that comes with the signal is not used. EvaluateOptionsMenu() asks the profile manager
// for the current state instead, because the permission is only one of its two conditions.
void cPreampForm::PermissionChanged(bool, eUserPermissions permission)
{
    if (permission == kControlSetupPermission)
    {
        EvaluateOptionsMenu();
    }
}

void cPreampForm::MakePadExponentSwitcher()
{
    // With the pad in, the gain reads 20 dB lower.
    auto* gain = dynamic_cast<cUserControlDriverWrapper*>(mRows->Binding("mGainValue"));
    // Two steps can fail here: the row may have no such driver wrapper, or its driver may be no
    // value interpreter. Either way the gain field goes on working, but without the pad
    // correction, and the log says so.
    auto* interpreter = gain ? dynamic_cast<cKivCCValueInterpreterQObject*>(gain->GetDriverQObject()) : nullptr;
    if (!interpreter)
    {
        LOG_ERROR("Preamp gain field without a value interpreter");
        return;
    }
    const QByteArray name = QByteArray(kPrefix) + " Preamp Pad Exponent Switcher";
    {
        cRegistryLocker lock;
        // The two numbers are the offsets for pad out and pad in. At 256 units to the decibel,
        // -5120 is -20 dB, so a gain of 40 dB reads 20 dB once the pad is in.
        mPadExponent = new cKivCCExponentSwitcher(name.constData(), interpreter, 0.0, -5120.0, nullptr);
    }
    // Reuses the context of the main rows, so that "%s" in kPadRows yields the same prefix as the
    // name built above. It comes after the block so that the registry lock is released before the
    // rows are made.
    new cFormRows(kPadTable, this, mRows->GetContext());
}

// Prepares the socket number labels: key 0 reads "1", key 1 reads "2", and so on. The table holds
// pointers into the two arrays rather than copies, which is why they are members and must live as
// long as the table is in use.
void cPreampForm::MakeSourceControls()
{
    for (int i = 0; i < static_cast<int>(mNumberKeys.size()); ++i)
    {
        mNumberKeys[static_cast<size_t>(i)] = static_cast<UWORD>(i);
        mNumberTexts[static_cast<size_t>(i)] = QString::number(i + 1);
    }
    mNumbers = {mNumberKeys.data(), mNumberTexts.data(), static_cast<UWORD>(mNumberKeys.size())};
    if (cValueWidget* field = GetValue("mSocketField"))
    {
        mSocketLabels = mNumbers;
        // The driver is given the address of mSocketLabels, a separate copy of the number table,
        // so that member must not go before the driver does.
        mSocketDriver = new cUserControlDataRepresenter(field, "Preamp Socket Driver", &mSocketLabels,
                                                        mHolder ? mHolder->GetExternalControllerManager() : nullptr, LINEAR, 0);
        field->ConnectTextToDriver(mSocketDriver->GetDriverQObject());
    }
    if (cSwitchWidget* safe = GetSwitch("mSceneSafeSwitch"))
    {
        safe->SetLabelText(cUICommonTr::tr("Safe"), cUICommonTr::tr("Safe"));
    }
    if (auto* option = dynamic_cast<cSwitchControlDriverWrapper*>(mRows->Binding("mOptionState")))
    {
        connect(option, &cSwitchControlDriverWrapper::Pressed, this, &cPreampForm::PreampOptionChanged);
    }
}

// Each guard covers one panel or button with its own permission. The check of the pre-amp guard
// starts switched off because its panel starts inactive; ShowPreamp() turns it on once a socket
// with a pre-amp feeds the channel.
void cPreampForm::MakeGuards()
{
    mSourceGuard = new cPermissionBlockingWidget(Widget("mSourceSelectPanel"), this, kPatchbayPermission);
    mHPFGuard = new cPermissionBlockingWidget(Widget("mHPFPanel"), this, kEQPermission);
    mPreampGuard = new cPermissionBlockingWidget(Widget("mPreampPanel"), this, kPreampPermission);
    mPreampGuard->SetPermissionCheckEnabled(false);
    mOptionGuards[0] = new cPermissionBlockingWidget(Widget("mPreampOnSurfaceButton"), this, kControlSetupPermission);
    mOptionGuards[1] = new cPermissionBlockingWidget(Widget("mTrimOnSurfaceButton"), this, kControlSetupPermission);
}

// Moves the page to another input or mix. A null channel or one of another kind is ignored before
// anything is touched, so the page stays whole on the last channel. The bound controls need no
// work here; what changes is the visible list, the meter, the source, the guards and the rows that
// follow a channel or socket.
void cPreampForm::ChangeChannel(cChannel* channel)
{
    if (!channel)
    {
        return;
    }
    const eChannelKind kind = channel->GetKind();
    if (kind != CHANNEL_KIND_INPUT && kind != CHANNEL_KIND_MIX)
    {
        return;
    }
    const bool input = kind == CHANNEL_KIND_INPUT;
    ShowHPF(input);
    if (mChannel)
    {
        // Done while mChannel still names the old channel. It also matters when the same channel
        // is selected again: without it the connection below would be made twice, and one update
        // would run the slot twice.
        disconnect(mChannel, &cChannel::ChannelStartRecievePointUpdated, this, &cPreampForm::ReceivePointUpdated);
    }
    cStereoReadyMeterContainer* meter = GetMeter();
    if (meter)
    {
        // Cleared before the meter is linked to its new point, so that the levels of the previous
        // channel do not linger.
        meter->ResetLevels();
    }
    mChannel = channel;
    // Raised while the page itself sets the lists from the channel, and lowered after
    // RefreshSource(). List changes inside this span come from the page and not from the user.
    mUpdating = true;
    EvaluateOptionsMenu();
    const bool stereo = channel->IsStereo();
    GetSourceList(true)->setVisible(stereo);
    GetSourceList(false)->setVisible(!stereo);
    if (meter)
    {
        meter->SetStereo(stereo);
        meter->LinkToMeterPoint(channel->GetPostDigitalAttenMeterPoint(), 0, false);
    }
    connect(mChannel, &cChannel::ChannelStartRecievePointUpdated, this, &cPreampForm::ReceivePointUpdated);
    cExternalControllerManagerBase* manager = mHolder ? mHolder->GetExternalControllerManager() : nullptr;
    DetachSocketField();
    RefreshSource();
    mUpdating = false;
    UpdateApplyCancel();
    // Chooses the permission that the pre-amp guard asks for. Strip types 1 to 3 take the pre-amp
    // permission; 4, 5 and 8 to 11 take kExtInPermission. Any other type keeps what the previous
    // channel set, so going from type 1 to type 7 leaves kPreampPermission in place.
    const int type = static_cast<int>(channel->GetChannelStripType());
    if (type >= 1 && type <= 3)
    {
        mPreampGuard->SetPermission(kPreampPermission);
    }
    else if (type == 4 || type == 5 || (type >= 8 && type <= 11))
    {
        mPreampGuard->SetPermission(kExtInPermission);
    }
    QWidget* gain = GetValue("mGainValue");
    // A visible guard stops touches, but the external controller could still be turning the gain
    // it was connected to on the last channel, so it is disconnected. The test comes after the
    // source and the permission are set, since both bear on whether the guard is up.
    if (manager && mPreampGuard->isVisible() && gain && manager->GetConnectedWidget() == gain)
    {
        manager->DisconnectCurrentWidget();
    }
    // The option switches follow the input (a mix has none).
    mRows->Follow(FORM_FOLLOW_CHANNEL);
    // Target() refuses a mix, so the option's binding gets no target that could report a value.
    // Passing 0 by hand keeps the last input's option from staying in force.
    if (!input)
    {
        PreampOptionChanged(0);
    }
    // Reset for each accepted channel, so that nothing granted on the previous one carries over.
    mOnePressAllowed = false;
}

void cPreampForm::ReceivePointUpdated(cChannel* channel)
{
    // Only an update of the channel on the page counts. It takes the same path as the Cancel
    // button, so a change of source made elsewhere is treated like giving up a choice that was not
    // applied.
    if (channel == mChannel)
    {
        CancelPressed();
    }
}

void cPreampForm::HPFGraphBandSelected()
{
    cValueWidget* field = GetValue("mHPFValue");
    cExternalControllerManagerBase* manager = mHolder ? mHolder->GetExternalControllerManager() : nullptr;
    // Touching the graph's band brings the frequency field to the external controller. The request
    // is left out when the field is already connected there.
    if (field && manager && manager->GetConnectedWidget() != field)
    {
        field->PublicRequestConnection();
    }
}

void cPreampForm::ShowHPF(bool input)
{
    ShowPanel(GetPanel("mHPFPanel"), input, cUICommonTr::tr("HPF"), tr("No HPF on this channel"));
    // On a mix the panel shows words in place of controls, so there is nothing to guard and the
    // check is switched off.
    mHPFGuard->SetPermissionCheckEnabled(input);
}

// Reads the source afresh from the channel and brings the list, the panels and the scene safe into
// line with it. The source and sockets are stored first because everything after depends on them:
// the calculation reads mSource, and the closing Follow() leads to Target(), which reads both
// sockets.
void cPreampForm::RefreshSource()
{
    mSource = mChannel ? mChannel->GetInputSource() : nullptr;
    mLeftSocket = SocketOf(mSource);
    cChannel* partner = mChannel ? mChannel->GetStereoPartner() : nullptr;
    // Stays null for a channel without a partner, and for a partner fed by something other than a
    // socket. Target() then sets the scene safe of the left socket alone.
    mRightSocket = partner ? SocketOf(partner->GetInputSource()) : nullptr;
    const sSourceSettings settings = CalculateCurrentSourceSettings();
    // With kNoIndex the list has no entry for this source, so the list and the selection shown
    // beside it are left as they were.
    if (settings.mIndex != kNoIndex && mChannel)
    {
        GetSourceList(mChannel->IsStereo())->SetCurrentIndex(settings.mIndex);
        ShowSelection(settings.mIndex, settings.mData);
    }
    const bool input = mChannel && mChannel->GetKind() == CHANNEL_KIND_INPUT;
    // Decides only the wording of the inactive panels. Index 0 is the "Unassigned" entry, which a
    // source can map to as well: a utility source other than the signal generator does. A source
    // that gave kNoIndex is not unassigned and reads "No preamp on this source".
    const bool unassigned = !mSource || settings.mIndex == 0;
    ShowPreamp(mLeftSocket && mLeftSocket->HasPreamp(), input, unassigned);
    // The scene safe follows the socket that feeds the channel.
    mRows->Follow(FORM_FOLLOW_SOCKET);
}

void cPreampForm::ShowPreamp(bool preamp, bool input, bool unassigned)
{
    // Without a preamp the panels say why: nothing feeds the channel, or what feeds it has no preamp.
    const QString why = unassigned ? cUICommonTr::tr("Unassigned", "Audio source/destination")
                                   : tr("No preamp on this source");
    ShowPanel(GetPanel("mPreampPanel"), preamp, preamp ? tr("Socket Preamp") : QString(), why);
    mPreampGuard->SetPermissionCheckEnabled(preamp);
    // The option needs both a pre-amp and an input. For a mix fed by a socket with a pre-amp, the
    // pre-amp panel is active while this one says "No preamp option on this channel". For an input
    // fed by an effects unit, both say "No preamp on this source".
    ShowPanel(GetPanel("mPreampOptionPanel"), preamp && input, tr("Preamp Option"),
              input ? why : tr("No preamp option on this channel"));
}

// Translates the channel's source into an entry of the list in use (mIndex) and a number within
// that entry (mData). The indexes are positions in kMonoSources or kStereoSources, so the same bus
// can give different ones by the width of the channel. kNoIndex means there is nothing to show.
cPreampForm::sSourceSettings cPreampForm::CalculateCurrentSourceSettings() const
{
    sSourceSettings settings{kNoIndex, 0};
    if (!mChannel || !mSource)
    {
        return settings;
    }
    const bool stereo = mChannel->IsStereo();
    switch (mSource->GetParentType())
    {
    case PARENT_FX_UNIT:
        return {3, mSource->GetNumber()};
    case PARENT_SOCKET:
    {
        cSocket* socket = SocketOf(mSource);
        cSocketManager* sockets = mHolder ? mHolder->GetSocketManager() : nullptr;
        if (!socket || !sockets)
        {
            return settings;
        }
        const eSocketLocation location = socket->GetLocation();
        // Relies on the order of the enum: SOCKET_LOCATION_LOCAL and whatever comes before it
        // count as "Input Sockets". A socket absent from the list gives -1 from indexOf, which
        // qMax turns into 0, the first number.
        if (location <= SOCKET_LOCATION_LOCAL)
        {
            return {1, static_cast<UWORD>(qMax(0, sockets->GetInputSockets().indexOf(socket)))};
        }
        if (location == SOCKET_LOCATION_IO_PORT || location == SOCKET_LOCATION_USB)
        {
            const QList<cSocket*>& list = sockets->GetSockets(location, true);
            // Entries 2 and 4 are "I/O Port In" and "USB" in both lists, so the width of the
            // channel does not matter here. The number is the socket's place in the list of its
            // own location.
            return {static_cast<UBYTE>(location == SOCKET_LOCATION_IO_PORT ? 2 : 4),
                    static_cast<UWORD>(qMax(0, list.indexOf(socket)))};
        }
        return settings;
    }
    case PARENT_NONE:
    case PARENT_CHANNEL:
    {
        const UBYTE n = mSource->GetNumber();
        // Serves the mono buses on a stereo channel, whose list has no entry for them. It logs the
        // type and returns the kNoIndex settings, so the list keeps its entry.
        const auto unhandled = [&]() {
            LOG_ERROR("Unhandled selection %d", static_cast<int>(mSource->GetType()));
            return settings;
        };
        switch (mSource->GetType())
        {
        case SOURCE_MONO_GROUP:
            return stereo ? unhandled() : sSourceSettings{6, n};
        case SOURCE_STEREO_GROUP:
            // A stereo channel counts pairs and a mono channel counts single sides. Send point 4
            // becomes entry 6, number 2 on a stereo channel, whereas point 5 on a mono channel is
            // entry 7, number 5. The stereo auxes and matrices below work the same way.
            return stereo ? sSourceSettings{6, static_cast<UWORD>(n / 2)} : sSourceSettings{7, n};
        case SOURCE_MONO_AUX:
            return stereo ? unhandled() : sSourceSettings{8, n};
        case SOURCE_STEREO_AUX:
            return stereo ? sSourceSettings{7, static_cast<UWORD>(n / 2)} : sSourceSettings{9, n};
        case SOURCE_MAIN:
            // Number 2 is the mono main, which has its own entry in the mono list and none in the
            // stereo one. The other numbers are sides of the main bus: a mono channel keeps the
            // side as its number, and a stereo channel takes the pair as number 0.
            if (n == 2)
            {
                if (stereo)
                {
                    LOG_ERROR("Invalid Mono Main: %d", static_cast<int>(n));
                    return settings;
                }
                return {11, 2};
            }
            return stereo ? sSourceSettings{8, 0} : sSourceSettings{10, n};
        case SOURCE_MONO_MATRIX:
            return stereo ? unhandled() : sSourceSettings{12, n};
        case SOURCE_STEREO_MATRIX:
            return stereo ? sSourceSettings{9, static_cast<UWORD>(n / 2)} : sSourceSettings{13, n};
        case SOURCE_UTILITY:
            // 9 is the number in kSignalGeneratorNumber, shown as entry 5, "SigGen". Any other
            // utility source is shown as "Unassigned".
            if (n == 9)
            {
                return {5, 0};
            }
            return {0, 0};
        default:
            return {0, 0};
        }
    }
    default:
        LOG_ERROR("I don't think we should get this far.");
        return settings;
    }
}

// Called by the rows to resolve a binding that follows the channel or the socket. It fills in the
// parameter, and for a stereo pair the partner's, and returns false when the current channel or
// source has none.
bool cPreampForm::Target(const sFormRow& row, sFormRowTarget& target) const
{
    if (row.mBinding.mFollow == FORM_FOLLOW_CHANNEL)
    {
        if (!mChannel || mChannel->GetKind() != CHANNEL_KIND_INPUT)
        {
            return false;
        }
        // The option parameters lie in a row by input index, so the input with index 4 uses
        // P_FIRST_CHANNEL + 4. A mix is turned away above because its index would land on the
        // parameter of some input.
        target.mParameter = static_cast<UWORD>(sPreAmpOptionParameters::P_FIRST_CHANNEL + mChannel->GetIndex());
        return true;
    }
    // The remaining following row is the scene safe. The left socket leads: if it has no pre-amp
    // the row gets no target, even when the right one has.
    if (!mLeftSocket || !mLeftSocket->HasPreamp())
    {
        return false;
    }
    target.mParameter = mLeftSocket->GetSceneSafeParam();
    if (mRightSocket && mRightSocket->HasPreamp())
    {
        // One switch sets both sockets' safes.
        target.mPartner = target.mObject;
        target.mPartnerParameter = mRightSocket->GetSceneSafeParam();
    }
    return true;
}

QWidget* cPreampForm::Widget(const char* name) const
{
    return mRows->Widget(name);
}

cSwitchWidget* cPreampForm::GetSwitch(const char* name) const
{
    return mRows->Get<cSwitchWidget>(name);
}

cValueWidget* cPreampForm::GetValue(const char* name) const
{
    return mRows->Get<cValueWidget>(name);
}

cStyledPanel* cPreampForm::GetPanel(const char* name) const
{
    return mRows->Get<cStyledPanel>(name);
}

// Both lists exist all the time and ChangeChannel() shows the one that fits the channel. Ask with
// the channel's own width, because an index means a different bus in the other list.
cListSelectionWidget* cPreampForm::GetSourceList(bool stereo) const
{
    return mRows->Get<cListSelectionWidget>(stereo ? "mSourceSelectStereo" : "mSourceSelectMono");
}

cParametricWidget* cPreampForm::GetGraph() const
{
    return mRows->Get<cParametricWidget>("mHPFGraph");
}

cStereoReadyMeterContainer* cPreampForm::GetMeter() const
{
    return mRows->Get<cStereoReadyMeterContainer>("mTrimMeter");
}
