/*
 * Builds the source menu's page from two row tables and leaves the choice of source to a
 * cTalkSourceEditor. The first table creates the widgets and their bindings; the constructor then
 * titles the panels, adjusts the switches and tells the editor by name which widgets are its own.
 * The second table comes afterwards, as it links the filter graph that the first one made. The
 * editor reports back through SourceShown(), which sets the pre-amp panel's title. On destruction
 * the editor goes first, while the rows it works on still exist.
 */
#include "Oru-Core/TouchScreen/Setup/Audio/TalkbackSourceSelectForm.h"

#include "Common/AddressBook/ConsoleObjectNames.h"
#include "Common/AddressBook/EngineObjectNameTable.h"
#include "Common/AddressBook/EngineParameters.h"
#include "Common/AddressBook/SurfaceParameters.h"
#include "Common/Shared/MeteringUtility.h"
#include "Common/Shared/TextStyles.h"
#include "Oru-Core/Components/Binding/TranslationContexts.h"
#include "Oru-Core/Components/Controls/SwitchWidget.h"
#include "Oru-Core/Components/Controls/ValueWidget.h"
#include "Oru-Core/Components/Frames/FormRows.h"
#include "Oru-Core/Components/Frames/FormShell.h"
#include "Oru-Core/Components/Frames/StyledPanel.h"
#include "Oru-Core/Components/Graphs/ParametricWidget.h"
#include "Oru-Core/Components/Graphs/ParametricWidgetDriver.h"
#include "Oru-Core/Components/Meters/MeterWidget.h"
#include "Oru-Core/Components/Pictures/SwitchStyle.h"
#include "Oru-Core/Components/Services/ExternalControllerManagerBase.h"
#include "Oru-Core/TouchScreen/Forms/FormRowHelpers.h"
#include "Oru-Core/TouchScreen/Forms/UnitStatus.h"
#include "Oru-Core/TouchScreen/Setup/Audio/TalkSourceEditor.h"
#include "Oru-Core/UIModel/Channels/ChannelModelConfiguration.h"

namespace
{
using namespace FormRow;

constexpr int kPanelPreset = 8;
constexpr int kLabelStyle = TEXT_STYLE_SWISS_BLACK_CONDENSED_14_WHITE;
constexpr int kSmallStyle = TEXT_STYLE_SWISS_BLACK_CONDENSED_12_WHITE;
constexpr int kValueStyle = TEXT_STYLE_SWISS_BLACK_CONDENSED_16_WHITE;
// One object name for the switch, the frequency field and the graph links, so that all of them
// address the same filter.
constexpr const char* kFilter = ObjectNameFormat(OBJECT_TALKBACK_HIGH_PASS_FILTER_INTERMEDIATE);
// The filter's in/out and its one band's frequency, at the same numbers on the graph's driver.
constexpr UWORD kFilterIn = sParametricEqIntermediateParameters::M_BYPASS_USER;
constexpr UWORD kFilterFrequency =
    sParametricEqIntermediateParameters::MethodOf(sParametricEqIntermediateParameters::GROUP_FREQUENCY, 1, 0);

// Fills a binding that links both ways. Format and range have defaults because the switch rows
// pass none; in this table only the frequency field gives its own, 10699 to 41314 in the
// parameter's raw numbers.
constexpr sFormRowBinding Bound(eFormRowDriver driver, const char* name, const char* object, UWORD parameter,
                                bool engine, sKivCCFormat format = {}, UWORD minimum = 0, UWORD maximum = 0)
{
    return {driver, name, object, parameter, FORM_LINK_BOTH_WAYS, engine, format, minimum, maximum, 0, 0};
}
// Makes a captioned frame that another row then names as its parent: "mHPFIn", for instance,
// carries the caption and "mHPFInSwitch" inside it is the control.
constexpr sFormRow Labelled(const char* name, const char* parent, int x, int y, int width, int height,
                            const char* label)
{
    return {name, FORM_ROW_LABELLED, parent, x, y, width, height, kSmallStyle, label, nullptr, 0, {}, nullptr};
}
// A value field placed inside a labelled frame. The default width of 70 suits the gain's frame of
// 80; the frequency passes 84 for its frame of 90.
constexpr sFormRow Field(const char* name, const char* parent, sFormRowBinding binding = {}, int width = 70)
{
    return {name, FORM_ROW_VALUE, parent, 0, 0, width, 40, kValueStyle, nullptr, nullptr, FORM_ROW_FIXED_SIZE, binding,
            nullptr};
}
// A switch placed inside a labelled frame. Its 60 pixels fit the narrowest of those frames, the
// pad's and the 48V's at 66.
constexpr sFormRow Key(const char* name, const char* parent, int style, sFormRowBinding binding = {})
{
    return {name, FORM_ROW_SWITCH, parent, 0, 0, 60, 35, style, nullptr, nullptr, FORM_ROW_FIXED_SIZE, binding,
            nullptr};
}
// A settings switch in the right-hand column. It runs from x 430 to 500, clear of the labels,
// which end at 20 + 380 = 400, and inside the panel's 535. It has no caption of its own; the
// constructor supplies one.
constexpr sFormRow Option(const char* name, const char* parent, int y, sFormRowBinding binding)
{
    return {name, FORM_ROW_SWITCH, parent, 430, y, 70, 30, BUTTON_STYLE, nullptr, nullptr, FORM_ROW_FIXED_SIZE,
            binding, nullptr};
}

// A factory for a Made() row. The row argument goes unused, since the position and size stand in
// the table. The first two limits are written in steps of 256, so they come to -23040 and 512.
QWidget* MakeMeter(QWidget* parent, const sFormRow&)
{
    auto* meter = new cMeterWidget(parent);
    meter->Setup("Talkback Source Trim Meter", GAIN(-90 * 256), GAIN(2 * 256), 0, nullptr, GAIN(0x7FFF), GAIN(-768));
    return meter;
}

// The first name given to Setup() is the one by which kLinkRows addresses this graph, so a change
// here has to be made there too.
QWidget* MakeGraph(QWidget* parent, const sFormRow&)
{
    auto* graph = new cParametricWidget(parent);
    graph->Setup("Talkback Source HPF Graph", cParametricWidget::PEQ_MODE_TALKBACK, "Talkback Source HPF Graph HPF");
    graph->SetDecadeFrequencyLabels(false);
    graph->SetFillSeparateCurves(true);
    return graph;
}


// Top: the source and its Apply/Cancel. Then the high-pass filter, the socket's pre-amp with the meter, and the
// talk key's settings.
const sFormRow kRows[] = {
    Panel("mSourceSelectPanel", nullptr, 0, 0, 535, 120, kPanelPreset),
    {"mSourceSelect", FORM_ROW_LIST_SELECTION, "mSourceSelectPanel", 12, 50, 150, 40, kSmallStyle, nullptr,
     cTalkSourceEditor::kSourceNames, FORM_ROW_SELECT_FIRST, TalkSourceRows::SourceList("Talkback Source Combo"),
     nullptr},
    Made("mSocketFrame", "mSourceSelectPanel", 180, 34, 160, 82, &MakePlainWidget),
    Text("mSocketLabel", "mSocketFrame", 0, 0, 160, 15, kSmallStyle, nullptr),
    Value("mSocketField", "mSocketFrame", 40, 17, 80, 42, kValueStyle, FORM_ROW_FIXED_SIZE),
    Text("mSocketDescription", "mSocketFrame", 0, 62, 160, 16, kSmallStyle, nullptr),
    Switch("mApplyButton", "mSourceSelectPanel", 400, 36, 110, 34, LED_GREEN_STYLE,
           QT_TRANSLATE_NOOP("cTalkbackSourceSelectForm", "Apply")),
    Switch("mCancelButton", "mSourceSelectPanel", 400, 78, 110, 34, LED_RED_STYLE,
           QT_TRANSLATE_NOOP("cTalkbackSourceSelectForm", "Cancel"), FORM_ROW_DISABLED),

    Panel("mHPFPanel", nullptr, 0, 125, 535, 175, kPanelPreset),
    Labelled("mHPFIn", "mHPFPanel", 10, 50, 70, 62, QT_TRANSLATE_NOOP("cTalkbackSourceSelectForm", "IN")),
    Key("mHPFInSwitch", "mHPFIn", ROUNDED_GREEN_STYLE,
        Bound(FORM_DRIVER_SWITCH, "Talkback Source HPF InOut Switch", kFilter, kFilterIn, true)),
    Made("mHPFGraph", "mHPFPanel", 90, 36, 340, 132, &MakeGraph),
    Labelled("mHPFFreq", "mHPFPanel", 440, 50, 90, 62, QT_TRANSLATE_NOOP("cTalkbackSourceSelectForm", "Freq")),
    Field("mHPFValue", "mHPFFreq",
          Bound(FORM_DRIVER_LINEAR, "Talkback Source HPF Freq Textfield", kFilter, kFilterFrequency, true, {7, 0, 0},
                10699, 41314),
          84),

    Panel("mPreampPanel", nullptr, 0, 305, 535, 115, kPanelPreset),
    Labelled("mGain", "mPreampPanel", 20, 40, 80, 62, QT_TRANSLATE_NOOP("cTalkbackSourceSelectForm", "Gain")),
    Field("mGainValue", "mGain", TalkSourceRows::PreampGain("Talkback Source Gain Textfield")),
    Labelled("mPad", "mPreampPanel", 130, 40, 66, 62, QT_TRANSLATE_NOOP("cTalkbackSourceSelectForm", "PAD")),
    Key("mPadSwitch", "mPad", ROUNDED_GREEN_STYLE, TalkSourceRows::PreampSwitch("Talkback Source Pad Switch")),
    Labelled("m48V", "mPreampPanel", 230, 40, 66, 62,
             QT_TRANSLATE_NOOP("cTalkbackSourceSelectForm", "48V (Hold)")),
    Key("m48VSwitch", "m48V", ROUNDED_RED_STYLE, TalkSourceRows::PreampSwitch("Talkback Source Phantom Power Switch")),
    Labelled("mSceneRecall", "mPreampPanel", 330, 40, 90, 62,
             QT_TRANSLATE_NOOP("cTalkbackSourceSelectForm", "Scene Recall")),
    Key("mSceneSafeSwitch", "mSceneRecall", ROUNDED_BLUE_STYLE,
        TalkSourceRows::PreampSwitch("Talkback Source Scene Safe Switch")),
    TalkSourceRows::PadExponentLink("mPadExponentLink", "Talkback Source Pad Exponent Switcher"),
    Made("mTrimMeter", "mPreampPanel", 505, 30, 7, 80, &MakeMeter),

    Panel("mSettingsPanel", nullptr, 0, 425, 535, 100, kPanelPreset),
    Text("mEnableLatchingTalkbackLabel", "mSettingsPanel", 20, 32, 380, 30, kLabelStyle,
         QT_TRANSLATE_NOOP("cTalkbackSourceSelectForm", "Enable Latching"), FORM_ROW_ALIGN_LEFT),
    Option("mEnableLatchingTalkbackSwitch", "mSettingsPanel", 32,
           Bound(FORM_DRIVER_SWITCH, "Talkback latching enable switch", sConsoleObjectNames::kTalkbackSettings,
                 sTalkbackSettingsParameters::kLatching, false)),
    Text("mDimPAFLonTalkLabel", "mSettingsPanel", 20, 65, 380, 30, kLabelStyle,
         QT_TRANSLATE_NOOP("cTalkbackSourceSelectForm", "Enable Dim PAFL on Talkback"), FORM_ROW_ALIGN_LEFT),
    Option("mDimPAFLonTalkSwitch", "mSettingsPanel", 65,
           Bound(FORM_DRIVER_SWITCH, "Dim PAFL on Talkback switch", ObjectNameFormat(OBJECT_MONITOR_MIXER),
                 sMonitorMixerParameters::PARAM_TALKBACK_DIM, true)),
};
// Parents stand before their children in the rows, as in "mSourceSelectPanel", then
// "mSocketFrame", then "mSocketField". Keep that order when adding a row.
const sFormRowTable kTable = Table("Talkback Source Select", "cTalkbackSourceSelectForm", kRows);
// The graph follows the filter's in and frequency both ways, at the same parameters.
const sFormRow kLinkRows[] = {
    LinkRow("mGraphInLink", "mHPFGraph", "Talkback Source HPF Graph", kFilterIn, kFilter, kFilterIn,
            FORM_LINK_BOTH_WAYS, true),
    LinkRow("mGraphFrequencyLink", "mHPFGraph", "Talkback Source HPF Graph", kFilterFrequency, kFilter,
            kFilterFrequency, FORM_LINK_BOTH_WAYS, true),
};
// A table of its own because its rows refer to "mHPFGraph", which exists only after kTable has
// been turned into widgets.
const sFormRowTable kLinkTable = Table("Talkback Source Select Links", "cTalkbackSourceSelectForm", kLinkRows);

} // namespace

// The holder is only handed on here, to the row contexts and the editor, and is not used directly.
cTalkbackSourceSelectForm::cTalkbackSourceSelectForm(cOruUIManagerHolder* holder, QWidget* parent)
    : cFormBase(parent)
{
    setObjectName(QStringLiteral("cTalkbackSourceSelectForm"));
    // The four panels with gaps of 5 between them fill this height exactly: 120 + 175 + 115 + 100
    // + 3 * 5 = 525. A change to one panel's height moves those below it and this figure.
    resize(535, 525);
    SetHelpTag(QStringLiteral("TalkbackSourceSelect"));
    sFormRowContext context = FormRow::OnScreen(holder, ChannelModelUnitPrefix());
    mRows = new cFormRows(kTable, this, context);

    // Set here and not in the rows because these texts come from the common translations, while
    // the rows' captions carry this class's own context.
    TitlePanels(mRows, {{"mSourceSelectPanel", cUICommonTr::tr("Source Select", "Processing control")},
                        {"mHPFPanel", cUICommonTr::tr("HPF")},
                        {"mPreampPanel", cUICommonTr::tr("Socket Preamp")},
                        {"mSettingsPanel", cUICommonTr::tr("Settings")}});
    for (const char* name : {"mEnableLatchingTalkbackSwitch", "mDimPAFLonTalkSwitch"})
    {
        // A lookup by name can come back empty, hence the tests before use here and below.
        if (cSwitchWidget* option = GetSwitch(name))
        {
            LabelOffOn(option);
        }
    }
    if (cSwitchWidget* in = GetSwitch("mHPFInSwitch"))
    {
        // The parameter is the filter's bypass: the switch is lit while the filter is in.
        in->SetInvertedDisplay(true);
    }

    // The members are filled by position, so the order matters, and the widget names must match
    // those in kRows. The last string repeats the name given to PadExponentLink() there; renaming
    // one means renaming both.
    const sTalkSourceNames names{"mSourceSelect", "mSocketFrame", "mSocketLabel", "mSocketField",
                                 "mSocketDescription", "mApplyButton", "mCancelButton",
                                 "mGainValue", "m48VSwitch", "mPadSwitch", "mSceneSafeSwitch",
                                 {"mGain", "mPad", "m48V", "mSceneRecall"},
                                 "Talkback Source Socket Textfield", "Talkback Source Pad Exponent Switcher"};
    // Needs mRows complete, as it finds its widgets there by name. The right set on it below has
    // the same number as kAudioSettings in TalkbackAssignmentForm.cpp, which opens the menu, so
    // the two belong together.
    mSource = new cTalkSourceEditor(holder, mRows, names, TARGET_TALKBACK, this);
    // The page offers this menu only with "Audio Settings".
    mSource->SetApplyRight(static_cast<eUserPermissions>(0));
    // Connected before the call that follows, so that a SourceShown raised by this first update
    // already sets the panel's title.
    connect(mSource, &cTalkSourceEditor::SourceShown, this, &cTalkbackSourceSelectForm::SourceShown);
    mSource->SendPointHasChanged();
    // Comes after the rows, since the links need the graph widget to be there.
    LinkGraph(holder);
    if (auto* meter = mRows->Get<cMeterWidget>("mTrimMeter"))
    {
        // The meter's row holds no binding; this call is what connects it to the talkback metering
        // point.
        meter->LinkToMeteringRepeater(cMeteringUtility::GetParamPoint(METER_TALKBACK, 0), 0);
    }
}

// This body runs before the base class deletes the form's children, which is what makes the order
// possible. A QObject that is deleted leaves its parent's list, so the editor is not deleted a
// second time.
cTalkbackSourceSelectForm::~cTalkbackSourceSelectForm()
{
    // The pad's exponent switcher goes before the gain field's interpreter that it switches.
    delete mSource;
    mSource = nullptr;
}

QWidget* cTalkbackSourceSelectForm::Widget(const char* name) const { return mRows->Widget(name); }

// Looks the row up by name and by type; the name has to be one from kRows.
cSwitchWidget* cTalkbackSourceSelectForm::GetSwitch(const char* name) const
{
    return mRows->Get<cSwitchWidget>(name);
}

cValueWidget* cTalkbackSourceSelectForm::GetValue(const char* name) const { return mRows->Get<cValueWidget>(name); }

cStyledPanel* cTalkbackSourceSelectForm::GetPanel(const char* name) const { return mRows->Get<cStyledPanel>(name); }

cParametricWidget* cTalkbackSourceSelectForm::GetGraph() const
{
    return mRows->Get<cParametricWidget>("mHPFGraph");
}

// The new rows object is not stored: it is given this form in the same way as mRows and needs no
// further calls. Call this once, after kTable's widgets exist.
void cTalkbackSourceSelectForm::LinkGraph(cOruUIManagerHolder* holder)
{
    new cFormRows(kLinkTable, this, FormRow::OnScreen(holder, ChannelModelUnitPrefix()));
}

// The first argument is left unnamed as it plays no part. With preamp false the title becomes
// empty, but the panel stays where it is; with true it reads "Socket Preamp" again.
void cTalkbackSourceSelectForm::SourceShown(bool, bool preamp)
{
    if (cStyledPanel* panel = GetPanel("mPreampPanel"))
    {
        panel->SetTitle(preamp ? cUICommonTr::tr("Socket Preamp") : QString(), 32, cStyledPanel::TITLE_TOP,
                        Qt::AlignCenter);
    }
}
