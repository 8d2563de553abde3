#pragma once

#include "Oru-Core/UIModel/Storage/QuickNameManager.h"

#include <QList>
#include <QSize>
#include <QWidget>

class QGridLayout;
class cStyledPanel;
class cSwitchWidget;

// The grid of stored names under the name keyboard: the 15 quick names of one kind from the quick-name manager
// as touch cells, and a Store button. Touching a cell offers its name and marks the cell; Store asks the name
// editor for the text being typed (RequestNewQuickName) and stores it in the marked cell. Every change of the
// kind's names, from any grid, refreshes the labels. GUI thread.
class cQuickNameWidget : public QWidget
{
    Q_OBJECT

public:
    static constexpr int kCellWidth = 80;
    static constexpr int kCellHeight = 35;

    cQuickNameWidget(eQuickNameType type, QWidget* parent);
    ~cQuickNameWidget() override;

    // The marked cell stays marked.
    void SetQuickNameType(eQuickNameType type);
    void UpdateCellNames();

    const QList<cSwitchWidget*>& GetCells() const { return mCells; }
    cSwitchWidget* GetStoreButton() const { return mStoreButton; }
    cSwitchWidget* GetLastTouchedCell() const { return mLastTouchedCell; }
    int GetRows() const { return mRows; }
    int GetColumns() const { return mColumns; }
    QGridLayout* GetGridLayout() const { return mGridLayout; }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

signals:
    void QuickNameSelected(QString Name);
    void RequestNewQuickName();

public slots:
    void QuickNamesChanged(eQuickNameType Type);
    // Stores the text in the marked cell (nothing without one).
    void QuickNameEditSetText(QString Text);
    void CellReleased(QWidget* Cell);

private slots:
    void StoreButtonPressed();

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void Relayout();
    cSwitchWidget* MakeCell();

    cStyledPanel* mBackground;
    QGridLayout* mGridLayout = nullptr;
    cSwitchWidget* mLastTouchedCell = nullptr;
    cSwitchWidget* mStoreButton;
    int mRows = 0;
    int mColumns = 0;
    QList<cSwitchWidget*> mCells;
    eQuickNameType mType;
};
