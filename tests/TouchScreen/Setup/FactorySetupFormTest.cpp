// The factory page on the whole console: the link ports' MAC addresses typed, programmed into the stage-box link's
// master node on the simulated board and read back, and the 'Monitors' port's loop-back mode both ways.

#include "Common/Audio/Core/MardoBox.h"
#include "Common/Audio/IO/RivloMasterNode.h"
#include "Common/Audio/IO/RivloMasterNodeDriver.h"
#include "Oru-Core/Components/Controls/SwitchWidget.h"
#include "Oru-Core/Components/Pictures/TextDisplay.h"
#include "Oru-Core/TouchScreen/Setup/Config/FactorySetupForm.h"
#include "kit/ConsoleScreenFixture.h"
#include "kit/Touches.h"

#include <QLineEdit>
#include <QTest>

#include <array>

namespace
{
class FactorySetupFormTest : public cConsoleScreenFixture
{
protected:
    void SetUp() override
    {
        cConsoleScreenFixture::SetUp();
        ASSERT_TRUE(StartConsole());
        mForm = new cFactorySetupForm;
        ShowForm(mForm);
        LinkAll(200);
        Settle();
    }
    cRivloMasterNodeDriver* Node() const { return mApplication->GetEngineRoot()->GetLinkMaster(); }
    void TypeAndSubmit(int link, const QString& text)
    {
        QLineEdit* edit = mForm->GetEdit(link);
        edit->clear();
        QTest::keyClicks(edit, text);
        Touches::Tap(mForm->GetSubmitButton(link));
    }

    cFactorySetupForm* mForm = nullptr;
};
} // namespace

TEST(FactorySetupAddressTest, DigitPairsAreSentLastPairFirstAndReadBackInTextOrder)
{
    struct sCase
    {
        const char* mText;
        QByteArray mSent;
    };
    const sCase cases[] = {
        {"0011223344AB", QByteArray::fromHex("AB4433221100")},
        {"0011223344ab", QByteArray::fromHex("AB4433221100")},
        {"00G1zz3344AB", QByteArray::fromHex("AB4433000100")}, // no hexadecimal digit: 0
        {"12", QByteArray::fromHex("000000000012")},           // nothing is read past the text
        {"", QByteArray::fromHex("000000000000")},
    };
    for (const sCase& c : cases)
    {
        EXPECT_EQ(cFactorySetupForm::AddressFromText(QString::fromLatin1(c.mText)).toHex(), c.mSent.toHex())
            << c.mText;
    }
    EXPECT_EQ(cFactorySetupForm::TextFromAddress(QByteArray::fromHex("0011223344ab")), "0011223344AB");
}

TEST_F(FactorySetupFormTest, ATypedAddressIsProgrammedAndTheReadBackTellsTheResult)
{
    // The links brought the node's addresses at once; no result before a submit.
    EXPECT_EQ(mForm->GetEdit(0)->text().size(), 12);
    EXPECT_FALSE(mForm->GetResult(0)->isVisible());

    TypeAndSubmit(0, "0011223344ab");
    ASSERT_TRUE(SettleUntil([&] { return mForm->GetResult(0)->isVisible(); }));
    EXPECT_EQ(Node()->GetPortMAC(0), (std::array<UBYTE, 6>{0x00, 0x11, 0x22, 0x33, 0x44, 0xAB}));
    EXPECT_EQ(mForm->GetEdit(0)->text(), "0011223344AB") << "shown as read back, in upper case";
    EXPECT_EQ(mForm->GetResult(0)->GetText(), "Programming Successful");
    EXPECT_FALSE(mForm->GetResult(1)->isVisible()) << "link 2 was never submitted";

    // A report that differs from what was typed.
    mForm->GetEdit(0)->setText("0011223344AC");
    mForm->SetMACText(0, QByteArray::fromHex("0011223344AB"));
    EXPECT_EQ(mForm->GetResult(0)->GetText(), "Programming Failed");
    EXPECT_EQ(mForm->GetEdit(0)->text(), "0011223344AB");
}

TEST_F(FactorySetupFormTest, TheLoopbackSwitchSendsItsModeAndFollowsTheNode)
{
    cSwitchWidget* loopback = mForm->GetLoopbackSwitch();
    const UBYTE initial = Node()->GetMonitorsPortMode();
    EXPECT_EQ(loopback->GetCurrentState(), initial) << "the switch shows the node's mode";
    for (int touch = 1; touch <= 2; ++touch)
    {
        Touches::Tap(loopback);
        const UBYTE expected = static_cast<UBYTE>((initial + touch) % 2);
        EXPECT_EQ(loopback->GetCurrentState(), expected);
        EXPECT_TRUE(SettleUntil([&] { return Node()->GetMonitorsPortMode() == expected; })) << touch;
    }

    // A mode the node reports sets the switch and sends nothing back.
    mForm->SetMonitorsPortMode(initial == 0);
    Settle();
    EXPECT_EQ(loopback->GetCurrentState(), initial == 0 ? 1 : 0);
    EXPECT_EQ(Node()->GetMonitorsPortMode(), initial);
}
