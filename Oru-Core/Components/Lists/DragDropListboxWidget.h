#pragma once

#include "Oru-Core/Components/Lists/ListboxWidget.h"

class QDropEvent;
class QMimeData;
class cDragAndDropListboxWidget;

// What receives a row dropped into a drag-and-drop list box (the owning form): it reads the row index from the
// event's "text/plain" data (two bytes, big-endian) and inserts what it stands for.
class cDragAndDropListboxWidgetListener
{
public:
    virtual ~cDragAndDropListboxWidgetListener() = default;
    virtual void ItemDropped(cDragAndDropListboxWidget* listbox, QDropEvent* event) = 0;
};

// A list box whose rows can be dragged sideways out of it and dropped into another such list box; a red bar
// marks where a dragged row would land. A vertical drag scrolls the list as usual. GUI thread; a drag runs a
// nested event loop until it ends.
class cDragAndDropListboxWidget : public cListboxWidget
{
    Q_OBJECT

public:
    explicit cDragAndDropListboxWidget(QWidget* parent = nullptr);

    // Set directly by the owning form: who gets the drops (not owned), and whether rows may be dragged out.
    cDragAndDropListboxWidgetListener* mDropListener = nullptr;
    bool mDragSource = false;

    // The insertion index the bar shows, -1 for none; a change asks for a redraw of the rows.
    void SetDropIndicator(int index);
    int GetDropIndicator() const { return mDropIndicator; }
    // The boundary between rows nearest to a y of the list box: 0 above the rows, the row count below them.
    int GetInsertionIndex(int y) const;
    // The top of the bar for the current indicator and scroll offset, at least -6.
    int GetDropIndicatorTop() const;

    void PaintList(QPaintEvent* event) override;

    // The two bytes that carry a dragged row: its index as a big-endian 16-bit value.
    static QByteArray EncodeRow(int row);
    // The row a drop carries, -1 when the data is not two bytes.
    static int DecodeRow(const QMimeData* data);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dragLeaveEvent(QDragLeaveEvent* event) override;
    void dropEvent(QDropEvent* event) override;
    // Runs the drag of that data with the copy action only and returns when it ends (a nested event loop).
    virtual void RunDrag(QMimeData* data);

private:
    // Starts dragging the pressed row out, once the pointer has moved far enough sideways.
    bool StartDragIfMovedSideways(const QMouseEvent* event);

    int mPressX = 0;
    int mPressY = 0;
    int mDropIndicator = -1;
    // The list box whose drag is running: a platform may not report a drag's source widget.
    static cDragAndDropListboxWidget* sDraggingListbox;
};
