#pragma once

#include "KivNet/Core/NetObject.h"
#include "Oru-Core/FXUnits/FXControlUnitBase.h"

class cFormRows;
class cFXImages;
class cMeterWidget;
class cSDRAMTestV4FXControlUnit;
class cTextDisplay;
struct sLEDImages;

// The panel of a memory test program: three message lamps (passed, failed, running), each lit while its meter
// point of the unit is at or above -6 dB (the unit's output meters 1, 3 and 5). One class per test version, which
// differ in family and pictures. GUI thread.
class cSDRAMTestFXControlUnitBase : public cFXControlUnitBase
{
    Q_OBJECT

public:
    enum eLamp
    {
        LAMP_PASSED = 0,
        LAMP_FAILED = 1,
        LAMP_RUNNING = 2,
    };
    ~cSDRAMTestFXControlUnitBase() override;

    cMeterWidget* GetLamp(int lamp) const;

protected:
    // The version's family, background and the three lamps' pictures.
    struct sVersion
    {
        int mFamily;
        QImage (cFXImages::*mBackground)();
        const sLEDImages* (cFXImages::*mLamps[3])();
    };
    cSDRAMTestFXControlUnitBase(const sFXPanelContext& context, const char* driverNamePrefix, QWidget* parent,
                                cFXUnit* unit, const sVersion& version);

    cFormRows* mRows = nullptr;
};

class cSDRAMTestFXControlUnit : public cSDRAMTestFXControlUnitBase
{
    Q_OBJECT

public:
    cSDRAMTestFXControlUnit(const sFXPanelContext& context, const char* driverNamePrefix, QWidget* parent,
                            cFXUnit* unit);
};

class cSDRAMTestV2FXControlUnit : public cSDRAMTestFXControlUnitBase
{
    Q_OBJECT

public:
    cSDRAMTestV2FXControlUnit(const sFXPanelContext& context, const char* driverNamePrefix, QWidget* parent,
                              cFXUnit* unit);
};

class cSDRAMTestV3FXControlUnit : public cSDRAMTestFXControlUnitBase
{
    Q_OBJECT

public:
    cSDRAMTestV3FXControlUnit(const sFXPanelContext& context, const char* driverNamePrefix, QWidget* parent,
                              cFXUnit* unit);
};

// A network object that takes one meter value (method 0x100) and hands it to the fourth test panel as decimal
// text. Dispatch thread; the panel's signal carries the text to the GUI thread.
class cTextMeterNetObject : public cNetObject
{
public:
    cTextMeterNetObject(const char* name, cSDRAMTestV4FXControlUnit* panel);
    ~cTextMeterNetObject() override;

    void EntrypointMessage(cKivNetMessage* message) override;

private:
    cSDRAMTestV4FXControlUnit* mPanel;
};

// The fourth version also shows the data index its program reports at the unit's output meter 7.
class cSDRAMTestV4FXControlUnit : public cSDRAMTestFXControlUnitBase
{
    Q_OBJECT

public:
    cSDRAMTestV4FXControlUnit(const sFXPanelContext& context, const char* driverNamePrefix, QWidget* parent,
                              cFXUnit* unit);
    ~cSDRAMTestV4FXControlUnit() override;

    cTextDisplay* GetDataIndexDisplay() const;
    void EmitNewText(const QString& text) { emit NewText(text); }

signals:
    void NewText(QString Text);

private:
    cTextMeterNetObject* mTextMeter = nullptr;
};
