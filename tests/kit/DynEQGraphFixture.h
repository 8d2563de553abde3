#pragma once

// The dynamic EQ graph on the whole console in this process (the shell fixture): the graph of effect unit 1 with
// its band gain meters linked to the metering repeater, and the DSP meter words of the simulated board that feed
// those meters. Header only: tests that include it link OruFirmware.

#include "Common/Shared/MeterPoint.h"
#include "Oru-Core/FXUnits/DynEQWidget.h"
#include "kit/EngineMeterWords.h"
#include "kit/ShellGraphFixture.h"

#include <cmath>
#include <memory>

// The DSP meter words of an effect unit's four band gain meters (the unit's meters 5 to 8) on the simulated board.
namespace DynEQBandMeters
{
// The meter-list entry of a band's gain meter. The effect units' meters come last in the repeater's final block:
// entry 926 is its point 0x13AD.
inline int EntryOfBand(int band, UBYTE unit)
{
    const sMeterPoint point{static_cast<eMeterType>(METER_FX_UNIT_METER_1 + 4 + band), unit};
    return FXUnitMeterEntry(point.GetParamPoint());
}
// The DSP word of a band's gain meter set to the linear level of a gain in dB (0 dB is -18 dB on the meter).
inline bool SetBandGain(cBoardSimulator& board, int band, double gaindB, UBYTE unit)
{
    const double linear = std::pow(10.0, (gaindB - 18.0) / 20.0);
    return SetMeterWordOfEntry(board, EntryOfBand(band, unit), static_cast<std::uint32_t>(linear * (1 << 21)));
}
// The band's gain as the engine meters it, in 1/256 dB, from its metering sources.
inline SWORD EngineBandGain(const cRegistryRouter* router, int band, UBYTE unit)
{
    return static_cast<SWORD>(MeteringSourceLevel(router, EntryOfBand(band, unit)) + 4608);
}
} // namespace DynEQBandMeters

class cDynEQGraphFixture : public cShellGraphFixture<cDynEQWidget>
{
protected:
    static constexpr int kWidth = 515;
    static constexpr int kHeight = 140;

    // The console up and the graph of unit 1 shown at the panel's size, its meters linked; false when a part
    // did not come up.
    bool StartWithTheGraph(QWidget* parent = nullptr)
    {
        if (!StartConsole())
        {
            return false;
        }
        mGraph = std::make_unique<cDynEQWidget>(nullptr, "FXForm DynEQ 1 Meter Netobject", cDynEQWidget::PanelStyle(),
                                                cDynEQWidget::PanelLines(), parent);
        mGraph->setGeometry(parent ? 137 : 0, parent ? 45 : 0, kWidth, kHeight);
        mGraph->show();
        mGraph->LinkBandMeters(0);
        Settle(4);
        return true;
    }

    static int EntryOfBand(int band) { return DynEQBandMeters::EntryOfBand(band, 0); }
    bool SetBandGain(int band, double gaindB) { return DynEQBandMeters::SetBandGain(*mBoard, band, gaindB, 0); }
    SWORD EngineBandGain(int band) const { return DynEQBandMeters::EngineBandGain(Router(), band, 0); }
};
