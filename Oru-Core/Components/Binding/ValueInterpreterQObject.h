#pragma once

#include "KivNet/Core/KivCCFormat.h"
#include "KivNet/Core/KivNetTypes.h"
#include "Oru-Core/Components/Services/ValueInterpreterExternalController.h"

#include <QObject>
#include <QPair>
#include <QString>

#include <atomic>

class cUserControl;

// A value shown beside a control as a value text and a units text: the base of the value interpreters.
class cValueInterpreterQObject : public QObject
{
    Q_OBJECT

public:
    explicit cValueInterpreterQObject(QObject* parent);
    ~cValueInterpreterQObject() override;

    // Makes the texts of the current value and sends them.
    Q_INVOKABLE virtual void Update() = 0;
    // The same, under the name the text widgets ask for when they connect to any driver object.
    Q_INVOKABLE void Interpret() { Update(); }

signals:
    void ValueTextChanged(QString ValueText);
    void UnitsTextChanged(QString UnitsText);
    void ValueChanged();
};

// Keeps one raw parameter value, its display format and an exponent, and turns them into a value text and a units
// text whenever one of the three changes. The drivers that bind a control to a network parameter derive from it
// and hand it values on the dispatch thread; the texts are made and sent on the object's own thread (the GUI
// thread), reached through queued signals. It also forwards its control's requests to be attached to, or released
// from, the touch-and-turn encoder.
//
// The static operations turn a raw value into its two texts; they touch no shared state and may run on any thread.
class cKivCCValueInterpreterQObject : public cValueInterpreterQObject
{
    Q_OBJECT

public:
    using eControlType = cExternalControllerInterface::eControlType;

    // The parent is the user control. The first texts are sent with the first change.
    cKivCCValueInterpreterQObject(UWORD initialValue, sKivCCFormat format, QObject* parent);
    ~cKivCCValueInterpreterQObject() override;

    // Unless the format type is 15 (the change notice alone), sends the value text, then the units text; then
    // ValueChanged in every case.
    void Update() override;
    virtual UWORD GetValue();
    // Any thread: a value other than the one last requested is queued for interpretation.
    virtual void SetValue(UWORD value);

    // Any thread: queued for the object's thread, where an equal format or exponent changes nothing.
    void SetFormat(sKivCCFormat format);
    void SetExponent(double exponent);

    // Lets a press on the control toggle its attachment when the manager has an encoder, and forwards the
    // control's attachment requests to the manager under the driver's name and parameters.
    void SetUserControl(cUserControl* control, const char* driverName, cExternalControllerInterface* manager,
                        UWORD connectParameter, UWORD secondParameter, eControlType controlType);

    // The value text and the units text of a raw value. The exponent is read by types 2 (a gain offset in
    // 1/256 dB) and 10 and 11 (a speed in metres per second).
    static QPair<QString, QString> InterpretValue(UWORD value, sKivCCFormat format, double exponent);
    // The predefined format of an effect parameter's format index 0 to 27; other indexes give {0, 0, false}.
    static sKivCCFormat GetFormat(int index);
    // For 0 to 3 decimals: rounded half away from zero, or truncated toward zero; other decimals leave x alone.
    static double RoundToDecimals(int decimals, double x);
    static double TruncateToDecimals(int decimals, double x);
    // A frequency as value and units texts in Hz or kHz.
    static QPair<QString, QString> FrequencyText(double hertz, bool compact);
    // Axis labels of the graphs: a frequency ("1k", "250", "31.5") and a gain ("+6", "-12").
    static QString FrequencyLabel(double hertz, bool abbreviated);
    static QString GainLabel(UWORD rawGain, float scale);

protected:
    // Before any value was requested (the GUI thread, while the object is made): the value and the format to
    // interpret, without texts.
    void StartWith(UWORD value, sKivCCFormat format);
    // Releases the control from the touch-and-turn attachment (the manager forgets it) and stops passing its
    // requests on; what the destructor does, for an interpreter that outlives its driver.
    void ForgetUserControl();

signals:
    void RequestInterpretedValue(UWORD NewValue);
    void RequestExponentChange(double NewExponent);
    void RequestFormatChange(sKivCCFormat Format);

public slots:
    void ToggleConnection();
    void ConnectionRequested();
    void DisconnectionRequested();

private slots:
    void InterpretedValueRequested(UWORD NewValue);
    void ExponentChangeRequested(double NewExponent);
    void FormatChangeRequested(sKivCCFormat Format);

private:
    std::atomic<UWORD> mCurrentValue;
    std::atomic<UWORD> mRequestedValue;
    sKivCCFormat mFormat;
    double mExponent = 1.0;
    cUserControl* mControl = nullptr;
    const char* mDriverName = nullptr;
    cExternalControllerInterface* mExternalControllerManager = nullptr;
    UWORD mConnectParameter = 0;
    UWORD mSecondParameter = 0;
    eControlType mControlType = cExternalControllerInterface::CONTROL_ABSOLUTE;
};
