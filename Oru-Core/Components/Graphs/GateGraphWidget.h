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

class cGateGraphDriver;

// A gate's transfer curve on the compressor graph's square plot: the unity line with a step down by the depth
// below the threshold, with two drag points (the threshold on the unity line, the depth below it), which are
// dragged together while they lie closer than 16 pixels. Its driver (made by Setup) is linked to the gate being
// edited. Threads as in the compressor graph: the driver's handler and tick reach the atomic values below and
// repaint through the deferred redraw.
class cGateGraphWidget : public cDynamicsGraphBase
{
    Q_OBJECT

public:
    enum eGateDragPoint
    {
        DRAG_POINT_DEPTH = 0,
        DRAG_POINT_THRESHOLD = 1,
        DRAG_POINT_BOTH = 3,
        DRAG_POINT_NONE = 4,
    };
    Q_ENUM(eGateDragPoint)

    static constexpr float kMaximumDepth = 60.0f;
    static constexpr float kMinimumThreshold = -72.0f;
    static constexpr float kMaximumThreshold = 12.0f;
    // Two points closer than this are taken together.
    static constexpr int kBothDistance = 16;

    explicit cGateGraphWidget(QWidget* parent);
    ~cGateGraphWidget() override;

    // Creates the driver of that name under the registry lock; a second call is logged and dropped.
    void Setup(const char* name);
    cGateGraphDriver* GetDriver() const { return mBinding ? mBinding->GetDriver() : nullptr; }

    // Any thread: limits the depth to 0..60 and the threshold to -72..+12 dBu and asks for a redraw.
    void SetDepthAndThreshold(float depth, float threshold);

    float GetDepth() const { return mDepth.load(); }
    float GetThreshold() const { return mThreshold.load(); }
    bool IsDepthUntouched() const { return mDepthUntouched.load(); }
    bool IsThresholdUntouched() const { return mThresholdUntouched.load(); }

    float GetDiagonalSlope() const { return mDiagonalSlope; }
    eGateDragPoint GetCurrentDragPoint() const { return mCurrentDragPoint; }
    // Where a point was last painted ((0, 0) before).
    QPoint GetDragPoint(eGateDragPoint point) const;
    // The curve's points, one per column, as painted.
    QPolygonF CurvePoints() const;

signals:
    void DragPointSelected(cGateGraphWidget::eGateDragPoint point);

public slots:
    // The owning form selects a point: no signal.
    void ExternalSetCurrentDragpoint(cGateGraphWidget::eGateDragPoint point);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void Recalculate(int width, int height);
    // Pixels from the right edge to the threshold, and the depth in pixels.
    UWORD ThresholdColumnsFromRight(float threshold) const;
    SWORD DepthPixels(float depth) const;
    // The unity line's y at a column.
    float UnityY(float x) const;
    // The point a press at that position takes: the nearer one within reach, both when they lie close together.
    eGateDragPoint FindDragPoint(const QPoint& position) const;
    void PaintCurve(QPainter& painter) override;
    void PaintDragPoints(QPainter& painter) override;

    tDriverBinding<cGateGraphDriver>* mBinding = nullptr;
    float mDiagonalSlope = 0.0f;
    std::atomic<float> mDepth{0.0f};
    std::atomic<float> mThreshold{0.0f};
    float mDepthAtPress = 0.0f;
    std::atomic<bool> mDepthUntouched{true};
    std::atomic<bool> mThresholdUntouched{true};
    eGateDragPoint mCurrentDragPoint = DRAG_POINT_NONE;
    std::array<QPoint, 2> mDragPoints{};
    const std::array<QColor, 2> mPointColours{QColor(255, 165, 0), QColor(0, 0, 255)};
};
