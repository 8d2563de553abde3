// Fuzz target: the DSP board's meter block (command 8) with any contents, answered by the simulated board and
// read by the metering driver, then converted and published by its sources object on an action tick.
//
// The input: a flag byte (bit 0: the sources are disabled by a message before the tick), then the reply's
// bytes as the board sends them (1408 little-endian 32-bit words, word 16 r + d being meter word r of DSP d;
// missing bytes read as 0).
//
// Besides the sanitizers, the run checks that every raw entry holds the reply word the meter map gives it
// (scaled words divided by 4), that the entries no word takes stay 0, and that every level published is the
// meter law's level of its raw entry.

#include "EngineFuzzRig.h"
#include "FuzzMessages.h"
#include "FuzzTarget.h"

#include "Common/AddressBook/EngineObjectNames.h"
#include "Common/Audio/IO/MardoMeteringDriver.h"
#include "Common/Audio/IO/MardoMeteringSources.h"
#include "kit/EventCapture.h"
#include "kit/MessagePump.h"
#include "kit/RecordingListener.h"

#include <array>
#include <cstdint>
#include <memory>

namespace
{
constexpr int kReplyWords = cMardoMeteringDriver::kReplyWords;
} // namespace

const FuzzTarget::tStart FuzzTarget::kStart = &EngineFuzz::Start;

void FuzzTarget::Run(cFuzzInput& input)
{
    cEventCapture events;
    cEngineRig& rig = EngineFuzz::Rig();
    const UBYTE flags = input.Byte();
    std::array<ULONG, kReplyWords> words{};
    for (int w = 0; w < kReplyWords && !input.AtEnd(); ++w)
    {
        ULONG word = 0;
        for (int b = 0; b < 4; ++b)
        {
            word |= static_cast<ULONG>(input.Byte()) << (8 * b);
        }
        words[static_cast<size_t>(w)] = word;
        rig.mBoard.SetMeterWord(w % cMardoMeteringDriver::kDSPs, w / cMardoMeteringDriver::kDSPs, word);
    }

    auto metering = std::make_unique<cMardoMeteringDriver>(ObjectName(OBJECT_METERING_SOURCES), rig.mManager.get());
    cMardoMeteringSources* sources = metering->GetSources();
    auto screen = std::make_unique<cRecordingListener>("Fuzz Screen", 16);
    if (flags & 0x01)
    {
        screen->Send(sources->GetHandle(), sMeteringSourcesParameters::P_ENABLE, {0});
        FuzzSupport::Drain();
    }
    metering->Register();
    rig.mManager->ServicePeriodicDrivers();
    PostActionTick();
    FuzzSupport::Drain();

    std::array<bool, cMardoMeteringDriver::kRawEntries> taken{};
    for (int w = 0; w < kReplyWords; ++w)
    {
        bool scaled = false;
        const int entry = cMardoMeteringDriver::MeterEntry(w % cMardoMeteringDriver::kDSPs,
                                                           w / cMardoMeteringDriver::kDSPs, &scaled);
        if (entry < 0)
        {
            continue;
        }
        taken[static_cast<size_t>(entry)] = true;
        const ULONG expected = scaled ? words[static_cast<size_t>(w)] >> 2 : words[static_cast<size_t>(w)];
        if (metering->GetRawValue(entry) != expected)
        {
            FuzzSupport::Fail("a raw meter entry differs from its reply word");
        }
    }
    for (int entry = 0; entry < cMardoMeteringDriver::kRawEntries; ++entry)
    {
        const ULONG raw = metering->GetRawValue(entry);
        if (!taken[static_cast<size_t>(entry)] && raw != 0)
        {
            FuzzSupport::Fail("a raw meter entry no reply word takes is not 0");
        }
        const GAIN expected = (flags & 0x01) ? GAIN(GAIN_OFF) : cMardoMeteringSources::ConvertRawValue(raw);
        if (sources->GetLevel(entry) != expected)
        {
            FuzzSupport::Fail("a meter level is not the meter law's level of its raw entry");
        }
    }

    screen.reset();
    metering.reset();
    FuzzSupport::ForgetRun();
    for (int w = 0; w < kReplyWords; ++w)
    {
        rig.mBoard.SetMeterWord(w % cMardoMeteringDriver::kDSPs, w / cMardoMeteringDriver::kDSPs, 0);
    }
}
