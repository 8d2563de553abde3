#pragma once

#include <QDialog>

// The two factory dialogs that set the microphone pre-amps directly: one column per pre-amp with a gain knob
// and its value (+5 to +60 dB), a "Pad" switch and a "+48V" switch, each linked both ways to the pre-amp's
// object, so the controls follow the pre-amp and move it.
// The 48 pre-amps of the stage box on the remote audio link, in two rows of 24 ("Gain 1" to "Gain 48").
class cRivloMicPreTestDialog : public QDialog
{
    Q_OBJECT

public:
    static constexpr int kPreamps = 48;
    explicit cRivloMicPreTestDialog(QWidget* parent);
};

// The surface's 4 local pre-amps in one row.
class cSurfaceMicPreTestDialog : public QDialog
{
    Q_OBJECT

public:
    static constexpr int kPreamps = 4;
    explicit cSurfaceMicPreTestDialog(QWidget* parent);
};
