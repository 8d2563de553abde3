#include "Oru-Core/UIModel/Devices/FirmwareVersionsMaster.h"
#include "Oru-Core/UIModel/Devices/UIFirmwareVersions.h"
#include "kit/RouterFixture.h"
#include "kit/TempSystemRoot.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

#include <memory>

namespace
{
class UIFirmwareVersionsTest : public cRouterFixture
{
protected:
    void TearDown() override
    {
        {
            cRegistryLocker lock;
            mVersions.reset();
            mMaster.reset();
        }
        cRouterFixture::TearDown();
    }

    void WriteFile(const QString& consolePath, const QByteArray& bytes)
    {
        const QString path = mRoot.Path(consolePath);
        QDir().mkpath(QFileInfo(path).path());
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }

    cTempSystemRoot mRoot;
    std::unique_ptr<cFirmwareVersionsMaster> mMaster;
    std::unique_ptr<cUIFirmwareVersions> mVersions;
};
} // namespace

// The four texts follow the master's parameters one for one, the current ones sent at the link; a later version
// message of a board replaces its text.
TEST_F(UIFirmwareVersionsTest, MirrorsTheMastersTexts)
{
    mMaster = std::make_unique<cFirmwareVersionsMaster>(nullptr, "P1.02.03.04", nullptr);
    mVersions = std::make_unique<cUIFirmwareVersions>();
    LinkAll();
    Drain();
    EXPECT_EQ(mVersions->GetText(cUIFirmwareVersions::TEXT_FIRMWARE).toStdString(), "V1.63 - Rev. 93018");
    EXPECT_EQ(mVersions->GetText(cUIFirmwareVersions::TEXT_SURFACE_BOARD).toStdString(), "P1.02.03.04");
    EXPECT_EQ(mVersions->GetText(cUIFirmwareVersions::TEXT_DSP_BOARD).toStdString(), "Unavailable");
    EXPECT_EQ(mVersions->GetText(cUIFirmwareVersions::TEXT_MOTOR_FADER).toStdString(), "Unavailable");

    cKivNetMessage message;
    message.mMethod = cFirmwareVersionsMaster::M_MOTOR_FADER_VERSION;
    message.SetLength(30);
    const char text[] = "M2.00.00.01";
    for (int i = 0; i < 30; ++i)
    {
        message.SetUBYTE(i < static_cast<int>(sizeof text) ? static_cast<UBYTE>(text[i]) : 0, i);
    }
    {
        cRegistryLocker lock;
        mMaster->EntrypointMessage(&message);
    }
    Drain();
    EXPECT_EQ(mVersions->GetText(cUIFirmwareVersions::TEXT_MOTOR_FADER).toStdString(), "M2.00.00.01");
}

// Without the master the four texts stay empty; a text without its zero byte ends with the message's data.
TEST_F(UIFirmwareVersionsTest, WithoutTheMasterTheTextsStayEmpty)
{
    mVersions = std::make_unique<cUIFirmwareVersions>();
    Tick();
    Drain();
    for (int n = cUIFirmwareVersions::TEXT_FIRMWARE; n <= cUIFirmwareVersions::TEXT_MOTOR_FADER; ++n)
    {
        EXPECT_TRUE(mVersions->GetText(static_cast<cUIFirmwareVersions::eText>(n)).isEmpty()) << n;
    }
    cKivNetMessage message;
    message.mMethod = 0x1002;
    message.SetLength(4);
    for (int i = 0; i < 4; ++i)
    {
        message.SetUBYTE(static_cast<UBYTE>('A' + i), i);
    }
    {
        cRegistryLocker lock;
        mVersions->EntrypointMessage(&message);
    }
    EXPECT_EQ(mVersions->GetText(cUIFirmwareVersions::TEXT_DSP_BOARD).toStdString(), "ABCD");
}

// The help set's version is the first line of its "Version.txt", or the unavailable text without it; the operating
// system's is the first line of "/home/ubuntu/.Version" with its white space simplified, empty without the file.
TEST_F(UIFirmwareVersionsTest, ReadsTheHelpAndOperatingSystemVersions)
{
    EXPECT_EQ(cUIFirmwareVersions::ReadHelpSetVersion().toStdString(), "Help version unavailable");
    EXPECT_TRUE(cUIFirmwareVersions::ReadOperatingSystemVersion().isEmpty());

    WriteFile(QStringLiteral("/home/ubuntu/Help/Version.txt"), "Help 2.4\nsecond line\n");
    WriteFile(QStringLiteral("/home/ubuntu/.Version"), QByteArray("  Tarvo   OS \t 10.2  \n", 22) + "next\n");
    mVersions = std::make_unique<cUIFirmwareVersions>();
    EXPECT_EQ(mVersions->GetText(cUIFirmwareVersions::TEXT_HELP_SET).toStdString(), "Help 2.4");
    EXPECT_EQ(mVersions->GetText(cUIFirmwareVersions::TEXT_OPERATING_SYSTEM).toStdString(), "Tarvo OS 10.2");

    WriteFile(QStringLiteral("/home/ubuntu/.Version"), QByteArray("OS 1\0hidden\n", 12));
    EXPECT_EQ(cUIFirmwareVersions::ReadOperatingSystemVersion().toStdString(), "OS 1");
}
