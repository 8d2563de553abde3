#include "FXConversionFixture.h"
#include "kit/LogCapture.h"

namespace
{
class FXConversionsTest : public cFXConversionFixture
{
};
} // namespace

// Every program, loaded with every value at the bottom and then at the top of its type's range: each conversion
// finds every slot it reads in the program, reads nothing out of range, and consumes what it read, so the load
// ends with nothing pending and nothing logged but the flanger's pre-delays above its three rows (which fall back
// to 19 samples).
TEST_F(FXConversionsTest, EveryProgramConvertsAllItsParametersCleanly)
{
    for (UWORD program = 0; program < IFX_PROG_COUNT; ++program)
    {
        for (bool top : {false, true})
        {
            std::vector<UWORD> values(48, 0);
            for (UBYTE slot = 0; slot < 48; ++slot)
            {
                const sIFXDSPParameterType type = cFXProgramDefine::GetProgramParameterTypeDefinition(program, slot);
                values[slot] = top ? type.mMaximum : type.mMinimum;
            }
            cLogCapture log;
            Load(1, IFX_PROG_EMPTY_RACK);
            Load(1, program, values);
            Ticks(6); // changes that wait (a reverb network) finish
            for (const std::string& line : log.Lines())
            {
                const bool expected = line.find("no flanger predelay defined for Param = 20") != std::string::npos;
                EXPECT_TRUE(expected) << cFXProgramDefine::GetProgramName(program) << (top ? " top: " : " bottom: ")
                                      << line;
            }
            for (UBYTE slot = 0; slot < 48; ++slot)
            {
                EXPECT_FALSE(Unit(1).IsPending(slot)) << program << " slot " << int(slot);
            }
            EXPECT_EQ(Unit(1).GetUnitState(), cFXManagerNetObject::UNIT_IDLE) << program;
            EXPECT_EQ(Y(1, FX_AREA_O), kUnity) << program;
        }
    }
}
