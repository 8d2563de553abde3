#pragma once

#include "KivNet/Core/KivNetTypes.h"

#include <QByteArray>
#include <QObject>

class IcOutputsSelection;
class cFormRows;
class cRadioButtonContainer;
class cSocket;
class cSwitchControlDriverWrapper;
class cSwitchWidgetDriver;

// The I/O patching page's switches for one output socket, its polarity and the stereo link of a personal-monitor
// pair, and the personal-monitor mode buttons. The switches show and are linked to the engine only while exactly
// one socket is selected; the stereo-link switch toggles that socket's bit of the pair mask. GUI thread.
class cOutputsSocketControls : public QObject
{
    Q_OBJECT

public:
    // form: whose selection the switches follow; rows: the page's rows that hold the switches.
    cOutputsSocketControls(IcOutputsSelection* form, cFormRows* rows);

    // Binds the polarity switch, makes the widgetless stereo-link driver under the registry lock and binds the
    // monitor-mode buttons to the master node.
    void Build();
    // The switches shown for the selection; a change relinks them.
    void UpdateVisibility();
    void Link();
    void Unlink();
    // Deletes the stereo-link driver; the caller holds the registry lock.
    void DeleteStereoLinkDriver();

private slots:
    void StereoLinkDriverChanged(UBYTE Pressed);
    void StereoLinkSwitchPressed();

private:
    // The selected socket while it is the only one.
    const cSocket* SingleSocket() const;

    IcOutputsSelection* mForm;
    cFormRows* mRows;
    cSwitchControlDriverWrapper* mPolarityDriver = nullptr;
    cSwitchWidgetDriver* mStereoLinkDriver = nullptr;
    UWORD mLinkedPolarityParam = 0;
    UWORD mLinkedStereoLinkParam = 0;
    QByteArray mStereoLinkObjectName;
    cRadioButtonContainer* mMonitorModeButtons = nullptr;
    cSwitchControlDriverWrapper* mMonitorModeDriver = nullptr;
};
