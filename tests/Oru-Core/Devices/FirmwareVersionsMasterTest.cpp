#include "Oru-Core/UIModel/Devices/FirmwareVersionsMaster.h"
#include "kit/EngineRootFixture.h"
#include "kit/LogCapture.h"
#include "kit/RecordingListener.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace
{
class FirmwareVersionsMasterTest : public cEngineRootFixture
{
protected:
    void TearDown() override
    {
        mPage.reset();
        {
            cRegistryLocker lock;
            mMaster.reset();
        }
        cEngineRootFixture::TearDown();
    }
    std::string Text(const cKivNetMessage& message) const
    {
        return std::string(reinterpret_cast<const char*>(message.GetDataPointer(0)));
    }
    std::unique_ptr<cFirmwareVersionsMaster> mMaster;
    std::unique_ptr<cRecordingListener> mPage;
};
} // namespace

// With the engine started the DSP text is the board's version reply (11 characters); the surface texts without
// a surface are "Unavailable". A page asking for the values gets 30 bytes each.
TEST_F(FirmwareVersionsMasterTest, TheBoardTextsComeFromTheirOwners)
{
    ASSERT_EQ(BuildEngine().GetStatus(), 0);
    mMaster = std::make_unique<cFirmwareVersionsMaster>(mEngine.get(), "P1.02.03.04-extra", nullptr);
    EXPECT_STREQ(mMaster->GetText(0), "V1.63 - Rev. 93018");
    EXPECT_STREQ(mMaster->GetText(1), "P1.02.03.04");
    EXPECT_EQ(std::string(mMaster->GetText(2)), std::string(mEngine->GetDSPBoardVersion()).substr(0, 11));
    EXPECT_NE(std::string(mMaster->GetText(2)), "Unavailable");
    EXPECT_STREQ(mMaster->GetText(3), "Unavailable");

    mPage = std::make_unique<cRecordingListener>("Firmware Page");
    for (UWORD method = 0x1000; method <= 0x1003; ++method)
    {
        mPage->ListenTo(*mMaster, method, true);
    }
    Drain();
    ASSERT_EQ(mPage->Count(0x1003), 1);
    EXPECT_EQ(mPage->WithMethod(0x1000)[0].GetLength(), 30);
    EXPECT_EQ(Text(mPage->WithMethod(0x1000)[0]), "V1.63 - Rev. 93018");
    EXPECT_EQ(Text(mPage->WithMethod(0x1003)[0]), "Unavailable");
}

// Without a DSP board the DSP text is "Unavailable" until a version message replaces it; a 40-byte text keeps
// 29 characters and is logged; the program's own version cannot be changed.
TEST_F(FirmwareVersionsMasterTest, VersionMessagesReplaceTheBoardTexts)
{
    mBoard.reset();
    ASSERT_NE(BuildEngine().GetStatus(), 0);
    mMaster = std::make_unique<cFirmwareVersionsMaster>(mEngine.get(), nullptr, nullptr);
    EXPECT_STREQ(mMaster->GetText(2), "Unavailable");
    mPage = std::make_unique<cRecordingListener>("Firmware Page");
    mPage->ListenTo(*mMaster, 0x1002);
    Drain();
    mPage->Clear();

    cLogCapture log;
    const std::string forty(40, 'x');
    mPage->Send(mMaster->GetHandle(), 0x1002, std::vector<UBYTE>(forty.begin(), forty.end()));
    mPage->Send(mMaster->GetHandle(), 0x1000, {'V', '9'});
    Drain();
    EXPECT_EQ(std::string(mMaster->GetText(2)), std::string(29, 'x'));
    EXPECT_EQ(log.Count("Incoming version string is too long - it will be truncated."), 1);
    EXPECT_EQ(log.Count("M_UI_FIRMWARE_VERSION not implemented"), 1);
    EXPECT_STREQ(mMaster->GetText(0), "V1.63 - Rev. 93018");

    mPage->Send(mMaster->GetHandle(), 0x1002, {'D', '2'});
    Drain();
    EXPECT_STREQ(mMaster->GetText(2), "D2");
    // The page sent the message itself, so it is not told again; another listener would be.
    EXPECT_EQ(mPage->Count(0x1002), 0);
}
