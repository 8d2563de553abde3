/*
 * Gives the two multiband compressor panels the named slots that the base class connects to by
 * text. Each slot takes no arguments and passes a fixed panel position on to one base method,
 * which does the work. The classes hold no state of their own; what sets them apart is their
 * layout record and the mapping from slot names to positions. Because the names are looked up at
 * run time, renaming a slot still compiles but leaves its control unconnected, so names, layout
 * and base must change together.
 */
#pragma once

#include "Oru-Core/FXUnits/MultiBCompressorControlUnitBase.h"

// The four-band multiband compressor's panel: bands LF, LM, HM and HF, three crossovers. GUI thread.
class cMultiBCompressorFourControlUnit : public cMultiBCompressorControlUnitBase
{
    Q_OBJECT

public:
    // Passed to the base constructor, which keeps it by reference for the life of the panel.
    static const sMBCompPanelLayout kLayout;

    // The panel is fully built and connected when this returns, because the body ends with
    // Construct.
    cMultiBCompressorFourControlUnit(const sFXPanelContext& context, const char* driverNamePrefix, QWidget* parent,
                                     cFXUnit* unit);
    ~cMultiBCompressorFourControlUnit() override;

private slots:
    // The four selection slots are listed by name in kLayout, in panel order, and so need no band
    // number in their names.
    void LFBandSelected() { SelectBand(0); }
    void LMBandSelected() { SelectBand(1); }
    void HMBandSelected() { SelectBand(2); }
    void HFBandSelected() { SelectBand(3); }
    void BlockBand0() { BlockBand(0); }
    void BlockBand1() { BlockBand(1); }
    void BlockBand2() { BlockBand(2); }
    void BlockBand3() { BlockBand(3); }
    // On this panel the number in a slot name equals the position passed on, so Band3 means
    // position 3 and threshold parameter 0 + 3.
    void Band0ThresholdChanged() { ThresholdChanged(0); }
    void Band1ThresholdChanged() { ThresholdChanged(1); }
    void Band2ThresholdChanged() { ThresholdChanged(2); }
    void Band3ThresholdChanged() { ThresholdChanged(3); }
    // The number is a crossover here, not a band: four bands have three crossovers, parameters 20
    // to 22.
    void Band0FrequencyChanged() { FrequencyChanged(0); }
    void Band1FrequencyChanged() { FrequencyChanged(1); }
    void Band2FrequencyChanged() { FrequencyChanged(2); }
    void Band0GainChanged() { GainChanged(0); }
    void Band1GainChanged() { GainChanged(1); }
    void Band2GainChanged() { GainChanged(2); }
    void Band3GainChanged() { GainChanged(3); }
    void Band0RatioChanged() { RatioChanged(0); }
    void Band1RatioChanged() { RatioChanged(1); }
    void Band2RatioChanged() { RatioChanged(2); }
    void Band3RatioChanged() { RatioChanged(3); }
    // The pressed slots tell the base which kind of setting was touched and on which band, from
    // which it can set up the encoder for that group.
    void Band0AttackPressed() { StartGroupEdit(MBCOMP_GROUP_ATTACK, 0); }
    void Band1AttackPressed() { StartGroupEdit(MBCOMP_GROUP_ATTACK, 1); }
    void Band2AttackPressed() { StartGroupEdit(MBCOMP_GROUP_ATTACK, 2); }
    void Band3AttackPressed() { StartGroupEdit(MBCOMP_GROUP_ATTACK, 3); }
    void Band0ReleasePressed() { StartGroupEdit(MBCOMP_GROUP_RELEASE, 0); }
    void Band1ReleasePressed() { StartGroupEdit(MBCOMP_GROUP_RELEASE, 1); }
    void Band2ReleasePressed() { StartGroupEdit(MBCOMP_GROUP_RELEASE, 2); }
    void Band3ReleasePressed() { StartGroupEdit(MBCOMP_GROUP_RELEASE, 3); }
    void Band0ThresholdPressed() { StartGroupEdit(MBCOMP_GROUP_THRESHOLD, 0); }
    void Band1ThresholdPressed() { StartGroupEdit(MBCOMP_GROUP_THRESHOLD, 1); }
    void Band2ThresholdPressed() { StartGroupEdit(MBCOMP_GROUP_THRESHOLD, 2); }
    void Band3ThresholdPressed() { StartGroupEdit(MBCOMP_GROUP_THRESHOLD, 3); }
    void Band0GainPressed() { StartGroupEdit(MBCOMP_GROUP_GAIN, 0); }
    void Band1GainPressed() { StartGroupEdit(MBCOMP_GROUP_GAIN, 1); }
    void Band2GainPressed() { StartGroupEdit(MBCOMP_GROUP_GAIN, 2); }
    void Band3GainPressed() { StartGroupEdit(MBCOMP_GROUP_GAIN, 3); }
    void Band0RatioPressed() { StartGroupEdit(MBCOMP_GROUP_RATIO, 0); }
    void Band1RatioPressed() { StartGroupEdit(MBCOMP_GROUP_RATIO, 1); }
    void Band2RatioPressed() { StartGroupEdit(MBCOMP_GROUP_RATIO, 2); }
    void Band3RatioPressed() { StartGroupEdit(MBCOMP_GROUP_RATIO, 3); }
};

// The three-band multiband compressor's panel: bands LF, MF and HF, two crossovers. Its third band is the effect's
// band 3, so its slots carry the band numbers 0, 1 and 3; on the panel and in the graph it is band 2. GUI thread.
class cMultiBCompressorThreeControlUnit : public cMultiBCompressorControlUnitBase
{
    Q_OBJECT

public:
    // Its slot band list of 0, 1 and 3 is what makes the slot names below skip number 2.
    static const sMBCompPanelLayout kLayout;

    cMultiBCompressorThreeControlUnit(const sFXPanelContext& context, const char* driverNamePrefix, QWidget* parent,
                                      cFXUnit* unit);
    ~cMultiBCompressorThreeControlUnit() override;

private slots:
    void LFBandSelected() { SelectBand(0); }
    void MFBandSelected() { SelectBand(1); }
    // Position 2 is the last band here, whereas on the four-band panel HF is position 3.
    void HFBandSelected() { SelectBand(2); }
    void BlockBand0() { BlockBand(0); }
    void BlockBand1() { BlockBand(1); }
    // The name carries the effect's number 3 and the argument the panel position 2. Passing 3
    // would go past this panel's last band.
    void BlockBand3() { BlockBand(2); }
    void Band0ThresholdChanged() { ThresholdChanged(0); }
    void Band1ThresholdChanged() { ThresholdChanged(1); }
    void Band3ThresholdChanged() { ThresholdChanged(2); }
    // Crossovers are numbered without a gap, 0 and 1, so name and argument agree.
    void Band0FrequencyChanged() { FrequencyChanged(0); }
    void Band1FrequencyChanged() { FrequencyChanged(1); }
    void Band0GainChanged() { GainChanged(0); }
    void Band1GainChanged() { GainChanged(1); }
    // Position 2 leads to gain parameter 8 + 2 = 10, the one that row mGain2 is bound to.
    void Band3GainChanged() { GainChanged(2); }
    void Band0RatioChanged() { RatioChanged(0); }
    void Band1RatioChanged() { RatioChanged(1); }
    void Band3RatioChanged() { RatioChanged(2); }
    void Band0AttackPressed() { StartGroupEdit(MBCOMP_GROUP_ATTACK, 0); }
    void Band1AttackPressed() { StartGroupEdit(MBCOMP_GROUP_ATTACK, 1); }
    // The group edit also works by position: attack of this band is parameter 28 + 2 = 30, with
    // driver number 31.
    void Band3AttackPressed() { StartGroupEdit(MBCOMP_GROUP_ATTACK, 2); }
    void Band0ReleasePressed() { StartGroupEdit(MBCOMP_GROUP_RELEASE, 0); }
    void Band1ReleasePressed() { StartGroupEdit(MBCOMP_GROUP_RELEASE, 1); }
    void Band3ReleasePressed() { StartGroupEdit(MBCOMP_GROUP_RELEASE, 2); }
    void Band0ThresholdPressed() { StartGroupEdit(MBCOMP_GROUP_THRESHOLD, 0); }
    void Band1ThresholdPressed() { StartGroupEdit(MBCOMP_GROUP_THRESHOLD, 1); }
    void Band3ThresholdPressed() { StartGroupEdit(MBCOMP_GROUP_THRESHOLD, 2); }
    void Band0GainPressed() { StartGroupEdit(MBCOMP_GROUP_GAIN, 0); }
    void Band1GainPressed() { StartGroupEdit(MBCOMP_GROUP_GAIN, 1); }
    void Band3GainPressed() { StartGroupEdit(MBCOMP_GROUP_GAIN, 2); }
    void Band0RatioPressed() { StartGroupEdit(MBCOMP_GROUP_RATIO, 0); }
    void Band1RatioPressed() { StartGroupEdit(MBCOMP_GROUP_RATIO, 1); }
    // Ratio follows the same mapping, with parameter 12 + 2 = 14 for the third band.
    void Band3RatioPressed() { StartGroupEdit(MBCOMP_GROUP_RATIO, 2); }
};
