#include "Oru-Core/Components/Meters/MeterWidgetBase.h"
#include "Oru-Core/Components/Meters/MeteringSourcesSlaveQObject.h"

#include "MeterTestSupport.h"
#include "kit/LogCapture.h"

#include <QCoreApplication>
#include <QThread>

#include <thread>
#include <vector>

namespace
{
// A level widget that only records what its network object hands it.
class cRecordingMeter : public cMeterWidgetBase
{
public:
    explicit cRecordingMeter(const char* name) { CreateNetObject(name); }
    ~cRecordingMeter() override { DeleteMeterNetObject(); }

    void NewMeterValue(GAIN level) override { mLevels.push_back(level); }
    void SetActive(bool active) override { mFlags.push_back(active); }

    std::vector<GAIN> mLevels;
    std::vector<bool> mFlags;

protected:
    bool IsMeterSetUp() const override { return true; }
    void LinkChanged(bool) override {}
};

using MeterNetObjectTest = cMeterTest;
} // namespace

// Method 0x100 carries a signed big-endian level (off, 0x8001, passes as it is), 0x101 the active flag (a byte
// other than 0 and 1 is logged and counts as true); short messages and other methods never reach the widget.
TEST_F(MeterNetObjectTest, MessagesReachTheWidgetOnlyInTheirTwoForms)
{
    cRecordingMeter meter("Recording Meter");
    const UWORD handle = meter.GetNetObject()->GetHandle();
    cLogCapture log;
    mSource->Send(handle, 0x100, {0x80, 0x01});
    mSource->Send(handle, 0x100, {0xFF, 0x00, 0x00});
    mSource->Send(handle, 0x100, {0x12});
    mSource->Send(handle, 0x101, {0});
    mSource->Send(handle, 0x101, {2});
    mSource->Send(handle, 0x101, {});
    mSource->Send(handle, 0x102, {1, 2});
    Drain();
    EXPECT_EQ(meter.mLevels, (std::vector<GAIN>{GAIN_OFF, -256}));
    EXPECT_EQ(meter.mFlags, (std::vector<bool>{false, true}));
    EXPECT_EQ(log.Size(), 4u); // the bad flag, two short messages and the unknown method
}

// The slave reports the initial tap points (5 and 18) until a change arrives; a change of the mix source updates
// only that type and received once, with the mix location.
TEST_F(MeterNetObjectTest, TheMeteringSourcesSlaveSignalsEachChangeWithItsLocation)
{
    std::unique_ptr<cMeteringSourcesSlaveQObject> slave;
    {
        cRegistryLocker lock;
        slave = std::make_unique<cMeteringSourcesSlaveQObject>("Mix Metering Sources Slave");
    }
    EXPECT_EQ(slave->GetInputSourceType(), METER_INPUT_POST_DELAY);
    EXPECT_EQ(slave->GetMixSourceType(), METER_MIX_POST_FADER_MUTE);
    std::vector<std::pair<int, int>> received;
    QObject::connect(slave.get(), &cMeteringSourcesSlaveQObject::MeteringSourceTypeChanged,
                     [&received](eMeterType type, cMeteringSourcesSlaveQObject::eMeterLocation location) {
                         received.emplace_back(type, location);
                     });
    mSource->Send(slave->GetHandle(), 0x1001, {METER_MIX_POST_COMP});
    Drain();
    EXPECT_EQ(received, (std::vector<std::pair<int, int>>{{METER_MIX_POST_COMP, 1}}));
    EXPECT_EQ(slave->GetInputSourceType(), METER_INPUT_POST_DELAY);
    EXPECT_EQ(slave->GetMixSourceType(), METER_MIX_POST_COMP);
    cRegistryLocker lock;
    slave.reset();
}

// Delivered on another thread (the console's dispatch thread), changes reach the receivers on the slave's own
// thread once its events run: two changes of one location before that arrive as one, with the latest type.
TEST_F(MeterNetObjectTest, ChangesFromAnotherThreadAreSignalledOnTheSlavesThread)
{
    std::unique_ptr<cMeteringSourcesSlaveQObject> slave;
    {
        cRegistryLocker lock;
        slave = std::make_unique<cMeteringSourcesSlaveQObject>("Input Metering Sources Slave");
    }
    std::vector<std::pair<int, int>> received;
    std::vector<QThread*> threads;
    QObject::connect(slave.get(), &cMeteringSourcesSlaveQObject::MeteringSourceTypeChanged,
                     [&](eMeterType type, cMeteringSourcesSlaveQObject::eMeterLocation location) {
                         received.emplace_back(type, location);
                         threads.push_back(QThread::currentThread());
                     });
    mSource->Send(slave->GetHandle(), 0x1000, {METER_INPUT_POST_GATE_PEQ});
    mSource->Send(slave->GetHandle(), 0x1001, {METER_MIX_POST_COMP});
    mSource->Send(slave->GetHandle(), 0x1000, {METER_INPUT_POST_DELAY});
    std::thread([this] { Drain(); }).join();
    EXPECT_TRUE(received.empty()) << "nothing is signalled on the delivering thread";
    EXPECT_EQ(slave->GetInputSourceType(), METER_INPUT_POST_DELAY);
    QCoreApplication::processEvents();
    EXPECT_EQ(received, (std::vector<std::pair<int, int>>{{METER_INPUT_POST_DELAY, 0}, {METER_MIX_POST_COMP, 1}}));
    EXPECT_EQ(threads, (std::vector<QThread*>{QThread::currentThread(), QThread::currentThread()}));
    cRegistryLocker lock;
    slave.reset();
}
