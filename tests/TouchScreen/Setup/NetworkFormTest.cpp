// The network page on the whole console: the unit name checked and in force at once, the working copy of the IP
// settings with its buttons, the confirmation each change asks for, and the settings written through the checked
// copy into the sandbox's interfaces file before the computer is asked to restart.

#include "Oru-Core/Components/Controls/SwitchWidget.h"
#include "Oru-Core/Components/Keyboards/IPKeyboardForm.h"
#include "Oru-Core/Components/Keyboards/KeyboardForm.h"
#include "Oru-Core/Components/Pictures/TextDisplay.h"
#include "Oru-Core/Managers/UIUnitNameManager.h"
#include "Oru-Core/TouchScreen/Setup/Config/NetworkForm.h"
#include "Oru-Core/UIModel/Devices/NetworkInterface.h"
#include "Platform/SystemRoot.h"
#include "kit/ConsoleScreenFixture.h"
#include "kit/RecordingListener.h"
#include "kit/Touches.h"

#include <QFile>
#include <QLineEdit>

namespace
{
// The sandbox's runner, which also carries out the privileged copy and rename of a settings file, so that the
// file the console would get can be read.
class cCopyingCommandRunner : public cSandboxCommandRunner
{
public:
    sCommandResult Run(const QString& program, const QStringList& arguments, int timeoutMs) override
    {
        const sCommandResult result = cSandboxCommandRunner::Run(program, arguments, timeoutMs);
        if (program == "sudo" && arguments.size() == 3 && arguments[0] == "cp")
        {
            QFile::remove(arguments[2]);
            QFile::copy(arguments[1], arguments[2]);
        }
        if (program == "sudo" && arguments.size() == 4 && arguments[0] == "mv")
        {
            QFile::remove(arguments[3]);
            QFile::rename(arguments[2], arguments[3]);
        }
        return result;
    }
};

class NetworkFormTest : public cConsoleScreenFixture
{
protected:
    void SetUp() override
    {
        cConsoleScreenFixture::SetUp();
        mCopier.SetScriptedResult(QStringLiteral("lsusb"), cSandboxCommandRunner::CodecPresentLsusb());
        cCommandRunner::SetInstance(&mCopier);
        ASSERT_TRUE(StartConsole());
        mForm = new cNetworkForm(mHolder);
        ShowForm(mForm);
        // The settings object found no file in the new sandbox: the page says so first.
        cPopupMessage* failure = mForm->GetPopup(cNetworkForm::POPUP_READ_FAILURE);
        mFailureShownFirst = failure->IsDisplayed();
        if (mFailureShownFirst)
        {
            Touches::Answer(failure, 0);
        }
    }
    bool ButtonsEnabled() const
    {
        EXPECT_EQ(mForm->GetApplyButton()->isEnabled(), mForm->GetCancelButton()->isEnabled());
        return mForm->GetApplyButton()->isEnabled();
    }
    // Touches an address button and types the address on the keypad, then its Apply.
    void EnterAddress(cNetworkForm::eAddress address, const QString& text)
    {
        Touches::Tap(mForm->GetAddressButton(address));
        cIPKeyboardForm* keypad = mForm->GetAddressKeyboard();
        ASSERT_TRUE(keypad->isVisible());
        for (const QString& octet : text.split('.'))
        {
            Touches::Type(keypad->GetKeys(), octet);
            // An octet that could take another digit keeps the focus: move on by hand, as a touch would.
            QLineEdit* field = nullptr;
            for (QLineEdit* candidate : keypad->GetFields())
            {
                if (candidate->hasFocus())
                {
                    field = candidate;
                }
            }
            const int index = keypad->GetFields().indexOf(field);
            if (field && field->text() == octet && index + 1 < keypad->GetFields().size())
            {
                keypad->GetFields()[index + 1]->setFocus();
                keypad->GetFields()[index + 1]->selectAll();
            }
        }
        Touches::Tap(keypad->GetActionButtons().front());
        Settle();
    }
    void TypeUnitName(const QString& text)
    {
        Touches::Tap(mForm->GetUnitNameButton());
        cKeyboardForm* keyboard = mForm->GetUnitNameKeyboard();
        ASSERT_TRUE(keyboard->IsOpen());
        keyboard->SetText(text);
        Touches::Tap(keyboard->GetActionButtons().front());
        Settle();
    }
    // Says the Ethernet link is up or down, as "Ethernet Link Status" does.
    void SetLinkUp(bool up)
    {
        cRecordingListener link("Test Ethernet Link");
        link.Send(cNetworkInterface::Instance()->GetHandle(), PARAMETER_BASE, {static_cast<UBYTE>(up ? 1 : 0)});
        Drain();
    }
    QByteArray InterfacesFile() const
    {
        QFile file(cSystemRoot::Path(QString::fromLatin1(cNetworkInterface::kSystemFile)));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    cCopyingCommandRunner mCopier;
    cNetworkForm* mForm = nullptr;
    bool mFailureShownFirst = false;
};
} // namespace

TEST_F(NetworkFormTest, AConfirmedAddressIsWrittenThroughTheCheckedCopyAndTheComputerRestarts)
{
    // The page shows the settings the object read (the defaults of a console without its file).
    EXPECT_EQ(mForm->GetAddressButton(cNetworkForm::ADDRESS_IP)->GetLabelText(), "192.168.1.50");
    EXPECT_FALSE(ButtonsEnabled());

    EnterAddress(cNetworkForm::ADDRESS_IP, "10.0.0.7");
    EXPECT_EQ(mForm->GetAddressButton(cNetworkForm::ADDRESS_IP)->GetLabelText(), "10.0.0.7");
    EXPECT_TRUE(ButtonsEnabled());
    EXPECT_EQ(cNetworkInterface::Instance()->GetIPAddress().toString(), "192.168.1.50") << "a working copy";

    Touches::Tap(mForm->GetApplyButton());
    cPopupMessage* question = mForm->GetPopup(cNetworkForm::POPUP_APPLY_CHANGES);
    ASSERT_TRUE(question->IsDisplayed());
    mCopier.Clear();
    Touches::Answer(question, 0);
    Settle();

    EXPECT_EQ(mWindow->mComputerRestarts, 1);
    const QByteArray written = InterfacesFile();
    EXPECT_TRUE(written.contains("address 10.0.0.7")) << written.toStdString();
    EXPECT_TRUE(written.contains("netmask 255.255.255.0"));
    EXPECT_TRUE(written.contains("static"));
    QStringList programs;
    for (const sRecordedCommand& command : mCopier.Commands())
    {
        programs << command.mProgram + " " + command.mArguments.value(0);
    }
    EXPECT_EQ(programs, (QStringList{"sudo cp", "sudo sync", "sudo mv"})) << "copied beside, synced, renamed over";
}

TEST_F(NetworkFormTest, TheButtonsFollowTheWorkingCopyAndCancelRestoresTheStoredValues)
{
    EnterAddress(cNetworkForm::ADDRESS_GATEWAY, "192.168.1.1");
    EXPECT_TRUE(ButtonsEnabled());
    EnterAddress(cNetworkForm::ADDRESS_GATEWAY, "192.168.1.254");
    EXPECT_FALSE(ButtonsEnabled()) << "changed back";

    Touches::Tap(mForm->GetDHCPButton());
    EXPECT_EQ(mForm->GetDHCPButton()->GetCurrentState(), 1);
    EXPECT_FALSE(mForm->GetAddressButton(cNetworkForm::ADDRESS_IP)->isEnabled());
    EXPECT_TRUE(ButtonsEnabled());
    Touches::Tap(mForm->GetDHCPButton());
    EXPECT_TRUE(mForm->GetAddressButton(cNetworkForm::ADDRESS_SUBNET_MASK)->isEnabled());
    EXPECT_FALSE(ButtonsEnabled());

    EnterAddress(cNetworkForm::ADDRESS_SUBNET_MASK, "255.255.0.0");
    Touches::Tap(mForm->GetCancelButton());
    EXPECT_EQ(mForm->GetAddressButton(cNetworkForm::ADDRESS_SUBNET_MASK)->GetLabelText(), "255.255.255.0");
    EXPECT_FALSE(ButtonsEnabled());
}

TEST_F(NetworkFormTest, SwitchingDHCPOnAsksByTheLinkStateAndNoKeepsTheEdits)
{
    struct sCase
    {
        bool mLinkUp;
        cNetworkForm::ePopup mExpected;
    };
    for (const sCase& c : {sCase{false, cNetworkForm::POPUP_ENABLE_DHCP_LINK_DOWN},
                           sCase{true, cNetworkForm::POPUP_ENABLE_DHCP_LINK_UP}})
    {
        SCOPED_TRACE(c.mLinkUp ? "link up" : "link down");
        SetLinkUp(c.mLinkUp);
        if (mForm->GetDHCPButton()->GetCurrentState() == 0)
        {
            Touches::Tap(mForm->GetDHCPButton());
        }
        Touches::Tap(mForm->GetApplyButton());
        cPopupMessage* question = mForm->GetPopup(c.mExpected);
        ASSERT_TRUE(question->IsDisplayed());
        // "No" leaves the edits on the page and writes nothing.
        Touches::Answer(question, 1);
        EXPECT_FALSE(question->IsDisplayed());
        EXPECT_EQ(mForm->GetDHCPButton()->GetCurrentState(), 1);
        EXPECT_EQ(mWindow->mComputerRestarts, 0);
        EXPECT_TRUE(InterfacesFile().contains("static"));
    }
}

TEST_F(NetworkFormTest, TheUnitNameIsCheckedAndTakesEffectAtOnce)
{
    TypeUnitName("FOH Desk");
    EXPECT_FALSE(mForm->GetUnitNameKeyboard()->IsOpen());
    EXPECT_EQ(mHolder->GetUnitNameManager()->GetUnitName(), "FOH Desk");
    EXPECT_EQ(mForm->GetUnitNameButton()->GetLabelText(), "FOH Desk");

    struct sCase
    {
        const char* mText;
        cNetworkForm::ePopup mPopup;
    };
    for (const sCase& c : {sCase{"", cNetworkForm::POPUP_BLANK_NAME}, sCase{"Mon/Desk", cNetworkForm::POPUP_INVALID_NAME},
                           sCase{"Seventeen chars!!", cNetworkForm::POPUP_INVALID_NAME}})
    {
        SCOPED_TRACE(c.mText);
        cKeyboardForm* keyboard = mForm->GetUnitNameKeyboard();
        if (!keyboard->IsOpen())
        {
            Touches::Tap(mForm->GetUnitNameButton());
        }
        keyboard->SetText(QString::fromLatin1(c.mText));
        mForm->UnitNameKeyboardResult(keyboard, MESSAGE_RESULT_POSITIVE);
        EXPECT_TRUE(mForm->GetPopup(c.mPopup)->IsDisplayed());
        EXPECT_TRUE(keyboard->IsOpen()) << "the keyboard stays with the text";
        mForm->GetPopup(c.mPopup)->Close();
    }
    EXPECT_EQ(mHolder->GetUnitNameManager()->GetUnitName(), "FOH Desk") << "nothing refused reached the manager";

    // A name changed elsewhere shows on the button.
    mHolder->GetUnitNameManager()->SetUnitName("Monitors");
    SettleUntil([&] { return mForm->GetUnitNameButton()->GetLabelText() == "Monitors"; });
    EXPECT_EQ(mForm->GetUnitNameButton()->GetLabelText(), "Monitors");
}

TEST_F(NetworkFormTest, AFailedReadIsShownOnceAndTheConnectionsAreCounted)
{
    // The settings object read no file at start: it took the defaults and the page said so, once.
    EXPECT_TRUE(mFailureShownFirst);
    cPopupMessage* failure = mForm->GetPopup(cNetworkForm::POPUP_READ_FAILURE);
    EXPECT_FALSE(failure->IsDisplayed());
    EXPECT_FALSE(cNetworkInterface::Instance()->WasResetToDefaults());
    mForm->FormHidden();
    mForm->FormShown();
    EXPECT_FALSE(failure->IsDisplayed());

    EXPECT_EQ(mForm->GetConnectionCountText()->GetText(), "0");
    mForm->NumberOfConnectionsChanged(3);
    EXPECT_EQ(mForm->GetConnectionCountText()->GetText(), "3");
}
