#pragma once

#include "KivNet/Core/KivNetTypes.h"

#include <QCursor>
#include <QImage>
#include <QMutex>
#include <QPixmap>
#include <QPoint>
#include <QWidget>

#include <atomic>
#include <memory>
#include <vector>

class cInfiniteRotaryWidget;

// The image set of a rotary knob, supplied by the caller and not owned by the knob.
struct sRotaryImageSet
{
    QImage mBaseImage;         // drawn while the knob is not attached to the external control
    QImage mAttachedBaseImage; // drawn while it is attached
    QImage mDisabledOverlay;   // drawn over the base while the widget is disabled
    QImage mPointerImage;      // the rotating part, drawn over the base
    UWORD mFirstWord = 0;      // not read by the knob
    UWORD mPointerZeroAngle = 0; // degrees; the pointer image is pre-rotated by this value minus 45
    UWORD mPointerLeft = 0;      // position of the rotating pointer square inside the widget
    UWORD mPointerTop = 0;
    UWORD mDegreesPerStep = 0; // how far one unit of delta turns the knob
};

struct sRotaryImages;
// An endless knob's set from a rotary's pictures (backgrounds, overlay, pointer and its placing, the step).
sRotaryImageSet RotaryImageSetOf(const sRotaryImages& images);

// Receives a knob's deltas and turns them into parameter changes of its own. Called with the knob's listener
// mutex held: a listener must not add or remove listeners from inside DeltaChanged.
class cDeltaChangeListener
{
public:
    virtual ~cDeltaChangeListener() = default;
    virtual void DeltaChanged(cInfiniteRotaryWidget* rotary, SWORD delta) = 0;
};

// An endless rotary knob: no end stops, an angle of 0 to 359 degrees, every movement reported as a signed delta.
// Turned by dragging (right and up are positive) or, while attached to the surface's touch-and-turn control, by
// the deltas that control sends (ApplyDelta on the dispatch thread). The angle, the pending drag delta and the
// dragging flag are single atomic words that the network side reads; painting is on the GUI thread, repaints
// through the deferred redraw.
class cInfiniteRotaryWidget : public QWidget
{
    Q_OBJECT

public:
    cInfiniteRotaryWidget(const sRotaryImageSet* images, bool resize, QWidget* parent = nullptr);
    explicit cInfiniteRotaryWidget(QWidget* parent = nullptr);
    ~cInfiniteRotaryWidget() override;

    void SetImages(const sRotaryImageSet* images, bool resize);
    const sRotaryImageSet* GetImages() const { return mImages; }
    // Turns the knob by delta steps and tells every listener (any thread). Without an image set the knob does
    // not turn (it has no degrees per step) but the listeners still hear the delta.
    void ApplyDelta(SWORD delta);

    int GetAngle() const { return mAngle.load(); }
    // The last drag delta, cleared (the thread that ticks network objects).
    UWORD TakeDelta();
    bool IsDragging() const { return mDragging.load(); }

    void AddListener(cDeltaChangeListener* listener);
    void RemoveListener(cDeltaChangeListener* listener);

    void SetExternalControlBlocked(bool blocked);
    void SetPressTogglesConnection(bool toggles);
    void RequestConnection();
    void RequestDisconnection();
    bool IsAttachedToExternalControl() const { return mAttached; }
    bool IsExternalControlBlocked() const { return mExternalControlBlocked; }
    bool DoesPressToggleConnection() const { return mPressTogglesConnection; }
    bool IsConnectable() const { return mConnectable; }

    // The geometry of the rotating pointer square.
    float GetRadius() const { return mRadius; }
    float GetDiameter() const { return mDiameter; }
    float GetPointerLeft() const { return mPointerLeft; }
    float GetPointerTop() const { return mPointerTop; }
    // The rotary pixmaps (null until built) and the pre-rotated pointer.
    const QPixmap& GetBasePixmap() const { return mBasePixmap; }
    const QPixmap& GetAttachedBasePixmap() const { return mAttachedBasePixmap; }
    const QPixmap& GetDisabledPixmap() const { return mDisabledPixmap; }
    const QPixmap& GetPointerPixmap() const { return mPointerPixmap; }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

signals:
    // The destructor's first act: a binding deletes the widget's driver while the widget is whole.
    void AboutToBeDeleted();
    void RequestPixmapUpdate();
    void ToggleConnection();
    void ConnectionRequested();
    void DisconnectionRequested();
    void ConnectionChanged(bool Connected);
    void PositionChanged(float Position);

public slots:
    void ConnectedToExternalControl();
    void DisconnectedFromExternalControl();
    void CreateRotary();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void ComputeGeometryFromSize();
    void BuildRotatedPointer();

    QPixmap mBasePixmap;
    QPixmap mAttachedBasePixmap;
    QPixmap mDisabledPixmap;
    std::atomic<SWORD> mPendingDelta{0};
    const sRotaryImageSet* mImages = nullptr;
    std::atomic<int> mAngle{0};
    QPixmap mPointerPixmap;
    std::atomic<bool> mPointerValid{false};
    QPixmap mRotatedPointer;
    std::vector<cDeltaChangeListener*> mListeners;
    QMutex mListenerMutex;
    std::atomic<bool> mDragging{false};
    bool mAttached = false;
    bool mExternalControlBlocked = false;
    bool mPressTogglesConnection = false;
    bool mConnectable = false;
    int mLastX = 0;
    int mLastY = 0;
    int mPressGlobalX = 0;
    int mPressGlobalY = 0;
    float mRadius = 0;
    float mDiameter = 0;
    float mPointerTop = 0;
    float mPointerLeft = 0;
    QCursor mCursorBeforeDrag;
};
