#pragma once

#include <QFont>
#include <QPixmap>
#include <QWidget>

class QHBoxLayout;
class QLabel;
class QPushButton;

// The form of the reset confirmation popup, built in code.
class Ui_cConfirmResetPopup
{
public:
    QWidget* horizontalLayoutWidget = nullptr;
    QHBoxLayout* horizontalLayout = nullptr;
    QPushButton* mConfirmResetButton = nullptr;
    QPushButton* mCancelButton = nullptr;
    QWidget* horizontalLayoutWidget_2 = nullptr;
    QHBoxLayout* horizontalLayout_2 = nullptr;
    QLabel* mConfirmLabel = nullptr;
    QLabel* mCountdownLabel = nullptr;

    void setupUi(QWidget* form);
};

// Asks before the settings reset. "OK" deletes the console program's data folder "/home/ubuntu/Data/" and
// counts 10 seconds down to a restart; "Cancel" hides the popup. A started reset cannot be cancelled.
class cConfirmResetPopup : public QWidget
{
    Q_OBJECT

public:
    static constexpr int kRestartSeconds = 10;
    static constexpr int kTickMs = 1000;

    explicit cConfirmResetPopup(QWidget* parent);
    ~cConfirmResetPopup() override;

    const Ui_cConfirmResetPopup& Form() const { return *ui; }
    int CountDownTimerId() const { return mTimerId; }

signals:
    void RestartTarvo();

public slots:
    void ConfirmButtonPressed();
    void CancelButtonPressed();

protected:
    void paintEvent(QPaintEvent* event) override;
    void timerEvent(QTimerEvent* event) override;

private:
    void ShowRestartCount();

    QPixmap* mBackground;
    QFont* mFont;
    int mRemainingSeconds = kRestartSeconds;
    int mTimerId = 0;
    Ui_cConfirmResetPopup* ui;
};
