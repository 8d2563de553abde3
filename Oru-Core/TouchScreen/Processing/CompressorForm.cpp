/*
 * Builds the compressor page from a table of rows, which binds most controls to the selector's
 * parameters, and switches the page between a standard layout and the model panels as the
 * compressor type changes. A type picked on the page goes out through the type object, and one
 * that arrives comes back through a queued call; both end in UpdateAutoMode, which decides what is
 * visible. ChangeChannel handles what the selector's links do not carry: meter resets, the stereo
 * output, the history's meter point, the library objects and the permission guards. Graph drag
 * points and value fields select each other through one shared list of field names. Widgets are
 * looked up by row name, so the rows must be made before anything else touches them.
 */
#include "Oru-Core/TouchScreen/Processing/CompressorForm.h"

#include "Common/Shared/CompressorRatioTables.h"
#include "Common/Shared/FaderLaw.h"
#include "Common/Shared/TextStyles.h"
#include "KivNet/Core/RegistryRouter.h"
#include "Oru-Core/Components/Binding/DataRepresenter.h"
#include "Oru-Core/Components/Controls/SwitchWidget.h"
#include "Oru-Core/Components/Controls/SwitchableColouredPanel.h"
#include "Oru-Core/Components/Controls/ValueWidget.h"
#include "Oru-Core/Components/Frames/ColouredWidget.h"
#include "Oru-Core/Components/Frames/FormRows.h"
#include "Oru-Core/Components/Frames/ListSelectionPopup.h"
#include "Oru-Core/Components/Frames/ListSelectionWidget.h"
#include "Oru-Core/Components/Frames/PermissionBlockingWidget.h"
#include "Oru-Core/Components/Graphs/CompressorGraphDriver.h"
#include "Oru-Core/Components/Graphs/ParametricWidget.h"
#include "Oru-Core/Components/Meters/HistogramWidget.h"
#include "Oru-Core/Components/Meters/StereoReadyMeterContainer.h"
#include "Oru-Core/Components/Pictures/ImageWidget.h"
#include "Oru-Core/Components/Pictures/SwitchStyle.h"
#include "Oru-Core/Components/Pictures/TextDisplay.h"
#include "Oru-Core/Components/Services/ExternalControllerManagerBase.h"
#include "Oru-Core/FXUnits/CompSkinImages.h"
#include "Oru-Core/Holder/OruUIManagerHolder.h"
#include "Oru-Core/TouchScreen/Forms/FormRowHelpers.h"
#include "Oru-Core/TouchScreen/Forms/LibraryForm.h"
#include "Oru-Core/TouchScreen/Processing/CompressorModelPanels.h"
#include "Oru-Core/TouchScreen/Processing/CompressorTypeNetObject.h"
#include "Oru-Core/TouchScreen/Processing/DynamicsPageParts.h"
#include "Oru-Core/UIModel/Channels/Channel.h"
#include "Oru-Core/UIModel/Channels/ChannelSelectorBlocks.h"
#include "Oru-Core/UIModel/Metering/MardoMeteringRepeater.h"

#include <QByteArray>


namespace
{
using namespace FormRow;
using namespace DynamicsPage;

// The selector's compressor parameters.
using namespace ChannelSelectorMap;
// These name parameters of the selector and not of a particular channel. That is why the links
// made once in the constructor stay in use, and ChangeChannel relinks none of the fields or
// switches.
constexpr UWORD kSCHighPass = Method(SEL_COMP_SC_HIGH_PASS);
constexpr UWORD kSCLowPass = Method(SEL_COMP_SC_LOW_PASS);
constexpr UWORD kAttack = Method(SEL_COMP_ATTACK);
constexpr UWORD kRelease = Method(SEL_COMP_RELEASE);
constexpr UWORD kSCIn = Method(SEL_COMP_SC_IN);
constexpr UWORD kSCSelect = Method(SEL_COMP_SC_SELECT);
constexpr UWORD kThreshold = Method(SEL_COMP_THRESHOLD);
constexpr UWORD kKnee = Method(SEL_COMP_KNEE);
constexpr UWORD kRatio = Method(SEL_COMP_RATIO);
constexpr UWORD kGain = Method(SEL_COMP_GAIN);
constexpr UWORD kGainRange = Method(SEL_COMP_GAIN_RANGE);
constexpr UWORD kIn = Method(SEL_COMP_IN);
constexpr UWORD kType = Method(SEL_COMP_TYPE);
constexpr UWORD kSelect = Method(SEL_COMP_SELECT);
constexpr UWORD kParallel = Method(SEL_COMP_PARALLEL);
constexpr UWORD kDry = Method(SEL_COMP_DRY);
constexpr UWORD kWet = Method(SEL_COMP_WET);
// The Metering Repeater's meters of the selected channel's compressor.
constexpr UWORD kRepeaterGainReduction = cMardoMeteringRepeater::M_SELECTED_COMP_REDUCTION;
// The repeater's meters belong to the selected channel too, so LinkRepeaterMeters runs once. The
// history is the exception: ChangeChannel links it to a meter point of the channel itself.
constexpr UWORD kRepeaterSideChain = cMardoMeteringRepeater::M_SELECTED_COMP_SIDE_CHAIN;
constexpr UWORD kRepeaterOutputLeft = cMardoMeteringRepeater::M_SELECTED_COMP_OUT_LEFT;
constexpr UWORD kRepeaterOutputRight = cMardoMeteringRepeater::M_SELECTED_COMP_OUT_RIGHT;

constexpr int kTitleStyle = TEXT_STYLE_SWISS_BLACK_CONDENSED_13_WHITE;
const QColor kSideChainColour(138, 251, 132);
// The width and height repeat those of the mSideChainPanel row, 230 by 325, and have to change
// together with them.
const QRect kSideChainPlace(10, 55, 230, 325);

// The place in this list is the type number: CompressorTypeComboChanged sends the index as it
// stands, and UpdateAutoMode compares it with the COMPRESS_ values. The first two must stay the
// manual types, because the attack and release panel is shown for types up to COMPRESS_MANUAL_RMS.
// The closing nullptr marks the end, as the row carries no count.
const char* const kTypeItems[] = {QT_TRANSLATE_NOOP("Compressor Types", "Manual Peak"),
                                  QT_TRANSLATE_NOOP("Compressor Types", "Manual RMS"),
                                  QT_TRANSLATE_NOOP("Compressor Types", "Auto Slow Opto"),
                                  QT_TRANSLATE_NOOP("Compressor Types", "Auto Punch"),
                                  QT_TRANSLATE_NOOP("Compressor Types", "16T"),
                                  QT_TRANSLATE_NOOP("Compressor Types", "16 VU"),
                                  nullptr};

// Yellow and grey are the two states of the frame. The row's own switch driver, bound to the
// side-chain filter's in parameter, picks between them; the switch lying on top has no parameter
// and merely opens or closes the filter panel.
QWidget* MakeSCFPanel(QWidget* parent, const sFormRow&)
{
    return new cSwitchableColouredPanel(parent, QColor(255, 255, 0), QColor(180, 180, 180));
}

QWidget* MakeSideChainPanel(QWidget* parent, const sFormRow&)
{
    auto* panel = new cColouredWidget(parent, kSideChainColour);
    // Qt shows a child together with its parent unless it was hidden explicitly. Without this the
    // panel would appear at 0, 0 over the page instead of waiting for ShowSideChainPanel to place
    // it.
    panel->hide();
    return panel;
}

// The badge of a compressor type (the row's style), from the skin pictures, scaled to the row.
QWidget* MakeTypePicture(QWidget* parent, const sFormRow& row, const sFormRowContext& context)
{
    auto* picture = new cImageWidget(parent);
    cOruUIManagerHolder* holder = HolderOf(context);
    // Without a holder there are no skins, and the picture is returned empty, so the row still
    // gets its widget and lookups by name still work.
    cCompSkinImages* skins = holder ? holder->GetCompSkinImages() : nullptr;
    if (skins)
    {
        // The last branch takes whatever is left, so a row with a style other than the first three
        // gets the Punch badge. A badge for a further type needs its own branch here.
        const QImage image = row.mStyle == cCompressorForm::COMPRESS_MANUAL_PEAK  ? skins->GetManualPeakImage()
                             : row.mStyle == cCompressorForm::COMPRESS_MANUAL_RMS ? skins->GetManualRMSImage()
                             : row.mStyle == cCompressorForm::COMPRESS_AUTO_SLOW_OPTO ? skins->GetSlowOptoImage()
                                                                                     : skins->GetPunchImage();
        // Stretching fills the row's size whatever the picture's proportions: 85 by 60 for the two
        // manual badges, 130 by 33 for Slow Opto.
        picture->SetImage(image, cImageWidget::SCALE_STRETCH);
    }
    return picture;
}

// A parallel-path level: its field steps through the fader law from off up to 0 dB.
constexpr sFormRow LevelField(const char* name, const char* parent, const char* driver, UWORD method)
{
    return {name,    FORM_ROW_VALUE, parent, 0, 0, 68, 40, kLabelStyle, nullptr, nullptr, FORM_ROW_FIXED_SIZE,
            {FORM_DRIVER_FADER_LAW, driver, kSelector, method, FORM_LINK_BOTH_WAYS, true, kGainFormat, 0,
             FaderLaw::kZeroDecibelPosition, 0, 0},
            nullptr};
}

// The compressor type travels in the row's style slot, where MakeTypePicture reads it. Pictures
// are hidden by default because UpdateAutoMode shows the manual ones directly; Slow Opto and Punch
// pass 0 instead, since there the panel around the picture is what gets hidden and shown.
constexpr sFormRow TypePicture(const char* name, const char* parent, int x, int y, int width, int height, int type,
                               UWORD flags = FORM_ROW_HIDDEN)
{
    return {name, FORM_ROW_MADE, parent, x, y, width, height, type, nullptr, nullptr, flags, {}, nullptr,
            &MakeTypePicture};
}

// A row names its parent by text, and parents stand above their children. The methods below find
// widgets by these same names, so a renamed row must be renamed there too. Several rows share a
// place on purpose and rely on one of them being hidden: the two manual badges, the live and
// disabled Dry and Wet fields, and the Slow Opto and Punch panels. Those panels, at x 363 to 529
// and y 26 to 81, also lie inside the attack and release panel, which covers 261 to 630 and 10 to
// 95.
const sFormRow kRows[] = {
    Panel("mMainPanel", nullptr, 0, 0, 790, 345, 3),
    Panel("mCompAttackReleaseComponentPanel", "mMainPanel", 261, 10, 369, 85, 6),
    TypePicture("mManualPeakPicture", "mCompAttackReleaseComponentPanel", 25, 12, 85, 60, cCompressorForm::COMPRESS_MANUAL_PEAK),
    TypePicture("mManualRMSPicture", "mCompAttackReleaseComponentPanel", 25, 12, 85, 60, cCompressorForm::COMPRESS_MANUAL_RMS),
    Labelled("mCompAttackLabeledComponent", "mCompAttackReleaseComponentPanel", 148, 10, 80, 71,
             QT_TRANSLATE_NOOP("cUICommonTr", "Attack")),
    Field("mCompAttackTextField", "mCompAttackLabeledComponent", 0, 0, "Comp Attack Edit Box", kAttack, kTimeFormat,
          8801, 32633),
    Labelled("mCompReleaseLabeledComponent", "mCompAttackReleaseComponentPanel", 266, 10, 80, 71,
             QT_TRANSLATE_NOOP("cUICommonTr", "Release")),
    Field("mCompReleaseTextField", "mCompReleaseLabeledComponent", 0, 0, "Comp Release Edit Box", kRelease,
          kTimeFormat, 27996, 37541),
    Named("mSideChainOutputMeter", "mMainPanel", 310, 105, 11, 230, &MakeMeter, "Comp Side Chain Output Meter"),
    Named("mCompGraph", "mMainPanel", 331, 105, 230, 230, &MakeCompressorGraph, "%s Comp Graph Widget"),
    Named("mGainReductionMeter", "mMainPanel", 571, 105, 11, 230, &MakeMeter, "%s Comp GR Meter",
          METER_GAIN_REDUCTION),
    Named("mCompressorOutputMeter", "mMainPanel", 592, 105, 11, 230, &MakeStereoMeter, "%s Comp Out Meter"),
    Panel("mCompKneeRatioThresholdGainComponentPanel", "mMainPanel", 640, 10, 140, 325, 6),
    Labelled("mCompKneeLEDSwitch", "mCompKneeRatioThresholdGainComponentPanel", 30, 11, 80, 60,
             QT_TRANSLATE_NOOP("cCompressorForm", "Soft Knee")),
    BoundSwitch("mCompKneeSwitch", "mCompKneeLEDSwitch", 60, ROUNDED_GREEN_STYLE, 0, nullptr,
                "Comp Knee Latching Switch", kKnee),
    Labelled("mCompRatioLabeledComponent", "mCompKneeRatioThresholdGainComponentPanel", 30, 90, 80, 71,
             QT_TRANSLATE_NOOP("cCompressorForm", "Ratio")),
    Unbound("mCompRatioTextField", "mCompRatioLabeledComponent", 80, kLabelStyle),
    Labelled("mCompThresholdLabeledComponent", "mCompKneeRatioThresholdGainComponentPanel", 30, 170, 80, 71,
             QT_TRANSLATE_NOOP("cUICommonTr", "Threshold")),
    Field("mCompThresholdTextField", "mCompThresholdLabeledComponent", 0, 0, "Comp Threshold Gain Edit Box",
          kThreshold, kGainFormat, 20992, 37376),
    Labelled("mCompGainLabeledComponent", "mCompKneeRatioThresholdGainComponentPanel", 30, 250, 80, 71,
             QT_TRANSLATE_NOOP("cUICommonTr", "Gain")),
    Field("mCompGainTextField", "mCompGainLabeledComponent", 0, 0, "Comp Gain Edit Box", kGain, kGainFormat, 28160,
          37376, kGainRange),
    Panel("mSlowOptoPanel", "mMainPanel", 363, 26, 166, 55, 6, FORM_ROW_HIDDEN),
    TypePicture("mSlowOptoPicture", "mSlowOptoPanel", 18, 11, 130, 33, cCompressorForm::COMPRESS_AUTO_SLOW_OPTO, 0),
    Panel("mPunchPanel", "mMainPanel", 363, 26, 166, 55, 6, FORM_ROW_HIDDEN),
    TypePicture("mPunchPicture", "mPunchPanel", 17, 11, 132, 33, cCompressorForm::COMPRESS_AUTO_PUNCH, 0),
    MadeWith("mLibraryPanel", nullptr, 0, 350, 230, 160, &FormRow::MadeWithHolder<cLibraryForm>),
    Panel("mInOutComponentPanel", nullptr, 235, 350, 555, 160, 3),
    Labelled("mInOutLEDSwitch", "mInOutComponentPanel", 15, 11, 60, 60, QT_TRANSLATE_NOOP("cUICommonTr", "IN")),
    BoundSwitch("mInOutSwitch", "mInOutLEDSwitch", 60, ROUNDED_GREEN_STYLE, 0, nullptr, "Comp In Out Switch", kIn),
    Labelled("mSelectSwitch", "mInOutComponentPanel", 15, 81, 60, 60, QT_TRANSLATE_NOOP("cUICommonTr", "SEL")),
    ListenSwitch("mSelSwitch", "mSelectSwitch", "Comp Select Switch", kSelect),
    Named("mHistogramMeter", "mInOutComponentPanel", 96, 23, 230, 45, &MakeHistogram, "Comp GR Histogram"),
    Labelled("mCompTypeComboLabeledComponent", "mInOutComponentPanel", 176, 81, 150, 60,
             QT_TRANSLATE_NOOP("cCompressorForm", "Compressor Type")),
    {"mCompTypeCombo", FORM_ROW_LIST_SELECTION, "mCompTypeComboLabeledComponent", 0, 0, 150, 35, kLabelStyle, nullptr,
     kTypeItems, FORM_ROW_SELECT_FIRST,
     {FORM_DRIVER_LIST, "Comp Type Select Combo", kSelector, kType, FORM_LINK_BOTH_WAYS, true, {}, 0, 0, 0, 0},
     nullptr},
    // The SCF switch on a frame that is yellow while the side-chain filter is in.
    {"mSCFButtonPanel", FORM_ROW_MADE, "mInOutComponentPanel", 96, 104, 60, 37, 0, nullptr, nullptr,
     UWORD(FORM_ROW_HIDDEN | FORM_ROW_FIXED_SIZE),
     {FORM_DRIVER_SWITCH, "Comp SCF In Panel", kSelector, kSCIn, FORM_LINK_BOTH_WAYS, true, {}, 0, 0, 0, 0},
     &MakeSCFPanel},
    Switch("mSCFSwitch", "mSCFButtonPanel", 2, 2, 56, 33, ROUNDED_YELLOW_STYLE,
           QT_TRANSLATE_NOOP("cCompressorForm", "SCF"), FORM_ROW_FIXED_SIZE),
    Panel("mCompParallelPathComponentPanel", "mInOutComponentPanel", 380, 10, 165, 140, 6),
    Labelled("mParallelSwitchLabeledComponent", "mCompParallelPathComponentPanel", 10, 3, 145, 56,
             QT_TRANSLATE_NOOP("cCompressorForm", "Parallel Path")),
    BoundSwitch("mParallelSwitch", "mParallelSwitchLabeledComponent", 145, ROUNDED_GREEN_STYLE, 0,
                QT_TRANSLATE_NOOP("cCompressorForm", "Parallel"), "Comp Parallel Switch", kParallel),
    Labelled("mParallelDryLabeledComponent", "mCompParallelPathComponentPanel", 10, 69, 68, 71,
             QT_TRANSLATE_NOOP("cUICommonTr", "Dry")),
    LevelField("mParallelDryTextField", "mParallelDryLabeledComponent", "Comp Dry Control", kDry),
    Labelled("mParallelWetLabeledComponent", "mCompParallelPathComponentPanel", 87, 69, 68, 71,
             QT_TRANSLATE_NOOP("cUICommonTr", "Wet")),
    LevelField("mParallelWetTextField", "mParallelWetLabeledComponent", "Comp Wet Control", kWet),
    Labelled("mParallelDryDisabledLabeledComponent", "mCompParallelPathComponentPanel", 10, 69, 68, 71,
             QT_TRANSLATE_NOOP("cUICommonTr", "Dry"), kDisabledStyle),
    Unbound("mParallelDryDisabledTextField", "mParallelDryDisabledLabeledComponent", 68, kDisabledStyle),
    Labelled("mParallelWetDisabledLabeledComponent", "mCompParallelPathComponentPanel", 87, 69, 68, 71,
             QT_TRANSLATE_NOOP("cUICommonTr", "Wet"), kDisabledStyle),
    Unbound("mParallelWetDisabledTextField", "mParallelWetDisabledLabeledComponent", 68, kDisabledStyle),
    // The side-chain filter panel, placed on the form's local layer.
    Made("mSideChainPanel", nullptr, 0, 0, 230, 325, &MakeSideChainPanel, FORM_ROW_FIXED_SIZE),
    Panel("mSideChainInnerPanel", "mSideChainPanel", 5, 5, 220, 315, 3),
    Text("mSideChainTitleLabel", "mSideChainInnerPanel", 0, 5, 211, 20, kTitleStyle,
         QT_TRANSLATE_NOOP("cCompressorForm", "Side Chain Filter")),
    Labelled("mSCInOutLEDLabeledComponent", "mSideChainInnerPanel", 30, 30, 61, 61,
             QT_TRANSLATE_NOOP("cUICommonTr", "IN")),
    BoundSwitch("mSCInOutSwitch", "mSCInOutLEDLabeledComponent", 60, ROUNDED_GREEN_STYLE, 0, nullptr,
                "Comp Side Chain In Out Switch", kSCIn),
    Labelled("mSCFSelectLabeledComponent", "mSideChainInnerPanel", 120, 30, 61, 61,
             QT_TRANSLATE_NOOP("cUICommonTr", "SEL")),
    ListenSwitch("mSCFSelectSwitch", "mSCFSelectLabeledComponent", "Comp Side Chain Select Switch", kSCSelect),
    Named("mSCFDisplayWin", "mSideChainInnerPanel", 10, 100, 201, 141, &MakeSideChainGraph, "%s Comp SCF Graph"),
    Panel("mSCFHPPanel", "mSideChainInnerPanel", 10, 255, 90, 50, 11),
    Field("mSCFHPTextField", "mSCFHPPanel", 5, 5, "Comp Side Chain HPF TFT Edit Box", kSCHighPass, kFrequencyFormat,
          10699, 47406),
    Panel("mSCFLPPanel", "mSideChainInnerPanel", 121, 255, 90, 50, 11),
    Field("mSCFLPTextField", "mSCFLPPanel", 5, 5, "Comp Side Chain LPF TFT Edit Box", kSCLowPass, kFrequencyFormat,
          22611, 56622),
    // The compressor graph follows the compressor's in, make-up gain, threshold, ratio, knee and type both ways; the
    // side-chain graph its filter; the gain-reduction meter and the history are active while the compressor is in.
    SelectorLink("mCompGraphInLink", "mCompGraph", "%s Comp Graph Widget", cCompressorGraphDriver::P_SWITCH,
                 kIn, FORM_LINK_BOTH_WAYS),
    SelectorLink("mCompGraphGainLink", "mCompGraph", "%s Comp Graph Widget", cCompressorGraphDriver::P_MAKE_UP_GAIN,
                 kGain, FORM_LINK_BOTH_WAYS),
    SelectorLink("mCompGraphThresholdLink", "mCompGraph", "%s Comp Graph Widget", cCompressorGraphDriver::P_THRESHOLD,
                 kThreshold, FORM_LINK_BOTH_WAYS),
    SelectorLink("mCompGraphRatioLink", "mCompGraph", "%s Comp Graph Widget", cCompressorGraphDriver::P_RATIO,
                 kRatio, FORM_LINK_BOTH_WAYS),
    SelectorLink("mCompGraphKneeLink", "mCompGraph", "%s Comp Graph Widget", cCompressorGraphDriver::P_SOFT_KNEE,
                 kKnee, FORM_LINK_BOTH_WAYS),
    SelectorLink("mCompGraphTypeLink", "mCompGraph", "%s Comp Graph Widget", cCompressorGraphDriver::P_TYPE,
                 kType, FORM_LINK_BOTH_WAYS),
    SelectorLink("mSCFBypassLink", "mSCFDisplayWin", "%s Comp SCF Graph", kSideChainBypass, kSCIn,
                 FORM_LINK_FROM_TARGET),
    SelectorLink("mSCFHighPassLink", "mSCFDisplayWin", "%s Comp SCF Graph", SideChainFrequency(0), kSCHighPass,
                 FORM_LINK_BOTH_WAYS),
    SelectorLink("mSCFLowPassLink", "mSCFDisplayWin", "%s Comp SCF Graph", SideChainFrequency(1), kSCLowPass,
                 FORM_LINK_BOTH_WAYS),
    SelectorLink("mGainReductionActiveLink", "mGainReductionMeter", "%s Comp GR Meter", kMeterActive, kIn,
                 FORM_LINK_FROM_TARGET),
    SelectorLink("mHistogramActiveLink", "mHistogramMeter", "Comp GR Histogram", kMeterActive, kIn,
                 FORM_LINK_FROM_TARGET),
};
const sFormRowTable kTable = Table("Comp", "cCompressorForm", kRows);

// The fields a drag point stands for, in drag-point order.
const char* const kPointFields[] = {"mCompThresholdTextField", "mCompRatioTextField", "mCompGainTextField"};
} // namespace

// The order of the steps matters: the type object and the rows come first, then what is built on
// the rows (ratio, model panels), then the connections and guards, and last the selected channel
// and the type's layout, which use all of these.
cCompressorForm::cCompressorForm(cOruUIManagerHolder* holder, QWidget* parent)
    : cDynamicsPage(holder, parent)
{
    {
        // The type object is made under the registry lock, just as the destructor deletes it under
        // that lock. The block ends the lock before the widgets are built. Connect uses the object
        // without a null check, so it has to exist by then.
        cRegistryLocker lock;
        mTypeObject = new cCompressorTypeNetObject(this);
    }
    SetHelpTag(QStringLiteral("Compressor"));
    setObjectName(QStringLiteral("cCompressorForm"));
    setFixedSize(790, 520);
    MakeRows(kTable);
    if (cValueWidget* ratio = GetField("mCompRatioTextField"))
    {
        ratio->SetTextLayout(2, 25);
    }
    for (const char* name : {"mParallelDryDisabledTextField", "mParallelWetDisabledTextField"})
    {
        if (cValueWidget* field = GetField(name))
        {
            field->SetPressTogglesConnection(true);
            // The value the off step shows, in one display: nothing lays out the two texts of an unbound field.
            field->GetTextDisplay()->SetText(QStringLiteral("-Inf dB"));
        }
    }
    if (cListSelectionWidget* types = GetTypeSelector(); types && types->GetPopup())
    {
        types->GetPopup()->SetHelpTag(QStringLiteral("CompressorTypeSelect"));
    }
    MakeRatio();
    if (QWidget* main = mRows->Widget("mMainPanel"))
    {
        // Made before Connect, which looks for the 16T knee switch among the model panels. If the
        // main panel is missing, mModels stays null, which is why its users test it.
        mModels = new cCompressorModelPanels(mHolder, main, this);
    }
    Connect();
    SetUpLibraryPanel(QStringLiteral("COMP"), tr("COMP"));
    // The guards must exist before ChangeChannel runs below, as it re-evaluates them and then asks
    // the first one whether it is blocking.
    MakeGuards();
    LinkRepeaterMeters();
    if (cOruUIManagerHolder* holder = mHolder)
    {
        connect(holder, &cOruUIManagerHolder::InputConfigurationChanged, this,
                &cCompressorForm::InputConfigurationChanged);
        connect(holder, &cOruUIManagerHolder::MixerConfigurationChanged, this,
                &cCompressorForm::MixerConfigurationChanged);
        connect(holder, &cOruUIManagerHolder::ChannelChanged, this, &cCompressorForm::ChangeChannel);
        // The signal reports later changes only, so the channel already selected is fetched by
        // hand. With none selected, ChangeChannel gets null and returns at once.
        ChangeChannel(holder->GetSelectedChannel());
    }
    // Puts the page into the layout of the selector's present entry, or of type 0 without a
    // selector. If the page has no form holder yet, the side-chain panel cannot be placed here;
    // SetFormHolder repeats the call for that reason.
    UpdateAutoMode(GetTypeSelector() ? GetTypeSelector()->GetCurrentIndex() : 0);
}

cCompressorForm::~cCompressorForm()
{
    {
        // Off the registry before anything of the page goes, so no type arrives for a page being taken apart.
        cRegistryLocker lock;
        delete mTypeObject;
        mTypeObject = nullptr;
    }
    // The model panels' strip drivers set their LEDs from the dispatch thread: they go before the LEDs do.
    delete mModels;
}

// Copies the ratio labels into member strings, builds a label table over them and hands that table
// to the representer of the ratio field. This fills the field that the row table leaves unbound.
void cCompressorForm::MakeRatio()
{
    for (UWORD i = 0; i < kRatios; ++i)
    {
        mRatioTexts[i] = QString::fromLatin1(kCompressorRatios[i].mLabel);
    }
    // The table holds pointers into the two member arrays and no copies, so the arrays must stay
    // in place for as long as the table is used.
    mRatioTable = sLabelTable{mRatioKeys.data(), mRatioTexts.data(), kRatios};
    cExternalControllerInterface* manager = mHolder ? mHolder->GetExternalControllerManager() : nullptr;
    const QByteArray selector = SelectorName();
    if (cValueWidget* ratio = GetField("mCompRatioTextField"))
    {
        mRatio = new cUserControlDataRepresenter(ratio, "Comp Ratio Edit Box", &mRatioTable, manager, LINEAR, 0);
        // By hand: a representer of the page's ratio table, a driver no row makes.
        mRatio->Link(selector.constData(), kRatio, 0);
    }
}

void cCompressorForm::Connect()
{
    if (cSwitchWidget* parallel = GetSwitch("mParallelSwitch"))
    {
        connect(parallel, &cSwitchWidget::StateChangedSignal, this, &cCompressorForm::ParallelPathMode);
        // The signal fires on changes only, so the present state is applied once by hand.
        // Otherwise the live and the disabled fields, which share their places, would both stay
        // visible until the first switch.
        ParallelPathMode(parallel->GetCurrentState());
    }
    if (cSwitchWidget* knee = mModels ? dynamic_cast<cSwitchWidget*>(mModels->Widget("m16TKneeSwitch")) : nullptr)
    {
        if (cSwitchWidget* standard = GetSwitch("mCompKneeSwitch"))
        {
            // The model's knee switch passes its state to the standard one, which is hidden while
            // a model is shown but is the switch the row table binds to the knee parameter.
            connect(knee, &cSwitchWidget::StateChangedSignal, standard, &cSwitchWidget::SetState);
        }
    }
    if (cSwitchWidget* scf = GetSwitch("mSCFSwitch"))
    {
        // The slot takes no state from the signal and reads the switch itself, so UpdateAutoMode
        // can call it as well.
        connect(scf, &cSwitchWidget::Pressed, this, &cCompressorForm::SCFButtonPressed);
    }
    if (cListSelectionWidget* types = GetTypeSelector())
    {
        connect(types, &cListSelectionWidget::CurrentIndexChanged, this, &cCompressorForm::CompressorTypeComboChanged);
    }
    // Both ways a type can change, the selector and the type object, emit this one signal, so the
    // layout is decided in a single place.
    connect(this, &cCompressorForm::RequestUpdateAutoMode, this, &cCompressorForm::UpdateAutoMode);
    // Queued, so the slot runs from the form's own event loop and not inside the call that
    // delivers the type: widgets may be touched from the GUI thread only. Qt also drops a call
    // still waiting when the form is destroyed.
    connect(mTypeObject, &cCompressorTypeNetObject::TypeArrived, this, &cCompressorForm::TypeArrived,
            Qt::QueuedConnection);
    // The pair works in both directions: a point picked on the graph attaches its field, and a
    // field that becomes connected selects its point.
    if (cCompressorGraphWidget* graph = GetGraph())
    {
        connect(graph, &cCompressorGraphWidget::DragPointSelected, this, &cCompressorForm::GraphDragPointSelected);
        connect(this, &cCompressorForm::RequestGraphDragPointSelection, graph,
                &cCompressorGraphWidget::ExternalSetCurrentDragpoint);
    }
    for (const char* name : kPointFields)
    {
        if (cValueWidget* field = GetField(name))
        {
            // The three fields share one slot, which finds out from the sender which of them it
            // was.
            connect(field, &cUserControl::ConnectionChanged, this, &cCompressorForm::GraphRepresentedTextFieldSelected);
        }
    }
    LinkSideChainBands();
}

// Gain reduction and side chain go through the page base, in that order of arguments. The output
// meter is linked here because it takes a left and a right meter.
void cCompressorForm::LinkRepeaterMeters()
{
    LinkMeters(kRepeaterGainReduction, kRepeaterSideChain);
    if (cStereoReadyMeterContainer* output = GetOutputMeter())
    {
        output->LinkToMeteringRepeater(kRepeaterOutputLeft, kRepeaterOutputRight, 0, true);
    }
}

// Covers the main panel, the lower panel and the side-chain panel. The side-chain panel needs a
// guard of its own because it is a separate top row that moves to the local layer.
void cCompressorForm::MakeGuards()
{
    // The main panel has to stay first, since ChangeChannel asks guard 0 on behalf of the page.
    // The loop runs to the size of mGuards, so this list needs at least as many names.
    const char* guarded[] = {"mMainPanel", "mInOutComponentPanel", "mSideChainPanel"};
    for (size_t i = 0; i < mGuards.size(); ++i)
    {
        if (QWidget* panel = mRows->Widget(guarded[i]))
        {
            mGuards[i] =
                new cPermissionBlockingWidget(panel, this, static_cast<eUserPermissions>(kDynamicsPermission));
        }
    }
    // No channel is set when the constructor gets here, so the check starts switched off and is
    // settled by the first ChangeChannel.
    EvaluateGuards();
}

// Chooses the permission from the channel's strip type and gives the same answer to the guards of
// the page. Types 1 to 3 need the dynamics permission; 4, 5 and 8 to 11 the compressor one. Type
// 9, for example, fails the first test, passes the second and gets kCompressorPermission. For
// other types, and for -1 when there is no channel, the permission is left as it was and the check
// is turned off.
void cCompressorForm::EvaluateGuards()
{
    const int type = mChannel ? static_cast<int>(mChannel->GetChannelStripType()) : -1;
    const bool dynamics = type == 1 || type == 2 || type == 3;
    const bool compressor = type == 4 || type == 5 || (type >= 8 && type <= 11);
    for (cPermissionBlockingWidget* guard : mGuards)
    {
        if (!guard)
        {
            continue;
        }
        if (dynamics || compressor)
        {
            guard->SetPermission(static_cast<eUserPermissions>(dynamics ? kDynamicsPermission : kCompressorPermission));
        }
        guard->SetPermissionCheckEnabled(dynamics || compressor);
    }
}

// The base must take the holder first: ShowSideChainPanel does nothing while GetFormHolder is
// null. Running the type's layout again then places the panel that the constructor could not.
void cCompressorForm::SetFormHolder(cFormHolder* holder)
{
    cFormBase::SetFormHolder(holder);
    UpdateAutoMode(GetTypeSelector() ? GetTypeSelector()->GetCurrentIndex() : 0);
}

// Takes inputs and mixes. For null or another kind of channel it returns before touching anything,
// so the page keeps the channel it had.
void cCompressorForm::ChangeChannel(cChannel* channel)
{
    if (!channel || (channel->GetKind() != CHANNEL_KIND_INPUT && channel->GetKind() != CHANNEL_KIND_MIX))
    {
        return;
    }
    // The meters are cleared before the new channel is taken, so the previous channel's levels do
    // not linger on the display.
    ResetMeters();
    if (mModels)
    {
        mModels->ResetMeters();
    }
    cStereoReadyMeterContainer* output = GetOutputMeter();
    if (output)
    {
        output->ResetLevels();
    }
    mChannel = channel;
    if (output)
    {
        output->SetStereo(channel->IsStereo());
    }
    if (cHistogramWidget* history = GetHistogram())
    {
        history->LinkToMeter(channel->GetCompGRMeterPoint(), 0);
    }
    SetLibraryObjects(channel->GetCompAudioObjectName(), channel->GetCompSCFAudioObjectName());
    // Must follow the assignment of mChannel, from which the strip type is read.
    EvaluateGuards();
    cExternalControllerManagerBase* manager = mHolder ? mHolder->GetExternalControllerManager() : nullptr;
    // One guard can speak for the page because EvaluateGuards gives them the same permission and
    // the same check state.
    if (mGuards[0] && mGuards[0]->IsBlockingActive())
    {
        // A control that is already attached would stay under the external controller although the
        // page is now covered, so it is let go. The ancestor test leaves controls of other pages
        // attached.
        if (manager && manager->GetConnectedWidget() && isAncestorOf(manager->GetConnectedWidget()))
        {
            manager->DisconnectCurrentWidget();
        }
        // An open type list would likewise still offer its entries while the page is blocked.
        if (cListSelectionWidget* types = GetTypeSelector(); types && types->IsPopupOpen())
        {
            types->ClosePopup();
        }
    }
}

// Sets what is visible for one compressor type. Type 1, Manual RMS, shows its badge, the attack
// and release panel, the graph, meters and knee-to-gain panel, hides the SCF button and keeps the
// side-chain panel open. A 16T or 16 VU hides those standard parts, shows the SCF button and lets
// its switch decide about the side-chain panel. The selector, an arriving type, the constructor
// and SetFormHolder all lead here, so it must give the same result when repeated.
void cCompressorForm::UpdateAutoMode(int type)
{
    // The badges are hidden first and one is shown afterwards, so the previous type need not be
    // known.
    for (const char* name : {"mManualPeakPicture", "mManualRMSPicture", "mSlowOptoPanel", "mPunchPanel"})
    {
        if (QWidget* widget = mRows->Widget(name))
        {
            widget->hide();
        }
    }
    if (mModels)
    {
        // Called before the range test, so the model panels hear of an unknown type as well.
        mModels->Show(type);
    }
    // An unknown type leaves the page without a badge; the graph, meters and side-chain panel stay
    // as they were.
    if (type < 0 || type >= kTypes)
    {
        LOG_ERROR("Unhandled compressor type: %d", type);
        return;
    }
    const bool model = type == COMPRESS_16T || type == COMPRESS_16_VU;
    const char* picture = type == COMPRESS_MANUAL_PEAK    ? "mManualPeakPicture"
                          : type == COMPRESS_MANUAL_RMS   ? "mManualRMSPicture"
                          : type == COMPRESS_AUTO_SLOW_OPTO ? "mSlowOptoPanel"
                          : type == COMPRESS_AUTO_PUNCH   ? "mPunchPanel"
                                                          : nullptr;
    if (picture)
    {
        mRows->Widget(picture)->show();
    }
    for (const char* name : {"mSideChainOutputMeter", "mGainReductionMeter", "mCompressorOutputMeter", "mCompGraph",
                             "mCompKneeRatioThresholdGainComponentPanel"})
    {
        if (QWidget* widget = mRows->Widget(name))
        {
            widget->setVisible(!model);
        }
    }
    if (QWidget* attackRelease = mRows->Widget("mCompAttackReleaseComponentPanel"))
    {
        // A comparison by order: it holds as long as the two manual types have the lowest numbers.
        // The range test above has already ruled out negative types.
        attackRelease->setVisible(type <= COMPRESS_MANUAL_RMS);
    }
    if (QWidget* scf = mRows->Widget("mSCFButtonPanel"))
    {
        scf->setVisible(model);
    }
    if (!model)
    {
        // In the standard layout the side-chain panel is open whatever the SCF switch says, as the
        // button for it is hidden.
        ShowSideChainPanel();
        return;
    }
    // These fields have just been hidden with their panels. One left attached would go on being
    // turned by the external controller without being seen.
    DetachFields({"mCompAttackTextField", "mCompReleaseTextField", "mCompRatioTextField", "mCompThresholdTextField",
            "mCompGainTextField"});
    // Brings the panel in line with the switch. Coming from a standard type the panel is open, so
    // with the switch off it is taken away here.
    SCFButtonPressed();
}

// Safe to repeat: a panel already shown is not added twice. Without a panel or a form holder it
// returns with mSideChainShown still false, so a later call can succeed.
void cCompressorForm::ShowSideChainPanel()
{
    cColouredWidget* panel = GetSideChainPanel();
    if (mSideChainShown || !panel || !GetFormHolder())
    {
        return;
    }
    AddToLocalLayer(panel, kSideChainPlace, eUILayerFormPopup, false);
    mSideChainShown = true;
}

// Matches the side-chain panel to the switch's state; a missing switch counts as off. With the
// switch off and the panel already closed, nothing happens.
void cCompressorForm::SCFButtonPressed()
{
    cSwitchWidget* scf = GetSwitch("mSCFSwitch");
    const UBYTE state = scf ? scf->GetCurrentState() : 0;
    if (state == 0 && mSideChainShown)
    {
        // Reached only while mSideChainShown is true, which ShowSideChainPanel sets after adding
        // the panel. Flag and layer must change together, or the panel would be removed without
        // having been added, or not opened again.
        RemoveFromLocalLayer(GetSideChainPanel());
        mSideChainShown = false;
        // The two filter fields leave the screen with the panel, so they must not stay attached to
        // the external controller.
        DetachFields({"mSCFHPTextField", "mSCFLPTextField"});
    }
    else if (state != 0)
    {
        ShowSideChainPanel();
    }
}

// Swaps the live Dry and Wet fields with the disabled ones in the same places, so that one pair is
// visible at a time. Any state but 0 counts as on.
void cCompressorForm::ParallelPathMode(UBYTE mode)
{
    const bool on = mode != 0;
    for (const char* name : {"mParallelDryLabeledComponent", "mParallelWetLabeledComponent"})
    {
        mRows->Widget(name)->setVisible(on);
    }
    for (const char* name : {"mParallelDryDisabledLabeledComponent", "mParallelWetDisabledLabeledComponent"})
    {
        mRows->Widget(name)->setVisible(!on);
    }
    if (!on)
    {
        // The live fields are hidden now, so the external controller lets go of them. Their values
        // are not changed here.
        DetachFields({"mParallelDryTextField", "mParallelWetTextField"});
    }
}

void cCompressorForm::CompressorTypeComboChanged(int index)
{
    // The selector lists the types in their order: its index is the type.
    if (mApplyingArrivedType)
    {
        // TypeArrived is moving the selector itself. Going on would send the type just received
        // straight back out, and TypeArrived requests the layout on its own anyway.
        return;
    }
    // Emitted for an index out of range too: UpdateAutoMode then clears the badges and logs it.
    emit RequestUpdateAutoMode(index);
    if (index >= 0 && index < kTypes)
    {
        // The range test has to come before the cast, as an index of -1, no selection, would turn
        // into 255.
        mTypeObject->SendType(static_cast<UBYTE>(index));
    }
}

// Takes a type from the type object: moves the selector to it without sending it out again, then
// updates the layout.
void cCompressorForm::TypeArrived(int type)
{
    cListSelectionWidget* types = GetTypeSelector();
    // Checked against the list's own count as well as kTypes, so the selector is not given an
    // entry it does not have. A type that fails leaves the selector where it was.
    if (types && type >= 0 && type < kTypes && type < types->GetItemCount())
    {
        // The flag works because the selector's signal reaches CompressorTypeComboChanged
        // directly, during SetCurrentIndex. With a queued connection it would be false again by
        // the time the slot ran.
        mApplyingArrivedType = true;
        types->SetCurrentIndex(type);
        mApplyingArrivedType = false;
    }
    // Outside the condition, so the layout is refreshed even if the selector already stood on this
    // type and had no change to report.
    emit RequestUpdateAutoMode(type);
}

void cCompressorForm::GraphDragPointSelected(cCompressorGraphWidget::eCompDragPoint point)
{
    // The point's number is the index into kPointFields: 0 attaches the threshold, 1 the ratio, 2
    // the gain. The list must keep the order of the graph's enum.
    AttachField(kPointFields, point);
}

void cCompressorForm::GraphRepresentedTextFieldSelected(bool connected)
{
    // The reverse lookup: the sender's place in the same list, where a negative number means it is
    // not one of them. If the ratio field is connected, place is 1 and the graph is asked for
    // point 1.
    const int place = SenderPlace(kPointFields);
    // A field that disconnects is ignored, so the graph keeps its selected point.
    if (connected && place >= 0)
    {
        emit RequestGraphDragPointSelection(static_cast<cCompressorGraphWidget::eCompDragPoint>(place));
    }
}

// Lets go of the channel pointer if it is an input; a mix is left to the slot below. Nothing on
// the page is redrawn: meters and guards stay as they are until the next ChangeChannel.
void cCompressorForm::InputConfigurationChanged()
{
    if (mChannel && mChannel->GetKind() == CHANNEL_KIND_INPUT)
    {
        mChannel = nullptr;
    }
}

// The counterpart for mixes, leaving a selected input alone.
void cCompressorForm::MixerConfigurationChanged()
{
    if (mChannel && mChannel->GetKind() == CHANNEL_KIND_MIX)
    {
        mChannel = nullptr;
    }
}

// This and the getters below look the widget up by its row name at each call, so the names must
// follow the row table.
cCompressorGraphWidget* cCompressorForm::GetGraph() const
{
    return mRows->Get<cCompressorGraphWidget>("mCompGraph");
}

cStereoReadyMeterContainer* cCompressorForm::GetOutputMeter() const
{
    return mRows->Get<cStereoReadyMeterContainer>("mCompressorOutputMeter");
}

cListSelectionWidget* cCompressorForm::GetTypeSelector() const
{
    return mRows->Get<cListSelectionWidget>("mCompTypeCombo");
}

cColouredWidget* cCompressorForm::GetSideChainPanel() const
{
    return mRows->Get<cColouredWidget>("mSideChainPanel");
}
