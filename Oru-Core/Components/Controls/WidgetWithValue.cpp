/*
 * Puts a value and units text pair beside a control and feeds it from a driver object. The
 * constructors that take a control and the one-style Setup all end in the two-style Setup, which
 * takes effect once per widget.
 */
#include "Oru-Core/Components/Controls/WidgetWithValue.h"

#include "KivNet/Core/LogRoutines.h"
#include "Oru-Core/Components/Controls/LabeledComponent.h"
#include "Oru-Core/Components/Controls/TwinTextWidget.h"

cWidgetWithValue::cWidgetWithValue(QWidget* parent) : QWidget(parent)
{
}

cWidgetWithValue::cWidgetWithValue(QWidget* control, QObject* valueTextSource, const sTextStyle* valueStyle,
                                   const sTextStyle* unitsStyle, int spacing, int position, QWidget* parent)
    : QWidget(parent)
{
    Setup(control, valueTextSource, valueStyle, unitsStyle, spacing, position);
}

cWidgetWithValue::cWidgetWithValue(QWidget* control, QObject* valueTextSource, const sTextStyle* style,
                                   int spacing, int position, QWidget* parent)
    : QWidget(parent)
{
    Setup(control, valueTextSource, style, style, spacing, position);
}

void cWidgetWithValue::Setup(QWidget* control, QObject* valueTextSource, const sTextStyle* style, int spacing,
                             int position)
{
    Setup(control, valueTextSource, style, style, spacing, position);
}

void cWidgetWithValue::Setup(QWidget* control, QObject* valueTextSource, const sTextStyle* valueStyle,
                             const sTextStyle* unitsStyle, int spacing, int position)
{
    // mTexts doubles as the mark of a finished setup: a second call logs an error and leaves the
    // first texts, layout and control in place.
    if (mTexts)
    {
        LOG_ERROR("cWidgetWithValue %s set up twice", qPrintable(objectName()));
        return;
    }
    mTexts = new cTwinTextWidget(valueStyle, unitsStyle, this);
    auto* layout = new cLabeledComponentLayout(spacing, position, nullptr);
    layout->SetLabel(mTexts);
    layout->SetComponent(control);
    setLayout(layout);
    // Done last, so the texts are already in the layout when the driver delivers its current
    // value.
    mTexts->ConnectTextToDriver(valueTextSource);
}
