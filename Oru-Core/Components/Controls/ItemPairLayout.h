#pragma once

#include <QLayout>

// The base of the layouts that hold two widgets in fixed roles (a label and its component, a value and its
// units): item 0 and item 1, each owned and possibly absent. Removing a widget takes only its own item. The
// layouts do not grow, and their size hint is their minimum size.
class cItemPairLayout : public QLayout
{
    Q_OBJECT

public:
    explicit cItemPairLayout(QWidget* parent);
    ~cItemPairLayout() override;

    Qt::Orientations expandingDirections() const override;
    QSize sizeHint() const override;
    QLayoutItem* itemAt(int index) const override;
    QLayoutItem* takeAt(int index) override;
    int count() const override;

protected:
    // Replaces the item of that role by a new item around the widget (none for null).
    void SetItemWidget(int index, QWidget* widget);
    void SetItem(int index, QLayoutItem* item);
    QLayoutItem* Item(int index) const { return mItems[index]; }

private:
    QLayoutItem* mItems[2] = {nullptr, nullptr};
};
