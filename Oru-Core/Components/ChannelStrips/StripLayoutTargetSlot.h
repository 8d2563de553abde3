#pragma once

#include "Oru-Core/Components/ChannelStrips/ChannelStripWidget.h"

class cStripLayoutManager;
class cStripLayoutRow;

// The marker of a layout manager that shows where a drag will land: laid over the strips it will replace (red),
// or inserted into the row as a strip of its own (green), the strips to its right moving on. Transparent once the
// finger has left the rows, unless the manager's own strip is being moved: then red, since releasing it there
// removes the strip. GUI thread.
class cStripLayoutTargetSlot : public cChannelStripWidget
{
    Q_OBJECT

public:
    enum eMode
    {
        MODE_NONE = 0,
        MODE_LAID_OVER = 1,
        MODE_INSERTED = 2,
    };
    enum eKind
    {
        KIND_OWN_MOVE = 0,
        KIND_OTHER_PRODUCER = 1,
    };

    explicit cStripLayoutTargetSlot(cStripLayoutManager* manager);

    void ShowAt(cStripLayoutRow* row, UBYTE position, int kind, UBYTE count);
    void Cancel();
    void CancelWithPlaceholder();
    // One new tile per key placed where the marker is.
    void AddStripsAtTarget(const QList<sChannelStripKey>& keys);
    void Commit(const QList<cChannelStripWidget*>& strips);

    cStripLayoutRow* GetRow() const { return mRow; }
    UBYTE GetPosition() const { return mPosition; }
    int GetMode() const { return mMode; }
    int GetKind() const { return mKind; }
    bool HasLeft() const { return mLeft != 0; }
    void SetLeft(bool left) { mLeft = left ? 1 : 0; }
    UBYTE GetCount() const { return mCount; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void TakeOutOfRow(bool leavePlaceholder);
    void Reset();

    cStripLayoutManager* mManager;
    cStripLayoutRow* mRow = nullptr;
    UBYTE mPosition = 255;
    int mMode = MODE_NONE;
    int mKind = KIND_OTHER_PRODUCER;
    int mLeft = 0;
    UBYTE mCount = 0;
};
