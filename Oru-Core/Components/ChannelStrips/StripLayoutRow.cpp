/*
 * Lays out one row of strip tiles between two columns of meter scale labels and links the rows of
 * a manager into a chain. mStrips and mStripLayout hold the same tiles in the same order, so both
 * have to change together. InsertStrip() keeps a row within its number of positions by pushing the
 * overflow down the chain; InsertStripAt() makes no such check. A strip taken or replaced comes
 * back undeleted and is then the caller's to place or delete. The labels are shown only while the
 * row holds strips.
 */
#include "Oru-Core/Components/ChannelStrips/StripLayoutRow.h"

#include "Common/Shared/TextStyles.h"
#include "KivNet/Core/LogRoutines.h"
#include "Oru-Core/Components/ChannelStrips/ChannelStripWidget.h"
#include "Oru-Core/Components/ChannelStrips/ChannelStripWithMeters.h"
#include "Oru-Core/Components/ChannelStrips/StripLayoutManager.h"
#include "Oru-Core/Components/Pictures/ScaleToRange.h"
#include "Oru-Core/Components/Pictures/TextDisplay.h"

#include <QHBoxLayout>
#include <QSpacerItem>
#include <QVBoxLayout>

#include <algorithm>

namespace
{
constexpr int kRowWidth = 726;
constexpr int kRowHeight = 211;
constexpr int kLabelWidth = 15;
constexpr int kLabelHeight = 20;
constexpr const char* kLabelTexts[cStripLayoutRowLabels::kLabels] = {"+10", "0", "-10", "-20"};
} // namespace

// Before C++17 a static constexpr array indexed at run time also needs this definition outside the
// class.
constexpr GAIN cStripLayoutRowLabels::kLevels[kLabels];

cStripLayoutRowLabels::cStripLayoutRowLabels(QWidget* parent)
    : QWidget(parent)
{
    for (int i = 0; i < kLabels; ++i)
    {
        mLabels[i] = new cTextDisplay(QString::fromLatin1(kLabelTexts[i]), SharedTextStyle(TEXT_STYLE_ARIAL_7_BOLD_WHITE),
                                      this);
        mLabels[i]->resize(kLabelWidth, kLabelHeight);
    }
    PlaceLabels();
}

// The y axis runs downwards, so the scaled level is subtracted from the scale's length. At a
// height of 194 the scale is 96 pixels for 48 dB: 0 dB lies 60 above the bottom, giving 96 - 60 -
// 5 = 31, and +10 dB lies 80 above it, giving 11.
int cStripLayoutRowLabels::LabelY(int height, int index)
{
    // The same scale as the meter tiles; a widget lower than their margin has no scale.
    const int scale = std::max(0, height - cChannelStripWithMeters::kScaleMargin);
    return scale -
           ScaleToRange(kLevels[index], cChannelStripWithMeters::kScaleBottom, cChannelStripWithMeters::kScaleTop, scale) -
           5;
}

void cStripLayoutRowLabels::PlaceLabels()
{
    for (int i = 0; i < kLabels; ++i)
    {
        mLabels[i]->move(0, LabelY(height(), i));
    }
}

void cStripLayoutRowLabels::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    // The labels are in no layout, so they have to be moved by hand whenever the height changes.
    PlaceLabels();
}

cStripLayoutRow::cStripLayoutRow(bool prefill, UBYTE stripsPerRow, bool showScaleLabels, cStripLayoutManager* manager)
    : QWidget(manager)
    , mManager(manager)
    , mPrefill(prefill)
    , mStripsPerRow(stripsPerRow)
    , mShowScaleLabels(showScaleLabels)
{
    setObjectName(QStringLiteral("cStripLayoutRow"));
    resize(kRowWidth, kRowHeight);
    auto* horizontal = new QHBoxLayout(this);
    horizontal->setObjectName(QStringLiteral("horizontalLayout"));
    horizontal->setSpacing(3);
    horizontal->setContentsMargins(0, 0, 0, 0);
    horizontal->addItem(new QSpacerItem(0, 0, QSizePolicy::Expanding, QSizePolicy::Minimum));
    mLeftLabels = new cStripLayoutRowLabels(this);
    mLeftLabels->setObjectName(QStringLiteral("mLeftMeterLabels"));
    mLeftLabels->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Preferred);
    mLeftLabels->setMinimumSize(kLabelWidth, 0);
    horizontal->addWidget(mLeftLabels);
    auto* parentLayout = new QVBoxLayout;
    parentLayout->setObjectName(QStringLiteral("mParentLayout"));
    parentLayout->setSpacing(20);
    mStripLayout = new QHBoxLayout;
    mStripLayout->setObjectName(QStringLiteral("mStripLayout"));
    mStripLayout->setSpacing(2);
    parentLayout->addLayout(mStripLayout);
    horizontal->addLayout(parentLayout);
    mRightLabels = new cStripLayoutRowLabels(this);
    mRightLabels->setObjectName(QStringLiteral("mRightMeterLabels"));
    mRightLabels->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Preferred);
    mRightLabels->setMinimumSize(kLabelWidth, 0);
    horizontal->addWidget(mRightLabels);
    horizontal->addItem(new QSpacerItem(0, 0, QSizePolicy::Expanding, QSizePolicy::Minimum));
    // Item 2 is the column with the strips, after the spacer and the left labels; it gets the
    // stretch so that the strips rather than the outer spacers take the width.
    horizontal->setStretch(2, 1);
    mLeftLabels->hide();
    mRightLabels->hide();

    if (mPrefill)
    {
        for (int i = 0; i < mStripsPerRow; ++i)
        {
            // InsertStrip() may show the labels, so this has to come after both label widgets are
            // made.
            InsertStrip(i, mManager->NewTile(sChannelStripKey(), mManager->IsDragEnabled(), nullptr));
        }
    }
}

cStripLayoutRow::~cStripLayoutRow() = default;

cChannelStripWidget* cStripLayoutRow::StripAt(int index) const
{
    return index >= 0 && index < mStrips.size() ? mStrips.at(index) : nullptr;
}

// Can be called on any row of the chain: it walks to the end first, so a new row never cuts off
// rows that follow this one.
cStripLayoutRow* cStripLayoutRow::AddRow()
{
    cStripLayoutRow* last = this;
    while (last->mNextRow)
    {
        last = last->mNextRow;
    }
    auto* row = new cStripLayoutRow(mPrefill, mStripsPerRow, mShowScaleLabels, mManager);
    last->mNextRow = row;
    mManager->AppendRow(row);
    return row;
}

void cStripLayoutRow::InsertStripAt(int index, cChannelStripWidget* strip)
{
    // An index past the end appends, so callers may pass a position beyond the strips present in a
    // row that is partly filled.
    index = std::clamp(index, 0, static_cast<int>(mStrips.size()));
    mStripLayout->insertWidget(index, strip, 1);
    mStrips.insert(index, strip);
    strip->SetDropAction(Qt::MoveAction);
    // A strip can enter rows repeatedly while it is moved about, and taking it out does not
    // disconnect it. The unique connection keeps one touch from being reported several times.
    connect(strip, &cChannelStripWidget::Touched, mManager, &cStripDragProducer::SourceObjectTouched,
            Qt::UniqueConnection);
}

// The overflow can run through several rows, as each next row pushes out its own last strip in
// turn. With four positions, X inserted at 1 into A B C D gives A X B C, and D goes to position 0
// of the next row. A pushed placeholder ends the run.
void cStripLayoutRow::InsertStrip(int index, cChannelStripWidget* strip)
{
    InsertStripAt(index, strip);
    if (mStrips.size() > mStripsPerRow)
    {
        cChannelStripWidget* pushed = TakeStripAt(mStripsPerRow, false);
        if (pushed->IsReal())
        {
            if (!mNextRow)
            {
                AddRow();
            }
            mNextRow->InsertStrip(0, pushed);
        }
        else
        {
            delete pushed;
        }
    }
    // isHidden() tells whether the labels themselves were hidden, whatever the state of the row;
    // isVisible() would also be false while the row is not yet on screen.
    if (mShowScaleLabels && mLeftLabels->isHidden())
    {
        ShowLabels(true);
    }
}

cChannelStripWidget* cStripLayoutRow::TakeStripAt(int index, bool leavePlaceholder)
{
    cChannelStripWidget* taken = StripAt(index);
    if (!taken)
    {
        return nullptr;
    }
    if (leavePlaceholder)
    {
        // The returned old strip is the one already held in taken, so the result can be ignored
        // here.
        ReplaceStripAt(index, mManager->NewTile(sChannelStripKey(), true, nullptr));
    }
    else
    {
        mStrips.removeAt(index);
        // This leaves the strip a child widget of the row; it gets another parent when it is
        // inserted elsewhere.
        mStripLayout->removeWidget(taken);
    }
    if (mStrips.isEmpty() && !mLeftLabels->isHidden())
    {
        ShowLabels(false);
    }
    return taken;
}

cChannelStripWidget* cStripLayoutRow::ReplaceStripAt(int index, cChannelStripWidget* strip)
{
    cStripLayoutRow* row = this;
    // Each row is counted by the strips it really holds, not by its positions. With four strips in
    // this row, index 5 becomes index 1 of the next.
    while (row && index >= row->mStrips.size())
    {
        index -= row->mStrips.size();
        row = row->mNextRow;
    }
    if (!row || index < 0)
    {
        delete strip;
        return nullptr;
    }
    cChannelStripWidget* old = row->mStrips.takeAt(index);
    row->mStripLayout->removeWidget(old);
    // The count is unchanged by a replacement, so nothing has to be pushed on and the plain
    // insertion is enough.
    row->InsertStripAt(index, strip);
    return old;
}

void cStripLayoutRow::DeleteStrip(cChannelStripWidget* strip)
{
    for (cStripLayoutRow* row = this; row; row = row->mNextRow)
    {
        const int index = row->mStrips.lastIndexOf(strip);
        if (index >= 0)
        {
            // The strips to the right close up; strips of later rows are not drawn back into the
            // gap.
            delete row->TakeStripAt(index, false);
            return;
        }
    }
    LOG_ERROR("Trying to RemoveStrip() where Strip does not exist");
}

// Only the last position decides: a placeholder there means there is room, and a real strip there
// makes the row full even with placeholders before it.
bool cStripLayoutRow::IsFull() const
{
    return mStrips.size() >= mStripsPerRow && mStripsPerRow > 0 && mStrips.at(mStripsPerRow - 1)->IsReal();
}

UBYTE cStripLayoutRow::FirstFreePosition() const
{
    // Without placeholders the strips have no gaps, so the first free position is simply their
    // count.
    if (!mPrefill)
    {
        return mStrips.size() < mStripsPerRow ? static_cast<UBYTE>(mStrips.size()) : 255;
    }
    for (int i = 0; i < mStrips.size(); ++i)
    {
        if (!mStrips.at(i)->IsReal())
        {
            return static_cast<UBYTE>(i);
        }
    }
    return 255;
}

// x is in the row's coordinates, like the strips' geometry. Four strips from 0 to 400 have a pitch
// of 100, so x = 250 gives position 2. Right of the last strip the result is the position after
// it, limited to the row's last position.
UBYTE cStripLayoutRow::PositionFromX(int x) const
{
    if (mStrips.isEmpty())
    {
        return 0;
    }
    const QRect first = mStrips.first()->geometry();
    const QRect last = mStrips.last()->geometry();
    const int count = mStrips.size();
    const int right = last.x() + last.width();
    int position = 0;
    if (x > right)
    {
        position = count;
    }
    else if (x < first.x())
    {
        position = 0;
    }
    else
    {
        const int pitch = std::max(1, (right - first.x()) / count);
        position = (x - first.x()) / pitch;
    }
    return static_cast<UBYTE>(std::min(position, mStripsPerRow - 1));
}

int cStripLayoutRow::LastOccupiedIndex() const
{
    for (int i = mStrips.size() - 1; i >= 0; --i)
    {
        if (mStrips.at(i)->IsReal())
        {
            return i;
        }
    }
    // With -1 for a row without real strips, AppendStrip() arrives at position 0.
    return -1;
}

void cStripLayoutRow::AppendStrip(cChannelStripWidget* strip)
{
    cStripLayoutRow* row = this;
    while (row->IsFull())
    {
        if (!row->mNextRow)
        {
            row->AddRow();
        }
        row = row->mNextRow;
    }
    // In a row of placeholders the insertion moves the rest along and the last placeholder is
    // pushed out and deleted, so the row keeps its length.
    row->InsertStrip(row->LastOccupiedIndex() + 1, strip);
}

void cStripLayoutRow::ShowLabels(bool shown)
{
    mLeftLabels->setVisible(shown);
    mRightLabels->setVisible(shown);
}
