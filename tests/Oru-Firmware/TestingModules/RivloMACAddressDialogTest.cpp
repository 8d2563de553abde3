// The MAC address dialog against "Rivlo Master Node" and the simulated stage-box link behind it: an address
// typed for a port reaches the link's serial memory and comes back as read; a text that is not an address is
// refused and programs nothing; the monitors-port mode goes both ways.

#include "../ConsoleApplicationFixture.h"
#include "Oru-Firmware/TestingModules/RivloMACAddressDialog.h"
#include "kit/LogCapture.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest/QTest>

#include <gtest/gtest.h>

#include <array>

namespace
{
class RivloMACAddressDialogTest : public tConsoleDialogFixture<cRivloMACAddressDialog, true>
{
protected:
    void Submit(int link, const QString& text)
    {
        mDialog->GetAddressEdit(link)->setText(text);
        QTest::mouseClick(mDialog->GetSubmitButton(link), Qt::LeftButton);
        Service(4);
    }
    // The port's address in the link's serial memory, as twelve digits.
    QString PortAddress(int link)
    {
        const std::array<std::uint8_t, 12> macs = mBoard->StageBoxLink().PortMACs();
        QString text;
        for (int i = 0; i < 6; ++i)
        {
            text += QStringLiteral("%1").arg(macs[static_cast<size_t>(6 * link + i)], 2, 16, QLatin1Char('0')).toUpper();
        }
        return text;
    }
};
} // namespace

TEST_F(RivloMACAddressDialogTest, TheLinksFillTheFieldsWithThePortsAddressesAndNoMatchLights)
{
    EXPECT_EQ(mDialog->GetAddressEdit(0)->text(), PortAddress(0));
    EXPECT_EQ(mDialog->GetAddressEdit(1)->text(), PortAddress(1));
    EXPECT_FALSE(mDialog->GetMatchLabel(0)->isVisible());
    EXPECT_FALSE(mDialog->GetMatchLabel(1)->isVisible());
}

TEST_F(RivloMACAddressDialogTest, ASubmittedAddressIsProgrammedAndReadBackAsTyped)
{
    const QString link2 = PortAddress(1);
    Submit(0, QStringLiteral("0012ab34cd56"));
    EXPECT_EQ(PortAddress(0), QStringLiteral("0012AB34CD56")) << "the link's serial memory";
    EXPECT_EQ(mDialog->GetAddressEdit(0)->text(), QStringLiteral("0012AB34CD56")) << "the address read back";
    EXPECT_TRUE(mDialog->GetMatchLabel(0)->isVisible());
    EXPECT_EQ(PortAddress(1), link2) << "the other port keeps its address";
    EXPECT_TRUE(mDialog->GetMatchLabel(1)->isVisible()) << "its unchanged address is read back too";
    EXPECT_FALSE(mDialog->GetRefusalLabel()->isVisible());
}

// A text that is not twelve hexadecimal digits would program another address than the one meant: it is
// refused, with the reason shown and logged, and the port keeps its address.
TEST_F(RivloMACAddressDialogTest, ATextThatIsNotAnAddressIsRefusedAndProgramsNothing)
{
    const QString before = PortAddress(1);
    for (const char* text : {"00:12:AB:34:CD:56", "0012", "0012ab34cd5g", "", "0012ab34cd5600"})
    {
        SCOPED_TRACE(text);
        cLogCapture log;
        Submit(1, QLatin1String(text));
        EXPECT_EQ(PortAddress(1), before);
        EXPECT_EQ(mDialog->GetAddressEdit(1)->text(), QLatin1String(text)) << "the text stays for correcting";
        EXPECT_TRUE(mDialog->GetRefusalLabel()->isVisible());
        EXPECT_TRUE(mDialog->GetRefusalLabel()->text().contains(QLatin1String(cRivloMACAddressDialog::kRefusal)));
        EXPECT_EQ(log.Count(cRivloMACAddressDialog::kRefusal), 1);
    }
    Submit(1, QStringLiteral("A1B2C3D4E5F6"));
    EXPECT_EQ(PortAddress(1), QStringLiteral("A1B2C3D4E5F6"));
    EXPECT_FALSE(mDialog->GetRefusalLabel()->isVisible());
}

TEST_F(RivloMACAddressDialogTest, TheMonitorsPortModeFollowsTheMasterNodeBothWays)
{
    const int stored = Byte("Rivlo Master Node", 0x1003);
    EXPECT_EQ(mDialog->GetMonitorsPortCheckBox()->isChecked(), stored == 1);
    QTest::mouseClick(mDialog->GetMonitorsPortCheckBox(), Qt::LeftButton, {}, QPoint(5, 5));
    Service(2);
    EXPECT_EQ(Byte("Rivlo Master Node", 0x1003), stored == 1 ? 0 : 1);
    Set("Rivlo Master Node", 0x1003, {static_cast<UBYTE>(stored == 1 ? 1 : 0)});
    Service(2);
    EXPECT_EQ(mDialog->GetMonitorsPortCheckBox()->isChecked(), stored == 1) << "a change made elsewhere";
}

TEST(RivloMACAddressText, OnlyTwelveHexadecimalDigitsParse)
{
    sMACAddress address;
    ASSERT_TRUE(cRivloMACAddressDialog::ParseAddress(QStringLiteral("0012ab34CD56"), &address));
    const UBYTE expected[6] = {0x00, 0x12, 0xAB, 0x34, 0xCD, 0x56};
    for (int i = 0; i < 6; ++i)
    {
        EXPECT_EQ(address.mBytes[i], expected[i]) << i;
    }
    EXPECT_EQ(cRivloMACAddressDialog::AddressText(address), QStringLiteral("0012AB34CD56"));
    for (const char* bad : {"0012ab34cd5", "0012ab34cd567", " 012ab34cd56", "0012ab34cdxx", "00-12-ab-34-cd"})
    {
        EXPECT_FALSE(cRivloMACAddressDialog::ParseAddress(QLatin1String(bad), &address)) << bad;
    }
}
