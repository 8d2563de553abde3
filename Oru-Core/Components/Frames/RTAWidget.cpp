/*
 * Builds two rows of meters, one per channel, on a fixed-size panel and highlights both meters of
 * the band a driver reports. Setup creates the widgets, then the driver, and then links
 * everything. From then on levels go straight to the meters, while the loudest band and the show
 * setting go to the driver, which calls ShowPeakBand and HidePeakBand. Those two check the band
 * and queue the colour change for the GUI thread. The index in either meter list is the band
 * number, and all the methods rely on that.
 */
#include "Oru-Core/Components/Frames/RTAWidget.h"

#include "Common/AddressBook/ConsoleObjectNames.h"
#include "Common/AddressBook/SurfaceParameters.h"
#include "Common/Shared/MeteringUtility.h"
#include "Common/Shared/SharedFonts.h"
#include "KivNet/Core/SystemBuilder.h"
#include "Oru-Core/Components/Frames/StyledPanel.h"
#include "Oru-Core/Components/Meters/PeakHoldMeterWidget.h"
#include "Oru-Core/Components/Pictures/ImageWidget.h"
#include "Oru-Core/Components/Pictures/RTALogo.h"
#include "Oru-Core/Components/Pictures/TextDisplay.h"
#include "Oru-Core/UIModel/Metering/MardoMeteringRepeater.h"

#include <QBoxLayout>
#include <QMetaObject>

#include <array>

namespace
{
constexpr int kPanelStyle = 8;
// A gap follows every full group of this many bands, so 31 bands stand as 10, 10 and 11.
constexpr int kBandGroup = 10;
constexpr int kGroupSpace = 20;
// The repeater's loudest band of a block, and the bank switcher manager's show-peak-band setting.
constexpr UWORD M_LOUDEST_BAND = cMardoMeteringRepeater::M_RTA_PEAK_BAND;
constexpr UWORD M_SHOW_PEAK_BAND_SETTING = sBankSwitcherManagerParameters::kAnalyserPeak;

const sTextStyle* BandLabelStyle()
{
    // The style keeps the address of this colour, so both are static and outlive the call.
    static const QColor white(Qt::white);
    static const sTextStyle style{SharedFontEntry(FONT_ARIAL_NARROW_8_DEMIBOLD), &white};
    return &style;
}
} // namespace

const char* const cRTAWidget::kBandLabels[kBands] = {
    "20",  "25",  "31.5", "40",  "50",   "63",  "80",  "100",  "125", "160", "200",
    "250", "315", "400",  "500", "630",  "800", "1k",  "1k25", "1k6", "2k",  "2k5",
    "3k15", "4k", "5k",   "6k3", "8k",   "10k", "12k5", "16k", "20k",
};

cRTAWidget::cRTAWidget(QWidget* parent)
    : QWidget(parent)
{
}

cRTAWidget::~cRTAWidget() = default;

// Call once per widget: it installs a layout on this widget and appends to the meter lists.
void cRTAWidget::Setup(const QString& name, UBYTE bands)
{
    mBands = bands;
    auto* outer = new QHBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    mPanel = new cStyledPanel(this);
    mPanel->setFixedSize(701, 235);
    mPanel->SetStyle(kPanelStyle);
    mPanel->SetTitle(QString(), 32, 2, Qt::AlignHCenter);
    mPanel->SetBackgroundColour(QColor(35, 35, 120));
    outer->addWidget(mPanel, 1);

    auto* column = new QVBoxLayout(mPanel);
    column->setSpacing(20);
    column->setContentsMargins(42, 10, 10, 10);
    column->addStretch();
    const std::array<QHBoxLayout*, 2> rows{new QHBoxLayout(), new QHBoxLayout()};
    for (int row = 0; row < 2; ++row)
    {
        rows[row]->setSpacing(0);
        rows[row]->setContentsMargins(0, 0, 0, 0);
        rows[row]->addStretch();
        column->addLayout(rows[row]);
    }
    column->addStretch();

    const QByteArray widgetName = name.toLocal8Bit();
    for (int band = 0; band < bands; ++band)
    {
        for (int row = 0; row < 2; ++row)
        {
            auto* cell = new QVBoxLayout();
            auto* meter = new cPeakHoldMeterWidget(mPanel);
            meter->setFixedSize(11, 80);
            cell->addWidget(meter, 0, Qt::AlignBottom | Qt::AlignHCenter);
            // A band past the end of the label table still gets its meter, with an empty label
            // beneath it.
            auto* label = new cTextDisplay(QString::fromLatin1(band < kBands ? kBandLabels[band] : ""),
                                           BandLabelStyle(), mPanel);
            label->setFixedWidth(20);
            label->SetAlignment(Qt::AlignHCenter | Qt::AlignTop);
            cell->addWidget(label, 0, Qt::AlignTop);
            rows[row]->addLayout(cell);
            const QByteArray meterName =
                QString::asprintf(row == 0 ? "%s RTA Left Channel Meter %d" : "%s RTA Right Channel Meter %d",
                                  widgetName.constData(), band)
                    .toLocal8Bit();
            // Meters are appended in band order, which makes the list index usable as the band
            // number in Link and HighlightLater.
            meter->Setup(meterName.constData(), kBottom, kTop, nullptr, 0x7FFF, kRelease);
            (row == 0 ? mLeftMeters : mRightMeters).append(meter);
        }
        // Band numbers start at 0, so the gaps come after bands 9 ("160") and 19 ("1k6"). Both
        // rows get them, which keeps the two channels aligned.
        if (band + 1 == kBandGroup || band + 1 == 2 * kBandGroup)
        {
            rows[0]->addSpacing(kGroupSpace);
            rows[1]->addSpacing(kGroupSpace);
        }
    }
    rows[0]->addStretch();
    rows[1]->addStretch();

    // The logo is a child of this widget and belongs to no layout, so it is placed by hand at the
    // panel's corner and raised above it.
    mLogo = new cImageWidget(this);
    mLogo->SetPixmap(RTALogoPicture(), cImageWidget::SCALE_FIXED_SIZE);
    mLogo->move(mPanel->mapTo(this, QPoint(0, 0)));
    mLogo->raise();

    // The driver has to exist before Link, which otherwise returns before it adds the driver's two
    // links.
    CreateDriver(name, bands);
    Link(0);
}

void cRTAWidget::Link(UBYTE unlink)
{
    for (int band = 0; band < mLeftMeters.size(); ++band)
    {
        const auto number = static_cast<UBYTE>(band);
        mLeftMeters[band]->LinkToMeteringRepeater(cMeteringUtility::GetParamPoint(METER_RTA_FIRST_SET, number),
                                                  unlink);
        mRightMeters[band]->LinkToMeteringRepeater(cMeteringUtility::GetParamPoint(METER_RTA_SECOND_SET, number),
                                                   unlink);
    }
    // The meters need no driver, so they are linked even when there is none.
    cRTAWidgetDriver* driver = GetDriver();
    if (!driver)
    {
        return;
    }
    AddParameterLink(cMeterWidgetBase::kMeteringRepeater, M_LOUDEST_BAND, driver->GetName(),
                     cRTAWidgetDriver::M_PEAK_BAND, false, unlink != 0, false);
    AddParameterLink(sConsoleObjectNames::kBankSwitcherManager, M_SHOW_PEAK_BAND_SETTING, driver->GetName(),
                     cRTAWidgetDriver::M_SHOW_PEAK_BAND, false, unlink != 0, true);
}

void cRTAWidget::ShowPeakBand(UBYTE band)
{
    // With no meters yet the size is 0 and every band is refused, so reading meter 0 below is in
    // range.
    if (band >= mLeftMeters.size())
    {
        return;
    }
    if (band == 0)
    {
        // The repeater names band 0 the loudest while every band is silent: nothing to show then.
        const cPeakHoldMeterWidget* first = mLeftMeters[0];
        // A level at the meter's bottom counts as silence: with a bottom of -12288, -12288 shows
        // nothing and -12287 goes on to highlight the band.
        const int level = first->GetMeterLevel();
        if (level <= first->GetBottom() || level == GAIN_OFF)
        {
            return;
        }
    }
    HighlightLater(band, true);
}

void cRTAWidget::HidePeakBand(UBYTE band)
{
    // Decided when the driver calls, while the band it is taking away is still the stored one.
    if (GetPeakBand() == kNoBand || band >= mLeftMeters.size())
    {
        return;
    }
    HighlightLater(band, false);
}

void cRTAWidget::HighlightLater(UBYTE band, bool highlighted)
{
    // The band is range-checked by the callers and captured by value. With this widget as context,
    // calls still pending when it is destroyed are dropped.
    QMetaObject::invokeMethod(
        this,
        [this, band, highlighted]() {
            mLeftMeters[band]->SetHighlighted(highlighted);
            mRightMeters[band]->SetHighlighted(highlighted);
        },
        Qt::QueuedConnection);
}

void cRTAWidget::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    // A resize can arrive before Setup, while both pointers are still null.
    if (mLogo && mPanel)
    {
        mLogo->move(mPanel->mapTo(this, QPoint(0, 0)));
    }
}
