#pragma once

#include <QDialog>
#include <QPointer>

class QPushButton;
class cChannelMapperDiagnosticsDialog;
class cDSPDiagnosticsDialog;
class cEmbeddedPatchRecallTestDialog;
class cInputChannelDialog;
class cLEDBrightnessTestDialog;
class cMonitorMatrixDialog;
class cOruApplication;
class cRivloMACAddressDialog;
class cRivloMicPreTestDialog;
class cSignalGeneratorDialog;
class cSurfaceMicPreTestDialog;
class cTestFaderCalibrationDialog;

// The developer launcher, the program's first window when it is started without "nodialog" or "surfacesim": one
// push button per tool. Each factory test dialog is made on the first press of its button, as a child of the
// launcher, and shown again by later presses; "Surface Simulation" and "User Interface" ask the application for
// its windows; "Print Reg" and "Print Messpools" ask the router for its printouts. It keeps no console state.
class cMainDialog : public QDialog
{
    Q_OBJECT

public:
    cMainDialog(cOruApplication* application, QWidget* parent);
    ~cMainDialog() override;

    // The button of that text (null for none).
    QPushButton* GetButton(const QString& text) const;

public slots:
    void DSPDiagnosis();
    void SignalGenerator();
    void ChannelMapper();
    void SurfaceSimulation();
    void UserInterface();
    void InputMonitor();
    void MixMonitor();
    void PrintRegistry();
    void PrintMesspools();
    void InputChannels();
    void SurfaceMicPre();
    void RivloMicPre();
    void RivloMACAddress();
    void LEDBrightness();
    void FaderCalibration();
    void EmbeddedPatchRecall();

protected:
    // Escape does not dismiss the launcher: it is the program's window, and hiding it would end the event loop
    // behind the user's back. The program ends when the launcher's window is closed.
    void keyPressEvent(QKeyEvent* event) override;

private:
    // Makes the tool once and shows it.
    template <class tDialog, class tMake>
    tDialog* Open(tDialog*& dialog, tMake&& make);
    void PostToRouter(unsigned short method);

    // Null once a shutdown (Power Down from the touch screen) has taken the application away: the launcher stays
    // up with its tools, and the buttons that ask the application for something then do nothing.
    QPointer<cOruApplication> mApplication;
    cDSPDiagnosticsDialog* mDSPDiagnostics = nullptr;
    cSignalGeneratorDialog* mSignalGenerator = nullptr;
    cMonitorMatrixDialog* mInputMonitor = nullptr;
    cMonitorMatrixDialog* mMixMonitor = nullptr;
    cInputChannelDialog* mInputChannels = nullptr;
    cChannelMapperDiagnosticsDialog* mChannelMapper = nullptr;
    cSurfaceMicPreTestDialog* mSurfaceMicPres = nullptr;
    cRivloMicPreTestDialog* mRivloMicPres = nullptr;
    cRivloMACAddressDialog* mRivloMACAddresses = nullptr;
    cLEDBrightnessTestDialog* mLEDBrightness = nullptr;
    cTestFaderCalibrationDialog* mFaderCalibration = nullptr;
    cEmbeddedPatchRecallTestDialog* mEmbeddedPatchRecall = nullptr;
};
