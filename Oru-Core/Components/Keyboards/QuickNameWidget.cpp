/*
 * Lays out touch cells labelled with the quick names of one kind, and writes edited names back to
 * the shared manager. A touch reports the cell's name and moves the mark to it. Store holds no
 * text itself: it emits a request, and whoever is connected answers through QuickNameEditSetText,
 * which writes to the marked cell. A cell's position in mCells is also its index in the manager,
 * so the order of that list must not change.
 */
#include "Oru-Core/Components/Keyboards/QuickNameWidget.h"

#include "Common/Shared/TextStyles.h"
#include "KivNet/Core/LogRoutines.h"
#include "Oru-Core/Components/Controls/SwitchWidget.h"
#include "Oru-Core/Components/Frames/StyledPanel.h"

#include <QCoreApplication>
#include <QGridLayout>

#include <algorithm>

namespace
{
// Gap between cells and the largest outer margin; with it a cell takes up a place of 90 by 45
// pixels.
constexpr int kPlaceMargin = 10;
} // namespace

cQuickNameWidget::cQuickNameWidget(eQuickNameType type, QWidget* parent)
    : QWidget(parent)
    , mBackground(new cStyledPanel(this))
    , mStoreButton(new cSwitchWidget(mBackground))
    , mType(type)
{
    mBackground->setObjectName(QStringLiteral("QuickNameBackground"));
    mBackground->move(0, 0);
    mBackground->setFixedSize(size());
    mBackground->SetStyle(3);

    mStoreButton->setObjectName(QStringLiteral("QuickNameStoreButton"));
    mStoreButton->SetStyle(ROUNDED_BLUE_STYLE);
    mStoreButton->SetLabel(QCoreApplication::translate("cQuickNameWidget", "Store"),
                           SharedTextStyle(TEXT_STYLE_SWISS_BLACK_CONDENSED_12_WHITE),
                           SharedTextStyle(TEXT_STYLE_SWISS_BLACK_CONDENSED_12_BLACK),
                           SharedTextStyle(TEXT_STYLE_SWISS_BLACK_CONDENSED_12_GREY));
    mStoreButton->SetMomentary(true);
    mStoreButton->setFixedSize(kCellWidth, kCellHeight);
    connect(mStoreButton, &cSwitchWidget::Released, this, &cQuickNameWidget::StoreButtonPressed);

    // The manager signals for every kind of name; the slot drops those of other kinds.
    connect(cQuickNameManager::Instance(), &cQuickNameManager::QuickNamesChanged, this,
            &cQuickNameWidget::QuickNamesChanged);
    // Creates the cells too, so the background and the Store button must exist by now.
    Relayout();
}

cQuickNameWidget::~cQuickNameWidget() = default;

cSwitchWidget* cQuickNameWidget::MakeCell()
{
    auto* cell = new cSwitchWidget(mBackground);
    // The cell is not in the list yet, so its number is the index it is about to get, starting at
    // 0.
    cell->setObjectName(QStringLiteral("QuickNameCell %1").arg(mCells.size()));
    cell->SetStyle(GRADIENT_CYAN_STYLE);
    // State 1 is the marked cell, state 0 the others.
    cell->SetNumberOfStates(2);
    const sTextStyle* style = SharedTextStyle(TEXT_STYLE_MS_SHELL_DLG_11_BLACK);
    cell->SetLabel(QString(), style, style, style);
    cell->setFixedSize(kCellWidth, kCellHeight);
    // Cells act on the press, whatever the slot's name says, while Store acts on the release.
    connect(cell, &cSwitchWidget::Pressed, this, [this, cell] { CellReleased(cell); });
    return cell;
}

void cQuickNameWidget::SetQuickNameType(eQuickNameType type)
{
    mType = type;
    UpdateCellNames();
}

void cQuickNameWidget::UpdateCellNames()
{
    const QStringList names = cQuickNameManager::Instance()->GetQuickNames(mType);
    // With too few names the old labels stay, as the loop below would read past the end of the
    // list; surplus names are not shown.
    if (names.size() < mCells.size())
    {
        LOG_ERROR("More buttons than quick names");
        return;
    }
    for (int i = 0; i < mCells.size(); ++i)
    {
        mCells[i]->SetLabelText(names[i], names[i]);
    }
}

QSize cQuickNameWidget::sizeHint() const
{
    // The current size is its own hint, so the size set by the owner is what a layout sees.
    return size();
}

QSize cQuickNameWidget::minimumSizeHint() const
{
    return QSize(kCellWidth + kPlaceMargin, kCellHeight + kPlaceMargin);
}

void cQuickNameWidget::QuickNamesChanged(eQuickNameType Type)
{
    if (Type == mType)
    {
        UpdateCellNames();
    }
}

void cQuickNameWidget::QuickNameEditSetText(QString Text)
{
    if (!mLastTouchedCell)
    {
        return;
    }
    mLastTouchedCell->SetLabelText(Text, Text);
    // With the third cell marked, the text goes to index 2 of the current kind. After a change of
    // kind the same mark points at that index in the new kind.
    cQuickNameManager::Instance()->SetQuickNameAtIndex(mType, Text,
                                                       static_cast<UWORD>(mCells.indexOf(mLastTouchedCell)));
}

void cQuickNameWidget::CellReleased(QWidget* Cell)
{
    auto* cell = qobject_cast<cSwitchWidget*>(Cell);
    if (!cell || !mCells.contains(cell))
    {
        LOG_ERROR("A button has been linked that we have no record of!");
    }
    // Emitted before the mark moves, so a slot called directly still sees the previous cell as the
    // last touched one. A null Cell reports an empty name and leaves nothing marked.
    emit QuickNameSelected(cell ? cell->GetLabelText() : QString());
    if (mLastTouchedCell)
    {
        // Cleared before the new mark is set; in the other order, touching the marked cell again
        // would unmark it.
        mLastTouchedCell->SetState(0);
    }
    mLastTouchedCell = cell;
    if (cell)
    {
        cell->SetState(1);
    }
}

void cQuickNameWidget::StoreButtonPressed()
{
    emit RequestNewQuickName();
}

void cQuickNameWidget::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    mBackground->setFixedSize(size());
    Relayout();
}

void cQuickNameWidget::Relayout()
{
    mColumns = width() / (kCellWidth + kPlaceMargin);
    mRows = height() / (kCellHeight + kPlaceMargin);
    while (mCells.size() < cQuickNameManager::kNames)
    {
        mCells.append(MakeCell());
    }
    while (mCells.size() > cQuickNameManager::kNames)
    {
        delete mCells.takeLast();
    }
    // A widget takes only one layout, so the old grid has to go before a new one is made. The
    // cells survive this, being children of the background and not of the layout.
    delete mGridLayout;
    mGridLayout = new QGridLayout(mBackground);
    // A grid narrower than one place still lays its cells out in one column.
    const int columns = std::max(mColumns, 1);
    // The side margins give way where the columns would not fit between them (the places take 90 pixels each, the
    // cells and their spacing 90 less one spacing).
    const int room = width() - columns * kCellWidth - (columns - 1) * kPlaceMargin;
    // At a width of 720 there are 8 columns: 640 pixels of cells and 70 of gaps leave a room of
    // 10, so each side gets 5. From 730 the full margin of 10 fits.
    const int side = std::clamp(room / 2, 0, kPlaceMargin);
    mGridLayout->setContentsMargins(side, kPlaceMargin, side, kPlaceMargin);
    mGridLayout->setSpacing(kPlaceMargin);
    for (int i = 0; i < mCells.size(); ++i)
    {
        mGridLayout->addWidget(mCells[i], i / columns, i % columns, Qt::AlignCenter);
    }
    // Store goes to the last place that fits. At 720 by 100 that is row 1, column 7, just after
    // the fifteenth name in row 1, column 6.
    mGridLayout->addWidget(mStoreButton, std::max(mRows - 1, 0), std::max(mColumns - 1, 0), Qt::AlignCenter);
    UpdateCellNames();
}
