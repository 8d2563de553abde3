/*
 * Sends typed MAC addresses for two links to a network object and judges the result by what is
 * reported back. Submit converts the text to bytes and marks the link as submitted; the report
 * arrives later as a queued signal in SetMACText, which replaces the typed text and shows the
 * verdict. The loop-back switch is sent when released and set again from the reported mode.
 * Creating the network object, sending through it and deleting it are done under the registry
 * lock.
 */
#include "Oru-Core/TouchScreen/Setup/Config/FactorySetupForm.h"

#include "Common/Audio/IO/RivloMACAddressNetObject.h"
#include "Common/Shared/TextStyles.h"
#include "KivNet/Core/RegistryRouter.h"
#include "Oru-Core/Components/Controls/SwitchWidget.h"
#include "Oru-Core/Components/Frames/FormRows.h"
#include "Oru-Core/Components/Pictures/TextDisplay.h"
#include "Oru-Core/TouchScreen/Forms/FormRowHelpers.h"

#include <QLineEdit>

namespace
{
using namespace FormRow;

constexpr int kCaptionStyle = TEXT_STYLE_SWISS_BLACK_CONDENSED_14_WHITE;
constexpr int kResultStyle = TEXT_STYLE_SWISS_BLACK_CONDENSED_14_GREEN;

// The address field: a plain line edit in the console's dark look, 12 characters at most.
QWidget* MakeAddressEdit(QWidget* parent, const sFormRow& row)
{
    Q_UNUSED(row);
    auto* edit = new QLineEdit(parent);
    // Twelve characters are two hexadecimal digits for each of the kMACLength (6) bytes.
    edit->setMaxLength(12);
    edit->setFont(*SharedTextStyle(TEXT_STYLE_SWISS_BLACK_CONDENSED_16_WHITE)->mFontEntry->mFont);
    edit->setStyleSheet(QStringLiteral("QLineEdit { color: rgb(230, 230, 230); background-color: rgb(28, 28, 28); "
                                       "border: 1px solid rgb(110, 110, 110); border-radius: 4px; padding: 2px 6px; }"));
    return edit;
}

const sFormRow kRows[] = {
    Panel("mFactoryPanel", nullptr, 5, 5, 770, 450, 6),
    Text("mLink1Caption", "mFactoryPanel", 40, 30, 320, 30, kCaptionStyle, "Rivlo Link 1 MAC Address",
         FORM_ROW_ALIGN_LEFT),
    Text("mLink1Result", "mFactoryPanel", 380, 30, 300, 30, kResultStyle, nullptr,
         FORM_ROW_ALIGN_LEFT | FORM_ROW_HIDDEN),
    Made("mLink1Edit", "mFactoryPanel", 40, 68, 300, 40, MakeAddressEdit),
    Switch("mLink1Submit", "mFactoryPanel", 40, 118, 120, 36, LED_GREEN_STYLE, "Submit"),
    Text("mLink2Caption", "mFactoryPanel", 40, 180, 320, 30, kCaptionStyle, "Rivlo Link 2 MAC Address",
         FORM_ROW_ALIGN_LEFT),
    Text("mLink2Result", "mFactoryPanel", 380, 180, 300, 30, kResultStyle, nullptr,
         FORM_ROW_ALIGN_LEFT | FORM_ROW_HIDDEN),
    Made("mLink2Edit", "mFactoryPanel", 40, 218, 300, 40, MakeAddressEdit),
    Switch("mLink2Submit", "mFactoryPanel", 40, 268, 120, 36, LED_GREEN_STYLE, "Submit"),
    Text("mMonitorsCaption", "mFactoryPanel", 40, 336, 320, 30, kCaptionStyle, "Velta1 'Monitors' port mode",
         FORM_ROW_ALIGN_LEFT),
    Switch("mLoopbackSwitch", "mFactoryPanel", 40, 374, 160, 40, BUTTON_STYLE, "Loopback Test"),
};
// The texts are fixed English texts: the context has no translation.
const sFormRowTable kTable = Table("Factory Setup", "cFactorySetupForm", kRows);

// The link number indexes these three tables, so their order must agree, and the names must match
// rows in kRows.
const char* const kEdits[cFactorySetupForm::kLinks] = {"mLink1Edit", "mLink2Edit"};
const char* const kSubmits[cFactorySetupForm::kLinks] = {"mLink1Submit", "mLink2Submit"};
const char* const kResults[cFactorySetupForm::kLinks] = {"mLink1Result", "mLink2Result"};

// Value of one hexadecimal digit in either case: 'b' and 'B' both give 1 + 10 = 11. Other
// characters give 0, so a conversion cannot fail.
int HexValue(char c)
{
    if (c >= '0' && c <= '9')
    {
        return c - '0';
    }
    if (c >= 'A' && c <= 'F')
    {
        return c - 'A' + 10;
    }
    if (c >= 'a' && c <= 'f')
    {
        return c - 'a' + 10;
    }
    return 0;
}
} // namespace

cFactorySetupForm::cFactorySetupForm(QWidget* parent)
    : cFormBase(parent)
{
    setObjectName(QStringLiteral("cFactorySetupForm"));
    resize(780, 460);
    mRows = new cFormRows(kTable, this, sFormRowContext());
    {
        // The lock covers just the creation of the object and is released before the connections
        // are made.
        cRegistryLocker lock;
        mAddressObject = new cRivloMACAddressNetObject(this);
    }
    connect(GetSubmitButton(0), &cSwitchWidget::Released, this, &cFactorySetupForm::OnSubmitButtonLink1Pressed);
    connect(GetSubmitButton(1), &cSwitchWidget::Released, this, &cFactorySetupForm::OnSubmitButtonLink2Pressed);
    connect(GetLoopbackSwitch(), &cSwitchWidget::Released, this, &cFactorySetupForm::OnMonitorsPortPressed);
    // The object reports on the dispatch thread; the page hears it on its own.
    connect(mAddressObject, &cRivloMACAddressNetObject::MACAddressReceived, this, &cFactorySetupForm::SetMACText,
            Qt::QueuedConnection);
    connect(mAddressObject, &cRivloMACAddressNetObject::MonitorsPortModeReceived, this,
            &cFactorySetupForm::SetMonitorsPortMode, Qt::QueuedConnection);
}

cFactorySetupForm::~cFactorySetupForm()
{
    // The object is a child of this form, but Qt would delete it in the base destructor, after
    // this lock is gone. Deleting it here keeps the removal under the lock, and it also leaves the
    // parent's child list, so it is not deleted twice.
    cRegistryLocker lock;
    delete mAddressObject;
    mAddressObject = nullptr;
}

// A link outside 0 to kLinks - 1 gives null instead of reading past the name table; the two
// getters below do the same.
QLineEdit* cFactorySetupForm::GetEdit(int link) const
{
    return link >= 0 && link < kLinks ? mRows->Get<QLineEdit>(kEdits[link]) : nullptr;
}

cSwitchWidget* cFactorySetupForm::GetSubmitButton(int link) const
{
    return link >= 0 && link < kLinks ? mRows->Get<cSwitchWidget>(kSubmits[link]) : nullptr;
}

cTextDisplay* cFactorySetupForm::GetResult(int link) const
{
    return link >= 0 && link < kLinks ? mRows->Get<cTextDisplay>(kResults[link]) : nullptr;
}

cSwitchWidget* cFactorySetupForm::GetLoopbackSwitch() const
{
    return mRows->Get<cSwitchWidget>("mLoopbackSwitch");
}

// Reads digit pairs from the front and stores them from the back. For "0A1B2C3D4E5F" the first
// pair, 0x0A, goes to index 5 and the last, 0x5F, to index 0, so the bytes are 5F 4E 3D 2C 1B 0A.
QByteArray cFactorySetupForm::AddressFromText(const QString& text)
{
    const QByteArray digits = text.toLatin1();
    QByteArray address(kMACLength, '\0');
    for (int i = 0; i < kMACLength; ++i)
    {
        // A short text reads as 0 digits where it ends: nothing beyond it is read.
        const int high = 2 * i < digits.size() ? HexValue(digits[2 * i]) : 0;
        const int low = 2 * i + 1 < digits.size() ? HexValue(digits[2 * i + 1]) : 0;
        address[kMACLength - 1 - i] = static_cast<char>((high << 4) | low);
    }
    return address;
}

// Keeps the bytes in the order given, without the reversal of AddressFromText: a first byte of
// 0x0A becomes the leading "0A". Fewer than six bytes give a shorter text.
QString cFactorySetupForm::TextFromAddress(const QByteArray& address)
{
    static const char kDigits[] = "0123456789ABCDEF";
    QString text;
    for (int i = 0; i < kMACLength && i < address.size(); ++i)
    {
        // Plain char may be signed; without the cast a byte such as 0xF0 could shift to a negative
        // index into kDigits.
        const auto byte = static_cast<unsigned char>(address[i]);
        text += QLatin1Char(kDigits[byte >> 4]);
        text += QLatin1Char(kDigits[byte & 0x0F]);
    }
    return text;
}

void cFactorySetupForm::OnSubmitButtonLink1Pressed()
{
    Submit(0);
}

void cFactorySetupForm::OnSubmitButtonLink2Pressed()
{
    Submit(1);
}

void cFactorySetupForm::Submit(int link)
{
    const QByteArray address = AddressFromText(GetEdit(link)->text());
    // Marked before sending, so the report that follows is shown with a verdict and not as a mere
    // read-out.
    mSubmitted[link] = true;
    cRegistryLocker lock;
    mAddressObject->SendMACAddress(link, address);
}

void cFactorySetupForm::SetMACText(int LinkNumber, const QByteArray& MACAddress)
{
    // The number comes with the report and indexes the tables and mSubmitted, so one out of range
    // is dropped first.
    if (LinkNumber < 0 || LinkNumber >= kLinks)
    {
        return;
    }
    QLineEdit* edit = GetEdit(LinkNumber);
    // The typed text has to be taken before setText below overwrites it, or the comparison would
    // have nothing to compare.
    const QString typed = edit->text();
    const QString read = TextFromAddress(MACAddress);
    edit->setText(read);
    if (mSubmitted[LinkNumber])
    {
        cTextDisplay* result = GetResult(LinkNumber);
        // The read text has upper-case digits, so "0a1b2c3d4e5f" must match "0A1B2C3D4E5F".
        const bool programmed = typed.compare(read, Qt::CaseInsensitive) == 0;
        result->SetStyle(SharedTextStyle(programmed ? TEXT_STYLE_SWISS_BLACK_CONDENSED_14_GREEN
                                                    : TEXT_STYLE_SWISS_BLACK_CONDENSED_14_WHITE));
        result->SetText(programmed ? QStringLiteral("Programming Successful") : QStringLiteral("Programming Failed"));
        result->show();
    }
}

void cFactorySetupForm::OnMonitorsPortPressed()
{
    // The switch is read before the lock is taken, so the lock is held for the sending alone.
    const bool mode = GetLoopbackSwitch()->GetCurrentState() != 0;
    cRegistryLocker lock;
    mAddressObject->SendMonitorsPortMode(mode);
}

void cFactorySetupForm::SetMonitorsPortMode(bool State)
{
    GetLoopbackSwitch()->SetState(State ? 1 : 0);
}
