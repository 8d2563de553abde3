#pragma once

#include "Common/Shared/TextStyles.h"
#include "Oru-Core/Components/Controls/RotaryWidget.h"

#include <atomic>

class cTextDisplay;

// A rotary knob that shows its value: a value display and a units display side by side over the knob, fed by the
// texts of the control's driver. It announces every change of its position, from a touch or from the network
// (PositionUpdated), so another widget can follow it.
class cRotaryValueWidget : public cRotaryWidget
{
    Q_OBJECT

public:
    // Without text displays.
    explicit cRotaryValueWidget(QWidget* parent);
    // Both displays in one style.
    cRotaryValueWidget(const sTextStyle* style, QWidget* parent);
    cRotaryValueWidget(const sTextStyle* valueStyle, const sTextStyle* unitsStyle, QWidget* parent);
    ~cRotaryValueWidget() override;

    // Stores as the knob does, then emits PositionUpdated when the position changed. Any thread.
    void StorePosition(float position) override;
    cTextDisplay* GetTextDisplay() override;
    cTextDisplay* GetUnitsTextDisplay() const { return mUnitsDisplay; }

    // The driver's value and units texts go to the two displays, shown at once.
    void ConnectTextToDriver(QObject* driverObject);
    // Alignment 0 left, 1 centred, 2 right; the margin is kept free at the left and right edges.
    void SetTextLayout(int alignment, UBYTE margin);
    // The texts take their active colour while the control has the external controller.
    void ConnectTextDisplaysToConnection();

signals:
    void PositionUpdated(float Position);

public slots:
    void UpdateToPosSlot(float position) { StorePosition(position); }
    void ExternalControlSlaved(bool slaved);

protected:
    void resizeEvent(QResizeEvent* event) override;

private slots:
    void LayoutTextDisplays();

private:
    void CreateDisplays(const sTextStyle* valueStyle, const sTextStyle* unitsStyle);

    cTextDisplay* mValueDisplay = nullptr;
    cTextDisplay* mUnitsDisplay = nullptr;
    int mTextAlignment = 1;
    UBYTE mTextMargin = 0;
};
