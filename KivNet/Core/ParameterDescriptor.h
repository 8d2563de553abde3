#pragma once

#include "KivNet/Core/KivCCFormat.h"
#include "KivNet/Core/KivNetMessage.h"

// What a network object's parameter is, said once: its methods, how its value stands in a message and in the
// object's status record, its range (or the parameter that gives it), its unit and how a screen shows it, and
// whether the object keeps it in its status record and in battery-backed memory. The address book
// (Common/AddressBook) holds the descriptors of the engine's and the surface's objects; the objects walk their
// parameters through them (ParameterTable.h), and whoever links to a parameter names its descriptor.

// How a value stands in its messages (and, for the forms that have one, in a status record).
enum class eParameterForm : UBYTE
{
    FLAG,    // one byte, 0 or 1; another byte is logged and taken as 1
    NONZERO, // one byte, on when it is not 0 (quietly): 0 or 1
    BYTE,    // one byte as it came
    WORD,    // two bytes, big-endian, as they came
    GAIN,    // a gain (1/256 dB): the wire gain in messages (offset binary, 0 off), the signed word in a status
    LONG,    // four bytes, big-endian (status fields only: a value the object derives and keeps)
    RANGE,   // lower and upper (two bytes each) and a flag byte; replies only
    TEXT,    // a text with its terminating zero; replies only
    DATA,    // bytes the object lays out itself (a band, a record)
};

// What a value means.
enum class eParameterUnit : UBYTE
{
    NONE,      // a number, index or code of its own
    SWITCH,    // on (1) or off (0)
    CHOICE,    // one of a list (a tap point, a type, a mode)
    GAIN,      // a gain in 1/256 dB
    FREQUENCY, // the frequency code: 4 Hz x 2^(c / 4608)
    TIME,      // the time code: 10^-6 x 10^((c - 1) x 11/65536) s
    SAMPLES,   // samples at 48 kHz
    CELSIUS,   // degrees Celsius
};

// Where the object keeps a value, or-ed.
enum eParameterKeeping : UBYTE
{
    PARAMETER_IN_STATUS = 0x01,       // it is a field of the object's status record
    PARAMETER_BATTERY_BACKED = 0x02,  // it survives a power cycle in battery-backed memory
    PARAMETER_TOLD_ONLY = 0x04,       // the object tells it; a message to it changes nothing (a state, a meter)
};

struct sParameterDescriptor
{
    // Its name, as a screen or a log would say it.
    const char* mName;
    // The first method, and the methods in the run (one per channel, bus or band: index i at mMethod + i); a run
    // of 0 methods has one per strip position of the object, counted when it runs.
    UWORD mMethod;
    UWORD mCount;
    eParameterForm mForm;
    eParameterUnit mUnit;
    UBYTE mKeeping = 0;
    // The values it takes, in its unit (a gain in 1/256 dB); both 0: those of its form.
    SLONG mMinimum = 0;
    SLONG mMaximum = 0;
    // A parameter of the same object whose value gives the range (0: none).
    UWORD mRangeParameter = 0;
    // How a screen shows it.
    sKivCCFormat mFormat = {0, 0, 0};
    // The bytes of a value of bytes of its own (DATA) when it always has that many (0: its object checks).
    UWORD mBytes = 0;

    // A descriptor stands for its first method wherever a method number is asked for.
    constexpr operator UWORD() const { return mMethod; }
    // The method of index i of the run.
    constexpr UWORD Method(UWORD index = 0) const { return static_cast<UWORD>(mMethod + index); }
    // Whether the method belongs to the run, a run of 0 methods counting the given positions.
    constexpr bool Holds(UWORD method, UWORD positions = 0) const
    {
        return method >= mMethod && method - mMethod < (mCount == 0 ? positions : mCount);
    }
    constexpr bool InStatus() const { return (mKeeping & PARAMETER_IN_STATUS) != 0; }
    constexpr bool BatteryBacked() const { return (mKeeping & PARAMETER_BATTERY_BACKED) != 0; }
    // The bytes of a value in a message or a status record (0: it has no fixed width).
    constexpr UWORD Width() const
    {
        switch (mForm)
        {
        case eParameterForm::WORD:
        case eParameterForm::GAIN:
            return 2;
        case eParameterForm::LONG:
            return 4;
        case eParameterForm::RANGE:
            return 5;
        case eParameterForm::TEXT:
            return 0;
        case eParameterForm::DATA:
            return mBytes;
        default:
            return 1;
        }
    }
    // The range as the value travels in messages (a gain's wire form), for the drivers of a screen.
    constexpr UWORD WireMinimum() const { return ToWire(mMinimum); }
    constexpr UWORD WireMaximum() const { return ToWire(mMaximum); }
    constexpr UWORD ToWire(SLONG value) const
    {
        if (mForm != eParameterForm::GAIN)
        {
            return static_cast<UWORD>(value);
        }
        return value == GAIN_OFF ? 0 : static_cast<UWORD>((value + 0x8000) & 0xFFFF);
    }
};

// Short names for the columns of the descriptor tables: a struct of the address book that describes an object's
// parameters derives from it.
struct sParameterTerms
{
    static constexpr eParameterForm kFlag = eParameterForm::FLAG;
    static constexpr eParameterForm kNonZero = eParameterForm::NONZERO;
    static constexpr eParameterForm kByte = eParameterForm::BYTE;
    static constexpr eParameterForm kWord = eParameterForm::WORD;
    static constexpr eParameterForm kGainWord = eParameterForm::GAIN;
    static constexpr eParameterForm kLong = eParameterForm::LONG;
    static constexpr eParameterForm kRangeReply = eParameterForm::RANGE;
    static constexpr eParameterForm kTextReply = eParameterForm::TEXT;
    static constexpr eParameterForm kDataBytes = eParameterForm::DATA;
    static constexpr eParameterUnit kNoUnit = eParameterUnit::NONE;
    static constexpr eParameterUnit kOnOff = eParameterUnit::SWITCH;
    static constexpr eParameterUnit kChoice = eParameterUnit::CHOICE;
    static constexpr eParameterUnit kDecibels = eParameterUnit::GAIN;
    static constexpr eParameterUnit kFrequencyCode = eParameterUnit::FREQUENCY;
    static constexpr eParameterUnit kTimeCode = eParameterUnit::TIME;
    static constexpr eParameterUnit kSamples = eParameterUnit::SAMPLES;
    static constexpr eParameterUnit kCelsius = eParameterUnit::CELSIUS;
    static constexpr UBYTE kStatus = PARAMETER_IN_STATUS;
    static constexpr UBYTE kBattery = PARAMETER_BATTERY_BACKED;
    static constexpr UBYTE kStored = PARAMETER_IN_STATUS | PARAMETER_BATTERY_BACKED;
    static constexpr UBYTE kToldOnly = PARAMETER_TOLD_ONLY;
};
