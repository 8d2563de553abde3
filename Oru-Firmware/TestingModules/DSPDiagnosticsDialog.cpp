/*
 * Builds a form in code and turns each press of Get or Set into at most one request. A press reads
 * the texts as numbers, writes the request into the history, checks it against the limits and then
 * hands it to the messenger. The answer to a read comes back separately: the messenger's signal is
 * queued to the history, so the dump appears after the press has returned. The messenger is
 * created and destroyed under the registry lock.
 */
#include "Oru-Firmware/TestingModules/DSPDiagnosticsDialog.h"

#include "KivNet/Core/LogRoutines.h"
#include "KivNet/Core/RegistryRouter.h"
#include "Oru-Firmware/TestingModules/DspDiagIntermediate.h"

#include <QButtonGroup>
#include <QDialogButtonBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTextEdit>
#include <QVBoxLayout>

namespace
{
constexpr const char* kIntermediateName = "Dsp Diagnostic Intermediate";
// The range accepts a 24-bit word in either spelling: signed, from -0x800000, or unsigned, up to
// 0xFFFFFF.
constexpr SLONG kLowestWord = -0x800000;
constexpr SLONG kHighestWord = 0xFFFFFF;

// A captioned column of the input row.
QVBoxLayout* InputGroup(QHBoxLayout* row, const QString& caption)
{
    auto* column = new QVBoxLayout;
    column->addWidget(new QLabel(caption));
    row->addLayout(column);
    return column;
}

QLineEdit* LineEdit(QVBoxLayout* column, const char* name, const QString& text)
{
    auto* edit = new QLineEdit(text);
    edit->setObjectName(QLatin1String(name));
    column->addWidget(edit);
    return edit;
}

// The object name is what wires the button: "GetButton" is matched to on_GetButton_released.
// Changing one without the other leaves the button without effect.
QPushButton* Button(const char* name, const QString& text)
{
    auto* button = new QPushButton(text);
    button->setObjectName(QLatin1String(name));
    return button;
}
} // namespace

cDSPDiagnosticsDialog::cDSPDiagnosticsDialog(QWidget* parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("cDSPDiagnosticsDialog"));
    resize(790, 421);
    setWindowTitle(QStringLiteral("Dialog"));
    setSizeGripEnabled(true);

    auto* inputs = new QHBoxLayout;
    mDSPNumber = new QSpinBox;
    mDSPNumber->setObjectName(QStringLiteral("DSPNumber"));
    mDSPNumber->setRange(0, 15);
    mDSPNumber->setValue(0);
    InputGroup(inputs, QStringLiteral("DSP"))->addWidget(mDSPNumber);

    auto* spaces = new QGroupBox;
    auto* spaceRow = new QHBoxLayout(spaces);
    auto* exclusive = new QButtonGroup(this);
    const std::pair<const char*, const char*> kSpaces[] = {{"PMem", "P"}, {"XMem", "X"}, {"YMem", "Y"}};
    QRadioButton* buttons[3] = {};
    for (int i = 0; i < 3; ++i)
    {
        buttons[i] = new QRadioButton(QLatin1String(kSpaces[i].second));
        buttons[i]->setObjectName(QLatin1String(kSpaces[i].first));
        exclusive->addButton(buttons[i]);
        spaceRow->addWidget(buttons[i]);
    }
    mPMem = buttons[0];
    mXMem = buttons[1];
    mYMem = buttons[2];
    // One space is chosen from the start, and the exclusive group keeps it to one, so MemorySpace
    // normally returns 0, 1 or 2.
    mXMem->setChecked(true);
    inputs->addWidget(spaces);

    mStartAddress = LineEdit(InputGroup(inputs, QStringLiteral("Start Address")), "StartAddress", QStringLiteral("0"));
    mLength = LineEdit(InputGroup(inputs, QStringLiteral("Length")), "Length", QStringLiteral("1"));
    mValue = LineEdit(InputGroup(inputs, QStringLiteral("Value")), "Value", QStringLiteral("0"));

    mHistory = new QTextEdit;
    mHistory->setObjectName(QStringLiteral("HistoryWindow"));
    mHistory->setReadOnly(true);

    auto* getSet = new QHBoxLayout;
    getSet->addWidget(Button("GetButton", QStringLiteral("&Get")));
    getSet->addWidget(Button("SetButton", QStringLiteral("&Set")));

    auto* buttonBox = new QDialogButtonBox(QDialogButtonBox::Ok, Qt::Horizontal);
    buttonBox->setObjectName(QStringLiteral("buttonBox"));
    connect(buttonBox, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttonBox, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto* layout = new QVBoxLayout;
    layout->addLayout(inputs);
    layout->addWidget(new QLabel(QStringLiteral("History")));
    layout->addWidget(mHistory);
    layout->addWidget(Button("ClearButton", QStringLiteral("Clear")));
    layout->addLayout(getSet);
    layout->addWidget(buttonBox);

    {
        // The messenger registers itself in its constructor, so the lock is held for just that
        // step. The empty prefix makes it search for the manager's bare name.
        cRegistryLocker lock;
        mIntermediate = std::make_unique<cDspDiagIntermediate>(kIntermediateName, "");
    }
    // The signal is emitted on the dispatch thread, while a QTextEdit may be touched only on the
    // GUI thread; the queued connection moves the append there.
    connect(mIntermediate.get(), &cDspDiagIntermediate::RetrievedData, mHistory, &QTextEdit::append,
            Qt::QueuedConnection);
    // This makes the widgets in the nested layouts children of the dialog. It must come before
    // connectSlotsByName, which searches the dialog's children for the names in the
    // on_..._released slots.
    setLayout(layout);
    QMetaObject::connectSlotsByName(this);
}

cDSPDiagnosticsDialog::~cDSPDiagnosticsDialog()
{
    // The messenger is removed under the lock while the history it reports to still exists; the
    // child widgets are deleted later, by the base class.
    cRegistryLocker lock;
    mIntermediate.reset();
}

UBYTE cDSPDiagnosticsDialog::MemorySpace() const
{
    if (mPMem->isChecked())
    {
        return 0;
    }
    if (mXMem->isChecked())
    {
        return 1;
    }
    return mYMem->isChecked() ? 2 : 255;
}

bool cDSPDiagnosticsDialog::ReadNumbers(SLONG* startAddress, SLONG* length, SLONG* value, bool withValue) const
{
    bool startOk = false;
    bool lengthOk = false;
    // A read starts with the value counted as good, so unreadable text in the Value field does not
    // stop a Get. Text beyond the range of int fails to convert, just as letters do.
    bool valueOk = !withValue;
    *startAddress = mStartAddress->text().toInt(&startOk, 0);
    *length = mLength->text().toInt(&lengthOk, 0);
    if (withValue)
    {
        *value = mValue->text().toInt(&valueOk, 0);
    }
    return startOk && lengthOk && valueOk;
}

QString cDSPDiagnosticsDialog::Refusal(UBYTE memory, SLONG startAddress, SLONG length, bool write, SLONG value)
{
    if (memory > 2)
    {
        return QStringLiteral("Memory Type not found");
    }
    // The sign is tested first, because a negative length cast to ULONG would become a huge count.
    // At the limit a reply takes 4 + 4 * 3749 = 15000 bytes: its count, then the words.
    if (length < 0 || static_cast<ULONG>(length) > kMaximumWords)
    {
        return QStringLiteral("Maximun Length is %1").arg(kMaximumWords);
    }
    // The sum is made in 64 bits so that a start address near the top of the int range cannot
    // overflow. Start 0xFFFF with length 1 ends at 0xFFFF and passes; length 2 ends at 0x10000 and
    // is refused.
    const qint64 last = static_cast<qint64>(startAddress) + length - 1;
    if (startAddress < 0 || last > static_cast<qint64>(kHighestAddress))
    {
        return QStringLiteral("DSP address out-of-range, Address = %1, Count = %2")
            .arg(QString::number(static_cast<ULONG>(startAddress), 16).toUpper())
            .arg(length);
    }
    if (write && (value < kLowestWord || value > kHighestWord))
    {
        return QStringLiteral("DSP word out-of-range, Value = %1").arg(value);
    }
    return QString();
}

bool cDSPDiagnosticsDialog::Refused(UBYTE memory, SLONG startAddress, SLONG length, bool write, SLONG value)
{
    const QString refusal = Refusal(memory, startAddress, length, write, value);
    if (refusal.isEmpty())
    {
        return false;
    }
    // The text is passed as an argument to "%s", so a percent sign in it could not be taken as a
    // format.
    LOG_ERROR("%s", refusal.toLatin1().constData());
    mHistory->append(refusal);
    return true;
}

void cDSPDiagnosticsDialog::on_GetButton_released()
{
    SLONG start = 0;
    SLONG length = 0;
    SLONG value = 0;
    // Unreadable numbers and a length of 0 end the press silently, with no line in the history.
    // Refusal does not reject a length of 0, so this test has to.
    if (!ReadNumbers(&start, &length, &value, false) || length == 0)
    {
        return;
    }
    const UBYTE dsp = static_cast<UBYTE>(mDSPNumber->value());
    const UBYTE memory = MemorySpace();
    // The request is written down before it is checked, so that a refusal appears directly below
    // the request it concerns.
    mHistory->append(QStringLiteral("Get - DSP:%1, Start Address: 0x%2, Length :%3")
                         .arg(dsp)
                         .arg(QString::number(start, 16))
                         .arg(length));
    if (Refused(memory, start, length, false, 0))
    {
        return;
    }
    mIntermediate->RequestRead(dsp, memory, static_cast<ULONG>(start), static_cast<ULONG>(length));
}

void cDSPDiagnosticsDialog::on_SetButton_released()
{
    SLONG start = 0;
    SLONG length = 0;
    SLONG value = 0;
    if (!ReadNumbers(&start, &length, &value, true) || length == 0)
    {
        return;
    }
    const UBYTE dsp = static_cast<UBYTE>(mDSPNumber->value());
    const UBYTE memory = MemorySpace();
    mHistory->append(QStringLiteral("Set - DSP:%1, Start Address: 0x%2, Length :%3, Value :%4")
                         .arg(dsp)
                         .arg(QString::number(start, 16))
                         .arg(length)
                         .arg(value));
    if (Refused(memory, start, length, true, value))
    {
        return;
    }
    // The mask turns a negative value into its 24-bit two's complement: -1 becomes 0xFFFFFF and
    // -0x800000 becomes 0x800000. The casts of start and length are sound because Refused has
    // already ruled out negative numbers.
    mIntermediate->RequestWrite(dsp, memory, static_cast<ULONG>(start), static_cast<ULONG>(length),
                                static_cast<ULONG>(value) & 0xFFFFFF);
}

void cDSPDiagnosticsDialog::on_ClearButton_released()
{
    mHistory->clear();
}
