/*
 * Brings up the 16 DSPs of the board in one blocking constructor run: port pins low, FPGA
 * configured, driver and DSP objects created, then up to five rounds of reset, code load, initial
 * writes and check. Each DSP gets its group's data block first and then single writes, whose
 * addresses come mostly from the equate table. The writes are prepared for all DSPs before the
 * driver is started to send them. After a failed load the driver and DSP objects stay alive, so
 * the caller has to look at the status. The enable pins stay low until EnableEngine is called.
 */
#include "Common/Audio/BoardLink/MardoDSPs.h"

#include "Common/Audio/BoardLink/DSPBoardImages.h"
#include "Common/Audio/BoardLink/DSPM5637x.h"
#include "Common/Audio/BoardLink/DSPTable.h"
#include "Common/Audio/BoardLink/DSPWord.h"
#include "Common/Audio/BoardLink/FPGALoader.h"
#include "Common/Audio/BoardLink/USBDriverDSP.h"
#include "Common/Audio/BoardLink/USBManager.h"
#include "KivNet/Core/GuardedValue.h"
#include "KivNet/Core/LogRoutines.h"

#include <QDateTime>
#include <QDebug>

std::atomic<cMardoDSPs*> cMardoDSPs::sInstance{nullptr};

namespace
{
// Port pins of the DSP board driven by the start-up.
constexpr UBYTE kPinLoaded = 10;
constexpr UBYTE kPinLine9 = 9;
constexpr UBYTE kPinLine11 = 11;
constexpr UBYTE kPinEnable12 = 12;
constexpr UBYTE kPinEnable13 = 13;
constexpr UBYTE kPinEnable14 = 14;
// Active low: each load attempt holds it at 0 for the reset pulse and then leaves it at 1.
constexpr UBYTE kPinDSPReset = 15;

// The largest positive 24-bit two's complement word; read as a fraction it is 1 - 2^-23, just
// under 1.0.
constexpr ULONG kFullScale = 0x7FFFFF;
constexpr UWORD kInitialXWords = 128;
constexpr UWORD kInitialYAddress = 11;
constexpr UWORD kCheckAddress = 300;
constexpr ULONG kCheckPattern = 0x555555;

// The 31 third-octave band filters of the RTA (20 Hz to 20 kHz at 48 kHz): a, b, c per band.
const double kRTABandFilters[31][3] = {
    {0.000451175, 1.9990908, -0.999097651},
    {0.000563905, 1.998861487, -0.998872191},
    {0.000699147, 1.998585251, -0.998601705},
    {0.000901943, 1.998168724, -0.998196115},
    {0.001127174, 1.997702863, -0.997745652},
    {0.001419824, 1.997092442, -0.997160353},
    {0.001802261, 1.996286014, -0.996395478},
    {0.002251813, 1.995325415, -0.995496374},
    {0.002813185, 1.994106658, -0.99437363},
    {0.003598049, 1.992366845, -0.992803902},
    {0.00449353, 1.990330664, -0.99101294},
    {0.005610631, 1.987713909, -0.988778737},
    {0.007059142, 1.984193736, -0.985881717},
    {0.008947038, 1.979389443, -0.982105924},
    {0.011159007, 1.973447438, -0.977681987},
    {0.014020017, 1.965257886, -0.971959965},
    {0.017736817, 1.953763316, -0.964526366},
    {0.022074464, 1.939115654, -0.955851072},
    {0.02744419, 1.919124519, -0.94511162},
    {0.034866382, 1.888067935, -0.930267236},
    {0.043216482, 1.848319554, -0.913567037},
    {0.053462547, 1.792503111, -0.893074906},
    {0.066478046, 1.710299741, -0.867043908},
    {0.083007696, 1.587610689, -0.833984609},
    {0.101790491, 1.423622739, -0.796419019},
    {0.125224245, 1.18382348, -0.74955151},
    {0.154362031, 0.836504874, -0.691275939},
    {0.186727862, 0.400722465, -0.626544277},
    {0.221762688, -0.101935065, -0.556474623},
    {0.26730395, -0.731475728, -0.4653921},
    {0.309878406, -1.197433104, -0.380243188},
};

// The 15 words written twice on each FX DSP (at equates 118 and 119).
const ULONG kFXInitialBlock[15] = {
    0x7C28F5, 0, 0x40C37, 0x100000, 0x10000, 0x266666, 0xF00, 0, 0, 0x100000, 0x2DD95, 0x7FFFFF, 0, 0, 0x7FFFFF,
};

// A fraction as the 24 bits a DSP word carries.
ULONG FractionWord(double x)
{
    // The mask keeps the low 24 bits, so the sign bits of a negative value above bit 23 do not
    // reach the word.
    return static_cast<ULONG>(ValueToDSPWord(x)) & 0xFFFFFF;
}

// Short form for the address arithmetic below: the argument is an index into the equate table, the
// result is the symbol's value.
ULONG E(int index)
{
    return cMardoDSPs::GetEquateValue(static_cast<UWORD>(index));
}

// The routing and output taps written on the input and mix DSPs (0 to 10).
void WriteTapTable(cDSPM5637x* dsp)
{
    for (ULONG j = 0; j < 8; ++j)
    {
        // Fills the last word of each of eight strides of E(253) words: j = 0 writes offset E(253)
        // - 1 from E(250), j = 7 writes offset 8 * E(253) - 1. The values rise in steps of E(247).
        dsp->WriteULONGYMem(E(250) - 1 + (j + 1) * E(253), E(246) + j * E(247));
    }
}

// The output-tap words of the input and mix DSPs: even DSPs take equates 318 on, odd ones 326 on.
void WriteOutputTaps(cDSPM5637x* dsp, int number, ULONG gainEquate)
{
    for (ULONG j = 0; j < 8; ++j)
    {
        // gainEquate is an equate index, not an address: 127 for the input DSPs and 137 for the
        // mix DSPs.
        dsp->WriteULONGYMem(E(static_cast<int>(gainEquate)) + j, kFullScale);
        dsp->WriteULONGXMem(E(239) + j, 1);
    }
    // DSP 4 takes equates 318 to 325 and DSP 5 takes 326 to 333, so two neighbouring DSPs get
    // different taps.
    const int first = (number % 2 == 0) ? 318 : 326;
    for (int k = 0; k < 8; ++k)
    {
        dsp->WriteULONGXMem(E(238) + static_cast<ULONG>(k), E(first + k));
    }
}

// Built on first use, so the timings can be set from another file's static initialisation without
// depending on its order.
tGuardedValue<sDSPStartupTimings>& Timings()
{
    static tGuardedValue<sDSPStartupTimings> timings;
    return timings;
}
} // namespace

sDSPStartupTimings cMardoDSPs::GetTimings()
{
    return Timings().Get();
}

void cMardoDSPs::SetTimings(const sDSPStartupTimings& timings)
{
    Timings().Set(timings);
}

void cMardoDSPs::PrintTime(const char* what)
{
    qDebug().noquote() << what << QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd hh:mm:ss.zzz"));
}

cMardoDSPs::cMardoDSPs(cUSBManager* manager, cDSPTable* table)
    : mUSBManager(manager)
    , mTable(table ? table : cDSPTable::Installed())
{
    // Published before anything is loaded and kept after a failure, so a non-null Instance() does
    // not mean that the DSPs run; GetStatus tells that.
    sInstance.store(this);
    // One copy serves the whole start-up, so a SetTimings call during the load changes only a
    // later one.
    const sDSPStartupTimings timings = GetTimings();

    mUSBManager->USBSetPortPin(kPinEnable12, false);
    mUSBManager->USBSetPortPin(kPinEnable14, false);
    mUSBManager->USBSetPortPin(kPinEnable13, false);
    mUSBManager->USBSetPortPin(kPinLoaded, false);
    mUSBManager->USBSetPortPin(kPinLine11, false);
    mStatus = STATUS_OK;
    PrintTime("DSP load start");

    {
        // The configuration runs inside this constructor, and the block ends the loader's life
        // before the DSP driver is created. On failure the start-up stops here with no driver and
        // no DSP objects, and GetDSPDriver() gives null.
        cDSPBoardVkFPGALoader fpga(mUSBManager);
        if (!fpga.GetResult())
        {
            LOG_ERROR("Vk FPGA Programming failed");
            mStatus = STATUS_FPGA_FAILED;
            return;
        }
    }

    mUSBManager->USBSetPortPin(kPinLine9, true);
    SleepMs(timings.mAfterPin9Ms);
    mDSPDriver = new cUSBDriverDSP(mUSBManager);
    for (int d = 0; d < cDSPM5637x::kDSPCount; ++d)
    {
        // Created once, ahead of the attempts, so a repeated load works on the same objects. They
        // are in the table before their programs run and stay there if every attempt fails.
        mDSPs[d] = new cDSPM5637x(static_cast<UBYTE>(d), mDSPDriver);
        if (mTable)
        {
            mTable->Set(static_cast<UBYTE>(d), mDSPs[d]);
        }
    }

    for (int attempt = 0; attempt < kAttempts; ++attempt)
    {
        if (LoadAttempt(timings))
        {
            if (attempt > 0)
            {
                // The number is the count of failed attempts before this one: "DSP PLL 2" means
                // that the third attempt succeeded.
                LOG_ERROR("DSP PLL %d", attempt);
            }
            PrintTime("DSP load end");
            mUSBManager->USBSetPortPin(kPinLoaded, true);
            return;
        }
    }
    // Reached only when all attempts failed; the loaded pin then stays low, as it was set at the
    // start.
    mStatus = STATUS_DSP_FAILED;
    LOG_ERROR("DSP Programming failed");
}

cMardoDSPs::~cMardoDSPs()
{
    // Pin 12 is the last one EnableEngine raises and the first thing taken back here, before any
    // DSP object goes away.
    mUSBManager->USBSetPortPin(kPinEnable12, false);
    for (int d = 0; d < cDSPM5637x::kDSPCount; ++d)
    {
        if (mTable)
        {
            // The entry is emptied before its object is deleted, so the table does not keep a
            // pointer to a deleted DSP. After an FPGA failure the pointers are null and the
            // deletes do nothing.
            mTable->Set(static_cast<UBYTE>(d), nullptr);
        }
        delete mDSPs[d];
        mDSPs[d] = nullptr;
    }
    // Deleted after the DSP objects, which were constructed with a pointer to this driver.
    delete mDSPDriver;
    mDSPDriver = nullptr;
    // The exchange needs a variable it may overwrite, hence the copy of this. It clears the
    // instance only while it still names this object, so a newer one that has stored itself
    // remains published.
    cMardoDSPs* self = this;
    sInstance.compare_exchange_strong(self, nullptr);
}

void cMardoDSPs::EnableEngine()
{
    mUSBManager->USBSetPortPin(kPinEnable14, true);
    mUSBManager->USBSetPortPin(kPinEnable13, true);
    mUSBManager->USBSetPortPin(kPinEnable12, true);
}

// One complete round, usable again after a failure because it starts from the reset and the first
// half rewinds the code counter. The reset pin and the code load serve all 16 DSPs, so one DSP
// that fails the check costs a reload of all of them.
bool cMardoDSPs::LoadAttempt(const sDSPStartupTimings& timings)
{
    mUSBManager->USBSetPortPin(kPinDSPReset, false);
    SleepMs(timings.mResetPulseMs);
    mUSBManager->USBSetPortPin(kPinDSPReset, true);
    SleepMs(timings.mAfterResetMs);

    mDSPDriver->StartCodeLoad(0);
    SleepMs(timings.mBetweenHalvesMs);
    // The second half goes on from the word where the first one stopped; only half 0 starts the
    // image from its beginning.
    mDSPDriver->StartCodeLoad(1);
    SleepMs(timings.mAfterCodeLoadMs);

    // The data block comes before the single writes, so where both touch a word the single write
    // is the one that lasts.
    WriteInitialData();
    RunInitialWrites();
    for (cDSPM5637x* dsp : mDSPs)
    {
        dsp->WriteULONGYMem(kCheckAddress, kCheckPattern);
    }
    mDSPDriver->USBStart();
    SleepMs(timings.mAfterWritesMs);

    bool allRunning = true;
    // A DSP counts as running when X word 92 reads 57. The loop goes on after a mismatch, so each
    // DSP is read once per attempt.
    for (cDSPM5637x* dsp : mDSPs)
    {
        if (dsp->ReadULONGXMem(kStatusAddress) != kStatusRunning)
        {
            allRunning = false;
        }
    }
    return allRunning;
}

void cMardoDSPs::WriteInitialData()
{
    for (cDSPM5637x* dsp : mDSPs)
    {
        // The block is one array for two memories: words 0 to 127 go to X memory from address 0,
        // and the rest, from word 128 on, to Y memory from address 11.
        const ULONG* block = cDSPBoardImages::InitialData(cDSPBoardImages::GroupOfDSP(dsp->GetDSPNumber()));
        dsp->WriteXMemBlock(block, 0, kInitialXWords);
        dsp->WriteYMemBlock(block + kInitialXWords, kInitialYAddress, cDSPBoardImages::kInitialWords - kInitialXWords);
    }
}

// Every DSP receives its group's writes in the order of the start-up table; the streams of different DSPs
// are independent, so each DSP's writes are queued together.
void cMardoDSPs::RunInitialWrites()
{
    for (int d = 0; d < cDSPM5637x::kDSPCount; ++d)
    {
        switch (cDSPBoardImages::GroupOfDSP(static_cast<UBYTE>(d)))
        {
        case 0:
            WriteInputDSPInit(mDSPs[d], d);
            break;
        case 1:
            WriteMixDSPInit(mDSPs[d], d);
            break;
        case 2:
            WriteMonitorDSPInit(mDSPs[d]);
            break;
        default:
            // Any group other than 0, 1 and 2 is set up as an FX DSP.
            WriteFXDSPInit(mDSPs[d], d);
            break;
        }
    }
}

void cMardoDSPs::WriteInputDSPInit(cDSPM5637x* dsp, int number)
{
    for (ULONG j = 0; j < 8; ++j)
    {
        // Both tables get the same eight consecutive values, E(68) to E(68) + 7.
        dsp->WriteULONGXMem(E(236) + j, E(68) + j);
        dsp->WriteULONGXMem(E(237) + j, E(68) + j);
        dsp->WriteULONGYMem(E(126) + j, kFullScale);
        dsp->WriteULONGYMem(E(133) + j, kFullScale);
    }
    for (ULONG j = 0; j < 8; ++j)
    {
        dsp->WriteULONGXMem(E(235) + j, E(66) + j);
        dsp->WriteULONGYMem(E(125) + j, 0x200000);
    }
    for (ULONG j = 0; j < 8; ++j)
    {
        // Each value fills two neighbouring entries: entries 0 and 1 hold E(66), entries 2 and 3
        // hold E(66) + 1, up to entries 14 and 15 with E(66) + 7.
        dsp->WriteULONGXMem(E(233) + 2 * j, E(66) + j);
        dsp->WriteULONGXMem(E(233) + 2 * j + 1, E(66) + j);
        dsp->WriteULONGXMem(E(234) + 2 * j, E(66) + j);
        dsp->WriteULONGXMem(E(234) + 2 * j + 1, E(66) + j);
    }
    WriteOutputTaps(dsp, number, 127);
    for (ULONG j = 0; j < 32; ++j)
    {
        dsp->WriteULONGXMem(E(240) + j, E(62));
    }
    dsp->WriteULONGXMem(E(241), E(62));
    dsp->WriteULONGXMem(E(242), E(62));
    dsp->WriteULONGYMem(E(131), 0);
    for (ULONG j = 0; j < 8; ++j)
    {
        // The words alternate between 0 at even offsets and full scale at odd ones, 16 words per
        // table.
        dsp->WriteULONGYMem(E(123) + 2 * j, 0);
        dsp->WriteULONGYMem(E(123) + 2 * j + 1, kFullScale);
        dsp->WriteULONGYMem(E(121) + 2 * j, 0);
        dsp->WriteULONGYMem(E(121) + 2 * j + 1, kFullScale);
    }
    WriteTapTable(dsp);
}

void cMardoDSPs::WriteMixDSPInit(cDSPM5637x* dsp, int number)
{
    for (ULONG j = 0; j < 4; ++j)
    {
        dsp->WriteULONGXMem(E(236) + j, E(78) + j);
        dsp->WriteULONGXMem(E(237) + j, E(78) + j);
        dsp->WriteULONGYMem(E(144) + j, kFullScale);
        dsp->WriteULONGYMem(E(143) + j, kFullScale);
    }
    // Even and odd mix DSPs differ here and in their output taps; the other writes of this method
    // are the same for both.
    dsp->WriteULONGXMem(E(19), number % 2 == 0 ? E(73) : E(74));
    dsp->WriteULONGXMem(E(17), E(84));
    dsp->WriteULONGXMem(E(18), E(80));
    for (ULONG j = 0; j < 4; ++j)
    {
        dsp->WriteULONGXMem(E(244) + j, E(33));
    }
    for (ULONG j = 0; j < 4; ++j)
    {
        dsp->WriteULONGXMem(E(245) + j, E(33));
    }
    for (ULONG j = 0; j < 4; ++j)
    {
        dsp->WriteULONGYMem(E(135) + j, 0x80000);
    }
    for (ULONG j = 0; j < 4; ++j)
    {
        dsp->WriteULONGXMem(E(135) + j, 0x80000);
    }
    for (ULONG j = 0; j < 4; ++j)
    {
        // Doubled entries as on the input DSPs, but for four values, so the table takes eight
        // words.
        dsp->WriteULONGXMem(E(234) + 2 * j, E(79) + j);
        dsp->WriteULONGXMem(E(234) + 2 * j + 1, E(79) + j);
    }
    WriteOutputTaps(dsp, number, 137);
    dsp->WriteULONGXMem(E(241), E(83));
    dsp->WriteULONGXMem(E(242), E(83));
    dsp->WriteULONGYMem(E(147), 0);
    for (ULONG j = 0; j < 4; ++j)
    {
        dsp->WriteULONGYMem(E(121) + 2 * j, 0);
        dsp->WriteULONGYMem(E(121) + 2 * j + 1, kFullScale);
    }
    for (ULONG j = 0; j < 4; ++j)
    {
        dsp->WriteULONGYMem(E(136) + 2 * j, 0);
        dsp->WriteULONGYMem(E(136) + 2 * j + 1, kFullScale);
    }
    WriteTapTable(dsp);
}

void cMardoDSPs::WriteMonitorDSPInit(cDSPM5637x* dsp)
{
    dsp->WriteULONGYMem(E(199), kFullScale);
    dsp->WriteULONGYMem(E(199) + 1, kFullScale);
    dsp->WriteULONGXMem(E(239), 1);
    dsp->WriteULONGXMem(E(239) + 1, 1);
    for (int k = 0; k < 4; ++k)
    {
        // Equates 330 to 333 are also the last four that WriteOutputTaps gives to odd DSPs.
        dsp->WriteULONGXMem(E(238) + static_cast<ULONG>(k), E(330 + k));
    }
    // The address runs on across the bands: five words each, 155 words in all from E(194), in the
    // order c, b, -a, 0, a.
    ULONG address = E(194);
    for (const auto& band : kRTABandFilters)
    {
        const double a = band[0];
        const double b = band[1];
        const double c = band[2];
        // The coefficients are halved because b comes close to 2, which a fraction word cannot
        // hold: 1.9990908 in the first band becomes 0.9995454. All the others are halved too, to
        // keep their ratio.
        dsp->WriteULONGYMem(address++, FractionWord(0.5 * c));
        dsp->WriteULONGYMem(address++, FractionWord(0.5 * b));
        dsp->WriteULONGYMem(address++, FractionWord(-0.5 * a));
        dsp->WriteULONGYMem(address++, 0);
        dsp->WriteULONGYMem(address++, FractionWord(0.5 * a));
    }
}

void cMardoDSPs::WriteFXDSPInit(cDSPM5637x* dsp, int number)
{
    dsp->WriteULONGXMem(E(111), 3);
    // DSPs 12 and 14 take E(96) itself; the other FX DSPs take the value 8 higher.
    dsp->WriteULONGXMem(E(112), (number == 12 || number == 14) ? E(96) : E(96) + 8);
    for (int k = 0; k < 14; ++k)
    {
        dsp->WriteULONGXMem(E(27) + static_cast<ULONG>(k), E(290 + k));
    }
    dsp->WriteYMemBlock(kFXInitialBlock, E(118), 15);
    dsp->WriteYMemBlock(kFXInitialBlock, E(119), 15);
}
