#pragma once

#include "KivNet/Core/KivNetTypes.h"

#include <QByteArray>
#include <QObject>

class IcOutputsSelection;
class cFormRows;
class cRadioButtonContainer;
class cSocket;
class cSwitchState;
struct sFormRow;
struct sFormRowTarget;

// The I/O patching page's switches for one output socket, its polarity and the stereo link of a personal-monitor
// pair, and the personal-monitor mode buttons. The switches show and are linked to the engine only while exactly
// one socket is selected (rows of their own table that follow that socket); the stereo-link switch toggles that
// socket's bit of the pair mask, which a widgetless state carries. GUI thread.
class cOutputsSocketControls : public QObject
{
    Q_OBJECT

public:
    // form: whose selection the switches follow; rows: the page's rows that hold the switches.
    cOutputsSocketControls(IcOutputsSelection* form, cFormRows* rows);

    // Binds the polarity switch, the widgetless stereo-link state and the monitor-mode buttons (linked to the
    // master node at once).
    void Build();
    // The switches shown for the selection; a change relinks them.
    void UpdateVisibility();
    // The socket's switches linked to the single selected socket, or to nothing.
    void Link();
    void Unlink();

private slots:
    void StereoLinkDriverChanged(UBYTE Pressed);
    void StereoLinkSwitchPressed();

private:
    // The selected socket while it is the only one.
    const cSocket* SingleSocket() const;
    // The target now of the polarity switch or the stereo link's state.
    bool Target(const sFormRow& row, sFormRowTarget& target) const;

    IcOutputsSelection* mForm;
    cFormRows* mRows;
    cFormRows* mControls = nullptr;
    cSwitchState* mStereoLinkState = nullptr;
    bool mLinked = false;
    cRadioButtonContainer* mMonitorModeButtons = nullptr;
};
