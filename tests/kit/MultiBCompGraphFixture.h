#pragma once

// The multiband compressor graph on the whole console in this process (the shell fixture): the four-band graph of
// effect unit 1 with its band gain-reduction meters linked to the metering repeater as the panel links them
// (the unit's meters 5 to 8 to methods 256 to 259), and the DSP meter words of the simulated board that feed
// them. Header only: tests that include it link OruFirmware.

#include "Common/Shared/MeterPoint.h"
#include "KivNet/Core/SystemBuilder.h"
#include "Oru-Core/FXUnits/MultiBCompOverallGainCurveWidget.h"
#include "Oru-Core/FXUnits/MultiBCompWidget.h"
#include "kit/EngineMeterWords.h"
#include "kit/ShellGraphFixture.h"

#include <cmath>
#include <memory>

class cMultiBCompGraphFixture : public cShellGraphFixture<cMultiBCompWidget>
{
protected:
    static constexpr int kWidth = 573;
    static constexpr int kHeight = 227;
    static constexpr UBYTE kUnitIndex = 0;

    // The console up and the graph shown at the panel's size with its meters linked; false when a part did not
    // come up. bandMode 1 is the three-band graph.
    bool StartWithTheGraph(QWidget* parent = nullptr, int bandMode = 0)
    {
        if (!StartConsole())
        {
            return false;
        }
        mGraph = std::make_unique<cMultiBCompWidget>(
            cMultiBCompMeterNetObject::MakeName("FXForm", kUnitIndex + 1).constData(), bandMode,
            cMultiBCompWidget::PanelStyle(), cMultiBCompWidget::PanelLines(), parent);
        mGraph->setGeometry(parent ? 113 : 0, parent ? 60 : 0, kWidth, kHeight);
        mGraph->show();
        for (int band = 0; band < mGraph->GetBandCount(); ++band)
        {
            AddParameterLink("Metering Repeater", PointOfBand(band).GetParamPoint(),
                             mGraph->GetOverallView()->GetMeterObject()->GetName(), static_cast<UWORD>(256 + band),
                             false, false, false);
        }
        Settle(4);
        return true;
    }

    static sMeterPoint PointOfBand(int band) { return MakeMeterPoint(METER_FX_UNIT_METER_1 + 4 + band, kUnitIndex); }
    // The DSP word of a band's gain-reduction meter set to a change in dB (the full-scale word is no change).
    bool SetBandReduction(int band, double changedB)
    {
        const double linear = std::pow(10.0, changedB / 20.0);
        return SetMeterWordOfEntry(*mBoard, FXUnitMeterEntry(PointOfBand(band).GetParamPoint()),
                                   static_cast<std::uint32_t>(linear * (1 << 21)));
    }
    // The band's change as the engine meters it, in 1/256 dB.
    SWORD EngineBandReduction(int band) const
    {
        return static_cast<SWORD>(MeteringSourceLevel(Router(), FXUnitMeterEntry(PointOfBand(band).GetParamPoint())));
    }
    // The panel's usual settings: crossovers at 200 Hz, 1 kHz and 5 kHz, "Slope 24", every band in.
    void SetUsualBands()
    {
        const UWORD codes[3] = {26007, 36707, 47406};
        for (UBYTE moved = 0; moved < 3; ++moved)
        {
            mGraph->SetCrossOverFrequencies(moved, codes);
        }
        mGraph->SetSlopeMode(MBCOMP_SLOPE_24);
        for (UBYTE band = 0; band < mGraph->GetBandCount(); ++band)
        {
            mGraph->SetBandIn(band, true);
        }
    }
};
