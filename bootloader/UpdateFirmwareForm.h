#pragma once

#include <QFont>
#include <QWidget>

class QHBoxLayout;
class QLabel;
class QPushButton;
class QTimer;

// The form of the firmware-update screen, built in code.
class Ui_cUpdateFirmwareForm
{
public:
    QLabel* mMainLabel = nullptr;
    QWidget* horizontalLayoutWidget = nullptr;
    QHBoxLayout* horizontalLayout = nullptr;
    QPushButton* mCancelButton = nullptr;

    void setupUi(QWidget* form);
};

// The boot launcher's screen that waits for a USB stick with a valid updater. Once a second it looks at the
// stick; when the updater's MD5 digest matches the checksum file beside it, it leaves "/home/ubuntu/.perform_update"
// for the computer's start-up sequence and quits the program 5 seconds later. It neither copies nor starts the
// updater.
class cUpdateFirmwareForm : public QWidget
{
    Q_OBJECT

public:
    static constexpr int kPollIntervalMs = 1000;
    static constexpr int kCloseDelayMs = 5000;

    explicit cUpdateFirmwareForm(QWidget* parent = nullptr);
    ~cUpdateFirmwareForm() override;

    // Starts the poll; the first poll runs one interval later.
    void FindFirmware();

    const Ui_cUpdateFirmwareForm& Form() const { return *ui; }
    QTimer* PollTimer() const { return mPollTimer; }
    // The close timer of the last valid result, or null while none was found.
    QTimer* CloseTimer() const { return mCloseTimer; }

public slots:
    void TimerEvent();
    void CloseTimerEvent();
    void CancelButtonPressed();

private:
    void ShowResult(const QString& text, bool cancelVisible);
    static bool UpdaterMatchesChecksum();

    QFont* mFont;
    QTimer* mPollTimer;
    QTimer* mCloseTimer = nullptr;
    Ui_cUpdateFirmwareForm* ui;
};
