/*
 * Holds the rows of the list, its selection and its scroll offset, and paints through an inner box
 * whose paint events it intercepts. Changing the selection does not scroll at once: it sets a
 * pending flag, and the offset is worked out when the box asks before painting. The item list
 * belongs to the GUI thread, while the selection, the row count and the flags are atomic so that a
 * driver can use them from the dispatch thread. Changes to the items must therefore update
 * mItemCount and the scroll range too.
 */
#include "Oru-Core/Components/Lists/ListboxWidget.h"

#include "Common/Shared/TextStyles.h"
#include "Oru-Core/Components/Lists/AbstractListItem.h"
#include "Oru-Core/Components/Lists/ListboxBoxWidget.h"
#include "Oru-Core/Components/Pictures/DrawingUtility.h"
#include "Oru-Core/Components/Pictures/GraphicsFactory.h"
#include "Oru-Core/Components/Pictures/TextDisplay.h"
#include "Oru-Core/Support/WidgetUtility.h"

#include <QFontMetrics>
#include <QPainter>
#include <QPaintEvent>
#include <QPropertyAnimation>

#include <algorithm>
#include <cmath>

namespace
{
constexpr int kBoxInset = 4;
constexpr int kAnimationMilliseconds = 350;
constexpr int kDecelerationInterval = 40;

// Measures a shared font once, on the GUI thread, and keeps the metrics in its entry.
int LineHeight(const sTextStyle* style)
{
    if (!style || !style->mFontEntry || !style->mFontEntry->mFont)
    {
        // Without a loaded font, the default font gives the height, so that rows never get a
        // height of zero.
        return QFontMetrics(QFont()).ascent() + QFontMetrics(QFont()).descent() + 1;
    }
    return MeasuredFontEntry(style).mHeight;
}
} // namespace

cListboxWidget::cListboxWidget(QWidget* parent)
    : cUserControl(parent)
{
    cWidgetUtility::ApplyBackgroundPalette(this);
    // The box must exist before SetTextStyle() below, which computes the scroll range from the
    // box's height.
    mBox = new cListboxBoxWidget(this);
    mBox->setGeometry(kBoxInset, kBoxInset, std::max(0, width() - 2 * kBoxInset), std::max(0, height() - 2 * kBoxInset));
    mBox->installEventFilter(this);
    SetTextStyle(SharedTextStyle(TEXT_STYLE_DEFAULT_LABEL));
    // The animation writes the offset through the Qt property of this name, so each step runs
    // SetPixelsOffset() and repaints the box.
    mOffsetAnimation = new QPropertyAnimation(this, "mPixelsOffset", this);
    mOffsetAnimation->setDuration(kAnimationMilliseconds);
    // StorePosition() may run on the dispatch thread. The queued connection carries its signal
    // over to this widget's thread, where listeners of SelectedItemChanged can touch the GUI.
    connect(this, &cListboxWidget::NetworkItemChanged, this, &cListboxWidget::SelectedItemChanged,
            Qt::QueuedConnection);
    mDecelerationTimer.setInterval(kDecelerationInterval);
    connect(&mDecelerationTimer, &QTimer::timeout, this, &cListboxWidget::DecelerationTimeout);
}

cListboxWidget::~cListboxWidget()
{
    mOffsetAnimation->stop();
    // Announced while this is still a complete cListboxWidget, so that drivers can detach from it
    // before its members go.
    EmitAboutToBeDeleted();
}

void cListboxWidget::AddListItem(cAbstractListItem* item)
{
    if (!item)
    {
        return;
    }
    if (mPrependMode)
    {
        mItems.prepend(item);
    }
    else
    {
        mItems.append(item);
    }
    // The atomic count mirrors mItems.size() for other threads, which must not read the list
    // itself.
    mItemCount.store(mItems.size());
    UpdateScrollRange();
    ConnectItem(item);
}

void cListboxWidget::AddItem(cAbstractListItem* item)
{
    AddListItem(item);
    RepaintBox();
    emit ListModified();
}

void cListboxWidget::AddItems(const QList<cAbstractListItem*>& items)
{
    // In prepend mode each item lands before the previous one, so adding A, B, C shows C, B, A.
    for (cAbstractListItem* item : items)
    {
        AddListItem(item);
    }
    RepaintBox();
    emit ListModified();
}

void cListboxWidget::AddTextListItem(const QString& text)
{
    AddListItem(new cTextListItem(text, this));
}

void cListboxWidget::AddTextItem(const QString& text)
{
    AddTextListItem(text);
    RepaintBox();
    emit ListModified();
}

void cListboxWidget::AddTextItems(const QStringList& texts)
{
    QList<cAbstractListItem*> items;
    for (const QString& text : texts)
    {
        items.append(new cTextListItem(text, this));
    }
    AddItems(items);
}

// Hands the item back to the caller without deleting it, or returns null when the list does not
// hold it. ListModified() is emitted in both cases.
cAbstractListItem* cListboxWidget::RemoveItem(cAbstractListItem* item)
{
    cAbstractListItem* removed = nullptr;
    if (item && mItems.contains(item))
    {
        DisconnectItem(item);
        mItems.removeAll(item);
        mItemCount.store(mItems.size());
        removed = item;
    }
    ListChanged();
    return removed;
}

// Removes and deletes only the first row with this text; later rows with the same text stay.
void cListboxWidget::RemoveItemByText(const QString& text)
{
    for (int i = 0; i < mItems.size(); ++i)
    {
        cAbstractListItem* item = mItems.at(i);
        if (item && item->GetDescription() == text)
        {
            DisconnectItem(item);
            mItems.removeAt(i);
            mItemCount.store(mItems.size());
            delete item;
            break;
        }
    }
    ListChanged();
}

// Empties the list but leaves the items alive, unlike DeleteAllItems(). The selection drops to -1
// without SelectedItemChanged; listeners learn of it through ListModified().
void cListboxWidget::RemoveAllItems()
{
    while (!mItems.isEmpty())
    {
        DisconnectItem(mItems.takeLast());
    }
    mSelectedIndex.store(-1);
    mPressedIndex.store(-1);
    mItemCount.store(0);
    ListChanged();
}

void cListboxWidget::DeleteAllItems()
{
    while (!mItems.isEmpty())
    {
        // Taken out of the list and disconnected before it is deleted, so mItems holds no dangling
        // pointer while the destructor runs.
        cAbstractListItem* item = mItems.takeLast();
        DisconnectItem(item);
        delete item;
    }
    mSelectedIndex.store(-1);
    mPressedIndex.store(-1);
    mItemCount.store(0);
    ListChanged();
}

// Deletes rows from one end until the maximum is left: 12 rows with a maximum of 10 lose rows 0
// and 1 when fromFront is set, otherwise rows 10 and 11. A list within the limit keeps its
// selection and emits nothing; a shortened one loses its selection, since the indices may have
// shifted.
void cListboxWidget::LimitItemCount(UWORD maximum, bool fromFront)
{
    if (mItems.size() <= maximum)
    {
        return;
    }
    while (mItems.size() > maximum)
    {
        cAbstractListItem* item = fromFront ? mItems.takeFirst() : mItems.takeLast();
        DisconnectItem(item);
        delete item;
    }
    mItemCount.store(mItems.size());
    mSelectedIndex.store(-1);
    mPressedIndex.store(-1);
    ListChanged();
}

cAbstractListItem* cListboxWidget::GetSelectedItem() const
{
    const int index = mSelectedIndex.load();
    return IsValidIndex(index) ? mItems.at(index) : nullptr;
}

QString cListboxWidget::GetItemText(int index) const
{
    if (!IsValidIndex(index) || !mItems.at(index))
    {
        return QString("");
    }
    return mItems.at(index)->GetDescription();
}

QString cListboxWidget::GetSelectedItemText() const
{
    return GetItemText(mSelectedIndex.load());
}

bool cListboxWidget::IsValidIndex(int index) const
{
    return index >= 0 && index < mItems.size();
}

// Maps a y coordinate to a row, taking the scroll offset into account: with rows of 40 pixels, an
// offset of 100 and y = 30, (30 + 100 - 2) / 40 gives row 3. Outside the rows, strict yields -1.
// Otherwise a point above gives row 0, and one below gives the last row or, without clampToLast,
// the count, one past the last row.
int cListboxWidget::GetIndexAtPosition(int y, bool strict, bool clampToLast) const
{
    const int count = mItems.size();
    if (count == 0 || mRowHeight <= 0)
    {
        return -1;
    }
    // Division toward zero: a position less than a row above the first row still counts as row 0.
    const int row = (y + mPixelsOffset - 2) / mRowHeight;
    if (row < 0)
    {
        return strict ? -1 : 0;
    }
    if (row < count)
    {
        return row;
    }
    if (strict)
    {
        return -1;
    }
    return clampToLast ? count - 1 : count;
}

void cListboxWidget::SetSelectedItem(cAbstractListItem* item)
{
    SetSelectedIndex(mItems.indexOf(item));
}

bool cListboxWidget::SelectItemByText(const QString& text)
{
    for (int i = 0; i < mItems.size(); ++i)
    {
        if (mItems.at(i) && mItems.at(i)->GetDescription() == text)
        {
            SetSelectedIndex(i);
            return true;
        }
    }
    return false;
}

void cListboxWidget::ClearPressedIndex()
{
    mPressedIndex.store(-1);
    RepaintBox();
}

void cListboxWidget::SetSelectedIndex(int index)
{
    SelectIndex(index, true);
}

void cListboxWidget::SelectIndex(int index, bool jump)
{
    const int count = mItemCount.load();
    // Any index is brought into range, so -1 selects row 0 of a filled list; only an empty list
    // gives -1.
    const int chosen = count == 0 ? -1 : std::max(0, std::min(index, count - 1));
    const bool changed = chosen != mSelectedIndex.load();
    if (changed)
    {
        mSelectedIndex.store(chosen);
        mPressedIndex.store(chosen);
        mJump.store(jump);
        mCentringPending.store(true);
        // The position spreads the rows evenly over 0 to 1: row 2 of 5 is 2 / 4 = 0.5. The max()
        // avoids a division by zero with a single row.
        StorePositionValue(chosen < 0 ? 0.0f : static_cast<float>(chosen) / static_cast<float>(std::max(count - 1, 1)));
        RepaintBox();
    }
    // Emitted even when nothing changed, with false, so a tap on the selected row can still be
    // noticed.
    emit SelectedItemChanged(changed);
}

void cListboxWidget::ClickRow(int index)
{
    // A press that hit no row arrives as -1 and must stop here, or SelectIndex() would clamp it to
    // row 0.
    if (mItems.isEmpty() || !IsValidIndex(index))
    {
        return;
    }
    SelectIndex(index, false);
    emit ItemClicked();
}

void cListboxWidget::SetScrollOffsetAndSelect(int row, int offset)
{
    mPixelsOffset = offset;
    ClampOffset();
    SetSelectedIndex(row);
}

void cListboxWidget::SetTextStyle(const sTextStyle* style)
{
    mTextStyle = style;
    // The row height enters the total height, so the scroll range has to be recomputed after it
    // and the selection centred anew.
    mRowHeight = LineHeight(style) + 20;
    UpdateScrollRange();
    mCentringPending.store(true);
    mJump.store(true);
}

void cListboxWidget::RebuildBackground()
{
    mBackground = cGraphicsFactory::Instance()->GetListboxBackground(size());
    mBox->CreatePixmaps();
}

bool cListboxWidget::ContainsItem(const cAbstractListItem* item) const
{
    return std::find(mItems.cbegin(), mItems.cend(), item) != mItems.cend();
}

bool cListboxWidget::ContainsItemText(const QString& text) const
{
    return std::any_of(mItems.cbegin(), mItems.cend(),
                       [&](const cAbstractListItem* item) { return item && item->GetDescription() == text; });
}

void cListboxWidget::ConnectItem(cAbstractListItem* item)
{
    if (!item)
    {
        return;
    }
    // The unique connection keeps an item that is connected twice from triggering each slot twice.
    connect(item, &cAbstractListItem::DescriptionChanged, this, &cListboxWidget::ListItemDescriptionChanged,
            Qt::UniqueConnection);
    connect(item, &cAbstractListItem::NeedsRepaint, this, &cListboxWidget::UpdateList, Qt::UniqueConnection);
}

void cListboxWidget::DisconnectItem(cAbstractListItem* item)
{
    if (!item)
    {
        return;
    }
    disconnect(item, &cAbstractListItem::DescriptionChanged, this, &cListboxWidget::ListItemDescriptionChanged);
    disconnect(item, &cAbstractListItem::NeedsRepaint, this, &cListboxWidget::UpdateList);
}

QFont cListboxWidget::GetTextFont() const
{
    if (mTextStyle && mTextStyle->mFontEntry && mTextStyle->mFontEntry->mFont)
    {
        return *mTextStyle->mFontEntry->mFont;
    }
    return font();
}

void cListboxWidget::SetPosition(float)
{
}

// Takes a position from a driver and selects the matching row. It works on the atomic members and
// leaves mItems alone, because it may run outside the GUI thread. It emits NetworkItemChanged
// rather than SelectedItemChanged, and only when the row changes.
void cListboxWidget::StorePosition(float position)
{
    StorePositionValue(position);
    const int count = mItemCount.load();
    if (count == 0)
    {
        return;
    }
    // Rounds up to the next row: with 5 rows, 0.5 gives row 2 exactly, and 0.3 gives 1.2 and so
    // row 2 as well.
    int index = static_cast<int>(std::ceil(position * static_cast<float>(std::max(count - 1, 1))));
    index = std::max(0, std::min(index, count - 1));
    if (index != mSelectedIndex.load())
    {
        mSelectedIndex.store(index);
        mPressedIndex.store(index);
        // The jump flag is set before the pending flag. Painting consumes the pending flag first,
        // so in the other order it could start a glide before the jump was requested.
        mJump.store(true);
        mCentringPending.store(true);
        RepaintBox();
        emit NetworkItemChanged(true);
    }
}

void cListboxWidget::SetControlName(const QString& name)
{
    setObjectName(name);
    mBox->setObjectName(QString("%1 - ListboxBoxWidget").arg(name));
}

void cListboxWidget::Redraw()
{
    cDrawingUtility::UpdateLater(this);
    RepaintBox();
}

void cListboxWidget::PaintList(QPaintEvent* event)
{
    mBox->Paint(event);
}

void cListboxWidget::UpdateList()
{
    RepaintBox();
}

void cListboxWidget::ListItemDescriptionChanged()
{
    RepaintBox();
    // sender() names the item whose signal is being delivered; it is null when the slot is called
    // directly, and then only the repaint happens.
    cAbstractListItem* item = qobject_cast<cAbstractListItem*>(sender());
    if (item && item == GetSelectedItem())
    {
        emit SelectedItemDescriptionChanged(item->GetDescription());
    }
}

bool cListboxWidget::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == mBox && event->type() == QEvent::Paint)
    {
        PaintList(static_cast<QPaintEvent*>(event));
        // Returning true ends the event here, so the box's own paint handler does not run after
        // the rows are drawn.
        return true;
    }
    return cUserControl::eventFilter(watched, event);
}

void cListboxWidget::resizeEvent(QResizeEvent* event)
{
    cUserControl::resizeEvent(event);
    // The box is resized first, since the scroll range below depends on its new height.
    mBox->setGeometry(kBoxInset, kBoxInset, std::max(0, width() - 2 * kBoxInset), std::max(0, height() - 2 * kBoxInset));
    RebuildBackground();
    UpdateScrollRange();
    mJump.store(true);
    mCentringPending.store(true);
}

void cListboxWidget::paintEvent(QPaintEvent*)
{
    if (mBackground.isNull())
    {
        return;
    }
    QPainter painter(this);
    painter.drawPixmap(0, 0, mBackground);
}

void cListboxWidget::hideEvent(QHideEvent* event)
{
    cUserControl::hideEvent(event);
    // A hidden list is set to jump to its selection the next time it is painted, instead of
    // gliding there in view.
    mJump.store(true);
    mCentringPending.store(true);
}

void cListboxWidget::SetPixelsOffset(int offset)
{
    mPixelsOffset = offset;
    RepaintBox();
}

void cListboxWidget::UpdateScrollRange()
{
    // Ten rows of 40 pixels make 400 - 4 = 396; in a box 196 pixels high, the list can scroll by
    // 200.
    mTotalHeight = mItems.size() * mRowHeight - GetListPadding();
    mMaxScrollOffset = std::max(0, mTotalHeight - mBox->height());
    const int track = mBox->height() - cListboxBoxWidget::GetScrollHandleHeight();
    // Content pixels per pixel of handle travel. A box no taller than the handle leaves no track,
    // and the scale is then 0 instead of a division by zero.
    mScrollHandleScale = track > 0 ? static_cast<float>(mMaxScrollOffset) / static_cast<float>(track) : 0.0f;
    ClampOffset();
}

void cListboxWidget::ClampOffset()
{
    // The outer max() comes last on purpose of order: when the rows are shorter than the box, the
    // upper limit is negative and the offset must end at 0.
    mPixelsOffset = std::max(0, std::min(mPixelsOffset, mTotalHeight - mBox->height()));
}

void cListboxWidget::ListChanged()
{
    UpdateScrollRange();
    RepaintBox();
    emit ListModified();
}

void cListboxWidget::RepaintBox()
{
    cDrawingUtility::UpdateLater(mBox);
}
