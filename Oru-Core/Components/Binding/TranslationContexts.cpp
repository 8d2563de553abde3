/*
 * Holds source texts for translation, grouped into tables by translation context, and hands out
 * each table as a pointer to its first entry plus a count. The Qt macros translate nothing here:
 * they leave plain literals in the arrays and mark them so that Qt's lupdate tool collects them.
 * Three tables live in the unnamed namespace and go out through the Keys template, which takes the
 * count from the array type. The units table comes from elsewhere, with a constant as its count.
 * The three tables here are constant, so their accessors need no order of calls.
 */
#include "Oru-Core/Components/Binding/TranslationContexts.h"

#include "Oru-Core/Components/Binding/ValueInterpreterUnits.h"

#include <iterator>

namespace
{
// Grouped by comment; the same source text under two comments is two entries.
const sTranslationKey kUICommonKeys[] = {
    QT_TRANSLATE_NOOP3("cUICommonTr", "Apply", "Button label"),
    QT_TRANSLATE_NOOP3("cUICommonTr", "Cancel", "Button label"),
    QT_TRANSLATE_NOOP3("cUICommonTr", "Close", "Button label"),
    QT_TRANSLATE_NOOP3("cUICommonTr", "Copy", "Button label"),
    QT_TRANSLATE_NOOP3("cUICommonTr", "Delete", "Button label"),
    QT_TRANSLATE_NOOP3("cUICommonTr", "Disable All", "Button label"),
    QT_TRANSLATE_NOOP3("cUICommonTr", "Disabled", "Button label"),
    QT_TRANSLATE_NOOP3("cUICommonTr", "Enable All", "Button label"),
    QT_TRANSLATE_NOOP3("cUICommonTr", "Enabled", "Button label"),
    QT_TRANSLATE_NOOP3("cUICommonTr", "Exit Library", "Button label"),
    QT_TRANSLATE_NOOP3("cUICommonTr", "Factory", "Button label"),
    QT_TRANSLATE_NOOP3("cUICommonTr", "Global", "Button label"),
    QT_TRANSLATE_NOOP3("cUICommonTr", "Left", "Button label"),
    QT_TRANSLATE_NOOP3("cUICommonTr", "Library", "Button label"),
    QT_TRANSLATE_NOOP3("cUICommonTr", "Load", "Button label"),
    QT_TRANSLATE_NOOP3("cUICommonTr", "Local", "Button label"),
    QT_TRANSLATE_NOOP3("cUICommonTr", "OFF", "Button label"),
    QT_TRANSLATE_NOOP3("cUICommonTr", "ON", "Button label"),
    QT_TRANSLATE_NOOP3("cUICommonTr", "Overwrite", "Button label"),
    QT_TRANSLATE_NOOP3("cUICommonTr", "Paste", "Button label"),
    QT_TRANSLATE_NOOP3("cUICommonTr", "Power Down", "Button label"),
    QT_TRANSLATE_NOOP3("cUICommonTr", "Recall", "Button label"),
    QT_TRANSLATE_NOOP3("cUICommonTr", "Rename", "Button label"),
    QT_TRANSLATE_NOOP3("cUICommonTr", "Reset", "Button label"),
    QT_TRANSLATE_NOOP3("cUICommonTr", "Retry", "Button label"),
    QT_TRANSLATE_NOOP3("cUICommonTr", "Right", "Button label"),
    QT_TRANSLATE_NOOP3("cUICommonTr", "Save", "Button label"),
    QT_TRANSLATE_NOOP3("cUICommonTr", "Scene", "Button label"),
    QT_TRANSLATE_NOOP3("cUICommonTr", "Scene Recall", "Button label"),
    QT_TRANSLATE_NOOP3("cUICommonTr", "Select All", "Button label"),
    QT_TRANSLATE_NOOP3("cUICommonTr", "Store", "Button label"),
    QT_TRANSLATE_NOOP3("cUICommonTr", "Store New", "Button label"),
    QT_TRANSLATE_NOOP3("cUICommonTr", "Comp", "Tab label"),
    QT_TRANSLATE_NOOP3("cUICommonTr", "DCA", "Tab label"),
    QT_TRANSLATE_NOOP3("cUICommonTr", "Delay", "Tab label"),
    QT_TRANSLATE_NOOP3("cUICommonTr", "Ext In", "Tab label"),
    QT_TRANSLATE_NOOP3("cUICommonTr", "FX", "Tab label"),
    QT_TRANSLATE_NOOP3("cUICommonTr", "FX Ret", "Tab label"),
    QT_TRANSLATE_NOOP3("cUICommonTr", "FX Send", "Tab label"),
    QT_TRANSLATE_NOOP3("cUICommonTr", "FX Unit", "Tab label"),
    QT_TRANSLATE_NOOP3("cUICommonTr", "Gate", "Tab label"),
    QT_TRANSLATE_NOOP3("cUICommonTr", "GEQ", "Tab label"),
    QT_TRANSLATE_NOOP3("cUICommonTr", "Help", "Tab label"),
    QT_TRANSLATE_NOOP3("cUICommonTr", "Home", "Tab label"),
    QT_TRANSLATE_NOOP3("cUICommonTr", "Inputs", "Tab label"),
    QT_TRANSLATE_NOOP3("cUICommonTr", "Insert", "Tab label"),
    QT_TRANSLATE_NOOP3("cUICommonTr", "Ip", "Tab label"),
    QT_TRANSLATE_NOOP3("cUICommonTr", "MIDI", "Tab label"),
    QT_TRANSLATE_NOOP3("cUICommonTr", "MIDI Strip", "Tab label"),
    QT_TRANSLATE_NOOP3("cUICommonTr", "MIDI Strips", "Tab label"),
    QT_TRANSLATE_NOOP3("cUICommonTr", "Mix", "Tab label"),
    QT_TRANSLATE_NOOP3("cUICommonTr", "Mix/PAFL", "Tab label"),
    QT_TRANSLATE_NOOP3("cUICommonTr", "Mon", "Tab label"),
    QT_TRANSLATE_NOOP3("cUICommonTr", "Others", "Tab label"),
    QT_TRANSLATE_NOOP3("cUICommonTr", "Overview", "Tab label"),
    QT_TRANSLATE_NOOP3("cUICommonTr", "PEQ", "Tab label"),
    QT_TRANSLATE_NOOP3("cUICommonTr", "Preamp", "Tab label"),
    QT_TRANSLATE_NOOP3("cUICommonTr", "Quick Start", "Tab label"),
    QT_TRANSLATE_NOOP3("cUICommonTr", "Routing", "Tab label"),
    QT_TRANSLATE_NOOP3("cUICommonTr", "RTA", "Tab label"),
    QT_TRANSLATE_NOOP3("cUICommonTr", "Softkeys", "Tab label"),
    QT_TRANSLATE_NOOP3("cUICommonTr", "Users", "Tab label"),
    QT_TRANSLATE_NOOP3("cUICommonTr", "48V", "Processing control"),
    QT_TRANSLATE_NOOP3("cUICommonTr", "48V (Hold)", "Processing control"),
    QT_TRANSLATE_NOOP3("cUICommonTr", "Attack", "Processing control"),
    QT_TRANSLATE_NOOP3("cUICommonTr", "Bypass", "Processing control"),
    QT_TRANSLATE_NOOP3("cUICommonTr", "Bypassed", "Processing control"),
    QT_TRANSLATE_NOOP3("cUICommonTr", "Dry", "Processing control"),
    QT_TRANSLATE_NOOP3("cUICommonTr", "Freq", "Processing control"),
    QT_TRANSLATE_NOOP3("cUICommonTr", "Frequency", "Processing control"),
    QT_TRANSLATE_NOOP3("cUICommonTr", "Gain", "Processing control"),
    QT_TRANSLATE_NOOP3("cUICommonTr", "HPF", "Processing control"),
    QT_TRANSLATE_NOOP3("cUICommonTr", "IN", "Processing control"),
    QT_TRANSLATE_NOOP3("cUICommonTr", "Level", "Processing control"),
    QT_TRANSLATE_NOOP3("cUICommonTr", "PAD", "Processing control"),
    QT_TRANSLATE_NOOP3("cUICommonTr", "PEQ", "Processing control"),
    QT_TRANSLATE_NOOP3("cUICommonTr", "Pol -", "Processing control"),
    QT_TRANSLATE_NOOP3("cUICommonTr", "Polarity", "Processing control"),
    QT_TRANSLATE_NOOP3("cUICommonTr", "Release", "Processing control"),
    QT_TRANSLATE_NOOP3("cUICommonTr", "Safe", "Processing control"),
    QT_TRANSLATE_NOOP3("cUICommonTr", "SEL", "Processing control"),
    QT_TRANSLATE_NOOP3("cUICommonTr", "Slope", "Processing control"),
    QT_TRANSLATE_NOOP3("cUICommonTr", "Source Select", "Processing control"),
    QT_TRANSLATE_NOOP3("cUICommonTr", "Threshold", "Processing control"),
    QT_TRANSLATE_NOOP3("cUICommonTr", "Trim", "Processing control"),
    QT_TRANSLATE_NOOP3("cUICommonTr", "Wet", "Processing control"),
    QT_TRANSLATE_NOOP3("cUICommonTr", "Assigned", "Audio source/destination"),
    QT_TRANSLATE_NOOP3("cUICommonTr", "Direct Output", "Audio source/destination"),
    QT_TRANSLATE_NOOP3("cUICommonTr", "I/O Port In", "Audio source/destination"),
    QT_TRANSLATE_NOOP3("cUICommonTr", "I/O Port Out", "Audio source/destination"),
    QT_TRANSLATE_NOOP3("cUICommonTr", "IEM", "Audio source/destination"),
    QT_TRANSLATE_NOOP3("cUICommonTr", "Input Direct Out", "Audio source/destination"),
    QT_TRANSLATE_NOOP3("cUICommonTr", "Input Sockets", "Audio source/destination"),
    QT_TRANSLATE_NOOP3("cUICommonTr", "Insert", "Audio source/destination"),
    QT_TRANSLATE_NOOP3("cUICommonTr", "Mix->Return", "Audio source/destination"),
    QT_TRANSLATE_NOOP3("cUICommonTr", "Monitor Out", "Audio source/destination"),
    QT_TRANSLATE_NOOP3("cUICommonTr", "Output Sockets", "Audio source/destination"),
    QT_TRANSLATE_NOOP3("cUICommonTr", "PAFL", "Audio source/destination"),
    QT_TRANSLATE_NOOP3("cUICommonTr", "Rack FX", "Audio source/destination"),
    QT_TRANSLATE_NOOP3("cUICommonTr", "SigGen", "Audio source/destination"),
    QT_TRANSLATE_NOOP3("cUICommonTr", "Talkback", "Audio source/destination"),
    QT_TRANSLATE_NOOP3("cUICommonTr", "Unassigned", "Audio source/destination"),
    QT_TRANSLATE_NOOP3("cUICommonTr", "USB", "Audio source/destination"),
    QT_TRANSLATE_NOOP3("cUICommonTr", "USB Play", "Audio source/destination"),
    QT_TRANSLATE_NOOP3("cUICommonTr", "Wedge", "Audio source/destination"),
    QT_TRANSLATE_NOOP3("cUICommonTr", "Memory Error", "Library popups"),
    QT_TRANSLATE_NOOP3("cUICommonTr", "Out of library memory", "Library popups"),
    QT_TRANSLATE_NOOP3("cUICommonTr", "Overwrite Library?", "Library popups"),
    QT_TRANSLATE_NOOP3("cUICommonTr", "Select a library", "Library popups"),
    QT_TRANSLATE_NOOP3("cUICommonTr", "Overwrite %1 Error", "Library popups - %1:Library type"),
    QT_TRANSLATE_NOOP3("cUICommonTr", "Overwrite %1 Library Error", "Library popups - %1:Library type"),
    QT_TRANSLATE_NOOP3("cUICommonTr", "Recall %1 Error", "Library popups - %1:Library type"),
    QT_TRANSLATE_NOOP3("cUICommonTr", "%1 will lose old settings.\nContinue?", "Library popups - %1:Library name"),
    QT_TRANSLATE_NOOP3("cUICommonTr", "OPTIONS", "Context menu label"),
    QT_TRANSLATE_NOOP3("cUICommonTr", "SETUP", "Context menu label"),
    QT_TRANSLATE_NOOP3("cUICommonTr", "R", "Channel name suffix"),
    QT_TRANSLATE_NOOP3("cUICommonTr", "Right", "Channel name suffix"),
    QT_TRANSLATE_NOOP3("cUICommonTr", "Bank %1", "%1:Bank number"),
    {QT_TRANSLATE_NOOP("cUICommonTr", "48V"), nullptr},
    {QT_TRANSLATE_NOOP("cUICommonTr", "Apply Changes?"), nullptr},
    {QT_TRANSLATE_NOOP("cUICommonTr", "Cancel"), nullptr},
    {QT_TRANSLATE_NOOP("cUICommonTr", "Center"), nullptr},
    {QT_TRANSLATE_NOOP("cUICommonTr", "Channel Number"), nullptr},
    {QT_TRANSLATE_NOOP("cUICommonTr", "Compressor"), nullptr},
    {QT_TRANSLATE_NOOP("cUICommonTr", "Compressor 16 VU"), nullptr},
    {QT_TRANSLATE_NOOP("cUICommonTr", "Compressor 16T"), nullptr},
    {QT_TRANSLATE_NOOP("cUICommonTr", "Compressor Auto Punch"), nullptr},
    {QT_TRANSLATE_NOOP("cUICommonTr", "Compressor Auto Slow Opto"), nullptr},
    {QT_TRANSLATE_NOOP("cUICommonTr", "Compressor Manual Peak"), nullptr},
    {QT_TRANSLATE_NOOP("cUICommonTr", "Compressor Manual RMS"), nullptr},
    {QT_TRANSLATE_NOOP("cUICommonTr", "Current Meter Source Point:"), nullptr},
    {QT_TRANSLATE_NOOP("cUICommonTr", "Delay"), nullptr},
    {QT_TRANSLATE_NOOP("cUICommonTr", "Embedded Recall Loop Warning"), nullptr},
    {QT_TRANSLATE_NOOP("cUICommonTr", "End"), nullptr},
    {QT_TRANSLATE_NOOP("cUICommonTr", "Error"), nullptr},
    {QT_TRANSLATE_NOOP("cUICommonTr", "Ext In"), nullptr},
    {QT_TRANSLATE_NOOP("cUICommonTr", "Fader"), nullptr},
    {QT_TRANSLATE_NOOP("cUICommonTr", "FX"), nullptr},
    {QT_TRANSLATE_NOOP("cUICommonTr", "FX Output"), nullptr},
    {QT_TRANSLATE_NOOP("cUICommonTr", "FX Outputs"), nullptr},
    {QT_TRANSLATE_NOOP("cUICommonTr", "FX Unit"), nullptr},
    {QT_TRANSLATE_NOOP("cUICommonTr", "FX Unit %1\nIP %2"), nullptr},
    {QT_TRANSLATE_NOOP("cUICommonTr", "FX Unit %1\nOP %2"), nullptr},
    {QT_TRANSLATE_NOOP("cUICommonTr", "FX Unit %1\nOP %2/%3"), nullptr},
    {QT_TRANSLATE_NOOP("cUICommonTr", "Gate"), nullptr},
    {QT_TRANSLATE_NOOP("cUICommonTr", "GEQ"), nullptr},
    {QT_TRANSLATE_NOOP("cUICommonTr", "HPF"), nullptr},
    {QT_TRANSLATE_NOOP("cUICommonTr", "Insert"), nullptr},
    {QT_TRANSLATE_NOOP("cUICommonTr", "L"), nullptr},
    {QT_TRANSLATE_NOOP("cUICommonTr", "Left"), nullptr},
    {QT_TRANSLATE_NOOP("cUICommonTr", "Left Socket"), nullptr},
    {QT_TRANSLATE_NOOP("cUICommonTr", "Mono"), nullptr},
    {QT_TRANSLATE_NOOP("cUICommonTr", "Mono Sum"), nullptr},
    {QT_TRANSLATE_NOOP("cUICommonTr", "Mute"), nullptr},
    {QT_TRANSLATE_NOOP("cUICommonTr", "No Monos"), nullptr},
    {QT_TRANSLATE_NOOP("cUICommonTr", "ON"), nullptr},
    {QT_TRANSLATE_NOOP("cUICommonTr", "Pans"), nullptr},
    {QT_TRANSLATE_NOOP("cUICommonTr", "PEQ"), nullptr},
    {QT_TRANSLATE_NOOP("cUICommonTr", "POL"), nullptr},
    {QT_TRANSLATE_NOOP("cUICommonTr", "Power Down"), nullptr},
    {QT_TRANSLATE_NOOP("cUICommonTr", "Power Down?"), nullptr},
    {QT_TRANSLATE_NOOP("cUICommonTr", "Preamp"), nullptr},
    {QT_TRANSLATE_NOOP("cUICommonTr", "Retry?"), nullptr},
    {QT_TRANSLATE_NOOP("cUICommonTr", "Right"), nullptr},
    {QT_TRANSLATE_NOOP("cUICommonTr", "Right Socket"), nullptr},
    {QT_TRANSLATE_NOOP("cUICommonTr", "Routing"), nullptr},
    {QT_TRANSLATE_NOOP("cUICommonTr", "RTA"), nullptr},
    {QT_TRANSLATE_NOOP("cUICommonTr", "Settings"), nullptr},
    {QT_TRANSLATE_NOOP("cUICommonTr", "Socket"), nullptr},
    {QT_TRANSLATE_NOOP("cUICommonTr", "Socket Preamp"), nullptr},
    {QT_TRANSLATE_NOOP("cUICommonTr", "Start"), nullptr},
};

// Here the order of the markers is itself what a translation may change. QString::arg fills
// markers by number, not by place: with 3 for %1 and 4 for %2, "%1/%2" gives "3/4", while a
// translation written "%2/%1" gives "4/3" from the same calling code. Arguments must therefore
// follow the numbering stated in the comment. "%1%2" stands twice under different comments, which
// makes two keys, so one can be reordered without touching the other. The space in "%1 %2" belongs
// to the key as well: A and B give "A B" there, but "AB" from "%1%2".
const sTranslationKey kArgumentOrderKeys[] = {
    QT_TRANSLATE_NOOP3("cUIArgumentOrderTr", "%1%2", "%1:Main, %2:Main mode suffix"),
    QT_TRANSLATE_NOOP3("cUIArgumentOrderTr", "%1%2", "%1:Short stereo prefix, %2:Short channel type"),
    QT_TRANSLATE_NOOP3("cUIArgumentOrderTr", "%1 %2", "%1:Stereo prefix, %2:Channel type"),
    QT_TRANSLATE_NOOP3("cUIArgumentOrderTr", "%1/%2",
                       "Stereo channel separator - %1:Left channel number, %2:Right channel number"),
};

// A single entry, still held as an array so that it passes through Keys like the longer tables and
// reports a count of 1. The text is three full stops, not the one-character ellipsis, and a lookup
// must use the same three characters to match.
const sTranslationKey kPunctuationOnlyKeys[] = {
    QT_TRANSLATE_NOOP3("cUIPunctuationOnlyTr", "...", "Text elide"),
};

// Taking the array by reference keeps its length in the type, so the compiler deduces N from the
// table passed: kArgumentOrderKeys has four entries, N is 4 and *count becomes 4. An entry added
// to a table is therefore counted without any other edit. A pointer parameter would lose the
// length, and calling this with a plain pointer does not compile.
template <size_t N>
const sTranslationKey* Keys(const sTranslationKey (&keys)[N], int* count)
{
    // A null count means the caller wants just the pointer. The tables have no closing entry to
    // stop at, and a null comment marks a key without a comment, not the end, so a caller that
    // walks a table needs the count.
    if (count)
    {
        *count = static_cast<int>(N);
    }
    // The array decays to a pointer to its first entry. The tables have static storage, so the
    // pointer stays valid after the return, and the caller has nothing to free.
    return keys;
}
} // namespace

// An entry pairs a source text with a comment that tells equal texts apart. "Insert" appears as a
// tab label, as an audio source/destination and with a null comment: three keys, each able to have
// its own translation. Code that walks the table must keep the comment with the text, or these
// three become one. QT_TRANSLATE_NOOP3 yields the braced pair itself, whereas QT_TRANSLATE_NOOP
// yields the text alone, hence the handwritten braces and nullptr on the entries without a
// comment.
const sTranslationKey* cTranslationContexts::GetUICommonKeys(int* count)
{
    // The literal is the key, down to letter case, punctuation, markers and line breaks: "Power
    // Down" and "Power Down?" are two entries. Editing a text here makes a new key, so the code
    // that looks it up and the translation catalogues have to change with it.
    return Keys(kUICommonKeys, count);
}

// The macros drop their first argument, so an entry does not record its context. Whoever looks
// these keys up has to supply "cUIArgumentOrderTr" itself, just as the other tables need the
// context named in their own macros.
const sTranslationKey* cTranslationContexts::GetArgumentOrderKeys(int* count)
{
    return Keys(kArgumentOrderKeys, count);
}

// With a count of 1, index 0 is the one valid position in the returned table.
const sTranslationKey* cTranslationContexts::GetPunctuationOnlyKeys(int* count)
{
    return Keys(kPunctuationOnlyKeys, count);
}

// Unlike its three neighbours, this does not go through Keys, which needs an array whose length is
// part of its type; here the table is reached through a function. The count is the constant
// NUMBER_OF_VALUE_UNITS, so it does not follow the table by itself: a unit added or removed has to
// keep the constant and the table in step.
const sTranslationKey* cTranslationContexts::GetUnitsKeys(int* count)
{
    // The same contract as in Keys: a null count is skipped and the table is still returned, so
    // callers can treat all four accessors alike.
    if (count)
    {
        *count = NUMBER_OF_VALUE_UNITS;
    }
    return GetValueUnitKeys();
}
