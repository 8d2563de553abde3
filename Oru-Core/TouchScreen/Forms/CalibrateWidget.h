#pragma once

#include <QPixmap>
#include <QPoint>
#include <QRect>
#include <QWidget>

class cSwitchWidget;
class cXInputDevice;

// The touch-screen calibration window, 800 x 600: it asks for touches on four targets (top left, top right,
// bottom left, bottom right), works out the raw range that maps them onto the screen, applies it at once and asks
// for a confirmation within a 9-second count-down. A confirmation keeps the new calibration in the calibration
// script; the end of the count-down puts the old calibration back. Four touches in one row or one column span no
// area: such a run is refused at once and the old calibration comes back. GUI thread.
class cCalibrateWidget : public QWidget
{
    Q_OBJECT

public:
    static constexpr int kPointsNeeded = 4;
    static constexpr int kCountdownSeconds = 9;
    static constexpr int kRawMinimum = 100;
    static constexpr int kRawMaximum = 4000;
    static const QRect kExpectedRect;
    static const QPoint kTargetOrigins[kPointsNeeded];

    explicit cCalibrateWidget(QWidget* parent = nullptr);
    ~cCalibrateWidget() override;

    // Takes the calibration in force as the old one and sets the run's raw range 100 to 4000; the result of
    // that write.
    bool StartCalibration();
    void Reset();

    // The calibration four touches give (left = minimum x, top = minimum y, right = maximum x, bottom = maximum
    // y) for the raw range in force; null when the touches span no area.
    static QRect CalculateCalibration(const QPoint points[kPointsNeeded], int minimumX, int maximumX, int minimumY,
                                      int maximumY);
    // The rectangle the four touches span: their smallest and largest x and y, edges included.
    static QRect TouchedRect(const QPoint points[kPointsNeeded]);
    // The calibration script line of a calibration, with its line feed.
    static QByteArray ScriptLine(const QRect& calibration);
    static void PrintRect(const char* name, const QRect& rect);

    cXInputDevice* GetInputDevice() const { return mInputDevice; }
    cSwitchWidget* GetConfirmButton() const { return mConfirmButton; }
    int GetPointCount() const { return mPointCount; }
    int GetCountdown() const { return mCountdown; }
    const QRect& GetNewCalibration() const { return mNewCalibration; }
    const QRect& GetOldCalibration() const { return mOldCalibration; }

public slots:
    void ConfirmEvent();
    void TouchReceived(int X, int Y, bool PenDown);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void timerEvent(QTimerEvent* event) override;

private:
    void AddPoint(const QPoint& point);
    void CalculateCalibration();
    void SaveCalibration();
    void CreateTargetImage();

    cXInputDevice* mInputDevice = nullptr;
    QPixmap mTargetImage;
    int mPointCount = 0;
    bool mPenDown = false;
    QPoint mPoints[kPointsNeeded];
    QRect mNewCalibration;
    QRect mOldCalibration;
    cSwitchWidget* mConfirmButton = nullptr;
    int mTimerId = 0;
    int mCountdown = kCountdownSeconds;
};
