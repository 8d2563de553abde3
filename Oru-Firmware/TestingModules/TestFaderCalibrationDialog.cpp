/*
 * Walks the user through the fader calibration and passes the servo settings to the motor-fader
 * driver. One button drives a seven-step cycle held in mStep: each press carries out the current
 * step on the driver, shows the instruction for the next and moves on. The sliders work apart from
 * that cycle, each change going to the driver and to the label below it. The driver is borrowed,
 * not deleted here, and has to outlive the dialog if there is one.
 */
#include "Oru-Firmware/TestingModules/TestFaderCalibrationDialog.h"

#include "Common/Surface/MotorFaderUSBDriver.h"

#include <QLabel>
#include <QPushButton>
#include <QSlider>
#include <QVBoxLayout>

namespace
{
// What Next does at each step, and the instruction shown afterwards.
struct sCalibrationStep
{
    int mStoredPoint; // -1: enter (step 0) or leave (step 6)
    const char* mInstruction;
};
// Row n belongs to the press made at step n. At step 1 the faders already stand at the top of
// travel, as row 0 asked, so that press stores point 0 and then asks for 0 dB.
const sCalibrationStep kSteps[] = {
    {-1, "Move all faders to the top-of-travel and press next..."},
    {0, "Move all faders to 0dB and press next..."},
    {1, "Move all faders to GEQ line? and press next..."},
    {2, "Move all faders to -30dB and press next..."},
    {3, "Move all faders to the bottom-of-travel and press next..."},
    {4, "Press next to exit calibartion mode..."},
    {-1, "Press Next to enter fader calibartion mode..."},
};
constexpr int kNumberOfSteps = 7;

struct sServoSetting
{
    const char* mCaption;
    const char* mInitialText;
    int mMinimum;
    int mMaximum;
    int mStart;
};
// The order of the rows must match kSlots in the constructor and the label index each slot uses.
const sServoSetting kServo[] = {
    {"D128Numerator", "D128Num", 16, 768, 220},
    {"Kp", "Kp", 0, 10, 4},
    {"Ki", "Ki", 0, 100, 30},
    {"Kd", "Kd", 0, 20, 2},
};
} // namespace

cTestFaderCalibrationDialog::cTestFaderCalibrationDialog(cMotorFaderUSBDriver* driver, QWidget* parent)
    : QDialog(parent)
    , mDriver(driver)
{
    setObjectName(QStringLiteral("cTestFaderCalibrationDialog"));
    auto* layout = new QVBoxLayout(this);
    mInstruction = new QLabel(QStringLiteral("Press Next to enter fader calibration mode"));
    layout->addWidget(mInstruction);
    mNext = new QPushButton(QStringLiteral("Next..."));
    layout->addWidget(mNext);
    connect(mNext, &QPushButton::released, this, &cTestFaderCalibrationDialog::SlotNext);
    void (cTestFaderCalibrationDialog::*const kSlots[])(int) = {
        &cTestFaderCalibrationDialog::SlotD128Numerator, &cTestFaderCalibrationDialog::SlotKp,
        &cTestFaderCalibrationDialog::SlotKi, &cTestFaderCalibrationDialog::SlotKd};
    for (int i = 0; i < 4; ++i)
    {
        layout->addWidget(new QLabel(QLatin1String(kServo[i].mCaption)));
        mSliders[i] = new QSlider(Qt::Horizontal);
        // The range is set before the slot is connected. Raising the minimum to 16 moves the first
        // slider from 0 to 16, and that step should not reach the driver.
        mSliders[i]->setRange(kServo[i].mMinimum, kServo[i].mMaximum);
        layout->addWidget(mSliders[i]);
        mValues[i] = new QLabel(QLatin1String(kServo[i].mInitialText));
        layout->addWidget(mValues[i]);
        connect(mSliders[i], &QSlider::valueChanged, this, kSlots[i]);
    }
    setSizeGripEnabled(true);
    if (!mDriver)
    {
        mInstruction->setText(QLatin1String(kNoDriver));
        mNext->setEnabled(false);
        for (QSlider* slider : mSliders)
        {
            slider->setEnabled(false);
        }
    }
    // The driver's own starting values, sent once more.
    for (int i = 0; i < 4; ++i)
    {
        // Each start value differs from the slider's minimum, where it stands now, so valueChanged
        // fires and the slot runs: 16 becomes 220, for example. Without a driver this still
        // replaces the placeholder texts with numbers, as a disabled slider can be set from code.
        mSliders[i]->setValue(kServo[i].mStart);
    }
}

void cTestFaderCalibrationDialog::SlotNext()
{
    if (!mDriver)
    {
        return;
    }
    const sCalibrationStep& step = kSteps[mStep];
    if (mStep == 0)
    {
        mDriver->StartFaderCalibration();
    }
    else if (mStep == kNumberOfSteps - 1)
    {
        mDriver->StopFaderCalibration();
    }
    else
    {
        mDriver->StoreFaderCalibrationPoint(static_cast<UBYTE>(step.mStoredPoint));
    }
    mInstruction->setText(QLatin1String(step.mInstruction));
    // After step 6 this gives 7 % 7 = 0, so the next press enters calibration again.
    mStep = (mStep + 1) % kNumberOfSteps;
}

void cTestFaderCalibrationDialog::SlotD128Numerator(int value)
{
    // Only the call to the driver depends on there being one; the label follows the slider either
    // way. The other three slots work alike.
    if (mDriver)
    {
        mDriver->SetD128Numerator(value);
    }
    mValues[0]->setText(QString::number(value));
}

void cTestFaderCalibrationDialog::SlotKp(int value)
{
    if (mDriver)
    {
        mDriver->SetKp(value);
    }
    mValues[1]->setText(QString::number(value));
}

void cTestFaderCalibrationDialog::SlotKi(int value)
{
    if (mDriver)
    {
        mDriver->SetKi(value);
    }
    mValues[2]->setText(QString::number(value));
}

void cTestFaderCalibrationDialog::SlotKd(int value)
{
    if (mDriver)
    {
        mDriver->SetKd(value);
    }
    mValues[3]->setText(QString::number(value));
}
