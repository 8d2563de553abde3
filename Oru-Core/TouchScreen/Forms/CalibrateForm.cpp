/*
 * Lays out two panels and runs the calibrations started from them. The touchscreen one is handed
 * to a separate window; the fader one is a small state machine in mFaderStep, where 0 means idle
 * and 1 to 5 is the instruction being shown. Each Next stores the point just set through the
 * surface's driver and moves to the following instruction. Finishing and abandoning share
 * EndFaderCalibration, which uses mFaderStep to tell them apart.
 */
#include "Oru-Core/TouchScreen/Forms/CalibrateForm.h"

#include "Common/Shared/TextStyles.h"
#include "Common/Surface/MotorFaderUSBDriver.h"
#include "Common/Surface/OruSurface.h"
#include "Oru-Core/Components/Controls/SwitchWidget.h"
#include "Oru-Core/Components/Frames/FormRows.h"
#include "Oru-Core/Components/Frames/StyledPanel.h"
#include "Oru-Core/Components/Pictures/TextDisplay.h"
#include "Oru-Core/Holder/OruUIManagerHolder.h"
#include "Oru-Core/TouchScreen/Forms/CalibrateWidget.h"
#include "Oru-Core/TouchScreen/Forms/FormRowHelpers.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

namespace
{
using namespace FormRow;

constexpr int kInstructionStyle = TEXT_STYLE_SWISS_BLACK_CONDENSED_16_WHITE;

// The geometry is all zeros because LayOut puts these widgets into box layouts, which size them.
// The hidden rows start out of sight, and a Qt layout reserves no space for a hidden widget.
const sFormRow kRows[] = {
    Panel("mTouchscreenPanel", nullptr, 0, 0, 0, 0, 8),
    Text("mTouchscreenLabel", "mTouchscreenPanel", 0, 0, 0, 0, kInstructionStyle, nullptr, FORM_ROW_HIDDEN),
    Switch("mTouchscreenStartButton", "mTouchscreenPanel", 0, 0, 0, 0, LED_GREY_STYLE, "Calibrate"),
    Panel("mFaderPanel", nullptr, 0, 0, 0, 0, 8),
    Text("mFaderLabel", "mFaderPanel", 0, 0, 0, 0, kInstructionStyle, nullptr, FORM_ROW_HIDDEN),
    Switch("mFaderNextButton", "mFaderPanel", 0, 0, 0, 0, LED_GREY_STYLE, "Next", FORM_ROW_HIDDEN),
    Switch("mFaderStartButton", "mFaderPanel", 0, 0, 0, 0, LED_GREY_STYLE, "Calibrate"),
};
const sFormRowTable kTable = Table("Calibration", "cCalibrateForm", kRows);

// One step of the fader calibration: the instruction shown while it waits for Next.
const char* const kInstructions[] = {
    QT_TRANSLATE_NOOP("cCalibrateForm", "Move all faders to +10dB and press Next"),
    QT_TRANSLATE_NOOP("cCalibrateForm", "Move all faders to 0dB and press Next"),
    QT_TRANSLATE_NOOP("cCalibrateForm", "Move all faders to GEQ line and press Next"),
    QT_TRANSLATE_NOOP("cCalibrateForm", "Move all faders to -30dB and press Next"),
    QT_TRANSLATE_NOOP("cCalibrateForm", "Move all faders to -Inf and press Finish to exit"),
};
// Has to equal the number of kInstructions, since steps 1 to 5 index elements 0 to 4.
constexpr int kFaderPoints = 5;

// A panel's own box: a spacer, the label, the rows of buttons, a spacer.
void LayOutPanel(cStyledPanel* panel, const char* name, cTextDisplay* label, std::initializer_list<QWidget*> buttons)
{
    auto* box = new QVBoxLayout(panel);
    box->setObjectName(QString::fromLatin1(name));
    box->setSpacing(10);
    box->setContentsMargins(50, 10, 10, 10);
    // Equal stretches above and below keep the contents vertically centred in the panel.
    box->addStretch(1);
    label->setMinimumHeight(20);
    box->addWidget(label);
    for (QWidget* button : buttons)
    {
        auto* row = new QHBoxLayout;
        // Equal minimum and maximum sizes fix the button at 110 by 30 whatever the panel's width;
        // the stretch after it takes the rest of the row.
        button->setMinimumSize(110, 30);
        button->setMaximumSize(110, 30);
        row->addWidget(button);
        row->addStretch(1);
        box->addLayout(row);
    }
    box->addStretch(1);
}
} // namespace

cCalibrateForm::cCalibrateForm(cOruUIManagerHolder* holder, QWidget* parent)
    : cFormBase(parent)
    , mHolder(holder)
{
    setObjectName(QStringLiteral("cCalibrateForm"));
    resize(790, 614);
    // Must come before LayOut and the connections, which fetch their widgets from these rows.
    mRows = new cFormRows(kTable, this, sFormRowContext());
    SetHelpTag(QStringLiteral("ScreenCalibration"));
    LayOut();
    GetTouchscreenPanel()->SetTitle(tr("Touchscreen"), 32, cStyledPanel::TITLE_LEFT, Qt::AlignHCenter);
    mRows->Get<cStyledPanel>("mFaderPanel")->SetTitle(tr("Motor Faders"), 32, cStyledPanel::TITLE_LEFT,
                                                      Qt::AlignHCenter);
    connect(GetTouchscreenStartButton(), &cSwitchWidget::Released, this,
            &cCalibrateForm::TouchscreenCalibrationPressed);
    // Without a parent it is a window of its own, so no Qt parent deletes it and the destructor
    // has to.
    mCalibrateWidget = new cCalibrateWidget(nullptr);
    mFaderStep = 0;
    connect(GetFaderStartButton(), &cSwitchWidget::Released, this, &cCalibrateForm::FaderCalibrationPressed);
    connect(GetFaderNextButton(), &cSwitchWidget::Released, this, &cCalibrateForm::ContinueFaderCalibration);
}

cCalibrateForm::~cCalibrateForm()
{
    delete mCalibrateWidget;
}

void cCalibrateForm::LayOut()
{
    auto* box = new QVBoxLayout(this);
    box->setObjectName(QStringLiteral("verticalLayout"));
    box->setSpacing(5);
    box->setContentsMargins(0, 0, 0, 0);
    box->addWidget(GetTouchscreenPanel());
    box->addWidget(mRows->Widget("mFaderPanel"));
    LayOutPanel(GetTouchscreenPanel(), "verticalLayout_3", mRows->Get<cTextDisplay>("mTouchscreenLabel"),
                {GetTouchscreenStartButton()});
    // Next and Calibrate get a row each, but only one of them is visible at a time, so the other
    // leaves no gap.
    LayOutPanel(mRows->Get<cStyledPanel>("mFaderPanel"), "verticalLayout_2", GetFaderLabel(),
                {GetFaderNextButton(), GetFaderStartButton()});
    GetFaderLabel()->SetAlignment(Qt::AlignLeft | Qt::AlignVCenter);
}

cStyledPanel* cCalibrateForm::GetTouchscreenPanel() const
{
    return mRows->Get<cStyledPanel>("mTouchscreenPanel");
}

cSwitchWidget* cCalibrateForm::GetTouchscreenStartButton() const
{
    return mRows->Get<cSwitchWidget>("mTouchscreenStartButton");
}

cSwitchWidget* cCalibrateForm::GetFaderStartButton() const
{
    return mRows->Get<cSwitchWidget>("mFaderStartButton");
}

cSwitchWidget* cCalibrateForm::GetFaderNextButton() const
{
    return mRows->Get<cSwitchWidget>("mFaderNextButton");
}

cTextDisplay* cCalibrateForm::GetFaderLabel() const
{
    return mRows->Get<cTextDisplay>("mFaderLabel");
}

cMotorFaderUSBDriver* cCalibrateForm::Faders() const
{
    // Looked up on every use instead of being stored, so callers must check for null each time.
    const cOruUIManagerHolder* holder = mHolder;
    const cOruSurface* surface = holder ? holder->GetSurface() : nullptr;
    return surface ? surface->GetMotorFaderDriver() : nullptr;
}

void cCalibrateForm::TouchscreenCalibrationPressed()
{
    // The old calibration is noted and the raw range set before the window appears, so the touches
    // on it are measured against that range.
    mCalibrateWidget->StartCalibration();
    mCalibrateWidget->show();
}

void cCalibrateForm::FaderCalibrationPressed()
{
    GetFaderLabel()->show();
    GetFaderNextButton()->show();
    GetFaderStartButton()->hide();
    // Hidden for the length of the run, so the touchscreen calibration cannot be started from this
    // page in the middle of it; EndFaderCalibration shows it again.
    GetTouchscreenPanel()->hide();
    // An earlier run that reached the last step left this button reading Finish.
    GetFaderNextButton()->SetLabelText(tr("Next"), tr("Next"));
    mFaderStep = 1;
    // Without a driver the steps still advance on screen, but nothing is recorded.
    if (cMotorFaderUSBDriver* faders = Faders())
    {
        faders->StartFaderCalibration();
    }
    GetFaderLabel()->SetText(tr(kInstructions[0]));
}

void cCalibrateForm::ContinueFaderCalibration()
{
    // Ignores a press that arrives while no calibration is running.
    if (mFaderStep < 1 || mFaderStep > kFaderPoints)
    {
        return;
    }
    // Points count from 0. The first Next stores point 0 and shows the 0dB instruction as step 2;
    // the fourth stores point 3 and shows the -Inf one as step 5; the fifth stores point 4 and
    // ends the run.
    const int point = mFaderStep - 1;
    if (cMotorFaderUSBDriver* faders = Faders())
    {
        faders->StoreFaderCalibrationPoint(static_cast<UBYTE>(point));
    }
    if (mFaderStep == kFaderPoints)
    {
        // The last point: the driver has written the new calibration of every fader to the board.
        mFaderStep = 0;
        // The step was cleared first, because EndFaderCalibration takes any other value as an
        // abandoned run and would restore the old calibration over the new one.
        EndFaderCalibration();
        return;
    }
    ++mFaderStep;
    GetFaderLabel()->SetText(tr(kInstructions[mFaderStep - 1]));
    if (mFaderStep == kFaderPoints)
    {
        GetFaderNextButton()->SetLabelText(tr("Finish"), tr("Finish"));
    }
}

void cCalibrateForm::EndFaderCalibration()
{
    cMotorFaderUSBDriver* faders = Faders();
    if (mFaderStep != 0)
    {
        // Abandoned before Finish: the calibration of the start is written back.
        if (faders)
        {
            faders->RestoreFaderCalibration();
        }
        mFaderStep = 0;
    }
    // Stopping comes after any restore, and happens for finished and abandoned runs alike.
    if (faders)
    {
        faders->StopFaderCalibration();
    }
    GetFaderLabel()->hide();
    GetFaderNextButton()->hide();
    GetFaderStartButton()->show();
    GetTouchscreenPanel()->show();
}

void cCalibrateForm::FormHidden()
{
    // Only a run in progress is ended; when idle there is nothing to restore or stop.
    if (mFaderStep != 0)
    {
        EndFaderCalibration();
    }
    cFormBase::FormHidden();
}
