#pragma once

#include "Common/AddressBook/ConsoleObjectNames.h"
#include "KivNet/Core/KivNetTypes.h"
#include "Oru-Core/Components/Services/RightsWatch.h"
#include "Oru-Core/Components/Services/ValueInterpreterExternalController.h"

#include <QMetaObject>
#include <QWidget>

#include <string>

// Attaches one screen control at a time to the touch-and-turn encoder beside the screen: the control's object
// is linked to the encoder's object (value both ways, range one way) so that turning the encoder changes the
// control, and the control is told through its slots ConnectedToExternalControl() and
// DisconnectedFromExternalControl() when it gains and loses the encoder. Never shown: a QWidget for its signals
// and slots.
//
// An attachment is in the rights watch: a change of the logged-in user or of a right detaches the control, so the
// encoder never goes on changing what the new user may not. GUI thread.
class cExternalControllerManagerBase : public QWidget, public cExternalControllerInterface, public cRightsBound
{
    Q_OBJECT

public:
    explicit cExternalControllerManagerBase(QWidget* parent = nullptr);
    ~cExternalControllerManagerBase() override;

    // The encoder's object name, and whether the console has such an encoder at all.
    virtual const char* GetControllerObjectName() const = 0;
    bool HasExternalController() const override = 0;

    void DisconnectCurrentWidget();
    void DisconnectWidgetIfCurrent(QWidget* widget);
    // A control being destroyed: forgotten without any link or signal.
    void ForgetWidget(QWidget* widget) override;

    QWidget* GetConnectedWidget() const { return mWidget; }
    void CloseOnRightsChange() override;

signals:
    void ConnectedToExternalControlSignal();
    void DisconnectedFromExternalControlSignal();

public slots:
    void ConnectWidget(QWidget* widget, const char* objectName, UWORD valueParameter, UWORD rangeParameter,
                       eControlType type) override;
    void DisconnectWidget(QWidget* widget) override;

private slots:
    void WidgetDeleted(QObject* object);

private:
    // Unlinks, tells the control and drops the signal connections (the state is left to the caller).
    void Detach();
    void ClearState();

    QWidget* mWidget = nullptr;
    std::string mObjectName;
    UWORD mValueParameter = 0;
    UWORD mRangeParameter = 0;
    UWORD mControllerMethod = 0;
    eControlType mType = CONTROL_ABSOLUTE;
    QMetaObject::Connection mConnections[3];
};

// The console's touch-and-turn encoder: "Control Surface TFT Rotary".
class cExternalControllerManager : public cExternalControllerManagerBase
{
    Q_OBJECT

public:
    using cExternalControllerManagerBase::cExternalControllerManagerBase;

    const char* GetControllerObjectName() const override { return sConsoleObjectNames::kTFTRotary; }
    bool HasExternalController() const override { return true; }
};
