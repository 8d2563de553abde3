/*
 * Gathers helpers for the screens: whether a channel exists, which strip belongs to an audio
 * point, hit tests and distances for touches, and zero padding of number text. The functions here
 * keep no state of their own, but DoesChannelExist reads the current channel model configuration,
 * so its answer changes with it. GetDistanceFromRect measures straight to an edge where it can and
 * uses GetRoundedDistance only for the corners.
 */
#include "Oru-Core/Managers/OruUIUtility.h"

#include "Oru-Core/Common/Channels/ChannelModelConfiguration.h"

#include <QMouseEvent>
#include <QStringList>
#include <QWidget>

#include <climits>
#include <cmath>

bool cOruUIUtility::DoesChannelExist(const sChannelStripKey& key)
{
    if (key.mType == STRIP_NONE)
    {
        return false;
    }
    // Only types from mono group to stereo matrix are looked up, so this relies on the enum's
    // order; the types outside that range count as existing whatever their number.
    if (key.mType >= STRIP_MONO_GROUP && key.mType <= STRIP_STEREO_MATRIX)
    {
        return cChannelModelConfiguration::Current()->MixerConfiguration().DoesMixChannelExist(key);
    }
    return true;
}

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
    return static_cast<int>(std::lround(GetDistance(x1, y1, x2, y2)));
}

int cOruUIUtility::GetDistanceFromRect(const QPoint& point, const QRect& rect)
{
    const int left = rect.left();
    const int top = rect.top();
    const int right = rect.right();
    const int bottom = rect.bottom();
    const int x = point.x();
    const int y = point.y();
    // An empty rectangle gives the largest int, so it loses against a real one in a search for the
    // nearest.
    if (right < left || bottom < top)
    {
        return INT_MAX;
    }
    const bool withinColumns = x >= left && x <= right;
    const bool withinRows = y >= top && y <= bottom;
    if (withinColumns && withinRows)
    {
        return 0;
    }
    if (y < top)
    {
        if (withinColumns)
        {
            return top - y;
        }
        return x < left ? GetRoundedDistance(x, y, left, top) : GetRoundedDistance(x, y, right + 1, top);
    }
    if (x < left)
    {
        return y <= bottom ? left - x : GetRoundedDistance(x, y, left, bottom + 1);
    }
    if (withinColumns)
    {
        return y - (bottom + 1);
    }
    // QRect::right() is left + width - 1, so the far edge lies at right + 1: with left 10 and
    // width 10, x = 25 is 25 - 20 = 5 away.
    return y <= bottom ? x - (right + 1) : GetRoundedDistance(x, y, right + 1, bottom + 1);
}

QString cOruUIUtility::PadIntegerPart(const QString& text, int width, bool truncate)
{
    QStringList parts = text.split(QLatin1Char('.'), Qt::KeepEmptyParts);
    QStringList pieces = parts.first().split(QLatin1Char('-'), Qt::KeepEmptyParts);
    // Only the digits after the last minus of the integer part are padded, so the sign stays in
    // front: "-5.25" with width 3 becomes "-005.25".
    pieces.last() = pieces.last().rightJustified(width, QLatin1Char('0'), truncate);
    parts.first() = pieces.join(QLatin1Char('-'));
    return parts.join(QLatin1Char('.'));
}
