#pragma once

#include "Oru-Core/Components/Binding/OwnedDrivers.h"

#include <QDialog>

class cFaderWidget;
class cUserControlCCDriver;

// The factory window on the input channels: one column per input (one per stereo pair), with the direct-output
// level, the sends to the mono and stereo buses of the mixer configuration with the stereo sends' pans, the
// channel pan, the fader and four level meters. Every control is a driver linked both ways to its parameter of
// "Input Mixer" or of the input's direct output; the configurations are read once, when it is built.
class cInputChannelDialog : public QDialog
{
    Q_OBJECT

public:
    static constexpr int kInputs = 48;

    explicit cInputChannelDialog(QWidget* parent);
    ~cInputChannelDialog() override;

    // The drivers of input i (null for the right input of a stereo pair).
    cUserControlCCDriver* GetFaderDriver(int input) const { return mFaders[input]; }
    cUserControlCCDriver* GetPanDriver(int input) const { return mPans[input]; }
    int GetNumberOfColumns() const { return mColumns; }

private:
    cOwnedDrivers mDrivers;
    cUserControlCCDriver* mFaders[kInputs] = {};
    cUserControlCCDriver* mPans[kInputs] = {};
    int mColumns = 0;
};
