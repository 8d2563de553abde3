#pragma once

#include "Common/Shared/TextStyles.h"

#include <QWidget>

class cTextDisplay;
class cUserControl;

// A value display and a units display on one baseline, the pair centred (the twin text layout), fed by a driver object's ValueTextChanged(QString) and
// UnitsTextChanged(QString) signals.
class cTwinTextWidget : public QWidget
{
    Q_OBJECT

public:
    explicit cTwinTextWidget(QWidget* parent);
    cTwinTextWidget(const sTextStyle* valueStyle, const sTextStyle* unitsStyle, QWidget* parent);

    cTextDisplay* GetValueDisplay() const { return mValueDisplay; }
    cTextDisplay* GetUnitsDisplay() const { return mUnitsDisplay; }

    // Connects the driver object's two text signals to the displays, then asks it to Interpret() at once so
    // both show the current value.
    void ConnectTextToDriver(QObject* driverObject);
    // Both texts take their active colour while the control has the external controller (each connection
    // made once).
    void ConnectTextDisplaysToConnection(cUserControl* control);

signals:
    void MousePressed();

protected:
    void mousePressEvent(QMouseEvent* event) override;

private:
    cTextDisplay* mValueDisplay = nullptr;
    cTextDisplay* mUnitsDisplay = nullptr;
};
