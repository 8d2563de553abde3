/*
 * Paints the flags of a table model as two-state switches and turns a mouse release on a cell into
 * a write of the opposite flag. Each concrete delegate fetches its switch pictures once, when
 * constructed, and its paint method hands them with its words to the shared PaintCell. No copy of
 * a flag is kept here: painting and touch both read the display role, while a touch writes the
 * edit role.
 */
#include "Oru-Core/TouchScreen/Scenes/SceneTableItemDelegates.h"

#include "Oru-Core/Components/Pictures/SwitchImages.h"
#include "Oru-Core/Components/Pictures/SwitchStyleManager.h"

#include <QEvent>
#include <QPainter>

namespace
{
// Without a style manager the pictures are null, which PaintCell accepts: the word is then drawn
// alone.
cSwitchImages* Images(cSwitchStyleManager* styles, eSwitchStyle style)
{
    return styles ? styles->GetSwitchImages(cAbstractSceneTableItemDelegate::GetSwitchImageSize(), style) : nullptr;
}
} // namespace

cAbstractSceneTableItemDelegate::cAbstractSceneTableItemDelegate(QObject* parent)
    : QAbstractItemDelegate(parent)
{
}

bool cAbstractSceneTableItemDelegate::event(QEvent* event)
{
    if (event->type() == QEvent::ToolTip)
    {
        return false;
    }
    return QAbstractItemDelegate::event(event);
}

QSize cAbstractSceneTableItemDelegate::sizeHint(const QStyleOptionViewItem&, const QModelIndex&) const
{
    return QSize(110, 30);
}

bool cAbstractSceneTableItemDelegate::editorEvent(QEvent* event, QAbstractItemModel*, const QStyleOptionViewItem&,
                                                  const QModelIndex& index)
{
    if (event->type() != QEvent::MouseButtonRelease)
    {
        // False leaves presses, moves and the rest to the view's own handling.
        return false;
    }
    // An index hands out its model as const, so the cast is needed before setData can be called.
    QAbstractItemModel* model = const_cast<QAbstractItemModel*>(index.model());
    const bool set = model && model->data(index, Qt::DisplayRole).toBool();
    if (model)
    {
        model->setData(index, !set, Qt::EditRole);
    }
    return true;
}

void cAbstractSceneTableItemDelegate::PaintCell(QPainter* painter, const QStyleOptionViewItem& option,
                                                const QModelIndex& index, const cSwitchImages* clearImages,
                                                const cSwitchImages* setImages, const QString& clearWord,
                                                const QString& setWord) const
{
    const QVariant value = index.data(Qt::DisplayRole);
    // Only a real bool counts: a number such as 1 leaves the cell blank too. Leaving before save()
    // keeps the painter's save and restore paired.
    if (value.type() != QVariant::Bool)
    {
        return;
    }
    painter->save();
    // Qt 5 folds the high-quality antialiasing into the plain one.
    painter->setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform);
    QFont font(QStringLiteral("Swis721 BlkCn BT"));
    font.setPointSize(12);
    painter->setFont(font);
    const bool set = value.toBool();
    const cSwitchImages* images = set ? setImages : clearImages;
    const QRect& cell = option.rect;
    if (images)
    {
        // The flag also picks the picture within the set, so a delegate may pass one set for both
        // states.
        const QPixmap pixmap = images->GetPixmap(set ? 1 : 0);
        // A 100 by 26 picture in a 110 by 30 cell starts 5 pixels in and 2 down.
        painter->drawPixmap(cell.left() + (cell.width() - pixmap.width()) / 2,
                            cell.top() + (cell.height() - pixmap.height()) / 2, pixmap);
    }
    painter->setPen(set ? QColor(0, 0, 0) : QColor(204, 204, 204));
    painter->drawText(cell, Qt::AlignCenter, set ? setWord : clearWord);
    painter->restore();
}

cSceneSafesTableItemDelegate::cSceneSafesTableItemDelegate(cSwitchStyleManager* styles, QObject* parent)
    : cAbstractSceneTableItemDelegate(parent)
    , mImages(Images(styles, ROUNDED_BLUE_STYLE))
{
}

void cSceneSafesTableItemDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                                         const QModelIndex& index) const
{
    const QString word = tr("Safe", "Table button label");
    // With one word and one set for both states, the picture's index and the text colour alone
    // show the flag.
    PaintCell(painter, option, index, mImages, mImages, word, word);
}

cSceneFiltersTableItemDelegate::cSceneFiltersTableItemDelegate(cSwitchStyleManager* styles, QObject* parent)
    : cAbstractSceneTableItemDelegate(parent)
    , mClearImages(Images(styles, ROUNDED_GREEN_STYLE))
    , mSetImages(Images(styles, ROUNDED_RED_STYLE))
{
}

void cSceneFiltersTableItemDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                                           const QModelIndex& index) const
{
    PaintCell(painter, option, index, mClearImages, mSetImages, QStringLiteral("Allow"), QStringLiteral("Block"));
}
