#pragma once

#include <QDialog>
#include <QFont>
#include <QPixmap>

class cFailedToBootSuccessfullyForm;
class cUpdateFirmwareForm;
class QLabel;

// The form of the boot launcher's window.
class Ui_OruBootloader
{
public:
    cUpdateFirmwareForm* mUpdateFirmwareForm = nullptr;
    cFailedToBootSuccessfullyForm* mFailedToBootForm = nullptr;
    QLabel* mVersionLabel = nullptr;

    void setupUi(QDialog* window);
};

// The boot launcher's window. It decides once, when it is built: after a clean shutdown of the console
// (the shutdown marker exists) it shows the firmware-update screen; otherwise it asks the operating system
// for a disk check at the next boot ("/forcefsck") and shows the recovery screen with its count-down.
class OruBootloader : public QDialog
{
    Q_OBJECT

public:
    explicit OruBootloader(QWidget* parent = nullptr);
    ~OruBootloader() override;

    void DisplayFirmwareUpdateScreen();

    const Ui_OruBootloader& Form() const { return *ui; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QPixmap* mBackground = nullptr;
    QFont* mFont = nullptr;
    Ui_OruBootloader* ui;
};
