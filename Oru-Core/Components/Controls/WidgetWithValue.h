#pragma once

#include "Common/Shared/TextStyles.h"

#include <QWidget>

class cTwinTextWidget;

// A control with its value and units texts beside it (a twin text widget as the label of a labelled-component
// layout), the texts following the control's driver.
class cWidgetWithValue : public QWidget
{
    Q_OBJECT

public:
    // Empty, filled by Setup.
    explicit cWidgetWithValue(QWidget* parent);
    cWidgetWithValue(QWidget* control, QObject* valueTextSource, const sTextStyle* valueStyle,
                     const sTextStyle* unitsStyle, int spacing, int position, QWidget* parent);
    cWidgetWithValue(QWidget* control, QObject* valueTextSource, const sTextStyle* style, int spacing, int position,
                     QWidget* parent);

    // The texts go above (position 0) or below (1) the control, the spacing between them; the value-text source
    // is the control's driver object (its ValueTextChanged and UnitsTextChanged signals).
    void Setup(QWidget* control, QObject* valueTextSource, const sTextStyle* valueStyle,
               const sTextStyle* unitsStyle, int spacing, int position);
    void Setup(QWidget* control, QObject* valueTextSource, const sTextStyle* style, int spacing, int position);

    cTwinTextWidget* GetTexts() const { return mTexts; }

private:
    cTwinTextWidget* mTexts = nullptr;
};
