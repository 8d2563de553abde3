#pragma once

#include <QFont>
#include <QWidget>

class cConfirmResetPopup;
class OruBootloader;
class QLabel;
class QPushButton;

// The form of the recovery screen, built in code.
class Ui_cFailedToBootSuccessfullyForm
{
public:
    QLabel* mStatusLabel = nullptr;
    QPushButton* mUpdateFirmwareButton = nullptr;
    QPushButton* mResetMixerButton = nullptr;
    QLabel* mWarningLabel = nullptr;
    QPushButton* mTryAgainButton = nullptr;
    QPushButton* mAdvancedButton = nullptr;
    QPushButton* mCancelButton = nullptr;
    QLabel* mCountDownLabel = nullptr;

    void setupUi(QWidget* form);
};

// The recovery screen shown after an unclean shutdown: a 10-second count-down to the start of the console,
// "Start Tarvo" to start it at once, and an advanced menu with a firmware update and a settings reset.
class cFailedToBootSuccessfullyForm : public QWidget
{
    Q_OBJECT

public:
    static constexpr int kCountDownSeconds = 10;
    static constexpr int kTickMs = 1000;

    explicit cFailedToBootSuccessfullyForm(QWidget* parent = nullptr);
    ~cFailedToBootSuccessfullyForm() override;

    void SetParent(OruBootloader* mainWindow);
    void StartCountDownTimer();

    // Deletes a folder with everything in it except hidden and system entries.
    static void DeleteDirectory(const QString& path);

    const Ui_cFailedToBootSuccessfullyForm& Form() const { return *ui; }
    cConfirmResetPopup* Popup() const { return mConfirmResetPopup; }
    int CountDownTimerId() const { return mTimerId; }

public slots:
    void ResetMixerPressed();
    void UpdateFirmwarePressed();
    void TryAgainPressed();
    void AdvancedFirmwarePressed();
    void MainMenuFirmwarePressed();
    void EnableMainMenuButtons(bool Visible);

protected:
    void timerEvent(QTimerEvent* event) override;

private:
    QFont* mFont16;
    QFont* mFont12;
    OruBootloader* mMainWindow = nullptr;
    cConfirmResetPopup* mConfirmResetPopup = nullptr;
    int mRemainingSeconds = kCountDownSeconds;
    int mTimerId = 0;
    Ui_cFailedToBootSuccessfullyForm* ui;
};
