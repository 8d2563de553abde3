#pragma once

#include "KivNet/Core/KivNetTypes.h"
#include "Oru-Core/Components/Binding/ControlBinding.h"
#include "Oru-Core/Components/Graphs/DynamicsGraphBase.h"

#include <QColor>
#include <QPixmap>
#include <QPoint>
#include <QWidget>

#include <array>
#include <atomic>
#include <vector>

class cCompressorGraphDriver;

// A compressor's static transfer curve (output level against input level) on a square plot, with three drag
// points: the threshold on the 1:1 diagonal, the ratio at the right end of the curve and the make-up gain at the
// left edge. Its driver (made by Setup) is linked to the compressor being edited; received values move the
// curve, dragged ones go back on the driver's tick.
//
// Threads: the widget lives on the GUI thread; the driver's handler and tick (dispatch thread) read and write
// the values below, each one atomic word, and repaint only through the deferred redraw.
class cCompressorGraphWidget : public cDynamicsGraphBase
{
    Q_OBJECT

public:
    enum eCompDragPoint
    {
        DRAG_POINT_THRESHOLD = 0,
        DRAG_POINT_RATIO = 1,
        DRAG_POINT_GAIN = 2,
        DRAG_POINT_NONE = 4,
    };
    Q_ENUM(eCompDragPoint)

    static constexpr float kMinimumThreshold = -46.0f;
    static constexpr float kMaximumThreshold = 18.0f;
    static constexpr GAIN kMaximumGain = 4608; // +18 dB
    static constexpr UWORD kLastRatioIndex = 40;

    explicit cCompressorGraphWidget(QWidget* parent);
    ~cCompressorGraphWidget() override;

    // Creates the driver of that name under the registry lock; a second call is logged and dropped.
    void Setup(const char* name);
    cCompressorGraphDriver* GetDriver() const { return mBinding ? mBinding->GetDriver() : nullptr; }

    // Values from the driver (any thread): each stores, marks the curve for recomputing and asks for a redraw
    // (the switch, SetSwitchOff, only asks for a redraw).
    void SetMakeUpGain(float gain);
    void SetThreshold(float threshold);
    void SetRatioIndex(UWORD index);
    void SetCompressorType(int type);
    void SetSoftKnee(bool softKnee);

    float GetMakeUpGain() const { return mMakeUpGain.load(); }
    float GetThreshold() const { return mThreshold.load(); }
    UWORD GetRatioIndex() const { return mRatioIndex.load(); }
    int GetCompressorType() const { return mCompressorType.load(); }
    bool IsSoftKnee() const { return mSoftKnee.load(); }
    bool IsGainUntouched() const { return mGainUntouched.load(); }
    bool IsThresholdUntouched() const { return mThresholdUntouched.load(); }
    bool IsRatioUntouched() const { return mRatioUntouched.load(); }
    // The ratio of the index in the compressor type's ratio table.
    double GetRatio() const;

    // Recomputes the curve: per column, the output level in pixels below the curve's 0 dB (+18 dBu).
    void UpdateLineCalculation();
    const std::vector<float>& GetCurve() const { return mCurve; }
    // The ratio index of a drag to that point: 40 for a flat line from the threshold point, 0 for 45 degrees.
    UBYTE GetRatioIndex(const QPoint& point);

    SBYTE GetMargin() const { return mMargin; }
    eCompDragPoint GetCurrentDragPoint() const { return mCurrentDragPoint; }
    // Where a point was last painted ((0, 0) before).
    QPoint GetDragPoint(eCompDragPoint point) const;

signals:
    void DragPointSelected(cCompressorGraphWidget::eCompDragPoint point);

public slots:
    // The owning form selects a point: no signal.
    void ExternalSetCurrentDragpoint(cCompressorGraphWidget::eCompDragPoint point);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void Recalculate(int width, int height);
    void MarkLineDirty();
    void PaintCurve(QPainter& painter) override;
    void PaintDragPoints(QPainter& painter) override;

    tDriverBinding<cCompressorGraphDriver>* mBinding = nullptr;
    SBYTE mMargin = 0; // horizontal and vertical alike: -trunc(2 x side / 92)
    std::vector<float> mCurve;
    std::atomic<bool> mLineDirty{false};
    std::atomic<float> mMakeUpGain{0.0f};
    std::atomic<float> mThreshold{0.0f};
    std::atomic<UWORD> mRatioIndex{0};
    std::atomic<bool> mSoftKnee{false};
    std::atomic<int> mCompressorType{0};
    std::atomic<bool> mGainUntouched{true};
    std::atomic<bool> mThresholdUntouched{true};
    std::atomic<bool> mRatioUntouched{true};
    eCompDragPoint mCurrentDragPoint = DRAG_POINT_NONE;
    std::array<QPoint, 3> mDragPoints{};
    const std::array<QColor, 3> mPointColours{QColor(0, 0, 255), QColor(255, 165, 0), QColor(132, 0, 0)};
};
