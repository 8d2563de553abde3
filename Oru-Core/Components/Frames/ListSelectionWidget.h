#pragma once

#include "Oru-Core/Components/Frames/FormRows.h"
#include "Oru-Core/Components/Frames/FormShell.h"

#include <QPixmap>
#include <QRect>
#include <QString>
#include <QWidget>

class cAbstractListItem;
class cFormBase;
class cListSelectionPopup;
class cListboxWidget;
class cTextDisplay;
struct sTextStyle;

// The drop-down selector of the touch screen: a box with the selected item's text and a chevron button at its
// right end. A press shows the open look at once and the release opens the list in a list-selection popup on the
// form, where a touch picks an item; the box then shows it and reports CurrentIndexChanged. The list is an
// ordinary list box the widget owns (bound to a parameter by the list box's driver, like any list box).
// GUI thread.
class cListSelectionWidget : public QWidget, public cListSelectionPopupOwner, public cFormRowBindable
{
    Q_OBJECT
    Q_PROPERTY(QString SelectedItemText READ GetSelectedItemText)
    Q_PROPERTY(int CurrentIndex READ GetCurrentIndex WRITE SetCurrentIndex)

public:
    explicit cListSelectionWidget(QWidget* parent);
    // The popup made at once on the form, which is also the parent.
    explicit cListSelectionWidget(cFormBase* form);
    ~cListSelectionWidget() override;

    // Makes the drop-down on the form (which closes it when hidden); once the form is known.
    void CreatePopup(cFormBase* form);

    // Items: with duplicates refused, a text the list already has is not added.
    void AddItem(const QString& text, bool allowDuplicates);
    void AddItemNoRefresh(const QString& text, bool allowDuplicates);
    void AddListItemAndRefresh(cAbstractListItem* item, bool force);
    void AddListItem(cAbstractListItem* item, bool force);
    void UpdateList();
    // Deletes every item.
    void Clear();
    // Removes every item without deleting it.
    void RemoveAllItems();
    void ListModified(int unused);

    int GetCurrentIndex() const;
    void SetCurrentIndex(int index);
    cAbstractListItem* GetSelectedItem() const;
    // A null string when nothing is selected.
    QString GetSelectedItemText() const;
    bool SelectItemByText(const QString& text);
    int GetItemCount() const;
    void SetTextStyle(const sTextStyle* style);
    void OpenPopup();
    void ClosePopup() override;
    bool IsPopupOpen() const override;

    cListboxWidget* GetList() const { return mList; }
    cListSelectionPopup* GetPopup() const { return mPopup; }
    cTextDisplay* GetTextDisplay() const { return mTextDisplay; }
    bool IsShownOpen() const { return mPopupShown; }
    const QRect& GetButtonRect() const { return mButtonRect; }
    // The look painted now: normal, open or disabled.
    const QPixmap& GetShownLook();

    QWidget* GetBoundControl() override;

    // Names the list "<name> - ListBox" too.
    virtual void setObjectName(const QString& name);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

signals:
    void CurrentIndexChanged(int Index);

public slots:
    void SelectedItemChanged();
    void DisplayStateChanged(bool shown);

private slots:
    void SelectedItemDescriptionChanged(QString description);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void Construct();
    void RefreshText();
    bool HasText(const QString& text) const;
    void RebuildLooks();
    QPixmap Chevron(const QSize& size) const;

    cListboxWidget* mList = nullptr;
    cListSelectionPopup* mPopup = nullptr;
    bool mPopupShown = false;
    cTextDisplay* mTextDisplay = nullptr;
    bool mLooksStale = true;
    QRect mTextRect;
    QRect mButtonRect;
    QPixmap mNormalLook;
    QPixmap mOpenLook;
    QPixmap mDisabledLook;
};
