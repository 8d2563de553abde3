#pragma once

// The effect families' conversions on a real unit: loads a program with chosen slot values, records the DSP
// words the load wrote, changes one slot and ticks, and reads the words a conversion left in the simulated
// board's memory (24-bit words, so expected values are masked to 24 bits).

#include "Common/Audio/Effects/FXProgramDefine.h"
#include "Common/Audio/Engine/EngineContext.h"
#include "FXFixture.h"
#include "kit/DSPWrites.h"
#include "kit/MessageBytes.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

class cFXConversionFixture : public cFXFixture
{
protected:
    static constexpr ULONG kUnity = 0x7FFFFF;

    void SetUp() override
    {
        cFXFixture::SetUp();
        MakeUnits(0, 1);
        mBoard.SetRecordFrames(true);
        mBoard.ClearFrames();
    }

    static ULONG Word(SLONG value) { return static_cast<ULONG>(value) & 0xFFFFFF; }
    // The step encoding of a value.
    static UWORD StepRaw(int step) { return cFXProgramDefine::StepToRaw(step); }

    // The slot of a type and sub-type in a program.
    static UBYTE Slot(ULONG program, ULONG type, ULONG subType)
    {
        EXPECT_TRUE(cFXProgramDefine::HasParameter(program, type, subType)) << type << "/" << subType;
        return cFXProgramDefine::GetParameterIndex(program, type, subType);
    }

    // Loads a program on a unit with the given values (missing ones 0, held to their ranges by the unit) and
    // answers the writes its DSP received during the load.
    std::vector<sDSPWrite> Load(UBYTE unit, UWORD program, const std::vector<UWORD>& values = {})
    {
        mBoard.ClearFrames();
        LoadProgram(unit, program, values);
        // A status with the program already running only changes values: one tick converts them.
        TickOnce();
        return Writes(unit);
    }

    // A program's values with some slots set: (type, sub-type, raw value).
    struct sSetting
    {
        ULONG mType;
        ULONG mSubType;
        UWORD mValue;
    };
    static std::vector<UWORD> Values(ULONG program, std::initializer_list<sSetting> settings)
    {
        std::vector<UWORD> values(48, 0);
        for (const sSetting& setting : settings)
        {
            values[Slot(program, setting.mType, setting.mSubType)] = setting.mValue;
        }
        return values;
    }

    // The writes a unit's DSP received since the last call (or load).
    std::vector<sDSPWrite> Writes(UBYTE unit)
    {
        FlushDSP();
        std::vector<sDSPWrite> writes = DSPWrites(mBoard.Frames(), cFXSlotAddresses::DSPOfUnit(unit));
        mBoard.ClearFrames();
        return writes;
    }

    // Sets a slot of the unit's program by its type and sub-type (the value as sent, before the unit holds it
    // to its range), then runs one tick.
    void Set(UBYTE unit, ULONG type, ULONG subType, UWORD value)
    {
        SendWord(Unit(unit), static_cast<UWORD>(0x1002 + Slot(Unit(unit).GetActiveProgramType(), type, subType)),
                 value);
        TickOnce();
    }

    // An expected write at an area letter's address plus an offset.
    sDSPWrite W(UBYTE unit, char memory, eFXArea area, ULONG offset, SLONG value)
    {
        return {memory, Driver(unit).Address(area) + offset, Word(value)};
    }

    // Whether the expected writes appear one after another, in order, among the writes.
    static bool ContainsRun(const std::vector<sDSPWrite>& writes, const std::vector<sDSPWrite>& expected)
    {
        return std::search(writes.begin(), writes.end(), expected.begin(), expected.end()) != writes.end();
    }

    // The words Y (or X) area+offset .. +count-1 of a unit in the board's memory.
    std::vector<ULONG> YRun(UBYTE unit, eFXArea area, ULONG offset, ULONG count)
    {
        std::vector<ULONG> words;
        for (ULONG i = 0; i < count; ++i)
        {
            words.push_back(Y(unit, area, offset + i));
        }
        return words;
    }
    static std::vector<ULONG> Words(std::initializer_list<SLONG> values)
    {
        std::vector<ULONG> words;
        for (SLONG value : values)
        {
            words.push_back(Word(value));
        }
        return words;
    }

    // The standard pointer table of a unit: X:Z = 0, parity, T, M1..M7, four zeros.
    std::vector<sDSPWrite> StandardPointerTable(UBYTE unit)
    {
        std::vector<sDSPWrite> writes{W(unit, 'X', FX_AREA_Z, 0, 0), W(unit, 'X', FX_AREA_PT, 0, unit & 1),
                                      W(unit, 'X', FX_AREA_PT, 1, Addr(unit, FX_AREA_T))};
        const eFXArea buffers[] = {FX_AREA_M1, FX_AREA_M2, FX_AREA_M3, FX_AREA_M4, FX_AREA_M5, FX_AREA_M6, FX_AREA_M7};
        ULONG word = 2;
        for (eFXArea buffer : buffers)
        {
            writes.push_back(W(unit, 'X', FX_AREA_PT, word++, Addr(unit, buffer)));
        }
        for (; word <= 12; ++word)
        {
            writes.push_back(W(unit, 'X', FX_AREA_PT, word, 0));
        }
        return writes;
    }
    // Writes of consecutive words of one memory.
    void AppendRun(std::vector<sDSPWrite>& writes, UBYTE unit, char memory, eFXArea area, ULONG offset,
                   std::initializer_list<SLONG> values)
    {
        for (SLONG value : values)
        {
            writes.push_back(W(unit, memory, area, offset++, value));
        }
    }
    // The last listen request "Monitor Manager" heard (empty for none).
    std::vector<UBYTE> LastListen()
    {
        Drain();
        const std::vector<cKivNetMessage> requests = mMonitorManager->WithMethod(0x1000);
        return requests.empty() ? std::vector<UBYTE>{} : MessageBytes(requests.back());
    }
    SLONG Addr(UBYTE unit, eFXArea area) { return static_cast<SLONG>(Driver(unit).Address(area)); }

    // The formulas' gain word G(g) (the program-wide coefficient table).
    static ULONG G(GAIN gain) { return Word(FXGainWord(gain)); }
    static SLONG FXGainWord(GAIN gain) { return EngineCoeffLookup().GetCoefficient(gain, false, false); }
};
