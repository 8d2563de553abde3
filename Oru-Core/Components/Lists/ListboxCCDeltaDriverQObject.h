#pragma once

#include "KivNet/Core/ContinuousController.h"

#include <QObject>

class cExternalControllerInterface;
class cListboxWidget;

// Binds a list box to a continuous controller with delta named after the driver: the list position is a value
// 0 ... 0xFFFF (parameter 0x1000), the touched flag is the list being dragged (0x1001), and the rotary's deltas
// (0x1004) move the list by whole rows: lists of fewer than 256 rows by a detent count per row, longer lists
// with acceleration. Used for long lists. The network side runs on the dispatch thread under the registry lock;
// the slots run on the GUI thread. Create and delete it under the registry lock.
class cListboxCCDeltaDriverQObject : public QObject, public cContinuousControllerWithDeltaDriver
{
    Q_OBJECT

public:
    // The manager may be null (no rotary attachment).
    cListboxCCDeltaDriverQObject(cListboxWidget* listbox, const char* name, cExternalControllerInterface* manager);
    ~cListboxCCDeltaDriverQObject() override;

    UBYTE IsTouched() override;
    UWORD GetValue() override;
    void SetValue(UWORD value) override;
    SWORD GetDelta() override { return 0; }
    void ApplyDelta(SWORD delta) override;

    // How many rows a delta of a list of that many rows (256 or more) moves: at least 1.
    static long long AcceleratedRows(int rowCount, SWORD delta);

private:
    // Moves the list position by that many rows (negative: up), nudging it by one unit when the rounding of the
    // position would hide the move.
    void MoveRows(long long rows);

    cListboxWidget* mListbox;
    cExternalControllerInterface* mManager;
    UWORD mRowUnit = 256;
    UBYTE mMostDetentsPerRow = 10;
    SWORD mAccumulator = 0;
};
