#pragma once

#include "KivNet/Core/KivNetTypes.h"

// The address book's methods of the console's objects beside the engine's and the surface's that the surface
// links to: the channel selector's selected-channel parameters and the metering repeater's republished meters.
// Each object keeps its own map (Oru-Core/UIModel: ChannelSelectorBlocks.h, MardoMeteringRepeater.h) and checks
// at build time that these methods are its own.

// "Channel Selector": what it shows of the selected channel, each the selector's parameter (from 4084) on the
// method base.
struct sChannelSelectorParameters
{
    static constexpr UWORD P_HPF_FREQUENCY = 0x1FF4;
    static constexpr UWORD P_HPF_IN = 0x1FF5;
    static constexpr UWORD P_HPF_SELECT = 0x1FF6;
    static constexpr UWORD P_PREAMP_GAIN = 0x1FF8;
    static constexpr UWORD P_TRIM = 0x1FF9;
    static constexpr UWORD P_48V = 0x1FFA;
    static constexpr UWORD P_PAD = 0x1FFB;
    static constexpr UWORD P_POLARITY = 0x1FFC;
    static constexpr UWORD P_GAIN_SELECT = 0x1FFD;
    static constexpr UWORD P_GATE_THRESHOLD = 0x2007;
    static constexpr UWORD P_GATE_IN = 0x200C;
    static constexpr UWORD P_GATE_SELECT = 0x200D;
    // Band b's (0 LF to 3 HF) at P_PEQ_FIRST + 4 b + k: k 0 width, 1 frequency, 2 gain, 3 frequency range.
    static constexpr UWORD P_PEQ_FIRST = 0x2011;
    static constexpr UWORD P_PEQ_IN = 0x2021;
    static constexpr UWORD P_PEQ_SELECT = 0x2022;
    static constexpr UWORD P_PEQ_LOW_MODE = 0x2023;
    static constexpr UWORD P_PEQ_HIGH_MODE = 0x2024;
    static constexpr UWORD P_COMP_THRESHOLD = 0x202B;
    static constexpr UWORD P_COMP_RATIO = 0x202D;
    static constexpr UWORD P_COMP_GAIN = 0x202E;
    static constexpr UWORD P_COMP_GAIN_RANGE = 0x202F;
    static constexpr UWORD P_COMP_IN = 0x2030;
    static constexpr UWORD P_COMP_SELECT = 0x2032;
    static constexpr UWORD P_ROUTING_SELECT = 0x2036;
    // The GEQ's band gains, one per band.
    static constexpr UWORD P_GEQ_BAND_FIRST = 0x2037;
    // Type, number and mix number of the selected channel.
    static constexpr UWORD P_SELECTION = 0x2058;
    static constexpr UWORD P_SELECTION_CHANGED = 0x2059;

    static constexpr UWORD PEQBand(int band, int k) { return static_cast<UWORD>(P_PEQ_FIRST + 4 * band + k); }
};

// "Metering Repeater": every meter of a metering cycle as a parameter of its own, and the peak indicators.
struct sMeteringRepeaterParameters
{
    // One per input channel (types 3 and 4 of the cycle's second block).
    static constexpr UWORD P_INPUT_METERS = 0x106D;
    // One per mix channel, in the order of the mix types (mix types 18 to 21 of the cycle).
    static constexpr UWORD P_MIX_METERS = 0x1295;
    // The main left and right meters, then the wedge's.
    static constexpr UWORD P_MAIN_LEFT_METER = 0x130D;
    static constexpr UWORD P_MAIN_RIGHT_METER = 0x130E;
    static constexpr UWORD P_WEDGE_METER = 0x130F;
    // The FX sends' meters, then the returns' (two per return).
    static constexpr UWORD P_FX_SEND_METERS = 0x131D;
    static constexpr UWORD P_FX_RETURN_METERS = 0x132B;
    static constexpr UWORD P_RTA_SUMMARY = 0x136D;
    // The meters of the channel selected for PAFL.
    static constexpr UWORD P_SELECTED_GATE_REDUCTION = 0x13EE;
    static constexpr UWORD P_SELECTED_GATE_SIDE_CHAIN = 0x13EF;
    static constexpr UWORD P_SELECTED_COMP_REDUCTION = 0x13F0;
    static constexpr UWORD P_SELECTED_COMP_SIDE_CHAIN = 0x13F1;
    static constexpr UWORD P_PAFL_SELECTION = 0x13FD;
    // The peak indicators: the inputs', the mixes', then the selected channel's de-attenuator, PEQ and
    // compressor, the PAFL left and right and the wedge's, the FX sends' and the FX returns'.
    static constexpr UWORD P_INPUT_PEAKS = 0x13FE;
    static constexpr UWORD P_MIX_PEAKS = 0x142E;
    static constexpr UWORD P_DEATTENUATOR_PEAK = 0x1442;
    static constexpr UWORD P_PEQ_PEAK = 0x1443;
    static constexpr UWORD P_COMPRESSOR_PEAK = 0x1444;
    static constexpr UWORD P_PAFL_LEFT_PEAK = 0x1445;
    static constexpr UWORD P_PAFL_RIGHT_PEAK = 0x1446;
    static constexpr UWORD P_WEDGE_PEAK = 0x1447;
    static constexpr UWORD P_FX_SEND_PEAKS = 0x1448;
    static constexpr UWORD P_FX_RETURN_PEAKS = 0x1450;
    // Told at the end of every cycle: a meter and a peak.
    static constexpr UWORD P_CYCLE_END_METER = 0x1458;
    static constexpr UWORD P_CYCLE_END = 0x1459;
};
