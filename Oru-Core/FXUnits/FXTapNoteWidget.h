#pragma once

#include "Common/Audio/Effects/FXDefinitionTypes.h"
#include "Oru-Core/Components/Binding/UserControl.h"

#include <QPoint>

class cFXTapNoteWidgetImages;

// The note-value selector of the tap delays: a touch control that shows the chosen note (a sixteenth triplet up
// to a dotted whole) as one of its picture set's pictures and is changed by dragging across it (270 pixels the
// whole range, right or up towards the shorter notes in the sets that invert, one eighth with Ctrl). It knows the
// tempo and shows a note from the longest that fits 2700 ms at that tempo upwards in the set's second look. The
// picture set is shared by every selector of its family and borrowed. Bound like any continuous control: the
// driver stores its position, a drag signals a new one. GUI thread.
class cFXTapNoteWidget : public cUserControl
{
    Q_OBJECT

public:
    static constexpr float kPixelsPerRange = 270.0f;

    explicit cFXTapNoteWidget(QWidget* parent);
    ~cFXTapNoteWidget() override;

    // The picture set (every other operation needs it); the position goes to the top, the tempo to the highest and
    // the mark is cleared; with fitToOverlay the widget takes the overlay's size.
    void SetImages(const cFXTapNoteWidgetImages* images, bool fitToOverlay);
    // The set's state map from the note parameter's type; it changes for every selector of the family.
    void SetStateMapForLinearOffsetParam(const sIFXDSPParameterType& type);
    void SetBPM(UWORD bpm);

    // The position from the driver: stored, and a changed note re-marked and redrawn; no signal.
    void StorePosition(float position) override;
    // Touches do not set the position this way.
    void SetPosition(float position) override;

    UBYTE GetState() const;
    UWORD GetBPM() const { return mBPM; }
    bool IsLimitMarked() const { return mLimitMark; }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

signals:
    void Pressed();
    void Released();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    // True when the mark changed.
    bool UpdateLimitMark();

    const cFXTapNoteWidgetImages* mImages = nullptr;
    bool mHideCursor = true;
    bool mDragging = false;
    QPoint mSavedCursor;
    QPoint mLastPoint;
    UWORD mBPM = 12000;
    bool mLimitMark = false;
};
