// Fuzz target: the outside bytes of a pad's exponent switcher (messages of any method, length and content), and
// the raw values a value interpreter turns into texts, in every format type.
//
// The input: the two exponents of the switcher (8 bytes each, any double, NaN and infinities included), then a
// list of steps. A step's first byte chooses: even, a message to the switcher (a method word, chosen from the
// state's method for a first word below 0x8000, and a length-counted data run); odd, a new raw value (a word) and
// format for the interpreter (the type byte taken modulo 44, so that types outside the table come too, and
// the precision byte modulo 9, less 2: formats are the program's constants, whose precisions are small).
//
// Besides the sanitizers, the run checks after every step that the interpreter's exponent is always one of the
// switcher's two, that after a state message it is the one of that state, and that the texts the interpreter
// sent on its thread are those of its value, format and exponent.

#include "FuzzGround.h"
#include "FuzzMessages.h"
#include "FuzzTarget.h"

#include "KivNet/Core/RegistryRouter.h"
#include "Oru-Core/Components/Binding/ExponentSwitcher.h"
#include "Oru-Core/Components/Binding/ValueInterpreterQObject.h"
#include "kit/RecordingListener.h"

#include <QApplication>

#include <cstring>
#include <memory>

namespace
{
constexpr int kMaximumSteps = 48;
constexpr UWORD kState = 0x1000;

double ReadDouble(cFuzzInput& input)
{
    const QByteArray bytes = input.Bytes(sizeof(double));
    double value = 0.0;
    std::memcpy(&value, bytes.constData(), static_cast<size_t>(bytes.size()));
    return value;
}

bool Same(double a, double b)
{
    return std::memcmp(&a, &b, sizeof a) == 0;
}

// What the interpreter was asked and what it sent.
struct sObserved
{
    double mExponent = 1.0;
    QString mValueText;
    QString mUnitsText;
    bool mTexts = false;
};
} // namespace

const FuzzTarget::tStart FuzzTarget::kStart = &FuzzGround::Start<FuzzGround::WIDGETS | FuzzGround::REGISTRY>;

void FuzzTarget::Run(cFuzzInput& input)
{
    const double exponentForStateZero = ReadDouble(input);
    const double exponentForOtherStates = ReadDouble(input);
    {
        UWORD raw = 0x8000;
        sKivCCFormat format{2, 1, 0};
        auto interpreter = std::make_unique<cKivCCValueInterpreterQObject>(raw, format, nullptr);
        sObserved observed;
        QObject::connect(interpreter.get(), &cKivCCValueInterpreterQObject::RequestExponentChange,
                         [&observed](double exponent) { observed.mExponent = exponent; });
        QObject::connect(interpreter.get(), &cValueInterpreterQObject::ValueTextChanged, [&observed](QString text) {
            observed.mValueText = text;
            observed.mTexts = true;
        });
        QObject::connect(interpreter.get(), &cValueInterpreterQObject::UnitsTextChanged,
                         [&observed](QString text) { observed.mUnitsText = text; });
        const FuzzSupport::tLockedListener pad = FuzzSupport::MakeLockedListener("Fuzz Pad Switch");
        std::unique_ptr<cKivCCExponentSwitcher> switcher;
        {
            cRegistryLocker lock;
            switcher = std::make_unique<cKivCCExponentSwitcher>("Fuzz Pad Exponent Switcher", interpreter.get(),
                                                                exponentForStateZero, exponentForOtherStates,
                                                                nullptr);
        }
        for (int step = 0; step < kMaximumSteps && !input.AtEnd(); ++step)
        {
            if (input.Byte() % 2 == 0)
            {
                const UWORD word = input.Word();
                const UWORD method = word < 0x8000 ? kState : word;
                const QByteArray counted = input.Counted();
                FuzzSupport::SendAndDrain(*pad, switcher->GetHandle(), method, counted);
                if (method == kState && !counted.isEmpty())
                {
                    const double expected = counted[0] == 0 ? exponentForStateZero : exponentForOtherStates;
                    if (!Same(observed.mExponent, expected))
                    {
                        FuzzSupport::Fail("the exponent is not the one of the state received");
                    }
                }
            }
            else
            {
                raw = input.Word();
                format = {input.Byte() % 44, input.Byte() % 9 - 2, static_cast<UBYTE>(input.Byte() % 2)};
                interpreter->SetValue(raw);
                interpreter->SetFormat(format);
            }
            if (!Same(observed.mExponent, exponentForStateZero) && !Same(observed.mExponent, exponentForOtherStates))
            {
                FuzzSupport::Fail("an exponent that is neither of the switcher's");
            }
            QApplication::sendPostedEvents();
            if (observed.mTexts && format.mType != 15)
            {
                const QPair<QString, QString> texts =
                    cKivCCValueInterpreterQObject::InterpretValue(raw, format, observed.mExponent);
                if (texts.first != observed.mValueText || texts.second != observed.mUnitsText)
                {
                    FuzzSupport::Fail("the texts sent are not those of the value, format and exponent");
                }
            }
        }
        cRegistryLocker lock;
        switcher.reset();
    }
    FuzzSupport::ForgetRun();
}
