#pragma once

#include "KivNet/Core/KivNetTypes.h"

// What the tap-delay programs have in common: which programs follow a tempo, which of their parameters hold the
// delay times, the link, the lock to the global tempo and the BPM/ms mode, the limits of delays and tempos, and
// the conversions between milliseconds, samples, tempo and note values. Parameter ids are methods of the unit
// object (0x1002 + slot). All static.
class cFXTapUtility
{
public:
    // The note values, with their length in quarter notes (T = 0.6666666666, the triplet factor).
    enum eFXTapNote : UBYTE
    {
        NOTE_SIXTEENTH_TRIPLET = 0, // T x 1/4
        NOTE_SIXTEENTH = 1,         // 1/4
        NOTE_EIGHTH_TRIPLET = 2,    // T x 1/2
        NOTE_DOTTED_SIXTEENTH = 3,  // 1.5 x 1/4
        NOTE_EIGHTH = 4,            // 1/2
        NOTE_QUARTER_TRIPLET = 5,   // T x 1
        NOTE_DOTTED_EIGHTH = 6,     // 1.5 x 1/2
        NOTE_QUARTER = 7,           // 1
        NOTE_HALF_TRIPLET = 8,      // T x 2
        NOTE_DOTTED_QUARTER = 9,    // 1.5 x 1
        NOTE_HALF = 10,             // 2
        NOTE_WHOLE_TRIPLET = 11,    // T x 4
        NOTE_DOTTED_HALF = 12,      // 1.5 x 2
        NOTE_WHOLE = 13,            // 4
        NOTE_DOTTED_WHOLE = 14,     // 1.5 x 4
        NOTE_COUNT = 15,
    };

    static UWORD GetMinimumDelay() { return 5; }
    static UWORD GetMaximumDelay() { return 2700; }
    static UWORD GetMinimumBPM() { return 23; }
    static UWORD GetMaximumBPM() { return 12000; }
    // The level (a GAIN, -6 dB) above which the surface and the FX panels light their tap indicators.
    static GAIN GetTapIndicatorThreshold() { return -1536; }

    // 0x1000 for units 0-7; otherwise logs "FXUnit %d is not valid" and answers 0.
    static UWORD GetFXProgramTypeParameter(UBYTE unit);
    // Programs 6, 10, 20, 34, 35.
    static bool IsTapDelayProgram(ULONG program);
    // Programs 34 and 35: plain-millisecond delays whose notes and BPM mode follow the tempo.
    static bool IsNoteDelayProgram(ULONG program);

    // Parameter ids of a tap-delay program's left (or right) delay, link switch, lock to the global tempo and
    // BPM/ms mode; 0 for programs without one, and (logged) for a unit above 7.
    static UWORD GetTapDelayParameter(ULONG program, UBYTE unit, bool left);
    static UWORD GetTapDelayLinkedParameter(ULONG program, UBYTE unit);
    static UWORD GetTapDelayLockedToGlobalParameter(ULONG program, UBYTE unit);
    static UWORD GetTapDelayBPMModeParameter(ULONG program, UBYTE unit);
    // Whether a raw value of that switch differs from its type's minimum; false for programs without it.
    static bool IsTapDelayLinked(ULONG program, UWORD raw);
    static bool IsTapDelayLockedToGlobal(ULONG program, UWORD raw);
    static bool IsTapDelayBPMMode(ULONG program, UWORD raw);
    // Range and value format of the left (or right) delay's type; 0, 0 and format 1 for other programs.
    static UWORD GetTapDelayMinimum(ULONG program, bool left);
    static UWORD GetTapDelayMaximum(ULONG program, bool left);
    static ULONG GetTapDelayFormat(ULONG program, bool left);
    // Slots of the delays of programs 34 and 35; 0 for others.
    static UBYTE GetLeftDelayIndex(ULONG program);
    static UBYTE GetRightDelayIndex(ULONG program);
    // The range of the delay type of programs 34 and 35 (5 and 2700); 0 for others.
    static UWORD GetNoteDelayMinimum(ULONG program);
    static UWORD GetNoteDelayMaximum(ULONG program);

    // factor x (beats x (60000 / BPM)) in extended precision. A note outside 0-14 logs "Unhandled Note: %d" and
    // counts as a quarter; a tempo outside 23-12000 BPM is logged and held at its limits.
    static long double BPMToMs(UWORD bpm, UBYTE note);
    // BPMToMs x 48, truncated.
    static ULONG BPMToSamples(UWORD bpm, UBYTE note);
    // 60000 / milliseconds truncated to an integer and taken as its low 16 bits, then held within 23-12000 (23 for
    // no time at all).
    static UWORD MsToBPM(double milliseconds);
    // milliseconds x 48, truncated.
    static ULONG MsToSamples(double milliseconds);
    // The longest note whose length at the tempo stays within 2700 ms.
    static UBYTE GetLongestNote(UWORD bpm);
};
