/*
 * Calibrates the touchscreen from touches on four corner targets. StartCalibration remembers the
 * device's present calibration and sets a known raw range; each touch goes through AddPoint, and
 * the fourth one triggers the calculation. The result is applied at once, but only on trial:
 * confirming writes it to the calibration script, while letting the countdown run out brings the
 * old calibration back. mPointCount drives both what is painted and whether touches are accepted,
 * and Reset returns the widget to its starting state and hides it.
 */
#include "Oru-Core/TouchScreen/Forms/CalibrateWidget.h"

#include "Common/Shared/FileLocations.h"
#include "Oru-Core/Components/Controls/SwitchWidget.h"
#include "Oru-Core/TouchScreen/Forms/FormRowHelpers.h"
#include "Oru-Core/TouchScreen/Forms/XInputDevice.h"

#include <QFile>
#include <QDir>
#include <QFileInfo>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <QTimerEvent>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>

namespace
{
constexpr int kScreenWidth = 800;
constexpr int kScreenHeight = 600;
constexpr int kTargetSize = 50;
constexpr int kCountdownMs = 1000;
// SaveCalibration finds the old line by exact text, so any change here, even to spacing, stops it
// matching lines already in the script.
constexpr const char* kScriptLinePrefix =
    "xinput set-int-prop \"MicroTouch Serial TouchScreen\" \"Evdev Axis Calibration\" 32 ";

// A value truncated toward zero, held to the range of a calibration value: the X server reports any 32-bit
// calibration, and a result outside that range cannot be written back anyway.
int TruncateToCalibration(float value)
{
    constexpr float kLimit = 2147483648.0f; // 2^31, exact in single precision
    // Converting NaN or an out-of-range float to int is undefined in C++, so those cases are
    // settled before the cast.
    if (std::isnan(value))
    {
        return 0;
    }
    if (value >= kLimit)
    {
        return std::numeric_limits<int>::max();
    }
    // Strictly less, because -2^31 itself fits in an int, whereas +2^31 above does not.
    if (value < -kLimit)
    {
        return std::numeric_limits<int>::min();
    }
    return static_cast<int>(value);
}

// The span of a raw range (maximum less minimum), which for the X server's extremes needs more than 32 bits.
float RawSpan(int minimum, int maximum)
{
    // Widened before subtracting: from the lowest to the highest int the span is 4294967295, which
    // would overflow an int.
    return static_cast<float>(static_cast<long long>(maximum) - minimum);
}
} // namespace

// The corners are the centres of the four targets: a 50-pixel target at origin 750, 550 has its
// centre at 775, 575.
const QRect cCalibrateWidget::kExpectedRect(QPoint(25, 25), QPoint(775, 575));
// Touch order: top left, top right, bottom left, bottom right. paintEvent indexes this with the
// number of touches so far.
const QPoint cCalibrateWidget::kTargetOrigins[kPointsNeeded] = {QPoint(0, 0), QPoint(750, 0), QPoint(0, 550),
                                                                QPoint(750, 550)};

cCalibrateWidget::cCalibrateWidget(QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("cCalibrateWidget"));
    mInputDevice = new cXInputDevice;
    setGeometry(0, 0, kScreenWidth, kScreenHeight);
    CreateTargetImage();
    mConfirmButton = new cSwitchWidget(this);
    mConfirmButton->setObjectName(QStringLiteral("mConfirmButton"));
    mConfirmButton->SetStyle(LED_GREY_STYLE);
    FormRow::LabelSwitch(mConfirmButton, tr("Press to Confirm"));
    mConfirmButton->setGeometry(300, 275, 200, 50);
    mConfirmButton->hide();
    connect(mConfirmButton, &cSwitchWidget::Pressed, this, &cCalibrateWidget::ConfirmEvent);
}

cCalibrateWidget::~cCalibrateWidget()
{
    delete mInputDevice;
}

void cCalibrateWidget::CreateTargetImage()
{
    mTargetImage = QPixmap(kTargetSize, kTargetSize);
    // A new QPixmap has undefined contents, so it is cleared to transparent before the circle is
    // drawn.
    mTargetImage.fill(QColor(0, 0, 0, 0));
    QPainter painter(&mTargetImage);
    // Qt 5 folds the high-quality antialiasing into the plain one.
    painter.setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform);
    QPainterPath path;
    path.addEllipse(QRectF(1, 1, 48, 48));
    QRadialGradient gradient(QPointF(24, 24), 25);
    gradient.setColorAt(0, QColor(0, 0, 190, 190));
    gradient.setColorAt(1, QColor(190, 190, 190, 190));
    painter.setBrush(gradient);
    painter.setPen(QPen(QColor(0, 0, 0), 2, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin));
    painter.drawPath(path);
}

void cCalibrateWidget::PrintRect(const char* name, const QRect& rect)
{
    // Width and height in 64 bits: the old calibration is whatever the X server reported.
    std::printf("%s :%d %d %lld %lld\n", name, rect.left(), rect.top(),
                static_cast<long long>(rect.right()) - rect.left() + 1,
                static_cast<long long>(rect.bottom()) - rect.top() + 1);
}

bool cCalibrateWidget::StartCalibration()
{
    const int* calibration = mInputDevice->GetCalibration();
    // The device's array runs minimum X, maximum X, minimum Y, maximum Y, while the rectangle
    // holds the minimums as its top left and the maximums as its bottom right. It is copied before
    // SetCalibration replaces the values, as both cancelling and saving need the old ones.
    mOldCalibration = QRect(QPoint(calibration[0], calibration[2]), QPoint(calibration[1], calibration[3]));
    PrintRect("OldCalib", mOldCalibration);
    return mInputDevice->SetCalibration(kRawMinimum, kRawMaximum, kRawMinimum, kRawMaximum);
}

void cCalibrateWidget::Reset()
{
    mConfirmButton->hide();
    mCountdown = kCountdownSeconds;
    mPointCount = 0;
    // Without this a finished run's timer would go on ticking and put the old calibration back
    // over a confirmed one.
    if (mTimerId != 0)
    {
        killTimer(mTimerId);
        mTimerId = 0;
    }
    hide();
}

void cCalibrateWidget::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton)
    {
        return;
    }
    AddPoint(event->pos());
}

void cCalibrateWidget::TouchReceived(int X, int Y, bool PenDown)
{
    // Counts a touch when the pen lifts, not while it is down, so holding or dragging gives a
    // single point at the release position.
    if (!PenDown && mPenDown)
    {
        AddPoint(QPoint(X, Y));
    }
    mPenDown = PenDown;
}

void cCalibrateWidget::AddPoint(const QPoint& point)
{
    // Touches after the fourth are ignored, which also keeps the write below inside mPoints.
    if (mPointCount >= kPointsNeeded)
    {
        return;
    }
    mPoints[mPointCount++] = point;
    update();
    if (mPointCount == kPointsNeeded)
    {
        CalculateCalibration();
    }
}

QRect cCalibrateWidget::TouchedRect(const QPoint points[kPointsNeeded])
{
    // Takes the extremes of all four points, so the result does not depend on the order in which
    // they were touched.
    int left = points[0].x();
    int right = left;
    int top = points[0].y();
    int bottom = top;
    for (int i = 1; i < kPointsNeeded; ++i)
    {
        left = std::min(left, points[i].x());
        right = std::max(right, points[i].x());
        top = std::min(top, points[i].y());
        bottom = std::max(bottom, points[i].y());
    }
    return QRect(QPoint(left, top), QPoint(right, bottom));
}

QRect cCalibrateWidget::CalculateCalibration(const QPoint points[kPointsNeeded], int minimumX, int maximumX,
                                             int minimumY, int maximumY)
{
    const QRect touched = TouchedRect(points);
    const int left = touched.left();
    const int right = touched.right();
    const int top = touched.top();
    const int bottom = touched.bottom();
    // The width and height are divisors below, so touches without extent return the null
    // rectangle, which the caller checks for.
    if (right == left || bottom == top)
    {
        return QRect();
    }
    // Single-precision arithmetic throughout, as the console has always calibrated.
    const float targetWidth = static_cast<float>(kExpectedRect.right() - kExpectedRect.left());
    const float targetHeight = static_cast<float>(kExpectedRect.bottom() - kExpectedRect.top());
    const float w = RawSpan(left, right);
    const float h = RawSpan(top, bottom);
    // Raw units per screen pixel: a raw range of 0 to 8000 over 800 pixels gives 10.
    const float sx = RawSpan(minimumX, maximumX) / static_cast<float>(kScreenWidth);
    const float sy = RawSpan(minimumY, maximumY) / static_cast<float>(kScreenHeight);
    const float ox = static_cast<float>(left) * (targetWidth / w) - static_cast<float>(kExpectedRect.left());
    const float oy = static_cast<float>(top) * (targetHeight / h) - static_cast<float>(kExpectedRect.top());
    const float baseX = static_cast<float>(minimumX);
    const float baseY = static_cast<float>(minimumY);
    // The pixel value is truncated before scaling and the result again after it, so limits move in
    // whole-pixel steps. With sx 10 and base 0, a value of 37.5 becomes 37 and then 370, not 375.
    const int newMinimumX =
        TruncateToCalibration(static_cast<float>(TruncateToCalibration(ox)) * sx + baseX);
    const int newMinimumY =
        TruncateToCalibration(static_cast<float>(TruncateToCalibration(oy)) * sy + baseY);
    // Adds to the untruncated offset. Touches exactly on the centres, 25 and 775, give w 750, ox 0
    // and sumX 800, so a raw range of 0 to 8000 comes back unchanged.
    const float sumX = ox + static_cast<float>(kScreenWidth) * (w / targetWidth);
    const float sumY = oy + static_cast<float>(kScreenHeight) * (h / targetHeight);
    const int newMaximumX =
        TruncateToCalibration(static_cast<float>(TruncateToCalibration(sumX)) * sx + baseX);
    const int newMaximumY =
        TruncateToCalibration(static_cast<float>(TruncateToCalibration(sumY)) * sy + baseY);
    return QRect(QPoint(newMinimumX, newMinimumY), QPoint(newMaximumX, newMaximumY));
}

void cCalibrateWidget::CalculateCalibration()
{
    for (const QPoint& point : mPoints)
    {
        std::printf("Point: %d %d\n", point.x(), point.y());
    }
    PrintRect("Expected", kExpectedRect);
    PrintRect("Actual", TouchedRect(mPoints));
    // This is the range in force while the points were touched, which the calculation needs to
    // turn pixels back into raw units.
    const int* raw = mInputDevice->GetCalibration();
    const QRect calibration = CalculateCalibration(mPoints, raw[0], raw[1], raw[2], raw[3]);
    // Any count from kPointsNeeded up makes AddPoint refuse touches and paintEvent show the
    // countdown instead of a target.
    mPointCount = kPointsNeeded + 1;
    // Compared with the null rectangle field by field: QRect::isNull subtracts one from the left edge, which a
    // calibration at the integer limit cannot take.
    if (calibration == QRect())
    {
        // Touches in one row or column give no range to apply: the old calibration comes back at once.
        std::printf("Calibration points span no area\n");
        mInputDevice->SetCalibrationRect(mOldCalibration);
        Reset();
        return;
    }
    mNewCalibration = calibration;
    // Applied before it is confirmed, so the press on the button is itself made with the new
    // calibration; if it is too far off to hit the button, the countdown undoes it.
    mInputDevice->SetCalibrationRect(mNewCalibration);
    mConfirmButton->show();
    mTimerId = startTimer(kCountdownMs);
}

void cCalibrateWidget::timerEvent(QTimerEvent* event)
{
    Q_UNUSED(event);
    --mCountdown;
    update();
    // No confirmation came in time, so the old calibration is applied again and nothing is written
    // to the script.
    if (mCountdown <= 0)
    {
        mInputDevice->SetCalibrationRect(mOldCalibration);
        Reset();
    }
}

void cCalibrateWidget::ConfirmEvent()
{
    // The new calibration is already in force on the device, so confirming only has to save it;
    // Reset then stops the countdown that would revert it.
    SaveCalibration();
    Reset();
}

QByteArray cCalibrateWidget::ScriptLine(const QRect& calibration)
{
    // Left, right, top, bottom is the device's own order of minimum and maximum X, then minimum
    // and maximum Y: limits 10 to 8000 and 20 to 6000 end the line with 10 8000 20 6000.
    return QByteArray(kScriptLinePrefix) + QByteArray::number(calibration.left()) + ' ' +
           QByteArray::number(calibration.right()) + ' ' + QByteArray::number(calibration.top()) + ' ' +
           QByteArray::number(calibration.bottom()) + '\n';
}

void cCalibrateWidget::SaveCalibration()
{
    const QString path = GetScreenCalibrationScriptFile();
    // Opening a QFile creates a missing file but not a missing folder.
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile script(path);
    if (!script.open(QIODevice::ReadWrite))
    {
        std::fprintf(stderr, "Could not open the calibration script\n");
        return;
    }
    QByteArray text = script.readAll();
    // Only the line of the calibration in force when the run began is replaced; every other line stays.
    text.replace(ScriptLine(mOldCalibration), ScriptLine(mNewCalibration));
    script.seek(0);
    script.write(text);
    // The text is rewritten in place from the start, so when the new line is shorter, for example
    // 900 replacing 12000, the leftover bytes at the end have to be cut off.
    script.resize(text.size());
    script.flush();
    script.close();
}

void cCalibrateWidget::paintEvent(QPaintEvent* event)
{
    Q_UNUSED(event);
    QPainter painter(this);
    painter.fillRect(rect(), QColor(190, 190, 190));
    painter.setPen(QColor(255, 0, 0));
    painter.drawRect(kExpectedRect.left(), kExpectedRect.top(), 751, 551);
    // The number of touches so far is also the index of the next target, so only one target is
    // shown at a time.
    if (mPointCount < kPointsNeeded)
    {
        painter.drawPixmap(kTargetOrigins[mPointCount], mTargetImage);
        return;
    }
    QFont font(QStringLiteral("Arial"), 24);
    font.setBold(true);
    painter.setFont(font);
    // The text is centred in the upper half, at about y 156, clear of the confirm button that
    // starts at y 275.
    painter.drawText(QRect(QPoint(25, 25), QPoint(775, 287)), Qt::AlignCenter,
                     tr("Countdown to cancellation: %1").arg(mCountdown));
}
