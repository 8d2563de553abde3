#pragma once

#include "KivNet/Core/KivNetTypes.h"

// The address book's DSP symbols: the entries of the DSP programs' equate table (cMardoDSPs::GetEquateValue)
// that the engine's objects read or write, by name. A block of one kind on one DSP sits beside its
// neighbours, so its address is the symbol's value plus the slot times the block's size in words
// (SymbolAddress). One row per symbol, in index order; where a symbol serves more than one purpose the
// comment says so.
enum eDSPSymbol : UWORD
{
    SYMBOL_OSCILLATOR_RESET = 6,              // the signal generator's oscillator reset value (a value)
    SYMBOL_SILENT_INPUT = 33,                 // the silent input of a mix slot
    SYMBOL_OSCILLATOR_CONTROL = 35,           // the signal generator's oscillator control word
    SYMBOL_OSCILLATOR_STATE = 36,             // the signal generator's oscillator state
    SYMBOL_OSCILLATOR_SINE = 37,              // the signal generator's oscillator sine word
    SYMBOL_OSCILLATOR_COSINE = 38,            // the signal generator's oscillator cosine word
    SYMBOL_MONITOR_INPUT_POINT_2 = 56,        // monitor tap point 2 of the input channels (+ slot)
    SYMBOL_INPUT_INSERT_RETURN = 57,          // input channel insert return (+ slot)
    SYMBOL_TAP_POST_PREAMP = 58,              // input tap "Post PreAmp"; monitor tap point 3
    SYMBOL_TAP_POST_PEQ = 59,                 // input tap "Post PEQ"; monitor tap point 6 of the inputs
    SYMBOL_TAP_POST_COMPRESSOR = 60,          // input tap "Post Comp"; monitor tap point 9 of the inputs
    SYMBOL_TAP_POST_LIMITER = 61,             // input tap "Post Limiter"
    SYMBOL_TAP_POST_DELAY = 62,               // input tap "Post Delay"
    SYMBOL_MONITOR_POINT_4 = 63,              // monitor tap point 4
    SYMBOL_MONITOR_INPUT_POINT_8 = 64,        // monitor tap point 8 of the input channels
    SYMBOL_TAP_POST_HPF = 66,                 // input tap "Post HPF"; the gate's key; monitor tap point 1
    SYMBOL_TAP_POST_INSERT_RETURN = 67,       // input tap "Post Ins Ret"; the compressor's key
    SYMBOL_TAP_POST_GATE = 68,                // input tap "Post Gate", the signal before the insert; monitor point 5
    SYMBOL_BUS_SIGNALS = 72,                  // the bus signals (+ bus)
    SYMBOL_MONITOR_MIX_POINT_2_LOWER = 73,    // monitor tap point 2 of mix channels in slots 0-3 of a DSP pair
    SYMBOL_MONITOR_MIX_POINT_2_UPPER = 74,    // monitor tap point 2 of mix channels in slots 4-7 of a DSP pair
    SYMBOL_MIX_INSERT_RETURN = 75,            // mix channel insert return (+ slot), mix DSPs 6, 8 and 10
    SYMBOL_MIX_INSERT_RETURN_ODD_DSP = 76,    // mix channel insert return (+ slot), mix DSPs 7 and 9
    SYMBOL_MIX_BEFORE_INSERT = 78,            // mix channel signal before the insert (+ slot)
    SYMBOL_MONITOR_MIX_POINT_6 = 79,          // monitor tap point 6 of the mix channels
    SYMBOL_MIX_KEY_TAP = 80,                  // the mix compressor's key; monitor tap point 7
    SYMBOL_MIX_SECOND_POINTER = 81,           // second pointers of non-group mix slots; monitor mix point 9
    SYMBOL_SILENT_SECOND_POINTER = 82,        // second pointers of silent mix slots
    SYMBOL_MONITOR_MIX_POINT_8 = 85,          // monitor tap point 8 of the mix channels
    SYMBOL_GROUP_SECOND_POINTER = 87,         // second pointers of group mix slots
    SYMBOL_COMPRESSOR_MIX_GAINS = 121,        // compressor dry and wet gains (+ 2 x slot)
    SYMBOL_GATE_SWITCH = 123,                 // gate in and out switch pair (+ 2 x slot)
    SYMBOL_INPUT_ATTENUATOR_GAIN = 124,       // input channel digital attenuator gain (+ slot)
    SYMBOL_DIRECT_OUTPUT_GAIN = 125,          // direct output gain (+ slot)
    SYMBOL_INPUT_INSERT_SEND_GAIN = 126,      // input channel insert send gain (+ slot)
    SYMBOL_INPUT_DELAY_GAIN = 127,            // input channel delay output gains
    SYMBOL_INPUT_SEND_GAINS = 128,            // input mixer send gains (+ 8 x bus + slot)
    SYMBOL_INPUT_MONITOR_TAP_LEFT = 129,      // input mixer monitor tap gain, left
    SYMBOL_INPUT_MONITOR_TAP_RIGHT = 130,     // input mixer monitor tap gain, right
    SYMBOL_INPUT_INSERT_THROUGH_GAIN = 133,   // input channel insert through gain (+ slot)
    SYMBOL_MIX_ATTENUATOR_GAIN = 134,         // mix channel digital attenuator gain (+ slot)
    SYMBOL_MIX_SLOT_INPUT_GAIN = 135,         // gain of a mix slot's direct bus input (+ slot)
    SYMBOL_GRAPHIC_EQ_SWITCH = 136,           // graphic EQ in switch pair (+ 2 x slot)
    SYMBOL_MIX_DELAY_GAIN = 137,              // mix channel delay output gains
    SYMBOL_MIX_MATRIX = 138,                  // mix matrix coefficients (+ 32 x slot + input)
    SYMBOL_MIX_OUTPUT_GAIN = 139,             // mix slot output coefficient (+ slot)
    SYMBOL_MIX_PAFL_GAIN = 140,               // mix slot PAFL coefficients (+ slot + 4 x side)
    SYMBOL_MIX_MONITOR_TAP_LEFT = 141,        // mix mixer monitor tap gain, left
    SYMBOL_MIX_MONITOR_TAP_RIGHT = 142,       // mix mixer monitor tap gain, right
    SYMBOL_MIX_INSERT_THROUGH_GAIN = 143,     // mix channel insert through gain (+ slot)
    SYMBOL_MIX_INSERT_SEND_GAIN = 144,        // mix channel insert send gain (+ slot)
    SYMBOL_FX_RETURN_SEND_GAINS = 154,        // FX return mixer send gains (+ 4 x bus + channel)
    SYMBOL_FX_SEND_GAINS = 155,               // FX send mixer send gains
    SYMBOL_FX_SEND_PAFL_GAINS = 158,          // FX send mixer PAFL gains
    SYMBOL_INPUT_HPF_COEFFICIENTS = 176,      // input high-pass filter block (+ 10 x slot)
    SYMBOL_INPUT_GATE_KEY_FILTER = 177,       // input gate side-chain filter block (+ 10 x slot)
    SYMBOL_INPUT_COMPRESSOR_KEY_FILTER = 178, // input compressor side-chain filter block (+ 10 x slot)
    SYMBOL_INPUT_PEQ_COEFFICIENTS = 179,      // input parametric EQ block (+ 20 x slot)
    SYMBOL_MIX_COMPRESSOR_KEY_FILTER = 181,   // mix compressor side-chain filter block (+ 10 x slot)
    SYMBOL_MIX_PEQ_COEFFICIENTS = 183,        // mix parametric EQ block (+ 20 x slot)
    SYMBOL_MIX_GEQ_COEFFICIENTS = 184,        // mix graphic EQ block (+ 140 x slot)
    SYMBOL_FX_MONITOR_SWITCH_EVEN = 189,      // monitor switches of the even effect units
    SYMBOL_FX_MONITOR_SWITCH_ODD = 190,       // monitor switches of the odd effect units
    SYMBOL_FX_RETURN_PEQ_COEFFICIENTS = 193,  // FX return parametric EQs: left + 40 x (return mod 2), right 20 on
    SYMBOL_NOISE_FILTER = 196,                // the signal generator's noise filter (10 words)
    SYMBOL_SINE_LEVEL = 197,                  // the signal generator's sine level
    SYMBOL_NOISE_LEVEL = 198,                 // the signal generator's noise level
    SYMBOL_PFL_DELAY_GAIN = 199,              // PFL delay output gains (+ PFL bus)
    SYMBOL_EXTERNAL_TALK_GAIN = 200,          // external talk to PAFL attenuator gain
    SYMBOL_WEDGE_GAIN = 201,                  // wedge output gain
    SYMBOL_IEM_GAIN = 202,                    // IEM output gain
    SYMBOL_PFL_TRIM_GAIN = 203,               // PFL trim gain
    SYMBOL_TALKBACK_HPF_COEFFICIENTS = 204,   // talkback high-pass filter block
    SYMBOL_TALKBACK_GAIN = 205,               // talkback attenuator gain
    SYMBOL_COEFFICIENT_MAILBOX = 206,         // the coefficient mailbox of the filter and EQ blocks; the auto mic
                                              // mixer's base
    SYMBOL_GATE_KEY_SELECT = 233,             // gate side-chain key words
    SYMBOL_COMPRESSOR_KEY_SELECT = 234,       // compressor side-chain key words
    SYMBOL_DIRECT_OUTPUT_SOURCE = 235,        // direct output source word (+ slot)
    SYMBOL_INSERT_SOURCE_SELECT = 237,        // insert source-select word (+ slot)
    SYMBOL_DELAY_LINE = 239,                  // the delay lines
    SYMBOL_FIRST_SEND_TAP = 240,              // tap word of bus b's send source: symbol 240 + b
    SYMBOL_MONITOR_LEFT_POINTER = 241,        // the monitor path's left tap pointer
    SYMBOL_MONITOR_RIGHT_POINTER = 242,       // the monitor path's right tap pointer
    SYMBOL_MIX_SLOT_INPUT_POINTER = 244,      // a mix slot's input pointer (+ slot)
    SYMBOL_MIX_SLOT_SECOND_POINTER = 245,     // a mix slot's second pointer (+ slot)
    SYMBOL_GATE_WORDS = 248,                  // gate block (+ 10 x slot)
    SYMBOL_COMPRESSOR_WORDS = 250,            // compressor block (+ 25 x slot)
};
