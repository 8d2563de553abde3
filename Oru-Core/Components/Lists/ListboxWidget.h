#pragma once

#include "KivNet/Core/KivNetTypes.h"
#include "Oru-Core/Components/Binding/UserControl.h"

#include <QList>
#include <QPixmap>
#include <QStringList>
#include <QTimer>

#include <atomic>

class cAbstractListItem;
class cListboxBoxWidget;
class QPropertyAnimation;
struct sTextStyle;

// The touch list: one column of equal rows, each an item that describes and paints itself. A tap selects a
// row, a drag scrolls, a flick throws the list and it slows down by itself, and the list glides to centre its
// selection. As a user control its position stands for the selected row, so a driver can step through it.
//
// The list does not own its items, except that the delete operations delete what they remove; text items the
// list makes are its Qt children. Only the rows inside the visible height are painted, into one inner widget.
class cListboxWidget : public cUserControl
{
    Q_OBJECT
    Q_PROPERTY(int mPixelsOffset READ GetScrollOffset WRITE SetPixelsOffset)

public:
    explicit cListboxWidget(QWidget* parent = nullptr);
    ~cListboxWidget() override;

    // Adding: AddListItem and AddTextListItem neither repaint nor signal; the others repaint and emit
    // ListModified().
    void AddListItem(cAbstractListItem* item);
    void AddItem(cAbstractListItem* item);
    void AddItems(const QList<cAbstractListItem*>& items);
    void AddTextListItem(const QString& text);
    void AddTextItem(const QString& text);
    void AddTextItems(const QStringList& texts);

    // Removing; each ends by recomputing the scroll range, repainting and emitting ListModified().
    cAbstractListItem* RemoveItem(cAbstractListItem* item);
    void RemoveItemByText(const QString& text);
    void RemoveAllItems();
    void DeleteAllItems();
    void LimitItemCount(UWORD maximum, bool fromFront);

    cAbstractListItem* GetSelectedItem() const;
    QString GetItemText(int index) const;
    QString GetSelectedItemText() const;
    bool IsValidIndex(int index) const;
    int GetIndexAtPosition(int y, bool strict, bool clampToLast) const;
    static int GetListPadding() { return 4; }
    void SetSelectedItem(cAbstractListItem* item);
    bool SelectItemByText(const QString& text);
    void ClearPressedIndex();
    int GetItemCount() const { return mItemCount.load(); }
    const QList<cAbstractListItem*>& GetItems() const { return mItems; }

    int GetSelectedIndex() const { return mSelectedIndex.load(); }
    // Selects at once (the view jumps) and emits SelectedItemChanged with whether the selection changed.
    void SetSelectedIndex(int index);
    void SelectIndex(int index, bool jump);
    // What a tap does: selects a valid row with an animated glide, then emits ItemClicked().
    void ClickRow(int index);
    void SetScrollOffsetAndSelect(int row, int offset);

    void SetTextStyle(const sTextStyle* style);
    void RebuildBackground();
    void SetPrependMode(bool prepend) { mPrependMode = prepend; }
    void SetScrollOnly(bool scrollOnly) { mScrollOnly = scrollOnly; }
    void SetTouchSelectionDisabled(bool disabled) { mTouchSelectionDisabled = disabled; }
    bool ContainsItem(const cAbstractListItem* item) const;
    bool ContainsItemText(const QString& text) const;
    void ConnectItem(cAbstractListItem* item);
    void DisconnectItem(cAbstractListItem* item);

    // What the inner box reads.
    int GetRowHeight() const { return mRowHeight; }
    int GetScrollOffset() const { return mPixelsOffset; }
    int GetMaxScrollOffset() const { return mMaxScrollOffset; }
    float GetScrollHandleScale() const { return mScrollHandleScale; }
    int GetTotalHeight() const { return mTotalHeight; }
    int GetPressedIndex() const { return mPressedIndex.load(); }
    QFont GetTextFont() const;
    // Centres the selection when a centring is pending (the inner box asks before it paints).
    void CentreSelectionIfPending();
    cListboxBoxWidget* GetBoxWidget() const { return mBox; }
    double GetVelocity() const { return mVelocity; }
    const QList<double>& GetVelocitySamples() const { return mVelocitySamples; }
    bool IsDecelerating() const { return mDecelerationTimer.isActive(); }

    // Of the user control: the position stands for the selected row.
    void SetPosition(float position) override;
    void StorePosition(float position) override;
    void SetControlName(const QString& name) override;
    void Redraw() override;

    // Paints the rows into the inner box; a subclass may draw over them.
    virtual void PaintList(QPaintEvent* event);

    QSize sizeHint() const override { return minimumSizeHint(); }
    QSize minimumSizeHint() const override { return QSize(20, 100); }

signals:
    void SelectedItemChanged(bool changed);
    void NetworkItemChanged(bool changed);
    void ItemClicked();
    void ListModified();
    void SelectedItemDescriptionChanged(QString description);

public slots:
    void UpdateList();
    void DecelerationTimeout();

private slots:
    void ListItemDescriptionChanged();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    // Milliseconds since the epoch; the velocity samples are timed with it.
    virtual qint64 CurrentTime() const;

private:
    void SetPixelsOffset(int offset);
    void UpdateScrollRange();
    void ClampOffset();
    void ListChanged();
    void CentreOnRow(int row);
    void RecordVelocitySample(int x, int y);
    double FlickVelocity() const;
    void StopDeceleration();
    void RepaintBox();

    cListboxBoxWidget* mBox = nullptr;
    QList<cAbstractListItem*> mItems;
    QPixmap mBackground;
    int mTotalHeight = 0;
    int mMaxScrollOffset = 0;
    float mScrollHandleScale = 0.0f;
    int mPixelsOffset = 0;
    std::atomic<bool> mJump{false};
    std::atomic<bool> mCentringPending{false};
    QPropertyAnimation* mOffsetAnimation = nullptr;
    int mRowHeight = 0;
    std::atomic<int> mSelectedIndex{-1};
    std::atomic<int> mPressedIndex{-1};
    std::atomic<int> mItemCount{0};
    int mLastTouchX = 0;
    int mLastTouchY = 0;
    const sTextStyle* mTextStyle = nullptr;
    bool mPrependMode = false;
    bool mScrollOnly = false;
    bool mTouchSelectionDisabled = false;
    int mDragStartX = 0;
    int mDragStartY = 0;
    qint64 mDragStartTime = 0;
    int mLastSampleX = 0;
    int mLastSampleY = 0;
    qint64 mLastSampleTime = 0;
    QList<double> mVelocitySamples;
    QTimer mDecelerationTimer;
    double mVelocity = 0.0;
};
