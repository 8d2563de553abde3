#pragma once

#include "Oru-Core/Components/Meters/RTAWidgetBase.h"

#include <QList>
#include <QWidget>

class cImageWidget;
class cPeakHoldMeterWidget;
class cStyledPanel;

// The 31-band real-time analyser of the home and metering screens: the left and the right channel as two rows of
// peak-hold meters fed straight from the "Metering Repeater", each band labelled with its centre frequency, and the
// loudest band highlighted in red while the show-peak-band setting is on.
//
// The peak-band state changes on the dispatch thread (the driver); the meters' pictures are swapped on the GUI
// thread, through queued calls made in the order the driver made them.
class cRTAWidget : public QWidget, public cRTAWidgetBase
{
public:
    static constexpr int kBands = 31;
    static constexpr GAIN kBottom = -12288;
    static constexpr GAIN kTop = 0;
    static constexpr GAIN kRelease = -768;
    // The labels of the 31 one-third-octave bands.
    static const char* const kBandLabels[kBands];

    explicit cRTAWidget(QWidget* parent = nullptr);
    ~cRTAWidget() override;

    void Setup(const QString& name, UBYTE bands);
    // Links (0) or unlinks (non-zero) every band meter, the loudest band and the show setting.
    void Link(UBYTE unlink);

    void ShowPeakBand(UBYTE band) override;
    void HidePeakBand(UBYTE band) override;

    UBYTE GetNumberOfBands() const { return mBands; }
    const QList<cPeakHoldMeterWidget*>& GetLeftMeters() const { return mLeftMeters; }
    const QList<cPeakHoldMeterWidget*>& GetRightMeters() const { return mRightMeters; }
    cStyledPanel* GetPanel() const { return mPanel; }
    cImageWidget* GetLogo() const { return mLogo; }

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    // The band's two meters take the highlighted (or normal) colours, on the GUI thread.
    void HighlightLater(UBYTE band, bool highlighted);

    UBYTE mBands = 0;
    cStyledPanel* mPanel = nullptr;
    cImageWidget* mLogo = nullptr;
    QList<cPeakHoldMeterWidget*> mLeftMeters;
    QList<cPeakHoldMeterWidget*> mRightMeters;
};
