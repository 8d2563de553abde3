/*
 * Shows the addresses of the two links and the monitors-port mode, and passes edits on to the
 * master node. A click goes through Submit, which parses the text and hands the bytes to the net
 * object to put on the network. Reported values come the other way: the net object emits this
 * dialog's signals, and queued connections run the slots that update the widgets. The net object
 * and the connections must exist before the constructor asks for the links. Links are 0 and 1 in
 * the code, 1 and 2 on screen and in the log.
 */
#include "Oru-Firmware/TestingModules/RivloMACAddressDialog.h"

#include "KivNet/Core/LogRoutines.h"
#include "KivNet/Core/RegistryRouter.h"
#include "KivNet/Core/SystemBuilder.h"
#include "Oru-Firmware/TestingModules/RivloMACAddressDialogNetObject.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace
{
constexpr const char* kMasterNode = "Rivlo Master Node";
constexpr UWORD kMasterNodeMode = 0x1003;
constexpr UWORD kMasterNodeLink1 = 0x1004;
constexpr UWORD kMasterNodeLink2 = 0x1005;

// The value 0 to 15 of one hexadecimal digit, or -1. A character outside Latin-1 becomes 0 in
// toLatin1, which is in none of the ranges and so gives -1 too. For example, 'b' is 98 - 97 + 10 =
// 11.
int HexDigit(QChar c)
{
    const char digit = c.toLatin1();
    if (digit >= '0' && digit <= '9')
    {
        return digit - '0';
    }
    if (digit >= 'A' && digit <= 'F')
    {
        return digit - 'A' + 10;
    }
    if (digit >= 'a' && digit <= 'f')
    {
        return digit - 'a' + 10;
    }
    return -1;
}
} // namespace

cRivloMACAddressDialog::cRivloMACAddressDialog(QWidget* parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("cRivloMACAddressDialog"));
    {
        // The lock covers just the making of the net object and is released at the end of this
        // block, before the widgets are built.
        cRegistryLocker lock;
        mNetObject = std::make_unique<cRivloMACAddressDialogNetObject>(this);
    }
    auto* layout = new QVBoxLayout;
    for (int link = 0; link < 2; ++link)
    {
        layout->addWidget(new QLabel(QStringLiteral("Link %1 MAC Address:").arg(link + 1)));
        mAddress[link] = new QLineEdit;
        mAddress[link]->setObjectName(QStringLiteral("mLink%1MACAddress").arg(link + 1));
        layout->addWidget(mAddress[link]);
        mSubmit[link] = new QPushButton(QStringLiteral("Submit"));
        mSubmit[link]->setObjectName(QStringLiteral("mLink%1SubmitButton").arg(link + 1));
        layout->addWidget(mSubmit[link]);
        mMatch[link] = new QLabel(QStringLiteral("Flash Matches Text Field"));
        mMatch[link]->setObjectName(QStringLiteral("mLink%1MatchLabel").arg(link + 1));
        mMatch[link]->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        mMatch[link]->setVisible(false);
        layout->addWidget(mMatch[link]);
    }
    layout->addWidget(new QLabel(QStringLiteral("Velta1 'Monitors' port mode:")));
    mMonitorsPort = new QCheckBox(QStringLiteral("Allow Loopback Test (Surface 'Expander' inputs won't work)"));
    mMonitorsPort->setObjectName(QStringLiteral("mMonitorsPortCheckBox"));
    layout->addWidget(mMonitorsPort);
    mRefusal = new QLabel;
    mRefusal->setObjectName(QStringLiteral("mRefusalLabel"));
    mRefusal->setStyleSheet(QStringLiteral("color: rgb(200, 0, 0);"));
    mRefusal->setVisible(false);
    layout->addWidget(mRefusal);
    setLayout(layout);
    setSizeGripEnabled(false);

    connect(mSubmit[0], &QPushButton::clicked, this, &cRivloMACAddressDialog::OnSubmitButtonLink1Pressed);
    connect(mSubmit[1], &QPushButton::clicked, this, &cRivloMACAddressDialog::OnSubmitButtonLink2Pressed);
    connect(mMonitorsPort, &QCheckBox::toggled, this, &cRivloMACAddressDialog::OnMonitorsPortCheckBoxToggled);
    // The net object emits this signal from its message handler, which need not run on the GUI
    // thread. The queued connection puts the slot off to the dialog's own event loop, where
    // widgets may be touched; a direct one would set the text on the emitting thread.
    connect(this, &cRivloMACAddressDialog::MACAddressReceived, this, &cRivloMACAddressDialog::SetMACText,
            Qt::QueuedConnection);
    connect(this, &cRivloMACAddressDialog::MonitorsPortModeReceived, this,
            &cRivloMACAddressDialog::SetMonitorsPortModeCheckboxState, Qt::QueuedConnection);

    // The master node sends the ports' addresses and the stored mode as the links are made.
    const std::pair<UWORD, UWORD> kLinks[] = {{kMasterNodeLink1, cRivloMACAddressDialogNetObject::P_LINK1_ADDRESS},
                                              {kMasterNodeLink2, cRivloMACAddressDialogNetObject::P_LINK2_ADDRESS},
                                              {kMasterNodeMode, cRivloMACAddressDialogNetObject::P_MONITORS_PORT_MODE}};
    // Each pair is the master node's parameter, then the net object's: 0x1004 goes with 0x1000,
    // 0x1005 with 0x1001 and 0x1003 with 0x1003.
    for (const auto& link : kLinks)
    {
        GetSystemBuilder()->AddLinkCommandToList(
            MakeParameterLinkingCommand(kMasterNode, link.first, cRivloMACAddressDialogNetObject::kObjectName,
                                        link.second, true, false, true),
            true);
    }
}

cRivloMACAddressDialog::~cRivloMACAddressDialog()
{
    // The net object keeps a plain pointer to this dialog and emits its signals, so it goes first,
    // while the dialog is still whole, and under the lock it was made with.
    cRegistryLocker lock;
    mNetObject.reset();
}

// The output is written only after all digits have passed, so a refused text leaves the caller's
// address as it was. Separators count towards the length and are not digits, so "00:1A" style text
// is refused.
bool cRivloMACAddressDialog::ParseAddress(const QString& text, sMACAddress* address)
{
    if (text.size() != 2 * sMACAddress::kSize)
    {
        return false;
    }
    sMACAddress parsed;
    for (int j = 0; j < sMACAddress::kSize; ++j)
    {
        const int high = HexDigit(text[2 * j]);
        const int low = HexDigit(text[2 * j + 1]);
        if (high < 0 || low < 0)
        {
            return false;
        }
        // The first digit of a pair is the high half: "1A" gives 1 << 4 | 10 = 26.
        parsed.mBytes[j] = static_cast<UBYTE>(high << 4 | low);
    }
    *address = parsed;
    return true;
}

QString cRivloMACAddressDialog::AddressText(const sMACAddress& address)
{
    QString text;
    for (UBYTE byte : address.mBytes)
    {
        // Padding to two digits keeps the text at a fixed length that ParseAddress accepts again:
        // byte 10 becomes "0A", not "A".
        text += QStringLiteral("%1").arg(byte, 2, 16, QLatin1Char('0')).toUpper();
    }
    return text;
}

void cRivloMACAddressDialog::OnSubmitButtonLink1Pressed()
{
    Submit(0);
}

void cRivloMACAddressDialog::OnSubmitButtonLink2Pressed()
{
    Submit(1);
}

void cRivloMACAddressDialog::Submit(int link)
{
    sMACAddress address;
    if (!ParseAddress(mAddress[link]->text(), &address))
    {
        LOG_ERROR("Link %d: %s", link + 1, kRefusal);
        mRefusal->setText(QStringLiteral("Link %1: %2").arg(link + 1).arg(QLatin1String(kRefusal)));
        mRefusal->setVisible(true);
        return;
    }
    // An earlier refusal stays visible until a submit is accepted.
    mRefusal->setVisible(false);
    mNetObject->SendAddress(link, address);
}

void cRivloMACAddressDialog::OnMonitorsPortCheckBoxToggled(bool checked)
{
    mNetObject->SendMonitorsPortMode(checked);
}

void cRivloMACAddressDialog::SetMACText(int link, sMACAddress address)
{
    // The link number indexes arrays of two elements, so any other value is dropped here.
    if (link != 0 && link != 1)
    {
        return;
    }
    const QString text = AddressText(address);
    // The old text has to be read before setText replaces it, as it is what the read-back is
    // compared with. Case is ignored because a typed address may be in lower case while
    // AddressText gives upper case.
    const QString previous = mAddress[link]->text();
    mAddress[link]->setText(text);
    mMatch[link]->setVisible(previous.compare(text, Qt::CaseInsensitive) == 0);
}

void cRivloMACAddressDialog::SetMonitorsPortModeCheckboxState(bool state)
{
    // setChecked emits toggled only when the state changes. A new mode therefore also runs
    // OnMonitorsPortCheckBoxToggled and is sent out again, while a repeat of the present one sends
    // nothing.
    mMonitorsPort->setChecked(state);
}
