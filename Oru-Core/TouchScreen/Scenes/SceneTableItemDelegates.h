#pragma once

#include <QAbstractItemDelegate>
#include <QSize>

class cSwitchImages;
class cSwitchStyleManager;

// The cells of the scene safes and recall filter tables: each is drawn as a switch with a word on it, and a
// touch released on a cell flips its flag through the table model (a cell without a safe holds no value, is
// left blank and ignores the touch). Tool tips never show. GUI thread.
class cAbstractSceneTableItemDelegate : public QAbstractItemDelegate
{
    Q_OBJECT

public:
    explicit cAbstractSceneTableItemDelegate(QObject* parent);

    static QSize GetSwitchImageSize() { return QSize(100, 26); }

    bool event(QEvent* event) override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    bool editorEvent(QEvent* event, QAbstractItemModel* model, const QStyleOptionViewItem& option,
                     const QModelIndex& index) override;

protected:
    // Draws the switch picture centred in the cell and the word centred over it (black on a set flag, light grey
    // on a clear one); nothing for a cell without a value.
    void PaintCell(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index,
                   const cSwitchImages* clearImages, const cSwitchImages* setImages, const QString& clearWord,
                   const QString& setWord) const;
};

// The scene safes table: "Safe" on both states, the blue switch lit for a set flag.
class cSceneSafesTableItemDelegate : public cAbstractSceneTableItemDelegate
{
    Q_OBJECT

public:
    // styles: where the switch pictures come from (none: the cells have no pictures).
    cSceneSafesTableItemDelegate(cSwitchStyleManager* styles, QObject* parent);
    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;

private:
    cSwitchImages* mImages;
};

// The recall filter table: "Block" on the lit red switch for a set flag, "Allow" on the green one for a clear.
class cSceneFiltersTableItemDelegate : public cAbstractSceneTableItemDelegate
{
    Q_OBJECT

public:
    // styles: where the switch pictures come from (none: the cells have no pictures).
    cSceneFiltersTableItemDelegate(cSwitchStyleManager* styles, QObject* parent);
    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;

private:
    cSwitchImages* mClearImages;
    cSwitchImages* mSetImages;
};
