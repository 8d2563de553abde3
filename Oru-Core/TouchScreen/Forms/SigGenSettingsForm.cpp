/*
 * Builds the signal generator's panel from a row table that binds the type, level, frequency and
 * mute controls both ways to one console object. The constructor sets no more than name and size;
 * Setup creates the rows, the layout, the permission cover, the type list's popup and the meter
 * link, in that order, since the later steps use widgets of the rows. From then on a change of the
 * signal type shows or hides the frequency field. The control getters return null before Setup.
 */
#include "Oru-Core/TouchScreen/Forms/SigGenSettingsForm.h"

#include "Common/AddressBook/EngineParameters.h"
#include "Common/Shared/MeterPoint.h"
#include "Common/Shared/TextStyles.h"
#include "KivNet/Core/LogRoutines.h"
#include "Oru-Core/Components/Controls/SwitchWidget.h"
#include "Oru-Core/Components/Controls/ValueWidget.h"
#include "Oru-Core/Components/Frames/FormRows.h"
#include "Oru-Core/Components/Frames/FormShell.h"
#include "Oru-Core/Components/Frames/ListSelectionPopup.h"
#include "Oru-Core/Components/Frames/ListSelectionWidget.h"
#include "Oru-Core/Components/Frames/PermissionBlockingWidget.h"
#include "Oru-Core/Components/Frames/StyledPanel.h"
#include "Oru-Core/Components/Meters/MeterWidget.h"
#include "Oru-Core/Components/Services/ExternalControllerManagerBase.h"
#include "Oru-Core/TouchScreen/Forms/FormRowHelpers.h"
#include "Oru-Core/TouchScreen/Forms/UnitStatus.h"

#include <QCoreApplication>
#include <QHBoxLayout>

namespace
{
constexpr int kLabelStyle = TEXT_STYLE_SWISS_BLACK_CONDENSED_12_WHITE;
constexpr eUserPermissions kAudioSettings = static_cast<eUserPermissions>(0);
// The level's range in the wire gain code (-72 dB to +18 dB), the frequency's in its code (20 Hz to 20 kHz).
constexpr UWORD kLevelMinimum = 0x3800;
// Worked out from the two ends: 0x9200 - 0x3800 is 23040 codes for 90 dB, or 256 codes per dB,
// which puts 0 dB at 0x8000.
constexpr UWORD kLevelMaximum = 0x9200;
constexpr UWORD kFrequencyMinimum = 10699;
constexpr UWORD kFrequencyMaximum = 56622;

// The signal types in list order, translated in their own context.
const char* const kSignalTypes[] = {
    QT_TRANSLATE_NOOP("Signal types", "Sine"),
    QT_TRANSLATE_NOOP("Signal types", "White Noise"),
    QT_TRANSLATE_NOOP("Signal types", "Pink Noise"),
    QT_TRANSLATE_NOOP("Signal types", "Band Pass Noise"),
};
// This and kBandPassNoise are positions in kSignalTypes. If the list is reordered, both have to
// follow, or the frequency field appears for the wrong signals.
constexpr int kSine = 0;
constexpr int kBandPassNoise = 3;

// Shared by the level and the frequency rows. Those rows give no size of their own, so the 80 by
// 40 pixels are fixed here.
QWidget* MakeValue(QWidget* parent, const sFormRow& row)
{
    Q_UNUSED(row);
    auto* value = new cValueWidget(SharedTextStyle(TEXT_STYLE_SWISS_BLACK_CONDENSED_14_WHITE),
                                   cValueWidget::LAYOUT_VALUE_BAR, parent);
    value->setFixedSize(80, 40);
    return value;
}

// The entries are added without a refresh and the list is updated once at the end. Their order is
// that of kSignalTypes, which SignalTypeComboChanged relies on.
QWidget* MakeSignalType(QWidget* parent, const sFormRow& row)
{
    Q_UNUSED(row);
    auto* selector = new cListSelectionWidget(parent);
    selector->SetTextStyle(SharedTextStyle(TEXT_STYLE_SWISS_BLACK_CONDENSED_13_WHITE));
    for (const char* type : kSignalTypes)
    {
        selector->AddItemNoRefresh(QCoreApplication::translate("Signal types", type), true);
    }
    selector->UpdateList();
    selector->setFixedSize(150, 34);
    return selector;
}

QWidget* MakeMute(QWidget* parent, const sFormRow& row)
{
    Q_UNUSED(row);
    auto* mute = new cSwitchWidget(parent);
    mute->SetStyle(ROUNDED_RED_STYLE);
    mute->setFixedSize(60, 35);
    return mute;
}

QWidget* MakeMeter(QWidget* parent, const sFormRow& row)
{
    Q_UNUSED(row);
    auto* meter = new cMeterWidget(parent);
    meter->setMinimumWidth(11);
    return meter;
}

// Holds what the four bound rows have in common: the generator object and the link in both
// directions. The "%s" in a driver name stands for the prefix given to Setup, which keeps the
// names of two panels apart. The type and mute rows pass 0 for both limits, while level and
// frequency pass their code ranges.
sFormRowBinding Bound(eFormRowDriver driver, const char* name, UWORD parameter, sKivCCFormat format,
                      UWORD minimum, UWORD maximum, UBYTE minimumIsOff)
{
    return {driver,  name,    cSigGenSettingsForm::kGenerator, parameter, FORM_LINK_BOTH_WAYS, true, format,
            minimum, maximum, minimumIsOff,                    0};
}

const sFormRow kRows[] = {
    {"mSettingsPanel", FORM_ROW_PANEL, nullptr, 0, 0, 340, 161, 8, nullptr, nullptr, 0, {}, nullptr},
    {"mSignalTypeCombo", FORM_ROW_LABELLED, "mSettingsPanel", 50, 10, 160, 60, kLabelStyle, "Signal Type", nullptr,
     0, {}, nullptr},
    {"mSignalTypeSelect", FORM_ROW_MADE, "mSignalTypeCombo", 0, 0, 0, 0, 0, nullptr, nullptr, 0,
     Bound(FORM_DRIVER_LIST, "%s SigGen Signal Type ListBox", sSignalGeneratorParameters::P_TYPE, {0, 0, 0}, 0, 0, 0),
     MakeSignalType},
    {"mLevelTextField", FORM_ROW_LABELLED, "mSettingsPanel", 50, 90, 80, 70, kLabelStyle, "Level", nullptr, 0, {},
     nullptr},
    {"mLevelValue", FORM_ROW_MADE, "mLevelTextField", 0, 0, 0, 0, 0, nullptr, nullptr, 0,
     Bound(FORM_DRIVER_LINEAR, "%s SigGen Level TextField", sSignalGeneratorParameters::P_LEVEL, {1, 1, 0},
           kLevelMinimum, kLevelMaximum, 1),
     MakeValue},
    {"mFrequencyTextField", FORM_ROW_LABELLED, "mSettingsPanel", 140, 90, 80, 70, kLabelStyle, "Frequency", nullptr,
     0, {}, nullptr},
    {"mFrequencyValue", FORM_ROW_MADE, "mFrequencyTextField", 0, 0, 0, 0, 0, nullptr, nullptr, 0,
     Bound(FORM_DRIVER_LINEAR, "%s SigGen Frequency TextField", sSignalGeneratorParameters::P_FREQUENCY, {7, 0, 0},
           kFrequencyMinimum, kFrequencyMaximum, 0),
     MakeValue},
    {"mMuteButton", FORM_ROW_LABELLED, "mSettingsPanel", 230, 90, 80, 70, kLabelStyle, "Mute", nullptr, 0, {},
     nullptr},
    {"mMuteSwitch", FORM_ROW_MADE, "mMuteButton", 0, 0, 0, 0, 0, nullptr, nullptr, 0,
     Bound(FORM_DRIVER_SWITCH, "%s SigGen Mute Button", sSignalGeneratorParameters::P_MUTE, {0, 0, 0}, 0, 0, 0),
     MakeMute},
    {"mOutputMeter", FORM_ROW_MADE, "mSettingsPanel", 320, 10, 11, 141, 0, nullptr, nullptr, 0, {}, MakeMeter},
};
// The row count is computed from the array, so a new row needs no change here.
const sFormRowTable kTable = {"SigGen Settings", "cSigGenSettingsForm", kRows,
                              static_cast<int>(sizeof(kRows) / sizeof(kRows[0]))};
} // namespace

cSigGenSettingsForm::cSigGenSettingsForm(cOruUIManagerHolder* holder, QWidget* parent)
    : cFormBase(parent)
    , mHolder(holder)
{
    setObjectName(QStringLiteral("cSigGenSettingsForm"));
    resize(340, 161);
    setMinimumSize(340, 161);
}

cSigGenSettingsForm::~cSigGenSettingsForm() = default;

// A second call logs an error and leaves the first setup untouched, because new rows would create
// the controls and drivers again.
void cSigGenSettingsForm::Setup(const QString& prefix, cFormBase* page)
{
    if (mRows)
    {
        LOG_ERROR("The signal generator's settings are set up once");
        return;
    }
    // The prefix is cut to 36 characters before it goes into the driver names. The longest suffix,
    // " SigGen Signal Type ListBox", has 27, which together make the 63 allowed. "MeteringScreen"
    // has 14 and passes whole. Two prefixes that differ only after the 36th character would give
    // equal names.
    sFormRowContext context =
        FormRow::OnScreen(mHolder, UnitObjectPrefix(), prefix.left(kMaximumPrefixLength).toLatin1());
    mRows = new cFormRows(kTable, this, context);
    // The layout makes the panel follow the form's size. The row gives it 340 pixels, while the
    // analyser page embeds the form 770 wide.
    auto* layout = new QHBoxLayout(this);
    layout->setObjectName(QStringLiteral("horizontalLayout"));
    layout->setSpacing(0);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* panel = mRows->Get<cStyledPanel>("mSettingsPanel");
    layout->addWidget(panel);
    panel->SetTitle(tr("SigGen Settings"), 32, cStyledPanel::TITLE_LEFT, Qt::AlignHCenter);
    mBlocker = new cPermissionBlockingWidget(panel, this, kAudioSettings);

    cListSelectionWidget* type = GetSignalType();
    // Without an embedding page the form itself holds the drop-down.
    type->CreatePopup(page ? page : this);
    if (cListSelectionPopup* popup = type->GetPopup())
    {
        popup->SetHelpTag(QStringLiteral("SignalTypeSelect"));
    }
    // Connected before the index is set, so that a change made by the next call already updates
    // the frequency field.
    connect(type, &cListSelectionWidget::CurrentIndexChanged, this, &cSigGenSettingsForm::SignalTypeComboChanged);
    type->SetCurrentIndex(kSine);
    LinkMeter(context.mPrefix);
}

// Called at the end of Setup with the prefix from the row context, so the meter's name starts like
// those of the drivers. It needs the rows, since GetMeter returns null without them.
void cSigGenSettingsForm::LinkMeter(const QByteArray& prefix)
{
    cMeterWidget* meter = GetMeter();
    meter->Setup((prefix + " SigGen Meter").constData(), -12288, 0, 0, nullptr, 0x7FFF, -768);
    meter->LinkToMeterPoint(MakeMeterPoint(METER_SIGNAL_GENERATOR, 0), 0);
}

cListSelectionWidget* cSigGenSettingsForm::GetSignalType() const
{
    return mRows ? mRows->Get<cListSelectionWidget>("mSignalTypeSelect") : nullptr;
}

cValueWidget* cSigGenSettingsForm::GetLevel() const
{
    return mRows ? mRows->Get<cValueWidget>("mLevelValue") : nullptr;
}

cValueWidget* cSigGenSettingsForm::GetFrequency() const
{
    return mRows ? mRows->Get<cValueWidget>("mFrequencyValue") : nullptr;
}

// Returns the labelled field around the value, so that hiding it takes the "Frequency" caption
// away together with the number.
QWidget* cSigGenSettingsForm::GetFrequencyHolder() const
{
    return mRows ? mRows->Widget("mFrequencyTextField") : nullptr;
}

cSwitchWidget* cSigGenSettingsForm::GetMute() const
{
    return mRows ? mRows->Get<cSwitchWidget>("mMuteSwitch") : nullptr;
}

cMeterWidget* cSigGenSettingsForm::GetMeter() const
{
    return mRows ? mRows->Get<cMeterWidget>("mOutputMeter") : nullptr;
}

// Index 0 (sine) and 3 (band-pass noise) show the frequency field, 1 and 2 (white and pink noise)
// hide it. An index outside the list, such as -1 for no selection, leaves the field as it is.
// GetFrequencyHolder is used without a null check because the signal is connected only after Setup
// has made the rows.
void cSigGenSettingsForm::SignalTypeComboChanged(int NewIndex)
{
    if (NewIndex == kSine || NewIndex == kBandPassNoise)
    {
        GetFrequencyHolder()->show();
    }
    else if (NewIndex >= 0 && NewIndex < static_cast<int>(sizeof(kSignalTypes) / sizeof(kSignalTypes[0])))
    {
        GetFrequencyHolder()->hide();
    }
}
