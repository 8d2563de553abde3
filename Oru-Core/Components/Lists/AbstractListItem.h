#pragma once

#include <QObject>
#include <QRect>
#include <QString>

class QPainter;

// One row of a list box: it tells its text, paints itself into the row's rectangle and may take a press on the
// row for itself. The list box connects DescriptionChanged() (re-read the text) and NeedsRepaint().
class cAbstractListItem : public QObject
{
    Q_OBJECT

public:
    explicit cAbstractListItem(QObject* parent = nullptr);
    ~cAbstractListItem() override;

    virtual QString GetDescription() const = 0;
    // By default the text, centred in the row with the painter's font and pen.
    virtual void Paint(QPainter* painter, const QRect& row);
    // A press on the row, x from the row's left edge; true when the item took it (the list then selects nothing).
    virtual bool HandlePress(int x);

    // When set, the list draws no row background under the item.
    bool mPaintsOwnBackground = false;

signals:
    void DescriptionChanged();
    void NeedsRepaint();
};

// The plain row: one text.
class cTextListItem : public cAbstractListItem
{
    Q_OBJECT

public:
    explicit cTextListItem(const QString& text, QObject* parent = nullptr);

    QString GetDescription() const override;

private:
    QString mText;
};
