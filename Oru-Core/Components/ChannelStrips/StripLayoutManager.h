#pragma once

#include "Oru-Core/Components/ChannelStrips/StripDropConsumer.h"

#include <QList>

class QVBoxLayout;
class cStripLayoutRow;
class cStripLayoutTargetSlot;

// Strip tiles in rows of a fixed number of positions and, with drag enabled, the editor of such a layout: strips
// are dragged into it from source frames and moved around inside it, a marker showing where they will land
// (green: inserted, red: laid over and replaced). The layout reads back as rows of strip keys. A pre-filled manager
// makes its rows full of placeholders, whose positions are replaced rather than inserted. At least one row exists
// at all times; rows are added at the end and removed from the end. GUI thread.
class cStripLayoutManager : public cStripDropConsumer
{
    Q_OBJECT

public:
    cStripLayoutManager(bool prefill, UBYTE stripsPerRow, UBYTE maximumRows, bool showScaleLabels,
                        bool retainUnassigned, bool dragEnabled, bool preShowTarget, QWidget* parent = nullptr);
    ~cStripLayoutManager() override;

    bool IsPrefilled() const { return mPrefill; }
    UBYTE GetStripsPerRow() const { return mStripsPerRow; }
    UBYTE GetMaximumRows() const { return mMaximumRows; }
    bool ShowsScaleLabels() const { return mShowScaleLabels; }
    const QList<cStripLayoutRow*>& GetRows() const { return mRows; }
    cStripLayoutTargetSlot* GetTarget() const { return mTarget; }
    // No row holds a strip (never so with placeholders).
    bool IsEmpty() const;
    // Kept: the manager keeps strips without a channel, or the strip has one, or is a spacer.
    bool IsRetained(const cChannelStripWidget* strip) const;

    // A new tile for the key (interactive with drag enabled) into that row and position.
    void AddStrip(sChannelStripKey key, UBYTE row, UBYTE position);
    // Meter tiles and spacers too; a strip not retained is deleted.
    void InsertStripAt(cChannelStripWidget* strip, UBYTE row, UBYTE position);
    void PlaceStrip(cChannelStripWidget* strip, UBYTE row, UBYTE position) { InsertStripAt(strip, row, position); }
    // Replaces the strip there when the new one has another key and is retained; otherwise the new one goes.
    void SetStripAt(cChannelStripWidget* strip, UBYTE row, UBYTE position);
    void SetStripKeyAt(sChannelStripKey key, UBYTE row, UBYTE position);
    void AppendStrip(cChannelStripWidget* strip);
    // Every row goes; one empty row is left.
    void ClearRows();
    void FocusOnRow(SBYTE row);
    int GetFocusedRowIndex() const;
    int GetFocusedRow() const { return GetFocusedRowIndex(); }
    QList<QList<sChannelStripKey>> GetStripLayout() const;

    // The tiles made by the manager and its rows.
    cChannelStripWidget* NewTile(sChannelStripKey key, bool interactive, QWidget* parent) const;
    // Called by the rows.
    void AppendRow(cStripLayoutRow* row);
    void RemoveLastRow();
    void RedrawIfEmpty(bool wasEmpty);

    // The consumer's steps of a drag.
    void DropStrips(QList<sChannelStripKey> keys) override;
    void SelectionCountChanged(UBYTE count) override;
    void PrepareCopyDrop(UBYTE count) override;
    void PrepareOwnMove(cChannelStripWidget* strip) override;
    void OwnMoveNotDropped() override;
    void HandleDragEnter(QObject* watched, int x, int y, bool fromOtherProducer, UBYTE count) override;
    void HandleDragMove(QObject* watched, int x, int y, bool fromOtherProducer, UBYTE count) override;
    void HandleDragLeave(QObject* watched) override;

signals:
    void DropOperationChangedInternalState();
    void AtMaxNumberOfRows(bool AtMaximum);
    void ReportDropWillWrap(bool WillWrap);
    void ReportDropWillCrop(bool WillCrop);

public slots:
    void AddNextRow();
    void DeleteLastRow();

protected:
    void resizeEvent(QResizeEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    cStripLayoutRow* RowAt(int row, const char* request) const;
    void ReportRowCount();

    bool mPrefill;
    UBYTE mStripsPerRow;
    UBYTE mMaximumRows;
    bool mHasMaximum;
    bool mShowScaleLabels;
    bool mRetainUnassigned;
    QVBoxLayout* mRowsLayout;
    QList<cStripLayoutRow*> mRows;
    cStripLayoutRow* mFocusedRow = nullptr;
    cStripLayoutTargetSlot* mTarget;
    bool mOverwrite;
    bool mPreShowTarget;
};
