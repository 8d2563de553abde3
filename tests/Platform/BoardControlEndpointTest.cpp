#include "Platform/BoardControlEndpoint.h"
#include "Platform/BoardSimulator.h"

#include <gtest/gtest.h>

namespace
{
struct sControlCase
{
    const char* mRequest;
    const char* mReply;
};

void PrintTo(const sControlCase& c, std::ostream* os)
{
    *os << '"' << c.mRequest << '"';
}

class BoardControlEndpointTable : public ::testing::TestWithParam<sControlCase>
{
protected:
    void SetUp() override
    {
        mBoard.SetDSPMemory(0, cBoardSimulator::eMemory::MEMORY_Y, 0x0480, 0x7FFFFF);
        mBoard.SetDSPMemory(15, cBoardSimulator::eMemory::MEMORY_P, 0xFFFF, 0x00ABCD);
        mBoard.SetDSPMemory(3, cBoardSimulator::eMemory::MEMORY_X, 12, 5);
    }

    cBoardSimulator mBoard;
    cBoardControlEndpoint mControl{&mBoard};
};

constexpr const char* kUsage = "error: expected read <dsp 0-15> <x|y|p> <address 0-65535>";
} // namespace

TEST_P(BoardControlEndpointTable, AnswersEachRequestInOnePacket)
{
    const sBoardAnswer answer = mControl.HandleFrame(QByteArray(GetParam().mRequest));
    EXPECT_FALSE(answer.mWriteFailed);
    EXPECT_TRUE(answer.mHasReply);
    EXPECT_EQ(QByteArray(GetParam().mReply), answer.mReply);
}

INSTANTIATE_TEST_SUITE_P(
    Requests, BoardControlEndpointTable,
    ::testing::Values(sControlCase{"read 0 y 0x0480", "0x7FFFFF"}, sControlCase{"read 0 Y 1152", "0x7FFFFF"},
                      sControlCase{"read 15 p 65535", "0x00ABCD"}, sControlCase{"read 3 x 12\n", "0x000005"},
                      sControlCase{"read 3 y 12", "0x000000"}, sControlCase{"read 16 y 0", kUsage},
                      sControlCase{"read -1 y 0", kUsage}, sControlCase{"read 0 y 65536", kUsage},
                      sControlCase{"read 0 q 0", kUsage}, sControlCase{"read 0 y", kUsage},
                      sControlCase{"read 0 y 1 2", kUsage}, sControlCase{"read 0 y one", kUsage},
                      sControlCase{"", "error: unknown request"}, sControlCase{"write 0 y 1 2", "error: unknown request"}));
