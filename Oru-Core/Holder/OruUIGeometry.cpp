/*
 * Answers small geometry, hit-test and text-padding questions for cOruUIUtility, working out
 * margins and point distances here and forwarding the rest to AudioPoints, cWidgetUtility,
 * cCompressorGraphPlot and cPaddedValueWidget.
 */
#include "Oru-Core/Components/Services/OruUIUtility.h"

#include "Oru-Core/Components/Controls/ValueWidget.h"
#include "Oru-Core/Components/Graphs/CompressorGraphPlot.h"

#include <QMouseEvent>
#include <QStringList>
#include <QWidget>

#include <cmath>

sChannelStripKey cOruUIUtility::GetChannelStripOfAudioSource(eAudioSourceType type, UBYTE number)
{
    return AudioPoints::ChannelStripForAudioSource(type, number);
}

sChannelStripKey cOruUIUtility::GetChannelStripOfAudioTarget(eAudioTargetType type, UBYTE number)
{
    return AudioPoints::ChannelStripForAudioTarget(type, number);
}

bool cOruUIUtility::IsPointWithinRect(const QRect& rect, const QPoint& point, int margin)
{
    // A 20 by 20 rectangle at (10, 10) with margin 5 accepts x and y from 5 to 34, edges included;
    // a negative margin shrinks it.
    return rect.adjusted(-margin, -margin, margin, margin).contains(point);
}

bool cOruUIUtility::IsPointWithinWidget(const QWidget* widget, const QMouseEvent* event)
{
    return event && cWidgetUtility::IsPointWithinTouchArea(widget, event->pos());
}

double cOruUIUtility::GetDistance(double x1, double y1, double x2, double y2)
{
    return std::hypot(x2 - x1, y2 - y1);
}

int cOruUIUtility::GetRoundedDistance(int x1, int y1, int x2, int y2)
{
    // Rounds to the nearest integer instead of cutting off: (0, 0) to (2, 2) is about 2.83 and
    // gives 3.
    return static_cast<int>(std::lround(GetDistance(x1, y1, x2, y2)));
}

int cOruUIUtility::GetDistanceFromRect(const QPoint& point, const QRect& rect)
{
    return cCompressorGraphPlot::DistanceFromRect(point, rect);
}

QString cOruUIUtility::PadIntegerPart(const QString& text, int width, bool truncate)
{
    return cPaddedValueWidget::PadValueText(text, width, truncate);
}
