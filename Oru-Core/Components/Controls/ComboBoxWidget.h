#pragma once

#include <QComboBox>

// A combo box whose drop-down attaches it to the touch-and-turn rotary: opening the drop-down emits
// UserControl(true), closing it UserControl(false); the external-controller manager's reports set the connected
// flag. Its destructor announces the deletion first (AboutToBeDeleted), so its driver goes while it is whole.
// GUI thread.
class cComboBoxWidget : public QComboBox
{
    Q_OBJECT

public:
    explicit cComboBoxWidget(QWidget* parent = nullptr);
    ~cComboBoxWidget() override;

    void showPopup() override;
    void hidePopup() override;

    bool IsConnected() const { return mConnectedToExternalController; }

signals:
    void UserControl(bool Value);
    void AboutToBeDeleted();

public slots:
    void ConnectedToExternalControl();
    void DisconnectedFromExternalControl();

private:
    bool mConnectedToExternalController = false;
};
